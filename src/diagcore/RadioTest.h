#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "link/PollPayloads.h"

namespace olk::diagcore {

/// Radio states the node reports in byte 5 of its status block; -1 stands for "not known".
enum TestState : int {
    kTestUnknown = -1,
    kTestNetwork = 0,
    kTestLocalReceive = 0x81,
    kTestLocalTransmit = 0x82,
};

/// Values of the radio test requests the views send to the link worker.
enum TestRequest : int {
    kRemoteCarrier = 10,
    kRemoteCarrierTime = 40,
    kLocalCarrier = 14,
    kLocalCarrierTime = 60,
    kNetworkOperation = 18
};

/// What the radio test panel lights and enables for a test state and the remote edits' contents.
struct TestControls {
    bool networkLamp = false; // "Rect2" beside Network
    bool localLamp = false;   // "Rect3" beside Local
    bool rx = false;
    bool tx = false;
    bool networkControls = false; // the remote edits (Request follows `request`)
    bool localControls = false;   // T&X/RX and both arrow pairs
    bool request = false;
    bool networkButton = false;
    bool localButton = false;
};
TestControls testControls(int testState, bool nodeFilled, bool channelFilled, bool powerFilled);

/// The status block as the radio test shows it.
struct StatusView {
    int signalStrength = 0; // dBm (negative)
    int pll = 0;
    int testState = 0;
    int channel = 0;
    std::string frequency; // MHz with six decimals
    std::string power;     // "%03d" mW
    std::string channelText;
};
StatusView statusView(const std::uint8_t* block);

/// The firmware version as shown: unchanged with trinomials, else the version number without
/// its last part and the text after the first '/', trimmed.
std::string firmwareText(std::string_view version, bool trinomials);

/// Power a node's transmitter accepts, in mW.
inline constexpr int kMaxRemotePower = 999;
inline constexpr int kDefaultRadioChannels = 64;

/// A remote carrier request read from the node, channel and power edits.
struct RemoteRequest {
    bool send = false;
    int node = -1;
    int channel = -1;
    int power = -1;
    std::string message; // why nothing is sent, when the user should be told
};
/// Node 1..254 is required (otherwise nothing is sent, silently); channel 1..`channels` and power
/// 1..999 mW are checked before sending, since the node gets them as 16-bit numbers.
RemoteRequest remoteRequest(std::string_view node, std::string_view channel, std::string_view power,
                            int channels);

/// The radio test requests of the Test view and olkctl: back to network operation, a local carrier
/// (received until the toggle), and a remote node's carrier on the checked channel and power.
link::RadioTestRequest networkOperationRequest();
link::RadioTestRequest localCarrierRequest();
link::RadioTestRequest remoteCarrierRequest(const RemoteRequest& request);

/// The "%d" reading of an edit's text: the leading number, -1 when the text does not start with one.
int leadingValue(std::string_view text);

} // namespace olk::diagcore
