// The Network page's live check of Transmit Interval, Maximum Retries and Alarm Delay: the panel's texts
// and links, following of the Transmit Interval, the cross checks and the links' corrections.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "rules/NetworkRules.h"

using olk::rules::NetworkField;
using olk::rules::NetworkFields;
using Id = olk::nodeconf::PanelControlId;

namespace {

// In these texts "@" closes the wording of a link. The number of "@" signs matches the number of
// ids expected in panel.links, so a change to one needs the same change to the other.
const std::string kTooShort20s =
    "The Transmit Interval must be at least 20s.\n\nTo increase the Transmit Interval to "
    "this minimum, press here@";
const std::string kOverADay =
    "The Transmit Interval must not be greater than one day.\n\nTo reduce the Transmit "
    "Interval to this maximum, press here@";
// The order of the two sentences is also the order of the links: round up first, round down
// second.
const std::string kTwoLinks =
    "The Alarm Delay must be a whole number of minutes.\n\nTo increase the Alarm Delay to "
    "the next whole minute, press here@\nTo reduce the Alarm Delay to the next whole "
    "minute down, press here@";
// Replaces the two-link text for a delay below one minute. Rounding 30 s down would give 0, so the
// upward link stands alone.
const std::string kUnderAMinute =
    "The Alarm Delay must be a whole number of minutes. It must be at least one "
    "minute.\n\nTo increase the Alarm Delay to this minimum allowable value, press "
    "here@";
const std::string kTwoDays =
    "The Alarm Delay must not be greater than two days.\n\nTo reduce the Alarm Delay to "
    "this maximum, press here@";
// A note rather than an error: it has no link, and it is shown only when no other finding takes
// its place.
const std::string kZero =
    "Zero Alarm Delay is not recommended.\nIt may be used in special circumstances\n(see user manual).";
const std::string kRetriesOverNine =
    "The Maximum Retries must not be greater than 9.\n\nTo reduce the Maximum "
    "Retries to this maximum, press here@";
// Used for an Alarm Delay that cannot be read, such as "1h2h", where the hours come twice. It
// offers no link, as there is no value to correct.
const std::string kAlarmDelayFormat =
    "The Alarm Delay must be digits representing minutes.\nHours can optionally "
    "be specified.\n\nExamples of valid formats are:\n1h30\n2h\n20\n";

// atLeast is either "at least " or empty, and it needs its own trailing space because it is joined
// directly to the next word. Twice 45s is 90 s, which must be rounded up to 2 minutes, so the text
// says "at least". Twice 1m30s is exactly 3 minutes, so it does not.
std::string tooShortAlarm(const char* atLeast) {
    return std::string(
               "For the given Transmit Interval, the given Alarm Delay is too short: it needs to be at "
               "least twice the Transmit Interval.\n\nTo lengthen the Alarm Delay to ") +
           atLeast + "twice the Transmit Interval, press here@";
}

// The limit comes from the interval, for example 3 for an interval of 2 minutes. The fixed limit
// of 9 has a text of its own above.
std::string retriesOver(int limit) {
    return "For the given Transmit Interval, the Maximum Retries must be no greater than " +
           std::to_string(limit) + ".\n\nTo reduce the Maximum Retries to this maximum, press here@";
}

/// Fields as after the user typed every one of them: nothing follows any more.
NetworkFields typed(const char* interval, const char* retries, const char* alarmDelay) {
    NetworkFields f;
    f.transmitInterval = interval;
    f.maxRetries = retries;
    f.alarmDelay = alarmDelay;
    // A counter of 0 turns following off for its field. Left as in a new NetworkFields, a readable
    // interval could write over the retries and the delay that a case sets up.
    f.autoRetries = 0;
    f.autoAlarmDelay = 0;
    return f;
}

// Acts like a keystroke in the page. The text must be stored before fieldEdited is called, because
// the check and the following work from the texts in f.
void type(NetworkFields& f, NetworkField field, const char* text) {
    f.text(field) = text;
    olk::rules::fieldEdited(f, field);
}

} // namespace

TEST(NetworkRules, newConfiguration_retriesAndAlarmDelayFollowTheInterval) {
    struct Case {
        const char* interval;
        const char* retries;
        const char* alarmDelay;
    };
    // The Alarm Delay becomes twice the interval in whole minutes, rounded up: 30s gives exactly
    // 1, 40s gives 80 s and so 2, and 1h30 gives 3h. The retries grow with the interval until they
    // reach 9.
    const Case cases[] = {
        {"10", "9", "20"},   // 600 s: eleven retries would do, nine is the most
        {"40s", "1", "2"},   // 80 s rounded up to a whole minute
        {"30s", "1", "1"},   //
        {"2", "3", "4"},     //
        {"1h30", "9", "3h"}, //
    };
    for (const Case& c : cases) {
        NetworkFields f;
        type(f, NetworkField::TransmitInterval, c.interval);
        EXPECT_EQ(f.maxRetries, c.retries) << c.interval;
        EXPECT_EQ(f.alarmDelay, c.alarmDelay) << c.interval;
        // Both counters are still 1 after following wrote the fields. The edit that the program
        // makes itself must not look like typing, which would take the counter to 0.
        EXPECT_EQ(f.autoRetries, 1) << c.interval;
        EXPECT_EQ(f.autoAlarmDelay, 1) << c.interval;
        EXPECT_EQ(f.panel.text, "") << c.interval;
    }
}

TEST(NetworkRules, typingIntoAFollowedField_endsItsFollowingAlone) {
    NetworkFields f;
    type(f, NetworkField::TransmitInterval, "10");
    // From here on the retries belong to the user, while the Alarm Delay goes on following.
    type(f, NetworkField::MaxRetries, "5");
    type(f, NetworkField::TransmitInterval, "40s");
    EXPECT_EQ(f.maxRetries, "5");
    EXPECT_EQ(f.alarmDelay, "2"); // still following
    type(f, NetworkField::AlarmDelay, "7");
    type(f, NetworkField::TransmitInterval, "2");
    EXPECT_EQ(f.alarmDelay, "7");
    EXPECT_EQ(f.maxRetries, "5");
    // A field that no longer follows is still checked against the interval: 2 minutes allow 3
    // retries, so the user's 5 is reported and not overwritten.
    EXPECT_EQ(f.panel.text, retriesOver(3));
}

TEST(NetworkRules, typingTheTextFollowingHadPutThere_stillEndsFollowing) {
    // Following wrote "9"; the user types a 9 of their own over it (the text does not change).
    NetworkFields f;
    type(f, NetworkField::TransmitInterval, "10");
    ASSERT_EQ(f.maxRetries, "9");
    type(f, NetworkField::MaxRetries, "9");
    // The text is "9" before and after, so comparing texts could not show that the user typed. The
    // counter does.
    EXPECT_EQ(f.autoRetries, 0);
    // Following that brings the same text leaves the counter where the user's typing takes it to 0.
    NetworkFields g;
    // The fields already hold what following would write for 10 minutes, so nothing changes in
    // them when the interval is typed.
    g.maxRetries = "9";
    g.alarmDelay = "20";
    type(g, NetworkField::TransmitInterval, "10");
    EXPECT_EQ(g.autoRetries, 1);
    type(g, NetworkField::MaxRetries, "4");
    type(g, NetworkField::TransmitInterval, "20");
    // The counter had stayed at 1, so a single edit was enough to end the following. With a higher
    // count the 20 minute interval would have replaced the 4.
    EXPECT_EQ(g.maxRetries, "4");
}

TEST(NetworkRules, findingsAndTheirLinks_textsAsShown) {
    struct Case {
        const char* interval;
        const char* retries;
        const char* alarmDelay;
        NetworkField changed;
        std::string text;
        std::vector<Id> links;
    };
    // Each row names the field that changed, as the same texts can give another finding when
    // another field is looked at first. 200h is beyond the 168h that the readers accept, yet it is
    // answered with the ordinary limit text and link, just like 25h or 50h. The cross checks need
    // both values: 2 minutes against 5 retries, or 45s against a delay of 1 minute.
    const Case cases[] = {
        {"10s", "", "", NetworkField::TransmitInterval, kTooShort20s, {Id::SetMinTransmitIntervalButton}},
        {"25h", "", "", NetworkField::TransmitInterval, kOverADay, {Id::SetMaxTransmitIntervalButton}},
        {"200h", "", "", NetworkField::TransmitInterval, kOverADay, {Id::SetMaxTransmitIntervalButton}},
        {"",
         "",
         "90s",
         NetworkField::AlarmDelay,
         kTwoLinks,
         {Id::RoundUpAlarmDelayButton, Id::RoundDownAlarmDelayButton}},
        {"", "", "30s", NetworkField::AlarmDelay, kUnderAMinute, {Id::RoundUpAlarmDelayButton}},
        {"", "", "50h", NetworkField::AlarmDelay, kTwoDays, {Id::RoundDownAlarmDelayButton}},
        {"", "", "200h", NetworkField::AlarmDelay, kTwoDays, {Id::RoundDownAlarmDelayButton}},
        {"", "", "0", NetworkField::AlarmDelay, kZero, {}},
        {"", "12", "", NetworkField::MaxRetries, kRetriesOverNine, {Id::SetMaxMaxRetriesButton}},
        {"",
         "123",
         "",
         NetworkField::MaxRetries,
         "The Maximum Retries field must be no longer than two digits.",
         {}},
        {"",
         "1x",
         "",
         NetworkField::MaxRetries,
         "The Maximum Retries field must be all-numeric and be no longer than two digits.",
         {}},
        {"", "", "1h2h", NetworkField::AlarmDelay, kAlarmDelayFormat, {}},
        {"1x",
         "",
         "",
         NetworkField::TransmitInterval,
         "The Transmit Interval may be entered as hours, minutes, and/or seconds.\n\nExamples of valid "
         "formats:\n40s\n2m\n1h10m\n\nIf no units are entered, i.e. h,m, or s, the entry is assumed to be in "
         "minutes.",
         {}},
        {"2", "5", "", NetworkField::MaxRetries, retriesOver(3), {Id::SetMaxRetriesFromIntervalButton}},
        {"45s",
         "",
         "1",
         NetworkField::AlarmDelay,
         tooShortAlarm("at least "),
         {Id::SetMinAlarmDelayFromIntervalButton}},
        {"1m30s",
         "",
         "2",
         NetworkField::AlarmDelay,
         tooShortAlarm(""),
         {Id::SetMinAlarmDelayFromIntervalButton}},
        // The changed field is looked at first: a bad Maximum Retries is named before the Alarm Delay.
        {"", "12", "30s", NetworkField::MaxRetries, kRetriesOverNine, {Id::SetMaxMaxRetriesButton}},
        {"", "12", "30s", NetworkField::AlarmDelay, kUnderAMinute, {Id::RoundUpAlarmDelayButton}},
        // A syntax fault anywhere comes before any limit.
        {"10s", "", "1h2h", NetworkField::TransmitInterval, kAlarmDelayFormat, {}},
        // The zero note gives way to a later finding, and stays where there is none.
        {"10s", "", "0", NetworkField::AlarmDelay, kTooShort20s, {Id::SetMinTransmitIntervalButton}},
        {"2", "", "0", NetworkField::TransmitInterval, kZero, {}},
        {"", "", "", NetworkField::TransmitInterval, "", {}},
        {"2", "3", "4", NetworkField::TransmitInterval, "", {}},
    };
    for (const Case& c : cases) {
        NetworkFields f = typed(c.interval, c.retries, c.alarmDelay);
        olk::rules::liveCheck(f, c.changed);
        EXPECT_EQ(f.panel.text, c.text) << c.interval << " / " << c.retries << " / " << c.alarmDelay;
        // Compares the order of the links as well as their ids.
        EXPECT_EQ(f.panel.links, c.links) << c.interval << " / " << c.retries << " / " << c.alarmDelay;
    }
}

TEST(NetworkRules, links_writeTheirCorrectionAndCheckAgain) {
    struct Case {
        const char* interval;
        const char* retries;
        const char* alarmDelay;
        Id link;
        NetworkField field;
        const char* corrected;
    };
    // The corrections are written in the form a user would type, such as "20s", "24h" or plain
    // minutes. 90s goes to 2 or 1 depending on the link, and 45s needs 90 s, so the delay becomes
    // 2. A delay of 200h is too great to be read but is still brought down to 48h. Rounding up
    // also works on 0, although the zero note shows no link.
    const Case cases[] = {
        {"10s", "", "", Id::SetMinTransmitIntervalButton, NetworkField::TransmitInterval, "20s"},
        {"25h", "", "", Id::SetMaxTransmitIntervalButton, NetworkField::TransmitInterval, "24h"},
        {"", "", "90s", Id::RoundUpAlarmDelayButton, NetworkField::AlarmDelay, "2"},
        {"", "", "90s", Id::RoundDownAlarmDelayButton, NetworkField::AlarmDelay, "1"},
        {"", "", "30s", Id::RoundUpAlarmDelayButton, NetworkField::AlarmDelay, "1"},
        {"", "", "0", Id::RoundUpAlarmDelayButton, NetworkField::AlarmDelay, "1"},
        {"", "", "50h", Id::RoundDownAlarmDelayButton, NetworkField::AlarmDelay, "48h"},
        {"", "", "200h", Id::RoundDownAlarmDelayButton, NetworkField::AlarmDelay, "48h"},
        {"", "12", "", Id::SetMaxMaxRetriesButton, NetworkField::MaxRetries, "9"},
        {"2", "5", "", Id::SetMaxRetriesFromIntervalButton, NetworkField::MaxRetries, "3"},
        {"45s", "", "1", Id::SetMinAlarmDelayFromIntervalButton, NetworkField::AlarmDelay, "2"},
        {"1m30s", "", "2", Id::SetMinAlarmDelayFromIntervalButton, NetworkField::AlarmDelay, "3"},
    };
    for (const Case& c : cases) {
        NetworkFields f = typed(c.interval, c.retries, c.alarmDelay);
        // True means that the link wrote a correction. The panel checked further down is the
        // result of the new check that follows it.
        EXPECT_TRUE(olk::rules::applyLink(f, c.link)) << c.corrected;
        EXPECT_EQ(f.text(c.field), c.corrected);
        EXPECT_EQ(f.panel.text, "") << c.corrected; // the correction leaves nothing to explain
    }
}

TEST(NetworkRules, linksThatFindNothingToCorrect_changeNothing) {
    // The delay is typed as "2m", not "2": a link that finds nothing to do must not even rewrite
    // the text in its own form.
    NetworkFields f = typed("2", "3", "2m");
    EXPECT_FALSE(olk::rules::applyLink(f, Id::RoundUpAlarmDelayButton)); // already whole minutes
    // An unreadable delay and an empty interval leave the links no number to work from, so they
    // return false and the texts below stay as they were.
    NetworkFields g = typed("", "3", "1h2h");
    EXPECT_FALSE(olk::rules::applyLink(g, Id::RoundDownAlarmDelayButton));       // not readable
    EXPECT_FALSE(olk::rules::applyLink(g, Id::SetMaxRetriesFromIntervalButton)); // no interval
    EXPECT_EQ(g.alarmDelay, "1h2h");
    EXPECT_EQ(g.maxRetries, "3");
}

TEST(NetworkRules, pressingTheIntervalLink_followsLikeTyping) {
    // Starts from new fields instead of typed(), so that both followers are still active when the
    // link is pressed.
    NetworkFields f;
    type(f, NetworkField::TransmitInterval, "10s");
    EXPECT_EQ(f.maxRetries, ""); // a finding with a link ends the check before following
    ASSERT_TRUE(olk::rules::applyLink(f, Id::SetMinTransmitIntervalButton));
    EXPECT_EQ(f.transmitInterval, "20s");
    // The link's 20s now fills the followers: one retry, and twice 20s is 40 s, rounded up to 1
    // minute.
    EXPECT_EQ(f.maxRetries, "1");
    EXPECT_EQ(f.alarmDelay, "1");
}

TEST(NetworkRules, emptyingTheInterval_emptiesTheFollowers) {
    NetworkFields f;
    type(f, NetworkField::TransmitInterval, "10");
    // The first interval had filled in "9" and "20". Without an interval there is nothing to
    // derive them from, so they are cleared rather than left with old values.
    type(f, NetworkField::TransmitInterval, "");
    EXPECT_EQ(f.maxRetries, "");
    EXPECT_EQ(f.alarmDelay, "");
    EXPECT_EQ(f.panel.text, "");
}

// Both readers take the same notation and give the same kinds of failure, but each reports them
// with codes for its own field.
TEST(NetworkRules, intervalReaders_mapTheReaderFailures) {
    struct Case {
        const char* text;
        olk::nodeconf::ErrorCode interval;
        olk::nodeconf::ErrorCode alarm;
        std::int32_t seconds;
    };
    // Digits without a unit are minutes at the start, so "90" is 5400 s, and seconds after
    // minutes, so "1m30" is 90 s. The upper limit is included: 168h is 604800 s and is accepted,
    // one second more is not. The 0 in the seconds column of the failing rows just fills the
    // place.
    const Case cases[] = {
        {"", olk::nodeconf::kTransmitIntervalEmpty, olk::nodeconf::kAlarmDelayEmpty, 0},
        {"1h1h", olk::nodeconf::kTransmitIntervalHoursTwice, olk::nodeconf::kAlarmDelayHoursTwice, 0},
        {"h", olk::nodeconf::kTransmitIntervalHoursWithoutDigits,
         olk::nodeconf::kAlarmDelayHoursWithoutDigits, 0},
        {"s", olk::nodeconf::kTransmitIntervalSecondsWithoutDigits,
         olk::nodeconf::kAlarmDelaySecondsWithoutDigits, 0},
        {"168h1s", olk::nodeconf::kTransmitIntervalTooGreat, olk::nodeconf::kAlarmDelayTooGreat, 0},
        {"168h", 0, 0, 604800},
        {"1x", olk::nodeconf::kTransmitIntervalUnparsable, olk::nodeconf::kAlarmDelayUnparsable, 0},
        {"90", 0, 0, 5400},
        {"1m30", 0, 0, 90},
        // Only the first 39 characters count: the 40th here would make it a failure.
        {"000000000000000000000000000000000000001x", 0, 0, 60},
    };
    for (const Case& c : cases) {
        std::int32_t seconds = 0;
        EXPECT_EQ(olk::rules::readTransmitInterval(c.text, seconds), c.interval) << c.text;
        // The seconds are compared only after a successful read, so nothing is expected of them
        // when the reader fails.
        if (c.interval == 0) {
            EXPECT_EQ(seconds, c.seconds) << c.text;
        }
        EXPECT_EQ(olk::rules::readAlarmDelay(c.text, seconds), c.alarm) << c.text;
    }
    EXPECT_EQ(olk::rules::intervalText(olk::rules::kNoInterval), "");
    // Minutes after hours are written without a unit, while seconds after minutes keep their "s".
    EXPECT_EQ(olk::rules::intervalText(5400), "1h30");
    EXPECT_EQ(olk::rules::intervalText(90), "1m30s");
}
