#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>

#include "catalogue/NodeStaticData.h"
#include "link/Download.h"
#include "link/LinkChannel.h"
#include "link/LinkNotification.h"
#include "link/LinkProgress.h"
#include "link/PollSnapshot.h"
#include "link/Upload.h"
#include "nodeconf/NodeConfig.h"

namespace olk::link {

class Notifier;

/// The one thread that talks to the connected node. The user interface switches its mode, deposits
/// requests and reads results; every public operation takes the link lock for a copy only and never
/// waits for the node. Any thread may call the public operations.
class LinkWorker {
  public:
    enum Mode : int { Download = 1, Upload = 2, Monitor = 3, Polling = 4, Identity = 5 };
    /// States of downloadState, uploadState and identityState.
    enum OpState : int { kNone = -1, kSucceeded = 1, kFailed = 2, kRunning = 3 };
    static constexpr int kBusy = -2;
    static constexpr int kPending = -3;
    static constexpr int kReportSize = 512;
    static constexpr int kStatusBlockSize = kStatusBlockBytes;
    static constexpr int kMonitorReadingSize = 16;
    static constexpr int kMemoryBlockSize = link::kMemoryBlockSize;
    static constexpr int kDiagCount = kNodeValueCount;
    static constexpr int kMaxRawCommand = kMaxRawCommandBytes;
    static constexpr int kNoAlarmRequest = kNoAlarm;

    /// The worker talks to the node only through `link`, which must outlive it.
    explicit LinkWorker(LinkChannel& link);
    /// Stops and joins the thread (the application's worker lives for the whole run); a transfer
    /// still running is cut short (the link's requests are aborted).
    ~LinkWorker();
    LinkWorker(const LinkWorker&) = delete;
    LinkWorker& operator=(const LinkWorker&) = delete;

    /// Resets the shared state, reads "MonitorConnectedNodeIdentity" once, starts the thread.
    /// Returns whether the thread runs.
    bool startLinkWorker();

    /// What a send may leave out.
    enum class SendKind {
        Whole,   ///< everything
        Changes, ///< only what differs from the base, where the base allows it; else everything
    };

    // Mode requests: 0, kBusy (-2) or kPending (-3). `target` may be null (nothing is posted).
    int requestDownload(const nodeconf::NodeConfig& config, Notifier* target, int commandId,
                        SendKind kind = SendKind::Whole);
    int requestUpload(Notifier* target, int commandId);
    /// The read-back after a send: after a send of only the changes, the parts it sent, the table
    /// sizes and the tables that changed size; otherwise a whole receive. Its record is taken as a
    /// receive's. It gives a base only after a committed send.
    int requestReadBack(Notifier* target, int commandId);
    int requestMonitor(Notifier* target, int commandId);
    int requestPolling(Notifier* target, int commandId);
    int requestIdentity(Notifier* target, int commandId);

    // Results.
    bool isBusy() const;
    int currentMode() const;
    bool isConnected() const;
    int connectedCount() const;
    int downloadState() const;
    int downloadResult() const;
    int uploadState() const;
    int identityState() const;
    /// The last identity read's result: 0, or the failing step's negative result.
    int identityResult() const;
    /// 1 and the received record when an upload succeeded; else the upload state unchanged.
    int takeUploadedConfig(nodeconf::NodeConfig& destination);
    /// What the node of the last successful upload had (dialup, SMS, low power, highway).
    nodeconf::NodeFeatures uploadedFeatures() const;
    /// What the last send did: only the changes or everything, and why everything.
    DownloadOutcome downloadOutcome() const;

    // The base of a send of only the changes: what the node's working memory holds, as received from
    // it in this session or sent to it and verified by read-back. A node that stopped answering, a
    // failed or stopped transfer and every send end it (until its read-back); a file never is one.
    /// Whether there is a base a send of the changes can use now.
    bool hasBase() const;
    /// The next send is a whole one, for `reason` (a read-back found differences, a file was opened).
    void endBase(const char* reason = kDifferencesReason);
    /// The optional parts the last download sent (one the node was taken not to have was not).
    nodeconf::NodeFeatures sentFeatures() const;
    /// What the link is waiting for right now (a reply, the node's flash write), if anything.
    LinkChannel::Wait readWait() const;
    /// 1 and the identity record when an identity read succeeded; else the identity state.
    int takeStaticData(catalogue::NodeStaticData& destination);
    /// Copies at most min(length, 512) characters and a terminator (`buffer` holds length + 1).
    void readReport(char* buffer, int length) const;
    std::string report() const;
    std::uint32_t readProgress() const;
    /// Empty name and -1 when identity monitoring is off or `minimumLength` is below 5. Like
    /// readReport, `nameBuffer` holds `minimumLength` characters and a terminator.
    void readNodeIdentity(int minimumLength, char* nameBuffer, int& number) const;
    /// What polling has for the views, as it stands; nothing is taken. Its status block is valid
    /// only in mode 4 with a node connected (else zero-filled).
    PollSnapshot pollSnapshot() const;
    /// The same, for the one reader of the memory block, the node values and the messages (the
    /// engineering view, olkctl): the memory block waiting is taken (the next snapshot has none
    /// until another is read), node values that were new are marked seen, and the node's waiting
    /// unsolicited message is taken with the time now.
    PollSnapshot takePollSnapshot();
    /// 0 and the reading in mode 3; else -2.
    int readMonitorReading(std::uint8_t* reading) const;
    bool identityMonitoring() const;
    /// Reads the connected node's network name and number with each poll whatever the setting
    /// says (for a caller that matches nodes to files). Before startLinkWorker only.
    void setIdentityMonitoring(bool on);

    // Stopping a transfer.
    /// Asks a running upload or download to stop: before the flash wipe at its next exchange (the
    /// scheduler is switched back, the report says so); from the wipe on only once the commits are
    /// done. The request lasts until the next upload or download is requested.
    void requestStop();
    bool stopRequested() const { return stopRequest_.load(); }
    /// Makes every further request to the node fail at once: for a forced end. For good.
    void abortLink();
    /// abortLink, but the transfer it cuts short still sends one short scheduler restore (about a
    /// second) where it had switched the scheduler to favour the link. Waits at most `limit` for it
    /// and says how it went (Failed when the limit ran out). Any thread but the worker's.
    LinkChannel::FinalRestore abortLinkRestoringScheduler(std::chrono::milliseconds limit);

    // Deposited requests.
    void setMonitorEndpoint(char letter, int card, int channel);
    /// 0 stored; -1 more than 17 bytes; -2 none; -3 one still pending.
    int queueRawCommand(const RawCommand& command);
    int queueRawCommand(const std::uint8_t* bytes, int count);
    void requestMemoryBlock(int address);
    /// kNoAlarm asks nothing; non-zero sets the node's alarm, zero clears it.
    void setAlarmRequest(int value);
    void toggleTest();
    void stepChannel(int delta);
    void stepPower(int delta);
    /// The next radio test, sent with the next cycle when its first value is not 0.
    void setTestParameters(const RadioTestRequest& request);

  private:
    class ProgressSink;
    struct Target {
        Notifier* notifier = nullptr;
        int commandId = 0;
    };

    void run();
    void runDownload();
    void runUpload();
    void runMonitor();
    void runPolling();
    // The steps of one polling cycle, in their order.
    PollRequests takeRequests();
    void scanNodeValues();
    int readStatus();
    void readMemory(int address);
    void sendRadioTest(const RadioTestRequest& request);
    void toggleRadioTest();
    void stepTestChannel(int step);
    void stepTestPower(int step);
    void finishCycle(int statusResult);
    void runIdentity();
    int requestUploadOf(bool readBack, Notifier* target, int commandId);
    void identityStep(bool alwaysQuery);
    /// A transfer that failed while the serial port went away says so after its own message.
    int notePortLoss(int result, int lossesBefore, std::string& report) const;
    void post(Target target);
    void adjustConnected(bool success);
    /// After a successful receive or read-back: the record becomes the base when `allowed` and the
    /// node's serial number can be read. Worker thread only.
    void establishBase(const nodeconf::NodeConfig& config, const nodeconf::NodeFeatures& features,
                       const char* notAllowedReason);
    struct Base {
        bool valid = false;
        const char* endReason = kNoBaseReason;
        nodeconf::NodeConfig config{};
        nodeconf::NodeFeatures features{};
        std::string serialNumber;
        int nodeLosses = 0;
        int portLosses = 0;
    };
    /// Why the base cannot be used now, the port having gone away `portLosses` times; empty when it
    /// can. Under the link lock.
    std::string baseUnusableLocked(int portLosses) const;
    void setProgress(std::uint32_t word);
    void resetLocked();
    void wakeWorker();
    /// Sleeps up to `ms` unless stopping or a new mode is requested; false when stopping.
    bool pause(int ms);
    bool stopping() const { return stop_.load(); }

    LinkChannel& link_;
    mutable std::mutex lock_;
    std::condition_variable wake_;
    std::atomic<bool> stop_{false};
    std::atomic<bool> stopRequest_{false};
    std::thread thread_;
    bool identitySettingRead_ = false;
    bool identityMonitoring_ = false;
    int modeGeneration_ = 0;
    int seenGeneration_ = 0;
    bool scanRestart_ = false;

    // Shared state, guarded by lock_.
    int linkMode_ = Polling;
    int previousMode_ = Polling;
    int connectedCount_ = 0;
    int downloadState_ = kNone;
    int uploadState_ = kNone;
    int identityState_ = kNone;
    int identityResult_ = 0;
    int downloadResult_ = 0;
    Target downloadTarget_, uploadTarget_, pollTarget_, monitorTarget_, identityTarget_;
    nodeconf::NodeConfig sharedConfig_{};
    nodeconf::NodeFeatures sharedFeatures_{};
    SendKind sendKind_ = SendKind::Whole;
    bool uploadIsReadBack_ = false;
    Base base_;
    /// Times the node was found gone (the connection count fell to 0).
    int nodeLosses_ = 0;
    DownloadOutcome downloadOutcome_;
    /// For the read-back of the last send: what it sent, and what the node held before it.
    struct LastSend {
        bool changesOnly = false;
        bool committed = false;
        DownloadPlan sent;
        nodeconf::NodeConfig before{};
        nodeconf::NodeFeatures features{};
    } lastSend_;
    nodeconf::NodeFeatures sentFeatures_{};
    char report_[kReportSize + 1] = {};
    std::uint32_t progress_ = 0xFFFFFFFFu;
    int connectedNodeNumber_ = -1;
    char connectedNetworkName_[6] = {};
    PollRequests requests_;
    PollSnapshot poll_;
    char monitorLetter_ = 0;
    int monitorCard_ = 0;
    int monitorChannel_ = 0;
    std::uint8_t monitorReading_[kMonitorReadingSize] = {};
    catalogue::NodeStaticData staticData_{};

    // Worker-thread private state.
    nodeconf::NodeConfig workerConfig_{};
    nodeconf::NodeFeatures workerFeatures_{};
    catalogue::NodeStaticData workerStatic_{};
    std::array<std::int16_t, kNodeValueCount> scan_{};
    int scanIndex_ = 0;
    std::uint8_t statusReply_[256] = {};
};

/// The application's worker, talking through the default port worker (created on first use).
LinkWorker& defaultLinkWorker();
/// Starts defaultLinkWorker(); call once after initPortWorker.
bool startLinkWorker();

} // namespace olk::link
