// The differences view: fields grouped under their pages in tab order with the two values side by
// side, the "same" text alone when nothing differs, and a second result replacing the first.
#include <gtest/gtest.h>

#include <QHeaderView>
#include <QRegularExpression>
#include <QTreeWidget>

#include "app/DifferencesDialog.h"
#include "app/Translations.h"
#include "nodeconf/ConfigCompare.h"
#include "support/TestConfigs.h"

namespace olk::app {
namespace {

using nodeconf::NodeConfig;

// Every connection's threshold and every message text changed, and the channel: many rows.
NodeConfig changedEverywhere(const NodeConfig& base) {
    // The copy keeps base unchanged, so the caller can compare the two records afterwards.
    NodeConfig c = base;
    // Only the connections in use are touched, which gives exactly one differing threshold for
    // each of them.
    for (int i = 0; i < c.connectionCount; ++i)
        c.connections[i].threshold += 1;
    // An 'X' turns into 'Y' and any other first character into 'X', so the text differs whatever
    // base held.
    for (auto& m : c.smsMessages)
        m[0] = m[0] == 'X' ? 'Y' : 'X';
    c.channel = c.channel == 2 ? 3 : 2;
    return c;
}

TEST(DifferencesDialog, manyDifferences_areGroupedByPageWithBothValues) {
    const NodeConfig base = test::maximalConfig();
    // The order of the arguments decides the columns: base supplies the left value and the changed
    // record the right one.
    const auto differences = nodeconf::compareConfigs(base, changedEverywhere(base));
    DifferencesDialog view;
    // No show() call follows, because showDifferences opens the window itself. The third argument
    // is the text for an empty list, the fourth the text for a list with entries.
    view.showDifferences("Compare with Node", differences, "same", "differs", "Editor", "Node");
    EXPECT_TRUE(view.isVisible());
    EXPECT_EQ(view.windowTitle(), QStringLiteral("Compare with Node"));
    EXPECT_EQ(view.message(), QStringLiteral("differs"));
    EXPECT_EQ(view.fieldRows(), static_cast<int>(differences.size()));
    // One row for the channel, one threshold row per connection in use and 32 for the message
    // texts: 10 connections would give 43.
    EXPECT_EQ(view.fieldRows(), 1 + base.connectionCount + 32);

    QTreeWidget* tree = view.tree();
    // Stops the test here if a page is lacking, since the lines below dereference these items.
    // Pages without a difference get no item.
    ASSERT_EQ(tree->topLevelItemCount(), 3);
    EXPECT_EQ(tree->topLevelItem(0)->text(0), QStringLiteral("Network"));
    EXPECT_EQ(tree->topLevelItem(1)->text(0), QStringLiteral("Connections"));
    EXPECT_EQ(tree->topLevelItem(2)->text(0), QStringLiteral("SMS"));
    QTreeWidgetItem* first = tree->topLevelItem(1)->child(0);
    EXPECT_EQ(first->text(0), QStringLiteral("Connection 1, Threshold"));
    // Checks the direction as well as the values: a threshold of 5 must show 5 on the left and 6
    // on the right. Text that is no number reads as 0, so two blank cells fail as 1 against 0.
    EXPECT_EQ(first->text(1).toUInt() + 1, first->text(2).toUInt());
    EXPECT_EQ(first->toolTip(0), QStringLiteral("connections[1].threshold"));
    EXPECT_EQ(tree->headerItem()->text(1), QStringLiteral("Editor"));
    EXPECT_EQ(tree->headerItem()->text(2), QStringLiteral("Node"));
}

TEST(DifferencesDialog, noDifference_showsOnlyTheSameText_andANewResultReplacesTheOld) {
    const NodeConfig base = test::maximalConfig();
    DifferencesDialog view;
    // Fills the tree first; without these rows the zero count below would not show that old
    // results are cleared.
    view.showDifferences("Send and Verify", nodeconf::compareConfigs(base, changedEverywhere(base)), "same",
                         "differs", "Sent", "Node");
    view.showDifferences("Send and Verify", {}, "Verified: the node holds the sent configuration.", "differs",
                         "Sent", "Node");
    EXPECT_EQ(view.message(), QStringLiteral("Verified: the node holds the sent configuration."));
    EXPECT_EQ(view.fieldRows(), 0);
    // The tree itself is hidden, not merely emptied, so no column headings remain beside the text.
    EXPECT_FALSE(view.tree()->isVisible());
}

// Under the German translation the view speaks German (page, entry, field, the values' words) while
// the differences' own texts, which olkctl prints and the visit records keep, stay English.
TEST(DifferencesDialog, germanTranslation_showsGermanNamesAndValues_andTheTextsStayEnglish) {
    const NodeConfig base = test::maximalConfig();
    NodeConfig changed = base;
    changed.channel = base.channel == 2 ? 3 : 2;
    // Flipping the bit makes a difference whichever way base has it; the expected direction is
    // worked out further down.
    changed.interfaceFlags ^= nodeconf::NoModem;
    changed.connections[0].threshold += 1;
    changed.highwayParity = base.highwayParity == 'E' ? 'O' : 'E';
    // Must run before the translation is installed, as this list is the English reference.
    const std::vector<nodeconf::ConfigDifference> english = nodeconf::compareConfigs(base, changed);
    ASSERT_EQ(installTranslations({"de"}), QStringLiteral("de"));
    const std::vector<nodeconf::ConfigDifference> differences = nodeconf::compareConfigs(base, changed);
    DifferencesDialog view;
    view.showDifferences("Compare with Node", differences, "same", "differs", "Editor", "Node");
    // The tree items already hold their strings, so they stay German. Removing the translation
    // before the checks means that a failed assertion below cannot leave it installed for later
    // tests.
    removeTranslations();

    // The same fields, their English texts untouched by the translation.
    ASSERT_EQ(differences.size(), english.size());
    for (std::size_t i = 0; i < english.size(); ++i) {
        EXPECT_EQ(differences[i].label, english[i].label);
        EXPECT_EQ(differences[i].before, english[i].before);
        EXPECT_EQ(differences[i].after, english[i].after);
    }
    EXPECT_EQ(nodeconf::formatDifferencesByPage(differences), nodeconf::formatDifferencesByPage(english));
    EXPECT_NE(nodeconf::formatDifferencesByPage(differences).find("Network\n  Channel: "), std::string::npos);

    QTreeWidget* tree = view.tree();
    QStringList pages, rows;
    // Flattens the tree into lines such as "field: before -> after", so a failing check can print
    // all the rows.
    for (int p = 0; p < tree->topLevelItemCount(); ++p) {
        pages << tree->topLevelItem(p)->text(0);
        for (int r = 0; r < tree->topLevelItem(p)->childCount(); ++r) {
            const QTreeWidgetItem* row = tree->topLevelItem(p)->child(r);
            rows << row->text(0) + QStringLiteral(": ") + row->text(1) + QStringLiteral(" -> ") +
                        row->text(2);
        }
    }
    // Four changed fields fall under three pages; the parity is what brings in the Modbus page.
    EXPECT_EQ(pages, QStringList({"Netzwerk", "Verbindungen", "Modbus"}));
    // The flag is negative: a clear bit means that a modem is fitted, so the change then reads
    // from modem to none.
    const bool hadModem = !(base.interfaceFlags & nodeconf::NoModem);
    const QString modem =
        QStringLiteral("Modem: ") + (hadModem ? "Wähl-/GSM-Modem -> keines" : "keines -> Wähl-/GSM-Modem");
    EXPECT_TRUE(rows.contains(modem)) << rows.join(QStringLiteral("\n")).toStdString();
    EXPECT_TRUE(rows.contains(QStringLiteral("Verbindung 1, Schwelle: %1 -> %2")
                                  .arg(base.connections[0].threshold)
                                  .arg(changed.connections[0].threshold)))
        << rows.join(QStringLiteral("\n")).toStdString();
    // The pattern accepts either direction of the parity change, but exactly one row may match.
    EXPECT_TRUE(
        rows.filter(QRegularExpression(QStringLiteral("^Parität: .* Parität -> .* Parität$"))).size() == 1)
        << rows.join(QStringLiteral("\n")).toStdString();
    // The tip names the record's field as the JSON form does, in every language.
    EXPECT_EQ(tree->topLevelItem(0)->child(0)->toolTip(0), QStringLiteral("channel"));
}

} // namespace
} // namespace olk::app
