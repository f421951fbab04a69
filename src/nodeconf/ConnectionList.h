#pragma once

#include <string>

#include "nodeconf/ConnectionEntry.h"
#include "nodeconf/ListModel.h"

namespace olk::nodeconf {

/// The connection table as the Connections page lists it: one row text per entry, which is also
/// the stored form, kept in connectionLess order. A row keeps neither the origin node (always 0)
/// nor auxValue.
class ConnectionList : public ListModel {
  public:
    static constexpr int kMaxRowText = 200;

    /// addConnection's refusals.
    enum AddFailure : int {
        kNotValid = -101,
        kOriginNodeNotZero = -102,
        kOriginNotInput = -103,       ///< origin letter not lower case
        kDestinationNotOutput = -104, ///< destination letter not upper case
    };
    /// connectionAt's failures.
    enum ReadFailure : int {
        kIndexNegative = -1,
        kIndexPastEnd = -2,
        kRowTooLong = -3,
        kRowIncomplete = -5, ///< the text lacks a value of the row format
        kRowNoEntry = -1001, ///< the values make no valid entry
    };

    /// Inserts in order and selects the new row, replacing a row that joins the same two
    /// endpoints. Returns the selected index or an AddFailure.
    int addConnection(const ConnectionEntry& entry);
    /// 0 or a ReadFailure.
    int connectionAt(int index, ConnectionEntry& entry) const;
    /// Shows the state-change rows that a low-power node cannot detect (d) as such (z), or back.
    /// The choice stays in force for rows added later.
    void markLowPower(bool lowPower);
    bool lowPowerMarked() const { return lowPower_; }
    /// Deletes the selected row (nothing without a selection).
    void removeSelected();
    void clear() { clearRows(); }

    /// "%d\t%c%d.%d\ta\t%d\t%c%d.%d\t%c\t%c\t%d": mode, origin, arrow, destination node,
    /// destination, interval mark, state-change mark, threshold.
    /// With `lowPower`, a state change a low-power node cannot detect shows as z instead of d.
    static std::string formatRow(const ConnectionEntry& entry, bool lowPower = false);

  private:
    bool lowPower_ = false;
};

} // namespace olk::nodeconf
