#pragma once

#include <string>
#include <vector>

#include "cli/Command.h"
#include "fleet/CsvTable.h"
#include "nodeconf/NodeConfig.h"

namespace olk::cli {

/// `render TEMPLATE VALUES.csv -o DIR`: one configuration per row of the table, the template with
/// the row's fields set.
Command renderCommand();

/// The header column that names each row's output file.
inline constexpr const char* kRenderFileColumn = "file";

/// One configuration made from a row, and the file it goes to.
struct RenderedConfig {
    std::string file;
    nodeconf::NodeConfig config{};
};

/// Makes every row's configuration from `templateConfig`: each header name other than `file` is a
/// field by the JSON export's name (`nodeNumber`, `smsNumbers[1]`, `connections[3].destNode`, list
/// entries counting from 1 as the import's and lint's messages name them), set to the row's value. A name
/// that is no field of the template, a value the field cannot take and a result that fails Verify are refused
/// with the row's line and the column; so are a missing, unsafe or repeated file name. False with one line
/// per refusal in `errors` ("VALUES.csv:3: nodeNumber: ...").
bool renderConfigs(const nodeconf::NodeConfig& templateConfig, const fleet::CsvTable& table,
                   const std::string& tableName, std::vector<RenderedConfig>& rendered,
                   std::vector<std::string>& errors);

} // namespace olk::cli
