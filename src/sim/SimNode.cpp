/*
 * Answers decoded request payloads as a node would. handle separates queries, which read the
 * working tables, the I/O catalogue and live state, from commands, which change them. Changes stay
 * in working_ until a commit command copies a group to flash_ through flashWrite. No value or a
 * negative status means the node stays quiet, which differs from an answered refusal. Readings
 * that vary are computed from now(), and notable actions queue texts that takeEvent hands out one
 * by one.
 */
#include "sim/SimNode.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <set>

namespace olk::sim {

namespace {

using Bytes = SimNode::Bytes;

constexpr std::uint8_t kQueryPacket = 1;
constexpr std::uint8_t kCommandPacket = 2;
// Packet type, direction, code and two argument bytes.
constexpr int kQueryLength = 5;
constexpr int kCommandHeader = 5;
constexpr int kSmsChunkChars = 32;
constexpr int kDiagTriplesPerReply = 10;
constexpr int kMemoryBlockBytes = 64;
constexpr std::uint32_t kUnfittedMemory = 0x80000; // above this the node has no memory: one 0xFF byte
constexpr std::uint32_t kBaseFrequencyHz = 458500000;
constexpr std::uint32_t kChannelSpacingHz = 12500;
constexpr std::uint16_t kEmpty16 = 0xFFFF;
constexpr std::uint32_t kEmpty32 = 0xFFFFFFFFu;
// Lies above 4095, the highest normal analog reading, so the two cannot be confused.
constexpr std::uint32_t kAnalogOverRange = 0xFFFF;
constexpr std::size_t kMaxEvents = 16;
// Queries whose arguments are 0, 0, and queries whose second argument is 0.
constexpr std::array<std::uint8_t, 26> kPlainQueries{50, 52, 53, 54, 66, 67, 68, 69, 72,  73,  74,  75,  77,
                                                     82, 83, 84, 86, 87, 88, 89, 90, 101, 109, 110, 114, 121};
constexpr std::array<std::uint8_t, 7> kIndexQueries{51, 78, 85, 99, 108, 112, 115};

// High byte first; anything above the low 16 bits is discarded, so 0x1234 goes out as 12 34.
void put16(Bytes& out, std::uint32_t v) {
    out.push_back(static_cast<std::uint8_t>(v >> 8));
    out.push_back(static_cast<std::uint8_t>(v));
}

void put32(Bytes& out, std::uint32_t v) {
    out.push_back(static_cast<std::uint8_t>(v >> 24));
    out.push_back(static_cast<std::uint8_t>(v >> 16));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
    out.push_back(static_cast<std::uint8_t>(v));
}

void putText(Bytes& out, const std::string& s) {
    out.insert(out.end(), s.begin(), s.end());
}

// Reads two bytes without a length check, so callers test the payload length first.
std::uint32_t get16(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) << 8 | p[1];
}

// Each byte is widened before the shift, because shifting a promoted int by 24 could run into its
// sign bit.
std::uint32_t get32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) << 24 | static_cast<std::uint32_t>(p[1]) << 16 |
           static_cast<std::uint32_t>(p[2]) << 8 | p[3];
}

// A counted text: declared length, the text, and one byte that is not part of it.
void putCountedText(Bytes& out, const std::string& s) {
    put32(out, static_cast<std::uint32_t>(s.size()));
    putText(out, s);
    out.push_back(0);
}

// Writes 16 bytes in the order that connectionFrom reads them; change the two together, along with
// the length check of command 116.
void putConnection(Bytes& out, const nodeconf::ConnectionEntry& e) {
    out.push_back(e.flags);
    out.push_back(e.originNode);
    out.push_back(e.originCard);
    out.push_back(e.originChannel);
    out.push_back(static_cast<std::uint8_t>(e.originType));
    out.push_back(e.destNode);
    out.push_back(e.destCard);
    out.push_back(e.destChannel);
    out.push_back(static_cast<std::uint8_t>(e.destType));
    put32(out, e.auxValue);
    // The threshold is the one field that travels low byte first.
    out.push_back(static_cast<std::uint8_t>(e.threshold));
    // Only the low 16 bits of the threshold travel: 600 (0x0258) goes out as 58 02.
    out.push_back(static_cast<std::uint8_t>(e.threshold >> 8));
    out.push_back(e.mode);
}

// Needs 16 readable bytes at p, which command 116 ensures by demanding 18 with the index.
nodeconf::ConnectionEntry connectionFrom(const std::uint8_t* p) {
    nodeconf::ConnectionEntry e;
    e.flags = p[0];
    e.originNode = p[1];
    e.originCard = p[2];
    e.originChannel = p[3];
    e.originType = static_cast<char>(p[4]);
    e.destNode = p[5];
    e.destCard = p[6];
    e.destChannel = p[7];
    e.destType = static_cast<char>(p[8]);
    e.auxValue = get32(p + 9);
    e.threshold = static_cast<std::uint32_t>(p[13]) | static_cast<std::uint32_t>(p[14]) << 8;
    e.mode = p[15];
    return e;
}

// Writes 20 bytes, matched by dialupFrom and by the 22 bytes that command 72 expects with its
// index.
void putDialup(Bytes& out, const nodeconf::DialupConnection& e) {
    put32(out, e.dialFlags);
    put16(out, e.dialThreshold);
    put16(out, e.dialInterval);
    put16(out, e.dialPulseRate);
    out.push_back(static_cast<std::uint8_t>(e.dialOriginType));
    out.push_back(e.dialOriginCard);
    out.push_back(e.dialOriginChannel);
    out.push_back(static_cast<std::uint8_t>(e.dialDestType));
    out.push_back(e.dialDestCard);
    out.push_back(e.dialDestChannel);
    out.push_back(e.dialNumber);
    out.push_back(e.dialDestNode);
    out.push_back(e.reserved[0]);
    out.push_back(e.reserved[1]);
}

nodeconf::DialupConnection dialupFrom(const std::uint8_t* p) {
    nodeconf::DialupConnection e;
    e.dialFlags = get32(p);
    e.dialThreshold = static_cast<std::uint16_t>(get16(p + 4));
    e.dialInterval = static_cast<std::uint16_t>(get16(p + 6));
    e.dialPulseRate = static_cast<std::uint16_t>(get16(p + 8));
    e.dialOriginType = static_cast<char>(p[10]);
    e.dialOriginCard = p[11];
    e.dialOriginChannel = p[12];
    e.dialDestType = static_cast<char>(p[13]);
    e.dialDestCard = p[14];
    e.dialDestChannel = p[15];
    e.dialNumber = p[16];
    e.dialDestNode = p[17];
    // Reserved bytes are kept, so a query returns an entry just as it was stored.
    e.reserved[0] = p[18];
    e.reserved[1] = p[19];
    return e;
}

// Writes 24 bytes: twelve up to the reserved words, three single bytes and nine reserved ones.
// alertFrom reads the same layout.
void putAlert(Bytes& out, const nodeconf::AlertEntry& e) {
    out.push_back(static_cast<std::uint8_t>(e.pointType));
    out.push_back(e.pointCard);
    out.push_back(e.pointChannel);
    out.push_back(e.condition);
    put16(out, e.limit);
    put16(out, e.hysteresis);
    put16(out, e.reserved1[0]);
    put16(out, e.reserved1[1]);
    out.push_back(e.unit);
    out.push_back(e.messagePage);
    out.push_back(e.numberPage);
    out.insert(out.end(), std::begin(e.reserved2), std::end(e.reserved2));
}

nodeconf::AlertEntry alertFrom(const std::uint8_t* p) {
    nodeconf::AlertEntry e;
    e.pointType = static_cast<char>(p[0]);
    e.pointCard = p[1];
    e.pointChannel = p[2];
    e.condition = p[3];
    e.limit = static_cast<std::uint16_t>(get16(p + 4));
    e.hysteresis = static_cast<std::uint16_t>(get16(p + 6));
    e.reserved1[0] = static_cast<std::uint16_t>(get16(p + 8));
    e.reserved1[1] = static_cast<std::uint16_t>(get16(p + 10));
    e.unit = p[12];
    e.messagePage = p[13];
    e.numberPage = p[14];
    std::copy(p + 15, p + 24, e.reserved2);
    return e;
}

// Stores `value` at a 0-based table position: replaces an entry, or appends right behind the last one.
// Rewriting an entry makes a command that is repeated after a lost reply harmless.
template <typename T>
bool storeAt(std::vector<T>& table, std::size_t position, std::size_t capacity, T value) {
    // Leaves no gaps: a table of 3 entries takes positions 0 to 3 and refuses 4. Callers that
    // count from 1 subtract first, so index 0 wraps to a huge position and is refused here as
    // well.
    if (position >= capacity || position > table.size()) return false;
    if (position == table.size())
        table.push_back(std::move(value));
    else
        table[position] = std::move(value);
    return true;
}

// A negative length gives an empty text instead of a huge size.
std::string textOf(const std::uint8_t* data, int n) {
    return std::string(reinterpret_cast<const char*>(data), static_cast<std::size_t>(std::max(n, 0)));
}

std::string defaultLayout(int channels) {
    const std::uint32_t last =
        kBaseFrequencyHz + static_cast<std::uint32_t>(channels - 1) * kChannelSpacingHz;
    char text[128];
    // With 64 channels the last one is 458500000 + 63 * 12500 = 459287500 Hz, so the text reads
    // "64 x 12.5 kHz, 458.5000-459.2875 MHz".
    std::snprintf(text, sizeof text, "%d x 12.5 kHz, %u.%04u-%u.%04u MHz", channels,
                  kBaseFrequencyHz / 1000000, kBaseFrequencyHz % 1000000 / 100, last / 1000000,
                  last % 1000000 / 100);
    return text;
}

} // namespace

// Starts as after a restart, with working tables equal to the flash. working_ copies the parameter
// before flash_ moves from it; the order of the members in the class decides this, so it must not
// be swapped.
SimNode::SimNode(NodeOptions options, NodeTables flash, IoCatalogue catalogue)
    : options_(std::move(options)), catalogue_(std::move(catalogue)), working_(flash),
      flash_(std::move(flash)) {
    // Firmware text that does not parse falls back to a default version. The flags below decide
    // which codes are answered and whether "empty" values are taken.
    version_ = FirmwareVersion::parse(options_.firmware).value_or(FirmwareVersion{});
    acceptsEmpty_ = version_.atLeast(kEmptyValuesVersion);
    hasTableSizes_ = version_.atLeast(kTableSizesVersion);
    hasScheduler_ = version_.atLeast(kSchedulerVersion);
    if (options_.channelLayout.empty()) options_.channelLayout = defaultLayout(options_.radioChannels);
    // The live radio settings are separate from the tables, because tests and direct commands
    // change them alone. An empty channel or power (-1) falls back to 1 or 500.
    liveChannel_ = working_.channel >= 1 ? working_.channel : 1;
    livePower_ = working_.transmitPower >= 0 ? working_.transmitPower : 500;
    const auto start = std::chrono::steady_clock::now();
    // Seconds since construction on a steady clock, so changes to the system time do not disturb
    // the simulated readings.
    clock_ = [start] {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    };
}

double SimNode::now() const {
    return clock_ ? clock_() : 0.0;
}

void SimNode::event(std::string text) {
    // When 16 texts are waiting, the oldest goes, so a queue that nobody empties stays bounded.
    if (events_.size() >= kMaxEvents) events_.pop_front();
    events_.push_back(std::move(text));
}

std::optional<std::string> SimNode::takeEvent() {
    if (events_.empty()) return std::nullopt;
    auto e = std::move(events_.front());
    events_.pop_front();
    return e;
}

// Compares the digital and supply inputs with the previous call and queues an event for each
// channel that changed. A change that reverts between two calls goes unnoticed.
void SimNode::watchInputs() {
    for (const auto& e : catalogue_.elements) {
        if (e.letter != 'd' && e.letter != 's') continue;
        // For these two letters the value is a bit mask of the whole card, so the channel argument
        // has no effect.
        const std::uint32_t now = inputValue(e, 1);
        const auto key = std::make_pair(e.letter, e.cardAddress);
        auto seen = inputsSeen_.find(key);
        if (seen == inputsSeen_.end()) {
            inputsSeen_[key] = now; // the first look only learns the state
            continue;
        }
        // A set bit marks a change: from 0101 to 0111 leaves 0010, which reports channel 2 as on.
        const std::uint32_t changed = now ^ seen->second;
        seen->second = now;
        // Stops at 32 because the mask has 32 bits and a longer shift is undefined.
        for (int k = 1; k <= e.channels && k <= 32; ++k) {
            if (!(changed >> (k - 1) & 1)) continue;
            char text[64];
            std::snprintf(text, sizeof text, "Input %c%d.%d %s", e.letter, e.cardAddress, k,
                          (now >> (k - 1) & 1) ? "on" : "off");
            event(text);
        }
    }
}

// Takes one request payload and returns the reply payload, or nothing when the node would not
// answer.
std::optional<Bytes> SimNode::handle(const std::uint8_t* p, int n) {
    if (p == nullptr || n < 1) return std::nullopt;
    if (p[0] == kQueryPacket) {
        // Replies (direction 1) and malformed queries are not for the node.
        if (n != kQueryLength || p[1] != 0) return std::nullopt;
        auto data = query(p[2], p[3], p[4]);
        if (!data) return std::nullopt;
        // The code and arguments are echoed ahead of the data. Empty data still gives a five-byte
        // reply, which is how an index outside a table is answered.
        Bytes reply{kQueryPacket, 1, p[2], p[3], p[4]};
        reply.insert(reply.end(), data->begin(), data->end());
        return reply;
    }
    if (p[0] == kCommandPacket) {
        // Data follows the five header bytes; p[1] and p[2] come back unchanged in the reply.
        if (n < kCommandHeader || p[3] != 0) return std::nullopt;
        const int status = command(p[4], p + kCommandHeader, n - kCommandHeader);
        // A negative status marks a command this node does not know, which gets no reply at all.
        if (status < 0) return std::nullopt;
        // Runs after the command has changed working_, and just for plain acceptance; refusals and
        // "still writing" answers skip it.
        if (status == kAccepted)
            applyStoreFault(options_.storeFault, p[4], p + kCommandHeader, n - kCommandHeader, working_);
        return Bytes{kCommandPacket, p[1], p[2], static_cast<std::uint8_t>(status)};
    }
    return std::nullopt;
}

// Returns nullopt for a query the node does not know or has no hardware for, and empty data for a
// known query whose index has no entry. Callers must keep the two apart.
std::optional<Bytes> SimNode::query(std::uint8_t code, std::uint8_t a, std::uint8_t b) {
    // A query with arguments it does not take is not one the node knows.
    if (std::find(kPlainQueries.begin(), kPlainQueries.end(), code) != kPlainQueries.end() &&
        (a != 0 || b != 0))
        return std::nullopt;
    if (std::find(kIndexQueries.begin(), kIndexQueries.end(), code) != kIndexQueries.end() && b != 0)
        return std::nullopt;
    const NodeTables& t = working_;
    Bytes d;
    // Arguments read as one number, high byte first: a = 1 and b = 2 give 258.
    const int index16 = a << 8 | b;
    switch (code) {
    case 50:
        if (!hasTableSizes_) return std::nullopt;
        put32(d, t.interfaceFlags);
        return d;
    case 51:
        if (!hasTableSizes_ || (a != 1 && a != 2)) return std::nullopt;
        put32(d, static_cast<std::uint32_t>(a == 1 ? t.primaryRoutes.size() : t.secondaryRoutes.size()));
        return d;
    case 52:
    case 53:
    case 54: {
        if (!hasTableSizes_) return std::nullopt;
        // Without dialup, codes 53 and 54 are still answered, with a count of 0, while queries for
        // the dialup entries themselves get no reply.
        std::size_t count = code == 52 ? t.connections.size() : 0;
        if (options_.dialup && code == 53) count = t.dialups.size();
        if (options_.dialup && code == 54) count = t.dialupNumbers.size();
        put32(d, static_cast<std::uint32_t>(count));
        return d;
    }
    case 66:
        d.push_back(static_cast<std::uint8_t>(options_.radioChannels));
        return d;
    case 67:
        // An empty channel (-1) goes out as FFFF, the same value command 67 takes for empty.
        put16(d, static_cast<std::uint16_t>(t.channel));
        return d;
    case 68:
        d.push_back(static_cast<std::uint8_t>(t.nodeNumber));
        return d;
    case 69:
        putText(d, options_.serialNumber);
        return d;
    case 72:
        d.push_back(static_cast<std::uint8_t>(catalogue_.cardNames.size()));
        return d;
    case 73:
        put16(d, static_cast<std::uint16_t>(t.transmitPower));
        return d;
    case 74:
        put16(d, static_cast<std::uint16_t>(livePower_));
        return d;
    case 75:
        putText(d, options_.channelLayout);
        return d;
    case 77:
        putText(d, t.networkName);
        return d;
    case 78:
        if (a >= 1 && a <= catalogue_.cardNames.size()) putText(d, catalogue_.cardNames[a - 1]);
        return d;
    case 80: {
        // The arguments count steps of 16 bytes, so 0x0040 means address 0x400 and 0x8000 is the
        // first step without memory. One reply covers four steps.
        const std::uint32_t address = static_cast<std::uint32_t>(index16) << 4;
        if (address >= kUnfittedMemory) {
            d.push_back(0xFF);
            return d;
        }
        for (std::uint32_t i = 0; i < kMemoryBlockBytes; ++i) {
            const std::uint32_t x = address + i;
            // Depends on the address alone, so repeated and overlapping reads agree. Address 0x100
            // yields 07 and 0x101 yields 26 hex.
            d.push_back(static_cast<std::uint8_t>(x * 31u + (x >> 8) * 7u + (x >> 16)));
        }
        return d;
    }
    case 82:
        return monitorReading();
    case 83:
        if (!options_.dialup) return std::nullopt;
        put32(d, t.redialAttempts);
        put32(d, t.redialInterval);
        // Fills the reply to 20 bytes, the length command 71 requires.
        d.insert(d.end(), 12, 0xFF);
        return d;
    case 84:
        put16(d, static_cast<std::uint16_t>(liveChannel_));
        return d;
    case 85:
        if (!options_.dialup) return std::nullopt;
        if (a >= 1 && a <= t.dialupNumbers.size()) putCountedText(d, t.dialupNumbers[a - 1]);
        return d;
    case 86:
        putText(d, options_.firmware);
        return d;
    case 87:
        put32(d, t.transmitInterval);
        return d;
    case 88:
        return statusBlock();
    case 89:
        put32(d, t.maxRetries);
        return d;
    case 90:
        put32(d, t.alarmDelay);
        return d;
    case 99:
        if (a >= 1 && a <= catalogue_.elements.size()) {
            const IoCatalogue::Element& e = catalogue_.elements[a - 1];
            d = {static_cast<std::uint8_t>(e.cardIndex), static_cast<std::uint8_t>(e.letter),
                 static_cast<std::uint8_t>(e.cardAddress), static_cast<std::uint8_t>(e.channels)};
        }
        return d;
    case 101: {
        if (!smsFitted()) return std::nullopt;
        std::size_t textBytes = 0;
        for (const auto& m : t.smsMessages)
            textBytes += m.size();
        // Four words of current use come first, then five words of limits, 18 bytes in all.
        put16(d, static_cast<std::uint32_t>(t.alerts.size()));
        put16(d, static_cast<std::uint32_t>(t.smsNumbers.size()));
        put16(d, static_cast<std::uint32_t>(t.smsMessages.size()));
        put16(d, static_cast<std::uint32_t>(textBytes));
        const SmsLimits& l = options_.smsLimits;
        for (int v : {l.alerts, l.numbers, l.messages, l.totalText, l.perMessage})
            put16(d, static_cast<std::uint32_t>(v));
        return d;
    }
    case 104: {
        if (!smsFitted()) return std::nullopt;
        if (b < 1 || b > t.smsMessages.size()) return d;
        const std::string& m = t.smsMessages[b - 1];
        // Here a is the chunk, counted from 0, and b the message, counted from 1. For a message of
        // 70 characters, chunk 1 reports 38 left and carries 32; chunk 2 reports 6 and carries 6.
        const std::size_t start = static_cast<std::size_t>(a) * kSmsChunkChars;
        // The test is needed because substr throws when the start lies beyond the end. A chunk
        // past the end is answered with 0 left and no text.
        const std::string chunk = start < m.size() ? m.substr(start, kSmsChunkChars) : std::string();
        put32(d, static_cast<std::uint32_t>(start < m.size() ? m.size() - start : 0));
        putText(d, chunk);
        d.push_back(0);
        return d;
    }
    case 105:
        if (!smsFitted()) return std::nullopt;
        if (index16 >= 1 && static_cast<std::size_t>(index16) <= t.smsNumbers.size())
            putCountedText(d, t.smsNumbers[index16 - 1]);
        return d;
    case 106:
        if (!smsFitted()) return std::nullopt;
        if (index16 >= 1 && static_cast<std::size_t>(index16) <= t.alerts.size())
            putAlert(d, t.alerts[index16 - 1]);
        return d;
    case 108: {
        // Each timer stays within 90 to 0 and then starts again. At time 0 node 3 gives 90 - 39 %
        // 91 = 51, and two seconds later 50.
        const double seconds = now();
        int triples = 0;
        for (int node : knownNodes()) {
            // The nodes come in ascending order, so a caller gets the next ten by asking again
            // from the last node plus one.
            if (node < a) continue;
            if (triples == kDiagTriplesPerReply) break;
            // A per-node silence timer in 2 s units that runs down to 0 (alarm) now and then.
            const int v = 90 - (static_cast<int>(seconds / 2) + node * 13) % 91;
            d.push_back(static_cast<std::uint8_t>(node));
            put16(d, static_cast<std::uint32_t>(v));
            ++triples;
        }
        return d;
    }
    case 109:
    case 110:
        if (!options_.lowPower) return std::nullopt;
        // Both values go out as stored, with FFFFFFFF for off.
        put32(d, code == 109 ? t.lowPowerReceiver : t.preTransmitOnTime);
        return d;
    case 112:
        if (!options_.dialup) return std::nullopt;
        if (a >= 1 && a <= t.dialups.size()) putDialup(d, t.dialups[a - 1]);
        return d;
    case 114:
        if (!options_.highway) return std::nullopt;
        d.assign(t.highway.begin(), t.highway.end());
        return d;
    case 115:
        if (a < 1 || a > catalogue_.labels.size()) {
            // Differs from the 80 hex for a skipped label, which lets the reader go on to the next
            // number.
            d.push_back(0); // end of the list
            return d;
        }
        if (const IoCatalogue::Label& l = catalogue_.labels[a - 1]; l.skip) {
            d.push_back(0x80);
        } else {
            d = {1, static_cast<std::uint8_t>(l.letter), static_cast<std::uint8_t>(l.cardAddress),
                 static_cast<std::uint8_t>(l.channel)};
            // Longer labels are cut to 46 characters.
            putText(d, l.text.substr(0, 46));
        }
        return d;
    case 116:
        // Connections are counted from 0, unlike routes, alerts and telephone numbers, which start
        // at 1.
        if (static_cast<std::size_t>(index16) < t.connections.size())
            putConnection(d, t.connections[index16]);
        return d;
    case 117: {
        if (a > 1) return std::nullopt;
        // Tables are numbered 0 and 1 here but 1 and 2 in query 51.
        const auto& table = a == 0 ? t.primaryRoutes : t.secondaryRoutes;
        if (b >= 1 && b <= table.size()) put32(d, table[b - 1]);
        return d;
    }
    case 121:
        // Each status query uses up one busy answer: with flashBusy 2 the replies are busy, busy,
        // done. A stuck flash does not count down, so it stays busy.
        if (flashBusyLeft_ > 0) {
            if (!options_.flashStuck) --flashBusyLeft_;
            d.push_back(kFlashBusy);
        } else {
            d.push_back(kFlashDone);
        }
        return d;
    default:
        return std::nullopt;
    }
}

// Carries out one command on the working tables or live state and returns the status byte of the
// reply, or -1 for no reply. Length and range checks come before any store, so a refused command
// leaves the tables as they were.
int SimNode::command(std::uint8_t code, const std::uint8_t* data, int n) {
    NodeTables& t = working_;
    // These read the data only when called, so each case has to check n before using them.
    const auto word16 = [&] { return get16(data); };
    const auto word32 = [&] { return get32(data); };
    switch (code) {
    case 49: // wipe before a commit
        if (!hasTableSizes_) return -1;
        // The highway block is left alone: it may just have been written straight to flash.
        for (auto g : {FlashGroup::Routes, FlashGroup::Radio, FlashGroup::Network, FlashGroup::Connections,
                       FlashGroup::LowPower, FlashGroup::Sms, FlashGroup::Dialup})
            flash_.eraseGroup(g);
        ++wipes_;
        // The erased flash is what the node comes back with after a restart.
        if (flashListener_) flashListener_(flash_);
        // A stuck flash needs a count above zero even when flashBusy is 0, or the status query
        // would report done. The working tables are untouched, so commits can follow the wipe.
        flashBusyLeft_ = options_.flashStuck ? 1 : options_.flashBusy;
        return options_.flashBusy > 0 || options_.flashStuck ? kFlashWriting : kAccepted;
    case 50:
        if (!hasTableSizes_) return -1;
        if (n != 4) return kRefused;
        t.interfaceFlags = word32();
        return kAccepted;
    case 57:
        if (!hasScheduler_) return -1;
        if (n != 1) return kRefused;
        schedulerFavour_ = data[0] != 0;
        return kAccepted;
    case 65:
        return rawCommand(data, n);
    case 67: {
        if (n != 2) return kRefused;
        const auto v = word16();
        // FFFF means empty and needs firmware that takes empty values; anything else must be from
        // 1 to radioChannels. With 64 channels, 0 and 65 are refused.
        if (v == kEmpty16 ? !acceptsEmpty_
                          : (v < 1 || v > static_cast<std::uint32_t>(options_.radioChannels)))
            return kRefused;
        t.channel = static_cast<std::int16_t>(v);
        // During a carrier test the table changes but the radio stays put; leaving the test picks
        // the new channel up. An empty channel leaves the live one alone.
        if (radioState_ == kRadioNetwork && t.channel >= 1) liveChannel_ = t.channel;
        return kAccepted;
    }
    case 68:
        if (n != 2 || word16() > 255) return kRefused;
        t.nodeNumber = static_cast<std::uint16_t>(word16());
        return kAccepted;
    case 69:
    case 70:
        return radioTest(data, n);
    case 71:
        // Only the first eight bytes are used; the other twelve match the filler in the reply to
        // query 83.
        if (n != 20) return kRefused;
        if (options_.dialup) {
            t.redialAttempts = word32();
            t.redialInterval = get32(data + 4);
        }
        return kAccepted;
    case 72:
        // Index 0 with no entry behind it is the clear command; with an entry it would be refused
        // by storeAt.
        if (n == 2 && data[0] == 0 && data[1] == 0) {
            // There is no command to clear the dialup numbers on their own, so they go with the table.
            t.dialups.clear();
            t.dialupNumbers.clear();
            return kAccepted;
        }
        if (n != 22) return kRefused;
        // Without dialup the entry is accepted but not kept, so a download that includes dialup
        // settings still runs through.
        if (!options_.dialup) return kAccepted;
        return storeAt(t.dialups, word16() - 1u, kNodeDialups, dialupFrom(data + 2)) ? kAccepted : kRefused;
    case 73:
        // Two index bytes, then 0 to 32 characters.
        if (n < 2 || n - 2 > kNodeTextLength) return kRefused;
        if (!options_.dialup) return kAccepted;
        return storeAt(t.dialupNumbers, word16() - 1u, kNodeDialupNumbers, textOf(data + 2, n - 2))
                   ? kAccepted
                   : kRefused;
    case 76: {
        if (n != 2) return kRefused;
        const auto v = word16();
        if (v == kEmpty16 && !acceptsEmpty_) return kRefused;
        t.transmitPower = static_cast<std::int16_t>(v);
        // An empty power is stored in the table but leaves the live power alone.
        if (radioState_ == kRadioNetwork && t.transmitPower >= 0) livePower_ = t.transmitPower;
        return kAccepted;
    }
    case 77:
        // One to eight characters, none of them a zero byte.
        if (n < 1 || n > kNodeNetworkNameLength || std::find(data, data + n, 0) != data + n) return kRefused;
        t.networkName = textOf(data, n);
        return kAccepted;
    case 82:
        if (n != 5) return kRefused;
        // Only remembered here. Whether the point exists is checked by monitorReading when the
        // value is asked for.
        monitored_ =
            std::make_tuple(static_cast<char>(data[1]), static_cast<int>(data[2]), static_cast<int>(data[3]));
        return kAccepted;
    case 87:
    case 89:
    case 90: {
        if (n != 4) return kRefused;
        const auto v = word32();
        // Code 90 is exempt because FFFFFFFF is not an empty marker for alarmDelay, which is 0
        // when erased.
        if (v == kEmpty32 && code != 90 && !acceptsEmpty_) return kRefused;
        (code == 87 ? t.transmitInterval : code == 89 ? t.maxRetries : t.alarmDelay) = v;
        return kAccepted;
    }
    case 97:
        if (n != 4) return kRefused;
        alarm_ = word32() != 0;
        event(alarm_ ? "Alarm set" : "Alarm cleared");
        return kAccepted;
    case 99: {
        if (n != 2) return kRefused;
        const auto v = word16();
        if (v < 1 || v > static_cast<std::uint32_t>(options_.radioChannels)) return kRefused;
        // Retunes the radio without touching the stored channel, so the table value returns when a
        // carrier test ends.
        liveChannel_ = static_cast<int>(v);
        return kAccepted;
    }
    case 102:
        if (!smsFitted()) return -1;
        return flashWrite(FlashGroup::Sms);
    case 104:
        if (!smsFitted()) return -1;
        return smsChunk(data, n);
    case 105:
        if (!smsFitted()) return -1;
        if (n < 2 || n - 2 > kNodeTextLength) return kRefused;
        return storeAt(t.smsNumbers, word16() - 1u, static_cast<std::size_t>(options_.smsLimits.numbers),
                       textOf(data + 2, n - 2))
                   ? kAccepted
                   : kRefused;
    case 106:
        if (!smsFitted()) return -1;
        if (n == 0) {
            // The only clear command of the SMS tables: numbers and messages go with the alerts.
            t.alerts.clear();
            t.smsNumbers.clear();
            t.smsMessages.clear();
            return kAccepted;
        }
        if (n != 26) return kRefused;
        return storeAt(t.alerts, word16() - 1u, static_cast<std::size_t>(options_.smsLimits.alerts),
                       alertFrom(data + 2))
                   ? kAccepted
                   : kRefused;
    case 108: {
        if (n != 2 || word16() > 999) return kRefused;
        // Like command 99, this affects the live radio and not the tables.
        livePower_ = static_cast<int>(word16());
        return kAccepted;
    }
    case 109:
    case 110:
        if (!options_.lowPower) return -1;
        if (n != 4) return kRefused;
        (code == 109 ? t.lowPowerReceiver : t.preTransmitOnTime) = word32();
        return kAccepted;
    case 111:
        if (!options_.lowPower) return -1;
        return flashWrite(FlashGroup::LowPower);
    case 112:
        return flashWrite(FlashGroup::Dialup);
    case 114:
        if (!options_.highway) return -1;
        if (n != 4) return kRefused;
        std::copy(data, data + 4, t.highway.begin());
        // Writes this block to the flash copy directly, so no separate commit is needed.
        flash_.highway = t.highway;
        // No group is passed because the copy is already done; the call still counts the write,
        // sets the busy answers and tells the listener.
        return flashWrite(std::nullopt);
    case 115:
        if (!options_.highway) return -1;
        if (n != 4 || options_.highwayFlashOnly) return kRefused;
        std::copy(data, data + 4, t.highway.begin());
        return kAccepted;
    case 116:
        if (n == 0) {
            t.connections.clear();
            return kAccepted;
        }
        // A two-byte index and the 16 bytes that connectionFrom reads. The index is used as it is,
        // since connections count from 0.
        if (n != 18) return kRefused;
        return storeAt(t.connections, word16(), kNodeConnections, connectionFrom(data + 2)) ? kAccepted
                                                                                            : kRefused;
    case 117: {
        if (n == 0) {
            t.primaryRoutes.clear();
            t.secondaryRoutes.clear();
            return kAccepted;
        }
        if (n != 6) return kRefused;
        // One index range covers both tables: 128 is the last primary route, 129 is position 0 of
        // the secondary table and 256 is position 127.
        const std::uint32_t index = word16();
        const nodeconf::RouteEntry route = get32(data + 2);
        if (index >= 1 && index <= kNodeRoutesPerTable)
            return storeAt(t.primaryRoutes, index - 1, kNodeRoutesPerTable, route) ? kAccepted : kRefused;
        if (index > kNodeRoutesPerTable && index <= 2 * kNodeRoutesPerTable)
            return storeAt(t.secondaryRoutes, index - kNodeRoutesPerTable - 1, kNodeRoutesPerTable, route)
                       ? kAccepted
                       : kRefused;
        return kRefused;
    }
    case 118:
        // The commands from here on each commit one group, so settings in other groups stay
        // uncommitted until their own command arrives.
        return flashWrite(FlashGroup::Routes);
    case 119:
        return flashWrite(FlashGroup::Radio);
    case 120:
        return flashWrite(FlashGroup::Network);
    case 121:
        return flashWrite(FlashGroup::Connections);
    case 122:
        if (!options_.highway) return -1;
        return flashWrite(FlashGroup::Highway);
    default:
        return -1;
    }
}

// Copies one group to the flash copy, or nothing for nullopt, and starts the busy answers. Returns
// kFlashWriting when the sender has to poll query 121 for the end, otherwise kAccepted.
int SimNode::flashWrite(std::optional<FlashGroup> group) {
    // The first test matters: two empty optionals compare equal, so without it command 114 would
    // be refused whenever no failing group is set.
    if (group && group == options_.failCommit) {
        event("Flash write refused");
        return kRefused;
    }
    if (group) flash_.copyGroup(working_, *group);
    ++flashWrites_;
    flashBusyLeft_ = options_.flashStuck ? 1 : options_.flashBusy;
    // Runs after the copy, so the listener sees the new contents. If it reports failure, the busy
    // count is cleared and the status query does not announce a write in progress.
    if (flashListener_ && !flashListener_(flash_)) {
        flashBusyLeft_ = 0;
        return kRefused;
    }
    event("Configuration written to flash");
    return options_.flashBusy > 0 || options_.flashStuck ? kFlashWriting : kAccepted;
}

// Stores up to 32 characters of one message. The chunk number counts from 0 and the message number
// from 1.
int SimNode::smsChunk(const std::uint8_t* data, int n) {
    if (n < 2 || n - 2 > kSmsChunkChars) return kRefused;
    const std::size_t chunk = data[0];
    const std::size_t message = data[1];
    auto& messages = working_.smsMessages;
    // One past the last message is allowed and appends a new one; a higher number would leave a
    // gap and is refused.
    if (message < 1 || message > static_cast<std::size_t>(options_.smsLimits.messages) ||
        message > messages.size() + 1)
        return kRefused;
    const std::string current = message <= messages.size() ? messages[message - 1] : std::string();
    // Chunk 1 starts at offset 32, so it is refused while the message has fewer than 32
    // characters.
    const std::size_t offset = chunk * kSmsChunkChars;
    // A chunk lands at its own offset, so a chunk sent again after a lost reply rewrites itself.
    if (offset > current.size()) return kRefused;
    // Everything behind the new chunk is cut off. Chunks must therefore arrive in ascending order,
    // and sending chunk 0 again starts the message over.
    const std::string text = current.substr(0, offset) + textOf(data + 2, n - 2);
    if (text.size() > static_cast<std::size_t>(options_.smsLimits.perMessage)) return kRefused;
    // Counts the new text in place of the old one, so rewriting a message is not charged twice
    // against the limit.
    std::size_t total = text.size();
    for (std::size_t i = 0; i < messages.size(); ++i)
        if (i != message - 1) total += messages[i].size();
    if (total > static_cast<std::size_t>(options_.smsLimits.totalText)) return kRefused;
    if (message > messages.size())
        messages.push_back(text);
    else
        messages[message - 1] = text;
    return kAccepted;
}

// Recognises three kinds of output command by length and marker bytes, and accepts the rest as
// long as they have 1 to 17 bytes.
int SimNode::rawCommand(const std::uint8_t* d, int n) {
    if (n < 1 || n > 17) return kRefused;
    char text[64];
    if (n == 5 && d[0] == 0 && (d[1] == 0x10 || d[1] == 0x20)) {
        // A card that has not been written before starts with all outputs off.
        std::uint32_t& outputs = digitalOut_[d[2]];
        const std::uint32_t mask = get16(d + 3);
        // 10 hex switches on the bits set in the mask and 20 hex switches off the bits that are
        // clear: 0005 with mask 0002 becomes 0007, then mask FFFB makes it 0003.
        outputs = d[1] == 0x10 ? (outputs | mask) : (outputs & mask);
        std::snprintf(text, sizeof text, "Digital outputs D%d: %04X", d[2], outputs);
        event(text);
    } else if (n == 5 && d[0] == 0 && (d[1] & 0xF0) == 0x40) {
        // Four bits cannot hold 16, so 0 stands for it: 43 hex is channel 3 and 40 hex is channel
        // 16.
        const int channel = (d[1] & 0x0F) == 0 ? 16 : (d[1] & 0x0F);
        analogOut_[{d[2], channel}] = static_cast<int>(get16(d + 3));
        std::snprintf(text, sizeof text, "Analog output A%d.%d set to %u", d[2], channel, get16(d + 3));
        event(text);
    } else if (n == 9 && d[0] == 0 && (d[1] & 0xF0) == 0xA0 && (d[5] & 0xF0) == 0xB0) {
        const int channel = d[1] & 0x0F;
        // Pulses add up over commands, while analog outputs keep just the last value.
        pulsesOut_[{d[2], channel}] += get16(d + 7);
        std::snprintf(text, sizeof text, "Pulse output P%d.%d: %u pulses", d[2], channel, get16(d + 7));
        event(text);
    }
    // Other engineering commands are taken without a visible effect.
    return kAccepted;
}

// The length tells the forms apart: 4 bytes toggle a running test, 14 start or end a local one,
// and 16 ask for a remote one.
int SimNode::radioTest(const std::uint8_t* d, int n) {
    if (n == 4) {
        // T/X-RX toggle: only meaningful while a local carrier test runs.
        if (radioState_ == kRadioNetwork) return kRefused;
        if (d[3] == 16)
            radioState_ = kRadioLocalTransmit;
        else if (d[3] == 14)
            radioState_ = kRadioLocalReceive;
        else
            return kRefused;
        return kAccepted;
    }
    const bool remote = n == 16;
    if (n != 14 && !remote) return kRefused;
    // The remote form has two more bytes in front of the same six 16-bit values.
    const std::uint8_t* values = remote ? d + 4 : d + 2;
    const auto value = [values](int i) { return static_cast<std::int16_t>(get16(values + 2 * i)); };
    // Leaves this node's own radio state unchanged; the request shows up just as an event.
    if (remote) {
        char text[64];
        std::snprintf(text, sizeof text, "Remote carrier requested from node %d", d[1]);
        event(text);
        return kAccepted;
    }
    switch (value(0)) {
    case 14:
        radioState_ = kRadioLocalReceive;
        // Values out of range are ignored rather than refused, so the test starts on the current
        // channel or power.
        if (value(2) >= 1 && value(2) <= options_.radioChannels) liveChannel_ = value(2);
        if (value(3) >= 0 && value(3) <= 999) livePower_ = value(3);
        return kAccepted;
    case 18:
        radioState_ = kRadioNetwork;
        // Back to the stored settings with the constructor's fallbacks, which also undoes live
        // changes made by commands 99 and 108.
        liveChannel_ = working_.channel >= 1 ? working_.channel : 1;
        livePower_ = working_.transmitPower >= 0 ? working_.transmitPower : 500;
        return kAccepted;
    default:
        return kRefused;
    }
}

Bytes SimNode::statusBlock() const {
    const double seconds = now();
    Bytes d;
    // Swings between 100 and 108 as the sine runs from -1 to 1.
    const int rssi = 104 + static_cast<int>(std::lround(4.0 * std::sin(seconds / 3.0)));
    put16(d, static_cast<std::uint32_t>(rssi));
    put16(d, 0);
    d.push_back(1); // synthesiser locked
    d.push_back(static_cast<std::uint8_t>(radioState_));
    d.push_back(alarm_ ? 1 : 0);
    d.push_back(schedulerFavour_ ? 1 : 0);
    // Channel 12 gives 458500000 + 11 * 12500 = 458637500 Hz. liveChannel_ is kept at 1 or more
    // wherever it is set, so the subtraction does not go below zero.
    put32(d, kBaseFrequencyHz + static_cast<std::uint32_t>(liveChannel_ - 1) * kChannelSpacingHz);
    put16(d, static_cast<std::uint32_t>(livePower_));
    put16(d, static_cast<std::uint32_t>(liveChannel_));
    put32(d, static_cast<std::uint32_t>(seconds));
    // The fields above take 20 bytes; zeros fill the block up to 64.
    d.resize(64, 0);
    return d;
}

// Returns a bit mask of the whole card for d, s and D, and the value of one channel for a, p, A
// and P. Other letters read as 0.
std::uint32_t SimNode::inputValue(const IoCatalogue::Element& e, int channel) const {
    const double seconds = now();
    // Four channels give 0xF. 32 needs its own case, because shifting a 32-bit value by 32 is
    // undefined.
    const std::uint32_t mask = e.channels >= 32 ? 0xFFFFFFFFu : (1u << e.channels) - 1;
    switch (e.letter) {
    case 'd': {
        // A slowly changing pattern, different per card.
        std::uint32_t x = static_cast<std::uint32_t>(seconds / 3) * 2654435761u +
                          static_cast<std::uint32_t>(e.cardAddress) * 40503u;
        // Mixes higher bits into the low ones, which are all that the mask keeps on a small card.
        // The pattern changes every three seconds.
        x ^= x >> 13;
        return x & mask;
    }
    case 's':
        // Bits 0 and 1 stay on, and bit 2 flips every ten seconds.
        return (0x3u | ((static_cast<int>(seconds / 10) % 2) << 2)) & mask; // supply and battery fine, door
    case 'a': {
        // The last input of an analog card has a sensor beyond its range, as a field node reports it.
        if (channel == e.channels) return kAnalogOverRange;
        // Swings between 848 and 3248, with a phase shift per channel so that neighbours differ.
        const double v = 2048.0 + 1200.0 * std::sin(seconds / 15.0 + channel);
        return static_cast<std::uint32_t>(std::clamp(std::lround(v), 0L, 4095L));
    }
    case 'p':
        // Channel 1 counts one pulse a second and channel 3 two; the count wraps after 65535.
        return static_cast<std::uint32_t>(seconds * (channel + 1) * 0.5) & 0xFFFF;
    case 'D': {
        auto it = digitalOut_.find(e.cardAddress);
        return (it == digitalOut_.end() ? 0 : it->second) & mask;
    }
    case 'A':
        return static_cast<std::uint32_t>(analogOutput(e.cardAddress, channel));
    case 'P':
        return pulsesFired(e.cardAddress, channel) & 0xFFFF;
    default:
        return 0;
    }
}

// Builds 16 bytes: the value in the first four, a state byte, then the letter, card and channel
// selected by command 82. State 0 means the value is valid.
Bytes SimNode::monitorReading() const {
    Bytes d(16, 0);
    if (!monitored_) {
        d[4] = 0xFF; // nothing selected yet
        return d;
    }
    const auto [letter, card, channel] = *monitored_;
    d[5] = static_cast<std::uint8_t>(letter);
    d[6] = static_cast<std::uint8_t>(card);
    d[7] = static_cast<std::uint8_t>(channel);
    const IoCatalogue::Element* e = catalogue_.find(letter, card);
    // The selection is still echoed for a missing point, and the value stays 0.
    if (e == nullptr || channel < 1 || channel > e->channels) {
        d[4] = 2; // no such endpoint on this node
        return d;
    }
    const std::uint32_t v = inputValue(*e, channel);
    d[0] = static_cast<std::uint8_t>(v >> 24);
    d[1] = static_cast<std::uint8_t>(v >> 16);
    d[2] = static_cast<std::uint8_t>(v >> 8);
    d[3] = static_cast<std::uint8_t>(v);
    return d;
}

std::uint32_t SimNode::digitalOutputs(int cardAddress) const {
    // Looks up without inserting, so asking about a card that was never written gives 0 and leaves
    // the map as it is.
    auto it = digitalOut_.find(cardAddress);
    return it == digitalOut_.end() ? 0 : it->second;
}

int SimNode::analogOutput(int cardAddress, int channel) const {
    auto it = analogOut_.find({cardAddress, channel});
    return it == analogOut_.end() ? 0 : it->second;
}

std::uint32_t SimNode::pulsesFired(int cardAddress, int channel) const {
    auto it = pulsesOut_.find({cardAddress, channel});
    return it == pulsesOut_.end() ? 0 : it->second;
}

// Gathers the nodes that connections, routes and dialups mention, each once and in ascending
// order; query 108 depends on that order for paging.
std::vector<int> SimNode::knownNodes() const {
    std::set<int> nodes;
    for (const auto& c : working_.connections)
        nodes.insert(c.destNode);
    for (const auto* table : {&working_.primaryRoutes, &working_.secondaryRoutes})
        for (auto r : *table) {
            nodes.insert(static_cast<int>(nodeconf::routeDestNode(r)));
            // On a line route the low byte is not a repeater node, so it is left out.
            if (!nodeconf::isLineRoute(r)) nodes.insert(static_cast<int>(nodeconf::routeVia(r)));
        }
    for (const auto& dl : working_.dialups)
        nodes.insert(dl.dialDestNode);
    std::vector<int> out;
    // Drops 0, which stands for no repeater, and the node's own number. The demo tables of node 5
    // leave 1, 3 and 7.
    for (int n : nodes)
        if (n >= 1 && n <= 254 && n != (working_.nodeNumber & 0xFF)) out.push_back(n);
    return out;
}

} // namespace olk::sim
