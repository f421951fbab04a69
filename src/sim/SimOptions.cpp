/*
 * Turns the simulator's command-line words into a filled SimOptions and holds the help text that
 * describes them. parse walks the arguments once from left to right and writes each recognised
 * option straight into the caller's object; local helpers fetch and range-check the values that
 * follow an option. The first problem ends the walk and comes back as a message, which leaves the
 * object partly filled. Rules that involve more than one option wait until the walk is over,
 * because options may come in any order. The help text is a separate literal, so a new or changed
 * option needs an edit in both places.
 */
#include "sim/SimOptions.h"

#include <algorithm>
#include <charconv>
#include <sstream>

#include "sim/FirmwareVersion.h"

namespace olk::sim {

namespace {

// Accepts s when the whole of it is a decimal integer within lo..hi. from_chars skips no blanks
// and takes no plus sign, so " 5" and "+5" fail; "12x" fails because p stops before the end, and
// an empty or overflowing text sets ec. out is written on success alone, which lets callers pass a
// field that holds a default.
bool toInt(const std::string& s, int lo, int hi, int& out) {
    int v = 0;
    const auto* end = s.data() + s.size();
    auto [p, ec] = std::from_chars(s.data(), end, v);
    if (ec != std::errc() || p != end || v < lo || v > hi) return false;
    out = v;
    return true;
}

std::string range(int lo, int hi) {
    return std::to_string(lo) + ".." + std::to_string(hi);
}

} // namespace

// A later --node overwrites an earlier one, while --drop-request and --drop-query add to lists.
// Text values are stored before they are checked, so a refused --firmware or --serial is already
// in o when the message is returned.
std::string SimOptions::parse(const std::vector<std::string>& args, SimOptions& o) {
    constexpr int kBig = 1000000000;
    // Shared by --jitter and --burst. The help text spells the limit out as 0..1000 for both and
    // has to follow a change here.
    constexpr int kMaxDeliveryMs = 1000;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Moves i on to the value, so the loop's own increment then lands on the next option. The
        // argument is taken as it stands, even if it begins with dashes. The reference a was bound
        // before i moved and still means the option, so messages can name it. At the end of the
        // list out stays as it was.
        const auto value = [&](std::string& out) -> std::string {
            if (i + 1 >= args.size()) return a + " needs a value";
            out = args[++i];
            return {};
        };
        // Fetches through value, then checks with toInt, and returns the first failure. For --node
        // 300 the message says that "300" is not a number in 1..254, and nodeNumber keeps its
        // former value.
        const auto number = [&](int lo, int hi, int& out) -> std::string {
            std::string text;
            if (auto err = value(text); !err.empty()) return err;
            if (!toInt(text, lo, hi, out))
                return a + ": \"" + text + "\" is not a number in " + range(lo, hi);
            return {};
        };
        // A branch reports a problem by leaving a message here; the test at the bottom of the loop
        // acts on it. Branches with further checks look at err.empty() first, so that a missing
        // value is reported as missing and not as a bad one.
        std::string err;
        if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--version") {
            o.version = true;
        } else if (a == "--link") {
            err = value(o.linkPath);
        } else if (a == "--state") {
            err = value(o.statePath);
        } else if (a == "--config-json") {
            err = value(o.configJsonPath);
        } else if (a == "--stats") {
            err = value(o.statsPath);
        } else if (a == "--stats-reset-on-commit") {
            o.statsResetOnCommit = true;
        } else if (a == "--demo") {
            o.demo = true;
        } else if (a == "--firmware") {
            err = value(o.node.firmware);
            if (err.empty() && (!FirmwareVersion::parse(o.node.firmware) || o.node.firmware.size() > 32))
                err = "--firmware: \"" + o.node.firmware + "\" is not a version such as 2.03.0041";
        } else if (a == "--serial") {
            err = value(o.node.serialNumber);
            if (err.empty() && o.node.serialNumber.size() > 32) err = "--serial: at most 32 characters";
        } else if (a == "--node") {
            // With 1 as the lower bound no argument can produce -1, which stands for keeping the
            // starting configuration's number.
            err = number(1, 254, o.nodeNumber);
        } else if (a == "--network") {
            err = value(o.networkName);
            // An empty name has to be refused, because an empty networkName means that the option
            // was not given.
            if (err.empty() && (o.networkName.empty() || o.networkName.size() > 5))
                err = "--network: the name has 1 to 5 characters";
        } else if (a == "--channels") {
            std::string text;
            err = value(text);
            if (err.empty()) {
                // The first slash splits the text: 64/A/B gives count 64 and layout A/B. Without a
                // slash find returns npos, substr(0, npos) is the whole text, and the layout
                // already in the options stays.
                const auto slash = text.find('/');
                const std::string count = text.substr(0, slash);
                if (!toInt(count, 1, 255, o.node.radioChannels))
                    err = "--channels: \"" + count + "\" is not a channel count in 1..255";
                else if (slash != std::string::npos)
                    o.node.channelLayout = text.substr(slash + 1);
                // A slash with nothing after it, as in 64/, is refused, whereas a plain 64 passes
                // with the layout it already had.
                if (err.empty() && (o.node.channelLayout.size() > 128 ||
                                    (slash != std::string::npos && o.node.channelLayout.empty())))
                    err = "--channels: the layout has 1 to 128 characters";
            }
        } else if (a == "--no-sms") {
            o.node.sms = false;
        } else if (a == "--no-dialup") {
            o.node.dialup = false;
        } else if (a == "--no-lowpower") {
            o.node.lowPower = false;
        } else if (a == "--no-highway") {
            o.node.highway = false;
        } else if (a == "--highway-flash-only") {
            o.node.highwayFlashOnly = true;
        } else if (a == "--sms-limits") {
            std::string text;
            err = value(text);
            if (err.empty()) {
                std::istringstream in(text);
                std::string part;
                std::vector<int> v;
                int x = 0;
                // Bad parts are stored as -1 instead of stopping the split. The lower bound given
                // to toInt is 0, so no valid part can be -1. For example 32,x,32,5152 becomes 32,
                // -1, 32, 5152 and is refused below, as is an empty part between two commas.
                while (std::getline(in, part, ','))
                    if (toInt(part, 0, 65535, x))
                        v.push_back(x);
                    else
                        v.push_back(-1);
                // The values are assigned in the member order of SmsLimits, so 10,5,8,1000 gives
                // 10 alerts, 5 numbers, 8 messages and 1000 bytes of text. A missing fifth value
                // becomes 160, the same as the default of perMessage.
                if ((v.size() != 4 && v.size() != 5) || std::find(v.begin(), v.end(), -1) != v.end())
                    err = "--sms-limits: expected ALERTS,NUMBERS,MESSAGES,TEXT[,PERMESSAGE] (0..65535 each)";
                else
                    o.node.smsLimits = {v[0], v[1], v[2], v[3], v.size() == 5 ? v[4] : 160};
            }
        } else if (a == "--pace") {
            o.pace = true;
        } else if (a == "--turnaround") {
            // An explicit 0 differs from leaving the option out: the default of -1 lets
            // effectiveTurnaroundMs choose 2 with --pace, while 0 holds even then.
            err = number(0, 60000, o.turnaroundMs);
        } else if (a == "--delay") {
            err = number(0, 60000, o.delayMs);
        } else if (a == "--jitter") {
            err = number(0, kMaxDeliveryMs, o.jitterMs);
        } else if (a == "--burst") {
            err = number(0, kMaxDeliveryMs, o.burstMs);
        } else if (a == "--flash-busy") {
            err = number(0, 100000, o.node.flashBusy);
        } else if (a == "--flash-stuck") {
            o.node.flashStuck = true;
        } else if (a == "--fail-commit") {
            std::string text;
            err = value(text);
            if (err.empty()) {
                // The names in the message are typed by hand, so a group added to flashGroupNamed
                // has to be added there and in the help text as well.
                const auto group = flashGroupNamed(text);
                if (!group)
                    err = "--fail-commit: \"" + text +
                          "\" is not one of routes, radio, network, connections, highway, lowpower, sms, "
                          "dialup";
                else
                    o.node.failCommit = group;
            }
        } else if (a == "--silent-from-command") {
            err = number(0, 255, o.faults.silentFromCommand);
        } else if (a == "--drop-request") {
            // The number goes into a local first, so a refused one adds nothing to the list.
            // Counting starts at 1, as the help text says.
            int k = 0;
            err = number(1, kBig, k);
            if (err.empty()) o.faults.dropRequests.push_back(k);
        } else if (a == "--drop-query") {
            std::string text;
            err = value(text);
            if (err.empty()) {
                // 101:2 gives code 101 and occurrence 2. Without a colon the whole text is the
                // code, and occurrence keeps the default that QueryDrop gives it. Once there is a
                // colon a number must follow, so 101: is refused. d joins the list after both
                // parts have passed.
                const auto colon = text.find(':');
                FaultOptions::QueryDrop d;
                if (!toInt(text.substr(0, colon), 0, 255, d.code) ||
                    (colon != std::string::npos && !toInt(text.substr(colon + 1), 1, kBig, d.occurrence)))
                    err = "--drop-query: \"" + text +
                          "\" is not CODE or CODE:N (a query code 0..255, N from 1)";
                else
                    o.faults.dropQueries.push_back(d);
            }
        } else if (a == "--drop-every") {
            err = number(0, kBig, o.faults.dropEvery);
        } else if (a == "--corrupt-every") {
            err = number(0, kBig, o.faults.corruptEvery);
        } else if (a == "--silent-after") {
            err = number(0, kBig, o.faults.silentAfter);
        } else if (a == "--corrupt-store") {
            std::string text;
            err = value(text);
            if (err.empty() && !parseStoreFault(text, o.node.storeFault))
                err = "--corrupt-store: \"" + text + "\" is not power, threshold or name";
        } else if (a == "--unsolicited") {
            o.unsolicited = true;
        } else {
            err = "unknown option \"" + a + "\"";
        }
        // Later arguments go unexamined after the first message, so a command line with two
        // mistakes reports the earlier one.
        if (!err.empty()) return err;
    }
    // Help and version need no --link, so they leave before the checks below. They do not cut the
    // loop short: --help followed by an unknown option still reports that option.
    if (o.help || o.version) return {};
    // An empty path counts as missing, so --link followed by an empty argument ends here too.
    if (o.linkPath.empty()) return "--link PATH is required";
    // Both options supply the starting tables. Testing after the loop refuses the pair in either
    // order.
    if (o.demo && !o.configJsonPath.empty()) return "--demo and --config-json cannot be combined";
    return {};
}

// A raw string literal, returned with its line breaks and spaces as they stand. Its ranges and
// defaults are typed by hand, for instance 1..254 for --node, and have to be changed together with
// the checks in parse. A closing parenthesis directly followed by a double quote would end the
// literal early.
std::string SimOptions::helpText() {
    return R"(Usage: olknode-sim --link PATH [--state FILE] [options]

A simulated node on a pseudo-terminal. PATH becomes a symbolic link to the terminal device, so any program
can open it as a serial port (a stale symbolic link is replaced; any other file is left alone and the
simulator refuses to start). SIGINT or SIGTERM stops it and removes the link.

Configuration:
  --state FILE         keep the node's flash in FILE: read at start, replaced atomically after every
                       flash write. When FILE exists it is the starting configuration.
  --demo               start (when there is no state file yet) with a demonstration network
  --config-json FILE   start (when there is no state file yet) with the tables in FILE
  --node N             node number 1..254 of the starting configuration
  --network NAME       network name (1..5 characters) of the starting configuration

  State and --config-json files are JSON objects with the field names of the configuration record:
  networkName, nodeNumber, channel, transmitPower, maxRetries, transmitInterval, alarmDelay,
  interfaceFlags, lowPowerReceiver, preTransmitOnTime, highwayEncoding, highwayDataBits, highwayParity,
  highwayCheckParity, redialAttempts, redialInterval; arrays connections[] (flags, originNode, originCard,
  originChannel, originType, destNode, destCard, destChannel, destType, auxValue, threshold, mode),
  primaryRoutes[] and secondaryRoutes[] (32-bit numbers, or objects routeDestNode, routeLastNode,
  routeVia, routeMetric, lineRoute), alerts[] (pointType, pointCard, pointChannel,
  condition, limit, hysteresis, unit, messagePage, numberPage), dialups[] (dialFlags, dialThreshold,
  dialInterval, dialPulseRate, dialOriginType, dialOriginCard, dialOriginChannel, dialDestType,
  dialDestCard, dialDestChannel, dialNumber, dialDestNode), smsNumbers[], smsMessages[], dialupNumbers[]
  (texts). Letters are one-character texts. Missing fields keep their defaults; connectionCount,
  primaryRouteCount, secondaryRouteCount, alertCount, lastSmsNumber, lastSmsMessage, lastDialupNumber and
  dialupCount, when present, say how many entries of their array are in use. A state file wraps the
  tables as {"format": "olknode-sim-state", "version": 1, "flash": {...}}. The JSON that
  "olkctl convert FILE.olc FILE.json" writes can be given to --config-json as it is.

Node:
  --firmware VERSION   firmware version text, e.g. 2.02.0010, 2.03.0000, 2.03.0041, 2.08.0050 (default
                       2.09.0001). Before 2.03.0000 empty values are refused; from 2.03.0041 on the node
                       reports table sizes, has network flags, SMS tables and a flash wipe; from
                       2.08.0050 on it has a task scheduler switch.
  --serial TEXT        serial number (default OLK-0100245)
  --channels N[/LAYOUT]  number of radio channels (default 64) and the channel layout text
  --no-sms             no SMS tables
  --no-dialup          no dialup modem (its tables are accepted but not kept)
  --no-lowpower        no low-power parameters
  --no-highway         no serial data highway parameters
  --highway-flash-only refuse the direct highway command; only the flash write takes the parameters
  --sms-limits A,N,M,T[,C]  SMS capacity: alerts, telephone numbers, messages, total text bytes and
                       characters per message (default 32,32,32,5152,160)
  --flash-busy N       "still writing" answers a flash write gives before it is done (default 2)
  --flash-stuck        a flash write never finishes: the flash status says "still writing" for ever
  --fail-commit GROUP  refuse the flash commit of GROUP (routes, radio, network, connections, highway,
                       lowpower, sms, dialup); after a wipe that part of the flash stays erased
  --unsolicited        send unsolicited messages (alarm, outputs, flash writes, input changes) while
                       the line is idle

Wire:
  --pace               send and receive at the real 9600 baud 8N2 rate (1.146 ms per byte)
  --turnaround MS      pause between a request and its reply (default 2 with --pace, else 0)
  --jitter MS          hand each sent byte over up to MS (0..1000) milliseconds late, at random, as a
                       busy host does; never before its time, never before the byte ahead of it
  --burst MS           collect sent bytes and hand them over together every MS (0..1000) milliseconds,
                       as a USB serial adapter's latency timer does (commonly 16, 1 when tuned)

Faults (replies are numbered from 1 in the order the node makes them):
  --drop-every N       do not send every Nth reply (the command still takes effect)
  --drop-request K     lose the Kth request on its way to the node (never handled, no reply); repeatable
  --drop-query CODE[:N]  lose the Nth query (default the first) with this query code; repeatable
  --corrupt-every N    send every Nth reply with a wrong check sum
  --delay MS           delay every reply by MS milliseconds
  --silent-after N     after N replies the node is gone: it neither answers nor acts on requests
  --silent-from-command CODE  the node is gone from the first command with this code on (49: the
                       flash wipe)
  --corrupt-store WHAT acknowledge a value but keep another: "power" keeps the transmit power 1 mW
                       lower, "threshold" every connection's threshold 1 higher, "name" the network
                       name with its last letter changed

Statistics:
  --stats FILE         write traffic counters as JSON at exit and after every flash write: bytes
                       received and sent, frames, replies made, sent, dropped and corrupted, and the
                       monotonic times (seconds) of the first and last byte received and sent; "total"
                       covers the whole run, "current" the time since the last reset; "phases" lists the
                       uploads and downloads seen (from the first table request to the last reply)
  --stats-reset-on-commit  reset the "current" counters after each flash write has been reported

Other:
  --help, -h           print this text and exit
  --version            print the version and exit
)";
}

} // namespace olk::sim
