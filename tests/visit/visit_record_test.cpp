// The pieces of a service visit's record: the frame log's lines, a folder that never replaces
// anything, and the radio readings' lines.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "support/TempFolder.h"
#include "visit/FrameLog.h"
#include "visit/RadioSnapshot.h"
#include "visit/VisitFolder.h"

namespace olk::visit {
namespace {

namespace fs = std::filesystem;

// Covers the three kinds of line: a sent frame, a received one, and a receive error, which is
// logged with a null pointer and the negative code in place of the length.
TEST(FrameLog, frames_areTimedHexLinesInTheirOrder) {
    FrameLog log;
    const std::uint8_t query[] = {0x01, 0x00, 0x58, 0x00, 0x00};
    const std::uint8_t reply[] = {0x01, 0x01, 0x58, 0xAB};
    log.frameSent(query, sizeof query);
    log.frameReceived(reply, sizeof reply);
    log.frameReceived(nullptr, -3);
    const std::string text = log.text();
    std::vector<std::string> lines;
    // Collects only text that ends in a newline, so the count of 3 also proves that the last line
    // is terminated.
    for (std::size_t at = 0, nl; (nl = text.find('\n', at)) != std::string::npos; at = nl + 1)
        lines.push_back(text.substr(at, nl - at));
    ASSERT_EQ(lines.size(), 3u) << text;
    EXPECT_EQ(log.frames(), 3u);
    EXPECT_EQ(lines[0].substr(lines[0].find(' ')), " TX 01 00 58 00 00");
    EXPECT_EQ(lines[1].substr(lines[1].find(' ')), " RX 01 01 58 AB");
    EXPECT_EQ(lines[2].substr(lines[2].find(' ')), " RX (undecodable frame, code -3)");
    // "+seconds.micros", rising.
    EXPECT_EQ(lines[0][0], '+');
    // The point, six digits of microseconds and then the space: in "+0.000123 TX" the point is at
    // 2 and the space at 9.
    EXPECT_EQ(lines[0].find('.'), lines[0].find(' ') - 7);
    // This compares text, which agrees with time order as long as the seconds have the same number
    // of digits.
    EXPECT_LE(lines[0].substr(0, lines[0].find(' ')), lines[2].substr(0, lines[2].find(' ')));
}

TEST(FrameLog, replyBeforeAnyRequest_isLeftOutSoTheLogStartsWithARequest) {
    // A visit that begins while a poll is in flight: its reply (and a broken frame) arrive first.
    FrameLog log;
    const std::uint8_t query[] = {0x01, 0x00, 0x44};
    const std::uint8_t reply[] = {0x01, 0x01, 0x44, 0x07};
    log.frameReceived(reply, sizeof reply);
    log.frameReceived(nullptr, -2);
    EXPECT_EQ(log.frames(), 0u);
    log.frameSent(query, sizeof query);
    log.frameReceived(reply, sizeof reply);
    EXPECT_EQ(log.frames(), 2u);
    EXPECT_EQ(log.text().substr(log.text().find(' '), 4), " TX ");
    // A log cleared for the next visit starts over the same way.
    log.clear();
    log.frameReceived(reply, sizeof reply);
    EXPECT_EQ(log.frames(), 0u);
}

// Calls text() while another thread is adding frames; the returned text is not examined, only that
// none of the 500 frames is lost.
TEST(FrameLog, framesFromAnotherThread_areAllKept) {
    FrameLog log;
    const std::uint8_t b[] = {1, 2, 3};
    std::thread worker([&] {
        for (int i = 0; i < 500; ++i)
            log.frameSent(b, sizeof b);
    });
    for (int i = 0; i < 500; ++i)
        log.text();
    worker.join();
    EXPECT_EQ(log.frames(), 500u);
}

class VisitFolderTest : public ::testing::Test {
  protected:
    olk::test::TempFolder folder{"olk-visit"};
    fs::path dir = folder.path();
};

// The first folder takes the plain stamp and the numbering starts at 2, so the names end in
// nothing, "-2" and "-3".
TEST_F(VisitFolderTest, secondVisitWithTheSameStamp_getsAFolderOfItsOwn) {
    std::string why;
    VisitFolder first, second, third;
    const std::string parent = (dir / "visits" / "site").string(); // made as needed
    ASSERT_TRUE(first.create(parent, "visit-2026-12-25-1405", why)) << why;
    ASSERT_TRUE(second.create(parent, "visit-2026-12-25-1405", why)) << why;
    ASSERT_TRUE(third.create(parent, "visit-2026-12-25-1405", why)) << why;
    EXPECT_EQ(first.path(), parent + "/visit-2026-12-25-1405");
    EXPECT_EQ(second.path(), parent + "/visit-2026-12-25-1405-2");
    EXPECT_EQ(third.path(), parent + "/visit-2026-12-25-1405-3");
}

// A refused write has to do three things: return false, name the file in the reason, and leave the
// first content on disk.
TEST_F(VisitFolderTest, fileWrittenOnce_isNeverReplaced) {
    std::string why;
    VisitFolder folder;
    ASSERT_TRUE(folder.create(dir.string(), "v", why)) << why;
    EXPECT_TRUE(folder.write("before.olc", "first", why)) << why;
    EXPECT_FALSE(folder.write("before.olc", "second", why));
    EXPECT_NE(why.find("before.olc"), std::string::npos) << why;
    std::ifstream in(dir / "v" / "before.olc");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "first");
}

TEST_F(VisitFolderTest, parentThatIsAFile_isRefusedWithItsName) {
    // The unnamed stream closes at the end of this statement, so the file is complete before
    // create() meets it.
    std::ofstream(dir / "plain") << "x";
    std::string why;
    VisitFolder folder;
    EXPECT_FALSE(folder.create((dir / "plain").string(), "v", why));
    EXPECT_NE(why.find("plain"), std::string::npos) << why;
}

TEST(RadioSnapshot, statusBlock_showsAsTheRadioTestShowsIt) {
    std::uint8_t block[64] = {};
    block[0] = 0x00; // signal 67 -> shown negated
    block[1] = 67;
    block[4] = 1;    // PLL
    block[5] = 0x82; // local transmit
    // Stored high byte first in bytes 8 to 11 as 1B 54 27 A0, and expected in the line divided by
    // a million: 458.500000.
    const std::uint32_t f = 458500000;
    block[8] = static_cast<std::uint8_t>(f >> 24);
    block[9] = static_cast<std::uint8_t>(f >> 16);
    block[10] = static_cast<std::uint8_t>(f >> 8);
    block[11] = static_cast<std::uint8_t>(f);
    block[12] = 0x01;
    // High byte first again: 0x01F4 is 500.
    block[13] = 0xF4; // 500 mW
    block[15] = 12;   // channel
    // The expected text fixes the column widths as well as the values, so a change of spacing in
    // the line fails here too.
    EXPECT_EQ(radioSnapshotLine(1.5, block),
              "  1.500           -67  local TX       12       458.500000         500    1\n");
}

} // namespace
} // namespace olk::visit
