/*
 * Keeps a bounded list of messages, dropping lines from the front once a new one exceeds the
 * limit.
 */
#include "diagcore/MessageLog.h"

namespace olk::diagcore {

bool MessageLog::add(std::string_view message) {
    if (message.size() > kMaxMessageLength) message = message.substr(0, kMaxMessageLength);
    // Without the unsigned cast, bytes from 0x80 up could count as negative and be stripped as
    // control characters.
    while (!message.empty() && static_cast<unsigned char>(message.back()) < ' ')
        message.remove_suffix(1);
    lines_.emplace_back(message);
    bool dropped = false;
    while (lines_.size() > kMaxLines) {
        lines_.pop_front();
        dropped = true;
    }
    return dropped;
}

} // namespace olk::diagcore
