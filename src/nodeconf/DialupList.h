#pragma once

#include <array>

#include "nodeconf/DialupConnection.h"
#include "nodeconf/ListModel.h"

namespace olk::nodeconf {

/// The dialup (or leased-line) connections as the Dialup page lists them. The list owns a table
/// of slots, each empty or holding one record; a row's text is the decimal number of its slot and
/// the row order is the list order. Secondary rows follow the primary row they belong to.
class DialupList : public ListModel {
  public:
    static constexpr int kSlots = 128;
    static constexpr int kMaxRowText = 32;

    DialupList() = default;
    DialupList(const DialupList& other) = default;
    DialupList& operator=(const DialupList& other);

    /// Inserts in dialupOrder (a secondary entry among the secondary rows of the primary row at or
    /// before the selection), replacing a row in the same place, and selects it. Returns 1, or -8
    /// (entry not valid), -21 (secondary entry without a primary row at or before the selection),
    /// -11 (no free slot).
    int addDialup(const DialupConnection& entry);
    /// 1 with the record copied, or -1 (index out of range), -2 (index 128 or more), -3 (row text
    /// too long), -4 (slot number outside 0..127), -5 (empty slot); on failure `entry` is all zero.
    int dialupAt(int index, DialupConnection& entry) const;
    /// 2 for a telephone row (number 1..254), 3 for the leased line (255); a row without a number
    /// takes the kind of the nearest numbered row before it, 0 when there is none.
    int dialupKind(int index) const;
    /// Rows of the kind; 0 counts every readable row.
    int countDialups(int kind) const;
    /// Removes the rows that countDialups(kind) counts and frees their slots; returns how many.
    int removeDialups(int kind);
    /// Deletes the row (-1 = the selected one), frees its slot and selects the row that took its
    /// place, else the last row. 0, or -1 (index out of range), -2 (row text too long), -3 (slot
    /// number outside 0..127).
    int removeDialupAt(int index);
    void clearDialups();

  private:
    int slotOf(int index) const;
    void freeSlot(int slot);

    std::array<DialupConnection, kSlots> slots_{};
    std::array<bool, kSlots> used_{};
};

} // namespace olk::nodeconf
