#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "nodeconf/DialupConnection.h"
#include "nodeconf/DialupList.h"
#include "nodeconf/ErrorCode.h"

namespace olk::rules {

/// The Dialup / Leased Line page's entry fields as "+" reads them and a row pick writes them.
struct DialupFields {
    bool secondary = false;     // 26022
    bool output = false;        // 26005
    std::string local;          // 26006
    std::string remote;         // 26016
    bool onInterval = false;    // 26013
    std::string interval;       // 26023
    bool onStateChange = false; // 26014
    std::string threshold;      // 26021
    std::string pulseRate;      // 26008
    bool offset4mA = false;     // 26007
    int numberPage = 1;         // page shown in the dialup telephone numbers
};

/// The checks of "+" in their order: the entry, or the first problem's text (shown under
/// "Error Parsing Dialup Connection").
struct DialupBuild {
    nodeconf::DialupConnection entry;
    std::string error;
};
DialupBuild buildDialup(const DialupFields& fields, bool leasedLine);

/// Inserting a built entry: 0 (then selected), or the list's code with its text (shown under
/// "Error Adding Dialup Connection").
struct DialupInsert {
    int code = 0;
    std::string error;
};
DialupInsert insertDialup(const nodeconf::DialupConnection& entry, nodeconf::DialupList& list);

/// A row pick: the fields for the entry (an invalid entry gives Primary, Input, empty endpoints) and the
/// telephone number page to turn to. The Max. PPM, 4mA, interval and threshold fields are all written.
void dialupRowPick(const nodeconf::DialupConnection& entry, DialupFields& fields);

/// A tree pick of an endpoint (input or output): the local endpoint text and direction; nothing for card
/// and group nodes.
struct DialupTreePick {
    std::string local;
    bool output = false;
};
std::optional<DialupTreePick> dialupTreePick(std::uint32_t itemData);

/// Interval minutes as the page shows them: "%d" below an hour, "%dh" for whole hours, else "%dh%02d".
std::string dialupIntervalText(int minutes);

/// Remove leaves a primary connection that still has a secondary connection after it.
bool dialupRemovable(const nodeconf::DialupList& list, int row);

} // namespace olk::rules
