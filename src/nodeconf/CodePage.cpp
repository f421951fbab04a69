/*
 * Converts between single-byte record texts and UTF-8, one character at a time. Bytes go through
 * codePageCharacter and appendUtf8; the way back goes through decodeUtf8 and codePageByte and
 * stops at the first character that fails. Both directions use the same table for 0x80..0x9F and
 * take all other bytes as their own character number, so they stay inverse to each other.
 */
#include "nodeconf/CodePage.h"

#include <array>
#include <cstdint>

namespace olk::nodeconf {
namespace {

constexpr unsigned char kUpperStart = 0x80;
constexpr unsigned char kUpperEnd = 0xA0;

// 0x80..0x9F; the rest of the code page is Latin-1, byte = character.
constexpr std::array<char32_t, kUpperEnd - kUpperStart> kUpper = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, // 80..87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F, // 88..8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 90..97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178, // 98..9F
};

void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        // Every character of the code page lies in the Basic Multilingual Plane.
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// Decodes one UTF-8 sequence at text[i]; returns its length, 0 for a broken sequence.
std::size_t decodeUtf8(std::string_view text, std::size_t i, char32_t& c) {
    // Reads text[i] without a check, so i must lie inside the text. The euro sign E2 82 AC starts
    // with 2 from the lead byte, becomes 0x82 and then 0x20AC.
    const auto lead = static_cast<unsigned char>(text[i]);
    std::size_t length = 0;
    char32_t smallest = 0;
    if (lead < 0x80) {
        c = lead;
        return 1;
    } else if ((lead & 0xE0) == 0xC0) {
        length = 2, c = lead & 0x1F, smallest = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, c = lead & 0x0F, smallest = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, c = lead & 0x07, smallest = 0x10000;
    } else {
        return 0;
    }
    // Checked before the loop so that a sequence cut off at the end is not read past it.
    if (i + length > text.size()) return 0;
    for (std::size_t k = 1; k < length; ++k) {
        const auto b = static_cast<unsigned char>(text[i + k]);
        if ((b & 0xC0) != 0x80) return 0;
        c = (c << 6) | (b & 0x3F);
    }
    // `smallest` refuses overlong forms: C0 80 decodes to 0, below the 0x80 a two-byte sequence
    // must reach. Surrogates and numbers above 0x10FFFF are no characters either.
    if (c < smallest || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return 0;
    return length;
}

} // namespace

char32_t codePageCharacter(unsigned char byte) {
    if (byte >= kUpperStart && byte < kUpperEnd) return kUpper[byte - kUpperStart];
    return byte;
}

bool codePageByte(char32_t character, unsigned char& byte) {
    // Characters 0x80..0x9F fall through to the table search: 0x81 is found there as itself, while
    // 0x80 is not, because that byte means the euro sign.
    if (character < kUpperStart || (character >= kUpperEnd && character <= 0xFF)) {
        byte = static_cast<unsigned char>(character);
        return true;
    }
    for (std::size_t i = 0; i < kUpper.size(); ++i)
        if (kUpper[i] == character) {
            byte = static_cast<unsigned char>(kUpperStart + i);
            return true;
        }
    return false;
}

std::string recordTextToUtf8(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    for (const char b : bytes)
        appendUtf8(out, codePageCharacter(static_cast<unsigned char>(b)));
    return out;
}

bool utf8ToRecordText(std::string_view text, std::string& bytes, std::string* refused) {
    // Cleared before reading, so `text` must not be a view of `bytes`. `refused` is written only
    // on failure.
    bytes.clear();
    for (std::size_t i = 0; i < text.size();) {
        char32_t c = 0;
        const std::size_t length = decodeUtf8(text, i, c);
        unsigned char byte = 0;
        if (length == 0 || !codePageByte(c, byte)) {
            if (refused) *refused = length == 0 ? std::string() : std::string(text.substr(i, length));
            return false;
        }
        bytes += static_cast<char>(byte);
        i += length;
    }
    return true;
}

bool fitsCodePage(std::string_view text) {
    std::string bytes;
    return utf8ToRecordText(text, bytes);
}

bool isControlByte(unsigned char byte) {
    const char32_t c = codePageCharacter(byte);
    // The test is on the character, not the byte: 0x80 is the euro sign and passes as printable,
    // while 0x81 maps to itself and counts as control.
    return c < 0x20 || (c >= 0x7F && c < kUpperEnd);
}

} // namespace olk::nodeconf
