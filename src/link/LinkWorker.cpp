#include "link/LinkWorker.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <thread>

#include "link/Download.h"
#include "link/LinkChannel.h"
#include "link/LinkProgress.h"
#include "link/NodeCodes.h"
#include "link/Notifier.h"
#include "link/StaticDataRead.h"
#include "link/TransferRecovery.h"
#include "link/Upload.h"
#include "platform/Settings.h"
#include "platform/UiText.h"

namespace olk::link {

namespace {

constexpr auto kCyclePause = std::chrono::milliseconds(50);
constexpr auto kPostRetryPause = std::chrono::milliseconds(20);
constexpr auto kFinalRestorePoll = std::chrono::milliseconds(10);
// As often as the other probes, so that one lost reply does not cost the base.
constexpr int kSerialTries = 3;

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
    base_ = Base{};
    lastSend_ = LastSend{};
    downloadOutcome_ = DownloadOutcome{};
    sentFeatures_ = nodeconf::NodeFeatures{};
    report_[0] = 0;
    progress_ = 0xFFFFFFFFu;
    connectedNodeNumber_ = -1;
    connectedNetworkName_[0] = 0;
    requests_ = PollRequests{};
    poll_ = PollSnapshot{};
    poll_.nodeValues.values.fill(-1);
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

void LinkWorker::adjustConnected(bool success) {
    if (success)
        connectedCount_ = 2;
    else if (connectedCount_ > 0 && --connectedCount_ == 0)
        ++nodeLosses_;
}

void LinkWorker::establishBase(const nodeconf::NodeConfig& config, const nodeconf::NodeFeatures& features,
                               const char* notAllowedReason) {
    std::string serial;
    int r = -1;
    for (int i = 0; notAllowedReason == nullptr && i < kSerialTries && r < 0; ++i)
        r = readSerialNumber(link_, serial);
    // The port's lock is never taken under the link lock.
    const int portLosses = link_.portLosses();
    std::lock_guard<std::mutex> guard(lock_);
    base_.valid = notAllowedReason == nullptr && r >= 0 && !serial.empty();
    if (!base_.valid) {
        base_.endReason = notAllowedReason != nullptr ? notAllowedReason : kSerialUnreadReason;
        return;
    }
    base_.config = config;
    base_.features = features;
    base_.serialNumber = serial;
    base_.nodeLosses = nodeLosses_;
    base_.portLosses = portLosses;
}

std::string LinkWorker::baseUnusableLocked(int portLosses) const {
    if (!base_.valid) return base_.endReason;
    if (base_.nodeLosses != nodeLosses_ || base_.portLosses != portLosses) return kNodeLostReason;
    return {};
}

bool LinkWorker::hasBase() const {
    const int portLosses = link_.portLosses();
    std::lock_guard<std::mutex> guard(lock_);
    return baseUnusableLocked(portLosses).empty();
}

void LinkWorker::endBase(const char* reason) {
    std::lock_guard<std::mutex> guard(lock_);
    base_.valid = false;
    base_.endReason = reason;
}

DownloadOutcome LinkWorker::downloadOutcome() const {
    std::lock_guard<std::mutex> guard(lock_);
    return downloadOutcome_;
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

void LinkWorker::runDownload() {
    identityStep(true);
    SendKind kind = SendKind::Whole;
    Base base;
    std::string unusable;
    const int portLosses = link_.portLosses();
    {
        std::lock_guard<std::mutex> guard(lock_);
        workerConfig_ = sharedConfig_;
        kind = sendKind_;
        base = base_;
        unusable = baseUnusableLocked(portLosses);
        // Whatever happens now, the node's working memory is no longer known until a read-back.
        base_.valid = false;
        base_.endReason = kTransferFailedReason;
    }
    std::string report;
    ProgressSink sink(*this);
    const int losses = link_.portLosses();
    ChangesOnly changes;
    const bool tryChanges = kind == SendKind::Changes && unusable.empty();
    if (tryChanges) {
        changes.plan = planDownload(base.config, workerConfig_, base.features);
        changes.serialNumber = base.serialNumber;
    }
    DownloadOutcome outcome;
    nodeconf::NodeFeatures sent;
    int result =
        downloadConfig(link_, workerConfig_, report, sink, &sent, tryChanges ? &changes : nullptr, &outcome);
    link_.settleFinalRestore();
    if (kind == SendKind::Changes && !tryChanges) outcome.wholeReason = unusable;
    result = notePortLoss(result, losses, report);
    Target target;
    {
        std::lock_guard<std::mutex> guard(lock_);
        downloadOutcome_ = outcome;
        if (result >= 0) base_.endReason = outcome.committed ? kNotReadBackReason : kNotCommittedReason;
        lastSend_.changesOnly = result >= 0 && outcome.changesOnly;
        lastSend_.committed = result >= 0 && outcome.committed;
        lastSend_.sent = outcome.sent;
        lastSend_.before = base.config;
        lastSend_.features = base.features;
        downloadResult_ = result;
        sentFeatures_ = sent;
        downloadState_ = result < 0 ? kFailed : kSucceeded;
        const std::size_t n = std::min(report.size(), std::size_t(kReportSize));
        std::memcpy(report_, report.data(), n);
        report_[n] = 0;
        linkMode_ = previousMode_;
        target = downloadTarget_;
    }
    post(target);
}

void LinkWorker::runUpload() {
    identityStep(false);
    std::string report;
    ProgressSink sink(*this);
    const int losses = link_.portLosses();
    bool readBack = false;
    LastSend last;
    {
        std::lock_guard<std::mutex> guard(lock_);
        readBack = uploadIsReadBack_;
        last = lastSend_;
        base_.valid = false;
        base_.endReason = kTransferFailedReason;
    }
    int result = 0;
    if (readBack && last.changesOnly) {
        workerConfig_ = last.before;
        workerFeatures_ = last.features;
        result = uploadParts(link_, last.sent, workerConfig_, report, sink, workerFeatures_);
    } else {
        result = uploadConfig(link_, workerConfig_, report, sink, &workerFeatures_);
    }
    link_.settleFinalRestore();
    result = notePortLoss(result, losses, report);
    // A receive gives a base; a read-back only after a send that was committed.
    if (result >= 0)
        establishBase(workerConfig_, workerFeatures_,
                      !readBack || last.committed ? nullptr : kNotCommittedReason);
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

int LinkWorker::notePortLoss(int result, int lossesBefore, std::string& report) const {
    if (result >= 0 || link_.portLosses() == lossesBefore) return result;
    report = transferFailureText(result, report) + "\n\n" +
             platform::filledText(OLK_TEXT("Messages", "The serial port '%1' has gone away."),
                                  {link_.lostPortName()});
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

void LinkWorker::runPolling() {
    identityStep(false);
    if (!pause(static_cast<int>(kCyclePause.count()))) return;
    const PollRequests requests = takeRequests();
    scanNodeValues();
    const int status = readStatus();
    if (requests.memoryAddress >= 0) readMemory(requests.memoryAddress);
    if (requests.raw.count > 0)
        link_.ncpCommand(Command::Engineering, requests.raw.bytes.data(), requests.raw.count, -1);
    if (requests.alarm != kNoAlarm) link_.writeU32(Command::Alarm, requests.alarm != 0 ? 1u : 0u);
    if (requests.radioTest.asked()) sendRadioTest(requests.radioTest);
    if (requests.toggleRadioTest) toggleRadioTest();
    if (requests.channelStep != 0) stepTestChannel(requests.channelStep);
    if (requests.powerStep != 0) stepTestPower(requests.powerStep);
    finishCycle(status);
}

PollRequests LinkWorker::takeRequests() {
    std::lock_guard<std::mutex> guard(lock_);
    PollRequests taken = requests_;
    const RadioTestRequest kept = requests_.radioTest;
    requests_ = PollRequests{};
    requests_.radioTest = kept;
    // A test goes out once; its later values stay for the view's next one.
    if (taken.radioTest.asked()) requests_.radioTest.values[0] = requests_.radioTest.values[1] = 0;
    if (scanRestart_) {
        scan_.fill(-1);
        scanIndex_ = 0;
        scanRestart_ = false;
    }
    return taken;
}

void LinkWorker::scanNodeValues() {
    // One query per cycle; an empty reply ends the pass.
    std::uint8_t reply[LinkChannel::kReplyBufferSize] = {};
    const int i = scanIndex_;
    const int n = (i >= 0 && i < kNodeValueCount) ? link_.nipQuery(Query::Diagnostics, i, 0, reply) : 0;
    if (n < 0 || n % kNodeValueEntrySize != 0) {
        std::lock_guard<std::mutex> guard(lock_);
        poll_.nodeValues.state = NodeValuesState::None;
        scanIndex_ = 0;
        scan_.fill(-1);
    } else if (n == 0) {
        std::lock_guard<std::mutex> guard(lock_);
        NodeValues& shown = poll_.nodeValues;
        const bool changed = scan_ != shown.values;
        shown.values = scan_;
        if (shown.state == NodeValuesState::None || (shown.state == NodeValuesState::Seen && changed))
            shown.state = NodeValuesState::New;
        scan_.fill(-1);
        scanIndex_ = 0;
    } else {
        scanIndex_ = takeNodeValues(reply, n, scan_, scanIndex_);
    }
}

int LinkWorker::readStatus() {
    const int status = link_.nipQuery(Query::StatusBlock, 0, 0, statusReply_);
    std::lock_guard<std::mutex> guard(lock_);
    std::memcpy(poll_.status.data(), statusReply_, kStatusBlockBytes);
    if (status >= 0) ++poll_.statusReads;
    return status;
}

void LinkWorker::readMemory(int address) {
    std::uint8_t reply[LinkChannel::kReplyBufferSize] = {};
    const MemoryQuery query = memoryQuery(address);
    const int result = link_.nipQuery(Query::Memory, query.high, query.low, reply);
    std::lock_guard<std::mutex> guard(lock_);
    std::memcpy(poll_.memory.bytes.data(), reply, kMemoryBlockSize);
    poll_.memory.result = result;
    poll_.memory.address = query.blockAddress;
}

void LinkWorker::sendRadioTest(const RadioTestRequest& request) {
    const CommandPayload payload = radioTestPayload(request);
    link_.ncpCommand(request.remoteNode == 0 ? Command::LocalRadioTest : Command::RemoteRadioTest,
                     payload.data(), payload.size, -1);
}

void LinkWorker::toggleRadioTest() {
    std::uint8_t radioState = 0;
    {
        std::lock_guard<std::mutex> guard(lock_);
        radioState = poll_.status[kStatusRadioStateByte];
    }
    const CommandPayload payload = radioTogglePayload(radioState);
    link_.ncpCommand(Command::LocalRadioTest, payload.data(), payload.size, -1);
}

void LinkWorker::stepTestChannel(int step) {
    int current = 0, highest = 0;
    // The byte reader lets a wrong-length reply through; the highest channel must really come.
    if (link_.readU16(Query::CurrentChannel, 0, 0, current) >= 0 &&
        link_.readByte(Query::RadioChannels, 0, 0, highest) == 0)
        link_.writeU16(Command::TestChannel,
                       static_cast<std::uint32_t>(nextTestChannel(current, step, highest)));
}

void LinkWorker::stepTestPower(int step) {
    int current = 0;
    if (link_.readU16(Query::CurrentPower, 0, 0, current) >= 0)
        link_.writeU16(Command::TestPower, static_cast<std::uint32_t>(nextTestPower(current, step)));
}

void LinkWorker::finishCycle(int statusResult) {
    Target target;
    {
        std::lock_guard<std::mutex> guard(lock_);
        adjustConnected(statusResult >= 0);
        target = pollTarget_;
    }
    post(target);
}

void LinkWorker::runIdentity() {
    identityStep(false);
    const int result = readStaticData(link_, workerStatic_);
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

int LinkWorker::requestDownload(const nodeconf::NodeConfig& config, Notifier* target, int commandId,
                                SendKind kind) {
    std::lock_guard<std::mutex> guard(lock_);
    if (linkMode_ == Download || linkMode_ == Upload || linkMode_ == Identity) return kBusy;
    if (downloadState_ == kRunning) return kPending;
    sharedConfig_ = config;
    sendKind_ = kind;
    stopRequest_ = false;
    downloadState_ = kRunning;
    previousMode_ = linkMode_;
    linkMode_ = Download;
    downloadTarget_ = Target{target, commandId};
    wakeWorker();
    return 0;
}

int LinkWorker::requestUpload(Notifier* target, int commandId) {
    return requestUploadOf(false, target, commandId);
}

int LinkWorker::requestReadBack(Notifier* target, int commandId) {
    return requestUploadOf(true, target, commandId);
}

int LinkWorker::requestUploadOf(bool readBack, Notifier* target, int commandId) {
    std::lock_guard<std::mutex> guard(lock_);
    if (linkMode_ == Download || linkMode_ == Upload || linkMode_ == Identity) return kBusy;
    if (uploadState_ != kNone && uploadState_ != kFailed) return kPending;
    uploadIsReadBack_ = readBack;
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
    poll_.nodeValues.state = NodeValuesState::None;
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

nodeconf::NodeFeatures LinkWorker::sentFeatures() const {
    std::lock_guard<std::mutex> guard(lock_);
    return sentFeatures_;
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

LinkChannel::FinalRestore LinkWorker::abortLinkRestoringScheduler(std::chrono::milliseconds limit) {
    stopRequest_ = true;
    link_.abortWithFinalRestore();
    const auto deadline = std::chrono::steady_clock::now() + limit;
    for (;;) {
        const LinkChannel::FinalRestore state = link_.finalRestore();
        if (state != LinkChannel::FinalRestore::Asked && state != LinkChannel::FinalRestore::Sending)
            return state;
        {
            // No transfer running: nothing had the scheduler switched.
            std::lock_guard<std::mutex> guard(lock_);
            if (linkMode_ != Download && linkMode_ != Upload) {
                link_.settleFinalRestore();
                continue;
            }
        }
        if (std::chrono::steady_clock::now() > deadline) return LinkChannel::FinalRestore::Failed;
        std::this_thread::sleep_for(kFinalRestorePoll);
    }
}

int LinkWorker::takeStaticData(catalogue::NodeStaticData& destination) {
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

void LinkWorker::setIdentityMonitoring(bool on) {
    std::lock_guard<std::mutex> guard(lock_);
    identityMonitoring_ = on;
    identitySettingRead_ = true;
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

PollSnapshot LinkWorker::pollSnapshot() const {
    std::lock_guard<std::mutex> guard(lock_);
    PollSnapshot snapshot = poll_;
    snapshot.statusValid = linkMode_ == Polling && connectedCount_ > 0;
    if (!snapshot.statusValid) snapshot.status.fill(0);
    return snapshot;
}

PollSnapshot LinkWorker::takePollSnapshot() {
    PollSnapshot snapshot;
    {
        std::lock_guard<std::mutex> guard(lock_);
        snapshot = poll_;
        snapshot.statusValid = linkMode_ == Polling && connectedCount_ > 0;
        if (!snapshot.statusValid) snapshot.status.fill(0);
        poll_.memory.result = MemoryBlock::kNone;
        if (poll_.nodeValues.state == NodeValuesState::New) poll_.nodeValues.state = NodeValuesState::Seen;
    }
    // The port keeps the node's latest message until it is taken.
    char text[LinkChannel::kMaxUnsolicitedMessage + 1] = {};
    if (link_.takeUnsolicitedMessage(text, LinkChannel::kMaxUnsolicitedMessage) == 1)
        snapshot.messages.push_back(UnsolicitedMessage{text, std::chrono::system_clock::now()});
    return snapshot;
}

int LinkWorker::readMonitorReading(std::uint8_t* reading) const {
    std::lock_guard<std::mutex> guard(lock_);
    // Outside monitoring the caller's buffer is left untouched.
    if (linkMode_ != Monitor) return -2;
    std::memcpy(reading, monitorReading_, kMonitorReadingSize);
    return 0;
}

// ---- Deposited requests -----------------------------------------------------------------------

void LinkWorker::setMonitorEndpoint(char letter, int card, int channel) {
    std::lock_guard<std::mutex> guard(lock_);
    monitorLetter_ = letter;
    monitorCard_ = card;
    monitorChannel_ = channel;
}

int LinkWorker::queueRawCommand(const RawCommand& command) {
    if (command.count > kMaxRawCommandBytes) return -1;
    if (command.count <= 0) return -2;
    std::lock_guard<std::mutex> guard(lock_);
    if (requests_.raw.count > 0) return -3;
    requests_.raw = command;
    return 0;
}

int LinkWorker::queueRawCommand(const std::uint8_t* bytes, int count) {
    RawCommand command;
    command.count = count;
    if (count > 0 && count <= kMaxRawCommandBytes) std::copy(bytes, bytes + count, command.bytes.begin());
    return queueRawCommand(command);
}

void LinkWorker::requestMemoryBlock(int address) {
    std::lock_guard<std::mutex> guard(lock_);
    requests_.memoryAddress = address;
}

void LinkWorker::setAlarmRequest(int value) {
    std::lock_guard<std::mutex> guard(lock_);
    requests_.alarm = value;
}

void LinkWorker::toggleTest() {
    std::lock_guard<std::mutex> guard(lock_);
    requests_.toggleRadioTest = !requests_.toggleRadioTest;
}

void LinkWorker::stepChannel(int delta) {
    std::lock_guard<std::mutex> guard(lock_);
    requests_.channelStep += delta;
}

void LinkWorker::stepPower(int delta) {
    std::lock_guard<std::mutex> guard(lock_);
    requests_.powerStep += delta;
}

void LinkWorker::setTestParameters(const RadioTestRequest& request) {
    std::lock_guard<std::mutex> guard(lock_);
    requests_.radioTest = request;
}

} // namespace olk::link
