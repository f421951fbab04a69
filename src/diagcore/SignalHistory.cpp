#include "diagcore/SignalHistory.h"

#include <algorithm>

namespace olk::diagcore {

void SignalHistory::add(double seconds, int dbm) {
    push({seconds, dbm, false});
}

void SignalHistory::addGap(double seconds) {
    // One gap stands for any number of empty cycles in a row.
    if (!readings_.empty() && readings_.back().gap) return;
    if (readings_.empty()) return;
    push({seconds, 0, true});
}

void SignalHistory::push(const Reading& r) {
    // A clock that went back (a new node, a restarted timer) starts the history afresh.
    if (!readings_.empty() && r.seconds < readings_.back().seconds) readings_.clear();
    readings_.push_back(r);
    while (!readings_.empty() && readings_.front().seconds < r.seconds - kSpanSeconds)
        readings_.pop_front();
    while (!readings_.empty() && readings_.front().gap)
        readings_.pop_front();
}

bool SignalHistory::range(int& weakest, int& strongest) const {
    bool any = false;
    for (const Reading& r : readings_) {
        if (r.gap) continue;
        weakest = any ? std::min(weakest, r.dbm) : r.dbm;
        strongest = any ? std::max(strongest, r.dbm) : r.dbm;
        any = true;
    }
    return any;
}

} // namespace olk::diagcore
