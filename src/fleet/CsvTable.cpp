/*
 * Reads the text in one pass, character by character, collecting cells into a row and rows into
 * the table. The first line that is not blank becomes the header, and each later row must have as
 * many cells. The first error ends the reading, and the table then keeps the rows read before it.
 */
#include "fleet/CsvTable.h"

namespace olk::fleet {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

std::string trimmed(const std::string& s) {
    const auto first = s.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    return s.substr(first, s.find_last_not_of(" \t") - first + 1);
}

} // namespace

bool parseCsv(std::string_view text, CsvTable& table, std::string& error) {
    table = {};
    if (text.substr(0, kByteOrderMark.size()) == kByteOrderMark) text.remove_prefix(kByteOrderMark.size());
    std::vector<std::string> cells;
    std::string cell;
    bool quoted = false;    // inside a quoted field
    bool wasQuoted = false; // the current field began with a quote
    bool lineEmpty = true;  // nothing on this line yet
    // The current line, the line the row began on and the line of the last opening quote differ
    // once a quoted value spans lines.
    int line = 1, rowLine = 1, quoteLine = 0;
    const auto endRow = [&]() -> bool {
        // A line of spaces is not blank: it gives one cell.
        if (lineEmpty) return true; // a blank line
        cells.push_back(cell);
        if (table.header.empty()) {
            for (const std::string& c : cells)
                table.header.push_back(trimmed(c));
        } else if (cells.size() != table.header.size()) {
            error = "line " + std::to_string(rowLine) + ": " + std::to_string(cells.size()) +
                    " values where the header names " + std::to_string(table.header.size());
            return false;
        } else {
            table.rows.push_back({rowLine, cells});
        }
        cells.clear();
        cell.clear();
        return true;
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (quoted) {
            if (c == '"') {
                if (i + 1 < text.size() && text[i + 1] == '"') {
                    cell += '"';
                    ++i;
                } else {
                    quoted = false;
                }
            } else {
                if (c == '\n') ++line;
                cell += c;
            }
            continue;
        }
        // A quote opens a quoted field only as its first character; in 5" it is an ordinary
        // character.
        if (c == '"' && cell.empty() && !wasQuoted) {
            quoted = wasQuoted = true;
            quoteLine = line;
            lineEmpty = false;
        } else if (c == ',') {
            cells.push_back(cell);
            cell.clear();
            wasQuoted = false;
            // A carriage return without a line feed after it is part of the value.
            lineEmpty = false;
        } else if (c == '\n' || (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')) {
            if (c == '\r') ++i;
            if (!endRow()) return false;
            wasQuoted = false;
            lineEmpty = true;
            rowLine = ++line;
        } else if (wasQuoted) {
            error = "line " + std::to_string(line) + ": text after the closing quote of a value";
            return false;
        } else {
            cell += c;
            lineEmpty = false;
        }
    }
    if (quoted) {
        // Names the line where the quote opened, since the reading ran on to the end of the text.
        error = "line " + std::to_string(quoteLine) + ": a quote that is not closed";
        return false;
    }
    // Takes the last row when no line break ends the text; after a line break there is nothing to
    // add.
    if (!endRow()) return false;
    if (table.header.empty()) {
        error = "no header line naming the fields";
        return false;
    }
    return true;
}

} // namespace olk::fleet
