/*
 * Holds alerts as rows of tab-separated text and turns them back into AlertEntry records on
 * demand. addAlert passes an entry through formatRow and appends the text; alertAt splits a row,
 * checks its fields in a fixed order and rebuilds the entry with the AlertOps setters: point
 * first, then condition, then pages. unitText serves both directions, so the units written are the
 * units recognised. The methods that move and remove rows work on the selected index and leave the
 * text alone.
 */
#include "nodeconf/AlertList.h"

#include <charconv>
#include <string>
#include <vector>

#include "nodeconf/AlertOps.h"

namespace olk::nodeconf {
namespace {

// The longest text unitText gives has 5 characters ("/4096"), so this bound only separates an
// overlong field (-21) from a short unknown one (-22).
constexpr std::size_t kMaxUnitText = 10;

// A whole field as a signed decimal number; false for anything else (empty, signs only, extra text).
bool readInt(const std::string& text, long& value) {
    const char* first = text.data();
    const char* last = text.data() + text.size();
    // from_chars accepts a minus sign but no plus sign, so a leading plus is stepped over: "+12"
    // reads as 12.
    if (first != last && *first == '+') ++first;
    const auto [end, ec] = std::from_chars(first, last, value);
    // Nothing an alert holds comes near this bound; it keeps the later int conversions exact.
    constexpr long kLargest = 1'000'000'000;
    return ec == std::errc() && end == last && first != last && value >= -kLargest && value <= kLargest;
}

} // namespace

std::string AlertList::unitText(int unit) {
    switch (unit) {
    case AlertUnitMilliamps:
        return "mA";
    case AlertUnitVolts:
        return "V";
    case AlertUnitPercent:
        return "%";
    // Raw readings get a text of their own so that the unit survives a round trip through the row.
    case AlertUnitRaw:
        return "/4096";
    default:
        return "";
    }
}

std::string AlertList::formatRow(const AlertEntry& e) {
    const int limit = alertLimit(e);
    const int hysteresis = alertHysteresis(e);
    // A hysteresis is written only beside a limit, because alertAt refuses a row that has the mark
    // without one (-15). Analog point A, card 2, channel 5, over 1200 mA with hysteresis 50, pages
    // 3 and 4 gives the fields A, 2., 5, >, 1200, mA, |, 50, 3, !, 4.
    const bool showHysteresis = limit >= 0 && hysteresis >= 0;
    std::string text;
    text += e.pointType != 0 ? e.pointType : '?';
    text += '\t' + std::to_string(e.pointCard) + ".";
    text += '\t' + std::to_string(e.pointChannel);
    // The tab goes in by itself: adding it to the symbol would sum two chars as integers.
    text += '\t';
    text += alertSymbol(e.condition);
    text += '\t' + (limit >= 0 ? std::to_string(limit) : std::string());
    text += '\t' + unitText(e.unit);
    text += showHysteresis ? "\t|" : "\t";
    text += '\t' + (showHysteresis ? std::to_string(hysteresis) : std::string());
    text += '\t' + std::to_string(e.messagePage);
    text += "\t!";
    text += '\t' + std::to_string(e.numberPage);
    return text;
}

ErrorCode AlertList::addAlert(const AlertEntry& entry) {
    if (count() >= maxRows_) return withIndex(kAlertListFull, maxRows_);
    Row row;
    row.text = formatRow(entry);
    insertRow(count(), std::move(row));
    select(count() - 1);
    return count() - 1;
}

int AlertList::alertAt(int rowNumber, AlertEntry& entry) const {
    // Cleared first, and again after a failed setter below, so a nonzero result leaves a default
    // entry and never a half-built one.
    entry = AlertEntry{};
    if (rowNumber < 1 || rowNumber > count()) return -2;
    const std::string& text = row(rowNumber - 1).text;
    if (text.size() > static_cast<std::size_t>(kMaxRowText)) return -3;
    const std::vector<std::string> f = splitFields(text);

    // Fields 1..4: letter, "card.", channel, symbol.
    long card = 0, channel = 0;
    if (f.size() < 4 || f[0].size() != 1 || f[1].size() < 2 || f[1].back() != '.' ||
        !readInt(f[1].substr(0, f[1].size() - 1), card) || !readInt(f[2], channel) || f[3].size() != 1)
        return -5;
    const char letter = f[0][0];
    const char symbol = f[3][0];

    if (f.size() < 5) return -6;
    // -1 stands for an empty field. It is harmless for the digital conditions, which ignore the
    // limit, while the analog setters refuse it and the row ends in -23.
    long limit = -1;
    if (!f[4].empty()) {
        if (!readInt(f[4], limit)) return -7;
        if (limit < 0) return -8;
    }

    if (f.size() < 7) return -9;
    if (f[6].size() > 1) return -10;
    long hysteresis = -1;
    if (f[6].size() == 1) {
        if (f[6] != "|") return -11;
        if (f.size() < 8) return -12;
        if (!readInt(f[7], hysteresis)) return -13;
        if (hysteresis < 0) return -14;
        if (limit < 0) return -15;
    }

    long messagePage = 0, numberPage = 0;
    if (f.size() < 9 || !readInt(f[8], messagePage)) return -16;
    if (f.size() < 11 || f[9].size() != 1 || !readInt(f[10], numberPage)) return -17;
    if (f[9] != "!") return -18;
    if (messagePage <= 0 || numberPage <= 0) return -19;

    if (f.size() < 6) return -20;
    if (f[5].size() > kMaxUnitText) return -21;
    int unit = -1;
    // The text is matched against unitText itself. An empty field matches AlertUnitNone, so it is
    // a valid unit and not an error.
    for (int u = AlertUnitNone; u <= AlertUnitRaw; ++u)
        if (f[5] == unitText(u)) unit = u;
    if (unit < 0) return -22;

    // The point must be set before the condition, since the condition setters check its letter. A
    // card of 256 passes readInt and is refused here.
    if (setAlertPoint(entry, letter, static_cast<int>(card), static_cast<int>(channel)) != 0) {
        entry = AlertEntry{};
        return -5;
    }
    const int condition = alertConditionOfSymbol(symbol);
    int built = -1;
    switch (condition) {
    case AlertTurnsOn:
    case AlertTurnsOff:
    case AlertChangesState:
        built = setDigitalCondition(entry, condition);
        break;
    case AlertChangesBy:
    case AlertIncreasesBy:
    case AlertDecreasesBy:
        built = setAnalogCondition(entry, condition, static_cast<int>(limit), unit);
        break;
    case AlertGoesOver:
    case AlertGoesUnder:
        built =
            setAnalogCondition(entry, condition, static_cast<int>(limit), static_cast<int>(hysteresis), unit);
        break;
    default:
        break;
    }
    if (built != 0) {
        entry = AlertEntry{};
        return -23;
    }
    // Pages below 1 were refused above; this catches those over 32 with the same code.
    if (setAlertPages(entry, static_cast<int>(messagePage), static_cast<int>(numberPage)) != 0) {
        entry = AlertEntry{};
        return -19;
    }
    return 0;
}

void AlertList::moveAlertUp() {
    const int i = selectedIndex();
    // Stops for the top row and for a negative index alike; row 0 has no row above to swap with.
    if (i <= 0) return;
    swapRows(i, i - 1);
}

void AlertList::moveAlertDown() {
    const int i = selectedIndex();
    if (i < 0 || i + 1 >= count()) return;
    swapRows(i, i + 1);
}

void AlertList::removeSelected() {
    eraseRowKeepingPlace(selectedIndex());
}

} // namespace olk::nodeconf
