// olkctl receive and send on several simulated nodes at once: one file per node, nodes matched to
// files by network name and number, refusals of a node with no file, two files or a twin on another
// port, a port that fails while the others finish, and an interrupt during a parallel send.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <nlohmann/json.hpp>

#include "cli/ConfigFiles.h"
#include "link/TransferRecovery.h"
#include "link/support/SimNodeProcess.h"
#include "nodeconf/ConfigCompare.h"

namespace {

namespace fs = std::filesystem;
using olk::test::ProgramResult;
using olk::test::SimNodeProcess;
using olk::test::TempFolder;

const std::string kOlkctl = OLK_BINARY_DIR "/src/cli/olkctl";
const std::string kSmall = OLK_SOURCE_DIR "/examples/small.olc";

/// Runs olkctl and sends it SIGINT each time its standard error shows the next of `cues`.
ProgramResult runInterrupted(const std::vector<std::string>& args, const TempFolder& dir,
                             const std::vector<std::string>& cues) {
    // The program runs under a limit of 60 seconds. The signal goes to that one process and not to
    // a group, so the simulated nodes do not receive it.
    return olk::test::runProgram(kOlkctl, args, dir, std::chrono::seconds(60),
                                 {cues, [](pid_t pid) { ::kill(pid, SIGINT); }});
}

/// The summary line a command ends with.
std::string lastLine(const std::string& text) {
    // The closing newline is kept out of the search, since otherwise the last line would be the
    // empty one after it. For a\nb\n end is 3, the search from index 2 finds the newline at 1, and
    // the result is b. A text without a newline comes back whole.
    const std::size_t end = text.empty() || text.back() != '\n' ? text.size() : text.size() - 1;
    // The test for zero keeps end - 1 from wrapping round to the largest index.
    const std::size_t start = text.rfind('\n', end == 0 ? 0 : end - 1);
    return text.substr(start == std::string::npos ? 0 : start + 1,
                       end - (start == std::string::npos ? 0 : start + 1));
}

// Runs olkctl against simulated nodes started one by one through node(). A node's place in the
// vector also names its state file, so tests look up stateOf by start order and not by node
// number. Tests that write other settings replace the whole file made by SetUp.
class FleetTransferTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ::setenv("OLKMGR_SETTINGS", dir.file("settings").c_str(), 1);
        // Short query timeouts keep a node that has gone silent cheap.
        std::ofstream settings(dir.file("settings"));
        settings << "NIPQueryTimeout(ms)=200\n";
    }
    void TearDown() override { ::unsetenv("OLKMGR_SETTINGS"); }

    /// A simulated node of network NET1 with its own link and state file.
    SimNodeProcess& node(int number, std::vector<std::string> extra = {}) {
        // The state name is built before the node joins the vector, so it carries the index the
        // node is about to get, and stateOf builds the same name. Two nodes with one number
        // therefore still have separate state files.
        std::vector<std::string> options{
            "--node",    std::to_string(number),
            "--network", "NET1",
            "--state",   dir.file("state" + std::to_string(nodes.size()) + ".json")};
        options.insert(options.end(), extra.begin(), extra.end());
        // The vector holds pointers, so a reference returned by an earlier call stays valid when
        // the vector grows.
        nodes.push_back(std::make_unique<SimNodeProcess>(options));
        // ASSERT macros return without a value and cannot be used in a function that returns one;
        // read below uses EXPECT for the same reason.
        EXPECT_TRUE(nodes.back()->start()) << nodes.back()->log();
        return *nodes.back();
    }
    std::string stateOf(std::size_t index) const {
        return dir.file("state" + std::to_string(index) + ".json");
    }

    ProgramResult olkctl(const std::vector<std::string>& args) {
        return olk::test::runProgram(kOlkctl, args, dir);
    }

    /// small.olc as node `number` of NET1, with a transmit power that tells the files apart.
    void writeNodeFile(const std::string& path, int number, int power) {
        olk::nodeconf::NodeConfig c{};
        std::string message;
        // A failed ASSERT leaves this helper but not the test that called it.
        ASSERT_TRUE(olk::cli::readConfigFile(kSmall, c, message)) << message;
        c.nodeNumber = number;
        c.transmitPower = power;
        ASSERT_TRUE(olk::cli::writeConfigFile(path, c, message)) << message;
    }
    olk::nodeconf::NodeConfig read(const std::string& path) {
        olk::nodeconf::NodeConfig c{};
        std::string message;
        EXPECT_TRUE(olk::cli::readConfigFile(path, c, message)) << message;
        return c;
    }

    // Members are destroyed in reverse order, so the node objects go before the folder that holds
    // their state files.
    TempFolder dir;
    std::vector<std::unique_ptr<SimNodeProcess>> nodes;
};

TEST_F(FleetTransferTest, receiveSeveral_oneFilePerNodeTwinRefusedFailingPortReported) {
    // The third process calls itself node 2 again on a port of its own, so to olkctl the same node
    // seems to answer twice.
    const std::string a = node(1).link(), b = node(2).link(), twin = node(2).link();
    // This node stops answering half way through its configuration.
    const std::string silent = node(9, {"--silent-after", "12"}).link();
    const std::string out = dir.file("received") + "/";
    const ProgramResult r =
        olkctl({"receive", "--port", a, "--port", b, "--port", twin, "--port", silent, "-o", out});
    EXPECT_EQ(r.status, 1) << r.out << r.err;
    EXPECT_TRUE(fs::exists(out + "NET1-001.olc"));
    EXPECT_TRUE(fs::exists(out + "NET1-002.olc"));
    EXPECT_FALSE(fs::exists(out + "NET1-009.olc"));
    EXPECT_EQ(read(out + "NET1-001.olc").nodeNumber, 1);
    // Saved files are reported on standard output; refusals, failures and the summary go to
    // standard error, so the two streams are checked apart.
    EXPECT_NE(r.out.find(a + ": NET1 node 1 saved to " + out + "NET1-001.olc\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find(b + ": NET1 node 2 saved to"), std::string::npos) << r.out;
    // Of the two ports with node 2, the one given first on the command line is kept, and the
    // message for the other names it.
    EXPECT_NE(r.err.find(twin + ": NET1 node 2 was received from " + b + " too: not saved"),
              std::string::npos)
        << r.err;
    EXPECT_NE(r.err.find(silent + ": "), std::string::npos) << r.err;
    // Checked up to the elapsed time, which varies. The summary says "after" when a port was
    // refused or failed and "in" when all went well, as the next test shows.
    EXPECT_EQ(lastLine(r.err).rfind("Received 2 of 4 ports into " + out + " after ", 0), 0u) << r.err;
    // One status line per port while it runs (standard error is no terminal here: plain lines).
    for (const std::string& port : {a, b, twin})
        EXPECT_NE(r.err.find(port + "  received\n"), std::string::npos) << port << "\n" << r.err;
    EXPECT_NE(r.err.find(silent + "  failed: "), std::string::npos) << r.err;
    EXPECT_EQ(fs::directory_iterator(out) == fs::directory_iterator(), false);
    // Counting the entries would also catch a partly received file of the silent node under some
    // other name.
    std::size_t files = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(out))
        ++files;
    EXPECT_EQ(files, 2u) << "nothing but the two nodes' files";

    // Every port well: exit 0.
    const ProgramResult good =
        olkctl({"receive", "--port", a, "--port", b, "-o", dir.file("again"), "--quiet"});
    EXPECT_EQ(good.status, 0) << good.err;
    EXPECT_EQ(good.err.find("Received "), std::string::npos) << "--quiet leaves the summary line out";
}

TEST_F(FleetTransferTest, allPorts_receivesFromEveryPortThatCanBeOpened) {
    // The machine's own serial ports are hidden as the Port menu hides them, so that nothing is
    // ever sent to them: only the simulated nodes take part.
    const std::string empty = dir.file("empty");
    fs::create_directory(empty);
    std::string hidden;
    // Takes the names the command itself reports, each followed by a colon, as the value of
    // DisallowPorts: two ports A and B would give A:B:.
    for (const auto& p : nlohmann::json::parse(olkctl({"ports", "--json", "--by-id", empty}).out))
        hidden += p["name"].get<std::string>() + ":";
    {
        // The inner block closes the stream, so the settings are written out before the next
        // olkctl starts. Opening the file empties it, which is why the timeout is given again.
        std::ofstream settings(dir.file("settings"));
        settings << "NIPQueryTimeout(ms)=200\nDisallowPorts=" << hidden << "\n";
    }
    EXPECT_EQ(olkctl({"ports", "--by-id", empty}).out, "No serial ports found.\n");
    const ProgramResult none =
        olkctl({"receive", "--all-ports", "--by-id", empty, "-o", dir.file("none") + "/"});
    // Having no port to open is a different outcome from a port that failed: the exit status is 2
    // and not 1.
    EXPECT_EQ(none.status, 2);
    EXPECT_EQ(none.err, "olkctl receive: no serial port can be opened (see olkctl ports)\n");

    const std::string byId = dir.file("by-id");
    fs::create_directory(byId);
    // link() is itself a symbolic link. Reading it gives its target, so the by-id entries point
    // there directly and not at another link.
    fs::create_symlink(fs::read_symlink(node(1).link()), byId + "/usb-Hub-port1");
    fs::create_symlink(fs::read_symlink(node(2).link()), byId + "/usb-Hub-port2");
    const std::string out = dir.file("all") + "/";
    const ProgramResult r = olkctl({"receive", "--all-ports", "--by-id", byId, "-o", out});
    EXPECT_EQ(r.status, 0) << r.out << r.err;
    // In the order the scan lists the ports, which follows their devices.
    const std::string line1 = byId + "/usb-Hub-port1: NET1 node 1 saved to " + out + "NET1-001.olc\n";
    const std::string line2 = byId + "/usb-Hub-port2: NET1 node 2 saved to " + out + "NET1-002.olc\n";
    // The device order need not follow the order in which the nodes were started, so either order
    // of the two lines is right, but there may be no other output.
    EXPECT_TRUE(r.out == line1 + line2 || r.out == line2 + line1) << r.out;
    EXPECT_EQ(lastLine(r.err).rfind("Received 2 of 2 ports into " + out + " in ", 0), 0u) << r.err;
}

TEST_F(FleetTransferTest, sendSeveral_matchesByNodeAndRefusesMissingTwoFilesAndTwins) {
    // The start order fixes the state files looked up below: one has index 0, two has index 1, and
    // the four nodes that must be refused have 2 to 5.
    const std::string one = node(1).link(), two = node(2).link(), three = node(3).link(),
                      four = node(4).link(), five = node(5).link(), twin = node(5).link();
    const std::string folder = dir.file("site");
    fs::create_directory(folder);
    // The powers 125 and 250 let the end of the test tell which file reached which node.
    writeNodeFile(folder + "/first.olc", 1, 125);
    writeNodeFile(folder + "/second.olc", 2, 250);
    writeNodeFile(folder + "/third-a.olc", 3, 100);
    writeNodeFile(folder + "/third-b.olc", 3, 200);
    writeNodeFile(folder + "/fifth.olc", 5, 100);
    writeNodeFile(folder + "/sixth.olc", 6, 100); // no node has it
    // Node 2 comes first here while first.olc is for node 1, so pairing ports and files by their
    // order would give the wrong plan.
    const std::vector<std::string> ports{"--port", two,  "--port", one,  "--port", three,
                                         "--port", four, "--port", five, "--port", twin};

    std::vector<std::string> dry{"send", folder, "--dry-run"};
    dry.insert(dry.end(), ports.begin(), ports.end());
    const ProgramResult plan = olkctl(dry);
    // A dry run also exits with 1 when a port is refused, so a script can check the plan before
    // sending.
    EXPECT_EQ(plan.status, 1) << plan.out << plan.err;
    // The plan lists the ports in command-line order and after them the file that no port has a
    // node for. With twins both ports are refused and name each other, unlike in receive, which
    // keeps the first of them.
    const std::string expectedPlan = "Plan:\n"
                                     "  " +
                                     two + ": NET1 node 2 <- " + folder +
                                     "/second.olc\n"
                                     "  " +
                                     one + ": NET1 node 1 <- " + folder +
                                     "/first.olc\n"
                                     "  " +
                                     three + ": NET1 node 3: refused, two files for this node: " + folder +
                                     "/third-a.olc " + folder +
                                     "/third-b.olc\n"
                                     "  " +
                                     four + ": NET1 node 4: refused, no file for this node in " + folder +
                                     "\n"
                                     "  " +
                                     five + ": NET1 node 5: refused, the same node answers on " + twin +
                                     "\n"
                                     "  " +
                                     twin + ": NET1 node 5: refused, the same node answers on " + five +
                                     "\n"
                                     "  " +
                                     folder + "/sixth.olc: not sent, no port has NET1 node 6\n";
    EXPECT_EQ(plan.out, expectedPlan);
    // A node's state file appears once a configuration has been stored, as the real send below
    // shows, so its absence means nothing was stored.
    for (std::size_t i = 0; i < nodes.size(); ++i)
        EXPECT_FALSE(fs::exists(stateOf(i))) << "a dry run sends nothing";

    std::vector<std::string> send{"send", folder};
    send.insert(send.end(), ports.begin(), ports.end());
    const ProgramResult r = olkctl(send);
    EXPECT_EQ(r.status, 1) << r.out << r.err;
    EXPECT_EQ(r.out.substr(0, expectedPlan.size()), expectedPlan);
    EXPECT_NE(r.out.find(one + ": Verified: the node holds the sent configuration.\n"), std::string::npos)
        << r.out;
    EXPECT_NE(r.out.find(two + ": Verified: the node holds the sent configuration.\n"), std::string::npos)
        << r.out;
    // Four of the six ports were refused, and the refusals did not hold back the two good ones.
    EXPECT_EQ(lastLine(r.err).rfind("Sent 2 of 6 ports from " + folder + " after ", 0), 0u) << r.err;
    EXPECT_TRUE(fs::exists(stateOf(0)) && fs::exists(stateOf(1)));
    for (std::size_t i = 2; i < nodes.size(); ++i)
        EXPECT_FALSE(fs::exists(stateOf(i))) << "refused node " << i << " was sent something";

    // Each node holds its own file.
    const ProgramResult back = olkctl({"receive", "--port", one, "--port", two, "-o", dir.file("back")});
    ASSERT_EQ(back.status, 0) << back.err;
    EXPECT_EQ(read(dir.file("back/NET1-001.olc")).transmitPower, 125);
    EXPECT_EQ(read(dir.file("back/NET1-002.olc")).transmitPower, 250);
}

TEST_F(FleetTransferTest, applySeveral_sendsEachNodeOnlyItsChanges) {
    const std::string one = node(1).link(), two = node(2).link(), three = node(3).link();
    const std::string site = dir.file("site");
    const ProgramResult received = olkctl({"receive", "--port", one, "--port", two, "-o", site + "/"});
    ASSERT_EQ(received.status, 0) << received.err;
    // A first apply brings both nodes to their files as the folder holds them.
    const ProgramResult first = olkctl({"apply", site, "--port", one, "--port", two});
    ASSERT_EQ(first.status, 0) << first.out << first.err;
    // Taken after the first apply has brought both nodes in step with their files. Comparing these
    // texts later shows whether a node was written to.
    const std::string heldByOne = olk::test::readWhole(stateOf(0)),
                      heldByTwo = olk::test::readWhole(stateOf(1));
    // Node 1 gets a new transmit power; node 2's file is what it holds; node 3 has no file.
    olk::nodeconf::NodeConfig changed = read(site + "/NET1-001.olc");
    // The node holds 500 mW until then, which the plan below shows as the old value.
    changed.transmitPower = 125;
    std::string message;
    ASSERT_TRUE(olk::cli::writeConfigFile(site + "/NET1-001.olc", changed, message)) << message;
    const std::vector<std::string> ports{"--port", one, "--port", two, "--port", three};

    std::vector<std::string> dry{"apply", site, "--dry-run"};
    dry.insert(dry.end(), ports.begin(), ports.end());
    const ProgramResult plan = olkctl(dry);
    EXPECT_EQ(plan.status, 1) << plan.out << plan.err;
    EXPECT_NE(plan.out.find(three + ": NET1 node 3: refused, no file for this node in " + site),
              std::string::npos)
        << plan.out;
    EXPECT_NE(plan.out.find(one + ":   Transmit Power: 500 mW -> 125 mW\n"), std::string::npos) << plan.out;
    EXPECT_NE(plan.out.find(one + ": Dry run: nothing was sent.\n"), std::string::npos) << plan.out;
    EXPECT_NE(plan.out.find(two + ": No changes: the node holds this configuration.\n"), std::string::npos)
        << plan.out;
    EXPECT_EQ(olk::test::readWhole(stateOf(0)), heldByOne) << "a dry run sends nothing";

    std::vector<std::string> apply{"apply", site};
    apply.insert(apply.end(), ports.begin(), ports.end());
    const ProgramResult r = olkctl(apply);
    EXPECT_EQ(r.status, 1) << "node 3 was refused\n" << r.out << r.err;
    EXPECT_NE(r.out.find(one + ": Verified: the node holds the sent configuration.\n"), std::string::npos)
        << r.out;
    EXPECT_NE(r.out.find(two + ": No changes: the node holds this configuration.\n"), std::string::npos)
        << r.out;
    // A node that already holds its file counts as applied, so only the refused node 3 is missing
    // from the total.
    EXPECT_EQ(lastLine(r.err).rfind("Applied 2 of 3 ports from " + site + " after ", 0), 0u) << r.err;
    EXPECT_EQ(olk::test::readWhole(stateOf(1)), heldByTwo)
        << "nothing was sent to the node that held its file";
    const ProgramResult back = olkctl({"receive", "--port", one, "-o", dir.file("back.olc")});
    ASSERT_EQ(back.status, 0) << back.err;
    EXPECT_EQ(read(dir.file("back.olc")).transmitPower, 125);
}

TEST_F(FleetTransferTest, sendSeveral_onePortFailingWhileTheOthersFinish) {
    {
        // Short waits for the flash, so that the node that is gone at the wipe fails soon.
        std::ofstream settings(dir.file("settings"));
        settings << "NIPQueryTimeout(ms)=200\nNCPWriteFlashTimeout(ms)=50\n";
    }
    const std::string one = node(1).link(), two = node(2).link();
    // Takes the whole configuration, then is gone at the flash wipe.
    const std::string gone = node(3, {"--silent-from-command", "49"}).link();
    const std::string folder = dir.file("site");
    fs::create_directory(folder);
    for (int n = 1; n <= 3; ++n)
        writeNodeFile(folder + "/n" + std::to_string(n) + ".olc", n, 100 + n);
    // The failing port stands between the two good ones, so giving up on the rest at the first
    // failure would show as a missing result for node 2.
    const ProgramResult r = olkctl({"send", folder, "--port", one, "--port", gone, "--port", two});
    EXPECT_EQ(r.status, 1) << r.out << r.err;
    EXPECT_NE(r.out.find(one + ": Verified"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find(two + ": Verified"), std::string::npos) << r.out;
    EXPECT_NE(r.err.find(gone + ": Unable to wipe the Flash"), std::string::npos) << r.err;
    EXPECT_EQ(lastLine(r.err).rfind("Sent 2 of 3 ports", 0), 0u) << r.err;
}

TEST_F(FleetTransferTest, interruptDuringParallelSend_stopsEveryPortSoundly) {
    // Sending this example over a paced line must last long enough for the interrupt to arrive
    // while the configuration is still on its way.
    const std::string maximal = OLK_SOURCE_DIR "/examples/maximal.olc";
    {
        // A paced line needs the default query timeouts.
        std::ofstream settings(dir.file("settings"));
    }
    const std::string one = node(1, {"--pace", "--sms-limits", "32,32,32,8192,160"}).link();
    const std::string two = node(2, {"--pace", "--sms-limits", "32,32,32,8192,160"}).link();
    const std::string folder = dir.file("site");
    fs::create_directory(folder);
    for (int n = 1; n <= 2; ++n) {
        olk::nodeconf::NodeConfig c = read(maximal);
        c.nodeNumber = n;
        std::string name = "NET1";
        // The whole array is cleared first, so nothing of a longer name stays behind NET1.
        // std::copy adds no terminator; the zeros from the fill serve as one.
        std::fill(std::begin(c.networkName), std::end(c.networkName), '\0');
        std::copy(name.begin(), name.end(), c.networkName);
        std::string message;
        ASSERT_TRUE(olk::cli::writeConfigFile(folder + "/n" + std::to_string(n) + ".olc", c, message))
            << message;
    }
    const auto start = std::chrono::steady_clock::now();
    // The single cue is progress text of the transfer, so the signal goes out once sending has
    // begun and, as checked below, before a flash write.
    const ProgramResult r = runInterrupted({"send", folder, "--port", one, "--port", two}, dir, {"SENT "});
    // 130 is the usual status for a program ended by an interrupt: 128 plus 2, the number of
    // SIGINT.
    EXPECT_EQ(r.status, 130) << r.out << r.err;
    EXPECT_NE(r.err.find("Interrupted: stopping every port at the next exchange"), std::string::npos)
        << r.err;
    for (const std::string& port : {one, two})
        EXPECT_NE(r.err.find(port + ": Sending to the Node was stopped before its flash was written.\n"),
                  std::string::npos)
            << port << "\n"
            << r.err;
    // The bound is half the limit in runInterrupted, so a run that had to be cut off there cannot
    // pass as a prompt stop.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(30));
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        // Stopping the node first rules out a state file written after the check.
        nodes[i]->stop();
        EXPECT_FALSE(fs::exists(stateOf(i))) << "node " << i << ": no flash write";
    }
}

TEST_F(FleetTransferTest, interruptDuringParallelCommit_finishesItThenASecondStopsEveryPortAtOnce) {
    {
        // Each flash write below takes a while; the flash timeout must allow for it.
        std::ofstream settings(dir.file("settings"));
        settings << "NCPWriteFlashTimeout(ms)=1000\n";
    }
    const std::string one = node(1, {"--flash-busy", "200"}).link();
    const std::string two = node(2, {"--flash-busy", "200"}).link();
    const std::string folder = dir.file("site");
    fs::create_directory(folder);
    writeNodeFile(folder + "/n1.olc", 1, 125);
    writeNodeFile(folder + "/n2.olc", 2, 250);
    // The second cue is part of the answer to the first interrupt, so the second signal is sent
    // once the first has been handled and while the commit it waits for should still be running.
    const ProgramResult r = runInterrupted({"send", folder, "--port", one, "--port", two}, dir,
                                           {"FLASH", "finishing the flash commit first"});
    EXPECT_EQ(r.status, 130) << r.out << r.err;
    // Either port may reach its commit first, so the text is checked only up to the list of ports.
    EXPECT_NE(r.err.find("Interrupted: finishing the flash commit first on "), std::string::npos) << r.err;
    // When every port was committing there are no others to stop.
    if (r.err.find("commit first on " + one + ", " + two + ",") != std::string::npos) {
        EXPECT_EQ(r.err.find("stopping the other ports"), std::string::npos) << r.err;
    }
    // The first interrupt lets a running commit finish. The second cuts it off, which can leave a
    // node with part of a configuration, and the message must say so.
    const std::string forced =
        "Interrupted again: stopped at once. The node's stored configuration is incomplete";
    EXPECT_NE(r.err.find(forced), std::string::npos) << r.err;
}

} // namespace
