/*
 * Turns the Routing page's field texts into a route entry and appends it to the list, puts the
 * outcome into words, and takes a list row apart again into field values. addRoute stops at the
 * first check that fails, so at most one of the two codes in its result is nonzero, and
 * routeErrorText picks its second line by that code. routeRowPick goes the other way, for rows
 * with a single destination. Nothing is kept between calls.
 */
#include "rules/RoutingRules.h"

#include <algorithm>
#include <cstdio>

#include "nodeconf/NodeConfig.h"
#include "nodeconf/RouteOps.h"
#include "platform/UiText.h"

namespace olk::rules {

namespace {

// Add reads no more of the Destination field than this; more than kMaxDigits of it is refused.
constexpr std::size_t kFieldLength = 39;
// Five digits hold the number to 99999 at most, so leadingNumber cannot overflow a long before the
// range checks run.
constexpr std::size_t kMaxDigits = 5;
constexpr long kMaxDestination = 254;
constexpr long kMaxRoutingValue = 255;
constexpr int kFirstNumberPage = 1;
constexpr int kLastNumberPage = nodeconf::kDialupNumberCount;

constexpr int kDestinationTooLong = -1;
constexpr int kDestinationEmpty = -2;
constexpr int kRepeaterTooLong = -5;
constexpr int kRepeaterEmpty = -6;
constexpr int kDestinationTooGreat = -10;
constexpr int kRoutingValueTooGreat = -12;
// The same number as kListRefused: only the field that holds it, buildCode or listCode, tells the
// two apart.
constexpr int kNoTelephoneNumber = -51;
constexpr int kListRefused = -51;

/// The decimal number at the start of a field (a digits-only edit holds nothing else).
long leadingNumber(const std::string& text) {
    long value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') break;
        value = value * 10 + (c - '0');
    }
    return value;
}

} // namespace

RouteAddResult addRoute(const RouteFields& f, nodeconf::RoutingList& list) {
    RouteAddResult result;
    const std::string destination = f.destination.substr(0, kFieldLength);
    // The length counts characters, not value: "000254" is refused although 254 is in range.
    if (destination.size() > kMaxDigits) {
        result.buildCode = kDestinationTooLong;
        return result;
    }
    if (destination.empty()) {
        result.buildCode = kDestinationEmpty;
        return result;
    }
    const long dest = leadingNumber(destination);
    long value = 0;
    if (f.telephone) {
        // A leased line has no number to choose and passes 0, which is why the check for a missing
        // number below exempts it.
        value = f.leasedLine ? 0 : f.numberPage;
    } else {
        const std::string repeater = f.repeater.substr(0, kFieldLength);
        if (repeater.size() > kMaxDigits) {
            result.buildCode = kRepeaterTooLong;
            return result;
        }
        if (repeater.empty()) {
            result.buildCode = kRepeaterEmpty;
            return result;
        }
        value = leadingNumber(repeater);
    }
    // Ranges are checked after both fields' lengths, so destination 300 with an empty repeater
    // gives -6, not -10.
    if (dest > kMaxDestination) {
        result.buildCode = kDestinationTooGreat;
        return result;
    }
    if (value > kMaxRoutingValue) {
        result.buildCode = kRoutingValueTooGreat;
        return result;
    }
    if (f.telephone && value == 0 && !f.leasedLine) {
        result.buildCode = kNoTelephoneNumber;
        return result;
    }
    nodeconf::RouteEntry entry = 0;
    if (f.telephone)
        nodeconf::makeLineRoute(entry, static_cast<int>(dest), static_cast<int>(value));
    else
        nodeconf::makeRadioRoute(entry, static_cast<int>(dest), static_cast<int>(value));
    if (list.count() >= nodeconf::kMaxRoutes) {
        result.listCode = kListRefused;
        return result;
    }
    result.listCode = list.addRoute(entry);
    return result;
}

std::string routeErrorText(const RouteAddResult& r) {
    char buffer[96];
    // The looked-up text is the format itself, so it has to keep both %d in this order. Output
    // past 95 characters is cut.
    std::snprintf(
        buffer, sizeof buffer,
        platform::uiText(OLK_TEXT("Messages", "Error %d %d on parsing Routing Instruction")).c_str(),
        r.buildCode, r.listCode);
    // The codes alone say nothing to the user: the second line says what is wrong.
    const char* reason = nullptr;
    // The list's code is looked at only when no build code matches. If neither matches, reason
    // stays null and the first line is returned alone.
    switch (r.buildCode) {
    case kDestinationTooLong:
        reason = OLK_TEXT("Messages", "The Destination has more than 5 digits.");
        break;
    case kDestinationEmpty:
        reason = OLK_TEXT("Messages", "The Destination is empty.");
        break;
    case kRepeaterTooLong:
        reason = OLK_TEXT("Messages", "The Repeater has more than 5 digits.");
        break;
    case kRepeaterEmpty:
        reason = OLK_TEXT("Messages", "The Repeater is empty.");
        break;
    case kDestinationTooGreat:
        reason = OLK_TEXT("Messages", "The Destination is greater than 254.");
        break;
    case kRoutingValueTooGreat:
        reason = OLK_TEXT("Messages", "The Repeater is greater than 255.");
        break;
    case kNoTelephoneNumber:
        reason = OLK_TEXT("Messages", "No Telephone Number is chosen.");
        break;
    default:
        if (r.listCode == kListRefused)
            reason = OLK_TEXT("Messages", "The Routing Table is full, or the row cannot go there.");
        break;
    }
    return reason ? std::string(buffer) + "\n" + platform::uiText(reason) : std::string(buffer);
}

std::optional<RoutePick> routeRowPick(nodeconf::RouteEntry entry) {
    // A range such as 10 to 20 has no single number to put in the Destination field.
    if (nodeconf::routeDestNode(entry) != nodeconf::routeLastNode(entry)) return std::nullopt;
    RoutePick pick;
    pick.destination = static_cast<int>(nodeconf::routeDestNode(entry));
    pick.telephone = nodeconf::isLineRoute(entry);
    pick.value = static_cast<int>(nodeconf::routeVia(entry));
    // A value of 0, which addRoute passes for a leased line, becomes page 1. A repeater is left as
    // it is.
    if (pick.telephone) pick.value = std::clamp(pick.value, kFirstNumberPage, kLastNumberPage);
    return pick;
}

} // namespace olk::rules
