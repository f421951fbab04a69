/*
 * Compares the configurations of a set of nodes with each other and collects what does not fit
 * together. The node numbers are indexed first, because the later checks look destinations,
 * repeaters and next hops up in that index. Each file then goes through the checks of its own
 * entries and of its agreement with the set, and the routes are walked across files to find loops.
 * A final sort puts the loop findings with their files. The route walk and the loop report share
 * one lookup, so both pick the same entry of a table.
 */
#include "fleet/FleetLint.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <set>
#include <string>

#include "nodeconf/CodePage.h"
#include "nodeconf/EditorTransfer.h"
#include "nodeconf/ErrorCode.h"
#include "platform/UiText.h"

namespace olk::fleet {
namespace {

using nodeconf::NodeConfig;

// A radio route's via is a repeater from 1 to 254; 0 and 255 are not node numbers to look up.
constexpr int kRepeaterFirst = 1;
constexpr int kRepeaterLast = 254;
constexpr int kFailedRoute = 255;

// Findings count entries from 1: index 2 of "connections" with "destNode" gives
// "connections[3].destNode".
std::string indexed(const char* table, int index0, const char* member = nullptr) {
    std::string s = std::string(table) + "[" + std::to_string(index0 + 1) + "]";
    if (member) s += std::string(".") + member;
    return s;
}

// The length comes from fieldLength, so the comparison and the messages use only the text the
// field holds, as UTF-8.
std::string nameOf(const NodeConfig& c) {
    return nodeconf::recordTextToUtf8(std::string_view(c.networkName, nodeconf::fieldLength(c.networkName)));
}

std::string channelText(std::int32_t channel) {
    return channel == -1 ? platform::uiText(OLK_TEXT("Messages", "(empty)")) : std::to_string(channel);
}

// A letter of 0 would end the string at once, so '?' stands in its place. 'D', 2, 5 gives "D2.5".
std::string endpoint(char letter, int card, int channel) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%c%d.%d", letter ? letter : '?', card, channel);
    return buf;
}

// Three files read "a, b and c", two read "a and b".
std::string listFiles(const std::vector<std::string>& files) {
    std::string s;
    for (std::size_t i = 0; i < files.size(); ++i) {
        if (i > 0) s += i + 1 == files.size() ? platform::uiText(OLK_TEXT("Messages", " and ")) : ", ";
        s += files[i];
    }
    return s;
}

/// The value most files agree on; on a tie the one the earliest file has.
template <typename Key, typename Get> Key commonValue(const std::vector<FleetNode>& nodes, Get get) {
    // Needs at least one node, because front() is read below.
    std::map<Key, int> counts;
    for (const FleetNode& n : nodes)
        ++counts[get(n.config)];
    Key best = get(nodes.front().config);
    // Only a strictly higher count replaces the best value, which keeps the earliest file's on a
    // tie: A, B gives A, while A, B, B gives B.
    for (const FleetNode& n : nodes) {
        const Key k = get(n.config);
        if (counts[k] > counts[best]) best = k;
    }
    return best;
}

const char* tableName(bool secondary) {
    return secondary ? "secondaryRoutes" : "primaryRoutes";
}
// The entry as a finding names it: "Primary route 3".
std::string routeLabel(bool secondary, int number) {
    return platform::filledText(secondary ? OLK_TEXT("Messages", "Secondary route %1")
                                          : OLK_TEXT("Messages", "Primary route %1"),
                                {std::to_string(number)});
}

// Refers to the caller's nodes, which must outlive it. Both number indexes must be filled before a
// check runs: at() in the loop check throws for a number that is not there.
struct Checker {
    const std::vector<FleetNode>& nodes;
    std::vector<FleetFinding> out;
    std::set<int> numbers;               // node numbers of the set
    std::map<int, std::size_t> byNumber; // first file with a node number

    void add(std::size_t file, std::string field, FindingKind kind, std::string message) {
        out.push_back({nodes[file].file, std::move(field), kind, std::move(message)});
    }
    bool inSet(int node) const { return numbers.count(node) != 0; }

    void checkValid(std::size_t i) {
        // The configuration goes through the editor's form and back; only the error code counts
        // and the collected copy is dropped.
        NodeConfig collected{};
        const nodeconf::ErrorCode code =
            nodeconf::collectConfig(nodeconf::showConfig(nodes[i].config), collected);
        if (code != 0) add(i, "", FindingKind::InvalidConfig, nodeconf::errorText(code));
    }

    // Each file of a duplicate group gets a finding that names the others, so three files with
    // number 7 give three findings.
    void checkNumbers(std::size_t i) {
        const int number = nodes[i].config.nodeNumber;
        std::vector<std::string> others;
        for (std::size_t j = 0; j < nodes.size(); ++j)
            if (j != i && nodes[j].config.nodeNumber == number) others.push_back(nodes[j].file);
        if (!others.empty())
            add(i, "nodeNumber", FindingKind::DuplicateNode,
                platform::filledText(OLK_TEXT("Messages", "Node number %1 is also the node number of %2"),
                                     {std::to_string(number), listFiles(others)}));
    }

    void checkAgreement(std::size_t i) {
        const NodeConfig& c = nodes[i].config;
        // The value is that of the whole set, this file included. With two files that differ, the
        // tie goes to the first and only the second is reported.
        const std::string name = commonValue<std::string>(nodes, nameOf);
        if (nameOf(c) != name)
            add(i, "networkName", FindingKind::NetworkMismatch,
                platform::filledText(
                    OLK_TEXT("Messages",
                             "Network name \"%1\" differs from \"%2\", the name of the rest of the set"),
                    {nameOf(c), name}));
        const std::int32_t channel =
            commonValue<std::int32_t>(nodes, [](const NodeConfig& n) { return n.channel; });
        if (c.channel != channel)
            add(i, "channel", FindingKind::ChannelMismatch,
                platform::filledText(
                    OLK_TEXT("Messages",
                             "Channel %1 differs from channel %2, the channel of the rest of the set"),
                    {channelText(c.channel), channelText(channel)}));
    }

    void checkConnections(std::size_t i) {
        const NodeConfig& c = nodes[i].config;
        // The stored count is limited to the array's size, so a negative or too large one cannot
        // lead the loop outside the table.
        const int count = std::clamp(c.connectionCount, 0, nodeconf::kMaxConnections);
        for (int k = 0; k < count; ++k) {
            const auto& e = c.connections[k];
            // Destination 0 names no node and is passed over.
            if (e.destNode == 0 || inSet(e.destNode)) continue;
            add(i, indexed("connections", k, "destNode"), FindingKind::UnknownDestination,
                platform::filledText(
                    OLK_TEXT("Messages", "Connection %1 (%2 -> %3) goes to node %4, which is not in the set"),
                    {std::to_string(k + 1), endpoint(e.originType, e.originCard, e.originChannel),
                     std::to_string(e.destNode) + endpoint(e.destType, e.destCard, e.destChannel),
                     std::to_string(e.destNode)}));
        }
        const int dialups = std::clamp(c.dialupCount, 0, nodeconf::kMaxDialups);
        for (int k = 0; k < dialups; ++k) {
            const auto& d = c.dialups[k];
            if (d.dialDestNode != 0 && !inSet(d.dialDestNode))
                add(i, indexed("dialups", k, "dialDestNode"), FindingKind::UnknownDestination,
                    platform::filledText(
                        OLK_TEXT("Messages", "Dialup Connection %1 goes to node %2, which is not in the set"),
                        {std::to_string(k + 1), std::to_string(d.dialDestNode)}));
            // Telephone numbers count from 1, so the range is tested before the index is formed. A
            // number outside it gives no finding here.
            if (d.dialNumber >= 1 && d.dialNumber <= nodeconf::kDialupNumberCount &&
                c.dialupNumbers[d.dialNumber - 1][0] == 0)
                add(i, indexed("dialups", k, "dialNumber"), FindingKind::EmptyPage,
                    platform::filledText(
                        OLK_TEXT("Messages",
                                 "Dialup Connection %1 calls telephone number %2, which is empty"),
                        {std::to_string(k + 1), std::to_string(d.dialNumber)}));
        }
    }

    void checkRoutes(std::size_t i, bool secondary) {
        const NodeConfig& c = nodes[i].config;
        const nodeconf::RouteEntry* table = secondary ? c.secondaryRoutes : c.primaryRoutes;
        const int count =
            std::clamp(secondary ? c.secondaryRouteCount : c.primaryRouteCount, 0, nodeconf::kMaxRoutes);
        for (int k = 0; k < count; ++k) {
            const nodeconf::RouteEntry r = table[k];
            const std::string what = routeLabel(secondary, k + 1);
            const int dest = static_cast<int>(nodeconf::routeDestNode(r));
            // A last node below the first means a single node: first 5 and last 0 cover 5..5.
            const int last = std::max(dest, static_cast<int>(nodeconf::routeLastNode(r)));
            // Destination 0 covers any node, so there is no range to compare with the set.
            if (dest != 0) {
                bool any = false;
                // One other node in the range is enough. The node itself does not count: on node
                // 4, the range 3..5 is reported when neither 3 nor 5 is in the set.
                for (int n = dest; n <= last && !any; ++n)
                    any = inSet(n) && n != c.nodeNumber;
                if (!any)
                    add(i, indexed(tableName(secondary), k, "routeDestNode"), FindingKind::UnknownRoute,
                        dest == last
                            ? platform::filledText(
                                  OLK_TEXT("Messages", "%1 leads to node %2, which is not in the set"),
                                  {what, std::to_string(dest)})
                            : platform::filledText(
                                  OLK_TEXT("Messages",
                                           "%1 leads to nodes %2..%3, none of which is in the set"),
                                  {what, std::to_string(dest), std::to_string(last)}));
            }
            const int via = static_cast<int>(nodeconf::routeVia(r));
            // For a radio route via is a node, for a line route the number of a telephone page, so
            // the kind decides which check applies.
            if (!nodeconf::isLineRoute(r)) {
                if (via >= kRepeaterFirst && via <= kRepeaterLast && !inSet(via))
                    add(i, indexed(tableName(secondary), k, "routeVia"), FindingKind::UnknownRepeater,
                        platform::filledText(
                            OLK_TEXT("Messages", "%1 goes through repeater node %2, which is not in the set"),
                            {what, std::to_string(via)}));
            } else if (via != 0 && (via > nodeconf::kDialupNumberCount || c.dialupNumbers[via - 1][0] == 0)) {
                add(i, indexed(tableName(secondary), k, "routeVia"), FindingKind::EmptyPage,
                    platform::filledText(OLK_TEXT("Messages", "%1 calls telephone number %2, which is empty"),
                                         {what, std::to_string(via)}));
            }
        }
    }

    // Follows every node's routes to every other node of the set; a walk that comes back to a
    // node it passed is a loop, reported once for each node on it.
    void checkLoops(bool secondary) {
        // Keyed by destination and members, because several starting nodes can run into the same
        // loop. For one destination each node has a single next hop, so the members alone identify
        // the loop.
        std::set<std::pair<int, std::set<int>>> seen;
        for (std::size_t i = 0; i < nodes.size(); ++i) {
            const int start = nodes[i].config.nodeNumber;
            if (byNumber.at(start) != i) continue; // a duplicate number: already reported
            // Each destination needs its own walk, since a table can send different destinations
            // through different repeaters.
            for (const int dest : numbers) {
                if (dest == start) continue;
                std::vector<int> path{start};
                int cur = start;
                for (;;) {
                    const int hop = nextHop(nodes[byNumber.at(cur)].config, secondary, dest);
                    // The walk ends without a loop when no entry covers the destination, the route
                    // is direct, by modem or failed, the destination is reached, or the hop has no
                    // file to continue from. Otherwise it must end too: every hop is one of a
                    // finite set of numbers, and the first repeated one stops it.
                    if (hop <= 0 || hop == kFailedRoute || hop == dest || !inSet(hop)) break;
                    const auto again = std::find(path.begin(), path.end(), hop);
                    if (again != path.end()) {
                        // Nodes that only lead into the loop are left out: path 1, 2, 3 with next
                        // hop 2 gives the loop 2, 3.
                        const std::vector<int> loop(again, path.end());
                        std::set<int> members(loop.begin(), loop.end());
                        if (seen.insert({dest, members}).second) report(secondary, dest, loop);
                        break;
                    }
                    path.push_back(hop);
                    cur = hop;
                }
            }
        }
    }

    // Every node on the loop gets the finding, with its own entry: any of them may be the wrong one.
    void report(bool secondary, int dest, const std::vector<int>& loop) {
        // Start the loop's text at the member whose file comes first.
        std::size_t first = 0;
        // The text then reads the same in every member's finding, whichever node the walk started
        // from.
        for (std::size_t m = 1; m < loop.size(); ++m)
            if (byNumber.at(loop[m]) < byNumber.at(loop[first])) first = m;
        std::string text;
        // Runs one step past the end so that the text returns to its first node: 2, 3 gives "2 ->
        // 3 -> 2".
        for (std::size_t m = 0; m <= loop.size(); ++m)
            text += (m ? " -> " : "") + std::to_string(loop[(first + m) % loop.size()]);
        for (const int member : loop) {
            const std::size_t file = byNumber.at(member);
            int index = 0;
            // Called only for the entry's index. Every member has a covering entry, because the
            // walk got a hop from it.
            nextHop(nodes[file].config, secondary, dest, &index);
            add(file, indexed(tableName(secondary), index), FindingKind::RoutingLoop,
                platform::filledText(
                    secondary ? OLK_TEXT("Messages", "Secondary routes to node %1 go round in a loop: %2")
                              : OLK_TEXT("Messages", "Primary routes to node %1 go round in a loop: %2"),
                    {std::to_string(dest), text}));
        }
    }

    void checkAlerts(std::size_t i) {
        const NodeConfig& c = nodes[i].config;
        const int count = std::clamp(c.alertCount, 0, nodeconf::kMaxAlerts);
        for (int k = 0; k < count; ++k) {
            const auto& a = c.alerts[k];
            const std::string number = std::to_string(k + 1);
            // A page outside the range is reported like an empty one. The range is tested first,
            // as the page is used as an index after it.
            if (a.messagePage < 1 || a.messagePage > nodeconf::kSmsMessageCount ||
                c.smsMessages[a.messagePage - 1][0] == 0)
                add(i, indexed("alerts", k, "messagePage"), FindingKind::EmptyPage,
                    platform::filledText(
                        OLK_TEXT("Messages", "Alert %1 sends SMS message %2, which is empty"),
                        {number, std::to_string(a.messagePage)}));
            // Tested apart from the message, so one alert can give two findings.
            if (a.numberPage < 1 || a.numberPage > nodeconf::kSmsNumberCount ||
                c.smsNumbers[a.numberPage - 1][0] == 0)
                add(i, indexed("alerts", k, "numberPage"), FindingKind::EmptyPage,
                    platform::filledText(
                        OLK_TEXT("Messages", "Alert %1 sends to SMS telephone number %2, which is empty"),
                        {number, std::to_string(a.numberPage)}));
        }
    }
};

} // namespace

// There is no default case, which lets a compiler warn when a new kind has no name here. A value
// outside the enumeration gives an empty string.
const char* findingKindName(FindingKind kind) {
    switch (kind) {
    case FindingKind::Unreadable:
        return "unreadable";
    case FindingKind::InvalidConfig:
        return "invalid";
    case FindingKind::DuplicateNode:
        return "duplicate-node";
    case FindingKind::NetworkMismatch:
        return "network-name";
    case FindingKind::ChannelMismatch:
        return "channel";
    case FindingKind::UnknownDestination:
        return "unknown-destination";
    case FindingKind::UnknownRoute:
        return "unknown-route";
    case FindingKind::UnknownRepeater:
        return "unknown-repeater";
    case FindingKind::RoutingLoop:
        return "routing-loop";
    case FindingKind::EmptyPage:
        return "empty-page";
    }
    return "";
}

// Entries are tried in table order and the first match wins, even if a later one is narrower: with
// 1..10 via 20 before 5 via 30, destination 5 goes to 20.
int nextHop(const NodeConfig& from, bool secondary, int destination, int* index) {
    const nodeconf::RouteEntry* table = secondary ? from.secondaryRoutes : from.primaryRoutes;
    const int count =
        std::clamp(secondary ? from.secondaryRouteCount : from.primaryRouteCount, 0, nodeconf::kMaxRoutes);
    for (int k = 0; k < count; ++k) {
        const nodeconf::RouteEntry r = table[k];
        const int dest = static_cast<int>(nodeconf::routeDestNode(r));
        const int last = std::max(dest, static_cast<int>(nodeconf::routeLastNode(r)));
        // A first node of 0 covers every destination, so entries after it are never reached.
        if (dest != 0 && (destination < dest || destination > last)) continue;
        // Set before the kind is examined, so a line route reports its place too. Without a match
        // the caller's value stays as it was.
        if (index) *index = k;
        // This must come before via is returned: a line route's via is a telephone page and would
        // be taken for a node number.
        if (nodeconf::isLineRoute(r)) return 0;
        return static_cast<int>(nodeconf::routeVia(r));
    }
    return -1;
}

std::vector<FleetFinding> lintFleet(const std::vector<FleetNode>& nodes) {
    Checker check{nodes, {}, {}, {}};
    // An empty set has no common name or channel to compare with, and finding one reads the first
    // node.
    if (nodes.empty()) return {};
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        check.numbers.insert(nodes[i].config.nodeNumber);
        // emplace keeps the entry already there, so a duplicated number stays with its first file,
        // and the loop check follows that file's routes.
        check.byNumber.emplace(nodes[i].config.nodeNumber, i);
    }
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        check.checkValid(i);
        check.checkNumbers(i);
        check.checkAgreement(i);
        check.checkConnections(i);
        check.checkRoutes(i, false);
        check.checkRoutes(i, true);
        check.checkAlerts(i);
    }
    // Primary and secondary tables are walked separately; a loop that exists only by mixing the
    // two is not looked for.
    check.checkLoops(false);
    check.checkLoops(true);
    // Loops are found last but belong with their file.
    std::stable_sort(check.out.begin(), check.out.end(), [&](const FleetFinding& a, const FleetFinding& b) {
        // A file's place is its position in the input. The stable sort leaves findings of one file
        // in the order the checks added them, with its loops at the end.
        auto place = [&](const std::string& f) {
            for (std::size_t i = 0; i < nodes.size(); ++i)
                if (nodes[i].file == f) return i;
            return nodes.size();
        };
        return place(a.file) < place(b.file);
    });
    return check.out;
}

} // namespace olk::fleet
