#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace olk::fleet {

/// A table read from comma-separated values: the header's names and the rows' cells, each row
/// with its line number in the text (for messages).
struct CsvTable {
    std::vector<std::string> header;
    struct Row {
        int line = 0;
        std::vector<std::string> cells;
    };
    std::vector<Row> rows;
};

/// Reads comma-separated values: fields may be quoted with '"' (a doubled '"' inside stands for
/// one, and a quoted field may hold commas and line breaks), lines end with LF or CRLF, a leading
/// UTF-8 byte order mark and blank lines are skipped, and header names are trimmed of spaces.
/// False with the line and what is wrong in `error` when a quote is not closed, a row has another
/// number of cells than the header, or there is no header.
bool parseCsv(std::string_view text, CsvTable& table, std::string& error);

} // namespace olk::fleet
