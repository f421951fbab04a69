// The frame and its dialogs for screen readers and the keyboard: with no configuration open and with one
// open, every control Tab reaches (the menu bar's entries, the link picture, the client) has a name, and
// so has every control of the message, unsaved-file and differences dialogs; in German no
// editor page takes a menu bar letter for its own mnemonics, nor uses a letter twice.
#include <map>

#include <QAbstractButton>
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QMenuBar>

#include <gtest/gtest.h>

#include "app/DifferencesDialog.h"
#include "app/FrameCommand.h"
#include "app/NMFrame.h"
#include "app/OLKEDialog.h"
#include "app/Translations.h"
#include "app/UnsavedFileDialog.h"
#include "editor/NodePanelDialog.h"
#include "qtsupport/AccessibleWalk.h"
#include "support/FrameFixture.h"

namespace {

class FrameAccessibility : public olk::test::FrameFixture {
  protected:
    std::string unnamed() {
        settle();
        return olk::test::unnamedFocusableControls(frame.get()).join(QStringLiteral(", ")).toStdString();
    }
};

} // namespace

TEST_F(FrameAccessibility, blankAndEditing_nameEveryControlTabReaches) {
    makeFrame();
    frame->show();
    EXPECT_EQ(unnamed(), "") << "no configuration open";
    command(olk::app::CmdNew);
    EXPECT_EQ(unnamed(), "") << "editing";
}

TEST_F(FrameAccessibility, promptAndMessageDialogs_nameEveryControlTabReaches) {
    olk::app::OLKEDialog error(nullptr, QStringLiteral("Node Number field is empty"),
                               QStringLiteral("Verify"), 0);
    error.show();
    EXPECT_EQ(olk::test::unnamedFocusableControls(&error).join(QStringLiteral(", ")).toStdString(), "");
    // The painted message reaches a screen reader with the dialog.
    EXPECT_EQ(error.accessibleDescription(), QStringLiteral("Node Number field is empty"));
    olk::app::UnsavedFileDialog unsaved(nullptr, QStringLiteral("Save Configuration before Closing ?"),
                                        QStringLiteral("Continue Editing (Don't Close)"));
    unsaved.show();
    EXPECT_EQ(olk::test::unnamedFocusableControls(&unsaved).join(QStringLiteral(", ")).toStdString(), "");
    olk::app::DifferencesDialog differences;
    olk::nodeconf::ConfigDifference d;
    d.label = "Channel";
    d.field = "channel";
    d.before = "12";
    d.after = "13";
    d.shown = {"", d.label, d.before, d.after};
    differences.showDifferences(QStringLiteral("Compare with Node"), {d}, QString(),
                                QStringLiteral("1 field:"), QStringLiteral("Editor"), QStringLiteral("Node"));
    differences.show();
    EXPECT_EQ(olk::test::unnamedFocusableControls(&differences).join(QStringLiteral(", ")).toStdString(), "");
}

namespace {

// The frame built with the German translation in place, as the program builds it.
class GermanFrame : public olk::test::FrameFixture {
  public:
    static void SetUpTestSuite() { olk::app::installTranslations({"de_DE", "de"}); }
    static void TearDownTestSuite() { olk::app::removeTranslations(); }
};

QChar mnemonic(const QString& text) {
    const qsizetype at =
        QString(text).replace(QStringLiteral("&&"), QStringLiteral("__")).indexOf(QLatin1Char('&'));
    return at >= 0 && at + 1 < text.size() ? text.at(at + 1).toLower() : QChar();
}

} // namespace

TEST_F(GermanFrame, editorPages_leaveTheMenuBarsLettersToTheMenus_andUseEachLetterOnce) {
    makeFrame();
    frame->show();
    command(olk::app::CmdNew);
    settle();
    QString menuLetters;
    for (QAction* a : frame->menuBar()->actions())
        if (const QChar c = mnemonic(a->text()); !c.isNull()) menuLetters += c;
    ASSERT_GE(menuLetters.size(), 4);
    EXPECT_EQ(frame->menuBar()->actions().value(0)->text(), QStringLiteral("&Knotenkonfiguration"));
    qobject_cast<QAbstractButton*>(editor->control(olk::nodeconf::PanelControlId::UhfRadioCheck))->click();
    // Radio alone (the Modbus page), then with a dialup modem, then with a leased line modem.
    for (const auto modem :
         {olk::nodeconf::PanelControlId::UhfRadioCheck, olk::nodeconf::PanelControlId::DialupGsmModemCheck,
          olk::nodeconf::PanelControlId::LeasedLineModemCheck}) {
        if (modem != olk::nodeconf::PanelControlId::UhfRadioCheck) editor->clickModemBox(modem);
        for (int page = 1; page <= 6; ++page) {
            editor->showPage(page);
            QStringList taken;
            std::map<QChar, QStringList> byLetter;
            for (QWidget* w : editor->findChildren<QWidget*>()) {
                if (!w->isVisibleTo(editor.get())) continue;
                QString text;
                if (auto* l = qobject_cast<QLabel*>(w); l && l->buddy())
                    text = l->text();
                else if (auto* b = qobject_cast<QAbstractButton*>(w))
                    text = b->text();
                else if (auto* g = qobject_cast<QGroupBox*>(w))
                    text = g->title();
                const QChar c = mnemonic(text);
                if (c.isNull()) continue;
                if (menuLetters.contains(c)) taken << text;
                byLetter[c] << text;
            }
            EXPECT_EQ(taken.join(QStringLiteral(", ")).toStdString(), "") << "page " << page;
            // Each letter moves to one place only (the English template shares a few).
            for (const auto& [letter, texts] : byLetter)
                EXPECT_EQ(texts.size(), 1)
                    << "page " << page << ": " << texts.join(QStringLiteral(" | ")).toStdString();
        }
    }
}
