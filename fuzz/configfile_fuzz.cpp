// Feeds arbitrary bytes to the .olc reader; whatever it accepts must write back and read again
// to the same record.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "nodeconf/ConfigFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace olk::nodeconf;
    static NodeConfig config; // large; kept off the stack
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    if (loadConfig(config, bytes) != 0) return 0;
    const std::string text = configFileText(config);
    if (text.empty()) std::abort(); // a record the reader accepts must always be writable
    static NodeConfig again;
    if (loadConfig(again, text) != 0 || !(again == config)) std::abort();
    return 0;
}
