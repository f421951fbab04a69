#pragma once

#include <string>

namespace olk::platform {

/// The system's reason why a serial device could not be opened, from the errno of the step that
/// refused it: "Permission denied", "Device or resource busy", "Not a serial device", ...
std::string serialOpenReason(int error);

/// Whether a user can do something about the refusal (ask for the right, close the other
/// program), so that the port is worth showing as unavailable rather than leaving it out.
bool userCanFix(int error);

/// Plain words for a device the account may not open: the group that owns it (usually
/// "dialout"), how to join it and that joining takes effect at the next login.
std::string serialPermissionHint(const std::string& path);

/// The reason on its own line, followed by the permission hint when the reason is a permission.
std::string serialOpenExplanation(const std::string& path, int error);

} // namespace olk::platform
