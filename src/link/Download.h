#pragma once

#include <string>

#include "link/DownloadPlan.h"
#include "nodeconf/NodeConfig.h"
#include "nodeconf/NodeFeatures.h"
#include "platform/UiText.h"

namespace olk::link {

class LinkChannel;
class LinkProgress;

inline constexpr const char* kEmptyValuesVersion = "2.03.0000";
inline constexpr const char* kNetworkFlagsVersion = "2.03.0041";
/// Routing entries per table that the download's numbering can tell apart (primary j + 1,
/// secondary j + 129).
inline constexpr int kMaxRoutesSent = 128;

inline constexpr const char* kSendStoppedText =
    "Sending to the Node was stopped before its flash was written.\nThe node's stored configuration is "
    "unchanged, but it may run with part of the new one until it restarts: send the configuration again.";

/// A send of only the changes: what to send, and the node whose working memory the plan was made
/// against.
struct ChangesOnly {
    DownloadPlan plan;
    std::string serialNumber;
};

/// What a send did.
struct DownloadOutcome {
    DownloadPlan sent;        ///< the parts sent (everything for a full send)
    bool changesOnly = false; ///< only the changes were sent
    std::string wholeReason;  ///< why everything was sent although only the changes were asked for
    bool committed = false;   ///< the flash commit ran (it is off with "CommitToFlashOnDownload" 0)
};

inline constexpr const char* kOtherNodeReason =
    OLK_TEXT("Messages", "the node on the port is not the one the configuration was received from");
inline constexpr const char* kSerialUnreadReason =
    OLK_TEXT("Messages", "the node's serial number could not be read");
// Why a send of only the changes could not be made: what the node holds is not known, because ...
inline constexpr const char* kNoBaseReason =
    OLK_TEXT("Messages", "the node's configuration has not been received in this session");
inline constexpr const char* kNodeLostReason = OLK_TEXT(
    "Messages", "the node stopped answering since its configuration was received, and may have restarted");
inline constexpr const char* kTransferFailedReason =
    OLK_TEXT("Messages", "the last transfer with the node did not finish");
inline constexpr const char* kNotReadBackReason = OLK_TEXT("Messages", "the last send was not read back");
inline constexpr const char* kNotCommittedReason =
    OLK_TEXT("Messages", "the last send was not committed to the node's flash");
inline constexpr const char* kDifferencesReason =
    OLK_TEXT("Messages", "the last read-back found differences");
inline constexpr const char* kFileOpenedReason =
    OLK_TEXT("Messages", "the configuration was opened from a file");

/// What a successful send did, in a sentence (in the user's language where the program has one): "Sent 1
/// change to the node and committed it (Transmit Power)." or "Sent the whole configuration." with the reason
/// where only the changes were asked for.
std::string sendOutcomeText(const DownloadOutcome& outcome);

/// Reads the node's serial number (query 69); a negative result when it did not answer.
int readSerialNumber(LinkChannel& link, std::string& serial);

/// The read-back's verdict after a send that did not commit (CommitToFlashOnDownload is 0).
inline constexpr const char* kVerifiedInWorkingMemoryText =
    OLK_TEXT("Messages", "Verified: the node holds the sent configuration in its working memory only.\nIt "
                         "was not committed to its flash (CommitToFlashOnDownload is 0): the node loses it "
                         "when it restarts.");

/// The end of a send without a read-back that did not commit.
inline constexpr const char* kSentInWorkingMemoryText =
    OLK_TEXT("Messages", "Sent: the node holds the configuration in its working memory only.\nIt was not "
                         "committed to its flash (CommitToFlashOnDownload is 0): the node loses it when it "
                         "restarts.");

/// Whether a send commits the configuration to the node's flash: the setting
/// "CommitToFlashOnDownload" (read afresh) is not 0.
bool commitsToFlashOnDownload();

/// Sends `config` (as the editor collected it) to the connected node and commits it to flash.
/// Returns 0 with `report` empty; -1000 with the message in `report`; or another negative code
/// (an ErrorCode with its own text, -9902..-9904, or a failed link step's result). A failure that
/// leaves more to say than the code (the stored configuration incomplete, the scheduler not
/// restored) is -1000 with the code's text and that in `report`. `progress` may ask it to stop.
/// `sent` (optional) says which optional parts were sent: one the node was taken not to have (it
/// did not answer for it, even when asked again) was not. With `changes`, only the planned parts
/// are sent (after the same checks, and before the same wipe and commits, as a full send) when the
/// node on the port has the plan's serial number; otherwise everything. `outcome` (optional) says
/// which. Link worker thread only.
int downloadConfig(LinkChannel& link, const nodeconf::NodeConfig& config, std::string& report,
                   LinkProgress& progress, nodeconf::NodeFeatures* sent = nullptr,
                   const ChangesOnly* changes = nullptr, DownloadOutcome* outcome = nullptr);

} // namespace olk::link
