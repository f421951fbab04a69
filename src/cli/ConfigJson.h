#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "nodeconf/NodeConfig.h"

namespace olk::cli {

/// A JSON text that is not a configuration; the message names the field ("connections[2].destType").
class ConfigJsonError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

/// The whole record as JSON, every field under its record name, in record order. Tables hold their
/// used entries (1..count) as objects; the string tables always hold all 32 texts. Texts are the
/// record's bytes read as Latin-1. Reserved bytes appear only when they are not zero.
nlohmann::ordered_json configToJson(const nodeconf::NodeConfig& config);
/// The record back from configToJson's form: every field required, every value range-checked,
/// unknown fields refused. Throws ConfigJsonError.
nodeconf::NodeConfig configFromJson(const nlohmann::json& json);

/// Text forms (two-space indentation, final newline) and parsing with the same checks.
std::string configToJsonText(const nodeconf::NodeConfig& config);
nodeconf::NodeConfig configFromJsonText(const std::string& text);

} // namespace olk::cli
