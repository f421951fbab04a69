// The simulator's own code tables against the link's: every query and command the link names is one
// the simulator answers under the same name and number, and the simulator answers no other.
#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "link/NodeCodes.h"
#include "sim/SimNode.h"

namespace {

using Codes = std::map<std::string, int>;

// A code table by name; a name or a code that stands twice is a fault of the table's own.
template <typename Table> Codes byName(const Table& table, std::vector<std::string>& faults) {
    Codes codes;
    std::map<int, std::string> names;
    for (const auto& entry : table) {
        if (!codes.emplace(entry.name, entry.code).second)
            faults.push_back(std::string("name twice: ") + entry.name);
        if (!names.emplace(entry.code, entry.name).second)
            faults.push_back("code twice: " + std::to_string(entry.code) + " (" + entry.name + ")");
    }
    return codes;
}

struct TableCase {
    const char* kind;
    std::span<const olk::link::NamedLinkCode> link;
    std::vector<olk::sim::NamedCode> sim;
};

// The link's tables come from its code lists, so a code added there is held against the simulator
// without a change here.
TEST(SimCodesTest, simulatorTables_matchLinkCodesByNameAndNumber) {
    for (const TableCase& c :
         {TableCase{"query", olk::link::kQueryNames, olk::sim::SimNode::queryCodes()},
          TableCase{"command", olk::link::kCommandNames, olk::sim::SimNode::commandCodes()}}) {
        SCOPED_TRACE(c.kind);
        std::vector<std::string> faults;
        const Codes link = byName(c.link, faults);
        const Codes sim = byName(c.sim, faults);
        EXPECT_EQ(faults, std::vector<std::string>{});
        for (const auto& [name, number] : link) {
            const auto it = sim.find(name);
            if (it == sim.end())
                ADD_FAILURE() << "the simulator has no handler for " << name;
            else
                EXPECT_EQ(it->second, number) << name;
        }
        for (const auto& [name, number] : sim)
            EXPECT_TRUE(link.count(name)) << "the link has no code " << name << " (" << number << ")";
    }
}

} // namespace
