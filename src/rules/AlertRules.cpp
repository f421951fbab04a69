/*
 * Converts between the alert fields of the page and stored alert entries. addAlert checks the
 * fields step by step, builds one entry and appends it only after every check has passed, so a
 * refusal leaves the list without a new alert. Its error codes go to alertErrorText for the
 * wording. alertTreePick and alertRowPick work the other way, turning a tree item or a stored
 * alert into field texts that addAlert can read again.
 */
#include "rules/AlertRules.h"

#include <cctype>

#include "nodeconf/AlertOps.h"
#include "nodeconf/Endpoint.h"
#include "nodeconf/FieldParsing.h"
#include "nodeconf/NodeConfig.h"
#include "platform/UiText.h"
#include "rules/ModuleItem.h"

namespace olk::rules {

namespace {

// Add reads no more of the endpoint and of the two values than this.
constexpr std::size_t kEndpointLength = 47;
constexpr std::size_t kValueLength = 31;

// Codes of this page alone. alertErrorText must have a case for each, since its default hands the
// code to nodeconf::errorText.
constexpr nodeconf::ErrorCode kNoCondition = -11;
constexpr nodeconf::ErrorCode kNotAnalog = -12;
constexpr nodeconf::ErrorCode kBadPage = -13;

struct UnitChoice {
    const char* text;
    nodeconf::AlertUnit unit;
};
// The order matters: alertRowPick takes entry unit - 1 for stored units 1 to 3, while addAlert
// searches by text. The texts must match the field's choices exactly.
constexpr UnitChoice kUnits[] = {
    {"mA", nodeconf::AlertUnit::Milliamps},
    {"V", nodeconf::AlertUnit::Volts},
    {"% FSD", nodeconf::AlertUnit::Percent},
    {"/4096", nodeconf::AlertUnit::Raw},
};

// The cast keeps a negative char from reaching toupper, where it would be undefined behaviour.
char upper(char c) {
    return static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
}
char lower(char c) {
    return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

} // namespace

nodeconf::ErrorCode addAlert(const AlertFields& f, nodeconf::AlertList& list) {
    nodeconf::Endpoint point;
    if (nodeconf::parseEndpoint(f.endpoint.substr(0, kEndpointLength), point, nullptr) < 0)
        return nodeconf::kAlertEndpointInvalid;
    // A node of -1 means that the text named none; an alert point may not name one.
    if (point.node != -1) return nodeconf::kAlertEndpointHasNode;
    // The direction overrides the case in which the letter was typed, as lower case marks an input
    // and upper case an output. "A" with "Input" is therefore stored as 'a'.
    if (f.direction == "Input")
        point.letter = lower(point.letter);
    else if (f.direction == "Output")
        point.letter = upper(point.letter);
    else
        return nodeconf::kAlertEndpointInvalid;

    nodeconf::AlertEntry alert;
    if (nodeconf::setAlertPoint(alert, point.letter, point.card, point.channel) < 0)
        return nodeconf::kAlertEndpointInvalid;
    const char kind = upper(point.letter);
    // Digital and Status points share the digital conditions and take no limit, so the analog
    // fields are not read for them.
    if (kind == 'D' || kind == 'S') {
        const int condition = nodeconf::alertConditionOfText(f.digitalCondition);
        if (condition < 0 || nodeconf::setDigitalCondition(alert, condition) < 0) return kNoCondition;
    } else if (kind != 'A') {
        return kNotAnalog;
    } else {
        // A negative condition is not refused here: it leads to direction None, and
        // setAnalogCondition decides after the unit and limits have been checked. A bad limit is
        // thus reported before a bad condition.
        const int condition = nodeconf::alertConditionOfText(f.analogCondition);
        nodeconf::AlertUnit unit{};
        bool unitKnown = false;
        for (const UnitChoice& u : kUnits)
            if (f.unit == u.text) {
                unit = u.unit;
                unitKnown = true;
            }
        if (!unitKnown) return nodeconf::kLimitInvalid;
        const nodeconf::LimitDirection direction =
            condition == nodeconf::AlertGoesOver    ? nodeconf::LimitDirection::Over
            : condition == nodeconf::AlertGoesUnder ? nodeconf::LimitDirection::Under
                                                    : nodeconf::LimitDirection::None;
        // Filled in by checkAlertLimits. The texts are cut to kValueLength first, and any nonzero
        // code ends the Add.
        std::int32_t limit = 0, hysteresis = -1;
        if (const nodeconf::ErrorCode code = nodeconf::checkAlertLimits(f.limit.substr(0, kValueLength),
                                                                        f.hysteresis.substr(0, kValueLength),
                                                                        unit, direction, limit, hysteresis))
            return code;
        const int unitNumber = static_cast<int>(unit);
        // Only the over and under conditions carry a hysteresis; for the others the overload
        // without one is called.
        const int stored =
            direction == nodeconf::LimitDirection::None
                ? nodeconf::setAnalogCondition(alert, condition, limit, unitNumber)
                : nodeconf::setAnalogCondition(alert, condition, limit, hysteresis, unitNumber);
        if (stored < 0) return kNoCondition;
    }
    if (nodeconf::setAlertPages(alert, f.messagePage, f.numberPage) < 0) return kBadPage;
    const nodeconf::ErrorCode added = list.addAlert(alert);
    // A result of zero or more from the list is flattened to 0, so callers can treat any nonzero
    // value as a failure.
    return added < 0 ? added : 0;
}

std::string alertErrorText(nodeconf::ErrorCode code) {
    switch (code) {
    case kNoCondition:
        return OLK_TEXT("Messages", "No condition is selected for the Alert");
    case kNotAnalog:
        return OLK_TEXT(
            "Messages",
            "Alerts can be set on Digital, Analog and Status points only:\na Pulse point can not have an "
            "Alert");
    case kBadPage:
        return OLK_TEXT("Messages",
                        "The Message Number and the Telephone Number of an Alert\nmust each be from 1 to 32");
    default:
        return nodeconf::errorText(code);
    }
}

std::optional<AlertTreePick> alertTreePick(std::uint32_t itemData) {
    const auto item = decodeModuleItem(itemData);
    // Only single endpoints can carry an alert, so a group or card gives no pick.
    if (!item || item->kind != ModuleItem::Kind::Endpoint) return std::nullopt;
    return AlertTreePick{nodeconf::formatEndpoint(item->letter, item->card, item->channel), !item->isInput()};
}

void alertRowPick(const nodeconf::AlertEntry& a, AlertFields& f) {
    const char letter = nodeconf::alertPointType(a);
    // The case of the stored letter gives back the direction, the reverse of what addAlert does.
    f.direction = std::isupper(static_cast<unsigned char>(letter)) ? "Output" : "Input";
    f.endpoint =
        nodeconf::formatEndpoint(letter, nodeconf::alertPointCard(a), nodeconf::alertPointChannel(a));
    const int condition = nodeconf::alertCondition(a);
    const std::string_view text = nodeconf::alertConditionText(condition);
    // Only the field of the matching kind is written; the other condition field keeps its earlier
    // choice.
    if (condition == nodeconf::AlertTurnsOn || condition == nodeconf::AlertTurnsOff ||
        condition == nodeconf::AlertChangesState)
        f.digitalCondition = text;
    else if (!text.empty())
        f.analogCondition = text;
    const int unit = nodeconf::alertUnit(a);
    // Units 1 to 3 index kUnits and are held in hundredths; any other number shows as "/4096" with
    // its value undivided.
    f.unit = unit >= 1 && unit <= 3 ? kUnits[unit - 1].text : "/4096";
    const bool hundredths = unit >= 1 && unit <= 3;
    // -1 stands for a value the alert does not have, and the field then stays as it was.
    if (nodeconf::alertLimit(a) != -1)
        f.limit = alertValueText(std::to_string(nodeconf::alertLimit(a)), hundredths);
    if (nodeconf::alertHysteresis(a) != -1)
        f.hysteresis = alertValueText(std::to_string(nodeconf::alertHysteresis(a)), hundredths);
    f.messagePage = nodeconf::alertMessagePage(a);
    f.numberPage = nodeconf::alertNumberPage(a);
}

std::string alertValueText(std::string_view stored, bool hundredths) {
    if (stored.empty() || !hundredths) return std::string(stored);
    std::string digits(stored);
    const bool negative = digits.front() == '-';
    if (negative) digits.erase(0, 1);
    // At least three digits are needed so that one stands before the point: "5" becomes "005" and
    // then "0.05". The sign is set aside first, or "-5" would be padded to "0-5"; it ends as
    // "-0.05".
    while (digits.size() < 3)
        digits.insert(digits.begin(), '0');
    digits.insert(digits.size() - 2, 1, '.');
    return negative ? "-" + digits : digits;
}

} // namespace olk::rules
