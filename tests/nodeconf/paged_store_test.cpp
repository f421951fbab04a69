// The paged text store behind the editor's paged edits: page range, live text versus stored
// pages, cutting to the page length and the total length.
#include <string>

#include <gtest/gtest.h>

#include "nodeconf/PagedStore.h"

namespace olk::nodeconf {
namespace {

// Exercises a store of numbered pages, counted from 1, with one current page whose text is edited
// live. Live text reaches its stored page when stepPage, a keeping setPage or a readPage of that
// page puts it back; setPage with false drops it. pageText and totalLength see it without storing
// it. The constructor takes the number of pages, then the page length in bytes.
TEST(PagedStore, pageNumbersOutsideTheRange_areBroughtIntoIt) {
    struct Case {
        int asked;
        int shown;
    };
    const Case cases[] = {{0, 1}, {-7, 1}, {1, 1}, {17, 17}, {32, 32}, {33, 32}, {1000000, 32}};
    PagedStore store(32, 32);
    for (const Case& c : cases) {
        store.setPage(c.asked, false);
        EXPECT_EQ(store.pageNumber(), c.shown) << "setPage(" << c.asked << ")";
    }
}

TEST(PagedStore, stepPage_staysWithinTheFirstAndLastPage) {
    PagedStore store(32, 32);
    EXPECT_EQ(store.stepPage(-1), 1);
    EXPECT_EQ(store.stepPage(5), 6);
    EXPECT_EQ(store.stepPage(100), 32);
    EXPECT_EQ(store.stepPage(1), 32);
    EXPECT_EQ(store.stepPage(-2147483647), 1);
    store.setPage(32, false);
    // 32 + 2147483647 does not fit an int, so the limit has to hold without forming that sum in
    // int.
    EXPECT_EQ(store.stepPage(2147483647), 32);
}

TEST(PagedStore, liveTextNotPutBack_isReadAndCountedButLostWithoutKeep) {
    PagedStore store(32, 160);
    store.setPage(3, false);
    store.setLiveText("typed");

    EXPECT_EQ(store.totalLength(), 5);
    std::string text;
    // pageText, unlike readPage, leaves the stored page as it was; with readPage here the typed
    // text would survive the move to page 4.
    EXPECT_EQ(store.pageText(3, text), 5);
    EXPECT_EQ(text, "typed");

    store.setPage(4, false);
    EXPECT_EQ(store.readPage(3, text), 0);
    EXPECT_EQ(text, "");
    EXPECT_EQ(store.totalLength(), 0);
}

TEST(PagedStore, stepAndKeepingSetPage_putTheLiveTextBack) {
    PagedStore store(32, 32);
    store.setLiveText("0123");
    EXPECT_EQ(store.stepPage(1), 2);
    EXPECT_EQ(store.liveText(), "");
    store.setLiveText("abc");
    store.setPage(1, true);
    EXPECT_EQ(store.liveText(), "0123");

    std::string text;
    EXPECT_EQ(store.readPage(2, text), 3);
    EXPECT_EQ(text, "abc");
    // Four bytes on page 1 plus three on page 2.
    EXPECT_EQ(store.totalLength(), 7);
}

TEST(PagedStore, readPageOfTheCurrentPage_putsTheLiveTextBack) {
    PagedStore store(32, 32);
    store.setPage(5, false);
    store.setLiveText("555");
    std::string text;
    EXPECT_EQ(store.readPage(5, text), 3);
    // Now stored: leaving without keeping does not lose it any more.
    store.setPage(6, false);
    EXPECT_EQ(store.readPage(5, text), 3);
    EXPECT_EQ(text, "555");
}

TEST(PagedStore, writePage_cutsToThePageLengthAndShowsTheCurrentPage) {
    PagedStore store(32, 32);
    const std::string forty(40, '7');
    EXPECT_EQ(store.writePage(1, forty), 32);
    EXPECT_EQ(store.liveText(), std::string(32, '7'));

    // The 9 returned is the length of the text, which happens to equal the page number.
    EXPECT_EQ(store.writePage(9, "elsewhere"), 9);
    EXPECT_EQ(store.liveText(), std::string(32, '7')) << "page 1 is still the one shown";

    store.setLiveText(forty);
    EXPECT_EQ(store.liveText().size(), 32u) << "the edit accepts at most a page";
}

TEST(PagedStore, pagesOutsideTheRange_failWithMinusOne) {
    PagedStore store(32, 32);
    std::string text = "untouched";
    for (int n : {0, -1, 33}) {
        EXPECT_EQ(store.readPage(n, text), -1);
        EXPECT_EQ(store.pageText(n, text), -1);
        EXPECT_EQ(store.writePage(n, "x"), -1);
    }
    // A failed read leaves the caller's string alone, whereas reading an empty page clears it and
    // returns 0.
    EXPECT_EQ(text, "untouched");
    EXPECT_EQ(store.totalLength(), 0);
}

TEST(PagedStore, fullMessagePages_total5120AndClearPagesEmptiesEverything) {
    PagedStore store(32, 160);
    for (int n = 1; n <= 32; ++n)
        store.writePage(n, std::string(160, static_cast<char>('A' + n % 26)));
    // Dropping page 1's live text loses nothing here, since writePage had stored the same text.
    store.setPage(7, false);
    EXPECT_EQ(store.totalLength(), 5120);

    store.setLiveText("x");
    // Page 7's live x stands in for its 160 stored bytes: 5120 - 160 + 1 = 4961.
    EXPECT_EQ(store.totalLength(), 32 * 160 - 159);

    store.clearPages();
    EXPECT_EQ(store.pageNumber(), 1);
    EXPECT_EQ(store.totalLength(), 0);
    std::string text;
    for (int n = 1; n <= 32; ++n)
        EXPECT_EQ(store.readPage(n, text), 0) << n;
}

TEST(PagedStore, pageLength_countsCodePageCharactersOneByteEach) {
    // 80 "é" (0xE9) fill a page of 80; an 81st is cut, and bytes from 0x80 up are no UTF-8 pieces.
    PagedStore store(2, 80);
    EXPECT_EQ(store.writePage(1, std::string(81, '\xE9')), 80);
    EXPECT_EQ(store.liveText(), std::string(80, '\xE9'));
    store.setLiveText(std::string(79, 'a') + "\xB0\xB0");
    EXPECT_EQ(store.liveText(), std::string(79, 'a') + "\xB0");
    EXPECT_EQ(store.writePage(2, std::string(80, '\x80')), 80);
    EXPECT_EQ(store.totalLength(), 160);
}

TEST(PagedStore, changesByCode_notifyTheViewButCopiesDoNotCarryItsCallback) {
    PagedStore store(32, 32);
    int calls = 0;
    store.setChangeCallback([&] { ++calls; });
    store.writePage(1, "1");
    store.setPage(2, true);
    // One call for writing the shown page, one for changing the page.
    EXPECT_EQ(calls, 2);

    PagedStore copy = store;
    copy.writePage(1, "other");
    EXPECT_EQ(calls, 2);
    std::string text;
    store.readPage(1, text);
    EXPECT_EQ(text, "1") << "a copy owns its own pages";
}

} // namespace
} // namespace olk::nodeconf
