// The bundled example files: each is what our writer makes of its record, and each record passes
// the editor's complete check and comes back from the editor unchanged.
// OLK_REGENERATE_EXAMPLES=1 rewrites the files from their records.
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

#include "nodeconf/ConfigCompare.h"
#include "nodeconf/ConfigFile.h"
#include "nodeconf/EditorTransfer.h"
#include "support/TestConfigs.h"

namespace olk::test {
namespace {

std::string examplePath(const std::string& name) {
    return std::string(OLK_SOURCE_DIR) + "/examples/" + name;
}

std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(Examples, everyExampleFile_holdsExactlyItsRecord) {
    const bool regenerate = std::getenv("OLK_REGENERATE_EXAMPLES") != nullptr;
    for (const ExampleFile& example : exampleFiles()) {
        const std::string path = examplePath(example.name);
        if (regenerate) {
            ASSERT_EQ(nodeconf::saveConfigFile(path, example.config), 0) << path;
        }
        EXPECT_EQ(readAll(path), nodeconf::configFileText(example.config)) << example.name;
    }
}

TEST(Examples, everyExampleRecord_passesTheEditorUnchanged) {
    for (const ExampleFile& example : exampleFiles()) {
        nodeconf::NodeConfig collected{};
        const nodeconf::ErrorCode code =
            nodeconf::collectConfig(nodeconf::showConfig(example.config), collected);
        ASSERT_EQ(code, 0) << example.name << ": " << nodeconf::errorText(code);
        for (const nodeconf::ConfigDifference& d : nodeconf::compareConfigs(example.config, collected))
            ADD_FAILURE() << example.name << ": " << nodeconf::formatDifference(d);
        EXPECT_TRUE(collected == example.config) << example.name;
    }
}

} // namespace
} // namespace olk::test
