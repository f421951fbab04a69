// Node panel dialog controls: every control exists under its id with its kind, label, input style and list
// contents.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include "controls/StatusIcon.h"
#include "editor/ListBoxView.h"
#include "editor/NodePanelDialog.h"
#include "editor/PageSpinner.h"
#include "editor/PagedEdit.h"
#include "support/DialogFixtures.h"

using olk::editor::NodePanelDialog;

namespace {

enum class K {
    Label,
    Group,
    Edit,
    Upper,
    Lower,
    Digits,
    Check,
    Radio,
    DropList,
    EditCombo,
    Button,
    Tree,
    List,
    Paged,
    Status,
    Spinner,
    Tab
};

struct Expect {
    int id;
    K kind;
    const char* text; // nullptr: not compared
};

// clang-format off
const Expect kControls[] = {
    {15001, K::Tab, nullptr},
    // Network
    {5002, K::Group, nullptr}, {3017, K::Label, "Networ&k Name"}, {8018, K::Upper, nullptr},
    {3018, K::Label, "No&de Number"}, {8019, K::Digits, nullptr}, {3020, K::Label, "&Channel"},
    {8017, K::Digits, nullptr}, {3019, K::Label, "Transmit &Power"}, {21006, K::EditCombo, nullptr},
    {3007, K::Label, "mW"}, {1025, K::Label, "Transmit &Interval"}, {8022, K::Lower, nullptr},
    {1026, K::Label, "minutes"}, {3011, K::Label, "Maximum &Retries"}, {8012, K::Digits, nullptr},
    {3010, K::Label, "&Alarm Delay"}, {8011, K::Lower, nullptr}, {3006, K::Label, "minutes"},
    {7013, K::Check, "&UHF Radio"}, {7012, K::Check, "&Dialup / GSM Modem"}, {7011, K::Check, "&Leased Line Modem"},
    {6401, K::Radio, "Lic&enced"}, {6402, K::Radio, "&Unlicenced"}, {5016, K::Group, nullptr},
    {7007, K::Check, "Low-power &Transmitter"}, {3060, K::Label, "&Pre-Transmit On-Time"},
    {8009, K::Digits, nullptr}, {3002, K::Label, "seconds"}, {7006, K::Check, "Low-power Recei&ver"},
    {1401, K::Label, nullptr},
    {3025, K::Button, "SetMaxMaxRetries"}, {3026, K::Button, "RoundUpAlarmDelay"},
    {3027, K::Button, "RoundDownAlarmDelay"}, {3028, K::Button, "Set Maximum Maximum Retries from TX Interval"},
    {3029, K::Button, "Set Minimum Alarm Delay from Transmit Interval"}, {4028, K::Button, "SetMaxTXI"},
    {4029, K::Button, "SetMinTXI"},
    // Connections
    {5003, K::Group, nullptr}, {1014, K::Label, "&Modules Available"}, {13002, K::Tree, nullptr},
    {1013, K::Label, "Connec&tions Made"}, {9003, K::List, nullptr}, {1012, K::Label, "&Input"},
    {8020, K::Upper, nullptr}, {16002, K::Label, nullptr}, {1011, K::Label, "&Output"}, {8021, K::Upper, nullptr},
    {7009, K::Check, ""}, {18001, K::Status, nullptr}, {8010, K::Digits, nullptr}, {3008, K::Label, "%"},
    {1015, K::Label, "Max. &PPM"}, {8001, K::Digits, nullptr}, {1016, K::Label, "Off&set"}, {7001, K::Check, ""},
    {4016, K::Button, "&Remove"}, {4017, K::Button, "&Connect"},
    // Routing
    {5004, K::Group, nullptr}, {3014, K::Label, nullptr}, {6001, K::Radio, "&Primary"}, {6002, K::Radio, "S&econdary"},
    {9001, K::List, nullptr}, {9002, K::List, nullptr}, {3005, K::Label, "Destination"}, {3004, K::Label, "Routing"},
    {1024, K::Label, "Metric"}, {3003, K::Label, "&Destination"}, {8014, K::Digits, nullptr},
    {6015, K::Radio, "&Repeater Node"}, {8016, K::Digits, nullptr}, {6016, K::Radio, "Tele&phone"},
    {3009, K::Label, "Ro&uting"}, {4009, K::Button, "&Add"}, {4013, K::Button, "&Remove"},
    // Modbus
    {5005, K::Group, nullptr}, {5014, K::Group, "&Encoding"}, {6314, K::Radio, "&RTU"}, {6313, K::Radio, "&ASCII"},
    {5015, K::Group, "Character Si&ze"}, {6004, K::Radio, "&Eight Bit"}, {6003, K::Radio, "&Seven Bit, plus ..."},
    {6005, K::Radio, "E&ven Parity"}, {6006, K::Radio, "O&dd Parity"}, {6008, K::Radio, "Spa&ce Parity"},
    {6007, K::Radio, "Mar&k Parity"}, {7008, K::Check, "C&heck Received Parity"},
    // SMS
    {5006, K::Group, nullptr}, {1023, K::Label, "&Modules Available"}, {13003, K::Tree, nullptr},
    {1022, K::Label, "&Alerts Setup"}, {9005, K::List, nullptr}, {4026, K::Button, "Remo&ve"},
    {4005, K::Button, "&Up"}, {4006, K::Button, "Do&wn"}, {1017, K::Label, "If"}, {21007, K::DropList, nullptr},
    {8034, K::Upper, nullptr}, {21008, K::DropList, nullptr}, {21010, K::DropList, nullptr}, {8032, K::Upper, nullptr},
    {21011, K::DropList, nullptr}, {1005, K::Label, "send"}, {8007, K::Paged, nullptr}, {22004, K::Label, nullptr},
    {17003, K::Spinner, nullptr}, {22002, K::Label, nullptr}, {1018, K::Label, "to"}, {18006, K::Status, nullptr},
    {8006, K::Paged, nullptr}, {22003, K::Label, nullptr}, {17002, K::Spinner, nullptr},
    {1020, K::Label, "Hysteresis: Reset when it goes over"}, {1021, K::Label, "Hysteresis: Reset when it goes under"},
    {8005, K::Upper, nullptr}, {1019, K::Label, nullptr}, {4027, K::Button, "&Add"},
    // Dialup / Leased Line
    {26017, K::Tree, nullptr}, {26012, K::Label, "&Modules Available"}, {26019, K::List, nullptr},
    {26018, K::Label, "Connec&tions Made"}, {26025, K::Button, "&Remove"}, {26022, K::DropList, nullptr},
    {26005, K::DropList, nullptr}, {26006, K::Upper, nullptr}, {26011, K::Status, nullptr}, {26016, K::Upper, nullptr},
    {26004, K::Status, nullptr}, {26013, K::Check, ""}, {26023, K::Edit, nullptr}, {26024, K::Label, "mn"},
    {26003, K::Status, nullptr}, {26014, K::Check, ""}, {26021, K::Digits, nullptr}, {26001, K::Label, "%"},
    {26008, K::Digits, nullptr}, {26010, K::Label, "&PPM"}, {26007, K::Check, ""}, {26009, K::Label, "4&mA"},
    {26020, K::Button, "+"},
    // Telephone group
    {14001, K::Group, nullptr}, {14002, K::Label, nullptr}, {14003, K::Spinner, nullptr}, {14004, K::Paged, nullptr},
    {14005, K::Label, nullptr}, {14006, K::Label, "Re&dial"}, {14007, K::Edit, nullptr}, {14008, K::Label, nullptr},
    {14009, K::Edit, nullptr}, {14010, K::Label, nullptr}, {14011, K::Status, nullptr}, {14012, K::Status, nullptr},
};
// clang-format on

QString typed(QLineEdit* edit, const char* keys) {
    edit->setEnabled(true); // the style is under test here, not the page's enabling
    edit->clear();
    QTest::keyClicks(edit, QString::fromLatin1(keys));
    return edit->text();
}

QStringList items(const QComboBox* combo) {
    QStringList list;
    for (int i = 0; i < combo->count(); ++i)
        list << combo->itemText(i);
    return list;
}

} // namespace

TEST(NodePanelControls, everyControlId_existsWithItsKindAndLabel) {
    NodePanelDialog dialog;
    for (const Expect& e : kControls) {
        QWidget* w = dialog.control(e.id);
        ASSERT_NE(w, nullptr) << e.id;
        EXPECT_EQ(w->property("controlId").toInt(), e.id);
        EXPECT_EQ(dialog.findChild<QWidget*>(QStringLiteral("ctl%1").arg(e.id)), w) << e.id;
        bool kindOk = false;
        QString text;
        switch (e.kind) {
        case K::Label:
            kindOk = qobject_cast<QLabel*>(w) != nullptr;
            text = kindOk ? static_cast<QLabel*>(w)->text() : QString();
            break;
        case K::Group:
            kindOk = qobject_cast<QGroupBox*>(w) != nullptr;
            text = kindOk ? static_cast<QGroupBox*>(w)->title() : QString();
            break;
        case K::Edit:
        case K::Upper:
        case K::Lower:
        case K::Digits:
            kindOk = qobject_cast<QLineEdit*>(w) != nullptr;
            break;
        case K::Check:
            kindOk = qobject_cast<QCheckBox*>(w) != nullptr;
            text = kindOk ? static_cast<QCheckBox*>(w)->text() : QString();
            break;
        case K::Radio:
            kindOk = qobject_cast<QRadioButton*>(w) != nullptr;
            text = kindOk ? static_cast<QRadioButton*>(w)->text() : QString();
            break;
        case K::DropList:
            kindOk = qobject_cast<QComboBox*>(w) && !static_cast<QComboBox*>(w)->isEditable();
            break;
        case K::EditCombo:
            kindOk = qobject_cast<QComboBox*>(w) && static_cast<QComboBox*>(w)->isEditable();
            break;
        case K::Button:
            kindOk = qobject_cast<QPushButton*>(w) != nullptr;
            text = kindOk ? static_cast<QPushButton*>(w)->text() : QString();
            break;
        case K::Tree:
            kindOk = qobject_cast<QTreeWidget*>(w) != nullptr;
            break;
        case K::List:
            kindOk = qobject_cast<olk::editor::ListBoxView*>(w) != nullptr;
            break;
        case K::Paged:
            kindOk = qobject_cast<olk::editor::PagedEdit*>(w) != nullptr;
            break;
        case K::Status:
            kindOk = qobject_cast<olk::controls::StatusIcon*>(w) != nullptr;
            break;
        case K::Spinner:
            kindOk = qobject_cast<olk::editor::PageSpinner*>(w) != nullptr;
            break;
        case K::Tab:
            kindOk = qobject_cast<QTabBar*>(w) != nullptr;
            break;
        }
        EXPECT_TRUE(kindOk) << e.id << " is a " << w->metaObject()->className();
        if (e.text) {
            EXPECT_EQ(text.toStdString(), e.text) << e.id;
        }
    }
    EXPECT_EQ(dialog.control(26002), nullptr); // the template has no such control
    EXPECT_EQ(dialog.control(26015), nullptr);
}

TEST(NodePanelControls, editStyles_shapeWhatIsTyped) {
    NodePanelDialog dialog;
    olk::test::click(dialog, 7013); // the radio's fields stay enabled while they are typed into
    for (const Expect& e : kControls) {
        auto* edit = qobject_cast<QLineEdit*>(dialog.control(e.id));
        if (!edit) continue;
        switch (e.kind) {
        case K::Upper:
            EXPECT_EQ(typed(edit, "ab1.2"), QStringLiteral("AB1.2")) << e.id;
            break;
        case K::Lower:
            EXPECT_EQ(typed(edit, "1H30M"), QStringLiteral("1h30m")) << e.id;
            break;
        case K::Digits:
            EXPECT_EQ(typed(edit, "1a2-3"), QStringLiteral("123")) << e.id;
            break;
        case K::Edit:
            EXPECT_EQ(typed(edit, "1Hx"), QStringLiteral("1Hx")) << e.id;
            break;
        default:
            ADD_FAILURE() << e.id << " is an edit but not listed as one";
        }
    }
    EXPECT_EQ(typed(qobject_cast<QLineEdit*>(dialog.control(8014)), "12"), QStringLiteral("12"));
    EXPECT_TRUE(qobject_cast<QLineEdit*>(dialog.control(8014))->alignment() & Qt::AlignRight);
    EXPECT_TRUE(qobject_cast<QLineEdit*>(dialog.control(8016))->alignment() & Qt::AlignRight);
}

TEST(NodePanelControls, comboBoxes_holdTheirItemsAndStartingChoice) {
    NodePanelDialog dialog;
    struct Case {
        int id;
        QStringList items;
        QString current;
    };
    const Case cases[] = {
        {21006, {"50", "100", "250", "500"}, ""},
        {26005, {"Input", "Output"}, "Input"},
        {26022, {"Primary", "Secondary"}, "Primary"},
        {21007, {"Input", "Output"}, "Input"},
        {21008, {"changes state", "turns ON", "turns OFF"}, "changes state"},
        {21010, {"changes by", "increases by", "decreases by", "goes over", "goes under"}, "changes by"},
        {21011, {"mA", "V", "% FSD", "/4096"}, "mA"},
    };
    for (const Case& c : cases) {
        auto* combo = qobject_cast<QComboBox*>(dialog.control(c.id));
        ASSERT_NE(combo, nullptr) << c.id;
        EXPECT_EQ(items(combo), c.items) << c.id;
        EXPECT_EQ(combo->currentText(), c.current) << c.id;
    }
    EXPECT_EQ(qobject_cast<QComboBox*>(dialog.control(21006))->currentIndex(), -1);
    // The two condition lists share one place, and so do the two hysteresis labels.
    EXPECT_EQ(dialog.control(21008)->pos(), dialog.control(21010)->pos());
    EXPECT_EQ(dialog.control(1020)->y(), dialog.control(1021)->y());
}

TEST(NodePanelControls, radioGroups_areExclusiveEachOnItsOwn) {
    NodePanelDialog dialog;
    using olk::test::click;
    using olk::test::isChecked;
    const std::vector<std::vector<int>> groups = {{6401, 6402}, {6313, 6314}, {6005, 6006, 6007, 6008},
                                                  {6001, 6002}, {6015, 6016}, {6003, 6004}};
    // After setup one of each group is chosen: Licenced, ASCII, Eight Bit, Even, Primary, Repeater Node.
    for (const int id : {6401, 6313, 6004, 6005, 6001, 6015})
        EXPECT_TRUE(isChecked(dialog, id)) << id;
    click(dialog, 7013); // the licence choice needs the radio
    click(dialog, 6003); // the parity choice needs seven bits
    for (const auto& group : groups) {
        for (const int chosen : group) {
            click(dialog, chosen);
            for (const int id : group)
                EXPECT_EQ(isChecked(dialog, id), id == chosen) << chosen << " / " << id;
        }
    }
    // Choosing in one group leaves the others alone.
    click(dialog, 6008);
    EXPECT_TRUE(isChecked(dialog, 6003) || isChecked(dialog, 6004));
    EXPECT_TRUE(isChecked(dialog, 6401) || isChecked(dialog, 6402));
}

TEST(NodePanelControls, helpTextAndStatusIcons_afterSetup) {
    NodePanelDialog dialog;
    EXPECT_TRUE(
        qobject_cast<QLabel*>(dialog.control(1401))
            ->text()
            .startsWith(QStringLiteral(
                "The Transmit Interval and Alarm Delay may be entered as hours, minutes, and/or seconds.")));
    struct Icons {
        int id, icon0, icon1;
    };
    const Icons icons[] = {{18001, 12008, 12008}, {26004, 12005, 12005}, {26003, 12009, 12005},
                           {26011, 12001, 12001}, {14011, 12017, 12010}, {14012, 12016, 12011},
                           {18006, 12010, 12010}};
    for (const Icons& i : icons) {
        auto* s = qobject_cast<olk::controls::StatusIcon*>(dialog.control(i.id));
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->icon0(), i.icon0) << i.id;
        EXPECT_EQ(s->icon1(), i.icon1) << i.id;
        EXPECT_NE(s->state(), -1) << i.id;
    }
}

TEST(NodePanelControls, labelsAndButtons_fitTheirTextInSmallAndLargeFonts) {
    const QFont original = QApplication::font();
    for (const double points : {original.pointSizeF(), 12.0, 14.0}) {
        QFont font = original;
        font.setPointSizeF(points);
        QApplication::setFont(font);
        NodePanelDialog dialog;
        QStringList cut;
        for (QWidget* w : dialog.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
            const auto* label = qobject_cast<QLabel*>(w);
            const auto* box = qobject_cast<QAbstractButton*>(w);
            if (label && !label->wordWrap() && !label->text().isEmpty()) {
                QString shown = label->text();
                shown.remove(QLatin1Char('&'));
                if (label->fontMetrics().horizontalAdvance(shown) > label->width()) cut << label->text();
            } else if ((qobject_cast<const QCheckBox*>(w) || qobject_cast<const QRadioButton*>(w)) &&
                       !box->text().isEmpty() && box->sizeHint().width() > box->width()) {
                cut << box->text();
            }
        }
        EXPECT_TRUE(cut.isEmpty()) << points << " pt: " << cut.join(QStringLiteral(", ")).toStdString();
    }
    QApplication::setFont(original);
}
