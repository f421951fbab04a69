/*
 * Converts the node's tables to JSON and back, and keeps them in a file. Reading goes from the
 * file text through fromJson, which checks type and range field by field and leaves absent fields
 * at their defaults; the first bad field ends the load with an exception that names it, and read
 * puts the path in front. Writing runs the other way: toJson, then a wrapper object, then an
 * atomic replacement of the file. Texts are UTF-8 in the file and code page bytes in the tables,
 * converted at this border. The writers and readers of each record must use the same keys.
 */
#include "sim/StateFile.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <optional>
#include <sstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "nodeconf/CodePage.h"
#include "platform/AtomicFile.h"

namespace olk::sim {

namespace {

using nlohmann::json;
using ojson = nlohmann::ordered_json; // written files keep the record's field order

// These two go into the file for its reader to see. read itself recognises a state file by its
// "flash" member.
constexpr const char* kFormatName = "olknode-sim-state";
constexpr int kFormatVersion = 1;

// Every field error goes through here. The exception type matters: read catches std::runtime_error
// to add the path. Being noreturn, it lets callers carry on without an else branch.
[[noreturn]] void fail(const std::string& field, const std::string& what) {
    throw std::runtime_error("field \"" + field + "\": " + what);
}

// The check is done in 64 bits, before any narrowing, so 300 for a byte field is an error instead
// of becoming 44. A number written with a fraction, such as 1.0, is not an integer here.
std::int64_t integer(const json& j, const std::string& field, std::int64_t lo, std::int64_t hi) {
    if (!j.is_number_integer()) fail(field, "expected an integer");
    const auto v = j.get<std::int64_t>();
    if (v < lo || v > hi)
        fail(field,
             "value " + std::to_string(v) + " is outside " + std::to_string(lo) + ".." + std::to_string(hi));
    return v;
}

// Separates an absent key (no value, the caller's default stays) from a present but wrong one,
// which throws. A JSON null counts as present and is refused. The prefix completes the name in
// messages: "connections[3]." and "mode" give "connections[3].mode".
std::optional<std::int64_t> optionalInt(const json& obj, const char* key, std::int64_t lo, std::int64_t hi,
                                        const std::string& prefix = "") {
    if (auto it = obj.find(key); it != obj.end()) return integer(*it, prefix + key, lo, hi);
    return std::nullopt;
}

// Leaves out alone when the key is absent. The caller must choose lo and hi so that they fit T,
// since the cast checks nothing.
template <typename T>
void readInt(const json& obj, const char* key, T& out, std::int64_t lo, std::int64_t hi,
             const std::string& prefix = "") {
    if (auto v = optionalInt(obj, key, lo, hi, prefix)) out = static_cast<T>(*v);
}

// Multi-byte fields of the packed records cannot be bound to a reference.
#define OLK_READ_PACKED(obj, field, lo, hi, prefix)                                                          \
    if (auto v_ = optionalInt(obj, #field, lo, hi, prefix)) e.field = static_cast<decltype(e.field)>(*v_);

// A 32-bit field may be written signed (-1 for "empty") or unsigned.
void readWord(const json& obj, const char* key, std::uint32_t& out) {
    // The limits span both spellings, from the lowest signed to the highest unsigned value. -1 and
    // 4294967295 end up as the same 32 bits.
    if (auto it = obj.find(key); it != obj.end())
        out = static_cast<std::uint32_t>(integer(*it, key, -2147483648LL, 4294967295LL));
}

// A JSON text as the node's code page bytes.
std::string recordText(const std::string& utf8, const std::string& field) {
    // The result has one byte per character, so the length limits applied after this call count
    // characters, even where UTF-8 needs two or three bytes.
    std::string bytes, refused;
    if (!nodeconf::utf8ToRecordText(utf8, bytes, &refused))
        fail(field, "holds \"" + refused + "\", a character the node's code page (Windows-1252) cannot hold");
    return bytes;
}

// Type letters and other character fields: a one-character string or its code.
template <typename T>
void readChar(const json& obj, const char* key, T& out, const std::string& prefix = "") {
    auto it = obj.find(key);
    if (it == obj.end()) return;
    if (it->is_string()) {
        // Converted before the length is tested: "é" is two bytes in the file but a single one,
        // 233, in the code page.
        const auto s = recordText(it->get<std::string>(), prefix + key);
        if (s.size() > 1) fail(prefix + key, "expected one character");
        // An empty text stands for code 0, the reverse of charText. Going through unsigned char
        // keeps codes above 127 positive where char is signed.
        out = static_cast<T>(s.empty() ? 0 : static_cast<unsigned char>(s[0]));
    } else {
        out = static_cast<T>(integer(*it, prefix + key, 0, 255));
    }
}

// Code 0 becomes an empty text instead of a string holding a zero byte; readChar turns it back
// into 0.
std::string charText(int c) {
    return c == 0 ? std::string() : nodeconf::recordTextToUtf8(std::string(1, static_cast<char>(c)));
}

// A null result means the key is absent, which callers treat as an empty table; another type under
// the key is an error. The pointer refers into obj and must not outlive it.
const json* arrayField(const json& obj, const char* key) {
    auto it = obj.find(key);
    if (it == obj.end()) return nullptr;
    if (!it->is_array()) fail(key, "expected an array");
    return &*it;
}

// How many entries of an array are in use: its "...Count" companion when present, else all of it.
std::size_t usedEntries(const json& obj, const json& array, const char* countKey, std::size_t capacity) {
    // With five entries and a count of 2, the first two are used. A count of 5 with two entries is
    // an error, as the missing three cannot be made up.
    std::size_t n = array.size();
    if (auto it = obj.find(countKey); it != obj.end()) {
        const auto count = integer(*it, countKey, 0, static_cast<std::int64_t>(capacity));
        if (static_cast<std::size_t>(count) > n) fail(countKey, "larger than the number of entries given");
        n = static_cast<std::size_t>(count);
    }
    // Matters when no count is given, because a count has already been held to the capacity. An
    // array longer than the capacity is therefore accepted if its count is small enough.
    if (n > capacity) fail(countKey, "more than " + std::to_string(capacity) + " entries");
    return n;
}

// A table's texts as the node keeps them: its code page bytes, up to the last text that is not
// empty. The record's lastSmsNumber, lastSmsMessage and lastDialupNumber are left aside: a file as
// olkctl convert writes it carries them as the file had them (0 for a file from the editor), and a
// send makes the node's counts from the tables in the same way.
std::vector<std::string> readTexts(const json& obj, const char* key, std::size_t capacity,
                                   std::size_t maxLength) {
    std::vector<std::string> out;
    const json* a = arrayField(obj, key);
    if (!a) return out;
    // A text's position is its number in the table, so gaps are kept: "A", "", "B", "" gives three
    // texts with an empty one in the middle.
    for (std::size_t i = 0; i < a->size(); ++i) {
        const std::string field = std::string(key) + "[" + std::to_string(i) + "]";
        if (!(*a)[i].is_string()) fail(field, "expected a text");
        const std::string s = recordText((*a)[i].get<std::string>(), field);
        if (s.size() > maxLength) fail(field, "longer than " + std::to_string(maxLength) + " characters");
        // Skipped before the capacity test, so empty texts beyond the capacity do no harm; only a
        // text with content there is refused.
        if (s.empty()) continue;
        if (i >= capacity) fail(key, "more than " + std::to_string(capacity) + " texts");
        // Grows the list just far enough for this text and fills any gap before it with empty
        // ones.
        out.resize(i + 1);
        out[i] = s;
    }
    return out;
}

// The node's texts as JSON (UTF-8).
ojson textsJson(const std::vector<std::string>& texts) {
    // Made an array explicitly, so that an empty table is written as [] and not as null, which
    // arrayField would refuse.
    ojson a = ojson::array();
    for (const std::string& t : texts)
        a.push_back(nodeconf::recordTextToUtf8(t));
    return a;
}

// Field order here is the order in the file, since ojson keeps it. The library makes an object of
// the braces because each inner pair starts with a string.
ojson connectionJson(const nodeconf::ConnectionEntry& e) {
    return {{"flags", e.flags},
            {"originNode", e.originNode},
            {"originCard", e.originCard},
            {"originChannel", e.originChannel},
            {"originType", charText(e.originType)},
            {"destNode", e.destNode},
            {"destCard", e.destCard},
            {"destChannel", e.destChannel},
            {"destType", charText(e.destType)},
            {"auxValue", std::uint32_t{e.auxValue}}, // copies: the record is packed
            {"threshold", std::uint32_t{e.threshold}},
            {"mode", e.mode}};
}

// Reads back what connectionJson writes. The prefix p already ends in a dot, so field names can be
// added to it directly.
nodeconf::ConnectionEntry connectionFrom(const json& j, const std::string& p) {
    if (!j.is_object()) fail(p, "expected an object");
    nodeconf::ConnectionEntry e;
    readInt(j, "flags", e.flags, 0, 255, p);
    readInt(j, "originNode", e.originNode, 0, 255, p);
    readInt(j, "originCard", e.originCard, 0, 255, p);
    readInt(j, "originChannel", e.originChannel, 0, 255, p);
    readChar(j, "originType", e.originType, p);
    readInt(j, "destNode", e.destNode, 0, 255, p);
    readInt(j, "destCard", e.destCard, 0, 255, p);
    readInt(j, "destChannel", e.destChannel, 0, 255, p);
    readChar(j, "destType", e.destType, p);
    // The macro assigns to a local that must be called e, and it takes no semicolon. It copies the
    // value in, where readInt would need a reference to the packed member.
    OLK_READ_PACKED(j, auxValue, 0, 4294967295LL, p)
    OLK_READ_PACKED(j, threshold, 0, 4294967295LL, p)
    readInt(j, "mode", e.mode, 0, 255, p);
    return e;
}

// The type goes out as a letter, the other fields as numbers; alertFrom expects the same keys.
ojson alertJson(const nodeconf::AlertEntry& e) {
    return {{"pointType", charText(e.pointType)},
            {"pointCard", e.pointCard},
            {"pointChannel", e.pointChannel},
            {"condition", e.condition},
            {"limit", e.limit},
            {"hysteresis", e.hysteresis},
            {"unit", e.unit},
            {"messagePage", e.messagePage},
            {"numberPage", e.numberPage}};
}

// limit and hysteresis are 16-bit fields and allow up to 65535; the numbers read by readInt are
// limited to one byte.
nodeconf::AlertEntry alertFrom(const json& j, const std::string& p) {
    if (!j.is_object()) fail(p, "expected an object");
    nodeconf::AlertEntry e;
    readChar(j, "pointType", e.pointType, p);
    readInt(j, "pointCard", e.pointCard, 0, 255, p);
    readInt(j, "pointChannel", e.pointChannel, 0, 255, p);
    readInt(j, "condition", e.condition, 0, 255, p);
    OLK_READ_PACKED(j, limit, 0, 65535, p)
    OLK_READ_PACKED(j, hysteresis, 0, 65535, p)
    readInt(j, "unit", e.unit, 0, 255, p);
    readInt(j, "messagePage", e.messagePage, 0, 255, p);
    readInt(j, "numberPage", e.numberPage, 0, 255, p);
    return e;
}

// The two type fields are written as letters; dialNumber is a plain number from 0 to 255, not the
// digits, which are in dialupNumbers.
ojson dialupJson(const nodeconf::DialupConnection& e) {
    return {{"dialFlags", e.dialFlags},
            {"dialThreshold", e.dialThreshold},
            {"dialInterval", e.dialInterval},
            {"dialPulseRate", e.dialPulseRate},
            {"dialOriginType", charText(e.dialOriginType)},
            {"dialOriginCard", e.dialOriginCard},
            {"dialOriginChannel", e.dialOriginChannel},
            {"dialDestType", charText(e.dialDestType)},
            {"dialDestCard", e.dialDestCard},
            {"dialDestChannel", e.dialDestChannel},
            {"dialNumber", e.dialNumber},
            {"dialDestNode", e.dialDestNode}};
}

// Field widths differ: dialFlags takes 32 bits, the threshold, interval and pulse rate 16, and the
// rest one byte. The ranges stop a value that the cast would cut short.
nodeconf::DialupConnection dialupFrom(const json& j, const std::string& p) {
    if (!j.is_object()) fail(p, "expected an object");
    nodeconf::DialupConnection e;
    OLK_READ_PACKED(j, dialFlags, 0, 4294967295LL, p)
    OLK_READ_PACKED(j, dialThreshold, 0, 65535, p)
    OLK_READ_PACKED(j, dialInterval, 0, 65535, p)
    OLK_READ_PACKED(j, dialPulseRate, 0, 65535, p)
    readChar(j, "dialOriginType", e.dialOriginType, p);
    readInt(j, "dialOriginCard", e.dialOriginCard, 0, 255, p);
    readInt(j, "dialOriginChannel", e.dialOriginChannel, 0, 255, p);
    readChar(j, "dialDestType", e.dialDestType, p);
    readInt(j, "dialDestCard", e.dialDestCard, 0, 255, p);
    readInt(j, "dialDestChannel", e.dialDestChannel, 0, 255, p);
    readInt(j, "dialNumber", e.dialNumber, 0, 255, p);
    readInt(j, "dialDestNode", e.dialDestNode, 0, 255, p);
    return e;
}

// Common loop for the record tables. The reader gets one element and its prefix, such as
// "alerts[2].", and an error in any used entry ends the whole load.
template <typename Entry, typename Reader>
std::vector<Entry> readEntries(const json& obj, const char* key, const char* countKey, std::size_t capacity,
                               Reader reader) {
    std::vector<Entry> out;
    const json* a = arrayField(obj, key);
    if (!a) return out;
    const std::size_t n = usedEntries(obj, *a, countKey, capacity);
    // Entries past the used count are not even looked at, so faulty leftovers there raise no
    // error.
    for (std::size_t i = 0; i < n; ++i)
        out.push_back(reader((*a)[i], std::string(key) + "[" + std::to_string(i) + "]."));
    return out;
}

// A route is its 32-bit value, or its parts as the command-line tool's JSON names them.
nodeconf::RouteEntry routeFrom(const json& j, const std::string& p) {
    // The plain number is the form toJson writes. The prefix "primaryRoutes[0]." loses its final
    // dot, because here the element itself is the field.
    if (!j.is_object())
        return static_cast<nodeconf::RouteEntry>(integer(j, p.substr(0, p.size() - 1), 0, 4294967295LL));
    std::uint32_t dest = 0, last = 0, via = 0, metric = 0;
    readInt(j, "routeDestNode", dest, 0, 255, p);
    readInt(j, "routeLastNode", last, 0, 255, p);
    readInt(j, "routeVia", via, 0, 255, p);
    // At most 127, so that after the shift by 24 the metric fills bits 24 to 30 and leaves bit 31
    // clear.
    readInt(j, "routeMetric", metric, 0, 127, p);
    bool line = false;
    // Must be a real JSON boolean; 0 or 1 is refused.
    if (auto it = j.find("lineRoute"); it != j.end()) {
        if (!it->is_boolean()) fail(p + "lineRoute", "expected true or false");
        line = it->get<bool>();
    }
    // Destination 5, last node 7, via 3 and metric 2 without the line flag give 0x02050703, or
    // 33883907. The range checks above keep the parts from overlapping.
    return (line ? nodeconf::LineRoute : 0u) | metric << 24 | dest << 16 | last << 8 | via;
}

std::vector<nodeconf::RouteEntry> readRoutes(const json& obj, const char* key, const char* countKey) {
    return readEntries<nodeconf::RouteEntry>(obj, key, countKey, kNodeRoutesPerTable, routeFrom);
}

} // namespace

// Writes no ...Count fields: the arrays hold just the entries in use, and usedEntries falls back
// on their length when the file is read again.
ojson StateFile::toJson(const NodeTables& t) {
    ojson j;
    j["networkName"] = nodeconf::recordTextToUtf8(t.networkName);
    j["nodeNumber"] = t.nodeNumber;
    j["channel"] = t.channel;
    j["transmitPower"] = t.transmitPower;
    // Written as signed, so that a field with all bits set appears as -1 and not 4294967295;
    // readWord accepts both. interfaceFlags below stays unsigned.
    j["maxRetries"] = static_cast<std::int32_t>(t.maxRetries);
    j["transmitInterval"] = static_cast<std::int32_t>(t.transmitInterval);
    j["alarmDelay"] = static_cast<std::int32_t>(t.alarmDelay);
    j["interfaceFlags"] = t.interfaceFlags;
    j["lowPowerReceiver"] = static_cast<std::int32_t>(t.lowPowerReceiver);
    j["preTransmitOnTime"] = static_cast<std::int32_t>(t.preTransmitOnTime);
    // Bytes 0 and 2 of the highway settings are letters and go through charText; bytes 1 and 3 are
    // numbers. fromJson splits them in the same way.
    j["highwayEncoding"] = charText(t.highway[0]);
    j["highwayDataBits"] = t.highway[1];
    j["highwayParity"] = charText(t.highway[2]);
    j["highwayCheckParity"] = t.highway[3];
    // Created before the loop, so that a table without entries still appears as [] instead of
    // being left out.
    j["connections"] = ojson::array();
    for (const auto& e : t.connections)
        j["connections"].push_back(connectionJson(e));
    j["primaryRoutes"] = t.primaryRoutes;
    j["secondaryRoutes"] = t.secondaryRoutes;
    j["redialAttempts"] = static_cast<std::int32_t>(t.redialAttempts);
    j["redialInterval"] = static_cast<std::int32_t>(t.redialInterval);
    j["dialups"] = ojson::array();
    for (const auto& e : t.dialups)
        j["dialups"].push_back(dialupJson(e));
    j["dialupNumbers"] = textsJson(t.dialupNumbers);
    j["alerts"] = ojson::array();
    for (const auto& e : t.alerts)
        j["alerts"].push_back(alertJson(e));
    j["smsNumbers"] = textsJson(t.smsNumbers);
    j["smsMessages"] = textsJson(t.smsMessages);
    return j;
}

// Builds the tables in a local, so a caller gets either a complete set or an exception. Keys that
// are not looked up here are ignored.
NodeTables StateFile::fromJson(const json& j) {
    if (!j.is_object()) throw std::runtime_error("expected a JSON object of node tables");
    NodeTables t;
    if (auto it = j.find("networkName"); it != j.end()) {
        if (!it->is_string()) fail("networkName", "expected a text");
        t.networkName = recordText(it->get<std::string>(), "networkName");
        // Counts code page bytes, that is characters, because the text has been converted by now.
        if (t.networkName.size() > kNodeNetworkNameLength)
            fail("networkName", "longer than " + std::to_string(kNodeNetworkNameLength) + " characters");
    }
    readInt(j, "nodeNumber", t.nodeNumber, 0, 255);
    // Unlike nodeNumber, channel and transmitPower may also be -1; both stop at 32767.
    readInt(j, "channel", t.channel, -1, 32767);
    readInt(j, "transmitPower", t.transmitPower, -1, 32767);
    readWord(j, "maxRetries", t.maxRetries);
    readWord(j, "transmitInterval", t.transmitInterval);
    readWord(j, "alarmDelay", t.alarmDelay);
    readWord(j, "interfaceFlags", t.interfaceFlags);
    readWord(j, "lowPowerReceiver", t.lowPowerReceiver);
    readWord(j, "preTransmitOnTime", t.preTransmitOnTime);
    readChar(j, "highwayEncoding", t.highway[0]);
    readInt(j, "highwayDataBits", t.highway[1], 0, 255);
    readChar(j, "highwayParity", t.highway[2]);
    readInt(j, "highwayCheckParity", t.highway[3], 0, 255);
    t.connections = readEntries<nodeconf::ConnectionEntry>(j, "connections", "connectionCount",
                                                           kNodeConnections, connectionFrom);
    t.primaryRoutes = readRoutes(j, "primaryRoutes", "primaryRouteCount");
    t.secondaryRoutes = readRoutes(j, "secondaryRoutes", "secondaryRouteCount");
    readWord(j, "redialAttempts", t.redialAttempts);
    readWord(j, "redialInterval", t.redialInterval);
    t.dialups =
        readEntries<nodeconf::DialupConnection>(j, "dialups", "dialupCount", kNodeDialups, dialupFrom);
    t.dialupNumbers = readTexts(j, "dialupNumbers", kNodeDialupNumbers, kNodeTextLength);
    t.alerts = readEntries<nodeconf::AlertEntry>(j, "alerts", "alertCount", nodeconf::kMaxAlerts, alertFrom);
    t.smsNumbers = readTexts(j, "smsNumbers", nodeconf::kSmsNumberCount, kNodeTextLength);
    t.smsMessages = readTexts(j, "smsMessages", nodeconf::kSmsMessageCount, nodeconf::kSmsMessageLength);
    return t;
}

// Takes either a state file or a bare object of tables. Whatever goes wrong is thrown as
// std::runtime_error with the path in the message.
NodeTables StateFile::read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot open " + path + ": " + std::strerror(errno));
    std::stringstream text;
    text << in.rdbuf();
    json j;
    try {
        // Caught apart from the field errors because the library's parse_error does not derive
        // from std::runtime_error.
        j = json::parse(text.str());
    } catch (const json::parse_error& e) {
        throw std::runtime_error(path + " is not valid JSON: " + e.what());
    }
    try {
        // A "flash" member marks the wrapped form, and the tables are inside it. Without one, the
        // object itself is taken as the tables.
        if (j.is_object() && j.contains("flash")) return fromJson(j.at("flash"));
        return fromJson(j);
    } catch (const std::runtime_error& e) {
        throw std::runtime_error(path + ": " + e.what());
    }
}

void StateFile::write(const std::string& path, const NodeTables& flash) {
    ojson j;
    j["format"] = kFormatName;
    j["version"] = kFormatVersion;
    j["flash"] = toJson(flash);
    // dump throws on a string that is not valid UTF-8, which is why toJson converts the texts from
    // the code page first.
    writeAtomically(path, j.dump(2) + "\n");
}

// Turns a false result into an exception, so a normal return means the replacement was reported as
// done.
void StateFile::writeAtomically(const std::string& path, const std::string& text) {
    if (!platform::replaceFileAtomically(path, text))
        throw std::runtime_error("cannot replace " + path + ": " + std::strerror(errno));
}

} // namespace olk::sim
