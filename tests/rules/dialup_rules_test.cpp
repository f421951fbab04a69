// The Dialup / Leased Line page's rules: the twelve checks of "+" with their texts, the insert's codes,
// the row pick with its interval text, and the Remove guard.
#include <string>

#include <gtest/gtest.h>

#include "nodeconf/DialupOps.h"
#include "rules/DialupRules.h"

using olk::nodeconf::DialupList;
using olk::rules::DialupFields;

namespace {

// Tests a dialup connection in two steps: buildDialup checks the typed fields and gives an entry
// or an error text, and insertDialup puts an entry into the list under rules that depend on the
// rows already there. The remaining checks turn entries back into fields and ask whether a row may
// be removed. The field builder makes a primary connection on number page 2, and a null interval
// means that the interval is switched off, which differs from an empty interval text.
DialupFields primary(const char* local, const char* remote, const char* interval = "30") {
    DialupFields f;
    f.local = local;
    f.remote = remote;
    f.onInterval = interval != nullptr;
    f.interval = interval ? interval : "";
    f.numberPage = 2;
    return f;
}

// An empty result means that the fields were accepted. The entry is dropped, so tests that need it
// call buildDialup themselves.
std::string error(const DialupFields& f, bool leased = false) {
    return olk::rules::buildDialup(f, leased).error;
}

} // namespace

TEST(DialupRules, checks_giveTheFirstProblemsText) {
    DialupFields statusOut = primary("S1.1", "5D1.1");
    // Marks the local end as an output. The same S1.1 without this flag is a status input and is
    // accepted in the next test.
    statusOut.output = true;
    DialupFields p2a = primary("P1.1", "5A1.1", nullptr);
    // The interval is off as well, yet the expected text is about the rate, so the rate must be
    // checked before the missing interval.
    p2a.pulseRate = "6001";
    DialupFields p2aEmpty = primary("P1.1", "5A1.1");
    DialupFields p2aNoInterval = primary("P1.1", "5A1.1", nullptr);
    p2aNoInterval.pulseRate = "100";
    DialupFields threshold100 = primary("A1.1", "5A1.1", nullptr);
    threshold100.onStateChange = true;
    threshold100.threshold = "100";
    // The copies differ from the first in the threshold text alone. Together with the accepted 99
    // further down they fix the range at 1 to 99.
    DialupFields thresholdZero = threshold100;
    thresholdZero.threshold = "0";
    DialupFields thresholdJunk = threshold100;
    thresholdJunk.threshold = "9x";
    DialupFields wrapping = primary("P1.1", "5A1.1");
    wrapping.pulseRate = "4294967297"; // must not wrap round to 1
    struct Case {
        DialupFields f;
        const char* text;
    };
    // Each row expects the text of the first check that fails, so changing the order of the checks
    // can change the message. The node must be 1 to 254. 1200h is 72000 minutes and has its own
    // text, while 70000 typed as plain minutes ends in the general one. The pulse rate 4294967297
    // is reported as 4294967295, the largest unsigned 32-bit value, because reading stops there.
    const Case cases[] = {
        {primary("D1", "5D2.3"), "Invalid Origin Endpoint"},
        {primary("X1.1", "5D2.3"), "Invalid Origin Endpoint Letter"},
        {primary("D1.0", "5D2.3"), "Origin Endpoint Channel Number is zero"},
        {primary("D300.1", "5D2.3"), "Invalid Origin Endpoint"},
        {primary("D1.4294967297", "5D2.3"), "Invalid Origin Endpoint"}, // no wrapping round to channel 1
        {primary("D1.1", "D2.3"), "Destination Endpoint does not include the Node Number"},
        {primary("D1.1", "5D2"), "Invalid Destination Endpoint"},
        {primary("D1.1", "0D2.3"), "Destination Node is zero"},
        {primary("D1.1", "-3D2.3"), "Destination Node is less than zero"},
        {primary("D1.1", "255D2.3"), "Destination Node is greater than 254"},
        {primary("D1.1", "5X2.3"), "Invalid Destination Endpoint Letter"},
        {primary("D1.1", "5D2.0"), "Destination Endpoint Channel Number is zero"},
        {primary("D1.1", "5D2.256"), "Invalid Destination Endpoint"},
        {statusOut, "Can not connect from a Status Output, as there\n is no such thing"},
        {primary("D1.1", "5S1.1"), "Can not connect to a Status Output, as there\n is no such thing"},
        {primary("A1.1", "5D1.1"), "Cannot connect Analog Input to Digital Output"},
        {p2a, "The Maximum Pulse-Rate of 6001 exceeds the maximum of 6000"},
        {p2aEmpty, "The Maximum Pulse-Rate is empty"},
        {p2aNoInterval, "The Connection does not have an Interval associated with it."},
        {wrapping, "The Maximum Pulse-Rate of 4294967295 exceeds the maximum of 6000"},
        {primary("D1.1", "5D1.1", "2h3h"),
         "There is more than one 'H' character in the Transmission Interval"},
        {primary("D1.1", "5D1.1", "1x"),
         "There is a character in the Transmission Interval that is\nneither a digit nor an 'H'"},
        {primary("D1.1", "5D1.1", "1200h"), "The Transmission Interval is too great"},
        {primary("D1.1", "5D1.1", "0"), "The Transmission Interval is zero"},
        {primary("D1.1", "5D1.1", ""), "The Transmission Interval is empty"},
        {primary("D1.1", "5D1.1", "70000"),
         "The Connection is invalid in some way,\n but OLKMGR can not tell what."},
        {primary("D1.1", "5D1.1", nullptr),
         "The Connection has neither Interval nor State-Change conditions associated with it."},
        {threshold100, "The Transmission State-Change Threshhold must be lower than 100%"},
        {thresholdZero, "The Transmission State-Change Threshhold must be non-zero"},
        {thresholdJunk, "The Transmission State-Change Threshhold contains non-digits."},
    };
    for (const Case& c : cases)
        EXPECT_EQ(error(c.f), c.text) << c.f.local << " " << c.f.remote << " " << c.f.interval;
}

TEST(DialupRules, accepted_entriesCarryWhatWasTyped) {
    // 1h30 and 90 give the same 90-minute entry, shown back as 1h30.
    for (const char* interval : {"1h30", "90"}) {
        const auto b = olk::rules::buildDialup(primary("D1.1", "5D2.3", interval), false);
        ASSERT_EQ(b.error, "") << interval;
        // Hours count 60 minutes: 1 * 60 + 30 = 90. The entry keeps the minutes alone, so the way
        // the interval was typed is lost.
        EXPECT_EQ(b.entry.dialInterval, 90);
        EXPECT_EQ(b.entry.dialNumber, 2);
        // Lower case marks the origin as an input.
        EXPECT_EQ(b.entry.dialOriginType, 'd');
        DialupFields back;
        olk::rules::dialupRowPick(b.entry, back);
        EXPECT_EQ(back.interval, "1h30");
        EXPECT_EQ(back.local, "D1.1");
        EXPECT_EQ(back.remote, "5D2.3");
        EXPECT_EQ(back.numberPage, 2);
    }
    DialupFields status = primary("S1.1", "5D1.1");
    EXPECT_EQ(error(status), "");
    DialupFields threshold99 = primary("A1.1", "5A1.1", nullptr);
    threshold99.onStateChange = true;
    threshold99.threshold = "99";
    EXPECT_EQ(error(threshold99), "");
    // With the leased line a primary connection takes number 255.
    EXPECT_EQ(olk::rules::buildDialup(primary("D1.1", "5D2.3"), true).entry.dialNumber, 255);

    // Below one hour the minutes stand alone, and full hours end in "h". Otherwise the minutes
    // take two digits: 125 is 2 hours and 5 minutes, so "2h05".
    EXPECT_EQ(olk::rules::dialupIntervalText(45), "45");
    EXPECT_EQ(olk::rules::dialupIntervalText(120), "2h");
    EXPECT_EQ(olk::rules::dialupIntervalText(125), "2h05");
}

TEST(DialupRules, insert_secondaryNeedsAPrimaryAndRemoveKeepsItsPrimary) {
    DialupList list;
    // A secondary connection may have neither interval nor state change. The same fields as a
    // primary would be refused.
    DialupFields second = primary("D1.2", "5D2.4", nullptr);
    second.secondary = true;
    // buildDialup does not see the list, so the missing primary is found later, on insert.
    const auto lone = olk::rules::buildDialup(second, false);
    ASSERT_EQ(lone.error, "");
    const auto refused = olk::rules::insertDialup(lone.entry, list);
    EXPECT_EQ(refused.code, -21);
    EXPECT_EQ(refused.error,
              "There is no Primary Connection with which to associate the new Secondary Connection");

    ASSERT_EQ(
        olk::rules::insertDialup(olk::rules::buildDialup(primary("D1.1", "5D2.3"), false).entry, list).code,
        0);
    // The entry refused above now goes in unchanged, because a primary precedes it. The order of
    // these two inserts matters.
    ASSERT_EQ(olk::rules::insertDialup(lone.entry, list).code, 0);
    ASSERT_EQ(list.count(), 2);
    EXPECT_FALSE(olk::rules::dialupRemovable(list, 0)); // its secondary still follows
    EXPECT_TRUE(olk::rules::dialupRemovable(list, 1));
    // Row -1 does not exist, and asking about it must give false.
    EXPECT_FALSE(olk::rules::dialupRemovable(list, -1));
}

TEST(DialupRules, fullTable_readsAsPlainText) {
    DialupList list;
    // Every origin differs: k = 0 gives D1.1, k = 99 gives D1.100 and k = 127 gives D2.28.
    // Channels start at 1 because channel 0 is refused.
    for (int k = 0; k < 128; ++k) {
        const std::string local = "D" + std::to_string(1 + k / 100) + "." + std::to_string(1 + k % 100);
        ASSERT_EQ(olk::rules::insertDialup(
                      olk::rules::buildDialup(primary(local.c_str(), "5D1.1"), false).entry, list)
                      .code,
                  0)
            << local;
    }
    // The 129th entry passes buildDialup and is turned down by the insert, which supplies the code
    // and the text together.
    const auto full =
        olk::rules::insertDialup(olk::rules::buildDialup(primary("D9.9", "5D1.1"), false).entry, list);
    EXPECT_EQ(full.code, -11);
    EXPECT_EQ(full.error, "Unable to add the Dialup Connection.\nThe table already contains the maximum of "
                          "128 Dialup Connections");
}
