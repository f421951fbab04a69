// The readable lines of `olkctl show`: routes as the routing list shows them, alerts as
// sentences, connections and dialup connections with their conditions.
#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "cli/ConfigText.h"
#include "nodeconf/AlertOps.h"
#include "nodeconf/ConnectionOps.h"
#include "nodeconf/DialupOps.h"
#include "support/TestConfigs.h"

namespace olk::cli {
namespace {

using namespace olk::nodeconf;

TEST(ConfigText, routes_readAsTheRoutingList) {
    // The route word reads from the top byte down: line bit and metric, first node, last node,
    // via. 0x00141900 has 0x14 and 0x19, so it covers 20 to 25; equal ends print as one node, and
    // 0 to 0 as [Any]. With the top bit set the last byte is a telephone number, 0 meaning the
    // leased line. Without it, 0 is [Direct], 0xFF is [FAIL] and 4 is a repeater. A stored metric
    // of 3 prints as 2.
    struct Case {
        RouteEntry route;
        const char* text;
    } cases[] = {
        {0x00070700, "7  [Direct]"},           {0x800A0A03, "10  by telephone number 3"},
        {0x80000000, "[Any]  by leased line"}, {0x000000FF, "[Any]  [FAIL]"},
        {0x00141900, "20..25  [Direct]"},      {0x03050500, "5  [Direct]  metric 2"},
        {0x00090904, "9  via repeater 4"},
    };
    for (const Case& k : cases)
        EXPECT_EQ(describeRoute(k.route), k.text) << std::hex << k.route;
}

TEST(ConfigText, alerts_readAsSentences) {
    struct Case {
        char letter;
        // A hysteresis of -1 selects the shorter setAnalogCondition call, and the sentence then
        // has no reset part. Limits with units 1 to 3 are in hundredths, so 1250 reads 12.50 mA,
        // while unit 4 prints the raw number undivided. Conditions below 4 are the digital ones
        // and use neither limit nor unit.
        int condition, limit, hysteresis, unit;
        const char* text;
    } cases[] = {
        {'a', 'Q', 1250, 1200, 1,
         "If a1.2 goes over 12.50 mA send message 3 to number 1 (resets at 12.00 mA)"},
        {'A', 'C', 5, -1, 2, "If A1.2 changes by 0.05 V send message 3 to number 1"},
        {'a', 'R', 2500, 3000, 3,
         "If a1.2 goes under 25.00 % send message 3 to number 1 (resets at 30.00 %)"},
        {'a', 'A', 4095, -1, 4, "If a1.2 increases by 4095 (raw) send message 3 to number 1"},
        {'d', 1, -1, -1, 0, "If d1.2 turns ON send message 3 to number 1"},
        {'S', 3, -1, -1, 0, "If S1.2 changes state send message 3 to number 1"},
    };
    for (const Case& k : cases) {
        AlertEntry a{};
        ASSERT_EQ(setAlertPoint(a, k.letter, 1, 2), 0);
        if (k.condition < 4)
            ASSERT_EQ(setDigitalCondition(a, k.condition), 0);
        else if (k.hysteresis < 0)
            ASSERT_EQ(setAnalogCondition(a, k.condition, k.limit, k.unit), 0);
        else
            ASSERT_EQ(setAnalogCondition(a, k.condition, k.limit, k.hysteresis, k.unit), 0);
        ASSERT_EQ(setAlertPages(a, 3, 1), 0);
        EXPECT_EQ(describeAlert(a), k.text);
    }
}

TEST(ConfigText, connectionsAndDialups_showTheirConditions) {
    ConnectionEntry e{};
    ASSERT_EQ(makeConnection(e, 0, 'a', 2, 1, 3, 'A', 2, 1), 0);
    setStateChange(e, true);
    setThreshold(e, 5);
    EXPECT_EQ(describeConnection(e, false), "a2.1 -> 3A2.1  on state change of 5%");
    EXPECT_EQ(describeConnection(e, true),
              "a2.1 -> 3A2.1  on state change of 5% (not detected in low-power operation)");
    // The entry is made anew over the analog one. Its text shows neither the old 5% nor the
    // low-power note, although the call below asks for the note as before.
    ASSERT_EQ(makeConnection(e, 0, 'd', 0, 4, 0, 'D', 1, 1), 0);
    setStateChange(e, true);
    EXPECT_EQ(describeConnection(e, true), "d0.4 -> D1.1  on state change");
    EXPECT_EQ(describeConnection(ConnectionEntry{}, false),
              "?0.0 -> ?0.0  (invalid)  no transmit conditions");

    // A line number of kLeasedLineNumber prints as words, and the interval of 125 minutes reads as
    // 2h05.
    DialupConnection d{};
    ASSERT_EQ(makeDialup(d, 'p', 3, 1, kLeasedLineNumber, 4, 'A', 1, 1), 0);
    ASSERT_EQ(setDialPulseRate(d, 600, true), 0);
    ASSERT_EQ(setDialInterval(d, 125), 0);
    EXPECT_EQ(describeDialup(d), "p3.1 -> 4A1.1 (600)+  leased line  every 2h05");
    DialupConnection s{};
    ASSERT_EQ(makeDialup(s, 'd', 1, 1, 0, 4, 'D', 1, 1), 0);
    ASSERT_EQ(setDialSecondary(s), 0);
    EXPECT_EQ(describeDialup(s), "+ d1.1 -> 4D1.1  (secondary)");
    // The refused call still marks the entry: the record that read as a secondary connection a
    // moment ago now reads as invalid.
    ASSERT_EQ(setDialInterval(s, 5), -1); // a secondary connection with an interval is invalid
    EXPECT_EQ(describeDialup(s), "-- Invalid --");
}

TEST(ConfigText, wholeConfig_valuesReadAsTheEditorShowsThem) {
    NodeConfig c = olk::test::typicalConfig();
    c.highwayEncoding = 'R';
    c.highwayDataBits = 8;
    c.highwayParity = 'E';
    c.redialInterval = 90;
    c.secondaryRouteCount = 0;
    // The literal is split because a hex escape takes as many hex digits as follow it: in one
    // piece, \xA35 would be a single escape and not the pound sign before a 5. The same holds for
    // \xB0 before the C below.
    std::strcpy(c.smsMessages[4], "\xA3"
                                  "5 \"due\"\r\nnow"); // pound sign, a line break
    std::strcpy(c.smsMessages[5], "Arr\xEAt \xE0 5\xB0"
                                  "C \x80\x9D"); // code page bytes, the last one undefined
    std::string text = describeConfig(c);
    // Texts print as UTF-8, one per line: breaks, quotes and control characters escaped.
    EXPECT_NE(text.find("\n   5: \"\xC2\xA3"
                        "5 \\\"due\\\"\\r\\nnow\"\n"),
              std::string::npos)
        << text;
    // 0x80 turns into the euro sign, but 0x9D has no character in the code page and prints as the
    // escape \x9D. The JSON form writes such a byte as a code point instead, since it must be read
    // back.
    EXPECT_NE(text.find("\n   6: \"Arr\xC3\xAAt \xC3\xA0 5\xC2\xB0"
                        "C \xE2\x82\xAC\\x9D\"\n"),
              std::string::npos)
        << text;
    // Eight-bit characters have no parity bit, whatever parity the record still holds.
    EXPECT_NE(text.find("  Serial data highway:    RTU, 8 data bits, no parity\n"), std::string::npos)
        << text;
    // Redial seconds as typed in the editor, not as an interval in minutes.
    EXPECT_NE(text.find("  Redial interval:        90 s\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\nSecondary routing (0)\n  (none)\n"), std::string::npos) << text;

    // With seven data bits the parity comes into force, so a field that was passed over above now
    // appears in the line.
    c.highwayDataBits = 7;
    c.highwayParity = 'O';
    c.highwayCheckParity = 1;
    text = describeConfig(c);
    EXPECT_NE(text.find("  Serial data highway:    RTU, 7 data bits, odd parity, received parity checked\n"),
              std::string::npos)
        << text;
}

} // namespace
} // namespace olk::cli
