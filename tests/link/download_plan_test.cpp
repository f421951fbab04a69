// The plan of a send of only the changes: which parts of a configuration differ from what the node
// holds, in the node's terms, for every field of the record, each table entry, table sizes and the
// parts a node lacks; and the download that carries a plan: only those parts, then the same wipe,
// commits and scheduler as a full send, and everything for another node.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "link/Download.h"
#include "link/DownloadPlan.h"
#include "link/LinkProgress.h"
#include "platform/Settings.h"
#include "support/FakeLink.h"
#include "support/LinkTestSettings.h"
#include "support/TestConfigs.h"

namespace {

using olk::link::Command;
using olk::link::Query;

using olk::link::DownloadPlan;
using olk::link::planDownload;
using olk::link::PlanPart;
using olk::nodeconf::kAllFeatures;
using olk::nodeconf::NodeConfig;
using olk::nodeconf::NodeFeatures;
using olk::test::FakeLink;
using Bytes = FakeLink::Bytes;

// The expected plan of most tests here: exactly one part, so that comparing it with planDownload's
// result also catches parts sent needlessly.
DownloadPlan only(PlanPart p) {
    DownloadPlan plan;
    plan.add(p);
    return plan;
}

/// What a node with a modem that was sent `c` reports: the highway's first byte 'C'.
NodeConfig asReceived(NodeConfig c) {
    // The parameter is a copy, so the caller's configuration keeps its own byte. With NoModem set
    // the byte is left as it was sent, since it then has a meaning of its own.
    if (!(c.interfaceFlags & olk::nodeconf::NoModem)) c.highwayEncoding = 'C';
    return c;
}

// One way to change a record and the part of the plan that must carry it. The change works on a
// copy of the base configuration, so rows do not affect one another.
struct FieldChange {
    const char* field;
    std::function<void(NodeConfig&)> change;
    PlanPart part;
};

// A new field of the record must get a row below: this stops the build until it has.
static_assert(sizeof(NodeConfig) == 17928, "a field was added to the record: add it to kFieldChanges");

// One row per field of the record, in the record's order. A derived field changes with what it is
// derived from, as a collected record's does.
const std::vector<FieldChange> kFieldChanges = {
    {"highwayEncoding",
     [](NodeConfig& c) {
         // The byte matters only to a node without a modem, so this row takes the modem out as
         // well. The byte alone would give an empty plan, as whatDoesNotTravel_changesNothing
         // shows.
         c.highwayEncoding = 'A';
         c.interfaceFlags |= olk::nodeconf::NoModem;
     },
     PlanPart::Highway},
    {"highwayDataBits", [](NodeConfig& c) { c.highwayDataBits = c.highwayDataBits == 7 ? 8 : 7; },
     PlanPart::Highway},
    {"highwayParity", [](NodeConfig& c) { c.highwayParity = 'M'; }, PlanPart::Highway},
    {"highwayCheckParity", [](NodeConfig& c) { c.highwayCheckParity ^= 1; }, PlanPart::Highway},
    {"networkName", [](NodeConfig& c) { std::strcpy(c.networkName, "OTHER"); }, PlanPart::NetworkName},
    {"interfaceFlags", [](NodeConfig& c) { c.interfaceFlags ^= olk::nodeconf::LeasedLine; },
     PlanPart::NetworkFlags},
    {"nodeNumber", [](NodeConfig& c) { c.nodeNumber = 77; }, PlanPart::NodeNumber},
    {"channel", [](NodeConfig& c) { c.channel = c.channel == 2 ? 3 : 2; }, PlanPart::Channel},
    {"transmitPower", [](NodeConfig& c) { c.transmitPower = 123; }, PlanPart::TransmitPower},
    {"maxRetries", [](NodeConfig& c) { c.maxRetries = c.maxRetries == 1 ? 2 : 1; }, PlanPart::RetryLimit},
    {"transmitInterval", [](NodeConfig& c) { c.transmitInterval += 60; }, PlanPart::TransmitInterval},
    {"alarmDelay", [](NodeConfig& c) { c.alarmDelay = 120; }, PlanPart::AlarmDelay},
    {"preTransmitOnTime", [](NodeConfig& c) { c.preTransmitOnTime = c.preTransmitOnTime == 1 ? 2 : 1; },
     PlanPart::LowPower},
    {"lowPowerReceiver", [](NodeConfig& c) { c.lowPowerReceiver = c.lowPowerReceiver == -1 ? 0 : -1; },
     PlanPart::LowPower},
    {"connectionCount", [](NodeConfig& c) { c.connections[--c.connectionCount] = {}; },
     PlanPart::Connections},
    {"primaryRouteCount", [](NodeConfig& c) { c.primaryRoutes[--c.primaryRouteCount] = 0; },
     PlanPart::RoutingTables},
    {"secondaryRouteCount", [](NodeConfig& c) { c.secondaryRoutes[--c.secondaryRouteCount] = 0; },
     PlanPart::RoutingTables},
    {"alertCount", [](NodeConfig& c) { c.alerts[--c.alertCount] = {}; }, PlanPart::SmsTables},
    {"lastSmsNumber",
     [](NodeConfig& c) {
         // Numbers count from 1 and slots from 0, so the last used slot is lastSmsNumber - 1.
         // Emptying it changes the derived count once the counts are updated.
         c.smsNumbers[c.lastSmsNumber - 1][0] = 0;
         olk::test::updateStringTableCounts(c);
     },
     PlanPart::SmsTables},
    {"lastSmsMessage",
     [](NodeConfig& c) {
         // The same for the messages: the last used one is emptied and the counts follow.
         c.smsMessages[c.lastSmsMessage - 1][0] = 0;
         olk::test::updateStringTableCounts(c);
     },
     PlanPart::SmsTables},
    {"smsMessageBytes",
     [](NodeConfig& c) {
         // A zero at index 5 cuts the first message to five characters at most, which changes the
         // byte total without changing how many messages there are.
         c.smsMessages[0][5] = 0;
         olk::test::updateStringTableCounts(c);
     },
     PlanPart::SmsTables},
    {"connections", [](NodeConfig& c) { c.connections[0].threshold ^= 1; }, PlanPart::Connections},
    {"primaryRoutes", [](NodeConfig& c) { c.primaryRoutes[0] ^= 1; }, PlanPart::RoutingTables},
    {"secondaryRoutes", [](NodeConfig& c) { c.secondaryRoutes[0] ^= 1; }, PlanPart::RoutingTables},
    {"alerts", [](NodeConfig& c) { c.alerts[0].limit ^= 1; }, PlanPart::SmsTables},
    {"smsNumbers", [](NodeConfig& c) { c.smsNumbers[0][0] = c.smsNumbers[0][0] == '1' ? '2' : '1'; },
     PlanPart::SmsTables},
    {"smsMessages", [](NodeConfig& c) { c.smsMessages[0][0] ^= 1; }, PlanPart::SmsTables},
    {"lastDialupNumber",
     [](NodeConfig& c) {
         // Emptying the last dialup number moves the derived lastDialupNumber, as with the SMS
         // numbers.
         c.dialupNumbers[c.lastDialupNumber - 1][0] = 0;
         olk::test::updateStringTableCounts(c);
     },
     PlanPart::DialupTables},
    {"dialupNumbers", [](NodeConfig& c) { c.dialupNumbers[0][0] = c.dialupNumbers[0][0] == '1' ? '2' : '1'; },
     PlanPart::DialupTables},
    {"dialupCount", [](NodeConfig& c) { c.dialups[--c.dialupCount] = {}; }, PlanPart::DialupTables},
    {"dialups", [](NodeConfig& c) { c.dialups[0].dialThreshold ^= 1; }, PlanPart::DialupTables},
    {"redialAttempts", [](NodeConfig& c) { c.redialAttempts += 1; }, PlanPart::RedialParameters},
    {"redialInterval", [](NodeConfig& c) { c.redialInterval += 1; }, PlanPart::RedialParameters},
    {"licensed",
     [](NodeConfig& c) {
         // The flag and the field state the same fact in opposite senses, so both are flipped;
         // changing one alone would give a record that contradicts itself.
         c.interfaceFlags ^= olk::nodeconf::Unlicensed;
         c.licensed = c.licensed ? 0 : 1;
     },
     PlanPart::NetworkFlags},
};

// The two ends of the range: no difference gives a plan without parts, and everything() holds all
// kPlanPartCount of them.
TEST(DownloadPlanTest, sameConfiguration_emptyPlan) {
    const NodeConfig c = olk::test::maximalConfig();
    EXPECT_TRUE(planDownload(asReceived(c), c, kAllFeatures).empty());
    EXPECT_EQ(DownloadPlan::everything().count(), olk::link::kPlanPartCount);
    EXPECT_TRUE(DownloadPlan::everything().isEverything());
}

// Applies the rows of kFieldChanges one at a time and compares the whole plan, so both a missed
// field and a part sent needlessly fail.
TEST(DownloadPlanTest, everyFieldOfTheRecord_reachesItsPartAndNoOther) {
    const NodeConfig base = olk::test::maximalConfig();
    for (const FieldChange& row : kFieldChanges) {
        SCOPED_TRACE(row.field);
        NodeConfig target = base;
        row.change(target);
        // Guards the table itself: if a row left the record byte for byte the same, an empty plan
        // would look like a fault of planDownload.
        ASSERT_NE(std::memcmp(&target, &base, sizeof base), 0) << "the row changes nothing";
        DownloadPlan expected = only(row.part);
        // A modem taken out also changes the flags; an option bit changes nothing else.
        if ((target.interfaceFlags ^ base.interfaceFlags) & olk::nodeconf::NoModem) {
            // The highwayEncoding row comes here: it sets NoModem, so its plan must hold
            // NetworkFlags as well as the Highway part it names. The interfaceFlags row flips
            // LeasedLine and keeps its single part.
            expected.add(PlanPart::NetworkFlags);
            expected.add(PlanPart::Highway);
        }
        // The names are compared instead of the plans so that a failure prints which parts differ.
        EXPECT_EQ(olk::link::planPartNames(planDownload(asReceived(base), target, kAllFeatures)),
                  olk::link::planPartNames(expected));
    }
}

// The unit of sending is the table: one changed entry at any place must put its whole table, and
// no other part, into the plan.
TEST(DownloadPlanTest, anyEntryOfATable_sendsThatTableWhole) {
    const NodeConfig base = olk::test::maximalConfig();
    // Each change flips a single bit of one entry and leaves the counts alone, so the difference
    // can only be found by comparing the entries themselves.
    const struct {
        const char* table;
        int count;
        std::function<void(NodeConfig&, int)> change;
        PlanPart part;
    } tables[] = {
        {"connections", base.connectionCount, [](NodeConfig& c, int i) { c.connections[i].mode ^= 1; },
         PlanPart::Connections},
        {"primary routes", base.primaryRouteCount, [](NodeConfig& c, int i) { c.primaryRoutes[i] ^= 0x100; },
         PlanPart::RoutingTables},
        {"secondary routes", base.secondaryRouteCount,
         [](NodeConfig& c, int i) { c.secondaryRoutes[i] ^= 0x100; }, PlanPart::RoutingTables},
        {"alerts", base.alertCount, [](NodeConfig& c, int i) { c.alerts[i].hysteresis ^= 1; },
         PlanPart::SmsTables},
        {"sms messages", base.lastSmsMessage, [](NodeConfig& c, int i) { c.smsMessages[i][3] ^= 1; },
         PlanPart::SmsTables},
        {"dialups", base.dialupCount, [](NodeConfig& c, int i) { c.dialups[i].dialInterval ^= 1; },
         PlanPart::DialupTables},
    };
    for (const auto& t : tables) {
        // First, middle and last entry; a table of 10 is tried at 0, 5 and 9. The last one catches
        // a comparison that stops one entry short.
        for (int i : {0, t.count / 2, t.count - 1}) {
            SCOPED_TRACE(std::string(t.table) + " #" + std::to_string(i + 1));
            NodeConfig target = base;
            t.change(target, i);
            EXPECT_EQ(planDownload(asReceived(base), target, kAllFeatures), only(t.part));
        }
    }
}

// Differences in the record that the node would never receive must not cause a send. The second
// half does the same for the order of the connections.
TEST(DownloadPlanTest, whatDoesNotTravel_changesNothing) {
    const NodeConfig base = olk::test::maximalConfig();
    const std::vector<std::pair<const char*, std::function<void(NodeConfig&)>>> rows = {
        {"reserved bytes of a connection", [](NodeConfig& c) { c.connections[0].reserved[2] = 9; }},
        {"a slot behind the count", [](NodeConfig& c) { c.primaryRoutes[c.primaryRouteCount] = 3; }},
        {"the highway's first byte, where a modem sends 'C'", [](NodeConfig& c) { c.highwayEncoding = 'A'; }},
    };
    for (const auto& [what, change] : rows) {
        SCOPED_TRACE(what);
        // Starts from the base again for each row, so a difference from one row cannot hide in the
        // next.
        NodeConfig target = base;
        change(target);
        EXPECT_TRUE(planDownload(asReceived(base), target, kAllFeatures).empty())
            << olk::link::planPartNames(planDownload(asReceived(base), target, kAllFeatures));
    }
    // Entries go out grouped by source node: the table's order across groups does not reach the node,
    // within a group it does (an entry's place is its address).
    NodeConfig grouped = base;
    // Nodes 3 and 7 put the first two connections into different groups. Swapping them leaves the
    // order inside both groups as it was, so the node would get the same entries at the same
    // addresses.
    grouped.connections[0].originNode = 3;
    grouped.connections[1].originNode = 7;
    NodeConfig target = grouped;
    std::swap(target.connections[0], target.connections[1]);
    EXPECT_TRUE(planDownload(asReceived(grouped), target, kAllFeatures).empty());
    // Back to the base's own source nodes: here the swap changes the order within a group, so the
    // entries would get other addresses and the table has to be sent.
    target = base;
    std::swap(target.connections[0], target.connections[1]);
    EXPECT_EQ(planDownload(asReceived(base), target, kAllFeatures), only(PlanPart::Connections));
}

// Uses a feature set with nothing in it. The node's report and a collected record write "not
// there" differently, and that alone must not put a part into the plan; a real request for the
// part must.
TEST(DownloadPlanTest, partTheNodeLacks_countsOnlyWhereTheTargetAsksForIt) {
    NodeConfig base = olk::test::maximalConfig();
    // What such a node reports: no SMS, no highway (its preset), no dialup (no redial values), no low
    // power.
    base.alertCount = base.lastSmsNumber = base.lastSmsMessage = base.smsMessageBytes = 0;
    // The entries are cleared along with their counts, so the base holds no remains of the maximal
    // configuration behind a count of zero.
    std::fill(std::begin(base.alerts), std::end(base.alerts), olk::nodeconf::AlertEntry{});
    std::memset(base.smsNumbers, 0, sizeof base.smsNumbers);
    std::memset(base.smsMessages, 0, sizeof base.smsMessages);
    base.dialupCount = base.lastDialupNumber = 0;
    std::fill(std::begin(base.dialups), std::end(base.dialups), olk::nodeconf::DialupConnection{});
    std::memset(base.dialupNumbers, 0, sizeof base.dialupNumbers);
    base.redialAttempts = base.redialInterval = 0;
    base.highwayEncoding = 0;
    base.highwayDataBits = 8;
    base.highwayParity = 'S';
    base.highwayCheckParity = 0;
    // For the low-power pair -1 stands for not present, while 0 is a value: the low power row
    // below asks for the part by setting 0.
    base.lowPowerReceiver = base.preTransmitOnTime = -1;
    const NodeFeatures none{};

    NodeConfig asCollected = base;
    // The node reports 0 for the encoding and the redial values; the collected record has 'A' and
    // -1 in their place. Both mean that nothing is asked for, so the plan stays empty.
    asCollected.highwayEncoding = 'A';
    asCollected.redialAttempts = asCollected.redialInterval = -1;
    EXPECT_TRUE(planDownload(base, asCollected, none).empty())
        << olk::link::planPartNames(planDownload(base, asCollected, none));

    // Supplies real entries for the rows below, whose functions refer to it; it has to outlive
    // them.
    const NodeConfig full = olk::test::maximalConfig();
    const struct {
        const char* what;
        std::function<void(NodeConfig&)> take;
        PlanPart part;
    } rows[] = {
        {"sms",
         [&](NodeConfig& c) {
             // The count is set together with the entries. Entries behind a count of zero do not
             // travel and would ask for nothing.
             c.alertCount = full.alertCount;
             std::copy(std::begin(full.alerts), std::end(full.alerts), std::begin(c.alerts));
         },
         PlanPart::SmsTables},
        {"highway", [](NodeConfig& c) { c.highwayEncoding = 'R'; }, PlanPart::Highway},
        {"dialup",
         [&](NodeConfig& c) {
             // One dialup entry is enough to ask for the part, even though the dialup numbers stay
             // empty.
             c.dialupCount = 1;
             c.dialups[0] = full.dialups[0];
         },
         PlanPart::DialupTables},
        {"low power", [](NodeConfig& c) { c.lowPowerReceiver = 0; }, PlanPart::LowPower},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        NodeConfig target = asCollected;
        row.take(target);
        // Asks whether the part is in the plan, not whether it is the only one. Planning it lets
        // the send itself refuse what the node cannot take, instead of dropping the request
        // silently.
        EXPECT_TRUE(planDownload(base, target, none).sends(row.part));
    }
}

/// A send carrying a plan against a scripted node.
class PlannedDownloadTest : public ::testing::Test {
  protected:
    // Prepares the node's answers and the base, which stands for what the node is known to hold.
    // The tests copy the base, change the copy and send it; both sides must be valid, or a test
    // would end in a refusal it does not look for.
    void SetUp() override {
        olk::test::useTestSettings();
        link.minimalNode("2.09.0001");
        base.highwayEncoding = 'C';
        base.highwayDataBits = 8;
        base.highwayParity = 'S';
        std::strcpy(base.networkName, "NET1");
        base.nodeNumber = 5;
        base.channel = 3;
        base.transmitPower = 500;
        base.maxRetries = 3;
        base.transmitInterval = 60;
        base.alarmDelay = 10;
        base.lowPowerReceiver = base.preTransmitOnTime = 0;
        base.licensed = 1;
    }
    /// The commands sent, without the status queries between flash writes.
    std::vector<int> commands() const {
        // Keeps the order of sending, so a test can compare the complete sequence and notice an
        // extra command as well as a missing one.
        std::vector<int> codes;
        for (const auto& s : link.sent())
            codes.push_back(s.command);
        return codes;
    }
    // Plans the change from base to target, then sends it. The serial number says which node the
    // base came from: downloadConfig uses the plan only if the connected node reports the same
    // one, and otherwise sends everything. The result is 0 on success; report and outcome hold the
    // details.
    int send(const NodeConfig& target, const std::string& serial) {
        olk::link::ChangesOnly changes{planDownload(base, target, kAllFeatures), serial};
        return olk::link::downloadConfig(link, target, report, progress, nullptr, &changes, &outcome);
    }

    struct : olk::link::LinkProgress {
        void setProgress(std::uint32_t) override {}
    } progress;
    FakeLink link;
    // Starts as all zeros, so its table counts are 0 and a test that needs entries must add them
    // to both the base and the target.
    NodeConfig base{};
    std::string report;
    olk::link::DownloadOutcome outcome;
};

// A small change saves the other parts, not the steps that make it permanent: the wipe and the
// commits run as they do for a full send.
TEST_F(PlannedDownloadTest, oneScalar_itsCommandThenTheFullCommitSequence) {
    NodeConfig target = base;
    target.transmitPower = 250;
    ASSERT_EQ(send(target, "SN1"), 0) << report;
    EXPECT_TRUE(outcome.changesOnly);
    EXPECT_TRUE(outcome.committed);
    EXPECT_EQ(outcome.sent, only(PlanPart::TransmitPower));
    // The scheduler, the power, the highway and the low-power pair (whose answers decide the
    // commits), the wipe, all eight commits in order, the scheduler back.
    EXPECT_EQ(commands(),
              (std::vector<int>{57, 76, 115, 109, 110, 49, 118, 119, 120, 121, 122, 111, 112, 57}));
    ASSERT_EQ(link.sent(Command::TransmitPower).size(), 1u);
    // The power travels as two bytes, high byte first: 250 is 0 * 256 + 250.
    EXPECT_EQ(link.sent(Command::TransmitPower)[0].data, (Bytes{0, 250}));
    EXPECT_EQ(olk::link::sendOutcomeText(outcome),
              "Sent 1 change to the node and committed it (Transmit Power).");
}

// Tables have no partial update: one changed entry costs a clear and all of the table's entries.
TEST_F(PlannedDownloadTest, oneConnection_tableClearedAndSentWhole) {
    NodeConfig target = base;
    const NodeConfig max = olk::test::maximalConfig();
    // The target was copied from the base before any entries existed, so both get the same three
    // here. Filling just one side would make the table's size the difference.
    target.connectionCount = base.connectionCount = 3;
    std::copy(max.connections, max.connections + 3, base.connections);
    std::copy(max.connections, max.connections + 3, target.connections);
    // The middle entry alone differs, so the first and the last one sent below show that the whole
    // table goes out.
    target.connections[1].threshold ^= 1;
    ASSERT_EQ(send(target, "SN1"), 0) << report;
    const auto entries = link.sent(Command::Connection);
    // Three entries and the clear before them make four commands. The clear is the command without
    // data; the entries carry their place, 0 to 2, in their second byte.
    ASSERT_EQ(entries.size(), 4u) << "the clear, then every entry";
    EXPECT_TRUE(entries[0].data.empty());
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(entries[i + 1].data[1], i);
    // The other tables are neither cleared nor sent, so the node keeps what it holds there.
    EXPECT_TRUE(link.sent(Command::Route).empty() && link.sent(Command::Dialup).empty() &&
                link.sent(Command::SmsAlert).empty());
}

// A plan is worth using only against the node its base was read from. Both ways of not knowing
// that, a different serial number and no answer, must end in a whole send that still succeeds and
// gives its reason.
TEST_F(PlannedDownloadTest, otherSerialNumberOrNoneRead_everythingIsSent) {
    NodeConfig target = base;
    target.transmitPower = 250;
    // The scripted node does not report SN2, so the plan, which holds just the power, is set
    // aside.
    ASSERT_EQ(send(target, "SN2"), 0) << report;
    EXPECT_FALSE(outcome.changesOnly);
    EXPECT_TRUE(outcome.sent.isEverything());
    EXPECT_EQ(outcome.wholeReason, olk::link::kOtherNodeReason);
    // These parts are equal in base and target, so a planned send would have left them out.
    // Connections, routes and dialups are empty here and still need their commands, because an
    // unknown node may hold entries of its own.
    for (Command c : {Command::NetworkFlags, Command::Channel, Command::NetworkName, Command::NodeNumber,
                      Command::RetryLimit, Command::TransmitInterval, Command::AlarmDelay,
                      Command::RedialParameters, Command::Dialup, Command::Connection, Command::Route})
        EXPECT_FALSE(link.sent(c).empty()) << olk::link::code(c);
    EXPECT_EQ(olk::link::sendOutcomeText(outcome),
              std::string("Sent the whole configuration (") + olk::link::kOtherNodeReason + ").");

    // A second link keeps its record of commands and queries apart from the send above.
    FakeLink silent;
    silent.minimalNode("2.09.0001");
    silent.silence(Query::SerialNumber);
    // SN1 is the serial number that the other tests match, so the missing answer is the one reason
    // left for sending everything.
    olk::link::ChangesOnly changes{planDownload(base, target, kAllFeatures), "SN1"};
    ASSERT_EQ(olk::link::downloadConfig(silent, target, report, progress, nullptr, &changes, &outcome), 0)
        << report;
    EXPECT_EQ(outcome.wholeReason, olk::link::kSerialUnreadReason);
    EXPECT_EQ(silent.asked(Query::SerialNumber).size(), 3u) << "asked as often as a probe";
}

// Sending less must not skip the checks: a value that a full send refuses is refused here too,
// whether the record alone shows the fault or the node's abilities do.
TEST_F(PlannedDownloadTest, refusalsOfAFullSend_sameCodesAndTextsOnThisPath) {
    NodeConfig target = base;
    target.channel = 5; // licensed: at most 4
    EXPECT_EQ(send(target, "SN1"), olk::nodeconf::kLicensedChannelTooHigh);
    // Starts again from the base; the channel from the first case would otherwise be refused
    // before the highway is looked at.
    target = base;
    // Changing 8 data bits to 7 puts the highway into the plan, and the silenced query makes the
    // node look like one that has none.
    target.highwayDataBits = 7;
    link.silence(Query::Highway);
    EXPECT_EQ(send(target, "SN1"), olk::nodeconf::kHighwayNotSupported)
        << "a node without a highway refuses its values";
    // Covers both refused sends, which share this link: neither got as far as the wipe or the
    // first commit, so the flash still holds the old configuration.
    for (Command c : {Command::WipeFlash, Command::CommitRoutes})
        EXPECT_TRUE(link.sent(c).empty()) << olk::link::code(c);
}

// With the commit turned off the send still succeeds, but the outcome has to say that nothing was
// made permanent.
TEST_F(PlannedDownloadTest, commitOff_sentButNotCommittedAndSaidSo) {
    olk::platform::writeSetting("CommitToFlashOnDownload", "0");
    NodeConfig target = base;
    target.alarmDelay = 120;
    ASSERT_EQ(send(target, "SN1"), 0) << report;
    EXPECT_FALSE(outcome.committed);
    // The wipe must be left out together with the commits; a wipe alone would leave the node
    // without a stored configuration.
    EXPECT_TRUE(link.sent(Command::WipeFlash).empty());
    // Differs from the text of a committed send by the missing "and committed it", which is how
    // the user learns of it.
    EXPECT_EQ(olk::link::sendOutcomeText(outcome), "Sent 1 change to the node (Alarm Delay).");
}

} // namespace
