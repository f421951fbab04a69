#pragma once

#include <cstdint>
#include <string>

namespace olk::platform {

/// A byte-oriented serial line. Implementations are used by one thread at a time (the port thread).
class SerialDevice {
  public:
    virtual ~SerialDevice() = default;

    /// Opens the device exclusively and applies the link's line settings; false when it cannot.
    virtual bool open(const std::string& path) = 0;
    virtual void close() = 0;
    virtual bool isOpen() const = 0;
    /// The errno of the step that refused the last failed open (ENOTTY: not a terminal); 0 when
    /// the device does not say.
    virtual int openError() const { return 0; }

    /// Waits until bytes can be read, `wakeFd` (an eventfd or pipe end; -1 for none) becomes readable
    /// or `timeoutMs` passes. 1: the device has bytes, 0: timeout or woken, -1: device error.
    virtual int waitReadable(int timeoutMs, int wakeFd) = 0;
    /// From now on a wait ends on bytes only once `count` (1..255) are there, counted by the line
    /// itself, so that a reader expecting the rest of a frame is not woken for every byte. A read
    /// still takes whatever has arrived. Devices that cannot count may end a wait on any byte.
    virtual void setReadMinimum(int count) { (void)count; }
    /// Reads up to `n` bytes, waiting at most `timeoutMs` for the first one. Returns the number read
    /// (0 on timeout), -1 on error.
    virtual int read(std::uint8_t* buf, int n, int timeoutMs) = 0;
    /// Writes all `n` bytes, blocking as long as the line needs; false on error.
    virtual bool writeAll(const std::uint8_t* data, int n) = 0;
};

} // namespace olk::platform
