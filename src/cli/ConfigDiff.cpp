/*
 * Compares two configurations by turning both into JSON and walking the two trees side by side.
 * diffConfigs sorts the connections on copies, converts them with configToJson, and lets
 * diffObjects and diffValues call each other down to single values, building the path of each
 * field on the way. Differences are appended in the order they are met, which is the key order of
 * the JSON.
 */
#include "cli/ConfigDiff.h"

#include <algorithm>
#include <set>
#include <string_view>

#include "cli/ConfigJson.h"
#include "nodeconf/ConnectionOps.h"

namespace olk::cli {
namespace {

using nlohmann::ordered_json;
using namespace olk::nodeconf;

// Matched at the top level only, and by JSON key, so these names must stay equal to the keys that
// configToJson writes.
const std::set<std::string_view> kDerivedFields = {"lastSmsNumber", "lastSmsMessage", "smsMessageBytes",
                                                   "lastDialupNumber", "licensed"};

std::string show(const ordered_json& v) {
    return v.dump();
}

// The used connections as the connection list would order them.
NodeConfig withSortedConnections(const NodeConfig& c) {
    NodeConfig out = c;
    // The clamp keeps the end pointer inside the array when the count is negative or above the
    // table size. Entries past the count keep their places.
    const int n = std::clamp(c.connectionCount, 0, kMaxConnections);
    std::stable_sort(out.connections, out.connections + n, connectionLess);
    return out;
}

void diffObjects(const std::string& prefix, const ordered_json& a, const ordered_json& b,
                 const DiffOptions& options, bool top, std::vector<FieldDifference>& out);

void diffValues(const std::string& path, const ordered_json& a, const ordered_json& b,
                const DiffOptions& options, std::vector<FieldDifference>& out) {
    if (a.is_array() && b.is_array()) {
        const std::size_t n = std::max(a.size(), b.size());
        for (std::size_t i = 0; i < n; ++i) {
            // Indexes count from 1, and for connections they give the place after sorting, not the
            // place in the record. With 2 entries against 3, the third is reported whole as
            // "connections[3]: (none) -> {...}", next to the difference in connectionCount.
            const std::string item = path + "[" + std::to_string(i + 1) + "]";
            if (i >= a.size())
                out.push_back({item, "(none)", show(b[i])});
            else if (i >= b.size())
                out.push_back({item, show(a[i]), "(none)"});
            else
                diffValues(item, a[i], b[i], options, out);
        }
    } else if (a.is_object() && b.is_object()) {
        diffObjects(path, a, b, options, false, out);
    } else if (a != b) {
        out.push_back({path, show(a), show(b)});
    }
}

void diffObjects(const std::string& prefix, const ordered_json& a, const ordered_json& b,
                 const DiffOptions& options, bool top, std::vector<FieldDifference>& out) {
    // Both come from configToJson: the same keys in the same order, except the reserved bytes,
    // which appear only where they are not zero.
    std::vector<std::string> keys;
    for (auto it = a.begin(); it != a.end(); ++it)
        keys.push_back(it.key());
    // Keys that only b has come last, after those of a.
    for (auto it = b.begin(); it != b.end(); ++it)
        if (!a.contains(it.key())) keys.push_back(it.key());
    for (const std::string& key : keys) {
        if (top && options.ignoreDerivedFields && kDerivedFields.count(key)) continue;
        if (!top && options.ignoreAuxValue && key == "auxValue") continue;
        const std::string path = prefix.empty() ? key : prefix + "." + key;
        // Static because va and vb are references that must outlive the conditional. It is an
        // array so that diffValues compares a missing reserved list entry by entry.
        static const ordered_json zeros = ordered_json::array();
        const ordered_json& va = a.contains(key) ? a[key] : zeros;
        const ordered_json& vb = b.contains(key) ? b[key] : zeros;
        diffValues(path, va, vb, options, out);
    }
}

} // namespace

std::vector<FieldDifference> diffConfigs(const NodeConfig& a, const NodeConfig& b) {
    return diffConfigs(a, b, DiffOptions{});
}

std::vector<FieldDifference> diffConfigs(const NodeConfig& a, const NodeConfig& b,
                                         const DiffOptions& options) {
    const ordered_json ja = configToJson(withSortedConnections(a));
    const ordered_json jb = configToJson(withSortedConnections(b));
    std::vector<FieldDifference> out;
    diffObjects("", ja, jb, options, true, out);
    return out;
}

std::string formatDifference(const FieldDifference& d) {
    return d.field + ": " + d.before + " -> " + d.after;
}

} // namespace olk::cli
