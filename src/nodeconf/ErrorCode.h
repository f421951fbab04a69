#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace olk::nodeconf {

/// 0 for success, else negative: the low 16 bits of the magnitude are the base code, the bits
/// above it an index (a page or a limit), as in -(n * 65536 + base).
using ErrorCode = std::int32_t;

// The named codes, kNodeNumberEmpty and the rest (kMessageBufferCode: errorText of it is the text
// last handed over with setMessageBuffer).
#define OLK_ERROR_CODE(name, value, text, fill) inline constexpr ErrorCode k##name = value;
#define OLK_CONNECTION_ERROR(name, value, text) inline constexpr ErrorCode k##name = value;
#include "nodeconf/ErrorCodeList.h"
#undef OLK_ERROR_CODE
#undef OLK_CONNECTION_ERROR

inline constexpr int kMessageBufferSize = 1024;

/// How a row fills its text's %d.
enum class TextFill { Plain, Indexed, Fixed, FromBuffer, NoRow };

/// One line of the code list, as the tables hold it (the text in English).
struct ErrorCodeRow {
    ErrorCode code;
    const char* name;
    const char* text; ///< nullptr for FromBuffer and NoRow
    TextFill fill;
    int number; ///< what %d shows for Fixed
};

/// Every code of errorText's list, in the list's order.
std::span<const ErrorCodeRow> errorCodeRows();
/// Every code of connectionErrorText's list (fill Plain).
std::span<const ErrorCodeRow> connectionErrorRows();

inline constexpr ErrorCode makeIndexedCode(int index, int base) {
    return -(index * 65536 + base);
}
/// A named code with an index: withIndex(kTelephoneNumberTooLong, 3) is -(3 * 65536 + 4203).
inline constexpr ErrorCode withIndex(ErrorCode code, int index) {
    return makeIndexedCode(index, -code);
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
/// Whether errorText has a text of its own for the code (not "Unknown Error: %d"), in any language.
bool hasErrorText(ErrorCode code);
/// The code's text and, on a second line, the system's reason for the errno value `systemError`
/// ("Unable to read Configuration from File\nNo such file or directory"); no second line for 0.
std::string errorText(ErrorCode code, int systemError);
/// Icon resource numbers of the error dialog.
inline constexpr int kNoErrorIcon = 12013;
inline constexpr int kMarkedRowIcon = 12006; ///< the texts that point to an icon "as below"
inline constexpr int kErrorIcon = 12018;
/// Icon number for the error dialog: kNoErrorIcon for 0, kMarkedRowIcon for the two state-change
/// texts, else kErrorIcon (the whole code is compared).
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
