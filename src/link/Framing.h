#pragma once

#include <cstdint>

namespace olk::link {

/// Largest payload the encoder accepts, in bytes.
inline constexpr int kMaxEncodePayload = 128;
/// Characters the receiver can collect after the length field.
inline constexpr int kReceiverChars = 256;
/// Most collected characters a decoder accepts (payload digits + four check digits).
inline constexpr int kMaxDecodeChars = 200;
/// Largest payload a decoder can return, in bytes.
inline constexpr int kMaxDecodePayload = kMaxDecodeChars / 2 - 2;
/// Bytes an encode buffer needs for a payload of `length` bytes (frame plus terminating zero).
constexpr int encodedFrameBufferSize(int length) {
    return 2 * length + 13;
}

inline constexpr std::uint8_t kSyn = 0x16;
inline constexpr std::uint8_t kStx = 0x02;
inline constexpr std::uint8_t kEtx = 0x03;

/// Writes the frame for `payload` into `out` (which must hold 2L + 13 bytes; a zero byte follows ETX).
/// Returns the frame length 2L + 12, -1 for a length outside 0..128, -2 for a missing buffer.
int encodeFrame(std::uint8_t* out, const std::uint8_t* payload, int length);

/// One uppercase hex digit (0-9, A-F) to its value; -1 otherwise.
int hexDigitValue(int c);
/// Two digits to a byte; -1 if either is not 0-9/A-F.
int hexByteValue(const char* two);
/// Four digits to a 16-bit value; -1 if any is not 0-9/A-F.
int hexWordValue(const char* four);
/// Digit value for the length field: 0 for anything other than 0-9/A-F.
int lengthDigitValue(int c);

/// Picks frames out of the received byte stream one byte at a time. A completed frame blocks the
/// receiver until it is taken. Not thread-safe: the port worker serialises every call under its lock.
class FrameReceiver {
  public:
    static constexpr int kComplete = 200;

    // Decoder results (negative); the two decoders number them differently.
    static constexpr int kNoFrame = -1;
    static constexpr int kOddLength = -2;
    static constexpr int kTooLong = -3;
    static constexpr int kTooShort = -4;
    static constexpr int kTakeBadDigit = -4;
    static constexpr int kTakeSumMismatch = -5;
    static constexpr int kTakeXorMismatch = -6;
    static constexpr int kPeekBadDigit = -5;
    static constexpr int kPeekSumMismatch = -6;
    static constexpr int kPeekXorMismatch = -7;

    /// 1 when the byte was consumed, 0 when it was ignored because a completed frame waits.
    int pushByte(std::uint8_t b);
    /// Decodes the completed frame into `out` (optional, at least kMaxDecodePayload bytes) and returns
    /// the payload length, or a negative result; resets the receiver on every outcome but "no frame".
    int takeFrame(std::uint8_t* out);
    /// Like takeFrame but leaves the receiver untouched.
    int peekFrame(std::uint8_t* out) const;

    bool hasFrame() const { return state_ == kComplete; }
    /// The fewest bytes the frame being received still needs, its ETX included (exact once its
    /// length is known); 0 while no frame has begun or one waits to be taken.
    int bytesStillExpected() const {
        switch (state_) {
        case 1:
            return 9; // SYN STX, two length digits, four check digits, ETX
        case 2:
            return 8;
        case 3:
            return 7;
        case 4:
            return 6;
        case 5:
            return remaining_ + 1;
        default:
            return 0;
        }
    }
    int state() const { return state_; }
    int count() const { return count_; }
    void reset();

  private:
    enum class Check { BadDigit, SumMismatch, XorMismatch };
    // decode's failed check; `check` says which one.
    static constexpr int kCheckFailed = -100;
    // Returns the payload length, or a negative generic code; `check` says which check failed.
    int decode(std::uint8_t* out, Check& check) const;

    std::int32_t state_ = 0;
    std::int32_t remaining_ = 0;
    char chars_[kReceiverChars] = {};
    std::int32_t count_ = 0;
};

} // namespace olk::link
