#pragma once

#include <cstdint>
#include <random>

namespace olk::sim {

/// When the bytes the node sends are handed to the program on the other end, as real serial
/// adapters do it: on time, up to a random lateness (a busy host), or collected and handed over
/// together on a fixed period (a USB adapter's latency timer). A byte is never handed over before
/// its time on the line has come, nor before the byte ahead of it.
class DeliverySchedule {
  public:
    struct Timing {
        int jitterMs = 0; // each byte up to this late, at random; 0 = none
        int burstMs = 0;  // bytes collected and handed over on this period; 0 = none
    };
    /// A fixed seed keeps runs comparable; the benchmark alternates clients on the same timing.
    static constexpr std::uint32_t kDefaultSeed = 9600;

    explicit DeliverySchedule(Timing timing, std::uint32_t seed = kDefaultSeed);

    /// The monotonic time (seconds) at which the next byte, due on the line at `due`, reaches
    /// the other end. Bytes are asked for in the order they are sent.
    double deliveryTime(double due);
    /// True when every byte is handed over at its own time.
    bool regular() const { return timing_.jitterMs <= 0 && timing_.burstMs <= 0; }

  private:
    Timing timing_;
    std::mt19937 random_;
    double last_ = 0;
};

} // namespace olk::sim
