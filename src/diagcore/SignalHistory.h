#pragma once

#include <deque>

namespace olk::diagcore {

/// The last few minutes of signal strength readings, for a plot beside the radio test's gauge
/// while an antenna is aligned. Times are seconds on a monotonic clock; a poll cycle without a
/// reading leaves a gap so that the plot does not join readings across it.
class SignalHistory {
  public:
    /// How far back the history reaches, in seconds.
    static constexpr double kSpanSeconds = 180.0;

    struct Reading {
        double seconds = 0;
        int dbm = 0;
        bool gap = false; // no reading at this time
    };

    void add(double seconds, int dbm);
    void addGap(double seconds);
    void clear() { readings_.clear(); }

    /// The readings within the span before the newest one, oldest first.
    const std::deque<Reading>& readings() const { return readings_; }
    /// The newest reading's time; 0 when there is none.
    double latest() const { return readings_.empty() ? 0 : readings_.back().seconds; }
    /// Strongest and weakest reading kept (gaps left out); false when there is none.
    bool range(int& weakest, int& strongest) const;

  private:
    void push(const Reading& r);

    std::deque<Reading> readings_;
};

} // namespace olk::diagcore
