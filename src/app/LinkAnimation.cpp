/*
 * Turns the state of the link into the picture and the two texts shown for it.
 * requestedAnimationFor() names the wanted animation, and step() advances the running one and
 * takes up the latest request only when that one has run out. linkTexts() works apart from this,
 * from the progress value and the node's identity alone.
 */
#include "app/LinkAnimation.h"

#include <utility>

#include "link/LinkProgress.h"

namespace olk::app {

namespace {
constexpr int kLinkModeDownload = 1;
constexpr int kLinkModeUpload = 2;
constexpr int kLinkModeIdentity = 5;
} // namespace

int requestedAnimationFor(bool connected, int linkMode, bool flashBusy) {
    if (!connected) return AnimationNoNode;
    switch (linkMode) {
    case kLinkModeDownload:
        return flashBusy ? AnimationFlash : AnimationSending;
    case kLinkModeUpload:
        return AnimationReceiving;
    case kLinkModeIdentity:
        return AnimationIdentity;
    default:
        return AnimationIdle;
    }
}

int LinkAnimation::firstPicture(int animation) {
    switch (animation) {
    case AnimationNoNode:
        return PictureNoNode;
    case AnimationIdle:
        return PictureIdle;
    case AnimationSending:
        return PictureSendFirst;
    case AnimationReceiving:
        // Receiving and the identity read start at the node's end and count down, so their marks
        // travel towards the computer.
        return PictureSendLast;
    case AnimationIdentity:
        return PictureIdentityLast;
    case AnimationFlash:
        return PictureFlash;
    default:
        return PictureNoNode;
    }
}

void LinkAnimation::step() {
    bool switchNow = false;
    switch (current_) {
    case AnimationSending:
        // The count moves before the test: at picture 13 it becomes 14, which ends the cycle, and
        // firstPicture() overwrites it below, so 14 (the no-node picture) never shows as part of
        // sending.
        switchNow = ++frameIndex_ > PictureSendLast;
        break;
    case AnimationReceiving:
        switchNow = --frameIndex_ < PictureSendFirst;
        break;
    case AnimationIdentity:
        switchNow = --frameIndex_ < PictureIdentityFirst;
        break;
    default:
        // Still pictures have no cycle to finish, so a new request takes effect on the next tick.
        switchNow = true;
        break;
    }
    if (switchNow) {
        current_ = requested_;
        frameIndex_ = firstPicture(current_);
    }
}

LinkTexts linkTexts(std::uint32_t progress, const std::string& networkName, int nodeNumber) {
    LinkTexts texts;
    if (nodeNumber == -1) return texts;
    link::ProgressText text = link::describeProgress(progress);
    if (text.label.empty()) {
        texts.left = networkName;
        texts.right = std::to_string(nodeNumber);
    } else {
        texts.left = std::move(text.label);
        texts.right = std::move(text.value);
    }
    return texts;
}

} // namespace olk::app
