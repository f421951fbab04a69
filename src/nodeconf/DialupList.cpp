/*
 * Keeps dialup records in a fixed slot table and lists them as rows whose text is just a slot
 * number, so reading a record goes from row to text to slot. Adding picks the place by
 * dialupOrder, takes the lowest free slot and drops a row that holds the same place. Removing
 * frees the slot before the row goes, because the slot number is found only in the row's text. The
 * selection matters to addDialup: it decides which primary row a secondary entry joins.
 */
#include "nodeconf/DialupList.h"

#include <charconv>
#include <string>

#include "nodeconf/DialupOps.h"

namespace olk::nodeconf {
namespace {

constexpr int kKindTelephone = 2;
constexpr int kKindLeasedLine = 3;

} // namespace

DialupList& DialupList::operator=(const DialupList& other) {
    if (this != &other) {
        // The slots first: the base assignment tells the view, which reads them.
        slots_ = other.slots_;
        used_ = other.used_;
        ListModel::operator=(other);
    }
    return *this;
}

int DialupList::slotOf(int index) const {
    const std::string& text = row(index).text;
    int slot = -1;
    // from_chars takes no leading space or plus sign, and the end check refuses trailing
    // characters, so "12" gives 12 while "", "12x" and "128" give -1.
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), slot);
    if (ec != std::errc() || end != text.data() + text.size() || slot < 0 || slot >= kSlots) return -1;
    return slot;
}

void DialupList::freeSlot(int slot) {
    if (slot < 0 || slot >= kSlots) return;
    slots_[static_cast<std::size_t>(slot)] = DialupConnection{};
    used_[static_cast<std::size_t>(slot)] = false;
}

int DialupList::dialupAt(int index, DialupConnection& entry) const {
    entry = DialupConnection{};
    if (index >= kSlots) return -2;
    if (index < 0 || index >= count()) return -1;
    if (row(index).text.size() > static_cast<std::size_t>(kMaxRowText)) return -3;
    const int slot = slotOf(index);
    if (slot < 0) return -4;
    if (!used_[static_cast<std::size_t>(slot)]) return -5;
    entry = slots_[static_cast<std::size_t>(slot)];
    return 1;
}

int DialupList::addDialup(const DialupConnection& entry) {
    if (!isDialValid(entry)) return -8;

    // A primary entry searches the whole list. Secondary rows compare as kDialupUnordered with it
    // and are passed over, so it lands directly above a primary row or at the end and does not
    // split a group.
    int first = 0;
    int end = count();
    if (isDialSecondary(entry)) {
        int primary = -1;
        for (int i = selectedIndex(); i >= 0; --i) {
            DialupConnection e{};
            if (dialupAt(i, e) == 1 && !isDialSecondary(e)) {
                primary = i;
                break;
            }
        }
        if (primary < 0) return -21;
        first = primary;
        end = primary + 1;
        for (DialupConnection e{}; end < count() && dialupAt(end, e) == 1 && isDialSecondary(e);)
            ++end;
    }

    int at = end;
    bool samePlace = false;
    for (int i = first; i < end; ++i) {
        DialupConnection e{};
        if (dialupAt(i, e) != 1) continue;
        const int order = dialupOrder(entry, e);
        if (order == -1 || order == 0) {
            at = i;
            samePlace = order == 0;
            break;
        }
    }

    int slot = -1;
    for (int s = 0; s < kSlots; ++s) {
        if (!used_[static_cast<std::size_t>(s)]) {
            slot = s;
            break;
        }
    }
    if (slot < 0) return -11;
    slots_[static_cast<std::size_t>(slot)] = entry;
    used_[static_cast<std::size_t>(slot)] = true;
    Row row;
    row.text = std::to_string(slot);
    insertRow(at, std::move(row));

    // The old row moved down to at + 1 when the new one went in. Only that row goes, so secondary
    // rows below a replaced primary now follow the new one.
    if (samePlace) {
        freeSlot(slotOf(at + 1));
        eraseRow(at + 1);
    }
    select(at);
    return 1;
}

int DialupList::dialupKind(int index) const {
    // Rows with the numbers 7, 0, 255, 0 give the kinds 2, 2, 3, 3. An unreadable row on the way
    // up ends the search with 0.
    for (int i = index; i >= 0; --i) {
        DialupConnection e{};
        if (dialupAt(i, e) != 1) return 0;
        if (e.dialNumber == 0) continue;
        return e.dialNumber == kLeasedLineNumber ? kKindLeasedLine : kKindTelephone;
    }
    return 0;
}

int DialupList::countDialups(int kind) const {
    int n = 0;
    for (int i = 0; i < count(); ++i) {
        DialupConnection e{};
        if (dialupAt(i, e) != 1) continue;
        if (kind == 0 || dialupKind(i) == kind) ++n;
    }
    return n;
}

int DialupList::removeDialups(int kind) {
    // Decide on every row before removing any: a secondary row's kind comes from the rows above it.
    std::array<bool, kSlots> doomed{};
    for (int i = 0; i < count() && i < kSlots; ++i) {
        DialupConnection e{};
        doomed[static_cast<std::size_t>(i)] = dialupAt(i, e) == 1 && (kind == 0 || dialupKind(i) == kind);
    }
    int removed = 0;
    // Bottom up, so that erasing row i leaves the smaller indexes in doomed still matching their
    // rows.
    for (int i = count() - 1; i >= 0; --i) {
        if (i >= kSlots || !doomed[static_cast<std::size_t>(i)]) continue;
        freeSlot(slotOf(i));
        rows_.erase(rows_.begin() + i);
        ++removed;
    }
    if (removed) touch();
    return removed;
}

int DialupList::removeDialupAt(int index) {
    if (index == -1) index = selectedIndex();
    if (!validIndex(index)) return -1;
    if (row(index).text.size() > static_cast<std::size_t>(kMaxRowText)) return -2;
    // used_ is not consulted, so a row that dialupAt refuses with -5 can still be deleted.
    const int slot = slotOf(index);
    if (slot < 0) return -3;
    freeSlot(slot);
    eraseRowKeepingPlace(index);
    return 0;
}

void DialupList::clearDialups() {
    slots_ = {};
    used_ = {};
    clearRows();
}

} // namespace olk::nodeconf
