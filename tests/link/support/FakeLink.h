#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "link/LinkChannel.h"
#include "link/NodeCodes.h"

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

    /// A fixed reply to every query of `query`.
    void answer(link::Query query, Bytes reply);
    void answerText(link::Query query, const std::string& text);
    void answerU32(link::Query query, std::uint32_t value);
    void answerU16(link::Query query, int value);
    void onQuery(link::Query query, QueryHandler handler);
    void onCommand(link::Command command, CommandHandler handler);
    void silence(link::Query query);
    /// A message the node sends of its own accord: kept until taken, a newer one replacing it, as
    /// the port keeps it.
    void unsolicited(const std::string& text);
    int takeUnsolicitedMessage(char* out, int maxLength) override;
    /// The next `count` queries of `query` go unanswered (a lost request or reply).
    void loseNext(link::Query query, int count = 1);

    /// The answers of a node at `version` with small tables (no connections, routes, dialup, SMS).
    void minimalNode(const std::string& version);

    /// Queries of `query` wait until release() (to hold the worker inside an operation).
    void holdQuery(link::Query query);
    void release();
    /// Waits until some query of `command` is held (or 2 s passed).
    bool waitHeld(link::Query query);

    std::vector<Sent> sent() const;
    std::vector<Sent> sent(link::Command command) const;
    std::vector<Asked> asked(link::Query query) const;
    int queryCount() const;
    /// Waits up to `ms` until at least `count` commands of `command` were sent.
    bool waitSent(link::Command command, std::size_t count, int ms = 3000) const;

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
    std::string unsolicited_;
};

FakeLink::Bytes be32(std::uint32_t v);
FakeLink::Bytes be16(int v);
/// Bytes of a text, for building replies.
FakeLink::Bytes textBytes(const std::string& text);

} // namespace olk::test
