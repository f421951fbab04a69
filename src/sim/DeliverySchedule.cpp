#include "sim/DeliverySchedule.h"

#include <algorithm>
#include <cmath>

namespace olk::sim {

DeliverySchedule::DeliverySchedule(Timing timing, std::uint32_t seed) : timing_(timing), random_(seed) {}

double DeliverySchedule::deliveryTime(double due) {
    double t = due;
    if (timing_.jitterMs > 0) {
        std::uniform_real_distribution<double> late(0.0, timing_.jitterMs / 1000.0);
        t += late(random_);
    }
    if (timing_.burstMs > 0) {
        // The adapter's timer runs on its own, so the period is counted from the clock's origin.
        const double period = timing_.burstMs / 1000.0;
        t = std::ceil(t / period) * period;
    }
    // One line: a byte cannot overtake the one ahead of it, so a late byte takes the next along.
    t = std::max(t, last_);
    last_ = t;
    return t;
}

} // namespace olk::sim
