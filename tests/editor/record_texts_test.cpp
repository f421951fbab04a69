// Record texts in the editor: a file's bytes show as the characters of the node's code page
// (Windows-1252) and collect to the same bytes, typed accents collect to that code page's bytes,
// a character the code page cannot hold is not taken, and page lengths count characters.
#include <cstring>
#include <string>

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

#include <gtest/gtest.h>

#include "editor/NodePanelDialog.h"
#include "editor/PagedEdit.h"
#include "nodeconf/ConfigFile.h"
#include "support/DialogFixtures.h"
#include "support/TempFolder.h"
#include "support/TestConfigs.h"

using olk::editor::NodePanelDialog;
using olk::editor::PagedEdit;
using olk::nodeconf::NodeConfig;
using olk::test::Id;

namespace {

// The code page's characters at 0x80..0x9F, written out here rather than taken from the conversion
// under test; the five undefined bytes are the control characters of their numbers.
const char* const kUpperHalfRow =
    "\xE2\x82\xAC\xC2\x81\xE2\x80\x9A\xC6\x92\xE2\x80\x9E\xE2\x80\xA6\xE2\x80\xA0"
    "\xE2\x80\xA1\xCB\x86\xE2\x80\xB0\xC5\xA0\xE2\x80\xB9\xC5\x92\xC2\x8D\xC5\xBD"
    "\xC2\x8F\xC2\x90\xE2\x80\x98\xE2\x80\x99\xE2\x80\x9C\xE2\x80\x9D\xE2\x80\xA2"
    "\xE2\x80\x93\xE2\x80\x94\xCB\x9C\xE2\x84\xA2\xC5\xA1\xE2\x80\xBA\xC5\x93\xC2\x9D"
    "\xC5\xBE\xC5\xB8";

std::string bytes(int first, int last) {
    std::string s;
    for (int b = first; b <= last; ++b)
        s += static_cast<char>(b);
    return s;
}

PagedEdit* messages(const NodePanelDialog& d) {
    return qobject_cast<PagedEdit*>(d.control(Id::SmsMessageEdit));
}

// Types like a keyboard with a layout for these characters (QTest's key clicks know only ASCII keys).
void type(QWidget* w, const QString& text) {
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &release);
    }
}

QLineEdit* networkName(const NodePanelDialog& d) {
    return qobject_cast<QLineEdit*>(d.control(Id::NetworkNameEdit));
}

// A small valid configuration with an SMS modem, its texts emptied.
NodeConfig plainConfig() {
    NodeConfig c = olk::test::maximalConfig();
    std::memset(c.smsMessages, 0, sizeof c.smsMessages);
    olk::test::updateStringTableCounts(c);
    return c;
}

} // namespace

TEST(RecordTexts, fileWithEveryByte_showsTheCodePageCharactersAndCollectsTheSameBytes) {
    NodeConfig original = plainConfig();
    const std::string lower = bytes(0x20, 0x9F); // 128 characters
    const std::string upper = bytes(0xA0, 0xFF); // 96 characters
    std::memcpy(original.smsMessages[0], lower.data(), lower.size());
    std::memcpy(original.smsMessages[1], upper.data(), upper.size());
    olk::test::updateStringTableCounts(original);
    olk::test::TempFolder folder;
    ASSERT_EQ(olk::nodeconf::saveConfigFile(folder.file("accents.olc"), original), 0);
    NodeConfig loaded{};
    ASSERT_EQ(olk::nodeconf::loadConfigFile(folder.file("accents.olc"), loaded), 0);

    NodePanelDialog d;
    d.showConfig(loaded);
    QString expectedLower;
    for (int b = 0x20; b < 0x80; ++b)
        expectedLower += QChar(b);
    expectedLower += QString::fromUtf8(kUpperHalfRow);
    QString expectedUpper;
    for (int b = 0xA0; b <= 0xFF; ++b)
        expectedUpper += QChar(b);
    EXPECT_EQ(messages(d)->text(), expectedLower);
    messages(d)->setPage(2, true);
    EXPECT_EQ(messages(d)->text(), expectedUpper);

    NodeConfig collected{};
    ASSERT_EQ(d.collectConfig(collected), 0);
    EXPECT_EQ(std::string(collected.smsMessages[0]), lower);
    EXPECT_EQ(std::string(collected.smsMessages[1]), upper);
    EXPECT_EQ(collected.smsMessageBytes, 128 + 96 + 2);
    EXPECT_TRUE(collected == original);
}

TEST(RecordTexts, networkNameOfTheCodePage_showsItsCharactersAndCountsThemOnce) {
    NodeConfig c = plainConfig();
    std::memset(c.networkName, 0, sizeof c.networkName);
    std::memcpy(c.networkName, "\xC0\x80\xD7 Z", 5);
    NodePanelDialog d;
    d.showConfig(c);
    EXPECT_EQ(networkName(d)->text(), QString::fromUtf8("\xC3\x80\xE2\x82\xAC\xC3\x97 Z")); // À€× Z
    // Five characters, one of them not allowed: the letter rule speaks, not the length rule.
    NodeConfig collected{};
    EXPECT_EQ(d.collectConfig(collected), olk::nodeconf::kNetworkNameInvalidCharacters);

    // Typing: the edit upper-cases and refuses what the code page cannot hold.
    networkName(d)->clear();
    networkName(d)->setFocus();
    type(networkName(d), QString::fromUtf8("n\xCE\xA9")); // "nΩ"
    EXPECT_EQ(networkName(d)->text(), QStringLiteral("N"));
}

TEST(RecordTexts, typedAccents_collectToTheCodePagesBytesAndForeignCharactersAreNotTaken) {
    NodePanelDialog d;
    d.showConfig(plainConfig());
    d.showPage(olk::editor::kSmsPage);
    PagedEdit* edit = messages(d);
    edit->setFocus();
    type(edit, QString::fromUtf8("Arr\xC3\xAAt \xC3\xA0 5\xC2\xB0"
                                 "C \xE2\x82\xAC")); // "Arrêt à 5°C €"
    type(edit, QString::fromUtf8("\xCE\xA9"));       // "Ω": not taken
    EXPECT_EQ(edit->text(), QString::fromUtf8("Arr\xC3\xAAt \xC3\xA0 5\xC2\xB0"
                                              "C \xE2\x82\xAC"));
    type(edit, QStringLiteral("!"));
    EXPECT_EQ(edit->textCursor().position(), 14); // the refusal left the cursor where it was
    EXPECT_EQ(qobject_cast<QLabel*>(d.control(Id::SmsMessageTotalText))->text(), QStringLiteral("14"));

    NodeConfig collected{};
    ASSERT_EQ(d.collectConfig(collected), 0);
    EXPECT_EQ(std::string(collected.smsMessages[0]), "Arr\xEAt \xE0 5\xB0"
                                                     "C \x80!");
}

TEST(RecordTexts, messagePage_takes160AccentedCharactersAndCountsThemAsCharacters) {
    NodePanelDialog d;
    d.showConfig(plainConfig());
    d.showPage(olk::editor::kSmsPage);
    PagedEdit* edit = messages(d);
    edit->setFocus();
    type(edit, QString(161, QChar(0xE9))); // "é"
    EXPECT_EQ(edit->text(), QString(160, QChar(0xE9)));
    EXPECT_EQ(qobject_cast<QLabel*>(d.control(Id::SmsMessageTotalText))->text(), QStringLiteral("160"));
    NodeConfig collected{};
    ASSERT_EQ(d.collectConfig(collected), 0);
    EXPECT_EQ(std::string(collected.smsMessages[0]), std::string(160, '\xE9'));
    EXPECT_EQ(collected.smsMessageBytes, 160 + 1);
}
