/*
 * Turns the text of the dialup page into a connection entry and back. buildDialup parses both
 * endpoints, checks that their kinds can be joined, then reads the rate, interval and threshold
 * that apply, and it stops at the first problem with that problem's text. A built entry goes on to
 * insertDialup, which puts it in the list and words a refusal. In the other direction,
 * dialupRowPick refills the fields from an entry, and dialupTreePick gives the local endpoint from
 * a tree node. The functions keep no state between calls; everything travels in the fields, the
 * entry and the list.
 */
#include "rules/DialupRules.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "nodeconf/DialupOps.h"
#include "nodeconf/Endpoint.h"
#include "nodeconf/NodeConfig.h"
#include "platform/UiText.h"
#include "rules/DigitField.h"
#include "rules/ModuleItem.h"

namespace olk::rules {

namespace {

// "+" reads no more of a field than this.
constexpr std::size_t kFieldLength = 31;
constexpr long kMaxDestinationNode = 254;
constexpr std::uint32_t kMaxPulseRate = 6000;
constexpr std::uint64_t kMaxIntervalMinutes = 65535;
constexpr std::uint32_t kMaxAnalogThreshold = 99;
constexpr int kMinutesPerHour = 60;
// More decimal places after an H than a saturated field's digits can fill.
constexpr std::size_t kMaxPlacesAfterH = 10;

// The list's result for a secondary connection that has no primary to belong to; insertDialup
// gives it its own text.
constexpr int kNoPrimary = -21;
// Tested before the numbers are narrowed to int, so a saturated run of digits is refused instead
// of wrapping into a small card or channel.
constexpr std::uint32_t kMaxCardOrChannel = 255;

/// An endpoint in the strict form the page reads: [node digits] letter card '.' channel.
struct StrictEndpoint {
    bool hasNode = false;
    long node = 0;
    char letter = 0;
    std::uint32_t card = 0;
    std::uint32_t channel = 0;
};

// Reads the digits at `pos` and leaves `pos` on the first character after them. With no digit
// there it returns false and leaves both `pos` and `value` alone.
bool readRun(const std::string& t, std::size_t& pos, std::uint32_t& value) {
    const std::size_t start = pos;
    while (pos < t.size() && std::isdigit(static_cast<unsigned char>(t[pos])))
        ++pos;
    if (pos == start) return false;
    // The run is non-empty and all digits, so readDigits has a value to give and the dereference
    // holds. A run too long for 32 bits comes back as the saturation value.
    value = *readDigits(std::string_view(t).substr(start, pos - start));
    return true;
}

/// The local form (no node) when `withNode` is false, else a node number first (an optional sign kept so
/// that a negative node can be named as such).
std::optional<StrictEndpoint> readStrict(const std::string& t, bool withNode) {
    StrictEndpoint e;
    std::size_t pos = 0;
    if (withNode) {
        bool negative = false;
        if (pos < t.size() && t[pos] == '-') {
            negative = true;
            ++pos;
        }
        std::uint32_t node = 0;
        if (!readRun(t, pos, node)) return std::nullopt;
        e.hasNode = true;
        e.node = negative ? -static_cast<long>(node) : static_cast<long>(node);
    }
    // Any letter is accepted here. buildDialup tests the kind afterwards, so that a wrong letter
    // gets a message of its own.
    if (pos >= t.size() || !std::isalpha(static_cast<unsigned char>(t[pos]))) return std::nullopt;
    e.letter = t[pos++];
    if (!readRun(t, pos, e.card)) return std::nullopt;
    if (pos >= t.size() || t[pos] != '.') return std::nullopt;
    ++pos;
    if (!readRun(t, pos, e.channel)) return std::nullopt;
    // The whole text must be used up: "D2.3x" is no endpoint, and neither is "D2.3" followed by a
    // space.
    if (pos != t.size()) return std::nullopt;
    return e;
}

char upper(char c) {
    return static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
}
char lower(char c) {
    return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}
// Accepts either case, because the direction of the origin is taken from the page's Output field
// and not from the typed letter.
bool isKindLetter(char c) {
    const char u = upper(c);
    return u == 'A' || u == 'D' || u == 'P' || u == 'S';
}

// The case of the letter carries the direction: 'a' gives Analog Input, 'A' Analog Output. The
// default branch stands for 'S', so callers must have passed the letter through isKindLetter
// first.
std::string kindName(char letter) {
    const bool output = std::isupper(static_cast<unsigned char>(letter));
    switch (upper(letter)) {
    case 'A':
        return platform::uiText(output ? OLK_TEXT("Messages", "Analog Output")
                                       : OLK_TEXT("Messages", "Analog Input"));
    case 'D':
        return platform::uiText(output ? OLK_TEXT("Messages", "Digital Output")
                                       : OLK_TEXT("Messages", "Digital Input"));
    case 'P':
        return platform::uiText(output ? OLK_TEXT("Messages", "Pulse Output")
                                       : OLK_TEXT("Messages", "Pulse Input"));
    default:
        return platform::uiText(output ? OLK_TEXT("Messages", "Status Output")
                                       : OLK_TEXT("Messages", "Status Input"));
    }
}

/// The interval field in minutes; an error text when it cannot be read.
std::optional<std::uint64_t> readInterval(const std::string& text, std::string& error) {
    if (text.empty()) {
        error = OLK_TEXT("Messages", "The Transmission Interval is empty");
        return std::nullopt;
    }
    // The digits before and after the H are gathered into one number, and the position of the H is
    // kept so that the number can be split again below.
    std::string digits;
    std::size_t hAt = std::string::npos;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == 'h' || c == 'H') {
            if (hAt != std::string::npos) {
                error =
                    OLK_TEXT("Messages", "There is more than one 'H' character in the Transmission Interval");
                return std::nullopt;
            }
            hAt = i;
        } else if (std::isdigit(static_cast<unsigned char>(c))) {
            digits += c;
        } else {
            error = OLK_TEXT(
                "Messages",
                "There is a character in the Transmission Interval that is\nneither a digit nor an 'H'");
            return std::nullopt;
        }
    }
    // A lone "h" has no digits; it counts as 0 and ends in the "is zero" message.
    const std::uint64_t n = digits.empty() ? 0 : *readDigits(digits);
    std::uint64_t minutes = n;
    if (hAt != std::string::npos) {
        // The characters after the H say how many digits are minutes. The cap keeps `scale` at
        // 10^10 or less, which fits 64 bits, where the 30 places that a full field could hold
        // would overflow it.
        const std::size_t places = std::min(text.size() - hAt - 1, kMaxPlacesAfterH);
        std::uint64_t scale = 1;
        for (std::size_t i = 0; i < places; ++i)
            scale *= 10;
        // "1h30" gives n = 130 and scale = 100, so 1 * 60 + 30 = 90 minutes. "2h" has no places,
        // so scale stays 1 and the result is 120; "h45" gives 45. Minutes above 59 are accepted:
        // "1h90" is 150.
        minutes = n / scale * kMinutesPerHour + n % scale;
        if (minutes > kMaxIntervalMinutes) {
            error = OLK_TEXT("Messages", "The Transmission Interval is too great");
            return std::nullopt;
        }
    }
    if (minutes == 0) {
        error = OLK_TEXT("Messages", "The Transmission Interval is zero");
        return std::nullopt;
    }
    return minutes;
}

// The result carries a fresh entry, so whatever had been filled in before the failure is dropped.
// A caller must look at `error` before using `entry`.
DialupBuild failed(std::string text) {
    DialupBuild b;
    b.error = std::move(text);
    return b;
}

} // namespace

// The order of the checks decides which message the user sees when several fields are wrong:
// origin, destination, the pair of kinds, pulse rate, interval, then state change. Fields that
// don't apply to the chosen kind of connection are not read, so leftover text in them does no
// harm.
DialupBuild buildDialup(const DialupFields& f, bool leasedLine) {
    const auto local = readStrict(f.local.substr(0, kFieldLength), false);
    if (!local) return failed(OLK_TEXT("Messages", "Invalid Origin Endpoint"));
    if (!isKindLetter(local->letter)) return failed(OLK_TEXT("Messages", "Invalid Origin Endpoint Letter"));
    if (local->channel == 0) return failed(OLK_TEXT("Messages", "Origin Endpoint Channel Number is zero"));
    // A card or channel beyond any a node can have is no endpoint; said so rather than "invalid in some way".
    if (local->card > kMaxCardOrChannel || local->channel > kMaxCardOrChannel)
        return failed(OLK_TEXT("Messages", "Invalid Origin Endpoint"));

    const std::string remoteText = f.remote.substr(0, kFieldLength);
    const auto remote = readStrict(remoteText, true);
    if (!remote) {
        // Reading the text again without a node tells a forgotten node number ("D2.3") from text
        // that is no endpoint at all.
        if (readStrict(remoteText, false))
            return failed(OLK_TEXT("Messages", "Destination Endpoint does not include the Node Number"));
        return failed(OLK_TEXT("Messages", "Invalid Destination Endpoint"));
    }
    // The sign was kept by readStrict for these tests: "-5D2.3" is reported as less than zero, and
    // "-0D2.3" as zero.
    if (remote->node == 0) return failed(OLK_TEXT("Messages", "Destination Node is zero"));
    if (remote->node < 0) return failed(OLK_TEXT("Messages", "Destination Node is less than zero"));
    if (remote->node > kMaxDestinationNode)
        return failed(OLK_TEXT("Messages", "Destination Node is greater than 254"));
    if (!isKindLetter(remote->letter))
        return failed(OLK_TEXT("Messages", "Invalid Destination Endpoint Letter"));
    if (remote->channel == 0)
        return failed(OLK_TEXT("Messages", "Destination Endpoint Channel Number is zero"));
    if (remote->card > kMaxCardOrChannel || remote->channel > kMaxCardOrChannel)
        return failed(OLK_TEXT("Messages", "Invalid Destination Endpoint"));

    // The Output field overrides the case the user typed: "D2.3" with Output off becomes 'd', an
    // input. The destination is always taken as an output, hence upper case.
    const char from = f.output ? upper(local->letter) : lower(local->letter);
    const char to = upper(remote->letter);
    // A secondary connection has no telephone number of its own and gets 0, even on a leased line,
    // since that test comes first. A primary one gets the leased line number or the page that is
    // showing.
    const int number = f.secondary ? 0 : leasedLine ? nodeconf::kLeasedLineNumber : f.numberPage;
    DialupBuild b;
    nodeconf::makeDialup(b.entry, from, static_cast<int>(local->card), static_cast<int>(local->channel),
                         number, static_cast<int>(remote->node), to, static_cast<int>(remote->card),
                         static_cast<int>(remote->channel));
    if (f.secondary) nodeconf::setDialSecondary(b.entry);

    // The status tests come before the general kind test, which would let 'S' to 'S' through as
    // equal kinds. A status input ('s') is still allowed as an origin.
    if (from == 'S')
        return failed(
            OLK_TEXT("Messages", "Can not connect from a Status Output, as there\n is no such thing"));
    if (to == 'S')
        return failed(
            OLK_TEXT("Messages", "Can not connect to a Status Output, as there\n is no such thing"));
    const bool pulseToAnalog = upper(from) == 'P' && to == 'A';
    // Kinds must match, with two exceptions: pulse to analog, and status input to digital output.
    // So 'd' to 'D' and 's' to 'D' pass, while 'd' to 'A' is refused with both kinds named.
    if (upper(from) != to && !pulseToAnalog && !(from == 's' && to == 'D'))
        return failed(platform::filledText(OLK_TEXT("Messages", "Cannot connect %1 to %2"),
                                           {kindName(from), kindName(to)}));

    // Only this pairing needs a rate; for the others the pulse rate field is not looked at.
    if (pulseToAnalog) {
        const std::string rateText = f.pulseRate.substr(0, kFieldLength);
        if (rateText.empty()) return failed(OLK_TEXT("Messages", "The Maximum Pulse-Rate is empty"));
        const auto rate = readDigits(rateText);
        if (!rate) return failed(OLK_TEXT("Messages", "There is a non-digit in the Maximum Pulse-Rate"));
        if (*rate == 0) return failed(OLK_TEXT("Messages", "The Maximum Pulse-Rate must not be zero"));
        // An overlong number has saturated at 4294967295, so it is refused here too, and that is
        // the figure shown in the message.
        if (*rate > kMaxPulseRate)
            return failed(platform::filledText(
                OLK_TEXT("Messages", "The Maximum Pulse-Rate of %1 exceeds the maximum of 6000"),
                {std::to_string(*rate)}));
        nodeconf::setDialPulseRate(b.entry, static_cast<long>(*rate), f.offset4mA);
    }

    bool hasInterval = false;
    // A secondary connection takes neither an interval nor a state-change condition, so both
    // blocks are skipped for it whatever the fields hold.
    if (!f.secondary && f.onInterval) {
        std::string error;
        const auto minutes = readInterval(f.interval.substr(0, kFieldLength), error);
        if (!minutes) return failed(error);
        // Beyond 65535 minutes (typed without an H) the setter marks the entry invalid.
        nodeconf::setDialInterval(b.entry, static_cast<long>(std::min<std::uint64_t>(*minutes, 0x7FFFFFFF)));
        hasInterval = true;
    }

    bool hasStateChange = false;
    // Pulse to analog has no state-change condition, which leaves the interval as its only
    // possible trigger; the message further down differs for that reason.
    if (!f.secondary && !pulseToAnalog && f.onStateChange) {
        const char kind = upper(from);
        // A status or digital value is either on or off, so any change counts and the threshold
        // field is not read.
        if (kind == 'S' || kind == 'D') {
            nodeconf::setDialDigitalStateChange(b.entry);
        } else {
            const std::string text = f.threshold.substr(0, kFieldLength);
            if (text.empty())
                return failed(OLK_TEXT("Messages", "The Transmission State-Change Threshhold is empty"));
            const auto value = readDigits(text);
            if (!value)
                return failed(
                    OLK_TEXT("Messages", "The Transmission State-Change Threshhold contains non-digits."));
            if (*value == 0)
                return failed(
                    OLK_TEXT("Messages", "The Transmission State-Change Threshhold must be non-zero"));
            // The upper limit of 99 holds for analog thresholds, which are percentages. A pulse
            // threshold has no such limit here.
            if (kind == 'A' && *value > kMaxAnalogThreshold)
                return failed(
                    OLK_TEXT("Messages", "The Transmission State-Change Threshhold must be lower than 100%"));
            if (kind == 'A')
                nodeconf::setDialAnalogStateChange(b.entry, static_cast<long>(*value));
            else
                nodeconf::setDialPulseStateChange(b.entry, static_cast<long>(*value));
        }
        hasStateChange = true;
    }

    // A primary connection needs at least one condition that makes it transmit. This has to come
    // after both blocks above, since they set the two flags.
    if (!f.secondary && !hasStateChange && !hasInterval)
        return failed(
            pulseToAnalog
                ? OLK_TEXT("Messages", "The Connection does not have an Interval associated with it.")
                : OLK_TEXT(
                      "Messages",
                      "The Connection has neither Interval nor State-Change conditions associated with it."));
    // The last net, for anything the entry's setters have marked invalid, such as a plain "70000"
    // in the interval field, which readInterval lets through because it has no H.
    if (!nodeconf::isDialValid(b.entry))
        return failed(
            OLK_TEXT("Messages", "The Connection is invalid in some way,\n but OLKMGR can not tell what."));
    return b;
}

// Zero or a positive result from the list counts as success and leaves `code` at 0 with an empty
// `error`. A negative result is passed on unchanged, with a text for the three codes handled here
// and the general error text for the rest.
DialupInsert insertDialup(const nodeconf::DialupConnection& entry, nodeconf::DialupList& list) {
    DialupInsert r;
    const int result = list.addDialup(entry);
    if (result >= 0) return r;
    r.code = result;
    switch (result) {
    case kNoPrimary:
        r.error =
            OLK_TEXT("Messages",
                     "There is no Primary Connection with which to associate the new Secondary Connection");
        break;
    case -11:
        r.error = platform::filledText(OLK_TEXT("Messages",
                                                "Unable to add the Dialup Connection.\nThe table "
                                                "already contains the maximum of %1 Dialup Connections"),
                                       {std::to_string(nodeconf::kMaxDialups)});
        break;
    case -8:
        r.error =
            OLK_TEXT("Messages", "The Connection is invalid in some way,\n but OLKMGR can not tell what.");
        break;
    default:
        r.error = nodeconf::errorText(result);
        break;
    }
    return r;
}

// Every field is written in every case, so that nothing of the previously picked row is left for
// the next buildDialup to read.
void dialupRowPick(const nodeconf::DialupConnection& e, DialupFields& f) {
    const bool valid = nodeconf::isDialValid(e);
    if (valid) {
        f.secondary = nodeconf::isDialSecondary(e);
        // The reverse of buildDialup: the case of the stored letter gives back the Output field.
        f.output = std::isupper(static_cast<unsigned char>(e.dialOriginType)) != 0;
        f.local = nodeconf::formatEndpoint(e.dialOriginType, e.dialOriginCard, e.dialOriginChannel);
        f.remote = nodeconf::formatEndpoint(
            nodeconf::Endpoint{e.dialDestNode, e.dialDestType, e.dialDestCard, e.dialDestChannel});
    } else {
        f.secondary = false;
        f.output = false;
        f.local.clear();
        f.remote.clear();
    }
    if (valid && nodeconf::hasDialPulseRate(e)) {
        f.pulseRate = std::to_string(e.dialPulseRate);
        f.offset4mA = nodeconf::hasDialOffset4mA(e);
    } else {
        f.pulseRate.clear();
        f.offset4mA = false;
    }
    // A secondary entry holds 0 here, which is no page; the clamp turns it into page 1. A number
    // above the last page gives the last page.
    f.numberPage = valid ? std::clamp<int>(e.dialNumber, 1, nodeconf::kDialupNumberCount) : 1;
    // An interval of 0 stands for no interval, in keeping with buildDialup, which refuses a typed
    // zero.
    f.onInterval = valid && e.dialInterval != 0;
    f.interval = f.onInterval ? dialupIntervalText(e.dialInterval) : std::string();
    f.onStateChange = valid && nodeconf::hasDialStateChange(e);
    // A digital or status condition has no threshold, so its 0 is shown as an empty field instead
    // of "0".
    f.threshold = f.onStateChange && e.dialThreshold != 0 ? std::to_string(e.dialThreshold) : std::string();
}

std::optional<DialupTreePick> dialupTreePick(std::uint32_t itemData) {
    const auto item = decodeModuleItem(itemData);
    // A group is turned down because its `channel` is a count of channels, not the number of one.
    if (!item || item->kind != ModuleItem::Kind::Endpoint) return std::nullopt;
    return DialupTreePick{nodeconf::formatEndpoint(item->letter, item->card, item->channel),
                          !item->isInput()};
}

// The text can be read back by readInterval with the same result: 45 gives "45", 120 gives "2h"
// and 65 gives "1h05".
std::string dialupIntervalText(int minutes) {
    char buffer[32];
    if (minutes < kMinutesPerHour)
        std::snprintf(buffer, sizeof buffer, "%d", minutes);
    else if (minutes % kMinutesPerHour == 0)
        std::snprintf(buffer, sizeof buffer, "%dh", minutes / kMinutesPerHour);
    else
        std::snprintf(buffer, sizeof buffer, "%dh%02d", minutes / kMinutesPerHour, minutes % kMinutesPerHour);
    return buffer;
}

// Relies on the list keeping secondary connections directly after their primary, so a look at the
// next row is enough. With the rows primary, secondary, primary, row 0 is held back while rows 1
// and 2 can go.
bool dialupRemovable(const nodeconf::DialupList& list, int row) {
    if (row < 0 || row >= list.count()) return false;
    nodeconf::DialupConnection here, next;
    // A row that cannot be read may still be removed; a row outside the list may not.
    if (list.dialupAt(row, here) < 0) return true;
    if (nodeconf::isDialSecondary(here)) return true;
    return !(row + 1 < list.count() && list.dialupAt(row + 1, next) >= 0 && nodeconf::isDialSecondary(next));
}

} // namespace olk::rules
