/*
 * Builds a Graphviz text from a set of node configurations and the findings about them. The
 * findings are indexed by file and by table entry, then each node's connections, dialups and
 * routes are merged into edges keyed by end points and style, noting which numbers act as
 * repeaters or are mentioned. The text is written only after that, because a box's label depends
 * on what the routes of other nodes said about it.
 */
#include "fleet/NetworkGraph.h"

#include <algorithm>
#include <map>
#include <set>
#include <sstream>
#include <tuple>

#include "nodeconf/CodePage.h"

namespace olk::fleet {
namespace {

using nodeconf::NodeConfig;

constexpr const char* kFindingColour = "red";
constexpr const char* kPrimaryColour = "blue";
constexpr const char* kSecondaryColour = "darkgreen";

// A text inside a Graphviz quoted string.
std::string quoted(const std::string& text) {
    // Quotes and backslashes are escaped, a newline becomes the two characters Graphviz reads as a
    // line break, and other control characters are dropped. The unsigned cast keeps bytes from
    // 0x80 up, and so UTF-8 text; as negative values they would fail the comparison.
    std::string q = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\')
            q += '\\', q += c;
        else if (c == '\n')
            q += "\\n";
        else if (static_cast<unsigned char>(c) >= 0x20)
            q += c;
    }
    return q + "\"";
}

// The file's own name: folders make the picture wide and say little.
std::string shortName(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string nodeId(int number) {
    return "n" + std::to_string(number);
}

// One drawn line: a label for each thing merged into it, and whether it is to be red.
struct Edge {
    std::vector<std::string> labels;
    bool finding = false;
};

// Edges keyed by (from, to, style) so that entries along the same way share one line.
using EdgeKey = std::tuple<int, int, std::string>;

std::string joined(const std::vector<std::string>& parts, const char* sep) {
    std::string s;
    for (std::size_t i = 0; i < parts.size(); ++i)
        s += (i ? sep : "") + parts[i];
    return s;
}

} // namespace

std::string networkDot(const std::vector<FleetNode>& nodes, const std::vector<FleetFinding>& findings) {
    std::map<std::string, std::vector<const FleetFinding*>> byFile;
    std::set<std::pair<std::string, std::string>> namedFields; // (file, field up to the entry)
    for (const FleetFinding& f : findings) {
        byFile[f.file].push_back(&f);
        // A field beginning with "primaryRoutes[3]" is cut to just that. Without a bracket, find
        // gives npos and adding 1 wraps to 0, so a finding about a whole field is stored with an
        // empty key that matches no entry.
        namedFields.insert({f.file, f.field.substr(0, f.field.find(']') + 1)});
    }
    // Findings number entries from 1, the tables here from 0: index 2 looks for
    // "primaryRoutes[3]".
    auto named = [&](const std::string& file, const std::string& table, int index0) {
        return namedFields.count({file, table + "[" + std::to_string(index0 + 1) + "]"}) != 0;
    };

    std::set<int> inSet, repeaters, mentioned;
    for (const FleetNode& n : nodes)
        inSet.insert(n.config.nodeNumber);

    std::map<EdgeKey, Edge> edges;
    for (const FleetNode& n : nodes) {
        const NodeConfig& c = n.config;
        const int self = c.nodeNumber;
        std::map<int, std::pair<int, bool>> perDest; // connections per destination node
        // The count comes from the record, so it is clamped to the table's size before it bounds
        // the loop.
        for (int k = 0; k < std::clamp(c.connectionCount, 0, nodeconf::kMaxConnections); ++k) {
            const int dest = c.connections[k].destNode;
            if (dest == 0 || dest == self) continue;
            ++perDest[dest].first;
            perDest[dest].second = perDest[dest].second || named(n.file, "connections", k);
        }
        // Dialups are counted together with connections: two connections and one dialup to node 7
        // make one edge labelled "3 connections".
        for (int k = 0; k < std::clamp(c.dialupCount, 0, nodeconf::kMaxDialups); ++k) {
            const int dest = c.dialups[k].dialDestNode;
            if (dest == 0 || dest == self) continue;
            ++perDest[dest].first;
            perDest[dest].second = perDest[dest].second || named(n.file, "dialups", k);
        }
        for (const auto& [dest, count] : perDest) {
            // Two configurations with the same node number meet in this edge; each adds its own
            // label, and a finding in either makes the line red.
            Edge& e = edges[{self, dest, "connections"}];
            e.labels.push_back(std::to_string(count.first) +
                               (count.first == 1 ? " connection" : " connections"));
            e.finding = e.finding || count.second;
            mentioned.insert(dest);
        }
        for (const bool secondary : {false, true}) {
            const nodeconf::RouteEntry* table = secondary ? c.secondaryRoutes : c.primaryRoutes;
            const char* tableName = secondary ? "secondaryRoutes" : "primaryRoutes";
            const int count =
                std::clamp(secondary ? c.secondaryRouteCount : c.primaryRouteCount, 0, nodeconf::kMaxRoutes);
            for (int k = 0; k < count; ++k) {
                const nodeconf::RouteEntry r = table[k];
                const int dest = static_cast<int>(nodeconf::routeDestNode(r));
                // An end below the start is raised to the start, so the label never runs
                // backwards: 5 with an end of 0 reads "5", with an end of 9 "5..9".
                const int last = std::max(dest, static_cast<int>(nodeconf::routeLastNode(r)));
                const int via = static_cast<int>(nodeconf::routeVia(r));
                std::string to = dest == 0      ? "any"
                                 : dest == last ? std::to_string(dest)
                                                : std::to_string(dest) + ".." + std::to_string(last);
                // The line leads to the destination itself unless the entry goes through another
                // node.
                int next = dest;
                std::string style = secondary ? "secondary" : "primary";
                // For a line route, via names no repeater; it only tells telephone from leased
                // line.
                if (nodeconf::isLineRoute(r)) {
                    style += via ? " telephone" : " leased line";
                } else if (via == 255) {
                    to += " (failed)";
                } else if (via != 0) {
                    next = via;
                    repeaters.insert(via);
                }
                if (next == 0 || next == self) continue; // "any" sent directly has no one line to draw
                // An entry with a finding gets a line of its own, so that the red one is the wrong one.
                const bool finding = named(n.file, tableName, k);
                // The "!" keeps an entry with a finding apart from the others on the same way; it
                // is cut off again before the style is shown.
                Edge& e = edges[{self, next, finding ? style + "!" : style}];
                e.labels.push_back(to);
                // Plain assignment is enough, since the key already separates entries with a
                // finding from those without.
                e.finding = finding;
                mentioned.insert(next);
            }
        }
    }

    std::ostringstream out;
    out << "digraph network {\n";
    std::string title = "Network";
    // The first node's network name and channel stand for the whole set in the title.
    if (!nodes.empty()) {
        const NodeConfig& c = nodes.front().config;
        title += " " +
                 nodeconf::recordTextToUtf8(
                     std::string_view(c.networkName, nodeconf::fieldLength(c.networkName))) +
                 ", channel " + std::to_string(c.channel);
    }
    title += ": " + std::to_string(findings.size()) + (findings.size() == 1 ? " finding" : " findings");
    out << "  graph [label=" << quoted(title) << ", labelloc=t, fontname=\"Helvetica\", rankdir=LR];\n";
    out << "  node [shape=box, style=rounded, fontname=\"Helvetica\"];\n";
    out << "  edge [fontname=\"Helvetica\", fontsize=10];\n";
    std::set<int> drawn;
    for (const FleetNode& n : nodes) {
        const int number = n.config.nodeNumber;
        if (!drawn.insert(number).second) continue; // a duplicate number shares the first box
        std::string label = "Node " + std::to_string(number);
        if (repeaters.count(number)) label += " (repeater)";
        std::string files = shortName(n.file);
        std::vector<std::string> lines;
        for (const FleetNode& other : nodes) {
            if (other.config.nodeNumber != number) continue;
            if (&other != &n) files += "\n" + shortName(other.file);
            // The index uses the file name exactly as the findings give it, so the full name is
            // looked up and the short one only displayed.
            for (const FleetFinding* f : byFile[other.file])
                lines.push_back(f->message);
        }
        label += "\n" + files;
        for (const std::string& l : lines)
            label += "\n! " + l;
        out << "  " << nodeId(number) << " [label=" << quoted(label);
        if (repeaters.count(number)) out << ", peripheries=2";
        if (!lines.empty()) out << ", color=" << kFindingColour << ", fontcolor=" << kFindingColour;
        out << "];\n";
    }
    // Without a box of their own, these numbers would be drawn by Graphviz as plain nodes labelled
    // with the bare id, such as "n7".
    for (const int number : mentioned) {
        if (inSet.count(number)) continue;
        std::string label = "Node " + std::to_string(number);
        if (repeaters.count(number)) label += " (repeater)";
        label += "\nnot in the set";
        out << "  " << nodeId(number) << " [label=" << quoted(label)
            << ", style=\"rounded,dashed\", color=" << kFindingColour << ", fontcolor=" << kFindingColour
            << "];\n";
    }
    for (const auto& [key, e] : edges) {
        const auto& [from, to, keyStyle] = key;
        const std::string style = keyStyle.substr(0, keyStyle.find('!'));
        std::string attributes;
        std::string colour = e.finding ? kFindingColour : "black";
        if (style == "connections") {
            attributes = "label=" + quoted(joined(e.labels, ", ")) + ", penwidth=2";
        } else {
            const bool secondary = style.rfind("secondary", 0) == 0;
            const bool modem =
                style.find("telephone") != std::string::npos || style.find("leased") != std::string::npos;
            // Dotted wins over dashed, so a secondary route by modem is dotted; its colour, when
            // no finding turns it red, still tells which table it came from.
            attributes = "label=" + quoted(style + " to " + joined(e.labels, ", "));
            attributes += modem ? ", style=dotted" : secondary ? ", style=dashed" : "";
            if (!e.finding) colour = secondary ? kSecondaryColour : kPrimaryColour;
        }
        attributes += ", color=" + colour + ", fontcolor=" + colour;
        out << "  " << nodeId(from) << " -> " << nodeId(to) << " [" << attributes << "];\n";
    }
    out << "}\n";
    return out.str();
}

} // namespace olk::fleet
