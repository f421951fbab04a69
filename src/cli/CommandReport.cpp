/*
 * Builds the texts with which commands report failures, times, the connected node and their own
 * end. SummaryLine starts its clock when constructed and writes its line when destroyed, so its
 * scope decides both the time measured and the moment of output.
 */
#include "cli/CommandReport.h"

#include <cstdio>
#include <ctime>
#include <ostream>
#include <sstream>

#include "link/LinkWorker.h"

namespace olk::cli {

void printFailure(std::ostream& err, const std::string& name, const std::string& text) {
    std::istringstream lines(text);
    std::string line;
    bool any = false;
    while (std::getline(lines, line)) {
        // A blank line between paragraphs stays blank.
        if (line.empty())
            err << "\n";
        else
            err << name << ": " << line << "\n";
        any = true;
    }
    // A text without any line still gives one message, so a failure is never silent.
    if (!any) err << name << ": failed\n";
}

std::string timestampText() {
    return timestampText(std::chrono::system_clock::now());
}

std::string timestampText(std::chrono::system_clock::time_point now) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    // The part below a whole second: 1250 ms since the epoch leaves 250, printed as ".250".
    const auto millis =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm local{};
    ::localtime_r(&seconds, &local);
    char date[32], zone[8];
    std::strftime(date, sizeof date, "%Y-%m-%dT%H:%M:%S", &local);
    std::strftime(zone, sizeof zone, "%z", &local);
    char buf[64];
    std::snprintf(buf, sizeof buf, "%s.%03d%s", date, static_cast<int>(millis), zone);
    return buf;
}

std::string connectedNodeText(const link::LinkWorker& worker) {
    char name[8] = {};
    int number = -1;
    // A number still negative after the call means that the identity is not known.
    worker.readNodeIdentity(5, name, number);
    if (number < 0) return "the node";
    std::string text = "node " + std::to_string(number);
    if (name[0] != 0) text += std::string(" of network ") + name;
    return text;
}

SummaryLine::SummaryLine(bool quiet, std::ostream& err)
    : quiet_(quiet), err_(err), start_(std::chrono::steady_clock::now()) {}

SummaryLine::~SummaryLine() {
    // A success text wins over a failure text, so a command can set the failure first and
    // success() only once it is done.
    if (quiet_ || (success_.empty() && failure_.empty())) return;
    // The steady clock keeps the duration right when the wall clock is set meanwhile.
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
    char took[32];
    std::snprintf(took, sizeof took, "%.1f s", seconds);
    if (!success_.empty())
        err_ << success_ << " in " << took << "\n" << std::flush;
    else
        err_ << failure_ << " after " << took << "\n" << std::flush;
}

} // namespace olk::cli
