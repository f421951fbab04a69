#include "nodeconf/ErrorCode.h"

#include <cstdio>
#include <mutex>
#include <system_error>

#include "nodeconf/NodeConfig.h"
#include "platform/AtomicFile.h"
#include "platform/UiText.h"

namespace olk::nodeconf {
namespace {

const char* const kUnknownError = OLK_TEXT("Messages", "Unknown Error: %d");

struct Fill {
    TextFill fill;
    int number;
};
constexpr Fill Plain{TextFill::Plain, 0};
constexpr Fill Indexed{TextFill::Indexed, 0};
constexpr Fill FromBuffer{TextFill::FromBuffer, 0};
constexpr Fill NoRow{TextFill::NoRow, 0};
constexpr Fill fixed(int number) {
    return {TextFill::Fixed, number};
}

constexpr ErrorCodeRow kRows[] = {
#define OLK_ERROR_CODE(name, value, text, how) {value, #name, text, how.fill, how.number},
#define OLK_CONNECTION_ERROR(name, value, text)
#include "nodeconf/ErrorCodeList.h"
#undef OLK_ERROR_CODE
#undef OLK_CONNECTION_ERROR
};

constexpr ErrorCodeRow kConnectionRows[] = {
#define OLK_ERROR_CODE(name, value, text, fill)
#define OLK_CONNECTION_ERROR(name, value, text) {value, #name, text, TextFill::Plain, 0},
#include "nodeconf/ErrorCodeList.h"
#undef OLK_ERROR_CODE
#undef OLK_CONNECTION_ERROR
};

// Fills the single %d of a format. The cast gives snprintf the int that %d requires, whatever the
// width of long. Results beyond 255 characters are cut, which limits the length of rows that print
// a number; rows with kNoArg do not pass through here.
std::string formatNumber(const char* format, long value) {
    char buffer[256];
    std::snprintf(buffer, sizeof buffer, format, static_cast<int>(value));
    return buffer;
}

// Guards messageText, which threads may set and read at the same time. It is not recursive, so
// code that holds it must not call setMessageBuffer or messageBuffer.
std::mutex messageMutex;
// Holds one message for the whole process: each setMessageBuffer replaces the text before it,
// whichever thread stored that.
std::string messageText;

} // namespace

std::span<const ErrorCodeRow> errorCodeRows() {
    return kRows;
}

std::span<const ErrorCodeRow> connectionErrorRows() {
    return kConnectionRows;
}

bool hasErrorText(ErrorCode code) {
    const long long whole = code;
    const long long magnitude = whole < 0 ? -whole : whole;
    const long key = static_cast<long>(magnitude % 65536) * (whole < 0 ? -1 : 1);
    if (key == kMessageBufferCode) return true;
    if (key == 0) return code == 0;
    for (const ErrorCodeRow& row : kRows)
        if (row.code == key && row.text != nullptr) return true;
    return false;
}

std::string errorText(ErrorCode code) {
    // Widen before negating: the most negative code has no positive int counterpart.
    const long long whole = code;
    const long long magnitude = whole < 0 ? -whole : whole;
    const long index = static_cast<long>(magnitude >> 16);
    const long key = static_cast<long>(magnitude % 65536) * (whole < 0 ? -1 : 1);
    if (key == kMessageBufferCode) return messageBuffer();
    // A failure whose low bits happen to be zero is still a failure, never "No Errors Found".
    if (key == 0 && code != 0) return formatNumber(platform::uiText(kUnknownError).c_str(), code);
    for (const ErrorCodeRow& row : kRows) {
        if (row.code != key || row.text == nullptr) continue;
        if (row.fill == TextFill::Plain) return platform::uiText(row.text);
        return formatNumber(platform::uiText(row.text).c_str(),
                            row.fill == TextFill::Indexed ? index : row.number);
    }
    return formatNumber(platform::uiText(kUnknownError).c_str(), code);
}

std::string errorText(ErrorCode code, int systemError) {
    std::string text = errorText(code);
    if (systemError == platform::kNotRegularFile)
        text += "\n" + platform::fileErrorText(systemError, "The target");
    else if (systemError != 0)
        text += "\n" + std::generic_category().message(systemError);
    return text;
}

int errorIcon(ErrorCode code) {
    if (code == kNoError) return kNoErrorIcon;
    if (code == kStateChangeMissedByLowPower || code == kStateChangesMissedByLowPower) return kMarkedRowIcon;
    return kErrorIcon;
}

std::string connectionErrorText(ErrorCode code) {
    for (const ErrorCodeRow& row : kConnectionRows)
        if (row.code == code) return platform::uiText(row.text);
    return formatNumber(platform::uiText(kUnknownError).c_str(), code);
}

std::string_view connectionErrorCaption(ErrorCode code) {
    return code / 1000 == -2 ? OLK_TEXT("Messages", "Add Connection")
                             : OLK_TEXT("Messages", "Node Configuration Error");
}

// Has to be called before the code -1000 is reported, because errorText fetches the text only when
// it is asked for the message.
void setMessageBuffer(std::string_view text) {
    std::lock_guard lock(messageMutex);
    // Longer text is cut to 1023 bytes without notice. The assignment copies the characters, so
    // the caller's text may go away afterwards.
    messageText.assign(text.substr(0, kMessageBufferSize - 1));
}

std::string messageBuffer() {
    std::lock_guard lock(messageMutex);
    // The copy is made while the lock is still held; handing out a reference would let a later
    // setMessageBuffer change the text under the reader.
    return messageText;
}

} // namespace olk::nodeconf
