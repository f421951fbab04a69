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
using olk::test::Id;
using olk::test::num;

namespace {

// Several kinds share one widget class. Edit, Upper, Lower and Digits are all QLineEdit and differ
// only in what they do to typed text, which the style test checks; DropList and EditCombo are both
// QComboBox and differ in being editable.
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

// One row of the table that the existence test and the style test both walk. An empty text is not
// the same as nullptr: "" demands that the control has no label, as for the check boxes whose
// caption is a separate label or icon.
struct Expect {
    Id id;
    K kind;
    const char* text; // nullptr: not compared
};

// clang-format off
const Expect kControls[] = {
    {Id::TabStrip, K::Tab, nullptr},
    // Network
    {Id::NetworkGroupBox, K::Group, nullptr}, {Id::NetworkNameLabel, K::Label, "Networ&k Name"}, {Id::NetworkNameEdit, K::Upper, nullptr},
    {Id::NodeNumberLabel, K::Label, "No&de Number"}, {Id::NodeNumberEdit, K::Digits, nullptr}, {Id::ChannelLabel, K::Label, "&Channel"},
    {Id::ChannelEdit, K::Digits, nullptr}, {Id::TransmitPowerLabel, K::Label, "Transmit &Power"}, {Id::TransmitPowerCombo, K::EditCombo, nullptr},
    {Id::TransmitPowerUnitLabel, K::Label, "mW"}, {Id::TransmitIntervalLabel, K::Label, "Transmit &Interval"}, {Id::TransmitIntervalEdit, K::Lower, nullptr},
    {Id::TransmitIntervalUnitLabel, K::Label, "minutes"}, {Id::MaxRetriesLabel, K::Label, "Maximum &Retries"}, {Id::MaxRetriesEdit, K::Digits, nullptr},
    {Id::AlarmDelayLabel, K::Label, "&Alarm Delay"}, {Id::AlarmDelayEdit, K::Lower, nullptr}, {Id::AlarmDelayUnitLabel, K::Label, "minutes"},
    {Id::UhfRadioCheck, K::Check, "&UHF Radio"}, {Id::DialupGsmModemCheck, K::Check, "&Dialup / GSM Modem"}, {Id::LeasedLineModemCheck, K::Check, "&Leased Line Modem"},
    {Id::LicencedRadio, K::Radio, "Lic&enced"}, {Id::UnlicencedRadio, K::Radio, "&Unlicenced"}, {Id::LicenceGroupBox, K::Group, nullptr},
    {Id::LowPowerTransmitterCheck, K::Check, "Low-power &Transmitter"}, {Id::PreTransmitOnTimeLabel, K::Label, "&Pre-Transmit On-Time"},
    {Id::PreTransmitOnTimeEdit, K::Digits, nullptr}, {Id::PreTransmitOnTimeUnitLabel, K::Label, "seconds"}, {Id::LowPowerReceiverCheck, K::Check, "Low-power Recei&ver"},
    {Id::HelpText, K::Label, nullptr},
    {Id::SetMaxMaxRetriesButton, K::Button, "SetMaxMaxRetries"}, {Id::RoundUpAlarmDelayButton, K::Button, "RoundUpAlarmDelay"},
    {Id::RoundDownAlarmDelayButton, K::Button, "RoundDownAlarmDelay"}, {Id::SetMaxRetriesFromIntervalButton, K::Button, "Set Maximum Maximum Retries from TX Interval"},
    {Id::SetMinAlarmDelayFromIntervalButton, K::Button, "Set Minimum Alarm Delay from Transmit Interval"}, {Id::SetMaxTransmitIntervalButton, K::Button, "SetMaxTXI"},
    {Id::SetMinTransmitIntervalButton, K::Button, "SetMinTXI"},
    // Connections
    {Id::ConnectionsGroupBox, K::Group, nullptr}, {Id::ConnectionModulesLabel, K::Label, "&Modules Available"}, {Id::ConnectionModuleTree, K::Tree, nullptr},
    {Id::ConnectionsMadeLabel, K::Label, "Connec&tions Made"}, {Id::ConnectionListBox, K::List, nullptr}, {Id::InputLabel, K::Label, "&Input"},
    {Id::InputEdit, K::Upper, nullptr}, {Id::ConnectionArrowIcon, K::Label, nullptr}, {Id::OutputLabel, K::Label, "&Output"}, {Id::OutputEdit, K::Upper, nullptr},
    {Id::StateChangeCheck, K::Check, ""}, {Id::StateChangeIcon, K::Status, nullptr}, {Id::ThresholdEdit, K::Digits, nullptr}, {Id::ThresholdUnitLabel, K::Label, "%"},
    {Id::MaxPpmLabel, K::Label, "Max. &PPM"}, {Id::MaxPpmEdit, K::Digits, nullptr}, {Id::OffsetLabel, K::Label, "Off&set"}, {Id::OffsetCheck, K::Check, ""},
    {Id::ConnectionRemoveButton, K::Button, "&Remove"}, {Id::ConnectButton, K::Button, "&Connect"},
    // Routing
    {Id::RoutingGroupBox, K::Group, nullptr}, {Id::RoutingTableLabel, K::Label, nullptr}, {Id::PrimaryRadio, K::Radio, "&Primary"}, {Id::SecondaryRadio, K::Radio, "S&econdary"},
    {Id::PrimaryRoutingList, K::List, nullptr}, {Id::SecondaryRoutingList, K::List, nullptr}, {Id::DestinationHeading, K::Label, "Destination"}, {Id::RoutingHeading, K::Label, "Routing"},
    {Id::MetricHeading, K::Label, "Metric"}, {Id::DestinationLabel, K::Label, "&Destination"}, {Id::DestinationEdit, K::Digits, nullptr},
    {Id::RepeaterNodeRadio, K::Radio, "&Repeater Node"}, {Id::RepeaterEdit, K::Digits, nullptr}, {Id::TelephoneRadio, K::Radio, "Tele&phone"},
    {Id::RoutingLabel, K::Label, "Ro&uting"}, {Id::RouteAddButton, K::Button, "&Add"}, {Id::RouteRemoveButton, K::Button, "&Remove"},
    // Modbus
    {Id::ModbusGroupBox, K::Group, nullptr}, {Id::EncodingGroupBox, K::Group, "&Encoding"}, {Id::RtuRadio, K::Radio, "&RTU"}, {Id::AsciiRadio, K::Radio, "&ASCII"},
    {Id::CharacterSizeGroupBox, K::Group, "Character Si&ze"}, {Id::EightBitRadio, K::Radio, "&Eight Bit"}, {Id::SevenBitRadio, K::Radio, "&Seven Bit, plus ..."},
    {Id::EvenParityRadio, K::Radio, "E&ven Parity"}, {Id::OddParityRadio, K::Radio, "O&dd Parity"}, {Id::SpaceParityRadio, K::Radio, "Spa&ce Parity"},
    {Id::MarkParityRadio, K::Radio, "Mar&k Parity"}, {Id::CheckParityCheck, K::Check, "C&heck Received Parity"},
    // SMS
    {Id::SmsGroupBox, K::Group, nullptr}, {Id::AlertModulesLabel, K::Label, "&Modules Available"}, {Id::AlertModuleTree, K::Tree, nullptr},
    {Id::AlertsSetupLabel, K::Label, "&Alerts Setup"}, {Id::AlertListBox, K::List, nullptr}, {Id::AlertRemoveButton, K::Button, "Remo&ve"},
    {Id::AlertUpButton, K::Button, "&Up"}, {Id::AlertDownButton, K::Button, "Do&wn"}, {Id::IfLabel, K::Label, "If"}, {Id::AlertDirectionCombo, K::DropList, nullptr},
    {Id::AlertEndpointEdit, K::Upper, nullptr}, {Id::DigitalConditionCombo, K::DropList, nullptr}, {Id::AnalogConditionCombo, K::DropList, nullptr}, {Id::AlertLimitEdit, K::Upper, nullptr},
    {Id::AlertUnitCombo, K::DropList, nullptr}, {Id::SendLabel, K::Label, "send"}, {Id::SmsMessageEdit, K::Paged, nullptr}, {Id::SmsMessagePageText, K::Label, nullptr},
    {Id::SmsMessageSpinner, K::Spinner, nullptr}, {Id::SmsMessageTotalText, K::Label, nullptr}, {Id::ToLabel, K::Label, "to"}, {Id::SmsNumberIcon, K::Status, nullptr},
    {Id::SmsNumberEdit, K::Paged, nullptr}, {Id::SmsNumberPageText, K::Label, nullptr}, {Id::SmsNumberSpinner, K::Spinner, nullptr},
    {Id::HysteresisOverLabel, K::Label, "Hysteresis: Reset when it goes over"}, {Id::HysteresisUnderLabel, K::Label, "Hysteresis: Reset when it goes under"},
    {Id::HysteresisEdit, K::Upper, nullptr}, {Id::HysteresisUnitLabel, K::Label, nullptr}, {Id::AlertAddButton, K::Button, "&Add"},
    // Dialup / Leased Line
    {Id::DialupModuleTree, K::Tree, nullptr}, {Id::DialupModulesLabel, K::Label, "&Modules Available"}, {Id::DialupListBox, K::List, nullptr},
    {Id::DialupConnectionsMadeLabel, K::Label, "Connec&tions Made"}, {Id::DialupRemoveButton, K::Button, "&Remove"}, {Id::DialupTypeCombo, K::DropList, nullptr},
    {Id::DialupDirectionCombo, K::DropList, nullptr}, {Id::DialupLocalEdit, K::Upper, nullptr}, {Id::DialupArrowIcon, K::Status, nullptr}, {Id::DialupRemoteEdit, K::Upper, nullptr},
    {Id::DialupIntervalIcon, K::Status, nullptr}, {Id::DialupIntervalCheck, K::Check, ""}, {Id::DialupIntervalEdit, K::Edit, nullptr}, {Id::DialupIntervalUnitLabel, K::Label, "mn"},
    {Id::DialupStateChangeIcon, K::Status, nullptr}, {Id::DialupStateChangeCheck, K::Check, ""}, {Id::DialupThresholdEdit, K::Digits, nullptr}, {Id::DialupPercentLabel, K::Label, "%"},
    {Id::DialupPpmEdit, K::Digits, nullptr}, {Id::DialupPpmLabel, K::Label, "&PPM"}, {Id::DialupOffset4mACheck, K::Check, ""}, {Id::DialupOffset4mALabel, K::Label, "4&mA"},
    {Id::DialupAddButton, K::Button, "+"},
    // Telephone group
    {Id::TelephoneGroupFrame, K::Group, nullptr}, {Id::TelephonePageText, K::Label, nullptr}, {Id::TelephoneSpinner, K::Spinner, nullptr}, {Id::TelephoneNumberEdit, K::Paged, nullptr},
    {Id::TelephoneNumberLabel, K::Label, nullptr}, {Id::RedialAttemptsLabel, K::Label, "Re&dial"}, {Id::RedialAttemptsEdit, K::Edit, nullptr}, {Id::RedialIntervalLabel, K::Label, nullptr},
    {Id::RedialIntervalEdit, K::Edit, nullptr}, {Id::RedialIntervalUnitLabel, K::Label, nullptr}, {Id::TelephoneIcon, K::Status, nullptr}, {Id::LeasedLineIcon, K::Status, nullptr},
};
// clang-format on

QString typed(QLineEdit* edit, const char* keys) {
    edit->setEnabled(true); // the style is under test here, not the page's enabling
    // Clearing first keeps a starting value or an earlier text out of the result.
    edit->clear();
    // Real key events are sent instead of calling setText, so the text passes through the same
    // input handling as a user's typing. The return value is what that handling let through.
    QTest::keyClicks(edit, QString::fromLatin1(keys));
    return edit->text();
}

// The items keep their order in the list, so comparing it also checks the sequence and the number
// of items.
QStringList items(const QComboBox* combo) {
    QStringList list;
    for (int i = 0; i < combo->count(); ++i)
        list << combo->itemText(i);
    return list;
}

} // namespace

// Walks the table and checks each control in three ways: it can be reached by id and by object
// name, it has the expected widget class, and its label matches where the row gives one. The
// mnemonic marker '&' is part of the compared text, so a moved shortcut letter fails as well.
TEST(NodePanelControls, everyControlId_existsWithItsKindAndLabel) {
    NodePanelDialog dialog;
    for (const Expect& e : kControls) {
        QWidget* w = dialog.control(e.id);
        // A missing control ends the test here, because the checks that follow use the pointer.
        ASSERT_NE(w, nullptr) << e.id;
        EXPECT_EQ(w->property("controlId").toInt(), num(e.id));
        // The search by object name must give the very same widget. It returns the first match, so
        // a second control that took the same name earlier in the tree would be noticed.
        EXPECT_EQ(dialog.findChild<QWidget*>(QString::fromLatin1(olk::nodeconf::controlName(e.id))), w)
            << e.id;
        // It stays false unless the case for the row's kind finds the right class, so a kind added
        // to the enum without a case of its own fails for its rows.
        bool kindOk = false;
        QString text;
        switch (e.kind) {
        case K::Label:
            kindOk = qobject_cast<QLabel*>(w) != nullptr;
            // The label is read only after the class has been confirmed, which is what makes the
            // static_cast valid. With the wrong class the text stays empty and the kind check
            // reports the real class.
            text = kindOk ? static_cast<QLabel*>(w)->text() : QString();
            break;
        case K::Group:
            kindOk = qobject_cast<QGroupBox*>(w) != nullptr;
            text = kindOk ? static_cast<QGroupBox*>(w)->title() : QString();
            break;
        // The four edit styles cannot be told apart by class, so only the QLineEdit is confirmed
        // here.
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
            // The class alone would also accept an editable combo box, so the editable flag
            // decides between this kind and EditCombo.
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
        // Kinds that read no label, such as the edits and lists, leave the text empty, so their
        // rows must keep nullptr or "" here.
        if (e.text) {
            EXPECT_EQ(text.toStdString(), e.text) << e.id;
        }
    }
    EXPECT_EQ(dialog.control(Id::DialupSpare26002), nullptr); // the template has no such control
    EXPECT_EQ(dialog.control(Id::DialupSpare26015), nullptr);
}

// Types a sample into each line edit of the table and compares what remains with the style of its
// kind. The samples contain characters that the style has to change or drop, so an edit without
// its style fails.
TEST(NodePanelControls, editStyles_shapeWhatIsTyped) {
    NodePanelDialog dialog;
    olk::test::click(dialog, Id::UhfRadioCheck); // the radio's fields stay enabled while they are typed into
    for (const Expect& e : kControls) {
        auto* edit = qobject_cast<QLineEdit*>(dialog.control(e.id));
        // The loop goes over the whole table, and rows whose control is not a QLineEdit are passed
        // over.
        if (!edit) continue;
        switch (e.kind) {
        // Letters are raised while digits and the dot pass unchanged, as an endpoint such as
        // "AB1.2" needs.
        case K::Upper:
            EXPECT_EQ(typed(edit, "ab1.2"), QStringLiteral("AB1.2")) << e.id;
            break;
        // The capitals H and M must arrive as small letters, the form in which durations such as
        // "1m30s" are shown.
        case K::Lower:
            EXPECT_EQ(typed(edit, "1H30M"), QStringLiteral("1h30m")) << e.id;
            break;
        // The letter and the minus sign are dropped and the digits around them close up, so
        // "1a2-3" becomes "123". A negative number therefore cannot be typed into these fields.
        case K::Digits:
            EXPECT_EQ(typed(edit, "1a2-3"), QStringLiteral("123")) << e.id;
            break;
        // Mixed case and a letter without meaning in a number must survive, which shows that no
        // style is applied.
        case K::Edit:
            EXPECT_EQ(typed(edit, "1Hx"), QStringLiteral("1Hx")) << e.id;
            break;
        // This is the check in the other direction: a line edit that the table lists under another
        // kind ends up here and fails instead of being skipped.
        default:
            ADD_FAILURE() << e.id << " is an edit but not listed as one";
        }
    }
    EXPECT_EQ(typed(qobject_cast<QLineEdit*>(dialog.control(Id::DestinationEdit)), "12"),
              QStringLiteral("12"));
    // Alignment is a set of flags, so the horizontal bit is tested by masking and a vertical flag
    // beside it does not matter.
    EXPECT_TRUE(qobject_cast<QLineEdit*>(dialog.control(Id::DestinationEdit))->alignment() & Qt::AlignRight);
    EXPECT_TRUE(qobject_cast<QLineEdit*>(dialog.control(Id::RepeaterEdit))->alignment() & Qt::AlignRight);
}

// Checks the lists as they stand in a new dialog, before any page has changed them. Other code
// selects these items by their text, so a changed wording matters beyond the display.
TEST(NodePanelControls, comboBoxes_holdTheirItemsAndStartingChoice) {
    NodePanelDialog dialog;
    struct Case {
        Id id;
        QStringList items;
        // The text expected right after construction; an empty one means that nothing is chosen
        // yet.
        QString current;
    };
    const Case cases[] = {
        {Id::TransmitPowerCombo, {"50", "100", "250", "500"}, ""},
        {Id::DialupDirectionCombo, {"Input", "Output"}, "Input"},
        {Id::DialupTypeCombo, {"Primary", "Secondary"}, "Primary"},
        {Id::AlertDirectionCombo, {"Input", "Output"}, "Input"},
        {Id::DigitalConditionCombo, {"changes state", "turns ON", "turns OFF"}, "changes state"},
        {Id::AnalogConditionCombo,
         {"changes by", "increases by", "decreases by", "goes over", "goes under"},
         "changes by"},
        {Id::AlertUnitCombo, {"mA", "V", "% FSD", "/4096"}, "mA"},
    };
    for (const Case& c : cases) {
        auto* combo = qobject_cast<QComboBox*>(dialog.control(c.id));
        ASSERT_NE(combo, nullptr) << c.id;
        EXPECT_EQ(items(combo), c.items) << c.id;
        EXPECT_EQ(combo->currentText(), c.current) << c.id;
    }
    // The empty text alone would not prove that no item is chosen, since an editable combo box can
    // show a text of its own. Index -1 shows that "50", the first item, was not preselected.
    EXPECT_EQ(qobject_cast<QComboBox*>(dialog.control(Id::TransmitPowerCombo))->currentIndex(), -1);
    // The two condition lists share one place, and so do the two hysteresis labels.
    EXPECT_EQ(dialog.control(Id::DigitalConditionCombo)->pos(),
              dialog.control(Id::AnalogConditionCombo)->pos());
    // Only the vertical position is compared, so the left edges of the two labels are free to
    // differ.
    EXPECT_EQ(dialog.control(Id::HysteresisOverLabel)->y(), dialog.control(Id::HysteresisUnderLabel)->y());
}

// Clicks each button of each group in turn and expects exactly that one to be on within its group.
TEST(NodePanelControls, radioGroups_areExclusiveEachOnItsOwn) {
    NodePanelDialog dialog;
    using olk::test::click;
    using olk::test::isChecked;
    // The order of the groups matters: the character size group stands last because its second
    // click chooses Eight Bit, while the parity group needs seven bits to be clicked through.
    const std::vector<std::vector<Id>> groups = {
        {Id::LicencedRadio, Id::UnlicencedRadio},
        {Id::AsciiRadio, Id::RtuRadio},
        {Id::EvenParityRadio, Id::OddParityRadio, Id::MarkParityRadio, Id::SpaceParityRadio},
        {Id::PrimaryRadio, Id::SecondaryRadio},
        {Id::RepeaterNodeRadio, Id::TelephoneRadio},
        {Id::SevenBitRadio, Id::EightBitRadio}};
    // After setup one of each group is chosen: Licenced, ASCII, Eight Bit, Even, Primary, Repeater Node.
    for (const Id id : {Id::LicencedRadio, Id::AsciiRadio, Id::EightBitRadio, Id::EvenParityRadio,
                        Id::PrimaryRadio, Id::RepeaterNodeRadio})
        EXPECT_TRUE(isChecked(dialog, id)) << id;
    click(dialog, Id::UhfRadioCheck); // the licence choice needs the radio
    click(dialog, Id::SevenBitRadio); // the parity choice needs seven bits
    for (const auto& group : groups) {
        // After each click the whole group is read again. For the four parities this makes 4
        // clicks with 4 checks each, so both a button that fails to switch on and one that fails
        // to switch off are found.
        for (const Id chosen : group) {
            click(dialog, chosen);
            for (const Id id : group)
                EXPECT_EQ(isChecked(dialog, id), id == chosen) << chosen << " / " << id;
        }
    }
    // Choosing in one group leaves the others alone.
    click(dialog, Id::SpaceParityRadio);
    // Which size or licence is on depends on the clicks before, so it is only required that the
    // group still has a choice. If the groups were joined, choosing a parity would have switched
    // these buttons off.
    EXPECT_TRUE(isChecked(dialog, Id::SevenBitRadio) || isChecked(dialog, Id::EightBitRadio));
    EXPECT_TRUE(isChecked(dialog, Id::LicencedRadio) || isChecked(dialog, Id::UnlicencedRadio));
}

TEST(NodePanelControls, helpTextAndStatusIcons_afterSetup) {
    NodePanelDialog dialog;
    // Only the opening sentence is fixed; the rest of the help text can change without touching
    // this test.
    EXPECT_TRUE(
        qobject_cast<QLabel*>(dialog.control(Id::HelpText))
            ->text()
            .startsWith(QStringLiteral(
                "The Transmit Interval and Alarm Delay may be entered as hours, minutes, and/or seconds.")));
    // The pair of icon numbers that a status icon holds. A row may give the same number twice, as
    // StateChangeIcon does with 12008, while TelephoneIcon has 12017 and 12010.
    struct Icons {
        Id id;
        int icon0, icon1;
    };
    const Icons icons[] = {{Id::StateChangeIcon, 12008, 12008},       {Id::DialupIntervalIcon, 12005, 12005},
                           {Id::DialupStateChangeIcon, 12009, 12005}, {Id::DialupArrowIcon, 12001, 12001},
                           {Id::TelephoneIcon, 12017, 12010},         {Id::LeasedLineIcon, 12016, 12011},
                           {Id::SmsNumberIcon, 12010, 12010}};
    for (const Icons& i : icons) {
        auto* s = qobject_cast<olk::controls::StatusIcon*>(dialog.control(i.id));
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->icon0(), i.icon0) << i.id;
        EXPECT_EQ(s->icon1(), i.icon1) << i.id;
        // The state is required only to differ from -1; which of the two icons is showing is left
        // open.
        EXPECT_NE(s->state(), -1) << i.id;
    }
}

// Builds the dialog at three font sizes and collects the labels, check boxes and radio buttons
// whose text is wider than the control.
TEST(NodePanelControls, labelsAndButtons_fitTheirTextInSmallAndLargeFonts) {
    // The application font is shared by the whole process, so it is kept here and put back at the
    // end; otherwise later tests in the same program would run with 14 points.
    const QFont original = QApplication::font();
    for (const double points : {original.pointSizeF(), 12.0, 14.0}) {
        QFont font = original;
        font.setPointSizeF(points);
        // The font is set before the dialog is created, so that its controls are made and sized
        // with it. A new dialog is built for each size for the same reason.
        QApplication::setFont(font);
        NodePanelDialog dialog;
        QStringList cut;
        // Only direct children of the dialog are measured; a label inside another control is not
        // visited.
        for (QWidget* w : dialog.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
            const auto* label = qobject_cast<QLabel*>(w);
            const auto* box = qobject_cast<QAbstractButton*>(w);
            // Labels that wrap are left out because their text may continue on the next line, and
            // empty ones have nothing to cut.
            if (label && !label->wordWrap() && !label->text().isEmpty()) {
                QString shown = label->text();
                // The '&' marks the shortcut letter and is not drawn, so it must not count towards
                // the width: "Networ&k Name" is measured as "Network Name".
                shown.remove(QLatin1Char('&'));
                // The comparison uses the label's own font metrics, and a text exactly as wide as
                // the label still fits.
                if (label->fontMetrics().horizontalAdvance(shown) > label->width()) cut << label->text();
            } else if ((qobject_cast<const QCheckBox*>(w) || qobject_cast<const QRadioButton*>(w)) &&
                       !box->text().isEmpty() && box->sizeHint().width() > box->width()) {
                // For check boxes and radio buttons the size hint is compared instead of the bare
                // text width, because it also includes the indicator and its spacing.
                cut << box->text();
            }
        }
        // The failure names each cut text together with the font size. It must stay an EXPECT: an
        // ASSERT would leave the function before the font is restored.
        EXPECT_TRUE(cut.isEmpty()) << points << " pt: " << cut.join(QStringLiteral(", ")).toStdString();
    }
    QApplication::setFont(original);
}
