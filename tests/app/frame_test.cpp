// The main window: its menu and enabling rules, the Port menu and its settings, the caption
// flags, and every document command with the prompts answered through the test seam.
#include <cerrno>

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QTemporaryDir>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <unistd.h>

#include "app/FrameCommand.h"
#include "app/LinkActivityDisplay.h"
#include "app/NetworkPictureDialog.h"
#include "nodeconf/ConfigFile.h"
#include "nodeconf/ErrorCode.h"
#include "platform/Settings.h"
#include "qtsupport/AccessibleWalk.h"
#include "support/FrameFixture.h"
#include "support/PtyPair.h"
#include "support/SpecialFiles.h"
#include "support/TestConfigs.h"

using namespace olk::app;
using olk::platform::readSetting;
using olk::platform::writeSetting;
using olk::test::ScriptedPrompts;

namespace {
// Gives the library's own wording for an error code, so the tests compare a message with errorText
// instead of repeating its text. The system error stays 0 for codes checked without an errno
// value; the save onto a folder passes EISDIR, because there the reason is part of the message.
QString text(olk::nodeconf::ErrorCode code, int systemError = 0) {
    return QString::fromStdString(olk::nodeconf::errorText(code, systemError));
}
} // namespace

// Adds nothing to the fixture; it gives the tests their group name. GoogleTest builds a new object
// for each test, but several makeFrame calls inside one test share that object, so recorded
// prompts carry over from one frame to the next unless the test clears them.
class Frame : public olk::test::FrameFixture {};

TEST_F(Frame, configurationMenu_hasEveryItemInOrder) {
    makeFrame();
    // Pairs of command id and label in menu order. An id of 0 stands for a separator, which has no
    // label to compare. Recent files would add entries here, so the list fits a frame made without
    // any saved ones.
    const std::vector<std::pair<int, QString>> expected = {
        {2104, "&New"},
        {2105, "&Open"},
        {2101, "&Close"},
        {2107, "&Save"},
        {2108, "Save &As"},
        {0, ""},
        {2109, "Recei&ve from Node"},
        {2102, "Se&nd to Node"},
        {2130, "Co&mpare with Node"},
        {2131, "Record Service V&isit..."},
        {0, ""},
        {2106, "&Resume"},
        {0, ""},
        {2110, "&Verify"},
        {2133, "Network &Picture..."},
        {0, ""},
        {2103, "E&xit"},
    };
    const QList<QAction*> items = frame->configurationMenu()->actions();
    // Has to be fatal: the loop below indexes the menu's actions by the positions of the expected
    // table, and a shorter menu would be read past its end.
    ASSERT_EQ(items.size(), static_cast<qsizetype>(expected.size()));
    for (std::size_t i = 0; i < expected.size(); ++i) {
        if (expected[i].first == 0) {
            EXPECT_TRUE(items[i]->isSeparator()) << i;
        } else {
            EXPECT_EQ(items[i]->data().toInt(), expected[i].first) << i;
            EXPECT_EQ(items[i]->text(), expected[i].second) << i;
        }
    }
    // Monitor and Test sit on the bar as plain commands with an id of their own, while the first
    // two entries open menus. The size check that follows is fatal because the entries are then
    // read by fixed index.
    const QList<QAction*> bar = frame->menuBar()->actions();
    // "&Engineering!" only appears when the setting allows it.
    ASSERT_EQ(bar.size(), 4);
    EXPECT_EQ(bar[0]->text(), QStringLiteral("&Node Configuration"));
    EXPECT_EQ(bar[1]->text(), QStringLiteral("&Setup"));
    EXPECT_EQ(bar[2]->text(), QStringLiteral("&Monitor!"));
    EXPECT_EQ(bar[2]->data().toInt(), CmdMonitor);
    EXPECT_EQ(bar[3]->text(), QStringLiteral("&Test!"));
    EXPECT_EQ(bar[3]->data().toInt(), CmdTest);
    EXPECT_EQ(frame->action(CmdEngineering), nullptr);
    // Comparing pointers shows two things at once: the Port menu hangs under the first Setup
    // entry, and portMenu() returns that very object rather than a second menu.
    EXPECT_EQ(bar[1]->menu()->actions().front()->menu(), frame->portMenu());
    EXPECT_EQ(frame->portMenu()->title(), QStringLiteral("&Port"));
    EXPECT_EQ(frame->activityDisplay()->size(), QSize(70, 48));
    // The bar must ask for at least the 48 pixels of the activity display's height.
    EXPECT_GE(frame->menuBar()->sizeHint().height(), 48);
    EXPECT_EQ(frame->client(), blank.get());
}

TEST_F(Frame, window_isFixedToItsClientAndCentredOnce) {
    makeFrame();
    frame->start(QString());
    // Equal minimum and maximum sizes are what keeps a Qt window from being resized.
    EXPECT_EQ(frame->minimumSize(), frame->maximumSize());
    EXPECT_EQ(editor->size(), blank->size()) << "every client has the same size";
    EXPECT_EQ(frame->centralWidget()->size(), blank->size());
    const QRect desk = frame->screen()->geometry();
    const QSize size = frame->frameGeometry().size();
    // The frame geometry is used because pos() also counts the window's frame. With a desk
    // starting at 0 and 1920 wide and a window 800 wide, x is 0 + (1920 - 800) / 2 = 560. Adding
    // the desk's left and top keeps the sum right on a screen that does not start at 0.
    const QPoint centred(desk.left() + (desk.width() - size.width()) / 2,
                         desk.top() + (desk.height() - size.height()) / 2);
    EXPECT_EQ(frame->pos(), centred);
    // Moves the window off centre and shows it a second time. Centring again on every show would
    // throw away the place the user chose.
    frame->move(5, 5);
    frame->hide();
    frame->show();
    EXPECT_EQ(frame->pos(), QPoint(5, 5)) << "centred only the first time";
    EXPECT_FALSE(frame->windowFlags() & Qt::WindowMaximizeButtonHint);
}

TEST_F(Frame, largerEditorFont_growsEveryClientAndTheWindow) {
    makeFrame();
    frame->start(QString());
    // Taken before the font changes, since the later checks need the old width to compare against.
    const QSize before = frame->centralWidget()->size();
    QFont big = editor->font();
    big.setPointSize(big.pointSize() * 2);
    editor->setFont(big);
    // Layout work after a font change may wait in the event queue, so the queue is emptied before
    // sizes are read.
    QApplication::processEvents();
    EXPECT_GT(editor->width(), before.width());
    EXPECT_EQ(blank->size(), editor->size()) << "every client keeps the one size";
    EXPECT_EQ(frame->centralWidget()->size(), editor->size());
}

TEST_F(Frame, enabling_followsDocumentStateChangedAndBusy) {
    makeFrame();
    struct Case {
        olk::editor::DocumentState state;
        bool changed;
        bool busy;
        std::set<int> on; // of New, Open, Close, Save, SaveAs, Resume, Verify
    };
    // Each row names the ids that must be on; the other ids of the seven must be off. The second
    // and third rows differ only in the changed flag, and only Save (2107) differs in their
    // result: an unchanged document can be saved under another name but not saved again. Open
    // behind a view, only Resume is left.
    const std::vector<Case> cases = {
        {olk::editor::kNoDocument, false, false, {2104, 2105}},
        {olk::editor::kEditing, false, false, {2104, 2105, 2101, 2108, 2110}},
        {olk::editor::kEditing, true, false, {2104, 2105, 2101, 2107, 2108, 2110}},
        {olk::editor::kOpenBehindView, true, false, {2106}},
        {olk::editor::kEditing, true, true, {}},
    };
    for (const Case& c : cases) {
        // The busy row has to stay last. Nothing in the loop ends the upload it starts, so a row
        // added after it would also run with a busy worker and find its items off.
        if (c.busy) {
            ASSERT_EQ(worker->requestUpload(nullptr, 0), 0);
        }
        editor->setDocumentState(c.state);
        editor->setChanged(c.changed);
        // Emits by hand the signal that Qt sends when a menu is about to open, so the items are
        // brought up to date without a popup on the screen.
        emit frame->configurationMenu()->aboutToShow();
        for (int id : {2104, 2105, 2101, 2107, 2108, 2106, 2110})
            EXPECT_EQ(enabled(id), c.on.count(id) == 1) << "state " << c.state << " id " << id;
        // Receive, Send and Exit stay on in every row, even the busy one. Their commands must
        // therefore deal with a busy worker themselves, as the test of a second receive shows.
        for (int id : {2109, 2102, 2103})
            EXPECT_TRUE(enabled(id)) << id;
    }
}

TEST_F(Frame, portMenu_disallowedSavedHeldAndDeselection) {
    olk::test::PtyPair a, b, c;
    ASSERT_TRUE(a.ok() && b.ok() && c.ok());
    const std::string pa = a.slavePath(), pb = b.slavePath(), pc = c.slavePath();
    // The path counts as disallowed when it is followed by a colon, wherever it stands in the
    // setting: the x in front and the y behind do not matter. Without the colon nothing is
    // disallowed, which a later test checks.
    writeSetting("DisallowPorts", "x" + pa + ":y");
    writeSetting("Port", pc + ":");
    writeSetting("AllowPortDeselection", "1");
    // The first list holds the candidate ports, the second those held by another program. The
    // saved port is in both, and being held must not drop it from the menu.
    makeFrame({pa, pb, pc}, {pc});

    const std::vector<int> ids = frame->portIds();
    // Ids are given to the ports that remain, without gaps: the disallowed one uses up no number,
    // so the second candidate gets 2200 and the third 2201. The entry for no port has the fixed id
    // 2299 and comes last.
    ASSERT_EQ(ids, (std::vector<int>{2200, 2201, 2299}));
    EXPECT_EQ(frame->action(CmdPortFirst)->text().toStdString(), pb);
    EXPECT_EQ(frame->action(CmdPortFirst + 1)->text().toStdString(), pc)
        << "held by another program, listed as the saved port";
    EXPECT_EQ(frame->action(CmdPortNone)->text(), QStringLiteral("[None]"));
    EXPECT_TRUE(frame->action(CmdPortFirst + 1)->isChecked());
    EXPECT_EQ(requestedPorts, std::vector<std::string>{pc});

    command(CmdPortFirst);
    EXPECT_TRUE(frame->action(CmdPortFirst)->isChecked());
    EXPECT_FALSE(frame->action(CmdPortFirst + 1)->isChecked());
    // Choosing no port is passed on as a request for an empty path, so the record below reads
    // saved port, other port, empty.
    command(CmdPortNone);
    EXPECT_EQ(frame->checkedPort(), QString());
    EXPECT_EQ(requestedPorts, (std::vector<std::string>{pc, pb, ""}));
    // Selects the saved port again before the frame goes, because the setting checked afterwards
    // must hold the port that was checked last, with its colon.
    command(CmdPortFirst + 1);
    destroyFrame();
    EXPECT_EQ(readSetting("Port"), pc + ":");
}

TEST_F(Frame, savedPortInOtherCase_matchesTheListedDeviceOnce) {
    olk::test::PtyPair a;
    // Puts the whole saved path in capitals, for example /dev/pts/3: becomes /DEV/PTS/3:. The
    // match ignores case, but the port is checked and requested in its listed spelling, since
    // device names on Linux depend on case.
    writeSetting("Port", QString::fromStdString(a.slavePath() + ":").toUpper().toStdString());
    makeFrame({a.slavePath()});
    ASSERT_EQ(frame->portIds(), std::vector<int>{2200}) << "[None] is removed by default";
    EXPECT_EQ(frame->checkedPort().toStdString(), a.slavePath());
    EXPECT_EQ(requestedPorts, std::vector<std::string>{a.slavePath()});
}

TEST_F(Frame, portMenu_withoutSavedPort_checksNothingAndOpensNothing) {
    olk::test::PtyPair a;
    writeSetting("DisallowPorts", a.slavePath()); // no colon: disallows nothing
    // The second candidate does not exist and must not be listed, so a single id remains. With no
    // saved port there is still one request, for an empty path, and nothing is saved at the end.
    makeFrame({a.slavePath(), "/dev/olk-no-such-device"});
    EXPECT_EQ(frame->portIds(), std::vector<int>{2200});
    EXPECT_EQ(frame->checkedPort(), QString());
    EXPECT_EQ(requestedPorts, std::vector<std::string>{""});
    destroyFrame();
    EXPECT_EQ(readSetting("Port"), "");
}

TEST_F(Frame, portMenu_stableNameForTheSavedDevice_refusedPortsGreyedAfterTheListedOnes) {
    olk::test::PtyPair radio, denied, held;
    ASSERT_TRUE(radio.ok() && denied.ok() && held.ok());
    const QTemporaryDir byId;
    ASSERT_TRUE(byId.isValid());
    // A symbolic link stands in for the lasting name of a device. The radio is offered below under
    // both its plain path and this link, and must show up once.
    const std::string stable = byId.path().toStdString() + "/usb-Acme_Radio-if00";
    ASSERT_EQ(::symlink(radio.slavePath().c_str(), stable.c_str()), 0);
    ::setenv("OLKMGR_SERIAL_BY_ID", byId.path().toLocal8Bit().constData(), 1);
    writeSetting("Port", radio.slavePath() + ":"); // saved before the stable name was known
    deniedPorts() = {denied.slavePath()};
    // The variable naming the link folder is set only around this call, so the ports have to be
    // gathered while the frame is made. Clearing it afterwards keeps it from reaching later tests
    // in the same process.
    makeFrame({radio.slavePath(), denied.slavePath(), stable, held.slavePath()}, {held.slavePath()});
    ::unsetenv("OLKMGR_SERIAL_BY_ID");

    ASSERT_EQ(frame->portIds(), std::vector<int>{2200}) << "the device once, under its stable name";
    // The label is the link's file name followed by the device without its first five characters,
    // /dev/. For /dev/pts/3 that gives usb-Acme_Radio-if00 (pts/3).
    EXPECT_EQ(frame->action(CmdPortFirst)->text().toStdString(),
              "usb-Acme_Radio-if00 (" + radio.slavePath().substr(5) + ")");
    EXPECT_TRUE(frame->action(CmdPortFirst)->isChecked());
    EXPECT_EQ(requestedPorts, std::vector<std::string>{stable});

    std::vector<QString> greyed;
    // Turns true at the listed port with id 2200. A greyed entry met before that fails the check,
    // which is how the order of the menu is tested. Greyed entries are told apart by a property
    // and not by an id.
    bool afterListed = false;
    for (QAction* a : frame->portMenu()->actions()) {
        if (a->data().toInt() == 2200) afterListed = true;
        if (!a->property(NMFrame::kUnavailablePortProperty).toBool()) continue;
        EXPECT_TRUE(afterListed) << a->text().toStdString();
        EXPECT_FALSE(a->isEnabled());
        greyed.push_back(a->text());
    }
    // Two refused ports, in the order they were offered, and one more line that tells the user
    // about the group and logging in again. The size is fatal because the entries are read by
    // index.
    ASSERT_EQ(greyed.size(), 3u);
    EXPECT_EQ(greyed[0].toStdString(), denied.slavePath() + " - Permission denied");
    EXPECT_EQ(greyed[1].toStdString(), held.slavePath() + " - Device or resource busy");
    EXPECT_TRUE(greyed[2].contains(QStringLiteral("dialout")) &&
                greyed[2].contains(QStringLiteral("log in again")));

    // Opening the menu runs the enabling again, and that pass must not switch the refused entries
    // back on.
    emit frame->portMenu()->aboutToShow();
    for (QAction* a : frame->portMenu()->actions()) {
        if (a->property(NMFrame::kUnavailablePortProperty).toBool()) {
            EXPECT_FALSE(a->isEnabled()) << "opening the menu enables port ids only";
        }
    }
    destroyFrame();
    EXPECT_EQ(readSetting("Port"), stable + ":") << "the stable name is saved";
}

TEST_F(Frame, portGivenOnCommandLine_isListedAndSelected) {
    olk::test::PtyPair a, b;
    writeSetting("Port", a.slavePath() + ":");
    // The third argument is the port from the command line. It is not among the candidates, so it
    // is added after them and gets 2201. It also takes the place of the saved port, which is
    // listed but not requested.
    makeFrame({a.slavePath()}, {}, b.slavePath());
    ASSERT_EQ(frame->portIds(), (std::vector<int>{2200, 2201}));
    EXPECT_EQ(frame->checkedPort().toStdString(), b.slavePath());
    EXPECT_EQ(requestedPorts, std::vector<std::string>{b.slavePath()})
        << "the saved port is not opened first";
}

TEST_F(Frame, activityClick_togglesVersion_andFlagsAreWrittenAtExit) {
    writeSetting("DisplayVersionNumbersAsTrinomials", "0");
    makeFrame();
    frame->start(QString());
    // With the trinomial setting at 0 the caption ends in 2.07C; the tests that leave the setting
    // alone see 2.07C.0061.
    EXPECT_EQ(caption(), QStringLiteral("Orvalink Node Manager 2.07C"));
    emit frame->activityDisplay()->clicked();
    EXPECT_EQ(caption(), QStringLiteral("Orvalink Node Manager"));
    EXPECT_EQ(portThreadStarts, 1);
    destroyFrame();
    // The click turned the version off, and that is what must be stored. The full path flag was
    // never touched in this test, yet it is written too, so its starting value ends up in the
    // settings.
    EXPECT_EQ(readSetting("DisplayVersionInCaption"), "0");
    EXPECT_EQ(readSetting("ShowFullPathInCaption"), "1");
}

TEST_F(Frame, newThenChange_marksCaption_andCloseAsksFirst) {
    makeFrame();
    command(CmdNew);
    EXPECT_TRUE(prompts.questions.empty());
    EXPECT_EQ(frame->client(), editor.get());
    EXPECT_EQ(caption(), QStringLiteral("Orvalink Node Manager 2.07C.0061 - <Untitled>"));
    editor->markChanged();
    settle();
    EXPECT_EQ(caption(), QStringLiteral("Orvalink Node Manager 2.07C.0061 - <Untitled> *"));

    // Cancel must stop the close and leave the document in the editor. The second part of the
    // recorded question is the text that goes with this choice, and its wording differs between
    // closing a document and leaving the program.
    prompts.unsavedAnswers = {AnswerCancel};
    command(CmdClose);
    EXPECT_EQ(prompts.questions.back(),
              QStringLiteral("Save Configuration before Closing ?|Continue Editing (Don't Close)"));
    EXPECT_EQ(editor->documentState(), olk::editor::kEditing);

    // No discards the change: the document goes, the blank client comes back and the caption loses
    // both the name and the star.
    prompts.unsavedAnswers = {AnswerNo};
    command(CmdClose);
    EXPECT_EQ(editor->documentState(), olk::editor::kNoDocument);
    EXPECT_EQ(frame->client(), blank.get());
    EXPECT_EQ(caption(), QStringLiteral("Orvalink Node Manager 2.07C.0061"));
}

TEST_F(Frame, yesToTheQuestion_opensSaveDialogEvenWithAName_cancelCancels) {
    makeFrame();
    const QString good = validFile("good.olc");
    prompts.openChoices = {ScriptedPrompts::chosen(good)};
    command(CmdOpen);
    ASSERT_EQ(editor->fileName(), good);
    editor->markChanged();
    settle();

    // The document already has a name, but Yes still opens the save dialog. Cancelling that dialog
    // must also cancel the New that raised the question, or the unsaved change would be lost.
    prompts.unsavedAnswers = {AnswerYes};
    prompts.saveChoices = {ScriptedPrompts::cancelled()};
    command(CmdNew);
    EXPECT_EQ(prompts.saveDialogs, 1);
    EXPECT_EQ(editor->fileName(), good) << "New did not go on";
    EXPECT_TRUE(editor->changed());

    prompts.unsavedAnswers = {AnswerYes};
    // A name without an extension is saved as copy.olc. This time New goes on, so the editor ends
    // with no file name, while the saved copy is still entered as the most recent file. The list
    // counts from 1.
    prompts.saveChoices = {ScriptedPrompts::chosen(settings.file("copy"))};
    command(CmdNew);
    EXPECT_TRUE(QFile::exists(settings.file("copy.olc"))) << "saved with the extension added";
    EXPECT_EQ(editor->fileName(), QString());
    EXPECT_EQ(*frame->mruList().item(1), settings.file("copy.olc").toStdString());
}

TEST_F(Frame, failedOpen_leavesDocumentCaptionAndMruAsTheyWere) {
    makeFrame();
    const QString good = validFile("good.olc");
    const QString bad = settings.file("bad.olc");
    // Content that cannot be loaded as a configuration; the command-line test uses the same bytes
    // and gets the incorrect signature error.
    ASSERT_TRUE(olk::test::writeFile(bad, "0000000012345678\r\r\n"));
    prompts.openChoices = {ScriptedPrompts::chosen(good)};
    command(CmdOpen);
    editor->markChanged();
    settle();
    const QString before = caption();
    EXPECT_TRUE(before.endsWith(QStringLiteral("good.olc *")));

    // No gives leave to drop the edits, but the load then fails. The old document must survive
    // with its change mark, so a file has to be read successfully before it may replace what the
    // editor holds.
    prompts.unsavedAnswers = {AnswerNo};
    prompts.openChoices = {ScriptedPrompts::chosen(bad)};
    command(CmdOpen);
    ASSERT_EQ(prompts.messages.size(), 1u);
    // Loads the bad file directly into a spare object to learn the expected code, so the test does
    // not depend on which error this content gives.
    olk::nodeconf::NodeConfig scratch{};
    const olk::nodeconf::ErrorCode code = olk::nodeconf::loadConfigFile(bad.toStdString(), scratch);
    EXPECT_LT(code, 0);
    EXPECT_EQ(prompts.messages[0].caption, QStringLiteral("Error Opening File"));
    EXPECT_EQ(prompts.messages[0].text, text(code));
    EXPECT_EQ(caption(), before);
    EXPECT_EQ(editor->fileName(), good);
    EXPECT_TRUE(editor->changed());
    EXPECT_EQ(frame->mruList().count(), 1);
}

TEST_F(Frame, openDialogError_isReported_plainCancelIsNot) {
    makeFrame();
    FileChoice failed;
    failed.outcome = FileChoice::Failed;
    failed.errorCode = 12291;
    // The choices are used up in order, one for each Open command: first a plain cancel, which
    // must stay silent, then a failure with its number. The report goes to the boxes, a separate
    // record from the messages used for file errors.
    prompts.openChoices = {ScriptedPrompts::cancelled(), failed};
    command(CmdOpen);
    EXPECT_TRUE(prompts.boxes.empty());
    command(CmdOpen);
    ASSERT_EQ(prompts.boxes.size(), 1u);
    EXPECT_EQ(prompts.boxes[0].caption, QStringLiteral("WARNING"));
    EXPECT_EQ(prompts.boxes[0].text, QStringLiteral("GetOpenFileName returned Error #12291"));
}

TEST_F(Frame, saveAndSaveAs_writeTheFile_andFailuresKeepChanged) {
    makeFrame();
    const QString good = validFile("good.olc");
    prompts.openChoices = {ScriptedPrompts::chosen(good)};
    command(CmdOpen);
    // Removes the file first, so its presence after Save proves that it was written again.
    ASSERT_TRUE(QFile::remove(good));
    editor->markChanged();
    settle();
    command(CmdSave);
    EXPECT_TRUE(QFile::exists(good));
    EXPECT_FALSE(editor->changed());
    EXPECT_TRUE(prompts.messages.empty());

    editor->markChanged();
    settle();
    // The folder does not exist, so the write fails and the system's reason follows on a second
    // line. A failed save must keep both the change mark and the old name; otherwise the user
    // could close and lose the edits unasked.
    prompts.saveChoices = {ScriptedPrompts::chosen(settings.file("no-such-folder/x.olc"))};
    command(CmdSaveAs);
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(prompts.messages[0].caption, QStringLiteral("Error during Save"));
    EXPECT_EQ(prompts.messages[0].text, QStringLiteral("Unable to write Configuration to File\n"
                                                       "No such file or directory"));
    EXPECT_TRUE(editor->changed());
    EXPECT_EQ(editor->fileName(), good);

    // Save onto a folder: the reason names it.
    ASSERT_TRUE(QDir(settings.dir()).mkdir(QStringLiteral("folder.olc")));
    prompts.saveChoices = {ScriptedPrompts::chosen(settings.file("folder.olc"))};
    command(CmdSaveAs);
    ASSERT_EQ(prompts.messages.size(), 2u);
    EXPECT_EQ(prompts.messages[1].text, text(olk::nodeconf::kFileWriteFailed, EISDIR));
    EXPECT_TRUE(editor->changed());

    // The name already has an extension and is kept as it is, unlike the bare name that gained
    // .olc in the earlier test. The recent list then holds two files, so the two failed saves were
    // not entered.
    prompts.saveChoices = {ScriptedPrompts::chosen(settings.file("other.cfg"), 1)};
    command(CmdSaveAs);
    EXPECT_TRUE(QFile::exists(settings.file("other.cfg")));
    EXPECT_EQ(editor->fileName(), settings.file("other.cfg"));
    EXPECT_EQ(frame->mruList().count(), 2);
}

TEST_F(Frame, saveAndSaveAsOntoSpecialFiles_refusedWithTheReasonAndLeftAsTheyWere) {
    makeFrame();
    const QString good = validFile("good.olc");
    prompts.openChoices = {ScriptedPrompts::chosen(good)};
    command(CmdOpen);
    // Receives the kinds that could not be made here. The test goes on with the others and fails
    // only when none is left, since an empty loop would prove nothing.
    std::string skipped;
    const auto specials = olk::test::makeSpecialFiles(settings.dir().toStdString(), skipped);
    if (!skipped.empty()) std::cout << "[ SKIPPED  ] some kinds: " << skipped << "\n";
    ASSERT_FALSE(specials.empty());
    for (const olk::test::SpecialFile& special : specials) {
        SCOPED_TRACE(special.kind);
        const QString path = QString::fromStdString(special.path);
        // Taken before the first attempt and compared after the second, so neither Save As nor
        // Save may have replaced or altered the special file.
        const olk::test::FileIdentity before = olk::test::fileIdentity(special.path);
        // Only the start of the message is fixed, because the words after the bracket depend on
        // the kind of file.
        const QString reason = QStringLiteral("Unable to write Configuration to File\n") + path +
                               QStringLiteral(" is not a regular file (a ");
        editor->markChanged();
        settle();
        // Cleared for every kind, so the counts of 1 after Save As and 2 after Save hold on each
        // turn of the loop.
        prompts.messages.clear();
        prompts.saveChoices = {ScriptedPrompts::chosen(path)};
        command(CmdSaveAs);
        ASSERT_EQ(prompts.messages.size(), 1u);
        EXPECT_EQ(prompts.messages[0].caption, QStringLiteral("Error during Save"));
        EXPECT_TRUE(prompts.messages[0].text.startsWith(reason)) << prompts.messages[0].text.toStdString();
        EXPECT_EQ(editor->fileName(), good);
        EXPECT_TRUE(editor->changed());

        // Save onto a document whose file has become a special file.
        editor->setFileName(path);
        command(CmdSave);
        ASSERT_EQ(prompts.messages.size(), 2u);
        EXPECT_TRUE(prompts.messages[1].text.startsWith(reason)) << prompts.messages[1].text.toStdString();
        EXPECT_TRUE(editor->changed());
        EXPECT_EQ(olk::test::fileIdentity(special.path), before);
        // Puts the regular name back, as the next turn expects a refused Save As to leave it in
        // place.
        editor->setFileName(good);
    }
}

TEST_F(Frame, verify_ofValidConfiguration_showsNoErrorsFound) {
    makeFrame();
    // Verify needs a loaded file here, because a new, empty configuration is not complete and
    // would not pass. Success is reported with a message as well, so the user is never left
    // without an answer.
    prompts.openChoices = {ScriptedPrompts::chosen(validFile("good.olc"))};
    command(CmdOpen);
    command(CmdVerify);
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(prompts.messages[0].text, QStringLiteral("No Errors Found"));
    EXPECT_EQ(prompts.messages[0].caption, QStringLiteral("Verify"));
    EXPECT_EQ(prompts.messages[0].icon, 12013);
}

TEST_F(Frame, networkPicture_showsTheFolderOfTheOpenFileWithItsFindings) {
    makeFrame();
    frame->start(QString());
    EXPECT_FALSE(frame->action(CmdNetworkPicture)->isEnabled()) << "no file open";
    // A folder of the example network with one planted fault.
    const QString folder = settings.file("site");
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString examples = QStringLiteral(OLK_SOURCE_DIR "/examples/fleet/");
    // Three clean files and a faulty one make up the folder. The faulty file is copied below under
    // the plain name river3.olc, and that is the name the finding must show.
    for (const char* name : {"river1.olc", "river2.olc", "river4.olc"})
        ASSERT_TRUE(QFile::copy(examples + "clean/" + name, folder + "/" + name));
    ASSERT_TRUE(QFile::copy(examples + "faults/river3.unknown-repeater.olc", folder + "/river3.olc"));
    prompts.openChoices = {ScriptedPrompts::chosen(folder + "/river1.olc")};
    command(CmdOpen);
    // Brings the items up to date directly, without opening the menu; the item was off before the
    // file was opened.
    frame->updateEnabling();
    ASSERT_TRUE(frame->action(CmdNetworkPicture)->isEnabled());
    command(CmdNetworkPicture);
    // The dialog is looked up as a child of the frame after the command has returned. It is still
    // visible then, so showing it does not block the main window.
    auto* view = frame->findChild<NetworkPictureDialog*>();
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->isVisible());
    EXPECT_TRUE(view->showsPicture());
    // Compares the whole list, so the three clean files must add no findings and the planted fault
    // must be reported once, with its file, field and reason.
    EXPECT_EQ(
        view->findingLines(),
        QStringList{"river3.olc: primaryRoutes[2].routeVia: Primary route 2 goes through repeater node 6, "
                    "which is not in the set"});
    EXPECT_TRUE(view->windowTitle().endsWith(folder)) << view->windowTitle().toStdString();
    // Joins the controls that can take the focus but have no accessible name. Comparing text with
    // the empty string makes a failure print which ones they are.
    EXPECT_EQ(olk::test::unnamedFocusableControls(view).join(QStringLiteral(", ")).toStdString(), "");
}

TEST_F(Frame, mruEntry_missingFileShowsError_andStaysInList) {
    // Written before the frame is made, since the frame takes its recent files from the settings
    // at that point. None of the files exists yet.
    writeSetting("MRUF#1", settings.file("1.olc").toStdString());
    writeSetting("MRUF#2", settings.file("2.olc").toStdString());
    writeSetting("MRUF#3", settings.file("3.olc").toStdString());
    makeFrame();
    ASSERT_TRUE(frame->action(CmdMruFirst + 2));
    // Command ids count from 0 and labels from 1, so the first id plus 2 shows &3.
    EXPECT_EQ(frame->action(CmdMruFirst + 2)->text(), QStringLiteral("&3  ") + settings.file("3.olc"));
    EXPECT_TRUE(enabled(CmdMruFirst + 2));
    command(CmdMruFirst + 2);
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(prompts.messages[0].caption, QStringLiteral("Error Opening File"));
    EXPECT_EQ(prompts.messages[0].text, QStringLiteral("Unable to read Configuration from File\n"
                                                       "No such file or directory"));
    EXPECT_EQ(frame->mruList().count(), 3);

    // There are three entries, at offsets 0 to 2, so offset 4 names none. This is reported as an
    // internal error in a box, and not as a file that could not be read.
    command(CmdMruFirst + 4);
    ASSERT_EQ(prompts.boxes.size(), 1u);
    EXPECT_EQ(prompts.boxes[0].caption, QStringLiteral("(Internal Error)"));
    EXPECT_EQ(prompts.boxes[0].text, QStringLiteral("Unable to open this file"));

    // Creates the second file only now, so its entry opens. A successful open moves it to the
    // front: the order 1, 2, 3 becomes 2, 1, 3, and that order is what the settings hold after the
    // frame is gone.
    validFile("2.olc");
    command(CmdMruFirst + 1);
    EXPECT_EQ(editor->fileName(), settings.file("2.olc"));
    EXPECT_EQ(*frame->mruList().item(1), settings.file("2.olc").toStdString());
    EXPECT_EQ(frame->action(CmdMruFirst)->text(), QStringLiteral("&1  ") + settings.file("2.olc"));
    destroyFrame();
    EXPECT_EQ(readSetting("MRUF#1"), settings.file("2.olc").toStdString());
    EXPECT_EQ(readSetting("MRUF#2"), settings.file("1.olc").toStdString());
}

TEST_F(Frame, droppedFile_opensWithoutAQuestion) {
    makeFrame();
    frame->start(QString());
    const QString good = validFile("dropped.olc");
    ASSERT_TRUE(QFile::link(good, settings.file("link.olc")));
    // Drops a symbolic link. The editor must end up with the path of the real file, so later saves
    // go to the file itself and not to the link.
    blank->takeDrop({QUrl::fromLocalFile(settings.file("link.olc"))});
    settle();
    EXPECT_EQ(editor->fileName(), QFileInfo(good).canonicalFilePath());
    EXPECT_EQ(editor->documentState(), olk::editor::kEditing);

    // The close needs an answer because the document was changed; afterwards the blank client is
    // back to take the second drop. A missing dropped file is reported under a caption of its own.
    prompts.unsavedAnswers = {AnswerNo};
    editor->markChanged();
    command(CmdClose);
    blank->takeDrop({QUrl::fromLocalFile(settings.file("missing.olc"))});
    settle();
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(prompts.messages[0].caption, QStringLiteral("Error Opening Dropped File"));
}

TEST_F(Frame, closingTheWindow_asksOnlyWhenChanged) {
    makeFrame();
    command(CmdNew);
    QCloseEvent unchanged;
    // Sends the close event directly, so the frame has dealt with it when the call returns and the
    // event tells whether the close was accepted.
    QCoreApplication::sendEvent(frame.get(), &unchanged);
    EXPECT_TRUE(unchanged.isAccepted());
    EXPECT_TRUE(prompts.questions.empty());

    // An accepted close does not destroy the frame object, so the same frame can be used for the
    // changed case.
    command(CmdNew);
    editor->markChanged();
    prompts.unsavedAnswers = {AnswerCancel};
    QCloseEvent changed;
    QCoreApplication::sendEvent(frame.get(), &changed);
    EXPECT_FALSE(changed.isAccepted());
    EXPECT_EQ(prompts.questions.back(),
              QStringLiteral("Save Configuration before Exiting ?|Continue Editing (Don't Exit)"));
    EXPECT_EQ(editor->documentState(), olk::editor::kEditing);

    // Exit asks about the change and closes the document before the window closes. The close event
    // then finds nothing unsaved, so the total is two questions: the cancelled one and this one.
    prompts.unsavedAnswers = {AnswerNo};
    command(CmdExit);
    EXPECT_EQ(editor->documentState(), olk::editor::kNoDocument);
    EXPECT_EQ(prompts.questions.size(), 2u) << "the close after Exit asks nothing more";
}

TEST_F(Frame, sendWithInvalidField_showsItsError_andLeavesEditorUnlocked) {
    makeFrame();
    command(CmdNew);
    olk::nodeconf::NodeConfig scratch{};
    // Collects the empty configuration the test's own way to learn which error comes first, and
    // then expects Send to show the text of that same error.
    const olk::nodeconf::ErrorCode code = editor->collectConfig(scratch);
    ASSERT_NE(code, 0) << "an empty configuration is not complete";
    command(CmdSendToNode);
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(prompts.messages[0].caption, QStringLiteral("Sending to Node"));
    EXPECT_EQ(prompts.messages[0].text, text(code));
    // The fields are checked before anything is sent: a failed check leaves the worker idle, and
    // the editor must not stay locked with no transfer to release it.
    EXPECT_TRUE(editorUnlocked());
    EXPECT_FALSE(worker->isBusy());
}

TEST_F(Frame, portThatCannotBeOpened_receiveSaysWhyAtOnce) {
    olk::test::PtyPair a;
    ASSERT_TRUE(a.ok());
    writeSetting("Port", a.slavePath() + ":");
    makeFrame({a.slavePath()});
    const std::string first = "Unable to open serial port '" + a.slavePath() + "' (it may be in use)\n";
    struct Case {
        int error;
        bool refused;
        const char* reason;
    };
    // The refused rows are errors that waiting will not cure, so Receive must report them at once
    // and start nothing. With 0 the port opens, and the transfer starts without a message.
    const Case cases[] = {
        {EACCES, true, "Permission denied"},
        {ENOTTY, true, "Not a serial device"},
        {EBUSY, false, ""}, // may be let go: the transfer runs and reports
        {0, false, ""},
    };
    for (const Case& c : cases) {
        portOpenError = c.error;
        prompts.messages.clear();
        command(CmdReceiveFromNode);
        EXPECT_EQ(worker->isBusy(), !c.refused) << c.error;
        if (c.refused) {
            ASSERT_EQ(prompts.messages.size(), 1u) << c.error;
            EXPECT_EQ(prompts.messages[0].caption, QStringLiteral("Receiving from Node"));
            const std::string text = prompts.messages[0].text.toStdString();
            // Compares just the first line and the reason after it, since more text may follow.
            // For ENOTTY the part compared is the first line plus 19 characters.
            EXPECT_EQ(text.substr(0, first.size() + std::strlen(c.reason)), first + c.reason);
            // The advice to log in again belongs to missing permission alone; it would mislead for
            // a device that is not a serial port.
            EXPECT_EQ(text.find("log in again") != std::string::npos, c.error == EACCES) << text;
            EXPECT_TRUE(editorUnlocked());
        } else {
            EXPECT_TRUE(prompts.messages.empty()) << c.error;
            // An accepted transfer leaves the worker busy, so the next row needs a new one. The
            // frame is destroyed first, so that it never works with a worker that is already gone.
            destroyFrame();
            worker = std::make_unique<olk::link::LinkWorker>(channel); // a fresh, idle worker
            makeFrame({a.slavePath()});
        }
    }
}

TEST_F(Frame, receiveWhileBusy_isRefused_andEditorUnlocked) {
    makeFrame();
    command(CmdReceiveFromNode);
    EXPECT_TRUE(worker->isBusy());
    EXPECT_FALSE(editorUnlocked());
    // The first reception is still running, so a second cannot start. The refusal unlocks the
    // editor although the worker is still busy, while New stays off because of the busy worker.
    command(CmdReceiveFromNode);
    ASSERT_EQ(prompts.boxes.size(), 1u);
    EXPECT_EQ(prompts.boxes[0].caption, QStringLiteral("Upload from Node"));
    EXPECT_EQ(prompts.boxes[0].text, QStringLiteral("Unable to start uploading"));
    EXPECT_TRUE(editorUnlocked());
    EXPECT_TRUE(enabled(CmdReceiveFromNode));
    EXPECT_FALSE(enabled(CmdNew));

    // The result is not there yet: the notification reports the reception still running.
    command(CmdUploadFinished);
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(prompts.messages[0].text, QStringLiteral("A Reception is already in progress"));
    EXPECT_EQ(prompts.messages[0].caption, QStringLiteral("Receiving from Node"));
    EXPECT_EQ(prompts.messages[0].icon, 12018);
}

TEST_F(Frame, notificationsWithNothingPending_showTheirNotices) {
    makeFrame();
    // Sends both end-of-transfer notifications with no transfer behind them. Each must show its
    // own notice instead of acting on a result that does not exist.
    command(CmdUploadFinished);
    command(CmdDownloadFinished);
    ASSERT_EQ(prompts.messages.size(), 2u);
    EXPECT_EQ(prompts.messages[0].text, QStringLiteral("Nothing has been received"));
    EXPECT_EQ(prompts.messages[1].text, QStringLiteral("Nothing was successfully sent"));
    EXPECT_EQ(prompts.messages[1].caption, QStringLiteral("Sending to Node"));
}

TEST_F(Frame, commandLineFile_goodBadAndMissing) {
    {
        makeFrame();
        // A missing file is passed over silently, and the window still opens with no document. The
        // prompts are not cleared between these blocks, so this one must leave both records empty
        // for the counts in the next.
        frame->start(settings.file("missing.olc"));
        EXPECT_TRUE(prompts.boxes.empty() && prompts.messages.empty());
        EXPECT_EQ(editor->documentState(), olk::editor::kNoDocument);
        EXPECT_TRUE(frame->isVisible());
        destroyFrame();
    }
    {
        const QString bad = settings.file("bad.olc");
        ASSERT_TRUE(olk::test::writeFile(bad, "0000000012345678\r\r\n"));
        makeFrame();
        frame->start(bad);
        // An unreadable file is reported twice: a box without a caption gives the number, and a
        // message gives the text of the error. The blank client stays in place.
        ASSERT_EQ(prompts.boxes.size(), 1u);
        EXPECT_EQ(prompts.boxes[0].caption, QString());
        EXPECT_EQ(prompts.boxes[0].text, QStringLiteral("Error -2152 on command-line file"));
        ASSERT_EQ(prompts.messages.size(), 1u);
        EXPECT_EQ(prompts.messages[0].caption, QStringLiteral("Error Opening File given on Command Line"));
        EXPECT_EQ(prompts.messages[0].text, text(olk::nodeconf::kIncorrectSignature));
        EXPECT_EQ(frame->client(), blank.get());
        destroyFrame();
    }
    {
        const QString good = validFile("good.olc");
        makeFrame();
        frame->start(good);
        EXPECT_EQ(editor->documentState(), olk::editor::kEditing);
        EXPECT_EQ(frame->client(), editor.get());
        EXPECT_TRUE(caption().endsWith(QStringLiteral("good.olc")));
        EXPECT_EQ(frame->mruList().count(), 0) << "the command-line file is not a recent file";
    }
}

TEST_F(Frame, tick_withoutNode_showsTheGreyedNodeAndNoTexts) {
    makeFrame();
    // Three ticks are enough for the display to settle on the picture for no node, where the node
    // number is -1. The redraw check below needs that settled state, as it allows the fourth tick
    // no new composition.
    for (int i = 0; i < 3; ++i)
        frame->tick();
    EXPECT_EQ(frame->animation().frameIndex(), 14);
    EXPECT_EQ(frame->activityDisplay()->drawn().nodeNumber, -1);
    const int drawn = frame->activityDisplay()->compositions();
    frame->tick();
    EXPECT_EQ(frame->activityDisplay()->compositions(), drawn) << "nothing changed, nothing redrawn";
}

TEST_F(Frame, diagnosticsViews_keepTheConfigurationOpenUntilResume) {
    makeFrame();
    frame->start(QString());
    // With nothing open the views leave the document state alone.
    command(CmdMonitor);
    EXPECT_EQ(editor->documentState(), olk::editor::kNoDocument);
    EXPECT_EQ(frame->client(), monitor.get());
    EXPECT_EQ(worker->currentMode(), olk::link::LinkWorker::Monitor);

    command(CmdNew);
    ASSERT_EQ(editor->documentState(), olk::editor::kEditing);
    // The order matters. The worker is in Monitor mode before the loop, so Test first and Monitor
    // second makes each step change the mode, and a leftover mode cannot pass the check. The
    // second step also goes from view to view with the configuration still waiting behind.
    struct Step {
        int command;
        QWidget* client;
        int mode;
    };
    const Step steps[] = {
        {CmdTest, test.get(), olk::link::LinkWorker::Polling},
        {CmdMonitor, monitor.get(), olk::link::LinkWorker::Monitor},
    };
    for (const Step& s : steps) {
        command(s.command);
        EXPECT_EQ(editor->documentState(), olk::editor::kOpenBehindView) << s.command;
        EXPECT_EQ(frame->client(), s.client) << s.command;
        EXPECT_EQ(worker->currentMode(), s.mode) << s.command;
        EXPECT_TRUE(enabled(CmdResume)) << s.command;
        EXPECT_FALSE(enabled(CmdNew)) << s.command;
        EXPECT_FALSE(enabled(CmdVerify)) << s.command;
        // The caption keeps naming the document while a view covers it, so the user can see that
        // it is still open.
        EXPECT_TRUE(caption().endsWith(QStringLiteral("<Untitled>"))) << caption().toStdString();
    }
    command(CmdResume);
    EXPECT_EQ(editor->documentState(), olk::editor::kEditing);
    EXPECT_EQ(frame->client(), editor.get());
    EXPECT_EQ(worker->currentMode(), olk::link::LinkWorker::Monitor) << "leaving a view keeps the mode";
}

TEST_F(Frame, engineeringItem_isThereOnlyWhenAllowed) {
    // The item is created or left out when the frame is made, so the setting must be written
    // first, and each value below needs a frame of its own.
    writeSetting("AllowEngineeringDialog", "1");
    makeFrame();
    QAction* item = frame->action(CmdEngineering);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->text(), QStringLiteral("&Engineering!"));
    EXPECT_TRUE(frame->menuBar()->actions().contains(item));
    EXPECT_TRUE(command(CmdEngineering));
    EXPECT_EQ(frame->client(), engineering.get());
    EXPECT_EQ(worker->currentMode(), olk::link::LinkWorker::Polling);
    destroyFrame();
    // Just 1 allows the item; 0, a word such as yes and an empty value all leave it out.
    for (const char* value : {"0", "yes", ""}) {
        writeSetting("AllowEngineeringDialog", value);
        makeFrame();
        EXPECT_EQ(frame->action(CmdEngineering), nullptr) << value;
        destroyFrame();
    }
}

TEST_F(Frame, everyClient_getsTheOneClientSize) {
    makeFrame();
    // The casts give the list a single element type, which the loop needs because the three views
    // are of different classes.
    for (QWidget* client : {static_cast<QWidget*>(monitor.get()), static_cast<QWidget*>(test.get()),
                            static_cast<QWidget*>(engineering.get())}) {
        // The frame is not started here, so the views must get their common size when it is made
        // and not when it is first shown.
        EXPECT_EQ(client->size(), blank->size());
        // The view's own layout fits in it, so nothing overlaps.
        EXPECT_LE(client->minimumSizeHint().width(), blank->width());
        EXPECT_LE(client->minimumSizeHint().height(), blank->height());
    }
}
