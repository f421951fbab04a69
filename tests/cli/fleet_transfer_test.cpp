// The file names receive on several ports gives each node, from its network name and number.
#include <gtest/gtest.h>

#include <string>

#include "cli/FleetTransfer.h"

namespace olk::cli {
namespace {

TEST(FleetTransferTest, nodeFileName_isNameAndThreeDigitNumberAndNeverLeavesTheFolder) {
    const struct {
        const char* name;
        int number;
        const char* file;
    } cases[] = {
        {"NET1", 5, "NET1-005.olc"}, {"RIVER", 254, "RIVER-254.olc"}, {"NET 1", 12, "NET_1-012.olc"},
        {"", 3, "_-003.olc"},        {"../x", 1, "_._x-001.olc"},     {".hid", 7, "_hid-007.olc"},
        {"A\xC4", 9, "A_-009.olc"},  {"a/b", 10, "a_b-010.olc"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(nodeFileName(c.name, c.number), c.file) << c.name;
    nodeconf::NodeConfig config{};
    std::string("SITE").copy(config.networkName, 4);
    config.nodeNumber = 42;
    EXPECT_EQ(nodeFileName(config), "SITE-042.olc");
}

} // namespace
} // namespace olk::cli
