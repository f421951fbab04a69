// Drawing the network picture with Graphviz's library: SVG and PNG of the example fleet, and a
// text that is no graph refused with the reason.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "fleet/FleetLint.h"
#include "fleet/NetworkGraph.h"
#include "fleet/NetworkPicture.h"
#include "nodeconf/ConfigFile.h"

namespace olk::fleet {
namespace {

namespace fs = std::filesystem;

// Loads the four example configurations, lints them together and returns the graph's text for the
// drawing tests. Failures are reported with EXPECT because ASSERT cannot be used in a function
// that returns a value.
std::string cleanFleetDot() {
    std::vector<FleetNode> nodes;
    for (int n = 1; n <= 4; ++n) {
        FleetNode node;
        node.file = "river" + std::to_string(n) + ".olc";
        // The path starts at the source directory, so the test does not depend on where it is run;
        // loadConfigFile returns 0 on success.
        EXPECT_EQ(nodeconf::loadConfigFile(
                      (fs::path(OLK_SOURCE_DIR) / "examples/fleet/clean" / node.file).string(), node.config),
                  0);
        nodes.push_back(node);
    }
    return networkDot(nodes, lintFleet(nodes));
}

TEST(NetworkPictureTest, exampleFleet_drawsAsSvgAndPng) {
    const std::string dot = cleanFleetDot();
    std::string svg, png, error;
    ASSERT_TRUE(drawNetworkPicture(dot, PictureFormat::Svg, svg, error)) << error;
    EXPECT_NE(svg.find("<svg"), std::string::npos);
    // SVG keeps labels as text, so each node's file name can be searched for; the PNG below can
    // only be checked by its signature.
    for (const char* label : {"river1.olc", "river2.olc", "river3.olc", "river4.olc"})
        EXPECT_NE(svg.find(label), std::string::npos) << label;
    ASSERT_TRUE(drawNetworkPicture(dot, PictureFormat::Png, png, error)) << error;
    EXPECT_EQ(png.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
}

TEST(NetworkPictureTest, textThatIsNoGraph_isRefusedWithTheReason) {
    std::string image, error;
    EXPECT_FALSE(drawNetworkPicture("digraph { a -> ", PictureFormat::Svg, image, error));
    // rfind with position 0 tests for a prefix, which leaves the rest of the message free for the
    // library's own wording.
    EXPECT_EQ(error.rfind("the network picture is not a graph Graphviz can read", 0), 0u) << error;
    // A refused drawing leaves nothing in the output that could be taken for an image.
    EXPECT_TRUE(image.empty());
}

} // namespace
} // namespace olk::fleet
