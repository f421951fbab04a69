#pragma once

#include <string>
#include <vector>

#include "nodeconf/PanelControlId.h"

namespace olk::rules {

/// What the Network page's explanatory panel shows: a text whose segments ending in '@' carry a link,
/// and the hidden buttons those links press, in order. An empty text clears the panel.
struct PanelFinding {
    std::string text;
    std::vector<nodeconf::PanelControlId> links;

    bool operator==(const PanelFinding&) const = default;
};

} // namespace olk::rules
