#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "link/LinkChannel.h"

namespace olk::test {

/// A scripted node behind the link channel: queries are answered by per-code handlers (no handler:
/// the query times out), commands are recorded and answered with a status (default: accepted).
/// Safe to script and inspect from the test thread while a link worker uses it.
class FakeLink : public link::LinkChannel {
  public:
    using Bytes = std::vector<std::uint8_t>;
    /// Returns the reply bytes, or nullopt-like failure through `fail` (set it to a negative code).
    using QueryHandler = std::function<Bytes(int a, int b, int& fail)>;
    using CommandHandler = std::function<int(const Bytes& data)>;

    struct Sent {
        int command;
        Bytes data;
    };
    struct Asked {
        int command, a, b;
    };

    int nipQuery(int command, int a, int b, std::uint8_t* out) override;
    int ncpCommand(int command, const std::uint8_t* data, int length, int waitUnits) override;

    /// A fixed reply to every query of `command`.
    void answer(int command, Bytes reply);
    void answerText(int command, const std::string& text);
    void answerU32(int command, std::uint32_t value);
    void answerU16(int command, int value);
    void onQuery(int command, QueryHandler handler);
    void onCommand(int command, CommandHandler handler);
    void silence(int command);
    /// The next `count` queries of `command` go unanswered (a lost request or reply).
    void loseNext(int command, int count = 1);

    /// The answers of a node at `version` with small tables (no connections, routes, dialup, SMS).
    void minimalNode(const std::string& version);

    /// Queries of `command` wait until release() (to hold the worker inside an operation).
    void holdQuery(int command);
    void release();
    /// Waits until some query of `command` is held (or 2 s passed).
    bool waitHeld(int command);

    std::vector<Sent> sent() const;
    std::vector<Sent> sent(int command) const;
    std::vector<Asked> asked(int command) const;
    int queryCount() const;
    /// Waits up to `ms` until at least `count` commands of `command` were sent.
    bool waitSent(int command, std::size_t count, int ms = 3000) const;

  protected:
    int flashWaitUnits() override { return 1; }
    void pauseMs(int) override {}

  private:
    mutable std::mutex m_;
    mutable std::condition_variable cv_;
    std::map<int, QueryHandler> queries_;
    std::map<int, CommandHandler> commands_;
    std::map<int, int> lose_;
    std::vector<Sent> sent_;
    std::vector<Asked> asked_;
    int held_ = -1;
    bool holding_ = false;
    bool isHeld_ = false;
};

FakeLink::Bytes be32(std::uint32_t v);
FakeLink::Bytes be16(int v);
/// Bytes of a text, for building replies.
FakeLink::Bytes textBytes(const std::string& text);

} // namespace olk::test
