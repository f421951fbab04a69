// The .olc writer and reader: exact bytes, string encoding, line ends, version gates, every result
// code of the reader, and the save that never replaces a good file with a broken one.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "nodeconf/ConfigFile.h"
#include "nodeconf/ErrorCode.h"
#include "support/TempFolder.h"
#include "support/TestConfigs.h"

namespace olk::nodeconf {
namespace {

namespace fs = std::filesystem;

// Builds node records, turns them into .olc text and checks that text, the record read back from
// it, or the result code of a deliberately damaged copy. Most reader tests run one path: a sample
// record goes through configFileText, parseLines cuts the text into tag and value pairs, the test
// changes some pairs, and render makes text again for loadConfig. Edits are placed by tag through
// indexOfTag, or by fixed index for the lines at the start, so the samples and the order of the
// file's groups must stay in step with the tests. The last group works on real files in a
// temporary folder and also checks the system error and what is left in the folder.
struct Line {
    // The first eight hex digits of a line. A tag is not unique in a file: 0xB001 marks both a
    // message chunk and the redial attempts, so position matters as well.
    std::uint32_t tag;
    // The last eight hex digits. Negative fields appear as their 32-bit pattern, for example -1 as
    // FFFFFFFF.
    std::uint32_t value;
};

// Works by position, not by looking for line ends, so it takes only text with the writer's 19-byte
// lines: 16 digits and CR CR LF. Text rendered with another line end would be cut in the wrong
// places.
std::vector<Line> parseLines(const std::string& text) {
    std::vector<Line> out;
    // A remainder shorter than one line is ignored, and empty text gives an empty vector. A caller
    // that expects output therefore has to check for it separately.
    for (std::size_t pos = 0; pos + kConfigLineBytes <= text.size(); pos += kConfigLineBytes) {
        // std::stoul throws when the eight characters do not begin with a number, so damaged text
        // is made after parsing and not passed through here.
        out.push_back({static_cast<std::uint32_t>(std::stoul(text.substr(pos, 8), nullptr, 16)),
                       static_cast<std::uint32_t>(std::stoul(text.substr(pos + 8, 8), nullptr, 16))});
    }
    return out;
}

// Pads both numbers to eight upper-case digits, the form the writer uses. Tag 2 with value 5
// becomes 0000000200000005.
std::string lineText(const Line& l) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%08X%08X", static_cast<unsigned>(l.tag), static_cast<unsigned>(l.value));
    return buf;
}

// With the default line end this is the inverse of parseLines, so byte offsets computed with
// kConfigLineBytes stay valid in the result. With another line end they do not.
std::string render(const std::vector<Line>& lines, const char* eol = "\r\r\n") {
    std::string out;
    for (const Line& l : lines)
        out += lineText(l) + eol;
    return out;
}

// The record of the worked example: NET1, node 5, one digital connection on interval.
NodeConfig exampleConfig() {
    // Value initialization clears the whole record, so the fields not set below are zero and the
    // bytes behind copied texts are too.
    NodeConfig c{};
    std::strcpy(c.networkName, "NET1");
    c.nodeNumber = 5;
    c.channel = 12;
    c.transmitPower = 500;
    c.maxRetries = 3;
    c.transmitInterval = 300;
    c.alarmDelay = 1800;
    c.preTransmitOnTime = -1;
    c.lowPowerReceiver = -1;
    c.highwayEncoding = 'R';
    c.highwayDataBits = 8;
    c.highwayParity = 'E';
    c.highwayCheckParity = 1;
    c.connectionCount = 1;
    ConnectionEntry& e = c.connections[0];
    // Valid and OnInterval together are the 0x82 seen in the 0xA003 line of the reference list.
    // The reader tests rely on both bits, because a rejected entry keeps only the second.
    e.flags = Valid | OnInterval;
    e.originType = 'd';
    e.originCard = 1;
    e.originChannel = 2;
    e.destNode = 7;
    e.destType = 'D';
    e.destCard = 1;
    e.destChannel = 1;
    e.threshold = 255;
    c.redialAttempts = -1;
    c.redialInterval = -1;
    return c;
}

// One entry in every table, so that every kind of group appears in the file.
NodeConfig smallTables() {
    NodeConfig c = exampleConfig();
    c.primaryRouteCount = 1;
    c.primaryRoutes[0] = 0x00070700;
    c.secondaryRouteCount = 1;
    c.secondaryRoutes[0] = 0x800A0A03;
    std::strcpy(c.smsMessages[0], "Tank high");
    std::strcpy(c.smsNumbers[0], "+44 1234-567.890");
    std::strcpy(c.dialupNumbers[2], "0123 456");
    c.alertCount = 1;
    AlertEntry& a = c.alerts[0];
    a.pointType = 'a';
    a.pointCard = 1;
    a.pointChannel = 2;
    a.condition = 'Q';
    a.limit = 500;
    a.hysteresis = 450;
    a.unit = 2;
    a.messagePage = 1;
    a.numberPage = 1;
    c.dialupCount = 1;
    DialupConnection& d = c.dialups[0];
    d.dialFlags = DialValid | OnStateChange | InPercent;
    d.dialThreshold = 5;
    d.dialInterval = 60;
    d.dialOriginType = 'a';
    d.dialOriginCard = 1;
    d.dialOriginChannel = 1;
    d.dialDestType = 'A';
    d.dialDestCard = 2;
    d.dialDestChannel = 3;
    d.dialNumber = 3;
    d.dialDestNode = 9;
    c.redialAttempts = 2;
    c.redialInterval = 120;
    return c;
}

// The derived fields are not in the file; a loaded record gets them back from the editor.
NodeConfig fileFieldsOnly(NodeConfig c) {
    // Works on a copy, so the caller's record keeps its derived values. Without this step,
    // comparing an original that has them set with a freshly loaded record would fail although the
    // file was read correctly.
    c.lastSmsNumber = c.lastSmsMessage = c.smsMessageBytes = c.lastDialupNumber = c.licensed = 0;
    return c;
}

// Searches from a given line because tags repeat. To reach the redial attempts, callers first find
// the alert count 0x15000 and search for 0xB001 from there, which skips the message chunks with
// the same tag.
std::size_t indexOfTag(const std::vector<Line>& lines, std::uint32_t tag, std::size_t from = 0) {
    for (std::size_t i = from; i < lines.size(); ++i)
        if (lines[i].tag == tag) return i;
    // This failure does not stop the test. The caller receives lines.size(), which is not the
    // index of a line.
    ADD_FAILURE() << "tag " << std::hex << tag << " not in file";
    return lines.size();
}

// The result code decides where the text is: kMessageBufferCode means the reader left it in
// messageBuffer(), and other codes, zero included, are put into words by errorText. The buffer is
// read straight after the load that filled it.
std::string loadMessage(const std::string& text, ErrorCode& code) {
    NodeConfig c{};
    code = loadConfig(c, text);
    return code == kMessageBufferCode ? messageBuffer() : errorText(code);
}

// What the reader reports for body code -1. A missing line and an unreadable one share this text,
// so tests for cut files and for bad digits both compare with it.
const char* const kCutMessage =
    "Error -1 whilst loading .OLC file.\nThe file ends before the configuration does, or "
    "a line of it cannot be read.";

TEST(ConfigFileWriter, exampleRecord_producesTheReferenceLines) {
    const std::string text = configFileText(exampleConfig());
    // The values can be traced from exampleConfig. NET1 is 4E455431 after its length 4, and power
    // 500 is 1F4. The highway settings R, 8, E and 1 pack into 52084501. The connection's origin
    // d, 1, 2 is 00640102, and its destination node 7, D, 1, 1 is 07440101.
    const char* expected[] = {
        "000000001F9E23C7", "8000000000000000", "8888888802040041", "0000800000000004", "000080014E455431",
        "0000800200000000", "0000000200000005", "000000030000000C", "00000004000001F4", "0000000500000003",
        "000000060000012C", "0000000700000708", "00000008FFFFFFFF", "00000009FFFFFFFF", "0000000A00000000",
        "0000900052084501", "0000A00000000001", "0000A10000000001", "0000A00100640102", "0000A00207440101",
        "0000A00300000082", "0000A00400000000", "0000A005000000FF", "0000A00600000000", "0001100000000000",
    };
    // Has to hold before the loop below, which takes three characters at offset 16 of each line
    // and would report confusing differences if the lines had another width.
    ASSERT_EQ(text.size() % kConfigLineBytes, 0u);
    for (std::size_t pos = 0; pos < text.size(); pos += kConfigLineBytes)
        ASSERT_EQ(text.substr(pos + 16, 3), "\r\r\n") << "line at byte " << pos;
    for (std::size_t i = 0; i < std::size(expected); ++i)
        EXPECT_EQ(text.substr(i * kConfigLineBytes, 16), expected[i]) << "line " << i + 1;
    // Besides the 25 lines compared above, the sum counts the secondary route count, three string
    // tables of 65 lines, the alert count, two redial lines, the dialup count and the end line,
    // 226 in all. An empty string still costs a header and one chunk, which gives 64 lines for 32
    // strings.
    const std::vector<Line> lines = parseLines(text);
    // After the secondary routes: 32 strings of each table (header + one chunk), the counts, redial,
    // and the end marker.
    EXPECT_EQ(lines.size(), 25u + 1 + (1 + 64) + (1 + 64) + 1 + 2 + (1 + 64) + 1 + 1);
    EXPECT_EQ(lineText(lines.back()), "7FFFFFFF00000000");
    // The inner search moves past the message table, whose chunks also use 0xB001. The value is
    // the example's redialAttempts of -1.
    EXPECT_EQ(lineText(lines[indexOfTag(lines, 0xB001, indexOfTag(lines, 0x15000))]), "0000B001FFFFFFFF");
}

// Strings are cut into groups of four bytes, first character in the highest byte, and the
// terminating zero is always written. ABC has room for it in its only chunk, while ABCD needs a
// second chunk that holds nothing but zeros. The network name differs: it has a length line and
// always two chunks.
TEST(ConfigFileWriter, stringsAndNames_encodeAsChunkLines) {
    struct Case {
        const char* text;
        std::vector<std::string> chunks;
    } cases[] = {
        {"", {"0000C00100000000"}},
        {"ABC", {"0000C00141424300"}},
        {"ABCD", {"0000C00141424344", "0000C00200000000"}},
        {"ABCDEFGHI", {"0000C00141424344", "0000C00245464748", "0000C00349000000"}},
    };
    for (const Case& k : cases) {
        NodeConfig c = exampleConfig();
        std::strcpy(c.smsNumbers[1], k.text);
        const std::vector<Line> lines = parseLines(configFileText(c));
        // The count line of the SMS numbers. Offsets from it are fixed, because number 1 is empty
        // in this record.
        const std::size_t count = indexOfTag(lines, 0x14000);
        // Number 1 is empty (header + one chunk); number 2 starts three lines later.
        ASSERT_EQ(lineText(lines[count + 3]), "0000C10000000002") << k.text;
        for (std::size_t i = 0; i < k.chunks.size(); ++i)
            EXPECT_EQ(lineText(lines[count + 4 + i]), k.chunks[i]) << k.text;
        // The header of number 3 must follow at once. This catches a surplus chunk, which
        // comparing the expected chunks alone would miss.
        EXPECT_EQ(lineText(lines[count + 4 + k.chunks.size()]), "0000C10000000003") << k.text;
    }

    struct NameCase {
        const char* name;
        const char* lines[3];
    } names[] = {
        {"", {"0000800000000000", "0000800100000000", "0000800200000000"}},
        {"ABCDE", {"0000800000000005", "0000800141424344", "0000800245000000"}},
    };
    for (const NameCase& k : names) {
        NodeConfig c = exampleConfig();
        // Copying an empty name over NET1 would only replace the N and leave E, T and 1 behind the
        // terminator. Clearing the field keeps those bytes from influencing the result.
        std::memset(c.networkName, 0, sizeof c.networkName);
        std::strcpy(c.networkName, k.name);
        const std::vector<Line> lines = parseLines(configFileText(c));
        // The name begins at line index 3, after the signature, the save marker and the version.
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(lineText(lines[3 + i]), k.lines[i]) << k.name;
    }
}

// These groups carry the bytes in record order, so numbers wider than a byte appear low byte
// first. That differs from the connection lines, where the value is written as an ordinary number:
// threshold 255 is 000000FF there.
TEST(ConfigFileWriter, alertAndDialupGroups_carryRecordBytesInOrder) {
    const std::vector<Line> lines = parseLines(configFileText(smallTables()));
    const std::size_t alert = indexOfTag(lines, 0xD000);
    // Bytes a, 1, 2, 'Q' then limit 500 and hysteresis 450 low byte first.
    EXPECT_EQ(lineText(lines[alert + 1]), "0000D00161010251");
    // Limit 500 is 0x01F4 and gives F4 01, and hysteresis 450 is 0x01C2 and gives C2 01.
    EXPECT_EQ(lineText(lines[alert + 2]), "0000D002F401C201");
    // Unit 2 comes first, then the two page numbers, both 1, and a zero byte.
    EXPECT_EQ(lineText(lines[alert + 4]), "0000D00402010100");

    const std::size_t dialup = indexOfTag(lines, 0xF000);
    // DialValid, OnStateChange and InPercent combine to 0x80000006, whose bytes in this order are
    // 06 00 00 80.
    EXPECT_EQ(lineText(lines[dialup + 1]), "0000F00106000080"); // flags, low byte first
    EXPECT_EQ(lineText(lines[dialup + 2]), "0000F00205003C00"); // threshold 5, interval 60
    // Words 6 and 7: the first eight bytes of the next (empty) slot.
    EXPECT_EQ(lineText(lines[dialup + 6]), "0000F00600000000");
    EXPECT_EQ(lineText(lines[dialup + 7]), "0000F00700000000");

    // With every slot used, the last group's words 6 and 7 are the redial values (9 and 600).
    const NodeConfig max = test::maximalConfig();
    const std::vector<Line> full = parseLines(configFileText(max));
    std::size_t last = indexOfTag(full, 0x17000);
    // With a full table the group header 0xF000 occurs 128 times, so the tag alone would stop at
    // the first group. The header's value is the entry number counted from 1, and 128 selects the
    // last.
    while (last < full.size() && !(full[last].tag == 0xF000 && full[last].value == 128))
        ++last;
    // Stops the test if the search ran off the end, because the next checks index relative to the
    // header found.
    ASSERT_LT(last + 7, full.size());
    // Attempts 9 become 09000000, and interval 600, which is 0x258, becomes 58020000 on the next
    // line. The group reads on into the fields behind the table, so moving those fields in the
    // record would change the file.
    EXPECT_EQ(lineText(full[last + 6]), "0000F00609000000");
    EXPECT_EQ(lineText(full[last + 7]), "0000F00758020000");
    // The end line directly after word 7 shows that a group has seven words and no more.
    EXPECT_EQ(lineText(full[last + 8]), "7FFFFFFF00000000");
}

TEST(ConfigFileWriter, valueTheFileCannotCarry_isRefusedWithoutOutput) {
    // Counts outside their tables, and texts longer than a reader accepts: a file written from
    // them could never be read back.
    for (int field = 0; field < 6; ++field) {
        // A fresh valid record in each round, so that exactly one field is bad when the save is
        // refused.
        NodeConfig c = exampleConfig();
        if (field == 0) c.connectionCount = kMaxConnections + 1;
        if (field == 1) c.dialupCount = -1;
        if (field == 2) c.alertCount = kMaxAlerts + 1;
        if (field == 3) std::strcpy(c.networkName, "SIXSIX");
        // Fills the array to its last byte and so leaves no terminating zero inside it. The same
        // is done for a message in the next case.
        if (field == 4) std::memset(c.smsNumbers[4], '1', sizeof c.smsNumbers[4]);
        if (field == 5) std::memset(c.smsMessages[31], 'x', sizeof c.smsMessages[31]);
        std::ostringstream out;
        // Both entry points must refuse: the stream version by returning -1, the text version by
        // returning an empty string.
        EXPECT_EQ(saveConfig(c, out), -1) << field;
        EXPECT_TRUE(configFileText(c).empty()) << field;
    }
}

// A stream that takes `limit` bytes and then fails, as a full disk would.
class LimitedBuffer : public std::streambuf {
  public:
    explicit LimitedBuffer(std::size_t limit) : limit_(limit) {}
    std::string data;

  protected:
    // The class never sets up a put area, so each byte written arrives here and the limit is exact
    // to the byte. Returning eof makes the ostream set its error state, which is how the writer
    // learns of the failure. A call with eof itself carries no byte and is answered as a success.
    int_type overflow(int_type c) override {
        if (c == traits_type::eof()) return traits_type::not_eof(c);
        if (data.size() >= limit_) return traits_type::eof();
        data.push_back(static_cast<char>(c));
        return c;
    }
    // Answers only the question for the current position, as tellp asks it. Real seeks get -1, so
    // this stream cannot be used to go back and complete the marker.
    pos_type seekoff(off_type off, std::ios_base::seekdir dir, std::ios_base::openmode) override {
        return dir == std::ios_base::cur && off == 0 ? pos_type(static_cast<off_type>(data.size()))
                                                     : pos_type(-1);
    }

  private:
    std::size_t limit_;
};

TEST(ConfigFileWriter, writeFailingHalfway_returnsMinusOneAndLeavesTheMarkerIncomplete) {
    // The limit is 40 × 19 + 7 = 767 bytes, so the failure comes inside the 41st line, well after
    // the marker has been written.
    LimitedBuffer buffer(40 * kConfigLineBytes + 7);
    std::ostream out(&buffer);
    EXPECT_EQ(saveConfig(test::maximalConfig(), out), -1);
    ASSERT_GE(buffer.data.size(), 2u * kConfigLineBytes);
    // While a save is in progress the second line holds FFFFFFFF; a finished file has zero there.
    // The reader relies on this to recognize an interrupted save, as the load below shows.
    EXPECT_EQ(buffer.data.substr(kConfigLineBytes, 16), "80000000FFFFFFFF");
    ErrorCode code = 0;
    loadMessage(buffer.data, code);
    EXPECT_EQ(code, kIncompleteFile);
}

TEST(ConfigFileRoundTrip, maximalAndSmallRecords_readBackFieldForField) {
    // The three records cover full tables, one entry per table and nearly empty tables, because
    // counts and string lengths decide how many lines a group takes.
    for (const NodeConfig& original : {test::maximalConfig(), smallTables(), exampleConfig()}) {
        const std::string text = configFileText(original);
        ASSERT_FALSE(text.empty());
        NodeConfig loaded{};
        ASSERT_EQ(loadConfig(loaded, text), 0) << messageBuffer();
        EXPECT_TRUE(loaded == fileFieldsOnly(original));
        // Saving what was read gives the same bytes again.
        EXPECT_EQ(configFileText(loaded), text);
    }
}

TEST(ConfigFileReader, lineEndVariantsAndLowerCase_readIdentically) {
    const NodeConfig original = smallTables();
    const std::vector<Line> lines = parseLines(configFileText(original));
    std::string lower = render(lines, "\n");
    // The letters A to F occur in this text only as hex digits, so changing them in place alters
    // the notation and not the values.
    for (char& ch : lower)
        if (ch >= 'A' && ch <= 'F') ch = static_cast<char>(ch - 'A' + 'a');
    const std::string variants[] = {render(lines, "\n"), render(lines, "\r\n"), render(lines, "\r\r\n"),
                                    render(lines, "\n\r"), render(lines, "\r\r\r\n\r"), lower,
                                    // Ctrl-Z ends the file; whatever follows it is never read.
                                    render(lines) + "\x1A" + "garbage that is not a line\n"};
    for (const std::string& text : variants) {
        NodeConfig loaded{};
        ASSERT_EQ(loadConfig(loaded, text), 0) << messageBuffer();
        EXPECT_TRUE(loaded == fileFieldsOnly(original));
    }
}

TEST(ConfigFileReader, brokenLineStructure_isRefused) {
    const std::vector<Line> lines = parseLines(configFileText(smallTables()));
    // Without any LF the whole text is one line to the reader, so it already fails at the
    // signature and not somewhere in the body.
    std::string crOnly = render(lines, "\r");
    std::string emptyLine = render(lines);
    // Offset 10 × 19 lies exactly between two lines. The inserted CR LF therefore forms an empty
    // line of its own and does not lengthen a neighbour.
    emptyLine.insert(10 * kConfigLineBytes, "\r\n");
    std::string ctrlZInBody = render(lines);
    // Ctrl-Z at a line boundary leaves the lines before it intact, so the result comes from the
    // file ending too early. After the end line the same byte is harmless.
    ctrlZInBody.insert(10 * kConfigLineBytes, "\x1A");
    std::string noFinalNewline = render(lines);
    // Takes off CR CR LF and leaves the 16 digits of the end line. They are correct, but without a
    // line end they do not count as a complete line.
    noFinalNewline.resize(noFinalNewline.size() - 3);
    struct Case {
        const char* what;
        std::string text;
        ErrorCode code;
        const char* message;
    } cases[] = {
        {"CR-only line ends", crOnly, kMissingSignature, nullptr},
        {"empty line", emptyLine, kMessageBufferCode, kCutMessage},
        {"Ctrl-Z in the body", ctrlZInBody, kMessageBufferCode, kCutMessage},
        {"end line without line end", noFinalNewline, kUnexpectedEndOfFile, nullptr},
    };
    for (const Case& k : cases) {
        ErrorCode code = 0;
        const std::string message = loadMessage(k.text, code);
        EXPECT_EQ(code, k.code) << k.what;
        if (k.message) {
            EXPECT_EQ(message, k.message) << k.what;
        }
    }
}

// Each case edits the file of smallTables() and names the result the reader must give.
TEST(ConfigFileReader, everyResultCode_fromItsCause) {
    const std::vector<Line> base = parseLines(configFileText(smallTables()));
    // The small functions below return edits that hold their index and value by copy, so they can
    // be stored in the table and run later on another vector. The indexes are all worked out on
    // the unedited base.
    auto at = [&](std::uint32_t tag, std::size_t from = 0) { return indexOfTag(base, tag, from); };
    auto setValue = [](std::size_t i, std::uint32_t v) {
        return [i, v](std::vector<Line>& l) { l[i].value = v; };
    };
    auto setTag = [](std::size_t i, std::uint32_t t) {
        return [i, t](std::vector<Line>& l) { l[i].tag = t; };
    };
    auto cutFrom = [](std::size_t i) { return [i](std::vector<Line>& l) { l.resize(i); }; };
    const std::size_t msgCount = at(0x13000);
    const std::size_t numCount = at(0x14000);
    const std::size_t dialNumCount = at(0x16000);
    // Message 1 is "Tank high": header, 41..., 20..., 68 00 => three chunks.
    const std::size_t smsNumberHeader2 = at(0xC100, numCount + 1 + 6);
    // Each case damages one line or cuts the file at one line. Problems in the first three or in
    // the end line have result codes of their own, while those in between share kMessageBufferCode
    // and differ in the number inside the message. Counts are tested just past the limit, such as
    // 193 connections, and the fixed string tables also with one too few, such as 31 messages.
    struct Case {
        const char* what;
        std::function<void(std::vector<Line>&)> edit;
        ErrorCode code;
        int bodyCode; // for -1000
    } cases[] = {
        {"empty file", cutFrom(0), kMissingSignature, 0},
        {"first line not tag 0", setTag(0, 1), kMissingSignature, 0},
        {"unknown signature", setValue(0, 0x1F9E23C8), kIncorrectSignature, 0},
        {"interrupted save", setValue(1, 0xFFFFFFFF), kIncompleteFile, 0},
        {"marker with wrong tag", setTag(1, 0x80000001), kIncompleteFile, 0},
        {"version line missing", cutFrom(2), kIncompleteFile, 0},
        {"version line with wrong tag", setTag(2, 0x88888889), kIncompleteFile, 0},
        {"name longer than five", setValue(3, 6), kMessageBufferCode, -2},
        {"unknown tag in the header fields", setTag(7, 0x44), kMessageBufferCode, -2},
        {"cut before the node number", cutFrom(6), kMessageBufferCode, -1},
        {"connection index", setValue(at(0xA100), 2), kMessageBufferCode, -6},
        {"more connections than the table", setValue(at(0xA000), 193), kMessageBufferCode, -2},
        {"negative connection count", setValue(at(0xA000), 0xFFFFFFFF), kMessageBufferCode, -2},
        {"primary route index", setValue(at(0x11100), 3), kMessageBufferCode, -7},
        {"secondary route index", setValue(at(0x12100), 0), kMessageBufferCode, -7},
        {"more routes than the table", setValue(at(0x12000), 257), kMessageBufferCode, -2},
        {"message count", setValue(msgCount, 31), kMessageBufferCode, 51},
        {"message header index", setValue(msgCount + 1, 2), kMessageBufferCode, -8},
        {"message chunk tag", setTag(msgCount + 2, 0xB002), kMessageBufferCode, -2},
        {"SMS number count", setValue(numCount, 33), kMessageBufferCode, 61},
        {"SMS number header index", setValue(smsNumberHeader2, 1), kMessageBufferCode, -8},
        {"alert count", setValue(at(0x15000), 33), kMessageBufferCode, 71},
        {"alert index", setValue(at(0xD000), 7), kMessageBufferCode, -11},
        {"dialup number count", setValue(dialNumCount, 0), kMessageBufferCode, 81},
        {"dialup count", setValue(at(0x17000), 129), kMessageBufferCode, 91},
        {"dialup index", setValue(at(0xF000), 2), kMessageBufferCode, -21},
        {"cut before the secondary routes", cutFrom(at(0x12000)), kMessageBufferCode, -1},
        {"end line missing", cutFrom(base.size() - 1), kUnexpectedEndOfFile, 0},
        {"end line not zero", setValue(base.size() - 1, 1), kUnexpectedEndOfFile, 0},
        {"end line with another tag", setTag(base.size() - 1, 0x7FFFFFFE), kUnexpectedEndOfFile, 0},
    };
    for (const Case& k : cases) {
        // Works on a copy, so one case's damage does not reach the next.
        std::vector<Line> lines = base;
        k.edit(lines);
        ErrorCode code = 0;
        const std::string message = loadMessage(render(lines), code);
        EXPECT_EQ(code, k.code) << k.what;
        if (k.code == kMessageBufferCode) {
            // The code on the first line, and what it means in words on the second.
            EXPECT_EQ(message.substr(0, message.find('\n')),
                      "Error " + std::to_string(k.bodyCode) + " whilst loading .OLC file.")
                << k.what;
            // Requires at least ten characters after the first line break, so a bare code without
            // an explanation fails.
            EXPECT_GT(message.size(), message.find('\n') + 10) << k.what;
            // The general sentence is not accepted for these causes: each body code listed in the
            // table needs words of its own.
            EXPECT_EQ(message.find("The file is damaged."), std::string::npos) << k.what << ": " << message;
        } else
            EXPECT_EQ(message, errorText(k.code)) << k.what;
    }
}

TEST(ConfigFileReader, badCharacterInsideTheDigits_endsTheReadWithCodeMinusOne) {
    // The zero byte is part of the list because it would end a C string early. It stays inside the
    // std::string here, so the reader does meet it.
    for (const char bad : {' ', 'G', '\xE8', '\0'}) {
        std::string text = configFileText(exampleConfig());
        // Offset 12 is the fifth digit of the value: 0 to 7 hold the tag and 8 to 15 the value.
        // The tag is left intact, so only the value can be at fault.
        text[6 * kConfigLineBytes + 12] = bad; // inside the node number line
        ErrorCode code = 0;
        // The character is printed as a number, since a raw zero or 0xE8 would not be readable in
        // the test output.
        EXPECT_EQ(loadMessage(text, code), kCutMessage) << int(bad);
        EXPECT_EQ(code, kMessageBufferCode);
    }
}

// A line longer than any the writer or a line-end conversion makes is refused, and reading stops
// there: an endless line (a device, a huge file) cannot keep the reader going.
TEST(ConfigFileReader, overlongLine_isUnreadableAndEndsTheRead) {
    const std::vector<Line> lines = parseLines(configFileText(smallTables()));
    // Inserts between the 16 digits and the line end. Extra CR bytes thus join the line end, while
    // other bytes make the line itself longer. A line of 19 bytes grows to 64 with 45 more, which
    // is still read, and to 65 with 46, which is refused.
    auto withInsert = [&](std::size_t line, const std::string& bytes) {
        std::string text = render(lines);
        text.insert(line * kConfigLineBytes + 16, bytes);
        return text;
    };
    const std::size_t group = indexOfTag(lines, 0xA005); // inside a connection group: read loosely
    struct Case {
        const char* what;
        std::string text;
        ErrorCode code;
        const char* message;
    } cases[] = {
        {"44 more CR bytes: 64 in all", withInsert(7, std::string(45, '\r')), 0, nullptr},
        {"45 more CR bytes", withInsert(7, std::string(46, '\r')), kMessageBufferCode, kCutMessage},
        {"a megabyte of digits", withInsert(7, std::string(1 << 20, '0')), kMessageBufferCode, kCutMessage},
        // Read loosely inside the group, the lost line stops the reader at the next checked line.
        {"a megabyte of zero bytes in a group", withInsert(group, std::string(1 << 20, '\0')),
         kMessageBufferCode, kCutMessage},
        {"a megabyte of CR in the signature", std::string(1 << 20, '\r'), kMissingSignature, nullptr},
    };
    for (const Case& k : cases) {
        ErrorCode code = 0;
        const std::string message = loadMessage(k.text, code);
        EXPECT_EQ(code, k.code) << k.what << ": " << message;
        if (k.message) {
            EXPECT_EQ(message, k.message) << k.what;
        }
    }

    // The same through a stream that never ends.
    class Endless : public std::streambuf {
        int_type underflow() override {
            // Hands out the same 4096 zero bytes again on each refill, so the stream has neither
            // an end nor a line break. Only a limit on line length lets the reader return, and
            // without one this test would hang.
            setg(zeros_, zeros_, zeros_ + sizeof zeros_);
            return 0;
        }
        char zeros_[4096] = {};
    } endless;
    std::istream in(&endless);
    NodeConfig c{};
    EXPECT_EQ(loadConfig(c, &in), kMissingSignature);
}

// Damages one digit in five kinds of group. The result must be an error in each, because a value
// silently read as zero would change a threshold, a route or a redial setting without notice.
TEST(ConfigFileReader, unreadableLineInsideAGroup_isNeverTakenAsZero) {
    const std::string text = configFileText(smallTables());
    const std::vector<Line> lines = parseLines(text);
    // One position for each way a group is read. The redial line needs the nested search, as its
    // tag also occurs in the messages.
    const std::size_t positions[] = {
        indexOfTag(lines, 0xA005),                             // connection threshold
        indexOfTag(lines, 0x11101),                            // a route
        indexOfTag(lines, 0xD002),                             // alert bytes
        indexOfTag(lines, 0xB001, indexOfTag(lines, 0x15000)), // redial attempts
        indexOfTag(lines, 0xF003),                             // dialup bytes
    };
    for (const std::size_t line : positions) {
        std::string damaged = text;
        // Replaces the fifth digit of the value and keeps the line's length and tag. In the node
        // number line such a character gives body code -1, but inside these groups the load ends
        // with kUnexpectedEndOfFile.
        damaged[line * kConfigLineBytes + 12] = 'Z';
        NodeConfig c{};
        EXPECT_EQ(loadConfig(c, damaged), kUnexpectedEndOfFile) << "line " << line + 1;
    }
}

TEST(ConfigFileReader, longStringsAndUnusualEntries_areHandledSafely) {
    // A 33-character SMS number does not fit its table.
    std::vector<Line> lines = parseLines(configFileText(exampleConfig()));
    // Number 1 is empty in the example, so its header is followed by a single zero chunk. That
    // chunk is removed below and replaced by the longer text.
    const std::size_t header = indexOfTag(lines, 0xC100);
    std::vector<Line> chunks;
    // Eight chunks of 1234 make 32 characters. The ninth brings a 5 and the terminating zero, 33
    // in all.
    for (std::uint32_t k = 1; k <= 8; ++k)
        chunks.push_back({0xC000 + k, 0x31323334});
    chunks.push_back({0xC009, 0x35000000});
    lines.erase(lines.begin() + static_cast<long>(header) + 1);
    lines.insert(lines.begin() + static_cast<long>(header) + 1, chunks.begin(), chunks.end());
    ErrorCode code = 0;
    EXPECT_EQ(loadMessage(render(lines), code),
              "Error -9 whilst loading .OLC file.\nA message or telephone number is longer than it may be.");

    // Exactly 32 characters still fit.
    chunks.back() = {0xC009, 0};
    lines = parseLines(configFileText(exampleConfig()));
    // The header index found earlier is still right, because the lines were built again from the
    // same record.
    lines.erase(lines.begin() + static_cast<long>(header) + 1);
    lines.insert(lines.begin() + static_cast<long>(header) + 1, chunks.begin(), chunks.end());
    NodeConfig c{};
    ASSERT_EQ(loadConfig(c, render(lines)), 0);
    EXPECT_EQ(std::string(c.smsNumbers[0]), "12341234123412341234123412341234");

    // An entry whose bytes fail the connection checks stays invalid; its conditions still arrive.
    lines = parseLines(configFileText(exampleConfig()));
    // Only the letter changes, from 0x64 to 0x44; card 1 and channel 2 stay as they were.
    lines[indexOfTag(lines, 0xA001)].value = 0x00440102; // 'D' is not an input letter
    ASSERT_EQ(loadConfig(c, render(lines)), 0);
    EXPECT_EQ(c.connections[0].flags, OnInterval);
    // The record still holds the previous load, in which this field was d. Zero here shows that
    // the reader clears a rejected entry's origin and does not leave the old value standing.
    EXPECT_EQ(c.connections[0].originType, 0);
    EXPECT_EQ(c.connections[0].threshold, 255u);

    // Bytes behind the name's length are not part of the name.
    lines = parseLines(configFileText(exampleConfig()));
    // The chunks still spell NET1 while the length now says 2.
    lines[3].value = 2;
    ASSERT_EQ(loadConfig(c, render(lines)), 0);
    EXPECT_EQ(std::string(c.networkName), "NE");
    // Index 3 held the 1 of NET1, so this checks the bytes behind the terminator and not just the
    // visible text.
    EXPECT_EQ(c.networkName[3], 0);
}

// Removes the lines a writer of `version` did not have, from a current file of smallTables().
std::vector<Line> asVersion(std::int32_t version, bool earlierSignature) {
    std::vector<Line> lines = parseLines(configFileText(smallTables()));
    std::vector<Line> out;
    const std::size_t msgCount = indexOfTag(lines, 0x13000);
    const std::size_t redial = indexOfTag(lines, 0xB001, indexOfTag(lines, 0x15000));
    const std::size_t end = lines.size() - 1;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const Line& l = lines[i];
        // A file with the earlier signature has no version line, so that line is dropped further
        // down instead of being given a number.
        if (i == 0 && earlierSignature) {
            out.push_back({0, kEarlierConfigSignature});
            continue;
        }
        if (i == 2) {
            if (!earlierSignature) out.push_back({l.tag, static_cast<std::uint32_t>(version)});
            continue;
        }
        // Current versions are written as 0x02030039 and the like, which as plain numbers are far
        // above 1302. One integer comparison therefore orders both styles, and -1 falls below
        // every limit.
        if (l.tag == 0x0A && i < msgCount && version < 0x02030039) continue;
        if (l.tag == 0xA006 && i < msgCount && version < 1027) continue;
        // The range from the message count up to the redial lines holds the messages, the SMS
        // numbers and the alerts, which come and go together.
        if (i >= msgCount && i < redial && version < 1200) continue;
        // The two redial lines have a later limit than the dialup block that follows them. A file
        // of version 1241 thus has the dialup block but goes straight to it from the alerts.
        if ((i == redial || i == redial + 1) && version < 1302) continue;
        if (i > redial + 1 && i < end && version < 1241) continue;
        out.push_back(l);
    }
    return out;
}

// Checks that the reader skips exactly the groups a version lacks. If it read one group too many
// or too few, the following lines would no longer match what it expects.
TEST(ConfigFileReader, olderVersions_readWhatTheyCarryAndLeaveTheRestZero) {
    const NodeConfig full = fileFieldsOnly(smallTables());
    struct Case {
        std::int32_t version;
        bool earlier;
        bool flags, mode, sms, redial, dialup;
    } cases[] = {
        {0, true, false, false, false, false, false},   {1027, false, false, true, false, false, false},
        {1200, false, false, true, true, false, false}, {1241, false, false, true, true, false, true},
        {1302, false, false, true, true, true, true},   {0x02030039, false, true, true, true, true, true},
        {-1, false, false, false, false, false, false},
    };
    for (const Case& k : cases) {
        std::vector<Line> lines = asVersion(k.version, k.earlier);
        // Non-zero mode byte and flags, so that reading them (or not) shows.
        for (Line& l : lines) {
            // Both values are zero in the sample record, where a field that was read could not be
            // told from one that was skipped.
            if (l.tag == 0xA006) l.value = 64;
            if (l.tag == 0x0A) l.value = NoModem;
        }
        // A new zeroed record for each case, so a value from a newer version cannot hide a field
        // that was not read.
        NodeConfig c{};
        ASSERT_EQ(loadConfig(c, render(lines)), 0) << k.version << ": " << messageBuffer();
        EXPECT_EQ(c.interfaceFlags, k.flags ? NoModem : 0u) << k.version;
        EXPECT_EQ(c.connections[0].mode, k.mode ? 64 : 0) << k.version;
        EXPECT_EQ(c.alertCount, k.sms ? 1 : 0) << k.version;
        EXPECT_EQ(std::string(c.smsMessages[0]), k.sms ? "Tank high" : "") << k.version;
        EXPECT_EQ(c.redialAttempts, k.redial ? 2 : 0) << k.version;
        EXPECT_EQ(c.dialupCount, k.dialup ? 1 : 0) << k.version;
        EXPECT_EQ(std::string(c.dialupNumbers[2]), k.dialup ? "0123 456" : "") << k.version;
        // What every version carries.
        EXPECT_EQ(std::string(c.networkName), "NET1");
        EXPECT_EQ(c.primaryRoutes[0], full.primaryRoutes[0]);
        EXPECT_EQ(c.secondaryRoutes[0], full.secondaryRoutes[0]);
        EXPECT_EQ(c.connections[0].threshold, 255u);
    }
}

class ConfigFileSave : public ::testing::Test {
  protected:
    // Opened in binary mode so that the bytes, line ends included, can be compared directly with
    // configFileText.
    static std::string readAll(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // Directory order is not specified, so tests compare the result only where a single entry is
    // expected. A temporary file left by a save would show up as a second name.
    std::vector<std::string> folderEntries() const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(dir))
            names.push_back(e.path().filename().string());
        return names;
    }

    // Must be declared before dir, which is initialized from it; members are constructed in the
    // order of declaration.
    test::TempFolder folder{"olk-config-file"};
    const fs::path dir{folder.path()};
};

TEST_F(ConfigFileSave, saveThenLoad_givesTheRecordAndTheExactBytes) {
    const fs::path file = dir / "node.olc";
    const NodeConfig original = test::maximalConfig();
    ASSERT_EQ(saveConfigFile(file.string(), original), 0);
    // The file must match the in-memory writer byte for byte, which lets the other tests use
    // configFileText as the expected content.
    EXPECT_EQ(readAll(file), configFileText(original));
    NodeConfig loaded{};
    ASSERT_EQ(loadConfigFile(file.string(), loaded), 0);
    EXPECT_TRUE(loaded == fileFieldsOnly(original));
    EXPECT_EQ(folderEntries(), std::vector<std::string>{"node.olc"});
}

TEST_F(ConfigFileSave, unreadableFiles_sayWhyOnTheSecondLine) {
    const fs::path fifo = dir / "pipe.olc";
    // Opening a pipe for reading normally waits for a writer, so a loader that opens it in the
    // ordinary way would block here.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const fs::path locked = dir / "locked.olc";
    ASSERT_EQ(saveConfigFile(locked.string(), exampleConfig()), 0);
    fs::permissions(locked, fs::perms::none);
    // Permission bits do not stop root, so the expected result for the locked file is chosen by
    // trying. This has to come after the permissions are removed.
    const bool privileged = ::access(locked.c_str(), R_OK) == 0; // root reads it all the same
    struct Case {
        std::string path;
        ErrorCode code;
        int systemError;
    } cases[] = {
        {(dir / "missing.olc").string(), kFileReadFailed, ENOENT},
        {dir.string(), kFileReadFailed, EISDIR},
        {(dir / "pipe.olc" / "x.olc").string(), kFileReadFailed, ENOTDIR},
        // A pipe nobody writes to reads as empty instead of waiting, and so does an endless device.
        {fifo.string(), kMissingSignature, 0},
        {"/dev/zero", kMissingSignature, 0},
        {locked.string(), privileged ? 0 : kFileReadFailed, privileged ? 0 : EACCES},
    };
    for (const Case& k : cases) {
        NodeConfig loaded{};
        // Starts at -1, so that an expected 0 proves the loader set it.
        int systemError = -1;
        EXPECT_EQ(loadConfigFile(k.path, loaded, &systemError), k.code) << k.path;
        EXPECT_EQ(systemError, k.systemError) << k.path;
    }
    EXPECT_EQ(errorText(kFileReadFailed, ENOENT),
              "Unable to read Configuration from File\nNo such file or directory");
    EXPECT_EQ(errorText(kFileReadFailed, EACCES),
              "Unable to read Configuration from File\nPermission denied");
    EXPECT_EQ(errorText(kFileWriteFailed, EISDIR), "Unable to write Configuration to File\nIs a directory");
    // With system error 0 there is no second line at all, not even the line break.
    EXPECT_EQ(errorText(kFileWriteFailed, 0), "Unable to write Configuration to File");
}

TEST_F(ConfigFileSave, writeFailure_keepsThePreviousFileAndLeavesNoTemporary) {
    const fs::path file = dir / "node.olc";
    ASSERT_EQ(saveConfigFile(file.string(), exampleConfig()), 0);
    const std::string before = readAll(file);

    // A file size limit makes the write fail part-way, whoever runs the test.
    struct rlimit old {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
    // Going over the limit raises SIGXFSZ, which by default ends the process. Once the signal is
    // ignored, the write call fails with EFBIG instead, and the save can report it.
    auto oldHandler = ::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = old;
    // Only the soft limit is lowered, so the process may raise it again. The example file alone is
    // 226 × 19 = 4294 bytes, so a record with full tables cannot fit in 4096.
    small.rlim_cur = 4096;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    int systemError = 0;
    // The result is only stored here, and the checks wait until the limit and the signal handler
    // have been restored. Otherwise files written by the test run itself could hit the limit.
    const ErrorCode code = saveConfigFile(file.string(), test::maximalConfig(), &systemError);
    ::setrlimit(RLIMIT_FSIZE, &old);
    ::signal(SIGXFSZ, oldHandler);

    EXPECT_EQ(code, kFileWriteFailed);
    EXPECT_EQ(errorText(code, systemError), "Unable to write Configuration to File\nFile too large");
    // The failed save had a different record, so equal bytes mean the old file was neither
    // truncated nor partly overwritten.
    EXPECT_EQ(readAll(file), before);
    EXPECT_EQ(folderEntries(), std::vector<std::string>{"node.olc"});
}

TEST_F(ConfigFileSave, unwritableTargets_failWithTheirReasonWithoutTouchingAnything) {
    fs::create_directory(dir / "taken.olc");
    // Makes the target a folder with content, so a save that removed or replaced it would be
    // noticed.
    fs::create_directory(dir / "taken.olc" / "inside");
    int systemError = 0;
    EXPECT_EQ(saveConfigFile((dir / "taken.olc").string(), exampleConfig(), &systemError), kFileWriteFailed);
    EXPECT_EQ(systemError, EISDIR);
    EXPECT_TRUE(fs::is_directory(dir / "taken.olc" / "inside"));
    // The parent folder is missing. The save must report ENOENT and not create the folder, which
    // the final listing confirms.
    EXPECT_EQ(saveConfigFile((dir / "no-such-folder" / "x.olc").string(), exampleConfig(), &systemError),
              kFileWriteFailed);
    EXPECT_EQ(systemError, ENOENT);
    EXPECT_EQ(folderEntries(), std::vector<std::string>{"taken.olc"});
}

TEST_F(ConfigFileSave, symbolicLinkTarget_isWrittenThroughAndKept) {
    const fs::path real = dir / "real.olc";
    const fs::path link = dir / "link.olc";
    ASSERT_EQ(saveConfigFile(real.string(), exampleConfig()), 0);
    // Sets mode 0640, which differs from the usual 0644 or 0600 of a new file, so a save that
    // forgot to carry the mode over would be visible.
    fs::permissions(real, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    fs::create_symlink(real, link);
    ASSERT_EQ(saveConfigFile(link.string(), smallTables()), 0);
    // A save that renamed a new file over the path it was given would replace the link with a
    // regular file and leave real.olc with the old record.
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(readAll(real), configFileText(smallTables()));
    // The mask limits the comparison to the ordinary read, write and execute bits.
    EXPECT_EQ(fs::status(real).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

} // namespace
} // namespace olk::nodeconf
