#pragma once

namespace olk::nodeconf {

/// The optional parts of a configuration that a node has; a receive finds them out.
struct NodeFeatures {
    bool dialup = false;
    bool sms = false;
    bool lowPower = false;
    bool highway = false;
};

/// A node with every optional part.
inline constexpr NodeFeatures kAllFeatures{true, true, true, true};

} // namespace olk::nodeconf
