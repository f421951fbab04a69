// Feeds arbitrary bytes to the frame receiver and checks what must hold whatever arrives.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "link/Framing.h"

namespace {

void check(bool ok) {
    if (!ok) std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    olk::link::FrameReceiver rx;
    std::uint8_t peeked[olk::link::kReceiverChars];
    std::uint8_t taken[olk::link::kReceiverChars];
    for (std::size_t i = 0; i < size; ++i) {
        const int state = rx.state();
        const int consumed = rx.pushByte(data[i]);
        check(consumed == (state == olk::link::FrameReceiver::kComplete ? 0 : 1));
        check(rx.count() >= 0 && rx.count() <= olk::link::kReceiverChars);
        const int s = rx.state();
        check((s >= 0 && s <= 5) || s == olk::link::FrameReceiver::kComplete);

        // Take every third completed frame only, so the blocking of a waiting frame is exercised too.
        if (rx.hasFrame() && (i % 3) == 0) {
            const int p = rx.peekFrame(peeked);
            check(rx.hasFrame());
            const int t = rx.takeFrame(taken);
            check(!rx.hasFrame() && rx.state() == 0);
            check(t <= olk::link::kMaxDecodePayload);
            check((p >= 0) == (t >= 0));
            if (t >= 0) {
                check(p == t);
                check(std::memcmp(peeked, taken, static_cast<std::size_t>(t)) == 0);
                // A decoded payload re-encodes to a frame that decodes to the same payload.
                std::uint8_t frame[olk::link::kReceiverChars + 16];
                const int n = olk::link::encodeFrame(frame, taken, t);
                check(n == 2 * t + 12);
                olk::link::FrameReceiver again;
                for (int k = 0; k < n; ++k)
                    again.pushByte(frame[k]);
                std::uint8_t back[olk::link::kReceiverChars];
                check(again.takeFrame(back) == t);
                check(std::memcmp(back, taken, static_cast<std::size_t>(t)) == 0);
            }
        }
    }
    return 0;
}
