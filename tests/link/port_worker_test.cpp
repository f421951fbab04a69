// The port thread over an in-memory device: the transmit slot and staging, received and unsolicited
// frames, and opening, switching and retrying ports.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <functional>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include <sched.h>
#include <time.h>

#include <gtest/gtest.h>

#include "link/Framing.h"
#include "link/PortWorker.h"
#include "support/FakeSerialDevice.h"

namespace {

using olk::link::PortWorker;
using Clock = std::chrono::steady_clock;

constexpr const char* kPortA = "/dev/ttyFAKE0";
constexpr const char* kPortB = "/dev/ttyFAKE1";

bool waitUntil(const std::function<bool()>& done, int timeoutMs) {
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!done()) {
        if (Clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

std::vector<std::uint8_t> frameOf(const std::vector<std::uint8_t>& payload) {
    std::vector<std::uint8_t> buf(olk::link::encodedFrameBufferSize(static_cast<int>(payload.size())));
    const int n = olk::link::encodeFrame(buf.data(), payload.data(), static_cast<int>(payload.size()));
    buf.resize(static_cast<std::size_t>(n));
    return buf;
}

double processCpuMs() {
    timespec t{};
    ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1000.0 + static_cast<double>(t.tv_nsec) / 1e6;
}

std::vector<std::uint8_t> concat(std::initializer_list<std::vector<std::uint8_t>> parts) {
    std::vector<std::uint8_t> out;
    for (const auto& p : parts)
        out.insert(out.end(), p.begin(), p.end());
    return out;
}

class PortWorkerTest : public testing::Test {
  protected:
    void SetUp() override {
        fake->addPort(kPortA);
        worker.start();
    }
    void TearDown() override { fake->stall(false); }

    void openA() {
        worker.requestPort(kPortA);
        ASSERT_TRUE(waitUntil([&] { return worker.portOpen(); }, 1000));
    }

    std::shared_ptr<olk::test::FakeSerialDevice> fake = olk::test::FakeSerialDevice::create();
    PortWorker worker{[this] { return fake->handle(); }};
};

TEST_F(PortWorkerTest, queuedFrame_reachesLineAtOnce) {
    openA();
    const std::vector<std::uint8_t> payload = {0x01, 0x00, 0x44, 0x00, 0x00};
    ASSERT_EQ(worker.queueFrame(payload.data(), 5), 1);
    ASSERT_TRUE(fake->waitWritten(22, 1000));
    EXPECT_EQ(fake->takeWritten(), frameOf(payload));

    // Waking on a fixed 10 ms read cycle would need at least 200 ms for twenty frames in a row.
    const auto start = Clock::now();
    for (int i = 0; i < 20; ++i) {
        ASSERT_EQ(worker.queueFrame(payload.data(), 5), 1);
        ASSERT_TRUE(fake->waitWritten(22, 1000));
        fake->takeWritten();
    }
    const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start);
    EXPECT_LT(elapsed.count(), 150);
}

TEST_F(PortWorkerTest, payloadLimit_98QueuedAnd99Refused) {
    std::vector<std::uint8_t> payload(99, 0x5A);
    EXPECT_EQ(worker.queueFrame(payload.data(), 99), PortWorker::kTransmitBufferTooLong);
    EXPECT_EQ(worker.queueFrame(payload.data(), 98), 1);
}

TEST_F(PortWorkerTest, blockedWrite_oneSlotOnlyAndLockFree) {
    openA();
    fake->stall(true);
    const std::vector<std::uint8_t> a = {0xA1}, b = {0xB2}, c = {0xC3};
    ASSERT_EQ(worker.queueFrame(a.data(), 1), 1);
    ASSERT_TRUE(waitUntil([&] { return fake->writeBlocked(); }, 1000));
    // The thread is stuck writing A: B waits in the slot and C finds it taken.
    EXPECT_EQ(worker.queueFrame(b.data(), 1), 1);
    EXPECT_EQ(worker.queueFrame(c.data(), 1), 0);
    // Nothing else waits on a write in progress.
    auto others = std::async(std::launch::async, [&] {
        std::uint8_t out[256];
        char text[8];
        worker.takeReceivedFrame(out);
        worker.readUnsolicitedMessage(text, 7);
        worker.requestPort(kPortA);
        return true;
    });
    EXPECT_EQ(others.wait_for(std::chrono::seconds(2)), std::future_status::ready);
    fake->stall(false);
    const auto expected = concat({frameOf(a), frameOf(b)});
    ASSERT_TRUE(fake->waitWritten(expected.size(), 1000));
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    EXPECT_EQ(fake->takeWritten(), expected);
}

TEST_F(PortWorkerTest, frameQueuedWithoutPort_writtenOnceOpenAndLaterOneReplacesIt) {
    const std::vector<std::uint8_t> first = {0x11}, second = {0x22};
    ASSERT_EQ(worker.queueFrame(first.data(), 1), 1);
    ASSERT_TRUE(waitUntil([&] { return worker.queueFrame(second.data(), 1) == 1; }, 1000));
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    openA();
    ASSERT_TRUE(fake->waitWritten(14, 1000));
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    EXPECT_EQ(fake->takeWritten(), frameOf(second));
}

TEST_F(PortWorkerTest, receivedFrame_availableAsSoonAsComplete) {
    openA();
    std::uint8_t out[256];
    EXPECT_EQ(worker.takeReceivedFrame(out), -1);
    const auto frame = frameOf({0x01, 0x01, 0x44, 0x00, 0x00, 0x07});
    std::thread feeder([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        fake->feed(frame);
    });
    const auto start = Clock::now();
    const int n = worker.waitReceivedFrame(out, 3000);
    const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start);
    feeder.join();
    ASSERT_EQ(n, 6);
    EXPECT_EQ(out[5], 0x07);
    EXPECT_LT(elapsed.count(), 500);
    EXPECT_EQ(worker.waitReceivedFrame(out, 20), -1);
}

TEST_F(PortWorkerTest, garbledLengthDigits_doNotHoldBackTheNextReply) {
    openA();
    // A frame start that claims 255 payload bytes: at the line rate the rest would need more than
    // half a second, and the reply that follows must not wait for that.
    fake->feed(std::vector<std::uint8_t>{0x16, 0x16, 0x02, 'F', 'F', '0', '0'});
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    const auto start = Clock::now();
    fake->feed(frameOf({0x01, 0x01, 0x44, 0x00, 0x00, 0x07}));
    std::uint8_t out[256];
    ASSERT_EQ(worker.waitReceivedFrame(out, 3000), 6);
    const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start);
    EXPECT_LT(elapsed.count(), 300);
}

TEST_F(PortWorkerTest, restOfFrameInOneBurst_takenAsSoonAsItIsThere) {
    // USB adapters hand bytes over in bursts: the start of a reply, then after a pause the rest at
    // once. The rest of this frame needs 52 ms on the line; whether the pause is shorter than
    // that or much longer, the frame must be taken when the burst is there, not when the line
    // rate says. The fastest of a few tries keeps a busy machine's hiccups out of it.
    openA();
    const auto frame = frameOf(std::vector<std::uint8_t>(20, 0x5A));
    const std::vector<std::uint8_t> start(frame.begin(), frame.begin() + 7);
    const std::vector<std::uint8_t> rest(frame.begin() + 7, frame.end());
    for (const int gapMs : {5, 150}) {
        double fastestMs = 1e9;
        for (int attempt = 0; attempt < 3; ++attempt) {
            fake->feed(start);
            ASSERT_TRUE(waitUntil([&] { return fake->unread() == 0; }, 1000));
            std::this_thread::sleep_for(std::chrono::milliseconds(gapMs));
            const auto fed = Clock::now();
            fake->feed(rest);
            std::uint8_t out[256];
            ASSERT_EQ(worker.waitReceivedFrame(out, 3000), 20) << "gap " << gapMs << " ms";
            fastestMs =
                std::min(fastestMs, std::chrono::duration<double, std::milli>(Clock::now() - fed).count());
        }
        EXPECT_LT(fastestMs, 15.0) << "gap " << gapMs << " ms";
    }
}

TEST_F(PortWorkerTest, replyFasterThanTheLine_notHeldToTheLineRate) {
    // A reply cannot cross a 9600 baud line before the request has; but a pseudo-terminal without
    // pacing has it there at once, in pieces, and then the line rate must not hold it back.
    openA();
    const auto reply = frameOf(std::vector<std::uint8_t>(20, 0x33));
    const std::vector<std::uint8_t> start(reply.begin(), reply.begin() + 7);
    const std::vector<std::uint8_t> rest(reply.begin() + 7, reply.end());
    const std::vector<std::uint8_t> request = {0x01, 0x00, 0x44, 0x00, 0x00};
    double fastestMs = 1e9;
    for (int attempt = 0; attempt < 3; ++attempt) {
        fake->setResponder([&](const std::uint8_t*, int) { fake->feed(start); });
        ASSERT_EQ(worker.queueFrame(request.data(), 5), 1);
        ASSERT_TRUE(waitUntil([&] { return fake->unread() == 0 && !fake->takeWritten().empty(); }, 1000));
        fake->setResponder({});
        const auto fed = Clock::now();
        fake->feed(rest);
        std::uint8_t out[256];
        ASSERT_EQ(worker.waitReceivedFrame(out, 3000), 20);
        fastestMs =
            std::min(fastestMs, std::chrono::duration<double, std::milli>(Clock::now() - fed).count());
    }
    // On the line, request and reply would need 85 ms.
    EXPECT_LT(fastestMs, 15.0);
}

TEST_F(PortWorkerTest, corruptFrame_consumedWithItsCode) {
    openA();
    auto bad = frameOf({0x01, 0x02});
    bad[bad.size() - 2] = 'F'; // breaks the exclusive-or check digit
    fake->feed(bad);
    std::uint8_t out[256];
    const int r = worker.waitReceivedFrame(out, 1000);
    EXPECT_LT(r, -1);
    EXPECT_EQ(worker.takeReceivedFrame(out), -1);
}

// Ten filler bytes after a frame keep the next frame out of the read that completed it, as a
// node's pause between packets would.
const std::vector<std::uint8_t> kGap(PortWorker::kReadChunk, 0x00);

std::vector<std::uint8_t> unsolicited(const std::string& text) {
    std::vector<std::uint8_t> p = {14, 9, 9, 9, 9};
    p.insert(p.end(), text.begin(), text.end());
    return frameOf(p);
}

TEST_F(PortWorkerTest, unsolicitedMessages_capturedOnceAndKeptFromReplies) {
    openA();
    const auto normal = frameOf({0x02, 0x00, 0x01, 0x01});
    fake->feed(concat({unsolicited("ALARM 1"), kGap, unsolicited("ALARM 2"), kGap, normal}));
    std::uint8_t out[256];
    ASSERT_EQ(worker.waitReceivedFrame(out, 1000), 4);
    EXPECT_EQ(out[0], 0x02);
    char text[64];
    EXPECT_EQ(worker.readUnsolicitedMessage(text, 63), 1);
    EXPECT_STREQ(text, "ALARM 1");
    // The second arrived while the first was still waiting and is gone.
    EXPECT_EQ(worker.readUnsolicitedMessage(text, 63), 0);
    EXPECT_STREQ(text, "");
}

TEST_F(PortWorkerTest, unsolicitedRead_cutToMaximumStillEmptiesSlot) {
    openA();
    const auto marker = frameOf({0x02, 0x00, 0x02, 0x01});
    fake->feed(concat({unsolicited("LEVEL HIGH"), kGap, marker}));
    std::uint8_t out[256];
    ASSERT_EQ(worker.waitReceivedFrame(out, 1000), 4);
    char text[8];
    EXPECT_EQ(worker.readUnsolicitedMessage(text, 5), 1);
    EXPECT_STREQ(text, "LEVEL");
    EXPECT_EQ(worker.readUnsolicitedMessage(text, 5), 0);
}

TEST_F(PortWorkerTest, fiveByteFrameOfUnsolicitedType_leftForReplies) {
    openA();
    fake->feed(frameOf({14, 1, 2, 3, 4}));
    std::uint8_t out[256];
    ASSERT_EQ(worker.waitReceivedFrame(out, 1000), 5);
    EXPECT_EQ(out[0], 14);
    char text[8];
    EXPECT_EQ(worker.readUnsolicitedMessage(text, 7), 0);
}

TEST_F(PortWorkerTest, portRequests_openSwitchIgnoreAndClose) {
    openA();
    EXPECT_EQ(worker.openPortName(), kPortA);
    const int opens = fake->openCount();

    worker.requestPort(kPortA);                                         // already open: no reopen
    worker.requestPort(std::string(PortWorker::kMaxPortName + 1, 'x')); // too long: ignored
    std::this_thread::sleep_for(std::chrono::milliseconds(60));
    EXPECT_EQ(fake->openCount(), opens);
    EXPECT_EQ(worker.openPortName(), kPortA);

    fake->addPort(kPortB);
    worker.requestPort(kPortB);
    ASSERT_TRUE(waitUntil([&] { return worker.openPortName() == kPortB; }, 1000));
    EXPECT_EQ(fake->openName(), kPortB);
    EXPECT_EQ(fake->closeCount(), 1);

    worker.requestPort("");
    ASSERT_TRUE(waitUntil([&] { return !worker.portOpen(); }, 1000));
    EXPECT_EQ(worker.openPortName(), "");
    EXPECT_FALSE(fake->isOpen());
}

TEST_F(PortWorkerTest, missingPort_retriedEvery250msUntilItAppears) {
    worker.requestPort(kPortB);
    ASSERT_TRUE(waitUntil([&] { return worker.openAttempts() >= 1; }, 1000));
    const int first = worker.openAttempts();
    // Queued frames wake the thread but must not speed up the retries.
    const auto until = Clock::now() + std::chrono::milliseconds(700);
    const std::uint8_t b = 0x33;
    while (Clock::now() < until) {
        worker.queueFrame(&b, 1);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    const int retries = worker.openAttempts() - first;
    EXPECT_GE(retries, 2);
    EXPECT_LE(retries, 3);
    EXPECT_FALSE(worker.portOpen());

    fake->addPort(kPortB);
    ASSERT_TRUE(waitUntil([&] { return worker.portOpen(); }, 1000));
    EXPECT_EQ(worker.openPortName(), kPortB);
}

TEST_F(PortWorkerTest, emptyRequest_stopsRetriesAndThreadSleeps) {
    worker.requestPort(kPortB);
    ASSERT_TRUE(waitUntil([&] { return worker.openAttempts() >= 1; }, 1000));
    worker.requestPort("");
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    const int attempts = worker.openAttempts();
    // Once the retry time of the forgotten port has passed, the idle thread must still sleep
    // rather than spin on a retry that no longer exists.
    const double cpuBefore = processCpuMs();
    std::this_thread::sleep_for(std::chrono::milliseconds(600));
    EXPECT_EQ(worker.openAttempts(), attempts);
    EXPECT_LT(processCpuMs() - cpuBefore, 150.0);
}

TEST_F(PortWorkerTest, failedSwitch_requestingOldPortAgainReopensIt) {
    openA();
    worker.requestPort(kPortB); // missing
    ASSERT_TRUE(waitUntil([&] { return !worker.portOpen(); }, 1000));
    worker.requestPort(kPortA);
    ASSERT_TRUE(waitUntil([&] { return worker.portOpen(); }, 1000));
    EXPECT_EQ(worker.openPortName(), kPortA);
}

TEST_F(PortWorkerTest, deviceError_portClosedAndOpenedAgain_workerCarriesOn) {
    openA();
    const int opens = fake->openCount();
    fake->injectError();
    // A failing line is a device that has gone: closed, and the same port opened again.
    ASSERT_TRUE(waitUntil([&] { return worker.portLosses() == 1; }, 1000));
    EXPECT_EQ(worker.lostPortName(), kPortA);
    ASSERT_TRUE(waitUntil([&] { return worker.portOpen() && fake->openCount() > opens; }, 2000));
    const std::vector<std::uint8_t> p = {0x42};
    // The first write after the error fails; the worker must still deliver the next frame.
    ASSERT_TRUE(waitUntil([&] { return worker.queueFrame(p.data(), 1) == 1; }, 1000));
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    fake->takeWritten();
    ASSERT_TRUE(waitUntil([&] { return worker.queueFrame(p.data(), 1) == 1; }, 1000));
    EXPECT_TRUE(fake->waitWritten(14, 1000));
    fake->feed(frameOf({0x09}));
    std::uint8_t out[256];
    EXPECT_EQ(worker.waitReceivedFrame(out, 1000), 1);
}

TEST(PortWorkerStandalone, queuedFramesOnOneCpu_threadSleepsBetweenThem) {
    // On one CPU the woken port thread may run before queueFrame has returned. It must then still
    // take the wake event and sleep, not spin on it until the queuing thread gets the CPU back.
    cpu_set_t saved;
    ASSERT_EQ(::sched_getaffinity(0, sizeof saved, &saved), 0);
    cpu_set_t one;
    CPU_ZERO(&one);
    for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu)
        if (CPU_ISSET(cpu, &saved)) {
            CPU_SET(cpu, &one);
            break;
        }
    ASSERT_EQ(::sched_setaffinity(0, sizeof one, &one), 0);
    {
        auto fake = olk::test::FakeSerialDevice::create();
        fake->addPort(kPortA);
        PortWorker worker([&] { return fake->handle(); }); // its thread inherits the one CPU
        worker.start();
        worker.requestPort(kPortA);
        ASSERT_TRUE(waitUntil([&] { return worker.portOpen(); }, 1000));
        const std::uint8_t b = 0x42;
        const double cpuBefore = processCpuMs();
        const auto start = Clock::now();
        for (int i = 0; i < 150; ++i) {
            ASSERT_EQ(worker.queueFrame(&b, 1), 1);
            ASSERT_TRUE(fake->waitWritten(14, 1000));
            fake->takeWritten();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        const double wallMs = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        EXPECT_LT(processCpuMs() - cpuBefore, wallMs * 0.3);
    }
    ::sched_setaffinity(0, sizeof saved, &saved);
}

TEST(PortWorkerStandalone, twoWorkers_keepSeparateState) {
    auto fakeA = olk::test::FakeSerialDevice::create();
    auto fakeB = olk::test::FakeSerialDevice::create();
    fakeA->addPort(kPortA);
    fakeB->addPort(kPortA);
    PortWorker a([&] { return fakeA->handle(); });
    PortWorker b([&] { return fakeB->handle(); });
    a.start();
    b.start();
    a.requestPort(kPortA);
    b.requestPort(kPortA);
    ASSERT_TRUE(waitUntil([&] { return a.portOpen() && b.portOpen(); }, 1000));
    fakeA->feed(frameOf({0x0A}));
    std::uint8_t out[256];
    ASSERT_EQ(a.waitReceivedFrame(out, 1000), 1);
    EXPECT_EQ(out[0], 0x0A);
    EXPECT_EQ(b.waitReceivedFrame(out, 30), -1);
}

} // namespace
