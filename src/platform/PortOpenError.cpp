/*
 * Turns the errno of a refused serial port open into text for the user. serialOpenExplanation
 * starts with the short reason and, for permission errors only, adds a hint naming the group to
 * join, which owningGroup reads from the device itself.
 */
#include "platform/PortOpenError.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

#include <grp.h>
#include <sys/stat.h>

#include "platform/UiText.h"

namespace olk::platform {

namespace {

// Most distributions give serial devices to this group.
constexpr const char* kUsualSerialGroup = "dialout";

// Falls back to the usual group when the device cannot be examined, so the hint can always name
// one.
std::string owningGroup(const std::string& path) {
    char resolved[PATH_MAX];
    const char* target = ::realpath(path.c_str(), resolved) != nullptr ? resolved : path.c_str();
    struct stat st {};
    if (::stat(target, &st) != 0) return kUsualSerialGroup;
    // Only root may open a device of group root; naming it would not help.
    if (st.st_gid == 0) return kUsualSerialGroup;
    // A group id without an entry in the group database is given as its number.
    if (const group* g = ::getgrgid(st.st_gid); g != nullptr && g->gr_name != nullptr) return g->gr_name;
    return std::to_string(st.st_gid);
}

} // namespace

std::string serialOpenReason(int error) {
    switch (error) {
    case EACCES:
    case EPERM:
        return uiText(OLK_TEXT("Messages", "Permission denied"));
    case EBUSY:
    case EWOULDBLOCK:
        return uiText(OLK_TEXT("Messages", "Device or resource busy"));
    // ENOTTY means that the path opened but is not a terminal, so both cases read the same to the
    // user.
    case ENOTTY:
    case EISDIR:
        return uiText(OLK_TEXT("Messages", "Not a serial device"));
    case ENOENT:
        return uiText(OLK_TEXT("Messages", "No such file or directory"));
    default:
        return std::strerror(error);
    }
}

// Covers the same four codes that serialOpenReason words as permission denied or busy.
bool userCanFix(int error) {
    return error == EACCES || error == EPERM || error == EBUSY || error == EWOULDBLOCK;
}

std::string serialPermissionHint(const std::string& path) {
    const std::string group = owningGroup(path);
    return filledText(OLK_TEXT("Messages", "Your account may not use %1. Serial ports belong to the group "
                                           "'%2': ask an administrator to add you (sudo usermod -aG %2 "
                                           "$USER), then log out and log in again."),
                      {path, group});
}

std::string serialOpenExplanation(const std::string& path, int error) {
    std::string text = serialOpenReason(error);
    if (error == EACCES || error == EPERM) text += "\n" + serialPermissionHint(path);
    return text;
}

} // namespace olk::platform
