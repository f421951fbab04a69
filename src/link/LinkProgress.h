#pragma once

#include <cstdint>

namespace olk::link {

/// Where the upload and download sequences publish their progress word.
class LinkProgress {
  public:
    virtual ~LinkProgress() = default;
    virtual void setProgress(std::uint32_t word) = 0;
};

/// The progress word for `count` of `total` items in `phase`.
constexpr std::uint32_t progressWord(std::uint32_t phase, long count, long total) {
    if (total <= 0 || count < 0) return 0xF0000000u;
    return (phase << 16) | static_cast<std::uint32_t>((count * 1000 / total) & 0xFFFF);
}

} // namespace olk::link
