// The link activity display: which animation each link state asks for, how a cycle finishes
// before the next starts, the texts on the picture, and redrawing only on a change.
#include <gtest/gtest.h>

#include <QMouseEvent>
#include <QSignalSpy>
#include <QtMath>

#include "app/LinkActivityDisplay.h"
#include "app/LinkAnimation.h"
#include "app/LinkPictures.h"

using namespace olk::app;

// A missing connection outranks everything: the first case has mode 1 and flash set and still gets
// AnimationNoNode. The flash flag counts only in mode 1, where it turns sending into flashing;
// mode 2 stays receiving with the flag set, and modes 3 and 4 both give the idle animation.
TEST(LinkAnimation, requestedAnimation_followsModeAndFlash) {
    struct Case {
        bool connected;
        int mode;
        bool flash;
        int expected;
    };
    const Case cases[] = {
        {false, 1, true, AnimationNoNode},   {true, 1, false, AnimationSending},
        {true, 1, true, AnimationFlash},     {true, 2, true, AnimationReceiving},
        {true, 5, false, AnimationIdentity}, {true, 4, false, AnimationIdle},
        {true, 3, true, AnimationIdle},
    };
    for (const Case& c : cases)
        EXPECT_EQ(requestedAnimationFor(c.connected, c.mode, c.flash), c.expected)
            << c.mode << c.connected << c.flash;
}

// A request is only remembered; step() takes it up, at once from a still picture but after the
// last frame of a running cycle.
TEST(LinkAnimation, sendingCycle_runsToTheNodeBeforeSwitching) {
    LinkAnimation a;
    a.request(AnimationSending);
    a.step(); // still picture 14 switches at once
    EXPECT_EQ(a.currentAnimation(), AnimationSending);
    EXPECT_EQ(a.frameIndex(), 0);
    // Requested at frame 0, so the whole cycle is still ahead: 13 steps lead to frame 13, and only
    // the 14th switches.
    a.request(AnimationIdle);
    std::vector<int> seen;
    for (int i = 0; i < 13; ++i) {
        a.step();
        seen.push_back(a.frameIndex());
    }
    EXPECT_EQ(seen.back(), 13);
    EXPECT_EQ(a.currentAnimation(), AnimationSending) << "the cycle is not cut short";
    a.step();
    EXPECT_EQ(a.currentAnimation(), AnimationIdle);
    EXPECT_EQ(a.frameIndex(), PictureIdle);
}

// These cycles count down, receiving from 13 to 0 and identity from 30 to 17, so their last frame
// is the lowest one.
TEST(LinkAnimation, receivingAndIdentity_runBackwardsAndRepeatWhileRequested) {
    LinkAnimation a;
    a.request(AnimationReceiving);
    a.step();
    EXPECT_EQ(a.frameIndex(), 13);
    for (int i = 0; i < 13; ++i)
        a.step();
    EXPECT_EQ(a.frameIndex(), 0);
    a.step();
    EXPECT_EQ(a.frameIndex(), 13) << "same request: the cycle starts again";

    a.request(AnimationIdentity);
    // Reception has just restarted at 13: 13 steps bring it to 0, and the 14th starts identity at
    // 30.
    for (int i = 0; i < 14; ++i)
        a.step();
    EXPECT_EQ(a.currentAnimation(), AnimationIdentity);
    EXPECT_EQ(a.frameIndex(), 30);
    for (int i = 0; i < 13; ++i)
        a.step();
    EXPECT_EQ(a.frameIndex(), 17);
    // Identity stands on its last frame, 17, so a single step is enough to switch.
    a.request(AnimationFlash);
    a.step();
    EXPECT_EQ(a.frameIndex(), PictureFlash);
}

// The upper 16 bits choose the phase and the lower 16 carry its value. 0x0155 is 341 tenths of a
// percent, shown as 34%; 0x03E8 is 1000, so 100%; 0x0305 splits into bytes 3 and 5 for "3/5". The
// last two values name no phase and fall back to the name and number.
TEST(LinkAnimation, texts_byProgressPhase) {
    struct Case {
        std::uint32_t progress;
        const char* left;
        const char* right;
    };
    const Case cases[] = {
        {0xF0110155u, "RCVD", "34%"}, {0xF01203E8u, "SENT", "100%"}, {0xF0130305u, "FLASH", "3/5"},
        {0xF0140000u, "PREWRT", ""},  {0xF0150001u, "SCHED+", ""},   {0xF0150000u, "SCHED-", ""},
        {0xF0000000u, "NETA", "17"},  {0xFFFFFFFFu, "NETA", "17"},
    };
    for (const Case& c : cases) {
        const LinkTexts t = linkTexts(c.progress, "NETA", 17);
        EXPECT_EQ(t.left, c.left) << std::hex << c.progress;
        EXPECT_EQ(t.right, c.right) << std::hex << c.progress;
    }
    // A number of -1 blanks both texts, even for a progress value that gave FLASH and 3/5 above.
    const LinkTexts unknown = linkTexts(0xF0130305u, "NETA", -1);
    EXPECT_TRUE(unknown.left.empty() && unknown.right.empty());
}

TEST(LinkActivityDisplay, redraws_onlyWhenAnInputChanges) {
    LinkActivityDisplay display;
    EXPECT_EQ(display.size(), QSize(70, 48));
    LinkDisplayInputs in{-1, "", 0xFFFFFFFFu, 14};
    EXPECT_TRUE(display.show(in, false));
    const int after = display.compositions();
    EXPECT_FALSE(display.show(in, false));
    EXPECT_TRUE(display.show(in, true)) << "forced";
    // Each entry differs from the inputs shown before it in exactly one field, so every field is
    // proved to trigger a redraw by itself.
    LinkDisplayInputs changes[] = {{5, "", 0xFFFFFFFFu, 14},
                                   {5, "AB", 0xFFFFFFFFu, 14},
                                   {5, "AB", 0xF0000000u, 14},
                                   {5, "AB", 0xF0000000u, 16}};
    for (const LinkDisplayInputs& c : changes)
        EXPECT_TRUE(display.show(c, false));
    // The first drawing is already in `after`; the forced one adds 1 and the changed inputs 4,
    // while the unforced repeat adds nothing.
    EXPECT_EQ(display.compositions(), after + 1 + 4);
}

TEST(LinkActivityDisplay, textsAppearOnlyWithAKnownNode) {
    LinkActivityDisplay display;
    // Name and progress would give texts here; the -1 alone must suppress them, leaving the plain
    // picture.
    display.show({-1, "NET", 0xF0130305u, PictureFlash}, true);
    const QImage bare = display.image();
    EXPECT_EQ(bare, display.pictures().picture(PictureFlash));
    display.show({9, "NET", 0xF0130305u, PictureFlash}, true);
    EXPECT_NE(display.image(), bare);
    // The texts stay in the bottom quarter; the artwork above is untouched.
    EXPECT_EQ(display.image().copy(0, 0, 70, 30), bare.copy(0, 0, 70, 30));
}

TEST(LinkActivityDisplay, pictures_areDistinctAndClickEmits) {
    LinkActivityDisplay display;
    const LinkPictures& p = display.pictures();
    // Neighbours are compared because consecutive frames must differ for a cycle to be seen
    // moving.
    for (int i = 1; i < PictureCount; ++i)
        EXPECT_NE(p.picture(i), p.picture(i - 1)) << i;
    EXPECT_EQ(p.pictureSize(), QSize(70, 48));
    EXPECT_EQ(p.spacer().size(), QSize(1, 48));

    // The spy has to be connected before the events go out; sendEvent delivers them synchronously,
    // so the count can be read without running an event loop.
    QSignalSpy clicked(&display, &LinkActivityDisplay::clicked);
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(30, 20), QPointF(30, 20), Qt::LeftButton,
                      Qt::LeftButton, {});
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(30, 20), QPointF(30, 20), Qt::LeftButton,
                        Qt::NoButton, {});
    QCoreApplication::sendEvent(&display, &press);
    QCoreApplication::sendEvent(&display, &release);
    EXPECT_EQ(clicked.count(), 1);
}

TEST(LinkPictures, denseScreens_getPicturesDrawnAtTheirScale_notEnlarged) {
    for (const int index : {static_cast<int>(PictureNoNode), static_cast<int>(PictureSendFirst)}) {
        const QImage one = LinkPictures::draw(index);
        for (const qreal scale : {1.5, 2.0}) {
            const QImage dense = LinkPictures::draw(index, scale);
            // Sizes round up so that a fractional scale cuts nothing off: a 70 by 48 picture takes
            // 105 by 72 pixels at 1.5.
            EXPECT_EQ(dense.size(),
                      QSize(qCeil(kLinkPictureWidth * scale), qCeil(kLinkPictureHeight * scale)));
            EXPECT_EQ(dense.devicePixelRatio(), scale);
            // Divided by its pixel ratio, the dense picture must take the same room in the layout
            // as the plain one.
            EXPECT_EQ(dense.deviceIndependentSize().toSize(), one.size());
            // An enlarged bitmap would repeat each pixel; the drawn one has edges of its own.
            QImage enlarged = one.scaled(dense.size(), Qt::IgnoreAspectRatio, Qt::FastTransformation);
            enlarged.setDevicePixelRatio(scale);
            EXPECT_NE(dense, enlarged) << "index " << index << " at " << scale;
        }
    }
}
