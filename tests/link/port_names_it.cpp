// The port worker on real devices: a stable name longer than 64 characters that appears only after
// it was requested is opened by the retry, and a refused open says why.
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>

#include <unistd.h>

#include <gtest/gtest.h>

#include "link/PortWorker.h"
#include "support/PtyPair.h"
#include "support/TempFolder.h"

namespace {

using olk::link::PortWorker;
using Clock = std::chrono::steady_clock;
constexpr int kWaitLimitMs = 3000;

// The condition is tested before the deadline on each round, so it gets at least one try even with
// a timeout of 0, and one more after the last sleep.
bool waitUntil(const std::function<bool()>& done, int timeoutMs) {
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!done()) {
        if (Clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

TEST(PortWorkerDevices, longStableNameThatAppearsLater_isOpenedByTheRetry) {
    // Declared before the worker and so destroyed after it: the other end of the line outlasts the
    // open port.
    olk::test::PtyPair pty;
    ASSERT_TRUE(pty.ok());
    const olk::test::TempFolder folder{"olk-port-names"};
    const std::filesystem::path byId = folder.path();
    const std::filesystem::path stable =
        byId / "usb-Orvalink_Radio_Modem_Interface_0123456789ABCDEF0123456789-if00-port0";
    // The file name alone has 72 characters, so this holds wherever the temporary folder lies.
    ASSERT_GT(stable.string().size(), 64u);

    PortWorker worker;
    worker.start();
    worker.requestPort(stable.string());
    // The link may be created only after a failed attempt; otherwise the first open could succeed
    // and no retry would be tested.
    ASSERT_TRUE(waitUntil([&] { return worker.openAttempts() >= 1; }, kWaitLimitMs));
    EXPECT_FALSE(worker.portOpen());
    EXPECT_EQ(worker.openError(), ENOENT);

    // Plugged in: the link appears under the same name.
    std::filesystem::create_symlink(pty.slavePath(), stable);
    // The port is not requested again, so the open must come from the worker itself.
    ASSERT_TRUE(waitUntil([&] { return worker.portOpen(); }, kWaitLimitMs));
    // The name reported is the link as requested, not the terminal path it leads to.
    EXPECT_EQ(worker.openPortName(), stable.string());
    EXPECT_EQ(worker.openError(), 0);
}

TEST(PortWorkerDevices, notATerminal_openErrorAfterTheFirstAttempt) {
    PortWorker worker;
    worker.start();
    // This device can be opened but answers terminal calls with ENOTTY.
    worker.requestPort("/dev/null");
    ASSERT_TRUE(waitUntil([&] { return worker.openError() != 0; }, kWaitLimitMs));
    EXPECT_EQ(worker.openError(), ENOTTY);
    EXPECT_FALSE(worker.portOpen());
    worker.requestPort("");
    ASSERT_TRUE(waitUntil([&] { return worker.openError() == 0; }, kWaitLimitMs)) << "no port, no reason";
}

} // namespace
