// The radio test panel's pure pieces: the enabling table, the status block's texts, the firmware
// text and the remote carrier request check.
#include <array>
#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "diagcore/RadioTest.h"

using namespace olk::diagcore;

// Checks the radio test's pure functions, with no window and no link. One group turns a test state
// and a status block into lamps, enabled controls and display texts. The other follows a remote
// carrier request: `remoteRequest` checks the typed texts, `remoteCarrierRequest` turns the result
// into values, and `radioTestPayload` turns those into command bytes. An unknown state must switch
// everything off, and a refused request must not be marked for sending.
TEST(RadioTestEnabling, eachTestStateLightsAndEnablesItsGroup) {
    struct Case {
        int state;
        // `buttons` stands for both the network and the local button, which are enabled together
        // in each of these states.
        bool network, local, rx, tx, networkControls, localControls, buttons;
    } cases[] = {
        {kTestNetwork, true, false, false, false, true, false, true},
        {kTestLocalReceive, false, true, true, false, false, true, true},
        {kTestLocalTransmit, false, true, false, true, false, true, true},
        {kTestUnknown, false, false, false, false, false, false, false},
        {0x42, false, false, false, false, false, false, false},
    };
    for (const Case& c : cases) {
        // With all three remote edits reported as filled, `request` depends on the state alone.
        // That is why it is compared with `networkControls` below.
        const TestControls t = testControls(c.state, true, true, true);
        EXPECT_EQ(t.networkLamp, c.network) << c.state;
        EXPECT_EQ(t.localLamp, c.local) << c.state;
        EXPECT_EQ(t.rx, c.rx) << c.state;
        EXPECT_EQ(t.tx, c.tx) << c.state;
        EXPECT_EQ(t.networkControls, c.networkControls) << c.state;
        EXPECT_EQ(t.localControls, c.localControls) << c.state;
        EXPECT_EQ(t.request, c.networkControls) << c.state;
        EXPECT_EQ(t.networkButton, c.buttons) << c.state;
        EXPECT_EQ(t.localButton, c.buttons) << c.state;
    }
}

TEST(RadioTestEnabling, requestNeedsAllThreeRemoteEdits) {
    EXPECT_FALSE(testControls(kTestNetwork, true, true, false).request);
    EXPECT_FALSE(testControls(kTestNetwork, false, true, true).request);
    // Local state refuses the request even with all three edits filled.
    EXPECT_FALSE(testControls(kTestLocalReceive, true, true, true).request);
}

TEST(RadioTestStatus, blockFieldsBecomeTheDisplayTexts) {
    std::uint8_t block[64] = {};
    // The signal is stored as a positive number of dB below 1 mW: 0x0064 is 100 and is shown as
    // -100.
    block[0] = 0x00;
    block[1] = 0x64;
    block[4] = 1;
    block[5] = 0x82;
    const std::uint32_t f = 458500000u;
    block[8] = f >> 24;
    block[9] = (f >> 16) & 0xFF;
    block[10] = (f >> 8) & 0xFF;
    block[11] = f & 0xFF;
    block[12] = 0x01;
    block[13] = 0xF4;
    block[14] = 0x00;
    block[15] = 0x0C;
    const StatusView v = statusView(block);
    EXPECT_EQ(v.signalStrength, -100);
    EXPECT_EQ(v.pll, 1);
    EXPECT_EQ(v.testState, 0x82);
    EXPECT_EQ(v.frequency, "458.500000");
    EXPECT_EQ(v.power, "500");
    EXPECT_EQ(v.channelText, "12");
    EXPECT_EQ(v.channel, 12);
    // Only the low bytes change. The 0x01 left in byte 12 makes the power 0x0105, which is 261,
    // and so proves that both bytes are read. Channel 3 is padded to two digits as text.
    block[13] = 0x05;
    block[15] = 0x03;
    EXPECT_EQ(statusView(block).power, "261");
    EXPECT_EQ(statusView(block).channelText, "03");
}

// With false the version is cut before its second dot, blanks are trimmed and the part after the
// slash is set off with spaces. If nothing follows the slash, the slash goes too. With true the
// text stays as it is, trailing blanks included. Text without a version, such as "[UNKNOWN]",
// passes unchanged.
TEST(RadioTestFirmware, trinomialRule) {
    EXPECT_EQ(firmwareText("2.08.0050/XYZ  ", false), "2.08 / XYZ");
    EXPECT_EQ(firmwareText("2.08.0050/XYZ  ", true), "2.08.0050/XYZ  ");
    EXPECT_EQ(firmwareText(" 2.08.0050 ", false), "2.08");
    EXPECT_EQ(firmwareText(".5/", false), ".5");
    EXPECT_EQ(firmwareText("[UNKNOWN]", false), "[UNKNOWN]");
}

TEST(RadioTestRemote, nodeOutsideTheNetworkSendsNothingSilently) {
    // 0 and 255 lie just outside the accepted nodes; the other two are not numbers. The message
    // must stay empty, since a text there would mean an error to show.
    for (const char* node : {"0", "255", "", "x"}) {
        const RemoteRequest r = remoteRequest(node, "5", "500", 64);
        EXPECT_FALSE(r.send) << node;
        EXPECT_TRUE(r.message.empty()) << node;
    }
    const RemoteRequest ok = remoteRequest("12", "5", "500", 64);
    EXPECT_TRUE(ok.send);
    EXPECT_EQ(ok.node, 12);
    EXPECT_EQ(ok.channel, 5);
    EXPECT_EQ(ok.power, 500);
}

TEST(RadioTestRemote, channelAndPowerBeyondWhatTheNodeTakes_areRefusedWithAMessage) {
    EXPECT_EQ(remoteRequest("12", "70000", "500", 64).message, "Remote Channel is out of range (1..64)");
    // The upper limit comes from the last argument: 17 is refused at 16 channels although it would
    // pass at 64, and the message names the limit in force.
    EXPECT_EQ(remoteRequest("12", "17", "500", 16).message, "Remote Channel is out of range (1..16)");
    EXPECT_EQ(remoteRequest("12", "5", "70000", 64).message, "Remote Power is out of range (1..999 mW)");
    // Twenty digits do not fit in 64 bits. Such a number must be refused as too large, not wrapped
    // into the range or treated as missing.
    EXPECT_EQ(remoteRequest("12", "5", "99999999999999999999", 64).message,
              "Remote Power is out of range (1..999 mW)");
    EXPECT_FALSE(remoteRequest("12", "5", "70000", 64).send);
}

TEST(RadioTestRequests, eachStateAskedGivesItsValuesAndTheirCommandBytes) {
    // Filled by hand, so this test does not depend on the text checks of `remoteRequest`.
    RemoteRequest remote;
    remote.send = true;
    remote.node = 12;
    remote.channel = 33;
    remote.power = 500;
    struct Case {
        const char* name;
        olk::link::RadioTestRequest request;
        int node;
        std::array<int, 6> values;
        // Each value takes two bytes, high byte first: 500 is 1, 244. An unused value of -1 goes
        // out as 0, 255, not as 255, 255. The node comes first; for a remote node two zero bytes
        // follow it, which makes 16 bytes instead of 14.
        std::vector<std::uint8_t> bytes;
    };
    const Case cases[] = {
        {"network",
         networkOperationRequest(),
         0,
         {18, -1, -1, -1, -1, -1},
         {0, 0, 0, 18, 0, 255, 0, 255, 0, 255, 0, 255, 0, 255}},
        {"local",
         localCarrierRequest(),
         0,
         {14, 60, -1, -1, -1, -1},
         {0, 0, 0, 14, 0, 60, 0, 255, 0, 255, 0, 255, 0, 255}},
        {"remote",
         remoteCarrierRequest(remote),
         12,
         {10, 40, 33, 500, -1, -1},
         {0, 12, 0, 0, 0, 10, 0, 40, 0, 33, 1, 244, 0, 255, 0, 255}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.request.remoteNode, c.node) << c.name;
        EXPECT_EQ(c.request.values, c.values) << c.name;
        EXPECT_TRUE(c.request.asked()) << c.name;
        const olk::link::CommandPayload payload = olk::link::radioTestPayload(c.request);
        // Only the first `size` bytes belong to the command, so the comparison stops there.
        EXPECT_EQ(std::vector<std::uint8_t>(payload.bytes.begin(), payload.bytes.begin() + payload.size),
                  c.bytes)
            << c.name;
    }
}
