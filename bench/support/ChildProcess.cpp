#include "ChildProcess.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <thread>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace olk::bench {

void fail(const std::string& text) {
    std::cerr << program_invocation_short_name << ": " << text << '\n';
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

void waitForLink(const fs::path& link, pid_t pid, std::chrono::milliseconds timeout, const fs::path& log) {
    const auto deadline = Clock::now() + timeout;
    std::error_code ec;
    while (!fs::exists(link, ec)) {
        if (Clock::now() > deadline || (pid != 0 && waitpid(pid, nullptr, WNOHANG) == pid))
            fail("the simulated node on " + link.string() + " did not start" +
                 (log.empty() ? std::string() : "; its output:\n" + slurp(log)));
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

std::string slurp(const fs::path& path) {
    std::ifstream in(path);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

} // namespace olk::bench
