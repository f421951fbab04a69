/*
 * Converts a node configuration to JSON and back, with one list of fields serving both directions.
 * The visit functions name the fields; given a Writer they add members to an object, given a
 * Reader they fetch the same members, check them and note their names. Reading takes the scalars
 * and counts first, then the tables that are checked against those counts, and at the end refuses
 * members that nobody asked for. Bad content ends the conversion with a ConfigJsonError, which for
 * a field gives its path.
 */
#include "cli/ConfigJson.h"

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstring>
#include <limits>
#include <set>
#include <string_view>
#include <type_traits>

#include "nodeconf/CodePage.h"

namespace olk::cli {
namespace {

using nlohmann::json;
using nlohmann::ordered_json;
using namespace olk::nodeconf;

// Messages number entries from 1: the entry at array index 1 of the connections is
// "connections[2]".
std::string indexed(const std::string& table, std::size_t index1) {
    return table + "[" + std::to_string(index1) + "]";
}

// ---- writing ---------------------------------------------------------------------------------

struct Writer {
    ordered_json& j;

    // Copies the value out from its byte offset within `e`, which may be a table entry or the
    // whole configuration. A `char` becomes a text, with 0 written as "", while byte-sized
    // integers stay numbers. `e` is not const only because the visit functions are shared with
    // Reader, which writes to it.
    template <typename Int, typename E> void field(const char* name, E& e, std::size_t offset) {
        Int v;
        std::memcpy(&v, reinterpret_cast<const unsigned char*>(&e) + offset, sizeof v);
        if constexpr (std::is_same_v<Int, char>)
            j[name] = v == 0 ? std::string() : recordTextToUtf8(std::string_view(&v, 1));
        else
            j[name] = v;
    }
    // The length stops at N, so an array filled to its last byte without a terminator is not read
    // past its end.
    template <std::size_t N> void text(const char* name, const char (&s)[N]) {
        j[name] = recordTextToUtf8(std::string_view(s, ::strnlen(s, N)));
    }
    // Reserved bytes appear in the file only when at least one is not zero. All of them are then
    // written, zeros included, because the Reader accepts only a list of the full size.
    template <typename E> void reserved(const char* name, E& e, std::size_t offset, std::size_t size) {
        const auto* b = reinterpret_cast<const std::uint8_t*>(&e) + offset;
        bool any = false;
        for (std::size_t i = 0; i < size; ++i)
            any = any || b[i] != 0;
        if (!any) return;
        ordered_json a = ordered_json::array();
        for (std::size_t i = 0; i < size; ++i)
            a.push_back(b[i]);
        j[name] = a;
    }
};

// ---- reading ---------------------------------------------------------------------------------

struct Reader {
    // A reference: the JSON value has to outlive the Reader.
    const json& j;
    std::string where; // "" for the top level, else "connections[2]"
    // The names asked for so far, whether or not the object has them; noOthers() compares the
    // object's members with these.
    std::set<std::string> seen;

    // Puts the entry's place before the field: `where` "connections[2]" and the name "mode" give
    // "connections[2].mode: ...".
    [[noreturn]] void fail(const std::string& name, const std::string& what) const {
        const std::string path = where.empty() ? name : where + "." + name;
        throw ConfigJsonError(path + ": " + what);
    }

    /// The member, or null when the object does not have it (it then keeps the value a new
    /// configuration has).
    const json* find(const char* name) {
        seen.insert(name);
        auto it = j.find(name);
        return it == j.end() ? nullptr : &*it;
    }

    // An optional member that is absent gives a shared null value, so the caller cannot tell it
    // from a null written in the file and treats both as not given.
    const json& member(const char* name, bool required = true) {
        seen.insert(name);
        auto it = j.find(name);
        if (it == j.end()) {
            if (required) fail(name, "missing");
            static const json none;
            return none;
        }
        return *it;
    }

    // Takes whole numbers within the range of `Int` and leaves `out` alone otherwise. For a byte,
    // 255 fits; 256 and -1 do not, nor does 1.0, which the library holds as a floating-point
    // number.
    template <typename Int> static bool fits(const json& v, Int& out) {
        // Asked first, because is_number_integer() is also true for unsigned numbers, and one
        // above the signed 64-bit range must not be read as signed.
        if (v.is_number_unsigned()) {
            const auto u = v.get<std::uint64_t>();
            if (u > static_cast<std::uint64_t>(std::numeric_limits<Int>::max())) return false;
            out = static_cast<Int>(u);
            return true;
        }
        if (v.is_number_integer()) {
            const auto s = v.get<std::int64_t>();
            if (s < static_cast<std::int64_t>(std::numeric_limits<Int>::min()) ||
                s > static_cast<std::int64_t>(std::numeric_limits<Int>::max()))
                return false;
            out = static_cast<Int>(s);
            return true;
        }
        return false;
    }

    // Works on an aligned copy of the field. The present value is loaded first, so when the member
    // is absent the same bytes are written back.
    template <typename Int, typename E> void field(const char* name, E& e, std::size_t offset) {
        Int value{};
        std::memcpy(&value, reinterpret_cast<unsigned char*>(&e) + offset, sizeof value);
        scalar(name, value);
        std::memcpy(reinterpret_cast<unsigned char*>(&e) + offset, &value, sizeof value);
    }

    // An absent member leaves `out` as it was. The type of the field decides which JSON type is
    // accepted; nothing is converted, so "5" is no number and 1 is not true.
    template <typename Int> void scalar(const char* name, Int& out) {
        const json* given = find(name);
        if (given == nullptr) return;
        const json& v = *given;
        if constexpr (std::is_same_v<Int, char>) {
            // The length is tested after the conversion to the record's text: a letter that takes
            // two bytes in UTF-8 but one in the code page still counts as one character.
            std::string bytes;
            if (!v.is_string() || !utf8ToRecordText(v.get<std::string>(), bytes) || bytes.size() > 1)
                fail(name, "expected a text of one character (or \"\" for none)");
            out = bytes.empty() ? 0 : bytes[0];
        } else if constexpr (std::is_same_v<Int, bool>) {
            if (!v.is_boolean()) fail(name, "expected true or false");
            out = v.get<bool>();
        } else {
            if (!fits(v, out))
                fail(name, "expected a whole number from " + std::to_string(std::numeric_limits<Int>::min()) +
                               " to " + std::to_string(std::numeric_limits<Int>::max()));
        }
    }

    // Converts first and measures afterwards, so the limit is in bytes of the record and not in
    // UTF-8 bytes. One byte is kept for the terminator: an array of 9 takes at most 8 characters.
    // `name` is passed separately from the lookup so that list elements can give their indexed
    // name.
    template <std::size_t N> void textValue(const json& v, const std::string& name, char (&out)[N]) const {
        std::string bytes;
        if (!v.is_string()) fail(name, "expected a text");
        if (std::string refused; !utf8ToRecordText(v.get<std::string>(), bytes, &refused))
            fail(name,
                 "holds \"" + refused + "\", a character the node's code page (Windows-1252) cannot hold");
        if (bytes.size() > N - 1) fail(name, "longer than " + std::to_string(N - 1) + " characters");
        // The record's texts end at their first zero, so whatever followed one inside the text
        // would be lost.
        if (bytes.find('\0') != std::string::npos) fail(name, "holds a zero character");
        // The whole array is cleared, so nothing of an earlier text remains behind a shorter one.
        std::memset(out, 0, N);
        std::memcpy(out, bytes.data(), bytes.size());
    }
    template <std::size_t N> void text(const char* name, char (&out)[N]) {
        if (const json* given = find(name)) textValue(*given, name, out);
    }

    // Absent or null leaves the bytes as they are, which matches the Writer leaving out a block of
    // zeros. A list has to cover the block exactly; a shorter one is not filled up.
    template <typename E> void reserved(const char* name, E& e, std::size_t offset, std::size_t size) {
        const json& v = member(name, false);
        if (v.is_null()) return;
        if (!v.is_array() || v.size() != size)
            fail(name, "expected " + std::to_string(size) + " byte values");
        auto* b = reinterpret_cast<std::uint8_t*>(&e) + offset;
        for (std::size_t i = 0; i < size; ++i)
            if (!fits(v[i], b[i])) fail(name, "expected byte values 0 to 255");
    }

    // Call this after every field has been asked for, since a name not yet in `seen` counts as
    // unknown. It makes a misspelt optional field an error instead of silently leaving its
    // default.
    void noOthers() const {
        for (auto it = j.begin(); it != j.end(); ++it)
            if (!seen.count(it.key())) fail(it.key(), "unknown field");
    }
};

// ---- the field lists, shared by both directions ------------------------------------------------

// Entries are packed: their fields are copied through their byte offsets, never reached through
// references or member pointers (which would assume their natural alignment).
#define OLK_FIELD_OF(obj, name)                                                                              \
    v.template field<std::remove_cvref_t<decltype(obj.name)>>(                                               \
        #name, obj, offsetof(std::remove_cvref_t<decltype(obj)>, name))
// Needs a visitor `v` and an entry `e` in the function that uses it. The member's own name becomes
// the JSON name, so renaming a member of the record changes the file format.
#define OLK_FIELD(name) OLK_FIELD_OF(e, name)
// The size comes from the member itself, so the list in the file has as many values as the
// reserved block has bytes.
#define OLK_RESERVED(name)                                                                                   \
    v.reserved(#name, e, offsetof(std::remove_cvref_t<decltype(e)>, name), sizeof(e.name))

// A line here adds the field to both writing and reading. The order of the lines is the order of
// the members in a written file; reading finds members by name and accepts them in any order.
template <typename V, typename E> void visitConnection(V& v, E& e) {
    OLK_FIELD(flags);
    OLK_FIELD(originNode);
    OLK_FIELD(originCard);
    OLK_FIELD(originChannel);
    OLK_FIELD(originType);
    OLK_FIELD(destNode);
    OLK_FIELD(destCard);
    OLK_FIELD(destChannel);
    OLK_FIELD(destType);
    OLK_RESERVED(reserved);
    OLK_FIELD(auxValue);
    OLK_FIELD(threshold);
    OLK_FIELD(mode);
}

// The two reserved blocks need names of their own, since each name is a member of the same JSON
// object.
template <typename V, typename E> void visitAlert(V& v, E& e) {
    OLK_FIELD(pointType);
    OLK_FIELD(pointCard);
    OLK_FIELD(pointChannel);
    OLK_FIELD(condition);
    OLK_FIELD(limit);
    OLK_FIELD(hysteresis);
    OLK_RESERVED(reserved1);
    OLK_FIELD(unit);
    OLK_FIELD(messagePage);
    OLK_FIELD(numberPage);
    OLK_RESERVED(reserved2);
}

// `e` has to be the entry type itself, because the macros take the field offsets from its type.
template <typename V, typename E> void visitDialup(V& v, E& e) {
    OLK_FIELD(dialFlags);
    OLK_FIELD(dialThreshold);
    OLK_FIELD(dialInterval);
    OLK_FIELD(dialPulseRate);
    OLK_FIELD(dialOriginType);
    OLK_FIELD(dialOriginCard);
    OLK_FIELD(dialOriginChannel);
    OLK_FIELD(dialDestType);
    OLK_FIELD(dialDestCard);
    OLK_FIELD(dialDestChannel);
    OLK_FIELD(dialNumber);
    OLK_FIELD(dialDestNode);
    OLK_RESERVED(reserved);
}

// A route's bits as its named parts.
struct RouteParts {
    // The defaults matter when reading: a part that the file leaves out stays 0 or false, and so
    // does a whole slot beyond the end of the list.
    std::uint8_t routeDestNode = 0;
    std::uint8_t routeLastNode = 0;
    std::uint8_t routeVia = 0;
    std::uint8_t routeMetric = 0;
    bool lineRoute = false;
};
// Visits the unpacked parts instead of the packed word, so a file shows a route as named numbers
// and a flag.
template <typename V, typename E> void visitRoute(V& v, E& e) {
    OLK_FIELD(routeDestNode);
    OLK_FIELD(routeLastNode);
    OLK_FIELD(routeVia);
    OLK_FIELD(routeMetric);
    OLK_FIELD(lineRoute);
}
// The reverse of the packing in configFromJson; a change to the layout of a route has to be made
// on both sides.
RouteParts routeParts(RouteEntry r) {
    return {static_cast<std::uint8_t>(routeDestNode(r)), static_cast<std::uint8_t>(routeLastNode(r)),
            static_cast<std::uint8_t>(routeVia(r)), static_cast<std::uint8_t>(routeMetric(r)),
            isLineRoute(r)};
}

// `count` must not exceed the length of the array; the callers limit it. A count of 0 or less
// gives an empty list.
template <typename Entry, typename Visit>
ordered_json tableToJson(const Entry* entries, std::int32_t count, Visit visit) {
    ordered_json a = ordered_json::array();
    for (std::int32_t i = 0; i < count; ++i) {
        ordered_json o = ordered_json::object();
        Writer w{o};
        // The visit functions take an entry they could change, so they get a copy and the source
        // stays const.
        Entry copy = entries[i];
        visit(w, copy);
        a.push_back(std::move(o));
    }
    return a;
}

// Settles the list and its count together. With 3 entries and no count in the file, the count
// becomes 3; with a count of 2 the same list is refused. The count must therefore already be read
// when this is called, and `count` refers to the record's own field, so the settled value lands
// there.
template <typename Entry, typename Visit>
void tableFromJson(Reader& top, const char* name, std::int32_t& count, const char* countName, Entry* entries,
                   int limit, Visit visit) {
    const json* given = top.find(name);
    if (given == nullptr) {
        // Neither list nor count is simply an empty table, but a count without its list would
        // announce entries that do not exist.
        if (count != 0)
            top.fail(name, "missing, but " + std::string(countName) + " is " + std::to_string(count));
        return;
    }
    const json& a = *given;
    if (!a.is_array()) top.fail(name, "expected a list of entries");
    // Has to precede the loop below, which writes to `entries` without a check of its own.
    if (static_cast<long>(a.size()) > limit)
        top.fail(name, "more than " + std::to_string(limit) + " entries");
    // Without its count a table is as long as its list.
    if (!top.j.contains(countName)) count = static_cast<std::int32_t>(a.size());
    if (static_cast<long>(a.size()) != count)
        top.fail(name, "holds " + std::to_string(a.size()) + " entries but " + countName + " is " +
                           std::to_string(count));
    for (std::size_t i = 0; i < a.size(); ++i) {
        const std::string where = indexed(name, i + 1);
        if (!a[i].is_object()) throw ConfigJsonError(where + ": expected an object");
        // A Reader for each entry gives it its own path for messages and its own set of seen
        // names, so a field known in one entry does not excuse an unknown one elsewhere.
        Reader r{a[i], where, {}};
        visit(r, entries[i]);
        r.noOthers();
    }
}

// Writes every slot, empty ones as "", so that a text keeps its position in the table.
template <std::size_t Count, std::size_t Size> ordered_json textsToJson(const char (&texts)[Count][Size]) {
    ordered_json a = ordered_json::array();
    for (const auto& t : texts)
        a.push_back(recordTextToUtf8(std::string_view(t, ::strnlen(t, Size))));
    return a;
}

// Without the list the texts stay as they are. A given list must fill all the slots, which leaves
// no doubt about which slot a text belongs to.
template <std::size_t Count, std::size_t Size>
void textsFromJson(Reader& top, const char* name, char (&texts)[Count][Size]) {
    const json* given = top.find(name);
    if (given == nullptr) return;
    const json& a = *given;
    if (!a.is_array() || a.size() != Count)
        top.fail(name, "expected a list of " + std::to_string(Count) + " texts");
    for (std::size_t i = 0; i < Count; ++i)
        top.textValue(a[i], indexed(name, i + 1), texts[i]);
}

// Holds the counts of the connections, routes and alerts, so reading has to call it before those
// tables. `dialupCount` is not among them; both directions handle it separately.
template <typename V, typename C> void visitScalars1(V& v, C& c) {
    OLK_FIELD_OF(c, highwayEncoding);
    OLK_FIELD_OF(c, highwayDataBits);
    OLK_FIELD_OF(c, highwayParity);
    OLK_FIELD_OF(c, highwayCheckParity);
    v.text("networkName", c.networkName);
    OLK_FIELD_OF(c, interfaceFlags);
    OLK_FIELD_OF(c, nodeNumber);
    OLK_FIELD_OF(c, channel);
    OLK_FIELD_OF(c, transmitPower);
    OLK_FIELD_OF(c, maxRetries);
    OLK_FIELD_OF(c, transmitInterval);
    OLK_FIELD_OF(c, alarmDelay);
    OLK_FIELD_OF(c, preTransmitOnTime);
    OLK_FIELD_OF(c, lowPowerReceiver);
    OLK_FIELD_OF(c, connectionCount);
    OLK_FIELD_OF(c, primaryRouteCount);
    OLK_FIELD_OF(c, secondaryRouteCount);
    OLK_FIELD_OF(c, alertCount);
    OLK_FIELD_OF(c, lastSmsNumber);
    OLK_FIELD_OF(c, lastSmsMessage);
    OLK_FIELD_OF(c, smsMessageBytes);
}

} // namespace

// Members are added in the order in which the file shows them, since the object is an ordered one.
ordered_json configToJson(const NodeConfig& config) {
    // A copy for the shared visit functions, which take a record they could change.
    NodeConfig c = config;
    ordered_json j = ordered_json::object();
    Writer w{j};
    visitScalars1(w, c);
    // Generic lambdas, because a function template cannot be passed as an argument by its bare
    // name; each lambda picks the instance for the visitor and entry it is given.
    const auto conn = [](auto& v, auto& e) { visitConnection(v, e); };
    const auto alert = [](auto& v, auto& e) { visitAlert(v, e); };
    const auto dial = [](auto& v, auto& e) { visitDialup(v, e); };
    const auto route = [](auto& v, auto& e) { visitRoute(v, e); };
    // The limit keeps the loop inside the array when the record's count is larger than the table.
    j["connections"] = tableToJson(c.connections, std::min(c.connectionCount, kMaxConnections), conn);
    RouteParts primary[kMaxRoutes], secondary[kMaxRoutes];
    // Every slot is unpacked, used or not; the counts below decide how many are written.
    for (int i = 0; i < kMaxRoutes; ++i) {
        primary[i] = routeParts(c.primaryRoutes[i]);
        secondary[i] = routeParts(c.secondaryRoutes[i]);
    }
    j["primaryRoutes"] = tableToJson(primary, std::min(c.primaryRouteCount, kMaxRoutes), route);
    j["secondaryRoutes"] = tableToJson(secondary, std::min(c.secondaryRouteCount, kMaxRoutes), route);
    j["alerts"] = tableToJson(c.alerts, std::min(c.alertCount, kMaxAlerts), alert);
    j["smsNumbers"] = textsToJson(c.smsNumbers);
    j["smsMessages"] = textsToJson(c.smsMessages);
    // Fields that stand between the tables are written one by one, which keeps them at this place
    // in the file.
    w.field<decltype(NodeConfig::lastDialupNumber)>("lastDialupNumber", c,
                                                    offsetof(NodeConfig, lastDialupNumber));
    j["dialupNumbers"] = textsToJson(c.dialupNumbers);
    w.field<decltype(NodeConfig::dialupCount)>("dialupCount", c, offsetof(NodeConfig, dialupCount));
    j["dialups"] = tableToJson(c.dialups, std::min(c.dialupCount, kMaxDialups), dial);
    w.field<decltype(NodeConfig::redialAttempts)>("redialAttempts", c, offsetof(NodeConfig, redialAttempts));
    w.field<decltype(NodeConfig::redialInterval)>("redialInterval", c, offsetof(NodeConfig, redialInterval));
    w.field<decltype(NodeConfig::licensed)>("licensed", c, offsetof(NodeConfig, licensed));
    return j;
}

// Throws at the first fault, so a caller gets either a complete record or none. Members left out
// keep the values of a new record.
NodeConfig configFromJson(const json& j) {
    if (!j.is_object()) throw ConfigJsonError("expected a JSON object holding a configuration");
    NodeConfig c{};
    Reader r{j, "", {}};
    visitScalars1(r, c);
    // Counts are read first so that the tables can be checked against them.
    r.field<decltype(NodeConfig::dialupCount)>("dialupCount", c, offsetof(NodeConfig, dialupCount));
    const auto conn = [](auto& v, auto& e) { visitConnection(v, e); };
    const auto alert = [](auto& v, auto& e) { visitAlert(v, e); };
    const auto dial = [](auto& v, auto& e) { visitDialup(v, e); };
    const auto route = [](auto& v, auto& e) { visitRoute(v, e); };
    tableFromJson(r, "connections", c.connectionCount, "connectionCount", c.connections, kMaxConnections,
                  conn);
    // Routes are read into their parts and packed afterwards, because the packed word has no
    // separate fields that a Reader could fill.
    RouteParts primary[kMaxRoutes], secondary[kMaxRoutes];
    tableFromJson(r, "primaryRoutes", c.primaryRouteCount, "primaryRouteCount", primary, kMaxRoutes, route);
    tableFromJson(r, "secondaryRoutes", c.secondaryRouteCount, "secondaryRouteCount", secondary, kMaxRoutes,
                  route);
    for (int i = 0; i < kMaxRoutes; ++i) {
        // Packs both tables, unused slots included: their parts are zero, so the word is 0. Each
        // part has its own byte: metric 1, destination 5, last node 3 and via 2 without the line
        // flag give 0x01050302. The pointer `out` also tells which table a message has to name.
        for (auto [parts, out] :
             {std::pair{&primary[i], &c.primaryRoutes[i]}, std::pair{&secondary[i], &c.secondaryRoutes[i]}}) {
            // The metric is read as a byte but has only 7 bits here: 128 shifted by 24 would set
            // the top bit of the word.
            if (parts->routeMetric > 0x7F)
                throw ConfigJsonError(
                    indexed(out == &c.primaryRoutes[i] ? "primaryRoutes" : "secondaryRoutes", i + 1) +
                    ".routeMetric: expected a whole number from 0 to 127");
            *out = (parts->lineRoute ? LineRoute : 0u) | (std::uint32_t{parts->routeMetric} << 24) |
                   (std::uint32_t{parts->routeDestNode} << 16) | (std::uint32_t{parts->routeLastNode} << 8) |
                   parts->routeVia;
        }
    }
    tableFromJson(r, "alerts", c.alertCount, "alertCount", c.alerts, kMaxAlerts, alert);
    textsFromJson(r, "smsNumbers", c.smsNumbers);
    textsFromJson(r, "smsMessages", c.smsMessages);
    r.field<decltype(NodeConfig::lastDialupNumber)>("lastDialupNumber", c,
                                                    offsetof(NodeConfig, lastDialupNumber));
    textsFromJson(r, "dialupNumbers", c.dialupNumbers);
    tableFromJson(r, "dialups", c.dialupCount, "dialupCount", c.dialups, kMaxDialups, dial);
    r.field<decltype(NodeConfig::redialAttempts)>("redialAttempts", c, offsetof(NodeConfig, redialAttempts));
    r.field<decltype(NodeConfig::redialInterval)>("redialInterval", c, offsetof(NodeConfig, redialInterval));
    r.field<decltype(NodeConfig::licensed)>("licensed", c, offsetof(NodeConfig, licensed));
    // Stays the last step, when all the known names have been asked for.
    r.noOthers();
    return c;
}

// Indented by two spaces, with a line break at the end of the text.
std::string configToJsonText(const NodeConfig& config) {
    return configToJson(config).dump(2) + "\n";
}

// Parse errors are reworded here with a place in the text. The order of the handlers matters: a
// parse error is also a json::exception, so the more specific one must come first.
NodeConfig configFromJsonText(const std::string& text) {
    json j;
    try {
        j = json::parse(text);
    } catch (const json::parse_error& e) {
        // The library's own "[json.exception.parse_error.101] parse error at line L, column C: "
        // goes; the place is counted here at the last character read that is not blank (the
        // library counts the look-ahead past a line's end as the next line's column 0).
        std::string what = e.what();
        // The library's prefix ends at the first ": "; what follows it is the reason.
        if (const std::size_t colon = what.find(": "); colon != std::string::npos) what.erase(0, colon + 2);
        // `e.byte` counts from 1 and can lie beyond the text when the input ends too early, hence
        // the limit.
        std::size_t at = std::min<std::size_t>(e.byte, text.size());
        while (at > 0 && std::isspace(static_cast<unsigned char>(text[at - 1])) && at > 1)
            --at;
        // From a count of characters to an index; an empty text gives 0.
        const std::size_t index = at > 0 ? at - 1 : 0;
        // Finds the line break before the character. The search starts one place earlier, so a
        // break at `index` itself still belongs to the line it ends.
        const std::size_t lineStart = index == 0 ? 0 : text.rfind('\n', index - 1);
        const std::size_t line =
            1 + static_cast<std::size_t>(std::count(text.begin(), text.begin() + index, '\n'));
        const std::size_t column =
            lineStart == std::string::npos || index == 0 ? index + 1 : index - lineStart;
        throw ConfigJsonError("not valid JSON, line " + std::to_string(line) + ", column " +
                              std::to_string(column) + ": " + what);
    } catch (const json::exception& e) {
        // A number too large for any field ("1e999"), without a place of its own.
        std::string what = e.what();
        // Only the bracketed tag of the library is cut; a message of another form is kept whole.
        if (what.rfind("[json.exception.", 0) == 0)
            if (const std::size_t end = what.find("] "); end != std::string::npos) what.erase(0, end + 2);
        throw ConfigJsonError("not valid JSON, " + what);
    }
    // Outside the try block, so that only failures of the parser are reported as invalid JSON,
    // while wrong fields keep their own message.
    return configFromJson(j);
}

} // namespace olk::cli
