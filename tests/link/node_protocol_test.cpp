// The query and command layers against a scripted node on the in-memory device: packets, matching,
// timeouts from the settings, retries, the flash wait, typed readers and writers, entry encodings.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <future>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "link/Framing.h"
#include "link/NodeProtocol.h"
#include "link/PortWorker.h"
#include "link/WireFormat.h"
#include "nodeconf/ConnectionOps.h"
#include "platform/Settings.h"
#include "support/FakeSerialDevice.h"
#include "support/TempFolder.h"

using olk::link::Command;
using olk::link::Query;

namespace {

using olk::link::NodeProtocol;
using olk::link::PortWorker;
using Bytes = std::vector<std::uint8_t>;
using Clock = std::chrono::steady_clock;

// The buffer is sized for the longest encoding and then cut to the length that encodeFrame()
// reports.
Bytes frameOf(const Bytes& payload) {
    Bytes buf(olk::link::encodedFrameBufferSize(static_cast<int>(payload.size())));
    const int n = olk::link::encodeFrame(buf.data(), payload.data(), static_cast<int>(payload.size()));
    buf.resize(static_cast<std::size_t>(n));
    return buf;
}

// Builds the reply to a query: 1, 1, then the request's code and two arguments echoed, then the
// data. {1, 0, 68, 0, 0} with {42} gives {1, 1, 68, 0, 0, 42}. The request must have at least five
// bytes, which isQuery() ensures.
Bytes queryReply(const Bytes& request, const Bytes& data) {
    // Sized once and filled: growing a 5-byte vector by insert makes GCC 12 warn of a copy out of
    // bounds on a path that cannot run.
    Bytes r(5 + data.size());
    r[0] = 1;
    r[1] = 1;
    std::copy(request.begin() + 2, request.begin() + 5, r.begin() + 2);
    std::copy(data.begin(), data.end(), r.begin() + 5);
    return r;
}

// A command reply has exactly four bytes: 2, the request's sequence number in two bytes, and the
// status. It does not name the command, so the sequence number alone ties it to its request.
Bytes commandReply(const Bytes& request, int status) {
    return {2, request[1], request[2], static_cast<std::uint8_t>(status)};
}

// A query is exactly five bytes, and its second byte is 0 where a reply has 1.
bool isQuery(const Bytes& r, int code) {
    return r.size() == 5 && r[0] == 1 && r[1] == 0 && r[2] == code;
}
// The code of a command comes fifth, after the sequence number and a zero byte; data may follow,
// so only a minimum length is checked.
bool isCommand(const Bytes& r, int code) {
    return r.size() >= 5 && r[0] == 2 && r[4] == code;
}
int sequenceOf(const Bytes& r) {
    return (r[1] << 8) | r[2];
}

/// A node that decodes what the port writes and answers through a script: each request gives the
/// reply payloads to send (none for silence).
class ScriptedNode {
  public:
    using Script = std::function<std::vector<Bytes>(const Bytes& request)>;

    // The responder captures this, so the node must be detached from the line before it goes; the
    // destructor does that.
    explicit ScriptedNode(olk::test::FakeSerialDevice& line) : line_(line) {
        line_.setResponder([this](const std::uint8_t* data, int n) { onWrite(data, n); });
    }
    ~ScriptedNode() {
        // The responder is removed first so that no new delayed replies start, then those under
        // way are waited for, because they still use line_.
        line_.setResponder({});
        for (auto& f : late_)
            f.wait();
    }

    /// Replies after the first one of a request follow each other by this pause, as a slower
    /// node's would; without it they arrive back to back.
    void setReplySpacing(int ms) {
        std::lock_guard<std::mutex> lk(m_);
        spacingMs_ = ms;
    }

    void setScript(Script s) {
        std::lock_guard<std::mutex> lk(m_);
        script_ = std::move(s);
    }
    // Returns a copy, so a test can examine the requests while the node goes on receiving.
    std::vector<Bytes> requests() {
        std::lock_guard<std::mutex> lk(m_);
        return requests_;
    }

  private:
    void onWrite(const std::uint8_t* data, int n) {
        std::vector<Bytes> replies;
        {
            std::lock_guard<std::mutex> lk(m_);
            for (int i = 0; i < n; ++i) {
                // The receiver keeps a partial frame between calls, so a request may be spread
                // over several writes, and one write may hold several requests.
                rx_.pushByte(data[i]);
                if (!rx_.hasFrame()) continue;
                std::uint8_t payload[256];
                const int len = rx_.takeFrame(payload);
                // A frame that the receiver rejects is dropped without being recorded or answered.
                if (len < 0) continue;
                Bytes req(payload, payload + len);
                // Recorded before the script runs, so requests left unanswered are counted too;
                // the retry tests depend on that.
                requests_.push_back(req);
                // The script runs with m_ held. It must not call requests(), setScript() or
                // setReplySpacing(), which would lock the same mutex again.
                if (script_)
                    for (Bytes& r : script_(req))
                        replies.push_back(std::move(r));
            }
        }
        // A short pause between frames, as a node leaves, so one read never spans two of them.
        const Bytes gap(PortWorker::kReadChunk, 0x00);
        int spacing = 0;
        {
            std::lock_guard<std::mutex> lk(m_);
            spacing = spacingMs_;
        }
        // Without spacing, or with a single reply, the frames are fed directly from the writing
        // call, with m_ already released.
        if (spacing == 0 || replies.size() < 2) {
            for (const Bytes& r : replies) {
                line_.feed(frameOf(r));
                line_.feed(gap);
            }
            return;
        }
        std::lock_guard<std::mutex> lk(m_);
        // The future is kept because discarding one from std::async waits for its task, which
        // would block the writer for all the pauses. The task copies the replies, since the locals
        // are gone by the time it uses them.
        late_.push_back(std::async(std::launch::async, [this, replies, spacing, gap] {
            for (std::size_t i = 0; i < replies.size(); ++i) {
                // Only the later replies are delayed; the first goes out at once.
                if (i > 0) std::this_thread::sleep_for(std::chrono::milliseconds(spacing));
                line_.feed(frameOf(replies[i]));
                line_.feed(gap);
            }
        }));
    }

    olk::test::FakeSerialDevice& line_;
    std::mutex m_;
    olk::link::FrameReceiver rx_;
    Script script_;
    std::vector<Bytes> requests_;
    int spacingMs_ = 0;
    std::vector<std::future<void>> late_;
};

class NodeProtocolTest : public testing::Test {
  protected:
    void SetUp() override {
        // The settings file must be chosen and its key created before any setting is written, and
        // each test gets a folder of its own.
        olk::platform::setSettingsPath(settingsFolder_.file("settings"));
        ASSERT_EQ(olk::platform::ensureSettingsKey(), 0);
        // proto is a member and already exists when these are written, so the timeouts have to be
        // read at first use, not in its constructor. Tests that change one must do so before that
        // first use.
        olk::platform::writeSetting("NIPQueryTimeout(ms)", "100");
        olk::platform::writeSetting("NCPWriteFlashTimeout(ms)", "400");
        line->addPort("/dev/ttyFAKE0");
        worker.start();
        worker.requestPort("/dev/ttyFAKE0");
        // requestPort() only asks for the port; the worker opens it in its own time. The assertion
        // after the loop keeps the test body from running on a closed port.
        const auto deadline = Clock::now() + std::chrono::seconds(1);
        while (!worker.portOpen() && Clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        ASSERT_TRUE(worker.portOpen());
    }
    // The path is not tied to the fixture, so it is reset here before settingsFolder_ goes away.
    void TearDown() override { olk::platform::setSettingsPath(""); }

    /// The node answers every query of `code` with `data`.
    void answerQuery(int code, const Bytes& data) {
        // Replaces the whole script: any other query, and every command, is left unanswered. The
        // data is copied because the script outlives this call.
        node.setScript([code, data](const Bytes& r) -> std::vector<Bytes> {
            if (isQuery(r, code)) return {queryReply(r, data)};
            return {};
        });
    }

    olk::test::TempFolder settingsFolder_{"olk-proto"};
    // The declaration order matters. Members go in reverse, so proto and node are destroyed before
    // the worker, and all of them before the line they use.
    std::shared_ptr<olk::test::FakeSerialDevice> line = olk::test::FakeSerialDevice::create();
    PortWorker worker{[this] { return line->handle(); }};
    ScriptedNode node{*line};
    NodeProtocol proto{worker};
};

TEST(WireFormat, packetsAndReplyMatching) {
    std::uint8_t q[5];
    // Layout of a query: 1, 0, the code and two argument bytes.
    ASSERT_EQ(olk::link::buildQueryPacket(q, 68, 0, 0), 5);
    EXPECT_EQ(Bytes(q, q + 5), (Bytes{1, 0, 68, 0, 0}));

    const std::uint8_t data[] = {0xAA, 0xBB};
    std::uint8_t c[7];
    // Layout of a command: 2, the sequence number high byte first, 0, the code, then the data. Two
    // data bytes make 5 + 2 = 7.
    ASSERT_EQ(olk::link::buildCommandPacket(c, 0x1234, 77, data, 2), 7);
    EXPECT_EQ(Bytes(c, c + 7), (Bytes{2, 0x12, 0x34, 0, 77, 0xAA, 0xBB}));

    struct Case {
        Bytes reply;
        int expected;
    };
    // A match gives the number of data bytes after the five-byte head, so six bytes give 1. A
    // matching reply without data gives 0, which callers must keep apart from -1 for no match.
    const Case queries[] = {
        {{1, 1, 68, 0, 0, 7}, 1},  {{1, 1, 68, 0, 0}, 0}, {{1, 0, 68, 0, 0, 7}, -1}, // a request, not a reply
        {{1, 1, 69, 0, 0, 7}, -1},                                                   // another code
        {{1, 1, 68, 1, 0, 7}, -1},                                                   // another argument
        {{1, 1, 68, 0}, -1},
    };
    for (const Case& k : queries)
        EXPECT_EQ(olk::link::matchQueryReply(k.reply.data(), static_cast<int>(k.reply.size()), 68, 0, 0),
                  k.expected);

    // A match gives the status byte itself, so 9 passes through just like 1. The length must be
    // exactly four.
    const Case commands[] = {
        {{2, 0x12, 0x34, 1}, 1},  {{2, 0x12, 0x34, 9}, 9},
        {{2, 0x12, 0x35, 1}, -1}, {{2, 0x12, 0x34, 1, 0}, -1}, // five bytes: not a command reply
        {{1, 0x12, 0x34, 1}, -1},
    };
    for (const Case& k : commands)
        EXPECT_EQ(olk::link::matchCommandReply(k.reply.data(), static_cast<int>(k.reply.size()), 0x1234),
                  k.expected);
}

TEST(WireFormat, sequenceCounter_runs1To32766AndWraps) {
    struct Case {
        int last;
        int next;
    };
    // The counter goes from 32766 back to 1, so 0 is never given out and only serves as the
    // starting value.
    for (Case c : {Case{0, 1}, Case{1, 2}, Case{32765, 32766}, Case{32766, 1}})
        EXPECT_EQ(olk::link::nextSequence(c.last), c.next) << c.last;
}

TEST(WireFormat, connectionEntry_16BytesThresholdLowByteFirst) {
    olk::nodeconf::ConnectionEntry e;
    ASSERT_EQ(olk::nodeconf::makeConnection(e, 3, 'a', 1, 2, 7, 'D', 4, 5), 0);
    olk::nodeconf::setStateChange(e, true);
    olk::nodeconf::setAuxValue(e, 0x01020304);
    olk::nodeconf::setThreshold(e, 0xABCD1234);
    olk::nodeconf::setMode(e, 65);
    std::uint8_t w[16];
    olk::link::connectionToWire(e, w);
    // In the first byte 0x80 marks a valid entry and 0x01 the state change. Each endpoint is
    // reordered with its type last: 3, 'a', 1, 2 becomes 3, 1, 2, 'a'. The auxiliary value goes
    // high byte first, but the threshold keeps only its low 16 bits, low byte first: 0xABCD1234
    // becomes 0x34, 0x12.
    EXPECT_EQ(Bytes(w, w + 16),
              (Bytes{0x81, 3, 1, 2, 'a', 7, 4, 5, 'D', 0x01, 0x02, 0x03, 0x04, 0x34, 0x12, 65}));

    olk::nodeconf::ConnectionEntry back = olk::link::connectionFromWire(w);
    EXPECT_TRUE(olk::nodeconf::isValid(back));
    EXPECT_TRUE(olk::nodeconf::hasStateChange(back));
    EXPECT_FALSE(olk::nodeconf::hasOnInterval(back));
    EXPECT_EQ(back.originType, 'a');
    EXPECT_EQ(back.destNode, 7);
    EXPECT_EQ(back.auxValue, 0x01020304u);
    EXPECT_EQ(back.threshold, 0x1234u); // only the low 16 bits travel
    EXPECT_EQ(back.mode, 65);
}

TEST(WireFormat, connectionWithRefusedEndpoints_keepsOptionsNotEndpoints) {
    const std::uint8_t w[16] = {0x82, 3, 1, 2, 'x', 7, 4, 5, 'D', 0, 0, 0, 9, 0x10, 0x00, 64};
    // The origin type 'x' is refused, so both endpoints stay empty and the entry is invalid
    // although its first byte has 0x80 set. The remaining fields are still taken over: 0x02 is the
    // on-interval option, and 0x10, 0x00 gives a threshold of 0x10.
    const olk::nodeconf::ConnectionEntry e = olk::link::connectionFromWire(w);
    EXPECT_FALSE(olk::nodeconf::isValid(e));
    EXPECT_EQ(e.originNode, 0);
    EXPECT_EQ(e.destType, 0);
    EXPECT_TRUE(olk::nodeconf::hasOnInterval(e));
    EXPECT_EQ(e.auxValue, 9u);
    EXPECT_EQ(e.threshold, 0x10u);
    EXPECT_EQ(e.mode, 64);
}

TEST(WireFormat, dialupAndAlertRecords_multiByteFieldsBigEndian) {
    olk::nodeconf::DialupConnection d;
    // The flags fill four bytes, high byte first, so these two show up as 0x80 in the first byte
    // and 0x08 in the fourth.
    d.dialFlags = olk::nodeconf::DialValid | olk::nodeconf::PulseRate;
    d.dialThreshold = 0x0102;
    d.dialInterval = 0x0304;
    d.dialPulseRate = 0x0506;
    d.dialOriginType = 'a';
    d.dialNumber = 3;
    // A reserved field with a value shows that reserved bytes travel too; the comparison of the
    // whole record would fail if they were dropped.
    d.reserved[1] = 0x77;
    std::uint8_t w[20];
    olk::link::dialupToWire(d, w);
    EXPECT_EQ(Bytes(w, w + 10), (Bytes{0x80, 0, 0, 0x08, 1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(w[10], 'a');
    EXPECT_EQ(w[16], 3);
    EXPECT_EQ(w[19], 0x77);
    EXPECT_EQ(olk::link::dialupFromWire(w), d);

    olk::nodeconf::AlertEntry a;
    a.pointType = 'A';
    a.pointCard = 2;
    a.condition = 1;
    a.limit = 0x1234;
    a.hysteresis = 0x0056;
    a.reserved1[1] = 0xBEEF;
    a.messagePage = 4;
    std::uint8_t x[24];
    olk::link::alertToWire(a, x);
    // The condition takes two bytes after the type and card, so 1 appears as 0, 1; limit and
    // hysteresis follow, also high byte first.
    EXPECT_EQ(Bytes(x, x + 12), (Bytes{'A', 2, 0, 1, 0x12, 0x34, 0x00, 0x56, 0, 0, 0xBE, 0xEF}));
    EXPECT_EQ(x[13], 4);
    EXPECT_EQ(olk::link::alertFromWire(x), a);
}

TEST_F(NodeProtocolTest, query_matchingReplyTakenStaleOnesDropped) {
    // A completed frame holds the receiver until it is taken, so the replies come a little apart.
    node.setReplySpacing(25);
    node.setScript([](const Bytes& r) -> std::vector<Bytes> {
        if (!isQuery(r, 68)) return {};
        // A late reply to an earlier query, one for another argument, then the right one.
        return {{1, 1, 77, 0, 0, 'X'}, {1, 1, 68, 1, 0, 9}, queryReply(r, {42})};
    });
    std::uint8_t out[256];
    // With 25 ms between replies the right one comes after about 50 ms, within the 100 ms timeout.
    // The result is the number of data bytes.
    ASSERT_EQ(proto.nipQuery(68, 0, 0, out), 1);
    EXPECT_EQ(out[0], 42);
    // Replies that do not match are skipped while the wait goes on; they do not cause the query to
    // be sent again.
    ASSERT_EQ(node.requests().size(), 1u);
    EXPECT_EQ(node.requests()[0], (Bytes{1, 0, 68, 0, 0}));
}

TEST_F(NodeProtocolTest, queryTimeout_fromSettingReadOnce) {
    olk::platform::writeSetting("NIPQueryTimeout(ms)", "800");
    NodeProtocol fresh(worker);
    // 800 ms divided by the 5 ms poll gives 160.
    EXPECT_EQ(fresh.queryPolls(), 160); // 159 waits of 5 ms after queuing
    const auto start = Clock::now();
    EXPECT_EQ(fresh.nipQuery(68, 0, 0, nullptr), NodeProtocol::kQueryTimeout);
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
    // The 159 waits add up to 795 ms; the lower bound leaves a little for rounding and the upper
    // one allows for a loaded machine.
    EXPECT_GE(ms, 780);
    EXPECT_LT(ms, 1500);
    olk::platform::writeSetting("NIPQueryTimeout(ms)", "5000");
    // The value is kept per object from its first use, so a changed setting reaches only a
    // NodeProtocol that has not read it yet.
    EXPECT_EQ(fresh.queryPolls(), 160);
}

TEST_F(NodeProtocolTest, queryTimeoutSettingMissing_failsWithoutWaiting) {
    olk::platform::deleteSetting("NIPQueryTimeout(ms)");
    NodeProtocol fresh(worker);
    // The node would answer here, so the timeout can only come from the missing setting, which
    // counts as zero polls.
    answerQuery(68, {1});
    const auto start = Clock::now();
    EXPECT_EQ(fresh.nipQuery(68, 0, 0, nullptr), NodeProtocol::kQueryTimeout);
    EXPECT_LT(std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count(), 50);
    EXPECT_EQ(fresh.queryPolls(), 0);
}

TEST_F(NodeProtocolTest, replyArrivesQuickly_queryReturnsWithoutPollDelay) {
    answerQuery(86, {'2', '.', '0', '3'});
    std::uint8_t out[256];
    // Forty queries within 160 ms leave 4 ms for each, so the wait has to end when the reply
    // arrives and not at the next 5 ms tick.
    const auto start = Clock::now();
    for (int i = 0; i < 40; ++i)
        ASSERT_EQ(proto.nipQuery(86, 0, 0, out), 4);
    // A 5 ms poll per reply alone would add 200 ms.
    EXPECT_LT(std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count(), 160);
}

TEST_F(NodeProtocolTest, commandSequence_startsAt1AndIsConsumedByRefusedQueuing) {
    node.setScript([](const Bytes& r) -> std::vector<Bytes> {
        if (r[0] == 2) return {commandReply(r, 1)};
        return {};
    });
    const std::uint8_t one = 1;
    EXPECT_EQ(proto.ncpCommand(57, &one, 1, 1), 1);
    Bytes big(94, 0);
    // The port refuses these 94 bytes, but the sequence number 2 has already been drawn. The next
    // command therefore carries 3, and a gap in the numbers is normal.
    EXPECT_EQ(proto.ncpCommand(65, big.data(), 94, 1), PortWorker::kTransmitBufferTooLong);
    EXPECT_EQ(proto.ncpCommand(57, &one, 1, 1), 1);
    const auto reqs = node.requests();
    ASSERT_EQ(reqs.size(), 2u);
    EXPECT_EQ(sequenceOf(reqs[0]), 1);
    EXPECT_EQ(sequenceOf(reqs[1]), 3);
    EXPECT_EQ(reqs[0], (Bytes{2, 0, 1, 0, 57, 1}));
}

TEST_F(NodeProtocolTest, commandLengthRefusals) {
    Bytes data(128, 0);
    // Two limits apply in turn. 128 bytes are refused by the protocol layer before a sequence
    // number is drawn; 94 bytes pass that check and are refused by the port afterwards.
    EXPECT_EQ(proto.ncpCommand(65, data.data(), 128, 1), NodeProtocol::kBufferTooLong);
    EXPECT_EQ(proto.ncpCommand(65, data.data(), 94, 1), PortWorker::kTransmitBufferTooLong);
    // The value must fit 16 bits. It is taken as unsigned, so a negative argument arrives as a
    // very large number and is refused as well, instead of being cut.
    EXPECT_EQ(proto.writeU16(Command::Channel, 65536), -1);
    EXPECT_EQ(proto.writeU16(Command::Channel, static_cast<std::uint32_t>(-1)), -1);
    EXPECT_EQ(proto.writeIndexText(Command::DialupNumber, 1, std::string(129, 'x')),
              NodeProtocol::kStringTooLong);
    // Gives the port time to write anything that was queued by mistake before the node is checked
    // for requests.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_TRUE(node.requests().empty());
    EXPECT_EQ(proto.lastSequence(), 1); // only the 94-byte command took a number
}

TEST_F(NodeProtocolTest, commandReplyOfFiveBytes_ignoredAndTimesOut) {
    node.setScript([](const Bytes& r) -> std::vector<Bytes> {
        // The status and sequence number are right; only the extra byte makes the reply
        // unacceptable.
        Bytes bad = commandReply(r, 1);
        bad.push_back(0);
        return {bad};
    });
    const auto start = Clock::now();
    EXPECT_EQ(proto.ncpCommand(120, nullptr, 0, 1), NodeProtocol::kCommandTimeout);
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
    // The bounds fit the 100 ms query timeout, not the 400 ms that the fixture sets for flash
    // commands.
    EXPECT_GE(ms, 75);
    EXPECT_LT(ms, 400);
}

TEST_F(NodeProtocolTest, commandRetry_untilAnsweredButRefusalsNotRetried) {
    int calls = 0;
    node.setScript([&calls](const Bytes& r) -> std::vector<Bytes> {
        if (++calls < 3) return {}; // lost
        return {commandReply(r, calls == 3 ? 1 : 5)};
    });
    // With -1 as the number of attempts the call carries on past the two lost replies and returns
    // the status of the third.
    EXPECT_EQ(proto.ncpCommandRetry(Command::Connection, nullptr, 0, -1, 1), 1);
    EXPECT_EQ(node.requests().size(), 3u);
    // Status 5 is a refusal: passed on after one call.
    EXPECT_EQ(proto.ncpCommandRetry(Command::Connection, nullptr, 0, -1, 1), 5);
    EXPECT_EQ(node.requests().size(), 4u);
    // A silent node: the given number of attempts, then the timeout.
    node.setScript({});
    // Two attempts raise the count from 4 to 6: each attempt sends the command again.
    EXPECT_EQ(proto.ncpCommandRetry(Command::Connection, nullptr, 0, 2, 1), NodeProtocol::kCommandTimeout);
    EXPECT_EQ(node.requests().size(), 6u);
}

TEST_F(NodeProtocolTest, flashCommand_waitsWhileNodeWritesThenReturnsStatus) {
    int statusReads = 0;
    bool busySeen = false;
    node.setScript([&](const Bytes& r) -> std::vector<Bytes> {
        // Status 9 means that the node is still writing, and it sends flashCommand() on to poll
        // query 121.
        if (isCommand(r, 49)) return {commandReply(r, 9)};
        if (isQuery(r, 121)) {
            // The busy flag is read from inside the node's script because it is set only while the
            // write is awaited; it must be clear again once the call returns.
            busySeen = busySeen || olk::link::nodeFlashBusy();
            ++statusReads;
            // The first two reads give 3, which keeps the wait going; the third gives 1, which
            // ends it and becomes the result of flashCommand().
            return {queryReply(r, {static_cast<std::uint8_t>(statusReads < 3 ? 3 : 1)})};
        }
        return {};
    });
    EXPECT_EQ(proto.flashCommand(Command::WipeFlash, nullptr, 0), 1);
    EXPECT_EQ(statusReads, 3);
    EXPECT_TRUE(busySeen);
    EXPECT_FALSE(proto.flashBusy());
    EXPECT_FALSE(olk::link::nodeFlashBusy());
}

TEST_F(NodeProtocolTest, flashStatusReadsFailingFiveTimes_returnsMinus2) {
    node.setScript([](const Bytes& r) -> std::vector<Bytes> {
        // The number 121 is both the commit command and the status query; only the command is
        // answered here.
        if (isCommand(r, 121)) return {commandReply(r, 9)};
        return {}; // query 121 never answered
    });
    EXPECT_EQ(proto.flashCommand(Command::CommitConnections, nullptr, 0), -2);
    int reads = 0;
    for (const Bytes& r : node.requests())
        reads += isQuery(r, 121) ? 1 : 0;
    EXPECT_EQ(reads, 5);
    // The busy flag has to be cleared on the failing path too, or its readers would see a write
    // that never ends.
    EXPECT_FALSE(olk::link::nodeFlashBusy());
}

TEST_F(NodeProtocolTest, flashCommandUnanswered_fourAttemptsThenMinus1) {
    // Each attempt waits for the whole flash timeout, so with the fixture's 400 ms the four
    // attempts would take about 1.6 seconds.
    olk::platform::writeSetting("NCPWriteFlashTimeout(ms)", "5"); // one wait unit
    EXPECT_EQ(proto.flashCommand(Command::WipeFlash, nullptr, 0), -1);
    EXPECT_EQ(node.requests().size(), 4u);
}

TEST_F(NodeProtocolTest, flashStatusOtherThan9_returnedAtOnce) {
    node.setScript([](const Bytes& r) -> std::vector<Bytes> { return {commandReply(r, 1)}; });
    EXPECT_EQ(proto.flashCommand(Command::HighwayToFlash, nullptr, 0), 1);
    // The command is the only request: any status but 9 is final and no status query follows.
    EXPECT_EQ(node.requests().size(), 1u);
}

TEST_F(NodeProtocolTest, numberReaders_lengthsAndSigns) {
    struct Case {
        const char* name;
        Bytes data;
        int result;
        int value;
    };
    // Exactly one byte is a value. Any other length becomes the result and leaves v alone, so an
    // empty reply also gives 0; a caller can tell it from success only by the value it put in v
    // beforehand.
    const Case byteCases[] = {
        {"one byte", {200}, 0, 200},
        {"three bytes returned as length", {1, 2, 3}, 3, -99},
        {"empty returned as length", {}, 0, -99},
    };
    for (const Case& c : byteCases) {
        answerQuery(66, c.data);
        int v = -99;
        EXPECT_EQ(proto.readByte(Query::RadioChannels, 0, 0, v), c.result) << c.name;
        EXPECT_EQ(v, c.value) << c.name;
    }
    // The two bytes are read high byte first as a signed number, so 0xFFFE is -2; the unsigned
    // reader below turns the same bytes into 65534. A wrong length gives -1 here, not the length.
    const Case s16Cases[] = {
        {"negative", {0xFF, 0xFE}, 0, -2},
        {"positive", {0x01, 0x00}, 0, 256},
        {"wrong length", {1, 2, 3}, -1, -99},
    };
    for (const Case& c : s16Cases) {
        answerQuery(67, c.data);
        int v = -99;
        EXPECT_EQ(proto.readS16(Query::Channel, 0, 0, v), c.result) << c.name;
        EXPECT_EQ(v, c.value) << c.name;
    }
    answerQuery(74, {0xFF, 0xFE});
    int u = 0;
    EXPECT_EQ(proto.readU16(Query::CurrentPower, 0, 0, u), 0);
    EXPECT_EQ(u, 0xFFFE);

    std::uint32_t w = 0;
    // 0x00015180 is 65536 + 20864 = 86400.
    answerQuery(87, {0x00, 0x01, 0x51, 0x80});
    EXPECT_EQ(proto.readU32(Query::TransmitInterval, 0, 0, w), 0);
    EXPECT_EQ(w, 86400u);
    answerQuery(117, {});
    // This reader treats an empty reply as the end of the table and returns 1, while three bytes
    // are an error and give -1.
    EXPECT_EQ(proto.readU32OrEnd(Query::Route, 0, 1, w), 1);
    answerQuery(117, {1, 2, 3});
    EXPECT_EQ(proto.readU32OrEnd(Query::Route, 0, 1, w), -1);
    node.setScript({});
    EXPECT_EQ(proto.readU32(Query::TransmitInterval, 0, 0, w), NodeProtocol::kQueryTimeout);
}

TEST_F(NodeProtocolTest, textReaders_limitsAndCountedForm) {
    std::string t;
    answerQuery(77, {'N', 'E', 'T', '1'});
    EXPECT_EQ(proto.readText(Query::NetworkName, 0, 0, 1, 5, t), 4);
    EXPECT_EQ(t, "NET1");
    // Four characters are below the minimum of 5 here and above the maximum of 3 in the next
    // check. Both are refused; this reader does not shorten a text.
    EXPECT_EQ(proto.readText(Query::NetworkName, 0, 0, 5, 8, t), -1);
    EXPECT_EQ(proto.readText(Query::NetworkName, 0, 0, 0, 3, t), -1);

    int declared = 0;
    // The counted form starts with a four-byte length, high byte first, and the text ends with a
    // zero that is not part of it.
    answerQuery(85, {0, 0, 0, 7, '5', '5', '5', '0', '1', '2', '3', 0});
    EXPECT_EQ(proto.readCountedText(Query::DialupNumber, 1, 0, 32, t, declared), 7);
    EXPECT_EQ(t, "5550123");
    EXPECT_EQ(declared, 7);
    // The limit shortens the text to "555" and the result to 3.
    EXPECT_EQ(proto.readCountedText(Query::DialupNumber, 1, 0, 3, t, declared), 3);
    EXPECT_EQ(t, "555");
    // The length says 9 but no text follows: the text is empty, yet the declared length is still
    // reported so that the caller can notice the difference.
    answerQuery(85, {0, 0, 0, 9});
    EXPECT_EQ(proto.readCountedText(Query::DialupNumber, 1, 0, 32, t, declared), 0);
    EXPECT_EQ(t, "");
    EXPECT_EQ(declared, 9);
    // An empty reply also gives 0 characters; a declared length of -1 sets it apart from a reply
    // whose text is empty.
    answerQuery(85, {});
    EXPECT_EQ(proto.readCountedText(Query::DialupNumber, 1, 0, 32, t, declared), 0);
    EXPECT_EQ(declared, -1);
    // Three bytes are too short for the length field, so this is an error and not an empty text.
    answerQuery(85, {0, 0, 1});
    EXPECT_EQ(proto.readCountedText(Query::DialupNumber, 1, 0, 32, t, declared), -1);

    std::uint32_t number = 0;
    // The leading number is not a length here: it is 40 while the text ends at its zero after five
    // characters.
    answerQuery(104, {0, 0, 0, 40, 'H', 'e', 'l', 'l', 'o', 0});
    EXPECT_EQ(proto.readPrefixedTextWithRetries(Query::SmsMessageChunk, 0, 1, 32, number, t), 5);
    EXPECT_EQ(number, 40u);
    EXPECT_EQ(t, "Hello");
}

TEST_F(NodeProtocolTest, retriedReaders_surviveLostRepliesAndRejectNegativeCounts) {
    int calls = 0;
    Bytes value = {0, 0, 0, 12};
    node.setScript([&](const Bytes& r) -> std::vector<Bytes> {
        // Three replies are lost, so the reader has to ask a fourth time; later calls are answered
        // at once, with whatever value holds at that moment.
        if (++calls <= 3) return {};
        return {queryReply(r, value)};
    });
    std::int32_t count = 0;
    EXPECT_TRUE(proto.readCountWithRetries(Query::ConnectionCount, 0, 0, count));
    EXPECT_EQ(count, 12);
    EXPECT_EQ(calls, 4);
    // 0x80000000 is negative as a signed 32-bit count, so it is refused even though the reply has
    // the right length.
    value = {0x80, 0, 0, 0};
    EXPECT_FALSE(proto.readCountWithRetries(Query::ConnectionCount, 0, 0, count));
    value = {0, 0, 12};
    EXPECT_FALSE(proto.readCountWithRetries(Query::ConnectionCount, 0, 0, count));

    value = {'S', 'N', '0', '0', '1'};
    std::string t;
    // Unlike readText(), this reader shortens a text that is too long: "SN001" with a limit of 3
    // gives "SN0".
    EXPECT_EQ(proto.readTextWithRetries(Query::SerialNumber, 0, 0, 3, t), 3);
    EXPECT_EQ(t, "SN0");
}

TEST_F(NodeProtocolTest, writers_sendBigEndianAndIndexedForms) {
    node.setScript([](const Bytes& r) -> std::vector<Bytes> { return {commandReply(r, 1)}; });
    EXPECT_EQ(proto.writeU16(Command::Channel, 0x0102), 1);
    EXPECT_EQ(proto.writeU32(Command::TransmitInterval, 0x01020304), 1);
    EXPECT_EQ(proto.writeIndexU32(Command::Route, 0x0105, 0xA0B0C0D0), 1);
    EXPECT_EQ(proto.writeText(Command::NetworkName, "NET"), 1);
    EXPECT_EQ(proto.writeIndexText(Command::SmsNumber, 2, "123", true), 1);
    EXPECT_EQ(proto.writeByte(Command::Scheduler, 1), 1);
    const auto reqs = node.requests();
    ASSERT_EQ(reqs.size(), 6u);
    // Skips the five-byte head, leaving only what the writer encoded.
    auto data = [&](int i) { return Bytes(reqs[i].begin() + 5, reqs[i].end()); };
    EXPECT_EQ(data(0), (Bytes{1, 2}));
    EXPECT_EQ(data(1), (Bytes{1, 2, 3, 4}));
    // Indexed writers put a 16-bit index before the value, so 0x0105 becomes 1, 5.
    EXPECT_EQ(data(2), (Bytes{1, 5, 0xA0, 0xB0, 0xC0, 0xD0}));
    EXPECT_EQ(data(3), (Bytes{'N', 'E', 'T'}));
    // The text follows the index without a length or a terminating zero.
    EXPECT_EQ(data(4), (Bytes{0, 2, '1', '2', '3'}));
    EXPECT_EQ(data(5), (Bytes{1}));
}

TEST_F(NodeProtocolTest, tableEntries_roundTripThroughTheNode) {
    // The node keeps what it is sent and hands it back on the matching query.
    Bytes stored116, stored72, stored106;
    node.setScript([&](const Bytes& r) -> std::vector<Bytes> {
        // Empty for a query, which consists of just the five-byte head.
        const Bytes d(r.begin() + 5, r.end());
        if (isCommand(r, 116)) {
            // Drops the two index bytes, so the stored record has the form in which a query
            // returns it.
            stored116.assign(d.begin() + 2, d.end());
            return {commandReply(r, 1)};
        }
        if (isCommand(r, 72)) {
            stored72.assign(d.begin() + 2, d.end());
            return {commandReply(r, 1)};
        }
        if (isCommand(r, 106)) {
            stored106.assign(d.begin() + 2, d.end());
            return {commandReply(r, 1)};
        }
        // Only entry 0 exists; any other index gets an empty reply, which the reader reports as 0
        // for no entry.
        if (isQuery(r, 116)) return {queryReply(r, r[4] == 0 ? stored116 : Bytes{})};
        // Dialup records are written with command 72 but read with query 112; the other two tables
        // use one number for both.
        if (isQuery(r, 112)) return {queryReply(r, stored72)};
        if (isQuery(r, 106)) return {queryReply(r, stored106)};
        return {};
    });
    olk::nodeconf::ConnectionEntry c;
    ASSERT_EQ(olk::nodeconf::makeConnection(c, 0, 'd', 1, 2, 9, 'D', 3, 4), 0);
    olk::nodeconf::setOnInterval(c, true);
    olk::nodeconf::setThreshold(c, 500);
    EXPECT_EQ(proto.writeConnection(0, c), 1);
    // 18 data bytes are the two-byte index and the 16-byte entry.
    ASSERT_EQ(node.requests().back().size(), 5u + 18u);
    olk::nodeconf::ConnectionEntry cBack;
    EXPECT_EQ(proto.readConnection(0, cBack), 1);
    EXPECT_EQ(cBack, c);
    EXPECT_EQ(proto.readConnection(1, cBack), 0);

    olk::nodeconf::DialupConnection d;
    d.dialFlags = olk::nodeconf::DialValid | olk::nodeconf::Secondary;
    d.dialInterval = 3600;
    d.dialDestType = 'A';
    olk::nodeconf::DialupConnection dBack;
    EXPECT_EQ(proto.writeDialup(1, d), 1);
    EXPECT_EQ(proto.readDialup(1, dBack), 1);
    EXPECT_EQ(dBack, d);

    olk::nodeconf::AlertEntry a;
    a.pointType = 'a';
    a.limit = 1000;
    a.hysteresis = 25;
    olk::nodeconf::AlertEntry aBack;
    EXPECT_EQ(proto.writeAlert(1, a), 1);
    EXPECT_EQ(proto.readAlert(1, aBack), 1);
    EXPECT_EQ(aBack, a);

    stored106.pop_back(); // 23 bytes: not an alert record
    EXPECT_EQ(proto.readAlert(1, aBack), -1);
    // An empty reply means that there is no such entry and gives 0, whereas a record of the wrong
    // length gives -1.
    stored106.clear();
    EXPECT_EQ(proto.readAlert(1, aBack), 0);
}

} // namespace
