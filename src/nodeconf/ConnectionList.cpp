#include "nodeconf/ConnectionList.h"

#include <cctype>
#include <cstdio>

#include "nodeconf/ConnectionOps.h"

namespace olk::nodeconf {
namespace {

// Counted from 0 over the tab-separated fields: mode, origin, arrow, destination node,
// destination, interval mark, state-change mark, threshold.
constexpr int kStateChangeField = 6;

char shownLetter(char letter, bool upper) {
    // A zero byte printed into the row would end the text early, so it becomes a question mark,
    // which connectionAt later refuses with -1001.
    if (letter == 0) return '?';
    const auto c = static_cast<unsigned char>(letter);
    return static_cast<char>(upper ? std::toupper(c) : c);
}

bool isLower(char c) {
    return c >= 'a' && c <= 'z';
}
bool isUpper(char c) {
    return c >= 'A' && c <= 'Z';
}

// Fields 1 to 4 name the two endpoints; rows equal in them join the same points.
bool sameEndpoints(const std::string& a, const std::string& b) {
    const auto fa = ListModel::splitFields(a);
    const auto fb = ListModel::splitFields(b);
    // Field 4 must exist in both texts; a shorter row matches nothing.
    if (fa.size() < 5 || fb.size() < 5) return false;
    for (std::size_t i = 1; i <= 4; ++i)
        if (fa[i] != fb[i]) return false;
    return true;
}

} // namespace

std::string ConnectionList::formatRow(const ConnectionEntry& e, bool lowPower) {
    char stateMark = '-';
    // The f for a local digital input of card 0 is chosen before lowPower is looked at, so such
    // rows read the same in both states.
    if (hasStateChange(e)) stateMark = isLocalDigitalCard0(e) ? 'f' : (lowPower ? 'z' : 'd');
    char buffer[kMaxRowText + 1];
    std::snprintf(buffer, sizeof buffer, "%u\t%c%u.%u\ta\t%u\t%c%u.%u\t%c\t%c\t%u", unsigned{e.mode},
                  shownLetter(e.originType, true), unsigned{e.originCard}, unsigned{e.originChannel},
                  unsigned{e.destNode}, shownLetter(e.destType, false), unsigned{e.destCard},
                  unsigned{e.destChannel}, hasOnInterval(e) ? 'c' : '-', stateMark, unsigned{e.threshold});
    return buffer;
}

int ConnectionList::addConnection(const ConnectionEntry& entry) {
    if (!isValid(entry)) return kNotValid;
    if (entry.originNode != 0) return kOriginNodeNotZero;
    if (!isLower(entry.originType)) return kOriginNotInput;
    if (!isUpper(entry.destType)) return kDestinationNotOutput;

    int at = count();
    for (int i = 0; i < count(); ++i) {
        ConnectionEntry existing{};
        if (connectionAt(i, existing) != 0) break;
        if (connectionLess(entry, existing)) {
            at = i;
            break;
        }
    }
    Row row;
    row.text = formatRow(entry, lowPower_);
    insertRow(at, row);
    select(at);

    if (at > 0 && sameEndpoints(rows_[static_cast<std::size_t>(at - 1)].text, row.text)) {
        eraseRow(at - 1);
        --at;
        select(at);
    } else if (at + 1 < count() && sameEndpoints(rows_[static_cast<std::size_t>(at + 1)].text, row.text)) {
        eraseRow(at + 1);
    }
    return at;
}

int ConnectionList::connectionAt(int index, ConnectionEntry& entry) const {
    entry = ConnectionEntry{};
    if (index < 0) return kIndexNegative;
    if (index >= count()) return kIndexPastEnd;
    const std::string& text = row(index).text;
    if (text.size() > static_cast<std::size_t>(kMaxRowText)) return kRowTooLong;

    unsigned mode = 0, card = 0, channel = 0, node = 0, destCardValue = 0, destChannelValue = 0,
             thresholdValue = 0;
    char origin = 0, dest = 0, intervalMark = 0, stateMark = 0;
    const int got = std::sscanf(text.c_str(), "%u\t%c%u.%u\ta\t%u\t%c%u.%u\t%c\t%c\t%u", &mode, &origin,
                                &card, &channel, &node, &dest, &destCardValue, &destChannelValue,
                                &intervalMark, &stateMark, &thresholdValue);
    if (got != 11) return kRowIncomplete;

    const auto lower = static_cast<char>(std::tolower(static_cast<unsigned char>(origin)));
    const auto upper = static_cast<char>(std::toupper(static_cast<unsigned char>(dest)));
    makeConnection(entry, 0, lower, static_cast<int>(card), static_cast<int>(channel), static_cast<int>(node),
                   upper, static_cast<int>(destCardValue), static_cast<int>(destChannelValue));
    if (!isValid(entry) || mode > 255) {
        entry = ConnectionEntry{};
        return kRowNoEntry;
    }
    setMode(entry, static_cast<std::uint8_t>(mode));
    setThreshold(entry, thresholdValue);
    setOnInterval(entry, intervalMark == 'c');
    setStateChange(entry, stateMark == 'd' || stateMark == 'z' || stateMark == 'f');
    setAuxValue(entry, 0);
    return 0;
}

void ConnectionList::markLowPower(bool lowPower) {
    lowPower_ = lowPower;
    for (int i = 0; i < count(); ++i) {
        auto fields = rowFields(i);
        if (fields.size() <= static_cast<std::size_t>(kStateChangeField)) continue;
        std::string& mark = fields[kStateChangeField];
        // Rows marked f or - are left alone; only d and z trade places.
        if (mark != "d" && mark != "z") continue;
        const std::string wanted = lowPower ? "z" : "d";
        if (mark == wanted) continue;
        mark = wanted;
        std::string text;
        for (std::size_t f = 0; f < fields.size(); ++f) {
            if (f) text += '\t';
            text += fields[f];
        }
        setRowText(i, std::move(text));
    }
}

void ConnectionList::removeSelected() {
    eraseRowKeepingPlace(selectedIndex());
}

} // namespace olk::nodeconf
