// The engineering panel's pure pieces: raw output commands, the memory address check and line,
// the per-node value lines and the unsolicited message list.
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "diagcore/MemoryView.h"
#include "diagcore/MessageLog.h"
#include "diagcore/RawCommands.h"

using namespace olk::diagcore;

namespace {
// Turns a command into a list that can be compared and printed as numbers. Only the first `count`
// bytes are taken, and a refused command gives an empty list, so an empty list means that nothing
// is sent.
std::vector<int> bytes(const std::optional<RawCommand>& c) {
    std::vector<int> out;
    if (c)
        for (int i = 0; i < c->count; ++i)
            out.push_back(c->bytes[static_cast<std::size_t>(i)]);
    return out;
}
} // namespace

TEST(RawCommands, digitalOutput_masksTheChannel) {
    // Channel 5 is bit 4. Setting sends 0x10 with just that bit, 0x0010; clearing sends 0x20 with
    // every other bit, 0xFFEF. Channel 16 is the top bit, 0x8000. A small 'd' is taken as the
    // output too.
    EXPECT_EQ(bytes(digitalOutputCommand("D3.5", true)), (std::vector<int>{0, 0x10, 3, 0x00, 0x10}));
    EXPECT_EQ(bytes(digitalOutputCommand("d3.5", false)), (std::vector<int>{0, 0x20, 3, 0xFF, 0xEF}));
    EXPECT_EQ(bytes(digitalOutputCommand("D1.16", true)), (std::vector<int>{0, 0x10, 1, 0x80, 0x00}));
}

// Values are cut to hundredths and scaled by 4096 over the full scale: 2.5 V is 250 x 4096 / 500 =
// 2048, or 0x0800. Full scale would give 4096, which needs 13 bits, so it is held at 0x0FFF. The
// limit is tested on the value as typed: 5.001 is refused although it would be cut to 5.00. An
// empty `sent` marks a refusal.
TEST(RawCommands, analogOutput_scalesToTwelveBitsAndRefusesBeyondFullScale) {
    struct Case {
        const char* value;
        AnalogUnit unit;
        std::vector<int> sent;
    } cases[] = {
        {"2.5", AnalogUnit::Volts, {0, 0x42, 1, 0x08, 0x00}},
        {"5", AnalogUnit::Volts, {0, 0x42, 1, 0x0F, 0xFF}},
        {"5.0", AnalogUnit::Volts, {0, 0x42, 1, 0x0F, 0xFF}},
        {"  0", AnalogUnit::Volts, {0, 0x42, 1, 0, 0}},
        {"5.001", AnalogUnit::Volts, {}},
        {"-1", AnalogUnit::Volts, {}},
        {"1.2.3", AnalogUnit::Volts, {}},
        {"", AnalogUnit::Volts, {}},
        {"20", AnalogUnit::MilliAmps, {0, 0x42, 1, 0x0F, 0xFF}},
        // 12.345 mA is taken as 12.34: 1234 x 4096 / 2000 = 2527.
        {"12.345", AnalogUnit::MilliAmps, {0, 0x42, 1, 0x09, 0xDF}},
        {"20.01", AnalogUnit::MilliAmps, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(bytes(analogOutputCommand("A1.2", c.value, c.unit)), c.sent) << c.value;
}

TEST(RawCommands, pulses_carryBothSubCommandsAndTheCount) {
    // The channel is the low digit of 0xA3 and 0xB3, the card follows each, and the count ends the
    // command, high byte first.
    EXPECT_EQ(bytes(pulseCommand("P2.3", "100")), (std::vector<int>{0, 0xA3, 2, 0, 0, 0xB3, 2, 0, 100}));
    EXPECT_EQ(bytes(pulseCommand("P2.3", "65535")),
              (std::vector<int>{0, 0xA3, 2, 0, 0, 0xB3, 2, 0xFF, 0xFF}));
    // The count has to be digits alone and fit 16 bits. Unlike the analog value, it may not begin
    // with a blank, and a number too long for an int is refused instead of wrapping round.
    for (const char* count : {"", "65536", "1x", " 5", "-1", "99999999999"})
        EXPECT_TRUE(bytes(pulseCommand("P2.3", count)).empty()) << count;
    // Channel 16 would turn the select code into the count code.
    EXPECT_TRUE(bytes(pulseCommand("P2.16", "5")).empty());
    // Channel 15 is the last that fits: 0xA0 + 15 is 0xAF, while 0xA0 + 16 is already 0xB0.
    EXPECT_FALSE(bytes(pulseCommand("P2.15", "5")).empty());
}

TEST(RawCommands, endpointsThatAreNotLocalOutputsOfTheRightKind_sendNothing) {
    for (const char* endpoint : {"D1.17", "D1.0", "12 D3.5", "7D1.2", "A1.1", "D256.1", "x", ""})
        EXPECT_TRUE(bytes(digitalOutputCommand(endpoint, true)).empty()) << endpoint;
    EXPECT_TRUE(bytes(analogOutputCommand("D1.1", "1", AnalogUnit::Volts)).empty());
    EXPECT_TRUE(bytes(pulseCommand("D1.1", "1")).empty());
}

// An address of -1 goes with each message. Hexadecimal digits under decimal get their own text,
// while a letter such as g is invalid in both. The limit is 0xFFFFF, or 1048575, and is quoted in
// the chosen radix; a number too long for an integer type ends at the same message.
TEST(MemoryAddress, textsOfTheAddressCheck) {
    struct Case {
        const char* text;
        int radix;
        long address;
        const char* message;
    } cases[] = {
        {"", 16, -1, "Address Field is empty"},
        {"1g", 16, -1, "Address Field contains invalid digits"},
        {"1g", 10, -1, "Address Field contains invalid digits"},
        {" 12", 16, -1, "Address Field contains invalid digits"},
        {"1f", 10, -1, "Address Field contains hexadecimal digits, but decimal has been selected"},
        {"1f", 16, 0x1F, ""},
        {"1234", 10, 1234, ""},
        {"FFFFF", 16, 0xFFFFF, ""},
        {"123450", 16, -1, "Address Field is above the highest address, FFFFF"},
        {"1048576", 10, -1, "Address Field is above the highest address, 1048575"},
        {"99999999999999999999999", 10, -1, "Address Field is above the highest address, 1048575"},
    };
    for (const Case& c : cases) {
        const AddressCheck check = checkMemoryAddress(c.text, c.radix);
        EXPECT_EQ(check.address, c.address) << c.text;
        EXPECT_EQ(check.message, c.message) << c.text;
    }
}

TEST(MemoryLine, blockOrSingleByte_givesAddressAnd64Bytes) {
    std::uint8_t block[100] = {};
    for (int i = 0; i < 100; ++i)
        block[i] = static_cast<std::uint8_t>(i);
    // The line is six hexadecimal digits and two blanks, then 64 times a blank and two digits: 8 +
    // 192 = 200 characters.
    const auto line = memoryLine(64, 0x1230, block);
    ASSERT_TRUE(line);
    EXPECT_EQ(line->substr(0, 14), "001230   00 01");
    EXPECT_EQ(line->size(), 8u + 64u * 3u);
    EXPECT_EQ(line->substr(line->size() - 3), " 3F");
    // A count of 1 repeats the single byte 64 times; the counts -1, 0 and 16 tried further down
    // give no line.
    block[0] = 0xFF;
    const auto fill = memoryLine(1, 0xF0000, block);
    ASSERT_TRUE(fill);
    EXPECT_EQ(
        *fill, "0F0000  " + [] {
            std::string s;
            for (int i = 0; i < 64; ++i)
                s += " FF";
            return s;
        }());
    EXPECT_FALSE(memoryLine(-1, 0, block));
    EXPECT_FALSE(memoryLine(0, 0, block));
    EXPECT_FALSE(memoryLine(16, 0, block));
}

// The index is the node number and a unit is two seconds, so 30 becomes 60 s. 40000 is stored as a
// negative int16 but read as unsigned, giving 80000 s, so an unknown value has to be told by -1
// and not by its sign.
TEST(NodeValues, valuesBecomeSecondsOrAlarmAndUnknownOnesAreLeftOut) {
    std::int16_t values[256];
    std::fill(std::begin(values), std::end(values), std::int16_t(-1));
    values[3] = 30;
    values[7] = 0;
    values[200] = static_cast<std::int16_t>(40000);
    EXPECT_EQ(nodeValueLines(values, 256),
              (std::vector<std::string>{"Node 3:\t60 s", "Node 7:\tALARM", "Node 200:\t80000 s"}));
}

TEST(MessageLog, keepsTheNewest50WithoutTrailingControls) {
    MessageLog log;
    EXPECT_FALSE(log.add("first\r\n"));
    EXPECT_EQ(log.lines().back(), "first");
    // "first" is entry 1, so entry 50 fills the list. add() returns true once it has to drop the
    // oldest, at entry 51.
    for (int i = 2; i <= 50; ++i)
        EXPECT_FALSE(log.add("message " + std::to_string(i)));
    EXPECT_TRUE(log.add("message 51"));
    EXPECT_EQ(log.lines().size(), 50u);
    EXPECT_EQ(log.lines().front(), "message 2");
    EXPECT_EQ(log.lines().back(), "message 51");
    log.clear();
    EXPECT_TRUE(log.lines().empty());
}

TEST(OutputRefusal, eachRefusedChange_namesWhatIsWrongAndBuildsNothing) {
    struct Case {
        OutputCommand result;
        const char* refusal;
    } cases[] = {
        {checkDigitalOutput("D3.5", true), ""},
        {checkDigitalOutput("x1", true), "'x1' is not an endpoint (such as D1.1)"},
        {checkDigitalOutput("7D1.2", false),
         "7D1.2 names a node: outputs are set on the connected node only"},
        {checkDigitalOutput("A1.1", true), "A1.1 is not a digital output (D)"},
        {checkDigitalOutput("D1.17", true), "D1.17: the channel must be 1 to 16"},
        {checkDigitalOutput("D256.1", true), "D256.1: the card must be 0 to 255"},
        {checkAnalogOutput("A1.2", "2.5", AnalogUnit::Volts), ""},
        {checkAnalogOutput("A1.2", "5.001", AnalogUnit::Volts), "5.001 V is above the full scale of 5 V"},
        {checkAnalogOutput("A1.2", "20.01", AnalogUnit::MilliAmps),
         "20.01 mA is above the full scale of 20 mA"},
        {checkAnalogOutput("A1.2", "1,5", AnalogUnit::Volts),
         "'1,5' is not a value in V (digits and one '.')"},
        {checkAnalogOutput("P1.2", "1", AnalogUnit::Volts), "P1.2 is not an analog output (A)"},
        {checkPulses("P2.3", "100"), ""},
        {checkPulses("P2.3", "65536"), "'65536' is not a pulse count (0 to 65535)"},
        {checkPulses("P2.3", ""), "'' is not a pulse count (0 to 65535)"},
        {checkPulses("P2.16", "1"), "P2.16: pulses can be fired on channels 1 to 15 only"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.result.refusal, c.refusal);
        // A refusal text and a command exclude each other: each case has exactly one of them.
        EXPECT_EQ(c.result.command.has_value(), std::string(c.refusal).empty()) << c.refusal;
    }
    // The checks with their texts build the same bytes as the view's own.
    EXPECT_EQ(bytes(checkPulses("P2.3", "100").command), bytes(pulseCommand("P2.3", "100")));
    EXPECT_EQ(bytes(checkAnalogOutput("A1.2", "12.345", AnalogUnit::MilliAmps).command),
              bytes(analogOutputCommand("A1.2", "12.345", AnalogUnit::MilliAmps)));
}
