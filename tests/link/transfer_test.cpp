// The upload and download sequences against a scripted node: version features, refusals and their
// texts, the order and numbering of what is sent, and the flash commit.
#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <string>

#include "link/Download.h"
#include "link/LinkProgress.h"
#include "link/LinkWorker.h"
#include "link/TransferRecovery.h"
#include "link/Upload.h"
#include "nodeconf/ConnectionOps.h"
#include "platform/Settings.h"
#include "support/FakeLink.h"
#include "support/LinkTestSettings.h"
#include "support/TestConfigs.h"

namespace {

using olk::link::Command;
using olk::link::Query;

using olk::nodeconf::NodeConfig;
using olk::test::be16;
using olk::test::be32;
using olk::test::FakeLink;
using Bytes = FakeLink::Bytes;

// Keeps the published words in order. The upper 16 bits of a word are the phase, the lower 16 its
// progress value. The fixture's one recorder also serves the extra nodes a test creates, so words
// from several transfers may follow one another; checks on the last word concern the latest
// transfer.
class RecordedProgress : public olk::link::LinkProgress {
  public:
    void setProgress(std::uint32_t word) override { words.push_back(word); }
    std::vector<std::uint32_t> words;
};

/// A record the download accepts on any node: highway default, no empty values.
NodeConfig plainConfig() {
    // Zeroing leaves the counts, strings and low power values at 0, so a test adds just the tables
    // it is about. The name differs from the "NET1" that minimalNode reports, while channel,
    // power, retries, interval and highway data bits and parity match that node.
    NodeConfig c{};
    std::strcpy(c.networkName, "NETA");
    c.nodeNumber = 4;
    c.channel = 3;
    c.transmitPower = 500;
    c.maxRetries = 3;
    c.transmitInterval = 60;
    c.highwayDataBits = 8;
    c.highwayParity = 'S';
    c.licensed = 1;
    return c;
}

// Each test starts from fresh default settings, under which a download commits to flash; tests
// that are not about the commit write "0" to CommitToFlashOnDownload first.
class TransferTest : public ::testing::Test {
  protected:
    void SetUp() override { olk::test::useTestSettings(); }

    int download(const NodeConfig& c, const std::string& version) {
        // Scripts the basic queries anew, replacing handlers a test has already set for them.
        // Command handlers and queries outside minimalNode are untouched. A test that changes one
        // of the basic answers therefore calls minimalNode itself, then its own script, and then
        // downloadConfig directly.
        link.minimalNode(version);
        return olk::link::downloadConfig(link, c, report, progress);
    }
    int upload(const std::string& version) {
        // An empty version leaves the node as the test scripted it. A version scripts the minimal
        // node, but only while the version query has not been asked yet, so a later upload in the
        // same test keeps the script in place.
        if (link.asked(Query::SoftwareVersion).empty() && version.size()) link.minimalNode(version);
        return olk::link::uploadConfig(link, received, report, progress);
    }

    FakeLink link;
    RecordedProgress progress;
    std::string report;
    NodeConfig received{};
};

// ---- Download ----------------------------------------------------------------------------------

TEST_F(TransferTest, oldNodeWithEmptyValues_refusedWithTheirNames) {
    struct Case {
        int channel, power, interval, retries;
        const char* text;
    };
    // -1 marks an empty value. Two empty fields give the list form of the message, a single one
    // the short form with the field's name.
    const Case cases[] = {
        {-1, -1, 60, 3,
         "These items are empty:\nChannel Number, Transmit Power,\nbut the connected Node does not accept "
         "empty values for them"},
        {3, 500, -1, 3, "The connected Node does not accept an empty value for the Transmit Interval field."},
    };
    for (const Case& c : cases) {
        FakeLink node;
        node.minimalNode("2.02.0099");
        NodeConfig config = plainConfig();
        config.channel = c.channel;
        config.transmitPower = c.power;
        config.transmitInterval = c.interval;
        config.maxRetries = c.retries;
        std::string text;
        EXPECT_EQ(olk::link::downloadConfig(node, config, text, progress), olk::nodeconf::kMessageBufferCode);
        EXPECT_EQ(text, c.text);
        // The refusal must come before the first command, so a node that cannot take the record
        // keeps what it had.
        EXPECT_TRUE(node.sent().empty());
    }
}

TEST_F(TransferTest, node2030000_acceptsEmptyValuesButNotNetworkFlags) {
    // With the commit off, the test sees just the acceptance of the values and the bytes sent,
    // without a wipe or flash writes.
    olk::platform::writeSetting("CommitToFlashOnDownload", "0");
    NodeConfig c = plainConfig();
    c.channel = -1;
    c.transmitPower = -1;
    EXPECT_EQ(download(c, "2.03.0000"), 0) << report;
    // The empty channel goes out as 0xFFFF without the range checks.
    ASSERT_EQ(link.sent(Command::Channel).size(), 1u);
    // The record's -1 travels as the two bytes FF FF.
    EXPECT_EQ(link.sent(Command::Channel)[0].data, be16(0xFFFF));

    FakeLink node;
    node.minimalNode("2.03.0000");
    // The channel and power are still empty here, which this version accepts, so the flag alone
    // causes the refusal.
    c.interfaceFlags = olk::nodeconf::NoRadio;
    EXPECT_EQ(olk::link::downloadConfig(node, c, report, progress), olk::nodeconf::kMessageBufferCode);
    EXPECT_EQ(report, "The connected Node does not allow the usage of Network Flags,\n specifically the "
                      "non-fitting of a UHF "
                      "Radio Module");
    // A refused download must also end on the idle word, or a reader of the progress would think
    // the transfer still runs.
    EXPECT_EQ(progress.words.back(), olk::link::kProgressIdle);
}

TEST_F(TransferTest, channelChecks_licensedAndRangeCodes) {
    struct NodeCase {
        int licensed, channel, highest, result;
    };
    // The range check follows the node's own highest channel (query 66).
    for (const NodeCase& c : {NodeCase{1, 5, 64, olk::nodeconf::kLicensedChannelTooHigh},
                              NodeCase{0, 36, 35, olk::nodeconf::kChannelNotSupported}, NodeCase{1, 4, 35, 0},
                              NodeCase{0, 35, 35, 0}, NodeCase{0, 64, 64, 0},
                              NodeCase{0, 17, 16, olk::nodeconf::kChannelNotSupported}}) {
        olk::platform::writeSetting("CommitToFlashOnDownload", "0");
        FakeLink node;
        node.minimalNode("2.03.0041");
        // Has to follow minimalNode, which answers 64. The limits include the highest channel
        // itself: 35 of 35 and 64 of 64 pass, while 36 of 35 and 17 of 16 are refused. A licensed
        // record has a lower limit of its own: 4 passes, but 5 is refused even where the node goes
        // up to 64.
        node.answer(Query::RadioChannels, {static_cast<std::uint8_t>(c.highest)});
        NodeConfig config = plainConfig();
        config.licensed = c.licensed;
        config.channel = c.channel;
        std::string text;
        EXPECT_EQ(olk::link::downloadConfig(node, config, text, progress), c.result)
            << c.channel << " " << text;
    }
}

// Three refusals in turn: a node that leaves the size query unanswered, one with too few alert
// places, and one with too little room for the message text. Each report must name the counts or
// sizes that stand in the way.
TEST_F(TransferTest, smsOnNodeWithoutSms_refusedWithDefinedCounts) {
    NodeConfig c = plainConfig();
    std::strcpy(c.smsMessages[0], "HELLO");
    olk::test::updateStringTableCounts(c);
    EXPECT_EQ(download(c, "2.03.0041"), olk::nodeconf::kMessageBufferCode);
    EXPECT_EQ(report, "This SMS parameter has been defined:\n\n1 Message.\n\nHowever, the connected Node "
                      "does not support SMS's.\n");

    FakeLink node;
    node.minimalNode("2.03.0041");
    // Maxima: 2 alerts, 4 numbers, 3 messages, 100 bytes, 40 characters per message.
    node.answer(Query::SmsSizes, [] {
        // Nine 16-bit values make the 18 bytes of a size reply. The first three are the entries in
        // use, here 0, and the last five are the maxima.
        Bytes b;
        for (int v : {0, 0, 0, 0, 2, 4, 3, 100, 40})
            for (auto x : be16(v))
                b.push_back(x);
        return b;
    }());
    // Only the alerts exceed their maximum, 3 against 2. One message and two numbers would fit,
    // yet the report lists everything defined beside all the maxima.
    c.alertCount = 3;
    std::strcpy(c.smsNumbers[0], "123");
    std::strcpy(c.smsNumbers[1], "456");
    olk::test::updateStringTableCounts(c);
    EXPECT_EQ(olk::link::downloadConfig(node, c, report, progress), olk::nodeconf::kMessageBufferCode);
    EXPECT_EQ(
        report,
        "These SMS parameters have been defined:\n\n3 SMS Connections,\n1 Message,\n2 Telephone Numbers.\n\n"
        "However, the connected Node only supports these maxima:\n 2 SMS Connections, 3 Messages, 40 "
        "Characters per Message, 4 Telephone Numbers, 100 Total Text");

    // Without alerts each count fits, and 40 characters is just the maximum per message. What
    // remains is the total: each text counts with its terminator, so 3 * (40 + 1) = 123 bytes
    // against 100.
    c.alertCount = 0;
    for (int i = 0; i < 3; ++i)
        std::memset(c.smsMessages[i], 'x', 40);
    olk::test::updateStringTableCounts(c);
    EXPECT_EQ(olk::link::downloadConfig(node, c, report, progress), olk::nodeconf::kMessageBufferCode);
    EXPECT_EQ(report,
              "The Message text takes up 123 bytes, but\n the connected Node can only accommodate 100 bytes");
}

TEST_F(TransferTest, missingLowPowerOrHighway_refusedUnlessDefaults) {
    olk::platform::writeSetting("CommitToFlashOnDownload", "0");
    struct Case {
        std::optional<Query> silentQuery;
        std::optional<Command> silentCommand;
        bool defaults;
        int result;
    };
    // Without low power: both commands unanswered four times; without highway: query 114 silent.
    const Command lowPower = Command::LowPowerReceiver;
    // A missing feature is an error only if the record needs it. For low power, -1 in both fields
    // means not needed, while 5 and 2 ask for it. For the highway, plainConfig already has the
    // defaults, and the encoding 'R' departs from them.
    for (const Case& c :
         {Case{{}, lowPower, false, olk::nodeconf::kLowPowerNotSupported}, Case{{}, lowPower, true, 0},
          Case{Query::Highway, {}, false, olk::nodeconf::kHighwayNotSupported},
          Case{Query::Highway, {}, true, 0}}) {
        FakeLink node;
        node.minimalNode("2.03.0041");
        if (c.silentQuery) node.silence(*c.silentQuery);
        if (c.silentCommand)
            node.onCommand(*c.silentCommand,
                           [](const Bytes&) { return olk::link::LinkChannel::kCommandTimeout; });
        NodeConfig config = plainConfig();
        if (c.silentCommand) {
            config.lowPowerReceiver = c.defaults ? -1 : 5;
            config.preTransmitOnTime = c.defaults ? -1 : 2;
        } else if (!c.defaults) {
            config.highwayEncoding = 'R';
        }
        std::string text;
        EXPECT_EQ(olk::link::downloadConfig(node, config, text, progress), c.result)
            << olk::link::code(c.silentQuery.value_or(Query{}))
            << olk::link::code(c.silentCommand.value_or(Command{}));
        if (c.silentCommand) {
            // Holds for both low power cases: the record's values decide how the silence is
            // judged, not whether the command is tried.
            EXPECT_EQ(node.sent(Command::LowPowerReceiver).size(), 4u);
        }
        if (c.silentQuery) {
            // A node silent on the highway query is not sent the command at all, even when the
            // missing highway is then accepted.
            EXPECT_TRUE(node.sent(Command::Highway).empty());
        }
    }
}

TEST_F(TransferTest, connectionsAndRoutes_orderAndNumbering) {
    olk::platform::writeSetting("CommitToFlashOnDownload", "0");
    NodeConfig c = plainConfig();
    // The channel numbers 1 to 5 record the table order, so the sorted result shows which entry
    // went where. Sources 7, 3, 7, 1, 0 become 0, 1, 3, 7, 7 with channels 5, 4, 2, 1, 3; the two
    // entries of source 7 keep their order, 1 before 3.
    const int sources[] = {7, 3, 7, 1, 0};
    for (int i = 0; i < 5; ++i) {
        ASSERT_EQ(olk::nodeconf::makeConnection(c.connections[i], sources[i], 'd', 1, i + 1, 9, 'D', 1, 1),
                  0);
        c.connections[i].threshold = 255;
    }
    c.connectionCount = 5;
    c.secondaryRouteCount = 48;
    for (int j = 0; j < 48; ++j)
        c.secondaryRoutes[j] = 0x01000000u + static_cast<unsigned>(j);
    c.primaryRouteCount = 1;
    c.primaryRoutes[0] = 0x01020304u;
    ASSERT_EQ(download(c, "2.03.0041"), 0) << report;

    const auto sent = link.sent(Command::Connection);
    ASSERT_EQ(sent.size(), 6u); // the clear, then the entries
    EXPECT_TRUE(sent[0].data.empty());
    // A node's own entries (source 0) come first, then by source node, ties in table order.
    const int expectedSource[] = {0, 1, 3, 7, 7};
    const int expectedChannel[] = {5, 4, 2, 1, 3};
    for (int n = 0; n < 5; ++n) {
        const Bytes& d = sent[n + 1].data;
        ASSERT_EQ(d.size(), 18u);
        // The first two bytes are the entry number, high byte first, counted from 0 after sorting;
        // the 16 bytes of the entry follow. That offset of 2 puts the flags at byte 2, the source
        // at 3 and the channel at 5.
        EXPECT_EQ((d[0] << 8) | d[1], n);
        EXPECT_EQ(d[3], expectedSource[n]);
        EXPECT_EQ(d[5], expectedChannel[n]);
        EXPECT_EQ(d[2], 0x80); // flags: valid
        EXPECT_EQ(d[15], 255); // threshold low byte first
        EXPECT_EQ(d[16], 0);
    }

    const auto routes = link.sent(Command::Route);
    // One clear, one primary route and 48 secondary ones.
    ASSERT_EQ(routes.size(), 1u + 1u + 48u);
    EXPECT_EQ(routes[1].data, (Bytes{0, 1, 1, 2, 3, 4}));
    const Bytes& last = routes.back().data;
    // Primary routes are numbered from 1 and secondary ones from 129, however few primary ones
    // there are: the last of 48 gets 129 + 47 = 176. Its lowest address byte is 47, so it is the
    // table's last entry.
    EXPECT_EQ((last[0] << 8) | last[1], 176);
    EXPECT_EQ(last[5], 47);
}

TEST_F(TransferTest, routingTableOver128_refusedBeforeAnythingIsSent) {
    NodeConfig c = plainConfig();
    // Primary routes have the numbers 1 to 128. A 129th would take the number of the first
    // secondary route, so the table is refused before the scheduler or any other command is sent.
    c.primaryRouteCount = 129;
    EXPECT_EQ(download(c, "2.08.0050"), olk::nodeconf::kMessageBufferCode);
    EXPECT_EQ(report, "The Primary Routing Table has 129 entries,\nbut at most 128 can be sent to a Node.");
    EXPECT_TRUE(link.sent().empty());
}

TEST_F(TransferTest, commitOff_noWipeNoCommitButSchedulerRestored) {
    olk::platform::writeSetting("CommitToFlashOnDownload", "0");
    EXPECT_EQ(download(plainConfig(), "2.08.0050"), 0) << report;
    for (Command code : {Command::WipeFlash, Command::CommitRoutes, Command::CommitRadio,
                         Command::CommitNetwork, Command::CommitConnections, Command::CommitHighway,
                         Command::CommitLowPower, Command::CommitSms, Command::CommitDialups})
        EXPECT_TRUE(link.sent(code).empty()) << olk::link::code(code);
    const auto scheduler = link.sent(Command::Scheduler);
    // The scheduler is switched with 1 before the transfer and back with 0 after it. This pair
    // belongs to the transfer and not to the commit, so it has to appear with the commit off as
    // well.
    ASSERT_EQ(scheduler.size(), 2u);
    EXPECT_EQ(scheduler[0].data, Bytes{1});
    EXPECT_EQ(scheduler[1].data, Bytes{0});
}

// Follows a committing download through its flash phase: the fallback for a refused highway
// command, the order of the commits, and the progress words that count them. The handler may be
// set before download() because minimalNode leaves command handlers alone.
TEST_F(TransferTest, commit_wipesThenCommitsInOrderWithPlannedCount) {
    // Highway refused four times directly but written through the flash path: no commit 122.
    link.onCommand(Command::Highway, [](const Bytes&) { return 5; });
    EXPECT_EQ(download(plainConfig(), "2.03.0041"), 0) << report;
    EXPECT_EQ(link.sent(Command::Highway).size(), 4u);
    ASSERT_EQ(link.sent(Command::HighwayToFlash).size(), 1u);
    EXPECT_EQ(link.sent(Command::HighwayToFlash)[0].data, (Bytes{'C', 8, 'S', 0})); // a modem is fitted
    std::vector<int> order;
    // Picks the wipe, 49, and the commits out of the whole log. Commands from 102 to 122 also
    // carry data in some cases, so only those with an empty payload count, and 106, 116 and 117
    // are left out by number.
    for (const auto& s : link.sent())
        if (s.command == 49 || (s.command >= 102 && s.command <= 122 && s.data.empty() && s.command != 106 &&
                                s.command != 116 && s.command != 117))
            order.push_back(s.command);
    // Low power answered: 4 + low power + dialup = 6 commits.
    EXPECT_EQ(order, (std::vector<int>{49, 118, 119, 120, 121, 111, 112}));
    // The lowest byte of the word is the number of commits planned and the byte above it the
    // number reached, so the words must run from 0xF0130006 to 0xF0130606. The highway is not in
    // the plan because its commit is not sent.
    const std::uint32_t planned = 0xF0130000u | 6u;
    EXPECT_NE(std::find(progress.words.begin(), progress.words.end(), planned), progress.words.end());
    EXPECT_NE(std::find(progress.words.begin(), progress.words.end(), planned | 0x600u),
              progress.words.end());
    EXPECT_EQ(progress.words.back(), olk::link::kProgressIdle);
}

TEST_F(TransferTest, commitFlashWriting_pollsStatusUntilDone) {
    // Commit 120 answers "writing"; the status query says still writing twice, then done.
    int polls = 0;
    // Status 9 is the "writing" answer. It is no failure by itself: the download then has to ask
    // for the flash status until that reports an end.
    link.onCommand(Command::CommitNetwork, [](const Bytes&) { return 9; });
    link.minimalNode("2.03.0041");
    link.onQuery(Query::FlashStatus,
                 [&](int, int, int&) { return Bytes{std::uint8_t(++polls < 3 ? 3 : 1)}; });
    EXPECT_EQ(olk::link::downloadConfig(link, plainConfig(), report, progress), 0) << report;
    // The replies are 3, 3 and 1, so exactly three queries are needed; a fourth would mean that
    // the 1 was not taken as done.
    EXPECT_EQ(polls, 3);

    // This node has no handler for the flash status, so each read times out, unlike a node that
    // keeps answering "still writing".
    FakeLink stuck;
    stuck.minimalNode("2.03.0041");
    stuck.onCommand(Command::CommitRadio, [](const Bytes&) { return 9; });
    EXPECT_EQ(olk::link::downloadConfig(stuck, plainConfig(), report, progress),
              olk::nodeconf::kMessageBufferCode);
    EXPECT_EQ(report, std::string("Unable to commit Radio Parameters Tables to Flash") +
                          olk::link::kStoredIncompleteNote);
    EXPECT_EQ(stuck.asked(Query::FlashStatus).size(), 5u); // limit 4: the fifth failed read in a row gives up
    // The network commit follows the radio commit in the order, so a failed radio commit must end
    // the sequence before it.
    EXPECT_TRUE(stuck.sent(Command::CommitNetwork).empty());
}

// ---- Upload ------------------------------------------------------------------------------------

TEST_F(TransferTest, uploadOldNodeWithMoreThanSevenItems_progressNeverPassesComplete) {
    link.minimalNode("2.02.0001");
    // The table index comes in two bytes, a * 256 + b. Entries 0 to 19 exist, and the empty reply
    // for 20 ends the table, the only way to find its end on a node that is not asked for its
    // counts.
    link.onQuery(Query::Connection, [](int a, int b, int&) {
        const int k = a * 256 + b;
        if (k >= 20) return Bytes{};
        return Bytes{0x81, 0, 1, std::uint8_t(k + 1), 'd', 2, 1, 1, 'D', 0, 0, 0, 9, 50, 0, 0};
    });
    EXPECT_EQ(upload(""), 0) << report;
    std::uint32_t previous = 0;
    for (const std::uint32_t word : progress.words) {
        // Only the words of the receiving phase are compared, since other phases use the lower 16
        // bits in their own way. Here they are thousandths: they may stay equal or rise, up to
        // 1000.
        if ((word >> 16) != static_cast<std::uint32_t>(olk::link::ProgressPhase::Receiving)) continue;
        EXPECT_LE(word & 0xFFFF, 1000u);
        EXPECT_GE(word & 0xFFFF, previous & 0xFFFF) << "never goes back";
        previous = word;
    }
    // Twenty connections are far more than the seven items first assumed. If that total stayed
    // fixed, the value would reach 1000 long before the end.
    EXPECT_LT(previous & 0xFFFF, 1000u) << "the estimate grows with the count";
}

TEST_F(TransferTest, uploadOldNode_noTableSizesAndSevenItems) {
    // One below 2.03.0041, the version from which the table sizes are asked. The size query for
    // SMS is exempt in the check below because it also serves as the probe for SMS tables on older
    // nodes.
    EXPECT_EQ(upload("2.03.0040"), 0) << report;
    for (Query code : {Query::NetworkFlags, Query::RouteCount, Query::ConnectionCount, Query::DialupCount,
                       Query::DialupNumberCount, Query::SmsSizes})
        EXPECT_TRUE(link.asked(code).empty() || code == Query::SmsSizes) << olk::link::code(code);
    // A node of this version is read without switching the scheduler, so there is nothing to
    // restore either.
    EXPECT_TRUE(link.sent(Command::Scheduler).empty());
    // 1 of 7 items after the network name.
    EXPECT_EQ(progress.words[1], 0xF0110000u | (1000u / 7u));
    EXPECT_STREQ(received.networkName, "NET1");
    EXPECT_EQ(received.channel, 3);
    // minimalNode answers the highway query with 0x00085300: the second byte is 8 data bits and
    // the third, 0x53, is 'S'.
    EXPECT_EQ(received.highwayDataBits, 8);
    EXPECT_EQ(received.highwayParity, 'S');
}

TEST_F(TransferTest, uploadVersionComparedNumerically_schedulerSwitchedAndRestored) {
    // 2.10 has to rank above 2.03 and 2.08, so this node is asked for its counts and has its
    // scheduler switched. The empty replies for numbers and alerts make it a node with SMS tables
    // that hold nothing, which differs from a silent one.
    link.minimalNode("2.10.0001");
    link.answer(Query::SmsSizes, Bytes(18, 0));
    link.answer(Query::SmsNumber, {});
    link.answer(Query::SmsAlert, {});
    EXPECT_EQ(upload(""), 0) << report;
    const auto scheduler = link.sent(Command::Scheduler);
    ASSERT_EQ(scheduler.size(), 2u);
    EXPECT_EQ(scheduler[0].data, Bytes{1});
    EXPECT_EQ(scheduler[1].data, Bytes{0});
    EXPECT_EQ(link.asked(Query::RouteCount).size(), 2u);
}

TEST_F(TransferTest, uploadFullConnectionTable_noQueryBeyond192) {
    link.minimalNode("2.02.0001");
    // There is no empty reply to end the table, so the reader's own limit has to. Entries 0 to 191
    // make 192 queries; one more would be stored past the last place.
    link.onQuery(Query::Connection, [](int a, int b, int&) {
        const int k = a * 256 + b;
        return Bytes{0x81, 0, 1, std::uint8_t(k % 200), 'd', 2, 1, 1, 'D', 0, 0, 0, 9, 50, 0, 0};
    });
    EXPECT_EQ(upload(""), 0) << report;
    EXPECT_EQ(link.asked(Query::Connection).size(), 192u);
    EXPECT_EQ(received.connectionCount, 192);
    EXPECT_TRUE(olk::nodeconf::isValid(received.connections[191]));
    // In the flag byte 0x81 the bit 0x80 marks the entry valid and 0x01 a state change. Byte 12 of
    // the reply gives the auxiliary value 9 and byte 13 the threshold 50.
    EXPECT_TRUE(olk::nodeconf::hasStateChange(received.connections[0]));
    EXPECT_EQ(received.connections[0].auxValue, 9u);
    EXPECT_EQ(received.connections[0].threshold, 50u);
}

TEST_F(TransferTest, uploadRefusedEndpoints_entryKeptInvalid) {
    link.minimalNode("2.02.0001");
    // The flags 0x82 claim a valid entry, but its byte 4 is 'D' where the accepted entries of the
    // other tests have 'd'. The upload goes on: the entry keeps its place and its on-interval flag
    // 0x02, and only its validity is dropped, so the entries after it would not move up.
    link.onQuery(Query::Connection, [](int, int b, int&) {
        return b == 0 ? Bytes{0x82, 0, 1, 1, 'D', 2, 1, 1, 'D', 0, 0, 0, 0, 0, 0, 0} : Bytes{};
    });
    EXPECT_EQ(upload(""), 0) << report;
    EXPECT_EQ(received.connectionCount, 1);
    EXPECT_FALSE(olk::nodeconf::isValid(received.connections[0]));
    EXPECT_TRUE(olk::nodeconf::hasOnInterval(received.connections[0]));
}

// A number arrives as a 32-bit length, the text and a zero byte. The declared length is checked
// both against the limit of 32 and against the text that came: 33 fails the first check, and 5
// with the four characters "1234" fails the second.
TEST_F(TransferTest, uploadDialupNumbers_lengthChecks) {
    struct Case {
        int declared;
        std::string text;
        const char* report;
    };
    const Case cases[] = {
        {33, std::string(33, '1'), "Dialup Connection Telephone Number #1 is too long enough (33 vs 32)"},
        {5, "1234", "Dialup Connection Telephone Number #1 is wrong length (5 vs. 4)"},
    };
    for (const Case& c : cases) {
        FakeLink node;
        node.minimalNode("2.02.0001");
        // An empty reply says that the node has dialup but no connections. Without it the node
        // would pass for one without dialup, and its telephone numbers would not be read.
        node.answer(Query::Dialup, {});
        node.answer(Query::RedialParameters, Bytes(20, 0));
        Bytes reply = be32(static_cast<std::uint32_t>(c.declared));
        reply.insert(reply.end(), c.text.begin(), c.text.end());
        reply.push_back(0);
        node.answer(Query::DialupNumber, reply);
        NodeConfig out{};
        std::string text;
        EXPECT_EQ(olk::link::uploadConfig(node, out, text, progress), olk::nodeconf::kMessageBufferCode);
        EXPECT_EQ(text, c.report);
    }
}

// A size reply of nine 16-bit values, high byte first: the alerts, numbers and messages in use, a
// zero, then room for 32 of each, 5120 bytes of text (32 * 160) and 160 characters per message.
Bytes smsSizes(int alerts, int numbers, int messages) {
    Bytes b;
    for (int v : {alerts, numbers, messages, 0, 32, 32, 32, 5120, 160})
        for (auto x : be16(v))
            b.push_back(x);
    return b;
}

TEST_F(TransferTest, uploadSizesNodeWithoutSms_readsTheRestButWrongSizesFail) {
    // minimalNode leaves query 101 unanswered: a node without SMS tables.
    EXPECT_EQ(upload("2.03.0041"), 0) << report;
    EXPECT_EQ(received.alertCount, 0);
    EXPECT_TRUE(link.asked(Query::SmsMessageChunk).empty());

    FakeLink odd;
    odd.minimalNode("2.03.0041");
    // One byte short of the 18 of a full reply. Silence means no SMS tables, but a malformed
    // answer comes from a node that has them, so it must fail and not pass for a missing feature.
    odd.answer(Query::SmsSizes, Bytes(17, 0));
    EXPECT_EQ(olk::link::uploadConfig(odd, received, report, progress), olk::nodeconf::kMessageBufferCode);
    EXPECT_EQ(report, "Unable to read the SMS Table sizes from the Connected Node");
}

TEST_F(TransferTest, uploadSms_tooManyMessagesFailBeforeReading) {
    link.minimalNode("2.03.0041");
    // One more than the record's 32 places. The count is checked before the first chunk is asked
    // for, so nothing is read that could not be stored.
    link.answer(Query::SmsSizes, smsSizes(0, 0, 33));
    EXPECT_EQ(upload(""), olk::nodeconf::kMessageBufferCode);
    EXPECT_EQ(report, "There are 33 SMS Messages,\nbut the maximum is 32.");
    EXPECT_TRUE(link.asked(Query::SmsMessageChunk).empty());
}

TEST_F(TransferTest, uploadSms_messagesInChunksNumbersAndAlerts) {
    // The lengths sit on either side of the chunk size of 32: the first text fills one chunk
    // exactly, the second needs another for a single character.
    const std::string m1(32, 'a');
    const std::string m2 = std::string(32, 'b') + "c";
    link.minimalNode("2.03.0041");
    link.answer(Query::SmsSizes, smsSizes(1, 1, 2));
    // Here j is the chunk, from 0, and m the message, from 1. The length in front is what remains
    // from this chunk on: the second message answers 33 and then 1. The first answers 32, which
    // its chunk covers fully, so no further chunk may be asked for.
    link.onQuery(Query::SmsMessageChunk, [&](int j, int m, int&) {
        const std::string& text = m == 1 ? m1 : m2;
        const std::string part = text.substr(std::min<std::size_t>(32u * j, text.size()), 32);
        Bytes b = be32(static_cast<std::uint32_t>(text.size() - 32u * j));
        b.insert(b.end(), part.begin(), part.end());
        b.push_back(0);
        return b;
    });
    link.onQuery(Query::SmsNumber, [](int, int n, int&) {
        if (n != 1) return Bytes{};
        Bytes b = be32(4);
        for (char ch : std::string("5551"))
            b.push_back(static_cast<std::uint8_t>(ch));
        b.push_back(0);
        return b;
    });
    // An alert has 24 bytes, with the point type at byte 0 and the limit at bytes 4 and 5, high
    // byte first: 01 02 gives 0x0102.
    link.onQuery(Query::SmsAlert, [](int, int c, int&) {
        if (c != 1) return Bytes{};
        Bytes b(24, 0);
        b[0] = 'a';
        b[4] = 0x01;
        b[5] = 0x02;
        return b;
    });
    EXPECT_EQ(upload(""), 0) << report;
    EXPECT_EQ(std::string(received.smsMessages[0]), m1);
    EXPECT_EQ(std::string(received.smsMessages[1]), m2);
    int chunksOfFirst = 0, chunksOfSecond = 0;
    for (const auto& q : link.asked(Query::SmsMessageChunk))
        ++(q.b == 1 ? chunksOfFirst : chunksOfSecond);
    EXPECT_EQ(chunksOfFirst, 1);
    EXPECT_EQ(chunksOfSecond, 2);
    EXPECT_STREQ(received.smsNumbers[0], "5551");
    EXPECT_EQ(received.lastSmsNumber, 1);
    EXPECT_EQ(received.alertCount, 1);
    EXPECT_EQ(received.alerts[0].pointType, 'a');
    EXPECT_EQ(received.alerts[0].limit, 0x0102);
}

TEST_F(TransferTest, uploadWithoutOptionalFeatures_defaultsAndMinusOne) {
    link.minimalNode("2.02.0001");
    link.silence(Query::Highway);
    link.silence(Query::LowPowerReceiver);
    EXPECT_EQ(upload(""), 0) << report;
    EXPECT_EQ(received.highwayEncoding, 0);
    EXPECT_EQ(received.highwayDataBits, 8);
    EXPECT_EQ(received.highwayParity, 'S');
    EXPECT_EQ(received.highwayCheckParity, 0);
    EXPECT_EQ(received.lowPowerReceiver, -1);
    // minimalNode does answer this query, with 0. The field is still -1, because without the low
    // power receiver the on-time counts as missing too.
    EXPECT_EQ(received.preTransmitOnTime, -1);
    EXPECT_EQ(link.asked(Query::Highway).size(), 6u) << "three tries, and three more once the rest is read";
}

TEST_F(TransferTest, uploadRouteTable_entry256NeverAsked) {
    link.minimalNode("2.02.0001");
    // Each entry has an address, so only the reader's limit ends the table: entry 255 is the last
    // one asked for and counted.
    link.onQuery(Query::Route, [](int, int n, int&) { return be32(0x01000000u + static_cast<unsigned>(n)); });
    EXPECT_EQ(upload(""), 0) << report;
    EXPECT_EQ(received.primaryRouteCount, 255);
    for (const auto& q : link.asked(Query::Route))
        EXPECT_LE(q.b, 255);
}

} // namespace

namespace {

TEST_F(TransferTest, smsTables_messagesInChunksThenNumbersThenAlerts) {
    olk::platform::writeSetting("CommitToFlashOnDownload", "0");
    NodeConfig c = plainConfig();
    const std::string longText = std::string(32, 'a') + "b";
    std::strcpy(c.smsMessages[0], longText.c_str());
    // Message 2 stays empty but message 3 is used, so message 2 goes as one empty chunk.
    std::strcpy(c.smsMessages[2], "low");
    std::strcpy(c.smsNumbers[0], "0123");
    c.alertCount = 1;
    c.alerts[0].pointType = 'a';
    c.alerts[0].limit = 0x0102;
    olk::test::updateStringTableCounts(c);
    // The size reply has to be scripted after the basic node: its maxima are what lets the SMS
    // tables through, and without it the download would be refused.
    link.minimalNode("2.03.0041");
    link.answer(Query::SmsSizes, smsSizes(0, 0, 0));
    ASSERT_EQ(olk::link::downloadConfig(link, c, report, progress), 0) << report;

    const auto chunks = link.sent(Command::SmsMessageChunk);
    // Two chunks for the 33 characters of message 1, one empty chunk for message 2 and one for
    // message 3. Each starts with the chunk number, from 0, and the message number, from 1; the
    // text follows without a length or a terminator.
    ASSERT_EQ(chunks.size(), 4u);
    Bytes first{0, 1};
    first.insert(first.end(), 32, 'a');
    EXPECT_EQ(chunks[0].data, first);
    EXPECT_EQ(chunks[1].data, (Bytes{1, 1, 'b'}));
    EXPECT_EQ(chunks[2].data, (Bytes{0, 2}));
    EXPECT_EQ(chunks[3].data, (Bytes{0, 3, 'l', 'o', 'w'}));
    ASSERT_EQ(link.sent(Command::SmsNumber).size(), 1u);
    EXPECT_EQ(link.sent(Command::SmsNumber)[0].data, (Bytes{0, 1, '0', '1', '2', '3'}));
    const auto alerts = link.sent(Command::SmsAlert);
    ASSERT_EQ(alerts.size(), 2u); // the clear, then the entry
    EXPECT_TRUE(alerts[0].data.empty());
    // Two bytes of entry number, counted from 1, precede the 24 bytes of the alert, so the point
    // type is at byte 2 and the limit at 6 and 7.
    ASSERT_EQ(alerts[1].data.size(), 26u);
    EXPECT_EQ(alerts[1].data[0], 0);
    EXPECT_EQ(alerts[1].data[1], 1);
    EXPECT_EQ(alerts[1].data[2], 'a');
    EXPECT_EQ(alerts[1].data[6], 0x01); // limit big-endian at bytes 4..5 of the entry
    EXPECT_EQ(alerts[1].data[7], 0x02);
}

} // namespace

// ---- Lost replies, stuck flash, failures after the wipe, stopping ---------------------------------

/// A node with one dialup connection and SMS tables (one message), as the probes find them.
void dialupAndSmsNode(FakeLink& node, const std::string& version) {
    // Comes first because it rewrites the basic answers, including a dialup count of 0 that the
    // next line raises to 1. For the same reason, callers change answers or lose replies only
    // after this function.
    node.minimalNode(version);
    node.answerU32(Query::DialupCount, 1);
    node.onQuery(Query::Dialup, [](int a, int, int&) { return a == 1 ? Bytes(20, 1) : Bytes{}; });
    node.answer(Query::RedialParameters, Bytes(20, 0));
    node.answer(Query::DialupNumber, {});
    // Nine 16-bit values, high byte first, so the odd indexes are the low bytes: 5 belongs to the
    // third value, 13 to the seventh and 15 to the eighth, the bytes of text.
    Bytes sizes(18, 0);
    sizes[5] = 1;  // one message in use
    sizes[13] = 1; // room for one message
    sizes[15] = 160;
    node.answer(Query::SmsSizes, sizes);
    node.onQuery(Query::SmsMessageChunk, [](int, int, int&) {
        Bytes r = be32(2);
        r.push_back('h');
        r.push_back('i');
        r.push_back(0);
        return r;
    });
    node.answer(Query::SmsNumber, {});
    node.answer(Query::SmsAlert, {});
}

TEST_F(TransferTest, uploadProbeLosingOneReply_stillFindsTheTables) {
    // Every version class, each feature probe losing its first asking: 112 for dialup, 101 for SMS
    // (asked with the table sizes from 2.03.0041 on, and again before the SMS tables).
    for (const char* version : {"2.02.0099", "2.03.0000", "2.03.0041", "2.08.0050"}) {
        for (Query probe : {Query::Dialup, Query::SmsSizes}) {
            FakeLink node;
            dialupAndSmsNode(node, version);
            // The handler stays in place, so only the first asking times out and the next is
            // answered. Taking that one silence for a missing feature would drop the node's dialup
            // or SMS tables from the record without an error.
            node.loseNext(probe);
            NodeConfig got{};
            olk::nodeconf::NodeFeatures features;
            std::string text;
            ASSERT_EQ(olk::link::uploadConfig(node, got, text, progress, &features), 0)
                << version << " " << text;
            EXPECT_TRUE(features.dialup) << version << " " << olk::link::code(probe);
            EXPECT_EQ(got.dialupCount, 1) << version << " " << olk::link::code(probe);
            EXPECT_TRUE(features.sms) << version << " " << olk::link::code(probe);
            EXPECT_EQ(got.lastSmsMessage, 1) << version << " " << olk::link::code(probe);
        }
    }
}

TEST_F(TransferTest, uploadProbeSilentWhereTheNodeCountsEntries_failsWithItsText) {
    FakeLink node;
    dialupAndSmsNode(node, "2.03.0041");
    // The count still says one connection while the entry itself stays silent. Such a
    // contradiction has to fail, as the record would otherwise lose a connection the node has.
    node.silence(Query::Dialup);
    NodeConfig got{};
    EXPECT_EQ(olk::link::uploadConfig(node, got, report, progress), olk::nodeconf::kMessageBufferCode);
    EXPECT_EQ(report, "Unable to upload Dialup Connection # 1") << "query 53 said there is one";

    FakeLink sms;
    dialupAndSmsNode(sms, "2.03.0041");
    // Answered with the table sizes, then never again.
    int calls = 0;
    // A negative fail makes the fake return that code and ignore the bytes, so the sizes are
    // delivered once only. After that first answer the node is known to have SMS tables, and later
    // silence is an error.
    sms.onQuery(Query::SmsSizes, [&calls](int, int, int& fail) {
        if (++calls > 1) fail = olk::link::LinkChannel::kQueryTimeout;
        Bytes sizes(18, 0);
        sizes[13] = 1;
        return sizes;
    });
    EXPECT_EQ(olk::link::uploadConfig(sms, got, report, progress), olk::nodeconf::kMessageBufferCode);
    EXPECT_EQ(report, "Unable to read the SMS Table sizes from the Connected Node");

    FakeLink none; // no modem, no SMS: the probes go unanswered three times, and three more at the end
    none.minimalNode("2.03.0041");
    // Receives which parts the node turned out to have, so that a caller can tell an absent part
    // from an empty one; the notices below are built from it.
    olk::nodeconf::NodeFeatures features;
    EXPECT_EQ(olk::link::uploadConfig(none, got, report, progress, &features), 0) << report;
    EXPECT_FALSE(features.dialup);
    EXPECT_FALSE(features.sms);
    EXPECT_EQ(none.asked(Query::Dialup).size(), 6u);
    EXPECT_EQ(none.asked(Query::SmsSizes).size(), 6u) << "asked with the sizes, and again at the end";
    EXPECT_EQ(olk::link::silenceNotices(features),
              (std::vector<std::string>{
                  "The node did not answer the dialup probe: it is taken as having no Dialup Connections",
                  "The node did not answer the SMS probe: it is taken as having no SMS Alerts"}));
}

TEST_F(TransferTest, probesLosingThreeRepliesInARow_askedAgainAtTheEnd_noPartLost) {
    // Three lost replies exhaust a probe's first tries; the node answers the rest, so the probe is
    // asked again once everything else is read and the part is there after all.
    for (const char* version : {"2.02.0099", "2.03.0041", "2.08.0050"}) {
        for (Query probe : {Query::Dialup, Query::SmsSizes, Query::Highway}) {
            SCOPED_TRACE(std::string(version) + " losing three replies to " +
                         std::to_string(olk::link::code(probe)));
            FakeLink node;
            dialupAndSmsNode(node, version);
            // The bytes are 'R', 7, 'O' and 1, which differ from the values an upload fills in for
            // a missing highway. A highway wrongly given up would therefore show in the encoding
            // and parity.
            node.answerU32(Query::Highway, 0x52074F01u);
            node.loseNext(probe, 3);
            NodeConfig got{};
            olk::nodeconf::NodeFeatures features;
            std::string text;
            ASSERT_EQ(olk::link::uploadConfig(node, got, text, progress, &features), 0) << text;
            EXPECT_TRUE(features.dialup && features.sms && features.highway);
            EXPECT_EQ(got.dialupCount, 1);
            EXPECT_EQ(got.lastSmsMessage, 1);
            EXPECT_STREQ(got.smsMessages[0], "hi");
            EXPECT_EQ(got.highwayEncoding, 'R');
            EXPECT_EQ(got.highwayParity, 'O');
            EXPECT_TRUE(olk::link::silenceNotices(features).empty());
        }
    }
}

TEST_F(TransferTest, downloadHighwayQueryLosingReplies_askedAgainBeforeDeciding_sentPartsSaySo) {
    struct Case {
        int lost;
        bool sent;
    };
    // Three losses use up the first round of tries, and the second round gets the answer. Six use
    // up both, so the node counts as having no highway: neither the command nor its commit is
    // sent. The download still succeeds because plainConfig keeps the highway at its defaults.
    for (const Case c : {Case{3, true}, Case{6, false}}) {
        SCOPED_TRACE(c.lost);
        FakeLink node;
        node.minimalNode("2.09.0001");
        node.answerU32(Query::Highway, 0x52074F01u);
        node.loseNext(Query::Highway, c.lost);
        olk::nodeconf::NodeFeatures sent;
        std::string text;
        EXPECT_EQ(olk::link::downloadConfig(node, plainConfig(), text, progress, &sent), 0) << text;
        EXPECT_EQ(sent.highway, c.sent);
        EXPECT_EQ(node.sent(Command::Highway).size(), c.sent ? 1u : 0u);
        EXPECT_EQ(node.sent(Command::CommitHighway).size(), c.sent ? 1u : 0u) << "its commit";
    }
}

TEST_F(TransferTest, downloadSmsProbeLosingOneReply_stillSendsAndCommitsSms) {
    for (const char* version : {"2.02.0099", "2.03.0000", "2.03.0041", "2.08.0050"}) {
        FakeLink node;
        dialupAndSmsNode(node, version);
        node.loseNext(Query::SmsSizes);
        NodeConfig c = plainConfig();
        std::strcpy(c.smsMessages[0], "hi");
        // The counts are set by hand: one message, and 3 bytes for "hi" with its terminator.
        c.lastSmsMessage = 1;
        c.smsMessageBytes = 3;
        std::string text;
        EXPECT_EQ(olk::link::downloadConfig(node, c, text, progress), 0) << version << " " << text;
        EXPECT_EQ(node.sent(Command::SmsMessageChunk).size(), 1u) << version;
        EXPECT_EQ(node.sent(Command::CommitSms).size(), 1u) << version << ": the SMS commit";
    }
}

TEST_F(TransferTest, flashStatusStuckBusy_commitFailsAfterTheFlashTimeout) {
    link.minimalNode("2.08.0050");
    link.onCommand(Command::CommitRoutes, [](const Bytes&) { return 9; });
    // The node answers each status query, but always with 3, "still writing". Replies alone must
    // not keep the wait going for ever, so this covers the limit that failed reads do not reach.
    link.answer(Query::FlashStatus, {3});
    EXPECT_EQ(olk::link::downloadConfig(link, plainConfig(), report, progress),
              olk::nodeconf::kMessageBufferCode);
    EXPECT_EQ(report,
              std::string("Unable to commit Routing Tables to Flash") + olk::link::kStoredIncompleteNote);
    // The routes are committed first, so their failure has to stop the sequence before the radio
    // commit.
    EXPECT_TRUE(link.sent(Command::CommitRadio).empty());
    ASSERT_FALSE(link.sent(Command::Scheduler).empty());
    EXPECT_EQ(link.sent(Command::Scheduler).back().data, Bytes{0}) << "the scheduler is switched back";
}

// Pairs each failing step with the node answering afterwards or not. From the wipe on, the stored
// parameters may be incomplete and the report has to say so. If the node has gone, it must also
// say that the scheduler may still be off, since nothing could switch it back.
TEST_F(TransferTest, failureFromTheWipeOn_saysIncompleteAndWhetherTheSchedulerIsBack) {
    struct Case {
        const char* name;
        Command failing;  // command that fails
        int status;       // with this result
        bool nodeGone;    // the node stops answering once it fails
        int result;       // of the download
        std::string text; // the whole report
    };
    const std::string wipe = "Unable to wipe the Flash before committing\nnewly-downloaded parameters to it.";
    const int timeout = olk::link::LinkChannel::kCommandTimeout;
    const Case cases[] = {
        {"first commit refused", Command::CommitRoutes, 5, false, olk::nodeconf::kMessageBufferCode,
         std::string("Unable to commit Routing Tables to Flash") + olk::link::kStoredIncompleteNote},
        {"wipe unanswered, node gone", Command::WipeFlash, timeout, true, olk::nodeconf::kMessageBufferCode,
         wipe + olk::link::kStoredMaybeIncompleteNote + olk::link::kSchedulerMayBeOffNote},
        // Before the wipe the code keeps its own text; the scheduler is switched back all the same.
        {"routes unanswered before the wipe", Command::Route, timeout, false,
         olk::link::code(olk::link::LinkResult::RouteClearFailed), ""},
        {"routes unanswered, node gone", Command::Route, timeout, true, olk::nodeconf::kMessageBufferCode,
         "Unknown Error: -9902\nThe node did not answer when told to clear its routing tables." +
             std::string(olk::link::kSchedulerMayBeOffNote)},
    };
    for (const Case& c : cases) {
        FakeLink node;
        node.minimalNode("2.08.0050");
        // Set by the failing command and read by the other two handlers, so the node answers
        // normally up to that point and is silent afterwards. The first scheduler command
        // therefore still succeeds in each case.
        bool gone = false;
        node.onCommand(c.failing, [&](const Bytes&) {
            gone = c.nodeGone;
            return c.status;
        });
        node.onCommand(Command::Scheduler, [&](const Bytes&) { return gone ? timeout : 1; });
        // Falls silent together with the scheduler command, so the node looks gone whichever of
        // the two is tried. It must be scripted after minimalNode, which sets its own status
        // answer.
        node.onQuery(Query::StatusBlock, [&](int, int, int& fail) {
            if (gone) fail = olk::link::LinkChannel::kQueryTimeout;
            return Bytes(64, 0);
        });
        std::string text;
        EXPECT_EQ(olk::link::downloadConfig(node, plainConfig(), text, progress), c.result) << c.name;
        EXPECT_EQ(text, c.text) << c.name;
        // Switched back where the node answers; not asked five times of a node that has gone.
        const auto scheduler = node.sent(Command::Scheduler);
        // With the node gone, the log holds just the 1 that switched the scheduler before the
        // transfer; otherwise the 0 that restores it follows.
        ASSERT_EQ(scheduler.size(), c.nodeGone ? 1u : 2u) << c.name;
        EXPECT_EQ(scheduler.back().data, Bytes{c.nodeGone ? std::uint8_t(1) : std::uint8_t(0)}) << c.name;
    }
}

/// Asks the sequence to stop once it has published a given phase.
class StoppingProgress : public olk::link::LinkProgress {
  public:
    explicit StoppingProgress(olk::link::ProgressPhase at) : at_(at) {}
    // The request is raised from inside the transfer's own progress call, so the stop falls at the
    // same point in each run without a second thread. Once set it stays set, whatever phase
    // follows.
    void setProgress(std::uint32_t word) override {
        words.push_back(word);
        // A sending or receiving phase counts once its first item is done.
        const bool counting =
            at_ == olk::link::ProgressPhase::Sending || at_ == olk::link::ProgressPhase::Receiving;
        if (static_cast<olk::link::ProgressPhase>(word >> 16) == at_ && (!counting || (word & 0xFFFF) > 0))
            stop_ = true;
    }
    bool stopRequested() const override { return stop_; }
    std::vector<std::uint32_t> words;

  private:
    olk::link::ProgressPhase at_;
    bool stop_ = false;
};

// The wipe is the dividing line. Before it, a stop can end the download with the flash untouched;
// after it, ending early would leave the stored parameters incomplete, so the commits run to the
// end and the stop has no effect. An upload writes no flash and can stop between items. A stopped
// transfer still restores the scheduler.
TEST_F(TransferTest, stopBeforeTheWipe_noFlashWriteSchedulerBack_fromTheWipe_commitsFinish) {
    NodeConfig config = plainConfig();
    // Several items to send, so that a stop after the first one still falls within the sending
    // phase.
    config.connectionCount = 2;
    for (int i = 0; i < 2; ++i)
        olk::nodeconf::makeConnection(config.connections[i], 0, 'd', 1, i + 1, 0, 'D', 1, i + 1);

    FakeLink early;
    early.minimalNode("2.08.0050");
    StoppingProgress sending(olk::link::ProgressPhase::Sending);
    EXPECT_EQ(olk::link::downloadConfig(early, config, report, sending), olk::nodeconf::kMessageBufferCode);
    EXPECT_EQ(report, olk::link::kSendStoppedText);
    for (Command code : {Command::WipeFlash, Command::CommitRoutes, Command::CommitRadio,
                         Command::CommitNetwork, Command::CommitConnections, Command::CommitDialups})
        EXPECT_TRUE(early.sent(code).empty()) << olk::link::code(code);
    ASSERT_FALSE(early.sent(Command::Scheduler).empty());
    EXPECT_EQ(early.sent(Command::Scheduler).back().data, Bytes{0});

    FakeLink late;
    late.minimalNode("2.08.0050");
    StoppingProgress wiping(olk::link::ProgressPhase::Wipe);
    EXPECT_EQ(olk::link::downloadConfig(late, config, report, wiping), 0) << report;
    for (Command code : {Command::WipeFlash, Command::CommitRoutes, Command::CommitRadio,
                         Command::CommitNetwork, Command::CommitConnections, Command::CommitDialups})
        EXPECT_EQ(late.sent(code).size(), 1u) << olk::link::code(code);

    FakeLink receiving;
    receiving.minimalNode("2.08.0050");
    StoppingProgress reading(olk::link::ProgressPhase::Receiving);
    EXPECT_EQ(olk::link::uploadConfig(receiving, received, report, reading),
              olk::nodeconf::kMessageBufferCode);
    EXPECT_EQ(report, olk::link::kReceiveStoppedText);
    // The upload had switched the scheduler as well, so stopping it must send the restoring 0.
    EXPECT_EQ(receiving.sent(Command::Scheduler).back().data, Bytes{0});
}

namespace {

// The scheduler restore every transfer ends with: tries until the node answers, at most five, and
// none once the link's requests are aborted.
TEST(SchedulerRestore, triesUntilAnsweredAtMostFiveNoneWhenAborted) {
    struct Case {
        const char* name;
        int unanswered; // tries the node leaves unanswered before it accepts
        bool aborted;
        std::size_t tries;
        bool restored;
    };
    const Case cases[] = {
        {"answered at once", 0, false, 1, true},
        {"answered at the third try", 2, false, 3, true},
        {"never answered", 99, false, 5, false},
        {"requests aborted", 0, true, 0, false},
    };
    for (const Case& c : cases) {
        FakeLink node;
        int left = c.unanswered;
        node.onCommand(Command::Scheduler, [&left](const Bytes&) {
            // With 2 unanswered tries, the counter goes through 2, 1 and 0: two timeouts, then the
            // accepting 1. With 99 it does not run out, so the limit of five ends the attempts.
            return left-- > 0 ? olk::link::LinkChannel::kCommandTimeout : 1;
        });
        if (c.aborted) node.abortRequests();
        EXPECT_EQ(olk::link::restoreScheduler(node) >= 0, c.restored) << c.name;
        const auto sent = node.sent(Command::Scheduler);
        // An aborted link returns before the fake logs the command, so a count of 0 means that no
        // request reached the node.
        ASSERT_EQ(sent.size(), c.tries) << c.name;
        for (const auto& s : sent)
            EXPECT_EQ(s.data, Bytes{0}) << c.name;
    }
}

} // namespace
