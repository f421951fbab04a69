#include "link/Framing.h"

#include <cstring>

namespace olk::link {

namespace {

constexpr char kHexDigits[] = "0123456789ABCDEF";

// Lowercase passes here although hexDigitValue rejects it, so a lowercase payload digit does not
// drop the frame during reception; decode reports it later as a bad digit.
bool isHexChar(std::uint8_t b) {
    return (b >= '0' && b <= '9') || (b >= 'A' && b <= 'F') || (b >= 'a' && b <= 'f');
}

void putHex(std::uint8_t*& p, std::uint8_t v) {
    *p++ = static_cast<std::uint8_t>(kHexDigits[v >> 4]);
    *p++ = static_cast<std::uint8_t>(kHexDigits[v & 0x0F]);
}

} // namespace

int encodeFrame(std::uint8_t* out, const std::uint8_t* payload, int length) {
    // An empty payload needs no source bytes, so only a real length demands one.
    if (out == nullptr || (payload == nullptr && length > 0)) return -2;
    // The cap keeps the length within the one byte the frame has for it, so the cast below loses
    // nothing.
    if (length < 0 || length > kMaxEncodePayload) return -1;

    std::uint8_t* p = out;
    for (int i = 0; i < 4; ++i)
        *p++ = kSyn;
    *p++ = kStx;
    const auto len = static_cast<std::uint8_t>(length);
    putHex(p, len);
    // Both checks start from the length, as decode expects. Payload 01 02 gives sum 2 + 1 + 2 = 5
    // and XOR 2 ^ 1 ^ 2 = 1, so the digits are 02 0102 05 01.
    std::uint8_t sum = len;
    std::uint8_t x = len;
    for (int i = 0; i < length; ++i) {
        putHex(p, payload[i]);
        sum = static_cast<std::uint8_t>(sum + payload[i]);
        x = static_cast<std::uint8_t>(x ^ payload[i]);
    }
    putHex(p, sum);
    putHex(p, x);
    *p++ = kEtx;
    *p = 0;
    // Four SYN, STX, two length digits, 2L payload digits, four check digits and ETX; the closing
    // zero is not counted.
    return 2 * length + 12;
}

int hexDigitValue(int c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

int hexByteValue(const char* two) {
    if (two == nullptr) return -1;
    const int hi = hexDigitValue(static_cast<unsigned char>(two[0]));
    // Stopping at the first bad digit keeps a short zero-terminated string from being read past
    // its end.
    if (hi < 0) return -1;
    const int lo = hexDigitValue(static_cast<unsigned char>(two[1]));
    if (lo < 0) return -1;
    return hi * 16 + lo;
}

int hexWordValue(const char* four) {
    if (four == nullptr) return -1;
    const int hi = hexByteValue(four);
    if (hi < 0) return -1;
    const int lo = hexByteValue(four + 2);
    if (lo < 0) return -1;
    // "1A2F" gives 26 * 256 + 47 = 6703.
    return hi * 256 + lo;
}

int lengthDigitValue(int c) {
    const int v = hexDigitValue(c);
    return v < 0 ? 0 : v;
}

void FrameReceiver::reset() {
    state_ = 0;
    remaining_ = 0;
    count_ = 0;
}

int FrameReceiver::pushByte(std::uint8_t b) {
    switch (state_) {
    case kComplete:
        return 0;
    case 0:
        state_ = (b == kSyn) ? 1 : 0;
        break;
    case 1:
        state_ = (b == kSyn) ? 2 : 0;
        break;
    case 2:
        // Further SYN bytes keep the machine in this state, so a run of two or more before STX is
        // accepted.
        if (b == kStx)
            state_ = 3;
        else if (b != kSyn)
            state_ = 0;
        break;
    case 3:
        if (isHexChar(b)) {
            remaining_ = lengthDigitValue(b);
            state_ = 4;
        } else {
            state_ = 0;
        }
        break;
    case 4:
        if (isHexChar(b)) {
            // Two digits per payload byte plus four check digits: length 02 leaves 2 * 2 + 4 = 8
            // digits to collect before ETX.
            remaining_ = (remaining_ * 16 + lengthDigitValue(b)) * 2 + 4;
            count_ = 0;
            state_ = 5;
        } else {
            state_ = 0;
        }
        break;
    case 5:
        if (remaining_ == 0) {
            state_ = (b == kEtx) ? kComplete : 0;
        } else if (isHexChar(b)) {
            // A declared length beyond the buffer can never decode; drop the frame here rather
            // than write past the end.
            if (count_ >= kReceiverChars) {
                state_ = 0;
                break;
            }
            chars_[count_++] = static_cast<char>(b);
            --remaining_;
        } else {
            // The offending byte is not examined again as a possible start. If it was the first
            // SYN of a new frame, the three that encodeFrame sends after it are still enough to
            // open that frame.
            state_ = 0;
        }
        break;
    default:
        reset();
        break;
    }
    return 1;
}

int FrameReceiver::decode(std::uint8_t* out, Check& check) const {
    if (state_ != kComplete) return kNoFrame;
    if (count_ % 2 != 0) return kOddLength;
    if (count_ > kMaxDecodeChars) return kTooLong;
    if (count_ < 4) return kTooShort;

    std::uint8_t bytes[kReceiverChars];
    const int n = count_ / 2;
    for (int i = 0; i < n; ++i) {
        const int v = hexByteValue(chars_ + 2 * i);
        if (v < 0) {
            check = Check::BadDigit;
            return kCheckFailed;
        }
        bytes[i] = static_cast<std::uint8_t>(v);
    }
    const int len = n - 2;
    std::uint8_t sum = static_cast<std::uint8_t>(len);
    std::uint8_t x = static_cast<std::uint8_t>(len);
    for (int i = 0; i < len; ++i) {
        sum = static_cast<std::uint8_t>(sum + bytes[i]);
        x = static_cast<std::uint8_t>(x ^ bytes[i]);
    }
    if (sum != bytes[len]) {
        check = Check::SumMismatch;
        return kCheckFailed;
    }
    if (x != bytes[len + 1]) {
        check = Check::XorMismatch;
        return kCheckFailed;
    }
    if (out != nullptr && len > 0) std::memcpy(out, bytes, static_cast<std::size_t>(len));
    return len;
}

int FrameReceiver::takeFrame(std::uint8_t* out) {
    Check check = Check::BadDigit;
    int r = decode(out, check);
    if (r == kNoFrame) return r;
    reset();
    if (r == kCheckFailed) {
        switch (check) {
        case Check::BadDigit:
            return kTakeBadDigit;
        case Check::SumMismatch:
            return kTakeSumMismatch;
        case Check::XorMismatch:
            return kTakeXorMismatch;
        }
    }
    return r;
}

int FrameReceiver::peekFrame(std::uint8_t* out) const {
    Check check = Check::BadDigit;
    int r = decode(out, check);
    if (r == kCheckFailed) {
        switch (check) {
        case Check::BadDigit:
            return kPeekBadDigit;
        case Check::SumMismatch:
            return kPeekSumMismatch;
        case Check::XorMismatch:
            return kPeekXorMismatch;
        }
    }
    return r;
}

} // namespace olk::link
