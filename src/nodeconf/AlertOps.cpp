/*
 * Builds, reads and converts AlertEntry records, and maps condition codes to list symbols and
 * texts. A record is filled in order: setAlertPoint first, because both kinds of condition setter
 * look at the stored point letter, then one condition setter, then setAlertPages. Each setter
 * checks all its arguments before it writes, so a refused call leaves the record as it was. The
 * four lookups share one table, and the getters turn the stored "none" value into -1.
 */
#include "nodeconf/AlertOps.h"

#include <array>

#include "platform/UiText.h"

namespace olk::nodeconf {

namespace {

struct ConditionRow {
    int code;
    char symbol;
    std::string_view text;
};

// The one source for both directions of lookup. The searches take the first match, so codes,
// symbols and texts must each stay unique here, or a condition would not come back as itself.
constexpr std::array<ConditionRow, 8> kConditions{{
    {AlertChangesState, '*', OLK_TEXT("Messages", "changes state")},
    {AlertTurnsOn, '1', OLK_TEXT("Messages", "turns ON")},
    {AlertTurnsOff, '0', OLK_TEXT("Messages", "turns OFF")},
    {AlertChangesBy, '#', OLK_TEXT("Messages", "changes by")},
    {AlertIncreasesBy, '+', OLK_TEXT("Messages", "increases by")},
    {AlertDecreasesBy, '-', OLK_TEXT("Messages", "decreases by")},
    {AlertGoesOver, '>', OLK_TEXT("Messages", "goes over")},
    {AlertGoesUnder, '<', OLK_TEXT("Messages", "goes under")},
}};

// Only ASCII letters change, whatever the locale; other characters pass through.
char upper(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

// 0xFFFF means "none", so a real amount stops one short of it.
bool inValueRange(int v) {
    return v >= 0 && v < kAlertNoValue;
}

// The shifts work on int, so the cast must drop the upper bits: 0x1234 gives 0x123412, cut to
// 0x3412.
std::uint16_t swap16(std::uint16_t v) {
    return static_cast<std::uint16_t>((v >> 8) | (v << 8));
}

// The result is an int so that 0..65534 and -1 all fit without overlap.
int noneAsMinusOne(std::uint16_t v) {
    return v == kAlertNoValue ? -1 : v;
}

} // namespace

int setAlertPoint(AlertEntry& entry, char letter, int card, int channel) {
    if (card < 0 || card > 255) return -2;
    if (channel < 1 || channel > 255) return -3;
    // The letter is not checked here; a wrong one shows up only when a condition setter returns
    // -1.
    entry.pointType = letter;
    entry.pointCard = static_cast<std::uint8_t>(card);
    entry.pointChannel = static_cast<std::uint8_t>(channel);
    return 0;
}

int setDigitalCondition(AlertEntry& entry, int condition) {
    const char l = upper(entry.pointType);
    if (l != 'D' && l != 'S') return -1;
    if (condition != AlertTurnsOn && condition != AlertTurnsOff && condition != AlertChangesState) return -2;
    entry.condition = static_cast<std::uint8_t>(condition);
    // Limit, hysteresis and unit are all overwritten, so nothing of an earlier analog condition
    // stays in the record.
    entry.limit = kAlertNoValue;
    entry.hysteresis = kAlertNoValue;
    entry.unit = AlertUnitNone;
    return 0;
}

int setAnalogCondition(AlertEntry& entry, int condition, int value, int unit) {
    if (upper(entry.pointType) != 'A') return -1;
    if (condition != AlertChangesBy && condition != AlertIncreasesBy && condition != AlertDecreasesBy)
        return -2;
    // 65535 is refused as well as negative amounts: stored, it would read back as "none".
    if (!inValueRange(value)) return -4;
    if (unit < AlertUnitNone || unit > AlertUnitRaw) return -6;
    entry.condition = static_cast<std::uint8_t>(condition);
    entry.limit = static_cast<std::uint16_t>(value);
    // These conditions compare with a change, not a level, and carry no hysteresis; an earlier one
    // is wiped.
    entry.hysteresis = kAlertNoValue;
    entry.unit = static_cast<std::uint8_t>(unit);
    return 0;
}

int setAnalogCondition(AlertEntry& entry, int condition, int value, int hysteresis, int unit) {
    if (upper(entry.pointType) != 'A') return -1;
    // The two overloads accept separate sets of codes: "goes over" given to the four-argument form
    // returns -2, as "changes by" does here.
    if (condition != AlertGoesOver && condition != AlertGoesUnder) return -2;
    if (!inValueRange(value)) return -4;
    if (!inValueRange(hysteresis)) return -5;
    if (unit < AlertUnitNone || unit > AlertUnitRaw) return -6;
    entry.condition = static_cast<std::uint8_t>(condition);
    entry.limit = static_cast<std::uint16_t>(value);
    entry.hysteresis = static_cast<std::uint16_t>(hysteresis);
    entry.unit = static_cast<std::uint8_t>(unit);
    return 0;
}

int setAlertPages(AlertEntry& entry, int messagePage, int numberPage) {
    if (messagePage < 1 || messagePage > 32 || numberPage < 1 || numberPage > 32) return -1;
    entry.messagePage = static_cast<std::uint8_t>(messagePage);
    entry.numberPage = static_cast<std::uint8_t>(numberPage);
    return 0;
}

char alertPointType(const AlertEntry& entry) {
    return entry.pointType;
}
int alertPointCard(const AlertEntry& entry) {
    return entry.pointCard;
}
int alertPointChannel(const AlertEntry& entry) {
    return entry.pointChannel;
}
int alertCondition(const AlertEntry& entry) {
    return entry.condition;
}
int alertLimit(const AlertEntry& entry) {
    return noneAsMinusOne(entry.limit);
}
int alertHysteresis(const AlertEntry& entry) {
    return noneAsMinusOne(entry.hysteresis);
}
int alertUnit(const AlertEntry& entry) {
    return entry.unit;
}
int alertMessagePage(const AlertEntry& entry) {
    return entry.messagePage;
}
int alertNumberPage(const AlertEntry& entry) {
    return entry.numberPage;
}

char alertSymbol(int condition) {
    for (const auto& row : kConditions)
        if (row.code == condition) return row.symbol;
    return '?';
}

int alertConditionOfSymbol(char symbol) {
    for (const auto& row : kConditions)
        if (row.symbol == symbol) return row.code;
    return -1;
}

std::string_view alertConditionText(int condition) {
    for (const auto& row : kConditions)
        if (row.code == condition) return row.text;
    return {};
}

int alertConditionOfText(std::string_view text) {
    // The match is exact, including case, and is made against the text in the table.
    for (const auto& row : kConditions)
        if (row.text == text) return row.code;
    return -1;
}

// Works on a copy and leaves the argument alone. Swapping twice restores the record, which is why
// one function serves both directions. The "none" value 0xFFFF reads the same either way; the
// single-byte fields need no swap.
AlertEntry toNodeOrder(const AlertEntry& entry) {
    AlertEntry out = entry;
    out.limit = swap16(entry.limit);
    out.hysteresis = swap16(entry.hysteresis);
    out.reserved1[0] = swap16(entry.reserved1[0]);
    out.reserved1[1] = swap16(entry.reserved1[1]);
    return out;
}

} // namespace olk::nodeconf
