/*
 * Sends a configuration to a connected node and, where the setting asks for it, has the node
 * commit it to flash. A Download object serves one transfer: run() questions the node, chooses
 * between the whole configuration and the changes, refuses what the node cannot take, writes the
 * parameters and tables and ends in commit(). runAndRecover() wraps this, turning a stop request
 * into a failure, trying to switch the scheduler back and adding notes about incomplete storage.
 * Results below zero are failures, and those made by fail() have their text in the report.
 */
#include "link/Download.h"

#include <chrono>
#include <cstdio>
#include <cstring>
#include <thread>

#include "link/LinkChannel.h"
#include "link/LinkProgress.h"
#include "link/LinkWorker.h"
#include "link/NodeCodes.h"
#include "link/TransferRecovery.h"
#include "link/Upload.h"
#include "link/WireFormat.h"
#include "nodeconf/FieldParsing.h"
#include "platform/Settings.h"
#include "platform/TextFormat.h"
#include "platform/UiText.h"

namespace olk::link {

namespace {

using nodeconf::NodeConfig;

// Tells the caller that the reason is in the report; the three route codes below are returned
// without a text. The callers' tests for r < 0 rely on all four being negative.
constexpr int kFailed = code(LinkResult::MessageInReport);
constexpr int kRouteClearFailed = code(LinkResult::RouteClearFailed);
constexpr int kPrimaryRouteFailed = code(LinkResult::PrimaryRouteFailed);
constexpr int kSecondaryRouteFailed = code(LinkResult::SecondaryRouteFailed);

constexpr int kMaxLicensedChannel = 4;
constexpr int kDefaultHighestChannel = 35;
constexpr int kHighwayQueryTries = 3;
constexpr int kHighwaySendTries = 4;
constexpr int kLowPowerTries = 4;
constexpr int kWipeTries = 4;
constexpr auto kWipeRetryPause = std::chrono::milliseconds(1);
constexpr int kSmsChunkLength = 32;
constexpr int kSecondaryRouteBase = 129;
// Nine sizes of two bytes each. A reply of another length is taken as no SMS support.
constexpr int kSmsSizesLength = 18;
// As often as the highway parameters are asked for, so that one lost reply is not taken for a node
// without SMS tables (which would then keep its old ones).
constexpr int kSmsProbeTries = 3;
constexpr int kMaxSerialLength = 32;
// As often as the other probes: one lost reply must not turn a send of the changes into a full one.
constexpr int kSerialTries = 3;

/// Thrown by the progress steps when the user asked the transfer to stop (only before the wipe).
struct Stopped {};

template <std::size_t N> std::string fieldText(const char (&field)[N]) {
    return std::string(field, nodeconf::fieldLength(field));
}

// Stricter than the r < 0 tests used for many parameters: a reply with another status counts as a
// failure too, not just an exchange that failed.
bool accepted(int status) {
    return status == LinkChannel::kStatusAccepted;
}

// The state of one transfer. It holds references to the link, configuration, report and progress
// and a pointer to the changes, so all of these must outlive it. The flags found out on the way
// are not reset, so each transfer needs a new object.
class Download {
  public:
    Download(LinkChannel& link, const NodeConfig& config, std::string& report, LinkProgress& progress,
             const ChangesOnly* changes)
        : link_(link), c_(config), report_(report), progress_(progress), changes_(changes) {}

    /// The sequence, and what ends it early: the scheduler is switched back where the node answers,
    /// and from the wipe on the message says that the stored configuration is incomplete.
    int runAndRecover();
    // The parts listed in it are the planned ones: they are recorded before the first write and do
    // not prove that anything arrived.
    DownloadOutcome outcome() const { return outcome_; }
    /// The optional parts that reached the node.
    nodeconf::NodeFeatures sent() const { return {true, smsSupported_, lowPowerSupported_, highwaySent_}; }

  private:
    // Puts the progress back to idle along with the result, so that no phase stays on display
    // after the run has ended.
    int exit(int code) {
        progress_.setProgress(kProgressIdle);
        return code;
    }
    int fail(std::string message) {
        report_ = std::move(message);
        return exit(kFailed);
    }
    /// A fixed text (marked with OLK_TEXT), in the user's language where the GUI has one.
    int fail(const char* text) { return fail(platform::uiText(text)); }
    // Called just before an entry is sent, so the count includes the entry on its way, and a stop
    // is taken between entries but not between the chunks of one SMS message.
    void step() {
        ++count_;
        progress_.setProgress(progressWord(ProgressPhase::Sending, count_, total_));
        checkStop();
    }
    /// Before the wipe a stop leaves the stored configuration as it was; from the wipe on the
    /// commits are finished first, so that it is complete.
    void checkStop() const {
        if (!wipeStarted_ && progress_.stopRequested()) throw Stopped{};
    }
    int run();
    bool sends(PlanPart part) const { return plan_.sends(part); }
    /// The plan to send: the changes when the node is the one they were computed against.
    void choosePlan();
    void commitProgress() { progress_.setProgress(flashProgressWord(commitsDone_, commitsPlanned_)); }
    int checkSms(const unsigned (&sizes)[9]);
    bool probeSms(unsigned (&sizes)[9]);
    int sendDialups();
    int sendSms();
    int sendConnections();
    int sendRoutes();
    int commit();

    LinkChannel& link_;
    const NodeConfig& c_;
    std::string& report_;
    LinkProgress& progress_;
    const ChangesOnly* changes_;
    DownloadPlan plan_ = DownloadPlan::everything();
    DownloadOutcome outcome_;
    // Both count table entries; single parameters such as the channel do not move the progress.
    long count_ = 0;
    long total_ = 0;
    // This and hasFlags_ follow from the node's software version. The support flags below are
    // found out by asking or by trying a write.
    bool hasScheduler_ = false;
    bool hasFlags_ = false;
    bool smsSupported_ = false;
    // True when the node took the highway by the direct command, which then needs a commit of its
    // own. After the flash command only highwaySent_ is set and no highway commit runs.
    bool highwayDirect_ = false;
    bool highwaySent_ = false;
    bool lowPowerSupported_ = false;
    int commitsDone_ = 0;
    int commitsPlanned_ = 0;
    // True from just before the scheduler is switched until commit() has dealt with switching it
    // back; runAndRecover() reads it to know whether a restore is due.
    bool schedulerFavoured_ = false;
    // From here on a stop request is ignored, and a failure mentions the stored configuration.
    // wiped_ then decides how definite that note is.
    bool wipeStarted_ = false;
    bool wiped_ = false;
};

// run() reports through its return value, except for a stop, which comes as an exception from
// whatever depth the send methods had reached. Only failures need recovery here, since a
// successful run has switched the scheduler back itself.
int Download::runAndRecover() {
    int result = 0;
    try {
        result = run();
    } catch (const Stopped&) {
        report_ = kSendStoppedText;
        result = kFailed;
    }
    if (result >= 0) return result;
    std::string notes;
    // A wipe without a confirming reply may or may not have happened, so it gets the "maybe" note;
    // a confirmed wipe or a commit that was started gets the definite one.
    if (wipeStarted_) notes += wiped_ ? kStoredIncompleteNote : kStoredMaybeIncompleteNote;
    // The restore is attempted inside the condition, and only when the flag is set; the note is
    // added when that attempt fails.
    if (schedulerFavoured_ && !restoreSchedulerAfterFailure(link_)) notes += kSchedulerMayBeOffNote;
    if (!notes.empty()) {
        // The code alone would no longer say it all.
        report_ = transferFailureText(result, report_) + notes;
        // The full reason now stands in the report, so the original code gives way to the one that
        // points there.
        result = kFailed;
    }
    // A stop has not passed through exit(), so the progress is still on the sending phase until
    // this line.
    progress_.setProgress(kProgressIdle);
    return result;
}

// Starts from the full plan, so any doubt ends in sending too much rather than too little: no
// changes given, or a serial number that is unread, empty or different.
void Download::choosePlan() {
    plan_ = DownloadPlan::everything();
    outcome_.changesOnly = false;
    if (changes_ == nullptr) return;
    std::string serial;
    int r = -1;
    // r starts below zero, so the loop ends at the first reply that can be read, or after three
    // failures with the last error in r.
    for (int i = 0; i < kSerialTries && r < 0; ++i)
        r = readSerialNumber(link_, serial);
    if (r < 0) {
        outcome_.wholeReason = kSerialUnreadReason;
    } else if (serial != changes_->serialNumber || serial.empty()) {
        // An empty serial number identifies no node, so it is refused even when the stored one is
        // empty as well.
        outcome_.wholeReason = kOtherNodeReason;
    } else {
        plan_ = changes_->plan;
        outcome_.changesOnly = true;
    }
}

// Questions come first, then the single parameters, the tables and the commits. What the node
// supports is found out on the way and kept in fields, because commit() chooses its steps by it.
// The checkStop() calls between the blocks are where a stop is taken outside the tables.
int Download::run() {
    progress_.setProgress(progressWord(ProgressPhase::Sending, 0, 1));

    std::uint8_t buf[LinkChannel::kReplyBufferSize];
    // Only whether the node answers matters here; the content of the block is not used.
    if (link_.nipQuery(Query::StatusBlock, 0, 0, buf) < 0)
        return fail(OLK_TEXT("Messages", "Node appears not to be connected"));
    choosePlan();
    outcome_.sent = plan_;
    // Progress counts what is sent.
    total_ = (sends(PlanPart::Connections) ? long(c_.connectionCount) : 0) +
             (sends(PlanPart::RoutingTables) ? long(c_.primaryRouteCount) + c_.secondaryRouteCount : 0) +
             (sends(PlanPart::SmsTables) ? long(c_.alertCount) + c_.lastSmsNumber + c_.lastSmsMessage : 0) +
             (sends(PlanPart::DialupTables) ? long(c_.lastDialupNumber) + c_.dialupCount : 0);
    // With only the connections planned and 12 of them, the total is 12; a plan without tables
    // gives 0.
    progress_.setProgress(progressWord(ProgressPhase::Sending, 0, total_));
    std::string version;
    if (link_.readText(Query::SoftwareVersion, 0, 0, 0, 100, version) < 0)
        return fail(OLK_TEXT("Messages", "Unable to read connected Node's Software Version Number"));
    // Cuts at the first zero byte; without one, find gives npos and the whole reply is kept.
    version = version.substr(0, version.find('\0'));
    // Each ability counts as present from its version on, that version included.
    const bool acceptsEmpty = nodeconf::compareVersions(version, kEmptyValuesVersion) >= 0;
    hasFlags_ = nodeconf::compareVersions(version, kNetworkFlagsVersion) >= 0;
    hasScheduler_ = nodeconf::compareVersions(version, kSchedulerVersion) >= 0;
    checkStop();

    // The whole configuration is tested, not the plan: an empty channel is refused even when the
    // channel itself would not be sent.
    if (!acceptsEmpty) {
        std::string names;
        int empty = 0;
        const std::pair<const char*, std::int32_t> fields[] = {
            {OLK_TEXT("Messages", "Channel Number"), c_.channel},
            {OLK_TEXT("Messages", "Transmit Power"), c_.transmitPower},
            {OLK_TEXT("Messages", "Transmit Interval"), c_.transmitInterval},
            {OLK_TEXT("Messages", "Maximum Retries"), c_.maxRetries},
        };
        for (const auto& [name, value] : fields) {
            if (value != -1) continue;
            // The count is tested before it is raised, so the separator precedes every name but
            // the first, as in "Channel Number, Maximum Retries".
            if (empty++ > 0) names += ", ";
            names += platform::uiText(name);
        }
        if (empty >= 2)
            return fail(platform::formatText(
                platform::uiText(OLK_TEXT("Messages", "These items are empty:\n%s,\nbut the connected Node "
                                                      "does not accept empty values for them"))
                    .c_str(),
                names.c_str()));
        if (empty == 1)
            return fail(platform::formatText(
                platform::uiText(
                    OLK_TEXT("Messages",
                             "The connected Node does not accept an empty value for the %s field."))
                    .c_str(),
                names.c_str()));
    }

    // The numbering of route entries (primary j + 1, secondary j + 129) cannot carry more than 128
    // per table; refuse before anything reaches the node rather than mix the two tables.
    if (c_.primaryRouteCount > kMaxRoutesSent)
        return fail(platform::formatText(
            platform::uiText(
                OLK_TEXT("Messages",
                         "The Primary Routing Table has %d entries,\nbut at most %d can be sent to a Node."))
                .c_str(),
            c_.primaryRouteCount, kMaxRoutesSent));
    if (c_.secondaryRouteCount > kMaxRoutesSent)
        return fail(platform::formatText(
            platform::uiText(
                OLK_TEXT(
                    "Messages",
                    "The Secondary Routing Table has %d entries,\nbut at most %d can be sent to a Node."))
                .c_str(),
            c_.secondaryRouteCount, kMaxRoutesSent));

    if (hasScheduler_) {
        progress_.setProgress(schedulerProgressWord(true));
        // Its reply may be what was lost: from here on the scheduler may favour the link.
        schedulerFavoured_ = true;
        if (link_.writeByte(Command::Scheduler, 1) < 0)
            return fail(
                OLK_TEXT("Messages", "Unable to set Node's Task Scheduler to favor OHP Communications"));
    }

    // A node that knows the flags gets them when the plan includes them. For an older node any set
    // flag ends the send, since the node could not follow it, while flags that are all zero need
    // no sending.
    if (hasFlags_) {
        if (sends(PlanPart::NetworkFlags) &&
            !accepted(link_.writeU32(Command::NetworkFlags, c_.interfaceFlags, true)))
            return fail(OLK_TEXT("Messages", "Unable to download Network Flags"));
    } else if (c_.interfaceFlags != 0) {
        std::string text = platform::uiText(
            OLK_TEXT("Messages", "The connected Node does not allow the usage of Network Flags"));
        if (c_.interfaceFlags & nodeconf::NoRadio)
            text += platform::uiText(
                OLK_TEXT("Messages", ",\n specifically the non-fitting of a UHF Radio Module"));
        return fail(text);
    }

    // Several failures below return a bare code, and an older text left in the report would be
    // read as their reason.
    report_.clear();
    checkStop();
    unsigned smsSizes[9] = {};
    smsSupported_ = probeSms(smsSizes);
    checkStop();

    // The node's highest channel decides what it supports: a fixed limit would refuse channels a
    // 64-channel node has. A node that does not say its count is held to 35.
    int highestChannel = kDefaultHighestChannel;
    // A negative result is a failed exchange and ends the send. Any other result but 0 means that
    // no usable count came back, so the default is put back in case the call changed the variable.
    if (const int r = link_.readByte(Query::RadioChannels, 0, 0, highestChannel); r < 0)
        return exit(r);
    else if (r != 0)
        highestChannel = kDefaultHighestChannel;
    // The node answered around an unanswered SMS probe: asked again before the SMS tables are
    // decided on, so that lost replies do not leave the node with its old tables.
    if (!smsSupported_) smsSupported_ = probeSms(smsSizes);
    // Runs before the channel and the tables are written, so SMS definitions that do not fit are
    // refused while those are still untouched.
    if (const int r = checkSms(smsSizes); r < 0) return r;
    checkStop();

    // An empty channel (-1) has no limit to exceed. A licensed configuration stops at 4, so its
    // channel 5 is refused even by a node that offers 64.
    if (c_.channel != -1) {
        if (c_.licensed == 1 && c_.channel > kMaxLicensedChannel)
            return exit(nodeconf::kLicensedChannelTooHigh);
        if (c_.channel > highestChannel) return exit(nodeconf::kChannelNotSupported);
    }
    if (sends(PlanPart::Channel)) {
        // The mask keeps the low 16 bits, so an empty channel of -1 goes out as 0xFFFF.
        if (const int r = link_.writeU16(Command::Channel, static_cast<std::uint32_t>(c_.channel) & 0xFFFFu);
            r < 0)
            return exit(r);
    }

    bool hasHighway = false;
    std::uint32_t u = 0;
    // The value read is not used; an answer alone shows that the node has a highway.
    for (int i = 0; i < kHighwayQueryTries && !hasHighway; ++i)
        hasHighway = link_.readU32(Query::Highway, 0, 0, u) >= 0;

    if (sends(PlanPart::NetworkName)) {
        if (const int r = link_.writeText(Command::NetworkName, fieldText(c_.networkName)); r < 0)
            return exit(r);
    }
    if (sends(PlanPart::NodeNumber)) {
        if (const int r = link_.writeU16(Command::NodeNumber, static_cast<std::uint32_t>(c_.nodeNumber));
            r < 0)
            return exit(r);
    }
    if (sends(PlanPart::TransmitPower)) {
        if (const int r = link_.writeU16(Command::TransmitPower,
                                         static_cast<std::uint32_t>(c_.transmitPower) & 0xFFFFu);
            r < 0)
            return exit(r);
    }
    if (sends(PlanPart::RetryLimit)) {
        // Unlike the other numeric parameters here, a positive result above 1 is a failure as
        // well, and it is returned as -1.
        if (const int r = link_.writeU32(Command::RetryLimit, static_cast<std::uint32_t>(c_.maxRetries));
            r < 0)
            return exit(r);
        else if (r > 1)
            return exit(-1);
    }
    if (sends(PlanPart::TransmitInterval)) {
        if (const int r =
                link_.writeU32(Command::TransmitInterval, static_cast<std::uint32_t>(c_.transmitInterval));
            r < 0)
            return exit(r);
    }
    if (sends(PlanPart::AlarmDelay)) {
        if (const int r = link_.writeU32(Command::AlarmDelay, static_cast<std::uint32_t>(c_.alarmDelay));
            r < 0)
            return exit(r);
    }

    // The node has answered the commands since an unanswered highway query: asked again before the
    // highway is decided on, so that lost replies do not pass for a node without one.
    for (int i = 0; i < kHighwayQueryTries && !hasHighway; ++i)
        hasHighway = link_.readU32(Query::Highway, 0, 0, u) >= 0;

    // The highway and the low-power pair are sent whether they changed or not: whether the node
    // takes them decides which commits run, and the commits must be those of a full send.

    if (hasHighway) {
        // The order of the four bytes is fixed by the command: encoding, data bits, parity, check
        // parity.
        std::uint8_t data[4] = {static_cast<std::uint8_t>(c_.highwayEncoding), c_.highwayDataBits,
                                static_cast<std::uint8_t>(c_.highwayParity), c_.highwayCheckParity};
        // Unless the NoModem flag is set, the encoding goes out as 'C' whatever the configuration
        // holds; the other three bytes stay as configured.
        if (!(c_.interfaceFlags & nodeconf::NoModem)) data[0] = 'C';
        // The direct command is tried up to four times, and only then the one that goes to flash.
        // If neither is accepted, the send ends, even when the highway settings are the defaults.
        for (int i = 0; i < kHighwaySendTries && !highwayDirect_; ++i)
            highwayDirect_ = accepted(link_.ncpCommand(Command::Highway, data, 4, -1));
        if (!highwayDirect_) {
            bool viaFlash = false;
            for (int i = 0; i < kHighwaySendTries && !viaFlash; ++i)
                viaFlash = link_.flashCommand(Command::HighwayToFlash, data, 4, -1) == 1;
            if (!viaFlash) return exit(nodeconf::kHighwayNotSupported);
        }
        highwaySent_ = true;
    } else if ((c_.highwayEncoding != 0 && c_.highwayEncoding != 'A') || c_.highwayDataBits != 8 ||
               c_.highwayParity != 'S' || c_.highwayCheckParity != 0) {
        // The editor has no "none" for the encoding and shows a node's 0 as ASCII, so what it
        // collects from a node without a highway is 'A' with the default rest.
        return exit(nodeconf::kHighwayNotSupported);
    }
    checkStop();

    // Both writes must succeed in the same round; one failure repeats the pair, for at most four
    // rounds.
    for (int i = 0; i < kLowPowerTries && !lowPowerSupported_; ++i) {
        const int a =
            link_.writeU32(Command::LowPowerReceiver, static_cast<std::uint32_t>(c_.lowPowerReceiver));
        const int b =
            link_.writeU32(Command::PreTransmitOnTime, static_cast<std::uint32_t>(c_.preTransmitOnTime));
        lowPowerSupported_ = a >= 0 && b >= 0;
    }
    // A node that does not take the pair is accepted only if both values are empty (-1). With
    // either one set, going on would silently lose it.
    if (!lowPowerSupported_ && !(c_.lowPowerReceiver == -1 && c_.preTransmitOnTime == -1))
        return exit(nodeconf::kLowPowerNotSupported);
    checkStop();

    // Called without asking the plan, because it tests its two parts, the redial parameters and
    // the tables, on its own.
    if (const int r = sendDialups(); r < 0) return r;
    // The support test is needed although checkSms() has passed: with no SMS entries defined, that
    // check also lets a node without SMS through, and sendSms() would then fail at its first
    // command.
    if (smsSupported_ && sends(PlanPart::SmsTables)) {
        if (const int r = sendSms(); r < 0) return r;
    }
    if (sends(PlanPart::Connections)) {
        if (const int r = sendConnections(); r < 0) return r;
    }
    if (sends(PlanPart::RoutingTables)) {
        if (const int r = sendRoutes(); r < 0) return r;
    }
    checkStop();
    return commit();
}

// Asks until a reply arrives and judges the length of that one reply. The sizes come high byte
// first, so 0x01 0x2C gives 300. On failure the array is left alone, so the zeros set in run()
// remain.
bool Download::probeSms(unsigned (&sizes)[9]) {
    std::uint8_t buf[LinkChannel::kReplyBufferSize];
    int n = -1;
    for (int i = 0; i < kSmsProbeTries && n < 0; ++i)
        n = link_.nipQuery(Query::SmsSizes, 0, 0, buf);
    if (n != kSmsSizesLength) return false;
    for (int i = 0; i < 9; ++i)
        sizes[i] = static_cast<unsigned>((buf[2 * i] << 8) | buf[2 * i + 1]);
    return true;
}

// Returns 0 when nothing is defined or everything fits. Otherwise it builds a text from what is
// defined and what the node can hold, and returns the failure. It looks at the whole
// configuration, whether or not the plan sends the SMS tables.
int Download::checkSms(const unsigned (&sizes)[9]) {
    const auto alerts = static_cast<unsigned>(c_.alertCount);
    // The last used position serves as the count, because sendSms() sends every position up to it,
    // empty ones included.
    const auto messages = static_cast<unsigned>(c_.lastSmsMessage);
    const auto numbers = static_cast<unsigned>(c_.lastSmsNumber);
    const unsigned long defined = static_cast<unsigned long>(alerts) + messages + numbers;
    if (defined == 0) return 0;
    // 0 means it fits, 1 that the node has no SMS support, 2 that there are too many entries of
    // some sort, 3 that the texts are too long together. The tests run in that order, so the text
    // length matters only once the counts fit.
    int kind = 0;
    if (!smsSupported_)
        kind = 1;
    else if (sizes[4] < alerts || sizes[6] < messages || sizes[5] < numbers)
        kind = 2;
    else if (sizes[7] < static_cast<unsigned>(c_.smsMessageBytes))
        kind = 3;
    if (kind == 0) return 0;
    if (kind == 3)
        return fail(platform::formatText(
            platform::uiText(OLK_TEXT("Messages", "The Message text takes up %d bytes, but\n the connected "
                                                  "Node can only accommodate %d bytes"))
                .c_str(),
            c_.smsMessageBytes, static_cast<int>(sizes[7])));
    using platform::filledText;
    std::string text =
        platform::uiText(defined > 1 ? OLK_TEXT("Messages", "These SMS parameters have been defined:\n\n")
                                     : OLK_TEXT("Messages", "This SMS parameter has been defined:\n\n"));
    // One text for one and one for more: the plural is not an added letter in every language.
    if (alerts)
        text += filledText(alerts >= 2 ? OLK_TEXT("Messages", "%1 SMS Connections,\n")
                                       : OLK_TEXT("Messages", "%1 SMS Connection,\n"),
                           {std::to_string(c_.alertCount)});
    if (messages)
        text += filledText(messages >= 2 ? OLK_TEXT("Messages", "%1 Messages,\n")
                                         : OLK_TEXT("Messages", "%1 Message,\n"),
                           {std::to_string(c_.lastSmsMessage)});
    if (numbers)
        text += filledText(numbers >= 2 ? OLK_TEXT("Messages", "%1 Telephone Numbers,\n")
                                        : OLK_TEXT("Messages", "%1 Telephone Number,\n"),
                           {std::to_string(c_.lastSmsNumber)});
    // At least one of the lines above was added, because defined is not 0. Its closing comma and
    // newline become the end of the sentence: "2 Messages,\n" turns into "2 Messages.\n\n". A
    // translation of those lines must therefore end in the same two characters.
    text.replace(text.size() - 2, 2, ".\n\n");
    if (kind == 1)
        text +=
            platform::uiText(OLK_TEXT("Messages", "However, the connected Node does not support SMS's.\n"));
    else
        text += platform::formatText(
            platform::uiText(OLK_TEXT("Messages",
                                      "However, the connected Node only supports these maxima:\n %d SMS "
                                      "Connections, %d Messages, %d "
                                      "Characters per Message, %d Telephone Numbers, %d Total Text"))
                .c_str(),
            int(sizes[4]), int(sizes[6]), int(sizes[8]), int(sizes[5]), int(sizes[7]));
    return fail(text);
}

// Sends the redial parameters, then clears the dialup table and fills it, then sends the telephone
// numbers. Redial parameters and tables are separate parts of the plan, so either can go without
// the other.
int Download::sendDialups() {
    std::uint8_t data[2 + kDialupWireSize] = {};
    std::uint8_t redial[20];
    const auto attempts = static_cast<std::uint32_t>(c_.redialAttempts);
    const auto interval = static_cast<std::uint32_t>(c_.redialInterval);
    // Writes both numbers high byte first: 3 attempts become 0, 0, 0, 3 in bytes 0 to 3, and the
    // interval follows in bytes 4 to 7.
    for (int i = 0; i < 4; ++i) {
        redial[i] = static_cast<std::uint8_t>(attempts >> (24 - 8 * i));
        redial[4 + i] = static_cast<std::uint8_t>(interval >> (24 - 8 * i));
    }
    // The command always carries 20 bytes; filling the last 12 keeps uninitialised memory from
    // being sent.
    std::memset(redial + 8, 0xFF, 12);
    // Only a negative result fails here, while the table writes below insist on the accepted
    // status.
    if (sends(PlanPart::RedialParameters) && link_.ncpCommandRetry(Command::RedialParameters, redial, 20) < 0)
        return fail(OLK_TEXT("Messages", "Unable to set Dialup Connections' Redial Parameters"));
    if (!sends(PlanPart::DialupTables)) return 0;
    // Index 0 with no entry behind it initialises the table, which is why the real entries are
    // numbered from 1.
    const std::uint8_t clear[2] = {0, 0};
    if (!accepted(link_.ncpCommandRetry(Command::Dialup, clear, 2)))
        return fail(OLK_TEXT("Messages", "Unable to Initialise Dialup Connection Table on Target Node"));
    for (int j = 1; j <= c_.dialupCount; ++j) {
        // The loop runs to the count in the record, so this test keeps it from reading past the
        // end of the array.
        if (j > nodeconf::kMaxDialups)
            return fail(platform::formatText(
                platform::uiText(OLK_TEXT("Messages", "(Internal Error)\nThere are %d Dialup Connections to "
                                                      "download, but there should only be "
                                                      "a maximum of %d."))
                    .c_str(),
                j, nodeconf::kMaxDialups));
        step();
        data[0] = static_cast<std::uint8_t>(j >> 8);
        data[1] = static_cast<std::uint8_t>(j);
        dialupToWire(c_.dialups[j - 1], data + 2);
        if (!accepted(link_.ncpCommandRetry(Command::Dialup, data, sizeof data)))
            return fail(platform::formatText(
                platform::uiText(OLK_TEXT("Messages", "Unable to download Dialup Connection #%d (of %d)"))
                    .c_str(),
                j, c_.dialupCount));
    }
    // Each position up to the last used one is sent, so an empty number in between still reaches
    // the node and the later ones keep their places.
    for (int k = 1; k <= c_.lastDialupNumber && k <= nodeconf::kDialupNumberCount; ++k) {
        step();
        const std::string number = fieldText(c_.dialupNumbers[k - 1]).substr(0, 32);
        if (!accepted(link_.writeIndexText(Command::DialupNumber, k, number, true)))
            return fail(platform::formatText(
                platform::uiText(
                    OLK_TEXT("Messages",
                             "Unable to download Dialup Connection Telephone Number # %d (of %d)"))
                    .c_str(),
                k, c_.lastDialupNumber));
    }
    return 0;
}

// Opens with the alert command without data, and a node that does not accept it ends the send
// before any message goes out. Messages and telephone numbers follow, and the alerts come last.
int Download::sendSms() {
    if (!accepted(link_.ncpCommandRetry(Command::SmsAlert, nullptr, 0)))
        return exit(nodeconf::kSmsConnectionsRefused);
    for (int j = 1; j <= c_.lastSmsMessage && j <= nodeconf::kSmsMessageCount; ++j) {
        step();
        const std::string text = fieldText(c_.smsMessages[j - 1]).substr(0, nodeconf::kSmsMessageLength);
        const int length = static_cast<int>(text.size());
        // Rounds up: 70 characters make 3 chunks of 32, 32 and 6. An empty message still makes one
        // chunk, holding just the two leading bytes, so that its position is not skipped.
        const int chunks = length == 0 ? 1 : (length + kSmsChunkLength - 1) / kSmsChunkLength;
        for (int c = 0; c < chunks; ++c) {
            std::uint8_t data[2 + kSmsChunkLength];
            // The chunk number counts from 0 and the message number from 1, one byte each.
            data[0] = static_cast<std::uint8_t>(c);
            data[1] = static_cast<std::uint8_t>(j);
            const int start = c * kSmsChunkLength;
            const int n = length - start < kSmsChunkLength ? length - start : kSmsChunkLength;
            std::memcpy(data + 2, text.data() + start, static_cast<std::size_t>(n));
            if (!accepted(link_.ncpCommandRetry(Command::SmsMessageChunk, data, 2 + n)))
                return exit(nodeconf::kSmsMessagesRefused);
        }
    }
    for (int k = 1; k <= c_.lastSmsNumber && k <= nodeconf::kSmsNumberCount; ++k) {
        step();
        if (!accepted(link_.writeIndexText(Command::SmsNumber, k,
                                           fieldText(c_.smsNumbers[k - 1]).substr(0, 32), true)))
            return fail(platform::formatText(
                platform::uiText(OLK_TEXT("Messages", "Unable to download SMS Telephone Number # %d"))
                    .c_str(),
                k));
    }
    for (int k = 1; k <= c_.alertCount && k <= nodeconf::kMaxAlerts; ++k) {
        step();
        std::uint8_t data[2 + kAlertWireSize];
        // Alerts carry a two-byte number, high byte first, where a message chunk has a single byte
        // for its message.
        data[0] = static_cast<std::uint8_t>(k >> 8);
        data[1] = static_cast<std::uint8_t>(k);
        alertToWire(c_.alerts[k - 1], data + 2);
        if (!accepted(link_.ncpCommandRetry(Command::SmsAlert, data, sizeof data)))
            return fail(platform::formatText(
                platform::uiText(OLK_TEXT("Messages", "Unable to download SMS # %d")).c_str(), k));
    }
    return 0;
}

// Clears the node's table, then sends the entries in the order connectionSendOrder() gives. The
// number sent is the place in that order, counted from 0, not the place in the configuration: if
// order[0] is 4, connections[4] goes out as entry 0.
int Download::sendConnections() {
    if (!accepted(link_.ncpCommandRetry(Command::Connection, nullptr, 0)))
        return fail(OLK_TEXT("Messages", "Unable to download Connection Table"));
    int order[nodeconf::kMaxConnections];
    const int inOrder = connectionSendOrder(c_, order);
    int sent = 0;
    for (; sent < inOrder; ++sent) {
        step();
        std::uint8_t data[2 + kConnectionWireSize];
        data[0] = static_cast<std::uint8_t>(sent >> 8);
        data[1] = static_cast<std::uint8_t>(sent);
        connectionToWire(c_.connections[order[sent]], data + 2);
        if (!accepted(link_.ncpCommandRetry(Command::Connection, data, sizeof data)))
            return fail(platform::formatText(
                platform::uiText(OLK_TEXT("Messages", "Unable to download Connection #%d (of %d)")).c_str(),
                sent, c_.connectionCount));
    }
    // Fewer entries were ordered than are configured. The rest would be left out unnoticed, so the
    // send fails instead.
    if (sent < c_.connectionCount)
        return fail(OLK_TEXT("Messages", "(Internal Error)\nUnable to sort Connections"));
    return 0;
}

// One clearing serves both tables, because their entries share one command and one numbering: the
// first primary entry goes out as 1, the first secondary one as 129. The limit of 128 tested in
// run() keeps the two ranges apart.
int Download::sendRoutes() {
    if (link_.ncpCommand(Command::Route, nullptr, 0, -1) < 0) return exit(kRouteClearFailed);
    for (int j = 0; j < c_.primaryRouteCount && j < nodeconf::kMaxRoutes; ++j) {
        step();
        if (link_.writeIndexU32(Command::Route, j + 1, c_.primaryRoutes[j]) < 0)
            return exit(kPrimaryRouteFailed);
    }
    for (int j = 0; j < c_.secondaryRouteCount && j < nodeconf::kMaxRoutes; ++j) {
        step();
        if (link_.writeIndexU32(Command::Route, j + kSecondaryRouteBase, c_.secondaryRoutes[j]) < 0)
            return exit(kSecondaryRouteFailed);
    }
    return 0;
}

// Wipes the flash on a node that has network flags, runs the commits the node supports, then
// switches the scheduler back. With the setting off, only the scheduler step remains. The plan
// plays no part here: a send of one change runs the same commits as a full one.
int Download::commit() {
    if (commitsToFlashOnDownload()) {
        // Set before the work is done, so it says that a commit was wanted; only together with a
        // successful result does it mean that it happened.
        outcome_.committed = true;
        if (hasFlags_) {
            bool wiped = false;
            // Set before the first attempt, because the node may carry out a wipe whose reply is
            // lost.
            wipeStarted_ = true;
            for (int i = 0; i < kWipeTries && !wiped; ++i) {
                if (i > 0) std::this_thread::sleep_for(kWipeRetryPause);
                progress_.setProgress(wipeProgressWord());
                wiped = link_.flashCommand(Command::WipeFlash, nullptr, 0, -1) == 1;
            }
            wiped_ = wiped;
            if (!wiped)
                return fail(OLK_TEXT(
                    "Messages",
                    "Unable to wipe the Flash before committing\nnewly-downloaded parameters to it."));
        }
        // The 4 are the routes, radio, network and connections, and the last 1 is the dialups, so
        // a node with all three optional parts makes 8. This sum must agree with the runs values
        // in the table below, or the progress would not end at its total.
        commitsPlanned_ =
            4 + (highwayDirect_ ? 1 : 0) + (lowPowerSupported_ ? 1 : 0) + (smsSupported_ ? 1 : 0) + 1;
        commitsDone_ = 0;
        commitProgress();
        struct Commit {
            Command command;
            bool runs;
            int failureLimit;
            const char* message;
        };
        // The limit given to flashCommand() grows with the size of the table for connections,
        // alerts and dialups: 50 connections allow 2 * 50 + 10 = 110. The texts are only marked
        // here, and fail() puts them into the user's language.
        const Commit commits[] = {
            {Command::CommitRoutes, true, 4,
             OLK_TEXT("Messages", "Unable to commit Routing Tables to Flash")},
            {Command::CommitRadio, true, 4,
             OLK_TEXT("Messages", "Unable to commit Radio Parameters Tables to Flash")},
            {Command::CommitNetwork, true, 4,
             OLK_TEXT("Messages", "Unable to commit Network Parameters to Flash")},
            {Command::CommitConnections, true, 2 * c_.connectionCount + 10,
             OLK_TEXT("Messages", "Unable to commit Connection Table to Flash")},
            {Command::CommitHighway, highwayDirect_, 4,
             OLK_TEXT("Messages", "Unable to commit Serial Data Highway Parameters to Flash")},
            {Command::CommitLowPower, lowPowerSupported_, 4,
             OLK_TEXT("Messages", "Unable to commit Low Power Parameters to Flash")},
            {Command::CommitSms, smsSupported_, 2 * c_.alertCount + 10,
             OLK_TEXT("Messages", "Unable to commit SMS Messages to Flash")},
            {Command::CommitDialups, true, 2 * c_.dialupCount + 10,
             OLK_TEXT("Messages", "Unable to commit Dialup Connections to Flash")},
        };
        // A commit overwrites its part of the flash whether or not a wipe came first.
        wipeStarted_ = true;
        wiped_ = true;
        for (const Commit& commit : commits) {
            if (!commit.runs) continue;
            // Anything but 1 ends the sequence, and the commits after it are not tried.
            if (link_.flashCommand(commit.command, nullptr, 0, commit.failureLimit) != 1)
                return fail(commit.message);
            ++commitsDone_;
            commitProgress();
        }
    }
    // Reached with or without a commit, since run() switched the scheduler for the transfer
    // itself.
    if (hasScheduler_) {
        progress_.setProgress(schedulerProgressWord(false));
        const int r = restoreScheduler(link_);
        // This was the restore, after a complete commit: nothing is incomplete, nothing to retry
        // (but the one short try of a forced end that cut it short).
        schedulerFavoured_ = r < 0 && link_.requestsAborted();
        // Cleared before the failure below, so that runAndRecover() adds no note about an
        // incomplete configuration to its text.
        wipeStarted_ = false;
        if (r < 0)
            return fail(
                OLK_TEXT("Messages", "Reset the Node by removing the power for a minimum of 2 seconds."));
    }
    return exit(0);
}

} // namespace

// A setting that starts with a number other than 0 turns the commit on.
bool commitsToFlashOnDownload() {
    return platform::leadingNumber(platform::readSetting("CommitToFlashOnDownload")) != 0;
}

// Meant for a send that succeeded, as the outcome holds what was planned. A whole send names a
// reason only when changes were asked for and could not be used; a send of changes has its own
// wording for none, one and several, each with and without a commit.
std::string sendOutcomeText(const DownloadOutcome& outcome) {
    using platform::filledText;
    using platform::uiText;
    // Whether it was committed is said where the read-back's verdict or the send's end is.
    if (!outcome.changesOnly)
        return outcome.wholeReason.empty()
                   ? uiText(OLK_TEXT("Messages", "Sent the whole configuration."))
                   : filledText(OLK_TEXT("Messages", "Sent the whole configuration (%1)."),
                                {uiText(outcome.wholeReason.c_str())});
    const int n = outcome.sent.count();
    const std::string parts = planPartNames(outcome.sent);
    // An empty plan can still end in a commit, because the commits follow the setting and the
    // node's abilities.
    if (n == 0)
        return outcome.committed
                   ? uiText(OLK_TEXT("Messages",
                                     "Nothing had changed: the node committed the configuration it holds."))
                   : uiText(OLK_TEXT("Messages", "Nothing had changed: nothing was sent."));
    if (n == 1)
        return outcome.committed
                   ? filledText(OLK_TEXT("Messages", "Sent 1 change to the node and committed it (%1)."),
                                {parts})
                   : filledText(OLK_TEXT("Messages", "Sent 1 change to the node (%1)."), {parts});
    return outcome.committed
               ? filledText(OLK_TEXT("Messages", "Sent %1 changes to the node and committed them (%2)."),
                            {std::to_string(n), parts})
               : filledText(OLK_TEXT("Messages", "Sent %1 changes to the node (%2)."),
                            {std::to_string(n), parts});
}

// Cuts the text at its first zero byte and turns every result that is not negative into 0. On a
// negative one the text says nothing about the node, so callers must test the result first.
int readSerialNumber(LinkChannel& link, std::string& serial) {
    const int r = link.readText(Query::SerialNumber, 0, 0, 0, kMaxSerialLength, serial);
    serial = serial.substr(0, serial.find('\0'));
    return r < 0 ? r : 0;
}

// Both optional results are filled after a failure too, so the caller can see which optional parts
// had reached the node and what was planned. Either pointer may be null, and null changes ask for
// the whole configuration.
int downloadConfig(LinkChannel& link, const nodeconf::NodeConfig& config, std::string& report,
                   LinkProgress& progress, nodeconf::NodeFeatures* sent, const ChangesOnly* changes,
                   DownloadOutcome* outcome) {
    Download download(link, config, report, progress, changes);
    const int result = download.runAndRecover();
    if (sent != nullptr) *sent = download.sent();
    if (outcome != nullptr) *outcome = download.outcome();
    return result;
}

} // namespace olk::link
