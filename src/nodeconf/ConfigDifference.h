#pragma once

#include <string>

namespace olk::nodeconf {

/// The editor page a compared field is on; `Record` holds what no page shows (the counts the
/// editor derives from the string tables).
enum class ConfigPage { Network, Connections, Routing, Modbus, Sms, Dialup, Record };

/// The page's tab label: "Network", "Connections", "Routing", "Modbus", "SMS", "Dialup"; "Record"
/// (English, marked for translation in the context "Messages").
const char* configPageLabel(ConfigPage page);

/// A difference's texts in the user's language, as the GUI shows them (the same as the English
/// ones where there is no translator, as in olkctl).
struct ShownDifference {
    std::string item;
    std::string label;
    std::string before;
    std::string after;

    bool operator==(const ShownDifference&) const = default;
};

/// One field that differs between two configurations.
struct ConfigDifference {
    ConfigPage page = ConfigPage::Network;
    /// The table entry or text page, numbered from 1 ("Connection 3", "SMS Message 2"); empty for a
    /// field of the page itself.
    std::string item;
    /// The field as its page labels it ("Node Number", "Threshold"); for an entry only one side has,
    /// "Entry".
    std::string label;
    /// The record's field as the JSON form names it, entries numbered from 1
    /// ("connections[3].threshold"); an endpoint of an entry is named as a whole
    /// ("connections[3].origin").
    std::string field;
    /// The values as the editor would show them; "(none)" for an entry the side does not have.
    std::string before;
    std::string after;
    /// item, label, before and after in the user's language; the English ones above are for
    /// output that scripts read and files.
    ShownDifference shown;

    bool operator==(const ConfigDifference&) const = default;
};

} // namespace olk::nodeconf
