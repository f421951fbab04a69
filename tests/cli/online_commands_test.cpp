// How the online commands word a monitor reading and the transfer progress.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "cli/OnlineCommands.h"
#include "diagcore/MonitorReading.h"
#include "link/NodeCodes.h"
#include "nodeconf/ErrorCode.h"

namespace {

using olk::diagcore::MonitorRange;
using olk::diagcore::MonitorScale;

/// The monitor line olkctl prints, from the formatter the monitor dialog uses too.
olk::diagcore::MonitorText formatMonitorReading(const std::uint8_t* reading, MonitorScale scale,
                                                const MonitorRange& range, const char* label) {
    // The digit count is the command line's own constant, so the expected values below hold only
    // for that setting.
    return olk::diagcore::formatMonitorReading(reading, scale, range, olk::cli::kMonitorLineDigits, label);
}

// Builds a 16-byte reading: the value in bytes 0 to 3, highest byte first, then status, letter,
// card and channel, with the rest zero. For example, 4095 is stored as 00 00 0F FF. The tests pass
// the array of a temporary, which ends with its statement, so a result used later must not point
// into it.
struct Reading {
    std::uint8_t bytes[16] = {};
    Reading(std::uint32_t value, char letter, int card, int channel, int status = 0) {
        bytes[0] = std::uint8_t(value >> 24);
        bytes[1] = std::uint8_t(value >> 16);
        bytes[2] = std::uint8_t(value >> 8);
        bytes[3] = std::uint8_t(value);
        bytes[4] = std::uint8_t(status);
        bytes[5] = std::uint8_t(letter);
        bytes[6] = std::uint8_t(card);
        bytes[7] = std::uint8_t(channel);
    }
};

TEST(MonitorFormatTest, analogScalesAndOverflow) {
    struct Case {
        std::uint32_t value;
        MonitorScale scale;
        const char* shown;
    };
    // 4095 is full scale: 20 mA, 5 V or 100 %. For 2048 that gives 2048 * 5 / 4095 = 2.5006, shown
    // as 2.501, and 50.012 %, shown as 50.01. 65535 reads "of" on the raw scale too.
    const Case cases[] = {
        {4095, MonitorScale::MilliAmps, "20.00"}, {4095, MonitorScale::Volts, "5.000"},
        {4095, MonitorScale::Percent, "100.00"},  {4095, MonitorScale::Raw, "4095"},
        {2048, MonitorScale::MilliAmps, "10.00"}, {2048, MonitorScale::Volts, "2.501"},
        {2048, MonitorScale::Percent, "50.01"},   {2048, MonitorScale::Raw, "2048"},
        {65535, MonitorScale::Volts, "of"},       {65535, MonitorScale::Raw, "of"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(formatMonitorReading(Reading(c.value, 'a', 2, 1).bytes, c.scale, {}, "").value, c.shown)
            << c.value;
}

TEST(MonitorFormatTest, pulseDigitalAndDescriptions) {
    EXPECT_EQ(formatMonitorReading(Reading(0x400000, 'p', 3, 1).bytes, MonitorScale::Raw, {}, "").value,
              "-----");
    // The top byte is not part of the pulse count: 0x01000123 leaves 0x123, which is 291. The
    // third byte is, as the next value shows: 0x120005 is 18 * 65536 + 5 = 1179653.
    EXPECT_EQ(formatMonitorReading(Reading(0x01000123, 'p', 3, 1).bytes, MonitorScale::Raw, {}, "").value,
              "291");
    EXPECT_EQ(formatMonitorReading(Reading(0x00120005, 'p', 3, 1).bytes, MonitorScale::Raw, {}, "").value,
              "1179653");

    // With a range over channels 1 to 8 the value is shown as one digit per channel. 0x05 has bits
    // 0 and 2 set, so channels 1 and 3 read 1.
    const MonitorRange card2{true, 'd', 2, 1, 8};
    const auto run = formatMonitorReading(Reading(0x05, 'd', 2, 1).bytes, MonitorScale::Volts, card2, "");
    EXPECT_EQ(run.value, "00000101"); // channel 8 leftmost
    EXPECT_EQ(run.description, "Digital Inputs  D2.8-1");

    // Without a range a digital value is a single digit, so 0x02 shows as 1. The status 3 comes
    // before the address and the label follows in brackets. The capital letter makes it an output.
    const auto single =
        formatMonitorReading(Reading(0x02, 'D', 1, 2, 3).bytes, MonitorScale::Volts, {}, "Siren");
    EXPECT_EQ(single.value, "1");
    EXPECT_EQ(single.description, "Digital Output  3 D1.2 (Siren)");
    const auto analog = formatMonitorReading(Reading(100, 'A', 1, 1).bytes, MonitorScale::Percent, {}, "");
    EXPECT_EQ(analog.description, "Analog Output (% FSD)  A1.1");

    // A reading of zeros has no letter and gives an empty value; an unknown letter gives an empty
    // description.
    const std::uint8_t none[16] = {};
    EXPECT_EQ(formatMonitorReading(none, MonitorScale::Volts, {}, "").value, "");
    EXPECT_EQ(formatMonitorReading(Reading(1, 'x', 1, 1).bytes, MonitorScale::Volts, {}, "").description, "");
}

TEST(ProgressTextTest, phasesAsTheActivityDisplayWordsThem) {
    // The upper 16 bits choose the phase and the lower 16 carry its detail. Here that is tenths of
    // a percent, cut and not rounded: 456 gives 45, and 999 further down gives 99.
    EXPECT_EQ(olk::cli::progressText(0xF0110000u | 456u), "RCVD 45%");
    EXPECT_EQ(olk::cli::progressText(0xF0120000u | 1000u), "SENT 100%");
    // The detail is two bytes, step and total: 0x0206 reads 2/6. It is no percentage, so
    // progressPercent returns -1 for this phase.
    EXPECT_EQ(olk::cli::progressText(0xF0130000u | 0x0206u), "FLASH 2/6");
    EXPECT_EQ(olk::cli::progressText(0xF0140000u), "PREWRT");
    EXPECT_EQ(olk::cli::progressText(0xF0150001u), "SCHED+");
    EXPECT_EQ(olk::cli::progressText(0xF0150000u), "SCHED-");
    EXPECT_EQ(olk::cli::progressText(0xF0000000u), "");
    EXPECT_EQ(olk::cli::progressText(0xFFFFFFFFu), "");
    EXPECT_EQ(olk::cli::progressPercent(0xF0120000u | 999u), 99);
    EXPECT_EQ(olk::cli::progressPercent(0xF0130000u | 0x0206u), -1);
}

TEST(TransferFailureTextTest, codesWithoutTextOfTheirOwn_sayWhatHappenedAndKeepTheCode) {
    struct Case {
        int code;
        const char* report;
        const char* expected;
    };
    const Case cases[] = {
        {olk::link::code(olk::link::LinkResult::CommandTimeout), "",
         "Unknown Error: -7651\nThe node did not answer a command in time."},
        {olk::link::code(olk::link::LinkResult::QueryTimeout), "",
         "Unknown Error: -2\nThe node did not answer a query in time."},
        {olk::link::code(olk::link::LinkResult::PrimaryRouteFailed), "",
         "Unknown Error: -9903\nThe node did not answer while the Primary Routing Table was sent."},
        {olk::nodeconf::kMessageBufferCode, "Unable to download Connection Table",
         "Unable to download Connection Table"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(olk::cli::transferFailureText(c.code, c.report), c.expected) << c.code;
    // A code with its own message is shown as it is, without a second line.
    const std::string own = olk::cli::transferFailureText(olk::nodeconf::kLicensedChannelTooHigh, "");
    EXPECT_EQ(own.find("Unknown Error"), std::string::npos) << own;
    EXPECT_EQ(own.find('\n'), std::string::npos) << own;
    EXPECT_EQ(olk::cli::identityFailureText(-2),
              "Unable to read the node's identity: the node did not answer a query in time");
}

} // namespace
