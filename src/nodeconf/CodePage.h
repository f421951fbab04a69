#pragma once

#include <string>
#include <string_view>

namespace olk::nodeconf {

/// A record's texts (network name, SMS messages, telephone numbers) are single bytes in the node's
/// code page, Windows-1252; everything that shows or takes them uses these conversions. The five
/// bytes the code page leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) stand for the control
/// characters of the same numbers, so that every byte survives a round trip.

/// The character a byte of a record text stands for.
char32_t codePageCharacter(unsigned char byte);
/// The byte that stands for a character; false when the code page cannot hold it.
bool codePageByte(char32_t character, unsigned char& byte);

/// A record text's bytes as UTF-8.
std::string recordTextToUtf8(std::string_view bytes);

/// UTF-8 text as a record text's bytes, one byte per character. False when the text holds a
/// character the code page cannot hold (or is not UTF-8); `refused` then gets that character as
/// UTF-8 (or "" for a broken sequence), and `bytes` the bytes before it.
bool utf8ToRecordText(std::string_view text, std::string& bytes, std::string* refused = nullptr);

/// True when every character of the UTF-8 text has a byte in the code page.
bool fitsCodePage(std::string_view text);

/// True for a byte that stands for a control character (C0, DEL or one of the five undefined
/// bytes): the command line writes these as escapes so that a text stays on one line.
bool isControlByte(unsigned char byte);

} // namespace olk::nodeconf
