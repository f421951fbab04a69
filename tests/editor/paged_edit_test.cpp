// PagedEdit over its store: typing reaches the store's live text, code turning or writing pages shows in the
// edit, the page length is kept while typing, and only typing counts as an edit.
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include "nodeconf/PanelControlId.h"

#include "editor/PagedEdit.h"

using Id = olk::nodeconf::PanelControlId;
using olk::editor::PagedEdit;
using olk::nodeconf::controlNumber;
using olk::nodeconf::PagedStore;

// Follows one store through typing, a page turn that discards and writes by code. The second
// argument of setPage decides whether text typed on the page being left is kept.
TEST(PagedEdit, typedTextIsLiveUntilPutBack) {
    PagedStore store(32, 32);
    PagedEdit edit(nullptr, controlNumber(Id::TelephoneNumberEdit), store, false);
    QSignalSpy edited(&edit, &PagedEdit::edited);
    edit.setPage(3, false);
    QTest::keyClicks(&edit, QStringLiteral("0123 456"));
    EXPECT_GT(edited.count(), 0);
    EXPECT_EQ(store.totalLength(), 8);
    std::string text;
    EXPECT_EQ(store.readPage(3, text), 8);
    EXPECT_EQ(text, "0123 456");

    // The edit now holds "0123 456789", but leaving with false drops what was typed since the read
    // above, so page 3 still gives the eight characters.
    QTest::keyClicks(&edit, QStringLiteral("789"));
    edit.setPage(4, false); // not kept: lost
    EXPECT_TRUE(edit.toPlainText().isEmpty());
    store.readPage(3, text);
    EXPECT_EQ(text, "0123 456");

    // Taken after the last typing, so a higher count at the end could come only from the write,
    // the page step or the clearing.
    const int before = edited.count();
    store.writePage(4, "shown by code");
    EXPECT_EQ(edit.toPlainText(), QStringLiteral("shown by code"));
    edit.stepPage(-1);
    EXPECT_EQ(edit.pageNumber(), 3);
    EXPECT_EQ(edit.toPlainText(), QStringLiteral("0123 456"));
    store.clearPages();
    EXPECT_TRUE(edit.toPlainText().isEmpty());
    EXPECT_EQ(edited.count(), before); // none of that was typing
}

TEST(PagedEdit, typingIsCutAtThePageLengthAndSingleLineIgnoresEnter) {
    PagedStore store(32, 32);
    PagedEdit edit(nullptr, controlNumber(Id::SmsNumberEdit), store, false);
    // Forty characters go in against a page length of 32, so the last eight must be missing from
    // both the edit and the store.
    QTest::keyClicks(&edit, QString(40, QLatin1Char('9')));
    EXPECT_EQ(edit.toPlainText(), QString(32, QLatin1Char('9')));
    EXPECT_EQ(store.liveText(), std::string(32, '9'));

    PagedStore numbers(32, 32);
    PagedEdit single(nullptr, controlNumber(Id::TelephoneNumberEdit), numbers, false);
    QTest::keyClicks(&single, QStringLiteral("12"));
    QTest::keyClick(&single, Qt::Key_Return);
    QTest::keyClicks(&single, QStringLiteral("34"));
    EXPECT_EQ(single.toPlainText(), QStringLiteral("1234"));

    // With true as the last argument Enter becomes a line feed that counts as text: a, line feed
    // and b make a length of 3.
    PagedStore messages(32, 160);
    PagedEdit multi(nullptr, controlNumber(Id::SmsMessageEdit), messages, true);
    QTest::keyClicks(&multi, QStringLiteral("a"));
    QTest::keyClick(&multi, Qt::Key_Return);
    QTest::keyClicks(&multi, QStringLiteral("b"));
    EXPECT_EQ(messages.liveText(), "a\nb");
    EXPECT_EQ(multi.totalLength(), 3);
}
