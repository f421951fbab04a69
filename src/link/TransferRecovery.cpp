/*
 * Puts the node's task scheduler back to normal after a transfer and words what a failed or
 * interrupted transfer means for the user. A normal end uses the patient series of tries; an early
 * end first checks that the node still answers, and a forced end falls back to one short try that
 * the link has to grant. The text functions send nothing: they turn a result code, or the last
 * progress word together with the outcome of that short try, into a message.
 */
#include "link/TransferRecovery.h"

#include <chrono>
#include <thread>

#include "link/LinkChannel.h"
#include "link/LinkProgress.h"
#include "link/NodeCodes.h"
#include "nodeconf/ErrorCode.h"
#include "platform/UiText.h"

namespace olk::link {

namespace {

// By the wait unit explained below, one of these tries waits up to 60 x 16 x 5 ms = 4.8 s. Pauses
// fall between tries, so five tries add four of them, 1.2 s.
constexpr int kSchedulerRestoreTries = 5;
constexpr int kSchedulerRestoreWaitUnits = 60;
constexpr auto kSchedulerRetryPause = std::chrono::milliseconds(300);
// A command's wait unit is 16 polls of 5 ms: 12 units are about a second.
constexpr int kFinalRestoreWaitUnits = 12;

} // namespace

namespace {

/// The one short restore a forced end allows, where it asked for one.
bool finalRestore(LinkChannel& link) {
    // The link decides whether the try is allowed. A granted try has to be closed with
    // endFinalRestore, which records the outcome; a refused one must not be.
    if (!link.beginFinalRestore()) return false;
    const int r = link.writeByte(Command::Scheduler, 0, kFinalRestoreWaitUnits);
    link.endFinalRestore(r >= 0);
    return r >= 0;
}

} // namespace

// The result starts negative, so an abort before the first try returns failure with nothing sent.
// The abort is checked before each try, but a pause already begun runs to its end.
int restoreScheduler(LinkChannel& link) {
    int r = -1;
    for (int i = 0; i < kSchedulerRestoreTries && r < 0 && !link.requestsAborted(); ++i) {
        if (i > 0) std::this_thread::sleep_for(kSchedulerRetryPause);
        r = link.writeByte(Command::Scheduler, 0, kSchedulerRestoreWaitUnits);
    }
    return r;
}

// An abort can be noticed on entry, during the status query or during the long tries; each of
// these leads to the one short restore. Without an abort, a silent node gives false at once.
bool restoreSchedulerAfterFailure(LinkChannel& link) {
    // A forced end may still allow one short try: the user is waiting for the process to end.
    if (link.requestsAborted()) return finalRestore(link);
    // The content of the status reply is not used; a result of zero or more is enough to show that
    // the node answers.
    std::uint8_t reply[LinkChannel::kReplyBufferSize];
    // A node that has gone would cost the five long restore attempts for nothing.
    if (link.nipQuery(Query::StatusBlock, 0, 0, reply) < 0)
        return link.requestsAborted() && finalRestore(link);
    const int r = restoreScheduler(link);
    if (r < 0 && link.requestsAborted()) return finalRestore(link);
    return r >= 0;
}

std::string transferFailureText(int result, const std::string& report) {
    // With an empty report the message code falls through and is worded like other codes.
    if (result == nodeconf::kMessageBufferCode && !report.empty()) return report;
    const std::string text = nodeconf::errorText(result);
    // Only the link's own codes lack a text; the others already say what is wrong. Asked of the
    // code, not of the text, which may be in the user's language.
    if (nodeconf::hasErrorText(result)) return text;
    const char* plain = nullptr;
    switch (result) {
    case code(LinkResult::CommandTimeout):
        plain = OLK_TEXT("Messages", "The node did not answer a command in time.");
        break;
    case code(LinkResult::QueryTimeout):
        plain = OLK_TEXT("Messages", "The node did not answer a query in time.");
        break;
    case code(LinkResult::QueueFailed):
        plain = OLK_TEXT("Messages", "The node refused a value or gave a reply of the wrong size.");
        break;
    case code(LinkResult::BufferTooLong):
    case code(LinkResult::TransmitBufferTooLong):
        plain = OLK_TEXT("Messages", "A command was too long to be sent to the node.");
        break;
    case code(LinkResult::RouteClearFailed):
        plain = OLK_TEXT("Messages", "The node did not answer when told to clear its routing tables.");
        break;
    case code(LinkResult::PrimaryRouteFailed):
        plain = OLK_TEXT("Messages", "The node did not answer while the Primary Routing Table was sent.");
        break;
    case code(LinkResult::SecondaryRouteFailed):
        plain = OLK_TEXT("Messages", "The node did not answer while the Secondary Routing Table was sent.");
        break;
    default:
        plain = OLK_TEXT("Messages", "The transfer to the node failed.");
        break;
    }
    // The code's own text stays on the first line and the plain sentence follows on the second.
    return text + "\n" + platform::uiText(plain);
}

std::string interruptedStateText(std::uint32_t progressWord, bool sending,
                                 LinkChannel::FinalRestore restore) {
    using platform::filledText;
    using platform::uiText;
    // The phase sits above the low 16 bits, which carry detail: 0x00020001 gives phase 2 and
    // detail 1.
    const auto phase = static_cast<ProgressPhase>(progressWord >> 16);
    std::string scheduler;
    // The text stays empty just for NotNeeded. The default case covers None too, where no outcome
    // is known, so the user is told to reset the node.
    switch (restore) {
    case LinkChannel::FinalRestore::Took:
        scheduler = uiText(OLK_TEXT("Messages", "Its task scheduler was switched back to normal."));
        break;
    case LinkChannel::FinalRestore::NotNeeded:
        break;
    case LinkChannel::FinalRestore::Failed:
        scheduler =
            uiText(OLK_TEXT("Messages", "Its task scheduler did not confirm the switch back and may still "
                                        "favour OHP Communications: reset the Node by removing the power "
                                        "for a minimum of 2 seconds."));
        break;
    default:
        scheduler =
            uiText(OLK_TEXT("Messages", "Its task scheduler may still favour OHP Communications: reset "
                                        "the Node by removing the power for a minimum of 2 seconds."));
        break;
    }
    // The state, then what became of the scheduler where there is anything to say about it.
    const auto withScheduler = [&scheduler](std::string state) {
        return scheduler.empty() ? state : state + " " + scheduler;
    };
    // A receive writes no configuration. The scheduler sentence is added in the two phases where
    // it may have been switched, and left out elsewhere so that the user is not sent to reset the
    // node for nothing.
    if (!sending)
        return phase == ProgressPhase::Receiving || phase == ProgressPhase::Scheduler
                   ? withScheduler(uiText(OLK_TEXT("Messages", "Nothing was written to the node.")))
                   : uiText(OLK_TEXT("Messages", "Nothing was written to the node."));
    switch (phase) {
    case ProgressPhase::Wipe:
        return withScheduler(
            uiText(OLK_TEXT("Messages", "The node's stored configuration may be incomplete (its "
                                        "flash was being wiped): send the configuration again.")));
    case ProgressPhase::Flash: {
        const ProgressText done = describeProgress(progressWord);
        return withScheduler(
            filledText(OLK_TEXT("Messages", "The node's stored configuration is incomplete (%1 "
                                            "parts committed to flash): send the configuration "
                                            "again."),
                       {done.value}));
    }
    case ProgressPhase::Scheduler:
        // The low bit splits this phase: clear is reported as the configuration being stored
        // completely, set as nothing stored having changed yet.
        if ((progressWord & 1u) == 0)
            return withScheduler(
                uiText(OLK_TEXT("Messages", "The node's stored configuration is complete.")));
        return withScheduler(uiText(OLK_TEXT("Messages", "The node's stored configuration is unchanged.")));
    // The parts sent so far are not in flash in this phase, so the stored copy is intact although
    // the running one may be mixed.
    case ProgressPhase::Sending:
        return withScheduler(
            uiText(OLK_TEXT("Messages", "The node's stored configuration is unchanged, but it may "
                                        "run with part of the new one until it restarts.")));
    default:
        return uiText(OLK_TEXT("Messages", "The node's stored configuration is unchanged."));
    }
}

} // namespace olk::link
