#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace olk::platform {

/// Longest port name the port worker accepts; longer names are never listed.
inline constexpr std::size_t kMaxPortNameLength = 64;

/// Serial devices present on this machine (/dev/ttyS*, /dev/ttyUSB*, /dev/ttyACM*,
/// /dev/serial/by-id/*) that could be opened exclusively right now, followed by each of `extra`
/// (the saved port, --port) that is not already listed, whether or not it opens. Discovered names
/// come in a stable order: by family, then by the number in the name.
std::vector<std::string> discoverSerialPorts(const std::vector<std::string>& extra = {});

/// Lower-level form for tests: candidates are the given names instead of the /dev scan; `probe`
/// says whether one of them can be opened.
std::vector<std::string> discoverSerialPorts(const std::vector<std::string>& candidates,
                                             const std::vector<std::string>& extra,
                                             bool (*probe)(const std::string&));

/// True when the port's name followed by a colon occurs anywhere in the "DisallowPorts" text, as
/// the whole device path ("/dev/ttyS1:") or as its last path element ("ttyS1:"). Case matters; a
/// name without its colon disallows nothing.
bool portDisallowed(std::string_view portName, std::string_view disallowList);

} // namespace olk::platform
