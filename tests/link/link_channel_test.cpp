// The typed readers, writers and flash command that the link worker builds on the query and
// command layers, against a scripted node.
#include <gtest/gtest.h>

#include <string>

#include "support/FakeLink.h"

using olk::link::Command;
using olk::link::Query;

namespace {

using olk::test::be32;
using olk::test::FakeLink;
using Bytes = FakeLink::Bytes;

TEST(LinkChannelTest, readers_lengthRules) {
    FakeLink node;
    node.answer(Query{1}, {7});
    node.answer(Query{2}, {1, 2});
    node.answer(Query{3}, {0xFF, 0xFE});
    node.answer(Query{4}, {});
    int value = -5;
    EXPECT_EQ(node.readByte(Query{1}, 0, 0, value), 0);
    EXPECT_EQ(value, 7);
    // The byte reader hands other lengths back unchanged and leaves the value alone.
    value = -5;
    EXPECT_EQ(node.readByte(Query{2}, 0, 0, value), 2);
    EXPECT_EQ(value, -5);
    EXPECT_EQ(node.readByte(Query{4}, 0, 0, value), 0);
    EXPECT_EQ(value, -5);
    EXPECT_EQ(node.readByte(Query{9}, 0, 0, value), -2);

    EXPECT_EQ(node.readU16(Query{2}, 0, 0, value), 0);
    EXPECT_EQ(value, 0x0102);
    EXPECT_EQ(node.readS16(Query{3}, 0, 0, value), 0);
    EXPECT_EQ(value, -2);
    EXPECT_EQ(node.readU16(Query{1}, 0, 0, value), -1);

    std::uint32_t u = 0;
    EXPECT_EQ(node.readU32OrEnd(Query{4}, 0, 0, u), 1);
    EXPECT_EQ(node.readU32OrEnd(Query{2}, 0, 0, u), -1);

    std::string text;
    int declared = 0;
    node.answer(Query{5}, be32(12));
    EXPECT_EQ(node.readCountedText(Query{5}, 0, 0, 32, text, declared), 0);
    EXPECT_EQ(declared, 12);
    EXPECT_EQ(text, "");
    EXPECT_EQ(node.readCountedText(Query{4}, 0, 0, 32, text, declared), 0);
    EXPECT_EQ(declared, -1);
    EXPECT_EQ(node.readCountedText(Query{2}, 0, 0, 32, text, declared), -1);

    node.answerText(Query{6}, "ABCDEFGHI");
    EXPECT_EQ(node.readText(Query{6}, 0, 0, 1, 8, text), -1);
    EXPECT_EQ(node.readText(Query{6}, 0, 0, 1, 9, text), 9);

    std::int32_t count = 0;
    node.answer(Query{7}, be32(0x80000000u));
    EXPECT_FALSE(node.readCountWithRetries(Query{7}, 0, 0, count));
    EXPECT_EQ(node.asked(Query{7}).size(), 1u); // a reply came, so no further attempts
    EXPECT_FALSE(node.readCountWithRetries(Query{8}, 0, 0, count));
    EXPECT_EQ(node.asked(Query{8}).size(), 30u);
}

TEST(LinkChannelTest, writers_refuseBeforeSending) {
    FakeLink node;
    EXPECT_EQ(node.writeU16(Command::NodeNumber, 65536), -1);
    EXPECT_EQ(node.writeIndexText(Command::DialupNumber, 1, std::string(129, 'x')),
              olk::nodeconf::kNcpStringTooLong);
    EXPECT_TRUE(node.sent().empty());
    EXPECT_EQ(node.writeIndexText(Command::DialupNumber, 258, "12"), 1);
    EXPECT_EQ(node.sent(Command::DialupNumber)[0].data, (Bytes{1, 2, '1', '2'}));
    EXPECT_EQ(node.writeIndexU32(Command::Route, 176, 0x01020304u), 1);
    EXPECT_EQ(node.sent(Command::Route)[0].data, (Bytes{0, 176, 1, 2, 3, 4}));

    // Retried forms stop at the first status, accepted or not; timeouts are retried 10 times.
    node.onCommand(Command::NetworkFlags, [](const Bytes&) { return 5; });
    EXPECT_EQ(node.writeU32(Command::NetworkFlags, 1, true), 5);
    EXPECT_EQ(node.sent(Command::NetworkFlags).size(), 1u);
    node.onCommand(Command::RetryLimit, [](const Bytes&) { return olk::link::LinkChannel::kCommandTimeout; });
    EXPECT_EQ(node.writeU32(Command::RetryLimit, 1, true), olk::link::LinkChannel::kCommandTimeout);
    EXPECT_EQ(node.sent(Command::RetryLimit).size(), 10u);
}

TEST(LinkChannelTest, flashCommand_attemptsAndStatusPolls) {
    struct Case {
        Bytes statuses; // replies of the command, in turn (timeouts as 0xFF here)
        int failingPolls;
        int limit;
        int result;
        std::size_t commands;
    };
    const Case cases[] = {
        {{1}, 0, -1, 1, 1},          // accepted at once
        {{0, 0, 0, 0}, 0, -1, 0, 4}, // status 0 is tried again, four times in all
        {{0xFF, 0xFF, 0xFF, 0xFF}, 0, -1, -1, 4},
        {{9}, 5, -1, -2, 1}, // five failed status reads in a row exceed the default limit 4
        {{9}, 4, -1, 1, 1},  // four are tolerated, then the node reports done
        {{9}, 3, 2, -2, 1},
    };
    for (const Case& c : cases) {
        FakeLink node;
        std::size_t turn = 0;
        node.onCommand(Command::CommitNetwork, [&](const Bytes&) {
            const std::uint8_t s = c.statuses[std::min(turn++, c.statuses.size() - 1)];
            return s == 0xFF ? olk::link::LinkChannel::kCommandTimeout : int(s);
        });
        int polls = 0;
        node.onQuery(Query::FlashStatus, [&](int, int, int& fail) {
            if (polls++ < c.failingPolls) fail = -2;
            return Bytes{1};
        });
        EXPECT_EQ(node.flashCommand(Command::CommitNetwork, nullptr, 0, c.limit), c.result) << c.failingPolls;
        EXPECT_EQ(node.sent(Command::CommitNetwork).size(), c.commands);
        EXPECT_FALSE(node.flashBusy());
    }
}

} // namespace
