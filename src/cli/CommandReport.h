#pragma once

#include <chrono>
#include <iosfwd>
#include <string>
#include <utility>

namespace olk::link {
class LinkWorker;
}

namespace olk::cli {

/// Writes a failure to `err` with every one of its lines after "NAME: ", so that each line says
/// what failed (a file, a port) even when the text has several.
void printFailure(std::ostream& err, const std::string& name, const std::string& text);

/// The local wall-clock time with milliseconds and the UTC offset: 2026-12-31T23:05:01.250+0100.
std::string timestampText();
/// The same for `time`.
std::string timestampText(std::chrono::system_clock::time_point time);

/// "node 5 of network ORVA" for the connected node, as far as the worker knows it; "the node"
/// when it does not.
std::string connectedNodeText(const link::LinkWorker& worker);

/// The one line on standard error that ends receive, send, apply and visit: what was done, with
/// which node and how long it took; or, when the command ends without success(), the failure
/// text with the time spent. Nothing before failure() or success() is called, and nothing with
/// --quiet. Holds only texts, so that it may outlive the session.
class SummaryLine {
  public:
    SummaryLine(bool quiet, std::ostream& err);
    ~SummaryLine();
    SummaryLine(const SummaryLine&) = delete;
    SummaryLine& operator=(const SummaryLine&) = delete;

    /// "Receiving from node 5 of network NET01 on /dev/ttyUSB0 failed": shown as "... after 4.2 s".
    void failure(std::string text) { failure_ = std::move(text); }
    /// "Received ...": shown as "... in 4.2 s".
    void success(std::string text) { success_ = std::move(text); }

  private:
    bool quiet_;
    std::ostream& err_;
    std::chrono::steady_clock::time_point start_;
    std::string failure_;
    std::string success_;
};

/// Why a send that was asked for highway values ends without success when the node kept silent
/// to the highway query.
inline constexpr const char* kHighwayNotSentText =
    "The Serial Data Highway settings of the file were not sent: the node did not answer the highway "
    "query, so it was taken as having none.";

/// The option that leaves the summary line out.
inline constexpr const char* kQuietOption = "--quiet";

} // namespace olk::cli
