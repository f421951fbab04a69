// A maximal configuration entered from an empty editor through the pages' own controls alone (typing,
// clicks, the spinners, Connect, Add and "+") collects to the record of examples/maximal.olc, field by
// field, with the two kinds of entry that no page can make written the nearest way a page can.
#include <cstring>
#include <string>

#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include "editor/NodePanelDialog.h"
#include "editor/PagedEdit.h"
#include "nodeconf/AlertOps.h"
#include "nodeconf/ConfigCompare.h"
#include "nodeconf/ConfigFile.h"
#include "nodeconf/ConnectionOps.h"
#include "nodeconf/DialupOps.h"
#include "nodeconf/Endpoint.h"
#include "rules/AlertRules.h"
#include "rules/DialupRules.h"
#include "support/DialogFixtures.h"
#include "support/TestConfigs.h"

using olk::editor::NodePanelDialog;
using olk::editor::PagedEdit;
using olk::nodeconf::NodeConfig;
using olk::test::Id;

namespace {

/// The example file's record, with the entries that the pages cannot make as a page makes the nearest:
/// Connect always sends on the interval too, and a dialup connection cannot start at a status output.
NodeConfig enterableMaximal() {
    // The record starts zeroed because a failed load is only reported here: gtest's ASSERT macros
    // return without a value and so cannot be used in a function that returns a NodeConfig. The
    // count checks at the start of the test then stop a record that was not filled.
    NodeConfig c{};
    EXPECT_EQ(olk::nodeconf::loadConfigFile(OLK_SOURCE_DIR "/examples/maximal.olc", c), 0);
    for (int i = 0; i < c.connectionCount; ++i)
        olk::nodeconf::setOnInterval(c.connections[i], true);
    // An upper case origin letter is entered as "Output" and a lower case one as "Input", so
    // turning 'S' into 's' moves the entry to the Input direction and leaves card and channel as
    // they were.
    for (int i = 0; i < c.dialupCount; ++i)
        if (c.dialups[i].dialOriginType == 'S') c.dialups[i].dialOriginType = 's';
    return c;
}

/// Drives the dialog as a user does: each step through a control of the page shown.
class Driver {
  public:
    // Only a reference is kept, so the dialog must outlive the driver.
    explicit Driver(NodePanelDialog& dialog) : d(dialog) {}

    // Replaces the whole text in one step. A failed ASSERT in this and the other steps returns
    // from that step alone, so the entry goes on and later failures may follow from the first.
    void type(Id id, const std::string& text) {
        auto* e = qobject_cast<QLineEdit*>(d.control(id));
        ASSERT_NE(e, nullptr) << id;
        e->setText(QString::fromStdString(text));
    }
    // The selection makes the first key replace what the current page holds. An empty text sends
    // no key at all and so leaves the page unchanged.
    void typeInto(PagedEdit* edit, const char* text) {
        edit->selectAll();
        QTest::keyClicks(edit, QString::fromLatin1(text));
    }
    void click(Id id) { olk::test::click(d, id); }
    // A click toggles the box, so it is sent only when the state differs. This lets a loop ask for
    // the wanted state on each row without knowing what the previous row left behind.
    void check(Id id, bool on) {
        if (olk::test::isChecked(d, id) != on) click(id);
    }
    void choose(Id id, const std::string& item) {
        auto* c = qobject_cast<QComboBox*>(d.control(id));
        // The search is exact and case-sensitive and gives -1 for an unknown item, so a changed
        // item text fails here by name instead of clearing the combo box.
        const int index = c->findText(QString::fromStdString(item));
        ASSERT_GE(index, 0) << id << " " << item;
        c->setCurrentIndex(index);
    }
    /// Steps the spinner until the paged edit shows the page.
    void turnTo(Id spinner, Id edit, int page) {
        auto* pages = qobject_cast<PagedEdit*>(d.control(edit));
        auto* next = d.control(spinner)->findChild<QToolButton*>(QStringLiteral("next"));
        auto* previous = d.control(spinner)->findChild<QToolButton*>(QStringLiteral("previous"));
        // Goes one page per click in the direction of the target: from page 1 to page 3 takes two
        // clicks on "next". The limit of 64 clicks ends the loop if the page stops moving, and the
        // check after it then reports the spinner.
        for (int guard = 0; pages->pageNumber() != page && guard < 64; ++guard)
            (pages->pageNumber() < page ? next : previous)->click();
        ASSERT_EQ(pages->pageNumber(), page) << spinner;
    }

    NodePanelDialog& d;
};

// Gives the text form that the endpoint fields take, such as "5D2.3" for node 5, letter D, card 2,
// channel 3.
std::string endpoint(int node, char letter, int card, int channel) {
    return olk::nodeconf::formatEndpoint(olk::nodeconf::Endpoint{node, letter, card, channel});
}

// The texts are looked up in the unit combo box by exact match, so they must stay equal to its
// items.
const char* unitText(int unit) {
    switch (unit) {
    case 1:
        return "mA";
    case 2:
        return "V";
    case 3:
        return "% FSD";
    default:
        return "/4096";
    }
}

// The Modbus choices, the 24h interval, the licence and the modem are fixed here rather than read
// from the record. If the example file changes in one of these, this function must change with it,
// or the final comparison fails.
void enterNetwork(Driver& u, const NodeConfig& c) {
    u.click(Id::UhfRadioCheck);
    u.d.showPage(olk::editor::kModbusPage);
    u.click(Id::RtuRadio);
    // Seven bits come before the parity, because the parity choice is only open with that
    // character size.
    u.click(Id::SevenBitRadio);
    u.click(Id::OddParityRadio);
    u.check(Id::CheckParityCheck, true);
    u.d.showPage(olk::editor::kNetworkPage);
    u.type(Id::NetworkNameEdit, c.networkName);
    u.type(Id::NodeNumberEdit, std::to_string(c.nodeNumber));
    u.type(Id::ChannelEdit, std::to_string(c.channel));
    // The power is written as text into the editable combo box, so it need not be one of the
    // listed values.
    qobject_cast<QComboBox*>(u.d.control(Id::TransmitPowerCombo))
        ->setEditText(QString::number(c.transmitPower));
    u.type(Id::TransmitIntervalEdit, "24h"); // Maximum Retries follows to 9
    u.click(Id::LowPowerTransmitterCheck);   // the Alarm Delay is then not used
    // In the record -1 stands for a receiver that is not low-power; other values tick the box.
    u.check(Id::LowPowerReceiverCheck, c.lowPowerReceiver != -1);
    u.type(Id::PreTransmitOnTimeEdit, std::to_string(c.preTransmitOnTime));
    u.click(Id::UnlicencedRadio);
    u.click(Id::DialupGsmModemCheck);
}

void enterConnections(Driver& u, const NodeConfig& c) {
    u.d.showPage(olk::editor::kConnectionsPage);
    for (int i = 0; i < c.connectionCount; ++i) {
        const auto& e = c.connections[i];
        // Node 0 is passed for the input because it is an endpoint of this node itself; only the
        // output carries a node number from the record.
        u.type(Id::InputEdit, endpoint(0, e.originType, e.originCard, e.originChannel));
        u.type(Id::OutputEdit, endpoint(e.destNode, e.destType, e.destCard, e.destChannel));
        u.check(Id::StateChangeCheck, olk::nodeconf::hasStateChange(e));
        u.type(Id::ThresholdEdit, std::to_string(e.threshold));
        // One record field serves two edits: with a mode other than 0 the threshold is also the
        // maximum PPM. A threshold of 5 in mode 0 goes into the threshold field alone.
        if (e.mode != 0) {
            u.type(Id::MaxPpmEdit, std::to_string(e.threshold));
            u.check(Id::OffsetCheck, e.mode == olk::nodeconf::ModePulseRateOffset);
        }
        u.click(Id::ConnectButton);
    }
}

// Fills one of the two routing tables; the radio button passed as the last argument decides which
// one the Add button writes to, so it is clicked before the first route.
void enterRoutes(Driver& u, const olk::nodeconf::RouteEntry* routes, int count, Id table) {
    u.d.showPage(olk::editor::kRoutingPage);
    u.click(table);
    for (int i = 0; i < count; ++i) {
        const auto r = routes[i];
        u.type(Id::DestinationEdit, std::to_string(olk::nodeconf::routeDestNode(r)));
        // The "via" value has two readings: for a line route it is the page of a telephone number,
        // otherwise the number of the repeater node. The numbers themselves are typed later, on
        // the Dialup page, so a route refers to a page that is still blank.
        if (olk::nodeconf::isLineRoute(r)) {
            u.click(Id::TelephoneRadio);
            u.turnTo(Id::TelephoneSpinner, Id::TelephoneNumberEdit,
                     static_cast<int>(olk::nodeconf::routeVia(r)));
        } else {
            u.click(Id::RepeaterNodeRadio);
            u.type(Id::RepeaterEdit, std::to_string(olk::nodeconf::routeVia(r)));
        }
        u.click(Id::RouteAddButton);
    }
}

void enterDialups(Driver& u, const NodeConfig& c) {
    u.d.showPage(olk::editor::kDialupPage);
    u.choose(Id::DialupTypeCombo, "Primary");
    // The array counts from 0 and the pages from 1, so the first number goes to page 1. They are
    // filled before the connections, which refer to them by page.
    for (int i = 0; i < olk::nodeconf::kDialupNumberCount; ++i) {
        u.turnTo(Id::TelephoneSpinner, Id::TelephoneNumberEdit, i + 1);
        u.typeInto(qobject_cast<PagedEdit*>(u.d.control(Id::TelephoneNumberEdit)), c.dialupNumbers[i]);
    }
    u.type(Id::RedialAttemptsEdit, std::to_string(c.redialAttempts));
    u.type(Id::RedialIntervalEdit, std::to_string(c.redialInterval));
    // The order of the record must be kept: a secondary connection joins the selected primary one,
    // so it has to be added after its own primary and before the next.
    for (int i = 0; i < c.dialupCount; ++i) {
        const auto& e = c.dialups[i];
        const bool secondary = olk::nodeconf::isDialSecondary(e);
        u.choose(Id::DialupTypeCombo, secondary ? "Secondary" : "Primary");
        u.choose(Id::DialupDirectionCombo,
                 std::isupper(static_cast<unsigned char>(e.dialOriginType)) ? "Output" : "Input");
        u.type(Id::DialupLocalEdit,
               olk::nodeconf::formatEndpoint(e.dialOriginType, e.dialOriginCard, e.dialOriginChannel));
        u.type(Id::DialupRemoteEdit,
               endpoint(e.dialDestNode, e.dialDestType, e.dialDestCard, e.dialDestChannel));
        // Interval, triggers and telephone number are entered for primary connections only; the
        // page hides the interval field for a secondary one.
        if (!secondary) {
            u.check(Id::DialupIntervalCheck, e.dialInterval != 0);
            u.type(Id::DialupIntervalEdit, olk::rules::dialupIntervalText(e.dialInterval));
            const bool pulseRate = olk::nodeconf::hasDialPulseRate(e);
            // The two trigger kinds exclude each other here: the state change box is set only
            // without a pulse rate, the 4 mA offset box only with one, after the rate has been
            // typed.
            if (!pulseRate) u.check(Id::DialupStateChangeCheck, olk::nodeconf::hasDialStateChange(e));
            u.type(Id::DialupThresholdEdit, std::to_string(e.dialThreshold));
            u.type(Id::DialupPpmEdit, std::to_string(e.dialPulseRate));
            if (pulseRate) u.check(Id::DialupOffset4mACheck, olk::nodeconf::hasDialOffset4mA(e));
            u.turnTo(Id::TelephoneSpinner, Id::TelephoneNumberEdit, e.dialNumber);
        }
        u.click(Id::DialupAddButton);
    }
}

void enterAlerts(Driver& u, const NodeConfig& c) {
    u.d.showPage(olk::editor::kSmsPage);
    for (int i = 0; i < olk::nodeconf::kSmsMessageCount; ++i) {
        u.turnTo(Id::SmsMessageSpinner, Id::SmsMessageEdit, i + 1);
        u.typeInto(qobject_cast<PagedEdit*>(u.d.control(Id::SmsMessageEdit)), c.smsMessages[i]);
    }
    for (int i = 0; i < olk::nodeconf::kSmsNumberCount; ++i) {
        u.turnTo(Id::SmsNumberSpinner, Id::SmsNumberEdit, i + 1);
        u.typeInto(qobject_cast<PagedEdit*>(u.d.control(Id::SmsNumberEdit)), c.smsNumbers[i]);
    }
    for (int i = 0; i < c.alertCount; ++i) {
        const auto& a = c.alerts[i];
        const char letter = olk::nodeconf::alertPointType(a);
        u.choose(Id::AlertDirectionCombo,
                 std::isupper(static_cast<unsigned char>(letter)) ? "Output" : "Input");
        u.type(Id::AlertEndpointEdit, olk::nodeconf::formatEndpoint(letter, olk::nodeconf::alertPointCard(a),
                                                                    olk::nodeconf::alertPointChannel(a)));
        const std::string condition(olk::nodeconf::alertConditionText(olk::nodeconf::alertCondition(a)));
        // Both 'A' and 'a' are analog, since the case only tells the direction. Analog alerts take
        // a limit, unit and hysteresis; other letters take a digital condition alone.
        if (std::toupper(static_cast<unsigned char>(letter)) == 'A') {
            const int unit = olk::nodeconf::alertUnit(a);
            u.choose(Id::AnalogConditionCombo, condition);
            u.choose(Id::AlertUnitCombo, unitText(unit));
            u.type(Id::AlertLimitEdit,
                   olk::rules::alertValueText(std::to_string(olk::nodeconf::alertLimit(a)), unit <= 3));
            // A hysteresis of -1 means none and is entered as an empty text, which also clears
            // what the previous alert left in the field.
            const int hysteresis = olk::nodeconf::alertHysteresis(a);
            u.type(Id::HysteresisEdit,
                   hysteresis == -1 ? std::string()
                                    : olk::rules::alertValueText(std::to_string(hysteresis), unit <= 3));
        } else {
            u.choose(Id::DigitalConditionCombo, condition);
        }
        // An alert holds page numbers rather than texts, so both spinners must stand on its pages
        // when Add is clicked.
        u.turnTo(Id::SmsMessageSpinner, Id::SmsMessageEdit, olk::nodeconf::alertMessagePage(a));
        u.turnTo(Id::SmsNumberSpinner, Id::SmsNumberEdit, olk::nodeconf::alertNumberPage(a));
        u.click(Id::AlertAddButton);
    }
}

} // namespace

TEST(MaximalEntry, everyTableFilledThroughThePages_collectsToTheExampleRecord) {
    const NodeConfig expected = enterableMaximal();
    // These checks make sure that the example really fills the tables; with a shorter file the
    // test would pass without reaching the limits.
    ASSERT_EQ(expected.connectionCount, olk::nodeconf::kMaxConnections);
    ASSERT_EQ(expected.primaryRouteCount + expected.secondaryRouteCount, 256);
    ASSERT_EQ(expected.alertCount, olk::nodeconf::kMaxAlerts);
    ASSERT_EQ(expected.dialupCount, olk::nodeconf::kMaxDialups);

    NodePanelDialog d;
    int refusals = 0;
    // Both seams turn a refusal into a test failure that shows its text and lets the entry go on.
    // Their parameters differ in order: the error function gets the text first, the message
    // function gets it second.
    d.setErrorFunction([&refusals](const QString& text, const QString&, int) {
        ++refusals;
        ADD_FAILURE() << text.toStdString();
    });
    d.setMessageFunction([&refusals](const QString&, const QString& text, olk::editor::MessageIcon) {
        ++refusals;
        ADD_FAILURE() << text.toStdString();
    });
    Driver u(d);
    // The network settings go first because they switch on the radio and the modem.
    enterNetwork(u, expected);
    enterConnections(u, expected);
    enterRoutes(u, expected.primaryRoutes, expected.primaryRouteCount, Id::PrimaryRadio);
    enterRoutes(u, expected.secondaryRoutes, expected.secondaryRouteCount, Id::SecondaryRadio);
    enterDialups(u, expected);
    enterAlerts(u, expected);
    EXPECT_EQ(refusals, 0);

    NodeConfig collected{};
    ASSERT_EQ(d.collectConfig(collected), 0);
    olk::nodeconf::CompareOptions options;
    options.ignoreDerivedFields = true; // the file does not carry the counts the editor derives
    std::string differences;
    // The differences are joined into one string, so a single failure lists each field that
    // differs.
    for (const auto& difference : olk::nodeconf::compareConfigs(expected, collected, options))
        differences += olk::nodeconf::formatDifference(difference) + "\n";
    EXPECT_EQ(differences, "");
    // And byte for byte, once the counts the editor derives are filled in.
    NodeConfig whole = expected;
    olk::test::updateStringTableCounts(whole);
    // The licence field follows from the interface flags: 0 when the Unlicensed bit is set, 1
    // otherwise.
    whole.licensed = (whole.interfaceFlags & olk::nodeconf::Unlicensed) ? 0 : 1;
    EXPECT_TRUE(whole == collected);
}
