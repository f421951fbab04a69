// The JSON form of a configuration: lossless both ways, the record's field names, and a clear
// message naming the field for every kind of bad input.
#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "cli/ConfigJson.h"
#include "support/TestConfigs.h"

namespace olk::cli {
namespace {

using nlohmann::json;
using nodeconf::NodeConfig;

// Bytes the editor never makes but a file can carry: they must survive too.
NodeConfig unusualConfig() {
    NodeConfig c = test::typicalConfig();
    std::strcpy(c.smsMessages[4], "Temp\xE8rature \xFF haute");
    // The code page's printable characters at 0x80-0x9F and one of its undefined bytes.
    std::strcpy(c.smsMessages[5], "\x80 5 \x8A\x99 \x81");
    c.alerts[0].reserved2[3] = 7;
    // The new route lands at index 4, since typicalConfig brings four and the count goes up after
    // the store. From the top byte down, 0x83 is the line-route bit 0x80 with a stored metric of
    // 3, 0x14 to 0x1E are nodes 20 to 30, and 05 is the telephone number. The stored metric is one
    // more than the metric shown to the user.
    c.primaryRoutes[c.primaryRouteCount++] = 0x83141E05; // range, metric 2, telephone 5
    c.connections[0].auxValue = 0xDEADBEEF;
    c.interfaceFlags = 0xFFFFFFFF;
    c.nodeNumber = -7;
    c.highwayParity = 0;
    return c;
}

TEST(ConfigJson, records_comeBackIdentical) {
    for (const NodeConfig& original :
         {test::maximalConfig(), test::typicalConfig(), unusualConfig(), NodeConfig{}}) {
        const std::string text = configToJsonText(original);
        EXPECT_TRUE(configFromJsonText(text) == original);
        // Writing the parsed record again must give the same text, so the writer's output may
        // depend on nothing but the record itself.
        EXPECT_EQ(configToJsonText(configFromJsonText(text)), text);
    }
}

TEST(ConfigJson, fields_appearUnderTheRecordNames) {
    const json j = json::parse(configToJsonText(unusualConfig()));
    EXPECT_EQ(j["networkName"], "NORTH");
    EXPECT_EQ(j["nodeNumber"], -7);
    // A character field holding the zero byte is written as an empty text, which the reader can
    // turn back into 0.
    EXPECT_EQ(j["highwayParity"], "");
    // A counted table is written as long as its count, here 7, while a text table such as
    // smsMessages below is written whole, with 32 entries.
    EXPECT_EQ(j["connections"].size(), 7u);
    EXPECT_EQ(j["connections"][0]["originType"], "a");
    EXPECT_EQ(j["connections"][0]["auxValue"], 0xDEADBEEFu);
    EXPECT_FALSE(j["connections"][0].contains("reserved")); // zero reserved bytes are left out
    const json& route = j["primaryRoutes"][4];
    EXPECT_EQ(route["routeDestNode"], 0x14);
    EXPECT_EQ(route["routeLastNode"], 0x1E);
    EXPECT_EQ(route["routeVia"], 5);
    // The record's own value is written, not the metric 2 that the readable listing shows for it.
    EXPECT_EQ(route["routeMetric"], 3);
    EXPECT_EQ(route["lineRoute"], true);
    EXPECT_EQ(j["alerts"][0]["limit"], 1250);
    EXPECT_EQ(j["alerts"][0]["reserved2"][3], 7);
    EXPECT_EQ(j["smsMessages"].size(), 32u);
    EXPECT_EQ(j["smsMessages"][4], "Temp\xC3\xA8rature \xC3\xBF haute");
    // The bytes 0x80, 0x8A and 0x99 become the characters Windows-1252 gives them. 0x81 has none
    // there, so it is written as the code point of the same number, which keeps the text
    // reversible.
    EXPECT_EQ(j["smsMessages"][5], "\xE2\x82\xAC 5 \xC5\xA0\xE2\x84\xA2 \xC2\x81"); // € 5 Š™ U+0081
    EXPECT_EQ(j["dialups"][1]["dialFlags"], 0x80000001u);
}

TEST(ConfigJson, badInput_isRefusedNamingTheField) {
    const json good = json::parse(configToJsonText(test::typicalConfig()));
    // The edits index from zero but the messages count entries from one: spoiling connections[1]
    // in the document must report connections[2]. The text tables shift in the same way,
    // smsNumbers[1] being reported as smsNumbers[2].
    struct Case {
        const char* what;
        void (*edit)(json&);
        const char* message; // the start of the error text
    } cases[] = {
        {"list missing but counted", [](json& j) { j.erase("connections"); },
         "connections: missing, but connectionCount is 7"},
        {"unknown field", [](json& j) { j["chanel"] = 3; }, "chanel: unknown field"},
        {"wrong type", [](json& j) { j["nodeNumber"] = "12"; }, "nodeNumber: expected a whole number"},
        {"fraction", [](json& j) { j["nodeNumber"] = 1.5; }, "nodeNumber: expected a whole number"},
        {"byte out of range", [](json& j) { j["connections"][1]["destNode"] = 256; },
         "connections[2].destNode: expected a whole number from 0 to 255"},
        {"negative unsigned", [](json& j) { j["interfaceFlags"] = -1; },
         "interfaceFlags: expected a whole number"},
        {"letter too long", [](json& j) { j["connections"][0]["destType"] = "AD"; },
         "connections[1].destType: expected a text of one character"},
        {"count disagrees", [](json& j) { j["connectionCount"] = 6; },
         "connections: holds 7 entries but connectionCount is 6"},
        {"more entries than the table",
         [](json& j) {
             // The typical configuration holds four alerts, so 33 more make 37. alertCount is set
             // to match below, so that the refusal comes from the table's limit of 32 and not from
             // a count that disagrees with its list.
             for (int i = 0; i < 33; ++i)
                 j["alerts"].push_back(j["alerts"][0]);
             j["alertCount"] = 37;
         },
         "alerts: more than 32 entries"},
        {"unknown entry field", [](json& j) { j["dialups"][2]["dialSpeed"] = 1; },
         "dialups[3].dialSpeed: unknown field"},
        {"text too long", [](json& j) { j["smsNumbers"][1] = std::string(33, '1'); },
         "smsNumbers[2]: longer than 32 characters"},
        {"character outside the code page", [](json& j) { j["smsMessages"][0] = "5 \xCE\xA9"; },
         "smsMessages[1]: holds \"\xCE\xA9\", a character the node's code page (Windows-1252) cannot hold"},
        {"network name outside the code page", [](json& j) { j["networkName"] = "\xE2\x88\x9E"; },
         "networkName: holds \"\xE2\x88\x9E\""},
        {"string table too short", [](json& j) { j["dialupNumbers"].erase(0); },
         "dialupNumbers: expected a list of 32 texts"},
        {"metric too large", [](json& j) { j["primaryRoutes"][0]["routeMetric"] = 128; },
         "primaryRoutes[1].routeMetric: expected a whole number from 0 to 127"},
        {"not an object", [](json& j) { j = json::array(); }, "expected a JSON object"},
    };
    for (const Case& k : cases) {
        json j = good;
        k.edit(j);
        try {
            configFromJson(j);
            ADD_FAILURE() << k.what << ": accepted";
        } catch (const ConfigJsonError& e) {
            // rfind from position 0 can match only at the start, so this asks whether the message
            // begins with the expected text and leaves the rest of it open.
            EXPECT_EQ(std::string(e.what()).rfind(k.message, 0), 0u) << k.what << ": " << e.what();
        }
    }
    // Text that is not JSON, or holds a number no field can take, is refused in the same words,
    // saying where, without the library's own prefix.
    const struct {
        const char* text;
        const char* message;
    } broken[] = {
        {"{\"nodeNumber\": 1,", "not valid JSON, line 1, column 17: syntax error"},
        {"{\n  \"nodeNumber\": 1,\n  \"channel\" 4\n}", "not valid JSON, line 3, column 13: syntax error"},
        {"{\"nodeNumber\": 1e999}", "not valid JSON, number overflow"},
        {"66e3666e3", "not valid JSON, number overflow"},
    };
    for (const auto& b : broken) {
        try {
            configFromJsonText(b.text);
            ADD_FAILURE() << b.text << ": accepted";
        } catch (const ConfigJsonError& e) {
            EXPECT_EQ(std::string(e.what()).rfind(b.message, 0), 0u) << b.text << ": " << e.what();
            EXPECT_EQ(std::string(e.what()).find("json.exception"), std::string::npos) << e.what();
        }
    }
}

TEST(ConfigJson, missingFields_takeTheValuesOfANewConfiguration) {
    const NodeConfig typical = test::typicalConfig();
    json j = json::parse(configToJsonText(typical));
    for (const char* name :
         {"channel", "networkName", "smsMessages", "alerts", "alertCount", "redialInterval"})
        j.erase(name);
    // An entry's missing field too; a table without its count is as long as its list.
    j["connections"][0].erase("threshold");
    // With its count gone, the list of 7 sets connectionCount. The alerts lost both list and count
    // above and so become an empty table, whereas a count left without its list is refused, as the
    // bad input cases show.
    j.erase("connectionCount");
    const NodeConfig c = configFromJson(j);
    const NodeConfig fresh{};
    EXPECT_EQ(c.channel, fresh.channel);
    EXPECT_EQ(std::string(c.networkName), "");
    EXPECT_EQ(std::string(c.smsMessages[0]), "");
    EXPECT_EQ(c.alertCount, 0);
    EXPECT_EQ(c.redialInterval, fresh.redialInterval);
    EXPECT_EQ(c.connectionCount, typical.connectionCount);
    EXPECT_EQ(c.connections[0].threshold, 0);
    EXPECT_EQ(c.connections[1].threshold, typical.connections[1].threshold);
    EXPECT_EQ(c.nodeNumber, typical.nodeNumber) << "what is given is kept";
    // A document of nothing but a node number is a new configuration with that number.
    const NodeConfig bare = configFromJsonText("{\"nodeNumber\": 9}");
    NodeConfig expected{};
    expected.nodeNumber = 9;
    // Compares the raw bytes of the two records, so a reserved byte the reader left uncleared
    // would fail here even if no named field differed.
    EXPECT_EQ(std::memcmp(&bare, &expected, sizeof bare), 0);
}

} // namespace
} // namespace olk::cli
