#pragma once

#include <string>

#include "nodeconf/AlertEntry.h"
#include "nodeconf/ErrorCode.h"
#include "nodeconf/ListModel.h"

namespace olk::nodeconf {

/// The SMS alerts as the SMS page lists them: one row text per alert, which is also the stored
/// form, in the order the user arranged them.
class AlertList : public ListModel {
  public:
    static constexpr int kDefaultMaxRows = 32;
    static constexpr int kMaxRowText = 128;

    explicit AlertList(int maxRows = kDefaultMaxRows) : maxRows_(maxRows) {}

    int maxRows() const { return maxRows_; }
    /// Appends and selects the alert; returns its index, or -(maxRows * 65536 + 4251) when full.
    ErrorCode addAlert(const AlertEntry& entry);
    /// Reads row `rowNumber` (1-based) back into an alert: 0, or the failing step -2..-23.
    int alertAt(int rowNumber, AlertEntry& entry) const;
    /// The selected row moves one place and stays selected; nothing at the end of the list.
    void moveAlertUp();
    void moveAlertDown();
    /// Deletes the selected row (nothing without a selection).
    void removeSelected();
    void clear() { clearRows(); }

    /// "%c\t%d.\t%d\t%c\t%s\t%s\t%s\t%s\t%d\t%s\t%d": letter, card, channel, condition symbol,
    /// limit, unit text, hysteresis mark, hysteresis, message page, "!", number page.
    static std::string formatRow(const AlertEntry& entry);
    /// The unit's text in a row: "mA", "V", "%", "/4096" for raw readings, empty for none.
    static std::string unitText(int unit);

  private:
    int maxRows_;
};

} // namespace olk::nodeconf
