/*
 * Converts between the memory view's text and its data: a typed address to a number or a message,
 * a block read to a line of hexadecimal bytes, and per-node words to a list. The functions keep no
 * state of their own. A failed check comes back as address -1 with the message to show.
 */
#include "diagcore/MemoryView.h"

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "platform/UiText.h"

namespace olk::diagcore {

namespace {
constexpr std::size_t kMaxAddressLength = 100;
}

AddressCheck checkMemoryAddress(std::string_view text, int radix) {
    if (text.size() > kMaxAddressLength) text = text.substr(0, kMaxAddressLength);
    if (text.empty()) return {-1, OLK_TEXT("Messages", "Address Field is empty")};
    bool letters = false;
    for (const char c : text) {
        // Checking each character first keeps out the blanks, signs and "0x" that strtoul would
        // accept.
        if (!std::isxdigit(static_cast<unsigned char>(c)))
            return {-1, OLK_TEXT("Messages", "Address Field contains invalid digits")};
        letters = letters || !std::isdigit(static_cast<unsigned char>(c));
    }
    if (radix == 10 && letters)
        return {-1, OLK_TEXT("Messages",
                             "Address Field contains hexadecimal digits, but decimal has been selected")};
    const std::string copy(text);
    // strtoul leaves errno alone on success, so an old ERANGE would otherwise refuse a good
    // address.
    errno = 0;
    char* end = nullptr;
    const unsigned long value = std::strtoul(copy.c_str(), &end, radix == 10 ? 10 : 16);
    if (end == copy.c_str() || *end != 0) return {-1, OLK_TEXT("Messages", "Could not parse Address Field")};
    if (errno == ERANGE || value > kMaxMemoryAddress)
        return {-1, radix == 10 ? OLK_TEXT("Messages", "Address Field is above the highest address, 1048575")
                                : OLK_TEXT("Messages", "Address Field is above the highest address, FFFFF")};
    return {static_cast<long>(value), {}};
}

std::optional<std::string> memoryLine(int result, int address, const std::uint8_t* block) {
    // Accepts one byte or a full block; a shorter answer must not be read as 64 bytes.
    if (result != 1 && result < kMemoryLineBytes) return std::nullopt;
    char buf[16];
    std::snprintf(buf, sizeof buf, "%06lX  ", static_cast<unsigned long>(address));
    std::string line = buf;
    for (int i = 0; i < kMemoryLineBytes; ++i) {
        std::snprintf(buf, sizeof buf, " %02X", result == 1 ? block[0] : block[i]);
        line += buf;
    }
    return line;
}

std::vector<std::string> nodeValueLines(const std::int16_t* values, int count) {
    std::vector<std::string> lines;
    for (int i = 0; i < count; ++i) {
        // The node keeps the value in an unsigned 16-bit word; all ones means "no value".
        const unsigned v = static_cast<std::uint16_t>(values[i]);
        if (v == 0xFFFFu) continue;
        // One count is two seconds: 15 shows as "30 s" and 0xFFFE as "131068 s". The number shown
        // is the index, so nodes left out leave holes in the numbering.
        if (v == 0)
            lines.push_back(
                platform::filledText(OLK_TEXT("Messages", "Node %1:\tALARM"), {std::to_string(i)}));
        else
            lines.push_back(platform::filledText(OLK_TEXT("Messages", "Node %1:\t%2 s"),
                                                 {std::to_string(i), std::to_string(2 * v)}));
    }
    return lines;
}

} // namespace olk::diagcore
