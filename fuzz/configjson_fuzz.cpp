// Feeds arbitrary bytes to the JSON import of olkctl: anything it does not refuse with its own
// error must export and import again to the same record.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "cli/ConfigJson.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using olk::nodeconf::NodeConfig;
    static NodeConfig config; // large; kept off the stack
    try {
        config = olk::cli::configFromJsonText(std::string(reinterpret_cast<const char*>(data), size));
    } catch (const olk::cli::ConfigJsonError&) {
        return 0; // refused in the importer's own words; any other exception is a fault
    }
    static NodeConfig again;
    again = olk::cli::configFromJsonText(olk::cli::configToJsonText(config));
    if (!(again == config)) std::abort();
    return 0;
}
