#pragma once

#include <string>
#include <vector>

#include "nodeconf/NodeConfig.h"

namespace olk::test {

/// The smallest useful configuration: one node, one digital connection on interval.
nodeconf::NodeConfig smallConfig();
/// A configuration as a site would have it: a few connections of each kind, routes, alerts,
/// messages, telephone numbers and dialup connections.
nodeconf::NodeConfig typicalConfig();

/// The bundled examples: file name under examples/ and the record it holds.
struct ExampleFile {
    std::string name;
    nodeconf::NodeConfig config;
};
std::vector<ExampleFile> exampleFiles();

} // namespace olk::test
