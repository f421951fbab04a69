#pragma once

#include <deque>
#include <string>
#include <string_view>

namespace olk::diagcore {

/// The engineering panel's list of unsolicited messages: the newest last, at most 50 kept.
class MessageLog {
  public:
    static constexpr std::size_t kMaxLines = 50;
    static constexpr std::size_t kMaxMessageLength = 256;

    /// Adds a message without its trailing control characters; returns whether the oldest line
    /// was pushed out.
    bool add(std::string_view message);
    void clear() { lines_.clear(); }
    const std::deque<std::string>& lines() const { return lines_; }

  private:
    std::deque<std::string> lines_;
};

} // namespace olk::diagcore
