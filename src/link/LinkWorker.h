#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>

#include "link/LinkChannel.h"
#include "link/LinkProgress.h"
#include "link/NodeStaticData.h"
#include "link/Upload.h"
#include "nodeconf/NodeConfig.h"

namespace olk::link {

class Notifier;

/// Command ids of the notifications the frame window uses.
enum LinkNotification : int {
    kStatusPollCycle = 8501,
    kMonitorReading = 8502,
    kUploadFinished = 8503,
    kDownloadFinished = 8504,
    kIdentityFinished = 8505,
};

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
    static constexpr int kStatusBlockSize = 64;
    static constexpr int kMonitorReadingSize = 16;
    static constexpr int kMemoryBlockSize = 100;
    static constexpr int kDiagCount = 256;
    static constexpr int kMaxRawCommand = 17;
    static constexpr int kNoAlarmRequest = 255;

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

    // Mode requests: 0, kBusy (-2) or kPending (-3). `target` may be null (nothing is posted).
    int requestDownload(const nodeconf::NodeConfig& config, Notifier* target, int commandId);
    int requestUpload(Notifier* target, int commandId);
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
    /// What the link is waiting for right now (a reply, the node's flash write), if anything.
    LinkChannel::Wait readWait() const;
    /// 1 and the identity record when an identity read succeeded; else the identity state.
    int takeStaticData(NodeStaticData& destination);
    /// Copies at most min(length, 512) characters and a terminator (`buffer` holds length + 1).
    void readReport(char* buffer, int length) const;
    std::string report() const;
    std::uint32_t readProgress() const;
    /// Empty name and -1 when identity monitoring is off or `minimumLength` is below 5. Like
    /// readReport, `nameBuffer` holds `minimumLength` characters and a terminator.
    void readNodeIdentity(int minimumLength, char* nameBuffer, int& number) const;
    /// 0 and the block in mode 4 with a node connected; else zero-filled and -1.
    int readStatusBlock(std::uint8_t* block) const;
    /// 0 and the reading in mode 3; else -2.
    int readMonitorReading(std::uint8_t* reading) const;
    void readDiagnostics(std::int16_t* values);
    int diagnosticsState() const;
    /// The block's result code (then reset to -1); block and address copied when it is 0 or more.
    int readMemoryBlock(std::uint8_t* block, int& address);
    bool identityMonitoring() const;

    // Stopping a transfer.
    /// Asks a running upload or download to stop: before the flash wipe at its next exchange (the
    /// scheduler is switched back, the report says so); from the wipe on only once the commits are
    /// done. The request lasts until the next upload or download is requested.
    void requestStop();
    bool stopRequested() const { return stopRequest_.load(); }
    /// Makes every further request to the node fail at once: for a forced end. For good.
    void abortLink();

    // Deposited requests.
    void setMonitorEndpoint(char letter, int card, int channel);
    /// 0 stored; -1 more than 17 bytes; -2 none; -3 one still pending.
    int queueRawCommand(const std::uint8_t* bytes, int count);
    void requestMemoryBlock(int address);
    void setAlarmRequest(int value);
    void toggleTest();
    void stepChannel(int delta);
    void stepPower(int delta);
    void setTestParameters(int remoteNode, int t1, int t2, int t3, int t4, int t5, int t6);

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
    void runIdentity();
    void identityStep(bool alwaysQuery);
    /// A transfer that failed while the serial port went away says so after its own message.
    int notePortLoss(int result, int lossesBefore, std::string& report) const;
    void post(Target target);
    void adjustConnected(bool success);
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
    char report_[kReportSize + 1] = {};
    std::uint32_t progress_ = 0xFFFFFFFFu;
    int connectedNodeNumber_ = -1;
    char connectedNetworkName_[6] = {};
    std::uint8_t statusBlock_[kStatusBlockSize] = {};
    std::uint8_t rawCommand_[kMaxRawCommand] = {};
    int rawCount_ = 0;
    int alarmRequest_ = kNoAlarmRequest;
    int testToggle_ = 0;
    int channelStep_ = 0;
    int powerStep_ = 0;
    int testRemote_ = 0;
    int testValues_[6] = {};
    int memoryRequest_ = -1;
    std::uint8_t memoryBlock_[kMemoryBlockSize] = {};
    int memoryAddress_ = 0;
    int memoryResult_ = -1;
    std::int16_t diagValues_[kDiagCount] = {};
    int diagState_ = 0;
    char monitorLetter_ = 0;
    int monitorCard_ = 0;
    int monitorChannel_ = 0;
    std::uint8_t monitorReading_[kMonitorReadingSize] = {};
    NodeStaticData staticData_{};

    // Worker-thread private state.
    nodeconf::NodeConfig workerConfig_{};
    nodeconf::NodeFeatures workerFeatures_{};
    NodeStaticData workerStatic_{};
    std::int16_t scan_[kDiagCount] = {};
    int scanIndex_ = 0;
    std::uint8_t statusReply_[256] = {};
};

/// The application's worker, talking through the default port worker (created on first use).
LinkWorker& defaultLinkWorker();
/// Starts defaultLinkWorker(); call once after initPortWorker.
bool startLinkWorker();

} // namespace olk::link
