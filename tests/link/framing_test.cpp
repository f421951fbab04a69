// Frame encoding, the byte-by-byte receiver and both decoders, including resynchronisation and refusals.
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "link/Framing.h"

namespace {

using olk::link::encodeFrame;
using olk::link::FrameReceiver;

// Encodes a payload while checking the frame size: four SYN, one STX, two length digits, two
// digits per payload byte, four check digits and one ETX make 2n + 12 characters. The 0xEE fill
// proves that encodeFrame itself writes the zero at index n, which the returned string leaves out.
std::string encode(const std::vector<std::uint8_t>& payload) {
    std::vector<std::uint8_t> buf(olk::link::encodedFrameBufferSize(static_cast<int>(payload.size())), 0xEE);
    const int n = encodeFrame(buf.data(), payload.data(), static_cast<int>(payload.size()));
    EXPECT_EQ(n, 2 * static_cast<int>(payload.size()) + 12);
    EXPECT_EQ(buf[static_cast<std::size_t>(n)], 0);
    return std::string(buf.begin(), buf.begin() + n);
}

// Drops the result of pushByte, so bytes the receiver refuses while a finished frame waits vanish
// silently here. Tests that care about the result call pushByte directly.
void pushAll(FrameReceiver& rx, const std::string& bytes) {
    for (char c : bytes)
        rx.pushByte(static_cast<std::uint8_t>(c));
}

// Builds a frame by hand so that the checks can be made deliberately wrong.
std::string rawFrame(const std::string& body, int syns = 4) {
    return std::string(static_cast<std::size_t>(syns), '\x16') + '\x02' + body + '\x03';
}

// The length byte counts in both checks: 05 + 01 + 44 gives the sum 4A, and 05 ^ 01 ^ 44 gives the
// xor 40.
TEST(Framing, fiveBytePayload_encodesExactly) {
    // The literal is split after \x02 because a hex escape takes every hex digit that follows it,
    // so "\x020501" would not be STX followed by text.
    EXPECT_EQ(encode({0x01, 0x00, 0x44, 0x00, 0x00}),
              std::string("\x16\x16\x16\x16\x02") + "0501004400004A40" + "\x03");
}

TEST(Framing, emptyPayload_twelveBytesAndDecodesToZero) {
    const std::string f = encode({});
    EXPECT_EQ(f, std::string("\x16\x16\x16\x16\x02") + "000000" + "\x03");
    FrameReceiver rx;
    pushAll(rx, f);
    ASSERT_TRUE(rx.hasFrame());
    EXPECT_EQ(rx.takeFrame(nullptr), 0);
    EXPECT_EQ(rx.state(), 0);
}

// Encoding stops at 128 payload bytes, 2 * 128 + 12 = 268 characters. A length outside the range
// gives -1 and a missing buffer gives -2.
TEST(Framing, lengthLimitsAndMissingBuffers_refused) {
    std::vector<std::uint8_t> payload(129, 0xAB);
    std::vector<std::uint8_t> out(olk::link::encodedFrameBufferSize(129));
    EXPECT_EQ(encodeFrame(out.data(), payload.data(), 128), 268);
    // Index 5 is the first character after four SYN and the STX, so 128 shows up as the digits 80.
    EXPECT_EQ(out[5], '8');
    EXPECT_EQ(out[6], '0');
    EXPECT_EQ(encodeFrame(out.data(), payload.data(), 129), -1);
    EXPECT_EQ(encodeFrame(out.data(), payload.data(), -1), -1);
    EXPECT_EQ(encodeFrame(nullptr, payload.data(), 4), -2);
    EXPECT_EQ(encodeFrame(out.data(), nullptr, 4), -2);
}

// The digit, byte and word helpers report a bad character as -1, but lengthDigitValue returns 0
// for one, so its result alone cannot tell '0' from an invalid digit.
TEST(Framing, hexHelpers_acceptOnlyUppercase) {
    EXPECT_EQ(olk::link::hexDigitValue('7'), 7);
    EXPECT_EQ(olk::link::hexDigitValue('F'), 15);
    EXPECT_EQ(olk::link::hexDigitValue('f'), -1);
    EXPECT_EQ(olk::link::hexDigitValue('G'), -1);
    EXPECT_EQ(olk::link::hexByteValue("A5"), 0xA5);
    EXPECT_EQ(olk::link::hexByteValue("a5"), -1);
    EXPECT_EQ(olk::link::hexByteValue("5x"), -1);
    EXPECT_EQ(olk::link::hexWordValue("12AB"), 0x12AB);
    EXPECT_EQ(olk::link::hexWordValue("12aB"), -1);
    EXPECT_EQ(olk::link::lengthDigitValue('C'), 12);
    EXPECT_EQ(olk::link::lengthDigitValue('c'), 0);
    EXPECT_EQ(olk::link::lengthDigitValue('/'), 0);
}

TEST(Framing, roundTripAllByteValues_payloadRestored) {
    // 98 is the longest payload shown to decode, since 99 is refused further down. The factor 37
    // is odd, so the 98 generated bytes all differ modulo 256 and a swapped or lost byte is
    // noticed.
    for (int len : {1, 17, 98}) {
        std::vector<std::uint8_t> payload;
        for (int i = 0; i < len; ++i)
            payload.push_back(static_cast<std::uint8_t>(i * 37 + 11));
        FrameReceiver rx;
        pushAll(rx, encode(payload));
        std::uint8_t out[olk::link::kMaxDecodePayload] = {};
        ASSERT_EQ(rx.takeFrame(out), len);
        EXPECT_EQ(std::vector<std::uint8_t>(out, out + len), payload);
    }
}

TEST(Framing, synCount_needsAtLeastTwo) {
    struct Case {
        int syns;
        bool recognised;
    };
    for (Case c : {Case{1, false}, Case{2, true}, Case{3, true}, Case{7, true}}) {
        FrameReceiver rx;
        pushAll(rx, rawFrame("01000101", c.syns));
        EXPECT_EQ(rx.hasFrame(), c.recognised) << c.syns << " SYN";
        if (c.recognised) {
            std::uint8_t b = 0;
            EXPECT_EQ(rx.takeFrame(&b), 1);
            EXPECT_EQ(b, 0x00);
        }
    }
}

TEST(Framing, stateTable_walksEveryState) {
    FrameReceiver rx;
    const std::string f = rawFrame("01000101", 2);
    // One entry per byte: two SYN, the STX, two length digits, six further characters that stay in
    // state 5, and the ETX that completes the frame as 200.
    const int expected[] = {1, 2, 3, 4, 5, 5, 5, 5, 5, 5, 5, 200};
    for (std::size_t i = 0; i < f.size(); ++i) {
        EXPECT_EQ(rx.pushByte(static_cast<std::uint8_t>(f[i])), 1);
        EXPECT_EQ(rx.state(), expected[i]) << "after byte " << i;
    }
    // The length digits are not counted: one payload byte gives two characters and the checks give
    // four.
    EXPECT_EQ(rx.count(), 6);
}

TEST(Framing, garbageInsideFrame_resynchronisesOnNextFrame) {
    const std::string good = encode({0x42, 0x43});
    struct Case {
        const char* name;
        std::string junk;
    };
    // Each entry breaks off at a different stage. In the last, length 05 calls for 14 characters
    // but only two arrive.
    const Case cases[] = {
        {"non-hex in length", rawFrame("0G00")},
        {"non-hex in payload", rawFrame("02AZ")},
        {"missing ETX", std::string("\x16\x16\x02"
                                    "01000101") +
                            "X"},
        {"junk between SYN and STX", std::string("\x16\x16Q\x02")},
        {"truncated then new frame", std::string("\x16\x16\x02"
                                                 "05AB")},
    };
    for (const Case& c : cases) {
        FrameReceiver rx;
        pushAll(rx, c.junk);
        EXPECT_FALSE(rx.hasFrame()) << c.name;
        pushAll(rx, good);
        std::uint8_t out[4] = {};
        // The truncated frame swallows the good one's characters until a non-hex byte resets it;
        // what matters is that the receiver is back in step for a later frame.
        if (!rx.hasFrame()) pushAll(rx, good);
        ASSERT_EQ(rx.takeFrame(out), 2) << c.name;
        EXPECT_EQ(out[0], 0x42);
        EXPECT_EQ(out[1], 0x43);
    }
}

// The receiver holds a single frame and does not queue. Until takeFrame frees it, pushByte returns
// 0 and the byte is gone, so the caller must take a frame before feeding more.
TEST(Framing, completedFrame_blocksUntilTakenAndSecondFrameIsLost) {
    FrameReceiver rx;
    pushAll(rx, encode({0x01}));
    const std::string second = encode({0x02});
    for (char c : second)
        EXPECT_EQ(rx.pushByte(static_cast<std::uint8_t>(c)), 0);
    std::uint8_t b = 0;
    EXPECT_EQ(rx.takeFrame(&b), 1);
    EXPECT_EQ(b, 0x01);
    EXPECT_EQ(rx.takeFrame(&b), FrameReceiver::kNoFrame);
}

TEST(Framing, peekThenTake_samePayloadThenNoFrame) {
    FrameReceiver rx;
    pushAll(rx, encode({0x10, 0x20, 0x30}));
    std::uint8_t a[3] = {};
    std::uint8_t b[3] = {};
    EXPECT_EQ(rx.peekFrame(a), 3);
    EXPECT_TRUE(rx.hasFrame());
    EXPECT_EQ(rx.takeFrame(b), 3);
    EXPECT_EQ(std::vector<std::uint8_t>(a, a + 3), std::vector<std::uint8_t>(b, b + 3));
    EXPECT_EQ(rx.peekFrame(nullptr), FrameReceiver::kNoFrame);
}

std::string hexOf(const std::vector<std::uint8_t>& bytes) {
    static const char d[] = "0123456789ABCDEF";
    std::string s;
    for (std::uint8_t v : bytes) {
        // High digit first and in uppercase, because the decoders refuse lowercase digits.
        s += d[v >> 4];
        s += d[v & 15];
    }
    return s;
}

// Body with the right checks for `payload`, under a length field that may lie.
std::string body(const std::vector<std::uint8_t>& payload, int lengthField) {
    // Both checks start from the real payload size, not from lengthField, so a false length field
    // also disagrees with the checks.
    std::uint8_t s = static_cast<std::uint8_t>(payload.size());
    std::uint8_t x = s;
    for (std::uint8_t v : payload) {
        // The sum wraps modulo 256: 99 bytes of 0x11 give 99 + 1683 = 1782, kept as 0xF6.
        s = static_cast<std::uint8_t>(s + v);
        x = static_cast<std::uint8_t>(x ^ v);
    }
    return hexOf({static_cast<std::uint8_t>(lengthField)}) + hexOf(payload) + hexOf({s, x});
}

TEST(Framing, decoderRefusals_codesDifferBetweenTakeAndPeek) {
    struct Case {
        const char* name;
        std::string frame;
        int take;
        int peek;
    };
    // 05 01 00 44 00 00 has S 4A and X 40.
    std::vector<std::uint8_t> big(99, 0x11);
    const Case cases[] = {
        {"lowercase payload digit", rawFrame("0501004400004a40"), -4, -5},
        {"lowercase check digit", rawFrame("0501004400004A4f"), -4, -5},
        {"sum mismatch", rawFrame("0501004400004B40"), -5, -6},
        {"xor matches sum not", rawFrame("0501004400004A41"), -6, -7},
        {"99-byte payload too long", rawFrame(body(big, 99)), -3, -3},
    };
    for (const Case& c : cases) {
        FrameReceiver rx;
        pushAll(rx, c.frame);
        // Lowercase digits and wrong checks still pass the receiver, which collects the
        // characters; only the decoders refuse them.
        ASSERT_TRUE(rx.hasFrame()) << c.name;
        // Peek must come first, because takeFrame returns the receiver to state 0 even when it
        // refuses the frame.
        EXPECT_EQ(rx.peekFrame(nullptr), c.peek) << c.name;
        EXPECT_TRUE(rx.hasFrame()) << c.name;
        EXPECT_EQ(rx.takeFrame(nullptr), c.take) << c.name;
        EXPECT_EQ(rx.state(), 0) << c.name;
    }
}

TEST(Framing, etxBeforeAllCharacters_frameDropped) {
    // The length field fixes how many characters must come; an early ETX is not a frame end.
    for (const char* chars : {"", "00", "000"}) {
        FrameReceiver rx;
        // Length 00 still needs the four check digits, so an ETX after zero, two or three
        // characters comes too early.
        pushAll(rx, rawFrame(std::string("00") + chars));
        EXPECT_FALSE(rx.hasFrame()) << chars;
        EXPECT_EQ(rx.state(), 0) << chars;
    }
}

TEST(Framing, oversizedDeclaredLength_discardedWithoutOverflow) {
    FrameReceiver rx;
    // Declares 127 bytes = 258 characters, more than the buffer holds.
    std::string f = std::string("\x16\x16\x02") + "7F" + std::string(300, 'A') + "\x03";
    pushAll(rx, f);
    EXPECT_FALSE(rx.hasFrame());
    EXPECT_LE(rx.count(), olk::link::kReceiverChars);
    // 126 bytes exactly fills the buffer: collected, then refused as too long.
    std::vector<std::uint8_t> p(126, 0x01);
    pushAll(rx, rawFrame(body(p, 126)));
    ASSERT_TRUE(rx.hasFrame());
    // 2 * 126 payload digits plus four check digits.
    EXPECT_EQ(rx.count(), 256);
    EXPECT_EQ(rx.takeFrame(nullptr), FrameReceiver::kTooLong);
    // And the receiver works again afterwards.
    pushAll(rx, encode({0x07}));
    std::uint8_t b = 0;
    EXPECT_EQ(rx.takeFrame(&b), 1);
    EXPECT_EQ(b, 7);
}

} // namespace
