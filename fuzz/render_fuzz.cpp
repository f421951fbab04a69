// Feeds arbitrary bytes to olkctl render as its table of values: the reader refuses it with a line
// of its own or gives a table, and every configuration render then accepts passes verify, goes to
// a plain file name.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "cli/ConfigFiles.h"
#include "cli/RenderCommand.h"
#include "fleet/CsvTable.h"
#include "nodeconf/EditorTransfer.h"

namespace {

void check(bool ok) {
    if (!ok) std::abort();
}

// A template that passes verify: an empty record as the editor collects it, named and numbered.
const olk::nodeconf::NodeConfig& templateConfig() {
    static const olk::nodeconf::NodeConfig config = [] {
        olk::nodeconf::NodeConfig c{};
        std::string("NET1").copy(c.networkName, 4);
        c.nodeNumber = 1;
        c.channel = 1;
        c.transmitPower = 500;
        c.maxRetries = 3;
        c.transmitInterval = 300;
        c.alarmDelay = 600;
        c.preTransmitOnTime = -1;
        c.lowPowerReceiver = -1;
        olk::nodeconf::NodeConfig collected{};
        olk::nodeconf::collectConfig(olk::nodeconf::showConfig(c), collected);
        return collected;
    }();
    return config;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool templateVerifies = olk::cli::verifyConfig(templateConfig()) == 0;
    check(templateVerifies);
    const std::string text(reinterpret_cast<const char*>(data), size);
    olk::fleet::CsvTable table;
    std::string error;
    if (!olk::fleet::parseCsv(text, table, error)) {
        check(!error.empty());
        return 0;
    }
    for (const auto& row : table.rows)
        check(row.cells.size() == table.header.size());
    std::vector<olk::cli::RenderedConfig> rendered;
    std::vector<std::string> errors;
    if (!olk::cli::renderConfigs(templateConfig(), table, "v.csv", rendered, errors)) {
        check(!errors.empty());
        return 0;
    }
    check(errors.empty() && rendered.size() == table.rows.size());
    for (const olk::cli::RenderedConfig& r : rendered) {
        check(r.file.find('/') == std::string::npos && r.file != "." && r.file != "..");
        check(olk::cli::verifyConfig(r.config) == 0);
    }
    return 0;
}
