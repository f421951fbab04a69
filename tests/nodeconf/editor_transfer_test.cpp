// The editor transfer: a record shown in the editor state and collected again comes back the
// same; collecting checks the fields in their order and reports the first problem.
#include <algorithm>
#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "nodeconf/ConnectionOps.h"
#include "nodeconf/DialupOps.h"
#include "nodeconf/EditorTransfer.h"
#include "nodeconf/ErrorCode.h"
#include "support/TestConfigs.h"

namespace olk::nodeconf {
namespace {

using Id = PanelControlId;

// The maximal record with its alarm delay as a low-power node has it: the field is disabled
// while a low-power option is on, so it collects as -1.
NodeConfig fullConfig() {
    NodeConfig c = test::maximalConfig();
    c.alarmDelay = -1;
    return c;
}

ErrorCode collect(const EditorState& state, NodeConfig& out) {
    // Clearing the record first keeps values from an earlier call out of the comparison, so a
    // field that collectConfig fails to write shows up as a difference. The result is 0 on
    // success.
    out = NodeConfig{};
    return collectConfig(state, out);
}

TEST(EditorTransfer, maximalConfiguration_showThenCollect_givesTheSameRecord) {
    const NodeConfig original = fullConfig();
    const EditorState state = showConfig(original);
    // Both tables are full here: 192 connections is the most that collecting accepts, and the "193
    // connections" case below goes one over by adding a single entry to this same state.
    EXPECT_EQ(state.connections.count(), 192);
    EXPECT_EQ(state.dialups.count(), 128);

    NodeConfig back{};
    // A failed ASSERT leaves the test, so the comparisons below never run on a partly collected
    // record. The second collect call is evaluated only on failure, when gtest builds the message.
    ASSERT_EQ(collect(state, back), 0) << errorText(collect(state, back));
    EXPECT_TRUE(back == original);
    // Field by field where it matters most, so that a difference names itself.
    EXPECT_EQ(0, std::memcmp(back.connections, original.connections, sizeof back.connections));
    EXPECT_EQ(0, std::memcmp(back.alerts, original.alerts, sizeof back.alerts));
    EXPECT_EQ(0, std::memcmp(back.dialups, original.dialups, sizeof back.dialups));
    EXPECT_EQ(back.smsMessageBytes, original.smsMessageBytes);

    // Whatever the record held before, the slots behind the counts come back zero.
    NodeConfig dirty;
    // Filling with 0xAB makes leftovers visible. The call below goes to collectConfig directly
    // because the collect helper would zero the record first and hide them.
    std::memset(static_cast<void*>(&dirty), 0xAB, sizeof dirty);
    ASSERT_EQ(collectConfig(state, dirty), 0);
    EXPECT_TRUE(dirty == original);
}

TEST(EditorTransfer, otherInterfaceChoices_roundTripToo) {
    // Each change is a lambda without captures, which converts to a plain function pointer. It
    // edits a fresh fullConfig, so the cases do not build on each other.
    struct Case {
        const char* name;
        void (*change)(NodeConfig&);
    };
    const Case cases[] = {
        {"radio without low power keeps its alarm delay",
         [](NodeConfig& c) {
             c.preTransmitOnTime = -1;
             c.lowPowerReceiver = -1;
             // Two days in seconds (2 * 86400), the longest delay that is accepted. It can be set
             // only because both low-power options are switched off above; 172830 is refused in a
             // later test.
             c.alarmDelay = 172800;
         }},
        {"licenced leased line, ASCII, even parity",
         [](NodeConfig& c) {
             // The flags are assigned, not added to, so whatever fullConfig had set there is
             // replaced.
             c.interfaceFlags = LeasedLine;
             c.licensed = 1;
             c.highwayEncoding = 'A';
             c.highwayDataBits = 8;
             c.highwayParity = 'E';
             c.highwayCheckParity = 0;
         }},
        {"no radio, no modem, nothing optional",
         [](NodeConfig& c) {
             c.interfaceFlags = NoRadio | NoModem;
             c.licensed = 1;
             // Without a radio these fields are shown empty, and an empty field collects as -1, so
             // -1 is the value that survives the round trip.
             c.channel = c.transmitPower = c.maxRetries = c.transmitInterval = -1;
             c.alarmDelay = -1;
             c.preTransmitOnTime = 0; // allowed without an interval
             c.redialAttempts = c.redialInterval = -1;
             // Setting the count to 0 is not enough: collecting leaves the slots behind the count
             // cleared, so old entries left in the original would make the two records differ.
             c.dialupCount = 0;
             for (DialupConnection& d : c.dialups)
                 d = DialupConnection{};
             c.highwayParity = 'M';
         }},
        {"space parity, low-power receiver only",
         [](NodeConfig& c) {
             c.highwayParity = 'S';
             // The receiver option stays on, so the alarm delay remains -1 as fullConfig set it.
             // One low-power option is enough to disable that field.
             c.preTransmitOnTime = -1;
         }},
    };
    for (const Case& k : cases) {
        NodeConfig original = fullConfig();
        k.change(original);
        NodeConfig back{};
        const ErrorCode code = collect(showConfig(original), back);
        EXPECT_EQ(code, 0) << k.name << ": " << errorText(code);
        EXPECT_TRUE(back == original) << k.name;
        EXPECT_EQ(back.alarmDelay, original.alarmDelay) << k.name;
        EXPECT_EQ(back.preTransmitOnTime, original.preTransmitOnTime) << k.name;
        EXPECT_EQ(back.interfaceFlags, original.interfaceFlags) << k.name;
        EXPECT_EQ(back.lastDialupNumber, original.lastDialupNumber) << k.name;
    }
}

TEST(EditorTransfer, connections_areCollectedInListOrderAndUnusableOnesDropped) {
    NodeConfig c = fullConfig();
    // Reverse the table and add an invalid entry and one from another node.
    std::reverse(c.connections, c.connections + c.connectionCount);
    // Entries 5 and 6 are overwritten in place, so the count stays 192 and both unusable ones sit
    // in the middle of the table rather than at its end.
    c.connections[5] = ConnectionEntry{};
    c.connections[6].originNode = 9;
    NodeConfig back{};
    ASSERT_EQ(collect(showConfig(c), back), 0);
    // 192 entries less the two unusable ones.
    EXPECT_EQ(back.connectionCount, 190);
    // Comparing each entry with its predecessor proves the order of the whole list. The table went
    // in reversed, so the order cannot simply have been carried over from the record.
    for (int i = 1; i < back.connectionCount; ++i)
        EXPECT_TRUE(connectionLess(back.connections[i - 1], back.connections[i])) << i;
}

TEST(EditorTransfer, showConfig_putsEachFieldsTextIntoItsControl) {
    NodeConfig c = fullConfig();
    c.preTransmitOnTime = -1;
    c.lowPowerReceiver = -1;
    c.alarmDelay = 14400;
    c.transmitInterval = 5400;
    // Seven characters, two more than the editor shows. The name is cut to "ABCDE" on show and
    // therefore collects as "ABCDE": this is a record that does not come back unchanged.
    std::strcpy(c.networkName, "ABCDEFG");
    const EditorState s = showConfig(c);
    EXPECT_EQ(s.text(Id::NetworkNameEdit), "ABCDE");
    // 5400 s is 1 h and 30 min, and the minutes are written without a unit. The alarm delay below
    // uses a different form: 14400 s / 60 = 240.
    EXPECT_EQ(s.text(Id::TransmitIntervalEdit), "1h30");
    EXPECT_EQ(s.text(Id::AlarmDelayEdit), "240") << "whole minutes";
    EXPECT_EQ(s.text(Id::PreTransmitOnTimeEdit), "0");
    EXPECT_FALSE(s.isChecked(Id::LowPowerTransmitterCheck));
    EXPECT_TRUE(s.isChecked(Id::UnlicencedRadio));
    EXPECT_FALSE(s.isChecked(Id::LicencedRadio));
    EXPECT_TRUE(s.isChecked(Id::DialupGsmModemCheck));
    EXPECT_EQ(s.text(Id::RedialAttemptsEdit), "9");

    NodeConfig back{};
    ASSERT_EQ(collect(s, back), 0);
    EXPECT_STREQ(back.networkName, "ABCDE");
    EXPECT_EQ(back.alarmDelay, 14400);
    EXPECT_EQ(back.transmitInterval, 5400);
}

TEST(EditorTransfer, unsetValues_showEmptyAndCollectAsMinusOne) {
    NodeConfig c = fullConfig();
    c.interfaceFlags = NoRadio | NoModem;
    c.channel = c.transmitPower = c.maxRetries = c.transmitInterval = -1;
    c.alarmDelay = -1;
    c.preTransmitOnTime = -1;
    c.redialAttempts = c.redialInterval = -1;
    c.dialupCount = 0;
    const EditorState s = showConfig(c);
    // The pre-transmit time is left out of this list because its unset value is shown as "0", not
    // as an empty text. It still collects as -1 below.
    for (Id id : {Id::ChannelEdit, Id::TransmitPowerCombo, Id::MaxRetriesEdit, Id::TransmitIntervalEdit,
                  Id::AlarmDelayEdit, Id::RedialAttemptsEdit, Id::RedialIntervalEdit})
        EXPECT_EQ(s.text(id), "") << static_cast<int>(id);
    NodeConfig back{};
    ASSERT_EQ(collect(s, back), 0);
    EXPECT_EQ(back.channel, -1);
    EXPECT_EQ(back.transmitPower, -1);
    EXPECT_EQ(back.maxRetries, -1);
    EXPECT_EQ(back.transmitInterval, -1);
    EXPECT_EQ(back.preTransmitOnTime, -1);
    EXPECT_EQ(back.redialAttempts, -1);
}

TEST(EditorTransfer, alarmDelayNotAWholeMinute_isShownWithItsSecondsAndRefused) {
    NodeConfig c = fullConfig();
    c.preTransmitOnTime = -1;
    c.lowPowerReceiver = -1;
    // 48 * 3600 + 30, so the value breaks two rules at once: it is over two days and not a whole
    // minute. The expected code shows that the upper limit is checked before the whole minutes.
    c.alarmDelay = 172830;
    const EditorState s = showConfig(c);
    EXPECT_EQ(s.text(Id::AlarmDelayEdit), "48h0m30s");
    NodeConfig back{};
    EXPECT_EQ(collect(s, back), kAlarmDelayOverTwoDays);
    // The interval has to come down for the next check to be reached: 150 s is above twice 60 s,
    // so only the odd 30 s remain to be refused.
    c.transmitInterval = 60;
    c.alarmDelay = 150;
    EXPECT_EQ(collect(showConfig(c), back), kAlarmDelayNotWholeMinutes);
}

// A valid state with one field broken; the code names the first check that fails.
TEST(EditorTransfer, brokenFields_giveTheirCodeInCheckOrder) {
    struct Case {
        const char* name;
        void (*change)(EditorState&);
        ErrorCode code;
    };
    const Case cases[] = {
        {"empty name", [](EditorState& s) { s.setText(Id::NetworkNameEdit, ""); }, kNetworkNameEmpty},
        {"name first, node number second",
         [](EditorState& s) {
             // Both fields are broken on purpose. Getting the name's code shows that the name is
             // checked before the node number.
             s.setText(Id::NetworkNameEdit, "a");
             s.setText(Id::NodeNumberEdit, "");
         },
         kNetworkNameInvalidCharacters},
        {"node number", [](EditorState& s) { s.setText(Id::NodeNumberEdit, "255"); }, kNodeNumberOutOfRange},
        {"channel", [](EditorState& s) { s.setText(Id::ChannelEdit, ""); }, kChannelEmpty},
        {"power", [](EditorState& s) { s.setText(Id::TransmitPowerCombo, "1000"); }, kTransmitPowerTooLong},
        {"interval", [](EditorState& s) { s.setText(Id::TransmitIntervalEdit, "19s"); },
         kTransmitIntervalOutOfRange},
        {"retries", [](EditorState& s) { s.setText(Id::MaxRetriesEdit, "12"); }, kMaxRetriesOutOfRange},
        {"alarm delay twice the interval",
         [](EditorState& s) {
             // The alarm delay is checked only while both low-power options are off, so they are
             // cleared first. The text "60" means minutes, that is 3600 s, so the case relies on
             // fullConfig having an interval above 1800 s.
             s.setChecked(Id::LowPowerTransmitterCheck, false);
             s.setChecked(Id::LowPowerReceiverCheck, false);
             s.setText(Id::AlarmDelayEdit, "60");
         },
         kAlarmDelayUnderTwiceInterval},
        {"pre-transmit", [](EditorState& s) { s.setText(Id::PreTransmitOnTimeEdit, "61"); },
         kPreTransmitOnTimeOutOfRange},
        {"pre-transmit not below the interval",
         [](EditorState& s) {
             // Interval and pre-transmit time are both 40 s. Equal values are already refused, so
             // the time must be strictly below the interval; 40 by itself passes the range check
             // that refuses 61.
             s.setText(Id::TransmitIntervalEdit, "40s");
             s.setText(Id::MaxRetriesEdit, "1");
             s.setText(Id::PreTransmitOnTimeEdit, "40");
         },
         kPreTransmitOnTimeNotUnderInterval},
        {"one undetectable state change",
         [](EditorState& s) {
             // The list is full, so one row goes before the new one is added. Otherwise there
             // would be 193 connections and the count could be reported instead.
             s.connections.select(0);
             s.connections.removeSelected();
             ConnectionEntry e{};
             makeConnection(e, 0, 'a', 9, 1, 3, 'A', 1, 1);
             setStateChange(e, true);
             s.connections.addConnection(e);
         },
         kStateChangeMissedByLowPower},
        {"several undetectable state changes",
         [](EditorState& s) {
             // After row 0 is removed the next row moves up to 0, so selecting 0 twice removes the
             // first two rows and makes room for the two added below.
             for (int row : {0, 0}) {
                 s.connections.select(row);
                 s.connections.removeSelected();
             }
             // Two offending entries are needed because one and several have separate codes.
             for (int ch = 1; ch <= 2; ++ch) {
                 ConnectionEntry e{};
                 makeConnection(e, 0, 'd', 9, ch, 3, 'D', 1, 1);
                 setStateChange(e, true);
                 s.connections.addConnection(e);
             }
         },
         kStateChangesMissedByLowPower},
        {"193 connections",
         [](EditorState& s) {
             // The list itself takes a 193rd entry; the limit is enforced only when the state is
             // collected.
             ConnectionEntry e{};
             makeConnection(e, 0, 'd', 200, 1, 3, 'D', 1, 1);
             setOnInterval(e, true);
             s.connections.addConnection(e);
         },
         kTooManyConnections},
        {"257 primary routes",
         [](EditorState& s) {
             // fullConfig brings 128 routes, and 128 + 129 = 257, one over the limit of 256. The
             // same route is added each time, so repeated routes count in full.
             for (int i = 0; i < 129; ++i)
                 s.primaryRoutes.addRoute(0x00010100);
         },
         kTooManyPrimaryRoutes},
        {"257 secondary routes",
         [](EditorState& s) {
             for (int i = 0; i < 129; ++i)
                 s.secondaryRoutes.addRoute(0x00010100);
         },
         kTooManySecondaryRoutes},
        {"an alert the node cannot hold",
         [](EditorState& s) {
             // Swapping one alert for another keeps the number of alerts unchanged, so the code
             // can only come from the new entry. Its channel is never set and stays zero.
             s.alerts.select(0);
             s.alerts.removeSelected();
             AlertEntry channelZero{};
             channelZero.pointType = 'd';
             channelZero.condition = 1;
             channelZero.messagePage = channelZero.numberPage = 1;
             s.alerts.addAlert(channelZero);
         },
         kAlertListUnreadable},
        {"SMS number 5", [](EditorState& s) { s.smsNumbers.writePage(5, "12a3"); }, -(5 * 65536 + 4206)},
        {"SMS number shown in the edit",
         [](EditorState& s) {
             // The text is placed in the edit for page 7 and not written to the page, so
             // collecting must check the live text too. The code is the negated sum of page *
             // 65536 and a message number: -(458752 + 4209) = -462961.
             s.smsNumbers.setPage(7, false);
             s.smsNumbers.setLiveText("123-");
         },
         -(7 * 65536 + 4209)},
        {"dialup number 32", [](EditorState& s) { s.dialupNumbers.writePage(32, "0044--1"); },
         -(32 * 65536 + 4207)},
    };
    for (const Case& k : cases) {
        // A new state for each case keeps one broken field from hiding the next.
        EditorState s = showConfig(fullConfig());
        k.change(s);
        NodeConfig back{};
        EXPECT_EQ(collect(s, back), k.code) << k.name;
    }
}

TEST(EditorTransfer, fullRoutingTables_areCollectedWhole) {
    EditorState s = showConfig(fullConfig());
    // 128 shown routes plus 128 added fill each table to exactly 256, the largest count that is
    // accepted.
    for (unsigned i = 0; i < 128; ++i) {
        s.primaryRoutes.addRoute(0x00000100u * i);
        s.secondaryRoutes.addRoute(0x80000000u | i);
    }
    NodeConfig back{};
    ASSERT_EQ(collect(s, back), 0);
    EXPECT_EQ(back.primaryRouteCount, 256);
    EXPECT_EQ(back.secondaryRouteCount, 256);
    // Added routes follow the shown ones in order, so slot 255 holds the one with i = 127: 0x100 *
    // 127 = 0x7F00, and 0x80000000 | 127 = 0x8000007F in the secondary table.
    EXPECT_EQ(back.primaryRoutes[255], 0x00007F00u);
    EXPECT_EQ(back.secondaryRoutes[255], 0x8000007Fu);
}

TEST(EditorTransfer, blankTelephoneNumbers_countAsAbsentButStillAsUsedPages) {
    EditorState s = showConfig(fullConfig());
    s.smsNumbers.clearPages();
    // Three spaces are not refused as invalid characters, yet page 3 still counts as the last one
    // used.
    s.smsNumbers.writePage(3, "   ");
    s.dialupNumbers.clearPages();
    NodeConfig back{};
    ASSERT_EQ(collect(s, back), 0);
    EXPECT_EQ(back.lastSmsNumber, 3);
    // The dialup connections are still in the list; collecting accepts them although no telephone
    // number is left.
    EXPECT_EQ(back.lastDialupNumber, 0);
}

TEST(EditorTransfer, smsMessages_giveTheirLastPageAndByteCount) {
    EditorState s = showConfig(fullConfig());
    s.smsMessages.clearPages();
    s.smsMessages.writePage(1, "ab");
    s.smsMessages.writePage(3, "c");
    NodeConfig back{};
    ASSERT_EQ(collect(s, back), 0);
    EXPECT_EQ(back.lastSmsMessage, 3);
    // Text lengths of pages 1 to 3 plus one byte for each page up to the last, so the unwritten
    // page 2 still costs a byte: 6 in total.
    EXPECT_EQ(back.smsMessageBytes, 2 + 0 + 1 + 3);
}

// Builds a dialup entry that differs only in node and number. Passing 255 as the number makes it a
// leased-line connection, which the redial checks do not count.
DialupConnection telephoneDialup(int node, int number) {
    DialupConnection e{};
    makeDialup(e, 'd', 1, 1, number, node, 'D', 1, 1);
    setDialInterval(e, 10);
    return e;
}

TEST(EditorTransfer, redialFields_areCheckedAgainstTheTelephoneConnections) {
    struct Case {
        int telephone;   // telephone connections in the list
        bool leasedLine; // one leased-line connection besides
        const char* attempts;
        const char* interval;
        const char* message; // nullptr: accepted
    };
    // Attempts are required once there is a telephone connection, and the interval only when
    // attempts exceed 1: "1" with no interval passes, "3" does not. The digit checks apply even
    // with an empty list. In the case with 2 telephone connections and a leased line the message
    // says 2, not 3.
    const Case cases[] = {
        {0, false, "", "", nullptr},
        {0, true, "", "", nullptr},
        {1, false, "", "", "There is 1 Dialup Connection, but the number of Redial Attempts is empty"},
        {2, true, "0", "",
         "There are 2 Dialup Connections, but the number of Redial Attempts is less than 1"},
        {1, false, "1", "", nullptr},
        {2, false, "3", "",
         "There are 2 Dialup Connections,\nand the Number of Redial Attempts is greater than 1,\nbut the "
         "Redial "
         "Interval is empty"},
        {1, false, "3", "30", nullptr},
        {0, false, "1a", "", "The Dialup Connections' Redial Attempts contains non-digits"},
        {0, false, "", "3 0", "The Dialup Connections' Redial Interval contains non-digits"},
        {1, false, "99999999999", "1", "The Dialup Connections' Redial Attempts is too large"},
    };
    for (const Case& k : cases) {
        EditorState s = showConfig(fullConfig());
        // The shown record brings 128 dialups of its own, which would spoil the counts quoted in
        // the messages.
        s.dialups.clearDialups();
        for (int i = 0; i < k.telephone; ++i)
            s.dialups.addDialup(telephoneDialup(10 + i, 1 + i));
        if (k.leasedLine) s.dialups.addDialup(telephoneDialup(50, 255));
        s.setText(Id::RedialAttemptsEdit, k.attempts);
        s.setText(Id::RedialIntervalEdit, k.interval);
        // These errors share one code and carry their text in the message buffer. Emptying it
        // first keeps the text of an earlier case from satisfying the comparison.
        setMessageBuffer("");
        NodeConfig back{};
        const ErrorCode code = collect(s, back);
        if (k.message == nullptr) {
            EXPECT_EQ(code, 0) << k.attempts << "/" << k.interval << ": " << errorText(code);
        } else {
            EXPECT_EQ(code, kMessageBufferCode) << k.message;
            EXPECT_EQ(errorText(code), k.message);
        }
    }
}

TEST(EditorTransfer, emptyRedialFields_collectAsMinusOne) {
    EditorState s = showConfig(fullConfig());
    // With telephone connections left in the list, the empty attempts field would be refused
    // instead of collected.
    s.dialups.clearDialups();
    s.setText(Id::RedialAttemptsEdit, "");
    s.setText(Id::RedialIntervalEdit, "");
    NodeConfig back{};
    ASSERT_EQ(collect(s, back), 0);
    EXPECT_EQ(back.redialAttempts, -1);
    EXPECT_EQ(back.redialInterval, -1);
    EXPECT_EQ(back.dialupCount, 0);
}

TEST(EditorTransfer, lowPowerTransmitterUnchecked_showsZeroAndCollectsMinusOne) {
    NodeConfig c = fullConfig();
    c.preTransmitOnTime = -1;
    EditorState s = showConfig(c);
    // The text alone does not decide the value: "0" is shown here, but with the check box cleared
    // it collects as -1.
    EXPECT_EQ(s.text(Id::PreTransmitOnTimeEdit), "0");
    NodeConfig back{};
    ASSERT_EQ(collect(s, back), 0);
    EXPECT_EQ(back.preTransmitOnTime, -1);
}

TEST(EditorTransfer, anEmptyEditor_collectsOnlyAfterTheNetworkFieldsAreFilled) {
    EditorState s;
    NodeConfig back{};
    // The node number is empty as well, but the name is checked first.
    EXPECT_EQ(collect(s, back), kNetworkNameEmpty);
    s.setText(Id::NetworkNameEdit, "NET 1");
    s.setText(Id::NodeNumberEdit, "1");
    ASSERT_EQ(collect(s, back), 0);
    // No radio and no modem is the starting choice, which is why the empty channel and power
    // fields are accepted here, while an empty channel is refused in the broken-field cases.
    EXPECT_EQ(back.interfaceFlags, NoRadio | NoModem);
    EXPECT_EQ(back.highwayEncoding, 'A');
    EXPECT_EQ(back.highwayDataBits, 8);
    EXPECT_EQ(back.highwayParity, 'E');
    EXPECT_EQ(back.highwayCheckParity, 1);
    EXPECT_EQ(back.licensed, 1);
    EXPECT_EQ(back.alarmDelay, -1);
    EXPECT_EQ(back.lowPowerReceiver, -1);
}

TEST(EditorTransfer, lowPowerOnShow_marksTheUndetectableRows) {
    NodeConfig c = fullConfig();
    ConnectionEntry e{};
    makeConnection(e, 0, 'a', 9, 1, 3, 'A', 1, 1);
    setStateChange(e, true);
    setThreshold(e, 5);
    // Replacing the last entry keeps the count at its maximum. fullConfig has low power on, so
    // showing the record must mark this state-change row without any further action.
    c.connections[c.connectionCount - 1] = e;
    const EditorState s = showConfig(c);
    int marked = 0;
    for (int i = 0; i < s.connections.count(); ++i)
        marked += s.connections.rowFields(i)[6] == "z";
    // Exactly one "z" in the seventh column means the new row is marked and none of the record's
    // other 191 connections is.
    EXPECT_EQ(marked, 1);
}

} // namespace
} // namespace olk::nodeconf
