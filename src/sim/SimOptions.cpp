/*
 * Turns the simulator's argument list into a SimOptions record and builds the help text from the
 * same tables. Each table row joins an option's help data with a small function that stores the
 * value and returns an error text, empty when the value is good. parse looks up each word across
 * the tables, takes the next word as its value if the row names one, and calls that function.
 * Checks that involve several options wait until the whole list has been read. helpText walks
 * kSections instead, so a new table has to be added both there and in findSimOption.
 */
#include "sim/SimOptions.h"

#include <algorithm>
#include <charconv>
#include <span>
#include <sstream>
#include <string_view>

#include "platform/OptionTable.h"
#include "sim/FirmwareVersion.h"

namespace olk::sim {

namespace {

// Accepts the text only if all of it is one decimal number within lo..hi, and leaves out untouched
// otherwise. std::from_chars skips no blanks and takes no plus sign, so " 5" and "+5" are refused,
// as is an empty text.
bool toInt(const std::string& s, int lo, int hi, int& out) {
    int v = 0;
    const auto* end = s.data() + s.size();
    auto [p, ec] = std::from_chars(s.data(), end, v);
    // The p != end test catches trailing characters: for "12x" the conversion succeeds with 12 but
    // stops at the x. A number too large for int is reported through ec, before v is looked at.
    if (ec != std::errc() || p != end || v < lo || v > hi) return false;
    out = v;
    return true;
}

// Shows the limits inclusively, which matches the comparison in toInt.
std::string range(int lo, int hi) {
    return std::to_string(lo) + ".." + std::to_string(hi);
}

} // namespace

namespace {

// Upper limit for the counts in the fault options; it still fits a 32-bit int.
constexpr int kBig = 1000000000;
// Shared limit of --jitter and --burst. Their help texts quote 0..1000 literally, so a change here
// has to be made there too.
constexpr int kMaxDeliveryMs = 1000;
constexpr std::size_t kOptionHelpColumn = 23;

// What one option does with its value (empty for a flag); an empty text, or what was wrong.
using Apply = std::string (*)(std::string_view name, const std::string& value, SimOptions& o);

// Range-checked integer for the handlers, with the option's name put into the message: "--node
// 300" gives --node: "300" is not a number in 1..254. On an error, out keeps its earlier value.
std::string number(std::string_view name, const std::string& text, int lo, int hi, int& out) {
    if (!toInt(text, lo, hi, out))
        return std::string(name) + ": \"" + text + "\" is not a number in " + range(lo, hi);
    return {};
}

// Returns the empty success text so that a handler can be a single return statement. No check is
// made on the value, and a repeated option replaces the earlier one.
std::string keep(const std::string& value, std::string& out) {
    out = value;
    return {};
}

// The value is a parameter because the --no-... options clear a flag that the others would set.
std::string set(bool& flag, bool value) {
    flag = value;
    return {};
}

// One table row. Apply is a plain function pointer, so the handlers cannot capture anything:
// whatever they need comes in through their three arguments, and results go into o.
struct SimOption {
    platform::CommandOption option;
    Apply apply;
};

// Views only: title, options and after refer to the constant tables and literals of this file,
// which live as long as the program.
struct Section {
    std::string_view title;
    std::span<const SimOption> options;
    std::string_view after; // prose that follows the section's options
};

// The order of the rows is the order of the help text. The rule that --demo excludes --config-json
// is not here but at the end of parse, since a handler cannot know what follows it.
const SimOption kConfiguration[] = {
    {{"--state", "", "FILE",
      "keep the node's flash in FILE: read at start, replaced atomically after every\n"
      "flash write. When FILE exists it is the starting configuration."},
     [](std::string_view, const std::string& v, SimOptions& o) { return keep(v, o.statePath); }},
    {{"--demo", "", "", "start (when there is no state file yet) with a demonstration network"},
     [](std::string_view, const std::string&, SimOptions& o) { return set(o.demo, true); }},
    {{"--config-json", "", "FILE", "start (when there is no state file yet) with the tables in FILE"},
     [](std::string_view, const std::string& v, SimOptions& o) { return keep(v, o.configJsonPath); }},
    {{"--node", "", "N", "node number 1..254 of the starting configuration"},
     [](std::string_view n, const std::string& v, SimOptions& o) {
         // Narrower than the files, where StateFile::fromJson takes 0..255 for nodeNumber. If the
         // option is absent the member stays at -1, which means that the starting configuration's
         // number is kept.
         return number(n, v, 1, 254, o.nodeNumber);
     }},
    {{"--network", "", "NAME", "network name (1..5 characters) of the starting configuration"},
     [](std::string_view, const std::string& v, SimOptions& o) -> std::string {
         // Stored before it is checked, so after an error o can hold the refused name. The error
         // text returned by parse decides whether o may be used.
         o.networkName = v;
         if (v.empty() || v.size() > 5) return "--network: the name has 1 to 5 characters";
         return {};
     }},
};

// Help prose for the keys that StateFile::fromJson looks up, and it has to be kept in step with
// them: an unknown key is ignored there without an error, so a wrong name in this text would go
// unnoticed. The raw string begins with a line break, and helpText appends it unchanged after the
// option lines.
constexpr std::string_view kConfigurationFiles = R"(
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
  (texts). Letters are one-character texts. Texts are UTF-8 with characters of the node's code page
  (Windows-1252). Missing fields keep their defaults; connectionCount, primaryRouteCount,
  secondaryRouteCount, alertCount and dialupCount, when present, say how many entries of their array are
  in use; the texts in use run up to the last one that is not empty, as a send makes them. A state file wraps the
  tables as {"format": "olknode-sim-state", "version": 1, "flash": {...}}. The JSON that
  "olkctl convert FILE.olc FILE.json" writes can be given to --config-json as it is.
)";

// Most of these rows write into o.node, the options handed on for the node itself; --unsolicited
// sets a member of SimOptions.
const SimOption kNode[] = {
    {{"--firmware", "", "VERSION",
      "firmware version text, e.g. 2.02.0010, 2.03.0000, 2.03.0041, 2.08.0050 (default\n"
      "2.09.0001). Before 2.03.0000 empty values are refused; from 2.03.0041 on the node\n"
      "reports table sizes, has network flags, SMS tables and a flash wipe; from\n"
      "2.08.0050 on it has a task scheduler switch."},
     [](std::string_view, const std::string& v, SimOptions& o) -> std::string {
         // The parsed version serves as a check here and is then dropped; what is kept is the
         // text. The length is limited as well, because a text may parse and still be longer than
         // 32 characters.
         o.node.firmware = v;
         if (!FirmwareVersion::parse(v) || v.size() > 32)
             return "--firmware: \"" + v + "\" is not a version such as 2.03.0041";
         return {};
     }},
    {{"--serial", "", "TEXT", "serial number (default OLK-0100245)"},
     [](std::string_view, const std::string& v, SimOptions& o) -> std::string {
         // Only the length is limited; the serial number's form is free.
         o.node.serialNumber = v;
         if (v.size() > 32) return "--serial: at most 32 characters";
         return {};
     }},
    {{"--channels", "", "N[/LAYOUT]", "number of radio channels (default 64) and the channel layout text"},
     [](std::string_view, const std::string& text, SimOptions& o) -> std::string {
         // "80/AB" splits into the count 80 and the layout AB. Without a slash, find returns npos,
         // substr(0, npos) is the whole text, and the layout stays as it was.
         const auto slash = text.find('/');
         const std::string count = text.substr(0, slash);
         if (!toInt(count, 1, 255, o.node.radioChannels))
             return "--channels: \"" + count + "\" is not a channel count in 1..255";
         if (slash != std::string::npos) o.node.channelLayout = text.substr(slash + 1);
         // An empty layout is an error only when a slash was given: "64/" is refused, while "64"
         // passes whatever layout is already set. The length test runs in both cases.
         if (o.node.channelLayout.size() > 128 ||
             (slash != std::string::npos && o.node.channelLayout.empty()))
             return "--channels: the layout has 1 to 128 characters";
         return {};
     }},
    {{"--no-sms", "", "", "no SMS tables"},
     [](std::string_view, const std::string&, SimOptions& o) { return set(o.node.sms, false); }},
    {{"--no-dialup", "", "", "no dialup modem (its tables are accepted but not kept)"},
     [](std::string_view, const std::string&, SimOptions& o) { return set(o.node.dialup, false); }},
    {{"--no-lowpower", "", "", "no low-power parameters"},
     [](std::string_view, const std::string&, SimOptions& o) { return set(o.node.lowPower, false); }},
    {{"--no-highway", "", "", "no serial data highway parameters"},
     [](std::string_view, const std::string&, SimOptions& o) { return set(o.node.highway, false); }},
    {{"--highway-flash-only", "", "",
      "refuse the direct highway command; only the flash write takes the parameters"},
     [](std::string_view, const std::string&, SimOptions& o) { return set(o.node.highwayFlashOnly, true); }},
    {{"--sms-limits", "", "A,N,M,T[,C]",
      "SMS capacity: alerts, telephone numbers, messages, total text bytes and\n"
      "characters per message (default 32,32,32,5152,160)"},
     [](std::string_view, const std::string& text, SimOptions& o) -> std::string {
         // Splits at the commas. An empty part in the middle, as in "10,,30,400", is not a number
         // and makes the whole value invalid.
         std::istringstream in(text);
         std::string part;
         std::vector<int> v;
         int x = 0;
         // -1 marks a part that failed. It cannot be mistaken for a real value because toInt
         // accepts nothing below 0 here.
         while (std::getline(in, part, ','))
             v.push_back(toInt(part, 0, 65535, x) ? x : -1);
         if ((v.size() != 4 && v.size() != 5) || std::find(v.begin(), v.end(), -1) != v.end())
             return "--sms-limits: expected ALERTS,NUMBERS,MESSAGES,TEXT[,PERMESSAGE] (0..65535 each)";
         // Filled by position, so the order must follow the members of SmsLimits. "10,20,30,400"
         // gives 10 alerts, 20 numbers, 30 messages, 400 bytes of text and the default of 160
         // characters per message.
         o.node.smsLimits = {v[0], v[1], v[2], v[3], v.size() == 5 ? v[4] : 160};
         return {};
     }},
    {{"--flash-busy", "", "N", "\"still writing\" answers a flash write gives before it is done (default 2)"},
     [](std::string_view n, const std::string& v, SimOptions& o) {
         // 0 is allowed, for a write that gives no "still writing" answer at all.
         return number(n, v, 0, 100000, o.node.flashBusy);
     }},
    {{"--flash-stuck", "", "",
      "a flash write never finishes: the flash status says \"still writing\" for ever"},
     [](std::string_view, const std::string&, SimOptions& o) { return set(o.node.flashStuck, true); }},
    {{"--fail-commit", "", "GROUP",
      "refuse the flash commit of GROUP (routes, radio, network, connections, highway,\n"
      "lowpower, sms, dialup); after a wipe that part of the flash stays erased"},
     [](std::string_view, const std::string& text, SimOptions& o) -> std::string {
         // The names are decided by flashGroupNamed. The help text and the message below list them
         // by hand and must be changed along with it. One group is held at a time, so a second
         // --fail-commit replaces the first.
         const auto group = flashGroupNamed(text);
         if (!group)
             return "--fail-commit: \"" + text +
                    "\" is not one of routes, radio, network, connections, highway, lowpower, sms, dialup";
         o.node.failCommit = group;
         return {};
     }},
    {{"--unsolicited", "", "",
      "send unsolicited messages (alarm, outputs, flash writes, input changes) while\n"
      "the line is idle"},
     [](std::string_view, const std::string&, SimOptions& o) { return set(o.unsolicited, true); }},
};

// Timing of the line. These rows write into SimOptions itself, not into o.node or o.faults.
const SimOption kWire[] = {
    {{"--pace", "", "", "send and receive at the real 9600 baud 8N2 rate (1.146 ms per byte)"},
     [](std::string_view, const std::string&, SimOptions& o) { return set(o.pace, true); }},
    {{"--turnaround", "", "MS", "pause between a request and its reply (default 2 with --pace, else 0)"},
     [](std::string_view n, const std::string& v, SimOptions& o) {
         // An explicit 0 differs from leaving the option out: with --pace, effectiveTurnaroundMs
         // gives 2 while the member is still -1, but 0 after "--turnaround 0".
         return number(n, v, 0, 60000, o.turnaroundMs);
     }},
    {{"--jitter", "", "MS",
      "hand each sent byte over up to MS (0..1000) milliseconds late, at random, as a\n"
      "busy host does; never before its time, never before the byte ahead of it"},
     [](std::string_view n, const std::string& v, SimOptions& o) {
         return number(n, v, 0, kMaxDeliveryMs, o.jitterMs);
     }},
    {{"--burst", "", "MS",
      "collect sent bytes and hand them over together every MS (0..1000) milliseconds,\n"
      "as a USB serial adapter's latency timer does (commonly 16, 1 when tuned)"},
     [](std::string_view n, const std::string& v, SimOptions& o) {
         return number(n, v, 0, kMaxDeliveryMs, o.burstMs);
     }},
};

// The repeatable rows append to a list in o.faults, so their order on the command line is kept;
// the others overwrite one value.
const SimOption kFaults[] = {
    {{"--drop-every", "", "N", "do not send every Nth reply (the command still takes effect)"},
     [](std::string_view n, const std::string& v, SimOptions& o) {
         return number(n, v, 0, kBig, o.faults.dropEvery);
     }},
    {{"--drop-request", "", "K",
      "lose the Kth request on its way to the node (never handled, no reply); repeatable"},
     [](std::string_view n, const std::string& v, SimOptions& o) {
         // Read into a local first, so that a refused number adds nothing to the list. Counting
         // starts at 1, hence the lower limit.
         int k = 0;
         std::string err = number(n, v, 1, kBig, k);
         if (err.empty()) o.faults.dropRequests.push_back(k);
         return err;
     }},
    {{"--drop-query", "", "CODE[:N]",
      "lose the Nth query (default the first) with this query code; repeatable"},
     [](std::string_view, const std::string& text, SimOptions& o) -> std::string {
         // "101:3" means the third query with code 101. With "101" alone, occurrence keeps the
         // default of QueryDrop. The record is appended only after both parts have passed.
         const auto colon = text.find(':');
         FaultOptions::QueryDrop d;
         if (!toInt(text.substr(0, colon), 0, 255, d.code) ||
             (colon != std::string::npos && !toInt(text.substr(colon + 1), 1, kBig, d.occurrence)))
             return "--drop-query: \"" + text + "\" is not CODE or CODE:N (a query code 0..255, N from 1)";
         o.faults.dropQueries.push_back(d);
         return {};
     }},
    {{"--lose-replies", "", "CODE:N[:FROM]",
      "lose the replies to N queries in a row with this code (cCODE: commands),\n"
      "from the FROMth on (default the first); they are handled; repeatable"},
     [](std::string_view, const std::string& text, SimOptions& o) -> std::string {
         FaultOptions::ReplyLoss l;
         std::string rest = text;
         // The letter is removed before the colons are searched, so the positions below refer to
         // the text without it.
         if (!rest.empty() && rest[0] == 'c') {
             l.command = true;
             rest.erase(0, 1);
         }
         // Worked example: "c49:2:5" becomes "49:2:5" with colons at 2 and 4. The code is 49, the
         // count is the 4 - 2 - 1 = 1 character after the first colon, 2, and from is 5.
         const auto first = rest.find(':');
         const auto second = first == std::string::npos ? first : rest.find(':', first + 1);
         // If there is no second colon, the length passed to substr is npos and the count runs to
         // the end; from then keeps its default. A third colon ends up inside the last number,
         // where toInt refuses it.
         if (first == std::string::npos || !toInt(rest.substr(0, first), 0, 255, l.code) ||
             !toInt(rest.substr(first + 1, second == std::string::npos ? second : second - first - 1), 1,
                    kBig, l.count) ||
             (second != std::string::npos && !toInt(rest.substr(second + 1), 1, kBig, l.from)))
             return "--lose-replies: \"" + text +
                    "\" is not CODE:N or CODE:N:FROM (a query code 0..255, or cCODE for a command; N "
                    "and FROM from 1)";
         o.faults.loseReplies.push_back(l);
         return {};
     }},
    {{"--corrupt-every", "", "N", "send every Nth reply with a wrong check sum"},
     [](std::string_view n, const std::string& v, SimOptions& o) {
         return number(n, v, 0, kBig, o.faults.corruptEvery);
     }},
    {{"--delay", "", "MS", "delay every reply by MS milliseconds"},
     [](std::string_view n, const std::string& v, SimOptions& o) {
         return number(n, v, 0, 60000, o.delayMs);
     }},
    {{"--silent-after", "", "N", "after N replies the node is gone: it neither answers nor acts on requests"},
     [](std::string_view n, const std::string& v, SimOptions& o) {
         return number(n, v, 0, kBig, o.faults.silentAfter);
     }},
    {{"--silent-from-command", "", "CODE",
      "the node is gone from the first command with this code on (49: the\n"
      "flash wipe)"},
     [](std::string_view n, const std::string& v, SimOptions& o) {
         // The code is a single byte in the packet, hence 0..255.
         return number(n, v, 0, 255, o.faults.silentFromCommand);
     }},
    {{"--corrupt-store", "", "WHAT",
      "acknowledge a value but keep another: \"power\" keeps the transmit power 1 mW\n"
      "lower, \"threshold\" every connection's threshold 1 higher, \"name\" the network\n"
      "name with its last letter changed"},
     [](std::string_view, const std::string& text, SimOptions& o) -> std::string {
         if (!parseStoreFault(text, o.node.storeFault))
             return "--corrupt-store: \"" + text + "\" is not power, threshold or name";
         return {};
     }},
};

// Where the counters go and when the "current" ones start again; nothing is counted here.
const SimOption kStatistics[] = {
    {{"--stats", "", "FILE",
      "write traffic counters as JSON at exit and after every flash write: bytes\n"
      "received and sent, frames, replies made, sent, dropped and corrupted, and the\n"
      "monotonic times (seconds) of the first and last byte received and sent; \"total\"\n"
      "covers the whole run, \"current\" the time since the last reset; \"phases\" lists the\n"
      "uploads and downloads seen (from the first table request to the last reply)"},
     [](std::string_view, const std::string& v, SimOptions& o) { return keep(v, o.statsPath); }},
    {{"--stats-reset-on-commit", "", "",
      "reset the \"current\" counters after each flash write has been reported"},
     [](std::string_view, const std::string&, SimOptions& o) { return set(o.statsResetOnCommit, true); }},
};

// Both rows just set a flag. parse reads the remaining words before it looks at them.
const SimOption kOther[] = {
    {{"--help", "-h", "", "print this text and exit"},
     [](std::string_view, const std::string&, SimOptions& o) { return set(o.help, true); }},
    {{"--version", "", "", "print the version and exit"},
     [](std::string_view, const std::string&, SimOptions& o) { return set(o.version, true); }},
};

// --link is in the usage line, not in a section.
const SimOption kLink[] = {
    {{"--link", "", "PATH", ""},
     [](std::string_view, const std::string& v, SimOptions& o) { return keep(v, o.linkPath); }},
};

// Order and titles of the help sections. The tables must be defined above, as the spans are taken
// from them. A table missing here would still be parsed but not shown, as is the case with kLink.
const Section kSections[] = {
    {"Configuration:", kConfiguration, kConfigurationFiles},
    {"Node:", kNode, {}},
    {"Wire:", kWire, {}},
    {"Faults (replies are numbered from 1 in the order the node makes them):", kFaults, {}},
    {"Statistics:", kStatistics, {}},
    {"Other:", kOther, {}},
};

// Finds the row for a word by exact comparison, so forms such as "--node=5" are not known. The
// result points into the constant tables and stays valid after the temporary list of spans is
// gone; nullptr means no such option.
const SimOption* findSimOption(std::string_view word) {
    for (const auto& options : {std::span<const SimOption>(kLink), std::span<const SimOption>(kConfiguration),
                                std::span<const SimOption>(kNode), std::span<const SimOption>(kWire),
                                std::span<const SimOption>(kFaults), std::span<const SimOption>(kStatistics),
                                std::span<const SimOption>(kOther)})
        for (const SimOption& s : options)
            if (s.option.name == word || (!s.option.shortName.empty() && s.option.shortName == word))
                return &s;
    return nullptr;
}

} // namespace

// Later words win over earlier ones for single values. On an error the function returns at once,
// with the effects of the words before it still in o.
std::string SimOptions::parse(const std::vector<std::string>& args, SimOptions& o) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        const SimOption* s = findSimOption(a);
        if (!s) return "unknown option \"" + a + "\"";
        std::string value;
        // A row with a value name consumes the next word, whatever it looks like: in "--state
        // --demo" the file is named "--demo" and the demo flag stays off.
        if (!s->option.valueName.empty()) {
            if (i + 1 >= args.size()) return a + " needs a value";
            // The increment moves past the value, so that the loop does not take it for an option.
            value = args[++i];
        }
        if (std::string err = s->apply(s->option.name, value, o); !err.empty()) return err;
    }
    // Returns before the checks below, so --help and --version work without --link. A bad word
    // anywhere in the list has already been reported by then.
    if (o.help || o.version) return {};
    if (o.linkPath.empty()) return "--link PATH is required";
    // Tested after the loop, so the order of the two options does not matter.
    if (o.demo && !o.configJsonPath.empty()) return "--demo and --config-json cannot be combined";
    return {};
}

// The usage line and introduction are fixed text; the option lists come from the tables, so a row
// added to a section appears without a change here.
std::string SimOptions::helpText() {
    std::string text = R"(Usage: olknode-sim --link PATH [--state FILE] [options]

A simulated node on a pseudo-terminal. PATH becomes a symbolic link to the terminal device, so any program
can open it as a serial port (a stale symbolic link is replaced; any other file is left alone and the
simulator refuses to start). SIGINT or SIGTERM stops it and removes the link. SIGUSR1 takes the node off
the line (it neither answers nor acts) and the next one puts it back, restarted from its flash; SIGUSR2
puts another node in its place (serial number with "-B" added, or taken off again; working tables from
the flash).
)";
    for (const Section& section : kSections) {
        // platform::optionLines takes plain CommandOption values and knows nothing of the
        // handlers, so the option halves of the rows are copied out.
        std::vector<platform::CommandOption> options;
        for (const SimOption& s : section.options)
            options.push_back(s.option);
        text += "\n" + std::string(section.title) + "\n" +
                platform::optionLines(options, kOptionHelpColumn, platform::ShortName::After);
        text += section.after;
    }
    return text;
}

} // namespace olk::sim
