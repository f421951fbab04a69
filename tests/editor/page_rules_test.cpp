// What the pages show and enable as their fields change: Modbus choices, the transmit-condition controls of
// the Connections page, the alert sentence, the dialup entry fields, the unit labels; and the module trees'
// fill.
#include <functional>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include "editor/NodePanelDialog.h"
#include "link/ModuleTree.h"
#include "link/NodeStaticData.h"
#include "support/DialogFixtures.h"

using olk::editor::NodePanelDialog;
using olk::test::click;
using olk::test::isChecked;
using olk::test::isShown;

namespace {

void type(const NodePanelDialog& d, int id, const char* text) {
    qobject_cast<QLineEdit*>(d.control(id))->setText(QString::fromLatin1(text));
}

void choose(const NodePanelDialog& d, int id, const char* item) {
    auto* combo = qobject_cast<QComboBox*>(d.control(id));
    combo->setCurrentIndex(combo->findText(QString::fromLatin1(item)));
}

struct Visibility {
    const char* origin;
    const char* destination;
    std::vector<int> shown;
    std::vector<int> hidden;
};

} // namespace

TEST(ModbusPage, parityFollowsTheCharacterSizeAndEveryClickIsAChange) {
    NodePanelDialog d;
    click(d, 7013);
    d.showPage(4);
    EXPECT_TRUE(isChecked(d, 6313));
    EXPECT_TRUE(isChecked(d, 6004));
    EXPECT_TRUE(isChecked(d, 6005));
    EXPECT_TRUE(isChecked(d, 7008));
    for (const int id : {6005, 6006, 6007, 6008, 7008})
        EXPECT_FALSE(d.control(id)->isEnabled()) << id;
    EXPECT_TRUE(d.control(6313)->isEnabled());

    click(d, 6003);
    for (const int id : {6005, 6006, 6007, 6008, 7008})
        EXPECT_TRUE(d.control(id)->isEnabled()) << id;
    EXPECT_TRUE(isChecked(d, 6005));
    click(d, 6007);
    click(d, 6004);
    for (const int id : {6005, 6006, 6007, 6008, 7008})
        EXPECT_FALSE(d.control(id)->isEnabled()) << id;
    EXPECT_TRUE(isChecked(d, 6007)); // the choice is kept while greyed out

    d.setChanged(false);
    click(d, 6004); // re-selecting the selected button
    EXPECT_TRUE(d.changed());
}

TEST(ConnectionsPage, transmitConditionControlsFollowTheOriginKind) {
    NodePanelDialog d;
    click(d, 7013);
    d.showPage(2);
    const std::vector<int> pulseRate = {8001, 1015, 1016, 7001};
    const Visibility cases[] = {
        {"P1.1", "5A1.1", pulseRate, {7009, 18001, 8010, 3008}},
        {"A1.1", "5D1.1", {7009, 18001, 8010, 3008}, pulseRate},
        {"P1.1", "5D1.1", {7009, 18001, 8010}, {3008, 8001, 1015}},
        {"D1.1", "5D1.1", {7009, 18001}, {8010, 3008, 8001}},
        {"", "", {7009, 18001}, {8010, 3008, 8001}},
        {"P2.1-8", "A1.1", pulseRate, {7009}}, // a range fails the reader: its first character counts
    };
    for (const Visibility& c : cases) {
        type(d, 8020, c.origin);
        type(d, 8021, c.destination);
        for (const int id : c.shown)
            EXPECT_TRUE(isShown(d, id)) << c.origin << " " << c.destination << " " << id;
        for (const int id : c.hidden)
            EXPECT_FALSE(isShown(d, id)) << c.origin << " " << c.destination << " " << id;
    }
    type(d, 8020, "A1.1");
    type(d, 8021, "D1.1");
    EXPECT_FALSE(d.control(8010)->isEnabled());
    click(d, 7009);
    EXPECT_TRUE(d.control(8010)->isEnabled());
    d.showPage(1);
    for (const int id : {8010, 3008, 18001, 7009})
        EXPECT_FALSE(isShown(d, id)) << id;
}

TEST(SmsPage, alertSentenceShowsTheConditionsOfTheEndpointKind) {
    NodePanelDialog d;
    click(d, 7012);
    d.showPage(5);
    type(d, 8034, "A1.2");
    for (const int id : {21010, 21011, 8032})
        EXPECT_TRUE(isShown(d, id)) << id;
    for (const int id : {21008, 1020, 1021, 8005, 1019})
        EXPECT_FALSE(isShown(d, id)) << id;
    choose(d, 21010, "goes over");
    choose(d, 21011, "V");
    EXPECT_TRUE(isShown(d, 1021));
    EXPECT_FALSE(isShown(d, 1020));
    EXPECT_TRUE(isShown(d, 8005));
    EXPECT_TRUE(isShown(d, 1019));
    EXPECT_EQ(qobject_cast<QLabel*>(d.control(1019))->text(), QStringLiteral("V"));
    choose(d, 21010, "goes under");
    EXPECT_TRUE(isShown(d, 1020));
    EXPECT_FALSE(isShown(d, 1021));

    type(d, 8034, "D1.1");
    EXPECT_TRUE(isShown(d, 21008));
    for (const int id : {21010, 21011, 8032, 8005, 1019})
        EXPECT_FALSE(isShown(d, id)) << id;
    type(d, 8034, "P1.1");
    EXPECT_FALSE(isShown(d, 21008));
    EXPECT_FALSE(isShown(d, 21010));
}

TEST(DialupPage, entryFieldsFollowTheConnectionKind) {
    NodePanelDialog d;
    click(d, 7012);
    d.showPage(6);
    type(d, 26006, "P1.1");
    type(d, 26016, "5A1.1");
    for (const int id : {26010, 26008, 26009, 26007, 26013, 26004})
        EXPECT_TRUE(isShown(d, id)) << id;
    for (const int id : {26003, 26014, 26021})
        EXPECT_FALSE(isShown(d, id)) << id;

    type(d, 26016, "5D1.1");
    EXPECT_TRUE(isShown(d, 26021));  // pulse count threshold
    EXPECT_FALSE(isShown(d, 26001)); // no "%" for a pulse input
    EXPECT_FALSE(d.control(26021)->isEnabled());
    click(d, 26014);
    EXPECT_TRUE(d.control(26021)->isEnabled());

    type(d, 26023, "1h30");
    EXPECT_FALSE(isShown(d, 26024));
    type(d, 26023, "90");
    EXPECT_TRUE(isShown(d, 26024));

    choose(d, 26022, "Secondary");
    for (const int id : {26004, 26013, 26023, 26024, 26003, 26014, 26021})
        EXPECT_FALSE(isShown(d, id)) << id;
    EXPECT_FALSE(isShown(d, 14004)); // the telephone group belongs to primary connections
    choose(d, 26022, "Primary");
    EXPECT_TRUE(isShown(d, 14004));
}

TEST(NetworkPage, minutesLabelsShowOnlyForBareNumbers) {
    NodePanelDialog d;
    click(d, 7013);
    type(d, 8022, "10");
    type(d, 8011, "1h30");
    EXPECT_TRUE(isShown(d, 1026));
    EXPECT_FALSE(isShown(d, 3006));
    type(d, 8022, "40S");
    EXPECT_FALSE(isShown(d, 1026));
    d.showPage(2);
    EXPECT_FALSE(isShown(d, 1026));
    EXPECT_FALSE(isShown(d, 3006));
    // The help text shows with the radio only.
    d.showPage(1);
    EXPECT_TRUE(isShown(d, 1401));
    click(d, 7013);
    EXPECT_FALSE(isShown(d, 1401));
    EXPECT_FALSE(d.control(8017)->isEnabled());
    EXPECT_TRUE(d.control(8018)->isEnabled());
}

TEST(ModuleTrees, fillGivesEachTreeItsEndpointKinds) {
    olk::link::NodeStaticData data;
    data.addCardName("DIO8");
    data.addCardName("AIN4");
    data.addElement(0, 'd', 1, 8);
    data.addElement(0, 'D', 1, 8);
    data.addElement(1, 'a', 2, 4);
    NodePanelDialog d;
    d.fillModuleTrees(data);

    auto endpoints = [&d](int id) {
        QStringList found;
        std::function<void(QTreeWidgetItem*)> walk = [&](QTreeWidgetItem* item) {
            const auto value = item->data(0, Qt::UserRole).toUInt();
            if (olk::link::isModuleEndpoint(value))
                found << QString(QLatin1Char(olk::link::moduleLetter(value)));
            for (int i = 0; i < item->childCount(); ++i)
                walk(item->child(i));
        };
        auto* tree = qobject_cast<QTreeWidget*>(d.control(id));
        for (int i = 0; i < tree->topLevelItemCount(); ++i)
            walk(tree->topLevelItem(i));
        found.removeDuplicates();
        found.sort();
        return found;
    };
    EXPECT_EQ(endpoints(13002), QStringList({"a", "d"}));      // inputs only
    EXPECT_EQ(endpoints(13003), QStringList({"D", "a", "d"})); // digital and analog both ways
    EXPECT_EQ(endpoints(26017), QStringList({"D", "a", "d"}));
    EXPECT_EQ(qobject_cast<QTreeWidget*>(d.control(13002))->topLevelItemCount(),
              static_cast<int>(olk::link::buildModuleTree(data, 0x0F).size()));

    d.clearModuleTrees();
    EXPECT_EQ(qobject_cast<QTreeWidget*>(d.control(26017))->topLevelItemCount(), 0);
}
