#pragma once

#include <csignal>
#include <functional>
#include <string>

#include "sim/DeliverySchedule.h"
#include "sim/LinkSession.h"

namespace olk::sim {

/// Serves a LinkSession on a pseudo-terminal whose device is reachable through a symbolic link.
class PtyServer {
  public:
    /// Wire behaviour of the server.
    struct Wire {
        bool pace = false;
        int turnaroundMs = 0;
        int delayMs = 0;
        bool unsolicited = false;
        /// When sent bytes reach the other end (on time, late at random, or in bursts).
        DeliverySchedule::Timing delivery;
    };

    PtyServer(LinkSession& session, Wire wire);
    ~PtyServer();
    PtyServer(const PtyServer&) = delete;
    PtyServer& operator=(const PtyServer&) = delete;

    /// Opens the pseudo-terminal and points `linkPath` at it. Refuses to replace anything but a symbolic
    /// link. Throws std::runtime_error.
    void open(const std::string& linkPath);
    /// Serves until `stop` becomes non-zero.
    void run(const volatile std::sig_atomic_t& stop);
    /// Removes the symbolic link (if it still points at this server's device) and closes the terminal.
    void close();

    const std::string& deviceName() const { return deviceName_; }

    /// Called after each frame exchange in which the flash was written (stats are due then).
    void setAfterFlashWrite(std::function<void()> f) { afterFlashWrite_ = std::move(f); }
    /// Called between requests, at least every poll interval (to act on signals).
    void setBetweenRequests(std::function<void()> f) { betweenRequests_ = std::move(f); }

  private:
    void serveBytes(const std::uint8_t* data, std::size_t n, double readTime);
    void sendFrame(const LinkSession::Bytes& frame);
    void sendUnsolicited();
    bool writeAll(const std::uint8_t* data, std::size_t n);

    LinkSession& session_;
    Wire wire_;
    DeliverySchedule schedule_;
    int master_ = -1;
    std::string deviceName_;
    std::string linkPath_;
    double rxDone_ = 0; // when the last received byte finished arriving, at the paced rate
    double txFree_ = 0; // when the line is free for the next byte we send, at the paced rate
    double lastActivity_ = 0;
    int flashWritesSeen_ = 0;
    bool stalled_ = false;
    const volatile std::sig_atomic_t* stop_ = nullptr;
    std::function<void()> afterFlashWrite_;
    std::function<void()> betweenRequests_;
};

} // namespace olk::sim
