// The monitor's reading text and description, how it takes the endpoint edit and a tree pick, and
// when a reading is stale.
#include <cstdint>
#include <string>

#include <gtest/gtest.h>

#include "catalogue/ModuleTree.h"
#include "diagcore/MonitorReading.h"

using namespace olk::diagcore;

namespace {

// Tests the monitor's text functions with hand-made input and compares whole results. `reading`
// packs a value, status byte and endpoint into the byte layout the formatter takes, and `show`
// passes it on with defaults, so a test names just what it varies. The later tests call the
// endpoint, tree item and timeout functions directly. The tests share no state, so their order
// does not matter.
struct Reading {
    std::uint8_t bytes[kMonitorReadingSize] = {};
};

// The value goes in high byte first: 0x01000123 becomes 01 00 01 23 in bytes 0 to 3. Status,
// letter, card and channel take one byte each, so a number above 255 would lose its upper bits
// here.
Reading reading(std::uint32_t v, char letter, int card, int channel, int status = 0) {
    Reading r;
    r.bytes[0] = static_cast<std::uint8_t>(v >> 24);
    r.bytes[1] = static_cast<std::uint8_t>(v >> 16);
    r.bytes[2] = static_cast<std::uint8_t>(v >> 8);
    r.bytes[3] = static_cast<std::uint8_t>(v);
    r.bytes[4] = static_cast<std::uint8_t>(status);
    r.bytes[5] = static_cast<std::uint8_t>(letter);
    r.bytes[6] = static_cast<std::uint8_t>(card);
    r.bytes[7] = static_cast<std::uint8_t>(channel);
    return r;
}

// The default `range` is unset, which means a single channel. `label` is a view, so its characters
// must stay alive until the call returns.
MonitorText show(const Reading& r, MonitorScale scale = MonitorScale::Volts, MonitorRange range = {},
                 int digits = 8, std::string_view label = {}) {
    return formatMonitorReading(r.bytes, scale, range, digits, label);
}

} // namespace

TEST(MonitorReading, analogValuesByScale_matchTheScaleFormulas) {
    struct Case {
        std::uint32_t v;
        MonitorScale scale;
        const char* value;
        // A null description skips that check; the wording depends on the scale and the letter,
        // not on the value.
        const char* description;
    } cases[] = {
        {4095, MonitorScale::MilliAmps, "20.00", "Analog Input (mA)  A2.1"},
        {4095, MonitorScale::Volts, "5.000", "Analog Input (V)  A2.1"},
        {4095, MonitorScale::Percent, "100.00", "Analog Input (% FSD)  A2.1"},
        {4095, MonitorScale::Raw, "4095", "Analog Input  A2.1"},
        {2048, MonitorScale::MilliAmps, "10.00", nullptr},
        {2048, MonitorScale::Volts, "2.501", nullptr},
        {2048, MonitorScale::Percent, "50.01", nullptr},
        {2048, MonitorScale::Raw, "2048", nullptr},
        {65535, MonitorScale::MilliAmps, "of", nullptr},
        {65535, MonitorScale::Raw, "of", nullptr},
        {1000, MonitorScale::None, "", "Analog Input  A2.1"},
    };
    for (const Case& c : cases) {
        const MonitorText t = show(reading(c.v, 'a', 2, 1), c.scale);
        EXPECT_EQ(t.value, c.value) << c.v;
        if (c.description) {
            EXPECT_EQ(t.description, c.description) << c.v;
        }
    }
}

// 0x400000 has just bit 22 set and shows dashes. Otherwise the top byte is dropped: 0x01000123
// leaves 0x123, which is 291, while 0x00120005 keeps its 0x12 and gives 18 * 65536 + 5 = 1179653.
// The capital letter makes it an output.
TEST(MonitorReading, pulseValues_showCountDashesOrLow24Bits) {
    EXPECT_EQ(show(reading(0x400000, 'p', 3, 1)).value, "-----");
    EXPECT_EQ(show(reading(0x01000123, 'p', 3, 1)).value, "291");
    EXPECT_EQ(show(reading(0x00120005, 'p', 3, 1)).value, "1179653");
    EXPECT_EQ(show(reading(0x00000007, 'P', 3, 2)).description, "Pulse Output  P3.2");
}

// An all-zero reading has letter 0, which is no endpoint type, so it ends like the unknown 'x':
// both texts are empty, even though the second reading carries the value 5.
TEST(MonitorReading, noReadingOrUnknownLetter_showsNothing) {
    EXPECT_EQ(show(Reading{}).value, "");
    EXPECT_EQ(show(Reading{}).description, "");
    const MonitorText t = show(reading(5, 'x', 1, 1));
    EXPECT_EQ(t.value, "");
    EXPECT_EQ(t.description, "");
}

TEST(MonitorReading, digitalRun_showsHighestChannelFirstAndNamesWhatFits) {
    // The fields are set, letter, card, first and last channel. Channel 1 is the lowest bit, and
    // the text puts the last channel on the left, so it reads like the binary literal.
    const MonitorRange range{true, 'd', 2, 1, 8};
    const MonitorText t = show(reading(0b10000101, 'd', 2, 1), MonitorScale::Volts, range, 8);
    EXPECT_EQ(t.value, "10000101");
    EXPECT_EQ(t.description, "Digital Inputs  D2.8-1");
    // A display of four digits names the highest channel it can show.
    EXPECT_EQ(show(reading(0b10000101, 'd', 2, 1), MonitorScale::Volts, range, 4).description,
              "Digital Inputs  D2.4-1");
}

TEST(MonitorReading, digitalRunThatDoesNotMatchTheReading_startsAtTheReadingsChannel) {
    // The link still reports the previous endpoint: only the range's last channel is taken.
    const MonitorRange range{true, 'd', 2, 1, 4};
    // The reading starts at channel 3 and the range ends at 4, so bits 2 and 3 of 0b1100 are
    // shown: "11". Starting at the range's channel 1 would show four digits.
    EXPECT_EQ(show(reading(0b1100, 'd', 2, 3), MonitorScale::Volts, range).value, "11");
    // The letter's case counts as a mismatch too. The run then goes from the reading's channel 1
    // to the range's last channel 4 and shows all four bits.
    EXPECT_EQ(show(reading(0b1100, 'D', 2, 1), MonitorScale::Volts, range).value, "1100");
    // Without a range the single channel's bit.
    EXPECT_EQ(show(reading(0b100, 's', 0, 3)).value, "1");
    // Channel n is bit n - 1: in 0b100 channel 3 is set and channel 2 is not.
    EXPECT_EQ(show(reading(0b100, 's', 0, 2)).value, "0");
}

TEST(MonitorReading, longRun_showsAtMost32Channels) {
    // Both the 40 channels and the 64 digits exceed the 32 bits a reading carries, so it is the
    // width of the value that limits the text.
    const MonitorRange range{true, 'd', 1, 1, 40};
    EXPECT_EQ(show(reading(0xFFFFFFFFu, 'd', 1, 1), MonitorScale::Volts, range, 64).value,
              std::string(32, '1'));
}

TEST(MonitorReading, rangeOnAnalogOrPulseReading_isIgnored) {
    // The range matches the reading in letter, card and first channel, so the analog letter is the
    // sole reason to ignore it.
    const MonitorRange range{true, 'a', 1, 1, 4};
    EXPECT_EQ(show(reading(4095, 'a', 1, 1), MonitorScale::Raw, range).description, "Analog Input  A1.1");
}

// A status other than 0 stands before the endpoint, and status 0 leaves no trace. The label
// belongs to one channel, so a run drops it. A label of 600 characters is left out whole, not cut
// short.
TEST(MonitorReading, statusByteAndLabel_goIntoTheDescription) {
    EXPECT_EQ(show(reading(1, 'd', 1, 1, 7), MonitorScale::Volts, {}, 8, "Pump 1 running").description,
              "Digital Input  7 D1.1 (Pump 1 running)");
    const MonitorRange range{true, 'd', 1, 1, 2};
    EXPECT_EQ(show(reading(1, 'd', 1, 1), MonitorScale::Volts, range, 8, "Pump 1 running").description,
              "Digital Inputs  D1.2-1");
    const std::string longLabel(600, 'x');
    EXPECT_EQ(show(reading(1, 'd', 1, 1), MonitorScale::Volts, {}, 8, longLabel).description,
              "Digital Input  D1.1");
}

// A chosen direction overrides the typed case, and Unset keeps it. Only digital endpoints keep a
// run: "A1.1-4" and "p1.1-2" are accepted, but their range stays unset.
TEST(MonitorEndpoint, typedText_takesCaseFromTheCheckedButtonOrAsTyped) {
    struct Case {
        const char* text;
        MonitorDirection direction;
        char letter;
        bool range;
    } cases[] = {
        {"d3.5", MonitorDirection::Output, 'D', false},  {"d3.5", MonitorDirection::Input, 'd', false},
        {"d3.5", MonitorDirection::Unset, 'd', false},   {"D3.5", MonitorDirection::Unset, 'D', false},
        {"D2.1-8", MonitorDirection::Input, 'd', true},  {"A1.1-4", MonitorDirection::Output, 'A', false},
        {"p1.1-2", MonitorDirection::Unset, 'p', false},
    };
    for (const Case& c : cases) {
        const auto e = monitorEndpoint(c.text, c.direction);
        ASSERT_TRUE(e) << c.text;
        EXPECT_EQ(e->letter, c.letter) << c.text;
        EXPECT_EQ(e->range.set, c.range) << c.text;
    }
    // This same input went through the loop above, where a failed ASSERT ends the test, so the
    // result can be dereferenced here without its own check.
    const auto run = monitorEndpoint("D2.1-8", MonitorDirection::Input);
    EXPECT_EQ(run->card, 2);
    EXPECT_EQ(run->channel, 1);
    EXPECT_EQ(run->range.letter, 'd');
    EXPECT_EQ(run->range.first, 1);
    EXPECT_EQ(run->range.last, 8);
}

// The first two texts carry a node number before the letter; the others lack a letter, a card or a
// channel. An empty result tells the caller to keep what it has.
TEST(MonitorEndpoint, textNamingANodeOrNotParsing_changesNothing) {
    for (const char* text : {"12 D3.5", "7D1.2", "", "x", "D", "D1."})
        EXPECT_FALSE(monitorEndpoint(text, MonitorDirection::Output)) << text;
}

TEST(MonitorEndpoint, treeItems_giveAChannelOrAWholeDigitalElement) {
    using namespace olk::catalogue;
    // Packs an item as the tree does: letter in bits 16 to 23, card in 8 to 15, number in 0 to 7.
    // The cast to unsigned char keeps a negative char from spreading its sign into the tag bits.
    const auto item = [](std::uint32_t tag, char letter, int card, int n) {
        return tag | (std::uint32_t(static_cast<unsigned char>(letter)) << 16) | (std::uint32_t(card) << 8) |
               std::uint32_t(n);
    };
    // Under the endpoint tag the low byte is the channel; under the group tag it is the channel
    // count, so 8 becomes "1-8". The letter comes out as a capital in both cases. An analog group
    // or an item without a tag gives an empty text.
    EXPECT_EQ(monitorTextForItem(item(kModuleEndpointTag, 'd', 1, 3)), "D1.3");
    EXPECT_EQ(monitorTextForItem(item(kModuleGroupTag, 'd', 2, 8)), "D2.1-8");
    EXPECT_EQ(monitorTextForItem(item(kModuleGroupTag, 's', 0, 4)), "S0.1-4");
    EXPECT_EQ(monitorTextForItem(item(kModuleGroupTag, 'a', 2, 4)), "");
    EXPECT_EQ(monitorTextForItem(0), "");
}

// Zero and negative numbers fall back to the default just as text without digits does, so the
// limit is always positive.
TEST(MonitorTimeout, settingText_givesAPositiveLimitOrTheDefault) {
    EXPECT_EQ(monitorTimeoutMs("1500"), 1500);
    EXPECT_EQ(monitorTimeoutMs("250"), 250);
    EXPECT_EQ(monitorTimeoutMs("abc"), kDefaultMonitorTimeoutMs);
    EXPECT_EQ(monitorTimeoutMs(""), kDefaultMonitorTimeoutMs);
    EXPECT_EQ(monitorTimeoutMs("0"), kDefaultMonitorTimeoutMs);
    // As every settings number: leading blanks and a sign, then digits; what follows is ignored.
    EXPECT_EQ(monitorTimeoutMs("+2000"), 2000);
    EXPECT_EQ(monitorTimeoutMs(" \t +750ms"), 750);
    EXPECT_EQ(monitorTimeoutMs("-500"), kDefaultMonitorTimeoutMs);
}

// The arguments are now, the time of the reading and the limit. An age equal to the limit is still
// fresh: 11500 - 10000 = 1500. A reading later than now needs its own rule, since its age of -1
// would pass a plain comparison with the limit.
TEST(MonitorTimeout, readingOlderThanTheLimitOrFromTheFuture_isStale) {
    EXPECT_FALSE(monitorReadingExpired(11500, 10000, 1500));
    EXPECT_TRUE(monitorReadingExpired(11501, 10000, 1500));
    EXPECT_TRUE(monitorReadingExpired(9999, 10000, 1500));
}
