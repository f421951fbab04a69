#pragma once

#include <string>

namespace olk::test {

/// A pseudo-terminal pair in raw mode: the test holds the master end and hands the slave path to
/// the code under test as if it were a serial device.
class PtyPair {
  public:
    PtyPair();
    ~PtyPair();
    PtyPair(const PtyPair&) = delete;
    PtyPair& operator=(const PtyPair&) = delete;

    bool ok() const { return master_ >= 0; }
    int masterFd() const { return master_; }
    const std::string& slavePath() const { return slavePath_; }

    /// Writes all bytes to the master (they arrive at the slave); false on error.
    bool write(const std::string& bytes);
    /// Reads what the slave side wrote, waiting up to `timeoutMs` for at least `atLeast` bytes.
    std::string read(std::size_t atLeast, int timeoutMs);

  private:
    int master_ = -1;
    int slaveKeep_ = -1; // keeps the slave side alive so the master never sees a hang-up
    std::string slavePath_;
};

} // namespace olk::test
