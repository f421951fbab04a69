// The termios serial device on a real pseudo-terminal (exclusive open, line settings, read timeout,
// transfer both ways, the reason a refused open gives) and the serial port list with its stable
// names and its "DisallowPorts" matching.
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <sys/eventfd.h>
#include <termios.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "platform/PortOpenError.h"
#include "platform/SerialPortDiscovery.h"
#include "platform/TermiosSerialDevice.h"
#include "support/PtyPair.h"
#include "support/TempFolder.h"

namespace {

using olk::platform::TermiosSerialDevice;
using Clock = std::chrono::steady_clock;

// Runs the serial device and the port list against pseudo-terminals, so no serial hardware is
// needed: PtyPair plays the far end while TermiosSerialDevice opens the slave path as it would a
// port. The SerialPty fixture adds a symlink to that slave, because ports are also opened through
// stable names. Most list tests hand in their own candidates, extras and probe, then compare the
// names that come out and their order. Elapsed times come from a steady clock, so a change of the
// system time cannot upset the limits.
long msSince(Clock::time_point t) {
    return static_cast<long>(std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - t).count());
}

class SerialPty : public testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(pty.ok());
        link = folder.file("link");
        std::filesystem::create_symlink(pty.slavePath(), link);
    }

    olk::test::TempFolder folder{"olk-serial"};
    olk::test::PtyPair pty;
    std::filesystem::path link;
};

TEST_F(SerialPty, openThroughSymlink_resolvesAndSecondOpenFails) {
    TermiosSerialDevice first;
    ASSERT_TRUE(first.open(link.string()));
    // The link's target is reported, not the name passed to open.
    EXPECT_EQ(first.resolvedPath(), pty.slavePath());

    TermiosSerialDevice second;
    EXPECT_FALSE(second.open(pty.slavePath()));
    // The hold is on the device, not on the name used to open it, so the link is refused as well
    // as the direct path.
    EXPECT_FALSE(second.open(link.string()));
    EXPECT_FALSE(olk::platform::canOpenSerialDevice(pty.slavePath()));

    // Closing has to release the hold, or the second device could not take over.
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
    // CSIZE masks a field of several bits, so the masked value is compared with CS8; a test for
    // non-zero would also accept six or seven data bits.
    EXPECT_EQ(tio.c_cflag & CSIZE, static_cast<tcflag_t>(CS8));
    // CSTOPB set means two stop bits, the 2 in 8N2.
    EXPECT_NE(tio.c_cflag & CSTOPB, 0u);
    EXPECT_EQ(tio.c_cflag & (PARENB | CRTSCTS), 0u);
    // With IXON set, 0x11 and 0x13 would be taken as flow control, and ICRNL, INLCR or IGNCR would
    // change or drop line ends. The transfer test sends such bytes and expects them back
    // unchanged.
    EXPECT_EQ(tio.c_iflag & (IXON | IXOFF | INPCK | ISTRIP | ICRNL | INLCR | IGNCR), 0u);
    // ICANON would hold input back until a line end arrives, and ISIG would turn 0x03 into a
    // signal instead of data.
    EXPECT_EQ(tio.c_lflag & (ICANON | ECHO | ISIG | IEXTEN), 0u);
    // Output processing could turn a line feed into CR LF on its way out.
    EXPECT_EQ(tio.c_oflag & OPOST, 0u);
}

TEST_F(SerialPty, readWithNothingArriving_returnsAfterAbout10ms) {
    TermiosSerialDevice dev;
    ASSERT_TRUE(dev.open(link.string()));
    std::uint8_t buf[10];
    const auto start = Clock::now();
    // The last argument is the wait in milliseconds. Running out of time gives 0, while -1 is kept
    // for errors.
    EXPECT_EQ(dev.read(buf, 10, 10), 0);
    const long ms = msSince(start);
    // msSince drops fractions of a millisecond, so the lower limit is 9 and not 10. The upper
    // limit is wide to allow for a busy machine.
    EXPECT_GE(ms, 9);
    EXPECT_LT(ms, 100);
}

TEST_F(SerialPty, bytesBothWays_arriveUnchangedInTenByteReads) {
    TermiosSerialDevice dev;
    ASSERT_TRUE(dev.open(link.string()));
    // Control characters and CR/LF must pass untouched on a raw line.
    std::string sent = "\x16\x16\x02\r\n\x11\x13\x03";
    // Appended separately because A is a hex digit and would join the \x03 escape. The total is 8
    // + 12 = 20 bytes, which takes at least two reads of ten.
    sent += std::string(12, 'A');
    ASSERT_TRUE(pty.write(sent));
    std::string got;
    const auto start = Clock::now();
    // A read may return fewer bytes than asked for, or 0 for a quiet moment, so the loop collects
    // until all have arrived. The one-second limit turns lost bytes into a failed comparison
    // instead of an endless loop.
    while (got.size() < sent.size() && msSince(start) < 1000) {
        std::uint8_t buf[10];
        const int n = dev.read(buf, 10, 10);
        ASSERT_GE(n, 0);
        ASSERT_LE(n, 10);
        got.append(reinterpret_cast<char*>(buf), static_cast<std::size_t>(n));
    }
    EXPECT_EQ(got, sent);

    // Split after \x02 because the zeros that follow are hex digits and would be read as part of
    // the escape.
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
    // An eventfd takes exactly eight bytes per write; a non-zero count makes it readable and
    // leaves it so until it is read.
    ASSERT_EQ(::write(wake, &one, sizeof one), static_cast<ssize_t>(sizeof one));
    auto start = Clock::now();
    EXPECT_EQ(dev.waitReadable(2000, wake), 0);
    // The time is what shows that the descriptor ended the wait: the result 0 only says that no
    // serial data is there, and a full wait would last 2000 ms.
    EXPECT_LT(msSince(start), 500);
    ::close(wake);

    ASSERT_TRUE(pty.write("x"));
    start = Clock::now();
    // With -1 there is no wake descriptor, and the waiting byte alone ends the wait.
    EXPECT_EQ(dev.waitReadable(2000, -1), 1);
    EXPECT_LT(msSince(start), 500);
}

TEST(SerialDevice, otherSideHungUp_readWithoutWaitingReportsAnError) {
    // A read that does not wait first (the tick-paced port thread's) must see the hang-up too,
    // not an empty line for ever: a hung-up tty reads as 0 bytes, as a quiet one does.
    auto pty = std::make_unique<olk::test::PtyPair>();
    ASSERT_TRUE(pty->ok());
    TermiosSerialDevice dev;
    ASSERT_TRUE(dev.open(pty->slavePath()));
    std::uint8_t buf[10];
    EXPECT_EQ(dev.read(buf, 10, 0), 0) << "nothing has arrived yet";
    // The pair is held by pointer so that the far end can be closed here, while the device is
    // still open.
    pty.reset();
    EXPECT_EQ(dev.read(buf, 10, 0), -1);
}

TEST(SerialDevice, missingPathOrNotATerminal_refused) {
    TermiosSerialDevice dev;
    EXPECT_FALSE(dev.open("/nonexistent/olk-no-such-port"));
    EXPECT_FALSE(dev.open(""));
    olk::test::TempFolder folder{"olk-serial"};
    const std::string file = folder.file("not-a-tty");
    std::ofstream(file) << "x";
    EXPECT_FALSE(dev.open(file));
    EXPECT_FALSE(dev.isOpen());
    // A refused open must not create the file.
    EXPECT_FALSE(dev.open(folder.file("no-such-port")));
    EXPECT_FALSE(std::filesystem::exists(folder.file("no-such-port")));
}

// Stands in for opening a port: true means it can be opened, and names containing "busy" cannot.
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
    // The extras try four cases: ttyUSB0 is already listed and adds nothing, the busy one is kept
    // although the probe refuses such names, the empty one is dropped, and the last is dropped for
    // being five characters over kMaxPortNameLength.
    const auto ports =
        olk::platform::discoverSerialPorts(candidates,
                                           {"/dev/ttyUSB0", "/dev/saved-but-busy", "",
                                            "/dev/" + std::string(olk::platform::kMaxPortNameLength, 'x')},
                                           &probeAll);
    // Numbers are compared as numbers, so ttyS2 comes before ttyS10. The kinds follow in the order
    // ttyS, ttyUSB, ttyACM, then stable names, with the extras at the end.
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
    // The held port fails the probe because opening is exclusive, which leaves just the free one.
    const auto ports = olk::platform::discoverSerialPorts({pty.slavePath(), free.slavePath()}, {},
                                                          &olk::platform::canOpenSerialDevice);
    EXPECT_EQ(ports, std::vector<std::string>{free.slavePath()});
    // Extras are not dropped by the probe, so a port that is in use stays in the list when it is
    // passed as one.
    const auto withSaved = olk::platform::discoverSerialPorts({pty.slavePath()}, {pty.slavePath()},
                                                              &olk::platform::canOpenSerialDevice);
    EXPECT_EQ(withSaved, std::vector<std::string>{pty.slavePath()});
}

TEST(SerialPortList, machineScan_listsEachPortOnceWithExtrasLast) {
    const auto ports = olk::platform::discoverSerialPorts({"/dev/olk-saved-port"});
    // Stops the test here on an empty list, since back() on an empty vector is undefined.
    ASSERT_FALSE(ports.empty());
    EXPECT_EQ(ports.back(), "/dev/olk-saved-port");
    // adjacent_find compares neighbours only, so a sorted copy is needed to find names that appear
    // twice.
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
    // An entry counts when a colon follows it: "/dev/ttyS1" alone blocks nothing, and
    // "/dev/ttyS11:" does not block ttyS1. The name may be given without its folder, but upper and
    // lower case must match.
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

TEST_F(SerialPty, refusedOpen_givesTheReasonOfTheRefusingStep) {
    const olk::test::TempFolder reasons{"olk-serial-reasons"};
    const std::filesystem::path folder = reasons.path();
    std::ofstream(folder / "regular") << "text\n";
    TermiosSerialDevice holder;
    ASSERT_TRUE(holder.open(pty.slavePath()));
    struct Case {
        std::string path;
        int error;
        const char* reason;
    };
    const Case cases[] = {
        {"/dev/null", ENOTTY, "Not a serial device"},
        {(folder / "regular").string(), ENOTTY, "Not a serial device"},
        {folder.string(), EISDIR, "Not a serial device"},
        {(folder / "missing").string(), ENOENT, "No such file or directory"},
        {pty.slavePath(), EBUSY, "Device or resource busy"},
        {link.string(), EBUSY, "Device or resource busy"},
    };
    for (const Case& c : cases) {
        TermiosSerialDevice device;
        EXPECT_FALSE(device.open(c.path)) << c.path;
        EXPECT_EQ(device.openError(), c.error) << c.path;
        EXPECT_EQ(olk::platform::probeSerialDevice(c.path), c.error) << c.path;
        EXPECT_EQ(olk::platform::serialOpenReason(device.openError()), c.reason) << c.path;
    }
    EXPECT_EQ(olk::platform::serialOpenReason(EACCES), "Permission denied");
    const std::string explained = olk::platform::serialOpenExplanation("/dev/ttyUSB0", EACCES);
    EXPECT_EQ(explained.substr(0, explained.find('\n')), "Permission denied");
    EXPECT_NE(explained.find("log in again"), std::string::npos);
    EXPECT_EQ(olk::platform::serialOpenExplanation("/dev/null", ENOTTY), "Not a serial device");
}

TEST(SerialPortList, stableNameStandsForItsDevice_inTheDevicesOrder) {
    olk::test::PtyPair first, second;
    ASSERT_TRUE(first.ok() && second.ok());
    const olk::test::TempFolder byIdFolder{"olk-serial-by-id"};
    const std::filesystem::path byId = byIdFolder.path();
    // Named so that alphabetical order is the reverse of the devices' order.
    const std::string stable = (byId / "a-second").string();
    std::filesystem::create_symlink(second.slavePath(), stable);
    const auto probeAll = [](const std::string&) { return 0; };
    const auto scan = olk::platform::scanSerialPorts({second.slavePath(), stable, first.slavePath()},
                                                     {second.slavePath()}, probeAll, byId.string());
    std::vector<std::string> names;
    for (const auto& p : scan.listed)
        names.push_back(p.name);
    // By the device's number: pts/9 before pts/10.
    const bool firstIsLower =
        std::stoi(first.slavePath().substr(9)) < std::stoi(second.slavePath().substr(9));
    const std::vector<std::string> expected = firstIsLower
                                                  ? std::vector<std::string>{first.slavePath(), stable}
                                                  : std::vector<std::string>{stable, first.slavePath()};
    EXPECT_EQ(names, expected) << "the saved kernel name adds nothing: its device is listed";
    const auto it =
        std::find_if(scan.listed.begin(), scan.listed.end(), [&](const auto& p) { return p.name == stable; });
    ASSERT_NE(it, scan.listed.end());
    EXPECT_EQ(it->device, second.slavePath().substr(5));
    EXPECT_EQ(olk::platform::portLabel(*it, byId.string()),
              "a-second (" + second.slavePath().substr(5) + ")");
    EXPECT_EQ(olk::platform::portLabel(scan.listed.front().name == stable ? scan.listed.back()
                                                                          : scan.listed.front(),
                                       byId.string()),
              first.slavePath());
}
