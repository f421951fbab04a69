/*
 * Runs the conversation with the node on one thread, which repeatedly carries out whatever
 * linkMode_ asks for. Polling and Monitor repeat until replaced, while Download, Upload and
 * Identity run once and then hand over to previousMode_. Other threads set modes, deposit small
 * requests and copy out results under lock_; the thread does its link exchanges without holding
 * it, so those callers need not wait for the node. A finished job stores its result first and then
 * posts to its notifier. startLinkWorker has to come before any request, because it resets modes,
 * results and deposits.
 */
#include "link/LinkWorker.h"

#include <algorithm>
#include <chrono>
#include <cstring>

#include "link/Download.h"
#include "link/LinkChannel.h"
#include "link/LinkProgress.h"
#include "link/NodeCodes.h"
#include "link/Notifier.h"
#include "link/TransferRecovery.h"
#include "link/Upload.h"
#include "platform/Settings.h"

namespace olk::link {

namespace {

constexpr auto kCyclePause = std::chrono::milliseconds(50);
// Wait before offering a notification again to a notifier that refused it.
constexpr auto kPostRetryPause = std::chrono::milliseconds(20);
constexpr int kMaxChannelStepQueryValue = 0xFFFF;
constexpr int kMaxPower = 999;

} // namespace

// Gives the transfer routines access to the worker's progress word and stop flag. setProgress
// takes lock_, so a transfer must never be run with lock_ held.
class LinkWorker::ProgressSink : public LinkProgress {
  public:
    explicit ProgressSink(LinkWorker& worker) : worker_(worker) {}
    void setProgress(std::uint32_t word) override { worker_.setProgress(word); }
    bool stopRequested() const override { return worker_.stopRequest_.load(); }

  private:
    LinkWorker& worker_;
};

LinkWorker::LinkWorker(LinkChannel& link) : link_(link) {}

// Stops and joins the thread. Requests are aborted before the join; otherwise the join could last
// as long as the transfer or wait then running.
LinkWorker::~LinkWorker() {
    {
        // Setting stop_ under the lock keeps the thread from testing it just before the change and
        // then sleeping through the notification.
        std::lock_guard<std::mutex> guard(lock_);
        stop_ = true;
    }
    link_.abortRequests();
    wake_.notify_all();
    if (thread_.joinable()) thread_.join();
}

// Puts modes, results and deposits back to their starting values; the caller holds lock_. The scan
// buffer belongs to the worker thread, so it is only marked for a restart here.
void LinkWorker::resetLocked() {
    linkMode_ = Polling;
    previousMode_ = Polling;
    connectedCount_ = 0;
    downloadState_ = uploadState_ = identityState_ = kNone;
    downloadResult_ = 0;
    identityResult_ = 0;
    downloadTarget_ = uploadTarget_ = pollTarget_ = monitorTarget_ = identityTarget_ = Target{};
    sharedConfig_ = nodeconf::NodeConfig{};
    sharedFeatures_ = nodeconf::NodeFeatures{};
    report_[0] = 0;
    progress_ = 0xFFFFFFFFu;
    connectedNodeNumber_ = -1;
    connectedNetworkName_[0] = 0;
    std::memset(statusBlock_, 0, sizeof statusBlock_);
    rawCount_ = 0;
    alarmRequest_ = kNoAlarmRequest;
    testToggle_ = channelStep_ = powerStep_ = 0;
    testRemote_ = 0;
    std::fill(std::begin(testValues_), std::end(testValues_), 0);
    // Zero is a usable address, so -1 stands for no request.
    memoryRequest_ = -1;
    memoryResult_ = -1;
    std::fill(std::begin(diagValues_), std::end(diagValues_), std::int16_t(-1));
    diagState_ = 0;
    monitorLetter_ = 0;
    monitorCard_ = monitorChannel_ = 0;
    std::memset(monitorReading_, 0, sizeof monitorReading_);
    staticData_.clear();
    scanRestart_ = true;
}

// Resets the state and starts the thread if there is none yet. A repeated call resets again but
// keeps the running thread and returns true; false means that the system could not create a
// thread.
bool LinkWorker::startLinkWorker() {
    std::lock_guard<std::mutex> guard(lock_);
    resetLocked();
    // Read once per worker and before the thread exists, which is why identityStep can test
    // identityMonitoring_ without the lock.
    if (!identitySettingRead_) {
        identityMonitoring_ =
            platform::leadingNumber(platform::readSetting("MonitorConnectedNodeIdentity")) != 0;
        identitySettingRead_ = true;
    }
    if (thread_.joinable()) return true;
    try {
        thread_ = std::thread(&LinkWorker::run, this);
    } catch (const std::system_error&) {
        return false;
    }
    return true;
}

// Called with lock_ held, after the mode has been changed. The counter records the change even
// when the worker is not waiting at that moment, so its next pause ends at once.
void LinkWorker::wakeWorker() {
    ++modeGeneration_;
    wake_.notify_all();
}

// Waits up to ms, less if a mode request arrives or the worker is stopping. Only stopping gives
// false: after a mode change the calling cycle still runs to its end, and run picks up the new
// mode afterwards.
bool LinkWorker::pause(int ms) {
    std::unique_lock<std::mutex> guard(lock_);
    wake_.wait_for(guard, std::chrono::milliseconds(ms),
                   [this] { return stop_.load() || modeGeneration_ != seenGeneration_; });
    return !stop_.load();
}

void LinkWorker::run() {
    while (!stopping()) {
        int mode = 0;
        {
            std::lock_guard<std::mutex> guard(lock_);
            mode = linkMode_;
            // Taken together with the mode, so a request made after this point shows up as a
            // difference in pause.
            seenGeneration_ = modeGeneration_;
        }
        switch (mode) {
        case Download:
            runDownload();
            break;
        case Upload:
            runUpload();
            break;
        case Monitor:
            runMonitor();
            break;
        case Identity:
            runIdentity();
            break;
        default:
            runPolling();
            break;
        }
    }
}

// Offers the notification until the notifier accepts it or the worker stops; a target without a
// notifier is skipped. It takes lock_ itself, so the caller must have released it. The worker does
// nothing else while the notifier keeps refusing.
void LinkWorker::post(Target target) {
    if (target.notifier == nullptr) return;
    while (!target.notifier->post(target.commandId)) {
        std::unique_lock<std::mutex> guard(lock_);
        if (wake_.wait_for(guard, kPostRetryPause, [this] { return stop_.load(); })) return;
    }
}

// Lets one failed exchange pass before the link counts as lost: success sets 2, a first failure
// leaves 1, which is still connected, and a second gives 0. The caller holds lock_.
void LinkWorker::adjustConnected(bool success) {
    if (success)
        connectedCount_ = 2;
    else if (connectedCount_ > 0)
        --connectedCount_;
}

void LinkWorker::setProgress(std::uint32_t word) {
    std::lock_guard<std::mutex> guard(lock_);
    progress_ = word;
}

// Asks for the node's number and network name and stores them for readNodeIdentity. With
// alwaysQuery the questions go out even when identity monitoring is off, but the answers are then
// dropped. If either query fails, both stored values are cleared, so a number is never paired with
// an old name.
void LinkWorker::identityStep(bool alwaysQuery) {
    if (!identityMonitoring_ && !alwaysQuery) return;
    int number = -1;
    std::string name;
    const bool ok = link_.readByte(Query::NodeNumber, 0, 0, number) >= 0 &&
                    link_.readText(Query::NetworkName, 0, 0, 1, 5, name) >= 0;
    if (!identityMonitoring_) return;
    std::lock_guard<std::mutex> guard(lock_);
    if (ok) {
        connectedNodeNumber_ = number;
        // Cuts the name at its first zero byte, or at 5 characters if there is none: "AB" followed
        // by zeros gives 2, and a full "ABCDE" gives 5.
        const std::size_t n = std::min(name.find('\0'), std::size_t(5));
        std::memcpy(connectedNetworkName_, name.data(), std::min(n, name.size()));
        connectedNetworkName_[std::min(n, name.size())] = 0;
    } else {
        connectedNodeNumber_ = -1;
        connectedNetworkName_[0] = 0;
    }
}

// Sends the configuration deposited by requestDownload. It works on workerConfig_, a private copy,
// so the long transfer needs no lock.
void LinkWorker::runDownload() {
    identityStep(true);
    {
        std::lock_guard<std::mutex> guard(lock_);
        workerConfig_ = sharedConfig_;
    }
    std::string report;
    ProgressSink sink(*this);
    // Counted before the transfer, so that notePortLoss can tell a loss during it from an earlier
    // one.
    const int losses = link_.portLosses();
    int result = downloadConfig(link_, workerConfig_, report, sink);
    result = notePortLoss(result, losses, report);
    Target target;
    {
        std::lock_guard<std::mutex> guard(lock_);
        downloadResult_ = result;
        downloadState_ = result < 0 ? kFailed : kSucceeded;
        // A longer report is cut to kReportSize characters; the terminator needs one byte more.
        const std::size_t n = std::min(report.size(), std::size_t(kReportSize));
        std::memcpy(report_, report.data(), n);
        report_[n] = 0;
        // previousMode_ may have changed during the transfer, because requestMonitor and
        // requestPolling store their mode there while the worker is busy.
        linkMode_ = previousMode_;
        // Copied under the lock but posted after it is released, since post locks again. By then
        // the result and mode are in place for whoever handles the notification.
        target = downloadTarget_;
    }
    post(target);
}

// Reads the node's configuration into workerConfig_ and publishes it, with the features, only on
// success. After a failure the shared copies keep what they held, however far the transfer got.
void LinkWorker::runUpload() {
    identityStep(false);
    std::string report;
    ProgressSink sink(*this);
    const int losses = link_.portLosses();
    int result = uploadConfig(link_, workerConfig_, report, sink, &workerFeatures_);
    result = notePortLoss(result, losses, report);
    Target target;
    {
        std::lock_guard<std::mutex> guard(lock_);
        if (result < 0) {
            uploadState_ = kFailed;
        } else {
            uploadState_ = kSucceeded;
            sharedConfig_ = workerConfig_;
            sharedFeatures_ = workerFeatures_;
        }
        // Ended either way: the activity display must not keep showing a reception.
        progress_ = kProgressIdle;
        const std::size_t n = std::min(report.size(), std::size_t(kReportSize));
        std::memcpy(report_, report.data(), n);
        report_[n] = 0;
        linkMode_ = previousMode_;
        target = uploadTarget_;
    }
    post(target);
}

// Adds the loss of the serial port to the report of a failed transfer. A successful result, or a
// failure with an unchanged loss count, passes through untouched. Otherwise the result becomes
// MessageInReport, because the explanation, including the text for the original code, is now in
// the report.
int LinkWorker::notePortLoss(int result, int lossesBefore, std::string& report) const {
    if (result >= 0 || link_.portLosses() == lossesBefore) return result;
    report = transferFailureText(result, report) + "\n\nThe serial port '" + link_.lostPortName() +
             "' has gone away.";
    return code(LinkResult::MessageInReport);
}

// One monitoring cycle: asks for the reading and accepts it only if it names the wanted endpoint.
// On a mismatch or failed query it selects the endpoint and leaves the reading to a later cycle. A
// new endpoint therefore needs no extra signal, as the next reply simply stops matching.
void LinkWorker::runMonitor() {
    identityStep(false);
    if (!pause(static_cast<int>(kCyclePause.count()))) return;
    std::uint8_t reply[LinkChannel::kReplyBufferSize] = {};
    const int n = link_.nipQuery(Query::MonitorReading, 0, 0, reply);
    char letter = 0;
    int card = 0, channel = 0;
    bool matched = false;
    Target target;
    {
        std::lock_guard<std::mutex> guard(lock_);
        adjustConnected(n >= 0);
        letter = monitorLetter_;
        card = monitorCard_;
        channel = monitorChannel_;
        // Bytes 4..7 must have come in the reply, not be left over in the buffer.
        matched = n >= 8 && reply[4] == 0 && reply[5] == static_cast<std::uint8_t>(letter) &&
                  reply[6] == static_cast<std::uint8_t>(card) &&
                  reply[7] == static_cast<std::uint8_t>(channel);
        if (matched) {
            std::memcpy(monitorReading_, reply, kMonitorReadingSize);
            target = monitorTarget_;
        }
    }
    if (matched) {
        post(target);
        return;
    }
    // The first four bytes have the same form as bytes 4..7 of the reply checked above.
    const std::uint8_t select[5] = {0, static_cast<std::uint8_t>(letter), static_cast<std::uint8_t>(card),
                                    static_cast<std::uint8_t>(channel), 0};
    link_.ncpCommand(Command::MonitorSelect, select, 5, -1);
    std::lock_guard<std::mutex> guard(lock_);
    // Readers get zeros rather than the reading of an endpoint that is no longer selected.
    std::memset(monitorReading_, 0, sizeof monitorReading_);
}

// One polling cycle: collects the deposited requests, advances the diagnostics scan by one query,
// refreshes the status block, carries out the requests and then notifies the poll target.
void LinkWorker::runPolling() {
    identityStep(false);
    if (!pause(static_cast<int>(kCyclePause.count()))) return;

    std::uint8_t raw[kMaxRawCommand];
    int rawCount = 0, alarm = kNoAlarmRequest, toggle = 0, channelStep = 0, powerStep = 0, memory = -1;
    int remote = 0, t[6] = {};
    {
        // Requests are taken and cleared under one lock, so each is tried once, and one deposited
        // later in the cycle waits for the next. A failed command is not repeated.
        std::lock_guard<std::mutex> guard(lock_);
        rawCount = rawCount_;
        std::memcpy(raw, rawCommand_, sizeof raw);
        rawCount_ = 0;
        alarm = alarmRequest_;
        alarmRequest_ = kNoAlarmRequest;
        toggle = testToggle_;
        testToggle_ = 0;
        channelStep = channelStep_;
        channelStep_ = 0;
        powerStep = powerStep_;
        powerStep_ = 0;
        memory = memoryRequest_;
        memoryRequest_ = -1;
        remote = testRemote_;
        std::memcpy(t, testValues_, sizeof t);
        // The restart is done here because scan_ and scanIndex_ are otherwise used by this thread
        // without the lock.
        if (scanRestart_) {
            std::fill(std::begin(scan_), std::end(scan_), std::int16_t(-1));
            scanIndex_ = 0;
            scanRestart_ = false;
        }
    }

    // Diagnostics: one query per cycle.
    {
        std::uint8_t reply[LinkChannel::kReplyBufferSize] = {};
        const int i = scanIndex_;
        // Entry 255 moves the index on to 256. No query is sent then, and n = 0 ends the scan just
        // as an empty reply does.
        const int n = (i >= 0 && i <= 255) ? link_.nipQuery(Query::Diagnostics, i, 0, reply) : 0;
        // Entries take three bytes each, so a failure or any other length discards the whole scan
        // and marks the diagnostics as not available.
        if (n < 0 || n % 3 != 0) {
            std::lock_guard<std::mutex> guard(lock_);
            diagState_ = 0;
            scanIndex_ = 0;
            std::fill(std::begin(scan_), std::end(scan_), std::int16_t(-1));
        } else if (n == 0) {
            // The end of the table: the complete scan is published in one go, so readers never see
            // half of one. Entries the node did not report stay at -1.
            std::lock_guard<std::mutex> guard(lock_);
            const bool changed = !std::equal(std::begin(scan_), std::end(scan_), std::begin(diagValues_));
            std::copy(std::begin(scan_), std::end(scan_), std::begin(diagValues_));
            // State 0 means no scan yet, 1 already read and 2 new values. A repeated scan with
            // equal values leaves 1 alone, so readers are not called for nothing.
            if (diagState_ == 0 || (diagState_ == 1 && changed)) diagState_ = 2;
            std::fill(std::begin(scan_), std::end(scan_), std::int16_t(-1));
            scanIndex_ = 0;
        } else {
            for (int p = 0; p < n; p += 3) {
                // The index comes first, then the value with its high byte first: 7, 0x01, 0x2C
                // stores 300 at entry 7, and the next query starts at 8.
                const int k = reply[p];
                scan_[k] = static_cast<std::int16_t>((reply[p + 1] << 8) | reply[p + 2]);
                scanIndex_ = k + 1;
            }
        }
    }

    const int status = link_.nipQuery(Query::StatusBlock, 0, 0, statusReply_);
    {
        std::lock_guard<std::mutex> guard(lock_);
        std::memcpy(statusBlock_, statusReply_, kStatusBlockSize);
    }

    if (memory >= 0) {
        std::uint8_t reply[LinkChannel::kReplyBufferSize] = {};
        // Memory is read in blocks of 16 bytes. Address 0x1234 lies in block 0x123, which is asked
        // for as 0x01 and 0x23, and memoryAddress_ becomes 0x1230, the start of the block.
        const int block = memory / 16;
        const int result = link_.nipQuery(Query::Memory, (block >> 8) & 0xFF, block & 0xFF, reply);
        std::lock_guard<std::mutex> guard(lock_);
        std::memcpy(memoryBlock_, reply, kMemoryBlockSize);
        memoryResult_ = result;
        memoryAddress_ = block * 16;
    }

    if (rawCount > 0) link_.ncpCommand(Command::Engineering, raw, rawCount, -1);

    if (alarm != kNoAlarmRequest) link_.writeU32(Command::Alarm, alarm != 0 ? 1u : 0u);

    // A nonzero first value starts the test. It is cleared so that the command is not sent again
    // in each following cycle.
    if (t[0] != 0) {
        {
            std::lock_guard<std::mutex> guard(lock_);
            testValues_[0] = 0;
            testValues_[1] = 0;
        }
        // The remote form is a 4-byte head with the node in byte 1, then six 16-bit values, high
        // byte first: 300 becomes 1, 44. The local form skips the first two bytes and sends the
        // remaining 14.
        std::uint8_t data[16] = {0, static_cast<std::uint8_t>(remote), 0, 0};
        for (int k = 0; k < 6; ++k) {
            const int quotient = t[k] / 256;
            data[4 + 2 * k] = static_cast<std::uint8_t>(quotient);
            data[5 + 2 * k] = static_cast<std::uint8_t>(t[k] - 256 * quotient);
        }
        if (remote == 0)
            link_.ncpCommand(Command::LocalRadioTest, data + 2, 14, -1);
        else
            link_.ncpCommand(Command::RemoteRadioTest, data, 16, -1);
    }

    if (toggle) {
        std::uint8_t byte5 = 0;
        {
            std::lock_guard<std::mutex> guard(lock_);
            byte5 = statusBlock_[5];
        }
        // The choice rests on the status block fetched earlier in this cycle, so this step has to
        // stay after that query.
        const std::uint8_t data[4] = {0, 0, 0, static_cast<std::uint8_t>(byte5 == 0x81 ? 16 : 14)};
        link_.ncpCommand(Command::LocalRadioTest, data, 4, -1);
    }

    if (channelStep != 0) {
        int current = 0, highest = 0;
        // The byte reader lets a wrong-length reply through; the highest channel must really come.
        if (link_.readU16(Query::CurrentChannel, 0, 0, current) >= 0 &&
            link_.readByte(Query::RadioChannels, 0, 0, highest) == 0) {
            long next = long(current) + channelStep;
            // The lower limit must be applied first: the next comparison is unsigned, where a
            // negative channel would look huge and be turned into the highest one. With channel 5,
            // a step of 3 and highest 6, the result is 6.
            if (next < 1) next = 1;
            if (static_cast<unsigned long>(next) > static_cast<unsigned long>(highest)) next = highest;
            link_.writeU16(Command::TestChannel,
                           static_cast<std::uint32_t>(next) & kMaxChannelStepQueryValue);
        }
    }

    if (powerStep != 0) {
        int p = 0;
        if (link_.readU16(Query::CurrentPower, 0, 0, p) >= 0) {
            // Power moves in tens, and a value between two tens first goes to the neighbouring
            // ten, which uses up one step. From 123, +2 gives 130 and then 140, while -1 gives
            // 120. The result is held within 0..999, so 990 with +2 ends at 999.
            int s = powerStep;
            if (s < 0 && p % 10 != 0) {
                p -= p % 10;
                s += 1;
            }
            if (s > 0 && p % 10 != 0) {
                p += 10 - p % 10;
                s -= 1;
            }
            const long next = std::clamp(long(p) + 10L * s, 0L, long(kMaxPower));
            link_.writeU16(Command::TestPower, static_cast<std::uint32_t>(next));
        }
    }

    Target target;
    {
        std::lock_guard<std::mutex> guard(lock_);
        // Only the status query decides whether the cycle counts as answered.
        adjustConnected(status >= 0);
        target = pollTarget_;
    }
    post(target);
}

// Reads the static data into a private copy and publishes it on success. Failure drops the
// connection count straight to 0 and posts nothing, so a requester learns of it from
// identityState.
void LinkWorker::runIdentity() {
    identityStep(false);
    const int result = workerStatic_.readStaticData(link_);
    Target target;
    {
        std::lock_guard<std::mutex> guard(lock_);
        linkMode_ = previousMode_;
        identityResult_ = result;
        if (result < 0) {
            identityState_ = kFailed;
            connectedCount_ = 0;
            return;
        }
        staticData_ = workerStatic_;
        identityState_ = kSucceeded;
        connectedCount_ = 2;
        target = identityTarget_;
    }
    post(target);
}

// ---- Requests -------------------------------------------------------------------------------

bool LinkWorker::isBusy() const {
    std::lock_guard<std::mutex> guard(lock_);
    return linkMode_ == Download || linkMode_ == Upload || linkMode_ == Identity;
}

// Queues a download of a copy of config, so the caller may change its own afterwards. kBusy means
// that the request was refused and must be made again.
int LinkWorker::requestDownload(const nodeconf::NodeConfig& config, Notifier* target, int commandId) {
    std::lock_guard<std::mutex> guard(lock_);
    if (linkMode_ == Download || linkMode_ == Upload || linkMode_ == Identity) return kBusy;
    if (downloadState_ == kRunning) return kPending;
    sharedConfig_ = config;
    // A stop left over from an earlier transfer would otherwise end this one.
    stopRequest_ = false;
    downloadState_ = kRunning;
    previousMode_ = linkMode_;
    linkMode_ = Download;
    downloadTarget_ = Target{target, commandId};
    wakeWorker();
    return 0;
}

int LinkWorker::requestUpload(Notifier* target, int commandId) {
    std::lock_guard<std::mutex> guard(lock_);
    if (linkMode_ == Download || linkMode_ == Upload || linkMode_ == Identity) return kBusy;
    // A finished upload blocks the next until takeUploadedConfig has collected it; a failed one
    // can be repeated directly.
    if (uploadState_ != kNone && uploadState_ != kFailed) return kPending;
    previousMode_ = linkMode_;
    linkMode_ = Upload;
    stopRequest_ = false;
    uploadState_ = kRunning;
    uploadTarget_ = Target{target, commandId};
    wakeWorker();
    return 0;
}

// Unlike in requestDownload, kBusy here means postponed: the target is already stored, and
// monitoring begins when the running job ends.
int LinkWorker::requestMonitor(Notifier* target, int commandId) {
    std::lock_guard<std::mutex> guard(lock_);
    monitorTarget_ = Target{target, commandId};
    if (linkMode_ == Download || linkMode_ == Upload || linkMode_ == Identity) {
        previousMode_ = Monitor;
        return kBusy;
    }
    linkMode_ = Monitor;
    wakeWorker();
    return 0;
}

int LinkWorker::requestPolling(Notifier* target, int commandId) {
    std::lock_guard<std::mutex> guard(lock_);
    pollTarget_ = Target{target, commandId};
    // Makes the next complete scan count as new even if its values have not changed.
    diagState_ = 0;
    scanRestart_ = true;
    // Remembered like a monitoring request: polling follows once the worker is free again.
    if (linkMode_ == Download || linkMode_ == Upload || linkMode_ == Identity) {
        previousMode_ = Polling;
        return kBusy;
    }
    linkMode_ = Polling;
    wakeWorker();
    return 0;
}

int LinkWorker::requestIdentity(Notifier* target, int commandId) {
    std::lock_guard<std::mutex> guard(lock_);
    if (linkMode_ == Download || linkMode_ == Upload || linkMode_ == Identity) return kBusy;
    // Successful static data must be collected with takeStaticData before it can be asked for
    // again.
    if (identityState_ != kNone && identityState_ != kFailed) return kPending;
    identityState_ = kRunning;
    previousMode_ = linkMode_;
    linkMode_ = Identity;
    identityTarget_ = Target{target, commandId};
    wakeWorker();
    return 0;
}

// ---- Results --------------------------------------------------------------------------------

int LinkWorker::currentMode() const {
    std::lock_guard<std::mutex> guard(lock_);
    return linkMode_;
}

bool LinkWorker::isConnected() const {
    std::lock_guard<std::mutex> guard(lock_);
    return connectedCount_ > 0;
}

int LinkWorker::connectedCount() const {
    std::lock_guard<std::mutex> guard(lock_);
    return connectedCount_;
}

int LinkWorker::downloadState() const {
    std::lock_guard<std::mutex> guard(lock_);
    return downloadState_;
}

int LinkWorker::downloadResult() const {
    std::lock_guard<std::mutex> guard(lock_);
    return downloadResult_;
}

int LinkWorker::uploadState() const {
    std::lock_guard<std::mutex> guard(lock_);
    return uploadState_;
}

int LinkWorker::identityState() const {
    std::lock_guard<std::mutex> guard(lock_);
    return identityState_;
}

int LinkWorker::identityResult() const {
    std::lock_guard<std::mutex> guard(lock_);
    return identityResult_;
}

// Hands over an uploaded configuration once: 1 when copied, otherwise the current state with
// destination untouched. Collecting it also makes room for the next requestUpload.
int LinkWorker::takeUploadedConfig(nodeconf::NodeConfig& destination) {
    std::lock_guard<std::mutex> guard(lock_);
    if (uploadState_ != kSucceeded) return uploadState_;
    destination = sharedConfig_;
    uploadState_ = kNone;
    return 1;
}

nodeconf::NodeFeatures LinkWorker::uploadedFeatures() const {
    std::lock_guard<std::mutex> guard(lock_);
    return sharedFeatures_;
}

LinkChannel::Wait LinkWorker::readWait() const {
    return link_.currentWait();
}

// Asks a running transfer to stop where it can; the next download or upload request withdraws
// this. abortLink instead ends the use of the channel for good.
void LinkWorker::requestStop() {
    stopRequest_ = true;
}

void LinkWorker::abortLink() {
    stopRequest_ = true;
    link_.abortRequests();
}

int LinkWorker::takeStaticData(NodeStaticData& destination) {
    std::lock_guard<std::mutex> guard(lock_);
    if (identityState_ != kSucceeded) return identityState_;
    destination = staticData_;
    identityState_ = kNone;
    return 1;
}

// Copies at most length characters and then a terminator, so the buffer must hold length + 1
// bytes.
void LinkWorker::readReport(char* buffer, int length) const {
    if (buffer == nullptr || length < 0) return;
    std::lock_guard<std::mutex> guard(lock_);
    const std::size_t n = std::min({std::strlen(report_), std::size_t(length), std::size_t(kReportSize)});
    std::memcpy(buffer, report_, n);
    buffer[n] = 0;
}

std::string LinkWorker::report() const {
    std::lock_guard<std::mutex> guard(lock_);
    return report_;
}

std::uint32_t LinkWorker::readProgress() const {
    std::lock_guard<std::mutex> guard(lock_);
    return progress_;
}

bool LinkWorker::identityMonitoring() const {
    std::lock_guard<std::mutex> guard(lock_);
    return identityMonitoring_;
}

void LinkWorker::readNodeIdentity(int minimumLength, char* nameBuffer, int& number) const {
    std::lock_guard<std::mutex> guard(lock_);
    if (!identityMonitoring_ || minimumLength < 5) {
        if (nameBuffer != nullptr && minimumLength > 0) nameBuffer[0] = 0;
        number = -1;
        return;
    }
    std::memcpy(nameBuffer, connectedNetworkName_, sizeof connectedNetworkName_);
    number = connectedNodeNumber_;
}

// Gives the last block only while polling and connected; otherwise it fills the block with zeros
// and returns -1.
int LinkWorker::readStatusBlock(std::uint8_t* block) const {
    std::lock_guard<std::mutex> guard(lock_);
    if (linkMode_ == Polling && connectedCount_ > 0) {
        std::memcpy(block, statusBlock_, kStatusBlockSize);
        return 0;
    }
    std::memset(block, 0, kStatusBlockSize);
    return -1;
}

int LinkWorker::readMonitorReading(std::uint8_t* reading) const {
    std::lock_guard<std::mutex> guard(lock_);
    // Outside monitoring the caller's buffer is left untouched.
    if (linkMode_ != Monitor) return -2;
    std::memcpy(reading, monitorReading_, kMonitorReadingSize);
    return 0;
}

void LinkWorker::readDiagnostics(std::int16_t* values) {
    std::lock_guard<std::mutex> guard(lock_);
    std::copy(std::begin(diagValues_), std::end(diagValues_), values);
    // Marks new values as read; state 0 stays 0 until a scan completes.
    if (diagState_ == 2) diagState_ = 1;
}

int LinkWorker::diagnosticsState() const {
    std::lock_guard<std::mutex> guard(lock_);
    return diagState_;
}

// Delivers each result once, a failure included. Before an answer arrives and after it is taken,
// the return is -1 and the outputs are untouched.
int LinkWorker::readMemoryBlock(std::uint8_t* block, int& address) {
    std::lock_guard<std::mutex> guard(lock_);
    const int result = memoryResult_;
    if (result >= 0) {
        std::memcpy(block, memoryBlock_, kMemoryBlockSize);
        address = memoryAddress_;
    }
    memoryResult_ = -1;
    return result;
}

// ---- Deposited requests -----------------------------------------------------------------------

void LinkWorker::setMonitorEndpoint(char letter, int card, int channel) {
    std::lock_guard<std::mutex> guard(lock_);
    monitorLetter_ = letter;
    monitorCard_ = card;
    monitorChannel_ = channel;
}

// Holds one raw command for the next polling cycle. Returns -1 when it is too long, -2 when empty
// and -3 while an earlier one is still waiting.
int LinkWorker::queueRawCommand(const std::uint8_t* bytes, int count) {
    if (count > kMaxRawCommand) return -1;
    if (count <= 0) return -2;
    std::lock_guard<std::mutex> guard(lock_);
    if (rawCount_ > 0) return -3;
    std::memcpy(rawCommand_, bytes, static_cast<std::size_t>(count));
    rawCount_ = count;
    return 0;
}

void LinkWorker::requestMemoryBlock(int address) {
    std::lock_guard<std::mutex> guard(lock_);
    // A newer address replaces one that has not been taken yet.
    memoryRequest_ = address;
}

void LinkWorker::setAlarmRequest(int value) {
    std::lock_guard<std::mutex> guard(lock_);
    alarmRequest_ = value;
}

void LinkWorker::toggleTest() {
    std::lock_guard<std::mutex> guard(lock_);
    // Two calls before the next polling cycle cancel each other out.
    testToggle_ ^= 1;
}

void LinkWorker::stepChannel(int delta) {
    std::lock_guard<std::mutex> guard(lock_);
    // Steps add up until a polling cycle takes them, so three calls with +1 become a single change
    // of +3.
    channelStep_ += delta;
}

void LinkWorker::stepPower(int delta) {
    std::lock_guard<std::mutex> guard(lock_);
    powerStep_ += delta;
}

// Stores the test for the next polling cycle, which sends it only if t1 is not zero; remoteNode 0
// selects the local test.
void LinkWorker::setTestParameters(int remoteNode, int t1, int t2, int t3, int t4, int t5, int t6) {
    std::lock_guard<std::mutex> guard(lock_);
    testRemote_ = remoteNode;
    const int values[6] = {t1, t2, t3, t4, t5, t6};
    std::copy(std::begin(values), std::end(values), testValues_);
}

} // namespace olk::link
