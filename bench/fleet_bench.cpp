// Measures olkctl receive and send on several paced simulated nodes at once against one node
// alone: the wall time of the whole run, its CPU time and peak memory. Every node paces its line at
// 9600 baud; a run on N ports should take about as long as a run on one.
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <nlohmann/json.hpp>

#include "support/ChildProcess.h"
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace olk::bench;

namespace {

// Each pass of main builds a SimFleet of the wanted size in a folder of its own, derives one JSON
// configuration per node from a converted base, and runs olkctl once to send the folder to all
// ports and once to receive from them. The fleet's destructor ends the simulators before the next
// pass starts, so passes share no node state. What passes do share is the single-node baseline
// that the ratio column divides by, and the flag that decides the exit status.
constexpr auto kLinkAppearTimeout = std::chrono::seconds(10);
constexpr auto kLinkPollInterval = std::chrono::milliseconds(10);
constexpr auto kStopTimeout = std::chrono::seconds(5);

struct Options {
    fs::path build = OLK_BINARY_DIR;
    fs::path config = fs::path(OLK_SOURCE_DIR) / "examples" / "typical.olc";
    std::vector<int> counts = {1, 4, 8};
    int rounds = 1;
};

/// Paced simulated nodes 1..n of network NET1, each on its own link with its own state file.
class SimFleet {
  public:
    // Starts all simulators first and waits for their links afterwards, so that their start-up
    // overlaps. Link k belongs to node k + 1, hence the k + 1 in the log name.
    SimFleet(const Options& o, const fs::path& dir, int count) {
        for (int n = 1; n <= count; ++n) {
            const fs::path link = dir / ("node" + std::to_string(n));
            links_.push_back(link.string());
            pids_.push_back(spawn({(o.build / "src/sim/olknode-sim").string(), "--link", link.string(),
                                   "--state", (dir / ("state" + std::to_string(n) + ".json")).string(),
                                   "--node", std::to_string(n), "--network", "NET1", "--pace"},
                                  dir / ("sim" + std::to_string(n) + ".log")));
        }
        for (std::size_t k = 0; k < links_.size(); ++k)
            waitForLink(links_[k], pids_[k], kLinkAppearTimeout,
                        dir / ("sim" + std::to_string(k + 1) + ".log"));
    }
    // All are signalled before any is waited for, so they shut down together. Each then gets up to
    // five seconds from the moment its own wait begins before it is killed.
    ~SimFleet() {
        for (pid_t pid : pids_)
            ::kill(pid, SIGTERM);
        for (pid_t pid : pids_) {
            const auto deadline = Clock::now() + kStopTimeout;
            int status = 0;
            // With WNOHANG, 0 means still running; the pid or -1 ends the loop, and by then an
            // exited child has been reaped.
            while (::waitpid(pid, &status, WNOHANG) == 0) {
                if (Clock::now() > deadline) {
                    ::kill(pid, SIGKILL);
                    ::waitpid(pid, &status, 0);
                    break;
                }
                std::this_thread::sleep_for(kLinkPollInterval);
            }
        }
    }
    // A copy would hold the same pids, and both destructors would signal and wait for them.
    SimFleet(const SimFleet&) = delete;
    SimFleet& operator=(const SimFleet&) = delete;

    std::vector<std::string> portArgs() const {
        std::vector<std::string> args;
        for (const std::string& l : links_) {
            args.push_back("--port");
            args.push_back(l);
        }
        return args;
    }

  private:
    std::vector<std::string> links_;
    std::vector<pid_t> pids_;
};

Options parseOptions(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // Captures i by reference and steps it, so that the loop does not read the value as an
        // option.
        const auto value = [&]() -> std::string {
            if (i + 1 >= argc) fail(a + " needs a value");
            return argv[++i];
        };
        if (a == "--help" || a == "-h") {
            std::cout
                << "usage: fleet_bench [--build DIR] [--config FILE] [--rounds N] [--counts 1,4,8]\n\n"
                   "Starts N paced simulated nodes (9600 baud) and times olkctl receive of all of them\n"
                   "into a folder, then olkctl send of the folder back, for each N; prints the wall\n"
                   "time, CPU time and peak memory of each run and its ratio to N = 1.\n";
            std::exit(0);
        } else if (a == "--build") {
            o.build = value();
        } else if (a == "--config") {
            o.config = value();
        } else if (a == "--rounds") {
            // atoi gives 0 for text that is no number, and the limit turns that into one round.
            o.rounds = std::max(1, std::atoi(value().c_str()));
        } else if (a == "--counts") {
            o.counts.clear();
            std::string list = value();
            // Traced for "1,4,8": start 0, 2, 4 gives 1, 4, 8; with no further comma substr runs
            // to the end and start becomes 5, the size, which ends the loop.
            for (std::size_t start = 0; start < list.size();) {
                const std::size_t comma = list.find(',', start);
                o.counts.push_back(std::atoi(list.substr(start, comma - start).c_str()));
                start = comma == std::string::npos ? list.size() : comma + 1;
            }
        } else {
            fail("unknown option " + a);
        }
    }
    return o;
}

} // namespace

int main(int argc, char** argv) {
    const Options o = parseOptions(argc, argv);
    const fs::path olkctl = o.build / "src/cli/olkctl";
    for (const fs::path& p : {olkctl, o.build / "src/sim/olknode-sim", o.config})
        if (!fs::exists(p)) fail(p.string() + " does not exist (build first, or give --build / --config)");
    char pattern[] = "/tmp/olk-fleet-bench-XXXXXX";
    if (!mkdtemp(pattern)) fail("cannot make a temporary folder");
    const fs::path dir = pattern;
    ::setenv("OLKMGR_SETTINGS", (dir / "settings").c_str(), 1);

    std::printf("cores: %u   configuration: %s   rounds: %d\n", std::thread::hardware_concurrency(),
                o.config.c_str(), o.rounds);
    std::printf("%-8s %5s %8s %8s %7s %7s\n", "phase", "nodes", "wall s", "x one", "cpu s", "rss MB");
    // Wall times of send and receive on one node in round 0. They stay 0 until a count of 1 has
    // run, and rows printed before that show a ratio of 0.00; later rounds with one node are
    // compared with the first too.
    double one[2] = {0, 0};
    bool failed = false;
    for (const int count : o.counts) {
        for (int round = 0; round < o.rounds; ++round) {
            const fs::path work = dir / ("n" + std::to_string(count) + "-r" + std::to_string(round));
            fs::create_directories(work / "sims");
            SimFleet fleet(o, work / "sims", count);
            // The folder to send: the configuration as each node, named as receive names it.
            const fs::path site = work / "site";
            fs::create_directory(site);
            if (run({olkctl.string(), "convert", o.config.string(), (work / "base.json").string()},
                    work / "convert.log")
                    .status != 0)
                fail("olkctl convert failed: see " + (work / "convert.log").string());
            nlohmann::ordered_json base;
            std::ifstream(work / "base.json") >> base;
            for (int n = 1; n <= count; ++n) {
                char name[32];
                std::snprintf(name, sizeof name, "NET1-%03d.json", n);
                nlohmann::ordered_json node = base;
                // Number and network match the --node and --network given to the simulator of the
                // same n, so file n is meant for node n.
                node["nodeNumber"] = n;
                node["networkName"] = "NET1";
                // The temporary stream closes at the end of the statement, so the file is complete
                // before olkctl reads it.
                std::ofstream(site / name) << node.dump(2) << "\n";
            }
            std::vector<std::string> send{olkctl.string(), "send", site.string()};
            std::vector<std::string> receive{olkctl.string(), "receive", "-o",
                                             (work / "received").string() + "/"};
            for (const std::string& a : fleet.portArgs()) {
                send.push_back(a);
                receive.push_back(a);
            }
            // Elements of a braced list are evaluated left to right, so send has finished before
            // receive starts; receive reads nodes that send has filled.
            const RunResult results[2] = {run(send, work / "send.log"), run(receive, work / "receive.log")};
            const char* phases[2] = {"send", "receive"};
            for (int p = 0; p < 2; ++p) {
                const RunResult& r = results[p];
                if (count == 1 && round == 0) one[p] = r.wallSeconds;
                if (r.status != 0) {
                    failed = true;
                    std::printf("%-8s %5d  failed with status %d (see %s)\n", phases[p], count, r.status,
                                (work / (std::string(phases[p]) + ".log")).c_str());
                    continue;
                }
                // 12.6 s on eight nodes against 12.0 s on one prints 1.05. The peak is divided by
                // 1024 from kB to MB.
                std::printf("%-8s %5d %8.2f %8.2f %7.2f %7.1f\n", phases[p], count, r.wallSeconds,
                            one[p] > 0 ? r.wallSeconds / one[p] : 0.0, r.cpuSeconds, r.maxRssKb / 1024.0);
            }
        }
    }
    std::error_code ec;
    // With an error code, a failed removal does not throw and cannot change the exit status.
    fs::remove_all(dir, ec);
    return failed ? 1 : 0;
}
