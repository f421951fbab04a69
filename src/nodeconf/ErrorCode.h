#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace olk::nodeconf {

/// 0 for success, else negative: the low 16 bits of the magnitude are the base code, the bits
/// above it an index (a page or a limit), as in -(n * 65536 + base).
using ErrorCode = std::int32_t;

inline constexpr ErrorCode kNoError = 0;
/// errorText of this code is the text last handed over with setMessageBuffer.
inline constexpr ErrorCode kMessageBufferCode = -1000;
inline constexpr int kMessageBufferSize = 1024;

inline constexpr ErrorCode makeIndexedCode(int index, int base) {
    return -(index * 65536 + base);
}
/// The magnitude, widened: the most negative code has no 32-bit positive counterpart.
inline constexpr std::int64_t codeMagnitude(ErrorCode code) {
    return code < 0 ? -std::int64_t{code} : code;
}
inline constexpr int codeBase(ErrorCode code) {
    return static_cast<int>(codeMagnitude(code) & 0xFFFF);
}
inline constexpr int codeIndex(ErrorCode code) {
    return static_cast<int>(codeMagnitude(code) >> 16);
}

/// The user's message for a code; "Unknown Error: %d" for codes without a row.
std::string errorText(ErrorCode code);
/// The code's text and, on a second line, the system's reason for the errno value `systemError`
/// ("Unable to read Configuration from File\nNo such file or directory"); no second line for 0.
std::string errorText(ErrorCode code, int systemError);
/// Icon number for the error dialog (12013 no error, 12006 for -1702/-1703, else 12018).
int errorIcon(ErrorCode code);
/// Texts of the Connections page's Connect button.
std::string connectionErrorText(ErrorCode code);
/// Caption of the Connect button's error box: "Add Connection" for -2000..-2999, else
/// "Node Configuration Error".
std::string_view connectionErrorCaption(ErrorCode code);

/// The shared free-form message (at most kMessageBufferSize - 1 characters are kept). Thread-safe.
void setMessageBuffer(std::string_view text);
std::string messageBuffer();

} // namespace olk::nodeconf
