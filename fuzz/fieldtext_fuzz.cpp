// Feeds arbitrary text to the two notations a user types into many fields: endpoints ("7D1.2",
// "d1.1-8") and time intervals ("1h30", "90"). The first byte picks the notation; whatever a parser
// accepts must print and read back to the same value.
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "nodeconf/Endpoint.h"
#include "nodeconf/FieldParsing.h"

namespace {

void check(bool ok) {
    if (!ok) std::abort();
}

char upper(char c) {
    return static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
}

void checkEndpoint(std::string_view text, bool rangeAllowed) {
    using namespace olk::nodeconf;
    // A range count of 2 or more allows a range; the reader gives back the number of channels.
    Endpoint e;
    int range = rangeAllowed ? 2 : 0;
    if (parseEndpoint(text, e, &range) != 0) return;
    check(range >= 1 && (rangeAllowed || range == 1));
    std::string printed = formatEndpoint(e);
    if (range > 1) printed += "-" + std::to_string(static_cast<long long>(e.channel) + range - 1);
    Endpoint again;
    int rangeAgain = 2;
    check(parseEndpoint(printed, again, &rangeAgain) == 0);
    check(rangeAgain == range);
    check(again.node == (e.node > 0 ? e.node : -1));
    check(upper(again.letter) == upper(e.letter));
    check(again.card == e.card && again.channel == e.channel);
}

void checkInterval(std::string_view text, int mapChoice) {
    using namespace olk::nodeconf;
    const IntervalCodeMap* maps[] = {nullptr, &kTransmitIntervalMap, &kAlarmDelayMap};
    std::int32_t seconds = 0;
    if (parseInterval(text, seconds, maps[mapChoice % 3]) != 1 || seconds == -1) return;
    check(seconds >= 0);
    std::int32_t again = -2;
    check(parseInterval(formatInterval(seconds), again) == 1);
    check(again == seconds);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    const int choice = data[0];
    if (choice & 1)
        checkInterval(text, choice >> 1);
    else
        checkEndpoint(text, (choice & 2) != 0);
    return 0;
}
