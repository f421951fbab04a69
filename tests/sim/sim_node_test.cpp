// The simulated node's answers to every query and command of the link, driven through encoded frames.
#include <algorithm>
#include <memory>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "sim/LinkSession.h"
#include "sim/SimNode.h"
#include "sim/SimOptions.h"
#include "support/SimWire.h"

namespace olk::sim {
namespace {

using test::be16;
using test::be32;
using test::Bytes;
using test::cat;
using test::readBe16;
using test::readBe32;
using test::textBytes;

// What SimWire::command gives when no reply came. It lies outside the result codes seen in these
// tests, 1 for accepted, 2 for refused and 9 for a flash write under way, so silence cannot be
// mistaken for an answer.
constexpr int kSilent = -1;

// A node with its link session and a wire to talk through, so that a test exercises framing as
// well as the node's answers. The session is built on the node and the wire on the session, and
// C++ initialises members in declaration order, so the three members must stay in this order.
struct Node {
    explicit Node(NodeOptions options = {}, NodeTables tables = NodeTables::demo(), FaultOptions faults = {})
        : node(std::move(options), std::move(tables)), session(node, faults), wire(session) {
        // A clock fixed at zero keeps values that change with time from varying between runs.
        // Tests that need time to pass install their own clock.
        node.setClock([] { return 0.0; });
    }
    SimNode node;
    LinkSession session;
    test::SimWire wire;
};

NodeOptions withFirmware(const char* version) {
    NodeOptions o;
    o.firmware = version;
    return o;
}

// A 16-byte connection entry as it travels: threshold low byte first, auxValue big-endian.
Bytes wireConnection(char from, int card, int channel, int node, char to, std::uint32_t aux,
                     std::uint16_t threshold) {
    // The two multi-byte fields run in opposite directions. An auxValue of 0xA1B2C3D4 fills
    // offsets 9 to 12 as A1 B2 C3 D4, while a threshold of 0x1770 puts 0x70 at offset 13 and 0x17
    // at offset 14. The fixed bytes are there so that a field stored in the wrong place shows up
    // when the entry is read back.
    return {0x81,
            0,
            static_cast<std::uint8_t>(card),
            static_cast<std::uint8_t>(channel),
            static_cast<std::uint8_t>(from),
            static_cast<std::uint8_t>(node),
            1,
            2,
            static_cast<std::uint8_t>(to),
            static_cast<std::uint8_t>(aux >> 24),
            static_cast<std::uint8_t>(aux >> 16),
            static_cast<std::uint8_t>(aux >> 8),
            static_cast<std::uint8_t>(aux),
            static_cast<std::uint8_t>(threshold),
            static_cast<std::uint8_t>(threshold >> 8),
            64};
}

TEST(SimNodeIdentity, identityQueries_answerNodeDescription) {
    NodeOptions o;
    o.firmware = "2.08.0050";
    o.serialNumber = "SN-42";
    o.radioChannels = 32;
    o.channelLayout = "32 x 25 kHz";
    Node n(o);
    EXPECT_EQ(n.wire.query(SimQuery::SoftwareVersion), textBytes("2.08.0050"));
    EXPECT_EQ(n.wire.query(SimQuery::SerialNumber), textBytes("SN-42"));
    EXPECT_EQ(n.wire.query(SimQuery::RadioChannels), Bytes{32});
    EXPECT_EQ(n.wire.query(SimQuery::ChannelLayout), textBytes("32 x 25 kHz"));
    // The number and the name come from the demo tables, not from the options set above.
    EXPECT_EQ(n.wire.query(SimQuery::NodeNumber), Bytes{5});
    EXPECT_EQ(n.wire.query(SimQuery::NetworkName), textBytes("RIVER"));
}

TEST(SimNodeIdentity, catalogueWalk_endsWithEmptyElementAndZeroLabel) {
    Node n;
    // The expected values are taken from the node's own catalogue, so added cards or elements need
    // no change here. This local name hides the byte-joining helper cat inside the test.
    const auto& cat = n.node.catalogue();
    ASSERT_EQ(n.wire.query(SimQuery::CardCount), Bytes{static_cast<std::uint8_t>(cat.cardNames.size())});
    // Card names are numbered from 1 on the wire and from 0 in the vector, hence j - 1 in the
    // comparison.
    for (std::size_t j = 1; j <= cat.cardNames.size(); ++j)
        EXPECT_EQ(n.wire.query(SimQuery::CardName, static_cast<std::uint8_t>(j)),
                  textBytes(cat.cardNames[j - 1].c_str()));

    std::size_t elements = 0;
    for (std::uint8_t i = 1;; ++i) {
        auto e = n.wire.query(SimQuery::IoElement, i);
        // An empty reply ends the list, whereas a missing one is an error. The assertion separates
        // the two and also stops the loop if the node falls silent.
        ASSERT_TRUE(e);
        if (e->empty()) break;
        ASSERT_EQ(e->size(), 4u);
        EXPECT_LT((*e)[0], cat.cardNames.size()) << "card index is 0-based and within the card names";
        EXPECT_NE(std::string("dDaApPs").find(static_cast<char>((*e)[1])), std::string::npos);
        ++elements;
    }
    EXPECT_EQ(elements, cat.elements.size());

    int labels = 0, skips = 0;
    for (std::uint8_t i = 1;; ++i) {
        auto l = n.wire.query(SimQuery::ChannelLabel, i);
        ASSERT_TRUE(l && !l->empty() && l->size() <= 50);
        // The first byte decides what the entry is: zero ends the list, a set high bit marks a
        // skip, and anything else is a label of at least five bytes. Zero must be tested first
        // because it ends the walk.
        if ((*l)[0] == 0) break;
        if ((*l)[0] & 0x80) {
            ++skips;
            continue;
        }
        ASSERT_GE(l->size(), 5u);
        ++labels;
    }
    EXPECT_EQ(skips, 1);
    EXPECT_EQ(labels, 6);
}

TEST(SimNodeTables, networkParameters_commandsChangeWhatQueriesRead) {
    Node n;
    EXPECT_EQ(n.wire.command(SimCommand::NetworkName, textBytes("LAKE")), 1);
    EXPECT_EQ(n.wire.command(SimCommand::NodeNumber, be16(17)), 1);
    EXPECT_EQ(n.wire.command(SimCommand::Channel, be16(9)), 1);
    EXPECT_EQ(n.wire.command(SimCommand::TransmitPower, be16(250)), 1);
    EXPECT_EQ(n.wire.command(SimCommand::RetryLimit, be32(7)), 1);
    // Four different byte values make the order visible: 0x01020304 has to come back as 1, 2, 3,
    // 4, high byte first. A value such as 7 would not tell one misplaced middle byte from another.
    EXPECT_EQ(n.wire.command(SimCommand::TransmitInterval, be32(0x01020304)), 1);
    EXPECT_EQ(n.wire.command(SimCommand::AlarmDelay, be32(45)), 1);
    EXPECT_EQ(n.wire.command(SimCommand::NetworkFlags, be32(0x5)), 1);
    EXPECT_EQ(n.wire.command(SimCommand::LowPowerReceiver, be32(11)), 1);
    EXPECT_EQ(n.wire.command(SimCommand::PreTransmitOnTime, be32(22)), 1);
    EXPECT_EQ(n.wire.command(SimCommand::Highway, Bytes{'R', 7, 'E', 1}), 1);
    // The redial block is 20 bytes: two 32-bit values followed by twelve bytes of 0xFF, which have
    // to come back untouched.
    EXPECT_EQ(n.wire.command(SimCommand::RedialParameters, cat({be32(4), be32(90), Bytes(12, 0xFF)})), 1);

    // Reading starts after the last write, so the test also shows that no command disturbed a
    // value set by an earlier one.
    EXPECT_EQ(n.wire.query(SimQuery::NetworkName), textBytes("LAKE"));
    EXPECT_EQ(n.wire.query(SimQuery::NodeNumber), Bytes{17});
    EXPECT_EQ(n.wire.query(SimQuery::Channel), be16(9));
    EXPECT_EQ(n.wire.query(SimQuery::TransmitPower), be16(250));
    EXPECT_EQ(n.wire.query(SimQuery::RetryLimit), be32(7));
    EXPECT_EQ(n.wire.query(SimQuery::TransmitInterval), (Bytes{1, 2, 3, 4}));
    EXPECT_EQ(n.wire.query(SimQuery::AlarmDelay), be32(45));
    EXPECT_EQ(n.wire.query(SimQuery::NetworkFlags), be32(5));
    EXPECT_EQ(n.wire.query(SimQuery::LowPowerReceiver), be32(11));
    EXPECT_EQ(n.wire.query(SimQuery::PreTransmitOnTime), be32(22));
    EXPECT_EQ(n.wire.query(SimQuery::Highway), (Bytes{'R', 7, 'E', 1}));
    EXPECT_EQ(n.wire.query(SimQuery::RedialParameters), cat({be32(4), be32(90), Bytes(12, 0xFF)}));
}

TEST(SimNodeTables, emptyValues_takenFrom2_03_0000On) {
    struct Case {
        const char* firmware;
        int expected;
    };
    // The two versions lie on either side of the limit: the older one refuses an all-ones value
    // with 2, the newer one takes it with 1.
    for (const Case c : {Case{"2.02.0099", 2}, Case{"2.03.0000", 1}}) {
        Node n(withFirmware(c.firmware));
        SCOPED_TRACE(c.firmware);
        EXPECT_EQ(n.wire.command(SimCommand::Channel, be16(0xFFFF)), c.expected);
        EXPECT_EQ(n.wire.command(SimCommand::TransmitPower, be16(0xFFFF)), c.expected);
        EXPECT_EQ(n.wire.command(SimCommand::TransmitInterval, be32(0xFFFFFFFF)), c.expected);
        EXPECT_EQ(n.wire.command(SimCommand::RetryLimit, be32(0xFFFFFFFF)), c.expected);
        // The channel tells whether the value was really stored: the newer firmware reads back
        // 0xFFFF, and the older one still has the demo's 12.
        EXPECT_EQ(n.wire.query(SimQuery::Channel), c.expected == 1 ? be16(0xFFFF) : be16(12));
    }
}

TEST(SimNodeTables, badValues_refusedAndKeepOldValue) {
    Node n;
    // Channels start at 1, so both 0 and 65 fall just outside the range of a 64-channel node.
    EXPECT_EQ(n.wire.command(SimCommand::Channel, be16(0)), 2);
    EXPECT_EQ(n.wire.command(SimCommand::Channel, be16(65)), 2) << "the node has 64 channels";
    // 256 is the first number that no longer fits the one-byte node number.
    EXPECT_EQ(n.wire.command(SimCommand::NodeNumber, be16(256)), 2);
    EXPECT_EQ(n.wire.command(SimCommand::NetworkName, Bytes{}), 2);
    EXPECT_EQ(n.wire.command(SimCommand::NetworkName, textBytes("TOOLONGNAME")), 2);
    EXPECT_EQ(n.wire.command(SimCommand::RetryLimit, be16(3)), 2) << "a 32-bit value in 2 bytes";
    // Each refused command must leave the demo's value in place; a node that stored first and
    // checked afterwards would fail here.
    EXPECT_EQ(n.wire.query(SimQuery::Channel), be16(12));
    EXPECT_EQ(n.wire.query(SimQuery::NodeNumber), Bytes{5});
    EXPECT_EQ(n.wire.query(SimQuery::NetworkName), textBytes("RIVER"));
    EXPECT_EQ(n.wire.query(SimQuery::RetryLimit), be32(3));
}

TEST(SimNodeTables, connectionTable_clearThenIndexedEntriesReadBackOnTheWire) {
    Node n;
    // A connection command without data clears the table. The download relies on this, because
    // entries are then written from index 0 upwards.
    EXPECT_EQ(n.wire.command(SimCommand::Connection), 1);
    EXPECT_EQ(n.wire.query(SimQuery::ConnectionCount), be32(0));
    EXPECT_EQ(n.wire.query(SimQuery::Connection, 0, 0), Bytes{})
        << "an empty table answers its first index empty";

    const Bytes first = wireConnection('p', 3, 1, 9, 'A', 0xA1B2C3D4, 0x1770);
    const Bytes second = wireConnection('d', 1, 4, 2, 'D', 0, 255);
    EXPECT_EQ(n.wire.command(SimCommand::Connection, cat({be16(0), first})), 1);
    EXPECT_EQ(n.wire.command(SimCommand::Connection, cat({be16(1), second})), 1);
    // The table holds indexes 0 and 1 at this point, so 2 would be the next free one and 3 would
    // leave a hole.
    EXPECT_EQ(n.wire.command(SimCommand::Connection, cat({be16(3), second})), 2) << "no gaps in the table";
    EXPECT_EQ(n.wire.command(SimCommand::Connection, cat({be16(1), second})), 1)
        << "a repeated entry rewrites itself";

    // The count is still 2 after the repeat, so an entry sent again after a lost reply does not
    // grow the table.
    EXPECT_EQ(n.wire.query(SimQuery::ConnectionCount), be32(2));
    EXPECT_EQ(n.wire.query(SimQuery::Connection, 0, 0), first);
    EXPECT_EQ(n.wire.query(SimQuery::Connection, 0, 1), second);
    EXPECT_EQ(n.wire.query(SimQuery::Connection, 0, 2), Bytes{});
    // The raw bytes would also match if the node decoded and encoded a field with the same wrong
    // byte order. Looking at the stored fields rules that out.
    const auto& stored = n.node.working().connections.at(0);
    EXPECT_EQ(stored.threshold, 0x1770u) << "threshold travels low byte first";
    EXPECT_EQ(stored.auxValue, 0xA1B2C3D4u);
    EXPECT_EQ(stored.originType, 'p');
}

TEST(SimNodeTables, routeIndexes_splitIntoPrimaryAndSecondaryTables) {
    Node n;
    // Clearing without data empties the routes, so the counts below come from this test's entries
    // and not from the demo's.
    ASSERT_EQ(n.wire.command(SimCommand::Route), 1);
    EXPECT_EQ(n.wire.query(SimQuery::RouteCount, 1), be32(0));
    // One index range serves both tables: 129 is the first secondary route, so the loop fills
    // indexes 129 to 176, secondary places 1 to 48. Each value carries j in its third byte, which
    // makes a shifted entry visible.
    for (std::uint32_t j = 0; j < 48; ++j)
        ASSERT_EQ(n.wire.command(SimCommand::Route, cat({be16(129 + j), be32(0x00000100u * j)})), 1);
    // Index 1 is the first primary route. It is written after the secondary ones to show that
    // filling either table leaves the other alone.
    ASSERT_EQ(n.wire.command(SimCommand::Route, cat({be16(1), be32(0x00070700)})), 1);

    EXPECT_EQ(n.wire.query(SimQuery::RouteCount, 1), be32(1));
    // The table is numbered differently in the two queries: RouteCount takes 1 for primary and 2
    // for secondary, Route takes 0 and 1.
    EXPECT_EQ(n.wire.query(SimQuery::RouteCount, 2), be32(48));
    EXPECT_EQ(n.wire.query(SimQuery::Route, 0, 1), be32(0x00070700));
    EXPECT_EQ(n.wire.query(SimQuery::Route, 0, 2), Bytes{});
    // For j = 47 the index was 129 + 47 = 176 and the value 0x100 * 47 = 0x2F00. It is read back
    // as place 48 of the secondary table.
    EXPECT_EQ(n.wire.query(SimQuery::Route, 1, 48), be32(0x00002F00))
        << "the 48th secondary route came with index 176";
    EXPECT_EQ(n.wire.query(SimQuery::Route, 1, 49), Bytes{});
    // 0 and 257 lie just outside the indexes a route may have; 0 in particular must not be taken
    // as a request to clear.
    EXPECT_EQ(n.wire.command(SimCommand::Route, cat({be16(0), be32(1)})), 2);
    EXPECT_EQ(n.wire.command(SimCommand::Route, cat({be16(257), be32(1)})), 2);
}

TEST(SimNodeTables, dialupAndAlertEntries_travelBigEndian) {
    Node n;
    // Dialups are cleared with index 0 and no entry, unlike connections, routes and alerts, which
    // are cleared by a command without data.
    ASSERT_EQ(n.wire.command(SimCommand::Dialup, Bytes{0, 0}), 1);
    EXPECT_EQ(n.wire.query(SimQuery::Dialup, 1), Bytes{})
        << "cleared table answers empty, which still means dialup is fitted";
    EXPECT_EQ(n.wire.query(SimQuery::DialupNumber, 1), Bytes{}) << "the numbers go with the table";
    const Bytes dialup =
        cat({be32(0x80000002), be16(5), be16(60), be16(0), Bytes{'d', 1, 1, 'D', 2, 5, 1, 1, 0, 0}});
    // The entry is 20 bytes: a 32-bit flag word, three 16-bit values and ten single bytes. The
    // index in front of it counts from 1.
    ASSERT_EQ(n.wire.command(SimCommand::Dialup, cat({be16(1), dialup})), 1);
    ASSERT_EQ(n.wire.command(SimCommand::DialupNumber, cat({be16(1), textBytes("01632960999")})), 1);
    EXPECT_EQ(n.wire.query(SimQuery::Dialup, 1), dialup);
    // The stored fields are checked beside the echoed bytes, so a byte order that is wrong in both
    // directions cannot pass. 60 is the second of the three 16-bit values.
    EXPECT_EQ(n.node.working().dialups.at(0).dialFlags, 0x80000002u);
    EXPECT_EQ(n.node.working().dialups.at(0).dialInterval, 60);
    // A telephone number is answered as a 32-bit length, the text and a closing zero byte. The
    // length of 11 counts the digits without that zero.
    EXPECT_EQ(n.wire.query(SimQuery::DialupNumber, 1), cat({be32(11), textBytes("01632960999"), Bytes{0}}));
    EXPECT_EQ(n.wire.query(SimQuery::DialupCount), be32(1));
    EXPECT_EQ(n.wire.query(SimQuery::DialupNumberCount), be32(1));

    ASSERT_EQ(n.wire.command(SimCommand::SmsAlert), 1);
    const Bytes alert =
        cat({Bytes{'a', 2, 1, 'Q'}, be16(500), be16(450), be16(0), be16(0), Bytes{2, 1, 1}, Bytes(9, 0)});
    ASSERT_EQ(alert.size(), 24u);
    ASSERT_EQ(n.wire.command(SimCommand::SmsAlert, cat({be16(1), alert})), 1);
    EXPECT_EQ(n.wire.query(SimQuery::SmsAlert, 0, 1), alert);
    EXPECT_EQ(n.wire.query(SimQuery::SmsAlert, 0, 2), Bytes{})
        << "the end of the alert list is an empty reply";
    // 500 and 450 both need two bytes, so a swapped byte order or exchanged fields would show.
    EXPECT_EQ(n.node.working().alerts.at(0).limit, 500);
    EXPECT_EQ(n.node.working().alerts.at(0).hysteresis, 450);
}

TEST(SimNodeSms, messagesInChunks_readBackWithRemainingLength) {
    Node n;
    ASSERT_EQ(n.wire.command(SimCommand::SmsAlert), 1);
    // The reply holds nine 16-bit values. The first four read zero after the clear; the last five
    // are the limits: alerts, numbers, messages, characters in all and characters per message.
    EXPECT_EQ(n.wire.query(SimQuery::SmsSizes),
              cat({be16(0), be16(0), be16(0), be16(0), be16(32), be16(32), be16(32), be16(5152), be16(160)}))
        << "clearing the alerts also clears numbers and messages";

    // The two lengths sit on either side of the chunk size: 32 characters fill one chunk exactly,
    // and 33 need a second chunk for the last character.
    const std::string exact(32, 'x');
    const std::string longer = std::string(32, 'a') + "b";
    // The two leading bytes are the chunk, counted from 0, and the message, counted from 1.
    ASSERT_EQ(n.wire.command(SimCommand::SmsMessageChunk, cat({Bytes{0, 1}, textBytes(exact.c_str())})), 1);
    ASSERT_EQ(n.wire.command(SimCommand::SmsMessageChunk,
                             cat({Bytes{0, 2}, textBytes(longer.substr(0, 32).c_str())})),
              1);
    ASSERT_EQ(n.wire.command(SimCommand::SmsMessageChunk, cat({Bytes{1, 2}, textBytes("b")})), 1);
    // A sender that lost the reply repeats its chunk. The length of 33 read back below shows that
    // the repeat was not appended a second time.
    ASSERT_EQ(n.wire.command(SimCommand::SmsMessageChunk, cat({Bytes{1, 2}, textBytes("b")})), 1)
        << "a chunk sent twice is harmless";
    // Message 3 does not exist yet, so accepting chunk 2 would leave it without its first 64
    // characters.
    EXPECT_EQ(n.wire.command(SimCommand::SmsMessageChunk, cat({Bytes{2, 3}, textBytes("c")})), 2)
        << "a message starts with chunk 0";
    ASSERT_EQ(n.wire.command(SimCommand::SmsNumber, cat({be16(1), textBytes("+447700900001")})), 1);

    EXPECT_EQ(n.wire.query(SimQuery::SmsMessageChunk, 0, 1),
              cat({be32(32), textBytes(exact.c_str()), Bytes{0}}));
    // The length in front is what remains from this chunk onwards, not the size of the chunk.
    // Message 2 has 33 characters, so chunk 0 reports 33 with 32 characters of text, and chunk 1
    // reports 1.
    EXPECT_EQ(n.wire.query(SimQuery::SmsMessageChunk, 0, 2),
              cat({be32(33), textBytes(longer.substr(0, 32).c_str()), Bytes{0}}));
    EXPECT_EQ(n.wire.query(SimQuery::SmsMessageChunk, 1, 2), cat({be32(1), textBytes("b"), Bytes{0}}));
    EXPECT_EQ(n.wire.query(SimQuery::SmsNumber, 0, 1), cat({be32(13), textBytes("+447700900001"), Bytes{0}}));
    EXPECT_EQ(n.wire.query(SimQuery::SmsNumber, 0, 2), Bytes{}) << "end of the telephone numbers";
    const auto sizes = n.wire.query(SimQuery::SmsSizes);
    ASSERT_TRUE(sizes && sizes->size() == 18u);
    // The second value counts the stored telephone numbers and the third the messages, here one
    // and two.
    EXPECT_EQ(readBe16(*sizes, 2), 1u);
    EXPECT_EQ(readBe16(*sizes, 4), 2u);
}

TEST(SimNodeSms, limits_refuseWhatTheNodeCannotHold) {
    NodeOptions o;
    // The limits in order: one alert, one number, two messages, 40 characters in all and 35 in a
    // single message. They are small enough for each to be exceeded on its own.
    o.smsLimits = {1, 1, 2, 40, 35};
    Node n(o);
    ASSERT_EQ(n.wire.command(SimCommand::SmsAlert), 1);
    const Bytes alert(24, 0);
    EXPECT_EQ(n.wire.command(SimCommand::SmsAlert, cat({be16(1), alert})), 1);
    EXPECT_EQ(n.wire.command(SimCommand::SmsAlert, cat({be16(2), alert})), 2);
    EXPECT_EQ(n.wire.command(SimCommand::SmsNumber, cat({be16(2), textBytes("1")})), 2);
    EXPECT_EQ(n.wire.command(SimCommand::SmsMessageChunk, cat({Bytes{0, 1}, Bytes(32, 'm')})), 1);
    EXPECT_EQ(n.wire.command(SimCommand::SmsMessageChunk, cat({Bytes{1, 1}, Bytes(4, 'm')})), 2)
        << "36 characters, 35 allowed per message";
    EXPECT_EQ(n.wire.command(SimCommand::SmsMessageChunk, cat({Bytes{0, 2}, Bytes(9, 'm')})), 2)
        << "41 characters in all, 40 allowed";
    // One more character would bring the total to 33 and fit, so the message number alone causes
    // this refusal.
    EXPECT_EQ(n.wire.command(SimCommand::SmsMessageChunk, cat({Bytes{0, 3}, Bytes(1, 'm')})), 2)
        << "two messages at most";
    // Message 1 is the single one stored; the refused chunk for message 2 must not leave an empty
    // message behind.
    EXPECT_EQ(n.node.working().smsMessages.size(), 1u);
}

TEST(SimNodeFlash, commandsChangeWorkingCopyUntilCommitted) {
    Node n;
    int saved = 0;
    NodeTables lastSaved;
    // The listener gets the flash contents at each save, and its return value says whether the
    // save worked. Copying them shows what a state file would have received at that moment.
    n.node.setFlashListener([&](const NodeTables& f) {
        ++saved;
        lastSaved = f;
        return true;
    });
    ASSERT_EQ(n.wire.command(SimCommand::NetworkName, textBytes("LAKE")), 1);
    // The connections are cleared as well but not committed yet, so that the network commit can be
    // shown to leave them alone.
    ASSERT_EQ(n.wire.command(SimCommand::Connection), 1);
    EXPECT_EQ(n.wire.query(SimQuery::NetworkName), textBytes("LAKE")) << "queries read the working copy";
    // Both changes are in the working copy alone: the flash keeps the demo's name and its five
    // connections, and nothing has been saved.
    EXPECT_EQ(n.node.flash().networkName, "RIVER");
    EXPECT_EQ(n.node.flash().connections.size(), 5u);
    EXPECT_EQ(saved, 0);

    EXPECT_EQ(n.wire.command(SimCommand::CommitNetwork), 9);
    EXPECT_EQ(saved, 1);
    EXPECT_EQ(lastSaved.networkName, "LAKE");
    EXPECT_EQ(lastSaved.connections.size(), 5u) << "only the network group was committed";
    // Once its own group is committed, the cleared table reaches the flash too.
    EXPECT_EQ(n.wire.command(SimCommand::CommitConnections), 9);
    EXPECT_TRUE(n.node.flash().connections.empty());
}

TEST(SimNodeFlash, flashWrite_busyForConfiguredPollsThenDone) {
    // With 0 the commit is finished at once and answers 1. With 4 it answers 9, four polls read 3,
    // and the fifth reads 1.
    for (int busy : {0, 1, 4}) {
        SCOPED_TRACE(busy);
        NodeOptions o;
        o.flashBusy = busy;
        Node n(o);
        EXPECT_EQ(n.wire.command(SimCommand::CommitRoutes), busy > 0 ? 9 : 1);
        for (int i = 0; i < busy; ++i)
            EXPECT_EQ(n.wire.query(SimQuery::FlashStatus), Bytes{3});
        EXPECT_EQ(n.wire.query(SimQuery::FlashStatus), Bytes{1});
        // Done has to stay done: a further poll must not start the count again.
        EXPECT_EQ(n.wire.query(SimQuery::FlashStatus), Bytes{1});
    }
}

TEST(SimNodeFlash, wipeThenCommits_flashHoldsDownloadedConfigAndReadsReturnIt) {
    Node n;
    // The tool's order: parameters and tables, highway straight to flash, then wipe and commit.
    ASSERT_EQ(n.wire.command(SimCommand::NetworkName, textBytes("LAKE")), 1);
    ASSERT_EQ(n.wire.command(SimCommand::Channel, be16(3)), 1);
    // The highway skips the working-copy-then-commit route of the other parameters and answers
    // like a flash write.
    ASSERT_EQ(n.wire.command(SimCommand::HighwayToFlash, Bytes{'R', 7, 'E', 1}), 9);
    ASSERT_EQ(n.wire.command(SimCommand::Connection), 1);
    ASSERT_EQ(
        n.wire.command(SimCommand::Connection, cat({be16(0), wireConnection('d', 1, 1, 4, 'D', 0, 255)})), 1);
    ASSERT_EQ(n.wire.command(SimCommand::Route), 1);
    ASSERT_EQ(n.wire.command(SimCommand::SmsAlert), 1);
    ASSERT_EQ(n.wire.command(SimCommand::Dialup, Bytes{0, 0}), 1);

    // The wipe comes after the working copy is complete and before the commits. Wiping later would
    // erase what had just been committed.
    ASSERT_EQ(n.wire.command(SimCommand::WipeFlash), 9);
    EXPECT_TRUE(n.node.flash().networkName.empty()) << "the wipe erased the flash";
    EXPECT_EQ(n.wire.query(SimQuery::NetworkName), textBytes("LAKE")) << "but not the working copy";
    // This is checked before the commits, so none of them can have put the highway back.
    EXPECT_EQ(n.node.flash().highway, (std::array<std::uint8_t, 4>{'R', 7, 'E', 1}))
        << "the highway written straight to flash survives the wipe";

    for (SimCommand c : {SimCommand::CommitRoutes, SimCommand::CommitRadio, SimCommand::CommitNetwork,
                         SimCommand::CommitConnections, SimCommand::CommitLowPower, SimCommand::CommitSms,
                         SimCommand::CommitDialups})
        ASSERT_EQ(n.wire.command(c), 9) << int(code(c));
    // After a wipe the two copies agree only if the commits between them cover every table that
    // differs. A table added without a commit group would show here.
    EXPECT_EQ(n.node.flash(), n.node.working());
    EXPECT_EQ(n.wire.query(SimQuery::NetworkName), textBytes("LAKE"));
    EXPECT_EQ(n.wire.query(SimQuery::Channel), be16(3));
    EXPECT_EQ(n.wire.query(SimQuery::ConnectionCount), be32(1));
    EXPECT_EQ(n.wire.query(SimQuery::RouteCount, 1), be32(0));
    EXPECT_EQ(n.node.wipes(), 1);
}

TEST(SimNodeFlash, failedSave_refusesTheCommit) {
    Node n;
    // A listener that returns false stands for a state file that cannot be written. The commit
    // then answers 2 instead of 9, and no write is left pending.
    n.node.setFlashListener([](const NodeTables&) { return false; });
    EXPECT_EQ(n.wire.command(SimCommand::CommitNetwork), 2);
    EXPECT_EQ(n.wire.query(SimQuery::FlashStatus), Bytes{1}) << "nothing left writing";
}

TEST(SimNodeFeatures, firmwareAndFittedFeatures_decideWhatIsAnswered) {
    // One request to try on each node. For a query the first data byte is its first argument, the
    // second argument being sent as 0; for a command the data goes out whole. The name is what the
    // silent sets refer to.
    struct Probe {
        const char* name;
        bool isQuery;
        std::uint8_t code;
        Bytes data;
    };
    const Probe probes[] = {
        {"table sizes", true, code(SimQuery::RouteCount), {1, 0}},
        {"network flags", true, code(SimQuery::NetworkFlags), {}},
        {"sms sizes", true, code(SimQuery::SmsSizes), {}},
        {"wipe", false, code(SimCommand::WipeFlash), {}},
        {"scheduler", false, code(SimCommand::Scheduler), {1}},
        {"dialup entry", true, code(SimQuery::Dialup), {1, 0}},
        {"redial", true, code(SimQuery::RedialParameters), {}},
        {"low power", true, code(SimQuery::LowPowerReceiver), {}},
        {"low power set", false, code(SimCommand::LowPowerReceiver), be32(0)},
        {"highway", true, code(SimQuery::Highway), {}},
        {"highway set", false, code(SimCommand::Highway), Bytes{0, 8, 'S', 0}},
        {"sms commit", false, code(SimCommand::CommitSms), {}},
    };
    // A node's options with the names of the probes it must leave unanswered. All other probes
    // must be answered, so a feature switched off too widely fails as well. A name that matches no
    // probe is never looked at, so spelling matters.
    struct Case {
        const char* label;
        NodeOptions options;
        std::set<std::string> silent;
    };
    // These two versions are neighbours: five of the six probes silent on the first are answered
    // by the second, and the scheduler alone still waits for something newer.
    NodeOptions old = withFirmware("2.03.0040");
    NodeOptions mid = withFirmware("2.03.0041");
    NodeOptions noSms, noDialup, noLow, noHighway;
    noSms.sms = false;
    noDialup.dialup = false;
    noLow.lowPower = false;
    noHighway.highway = false;
    const Case cases[] = {
        {"2.03.0040", old, {"table sizes", "network flags", "sms sizes", "wipe", "scheduler", "sms commit"}},
        {"2.03.0041", mid, {"scheduler"}},
        {"recent", NodeOptions{}, {}},
        {"no sms", noSms, {"sms sizes", "sms commit"}},
        {"no dialup", noDialup, {"dialup entry", "redial"}},
        {"no low power", noLow, {"low power", "low power set"}},
        {"no highway", noHighway, {"highway", "highway set"}},
    };
    for (const auto& c : cases) {
        // A new node for each case keeps one case's commands from affecting the next. The probes
        // within a case do share it, so the wipe and the commits run on the node that later probes
        // ask.
        Node n(c.options);
        for (const auto& p : probes) {
            SCOPED_TRACE(std::string(c.label) + ": " + p.name);
            bool answered;
            // A refusal counts as an answer here; the point is whether the node knows the request
            // at all.
            if (p.isQuery)
                answered = n.wire.query(SimQuery{p.code}, p.data.empty() ? 0 : p.data[0], 0).has_value();
            else
                answered = n.wire.command(SimCommand{p.code}, p.data) != kSilent;
            EXPECT_EQ(answered, c.silent.count(p.name) == 0);
        }
    }
}

TEST(SimNodeFeatures, withoutDialup_tablesAcceptedButNotKept) {
    NodeOptions o;
    o.dialup = false;
    Node n(o);
    // The counts answer zero even though the entry and redial queries go unanswered on such a
    // node, so a reader can learn that there is nothing to fetch.
    EXPECT_EQ(n.wire.query(SimQuery::DialupCount), be32(0));
    EXPECT_EQ(n.wire.query(SimQuery::DialupNumberCount), be32(0));
    EXPECT_EQ(n.wire.command(SimCommand::RedialParameters, cat({be32(1), be32(2), Bytes(12, 0xFF)})), 1);
    EXPECT_EQ(n.wire.command(SimCommand::Dialup, Bytes{0, 0}), 1);
    // Twenty zero bytes have the length of a real dialup entry. It is accepted with 1 and then
    // dropped, which lets a download go through unchanged on a node without dialup.
    EXPECT_EQ(n.wire.command(SimCommand::Dialup, cat({be16(1), Bytes(20, 0)})), 1);
    EXPECT_EQ(n.wire.command(SimCommand::DialupNumber, cat({be16(1), textBytes("123")})), 1);
    EXPECT_EQ(n.wire.command(SimCommand::CommitDialups), 9);
    EXPECT_TRUE(n.node.working().dialups.empty());
}

TEST(SimNodeFeatures, highwayFlashOnly_refusesDirectSetButWritesFlash) {
    NodeOptions o;
    o.highwayFlashOnly = true;
    Node n(o);
    // 2 means the node knows the command but will not carry it out, unlike the silence of a node
    // without a highway.
    EXPECT_EQ(n.wire.command(SimCommand::Highway, Bytes{'C', 8, 'N', 0}), 2);
    EXPECT_EQ(n.wire.query(SimQuery::Highway), (Bytes{'R', 8, 'S', 0})) << "unchanged";
    EXPECT_EQ(n.wire.command(SimCommand::HighwayToFlash, Bytes{'C', 8, 'N', 0}), 9);
    // Writing to flash also changes the value in use, so the query sees it without a commit.
    EXPECT_EQ(n.wire.query(SimQuery::Highway), (Bytes{'C', 8, 'N', 0}));
    EXPECT_EQ(n.node.flash().highway[0], 'C');
}

TEST(SimNodeLive, rawOutputCommands_showInMonitorReading) {
    Node n;
    ASSERT_EQ(n.wire.command(SimCommand::Engineering, Bytes{0, 0x10, 1, 0x00, 0x10}), 1); // D1.5 on
    ASSERT_EQ(n.wire.command(SimCommand::Engineering, Bytes{0, 0x10, 1, 0x00, 0x01}), 1); // D1.1 on
    ASSERT_EQ(n.wire.command(SimCommand::Engineering, Bytes{0, 0x20, 1, 0xFF, 0xEF}), 1); // D1.5 off
    // Channel n is bit n - 1. The first command sets 0x10 and the second adds 0x01, giving 0x11;
    // the third keeps the bits of its mask 0xEF, and 0x11 & 0xEF leaves 0x01.
    EXPECT_EQ(n.node.digitalOutputs(1), 0x01u);
    ASSERT_EQ(n.wire.command(SimCommand::Engineering, Bytes{0, 0x42, 2, 0x08, 0x00}), 1); // A2.2 = 2048
    // Two four-byte groups follow the leading zero in one command, and both must be worked through
    // for the P3.1 reading of 100 below.
    ASSERT_EQ(n.wire.command(SimCommand::Engineering, Bytes{0, 0xA1, 3, 0, 0, 0xB1, 3, 0, 100}), 1);

    // A reading refers to the endpoint selected last, so each selection has to come before its
    // query.
    ASSERT_EQ(n.wire.command(SimCommand::MonitorSelect, Bytes{0, 'D', 1, 1, 0}), 1);
    // The reply starts with the value in four bytes, then a status byte that is 0 for a valid
    // reading, then the endpoint's type, card and channel as selected.
    EXPECT_EQ(n.wire.query(SimQuery::MonitorReading),
              (Bytes{0, 0, 0, 1, 0, 'D', 1, 1, 0, 0, 0, 0, 0, 0, 0, 0}));
    ASSERT_EQ(n.wire.command(SimCommand::MonitorSelect, Bytes{0, 'A', 2, 2, 0}), 1);
    EXPECT_EQ(readBe32(*n.wire.query(SimQuery::MonitorReading)), 2048u);
    ASSERT_EQ(n.wire.command(SimCommand::MonitorSelect, Bytes{0, 'P', 3, 1, 0}), 1);
    EXPECT_EQ(readBe32(*n.wire.query(SimQuery::MonitorReading)), 100u);
    // There is no card 9. The reply keeps its full 16 bytes and still names the endpoint asked
    // for; the status byte alone tells that the value means nothing.
    ASSERT_EQ(n.wire.command(SimCommand::MonitorSelect, Bytes{0, 'D', 9, 1, 0}), 1);
    const auto missing = n.wire.query(SimQuery::MonitorReading);
    ASSERT_TRUE(missing && missing->size() == 16u);
    EXPECT_NE((*missing)[4], 0) << "an endpoint the node lacks is not a valid reading";
    EXPECT_EQ((*missing)[5], 'D');
}

TEST(SimNodeLive, radioTestCommands_showInStatusBlock) {
    Node n;
    auto status = n.wire.query(SimQuery::StatusBlock);
    ASSERT_TRUE(status && status->size() >= 64u);
    EXPECT_EQ((*status)[5], 0x00);
    EXPECT_EQ(readBe16(*status, 14), 12u);
    // Channel 12 lies 11 steps of 12500 above channel 1: 458500000 + 137500 = 458637500.
    EXPECT_EQ(readBe32(*status, 8), 458500000u + 11u * 12500u);
    EXPECT_EQ(n.wire.command(SimCommand::LocalRadioTest, Bytes{0, 0, 0, 16}), 2)
        << "no toggle outside a local test";

    // Local carrier: remote 0, then t1..t6 = 14, 60, -1, -1, -1, -1 in the last 14 of the 16 bytes.
    ASSERT_EQ(n.wire.command(SimCommand::LocalRadioTest,
                             Bytes{0, 0, 0, 14, 0, 60, 0, 0xFF, 0, 0xFF, 0, 0xFF, 0, 0xFF}),
              1);
    // Byte 5 of the status block follows the test: 0x00 with none running, 0x81 after the start,
    // 0x82 after the toggle and 0x00 again at the end.
    EXPECT_EQ((*n.wire.query(SimQuery::StatusBlock))[5], 0x81);
    ASSERT_EQ(n.wire.command(SimCommand::LocalRadioTest, Bytes{0, 0, 0, 16}), 1);
    EXPECT_EQ((*n.wire.query(SimQuery::StatusBlock))[5], 0x82);
    // A test channel and a test power replace the values in use while the test runs; the
    // configured channel must survive for the end of it.
    ASSERT_EQ(n.wire.command(SimCommand::TestChannel, be16(40)), 1);
    ASSERT_EQ(n.wire.command(SimCommand::TestPower, be16(440)), 1);
    EXPECT_EQ(n.wire.query(SimQuery::CurrentChannel), be16(40));
    EXPECT_EQ(n.wire.query(SimQuery::CurrentPower), be16(440));
    // 1000 is refused, and the 440 read from the status block below shows that the refused value
    // changed nothing.
    EXPECT_EQ(n.wire.command(SimCommand::TestPower, be16(1000)), 2);
    status = n.wire.query(SimQuery::StatusBlock);
    EXPECT_EQ(readBe16(*status, 12), 440u);
    EXPECT_EQ(readBe16(*status, 14), 40u);

    // This form ends the local test, and with it the channel and power chosen for the test.
    ASSERT_EQ(n.wire.command(SimCommand::LocalRadioTest,
                             Bytes{0, 0, 0, 18, 0xFF, 0xFF, 0, 0xFF, 0, 0xFF, 0, 0xFF, 0, 0xFF}),
              1);
    status = n.wire.query(SimQuery::StatusBlock);
    EXPECT_EQ((*status)[5], 0x00);
    EXPECT_EQ(readBe16(*status, 14), 12u) << "back on the configured channel";
}

TEST(SimNodeLive, memoryBlocks_64BytesOrOneByteWhereNothingIsFitted) {
    Node n;
    // The two arguments together choose the block, so 0x35 in place of 0x34 asks for the next one.
    const auto block = n.wire.query(SimQuery::Memory, 0x12, 0x34);
    ASSERT_TRUE(block);
    EXPECT_EQ(block->size(), 64u);
    EXPECT_NE(*block, *n.wire.query(SimQuery::Memory, 0x12, 0x35)) << "different blocks hold different bytes";
    EXPECT_EQ(n.wire.query(SimQuery::Memory, 0xF0, 0x00), Bytes{0xFF});
}

TEST(SimNodeLive, diagnostics_triplesFromStartIndexThenEmpty) {
    Node n;
    const std::vector<int> nodes = n.node.knownNodes();
    ASSERT_EQ(nodes, (std::vector<int>{1, 3, 7})) << "neighbours from the demo's connections and routes";
    const auto all = n.wire.query(SimQuery::Diagnostics, 0);
    ASSERT_TRUE(all);
    // Nine bytes make three triples, each led by its node number, which is why the checks below
    // look at offsets 0, 3 and 6.
    ASSERT_EQ(all->size(), 9u);
    EXPECT_EQ((*all)[0], 1);
    EXPECT_EQ((*all)[3], 3);
    EXPECT_EQ((*all)[6], 7);
    // The argument is the lowest node number wanted, not a position in the list. No node 4 is
    // known, so the reply starts at 7 and equals the last triple of the full one.
    const auto rest = n.wire.query(SimQuery::Diagnostics, 4);
    ASSERT_TRUE(rest);
    EXPECT_EQ(*rest, Bytes(all->begin() + 6, all->end()));
    // 8 lies beyond the last known node, so the reply is empty, which is how a reader going from
    // node to node learns that it is done.
    EXPECT_EQ(n.wire.query(SimQuery::Diagnostics, 8), Bytes{});
}

TEST(SimNodeLive, schedulerAndAlarm_tracked) {
    Node n;
    EXPECT_EQ(n.wire.command(SimCommand::Scheduler, Bytes{1}), 1);
    EXPECT_TRUE(n.node.schedulerFavoursLink());
    EXPECT_EQ(n.wire.command(SimCommand::Scheduler, Bytes{0}), 1);
    EXPECT_FALSE(n.node.schedulerFavoursLink());
    EXPECT_EQ(n.wire.command(SimCommand::Alarm, be32(1)), 1);
    EXPECT_TRUE(n.node.alarm());
    // The alarm shows in three places: the node's own state, byte 6 of the status block, and an
    // event for the unsolicited messages.
    EXPECT_EQ((*n.wire.query(SimQuery::StatusBlock))[6], 1);
    EXPECT_EQ(n.node.takeEvent(), "Alarm set");
}

TEST(SimNodeLive, watchedInputs_changesBecomeEvents) {
    Node n;
    // The clock reads this variable by reference, so the test moves time forward by assigning to
    // it.
    double t = 0;
    n.node.setClock([&t] { return t; });
    // The first call has nothing to compare with. It must come before the time moves, or the
    // change at 10.5 s would be taken as the starting state.
    n.node.watchInputs();
    EXPECT_FALSE(n.node.takeEvent()) << "the first look only learns the inputs";
    t = 10.5; // the enclosure door status input changes every 10 s
    n.node.watchInputs();
    std::vector<std::string> events;
    // Draining the queue to the end leaves it empty, so an event found after the next look could
    // only come from that look.
    while (auto e = n.node.takeEvent())
        events.push_back(*e);
    // Other inputs may change by then too, so the expected event is searched for instead of being
    // taken as the first.
    EXPECT_NE(std::find(events.begin(), events.end(), "Input s0.3 on"), events.end());
    n.node.watchInputs();
    EXPECT_FALSE(n.node.takeEvent()) << "nothing changed since";
}

TEST(SimNodePackets, malformedOrForeignPackets_getNoReply) {
    Node n;
    // A query is exactly five bytes, so one byte fewer or more makes it malformed. Silence is the
    // answer to such packets; a result code of 2 is kept for well-formed commands.
    EXPECT_FALSE(n.wire.exchange({1, 0, 86, 0}));         // query too short
    EXPECT_FALSE(n.wire.exchange({1, 0, 86, 0, 0, 0}));   // query too long
    EXPECT_FALSE(n.wire.exchange({1, 1, 86, 0, 0}));      // a reply, not a request
    EXPECT_FALSE(n.wire.exchange({2, 0, 1, 0}));          // command without its code
    EXPECT_FALSE(n.wire.exchange({2, 0, 1, 5, 77, 'A'})); // byte 3 must be 0
    EXPECT_FALSE(n.wire.exchange({14, 0, 0, 0, 0, 'x'})); // unsolicited messages are the node's own
    EXPECT_FALSE(n.wire.exchange({1, 0, 200, 0, 0}));     // unknown query
    EXPECT_EQ(n.wire.command(SimCommand{200}), kSilent);  // unknown command
    EXPECT_FALSE(n.wire.query(SimQuery::SoftwareVersion, 1, 0)) << "a query given arguments it does not take";
    EXPECT_FALSE(n.wire.query(SimQuery::Dialup, 1, 1));
    EXPECT_FALSE(n.wire.query(SimQuery::RouteCount, 3, 0)) << "routing tables are 1 and 2";
    // The reply repeats the two sequence bytes of the command and adds the result, so a sender can
    // tell a late reply from the one it waits for.
    EXPECT_EQ(n.wire.exchange({2, 0x7F, 0xFE, 0, 68, 0, 9}), (Bytes{2, 0x7F, 0xFE, 1})) << "sequence echoed";

    // A frame with a broken check gets no reply and is counted.
    Bytes bad = test::frameOf({1, 0, 86, 0, 0});
    // Swapping one digit for another leaves the frame complete and readable, so the check itself
    // has to fail and not the framing.
    bad[bad.size() - 2] = bad[bad.size() - 2] == '0' ? '1' : '0';
    for (auto b : bad)
        EXPECT_FALSE(n.session.pushByte(b));
    EXPECT_EQ(n.session.total.badFrames, 1u);
    // 9 was set by the last good command above, so the answer shows both a receiver ready for the
    // next frame and a node untouched by the damaged one.
    EXPECT_EQ(n.wire.query(SimQuery::NodeNumber), Bytes{9}) << "the receiver is free again";
}

TEST(SimNodeFaults, faultScript_dropsCorruptsAndSilences) {
    FaultOptions f;
    // The three faults overlap on one reply count: 3, 6 and 9 are dropped, 4 and 8 are damaged,
    // and after 9 the node is silent.
    f.dropEvery = 3;
    f.corruptEvery = 4;
    f.silentAfter = 9;
    Node n(NodeOptions{}, NodeTables::demo(), f);
    std::vector<std::string> seen;
    for (int i = 1; i <= 10; ++i) {
        // Each command sets the node number to i, so the working copy shows which requests were
        // carried out, whatever became of their replies.
        auto reply =
            n.wire.exchange({2, 0, static_cast<std::uint8_t>(i), 0, 68, 0, static_cast<std::uint8_t>(i)});
        // Three outcomes are told apart: a decoded reply, a frame that arrived but failed its
        // check, and no bytes at all.
        if (reply)
            seen.push_back("ok");
        else if (!n.wire.lastFrame().empty())
            seen.push_back("bad");
        else
            seen.push_back("none");
        // A lost or damaged reply does not undo the command; a node gone silent no longer acts.
        EXPECT_EQ(n.node.working().nodeNumber, i <= 9 ? i : 9) << i;
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"ok", "ok", "none", "bad", "ok", "none", "ok", "bad", "none",
                                              "none"}));
    // Replies made include the dropped and the damaged ones; the tenth request never gets as far
    // as a reply, so the count stays at 9.
    EXPECT_EQ(n.session.total.repliesMade, 9u);
    EXPECT_EQ(n.session.total.repliesDropped, 3u);
    EXPECT_EQ(n.session.total.repliesCorrupted, 2u);

    Bytes payload;
    FaultOptions corrupt;
    corrupt.corruptEvery = 1;
    Node c(NodeOptions{}, NodeTables::demo(), corrupt);
    c.wire.query(SimQuery::NodeNumber);
    // The damage must show as a wrong check sum, not as a broken or short frame, so that a tool's
    // own checking is what gets tested.
    EXPECT_EQ(test::decodeFrame(c.wire.lastFrame(), payload), link::FrameReceiver::kTakeSumMismatch);
}

TEST(SimNodeFaults, lostRequests_chosenByNumberOrByQuery) {
    FaultOptions f;
    // Requests are numbered from 1 in order of arrival, whatever their kind; the pair below picks
    // by code instead, the second query 112.
    f.dropRequests = {2};
    f.dropQueries = {{112, 2}};
    Node n(NodeOptions{}, NodeTables::demo(), f);
    EXPECT_TRUE(n.wire.exchange({2, 0, 1, 0, 68, 0, 7})) << "request 1";
    EXPECT_FALSE(n.wire.exchange({2, 0, 2, 0, 68, 0, 9})) << "request 2 is lost";
    EXPECT_EQ(n.node.working().nodeNumber, 7) << "and never reached the node";
    // The earlier commands do not count towards query 112, which has a count of its own.
    EXPECT_TRUE(n.wire.query(SimQuery::Dialup, 1, 0)) << "the first query 112";
    EXPECT_FALSE(n.wire.query(SimQuery::Dialup, 1, 0)) << "the second is lost";
    EXPECT_TRUE(n.wire.query(SimQuery::Dialup, 1, 0));
    EXPECT_EQ(n.session.total.requestsLost, 2u);
}

TEST(SimNodeFaults, lostReplyRuns_handledButUnansweredForTheChosenCodeOnly) {
    SimOptions parsed;
    // The faults come through the real option parser, so the notation is tested too. "112:2:2"
    // loses two replies to query 112, beginning with the second; "c68:1" is command 68, its first
    // reply, with a run of one when no length is given.
    ASSERT_EQ(
        SimOptions::parse({"--link", "l", "--lose-replies", "112:2:2", "--lose-replies", "c68:1"}, parsed),
        "");
    Node n(NodeOptions{}, NodeTables::demo(), parsed.faults);
    EXPECT_TRUE(n.wire.query(SimQuery::Dialup, 1, 0)) << "the first query 112";
    EXPECT_FALSE(n.wire.query(SimQuery::Dialup, 1, 0)) << "the second and third are lost";
    EXPECT_FALSE(n.wire.query(SimQuery::Dialup, 1, 0));
    EXPECT_TRUE(n.wire.query(SimQuery::Dialup, 1, 0)) << "the fourth is answered";
    EXPECT_TRUE(n.wire.query(SimQuery::NodeNumber)) << "query 68 is not command 68";
    // Losing a reply differs from losing a request: the command is carried out first, so the
    // sender sees silence while the node has already changed.
    EXPECT_FALSE(n.wire.exchange({2, 0, 1, 0, 68, 0, 7})) << "command 68's first reply is lost";
    EXPECT_EQ(n.node.working().nodeNumber, 7) << "but the command took effect";
    EXPECT_TRUE(n.wire.exchange({2, 0, 2, 0, 68, 0, 8}));
    // Two lost replies to query 112 and one to command 68.
    EXPECT_EQ(n.session.total.repliesDropped, 3u);
    // In turn: no position, a position of 0 where counting starts at 1, a code too large for one
    // byte, a code that is no number, and a run of length 0.
    for (const char* bad : {"112", "112:0", "300:1", "x:1", "112:2:0"}) {
        SimOptions o;
        EXPECT_NE(SimOptions::parse({"--link", "l", "--lose-replies", bad}, o).find("--lose-replies"),
                  std::string::npos)
            << bad;
    }
}

TEST(SimNodeFaults, flashStuckAndRefusedCommit_leaveTheFlashAsTheyFoundIt) {
    NodeOptions stuck;
    stuck.flashStuck = true;
    Node s(stuck, NodeTables::demo());
    EXPECT_EQ(s.wire.command(SimCommand::CommitRoutes), SimNode::kFlashWriting);
    // Twenty polls are well beyond a normal write, so a node that merely took longer would be
    // noticed. The value_or turns a missing reply into a plain mismatch instead of reading an
    // empty optional.
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(s.wire.query(SimQuery::FlashStatus).value_or(Bytes{}), Bytes{SimNode::kFlashBusy}) << i;

    NodeOptions refuse;
    // One group refuses its commit while the others work, which gives a download that fails
    // halfway, after the wipe has already erased the flash.
    refuse.failCommit = FlashGroup::Network;
    Node r(refuse, NodeTables::demo());
    EXPECT_GT(r.wire.command(SimCommand::WipeFlash), 0); // the wipe
    EXPECT_EQ(r.wire.command(SimCommand::CommitNetwork), SimNode::kRefused);
    EXPECT_TRUE(r.node.flash().networkName.empty()) << "erased by the wipe, not written again";
    EXPECT_EQ(r.wire.command(SimCommand::CommitRoutes), SimNode::kFlashWriting) << "other groups commit";
}

TEST(SimNodePackets, unsolicitedFrame_carriesTextAfterFiveBytes) {
    Bytes payload;
    // decodeFrame gives a negative result for a frame it cannot decode, so the payload is compared
    // only after a sound decode.
    ASSERT_GE(test::decodeFrame(LinkSession::unsolicitedFrame("Alarm set"), payload), 0);
    EXPECT_EQ(payload, cat({Bytes{14, 0, 0, 0, 0}, textBytes("Alarm set"), Bytes{0}}));
    // 300 characters cannot fit, so the text has to be cut; five of the 98 bytes are taken by the
    // header.
    ASSERT_GE(test::decodeFrame(LinkSession::unsolicitedFrame(std::string(300, 'z')), payload), 0);
    EXPECT_LE(payload.size(), 98u) << "fits what the tool's receiver decodes";
}

TEST(SimNodeStats, phases_separateUploadFromDownloadAndIgnorePolls) {
    Node n;
    double t = 0;
    // Each exchange happens one second after the last: its bytes arrive at t, and its reply goes
    // out from t + 0.1 to t + 0.5. The whole-number times in the notes below are therefore request
    // times.
    const auto exchange = [&](const Bytes& payload) {
        t += 1;
        std::optional<Bytes> reply;
        for (auto b : test::frameOf(payload))
            if (auto f = n.session.pushByte(b, t)) reply = f;
        if (reply) n.session.countSent(reply->size(), t + 0.1, t + 0.5);
    };
    exchange({1, 0, 88, 0, 0});  // t 1: status poll
    exchange({1, 0, 116, 0, 0}); // t 2: upload starts
    exchange({1, 0, 117, 0, 1}); // t 3
    exchange({1, 0, 88, 0, 0});  // t 4: status poll
    exchange({2, 0, 1, 0, 116}); // t 5: download starts
    exchange({2, 0, 2, 0, 118}); // t 6: commit
    exchange({1, 0, 121, 0, 0}); // t 7: flash status
    const auto& p = n.session.phases();
    ASSERT_EQ(p.size(), 2u);
    EXPECT_EQ(p[0].kind, LinkPhase::Kind::Upload);
    EXPECT_EQ(p[0].firstRx, 2.0);
    // The upload ends with the reply to its last own request, 3 + 0.5. The status poll at 4
    // neither extends it nor adds to its two requests.
    EXPECT_EQ(p[0].lastTx, 3.5);
    EXPECT_EQ(p[0].requests, 2u);
    EXPECT_EQ(p[1].kind, LinkPhase::Kind::Download);
    EXPECT_EQ(p[1].firstRx, 5.0);
    // The download likewise ends at 6 + 0.5, the reply to the commit; the flash status query at 7
    // comes too late to count.
    EXPECT_EQ(p[1].lastTx, 6.5);
}

TEST(SimNodeStats, phase_countsTheTrafficFromItsFirstRequestToItsLastReply) {
    Node n;
    double t = 0;
    std::uint64_t replyBytes = 0;
    const auto exchange = [&](const Bytes& payload) {
        t += 1;
        std::optional<Bytes> reply;
        for (auto b : test::frameOf(payload))
            if (auto f = n.session.pushByte(b, t)) reply = f;
        if (reply) {
            n.session.countSent(reply->size(), t + 0.1, t + 0.5);
            replyBytes = reply->size();
        }
    };
    exchange({1, 0, 88, 0, 0}); // status poll, before the phase
    // The traffic before the phase is one 22-byte request and its reply. The phase has to record
    // this as its starting point so that the poll is not counted as upload.
    const std::uint64_t before = 22 + replyBytes;
    exchange({1, 0, 116, 0, 0}); // upload starts
    // Each exchange overwrites replyBytes, so the size is copied out before the next one; the last
    // size is read straight from the variable.
    const std::uint64_t first = replyBytes;
    exchange({1, 0, 88, 0, 0}); // a poll inside the phase counts
    const std::uint64_t poll = replyBytes;
    exchange({1, 0, 117, 0, 1}); // last upload request
    const auto& p = n.session.phases();
    ASSERT_EQ(p.size(), 1u);
    EXPECT_EQ(p[0].bytesAtStart, before);
    EXPECT_EQ(p[0].repliesAtStart, 1u);
    // Three requests of 22 bytes make 66, and the three replies are added to that. The poll in the
    // middle is included because it used the line during the phase, although it would not start a
    // phase itself.
    EXPECT_EQ(p[0].bytes, 3 * 22 + first + poll + replyBytes);
    EXPECT_EQ(p[0].replies, 3u);
}

} // namespace
} // namespace olk::sim
