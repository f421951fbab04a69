#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace olk::diagcore {

/// Size of a monitor reading: value (4 bytes, big-endian), status, letter, card, channel, unused.
inline constexpr int kMonitorReadingSize = 16;
/// Used when "EndpointMonitorTimeout(ms)" is not a positive number.
inline constexpr long kDefaultMonitorTimeoutMs = 1500;
/// A reading shows at most this many channels of a run.
inline constexpr int kMaxMonitorChannels = 32;

/// The analog scales of the monitor, in the order of its list; None when nothing is selected.
enum class MonitorScale { MilliAmps, Volts, Percent, Raw, None };

/// A run of channels being monitored (letter as handed to the link, first and last channel).
struct MonitorRange {
    bool set = false;
    char letter = 0;
    int card = 0;
    int first = 0;
    int last = 0;
};

/// What the monitor shows for one reading: the display text and the description line.
struct MonitorText {
    std::string value;
    std::string description;
};

/// The reading as the monitor shows it. `digitCount` is the number of characters the display can
/// show (it limits the channel named as the highest of a run); `label` is the channel's name from
/// the node's catalogue, or empty. A range is used for digital and status readings only.
MonitorText formatMonitorReading(const std::uint8_t* reading, MonitorScale scale, const MonitorRange& range,
                                 int digitCount, std::string_view label);

/// Which of the two radio buttons is checked.
enum class MonitorDirection { Unset, Input, Output };

/// The endpoint to hand to the link worker and the run it belongs to.
struct MonitorEndpoint {
    char letter = 0;
    int card = 0;
    int channel = 0;
    MonitorRange range;
};

/// The endpoint edit's text as the monitor takes it: none when it does not parse or names a node.
/// The letter is made lower case for Input and upper case for Output; while neither button is
/// checked the case typed is kept. Ranges apply to digital and status endpoints only.
std::optional<MonitorEndpoint> monitorEndpoint(std::string_view text, MonitorDirection direction);

/// The edit text for a picked tree item (its item data): a single channel or a whole digital or
/// status element; empty for items that do not name something to monitor.
std::string monitorTextForItem(std::uint32_t itemData);

/// The stale-reading limit from the setting's text: a positive number, else the default.
long monitorTimeoutMs(std::string_view settingText);

/// Whether a reading taken at `readingTimeMs` is stale at `nowMs` (a clock that went back counts
/// as stale).
bool monitorReadingExpired(std::int64_t nowMs, std::int64_t readingTimeMs, long timeoutMs);

} // namespace olk::diagcore
