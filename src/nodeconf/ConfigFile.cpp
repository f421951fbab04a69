/*
 * Turns a NodeConfig into lines of sixteen hex digits, an eight-digit tag and an eight-digit
 * value, and back. Saving checks the record with fitsTheFile(), marks the text incomplete, writes
 * the body through LineWriter and rewrites the marker last. Loading draws characters from a
 * TextSource over a string, stream or descriptor, lets LineReader make lines of them, checks
 * signature, marker and version in load(), then fills the record in readBody(). writeBody() and
 * readBody() must follow the same order, because fields are found by position and tags mostly
 * confirm it. Format errors travel as FileFormatError and are turned into return codes before they
 * leave.
 */
#include "nodeconf/ConfigFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <istream>
#include <ostream>
#include <sstream>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "nodeconf/ConnectionOps.h"
#include "platform/AtomicFile.h"
#include "platform/UiText.h"

namespace olk::nodeconf {
namespace {

// Raised by the line reader and writer, caught at the entry points; `code` is the small number
// that "Error %1 whilst loading .OLC file." shows.
struct FileFormatError {
    int code;
};

// The small codes in words, for the line under "Error %1 whilst loading .OLC file.".
const char* fileFormatReason(int code) {
    switch (code) {
    case -1:
        return OLK_TEXT("Messages",
                        "The file ends before the configuration does, or a line of it cannot be read.");
    // Raised for an unexpected tag in expect(), a name length above 5, and a connection or route
    // count outside its table. The other counts have codes of their own.
    case -2:
        return OLK_TEXT(
            "Messages",
            "A line holds another entry than the one that belongs there, or a count or length that is too "
            "large.");
    case -6:
        return OLK_TEXT("Messages", "The entries of the Connection table are not numbered in order.");
    case -7:
        return OLK_TEXT("Messages", "The entries of a Routing table are not numbered in order.");
    case -8:
        return OLK_TEXT("Messages",
                        "The texts of a table of messages or telephone numbers are not numbered in order.");
    case -9:
        return OLK_TEXT("Messages", "A message or telephone number is longer than it may be.");
    case -11:
        return OLK_TEXT("Messages", "The entries of the SMS alert table are not numbered in order.");
    case -21:
        return OLK_TEXT("Messages", "The entries of the Dialup Connection table are not numbered in order.");
    case 51:
        return OLK_TEXT("Messages", "The SMS message table does not hold 32 messages.");
    case 61:
        return OLK_TEXT("Messages", "The SMS telephone number table does not hold 32 numbers.");
    case 71:
        return OLK_TEXT("Messages", "The file holds more SMS alerts than a node can keep.");
    case 81:
        return OLK_TEXT("Messages", "The Dialup telephone number table does not hold 32 numbers.");
    case 91:
        return OLK_TEXT("Messages", "The file holds more Dialup Connections than a node can keep.");
    default:
        return OLK_TEXT("Messages", "The file is damaged.");
    }
}

// Tags are not unique across the file: 0xB001 is both kTagRedialAttempts and the first text chunk
// of kMessages. A line therefore has its meaning from its place in the sequence, and a tag alone
// does not identify a field.
constexpr std::uint32_t kTagSignature = 0x00000000;
constexpr std::uint32_t kTagComplete = 0x80000000;
constexpr std::uint32_t kTagVersion = 0x88888888;
constexpr std::uint32_t kTagNameLength = 0x8000;
constexpr std::uint32_t kTagName1 = 0x8001;
constexpr std::uint32_t kTagName2 = 0x8002;
constexpr std::uint32_t kTagNodeNumber = 0x02;
constexpr std::uint32_t kTagChannel = 0x03;
constexpr std::uint32_t kTagTransmitPower = 0x04;
constexpr std::uint32_t kTagMaxRetries = 0x05;
constexpr std::uint32_t kTagTransmitInterval = 0x06;
constexpr std::uint32_t kTagAlarmDelay = 0x07;
constexpr std::uint32_t kTagPreTransmit = 0x08;
constexpr std::uint32_t kTagLowPowerReceiver = 0x09;
constexpr std::uint32_t kTagInterfaceFlags = 0x0A;
constexpr std::uint32_t kTagHighway = 0x9000;
constexpr std::uint32_t kTagConnectionCount = 0xA000;
constexpr std::uint32_t kTagConnectionIndex = 0xA100;
constexpr std::uint32_t kTagConnectionOrigin = 0xA001;
constexpr std::uint32_t kTagConnectionDest = 0xA002;
constexpr std::uint32_t kTagConnectionFlags = 0xA003;
constexpr std::uint32_t kTagConnectionAux = 0xA004;
constexpr std::uint32_t kTagConnectionThreshold = 0xA005;
constexpr std::uint32_t kTagConnectionMode = 0xA006;
constexpr std::uint32_t kTagMessageCount = 0x13000;
constexpr std::uint32_t kTagSmsNumberCount = 0x14000;
constexpr std::uint32_t kTagAlertCount = 0x15000;
constexpr std::uint32_t kTagDialupNumberCount = 0x16000;
constexpr std::uint32_t kTagDialupCount = 0x17000;
constexpr std::uint32_t kTagAlertIndex = 0xD000;
constexpr std::uint32_t kTagRedialAttempts = 0xB001;
constexpr std::uint32_t kTagRedialInterval = 0xB002;
constexpr std::uint32_t kTagDialupIndex = 0xF000;
constexpr std::uint32_t kTagEnd = 0x7FFFFFFF;

// Value of the kTagComplete line while a save is under way. load() accepts 0 there and nothing
// else, so a file whose save stopped halfway is refused.
constexpr std::uint32_t kIncomplete = 0xFFFFFFFF;
// Written as the count of each string table and demanded by readStringTable(). The array
// dimensions must agree with it, because the loops on both sides run over the arrays and not over
// this number.
constexpr int kStringTableSize = 32;

// Content gates of the reader, on the file's version as a signed number.
constexpr std::int32_t kVersionInterfaceFlags = 0x02030039;
// The gates are independent thresholds and not steps in file order. A file of version 1250 has the
// dialup tables but no redial values, although the redial lines come first where both exist. Since
// the comparison is signed, a version with its top bit set is negative and passes none of them.
constexpr std::int32_t kVersionConnectionMode = 1027;
constexpr std::int32_t kVersionSmsTables = 1200;
constexpr std::int32_t kVersionDialupTables = 1241;
constexpr std::int32_t kVersionRedial = 1302;

// Tags of one table of texts: countTag opens the table, headerTag carries the number of a text,
// and the text's chunks count up from chunkBase + 1. For kMessages the chunks of one text are
// 0xB001, 0xB002 and so on, starting again with the next text.
struct StringTable {
    std::uint32_t countTag;
    std::uint32_t headerTag;
    std::uint32_t chunkBase;
};
constexpr StringTable kMessages{kTagMessageCount, 0xB100, 0xB000};
constexpr StringTable kSmsNumbers{kTagSmsNumberCount, 0xC100, 0xC000};
constexpr StringTable kDialupNumbers{kTagDialupNumberCount, 0xE100, 0xE000};

// Table 1 is the primary and 2 the secondary one, giving 0x11000 and 0x12000.
constexpr std::uint32_t routeCountTag(int table) {
    return 0x10000u + (static_cast<unsigned>(table) << 12);
}
// Tag of the line that numbers a route, 0x11100 or 0x12100; the route's value follows under this
// tag plus one.
constexpr std::uint32_t routeIndexTag(int table) {
    return (static_cast<unsigned>(table) << 12) + 0x10100u;
}

// The first byte becomes the highest, whatever the machine's byte order, so the hex digits read in
// the order of the bytes: {0x01, 0x43, 0x02, 0x03} is written as 01430203. splitWord() is the
// exact inverse.
constexpr std::uint32_t byteWord(const std::uint8_t* b) {
    return (std::uint32_t{b[0]} << 24) | (std::uint32_t{b[1]} << 16) | (std::uint32_t{b[2]} << 8) | b[3];
}
void splitWord(std::uint32_t w, std::uint8_t* b) {
    b[0] = static_cast<std::uint8_t>(w >> 24);
    b[1] = static_cast<std::uint8_t>(w >> 16);
    b[2] = static_cast<std::uint8_t>(w >> 8);
    b[3] = static_cast<std::uint8_t>(w);
}
// Signed fields keep their bit pattern: -1 is written as FFFFFFFF and s32() makes it -1 again.
constexpr std::uint32_t u32(std::int32_t v) {
    return static_cast<std::uint32_t>(v);
}
constexpr std::int32_t s32(std::uint32_t v) {
    return static_cast<std::int32_t>(v);
}

// ---------------------------------------------------------------------------------------------
// Writer

class LineWriter {
  public:
    explicit LineWriter(std::ostream& out) : out_(out) {}

    // The digits are fixed width and the line end is CR CR LF, so a line is kConfigLineBytes long
    // for whatever tag and value. saveConfig() and saveConfigFile() rely on that when they
    // overwrite the marker in place. TextSource drops the CRs on reading.
    void line(std::uint32_t tag, std::uint32_t value) {
        char text[kConfigLineBytes + 1];
        std::snprintf(text, sizeof text, "%08X%08X\r\r\n", static_cast<unsigned>(tag),
                      static_cast<unsigned>(value));
        out_.write(text, kConfigLineBytes);
        // Checked after each line, so a full disk or a failed stream stops the save at once;
        // saveConfig() catches this and returns -1.
        if (!out_) throw FileFormatError{-1};
    }
    void bytes(std::uint32_t tag, const std::uint8_t* fourBytes) { line(tag, byteWord(fourBytes)); }

    // fieldSize bounds the search for the terminator, so a field without one is not read past its
    // end.
    void string(const StringTable& table, int index, const char* text, std::size_t fieldSize) {
        line(table.headerTag, static_cast<std::uint32_t>(index));
        const std::size_t n = ::strnlen(text, fieldSize);
        // The characters and their terminating zero, in groups of four, the last padded with zeros.
        std::uint32_t chunkTag = table.chunkBase + 1;
        // The loop runs while pos <= n, not < n, so that the terminator is written too. "ABC"
        // takes one chunk, 41424300; "ABCD" takes two, 41424344 and 00000000; an empty text takes
        // one chunk of zeros. readString() stops at that zero and would run into the next line's
        // tag without it.
        for (std::size_t pos = 0; pos <= n; pos += 4) {
            std::uint8_t b[4] = {};
            for (std::size_t k = 0; k < 4 && pos + k < n; ++k)
                b[k] = static_cast<std::uint8_t>(text[pos + k]);
            bytes(chunkTag++, b);
        }
    }

  private:
    std::ostream& out_;
};

template <std::size_t Count, std::size_t Size> bool textsFit(const char (&table)[Count][Size]) {
    // strnlen() gives Size when no zero lies within the field, which is the one case refused here;
    // a text of Size - 1 characters still fits.
    for (const auto& t : table)
        if (::strnlen(t, Size) > Size - 1) return false;
    return true;
}

// What the reader would refuse must not be written: a count outside its table, a name longer
// than the name lines' length allows, a text without room for its terminator.
bool fitsTheFile(const NodeConfig& c) {
    // Rejects negative counts as well as large ones. writeBody() uses the counts as loop limits
    // over the fixed arrays without checking them again, so this has to run before it.
    auto within = [](std::int32_t v, int limit) { return v >= 0 && v <= limit; };
    return within(c.connectionCount, kMaxConnections) && within(c.primaryRouteCount, kMaxRoutes) &&
           within(c.secondaryRouteCount, kMaxRoutes) && within(c.alertCount, kMaxAlerts) &&
           within(c.dialupCount, kMaxDialups) && ::strnlen(c.networkName, sizeof c.networkName) <= 5 &&
           textsFit(c.smsMessages) && textsFit(c.smsNumbers) && textsFit(c.dialupNumbers);
}

// Expects a record that passed fitsTheFile(). Any line added, dropped or moved here needs the same
// change in readBody(), with a version gate if older files are to stay readable.
void writeBody(const NodeConfig& c, LineWriter& w) {
    std::uint8_t name[8];
    std::memcpy(name, c.networkName, sizeof name);
    // The length goes ahead of the eight name bytes, which are written as they stand, including
    // what follows the terminator. The reader uses the length to cut that off.
    w.line(kTagNameLength, static_cast<std::uint32_t>(::strnlen(c.networkName, sizeof c.networkName)));
    w.bytes(kTagName1, name);
    w.bytes(kTagName2, name + 4);
    w.line(kTagNodeNumber, u32(c.nodeNumber));
    w.line(kTagChannel, u32(c.channel));
    w.line(kTagTransmitPower, u32(c.transmitPower));
    w.line(kTagMaxRetries, u32(c.maxRetries));
    w.line(kTagTransmitInterval, u32(c.transmitInterval));
    w.line(kTagAlarmDelay, u32(c.alarmDelay));
    w.line(kTagPreTransmit, u32(c.preTransmitOnTime));
    w.line(kTagLowPowerReceiver, u32(c.lowPowerReceiver));
    w.line(kTagInterfaceFlags, c.interfaceFlags);
    // Four one-byte settings share one word in the order encoding, data bits, parity, check;
    // readBody() takes them apart by the same positions.
    const std::uint8_t highway[4] = {static_cast<std::uint8_t>(c.highwayEncoding), c.highwayDataBits,
                                     static_cast<std::uint8_t>(c.highwayParity), c.highwayCheckParity};
    w.bytes(kTagHighway, highway);

    w.line(kTagConnectionCount, u32(c.connectionCount));
    for (int i = 1; i <= c.connectionCount; ++i) {
        const ConnectionEntry& e = c.connections[i - 1];
        // An endpoint packs into one word as node, type, card, channel. buildConnection() hands
        // the bytes to makeConnection() in this order, so the order is part of the format.
        const std::uint8_t origin[4] = {e.originNode, static_cast<std::uint8_t>(e.originType), e.originCard,
                                        e.originChannel};
        const std::uint8_t dest[4] = {e.destNode, static_cast<std::uint8_t>(e.destType), e.destCard,
                                      e.destChannel};
        w.line(kTagConnectionIndex, static_cast<std::uint32_t>(i));
        w.bytes(kTagConnectionOrigin, origin);
        w.bytes(kTagConnectionDest, dest);
        w.line(kTagConnectionFlags, e.flags);
        w.line(kTagConnectionAux, e.auxValue);
        w.line(kTagConnectionThreshold, e.threshold);
        w.line(kTagConnectionMode, e.mode);
    }

    const RouteEntry* tables[2] = {c.primaryRoutes, c.secondaryRoutes};
    const std::int32_t counts[2] = {c.primaryRouteCount, c.secondaryRouteCount};
    for (int t = 1; t <= 2; ++t) {
        w.line(routeCountTag(t), u32(counts[t - 1]));
        // Entry numbers start at 1 in the file while the arrays start at 0, hence the i - 1 here
        // and in the other tables.
        for (int i = 1; i <= counts[t - 1]; ++i) {
            w.line(routeIndexTag(t), static_cast<std::uint32_t>(i));
            w.line(routeIndexTag(t) + 1, tables[t - 1][i - 1]);
        }
    }

    // The string tables are written whole, unused texts included, since the reader accepts no
    // other count than 32.
    w.line(kMessages.countTag, kStringTableSize);
    for (int i = 1; i <= kSmsMessageCount; ++i)
        w.string(kMessages, i, c.smsMessages[i - 1], sizeof c.smsMessages[0]);
    w.line(kSmsNumbers.countTag, kStringTableSize);
    for (int i = 1; i <= kSmsNumberCount; ++i)
        w.string(kSmsNumbers, i, c.smsNumbers[i - 1], sizeof c.smsNumbers[0]);

    w.line(kTagAlertCount, u32(c.alertCount));
    for (int i = 1; i <= c.alertCount; ++i) {
        // The entry goes out as its bytes in memory, so the field order, padding and size of
        // AlertEntry are the file format. Six words cover 24 bytes, which the struct has to
        // supply.
        std::uint8_t b[sizeof(AlertEntry)];
        std::memcpy(b, &c.alerts[i - 1], sizeof b);
        w.line(kTagAlertIndex, static_cast<std::uint32_t>(i));
        for (int k = 0; k < 6; ++k)
            w.bytes(kTagAlertIndex + 1 + k, b + 4 * k);
    }

    // The redial values stand between the alerts and the dialup numbers, and readBody() expects
    // them there from version 1302 on.
    w.line(kTagRedialAttempts, u32(c.redialAttempts));
    w.line(kTagRedialInterval, u32(c.redialInterval));

    w.line(kDialupNumbers.countTag, kStringTableSize);
    for (int i = 1; i <= kDialupNumberCount; ++i)
        w.string(kDialupNumbers, i, c.dialupNumbers[i - 1], sizeof c.dialupNumbers[0]);

    w.line(kTagDialupCount, u32(c.dialupCount));
    for (int i = 1; i <= c.dialupCount; ++i) {
        // Seven words are 28 bytes: 20 from the connection and 8 of what follows it. The size of
        // DialupConnection must therefore stay 20.
        std::uint8_t b[sizeof(DialupConnection) + 8];
        std::memcpy(b, &c.dialups[i - 1], sizeof(DialupConnection));
        // Words 6 and 7 hold the first eight bytes of the next slot; behind the last slot come the
        // two redial values. Readers ignore them, but the format has seven words per connection.
        if (i < kMaxDialups) {
            // With i counted from 1, index i is already the next slot. For the last slot that
            // index would lie outside the array, which is why it has a branch of its own.
            std::memcpy(b + sizeof(DialupConnection), &c.dialups[i], 8);
        } else {
            // These copies are laid out lowest byte first, unlike the redial lines above: 3
            // attempts appear as 03000000 here and as 00000003 there.
            const std::uint32_t tail[2] = {u32(c.redialAttempts), u32(c.redialInterval)};
            for (int k = 0; k < 2; ++k)
                for (int j = 0; j < 4; ++j)
                    b[sizeof(DialupConnection) + 4 * k + j] = static_cast<std::uint8_t>(tail[k] >> (8 * j));
        }
        w.line(kTagDialupIndex, static_cast<std::uint32_t>(i));
        for (int k = 0; k < 7; ++k)
            w.bytes(kTagDialupIndex + 1 + k, b + 4 * k);
    }

    // load() demands exactly this line, tag and value 0, after the body; a file cut off just
    // before it is refused.
    w.line(kTagEnd, 0);
}

// ---------------------------------------------------------------------------------------------
// Reader

constexpr int kEnd = -1;
// Ctrl-Z, the end-of-file character of DOS text files.
constexpr int kCtrlZ = 0x1A;
// A written line is 19 bytes; line-end conversions may add a few CR bytes, never this many. A
// longer line is not one of ours, and reading it to its end could take for ever (/dev/zero).
constexpr int kLongestLineBytes = 64;
// Size of one read from a descriptor. Lines may straddle two reads, because characters are handed
// out singly and refill() runs whenever the buffer is used up.
constexpr std::size_t kReadChunkBytes = 4096;

// The bytes as a text-mode stream shows them: no CR at all, and nothing after a Ctrl-Z. Each line
// is bounded: past kLongestLineBytes bytes (CR bytes included) the source ends as at end of file.
class TextSource {
  public:
    explicit TextSource(std::string_view bytes) : bytes_(bytes) {}
    explicit TextSource(std::istream& in) : in_(&in) {}
    explicit TextSource(int fd) : fd_(fd) {}

    /// Called at the start of every line.
    void beginLine() { lineBytes_ = 0; }

    // Gives the next character as 0 to 255, or kEnd. Once ended_ is set, by Ctrl-Z or an overlong
    // line, it stays set, and beginLine() does not clear it: what follows in the source is not
    // looked at.
    int get() {
        for (;;) {
            int c = raw();
            if (c == '\r') continue;
            if (c == kCtrlZ) ended_ = true;
            if (ended_) return kEnd;
            return c;
        }
    }

  private:
    int raw() {
        if (ended_) return kEnd;
        // CRs are counted here, before get() drops them, so an endless run of CRs ends too. The
        // 64th byte of a line is still delivered and the 65th ends the source. A good line needs
        // 17 bytes without its CRs, which leaves room for 47 of them.
        if (++lineBytes_ > kLongestLineBytes) {
            ended_ = true;
            return kEnd;
        }
        if (in_) {
            const int c = in_->get();
            return c == std::char_traits<char>::eof() ? kEnd : c & 0xFF;
        }
        // For a descriptor bytes_ starts out empty, so the first call already refills. For a
        // string fd_ is -1, and the end of bytes_ is the end of the source.
        if (fd_ >= 0 && pos_ >= bytes_.size() && !refill()) return kEnd;
        if (pos_ >= bytes_.size()) return kEnd;
        // Through unsigned char, so that a byte 0xFF arrives as 255 and is not mistaken for kEnd.
        return static_cast<unsigned char>(bytes_[pos_++]);
    }

    bool refill() {
        for (;;) {
            const ssize_t n = ::read(fd_, buffer_, sizeof buffer_);
            // A signal that interrupts the read is not the end of the file, so the read is
            // repeated.
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) return false; // a read error ends the file like its end does
            // bytes_ now points into this object's own buffer_. A copy of the object would keep
            // pointing into the first one's buffer, so it is passed by reference.
            bytes_ = std::string_view(buffer_, static_cast<std::size_t>(n));
            pos_ = 0;
            return true;
        }
    }

    std::string_view bytes_;
    std::size_t pos_ = 0;
    std::istream* in_ = nullptr;
    int fd_ = -1;
    char buffer_[kReadChunkBytes];
    int lineBytes_ = 0;
    bool ended_ = false;
};

// Takes both letter cases although the writer uses capitals; kEnd and line ends give -1 like other
// characters that are not digits.
int hexValue(int c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

class LineReader {
  public:
    explicit LineReader(TextSource& source) : src_(source) {}

    /// One line: sixteen digits and a line end. On failure the rest of the physical line is
    /// skipped, so that a reader that goes on (inside a group) stays on line boundaries.
    bool read(std::uint32_t& tag, std::uint32_t& value) {
        src_.beginLine();
        std::uint64_t v = 0;
        for (int i = 0; i < 16; ++i) {
            const int c = src_.get();
            const int d = hexValue(c);
            if (d < 0) {
                skipRestOfLine(c);
                return false;
            }
            // Sixteen digits fill the 64 bits exactly, the tag in the upper half: 0000000200000007
            // is tag 2, value 7. On failure neither output is touched.
            v = (v << 4) | static_cast<unsigned>(d);
        }
        const int c = src_.get();
        if (c != '\n') {
            skipRestOfLine(c);
            return false;
        }
        tag = static_cast<std::uint32_t>(v >> 32);
        value = static_cast<std::uint32_t>(v);
        return true;
    }

    /// A line whose tag must be `tag`: -1 when unreadable, -2 on another tag.
    std::uint32_t expect(std::uint32_t tag) {
        std::uint32_t t = 0, v = 0;
        if (!read(t, v)) throw FileFormatError{-1};
        if (t != tag) throw FileFormatError{-2};
        return v;
    }

    /// A line read without a tag comparison; an unreadable one reads as 0 and does not stop the
    /// reader, but marks the file as damaged.
    std::uint32_t loose() {
        std::uint32_t t = 0, v = 0;
        if (read(t, v)) return v;
        damaged_ = true;
        return 0;
    }

    /// True once a line read with loose() could not be read: its value was lost.
    bool damaged() const { return damaged_; }

  private:
    void skipRestOfLine(int c) {
        // Begins with the character already taken. If a short line stopped at its own line feed,
        // nothing more is read; otherwise the next line would be lost with it.
        while (c != '\n' && c != kEnd)
            c = src_.get();
    }

    TextSource& src_;
    bool damaged_ = false;
};

// The entry is built with the connection rules; bytes they refuse leave it all-zero (invalid).
void buildConnection(ConnectionEntry& e, std::uint32_t originWord, std::uint32_t destWord) {
    std::uint8_t o[4], d[4];
    splitWord(originWord, o);
    splitWord(destWord, d);
    (void)makeConnection(e, o[0], static_cast<char>(o[1]), o[2], o[3], d[0], static_cast<char>(d[1]), d[2],
                         d[3]);
}

/// A count line whose value must lie in 0..limit (a count outside its table cannot be held).
std::int32_t readCount(LineReader& r, std::uint32_t tag, int limit, int code) {
    // The value is compared as signed, so FFFFFFFF counts as -1 and is refused.
    const std::int32_t n = s32(r.expect(tag));
    if (n < 0 || n > limit) throw FileFormatError{code};
    return n;
}

// `longest` excludes the terminator, so `out` needs longest + 1 bytes; readStringTable() passes
// Size - 1.
void readString(LineReader& r, const StringTable& table, int index, char* out, std::size_t longest) {
    if (r.expect(table.headerTag) != static_cast<std::uint32_t>(index)) throw FileFormatError{-8};
    std::size_t len = 0;
    for (std::uint32_t chunkTag = table.chunkBase + 1;; ++chunkTag) {
        std::uint8_t b[4];
        splitWord(r.expect(chunkTag), b);
        for (int k = 0; k < 4; ++k) {
            // The first zero ends the text, and the remaining bytes of that chunk are ignored. A
            // text whose length is a multiple of four finds its zero in a further chunk.
            if (b[k] == 0) {
                out[len] = 0;
                return;
            }
            // Tested before the character is stored, so len is at most `longest` and the
            // terminator still has its place. A text of exactly `longest` characters is accepted.
            if (len >= longest) throw FileFormatError{-9};
            out[len++] = static_cast<char>(b[k]);
        }
        if (chunkTag == 0xFFFFFFFFu) throw FileFormatError{-2};
    }
}

template <std::size_t Count, std::size_t Size>
void readStringTable(LineReader& r, const StringTable& table, char (&texts)[Count][Size], int countCode,
                     bool looseCount) {
    // With looseCount the tag is not compared and an unreadable line counts as 0, so it ends in
    // countCode instead of -1.
    const std::uint32_t count = looseCount ? r.loose() : r.expect(table.countTag);
    if (count != kStringTableSize) throw FileFormatError{countCode};
    for (std::size_t i = 1; i <= Count; ++i)
        readString(r, table, static_cast<int>(i), texts[i - 1], Size - 1);
}

// `c` must be freshly reset, as load() does: what a file's version lacks is skipped here and keeps
// its default. Header fields are read strictly with expect(), the entries of numbered tables
// loosely with their numbers as the check.
void readBody(LineReader& r, NodeConfig& c, std::int32_t version) {
    const std::uint32_t nameLength = r.expect(kTagNameLength);
    // Five is also the limit that fitsTheFile() sets on saving. With length 3 and the bytes
    // "ABCDE" the name becomes "ABC".
    if (nameLength > 5) throw FileFormatError{-2};
    std::uint8_t name[8];
    splitWord(r.expect(kTagName1), name);
    splitWord(r.expect(kTagName2), name + 4);
    // Only the first nameLength characters are the name (up to a zero among them); what follows is
    // cleared, so that the record holds nothing a save would not write back the same way.
    std::memcpy(c.networkName, name, ::strnlen(reinterpret_cast<const char*>(name), nameLength));
    c.nodeNumber = s32(r.expect(kTagNodeNumber));
    c.channel = s32(r.expect(kTagChannel));
    c.transmitPower = s32(r.expect(kTagTransmitPower));
    c.maxRetries = s32(r.expect(kTagMaxRetries));
    c.transmitInterval = s32(r.expect(kTagTransmitInterval));
    c.alarmDelay = s32(r.expect(kTagAlarmDelay));
    c.preTransmitOnTime = s32(r.expect(kTagPreTransmit));
    c.lowPowerReceiver = s32(r.expect(kTagLowPowerReceiver));
    if (version >= kVersionInterfaceFlags) c.interfaceFlags = r.expect(kTagInterfaceFlags);
    std::uint8_t highway[4];
    splitWord(r.expect(kTagHighway), highway);
    c.highwayEncoding = static_cast<char>(highway[0]);
    c.highwayDataBits = highway[1];
    c.highwayParity = static_cast<char>(highway[2]);
    c.highwayCheckParity = highway[3];

    c.connectionCount = readCount(r, kTagConnectionCount, kMaxConnections, -2);
    for (int i = 1; i <= c.connectionCount; ++i) {
        // The number catches lines that were lost or added: a missing line shifts the sequence,
        // and the next number no longer matches. An unreadable line reads as 0, which matches no
        // entry, since i starts at 1.
        if (r.loose() != static_cast<std::uint32_t>(i)) throw FileFormatError{-6};
        const std::uint32_t origin = r.loose();
        const std::uint32_t dest = r.loose();
        const std::uint32_t flags = r.loose();
        const std::uint32_t aux = r.loose();
        const std::uint32_t threshold = r.loose();
        // Older files have no mode line. Reading one regardless would swallow the next entry's
        // number.
        const std::uint32_t mode = version >= kVersionConnectionMode ? r.loose() : 0;
        ConnectionEntry& e = c.connections[i - 1];
        buildConnection(e, origin, dest);
        // Only these two bits are taken from the file; the others remain as makeConnection() left
        // them. Flags, auxValue, threshold and mode are stored even when the endpoints were
        // refused, so the entry has to be built first.
        e.flags |= static_cast<std::uint8_t>(flags & (StateChange | OnInterval));
        e.auxValue = aux;
        e.threshold = threshold;
        e.mode = static_cast<std::uint8_t>(mode);
    }

    RouteEntry* tables[2] = {c.primaryRoutes, c.secondaryRoutes};
    std::int32_t* counts[2] = {&c.primaryRouteCount, &c.secondaryRouteCount};
    for (int t = 1; t <= 2; ++t) {
        *counts[t - 1] = readCount(r, routeCountTag(t), kMaxRoutes, -2);
        for (int i = 1; i <= *counts[t - 1]; ++i) {
            if (r.loose() != static_cast<std::uint32_t>(i)) throw FileFormatError{-7};
            tables[t - 1][i - 1] = r.loose();
        }
    }

    // Files below this version go from the routes straight on to what the later gates allow.
    if (version >= kVersionSmsTables) {
        readStringTable(r, kMessages, c.smsMessages, 51, false);
        readStringTable(r, kSmsNumbers, c.smsNumbers, 61, false);
        c.alertCount = readCount(r, kTagAlertCount, kMaxAlerts, 71);
        for (int i = 1; i <= c.alertCount; ++i) {
            if (r.loose() != static_cast<std::uint32_t>(i)) throw FileFormatError{-11};
            std::uint8_t b[sizeof(AlertEntry)];
            for (int k = 0; k < 6; ++k)
                splitWord(r.loose(), b + 4 * k);
            std::memcpy(&c.alerts[i - 1], b, sizeof b);
        }
    }

    if (version >= kVersionRedial) {
        c.redialAttempts = s32(r.loose());
        c.redialInterval = s32(r.loose());
    }

    if (version >= kVersionDialupTables) {
        readStringTable(r, kDialupNumbers, c.dialupNumbers, 81, true);
        // Not readCount(), because that compares the tag with expect(); here the tag is ignored
        // and an out-of-range count gives 91.
        const std::int32_t n = s32(r.loose());
        if (n < 0 || n > kMaxDialups) throw FileFormatError{91};
        c.dialupCount = n;
        for (int i = 1; i <= n; ++i) {
            if (r.loose() != static_cast<std::uint32_t>(i)) throw FileFormatError{-21};
            std::uint8_t b[sizeof(DialupConnection)];
            for (int k = 0; k < 5; ++k)
                splitWord(r.loose(), b + 4 * k);
            // Words 6 and 7 are dropped but must be read to reach the next entry's number. If one
            // is unreadable, the file still counts as damaged.
            r.loose();
            r.loose();
            std::memcpy(&c.dialups[i - 1], b, sizeof b);
        }
    }
}

// The record is reset before the first line is read, so after a failure it holds defaults or a
// part of the file and not its earlier contents. Callers should use it only when the result is 0.
ErrorCode load(NodeConfig& c, TextSource& source) {
    c = NodeConfig{};
    LineReader r(source);
    std::uint32_t tag = 0, value = 0;
    if (!r.read(tag, value) || tag != kTagSignature) return kMissingSignature;
    if (value != kConfigSignature && value != kEarlierConfigSignature) return kIncorrectSignature;
    // Files with the earlier signature have no version line. Their version stays 0, which closes
    // all the gates in readBody().
    const bool current = value == kConfigSignature;
    if (!r.read(tag, value) || tag != kTagComplete || value != 0) return kIncompleteFile;
    std::int32_t version = 0;
    if (current) {
        if (!r.read(tag, value) || tag != kTagVersion) return kIncompleteFile;
        version = s32(value);
    }
    try {
        readBody(r, c, version);
    } catch (const FileFormatError& e) {
        // The message buffer receives the number on the first line and the reason on the second;
        // kMessageBufferCode tells the caller to look there.
        setMessageBuffer(platform::filledText(OLK_TEXT("Messages", "Error %1 whilst loading .OLC file."),
                                              {std::to_string(e.code)}) +
                         "\n" + platform::uiText(fileFormatReason(e.code)));
        return kMessageBufferCode;
    }
    // Reading stops after this line, so whatever follows it in the source is not examined.
    if (!r.read(tag, value) || tag != kTagEnd || value != 0) return kUnexpectedEndOfFile;
    // A value lost inside a group must not pass as 0: such a file did not arrive whole.
    if (r.damaged()) return kUnexpectedEndOfFile;
    return 0;
}

// ---------------------------------------------------------------------------------------------
// Files

} // namespace

// The stream must be seekable. Until the first two lines are rewritten at the end, the output says
// incomplete, so an interrupted save is recognised by load().
ErrorCode saveConfig(const NodeConfig& config, std::ostream& out) {
    if (!fitsTheFile(config)) return -1;
    try {
        // Remembered because the configuration need not start at offset 0 of the stream; the
        // rewrite goes back to this place.
        const std::ostream::pos_type start = out.tellp();
        LineWriter w(out);
        w.line(kTagSignature, kConfigSignature);
        w.line(kTagComplete, kIncomplete);
        w.line(kTagVersion, u32(kConfigFormatVersion));
        writeBody(config, w);
        out.flush();
        if (!out || start == std::ostream::pos_type(-1)) return -1;
        // Every line has the same length, so this replaces exactly the first two lines.
        out.seekp(start);
        w.line(kTagSignature, kConfigSignature);
        w.line(kTagComplete, 0);
        out.seekp(0, std::ios_base::end);
        out.flush();
        return out ? 0 : -1;
    } catch (const FileFormatError&) {
        return -1;
    }
}

std::string configFileText(const NodeConfig& config) {
    std::ostringstream out(std::ios_base::out | std::ios_base::binary);
    // An empty string means failure, which is unambiguous since a saved configuration has at least
    // its header lines.
    return saveConfig(config, out) == 0 ? out.str() : std::string();
}

ErrorCode loadConfig(NodeConfig& config, std::istream* in) {
    // A null stream leaves `config` untouched, unlike a failure inside load().
    if (!in) return kFileReadFailed;
    TextSource source(*in);
    return load(config, source);
}

ErrorCode loadConfig(NodeConfig& config, std::string_view bytes) {
    TextSource source(bytes);
    return load(config, source);
}

ErrorCode saveConfigFile(const std::string& path, const NodeConfig& config, int* systemError) {
    // Stays 0 when the record itself does not fit the format, so a caller can tell that from a
    // failed write.
    if (systemError) *systemError = 0;
    std::string text = configFileText(config);
    if (text.empty()) return kFileWriteFailed;

    // The marker line is written as "incomplete" first and completed only once everything else is
    // on disk, so even the temporary file never looks complete before it is.
    constexpr std::size_t kMarkerValueOffset = kConfigLineBytes + 8;
    // The marker is the second line, so its value starts at 19 + 8 = 27. These eight digits are
    // the zeros that saveConfig() put there; they are replaced by as many F digits and written
    // back by the callback below.
    const std::string complete = text.substr(kMarkerValueOffset, 8);
    text.replace(kMarkerValueOffset, 8, "FFFFFFFF");
    const bool ok = platform::replaceFileAtomically(path, text, [&](int fd) {
        return platform::writeAllAt(fd, complete, static_cast<long long>(kMarkerValueOffset)) &&
               ::fsync(fd) == 0;
    });
    // errno is fetched directly after the failed call, before something else can change it.
    if (!ok && systemError) *systemError = errno;
    return ok ? 0 : kFileWriteFailed;
}

ErrorCode loadConfigFile(const std::string& path, NodeConfig& config, int* systemError) {
    if (systemError) *systemError = 0;
    // Not blocking on the open: a named pipe without a writer reads as an empty file instead.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    // errno is saved at once, because the calls that follow may overwrite it.
    int error = fd < 0 ? errno : 0;
    struct stat st {};
    // A folder opens for reading here but has no bytes to give: it cannot be read as a file.
    if (fd >= 0 && ::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) error = EISDIR;
    if (error != 0) {
        if (fd >= 0) ::close(fd);
        if (systemError) *systemError = error;
        return kFileReadFailed;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    // The descriptor blocks again by now, so a pipe with a slow writer is waited for and not taken
    // as ended.
    TextSource source(fd);
    const ErrorCode code = load(config, source);
    ::close(fd);
    // A read error partway shows up here as a format or end-of-file code, with *systemError still
    // 0, since TextSource treats it like the end of the file.
    return code;
}

} // namespace olk::nodeconf
