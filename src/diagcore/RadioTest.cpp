/*
 * Decodes a radio status block for display, works out which test controls are lit or enabled,
 * shortens firmware text and builds radio test requests. Typed remote values go through
 * leadingValue into remoteRequest, which sets send only once node, channel and power have passed.
 * remoteCarrierRequest copies those fields without checking them again, so send has to be tested
 * first. No state is kept between calls.
 */
#include "diagcore/RadioTest.h"

#include <cctype>
#include <climits>
#include <cstdio>

#include "platform/UiText.h"

namespace olk::diagcore {

namespace {
constexpr int kMinRemoteNode = 1;
constexpr int kMaxRemoteNode = 254;
constexpr std::size_t kMaxVersionLength = 200;

std::uint32_t be16(const std::uint8_t* p) {
    return (std::uint32_t(p[0]) << 8) | p[1];
}

std::string_view trimmed(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
        s.remove_suffix(1);
    return s;
}
} // namespace

TestControls testControls(int testState, bool nodeFilled, bool channelFilled, bool powerFilled) {
    TestControls c;
    switch (testState) {
    case kTestNetwork:
        c.networkLamp = true;
        c.networkControls = true;
        break;
    case kTestLocalReceive:
        c.localLamp = c.rx = c.localControls = true;
        break;
    case kTestLocalTransmit:
        c.localLamp = c.tx = c.localControls = true;
        break;
    default:
        break;
    }
    // Filled edits alone are not enough: in a local carrier state the request stays off. An
    // unlisted state leaves both control groups off, and with them both buttons.
    c.request = c.networkControls && nodeFilled && channelFilled && powerFilled;
    c.networkButton = c.localButton = c.networkControls || c.localControls;
    return c;
}

StatusView statusView(const std::uint8_t* block) {
    StatusView v;
    // The two bytes are read as a signed 16-bit number and then negated: 0x0047 gives -71, while
    // 0xFFFF gives 1.
    v.signalStrength = -static_cast<std::int16_t>(be16(block));
    v.pll = block[4];
    v.testState = block[5];
    const std::uint32_t f = (std::uint32_t(block[8]) << 24) | (std::uint32_t(block[9]) << 16) |
                            (std::uint32_t(block[10]) << 8) | block[11];
    char buf[32];
    // Whole and fractional MHz are split with integers, so nothing is rounded. The fraction needs
    // its zero padding: 868050000 gives "868.050000", which would otherwise read "868.50000".
    std::snprintf(buf, sizeof buf, "%lu.%06lu", static_cast<unsigned long>(f / 1000000u),
                  static_cast<unsigned long>(f % 1000000u));
    v.frequency = buf;
    std::snprintf(buf, sizeof buf, "%03u", be16(block + 12));
    v.power = buf;
    v.channel = static_cast<int>(be16(block + 14));
    std::snprintf(buf, sizeof buf, "%02d", v.channel);
    v.channelText = buf;
    return v;
}

std::string firmwareText(std::string_view version, bool trinomials) {
    if (version.size() > kMaxVersionLength) version = version.substr(0, kMaxVersionLength);
    if (trinomials) return std::string(version);
    // Without a slash, npos makes the first part the whole text and the second part empty.
    const std::size_t slash = version.find('/');
    std::string_view first = version.substr(0, slash);
    const std::string_view second =
        slash == std::string_view::npos ? std::string_view{} : version.substr(slash + 1);
    // Only the first part loses its last component: "1.2.3/RF 4.5" becomes "1.2 / RF 4.5". A dot
    // at position 0 is not cut at, since that would leave nothing.
    const std::size_t dot = first.rfind('.');
    if (dot != std::string_view::npos && dot != 0) first = first.substr(0, dot);
    std::string text(trimmed(first));
    const std::string_view rest = trimmed(second);
    if (!rest.empty()) {
        text += " / ";
        text += rest;
    }
    return text;
}

int leadingValue(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i])))
        ++i;
    bool negative = false;
    // The sign is consumed here, so "-5" gives -5 and a lone "-" gives -1. A typed "-1" therefore
    // looks the same as no number; remoteRequest refuses both.
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    if (i >= text.size() || !std::isdigit(static_cast<unsigned char>(text[i]))) return -1;
    long long value = 0;
    // Digits after the limit are still consumed but no longer added, which keeps value within long
    // long however long the text is.
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i)
        if (value <= INT_MAX) value = value * 10 + (text[i] - '0');
    // An over-long digit string saturates instead of wrapping, so that range checks refuse it.
    if (value > INT_MAX) value = INT_MAX;
    return static_cast<int>(negative ? -value : value);
}

RemoteRequest remoteRequest(std::string_view node, std::string_view channel, std::string_view power,
                            int channels) {
    RemoteRequest r;
    r.node = leadingValue(node);
    r.channel = leadingValue(channel);
    r.power = leadingValue(power);
    // The node is checked first, so a bad one returns with an empty message even when channel or
    // power is wrong too.
    if (r.node < kMinRemoteNode || r.node > kMaxRemoteNode) return r;
    const int maxChannel = channels > 0 ? channels : kDefaultRadioChannels;
    char buf[96];
    if (r.channel < 1 || r.channel > maxChannel) {
        // The translated text serves as the format string, so a translation must keep exactly one
        // %d.
        std::snprintf(
            buf, sizeof buf,
            platform::uiText(OLK_TEXT("Messages", "Remote Channel is out of range (1..%d)")).c_str(),
            maxChannel);
        r.message = buf;
        return r;
    }
    if (r.power < 1 || r.power > kMaxRemotePower) {
        std::snprintf(
            buf, sizeof buf,
            platform::uiText(OLK_TEXT("Messages", "Remote Power is out of range (1..%d mW)")).c_str(),
            kMaxRemotePower);
        r.message = buf;
        return r;
    }
    r.send = true;
    return r;
}

link::RadioTestRequest networkOperationRequest() {
    return link::RadioTestRequest{0, {kNetworkOperation, -1, -1, -1, -1, -1}};
}

link::RadioTestRequest localCarrierRequest() {
    return link::RadioTestRequest{0, {kLocalCarrier, kLocalCarrierTime, -1, -1, -1, -1}};
}

link::RadioTestRequest remoteCarrierRequest(const RemoteRequest& request) {
    return link::RadioTestRequest{
        request.node, {kRemoteCarrier, kRemoteCarrierTime, request.channel, request.power, -1, -1}};
}

} // namespace olk::diagcore
