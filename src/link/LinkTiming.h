#pragma once

namespace olk::link {

/// True when OLK_LINK_TIMING=ticks: the link then waits on fixed ticks (10 ms reads, 5 ms reply
/// polls, a queued frame sent on the next cycle) instead of waking when there is work. Kept only
/// so that the benchmark can measure what waking on work gains; nothing else sets it.
bool linkFixedTicks();

} // namespace olk::link
