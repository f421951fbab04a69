#pragma once

#include <string>

#include "nodeconf/ErrorCode.h"
#include "nodeconf/NodeConfig.h"

namespace olk::cli {

/// File formats olkctl reads and writes, chosen by the name's extension (in any case).
enum class ConfigFormat { Olc, Json, Unknown };
ConfigFormat formatOfPath(const std::string& path);

/// Reads a configuration file of either format. On failure `message` holds the reason in the
/// system's words ("Unexpected End-of-File", "connections[2].destType: ...").
bool readConfigFile(const std::string& path, nodeconf::NodeConfig& config, std::string& message);
/// Writes either format, never leaving a half-written file in place of a good one. A file that
/// cannot be read or written gives its documented text and, on a second line, the system's reason.
bool writeConfigFile(const std::string& path, const nodeconf::NodeConfig& config, std::string& message);
/// Whether `path` could be written now (its folder exists and can be written, it is a regular file
/// or not there yet: never a device, FIFO or socket), so that a command finds out before it does
/// the work; `message` as writeConfigFile gives it.
bool checkOutputFile(const std::string& path, std::string& message);
/// The output file name that stands for standard output.
inline constexpr const char* kStandardOutputName = "-";
/// The whole text of a file of `format` (Olc or Json) holding `config`; empty when an .olc file
/// cannot hold it.
std::string configText(const nodeconf::NodeConfig& config, ConfigFormat format);

/// Reads a configuration to be sent and collects it as Verify does, so that `collected` carries the
/// counts the download relies on; on failure `message` is the reason, the file's text or Verify's.
bool readConfigToSend(const std::string& path, nodeconf::NodeConfig& loaded, nodeconf::NodeConfig& collected,
                      std::string& message);

/// Collects a record as Verify does (shown in the editor and collected back, every field checked),
/// and refuses a network name longer than the Network page holds, which the editor would cut.
nodeconf::ErrorCode collectAsVerify(const nodeconf::NodeConfig& config, nodeconf::NodeConfig& collected);
/// The Verify verdict on a record, as collectAsVerify gives it.
nodeconf::ErrorCode verifyConfig(const nodeconf::NodeConfig& config);

} // namespace olk::cli
