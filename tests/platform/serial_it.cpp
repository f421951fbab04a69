// The termios serial device on a real pseudo-terminal (exclusive open, line settings, read timeout,
// transfer both ways) and the serial port list with its "DisallowPorts" matching.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <sys/eventfd.h>
#include <termios.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "platform/SerialPortDiscovery.h"
#include "platform/TermiosSerialDevice.h"
#include "support/PtyPair.h"

namespace {

using olk::platform::TermiosSerialDevice;
using Clock = std::chrono::steady_clock;

long msSince(Clock::time_point t) {
    return static_cast<long>(std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - t).count());
}

class SerialPty : public testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(pty.ok());
        link = std::filesystem::temp_directory_path() / ("olk-serial-link-" + std::to_string(::getpid()));
        std::filesystem::remove(link);
        std::filesystem::create_symlink(pty.slavePath(), link);
    }
    void TearDown() override { std::filesystem::remove(link); }

    olk::test::PtyPair pty;
    std::filesystem::path link;
};

TEST_F(SerialPty, openThroughSymlink_resolvesAndSecondOpenFails) {
    TermiosSerialDevice first;
    ASSERT_TRUE(first.open(link.string()));
    EXPECT_EQ(first.resolvedPath(), pty.slavePath());

    TermiosSerialDevice second;
    EXPECT_FALSE(second.open(pty.slavePath()));
    EXPECT_FALSE(second.open(link.string()));
    EXPECT_FALSE(olk::platform::canOpenSerialDevice(pty.slavePath()));

    first.close();
    EXPECT_TRUE(second.open(link.string()));
}

TEST_F(SerialPty, lineSettings_9600Baud8N2RawNoFlowControl) {
    TermiosSerialDevice dev;
    ASSERT_TRUE(dev.open(link.string()));
    termios tio{};
    ASSERT_EQ(::tcgetattr(dev.fd(), &tio), 0);
    EXPECT_EQ(::cfgetispeed(&tio), static_cast<speed_t>(B9600));
    EXPECT_EQ(::cfgetospeed(&tio), static_cast<speed_t>(B9600));
    EXPECT_EQ(tio.c_cflag & CSIZE, static_cast<tcflag_t>(CS8));
    EXPECT_NE(tio.c_cflag & CSTOPB, 0u);
    EXPECT_EQ(tio.c_cflag & (PARENB | CRTSCTS), 0u);
    EXPECT_EQ(tio.c_iflag & (IXON | IXOFF | INPCK | ISTRIP | ICRNL | INLCR | IGNCR), 0u);
    EXPECT_EQ(tio.c_lflag & (ICANON | ECHO | ISIG | IEXTEN), 0u);
    EXPECT_EQ(tio.c_oflag & OPOST, 0u);
}

TEST_F(SerialPty, readWithNothingArriving_returnsAfterAbout10ms) {
    TermiosSerialDevice dev;
    ASSERT_TRUE(dev.open(link.string()));
    std::uint8_t buf[10];
    const auto start = Clock::now();
    EXPECT_EQ(dev.read(buf, 10, 10), 0);
    const long ms = msSince(start);
    EXPECT_GE(ms, 9);
    EXPECT_LT(ms, 100);
}

TEST_F(SerialPty, bytesBothWays_arriveUnchangedInTenByteReads) {
    TermiosSerialDevice dev;
    ASSERT_TRUE(dev.open(link.string()));
    // Control characters and CR/LF must pass untouched on a raw line.
    std::string sent = "\x16\x16\x02\r\n\x11\x13\x03";
    sent += std::string(12, 'A');
    ASSERT_TRUE(pty.write(sent));
    std::string got;
    const auto start = Clock::now();
    while (got.size() < sent.size() && msSince(start) < 1000) {
        std::uint8_t buf[10];
        const int n = dev.read(buf, 10, 10);
        ASSERT_GE(n, 0);
        ASSERT_LE(n, 10);
        got.append(reinterpret_cast<char*>(buf), static_cast<std::size_t>(n));
    }
    EXPECT_EQ(got, sent);

    const std::string reply = "\x16\x16\x16\x16\x02"
                              "000000\x03\r\n";
    ASSERT_TRUE(
        dev.writeAll(reinterpret_cast<const std::uint8_t*>(reply.data()), static_cast<int>(reply.size())));
    EXPECT_EQ(pty.read(reply.size(), 1000), reply);
}

TEST_F(SerialPty, waitReadable_wakesOnDataOrWakeDescriptor) {
    TermiosSerialDevice dev;
    ASSERT_TRUE(dev.open(link.string()));
    const int wake = ::eventfd(0, EFD_NONBLOCK);
    ASSERT_GE(wake, 0);
    const std::uint64_t one = 1;
    ASSERT_EQ(::write(wake, &one, sizeof one), static_cast<ssize_t>(sizeof one));
    auto start = Clock::now();
    EXPECT_EQ(dev.waitReadable(2000, wake), 0);
    EXPECT_LT(msSince(start), 500);
    ::close(wake);

    ASSERT_TRUE(pty.write("x"));
    start = Clock::now();
    EXPECT_EQ(dev.waitReadable(2000, -1), 1);
    EXPECT_LT(msSince(start), 500);
}

TEST(SerialDevice, missingPathOrNotATerminal_refused) {
    TermiosSerialDevice dev;
    EXPECT_FALSE(dev.open("/nonexistent/olk-no-such-port"));
    EXPECT_FALSE(dev.open(""));
    const auto file =
        std::filesystem::temp_directory_path() / ("olk-not-a-tty-" + std::to_string(::getpid()));
    std::ofstream(file) << "x";
    EXPECT_FALSE(dev.open(file.string()));
    EXPECT_FALSE(dev.isOpen());
    std::filesystem::remove(file);
    // A refused open must not create the file.
    EXPECT_FALSE(dev.open("/tmp/olk-no-such-port-" + std::to_string(::getpid())));
    EXPECT_FALSE(std::filesystem::exists("/tmp/olk-no-such-port-" + std::to_string(::getpid())));
}

bool probeAll(const std::string& name) {
    return name.find("busy") == std::string::npos;
}

TEST(SerialPortList, stableOrderProbedCandidatesThenExtras) {
    const std::vector<std::string> candidates = {
        "/dev/ttyUSB1",
        "/dev/ttyS10",
        "/dev/ttyACM0",
        "/dev/ttyS2",
        "/dev/serial/by-id/usb-busy-port",
        "/dev/ttyUSB0",
        "/dev/serial/by-id/usb-Acme-if00",
        "/dev/ttyS0",
    };
    const auto ports = olk::platform::discoverSerialPorts(
        candidates, {"/dev/ttyUSB0", "/dev/saved-but-busy", "", "/dev/" + std::string(60, 'x')}, &probeAll);
    const std::vector<std::string> expected = {
        "/dev/ttyS0",
        "/dev/ttyS2",
        "/dev/ttyS10",
        "/dev/ttyUSB0",
        "/dev/ttyUSB1",
        "/dev/ttyACM0",
        "/dev/serial/by-id/usb-Acme-if00",
        "/dev/saved-but-busy",
    };
    EXPECT_EQ(ports, expected);
}

TEST_F(SerialPty, portList_probeDropsHeldPortButKeepsItAsExtra) {
    TermiosSerialDevice holder;
    ASSERT_TRUE(holder.open(pty.slavePath()));
    olk::test::PtyPair free;
    ASSERT_TRUE(free.ok());
    const auto ports = olk::platform::discoverSerialPorts({pty.slavePath(), free.slavePath()}, {},
                                                          &olk::platform::canOpenSerialDevice);
    EXPECT_EQ(ports, std::vector<std::string>{free.slavePath()});
    const auto withSaved = olk::platform::discoverSerialPorts({pty.slavePath()}, {pty.slavePath()},
                                                              &olk::platform::canOpenSerialDevice);
    EXPECT_EQ(withSaved, std::vector<std::string>{pty.slavePath()});
}

TEST(SerialPortList, machineScan_listsEachPortOnceWithExtrasLast) {
    const auto ports = olk::platform::discoverSerialPorts({"/dev/olk-saved-port"});
    ASSERT_FALSE(ports.empty());
    EXPECT_EQ(ports.back(), "/dev/olk-saved-port");
    std::vector<std::string> sorted = ports;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end());
}

TEST(SerialPortList, disallowList_needsTheColon) {
    struct Case {
        const char* port;
        const char* list;
        bool disallowed;
    };
    const Case cases[] = {
        {"/dev/ttyS1", "/dev/ttyS1:/dev/ttyS2:", true},
        {"/dev/ttyS2", "/dev/ttyS1:/dev/ttyS2:", true},
        {"/dev/ttyS3", "/dev/ttyS1:/dev/ttyS2:", false},
        {"/dev/ttyS1", "/dev/ttyS1", false},
        {"/dev/ttyUSB0", "ttyUSB0:", true},
        {"/dev/ttyUSB0", "ttyusb0:", false},
        {"/dev/ttyS1", "/dev/ttyS11:", false},
        {"/dev/ttyS1", "", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(olk::platform::portDisallowed(c.port, c.list), c.disallowed) << c.port << " in " << c.list;
}

} // namespace
