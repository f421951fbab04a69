// The recent-files list: promotion order, capacity, the settings values and its menu entries.
#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>

#include "app/MRUList.h"
#include "platform/Settings.h"
#include "support/AppTestSupport.h"

using olk::app::MRUList;
using olk::platform::readSetting;
using olk::platform::writeSetting;

namespace {

// Reads positions 1 to count(), since item() counts from one. Each result is dereferenced, so
// every position up to count() has to hold an entry.
std::vector<std::string> entries(const MRUList& list) {
    std::vector<std::string> out;
    for (int n = 1; n <= list.count(); ++n)
        out.push_back(*list.item(n));
    return out;
}

// append() adds at the end, so the list keeps the order of the arguments. Its result is ignored
// here, so callers pass at most six non-empty paths.
MRUList listOf(std::initializer_list<const char*> paths) {
    MRUList list;
    for (const char* p : paths)
        list.append(p);
    return list;
}

} // namespace

TEST(MRUList, promoteExistingEntry_movesItToTopKeepingTheRest) {
    MRUList list = listOf({"1", "2", "3", "4", "5", "6"});
    // "4" leaves the fourth place for the first, "1", "2" and "3" each move down one, and "5" and
    // "6" stay. The result is the count, not a position.
    EXPECT_EQ(list.promote("4"), 6);
    EXPECT_EQ(entries(list), (std::vector<std::string>{"4", "1", "2", "3", "5", "6"}));
    EXPECT_EQ(list.promote("4"), 6);
    EXPECT_EQ(entries(list), (std::vector<std::string>{"4", "1", "2", "3", "5", "6"}));
}

TEST(MRUList, seventhDistinctFile_dropsTheOldest) {
    MRUList list = listOf({"1", "2", "3", "4", "5", "6"});
    // With six entries held, "7" takes the top, the others move down and "6" falls off the end, so
    // the count stays at 6.
    EXPECT_EQ(list.promote("7"), 6);
    EXPECT_EQ(entries(list), (std::vector<std::string>{"7", "1", "2", "3", "4", "5"}));
}

TEST(MRUList, comparisonIsCaseSensitive_andEmptyPathsChangeNothing) {
    MRUList list;
    list.promote(R"(C:\A.olc)");
    list.promote(R"(c:\a.olc)");
    EXPECT_EQ(entries(list), (std::vector<std::string>{R"(c:\a.olc)", R"(C:\A.olc)"}));
    // The two refusals look different: promote() returns the unchanged count, append() returns 0.
    EXPECT_EQ(list.promote(""), 2);
    EXPECT_EQ(list.append(""), 0);
    EXPECT_EQ(list.count(), 2);
    EXPECT_FALSE(list.item(0));
    EXPECT_FALSE(list.item(3));
}

TEST(MRUList, appendToFullList_isRefused) {
    MRUList list = listOf({"1", "2", "3", "4", "5", "6"});
    EXPECT_EQ(list.append("7"), 0);
    EXPECT_EQ(list.count(), 6);
    EXPECT_EQ(*list.item(6), "6");
}

TEST(MRUList, gapInSettings_stopsLoading_andSaveDeletesTheRest) {
    olk::test::TempSettings settings;
    writeSetting("MRUF#1", "/a.olc");
    // Number 2 is left out, so loading stops after the first entry and never reaches this one.
    writeSetting("MRUF#3", "/c.olc");
    MRUList list;
    list.loadFromSettings("MRUF#");
    EXPECT_EQ(entries(list), (std::vector<std::string>{"/a.olc"}));
    list.saveToSettings("MRUF#");
    EXPECT_EQ(readSetting("MRUF#1"), "/a.olc");
    // Covers number 3 as well, which was never loaded: saving one entry has to clear all the
    // higher numbers up to the capacity.
    for (int n = 2; n <= 6; ++n)
        EXPECT_EQ(readSetting("MRUF#" + std::to_string(n)), "") << n;
}

TEST(MRUList, saveThenLoad_roundTripsInOrder) {
    olk::test::TempSettings settings;
    MRUList list = listOf({"/x/1.olc", "/x/2 with space.olc", "/x/3=eq.olc"});
    list.saveToSettings("MRUF#");
    MRUList again;
    again.loadFromSettings("MRUF#");
    EXPECT_EQ(entries(again), entries(list));
}

TEST(MRUList, rebuildMenu_replacesOnlyItsOwnEntries) {
    QMenu popup;
    for (int i = 0; i < 3; ++i)
        popup.addAction(QStringLiteral("fixed %1").arg(i));
    std::vector<int> chosen;
    MRUList list;
    list.rebuildMenu(popup, [&](int id) { chosen.push_back(id); });
    EXPECT_EQ(list.menuStart(), 3);
    EXPECT_EQ(popup.actions().size(), 3) << "an empty list adds no separator";

    list.promote("/b&c.olc");
    list.promote("/a.olc");
    list.rebuildMenu(popup, [&](int id) { chosen.push_back(id); });
    // A second rebuild in a row must replace the first one's entries: 3 fixed actions, a separator
    // and 2 files make 6.
    list.rebuildMenu(popup, [&](int id) { chosen.push_back(id); });
    const QList<QAction*> actions = popup.actions();
    ASSERT_EQ(actions.size(), 6);
    EXPECT_TRUE(actions[3]->isSeparator());
    EXPECT_EQ(actions[4]->text(), QStringLiteral("&1  /a.olc"));
    // Qt menus take a single ampersand as a shortcut mark, so the one in the path is doubled to
    // appear as itself.
    EXPECT_EQ(actions[5]->text(), QStringLiteral("&2  /b&&c.olc"));
    EXPECT_EQ(actions[5]->data().toInt(), 2502);
    actions[5]->trigger();
    // One trigger gives one call, although the menu was built with a callback three times.
    EXPECT_EQ(chosen, std::vector<int>{2502});

    list.clear();
    list.rebuildMenu(popup, [](int) {});
    EXPECT_EQ(popup.actions().size(), 3);
}
