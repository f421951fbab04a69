// The pure payloads of the link worker's poll: radio test commands, channel and power steps, memory
// block numbers and node value replies; which snapshots bring a new status block.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

#include "link/PollPayloads.h"
#include "link/PollSnapshot.h"

namespace {

using namespace olk::link;
using Bytes = std::vector<std::uint8_t>;

// Takes just the first size bytes, so comparing the result checks the length of a payload as well
// as its content.
Bytes bytesOf(const CommandPayload& payload) {
    return Bytes(payload.bytes.begin(), payload.bytes.begin() + payload.size);
}

TEST(RadioTestPayload, localAndRemoteForms_carryTheSixValuesAsQuotientAndRemainder) {
    struct Case {
        RadioTestRequest request;
        Bytes expected;
    };
    // Each value becomes value / 256, then value % 256: 300 gives 1, 44 and 513 gives 2, 1. With
    // remote node 0 the values follow two zero bytes, 14 bytes in all; node 7 puts 0, 7, 0, 0 in
    // front, 16 in all. For -257 both quotient and remainder are -1, hence 255, 255.
    const Case cases[] = {
        {{0, {1, 2, 3, 4, 5, 6}}, {0, 0, 0, 1, 0, 2, 0, 3, 0, 4, 0, 5, 0, 6}},
        {{0, {300, 256, 255, 65535, 0, 1}}, {0, 0, 1, 44, 1, 0, 0, 255, 255, 255, 0, 0, 0, 1}},
        {{7, {1, 0, 0, 0, 0, 513}}, {0, 7, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 2, 1}},
        // A negative value keeps the truncated quotient and the negative remainder, each cut to a byte.
        {{0, {-1, -257, 0, 0, 0, 0}}, {0, 0, 0, 255, 255, 255, 0, 0, 0, 0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(bytesOf(radioTestPayload(c.request)), c.expected) << "remote " << c.request.remoteNode;
}

TEST(RadioTestPayload, toggle_stopsOnlyARunningTest) {
    EXPECT_EQ(bytesOf(radioTogglePayload(kRadioStateTesting)), (Bytes{0, 0, 0, kRadioTestStop}));
    // 0xFF has every bit set and still gives a start, so the state must be compared as a whole and
    // not tested for a bit.
    for (std::uint8_t state : {0x00, 0x01, 0x80, 0x82, 0xFF})
        EXPECT_EQ(bytesOf(radioTogglePayload(state)), (Bytes{0, 0, 0, kRadioTestStart})) << int(state);
}

TEST(RadioTestPayload, askedOnlyWithAFirstValue) {
    EXPECT_FALSE(RadioTestRequest{}.asked());
    // Neither the remote node nor the later values count. The next check shows that a negative
    // first value does, so the test is for non-zero, not for positive.
    EXPECT_FALSE((RadioTestRequest{5, {0, 9, 9, 9, 9, 9}}.asked()));
    EXPECT_TRUE((RadioTestRequest{0, {-4, 0, 0, 0, 0, 0}}.asked()));
}

TEST(TestChannelStep, staysBetweenOneAndTheHighestChannel) {
    struct Case {
        int current, step, highest, expected;
    };
    // The step is added first and the sum then limited: 9 + 5 = 14 becomes 10, 1 - 50 = -49
    // becomes 1. With highest 0 the upper limit must win over the lower limit of 1; std::clamp is
    // undefined for such crossed limits.
    const Case cases[] = {
        {5, 1, 10, 6},        {5, -1, 10, 4}, {1, -1, 10, 1}, {1, -50, 10, 1},
        {10, 1, 10, 10},      {9, 5, 10, 10}, {3, 0, 10, 3},  {0, 0, 0, 0}, // a node with no channels
        {40000, 1, 255, 255},
    };
    for (const Case& c : cases)
        EXPECT_EQ(nextTestChannel(c.current, c.step, c.highest), c.expected)
            << c.current << " " << c.step << " " << c.highest;
}

TEST(TestPowerStep, firstStepRoundsToTensThenStepsByTenWithin0To999) {
    struct Case {
        int current, step, expected;
    };
    // Off a multiple of ten, the first step goes to the next ten in its direction and the others
    // add ten each: 105 by 2 is 110, then 120; 105 by -2 is 100, then 90. The upper limit 999 is
    // itself no multiple, so one step down from it gives 990, not 989.
    const Case cases[] = {
        {100, 1, 110}, {100, -1, 90}, {105, 1, 110}, {105, -1, 100}, {105, 2, 120},  {105, -2, 90},
        {0, -1, 0},    {995, 1, 999}, {990, 3, 999}, {7, -3, 0},     {999, -1, 990}, {50, 0, 50},
    };
    for (const Case& c : cases)
        EXPECT_EQ(nextTestPower(c.current, c.step), c.expected) << c.current << " " << c.step;
}

TEST(MemoryQueryTest, blockNumberInTwoBytesAndItsFirstAddress) {
    struct Case {
        int address;
        MemoryQuery expected;
    };
    // The block number is address / 16, high byte first: 0x1234 lies in block 0x123, sent as 0x01,
    // 0x23, which starts at 0x1230. Block 0xFFFF is the last that two bytes can hold.
    const Case cases[] = {
        {0, {0, 0, 0}},
        {15, {0, 0, 0}},
        {16, {0, 1, 16}},
        {0x1234, {0x01, 0x23, 0x1230}},
        {0xFFFFF, {0xFF, 0xFF, 0xFFFF0}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(memoryQuery(c.address), c.expected) << c.address;
}

TEST(NodeValuesReply, entriesFillTheirIndexAndTheNextIndexFollowsTheLast) {
    std::array<std::int16_t, kNodeValueCount> values{};
    values.fill(-1);
    // Three entries of three bytes: index, high byte, low byte. 0xFF, 0xFE reads as the signed
    // value -2. No entry carries -1, so the fill value marks the places left alone.
    const std::uint8_t reply[] = {0, 0x00, 0x05, 1, 0x01, 0x00, 255, 0xFF, 0xFE};
    // The index after 255 is 256 and must not wrap to 0 as a byte would.
    EXPECT_EQ(takeNodeValues(reply, sizeof reply, values, 0), 256);
    EXPECT_EQ(values[0], 5);
    EXPECT_EQ(values[1], 256);
    EXPECT_EQ(values[255], -2);
    EXPECT_EQ(values[2], -1) << "untouched";
    EXPECT_EQ(takeNodeValues(reply, 0, values, 17), 17) << "an empty reply leaves the index";
    // Five bytes hold the entry for index 0 and two bytes of the one for index 1, so the next
    // index is 1.
    EXPECT_EQ(takeNodeValues(reply, 5, values, 0), 1) << "a cut entry is not taken";
}

TEST(StatusReadings, onlyASnapshotWithAStatusBlockNotTakenBeforeIsANewReading) {
    struct Step {
        bool valid;
        std::uint64_t reads;
        bool isNew;
    };
    // From a start that wants nothing of what came before (as the visit starts at 3 blocks read).
    const struct {
        std::uint64_t alreadyTaken;
        std::vector<Step> steps;
    } cases[] = {
        {0, {{true, 1, true}, {true, 1, false}, {true, 2, true}, {true, 4, true}}},
        // Unanswered cycles keep the block before; without a node nothing is new; the next block is.
        {0, {{true, 5, true}, {true, 5, false}, {true, 5, false}, {false, 5, false}, {true, 6, true}}},
        {3, {{true, 3, false}, {false, 3, false}, {true, 4, true}, {true, 4, false}}},
        {0, {{false, 0, false}, {true, 0, false}, {true, 1, true}}},
    };
    for (const auto& c : cases) {
        // One object serves all steps of a case, because each answer depends on the count taken
        // before; the order of the steps matters.
        StatusReadings readings(c.alreadyTaken);
        for (std::size_t k = 0; k < c.steps.size(); ++k) {
            PollSnapshot poll;
            poll.statusValid = c.steps[k].valid;
            poll.statusReads = c.steps[k].reads;
            EXPECT_EQ(readings.takeNew(poll), c.steps[k].isNew)
                << "from " << c.alreadyTaken << ", step " << k;
        }
    }
}

} // namespace
