#pragma once

#include <string>

namespace olk::cli {

/// One field that differs between two configurations: `field` names it as the JSON form does,
/// with entries numbered from 1 ("connections[3].threshold"); the values are shown as text.
struct FieldDifference {
    std::string field;
    std::string before;
    std::string after;

    bool operator==(const FieldDifference&) const = default;
};

} // namespace olk::cli
