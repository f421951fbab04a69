/*
 * Receives a configuration from the connected node into a NodeConfig, either whole or just the
 * parts of a plan. Both entry functions build one Upload object, whose run method reads the
 * version first, since that decides whether the scheduler is switched and table sizes are asked
 * for. Sizes, single values and tables follow, and probes that stayed silent are asked again at
 * the end. A stop request is thrown as an exception between requests and becomes an ordinary
 * failure. Once the scheduler may favour the link, an early end goes through the recovery that
 * switches it back.
 */
#include "link/Upload.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "link/LinkChannel.h"
#include "link/LinkProgress.h"
#include "link/LinkWorker.h"
#include "link/NodeCodes.h"
#include "link/TransferRecovery.h"
#include "link/WireFormat.h"
#include "nodeconf/FieldParsing.h"
#include "platform/TextFormat.h"
#include "platform/UiText.h"

namespace olk::link {

namespace {

using nodeconf::NodeConfig;

constexpr int kFailed = code(LinkResult::MessageInReport);
constexpr int kVersionMaxLength = 64;
constexpr int kLowPowerTries = 3;
constexpr int kHighwayTries = 3;
// The entry number travels in one byte, so entry 256 cannot be asked for.
constexpr int kMaxRouteQuery = 255;
// Nine 16-bit values, high byte first.
constexpr int kSmsSizesLength = 18;
// The reply must have exactly this length, though just its first eight bytes are used.
constexpr int kRedialLength = 20;
constexpr int kSmsChunkLength = 32;
// A feature probe is asked as often as the other optional parameters (low power, highway), so that
// one lost reply is not taken for a node without the feature.
constexpr int kProbeTries = 3;

/// Thrown by the progress steps when the user asked the transfer to stop.
struct Stopped {};

// Cuts the text to the field and always terminates it: "ABCDE" stored in a char[4] becomes "ABC"
// and a zero. Bytes behind the terminator keep their old content, so callers clear the field or
// table beforehand where old text could remain.
template <std::size_t N> void store(char (&field)[N], const std::string& text) {
    const std::size_t n = text.size() < N - 1 ? text.size() : N - 1;
    std::memcpy(field, text.data(), n);
    field[n] = 0;
}

// The first three values are the numbers of alerts, telephone numbers and messages, in that order.
// The others are decoded but not used here. Zero initialisation lets an unanswered query count as
// empty tables in the progress total.
struct SmsSizes {
    int values[9] = {};
};

// A pair 0x01 0x02 gives 258. On a wrong length `sizes` is left untouched.
bool decodeSmsSizes(const std::uint8_t* buf, int length, SmsSizes& sizes) {
    if (length != kSmsSizesLength) return false;
    for (int i = 0; i < 9; ++i)
        sizes.values[i] = (buf[2 * i] << 8) | buf[2 * i + 1];
    return true;
}

/// Query 101 up to kProbeTries times while it goes unanswered: 1 read, 0 no answer (no SMS
/// tables), -1 a reply of the wrong size.
int probeSmsSizes(LinkChannel& link, SmsSizes& sizes) {
    // Just a negative result is asked again. A reply of the wrong size ends the loop at once,
    // because the node did answer.
    std::uint8_t buf[LinkChannel::kReplyBufferSize];
    int n = -1;
    for (int i = 0; i < kProbeTries && n < 0; ++i)
        n = link.nipQuery(Query::SmsSizes, 0, 0, buf);
    if (n < 0) return 0;
    return decodeSmsSizes(buf, n, sizes) ? 1 : -1;
}

// One receive, meant to be run once: the counters and silence flags are not all reset for a second
// run. It keeps references to the channel, configuration, report and progress, so these must
// outlive it. A null `parts` means a whole receive, which starts from a fresh configuration;
// otherwise the configuration passed in is both the base to update and the record whose table
// sizes are compared with the node's.
class Upload {
  public:
    // The caller's features are taken over so that parts which are not read keep their flags. The
    // plan is copied because tables may be added to it during the run.
    Upload(LinkChannel& link, NodeConfig& config, std::string& report, LinkProgress& progress,
           const DownloadPlan* parts = nullptr, const nodeconf::NodeFeatures* features = nullptr)
        : link_(link), c_(config), report_(report), progress_(progress), parts_(parts) {
        if (features != nullptr) features_ = *features;
        if (parts != nullptr) reads_ = *parts;
    }

    /// The sequence, and what ends it early: the scheduler is switched back where the node answers.
    int runAndRecover();
    const nodeconf::NodeFeatures& features() const { return features_; }

  private:
    // Each failure message goes through here, so a caller can leave with one return statement that
    // sets the report and gives the negative result together.
    int fail(std::string message) {
        report_ = std::move(message);
        return kFailed;
    }
    /// A fixed text (marked with OLK_TEXT), in the user's language where the GUI has one.
    int fail(const char* text) { return fail(platform::uiText(text)); }
    // Call it after an entry has been stored. Without table sizes the total moves ahead of the
    // count: at count 7 with total 7 the total becomes 8, so the display does not reach its end
    // early. The stop check comes last, so the entry is already counted when it throws.
    void step() {
        ++count_;
        // A node without table sizes gives no total, only the estimate: it grows with the count.
        if (!hasSizes_ && count_ >= total_) total_ = count_ + 1;
        progress_.setProgress(progressWord(ProgressPhase::Receiving, count_, total_));
        checkStop();
    }
    // Throws rather than returning a code, so the nested readers need no stop result of their own.
    // It is called between requests, and runAndRecover catches the exception.
    void checkStop() const {
        if (progress_.stopRequested()) throw Stopped{};
    }
    int run();
    bool readHighway();
    /// Query 112 for entry 1, kProbeTries times while unanswered: 1 a record, 0 an empty table,
    /// negative silence (or a reply of the wrong size).
    int probeDialups(std::uint8_t* record);
    int readDialups();
    int readSms();
    int readSmsTables(const SmsSizes& sizes);
    int askSilentProbesAgain();
    /// Whether the part is read: always in a whole receive.
    bool reads(PlanPart part) const { return reads_.sends(part); }
    /// A part a read-back reads although it was not sent: the node's table size is not the one
    /// the configuration held.
    void readIfSizeDiffers(PlanPart part, bool differs) {
        if (differs) reads_.add(part);
    }

    LinkChannel& link_;
    NodeConfig& c_;
    std::string& report_;
    LinkProgress& progress_;
    // After construction this serves just as the mark of a partial receive; what is read is
    // decided by reads_, which may have grown beyond it.
    const DownloadPlan* parts_;
    DownloadPlan reads_ = DownloadPlan::everything();
    long count_ = 0;
    // The seven single values from network name to alarm delay count one step each. Network flags,
    // low power and highway settings are read without a step, so they are not in the total.
    long total_ = 7;
    bool hasSizes_ = false;
    // Set when the early sizes query was answered. From then on the SMS tables are known to exist,
    // and silence at the end is a failure instead of a missing feature.
    bool smsSizesAnswered_ = false;
    // Tells runAndRecover whether a failed run leaves a scheduler to switch back.
    bool schedulerFavoured_ = false;
    // Probes that went unanswered while the node answered the requests around them: asked again
    // once the rest is read, so that a burst of noise does not pass for a missing part.
    bool highwaySilent_ = false;
    bool dialupSilent_ = false;
    // Set when the node reported dialup entries or numbers; silence on both rounds of probes then
    // fails the receive.
    bool dialupCounted_ = false;
    bool smsSilent_ = false;
    nodeconf::NodeFeatures features_;
};

// The report is written before recovery starts, so the scheduler note is appended to the message
// of the failure or stop. Stopped is caught here and does not reach the callers of this class.
int Upload::runAndRecover() {
    int result = 0;
    try {
        result = run();
    } catch (const Stopped&) {
        report_ = kReceiveStoppedText;
        result = kFailed;
    }
    // The order of the tests matters: the restore sends requests, so it must run just for a failed
    // receive that had switched the scheduler. A successful run has already restored it.
    if (result < 0 && schedulerFavoured_ && !restoreSchedulerAfterFailure(link_))
        report_ += kSchedulerMayBeOffNote;
    // A successful run sets the idle word itself before it returns.
    if (result < 0) progress_.setProgress(kProgressIdle);
    return result;
}

int Upload::run() {
    std::string version;
    // Zero counts as failure too, since an empty version could not be compared.
    if (link_.readTextWithRetries(Query::SoftwareVersion, 0, 0, kVersionMaxLength, version) <= 0)
        return fail(OLK_TEXT("Messages", "Unable to read Connected Node's Version Number"));
    // A reply that begins with a zero byte has a positive length but no version in it, hence the
    // second test for empty.
    version = version.substr(0, version.find('\0'));
    if (version.empty()) return fail(OLK_TEXT("Messages", "Unable to read Connected Node's Version Number"));
    // The two features are judged separately, each against the version that introduced it. Older
    // nodes are not sent the scheduler command or the size queries.
    const bool hasSizes = nodeconf::compareVersions(version, kTableSizesVersion) >= 0;
    const bool hasScheduler = nodeconf::compareVersions(version, kSchedulerVersion) >= 0;
    hasSizes_ = hasSizes;
    checkStop();

    if (hasScheduler) {
        progress_.setProgress(schedulerProgressWord(true));
        // Its reply may be what was lost: from here on the scheduler may favour the link.
        schedulerFavoured_ = true;
        if (link_.writeByte(Command::Scheduler, 1) < 0)
            return fail(
                OLK_TEXT("Messages", "Unable to set Node's Task Scheduler to favor OHP Communications"));
    }
    // These stay zero for a node without table sizes, which keeps dialupCounted_ false further
    // down.
    std::int32_t dialups = 0, numbers = 0;

    if (hasSizes) {
        std::int32_t primary = 0, secondary = 0, connections = 0;
        if (!link_.readCountWithRetries(Query::RouteCount, 1, 0, primary) ||
            !link_.readCountWithRetries(Query::RouteCount, 2, 0, secondary))
            return fail(
                OLK_TEXT("Messages", "Unable to read number of entries in Connected Node's Routing Tables"));
        if (!link_.readCountWithRetries(Query::ConnectionCount, 0, 0, connections))
            return fail(OLK_TEXT("Messages", "Unable to read number of Connections on Connected Node"));
        if (!link_.readCountWithRetries(Query::DialupCount, 0, 0, dialups))
            return fail(
                OLK_TEXT("Messages", "Unable to read number of Dialup Connections on Connected Node"));
        if (!link_.readCountWithRetries(Query::DialupNumberCount, 0, 0, numbers))
            return fail(
                OLK_TEXT("Messages",
                         "Unable to read number of Dialup Connection Telephone Numbers on Connected Node"));
        // A node without SMS tables does not answer the sizes query at all; its tables are simply
        // absent, so only a reply of the wrong size fails the upload.
        SmsSizes sizes;
        const int probe = probeSmsSizes(link_, sizes);
        if (probe < 0)
            return fail(OLK_TEXT("Messages", "Unable to read the SMS Table sizes from the Connected Node"));
        smsSizesAnswered_ = probe == 1;
        // The comparison must come before the reads below, which overwrite the old counts in the
        // configuration.
        if (parts_ != nullptr) {
            readIfSizeDiffers(PlanPart::RoutingTables,
                              primary != c_.primaryRouteCount || secondary != c_.secondaryRouteCount);
            readIfSizeDiffers(PlanPart::Connections, connections != c_.connectionCount);
            readIfSizeDiffers(PlanPart::DialupTables,
                              dialups != c_.dialupCount || numbers != c_.lastDialupNumber);
            // The SMS tables are read if their presence differs from the known features or, where
            // they are present, if one of the three counts differs. With features saying no SMS
            // and a node that now answers, the first test alone adds them.
            readIfSizeDiffers(PlanPart::SmsTables,
                              smsSizesAnswered_ != features_.sms ||
                                  (smsSizesAnswered_ &&
                                   (sizes.values[0] != c_.alertCount || sizes.values[1] != c_.lastSmsNumber ||
                                    sizes.values[2] != c_.lastSmsMessage)));
        }
        // Tables that are not read add nothing. A whole receive with 10 primary and 5 secondary
        // routes, 3 connections, 2 dialups, 2 numbers and no SMS gives 7 + 15 + 3 + 4 = 29 steps.
        total_ +=
            (reads(PlanPart::RoutingTables) ? long(primary) + secondary : 0) +
            (reads(PlanPart::Connections) ? long(connections) : 0) +
            (reads(PlanPart::DialupTables) ? long(dialups) + numbers : 0) +
            (reads(PlanPart::SmsTables) ? long(sizes.values[0]) + sizes.values[1] + sizes.values[2] : 0);
    }
    if (parts_ != nullptr) {
        // Seven scalars in a whole receive; here only those read.
        total_ -= 7;
        // A plan with just the node number and channel, and no tables, ends with a total of 2.
        for (PlanPart p :
             {PlanPart::NetworkName, PlanPart::NodeNumber, PlanPart::Channel, PlanPart::TransmitPower,
              PlanPart::RetryLimit, PlanPart::TransmitInterval, PlanPart::AlarmDelay})
            total_ += reads(p) ? 1 : 0;
    }

    // In a whole receive the caller's configuration is reset here and not earlier, so a failure in
    // the version, scheduler or size requests leaves it as it was. A partial receive must keep the
    // old values of the parts it skips.
    report_.clear();
    if (parts_ == nullptr) c_ = NodeConfig{};
    count_ = 0;
    progress_.setProgress(progressWord(ProgressPhase::Receiving, 0, total_));

    std::string text;
    int value = 0;
    std::uint32_t u = 0;
    if (reads(PlanPart::NetworkName)) {
        if (link_.readText(Query::NetworkName, 0, 0, 1, 8, text) < 0)
            return fail(OLK_TEXT("Messages", "Unable to upload Network Name"));
        // A partial receive may find a longer old name here, whose tail would stay behind the new
        // terminator.
        std::memset(c_.networkName, 0, sizeof c_.networkName);
        store(c_.networkName, text.substr(0, text.find('\0')));
        step();
    }
    if (reads(PlanPart::NodeNumber)) {
        if (link_.readByte(Query::NodeNumber, 0, 0, value) < 0)
            return fail(OLK_TEXT("Messages", "Unable to upload Node Number"));
        c_.nodeNumber = value;
        step();
    }
    if (reads(PlanPart::Channel)) {
        if (link_.readS16(Query::Channel, 0, 0, value) < 0)
            return fail(OLK_TEXT("Messages", "Unable to upload Channel Number"));
        c_.channel = value;
        step();
    }
    if (reads(PlanPart::TransmitPower)) {
        if (link_.readS16(Query::TransmitPower, 0, 0, value) < 0)
            return fail(OLK_TEXT("Messages", "Unable to upload Transmit Power"));
        c_.transmitPower = value;
        step();
    }
    if (reads(PlanPart::RetryLimit)) {
        if (link_.readU32(Query::RetryLimit, 0, 0, u) < 0)
            return fail(OLK_TEXT("Messages", "Unable to upload Retry Limit"));
        c_.maxRetries = static_cast<std::int32_t>(u);
        step();
    }
    if (reads(PlanPart::TransmitInterval)) {
        if (link_.readU32(Query::TransmitInterval, 0, 0, u) < 0)
            return fail(OLK_TEXT("Messages", "Unable to upload Transmit Interval"));
        c_.transmitInterval = static_cast<std::int32_t>(u);
        step();
    }
    if (reads(PlanPart::AlarmDelay)) {
        if (link_.readU32(Query::AlarmDelay, 0, 0, u) < 0)
            return fail(OLK_TEXT("Messages", "Unable to upload Alarm Delay"));
        c_.alarmDelay = static_cast<std::int32_t>(u);
        step();
    }

    // Silence is an error because the version says the node knows the query. Older nodes are not
    // asked and the field keeps its value.
    if (hasSizes && reads(PlanPart::NetworkFlags)) {
        if (link_.readU32(Query::NetworkFlags, 0, 0, u) < 0)
            return fail(OLK_TEXT("Messages",
                                 "Unable to upload Network Flags, even though connected Node supports them"));
        c_.interfaceFlags = u;
    }

    checkStop();
    bool lowPower = false;
    // The pair is stored just when both values arrive in the same try; if the second is lost, both
    // are asked again. The loop is also skipped when the part is not wanted, which is why lowPower
    // alone cannot tell a missing feature below.
    for (int i = 0; i < kLowPowerTries && !lowPower && reads(PlanPart::LowPower); ++i) {
        std::uint32_t receiver = 0, onTime = 0;
        if (link_.readU32(Query::LowPowerReceiver, 0, 0, receiver) >= 0 &&
            link_.readU32(Query::PreTransmitOnTime, 0, 0, onTime) >= 0) {
            c_.lowPowerReceiver = static_cast<std::int32_t>(receiver);
            c_.preTransmitOnTime = static_cast<std::int32_t>(onTime);
            lowPower = true;
        }
    }
    if (reads(PlanPart::LowPower)) {
        if (!lowPower) {
            // Marks both values as not available, so that old ones do not outlive a node that
            // stopped reporting them.
            c_.lowPowerReceiver = -1;
            c_.preTransmitOnTime = -1;
        }
        features_.lowPower = lowPower;
    }
    checkStop();

    // The default settings go in first and readHighway replaces them on success. Silence therefore
    // leaves valid defaults with the feature flag off, and the query is repeated near the end.
    if (reads(PlanPart::Highway)) {
        c_.highwayEncoding = 0;
        c_.highwayDataBits = 8;
        c_.highwayParity = 'S';
        c_.highwayCheckParity = 0;
        features_.highway = false;
        highwaySilent_ = !readHighway();
    }
    checkStop();

    std::uint8_t buf[LinkChannel::kReplyBufferSize];
    if (reads(PlanPart::Connections)) {
        // Clearing the table keeps entries beyond the new count from surviving a partial receive.
        std::fill(std::begin(c_.connections), std::end(c_.connections), nodeconf::ConnectionEntry{});
        int k = 0;
        for (; k < nodeconf::kMaxConnections; ++k) {
            // The index counts from 0 and is split into high and low byte: entry 300 is asked for
            // as 1 and 44.
            const int n = link_.nipQuery(Query::Connection, k / 256, k % 256, buf);
            // This must come before the size test, which would take the empty reply that ends the
            // list for a short record.
            if (n == 0) break;
            // Also catches negative results, so silence and a short record give the same message.
            // The message counts from 1.
            if (n < kConnectionWireSize)
                return fail(platform::formatText(
                    platform::uiText(OLK_TEXT("Messages", "Unable to upload Connection # %d")).c_str(),
                    k + 1));
            c_.connections[k] = connectionFromWire(buf);
            step();
        }
        c_.connectionCount = k;
    }

    struct RouteTable {
        int table;
        nodeconf::RouteEntry* entries;
        std::int32_t* count;
        const char* message;
    };
    // The route query numbers the tables 0 and 1, while the count query above uses 1 and 2.
    const RouteTable tables[] = {
        {0, c_.primaryRoutes, &c_.primaryRouteCount,
         OLK_TEXT("Messages", "Unable to upload entry # %d from Primary Routing Table")},
        {1, c_.secondaryRoutes, &c_.secondaryRouteCount,
         OLK_TEXT("Messages", "Unable to upload entry # %d from Secondary Routing Table")},
    };
    for (const RouteTable& t : tables) {
        if (!reads(PlanPart::RoutingTables)) break;
        std::fill(t.entries, t.entries + nodeconf::kMaxRoutes, nodeconf::RouteEntry{});
        int n = 1;
        for (; n <= kMaxRouteQuery; ++n) {
            // A result of 1 is the end of the table, not a value. If entry 4 gives the end, three
            // entries are stored and the count is n - 1 = 3; if no end comes, the loop stops after
            // entry 255.
            const int r = link_.readU32OrEnd(Query::Route, t.table, n, u);
            if (r == 1) break;
            if (r < 0) return fail(platform::formatText(platform::uiText(t.message).c_str(), n));
            t.entries[n - 1] = u;
            step();
        }
        *t.count = n - 1;
    }

    // The redial parameters alone also need the probe, because a node without dialup support would
    // leave their query unanswered and fail the receive.
    if (reads(PlanPart::DialupTables) || reads(PlanPart::RedialParameters)) {
        // Cleared so that the flag reflects this read; readDialups sets it again once the node has
        // answered.
        if (parts_ != nullptr) features_.dialup = false;
        std::uint8_t record[kAlertWireSize];
        const int dialupProbe = probeDialups(record);
        // The node's own count says the table is there: its silence is a lost reply, not a missing modem.
        dialupCounted_ = hasSizes && (dialups > 0 || numbers > 0);
        checkStop();
        // An empty table gives 0 and counts as an answer, so the redial parameters are still read
        // and the dialup count becomes 0.
        dialupSilent_ = dialupProbe < 0;
        if (!dialupSilent_) {
            if (const int r = readDialups(); r < 0) return r;
        }
    }

    if (reads(PlanPart::SmsTables)) {
        if (parts_ != nullptr) {
            // Old tables are emptied before the probe, so a node that stays silent ends up with no
            // SMS entries instead of those from before.
            c_.alertCount = c_.lastSmsNumber = c_.lastSmsMessage = c_.smsMessageBytes = 0;
            std::fill(std::begin(c_.alerts), std::end(c_.alerts), nodeconf::AlertEntry{});
            std::memset(c_.smsNumbers, 0, sizeof c_.smsNumbers);
            std::memset(c_.smsMessages, 0, sizeof c_.smsMessages);
            features_.sms = false;
        }
        const int sms = readSms();
        if (sms < 0) return sms;
    }
    // Runs while the scheduler still favours the link, so the repeated requests get the same
    // conditions as the first ones.
    if (const int r = askSilentProbesAgain(); r < 0) return r;

    if (hasScheduler) {
        progress_.setProgress(schedulerProgressWord(false));
        // A failed restore fails the receive although the data has been read. For a partial
        // receive this means that the new values are not handed over.
        const int r = restoreScheduler(link_);
        // This was the restore; trying again after its failure would only repeat it, unless a
        // forced end cut it short and still allows its one short try.
        schedulerFavoured_ = r < 0 && link_.requestsAborted();
        if (r < 0) return fail(OLK_TEXT("Messages", "Unable to restore priorities of Node's Task Scheduler"));
    }
    progress_.setProgress(kProgressIdle);
    return 0;
}

bool Upload::readHighway() {
    std::uint32_t u = 0;
    for (int i = 0; i < kHighwayTries; ++i) {
        if (link_.readU32(Query::Highway, 0, 0, u) >= 0) {
            // The four settings are packed from the top byte down: 0x00085300 gives encoding 0, 8
            // data bits, parity 'S' and check 0, the same as the defaults set before the query.
            c_.highwayEncoding = static_cast<char>(u >> 24);
            c_.highwayDataBits = static_cast<std::uint8_t>(u >> 16);
            c_.highwayParity = static_cast<char>(u >> 8);
            c_.highwayCheckParity = static_cast<std::uint8_t>(u);
            features_.highway = true;
            return true;
        }
    }
    return false;
}

// Any result of zero or more ends the loop. A record read here is used just as a sign of life;
// readDialups asks for entry 1 again.
int Upload::probeDialups(std::uint8_t* record) {
    int probe = -1;
    for (int i = 0; i < kProbeTries && probe < 0; ++i)
        probe = link_.readRecord(Query::Dialup, 1, 0, record, kDialupWireSize);
    return probe;
}

// Call it after a probe was answered: from that point silence is an error, not a missing feature.
// It reads the redial parameters, then the connections, then the telephone numbers, and returns 0
// or the failure result with the report set.
int Upload::readDialups() {
    features_.dialup = true;
    std::uint8_t buf[LinkChannel::kReplyBufferSize];
    std::uint8_t record[kAlertWireSize];
    if (link_.nipQuery(Query::RedialParameters, 0, 0, buf) != kRedialLength)
        return fail(OLK_TEXT("Messages", "Unable to upload Dialup Connections' Redial parameters"));
    // Four bytes, high byte first: 0, 0, 1, 44 gives 300. The first byte is made unsigned before
    // the shift, because 0x80 or more shifted by 24 would not fit a signed int.
    c_.redialAttempts =
        static_cast<std::int32_t>((std::uint32_t(buf[0]) << 24) | (buf[1] << 16) | (buf[2] << 8) | buf[3]);
    c_.redialInterval =
        static_cast<std::int32_t>((std::uint32_t(buf[4]) << 24) | (buf[5] << 16) | (buf[6] << 8) | buf[7]);
    // A plan with just the redial parameters ends here and leaves the stored connections and
    // numbers alone.
    if (!reads(PlanPart::DialupTables)) return 0;
    std::fill(std::begin(c_.dialups), std::end(c_.dialups), nodeconf::DialupConnection{});
    std::memset(c_.dialupNumbers, 0, sizeof c_.dialupNumbers);

    int c = 1;
    // Entry 129 is asked for only to tell a full table from one the record cannot hold.
    for (; c <= nodeconf::kMaxDialups + 1; ++c) {
        const int r = link_.readRecord(Query::Dialup, c, 0, record, kDialupWireSize);
        if (r == 0) break;
        if (r < 0)
            return fail(platform::formatText(
                platform::uiText(OLK_TEXT("Messages", "Unable to upload Dialup Connection # %d")).c_str(),
                c));
        // Reached just when the node returned a record for the extra entry. An end there has
        // already left the loop with the table exactly full, so the array write below stays in
        // range.
        if (c > nodeconf::kMaxDialups)
            return fail(platform::formatText(
                platform::uiText(
                    OLK_TEXT("Messages", "Uploaded a Dialup Connection # %d, but can only accommodate %d"))
                    .c_str(),
                c, nodeconf::kMaxDialups));
        c_.dialups[c - 1] = dialupFromWire(record);
        step();
    }
    // The loop leaves at the first missing entry, so an end at entry 1 gives a count of 0.
    c_.dialupCount = c - 1;

    std::string text;
    int n = 1;
    for (; n <= 255; ++n) {
        int declared = 0;
        const int got = link_.readCountedText(Query::DialupNumber, n, 0, 64, text, declared);
        if (got < 0)
            return fail(platform::formatText(
                platform::uiText(
                    OLK_TEXT("Messages", "Unable to upload Dialup Connection Telephone Number # %d"))
                    .c_str(),
                n));
        // A declared length of -1 marks the end of the list and must be tested before the lengths
        // are compared.
        if (declared == -1) break;
        // At most 64 characters are taken, so a longer number shows up here as a difference
        // between received and declared length.
        if (got != declared)
            return fail(platform::formatText(
                platform::uiText(
                    OLK_TEXT("Messages",
                             "Dialup Connection Telephone Number #%d is wrong length (%d vs. %d)"))
                    .c_str(),
                n, declared, got));
        if (got > nodeconf::kDialupNumberLength)
            return fail(platform::formatText(
                platform::uiText(
                    OLK_TEXT("Messages",
                             "Dialup Connection Telephone Number #%d is too long enough (%d vs %d)"))
                    .c_str(),
                n, got, nodeconf::kDialupNumberLength));
        // The table holds 32 numbers; further ones are read to the end of the list but not kept.
        if (n <= nodeconf::kDialupNumberCount) store(c_.dialupNumbers[n - 1], text);
        // Numbers that are not kept count as well, because the total was built from the node's own
        // count.
        step();
    }
    // With 40 numbers on the node the list is read through, but the stored count is 32.
    c_.lastDialupNumber = n - 1 <= nodeconf::kDialupNumberCount ? n - 1 : nodeconf::kDialupNumberCount;
    return 0;
}

// Gives each silent probe a second round and then decides what silence means. Highway silence is
// accepted as a missing feature. Dialup and SMS silence is accepted unless the node had already
// shown that the tables exist; then the receive fails. A probe that is answered now has its tables
// read at once.
int Upload::askSilentProbesAgain() {
    if (highwaySilent_) {
        highwaySilent_ = !readHighway();
        checkStop();
    }
    if (dialupSilent_) {
        std::uint8_t record[kAlertWireSize];
        dialupSilent_ = probeDialups(record) < 0;
        // Entry 1 is named in the message because the probe asks for that entry.
        if (dialupSilent_ && dialupCounted_)
            return fail(platform::formatText(
                platform::uiText(OLK_TEXT("Messages", "Unable to upload Dialup Connection # %d")).c_str(),
                1));
        checkStop();
        if (!dialupSilent_) {
            if (const int r = readDialups(); r < 0) return r;
        }
    }
    if (smsSilent_) {
        SmsSizes sizes;
        const int probe = probeSmsSizes(link_, sizes);
        if (probe < 0)
            return fail(OLK_TEXT("Messages", "Unable to read the SMS Table sizes from the Connected Node"));
        checkStop();
        smsSilent_ = probe == 0;
        // The node gave the sizes earlier in this receive, so its tables cannot be taken as
        // absent.
        if (smsSilent_ && smsSizesAnswered_)
            return fail(OLK_TEXT("Messages", "Unable to read the SMS Table sizes from the Connected Node"));
        if (!smsSilent_) {
            // Not counted in the total when the sizes came first: they were not known then.
            if (hasSizes_ && !smsSizesAnswered_)
                total_ += long(sizes.values[0]) + sizes.values[1] + sizes.values[2];
            if (const int r = readSmsTables(sizes); r < 0) return r;
        }
    }
    return 0;
}

// Returns 0 both when the tables were read and when the probe was put off; smsSilent_ tells the
// two apart.
int Upload::readSms() {
    SmsSizes sizes;
    // A node that reports table sizes and kept silent at the first asking may have no SMS tables;
    // it is asked again at the end.
    if (hasSizes_ && !smsSizesAnswered_) {
        smsSilent_ = true;
        return 0;
    }
    // The sizes are asked for anew even if run already had them, so the tables are read by the
    // latest answer.
    const int probe = probeSmsSizes(link_, sizes);
    if (probe < 0)
        return fail(OLK_TEXT("Messages", "Unable to read the SMS Table sizes from the Connected Node"));
    // Where the node answered with the table sizes before, its tables are there: a silence now is
    // lost replies, and one still at the end fails the receive.
    if (probe == 0) {
        smsSilent_ = true;
        return 0;
    }
    return readSmsTables(sizes);
}

// Reads messages, then telephone numbers, then alerts. Each count is held against the capacity of
// its table before the loop that writes by it. The numbers and alerts are also checked one entry
// past the end, so a node holding more than its sizes said fails the receive instead of losing
// entries unnoticed.
int Upload::readSmsTables(const SmsSizes& sizes) {
    features_.sms = true;
    const int alerts = sizes.values[0];
    const int numbers = sizes.values[1];
    const int messages = sizes.values[2];

    if (messages > nodeconf::kSmsMessageCount)
        return fail(platform::formatText(
            platform::uiText(OLK_TEXT("Messages", "There are %d SMS Messages,\nbut the maximum is %d."))
                .c_str(),
            messages, nodeconf::kSmsMessageCount));
    c_.lastSmsMessage = messages;
    for (int m = 1; m <= messages; ++m) {
        std::string message;
        // Each chunk comes with the length still to come, itself included. A message of 70
        // characters arrives as 32, 32 and 6, with 70, 38 and 6 remaining.
        for (int j = 0;; ++j) {
            std::uint32_t remaining = 0;
            std::string chunk;
            if (link_.readPrefixedTextWithRetries(Query::SmsMessageChunk, j, m, kSmsChunkLength, remaining,
                                                  chunk) < 0)
                return fail(platform::formatText(
                    platform::uiText(OLK_TEXT("Messages", "Unable to read SMS Message %d")).c_str(), m));
            // Adding the 32 characters of each earlier chunk gives back the full length on every
            // pass: 70 + 0, 38 + 32 and 6 + 64 are all 70.
            const unsigned long length = remaining + 32ul * static_cast<unsigned long>(j);
            // Tested before the chunk is appended, so the message cannot grow past the size of its
            // table entry.
            if (message.size() + chunk.size() > nodeconf::kSmsMessageLength ||
                length > nodeconf::kSmsMessageLength)
                return fail(platform::formatText(
                    platform::uiText(OLK_TEXT("Messages", "Unable to read SMS Message %d")).c_str(), m));
            message += chunk;
            // More text than the node announced means that chunk and length do not belong
            // together.
            if (message.size() > length)
                return fail(platform::formatText(
                    platform::uiText(OLK_TEXT("Messages", "Unable to read SMS Message %d")).c_str(), m));
            // An empty message has length 0 and leaves here on the first pass. A short chunk does
            // not end the loop; the next one is asked for.
            if (message.size() == length) break;
            // A node that keeps sending empty chunks would never finish the message.
            if (chunk.empty())
                return fail(platform::formatText(
                    platform::uiText(OLK_TEXT("Messages", "Unable to read SMS Message %d")).c_str(), m));
        }
        store(c_.smsMessages[m - 1], message);
        step();
    }

    if (numbers > nodeconf::kSmsNumberCount)
        return fail(platform::formatText(
            platform::uiText(
                OLK_TEXT("Messages", "There are %d SMS Telephone Numbers,\nbut the maximum is %d."))
                .c_str(),
            numbers, nodeconf::kSmsNumberCount));
    c_.lastSmsNumber = numbers;
    std::string text;
    int declared = 0;
    for (int n = 1; n <= numbers; ++n) {
        // The entry number is split into two bytes, so 257 would be asked for as 1 and 1.
        const int got = link_.readCountedText(Query::SmsNumber, n / 256, n % 256, nodeconf::kSmsNumberLength,
                                              text, declared);
        if (got < 0)
            return fail(platform::formatText(
                platform::uiText(OLK_TEXT("Messages", "Unable to get SMS Telephone Number # %d (of %d)"))
                    .c_str(),
                n, numbers));
        // An end marker inside the announced count contradicts the sizes reply, so it fails here,
        // whereas in the dialup list it is the normal end.
        if (declared == -1)
            return fail(platform::formatText(
                platform::uiText(
                    OLK_TEXT("Messages", "SMS Telephone Number # %d is beyond end of list (of %d)!"))
                    .c_str(),
                n, numbers));
        if (got != declared)
            return fail(platform::formatText(
                platform::uiText(
                    OLK_TEXT("Messages", "SMS Telephone Number # %d got truncated from %d to %d"))
                    .c_str(),
                n, declared, got));
        store(c_.smsNumbers[n - 1], text);
        step();
    }
    // One past the last number the node must answer with the end marker; silence or a further
    // number fails the receive.
    if (link_.readCountedText(Query::SmsNumber, 0, numbers + 1, nodeconf::kSmsNumberLength, text, declared) <
            0 ||
        declared != -1)
        return fail(platform::formatText(
            platform::uiText(
                OLK_TEXT("Messages", "Unable to confirm end of list of (%d) SMS Telephone Numbers"))
                .c_str(),
            numbers));

    c_.alertCount = alerts;
    if (alerts > nodeconf::kMaxAlerts)
        return fail(platform::formatText(
            platform::uiText(OLK_TEXT("Messages", "There are %d SMS Connections, but the maximum is %d."))
                .c_str(),
            alerts, nodeconf::kMaxAlerts));
    std::uint8_t record[kAlertWireSize];
    for (int c = 1; c <= alerts; ++c) {
        // Just 1, a full record, is accepted. An end of list (0) before the announced count is as
        // much a failure as silence.
        if (link_.readRecord(Query::SmsAlert, c / 256, c % 256, record, kAlertWireSize) != 1)
            return fail(platform::formatText(
                platform::uiText(OLK_TEXT("Messages", "Unable to upload SMS Connection # %d")).c_str(), c));
        c_.alerts[c - 1] = alertFromWire(record);
        step();
    }
    // Here 0 is the one good answer. After 255 alerts entry 256 is asked for, as 1 and 0.
    if (link_.readRecord(Query::SmsAlert, (alerts + 1) / 256, (alerts + 1) % 256, record, kAlertWireSize) !=
        0)
        return fail(platform::formatText(
            platform::uiText(OLK_TEXT("Messages", "Unable to confirm end of list of (%d) SMS Connections"))
                .c_str(),
            alerts));
    return 0;
}

} // namespace

// Gives one line for each of the three features whose flag is off, and an empty list when all are
// on. Missing low power support gets no line.
std::vector<std::string> silenceNotices(const nodeconf::NodeFeatures& features) {
    std::vector<std::string> lines;
    if (!features.dialup)
        lines.push_back(platform::uiText(OLK_TEXT(
            "Messages",
            "The node did not answer the dialup probe: it is taken as having no Dialup Connections")));
    if (!features.sms)
        lines.push_back(platform::uiText(OLK_TEXT(
            "Messages", "The node did not answer the SMS probe: it is taken as having no SMS Alerts")));
    if (!features.highway)
        lines.push_back(
            platform::uiText(OLK_TEXT("Messages", "The node did not answer the highway query: it is taken as "
                                                  "having no Serial Data Highway settings")));
    return lines;
}

// Works directly on the caller's configuration, so after a late failure it may be partly filled.
// The features are handed over on failure too; the caller must check the result before using
// either.
int uploadConfig(LinkChannel& link, nodeconf::NodeConfig& config, std::string& report, LinkProgress& progress,
                 nodeconf::NodeFeatures* features) {
    Upload upload(link, config, report, progress);
    const int result = upload.runAndRecover();
    if (features != nullptr) *features = upload.features();
    return result;
}

// Reads into a copy and hands over configuration and features together, just on success. After a
// failure or a stop the caller still has both as they were.
int uploadParts(LinkChannel& link, const DownloadPlan& parts, nodeconf::NodeConfig& config,
                std::string& report, LinkProgress& progress, nodeconf::NodeFeatures& features) {
    // The copy must start from the current configuration: it supplies the table sizes to compare
    // with and the values of the parts that are not read.
    nodeconf::NodeConfig read = config;
    Upload upload(link, read, report, progress, &parts, &features);
    const int result = upload.runAndRecover();
    if (result >= 0) {
        config = read;
        features = upload.features();
    }
    return result;
}

} // namespace olk::link
