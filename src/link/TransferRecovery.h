#pragma once

#include <cstdint>
#include <string>

#include "link/LinkChannel.h"

namespace olk::link {

/// Switches the node's task scheduler back to normal at the end of a transfer: a few tries a short
/// pause apart, none once the link's requests are aborted. The last try's result (negative: failed).
/// Link worker thread only.
int restoreScheduler(LinkChannel& link);

/// After a transfer that had switched the node's task scheduler to favour the link ended early:
/// switches it back where the node still answers (one status query tells). Returns whether the
/// scheduler is back to normal. Link worker thread only.
bool restoreSchedulerAfterFailure(LinkChannel& link);

/// What a failed transfer tells the user: the report for -1000, else the code's text; a code
/// without a text of its own (a query or command that got no reply, ...) also gets a plain line
/// saying what happened.
std::string transferFailureText(int result, const std::string& report);

/// The lines added to a failed send's message from the flash wipe on.
inline constexpr const char* kStoredIncompleteNote =
    "\n\nThe node's stored configuration is incomplete: send the configuration again.";
inline constexpr const char* kStoredMaybeIncompleteNote =
    "\n\nThe node's stored configuration may be incomplete: send the configuration again.";
/// Added where the scheduler could not be switched back.
inline constexpr const char* kSchedulerMayBeOffNote =
    "\n\nThe node's task scheduler may still favour OHP Communications.\nReset the Node by removing the "
    "power for a minimum of 2 seconds.";

/// What state an interrupted transfer leaves the node in, from the last progress word of a send
/// (`sending`) or a receive and how the one scheduler restore of the forced stop went; for the
/// message of a forced stop.
std::string interruptedStateText(std::uint32_t progressWord, bool sending,
                                 LinkChannel::FinalRestore restore = LinkChannel::FinalRestore::None);

} // namespace olk::link
