#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>

#include "nodeconf/ErrorCode.h"
#include "nodeconf/NodeConfig.h"

namespace olk::nodeconf {

/// Value of the first line (tag 0) of a current file, and of files from before the version line.
inline constexpr std::uint32_t kConfigSignature = 0x1F9E23C7;
inline constexpr std::uint32_t kEarlierConfigSignature = 0x1F5322A9;
/// The format version this writer produces; readers gate optional content on it.
inline constexpr std::int32_t kConfigFormatVersion = 0x02040041;
/// Every line on disk: 16 hex digits, CR, CR, LF.
inline constexpr int kConfigLineBytes = 19;

/// Writes the record as an .olc file: the completion marker reads FFFFFFFF until the end marker is
/// out, then the stream is moved back and the first two lines rewritten with the marker 00000000.
/// `out` must be seekable and in binary mode (the CR CR LF line ends are written as bytes).
/// Returns 0, or -1 when a write fails or a value cannot be carried by the file (a count outside
/// its table, a network name over 5 characters, a text filling its whole field): nothing is written.
ErrorCode saveConfig(const NodeConfig& config, std::ostream& out);
/// The complete file for the record, or an empty text when the record cannot be written.
std::string configFileText(const NodeConfig& config);

/// Reads an .olc file into `config` (which is reset first). `in == nullptr` means that the file could
/// not be opened: -2101. Otherwise 0, -2151, -2152, -2153, -2171, or -1000 with "Error %d whilst
/// loading .OLC file." in the message buffer. The bytes are read as a text-mode stream: every CR is
/// dropped and Ctrl-Z ends the file. A line of more than 64 bytes (CR bytes included) is unreadable
/// and ends the reading, so no input can keep the reader going. After a failure the record must
/// not be used.
ErrorCode loadConfig(NodeConfig& config, std::istream* in);
/// The same on bytes held in memory.
ErrorCode loadConfig(NodeConfig& config, std::string_view bytes);

/// Saves to `path` without ever leaving a half-written file there: the file is written next to it
/// under a temporary name, synced, completed, synced again and renamed over the target. A failure
/// leaves the previous file untouched and returns -2102, with the errno value that says why in
/// `systemError` (0 when the record itself cannot be written). A symbolic link target is followed.
ErrorCode saveConfigFile(const std::string& path, const NodeConfig& config, int* systemError = nullptr);
/// -2101 when the file cannot be opened (or is a folder), with the errno value in `systemError`;
/// else as loadConfig (`systemError` 0).
ErrorCode loadConfigFile(const std::string& path, NodeConfig& config, int* systemError = nullptr);

} // namespace olk::nodeconf
