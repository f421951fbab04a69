#include "editor/PanelTemplate.h"

#include <algorithm>
#include <cstring>

#include <QCoreApplication>

#include "controls/IconLibrary.h"

namespace olk::editor {

namespace {
using Id = nodeconf::PanelControlId;
using Kind = ControlKind;
} // namespace

const std::array<PageInfo, kPageCount>& pageTable() {
    static const std::array<PageInfo, kPageCount> pages = [] {
        std::array<PageInfo, kPageCount> p{{
            {QT_TRANSLATE_NOOP("NodePanel", "Network"),
             QT_TRANSLATE_NOOP("NodePanel", "Network"),
             {Id::NetworkGroupBox,
              Id::TransmitPowerLabel,
              Id::TransmitPowerCombo,
              Id::TransmitPowerUnitLabel,
              Id::ChannelLabel,
              Id::ChannelEdit,
              Id::NetworkNameLabel,
              Id::NetworkNameEdit,
              Id::NodeNumberLabel,
              Id::NodeNumberEdit,
              Id::MaxRetriesLabel,
              Id::MaxRetriesEdit,
              Id::TransmitIntervalLabel,
              Id::TransmitIntervalEdit,
              Id::TransmitIntervalUnitLabel,
              Id::AlarmDelayLabel,
              Id::AlarmDelayEdit,
              Id::AlarmDelayUnitLabel,
              Id::LowPowerReceiverCheck,
              Id::LowPowerTransmitterCheck,
              Id::PreTransmitOnTimeLabel,
              Id::PreTransmitOnTimeUnitLabel,
              Id::PreTransmitOnTimeEdit,
              Id::HelpText,
              Id::LeasedLineModemCheck,
              Id::DialupGsmModemCheck,
              Id::UhfRadioCheck,
              Id::LicencedRadio,
              Id::UnlicencedRadio,
              Id::LicenceGroupBox}},
            {QT_TRANSLATE_NOOP("NodePanel", "Connections"),
             QT_TRANSLATE_NOOP("NodePanel", "Connections"),
             {Id::ConnectionsGroupBox, Id::ConnectionModulesLabel, Id::ConnectionsMadeLabel, Id::InputLabel,
              Id::OutputLabel, Id::StateChangeCheck, Id::StateChangeIcon, Id::ConnectionModuleTree,
              Id::ConnectionListBox, Id::ConnectButton, Id::ConnectionRemoveButton, Id::InputEdit,
              Id::OutputEdit, Id::ThresholdEdit, Id::ThresholdUnitLabel, Id::ConnectionArrowIcon}},
            {QT_TRANSLATE_NOOP("NodePanel", "Routing"),
             QT_TRANSLATE_NOOP("NodePanel", "Routing"),
             {Id::RoutingGroupBox, Id::PrimaryRoutingList, Id::RoutingTableLabel, Id::PrimaryRadio,
              Id::SecondaryRadio, Id::RouteRemoveButton, Id::RouteAddButton, Id::DestinationLabel,
              Id::DestinationEdit, Id::RoutingLabel, Id::RepeaterEdit, Id::DestinationHeading,
              Id::RoutingHeading, Id::MetricHeading, Id::RepeaterNodeRadio, Id::TelephoneRadio}},
            {QT_TRANSLATE_NOOP("NodePanel", "Modbus"),
             QT_TRANSLATE_NOOP("NodePanel", "Modbus"),
             {Id::ModbusGroupBox, Id::RtuRadio, Id::AsciiRadio, Id::SevenBitRadio, Id::EightBitRadio,
              Id::EvenParityRadio, Id::OddParityRadio, Id::MarkParityRadio, Id::SpaceParityRadio,
              Id::CheckParityCheck, Id::EncodingGroupBox, Id::CharacterSizeGroupBox}},
            {QT_TRANSLATE_NOOP("NodePanel", "SMS"),
             QT_TRANSLATE_NOOP("NodePanel", "SMS"),
             {Id::SmsGroupBox,
              Id::AlertModulesLabel,
              Id::AlertsSetupLabel,
              Id::AlertModuleTree,
              Id::AlertListBox,
              Id::AlertRemoveButton,
              Id::AlertAddButton,
              Id::AlertDownButton,
              Id::AlertUpButton,
              Id::IfLabel,
              Id::AlertDirectionCombo,
              Id::AlertEndpointEdit,
              Id::DigitalConditionCombo,
              Id::AlertLimitEdit,
              Id::AlertUnitCombo,
              Id::HysteresisOverLabel,
              Id::HysteresisUnderLabel,
              Id::HysteresisEdit,
              Id::HysteresisUnitLabel,
              Id::SmsMessageTotalText,
              Id::SendLabel,
              Id::ToLabel,
              Id::SmsMessageEdit,
              Id::SmsNumberEdit,
              Id::SmsNumberIcon,
              Id::SmsMessageSpinner,
              Id::SmsNumberSpinner,
              Id::SmsMessagePageText,
              Id::SmsNumberPageText,
              Id::AnalogConditionCombo}},
            {QT_TRANSLATE_NOOP("NodePanel", "Dialup"), QT_TRANSLATE_NOOP("NodePanel", "Leased Line"), {}},
        }};
        p[5].controls.push_back(Id::DialupGroupBox);
        for (int id = nodeconf::controlNumber(Id::DialupPercentLabel);
             id <= nodeconf::controlNumber(Id::DialupRemoveButton); ++id)
            p[5].controls.push_back(static_cast<Id>(id));
        return p;
    }();
    return pages;
}

// The telephone group's members, frame first.
const std::vector<Id>& telephoneGroup() {
    // The frame has to stay first, because the group is placed by its frame and the other members
    // follow at their offsets from it. TelephoneNumberEdit is a member although templateControls
    // has no row for it, so the group is complete only once that control has been made separately.
    // Both icons belong here because they must move with the group even though their visibility is
    // decided apart from it.
    static const std::vector<Id> ids = {
        Id::TelephoneGroupFrame,     Id::TelephonePageText,    Id::TelephoneSpinner,
        Id::TelephoneNumberEdit,     Id::TelephoneNumberLabel, Id::RedialAttemptsLabel,
        Id::RedialAttemptsEdit,      Id::RedialIntervalLabel,  Id::RedialIntervalEdit,
        Id::RedialIntervalUnitLabel, Id::TelephoneIcon,        Id::LeasedLineIcon};
    return ids;
}
// Ten of the twelve ids in telephoneGroup; TelephoneIcon and LeasedLineIcon are left out because
// they occupy the same rectangle and cannot simply be switched on with the rest. The order differs
// too: the frame is third here, so code that takes the first entry as the frame must use
// telephoneGroup instead. A new member of the group normally needs an entry in both lists.
const std::vector<Id>& telephoneMembers() {
    static const std::vector<Id> ids = {Id::TelephoneSpinner,        Id::TelephoneNumberEdit,
                                        Id::TelephoneGroupFrame,     Id::TelephoneNumberLabel,
                                        Id::RedialAttemptsLabel,     Id::RedialIntervalLabel,
                                        Id::RedialIntervalUnitLabel, Id::TelephonePageText,
                                        Id::RedialAttemptsEdit,      Id::RedialIntervalEdit};
    return ids;
}

// PanelControls::enable consults this set, so a request to enable one of these controls has no
// effect while editing is locked. The set holds the settings themselves and the buttons that add,
// remove or reorder entries. Fields that only prepare an entry, such as InputEdit, OutputEdit and
// DestinationEdit, are not in it: they can still be typed in, but the Connect and Add buttons
// beside them are locked. TelephoneSpinner is absent as well, so the lock does not stop the user
// from paging through the numbers.
const std::vector<Id>& lockedControls() {
    static const std::vector<Id> ids = {
        Id::NetworkNameEdit, Id::NodeNumberEdit, Id::TransmitPowerCombo, Id::ChannelEdit,
        Id::TransmitIntervalEdit, Id::MaxRetriesEdit, Id::AlarmDelayEdit, Id::LowPowerTransmitterCheck,
        Id::LowPowerReceiverCheck, Id::PreTransmitOnTimeEdit, Id::PreTransmitOnTimeLabel,
        Id::PreTransmitOnTimeUnitLabel, Id::UhfRadioCheck, Id::DialupGsmModemCheck, Id::LeasedLineModemCheck,
        Id::LicencedRadio, Id::UnlicencedRadio, Id::LicenceGroupBox, Id::ConnectButton,
        Id::ConnectionRemoveButton, Id::RouteAddButton, Id::RouteRemoveButton, Id::RtuRadio, Id::AsciiRadio,
        Id::EightBitRadio, Id::SevenBitRadio, Id::EvenParityRadio, Id::OddParityRadio, Id::SpaceParityRadio,
        Id::MarkParityRadio, Id::CheckParityCheck, Id::AlertRemoveButton, Id::AlertUpButton,
        Id::AlertDownButton, Id::AlertAddButton, Id::SmsNumberEdit, Id::SmsMessageEdit,
        // Also the dialup entry's buttons and the telephone group: what the user
        // changes there would be replaced by a received configuration.
        Id::DialupAddButton, Id::DialupRemoveButton, Id::TelephoneNumberEdit, Id::RedialAttemptsEdit,
        Id::RedialIntervalEdit};
    return ids;
}

// The network name, the node number, the low-power checks and the pre-transmit time are not in
// this list, so a change of the UHF radio setting does not reach them through it. The licence
// group box is listed together with its two radio buttons, so that frame and contents change state
// together.
const std::vector<Id>& radioDependentControls() {
    static const std::vector<Id> ids = {Id::TransmitPowerLabel,
                                        Id::TransmitPowerCombo,
                                        Id::TransmitPowerUnitLabel,
                                        Id::ChannelLabel,
                                        Id::ChannelEdit,
                                        Id::MaxRetriesLabel,
                                        Id::MaxRetriesEdit,
                                        Id::TransmitIntervalLabel,
                                        Id::TransmitIntervalEdit,
                                        Id::TransmitIntervalUnitLabel,
                                        Id::AlarmDelayLabel,
                                        Id::AlarmDelayUnitLabel,
                                        Id::LicencedRadio,
                                        Id::UnlicencedRadio,
                                        Id::LicenceGroupBox};
    return ids;
}

// Searches the list from the front, which is cheap at its length of a few dozen ids. An id that is
// not in the list gives false, so a new control counts as unlocked until it is added there.
bool isLockedControl(Id id) {
    const auto& ids = lockedControls();
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

const std::vector<ControlSpec>& templateControls() {
    static const std::vector<ControlSpec> specs = {
        // Group boxes first so that the controls lie above them.
        {Id::NetworkGroupBox, Kind::Group, QT_TRANSLATE_NOOP("NodePanel", "Network"), 8, 4, 684, 500},
        {Id::ConnectionsGroupBox, Kind::Group, QT_TRANSLATE_NOOP("NodePanel", "Connections"), 8, 4, 684, 500},
        {Id::RoutingGroupBox, Kind::Group, QT_TRANSLATE_NOOP("NodePanel", "Routing"), 8, 4, 684, 500},
        {Id::ModbusGroupBox, Kind::Group, QT_TRANSLATE_NOOP("NodePanel", "Modbus"), 8, 4, 684, 500},
        {Id::SmsGroupBox, Kind::Group, QT_TRANSLATE_NOOP("NodePanel", "SMS Alerts"), 8, 4, 684, 500},
        {Id::DialupGroupBox, Kind::Group, QT_TRANSLATE_NOOP("NodePanel", "Dialup"), 8, 4, 684, 500},
        {Id::LicenceGroupBox, Kind::Group, QT_TRANSLATE_NOOP("NodePanel", "Licence"), 196, 84, 140, 66},
        {Id::EncodingGroupBox, Kind::Group, QT_TRANSLATE_NOOP("NodePanel", "&Encoding"), 30, 30, 200, 90},
        {Id::CharacterSizeGroupBox, Kind::Group, QT_TRANSLATE_NOOP("NodePanel", "Character Si&ze"), 250, 30,
         280, 215},
        {Id::TelephoneGroupFrame, Kind::Group, QT_TRANSLATE_NOOP("NodePanel", "Telephone Numbers"), 0, 0, 250,
         150},

        // Network page
        {Id::NetworkNameLabel, Kind::Label, QT_TRANSLATE_NOOP("NodePanel", "Networ&k Name"), 20, 30, 140, 20},
        {Id::NetworkNameEdit, Kind::UpperEdit, "", 170, 28, 120, 22},
        {Id::NodeNumberLabel, Kind::Label, QT_TRANSLATE_NOOP("NodePanel", "No&de Number"), 20, 60, 140, 20},
        {Id::NodeNumberEdit, Kind::DigitsEdit, "", 170, 58, 60, 22},
        {Id::UhfRadioCheck, Kind::Check, QT_TRANSLATE_NOOP("NodePanel", "&UHF Radio"), 20, 95, 170, 22},
        {Id::DialupGsmModemCheck, Kind::CodeCheck, QT_TRANSLATE_NOOP("NodePanel", "&Dialup / GSM Modem"), 20,
         120, 170, 22},
        {Id::LeasedLineModemCheck, Kind::CodeCheck, QT_TRANSLATE_NOOP("NodePanel", "&Leased Line Modem"), 20,
         145, 170, 22},
        {Id::LicencedRadio, Kind::Radio, QT_TRANSLATE_NOOP("NodePanel", "Lic&enced"), 206, 100, 120, 22},
        {Id::UnlicencedRadio, Kind::Radio, QT_TRANSLATE_NOOP("NodePanel", "&Unlicenced"), 206, 122, 120, 22},
        {Id::ChannelLabel, Kind::Label, QT_TRANSLATE_NOOP("NodePanel", "&Channel"), 20, 185, 140, 20},
        {Id::ChannelEdit, Kind::DigitsEdit, "", 170, 183, 60, 22},
        {Id::TransmitPowerLabel, Kind::Label, QT_TRANSLATE_NOOP("NodePanel", "Transmit &Power"), 20, 215, 140,
         20},
        {Id::TransmitPowerCombo, Kind::EditCombo, "", 170, 212, 80, 24},
        {Id::TransmitPowerUnitLabel, Kind::Label, QT_TRANSLATE_NOOP("NodePanel", "mW"), 256, 215, 60, 20},
        {Id::TransmitIntervalLabel, Kind::Label, QT_TRANSLATE_NOOP("NodePanel", "Transmit &Interval"), 20,
         245, 140, 20},
        {Id::TransmitIntervalEdit, Kind::LowerEdit, "", 170, 243, 80, 22},
        {Id::TransmitIntervalUnitLabel, Kind::Label, QT_TRANSLATE_NOOP("NodePanel", "minutes"), 256, 245, 60,
         20},
        {Id::MaxRetriesLabel, Kind::Label, QT_TRANSLATE_NOOP("NodePanel", "Maximum &Retries"), 20, 275, 140,
         20},
        {Id::MaxRetriesEdit, Kind::DigitsEdit, "", 170, 273, 40, 22},
        {Id::AlarmDelayLabel, Kind::Label, QT_TRANSLATE_NOOP("NodePanel", "&Alarm Delay"), 20, 305, 140, 20},
        {Id::AlarmDelayEdit, Kind::LowerEdit, "", 170, 303, 80, 22},
        {Id::AlarmDelayUnitLabel, Kind::Label, QT_TRANSLATE_NOOP("NodePanel", "minutes"), 256, 305, 60, 20},
        {Id::LowPowerTransmitterCheck, Kind::Check, QT_TRANSLATE_NOOP("NodePanel", "Low-power &Transmitter"),
         20, 340, 200, 22},
        {Id::PreTransmitOnTimeLabel, Kind::Label, QT_TRANSLATE_NOOP("NodePanel", "&Pre-Transmit On-Time"), 40,
         368, 150, 20},
        {Id::PreTransmitOnTimeEdit, Kind::DigitsEdit, "", 190, 366, 50, 22},
        {Id::PreTransmitOnTimeUnitLabel, Kind::Label, QT_TRANSLATE_NOOP("NodePanel", "seconds"), 246, 368, 60,
         20},
        {Id::LowPowerReceiverCheck, Kind::Check, QT_TRANSLATE_NOOP("NodePanel", "Low-power Recei&ver"), 20,
         400, 200, 22},
        {Id::HelpText, Kind::Help, "", 350, 24, 325, 460},
        {Id::SetMaxMaxRetriesButton, Kind::HiddenButton, "SetMaxMaxRetries", 0, 0, 10, 10},
        {Id::RoundUpAlarmDelayButton, Kind::HiddenButton, "RoundUpAlarmDelay", 0, 0, 10, 10},
        {Id::RoundDownAlarmDelayButton, Kind::HiddenButton, "RoundDownAlarmDelay", 0, 0, 10, 10},
        {Id::SetMaxRetriesFromIntervalButton, Kind::HiddenButton,
         "Set Maximum Maximum Retries from TX Interval", 0, 0, 10, 10},
        {Id::SetMinAlarmDelayFromIntervalButton, Kind::HiddenButton,
         "Set Minimum Alarm Delay from Transmit Interval", 0, 0, 10, 10},
        {Id::SetMaxTransmitIntervalButton, Kind::HiddenButton, "SetMaxTXI", 0, 0, 10, 10},
        {Id::SetMinTransmitIntervalButton, Kind::HiddenButton, "SetMinTXI", 0, 0, 10, 10},

        // Connections page
        {Id::ConnectionModulesLabel, Kind::Label, QT_TRANSLATE_NOOP("NodePanel", "&Modules Available"), 20,
         22, 200, 18},
        {Id::ConnectionModuleTree, Kind::Tree, "", 20, 42, 220, 450},
        {Id::ConnectionsMadeLabel, Kind::Label, QT_TRANSLATE_NOOP("NodePanel", "Connec&tions Made"), 255, 22,
         200, 18},
        {Id::InputLabel, Kind::Label, QT_TRANSLATE_NOOP("NodePanel", "&Input"), 255, 322, 90, 18},
        {Id::InputEdit, Kind::UpperEdit, "", 255, 340, 90, 22},
        {Id::ConnectionArrowIcon, Kind::Icon, "", 350, 339, 24, 24, controls::IconEndpointArrow},
        {Id::OutputLabel, Kind::Label, QT_TRANSLATE_NOOP("NodePanel", "&Output"), 378, 322, 90, 18},
        {Id::OutputEdit, Kind::UpperEdit, "", 378, 340, 90, 22},
        {Id::StateChangeCheck, Kind::Check, "", 480, 342, 18, 18},
        {Id::StateChangeIcon, Kind::Status, "", 500, 339, 24, 24, controls::IconStateChange,
         controls::IconStateChange},
        {Id::ThresholdEdit, Kind::DigitsEdit, "", 530, 340, 40, 22},
        {Id::ThresholdUnitLabel, Kind::Label, QT_TRANSLATE_NOOP("NodePanel", "%"), 574, 342, 20, 18},
        {Id::MaxPpmLabel, Kind::Label, QT_TRANSLATE_NOOP("NodePanel", "Max. &PPM"), 480, 322, 70, 18},
        {Id::MaxPpmEdit, Kind::DigitsEdit, "", 480, 340, 60, 22},
        {Id::OffsetLabel, Kind::Label, QT_TRANSLATE_NOOP("NodePanel", "Off&set"), 560, 322, 60, 18},
        {Id::OffsetCheck, Kind::Check, "", 560, 342, 18, 18},
        {Id::ConnectButton, Kind::Button, QT_TRANSLATE_NOOP("NodePanel", "&Connect"), 255, 380, 100, 28},
        {Id::ConnectionRemoveButton, Kind::Button, QT_TRANSLATE_NOOP("NodePanel", "&Remove"), 365, 380, 100,
         28},

        // Routing page
        {Id::RoutingTableLabel, Kind::Label, QT_TRANSLATE_NOOP("NodePanel", "Routing Table"), 20, 22, 100,
         18},
        {Id::PrimaryRadio, Kind::Radio, QT_TRANSLATE_NOOP("NodePanel", "&Primary"), 120, 20, 90, 22},
        {Id::SecondaryRadio, Kind::Radio, QT_TRANSLATE_NOOP("NodePanel", "S&econdary"), 210, 20, 110, 22},
        {Id::DestinationHeading, Kind::Label, QT_TRANSLATE_NOOP("NodePanel", "Destination"), 20, 48, 100, 18},
        {Id::RoutingHeading, Kind::Label, QT_TRANSLATE_NOOP("NodePanel", "Routing"), 160, 48, 100, 18},
        {Id::MetricHeading, Kind::Label, QT_TRANSLATE_NOOP("NodePanel", "Metric"), 280, 48, 60, 18},
        {Id::DestinationLabel, Kind::Label, QT_TRANSLATE_NOOP("NodePanel", "&Destination"), 370, 70, 100, 18},
        {Id::DestinationEdit, Kind::DigitsRightEdit, "", 480, 68, 60, 22},
        {Id::RoutingLabel, Kind::Label, QT_TRANSLATE_NOOP("NodePanel", "Ro&uting"), 370, 100, 100, 18},
        {Id::RepeaterNodeRadio, Kind::Radio, QT_TRANSLATE_NOOP("NodePanel", "&Repeater Node"), 370, 122, 130,
         22},
        {Id::RepeaterEdit, Kind::DigitsRightEdit, "", 510, 122, 50, 22},
        {Id::TelephoneRadio, Kind::Radio, QT_TRANSLATE_NOOP("NodePanel", "Tele&phone"), 370, 150, 130, 22},
        {Id::RouteAddButton, Kind::Button, QT_TRANSLATE_NOOP("NodePanel", "&Add"), 370, 440, 90, 28},
        {Id::RouteRemoveButton, Kind::Button, QT_TRANSLATE_NOOP("NodePanel", "&Remove"), 470, 440, 90, 28},

        // Modbus page
        {Id::RtuRadio, Kind::Radio, QT_TRANSLATE_NOOP("NodePanel", "&RTU"), 45, 55, 150, 22},
        {Id::AsciiRadio, Kind::Radio, QT_TRANSLATE_NOOP("NodePanel", "&ASCII"), 45, 82, 150, 22},
        {Id::EightBitRadio, Kind::Radio, QT_TRANSLATE_NOOP("NodePanel", "&Eight Bit"), 265, 55, 200, 22},
        {Id::SevenBitRadio, Kind::Radio, QT_TRANSLATE_NOOP("NodePanel", "&Seven Bit, plus ..."), 265, 82, 200,
         22},
        {Id::EvenParityRadio, Kind::Radio, QT_TRANSLATE_NOOP("NodePanel", "E&ven Parity"), 290, 108, 200, 22},
        {Id::OddParityRadio, Kind::Radio, QT_TRANSLATE_NOOP("NodePanel", "O&dd Parity"), 290, 132, 200, 22},
        {Id::MarkParityRadio, Kind::Radio, QT_TRANSLATE_NOOP("NodePanel", "Mar&k Parity"), 290, 156, 200, 22},
        {Id::SpaceParityRadio, Kind::Radio, QT_TRANSLATE_NOOP("NodePanel", "Spa&ce Parity"), 290, 180, 200,
         22},
        {Id::CheckParityCheck, Kind::Check, QT_TRANSLATE_NOOP("NodePanel", "C&heck Received Parity"), 265,
         210, 220, 22},

        // SMS page
        {Id::AlertModulesLabel, Kind::Label, QT_TRANSLATE_NOOP("NodePanel", "&Modules Available"), 20, 22,
         190, 18},
        {Id::AlertModuleTree, Kind::Tree, "", 20, 42, 190, 450},
        {Id::AlertsSetupLabel, Kind::Label, QT_TRANSLATE_NOOP("NodePanel", "&Alerts Setup"), 225, 22, 200,
         18},
        {Id::AlertRemoveButton, Kind::Button, QT_TRANSLATE_NOOP("NodePanel", "Remo&ve"), 225, 248, 80, 26},
        {Id::AlertUpButton, Kind::Button, QT_TRANSLATE_NOOP("NodePanel", "&Up"), 310, 248, 60, 26},
        {Id::AlertDownButton, Kind::Button, QT_TRANSLATE_NOOP("NodePanel", "Do&wn"), 375, 248, 60, 26},
        {Id::IfLabel, Kind::Label, QT_TRANSLATE_NOOP("NodePanel", "If"), 225, 294, 18, 18},
        {Id::AlertDirectionCombo, Kind::DropList, "", 245, 290, 75, 24},
        {Id::AlertEndpointEdit, Kind::UpperEdit, "", 325, 291, 55, 22},
        {Id::AnalogConditionCombo, Kind::DropList, "", 385, 290, 110, 24},
        {Id::DigitalConditionCombo, Kind::DropList, "", 385, 318, 110, 24},
        {Id::AlertLimitEdit, Kind::UpperEdit, "", 500, 291, 60, 22},
        {Id::AlertUnitCombo, Kind::DropList, "", 565, 290, 80, 24},
        {Id::HysteresisUnderLabel, Kind::Label,
         QT_TRANSLATE_NOOP("NodePanel", "Hysteresis: Reset when it goes under"), 225, 326, 240, 18},
        {Id::HysteresisOverLabel, Kind::Label,
         QT_TRANSLATE_NOOP("NodePanel", "Hysteresis: Reset when it goes over"), 225, 350, 240, 18},
        {Id::HysteresisEdit, Kind::UpperEdit, "", 470, 324, 60, 22},
        {Id::HysteresisUnitLabel, Kind::Label, "", 535, 326, 60, 18},
        {Id::AlertAddButton, Kind::Button, QT_TRANSLATE_NOOP("NodePanel", "&Add"), 600, 322, 80, 26},
        {Id::SendLabel, Kind::Label, QT_TRANSLATE_NOOP("NodePanel", "send"), 225, 364, 36, 18},
        {Id::SmsMessageSpinner, Kind::Spinner, "", 520, 362, 44, 22},
        {Id::SmsMessagePageText, Kind::ValueText, "", 570, 364, 28, 18},
        {Id::SmsMessageTotalText, Kind::ValueText, "", 600, 364, 60, 18},
        {Id::ToLabel, Kind::Label, QT_TRANSLATE_NOOP("NodePanel", "to"), 225, 462, 18, 18},
        {Id::SmsNumberIcon, Kind::Status, "", 245, 458, 24, 24, controls::IconTelephone,
         controls::IconTelephone},
        {Id::SmsNumberSpinner, Kind::Spinner, "", 480, 460, 44, 22},
        {Id::SmsNumberPageText, Kind::ValueText, "", 530, 462, 28, 18},

        // Dialup / Leased Line page
        {Id::DialupModulesLabel, Kind::Label, QT_TRANSLATE_NOOP("NodePanel", "&Modules Available"), 20, 22,
         200, 18},
        {Id::DialupModuleTree, Kind::Tree, "", 20, 42, 200, 450},
        {Id::DialupTypeCombo, Kind::DropList, "", 235, 40, 90, 24},
        {Id::DialupDirectionCombo, Kind::DropList, "", 330, 40, 75, 24},
        {Id::DialupLocalEdit, Kind::UpperEdit, "", 410, 41, 60, 22},
        {Id::DialupArrowIcon, Kind::Status, "", 474, 40, 24, 24, controls::IconEndpointArrow,
         controls::IconEndpointArrow},
        {Id::DialupRemoteEdit, Kind::UpperEdit, "", 502, 41, 70, 22},
        {Id::DialupAddButton, Kind::Button, QT_TRANSLATE_NOOP("NodePanel", "+"), 576, 40, 30, 24},
        {Id::DialupRemoveButton, Kind::Button, QT_TRANSLATE_NOOP("NodePanel", "&Remove"), 610, 40, 70, 24},
        {Id::DialupIntervalIcon, Kind::Status, "", 235, 72, 24, 24, controls::IconInterval,
         controls::IconInterval},
        {Id::DialupIntervalCheck, Kind::Check, "", 262, 76, 18, 18},
        {Id::DialupIntervalEdit, Kind::Edit, "", 282, 74, 50, 22},
        {Id::DialupIntervalUnitLabel, Kind::Label, QT_TRANSLATE_NOOP("NodePanel", "mn"), 336, 77, 24, 18},
        {Id::DialupStateChangeIcon, Kind::Status, "", 370, 72, 24, 24, controls::IconDialStateChange,
         controls::IconInterval},
        {Id::DialupStateChangeCheck, Kind::Check, "", 397, 76, 18, 18},
        {Id::DialupThresholdEdit, Kind::DigitsEdit, "", 417, 74, 40, 22},
        {Id::DialupPercentLabel, Kind::Label, QT_TRANSLATE_NOOP("NodePanel", "%"), 461, 77, 16, 18},
        {Id::DialupPpmLabel, Kind::Label, QT_TRANSLATE_NOOP("NodePanel", "&PPM"), 490, 77, 36, 18},
        {Id::DialupPpmEdit, Kind::DigitsEdit, "", 528, 74, 50, 22},
        {Id::DialupOffset4mALabel, Kind::Label, QT_TRANSLATE_NOOP("NodePanel", "4&mA"), 590, 77, 36, 18},
        {Id::DialupOffset4mACheck, Kind::Check, "", 628, 76, 18, 18},
        {Id::DialupConnectionsMadeLabel, Kind::Label, QT_TRANSLATE_NOOP("NodePanel", "Connec&tions Made"),
         235, 110, 200, 18},

        // Telephone group, placed relative to its frame Id::TelephoneGroupFrame at (0, 0)
        {Id::TelephoneNumberLabel, Kind::Label, QT_TRANSLATE_NOOP("NodePanel", "Telephone &Number"), 10, 20,
         170, 18},
        {Id::TelephoneSpinner, Kind::Spinner, "", 186, 38, 44, 24},
        {Id::TelephonePageText, Kind::ValueText, "", 232, 42, 16, 18},
        {Id::RedialAttemptsLabel, Kind::Label, QT_TRANSLATE_NOOP("NodePanel", "Re&dial"), 10, 78, 90, 18},
        {Id::RedialAttemptsEdit, Kind::Edit, "", 104, 76, 40, 22},
        {Id::RedialIntervalLabel, Kind::Label, QT_TRANSLATE_NOOP("NodePanel", "Redial &Interval"), 10, 108,
         94, 18},
        {Id::RedialIntervalEdit, Kind::Edit, "", 104, 106, 45, 22},
        {Id::RedialIntervalUnitLabel, Kind::Label, QT_TRANSLATE_NOOP("NodePanel", "seconds"), 152, 108, 54,
         18},
        {Id::TelephoneIcon, Kind::Status, "", 206, 72, 40, 40, controls::IconTelephoneOff,
         controls::IconTelephone},
        {Id::LeasedLineIcon, Kind::Status, "", 206, 72, 40, 40, controls::IconLeasedLineOff,
         controls::IconLeasedLine},
    };
    return specs;
}

const std::vector<std::pair<Id, const char*>>& accessibleNames() {
    static const std::vector<std::pair<Id, const char*>> names = {
        {Id::StateChangeCheck, QT_TRANSLATE_NOOP("NodePanel", "Transmit on State Change")},
        {Id::ThresholdEdit, QT_TRANSLATE_NOOP("NodePanel", "State Change Threshold in percent")},
        {Id::ConnectionListBox, QT_TRANSLATE_NOOP("NodePanel", "Connections list")},
        {Id::PrimaryRoutingList, QT_TRANSLATE_NOOP("NodePanel", "Primary Routing Table")},
        {Id::SecondaryRoutingList, QT_TRANSLATE_NOOP("NodePanel", "Secondary Routing Table")},
        {Id::RepeaterEdit, QT_TRANSLATE_NOOP("NodePanel", "Repeater Node Number")},
        {Id::AlertListBox, QT_TRANSLATE_NOOP("NodePanel", "Alerts list")},
        {Id::AlertDirectionCombo, QT_TRANSLATE_NOOP("NodePanel", "Alert on an Input or an Output")},
        {Id::AlertEndpointEdit, QT_TRANSLATE_NOOP("NodePanel", "Alert Endpoint")},
        {Id::AnalogConditionCombo, QT_TRANSLATE_NOOP("NodePanel", "Alert Condition")},
        {Id::DigitalConditionCombo, QT_TRANSLATE_NOOP("NodePanel", "Alert Condition")},
        {Id::AlertLimitEdit, QT_TRANSLATE_NOOP("NodePanel", "Alert Limit")},
        {Id::AlertUnitCombo, QT_TRANSLATE_NOOP("NodePanel", "Alert Unit")},
        {Id::HysteresisEdit, QT_TRANSLATE_NOOP("NodePanel", "Hysteresis")},
        {Id::SmsMessageEdit, QT_TRANSLATE_NOOP("NodePanel", "SMS Message Text")},
        {Id::SmsNumberEdit, QT_TRANSLATE_NOOP("NodePanel", "SMS Telephone Number")},
        {Id::SmsMessageSpinner, QT_TRANSLATE_NOOP("NodePanel", "Previous Message|Next Message")},
        {Id::SmsNumberSpinner,
         QT_TRANSLATE_NOOP("NodePanel", "Previous SMS Telephone Number|Next SMS Telephone Number")},
        {Id::DialupTypeCombo, QT_TRANSLATE_NOOP("NodePanel", "Primary or Secondary Connection")},
        {Id::DialupDirectionCombo, QT_TRANSLATE_NOOP("NodePanel", "Local Input or Output")},
        {Id::DialupLocalEdit, QT_TRANSLATE_NOOP("NodePanel", "Local Endpoint")},
        {Id::DialupRemoteEdit, QT_TRANSLATE_NOOP("NodePanel", "Remote Endpoint")},
        {Id::DialupAddButton, QT_TRANSLATE_NOOP("NodePanel", "Add Dialup Connection")},
        {Id::DialupIntervalCheck, QT_TRANSLATE_NOOP("NodePanel", "Transmit on Interval")},
        {Id::DialupIntervalEdit, QT_TRANSLATE_NOOP("NodePanel", "Transmission Interval")},
        {Id::DialupStateChangeCheck, QT_TRANSLATE_NOOP("NodePanel", "Transmit on State Change")},
        {Id::DialupThresholdEdit, QT_TRANSLATE_NOOP("NodePanel", "State Change Threshold in percent")},
        {Id::DialupListBox, QT_TRANSLATE_NOOP("NodePanel", "Dialup Connections list")},
        {Id::TelephoneSpinner,
         QT_TRANSLATE_NOOP("NodePanel", "Previous Telephone Number|Next Telephone Number")},
        {Id::TabStrip, QT_TRANSLATE_NOOP("NodePanel", "Pages")},
    };
    return names;
}

// Labels whose mnemonic moves the focus to the control beside them.
const std::vector<std::pair<Id, Id>>& labelBuddies() {
    // Some targets, such as ConnectionListBox, AlertListBox, DialupListBox and
    // TelephoneNumberEdit, have no row in templateControls, so the pairs can be resolved only
    // after those controls exist as well. Each template label written with an ampersand has a pair
    // here. A QLabel treats the ampersand as a mnemonic only when it has a buddy, so a new label
    // with one needs a pair too. Check boxes without text, such as OffsetCheck, get their keyboard
    // access from the label in this way.
    static const std::vector<std::pair<Id, Id>> pairs = {
        {Id::NetworkNameLabel, Id::NetworkNameEdit},
        {Id::NodeNumberLabel, Id::NodeNumberEdit},
        {Id::ChannelLabel, Id::ChannelEdit},
        {Id::TransmitPowerLabel, Id::TransmitPowerCombo},
        {Id::TransmitIntervalLabel, Id::TransmitIntervalEdit},
        {Id::MaxRetriesLabel, Id::MaxRetriesEdit},
        {Id::AlarmDelayLabel, Id::AlarmDelayEdit},
        {Id::PreTransmitOnTimeLabel, Id::PreTransmitOnTimeEdit},
        {Id::ConnectionModulesLabel, Id::ConnectionModuleTree},
        {Id::ConnectionsMadeLabel, Id::ConnectionListBox},
        {Id::InputLabel, Id::InputEdit},
        {Id::OutputLabel, Id::OutputEdit},
        {Id::MaxPpmLabel, Id::MaxPpmEdit},
        {Id::OffsetLabel, Id::OffsetCheck},
        {Id::DestinationLabel, Id::DestinationEdit},
        {Id::RoutingLabel, Id::RepeaterNodeRadio},
        {Id::RoutingTableLabel, Id::PrimaryRadio},
        {Id::AlertModulesLabel, Id::AlertModuleTree},
        {Id::AlertsSetupLabel, Id::AlertListBox},
        {Id::DialupModulesLabel, Id::DialupModuleTree},
        {Id::DialupConnectionsMadeLabel, Id::DialupListBox},
        {Id::DialupPpmLabel, Id::DialupPpmEdit},
        {Id::DialupOffset4mALabel, Id::DialupOffset4mACheck},
        {Id::TelephoneNumberLabel, Id::TelephoneNumberEdit},
        {Id::RedialAttemptsLabel, Id::RedialAttemptsEdit},
        {Id::RedialIntervalLabel, Id::RedialIntervalEdit},
    };
    return pairs;
}

QString panelText(const char* text) {
    return QCoreApplication::translate(kPanelContext, text);
}

QString pageLabel(const PageInfo& page, bool leasedLine) {
    return panelText(leasedLine ? page.leasedLineLabel : page.label);
}

int pageOfLabel(const char* label) {
    for (int page = kNetworkPage; page <= kPageCount; ++page) {
        const PageInfo& info = pageTable()[static_cast<std::size_t>(page - 1)];
        if (std::strcmp(label, info.label) == 0 || std::strcmp(label, info.leasedLineLabel) == 0) return page;
    }
    return kNoPage;
}

} // namespace olk::editor
