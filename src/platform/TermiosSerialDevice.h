#pragma once

#include <cstdint>
#include <string>

#include "platform/SerialDevice.h"

namespace olk::platform {

/// A POSIX tty opened exclusively (TIOCEXCL plus an advisory flock) at 9600 baud, 8 data bits, no
/// parity, 2 stop bits, raw, without software or hardware flow control; DTR inactive, RTS active.
class TermiosSerialDevice : public SerialDevice {
  public:
    TermiosSerialDevice() = default;
    ~TermiosSerialDevice() override;
    TermiosSerialDevice(const TermiosSerialDevice&) = delete;
    TermiosSerialDevice& operator=(const TermiosSerialDevice&) = delete;

    /// Symbolic links are followed; a device that does not exist is not created.
    bool open(const std::string& path) override;
    void close() override;
    bool isOpen() const override { return fd_ >= 0; }
    int waitReadable(int timeoutMs, int wakeFd) override;
    /// The tty's VMIN (VTIME stays 0, so poll() honours it).
    void setReadMinimum(int count) override;
    int read(std::uint8_t* buf, int n, int timeoutMs) override;
    bool writeAll(const std::uint8_t* data, int n) override;

    int openError() const override { return openError_; }

    int fd() const { return fd_; }
    /// The device the path resolved to when it was opened.
    const std::string& resolvedPath() const { return resolved_; }

  private:
    int fd_ = -1;
    int openError_ = 0;
    int readMinimum_ = 0; // the VMIN applied
    std::string resolved_;
};

/// 0 when the device could be opened exclusively right now (it is closed again at once), else
/// the errno of the step that refused it (ENOTTY for a file or device that is not a terminal).
int probeSerialDevice(const std::string& path);
bool canOpenSerialDevice(const std::string& path);

} // namespace olk::platform
