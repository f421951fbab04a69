// The prompt and message dialogs and the blank client: texts, results, keys, layout, placement
// and the file drop rules.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QMimeData>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>

#include <QMessageBox>

#include "app/BlankDialog.h"
#include "app/CaptionFit.h"
#include "app/DialogPlacement.h"
#include "app/FileDialogSettings.h"
#include "app/OLKEDialog.h"
#include "app/QtPrompts.h"
#include "app/UnsavedFileDialog.h"
#include "controls/StatusIcon.h"
#include "controls/StatusText.h"
#include "support/AppTestSupport.h"

using namespace olk::app;

namespace {

/// Runs the dialog modally and feeds it one key once it is up; returns exec()'s result, or -1
/// when the dialog was still open after the key (then it is closed with OK).
int execWithKey(QDialog& dialog, int key) {
    bool stillOpen = false;
    // exec() blocks in its own event loop, so the key has to be queued beforehand; the timer fires
    // once that loop runs.
    QTimer::singleShot(0, &dialog, [&] {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        // The key goes to the widget with the focus, as typing would, and to the dialog itself
        // when nothing has the focus.
        QCoreApplication::sendEvent(QApplication::focusWidget() ? QApplication::focusWidget() : &dialog,
                                    &press);
        // The check waits for another turn of the event loop, so that the key's effects can
        // settle. Without done() a dialog that ignores the key would block the test for good.
        QTimer::singleShot(0, &dialog, [&] {
            if (dialog.isVisible()) {
                stillOpen = true;
                dialog.done(1);
            }
        });
    });
    const int result = dialog.exec();
    // The forced close also makes exec() return 1, the same as OK, so the flag is needed to tell
    // the two apart.
    return stillOpen ? -1 : result;
}

} // namespace

TEST(UnsavedFileDialog, texts_andOverlongReplacement) {
    QWidget owner;
    UnsavedFileDialog d(&owner, QStringLiteral("Save Configuration before Closing ?"),
                        QStringLiteral("Continue Editing (Don't Close)"));
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Unsaved File"));
    EXPECT_EQ(d.questionLabel()->text(), QStringLiteral("Save Configuration before Closing ?"));
    // The number given to button() is also the result of exec() when that button is clicked, as
    // the next test checks.
    EXPECT_EQ(d.button(6)->text(), QStringLiteral("&Yes - Save Configuration"));
    EXPECT_EQ(d.button(7)->text(), QStringLiteral("&No (Lose Changes)"));
    EXPECT_EQ(d.button(2)->text(), QStringLiteral("Continue Editing (Don't Close)"));
    EXPECT_TRUE(d.button(2)->isDefault());

    UnsavedFileDialog longer(&owner, QString(65, u'q'), QString(64, u'c'));
    EXPECT_EQ(longer.questionLabel()->text(), QStringLiteral("???"));
    EXPECT_EQ(longer.button(2)->text(), QString(64, u'c'));
}

TEST(UnsavedFileDialog, keysAndButtons_giveTheirResults) {
    QWidget owner;
    owner.setGeometry(100, 100, 600, 400);
    owner.show();
    // Escape and Return both give 2, the result of the default button, so neither key can save or
    // lose the changes by accident.
    for (int key : {Qt::Key_Escape, Qt::Key_Return}) {
        UnsavedFileDialog d(&owner, QStringLiteral("q"), QStringLiteral("c"));
        EXPECT_EQ(execWithKey(d, key), 2) << key;
    }
    for (int id : {6, 7, 2}) {
        UnsavedFileDialog d(&owner, QStringLiteral("q"), QStringLiteral("c"));
        // Queued for the same reason as in execWithKey(): the click must happen while exec() is
        // running.
        QTimer::singleShot(0, &d, [&d, id] { d.button(id)->click(); });
        EXPECT_EQ(d.exec(), id);
    }
    UnsavedFileDialog d(&owner, QStringLiteral("q"), QStringLiteral("c"));
    QPoint shownAt;
    QTimer::singleShot(0, &d, [&] {
        // The position is read while the dialog is on screen, since it is placed over its owner
        // only on being shown.
        shownAt = d.frameGeometry().topLeft();
        d.done(2);
    });
    d.exec();
    EXPECT_EQ(shownAt, centredOver(owner.frameGeometry(), d.frameGeometry().size()));
}

TEST(DialogPlacement, positions_truncateTowardZero) {
    // The spare width is 601 - 200 = 401, and half of it is cut to 200; the spare height of 301
    // gives 150.
    EXPECT_EQ(centredOver(QRect(10, 20, 601, 401), QSize(200, 100)), QPoint(10 + 200, 20 + 150));
    // Four fifths of 401 is 320.8, cut to 320. The dialog's lower edge goes there, so its height
    // of 120 is taken off.
    EXPECT_EQ(errorDialogPosition(QRect(10, 20, 500, 401), QSize(100, 120)),
              QPoint(10 + 200, 20 + 320 - 120));
    // A dialog larger than its owner gives negative halves, -100.5 and -0.5. Rounding down would
    // give -101 and -1, so this case tells truncation from flooring. It also shows that negative
    // positions are not moved to 0.
    EXPECT_EQ(centredOver(QRect(0, 0, 100, 100), QSize(301, 101)), QPoint(-100, 0));
}

TEST(OLKEDialog, layout_followsTheMessageHeight) {
    QWidget owner;
    OLKEDialog one(&owner, QStringLiteral("One line"), QStringLiteral("Verify"), 12013);
    OLKEDialog four(&owner, QStringLiteral("First\nSecond\nThird\nFourth"), QStringLiteral("Report"), 12018);
    EXPECT_EQ(one.windowTitle(), QStringLiteral("Verify"));
    for (OLKEDialog* d : {&one, &four}) {
        const QRect text = d->messageText()->geometry();
        const QRect icon = d->statusIcon()->geometry();
        const QRect ok = d->okButton()->geometry();
        // QRect::bottom() is the last row inside the rectangle, so 1 is added to reach the row
        // below it. The gap under the message is then 12 pixels.
        EXPECT_EQ(icon.topLeft(), QPoint(text.left(), text.bottom() + 1 + 12));
        EXPECT_EQ(ok.top(), icon.top());
        // Leaves 16 pixels under the OK button, whatever the height of the message.
        EXPECT_EQ(d->height(), ok.bottom() + 1 + 16);
        EXPECT_EQ(d->statusIcon()->state(), 1);
    }
    EXPECT_EQ(one.statusIcon()->icon0(), 12013);
    EXPECT_EQ(four.statusIcon()->icon1(), 12018);
    EXPECT_GT(four.messageText()->height(), one.messageText()->height());
    // The taller message accounts for the whole difference in height, so the gaps and the button
    // row stay the same.
    EXPECT_EQ(four.height() - one.height(), four.messageText()->height() - one.messageText()->height());
    EXPECT_EQ(one.width(), four.width());
    // No close button is offered, which fits with Escape being ignored in the test further down.
    EXPECT_FALSE(one.windowFlags() & Qt::WindowCloseButtonHint);
}

TEST(DialogManners, fixedSizeNoMinimiseOrMaximise_captionNeverCut) {
    QWidget owner;
    const QString longCaption =
        QStringLiteral("Error Opening File given on Command Line (a caption longer than the box)");
    OLKEDialog error(&owner, QStringLiteral("x"), longCaption, 12013);
    OLKEDialog shortOne(&owner, QStringLiteral("x"), QStringLiteral("Verify"), 12013);
    UnsavedFileDialog question(&owner, QStringLiteral("Save?"), QStringLiteral("Cancel"));
    const auto box = QtPrompts::makeMessageBox(QStringLiteral("Upload from Node"),
                                               QStringLiteral("Unable to start uploading"), BoxIcon::None);
    // These pointers do not own the dialogs; `box` must outlive the loop.
    std::vector<QDialog*> dialogs = {&error, &shortOne, &question, box.get()};
    for (QDialog* d : dialogs) {
        d->show();
        // Lets the events caused by show() be handled before flags and sizes are read.
        QCoreApplication::processEvents();
        const Qt::WindowFlags f = d->windowFlags();
        // Qt adds its default title bar buttons unless this hint is set, so the absence of the
        // other two is checked along with it.
        EXPECT_TRUE(f & Qt::CustomizeWindowHint) << d->windowTitle().toStdString();
        EXPECT_FALSE(f & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint))
            << d->windowTitle().toStdString();
        // Equal minimum and maximum sizes are what stops the user from resizing the window.
        EXPECT_EQ(d->minimumSize(), d->maximumSize())
            << d->windowTitle().toStdString() << " is not fixed-size";
        EXPECT_GE(d->width(), widthForCaption(d->windowTitle())) << d->windowTitle().toStdString();
        d->hide();
    }
    // Both boxes have the same message "x", so the caption alone causes the difference.
    EXPECT_GT(error.width(), shortOne.width()) << "the long caption widens the box";
    // right() is the last column inside the button, hence the 1; the margin beside OK is 14
    // pixels.
    EXPECT_EQ(error.okButton()->geometry().right(), error.width() - 1 - 14) << "OK stays at the right edge";
}

TEST(OLKEDialog, escapeDoesNothing_enterCloses_placedAtFourFifths) {
    QWidget owner;
    owner.setGeometry(50, 60, 700, 500);
    owner.show();
    OLKEDialog escape(&owner, QStringLiteral("m"), QStringLiteral("c"), 12018);
    // -1 comes from the helper and means that Escape left the dialog open.
    EXPECT_EQ(execWithKey(escape, Qt::Key_Escape), -1) << "still open after Escape";
    OLKEDialog enter(&owner, QStringLiteral("m"), QStringLiteral("c"), 12018);
    QPoint shownAt;
    // Queued before execWithKey() queues its key, so the position is read while the dialog is
    // still up.
    QTimer::singleShot(0, &enter, [&] { shownAt = enter.frameGeometry().topLeft(); });
    EXPECT_EQ(execWithKey(enter, Qt::Key_Return), 1);
    EXPECT_EQ(shownAt, errorDialogPosition(owner.frameGeometry(), enter.frameGeometry().size()));
}

TEST(FileDialogSettings, defaultExtension_onlyForTheConfigurationFilter) {
    EXPECT_EQ(withDefaultExtension(QStringLiteral("/d/plant"), 0), QStringLiteral("/d/plant.olc"));
    EXPECT_EQ(withDefaultExtension(QStringLiteral("/d/plant.txt"), 0), QStringLiteral("/d/plant.txt"));
    // The dot belongs to the folder "d.x" and not to the file name, so the extension is still
    // added.
    EXPECT_EQ(withDefaultExtension(QStringLiteral("/d.x/plant"), 0), QStringLiteral("/d.x/plant.olc"));
    // With another filter chosen, a name without an extension is left alone.
    EXPECT_EQ(withDefaultExtension(QStringLiteral("/d/plant"), 1), QStringLiteral("/d/plant"));
    FileDialogSettings s;
    // The filter index 0 used above is this first entry, so the order of the list matters to
    // withDefaultExtension().
    EXPECT_EQ(s.filters.front(), QStringLiteral("Orvalink Configuration Files (*.olc)"));
    EXPECT_EQ(s.filters.back(), QStringLiteral("All Files (*.*)"));
}

// GoogleTest builds a new fixture for each test, so dropped names and targets do not carry over.
// `blank` is declared after `tmp` and is therefore destroyed first.
class BlankDrops : public ::testing::Test {
  protected:
    QList<QUrl> one(const QString& path) { return {QUrl::fromLocalFile(path)}; }
    olk::test::TempSettings tmp;
    BlankDialog blank;
};

TEST_F(BlankDrops, onlyASingleFileOfAcceptableLength_isTaken) {
    QSignalSpy posted(&blank, &BlankDialog::commandPosted);
    // Without a target the drop is still taken and its name kept, but no command is posted.
    EXPECT_TRUE(blank.takeDrop(one(tmp.file("a.olc"))));
    EXPECT_EQ(posted.count(), 0) << "no target before setDropTarget";

    blank.setDropTarget(8701);
    EXPECT_FALSE(
        blank.takeDrop({QUrl::fromLocalFile(tmp.file("x.olc")), QUrl::fromLocalFile(tmp.file("y.olc"))}));
    EXPECT_FALSE(blank.takeDrop({}));
    EXPECT_FALSE(blank.takeDrop({QUrl(QStringLiteral("https://example.invalid/a.olc"))}));
    // The three refused drops, two files, none and a web address, leave the earlier name
    // untouched.
    EXPECT_EQ(blank.droppedFileName(), tmp.file("a.olc"));

    // The slash and 255 letters make 256 characters, the longest path taken here; one more is
    // refused and the name before it stays.
    const QString exact = QStringLiteral("/") + QString(255, u'n');
    EXPECT_TRUE(blank.takeDrop(one(exact)));
    EXPECT_EQ(blank.droppedFileName(), exact);
    EXPECT_FALSE(blank.takeDrop(one(exact + u'n')));
    EXPECT_EQ(blank.droppedFileName(), exact);
    // One command for the single drop accepted since the target was set. ASSERT stops the test
    // here, because front() on an empty list is invalid.
    ASSERT_EQ(posted.count(), 1);
    EXPECT_EQ(posted.front().front().toInt(), 8701);
}

TEST_F(BlankDrops, symbolicLink_isTakenAsItsTarget_danglingKeepsItsName) {
    const QString target = tmp.file("real.olc");
    ASSERT_TRUE(olk::test::writeFile(target, "x"));
    ASSERT_TRUE(QFile::link(target, tmp.file("link.olc")));
    // Nothing creates gone.olc, so this link points to a missing file.
    ASSERT_TRUE(QFile::link(tmp.file("gone.olc"), tmp.file("dangling.olc")));
    blank.takeDrop(one(tmp.file("link.olc")));
    // The canonical path is compared because the temporary folder may itself lie behind a symbolic
    // link.
    EXPECT_EQ(blank.droppedFileName(), QFileInfo(target).canonicalFilePath());
    blank.takeDrop(one(tmp.file("dangling.olc")));
    // Qt's canonicalFilePath() is empty for a missing target, so the link's own name is expected
    // instead.
    EXPECT_EQ(blank.droppedFileName(), tmp.file("dangling.olc"));
}

TEST_F(BlankDrops, dropEvent_andKeys) {
    blank.setDropTarget(8701);
    QSignalSpy posted(&blank, &BlankDialog::commandPosted);
    QMimeData two;
    two.setUrls({QUrl::fromLocalFile(tmp.file("x.olc")), QUrl::fromLocalFile(tmp.file("y.olc"))});
    QDropEvent dropTwo(QPointF(5, 5), Qt::CopyAction, &two, Qt::LeftButton, Qt::NoModifier);
    // sendEvent() delivers the event before it returns, so the count can be checked at once.
    QCoreApplication::sendEvent(&blank, &dropTwo);
    EXPECT_EQ(posted.count(), 0);
    QMimeData single;
    single.setUrls({QUrl::fromLocalFile(tmp.file("x.olc"))});
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &single, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&blank, &enter);
    // Qt delivers a real drop only after the drag was accepted on entering, so this is checked as
    // well as the drop.
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent dropOne(QPointF(5, 5), Qt::CopyAction, &single, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&blank, &dropOne);
    EXPECT_EQ(posted.count(), 1);
    // x.olc does not exist on disk: a drop is taken by its name, without the file having to be
    // there.
    EXPECT_EQ(blank.droppedFileName(), tmp.file("x.olc"));

    auto* text = blank.findChild<QLabel*>();
    // The lines below use the pointer, so the test must stop here if no label is found.
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->property("controlId").toInt(), 3050);
    EXPECT_TRUE(text->text().isEmpty());
    EXPECT_EQ(blank.sizeHint(), QSize(540, 308));
}
