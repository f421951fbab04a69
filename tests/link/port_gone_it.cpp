// A serial port that goes away while open (the other side hangs up) and comes back on the same
// path: the port worker closes it without spinning and opens it again by itself; the link worker
// fails a running transfer at once, saying so, and receives again once the node is back.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include <sys/resource.h>
#include <unistd.h>

#include "link/LinkWorker.h"
#include "link/NodeProtocol.h"
#include "link/Notifier.h"
#include "link/PortWorker.h"
#include "support/LinkTestSettings.h"
#include "support/PtyPair.h"
#include "support/SimNodeProcess.h"

namespace {

using Clock = std::chrono::steady_clock;
using olk::link::LinkWorker;

template <typename Condition> bool waitFor(Condition done, std::chrono::milliseconds limit) {
    const auto deadline = Clock::now() + limit;
    while (!done() && Clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    return done();
}

/// Points `link` at `target`, replacing what it pointed at, as a device node that comes back does.
void pointAt(const std::string& link, const std::string& target) {
    ::unlink(link.c_str());
    ASSERT_EQ(::symlink(target.c_str(), link.c_str()), 0) << link;
}

double cpuSeconds() {
    rusage u{};
    ::getrusage(RUSAGE_SELF, &u);
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
           double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

class CountingNotifier : public olk::link::Notifier {
  public:
    bool post(int) override { return true; }
};

TEST(PortGone, hangUp_portClosedWithoutSpinningAndOpenedAgainOnTheSamePath) {
    olk::test::TempFolder dir;
    const std::string path = dir.file("port");
    auto first = std::make_unique<olk::test::PtyPair>();
    ASSERT_TRUE(first->ok());
    pointAt(path, first->slavePath());

    olk::link::PortWorker port;
    port.requestPort(path);
    port.start();
    ASSERT_TRUE(waitFor([&] { return port.portOpen(); }, std::chrono::seconds(2)));

    first.reset(); // the other side hangs up: readable, and every read gives end of file
    ASSERT_TRUE(waitFor([&] { return port.portLosses() == 1 && !port.portOpen(); }, std::chrono::seconds(2)));
    EXPECT_EQ(port.lostPortName(), path);
    ::unlink(path.c_str());

    // While it is gone the thread only looks again now and then. A spinning loop would use the
    // whole second; allow a tenth of it for a loaded machine.
    const int attempts = port.openAttempts();
    const double before = cpuSeconds();
    std::this_thread::sleep_for(std::chrono::seconds(1));
    EXPECT_LT(cpuSeconds() - before, 0.1);
    EXPECT_LE(port.openAttempts() - attempts, 8) << "about four tries a second";

    olk::test::PtyPair second;
    ASSERT_TRUE(second.ok());
    pointAt(path, second.slavePath());
    ASSERT_TRUE(waitFor([&] { return port.portOpen(); }, std::chrono::seconds(2)))
        << "opened again by itself";
}

TEST(PortGone, nodeGoneMidReceive_failsAtOnceSayingSo_andReceivesWhenItIsBack) {
    olk::test::useTestSettings();
    olk::test::SimNodeProcess sim({"--demo", "--pace"});
    ASSERT_TRUE(sim.start()) << sim.log();
    const std::string path = sim.link();

    olk::link::PortWorker port;
    olk::link::NodeProtocol protocol(port);
    CountingNotifier notifier;
    LinkWorker worker(protocol);
    port.requestPort(path);
    port.start();
    ASSERT_TRUE(worker.startLinkWorker());
    worker.requestPolling(&notifier, olk::link::kStatusPollCycle);
    ASSERT_TRUE(waitFor([&] { return worker.isConnected(); }, std::chrono::seconds(10)));

    ASSERT_EQ(worker.requestUpload(&notifier, olk::link::kUploadFinished), 0);
    ASSERT_TRUE(waitFor(
        [&] {
            const std::uint32_t word = worker.readProgress();
            return (word >> 16) == 0xF011u && (word & 0xFFFF) > 0;
        },
        std::chrono::seconds(20)))
        << "the reception is under way";
    sim.stop(); // the simulator ends: its side of the line closes and the link goes
    const auto gone = Clock::now();
    ASSERT_TRUE(
        waitFor([&] { return worker.uploadState() == LinkWorker::kFailed; }, std::chrono::seconds(10)));
    EXPECT_LT(Clock::now() - gone, std::chrono::seconds(1)) << "not after the link's timeouts";
    const std::string report = worker.report();
    EXPECT_NE(report.find("\n\nThe serial port '" + path + "' has gone away."), std::string::npos) << report;

    ASSERT_TRUE(waitFor([&] { return !worker.isConnected(); }, std::chrono::seconds(10)));
    ASSERT_TRUE(sim.start()) << "on the same path" << sim.log();
    ASSERT_TRUE(waitFor([&] { return port.portOpen() && worker.isConnected(); }, std::chrono::seconds(10)))
        << "the node again, by itself";
    ASSERT_EQ(worker.requestUpload(&notifier, olk::link::kUploadFinished), 0);
    ASSERT_TRUE(
        waitFor([&] { return worker.uploadState() != LinkWorker::kRunning; }, std::chrono::seconds(20)));
    olk::nodeconf::NodeConfig received{};
    EXPECT_EQ(worker.takeUploadedConfig(received), 1) << worker.report();
    EXPECT_GT(received.connectionCount, 0);
}

} // namespace
