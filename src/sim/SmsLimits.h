#pragma once

namespace olk::sim {

/// SMS table limits the node reports (query 101) and enforces.
struct SmsLimits {
    int alerts = 32;
    int numbers = 32;
    int messages = 32;
    int totalText = 5152; // 32 full messages with their terminating zeros
    int perMessage = 160;
};

} // namespace olk::sim
