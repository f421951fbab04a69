// The SMS page's rules: Add with every code in order, the texts of the page's own codes, the tree and
// row picks, and the two-decimal formatter shared with the list.
#include <gtest/gtest.h>

#include "nodeconf/AlertOps.h"
#include "rules/AlertRules.h"

using olk::nodeconf::AlertList;
using olk::rules::AlertFields;

namespace {

// Feeds the SMS alert rules with page fields as a user would leave them and checks the returned
// code, the stored entry or the text that comes back. The two builders also fill in the condition
// of the other kind, so the endpoint has to decide which one counts. Accepted alerts are read from
// an AlertList by a position that starts at 1. The last test goes the other way, from a stored
// alert to the fields and through addAlert again.
AlertFields analog(const char* condition, const char* limit, const char* unit, const char* hysteresis = "") {
    AlertFields f;
    f.direction = "Input";
    f.endpoint = "A1.2";
    f.analogCondition = condition;
    f.digitalCondition = "changes state";
    f.limit = limit;
    f.unit = unit;
    f.hysteresis = hysteresis;
    return f;
}

// Sets an analog condition and unit that must have no effect on a digital point. Limit and
// hysteresis keep the defaults of AlertFields.
AlertFields digital(const char* endpoint, const char* direction, const char* condition) {
    AlertFields f;
    f.direction = direction;
    f.endpoint = endpoint;
    f.digitalCondition = condition;
    f.analogCondition = "changes by";
    f.unit = "mA";
    return f;
}

} // namespace

TEST(AlertRules, add_refusesWithTheFirstFailingCode) {
    struct Case {
        AlertFields f;
        olk::nodeconf::ErrorCode code;
    };
    // These three start from an input that is otherwise accepted and spoil one field each, so the
    // code can only come from that field.
    AlertFields noDirection = digital("D1.1", "", "turns ON");
    AlertFields badPage = digital("D1.1", "Input", "turns ON");
    badPage.messagePage = 33;
    AlertFields badNumber = digital("D1.1", "Input", "turns ON");
    badNumber.numberPage = 0;
    // Hysteresis may not lie above the limit for "goes over" (13 against 12.5) nor below it for
    // "goes under" (3 against 4). Milliamps allow two decimals, the /4096 unit none. A missing
    // direction is reported as an invalid endpoint, even though D1.1 itself is fine.
    const Case cases[] = {
        {analog("goes over", "12.5", "mA", "13"), olk::nodeconf::kHysteresisAboveThreshold},
        {analog("goes under", "4", "mA", "3"), olk::nodeconf::kHysteresisBelowThreshold},
        {analog("changes by", "12.345", "mA"), olk::nodeconf::kLimitMilliampDecimals},
        {analog("changes by", "20.01", "mA"), olk::nodeconf::kLimitMilliampTooLarge},
        {analog("changes by", "4096", "/4096"), olk::nodeconf::kLimitTooLarge},
        {analog("changes by", "2.5", "/4096"), olk::nodeconf::kLimitDecimals},
        {analog("changes by", "x", "mA"), olk::nodeconf::kLimitInvalid},
        {analog("goes over", "5", "V", "-1"), olk::nodeconf::kHysteresisNegative},
        {analog("changes by", "-1", "V"), olk::nodeconf::kLimitNegative},
        {digital("3D1.1", "Input", "turns ON"), olk::nodeconf::kAlertEndpointHasNode},
        {digital("D1.", "Input", "turns ON"), olk::nodeconf::kAlertEndpointInvalid},
        {noDirection, olk::nodeconf::kAlertEndpointInvalid},
        {digital("D1.0", "Input", "turns ON"), olk::nodeconf::kAlertEndpointInvalid},
        {digital("D1.1", "Input", ""), -11},
        {digital("P1.1", "Input", "turns ON"), -12},
        {badPage, -13},
        {badNumber, -13},
    };
    for (const Case& c : cases) {
        // A fresh list for each case, so the count of 0 shows that a refused alert leaves nothing
        // behind.
        AlertList list;
        EXPECT_EQ(olk::rules::addAlert(c.f, list), c.code) << c.f.endpoint << " " << c.f.limit;
        EXPECT_EQ(list.count(), 0);
    }
}

TEST(AlertRules, add_storesTheScaledValues) {
    AlertList list;
    AlertFields over = analog("goes over", "12.5", "mA", "12");
    over.messagePage = 4;
    over.numberPage = 7;
    ASSERT_EQ(olk::rules::addAlert(over, list), 0);
    olk::nodeconf::AlertEntry a;
    ASSERT_EQ(list.alertAt(1, a), 0);
    // The point type carries the direction: an analog input typed as A1.2 is stored with a
    // lower-case letter, while the output S2.3 below keeps its capital.
    EXPECT_EQ(olk::nodeconf::alertPointType(a), 'a');
    EXPECT_EQ(olk::nodeconf::alertCondition(a), olk::nodeconf::AlertGoesOver);
    // Milliamps are stored in hundredths: 12.5 becomes 1250, and the hysteresis of 12 becomes
    // 1200.
    EXPECT_EQ(olk::nodeconf::alertLimit(a), 1250);
    EXPECT_EQ(olk::nodeconf::alertHysteresis(a), 1200);
    EXPECT_EQ(olk::nodeconf::alertUnit(a), 1);
    EXPECT_EQ(olk::nodeconf::alertMessagePage(a), 4);
    EXPECT_EQ(olk::nodeconf::alertNumberPage(a), 7);

    ASSERT_EQ(olk::rules::addAlert(digital("S2.3", "Output", "turns OFF"), list), 0);
    ASSERT_EQ(list.alertAt(2, a), 0);
    EXPECT_EQ(olk::nodeconf::alertPointType(a), 'S');
    EXPECT_EQ(olk::nodeconf::alertCondition(a), olk::nodeconf::AlertTurnsOff);
    // -1 stands for no hysteresis.
    EXPECT_EQ(olk::nodeconf::alertHysteresis(a), -1);
}

TEST(AlertRules, theThirtyThirdAlert_isRefusedWithTheMaximum) {
    AlertList list;
    // The same alert is added 32 times, which also shows that duplicates are accepted; only the
    // count stops the next one.
    for (int k = 0; k < 32; ++k)
        ASSERT_EQ(olk::rules::addAlert(digital("D1.1", "Input", "turns ON"), list), 0);
    const auto code = olk::rules::addAlert(digital("D1.1", "Input", "turns ON"), list);
    EXPECT_EQ(olk::rules::alertErrorText(code),
              "Unable to add new SMS Connections.\nThe ListBox already contains the maximum of 32");
}

TEST(AlertRules, pageCodesWithoutText_readAsPlainText) {
    // Pins only that each code has a text of its own kind, not the wording.
    for (const int code : {-11, -12, -13}) {
        const std::string text = olk::rules::alertErrorText(code);
        EXPECT_FALSE(text.empty());
        EXPECT_EQ(text.find("Unknown Error"), std::string::npos) << code;
    }
    EXPECT_EQ(olk::rules::alertErrorText(olk::nodeconf::kAlertEndpointInvalid), "The Endpoint is invalid");
}

TEST(AlertRules, picks_fillTheSentenceBack) {
    // The key packs the point below a flag in the top bit: type times 65536, then 1 times 256,
    // then 2. With 'a' as 0x61 this is 0x80610102, which reads back as input A1.2.
    const auto tree = olk::rules::alertTreePick(0x80000000u + 'a' * 65536u + 1 * 256u + 2);
    ASSERT_TRUE(tree);
    EXPECT_EQ(tree->endpoint, "A1.2");
    EXPECT_FALSE(tree->output);
    EXPECT_FALSE(olk::rules::alertTreePick(0xC0000000u + 'a' * 65536u + 1 * 256u + 4)); // a group

    struct Case {
        AlertFields typed;
        const char* limit;
        const char* hysteresis;
    };
    // Values in mA and V come back with two decimals, so "12.5" returns as "12.50"; /4096 values
    // come back as whole numbers. The second case has no hysteresis, so the field must stay
    // untouched.
    const Case cases[] = {
        {analog("goes over", "12.5", "mA", "12"), "12.50", "12.00"},
        {analog("changes by", "0.05", "V"), "0.05", "keep"},
        {analog("goes under", "100", "/4096", "200"), "100", "200"},
    };
    for (const Case& c : cases) {
        AlertList list;
        ASSERT_EQ(olk::rules::addAlert(c.typed, list), 0) << c.limit;
        olk::nodeconf::AlertEntry a;
        list.alertAt(1, a);
        AlertFields back;
        // A marker that no pick would produce, to tell a field left alone from one that was
        // emptied.
        back.hysteresis = "keep";
        olk::rules::alertRowPick(a, back);
        EXPECT_EQ(back.direction, "Input");
        EXPECT_EQ(back.endpoint, "A1.2");
        EXPECT_EQ(back.analogCondition, c.typed.analogCondition);
        EXPECT_EQ(back.unit, c.typed.unit);
        EXPECT_EQ(back.limit, c.limit);
        EXPECT_EQ(back.hysteresis, c.hysteresis);
        // Picked values read back as the same alert.
        AlertList again;
        back.messagePage = 1;
        back.numberPage = 1;
        // The marker is no number, so it is cleared to give an alert without hysteresis, as first
        // typed.
        if (back.hysteresis == "keep") back.hysteresis.clear();
        ASSERT_EQ(olk::rules::addAlert(back, again), 0);
        // Row texts count from 0 while alertAt counts from 1, so both mean the first alert.
        EXPECT_EQ(again.rowText(0), list.rowText(0));
    }
    EXPECT_EQ(olk::rules::alertValueText("1250", true), "12.50");
    // Values under one hundred hundredths need padding: 5 becomes "0.05", not "0.5".
    EXPECT_EQ(olk::rules::alertValueText("5", true), "0.05");
    EXPECT_EQ(olk::rules::alertValueText("4095", false), "4095");
}
