#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "link/PollSnapshot.h"

namespace olk::diagcore {

/// The data of one raw output command (command 65) as the engineering panel builds it: the link
/// worker's request as it is.
using RawCommand = link::RawCommand;

/// Sub-command codes inside a raw command.
enum RawOperation : std::uint8_t {
    kRawDigitalOn = 0x10,
    kRawDigitalOff = 0x20,
    kRawAnalog = 0x40,
    kRawPulseSelect = 0xA0,
    kRawPulseCount = 0xB0,
};

enum class AnalogUnit { Volts, MilliAmps };

/// Full scale of an analog output in thousandths of a volt and hundredths of a milliampere.
inline constexpr long kVoltsFullScale = 5000;
inline constexpr long kMilliAmpsFullScale = 2000;
inline constexpr int kMaxOutputEndpointLength = 30;
inline constexpr int kMaxRawChannel = 16;

/// A digital output switched on or off; none when the endpoint is not a digital output of the
/// connected node (type D, channel 1..16, card 0..255, no node number).
std::optional<RawCommand> digitalOutputCommand(std::string_view endpoint, bool on);
/// An analog output set to a value in volts (3 decimals) or milliamperes (2 decimals); none when
/// the endpoint is not an analog output or the value is not a number within the full scale.
std::optional<RawCommand> analogOutputCommand(std::string_view endpoint, std::string_view value,
                                              AnalogUnit unit);
/// n pulses on a pulse output; none for a bad endpoint, a count that is empty, not all digits or
/// above 65535, and for channel 16, whose pulse sub-commands the node could not tell apart.
std::optional<RawCommand> pulseCommand(std::string_view endpoint, std::string_view count);

/// The same checks, with the reason a change is refused: `refusal` is empty when a command is
/// built, else a sentence naming what is wrong (the view sends nothing in that case).
struct OutputCommand {
    std::optional<RawCommand> command;
    std::string refusal;
};
OutputCommand checkDigitalOutput(std::string_view endpoint, bool on);
OutputCommand checkAnalogOutput(std::string_view endpoint, std::string_view value, AnalogUnit unit);
OutputCommand checkPulses(std::string_view endpoint, std::string_view count);

} // namespace olk::diagcore
