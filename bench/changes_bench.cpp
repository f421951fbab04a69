// Measures a send of only the changes beside the full path, on the simulator pacing its line at
// 9600 baud with the maximal configuration: one changed value and one changed connection sent,
// committed and read back by the link worker (the base from the verified full send before them),
// then the whole of `olkctl apply` with a one-change file against `olkctl send` of the same file.
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "cli/ConfigFiles.h"
#include "link/Download.h"
#include "link/LinkWorker.h"
#include "link/NodeProtocol.h"
#include "link/Notifier.h"
#include "link/PortWorker.h"
#include "nodeconf/ConfigCompare.h"
#include "nodeconf/EditorTransfer.h"
#include "platform/Settings.h"
#include "support/ChildProcess.h"

namespace fs = std::filesystem;
using namespace olk::bench;
using olk::link::LinkWorker;
using olk::nodeconf::NodeConfig;

namespace {

// Times three sends over one long-lived Session, then two child processes, against a single paced
// simulator started by main. Session joins the port worker, protocol and link worker; the worker's
// completion notices arrive through Posts, where the timing thread waits for them. The order
// matters throughout: the whole send comes first to give the later change-only sends a known base,
// each step edits the same target, and the session closes before the child programs open the link.
constexpr auto kLinkAppearTimeout = std::chrono::seconds(10);
constexpr auto kConnectTimeout = std::chrono::seconds(10);
constexpr auto kTransferTimeout = std::chrono::minutes(10);
constexpr int kTurnaroundMs = 2;

double secondsSince(Clock::time_point t) {
    return std::chrono::duration<double>(Clock::now() - t).count();
}

// Turns the worker's notices into something a caller can block on. Notices are stored rather than
// signalled once, so one that arrives before take() is called is not lost.
class Posts : public olk::link::Notifier {
  public:
    bool post(int id) override {
        std::lock_guard<std::mutex> lock(m_);
        posted_.insert(id);
        cv_.notify_all();
        return true;
    }
    bool take(int id) {
        std::unique_lock<std::mutex> lock(m_);
        // The predicate is checked before sleeping and after each wake-up, so other ids neither
        // end the wait nor get consumed. False means that the id did not come within the ten
        // minutes.
        if (!cv_.wait_for(lock, kTransferTimeout, [&] { return posted_.count(id) > 0; })) return false;
        // Erasing by iterator removes a single notice; erasing by value would drop all equal ids
        // and lose a second completion already queued. With {7, 7}, one take(7) leaves {7}.
        posted_.erase(posted_.find(id));
        return true;
    }

  private:
    std::mutex m_;
    std::condition_variable cv_;
    std::multiset<int> posted_;
};

/// The link worker on the simulator's line, as the program runs it.
struct Session {
    explicit Session(const fs::path& link) {
        port.requestPort(link.string());
        port.start();
        if (!worker.startLinkWorker()) fail("the link worker did not start");
        worker.requestPolling(&posts, olk::link::kStatusPollCycle);
        const auto deadline = Clock::now() + kConnectTimeout;
        // Waits here so that connecting is not part of the first timed send.
        while (!worker.isConnected()) {
            if (Clock::now() > deadline) fail("no node answers");
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }
    /// Seconds of a send, and of its read-back; fails on any error or difference.
    std::pair<double, double> sendAndVerify(const NodeConfig& target, LinkWorker::SendKind kind) {
        auto t = Clock::now();
        // The short-circuit order is the protocol: 0 from the request, then the completion notice,
        // and only then is the result read.
        if (worker.requestDownload(target, &posts, olk::link::kDownloadFinished, kind) != 0 ||
            !posts.take(olk::link::kDownloadFinished) || worker.downloadResult() != 0)
            fail("send: " + worker.report());
        const double send = secondsSince(t);
        t = Clock::now();
        NodeConfig back{};
        if (worker.requestReadBack(&posts, olk::link::kUploadFinished) != 0 ||
            !posts.take(olk::link::kUploadFinished) || worker.takeUploadedConfig(back) != 1)
            fail("read-back: " + worker.report());
        const double verify = secondsSince(t);
        if (!olk::nodeconf::compareReadBack(target, back, worker.uploadedFeatures()).empty())
            fail("the node does not hold what was sent");
        std::printf("  %s\n    send %7.2f s, read-back %7.2f s, together %7.2f s\n",
                    olk::link::sendOutcomeText(worker.downloadOutcome()).c_str(), send, verify,
                    send + verify);
        return {send, verify};
    }

    // Declared in order of use: members are destroyed in reverse, so the worker goes before the
    // notifier and protocol it was given, and the port goes last.
    olk::link::PortWorker port;
    olk::link::NodeProtocol protocol{port};
    Posts posts;
    LinkWorker worker{protocol};
};

double runProgram(const std::vector<std::string>& args, const fs::path& output) {
    // args[1] must exist: it is the subcommand named in the failure message.
    const RunResult r = run(args, output);
    if (r.status != 0) fail(args[1] + " failed; see " + output.string());
    return r.wallSeconds;
}

} // namespace

int main(int argc, char** argv) {
    fs::path build = fs::canonical("/proc/self/exe").parent_path().parent_path();
    fs::path config = fs::path(OLK_SOURCE_DIR) / "examples/maximal.olc";
    bool keep = false;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // An option missing its value fails this test and ends in the usage branch with status 2,
        // as an unknown option does.
        if (a == "--build" && i + 1 < argc)
            build = argv[++i];
        else if (a == "--config" && i + 1 < argc)
            config = argv[++i];
        else if (a == "--keep")
            keep = true;
        else {
            std::printf(
                "usage: changes_bench [--build DIR] [--config FILE.olc] [--keep]\n\n"
                "Sends FILE (default examples/maximal.olc) whole, then one changed value and one\n"
                "changed connection as changes only, each committed and read back, on the simulator\n"
                "pacing its line at 9600 baud; then olkctl apply of a one-change file against olkctl\n"
                "send of the same file. Takes about ten minutes with the maximal configuration.\n");
            return a == "--help" ? 0 : 2;
        }
    }
    std::string pattern = (fs::temp_directory_path() / "olk-changes-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) fail("cannot make a temporary folder");
    const fs::path dir = pattern;
    ::setenv("OLKMGR_SETTINGS", (dir / "settings").c_str(), 1);
    // Set before the defaults are written, so that they land in the temporary folder; the
    // environment variable hands the same path to child programs.
    olk::platform::setSettingsPath((dir / "settings").string());
    olk::platform::ensureSettingsKey();
    olk::platform::writeDefaultSettings();

    NodeConfig loaded{}, target{};
    std::string message;
    if (!olk::cli::readConfigFile(config.string(), loaded, message)) fail(config.string() + ": " + message);
    // target is the configuration after a pass through its shown form, not the file as read; a
    // nonzero result stops the run before anything is sent.
    if (olk::nodeconf::collectConfig(olk::nodeconf::showConfig(loaded), target) != 0)
        fail(config.string() + " does not pass Verify");

    const fs::path link = dir / "link";
    const pid_t sim = spawn({(build / "src/sim/olknode-sim").string(), "--link", link.string(), "--pace",
                             "--turnaround", std::to_string(kTurnaroundMs), "--flash-busy", "1",
                             "--sms-limits", "32,32,32,8192,160", "--state", (dir / "state.json").string()},
                            dir / "sim.log");
    waitForLink(link, sim, kLinkAppearTimeout, dir / "sim.log");

    std::printf("%s on the simulator at 9600 baud, %d ms turnaround\n", config.filename().c_str(),
                kTurnaroundMs);
    {
        Session session(link);
        std::printf("link worker, Send and Verify:\n");
        const auto full = session.sendAndVerify(target, LinkWorker::SendKind::Whole);
        // The value must really change or there is nothing to send: 100 becomes 200, any other
        // value becomes 100.
        target.transmitPower = target.transmitPower == 100 ? 200 : 100;
        const auto scalar = session.sendAndVerify(target, LinkWorker::SendKind::Changes);
        // Flipping the lowest bit moves the threshold by exactly one, 40 to 41 or 41 to 40, and so
        // guarantees a difference. transmitPower keeps its earlier change, which the node already
        // holds.
        target.connections[0].threshold ^= 1;
        const auto connection = session.sendAndVerify(target, LinkWorker::SendKind::Changes);
        // Both sides include the read-back: 120 + 60 s whole against 2 + 1 s gives 60x.
        std::printf("  one changed value: %.2f s against %.2f s whole (%.0fx)\n",
                    scalar.first + scalar.second, full.first + full.second,
                    (full.first + full.second) / (scalar.first + scalar.second));
        std::printf("  one changed connection: %.2f s\n", connection.first + connection.second);
    }

    // The file differs from what the node holds in one value.
    NodeConfig file = target;
    // Chosen against target, the node's present state: 200 becomes 100, and 100 becomes 300.
    file.transmitPower = target.transmitPower == 100 ? 300 : 100;
    const fs::path oneChange = dir / "one-change.olc";
    if (!olk::cli::writeConfigFile(oneChange.string(), file, message)) fail(message);
    const std::string olkctl = (build / "src/cli/olkctl").string();
    std::printf("olkctl, the whole command with a one-change file:\n");
    // apply has to run before send: once the node holds this file, there would be no change left
    // for apply to find.
    const double apply =
        runProgram({olkctl, "apply", oneChange.string(), "--port", link.string()}, dir / "apply.log");
    std::printf("  olkctl apply (receive, send the change, read it back): %7.2f s\n", apply);
    const double send =
        runProgram({olkctl, "send", "--port", link.string(), oneChange.string()}, dir / "send.log");
    std::printf("  olkctl send (send everything, read everything back):  %7.2f s\n", send);

    // The simulator is ended and reaped before its folder, with its state and log, is removed.
    kill(sim, SIGTERM);
    waitpid(sim, nullptr, 0);
    if (keep)
        std::printf("kept %s\n", dir.c_str());
    else
        fs::remove_all(dir);
    return 0;
}
