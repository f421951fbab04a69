#pragma once

#include <string_view>

namespace olk::platform {

/// The version text every program prints with --version and the GUI shows in its caption.
inline constexpr std::string_view kProgramVersion = "2.07C.0061";

} // namespace olk::platform
