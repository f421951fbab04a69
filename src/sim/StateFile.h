#pragma once

#include <string>

#include <nlohmann/json_fwd.hpp>

#include "sim/NodeTables.h"

namespace olk::sim {

/// The simulated node's flash as a JSON file. The tables use the field names of the configuration record
/// (networkName, connections[].originType, ...), so the JSON of a record converted by the command-line
/// tool can seed a node; counts such as connectionCount, when present, say how many entries are used.
class StateFile {
  public:
    static nlohmann::ordered_json toJson(const NodeTables& tables);
    /// Throws std::runtime_error naming the offending field.
    static NodeTables fromJson(const nlohmann::json& j);

    /// Reads a state file ({"flash": {...}}) or a bare table object. Throws std::runtime_error.
    static NodeTables read(const std::string& path);
    /// Replaces `path` atomically (temporary file, fsync, rename). Throws std::runtime_error.
    static void write(const std::string& path, const NodeTables& flash);

    /// Writes `text` to `path` through a temporary file in the same folder and a rename, so a reader
    /// never sees a half-written file. Throws std::runtime_error.
    static void writeAtomically(const std::string& path, const std::string& text);
};

} // namespace olk::sim
