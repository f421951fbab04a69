// Measures upload and download of a configuration against the wire's own limit, for olkctl and
// for a plain blocking-read client (link_reference), alternating on the same line timings; the
// memory and time of each run; and the CPU that monitoring a node costs.
//
// The simulated node paces its line at 9600 baud 8N2 and counts what crosses it; the limit is
// (bytes in both directions) x 11 bit times + the node's turnaround for every reply. The timings
// are the simulator's: regular, bytes up to 2 ms late at random, and bytes handed over in bursts
// every 16 ms and every 1 ms as USB serial adapters do.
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
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sched.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "support/ChildProcess.h"

namespace fs = std::filesystem;
using namespace olk::bench;

namespace {

// Runs each transfer as a pair of child processes, one simulated node and one client, and takes
// the wire time from the statistics the node writes, not from the client's wall time. main walks
// timings, phases and rounds and calls Bench, which starts a Simulator, runs the client, stops the
// node and turns its counts into WireFigures. The first download leaves a flash file that later
// uploads and monitor runs start from, so Bench carries state between calls. Ratios of measured
// time to limit are gathered in Rows and averaged; the monitor runs come last and report CPU
// instead.
constexpr double kByteSeconds = 11.0 / 9600.0; // start + 8 data + 2 stop bits
// Used twice: given to the simulator and counted in the limit. The ratio holds only while both use
// the same value.
constexpr int kTurnaroundMs = 2;
constexpr auto kLinkAppearTimeout = std::chrono::seconds(10);

/// One line timing of the simulator.
struct Timing {
    std::string name;
    std::vector<std::string> simArgs;
};

// An entry's name is the label in the tables and, with blanks removed, the word that --timings
// accepts.
const std::vector<Timing> kTimings = {{"regular", {}},
                                      {"jitter 2", {"--jitter", "2"}},
                                      {"burst 16", {"--burst", "16"}},
                                      {"burst 1", {"--burst", "1"}}};

struct Options {
    fs::path build;
    fs::path config;
    std::vector<Timing> timings = kTimings;
    int rounds = 1;
    bool download = true;
    bool upload = true;
    int monitorSeconds = 20;
    int flashBusy = 1;
    std::string monitorEndpoint = "a2.1";
    bool gui = false;
    bool keep = false;
};

/// CPU seconds a running process has used so far, all its threads together.
double cpuSecondsSoFar(pid_t pid) {
    // A process that is gone gives an empty text, no closing bracket and so 0.
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    const std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Fields after the command name (which may hold blanks): state is field 3, utime 14, stime 15.
    const auto close = stat.rfind(')');
    if (close == std::string::npos) return 0;
    // Skips the bracket and the blank after it, so that the first word read is field 3.
    std::istringstream fields(stat.substr(close + 2));
    std::string field;
    double ticks = 0;
    // Only utime and stime are added. With 150 and 50 ticks at 100 ticks a second the result is
    // 2.0 s.
    for (int n = 3; n <= 15 && fields >> field; ++n)
        if (n >= 14) ticks += std::atof(field.c_str());
    return ticks / static_cast<double>(sysconf(_SC_CLK_TCK));
}

/// A monitoring program's CPU over its whole run and once it has settled (start-up left out).
struct MonitorFigures {
    RunResult run;
    double steadySeconds = 0;
    double steadyCpu = 0;
    // 0.3 s of CPU in a window of 15 s is 2 %. An empty window gives 0 rather than a division by
    // zero.
    double steadyPercent() const { return steadySeconds > 0 ? 100.0 * steadyCpu / steadySeconds : 0.0; }
};

// Takes over a child just started: lets it settle, samples its CPU at both ends of a window, then
// ends and reaps it. seconds covers settling and window together, and started must be the time
// taken before the spawn, for the wall time of the whole run.
MonitorFigures monitorFor(pid_t pid, Clock::time_point started, int seconds) {
    constexpr int kSettleSeconds = 5;
    MonitorFigures f;
    // Short runs have no settling time. 20 gives 5 s of settling and a 15 s window; 10 is not
    // above 10, so the whole 10 s is the window.
    const int settle = seconds > 2 * kSettleSeconds ? kSettleSeconds : 0;
    std::this_thread::sleep_for(std::chrono::seconds(settle));
    const double before = cpuSecondsSoFar(pid);
    const auto from = Clock::now();
    std::this_thread::sleep_for(std::chrono::seconds(seconds - settle));
    // Read while the process still runs: once it has been reaped its /proc entry is gone.
    f.steadyCpu = cpuSecondsSoFar(pid) - before;
    f.steadySeconds = std::chrono::duration<double>(Clock::now() - from).count();
    kill(pid, SIGTERM);
    f.run = finish(pid, started);
    return f;
}

// Owns one olknode-sim process from construction to stop() or destruction. The link has the same
// name in a given folder each time, so two must not be alive in one folder at once; Bench keeps to
// this by having each node stopped or destroyed before the next is built.
class Simulator {
  public:
    /// `state`: the node's flash file (empty: none); `timing`: extra simulator options.
    Simulator(const Options& o, const fs::path& dir, const std::string& name, const fs::path& state,
              const std::vector<std::string>& timing = {})
        : link_(dir / "link"), stats_(dir / (name + "-stats.json")), log_(dir / (name + "-sim.log")) {
        std::vector<std::string> args = {(o.build / "src/sim/olknode-sim").string(),
                                         "--link",
                                         link_.string(),
                                         "--pace",
                                         "--turnaround",
                                         std::to_string(kTurnaroundMs),
                                         "--flash-busy",
                                         std::to_string(o.flashBusy),
                                         "--stats",
                                         stats_.string()};
        if (!state.empty()) {
            args.push_back("--state");
            args.push_back(state.string());
        }
        args.insert(args.end(), timing.begin(), timing.end());
        pid_ = spawn(args, log_);
        waitForLink(link_, pid_, kLinkAppearTimeout, log_);
    }

    /// Stops the node and returns what it counted.
    nlohmann::json stop() {
        // The statistics are read only after the process has ended, when the file is complete. The
        // same holds for the flash file that download() copies.
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
        // Tells the destructor that the child has been reaped; the system may give the old number
        // to another process.
        pid_ = -1;
        const std::string text = slurp(stats_);
        if (text.empty()) fail("the simulator wrote no statistics to " + stats_.string());
        return nlohmann::json::parse(text);
    }

    // Acts only when stop() was not reached, for instance when an exception unwinds. Nothing is
    // wanted from the node then, so it is killed outright.
    ~Simulator() {
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
    }

    const fs::path& link() const { return link_; }

  private:
    fs::path link_, stats_, log_;
    pid_t pid_ = -1;
};

// One transfer on the wire: counts from the simulator, the least time they allow at 9600 baud, and
// the time taken.
struct WireFigures {
    long long bytes = 0;
    long long replies = 0;
    double limitSeconds = 0;
    double measuredSeconds = 0;
};

WireFigures wireFigures(const nlohmann::json& all) {
    // The transfer itself: from the first table request to the last reply of the transfer's
    // phases (a download reads a little on its way). Before it olkctl connects with a status poll
    // cycle, which is no part of the transfer's waiting.
    const auto& phases = all.at("phases");
    if (phases.empty()) fail("the simulator saw no upload or download");
    const nlohmann::json& first = phases.front();
    const nlohmann::json& last = phases.back();
    // The before values are running totals at the start of a phase, so traffic between phases is
    // included. With 300 before the first, 5000 before the last and 1200 in the last, the count is
    // 5000 + 1200 - 300 = 5900.
    const auto count = [&](const char* through, const char* before) {
        return last.at(before).get<long long>() + last.at(through).get<long long>() -
               first.at(before).get<long long>();
    };
    WireFigures w;
    w.bytes = count("bytes", "bytes_before");
    w.replies = count("replies", "replies_before");
    // 9600 bytes take 11.0 s and 100 replies add 0.2 s, so the limit is 11.2 s.
    w.limitSeconds = w.bytes * kByteSeconds + w.replies * kTurnaroundMs / 1000.0;
    // From the first byte the node received to the last it sent, both by the simulator's clock, so
    // client start-up is left out.
    w.measuredSeconds = last.at("last_tx").get<double>() - first.at("first_rx").get<double>();
    return w;
}

enum class Client { Reference, Olkctl };

const char* clientName(Client c) {
    return c == Client::Reference ? "reference" : "olkctl";
}

struct Measured {
    WireFigures wire;
    RunResult run;
    // 1.0 is the wire's limit; 11.48 s against 11.2 s gives 1.025.
    double ratio() const { return wire.measuredSeconds / wire.limitSeconds; }
};

void printRun(const std::string& timing, const char* phase, Client client, const Measured& m) {
    std::printf("%-9s %-9s %-10s %7lld %6lld %9.3f %9.3f %7.4f  %8.3f %6.3f %6.1f\n", timing.c_str(), phase,
                clientName(client), m.wire.bytes, m.wire.replies, m.wire.limitSeconds, m.wire.measuredSeconds,
                m.ratio(), m.run.wallSeconds, m.run.cpuSeconds, m.run.maxRssKb / 1024.0);
    // Shows each row as it is measured, even when the output goes to a file or pipe.
    std::fflush(stdout);
}

std::vector<std::string> splitList(const std::string& text) {
    std::vector<std::string> out;
    std::stringstream in(text);
    for (std::string part; std::getline(in, part, ',');)
        if (!part.empty()) out.push_back(part);
    return out;
}

Options parseOptions(int argc, char** argv) {
    Options o;
    o.build = fs::canonical("/proc/self/exe").parent_path().parent_path();
    o.config = fs::path(OLK_SOURCE_DIR) / "examples/maximal.olc";
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) fail("option " + a + " needs a value");
            return argv[++i];
        };
        if (a == "--build") {
            o.build = value();
        } else if (a == "--config") {
            o.config = value();
        } else if (a == "--quick") {
            // Sets the same field as --config, so the later of the two wins.
            o.config = fs::path(OLK_SOURCE_DIR) / "examples/typical.olc";
        } else if (a == "--timings") {
            // The list replaces the default set; results follow the order given, and a repeated
            // name is measured twice.
            o.timings.clear();
            for (const std::string& name : splitList(value())) {
                auto it = std::find_if(kTimings.begin(), kTimings.end(), [&](const Timing& t) {
                    // Compared without blanks, so "jitter 2" is found by jitter2 and needs no
                    // quoting in a shell.
                    std::string compact = t.name;
                    compact.erase(std::remove(compact.begin(), compact.end(), ' '), compact.end());
                    return compact == name;
                });
                if (it == kTimings.end())
                    fail("unknown timing " + name + " (regular, jitter2, burst16, burst1)");
                o.timings.push_back(*it);
            }
        } else if (a == "--rounds") {
            o.rounds = std::max(1, std::atoi(value().c_str()));
        } else if (a == "--only") {
            const std::string what = value();
            if (what != "download" && what != "upload" && what != "monitor")
                fail("--only takes download, upload or monitor");
            // monitor matches neither, so both transfers are off. The monitor runs depend on
            // monitorSeconds alone, so download or upload still ends with one unless
            // --monitor-seconds 0 is given.
            o.download = what == "download";
            o.upload = what == "upload";
        } else if (a == "--monitor-seconds") {
            o.monitorSeconds = std::atoi(value().c_str());
        } else if (a == "--flash-busy") {
            o.flashBusy = std::atoi(value().c_str());
        } else if (a == "--endpoint") {
            o.monitorEndpoint = value();
        } else if (a == "--keep") {
            o.keep = true;
        } else if (a == "--gui") {
            o.gui = true;
        } else if (a == "--help" || a == "-h") {
            std::printf(
                "usage: link_bench [--build DIR] [--config FILE.olc | --quick] [--timings LIST]\n"
                "                  [--rounds N] [--only download|upload|monitor] [--monitor-seconds N]\n"
                "                  [--flash-busy N] [--endpoint EP] [--gui] [--keep]\n"
                "Sends then receives a configuration (default examples/maximal.olc; --quick:\n"
                "examples/typical.olc) through a paced simulated node, with the plain blocking-read\n"
                "client link_reference and with olkctl, alternating, on each line timing (LIST of\n"
                "regular, jitter2, burst16, burst1; default all), and compares the time on the wire\n"
                "with the 9600 baud limit. Each of the N rounds runs both clients, in turns first.\n"
                "Then measures the CPU of olkctl monitor (0 seconds skips it) and, with --gui, of\n"
                "olkmgr with its monitor open, over the whole run and once settled (after 5 s);\n"
                "--only monitor measures only these.\n");
            std::exit(0);
        } else {
            fail("unknown option " + a + " (try --help)");
        }
    }
    return o;
}

// Runs one measurement per call and holds what passes between them: the run number, the first
// committed flash and the differences found.
class Bench {
  public:
    Bench(const Options& o, const fs::path& dir) : o_(o), dir_(dir) {}

    /// A download into a node with an empty flash; the committed flash is kept for the uploads.
    Measured download(const Timing& timing, Client client) {
        // runs_ is shared by downloads and uploads, so names do not repeat within the folder:
        // send-1, send-2, receive-3.
        const std::string name = "send-" + std::to_string(++runs_);
        const fs::path state = dir_ / (name + "-state.json");
        Simulator node(o_, dir_, name, state, timing.simArgs);
        const fs::path log = dir_ / (name + ".log");
        Measured m;
        if (client == Client::Reference)
            m.run = run({reference().string(), "send", node.link().string(), o_.config.string()}, log);
        else
            m.run = run({olkctl().string(), "send", "--port", node.link().string(), "--no-readback",
                         o_.config.string()},
                        log);
        // The node has to stop here: its statistics and the flash copied below are read after it
        // has ended.
        const auto stats = node.stop();
        if (m.run.status != 0) fail(std::string(clientName(client)) + " send failed:\n" + slurp(log));
        m.wire = wireFigures(stats);
        // Only the first download is kept, so all uploads start from the same contents whichever
        // client or timing comes later.
        if (committed_.empty()) {
            committed_ = dir_ / "committed-state.json";
            fs::copy_file(state, committed_, fs::copy_options::overwrite_existing);
        }
        return m;
    }

    /// An upload of what the first download committed; the file received is compared with the sent one.
    Measured upload(const Timing& timing, Client client) {
        // This nested download must finish before the node below is built, since both use the same
        // link path.
        if (committed_.empty()) {
            // Uploads alone: fill the node once, unmeasured.
            download(kTimings.front(), Client::Olkctl);
        }
        const std::string name = "receive-" + std::to_string(++runs_);
        const fs::path state = dir_ / (name + "-state.json");
        // A copy for each run, so that nothing a node writes to its state reaches the next upload.
        fs::copy_file(committed_, state, fs::copy_options::overwrite_existing);
        Simulator node(o_, dir_, name, state, timing.simArgs);
        const fs::path log = dir_ / (name + ".log");
        const fs::path received = dir_ / (name + ".olc");
        Measured m;
        if (client == Client::Reference)
            m.run = run({reference().string(), "receive", node.link().string(), received.string()}, log);
        else
            m.run = run(
                {olkctl().string(), "receive", "--port", node.link().string(), "-o", received.string()}, log);
        const auto stats = node.stop();
        if (m.run.status != 0) fail(std::string(clientName(client)) + " receive failed:\n" + slurp(log));
        m.wire = wireFigures(stats);
        const fs::path diffLog = dir_ / (name + "-diff.log");
        // A difference does not stop the benchmark; it is kept for the report at the end. Keyed by
        // client, so a later difference replaces an earlier one of the same client.
        if (run({olkctl().string(), "diff", o_.config.string(), received.string()}, diffLog).status != 0)
            differences_[clientName(client)] = slurp(diffLog);
        return m;
    }

    void monitor() {
        // committed_ is empty when no transfer ran before, and the node then starts without a
        // flash file.
        Simulator node(o_, dir_, "monitor", committed_);
        const auto started = Clock::now();
        // The count is far beyond what the run can reach, so the client ends by monitorFor's
        // signal.
        const pid_t pid = spawn({olkctl().string(), "monitor", "--port", node.link().string(),
                                 o_.monitorEndpoint, "--count", "100000000"},
                                dir_ / "monitor.log");
        const MonitorFigures m = monitorFor(pid, started, o_.monitorSeconds);
        node.stop();
        const std::string log = slurp(dir_ / "monitor.log");
        const auto lines = std::count(log.begin(), log.end(), '\n');
        std::printf(
            "monitor: %.1f s, %ld lines, cpu %.3f s = %.2f %% of one core (settled %.2f %%), rss %.1f MB\n",
            m.run.wallSeconds, static_cast<long>(lines), m.run.cpuSeconds,
            100.0 * m.run.cpuSeconds / m.run.wallSeconds, m.steadyPercent(), m.run.maxRssKb / 1024.0);
    }

    /// olkmgr with its monitor open, measured like olkctl monitor.
    void guiMonitor() {
        const fs::path gui = o_.build / "bench/gui_monitor";
        if (!fs::exists(gui)) fail(gui.string() + " does not exist (built only with the Qt programs)");
        Simulator node(o_, dir_, "gui-monitor", committed_);
        const fs::path settings = dir_ / "gui-settings";
        // The same program as olkmgr, on a display of its own that no window manager shares.
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
        const auto started = Clock::now();
        const pid_t pid = spawn({gui.string(), "--port", node.link().string(), "--settings",
                                 settings.string(), "--endpoint", o_.monitorEndpoint},
                                dir_ / "gui-monitor.log");
        const MonitorFigures m = monitorFor(pid, started, o_.monitorSeconds);
        // Here the node's replies show how much polling the CPU time paid for.
        const auto stats = node.stop();
        std::printf(
            "olkmgr monitor: %.1f s, %lld replies, cpu %.3f s = %.2f %% of one core (settled %.2f %%), rss "
            "%.1f MB\n",
            m.run.wallSeconds, stats.at("total").at("replies_sent").get<long long>(), m.run.cpuSeconds,
            100.0 * m.run.cpuSeconds / m.run.wallSeconds, m.steadyPercent(), m.run.maxRssKb / 1024.0);
        // A nonzero status is reported but does not end the benchmark; the transfers are already
        // printed.
        if (m.run.status != 0)
            std::printf("(olkmgr ended with status %d:\n%s)\n", m.run.status,
                        slurp(dir_ / "gui-monitor.log").c_str());
    }

    /// What differed between a sent and a received configuration, per client (empty: nothing).
    const std::map<std::string, std::string>& differences() const { return differences_; }

  private:
    fs::path olkctl() const { return o_.build / "src/cli/olkctl"; }
    fs::path reference() const { return o_.build / "bench/link_reference"; }

    // Held by reference, so the options must outlive the Bench; main's do.
    const Options& o_;
    fs::path dir_;
    // Empty until the first download, which is how upload() knows it has to fill a node first.
    fs::path committed_;
    int runs_ = 0;
    std::map<std::string, std::string> differences_;
};

struct Row {
    std::string timing;
    const char* phase;
    std::vector<double> reference, olkctl; // wire ratios, one per round
};

double mean(const std::vector<double>& v) {
    double sum = 0;
    for (double x : v)
        sum += x;
    return v.empty() ? 0 : sum / static_cast<double>(v.size());
}

} // namespace

int main(int argc, char** argv) {
    const Options o = parseOptions(argc, argv);
    for (const fs::path& p : {o.build / "src/cli/olkctl", o.build / "src/sim/olknode-sim",
                              o.build / "bench/link_reference", o.config})
        if (!fs::exists(p)) fail(p.string() + " does not exist (build first, or give --build / --config)");

    char pattern[] = "/tmp/olk-bench-XXXXXX";
    if (!mkdtemp(pattern)) fail("cannot make a temporary folder");
    const fs::path dir = pattern;
    // Both clients read their timeouts from a settings file of their own, not the machine's.
    ::setenv("OLKMGR_SETTINGS", (dir / "settings").c_str(), 1);

    // The cores this run may use (taskset narrows them), besides the machine's.
    cpu_set_t allowed;
    // 0 means the set could not be read. Under taskset -c 0,1 this is 2 even when the machine has
    // eight cores.
    const int usable = ::sched_getaffinity(0, sizeof allowed, &allowed) == 0 ? CPU_COUNT(&allowed) : 0;
    std::printf("cores: %u (%d usable)   configuration: %s   rounds: %d\n",
                std::thread::hardware_concurrency(), usable, o.config.c_str(), o.rounds);
    std::printf("%-9s %-9s %-10s %7s %6s %9s %9s %7s  %8s %6s %6s\n", "timing", "phase", "client", "bytes",
                "replies", "limit s", "wire s", "ratio", "wall s", "cpu s", "rss MB");

    Bench bench(o, dir);
    std::vector<Row> rows;
    for (const Timing& timing : o.timings) {
        for (const char* phase : {"download", "upload"}) {
            const bool down = std::strcmp(phase, "download") == 0;
            // --only skips the whole phase here, so no row for it reaches the summary.
            if (down ? !o.download : !o.upload) continue;
            Row row{timing.name, phase, {}, {}};
            for (int round = 0; round < o.rounds; ++round) {
                // Alternate which client goes first, so that a drift of the machine's load
                // does not always favour the same one.
                const Client order[2] = {round % 2 == 0 ? Client::Reference : Client::Olkctl,
                                         round % 2 == 0 ? Client::Olkctl : Client::Reference};
                for (Client c : order) {
                    const Measured m = down ? bench.download(timing, c) : bench.upload(timing, c);
                    printRun(timing.name, phase, c, m);
                    (c == Client::Reference ? row.reference : row.olkctl).push_back(m.ratio());
                }
            }
            rows.push_back(row);
        }
    }

    std::printf("\nwire time / limit (mean of %d round%s); olkctl / reference\n", o.rounds,
                o.rounds == 1 ? "" : "s");
    std::printf("%-9s %-9s %10s %10s %10s\n", "timing", "phase", "reference", "olkctl", "olk/ref");
    // Means of 1.05 for the reference and 1.02 for olkctl give 0.97; below 1 means that olkctl
    // came closer to its limit.
    for (const Row& r : rows)
        std::printf("%-9s %-9s %10.4f %10.4f %10.4f\n", r.timing.c_str(), r.phase, mean(r.reference),
                    mean(r.olkctl), mean(r.olkctl) / mean(r.reference));
    for (const auto& [client, text] : bench.differences())
        std::printf("%s: a received configuration differs from the sent one in:\n%s", client.c_str(),
                    text.c_str());
    // Said only if uploads ran, since no comparison was made otherwise.
    if (bench.differences().empty() && o.upload)
        std::printf("every received configuration equals the sent one\n");

    // After the transfers, so that the node has a committed configuration to monitor when one was
    // sent.
    if (o.monitorSeconds > 0) bench.monitor();
    if (o.monitorSeconds > 0 && o.gui) bench.guiMonitor();
    if (!o.keep)
        fs::remove_all(dir);
    else
        std::printf("files kept in %s\n", dir.c_str());
    return 0;
}
