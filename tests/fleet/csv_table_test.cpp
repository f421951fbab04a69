// Reading comma-separated values for templates: quoting, line ends, blank lines, and the errors
// that name their line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fleet/CsvTable.h"

namespace olk::fleet {
namespace {

using Cells = std::vector<std::vector<std::string>>;

// Parses each text and compares header and cells exactly. The cases fix what is kept and what is
// dropped: spaces around header names go, spaces around values stay, and a blank line gives no
// row.
TEST(CsvTableTest, wellFormedTexts_giveHeaderAndRows) {
    struct Case {
        const char* text;
        std::vector<std::string> header;
        Cells rows;
    };
    // The byte order mark stands in a literal of its own because the f of "file" is a hex digit
    // and would be read as part of the last escape.
    const Case cases[] = {
        {"file,nodeNumber\na.olc,5\nb.olc,6\n", {"file", "nodeNumber"}, {{"a.olc", "5"}, {"b.olc", "6"}}},
        {"file , nodeNumber\r\na.olc,5\r\n", {"file", "nodeNumber"}, {{"a.olc", "5"}}},
        {"\xEF\xBB\xBF"
         "file\na.olc",
         {"file"},
         {{"a.olc"}}},
        {"file,smsMessages[0]\na.olc,\"Pump 1, tripped\"\n",
         {"file", "smsMessages[0]"},
         {{"a.olc", "Pump 1, tripped"}}},
        {"file,m\na.olc,\"say \"\"hi\"\"\"\n", {"file", "m"}, {{"a.olc", "say \"hi\""}}},
        {"file,m\na.olc,\"two\nlines\"\n", {"file", "m"}, {{"a.olc", "two\nlines"}}},
        {"file,m\n\na.olc,\n\n", {"file", "m"}, {{"a.olc", ""}}},
        {"file,m\na.olc,\"\"\n", {"file", "m"}, {{"a.olc", ""}}},
        {"file,m\na.olc, 5 \n", {"file", "m"}, {{"a.olc", " 5 "}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        CsvTable table;
        std::string error;
        ASSERT_TRUE(parseCsv(c.text, table, error)) << error;
        EXPECT_EQ(table.header, c.header);
        Cells rows;
        // A row also carries its line number, so the cells are copied out to compare them with the
        // plain expected lists.
        for (const CsvTable::Row& r : table.rows)
            rows.push_back(r.cells);
        EXPECT_EQ(rows, c.rows);
    }
}

TEST(CsvTableTest, rowLines_countBlankLinesAndLineBreaksInQuotes) {
    CsvTable table;
    std::string error;
    ASSERT_TRUE(parseCsv("file,m\n\"a\nb\",1\n\nc,2\n", table, error)) << error;
    ASSERT_EQ(table.rows.size(), 2u);
    EXPECT_EQ(table.rows[0].line, 2);
    EXPECT_EQ(table.rows[1].line, 5);
}

TEST(CsvTableTest, malformedTexts_areRefusedWithTheirLine) {
    const std::pair<const char*, const char*> cases[] = {
        {"file,m\na.olc,1,2\n", "line 2: 3 values where the header names 2"},
        {"file,m\na.olc\n", "line 2: 1 values where the header names 2"},
        {"file,m\na.olc,\"open\n", "line 2: a quote that is not closed"},
        {"file,m\na.olc,\"x\"y\n", "line 2: text after the closing quote of a value"},
        {"", "no header line naming the fields"},
        {"\n\n", "no header line naming the fields"},
    };
    for (const auto& [text, message] : cases) {
        SCOPED_TRACE(text);
        CsvTable table;
        std::string error;
        EXPECT_FALSE(parseCsv(text, table, error));
        EXPECT_EQ(error, message);
    }
}

} // namespace
} // namespace olk::fleet
