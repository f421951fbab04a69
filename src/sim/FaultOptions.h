#pragma once

namespace olk::sim {

/// Scripted link faults, applied to the node's replies in the order they are made (the first reply is 1).
struct FaultOptions {
    int dropEvery = 0;    // 0: never; N: replies N, 2N, ... are not sent (the command still takes effect)
    int corruptEvery = 0; // 0: never; N: replies N, 2N, ... go out with a wrong check sum
    int silentAfter = -1; // -1: never; N: after the Nth reply requests are neither handled nor answered
};

} // namespace olk::sim
