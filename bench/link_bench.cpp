// Measures upload and download of a maximal configuration against the wire's own limit, the
// memory and time of each olkctl run, and the CPU that monitoring a node costs.
//
// The simulated node paces its line at 9600 baud 8N2 and counts what crosses it; the limit is
// (bytes in both directions) x 11 bit times + the node's turnaround for every reply.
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
#include <optional>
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

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

constexpr double kByteSeconds = 11.0 / 9600.0; // start + 8 data + 2 stop bits
constexpr int kTurnaroundMs = 2;
constexpr auto kLinkAppearTimeout = std::chrono::seconds(10);

struct Options {
    fs::path build;
    fs::path config;
    int monitorSeconds = 20;
    int flashBusy = 1;
    std::string monitorEndpoint = "a2.1";
    bool gui = false;
    bool keep = false;
};

struct RunResult {
    int status = -1;
    double wallSeconds = 0;
    double cpuSeconds = 0;
    long maxRssKb = 0;
};

[[noreturn]] void fail(const std::string& text) {
    std::cerr << "link_bench: " << text << '\n';
    std::exit(1);
}

pid_t spawn(const std::vector<std::string>& args, const fs::path& output) {
    const pid_t pid = fork();
    if (pid < 0) fail(std::string("fork: ") + std::strerror(errno));
    if (pid == 0) {
        const int fd = open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd >= 0) {
            dup2(fd, STDOUT_FILENO);
            dup2(fd, STDERR_FILENO);
            close(fd);
        }
        std::vector<char*> argv;
        for (const auto& a : args)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        std::perror("execv");
        _exit(127);
    }
    return pid;
}

RunResult finish(pid_t pid, Clock::time_point started) {
    RunResult r;
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) < 0) fail(std::string("wait4: ") + std::strerror(errno));
    r.wallSeconds = std::chrono::duration<double>(Clock::now() - started).count();
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    r.cpuSeconds = usage.ru_utime.tv_sec + usage.ru_utime.tv_usec / 1e6 + usage.ru_stime.tv_sec +
                   usage.ru_stime.tv_usec / 1e6;
    r.maxRssKb = usage.ru_maxrss;
    return r;
}

RunResult run(const std::vector<std::string>& args, const fs::path& output) {
    const auto started = Clock::now();
    return finish(spawn(args, output), started);
}

std::string slurp(const fs::path& path) {
    std::ifstream in(path);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class Simulator {
  public:
    Simulator(const Options& o, const fs::path& dir, const std::string& name, bool withState)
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
        if (withState) {
            args.push_back("--state");
            args.push_back((dir / "state.json").string());
        }
        pid_ = spawn(args, log_);
        const auto deadline = Clock::now() + kLinkAppearTimeout;
        while (!fs::exists(link_)) {
            if (Clock::now() > deadline || waitpid(pid_, nullptr, WNOHANG) == pid_)
                fail("the simulator did not start; its output:\n" + slurp(log_));
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }

    /// Stops the node and returns what it counted.
    nlohmann::json stop() {
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
        pid_ = -1;
        const std::string text = slurp(stats_);
        if (text.empty()) fail("the simulator wrote no statistics to " + stats_.string());
        return nlohmann::json::parse(text);
    }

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

struct WireFigures {
    long long bytes = 0;
    long long replies = 0;
    double limitSeconds = 0;
    double measuredSeconds = 0;
};

WireFigures wireFigures(const nlohmann::json& all) {
    const nlohmann::json& stats = all.at("total");
    WireFigures w;
    w.bytes = stats.at("bytes_received").get<long long>() + stats.at("bytes_sent").get<long long>();
    w.replies = stats.at("replies_sent").get<long long>();
    w.limitSeconds = w.bytes * kByteSeconds + w.replies * kTurnaroundMs / 1000.0;
    // The first byte on the wire is the first one the node received; the last is the end of its last reply.
    w.measuredSeconds = stats.at("last_tx").get<double>() - stats.at("first_rx").get<double>();
    return w;
}

void printPhase(const char* name, const WireFigures& w, const RunResult& r) {
    std::printf("%-9s %10lld %8lld %10.3f %10.3f %7.3f   %8.3f %8.3f %9.1f\n", name, w.bytes, w.replies,
                w.limitSeconds, w.measuredSeconds, w.measuredSeconds / w.limitSeconds, r.wallSeconds,
                r.cpuSeconds, r.maxRssKb / 1024.0);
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
        if (a == "--build")
            o.build = value();
        else if (a == "--config")
            o.config = value();
        else if (a == "--monitor-seconds")
            o.monitorSeconds = std::atoi(value().c_str());
        else if (a == "--flash-busy")
            o.flashBusy = std::atoi(value().c_str());
        else if (a == "--endpoint")
            o.monitorEndpoint = value();
        else if (a == "--keep")
            o.keep = true;
        else if (a == "--gui")
            o.gui = true;
        else if (a == "--help" || a == "-h") {
            std::printf("usage: link_bench [--build DIR] [--config FILE.olc] [--monitor-seconds N]\n"
                        "                  [--flash-busy N] [--endpoint EP] [--gui] [--keep]\n"
                        "Sends then receives a configuration through a paced simulated node and\n"
                        "compares the time on the wire with the 9600 baud limit; then measures the\n"
                        "CPU of olkctl monitor and, with --gui, of olkmgr with its monitor open.\n");
            std::exit(0);
        } else {
            fail("unknown option " + a + " (try --help)");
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

    char pattern[] = "/tmp/olk-bench-XXXXXX";
    if (!mkdtemp(pattern)) fail("cannot make a temporary folder");
    const fs::path dir = pattern;

    // The cores this run may use (taskset narrows them), besides the machine's.
    cpu_set_t allowed;
    const int usable = ::sched_getaffinity(0, sizeof allowed, &allowed) == 0 ? CPU_COUNT(&allowed) : 0;
    std::printf("cores: %u (%d usable)   configuration: %s\n", std::thread::hardware_concurrency(), usable,
                o.config.c_str());
    std::printf("%-9s %10s %8s %10s %10s %7s   %8s %8s %9s\n", "phase", "bytes", "replies", "limit s",
                "wire s", "ratio", "wall s", "cpu s", "rss MB");

    WireFigures down, up;
    RunResult sendRun, receiveRun;
    {
        Simulator node(o, dir, "send", true);
        sendRun =
            run({olkctl.string(), "send", "--port", node.link().string(), "--no-readback", o.config.string()},
                dir / "send.log");
        const auto stats = node.stop();
        if (sendRun.status != 0) fail("olkctl send failed:\n" + slurp(dir / "send.log"));
        down = wireFigures(stats);
    }
    printPhase("download", down, sendRun);
    {
        Simulator node(o, dir, "receive", true);
        const fs::path received = dir / "received.olc";
        receiveRun =
            run({olkctl.string(), "receive", "--port", node.link().string(), "-o", received.string()},
                dir / "receive.log");
        const auto stats = node.stop();
        if (receiveRun.status != 0) fail("olkctl receive failed:\n" + slurp(dir / "receive.log"));
        up = wireFigures(stats);
        const RunResult same =
            run({olkctl.string(), "diff", o.config.string(), received.string()}, dir / "diff.log");
        printPhase("upload", up, receiveRun);
        if (same.status == 0)
            std::printf("received configuration equals the sent one\n");
        else
            std::printf("received configuration differs from the sent one in:\n%s",
                        slurp(dir / "diff.log").c_str());
    }
    if (o.monitorSeconds > 0) {
        Simulator node(o, dir, "monitor", true);
        const auto started = Clock::now();
        const pid_t pid = spawn({olkctl.string(), "monitor", "--port", node.link().string(),
                                 o.monitorEndpoint, "--count", "100000000"},
                                dir / "monitor.log");
        std::this_thread::sleep_for(std::chrono::seconds(o.monitorSeconds));
        kill(pid, SIGTERM);
        const RunResult m = finish(pid, started);
        node.stop();
        const std::string log = slurp(dir / "monitor.log");
        const auto lines = std::count(log.begin(), log.end(), '\n');
        std::printf("monitor: %.1f s, %ld lines, cpu %.3f s = %.2f %% of one core, rss %.1f MB\n",
                    m.wallSeconds, static_cast<long>(lines), m.cpuSeconds,
                    100.0 * m.cpuSeconds / m.wallSeconds, m.maxRssKb / 1024.0);
    }
    if (o.monitorSeconds > 0 && o.gui) {
        const fs::path gui = o.build / "bench/gui_monitor";
        if (!fs::exists(gui)) fail(gui.string() + " does not exist (built only with the Qt programs)");
        Simulator node(o, dir, "gui-monitor", true);
        const fs::path settings = dir / "gui-settings";
        // The same program as olkmgr, on a display of its own that no window manager shares.
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
        const auto started = Clock::now();
        const pid_t pid = spawn({gui.string(), "--port", node.link().string(), "--settings",
                                 settings.string(), "--endpoint", o.monitorEndpoint},
                                dir / "gui-monitor.log");
        std::this_thread::sleep_for(std::chrono::seconds(o.monitorSeconds));
        kill(pid, SIGTERM);
        const RunResult m = finish(pid, started);
        const auto stats = node.stop();
        std::printf("olkmgr monitor: %.1f s, %ld replies, cpu %.3f s = %.2f %% of one core, rss %.1f MB\n",
                    m.wallSeconds, static_cast<long>(wireFigures(stats).replies), m.cpuSeconds,
                    100.0 * m.cpuSeconds / m.wallSeconds, m.maxRssKb / 1024.0);
        if (m.status != 0)
            std::printf("(olkmgr ended with status %d:\n%s)\n", m.status,
                        slurp(dir / "gui-monitor.log").c_str());
    }
    if (!o.keep)
        fs::remove_all(dir);
    else
        std::printf("files kept in %s\n", dir.c_str());
    return 0;
}
