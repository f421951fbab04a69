// What olkctl and the Test view write of the radio: the CSV line of a status block, the history
// as CSV with its gaps, and the endpoint check against the node's catalogue.
#include <cstdint>
#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "diagcore/CatalogueCheck.h"
#include "diagcore/RadioReadings.h"
#include "diagcore/RadioTest.h"

using namespace olk::diagcore;

// Checks the texts written from radio data by comparing complete strings, so separators, decimals
// and line ends count as well. Each test builds its own source: a raw status block, a signal
// history or a node catalogue. An empty refusal text means that the node has the endpoint.
TEST(RadioReadings, statusBlock_givesOneCsvLineWithEveryColumn) {
    std::uint8_t block[64] = {};
    block[0] = 0x00, block[1] = 0x64; // 100 dB below 1 mW
    block[4] = 1;
    block[5] = kTestLocalTransmit;
    const std::uint32_t hz = 458500000;
    // The frequency is stored high byte first in hertz and printed in MHz with six decimals.
    block[8] = hz >> 24, block[9] = (hz >> 16) & 0xFF, block[10] = (hz >> 8) & 0xFF, block[11] = hz & 0xFF;
    // 0x01F4 is 500 mW and 0x000C is channel 12. The CSV puts the channel before the power, the
    // reverse of their order in the block.
    block[12] = 0x01, block[13] = 0xF4, block[14] = 0x00, block[15] = 0x0C;
    EXPECT_EQ(radioCsvHeading(), "time,seconds,signal_dbm,channel,frequency_mhz,power_mw,pll,carrier\n");
    EXPECT_EQ(radioCsvLine("T", 1.5, block), "T,1.500,-100,12,458.500000,500,1,local TX\n");
    EXPECT_STREQ(testStateName(kTestNetwork), "network");
    EXPECT_STREQ(testStateName(kTestLocalReceive), "local RX");
    EXPECT_STREQ(testStateName(0x42), "unknown");
}

TEST(RadioReadings, history_asCsvFromTheOldestReadingWithGapsLeftEmpty) {
    SignalHistory h;
    EXPECT_EQ(signalHistoryCsv(h), "seconds,signal_dbm\n");
    // Times are written relative to the oldest reading, so 101.25 becomes 1.250. The gap keeps its
    // time and its comma and leaves the signal empty.
    h.add(100.0, -101);
    h.addGap(100.5);
    h.add(101.25, -99);
    EXPECT_EQ(signalHistoryCsv(h), "seconds,signal_dbm\n0.000,-101\n0.500,\n1.250,-99\n");
}

TEST(CatalogueCheck, endpointsTheNodeLacks_areNamedWithWhereThatTypeIs) {
    olk::catalogue::NodeStaticData d;
    d.addCardName("Processor");
    d.addCardName("AIO-4/2");
    d.addElement(0, 's', 0, 4);
    // The third argument is the card number used in endpoints and the fourth the channel count, so
    // this element covers a2.1 to a2.4.
    d.addElement(1, 'a', 2, 4);
    d.addElement(1, 'A', 2, 2);
    EXPECT_EQ(catalogueRefusal(d, "a2.4", 'a', 2, 4, 4), "");
    EXPECT_EQ(catalogueRefusal(d, "s0.1-4", 's', 0, 1, 4), "");
    EXPECT_EQ(catalogueRefusal(d, "a9.9", 'a', 9, 9, 9),
              "a9.9: the connected node has no such endpoint (its Analog Inputs: a2.1-4)");
    EXPECT_EQ(catalogueRefusal(d, "A2.3", 'A', 2, 3, 3),
              "A2.3: the connected node has no such endpoint (its Analog Outputs: A2.1-2)");
    // The whole run must exist: channels 1 to 4 are there, but 5 to 8 are not, so all of it is
    // refused.
    EXPECT_EQ(catalogueRefusal(d, "s0.1-8", 's', 0, 1, 8),
              "s0.1-8: the connected node has no such endpoint (its Status Inputs: s0.1-4)");
    EXPECT_EQ(catalogueRefusal(d, "d1.1", 'd', 1, 1, 1),
              "d1.1: the connected node has no such endpoint (it has no Digital Inputs)");
}
