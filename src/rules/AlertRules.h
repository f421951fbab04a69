#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "nodeconf/AlertEntry.h"
#include "nodeconf/AlertList.h"
#include "nodeconf/ErrorCode.h"

namespace olk::rules {

/// The SMS page's alert sentence as Add reads it and a row pick writes it. Choices are the combo texts;
/// an empty text stands for no selection.
struct AlertFields {
    std::string direction;        // 21007: "Input" or "Output"
    std::string endpoint;         // 8034
    std::string digitalCondition; // 21008
    std::string analogCondition;  // 21010
    std::string limit;            // 8032
    std::string unit;             // 21011: "mA", "V", "% FSD", "/4096"
    std::string hysteresis;       // 8005
    int messagePage = 1;          // 22004
    int numberPage = 1;           // 22003
};

/// Add: builds the alert from the fields and appends it (selected): 0 or the first failure's code.
nodeconf::ErrorCode addAlert(const AlertFields& fields, nodeconf::AlertList& list);
/// The text of Add's refusal: the code's own text, and a plain text for the page's codes that have none.
std::string alertErrorText(nodeconf::ErrorCode code);

/// A tree pick of an endpoint: the endpoint text and whether it is an output. Nothing for cards and groups.
struct AlertTreePick {
    std::string endpoint;
    bool output = false;
};
std::optional<AlertTreePick> alertTreePick(std::uint32_t itemData);

/// A picked alert written back into the fields (limit and hysteresis only where the alert has them; the
/// others keep what `fields` held).
void alertRowPick(const nodeconf::AlertEntry& alert, AlertFields& fields);

/// A stored limit or hysteresis as the page and the list show it: with two decimals in hundredths
/// ("1250" gives "12.50", "5" gives "0.05"), else as stored.
std::string alertValueText(std::string_view stored, bool hundredths);

} // namespace olk::rules
