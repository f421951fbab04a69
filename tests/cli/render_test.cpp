// olkctl render's making of configurations from a template and a table: fields set by their JSON
// names, and every kind of refusal with its row and column.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/ConfigFiles.h"
#include "cli/RenderCommand.h"
#include "fleet/CsvTable.h"
#include "nodeconf/NodeConfig.h"

namespace olk::cli {
namespace {

// Checks renderConfigs by handing it the example configuration that smallTemplate reads and a
// table that parseCsv builds from inline text. One test follows two good rows through to finished
// configurations; the other runs a list of bad tables and compares the complete list of errors.
// Both helpers return a value, so they can only use EXPECT: an unreadable example or malformed
// text is reported, and the test then goes on with whatever was filled in.
nodeconf::NodeConfig smallTemplate() {
    nodeconf::NodeConfig c{};
    std::string message;
    EXPECT_TRUE(readConfigFile(OLK_SOURCE_DIR "/examples/small.olc", c, message)) << message;
    return c;
}

// The text must be well-formed CSV even in the refusal cases, so that the error under test comes
// from renderConfigs and not from the parser.
fleet::CsvTable table(const std::string& text) {
    fleet::CsvTable t;
    std::string error;
    EXPECT_TRUE(fleet::parseCsv(text, t, error)) << error;
    return t;
}

TEST(RenderTest, rows_setTheNamedFieldsOfTheTemplate) {
    std::vector<RenderedConfig> out;
    std::vector<std::string> errors;
    // ASSERT, because the lines below index into `out`. The streamed errors.front() is evaluated
    // only when the call returns false, so an empty list does no harm on success.
    ASSERT_TRUE(renderConfigs(
        smallTemplate(),
        table("file,nodeNumber,networkName,smsNumbers[2],smsMessages[1],connections[1].destNode\n"
              "A-001.olc,1,SITE,+44 1,Pump stopped,2\n"
              "A-002.json,2,SITE,+44 2,\"Pump 2, tripped\",1\n"),
        "v.csv", out, errors))
        << errors.front();
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0].file, "A-001.olc");
    EXPECT_EQ(out[1].file, "A-002.json");
    EXPECT_EQ(out[0].config.nodeNumber, 1);
    EXPECT_STREQ(out[1].config.networkName, "SITE");
    // Table columns count from 1 and the arrays from 0: the column smsNumbers[2] lands in
    // smsNumbers[1], and smsMessages[1] in smsMessages[0].
    EXPECT_STREQ(out[0].config.smsNumbers[1], "+44 1");
    EXPECT_STREQ(out[1].config.smsNumbers[1], "+44 2");
    // The quoted cell keeps its comma. Split there, the row would have one cell more than the
    // header.
    EXPECT_STREQ(out[1].config.smsMessages[0], "Pump 2, tripped");
    EXPECT_EQ(out[0].config.connections[0].destNode, 2);
    EXPECT_EQ(out[1].config.connections[0].destNode, 1);
    // What the table does not name stays as the template has it.
    EXPECT_EQ(out[0].config.transmitPower, smallTemplate().transmitPower);
    // destNode of this same entry was set by the table, so this shows that setting one member
    // leaves the others of its entry alone.
    EXPECT_EQ(out[0].config.connections[0].originCard, smallTemplate().connections[0].originCard);
}

TEST(RenderTest, badTables_areRefusedWithRowAndColumn) {
    struct Case {
        const char* name;
        const char* csv;
        // The complete expected list in order, not just a part of one message.
        std::vector<std::string> errors;
    };
    const Case cases[] = {
        {"unknown field", "file,nodeNumbr\na.olc,1\n", {"v.csv:1: nodeNumbr: no such field"}},
        {"unknown member of an entry",
         "file,connections[1].dest\na.olc,1\n",
         {"v.csv:1: connections[1].dest: no such field in connections[1]"}},
        {"entry the template lacks",
         "file,connections[2].destNode\na.olc,1\n",
         {"v.csv:1: connections[2].destNode: the template's connections has 1 entry, counted from 1"}},
        {"lists count from 1",
         "file,smsNumbers[0]\na.olc,x\n",
         {"v.csv:1: smsNumbers[0]: the template's smsNumbers has 32 entries, counted from 1"}},
        {"a whole entry",
         "file,connections[1]\na.olc,1\n",
         {"v.csv:1: connections[1]: holds several fields: name one of them"}},
        {"not a name",
         "file,node Number\na.olc,1\n",
         {"v.csv:1: node Number: not a field name (such as nodeNumber, smsNumbers[1] or "
          "connections[3].destNode)"}},
        {"no file column", "nodeNumber\n1\n", {"v.csv:1: no 'file' column naming the output files"}},
        {"column twice",
         "file,nodeNumber,nodeNumber\na.olc,1,2\n",
         {"v.csv:1: nodeNumber: named twice in the header"}},
        {"no rows", "file,nodeNumber\n", {"v.csv: no rows of values"}},
        {"not a number",
         "file,nodeNumber\na.olc,five\n",
         {"v.csv:2: nodeNumber: 'five' is not a whole number"}},
        {"out of the field's range",
         "file,nodeNumber\na.olc,1\nb.olc,99999999999\n",
         {"v.csv:3: nodeNumber: expected a whole number from -2147483648 to 2147483647"}},
        {"text the code page cannot hold",
         "file,smsMessages[1]\na.olc,\xC4\x80\n",
         {"v.csv:2: smsMessages[1]: holds \"\xC4\x80\", a character the node's code page (Windows-1252) "
          "cannot hold"}},
        {"network name longer than a node holds",
         "file,networkName\na.olc,SITE\nb.json,PUMPS1\n",
         {"v.csv:3: networkName: Network Name field is too long"}},
        {"fails Verify",
         "file,channel\na.olc,99\n",
         {"v.csv:2: the configuration for a.olc fails Verify: Channel outside the range 1..64"}},
        {"file name with a folder",
         "file,nodeNumber\n../a.olc,1\n",
         {"v.csv:2: file: '../a.olc' is not a file name ending in .olc or .json (without a folder)"}},
        {"file name of no format",
         "file,nodeNumber\na.txt,1\n",
         {"v.csv:2: file: 'a.txt' is not a file name ending in .olc or .json (without a folder)"}},
        {"file named twice",
         "file,nodeNumber\na.olc,1\na.olc,2\n",
         {"v.csv:3: file: 'a.olc' is named by an earlier row too"}},
        {"every bad row is named",
         "file,nodeNumber\na.olc,x\nb.olc,2\nc.olc,y\n",
         {"v.csv:2: nodeNumber: 'x' is not a whole number",
          "v.csv:4: nodeNumber: 'y' is not a whole number"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<RenderedConfig> out;
        std::vector<std::string> errors;
        EXPECT_FALSE(renderConfigs(smallTemplate(), table(c.csv), "v.csv", out, errors));
        // Comparing whole vectors makes a missing, additional or reordered message fail the case.
        EXPECT_EQ(errors, c.errors);
    }
}

} // namespace
} // namespace olk::cli
