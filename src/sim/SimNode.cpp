/*
 * Answers the packets sent to a simulated node from two copies of its configuration. Packets enter
 * at handle(), which splits queries from commands and looks the code up in one of two handler
 * tables; no result at all means silence, while an empty reply still carries its header. Commands
 * change working_ and queries read it, and flash_ takes over a group when that group is committed.
 * restart() goes the other way and loads working_ from flash_, so uncommitted changes are lost.
 * The channel and power in use are kept apart from the configured ones, so that radio tests can
 * move them. Input readings are computed from the clock, and notable happenings queue up as texts
 * for takeEvent().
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
constexpr int kQueryLength = 5;
// Bytes ahead of a command's data: the packet type, two bytes echoed in the reply, a byte that
// must be 0, and the command code.
constexpr int kCommandHeader = 5;
constexpr int kSmsChunkChars = 32;
constexpr int kDiagTriplesPerReply = 10;
constexpr int kMemoryBlockBytes = 64;
constexpr std::uint32_t kUnfittedMemory = 0x80000; // above this the node has no memory: one 0xFF byte
constexpr std::uint32_t kBaseFrequencyHz = 458500000;
constexpr std::uint32_t kChannelSpacingHz = 12500;
// The empty value of a 16-bit setting. Stored in the signed fields of the tables it becomes -1,
// and a query sends it back as FF FF.
constexpr std::uint16_t kEmpty16 = 0xFFFF;
constexpr std::uint32_t kEmpty32 = 0xFFFFFFFFu;
constexpr std::uint32_t kAnalogOverRange = 0xFFFF;
constexpr std::size_t kMaxEvents = 16;

// Appends the low 16 bits, high byte first; higher bits are dropped, so 0x12345 goes out as 23 45.
// Negative values have to be narrowed to 16 bits by the caller.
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

// Reads two bytes, high byte first. It has no length to check, so the caller must know that both
// bytes are there.
std::uint32_t get16(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) << 8 | p[1];
}

std::uint32_t get32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) << 24 | static_cast<std::uint32_t>(p[1]) << 16 |
           static_cast<std::uint32_t>(p[2]) << 8 | p[3];
}

// A counted text: declared length, the text, and one byte that is not part of it.
void putCountedText(Bytes& out, const std::string& s) {
    // The text "AB" travels as 00 00 00 02 41 42 00: the length counts neither itself nor the
    // closing zero.
    put32(out, static_cast<std::uint32_t>(s.size()));
    putText(out, s);
    out.push_back(0);
}

// Writes the 16-byte wire form of a connection. connectionFrom() reads the same offsets, so a
// change of field order or width has to be made in both, and in the length that the Connection
// command checks.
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
    // High byte second, the reverse of put16: a threshold of 0x0123 goes out as 23 01.
    out.push_back(static_cast<std::uint8_t>(e.threshold >> 8));
    out.push_back(e.mode);
}

// Reads 16 bytes from p without a length check; the Connection command makes sure of them by
// demanding 18 bytes, two of index and these 16.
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
    // Low byte first, to match putConnection(); get16() would swap the two halves.
    e.threshold = static_cast<std::uint32_t>(p[13]) | static_cast<std::uint32_t>(p[14]) << 8;
    e.mode = p[15];
    return e;
}

// Writes the 20-byte wire form of a dialup connection, the mirror of dialupFrom(). The reserved
// bytes are carried along so that an entry reads back as it was written.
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

// Needs 20 readable bytes at p. The Dialup command accepts an entry only at 22 bytes, the index
// included.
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
    e.reserved[0] = p[18];
    e.reserved[1] = p[19];
    return e;
}

// Writes an alert in the layout alertFrom() reads: four single bytes, four 16-bit words, three
// single bytes, then the reserved tail.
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

// Needs 24 readable bytes at p, which the SmsAlert command ensures by accepting only 26 with the
// index.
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
    // Bytes 15 to 23 are nine reserved bytes, kept so that a query returns them unchanged.
    std::copy(p + 15, p + 24, e.reserved2);
    return e;
}

// Stores `value` at a 0-based table position: replaces an entry, or appends right behind the last one.
// Rewriting an entry makes a command that is repeated after a lost reply harmless.
template <typename T>
bool storeAt(std::vector<T>& table, std::size_t position, std::size_t capacity, T value) {
    // Entries must arrive without gaps: with three entries stored, positions 0 to 2 replace and 3
    // appends, while 4 is refused. Callers with 1-based indexes pass index - 1 in unsigned
    // arithmetic, so index 0 wraps to a huge position and fails the capacity test.
    if (position >= capacity || position > table.size()) return false;
    if (position == table.size())
        table.push_back(std::move(value));
    else
        table[position] = std::move(value);
    return true;
}

std::string textOf(const std::uint8_t* data, int n) {
    // The clamp turns a negative length into an empty text; converted straight to size_t it would
    // become an enormous count.
    return std::string(reinterpret_cast<const char*>(data), static_cast<std::size_t>(std::max(n, 0)));
}

// One value of the working tables (or of the node's make), in the width the wire gives it.
Bytes replyWord32(std::uint32_t v) {
    Bytes d;
    put32(d, v);
    return d;
}

// Callers pass signed settings through uint16_t first, so an empty channel of -1 is sent as FF FF.
Bytes replyWord16(std::uint32_t v) {
    Bytes d;
    put16(d, v);
    return d;
}

Bytes replyText(const std::string& s) {
    return Bytes(s.begin(), s.end());
}

// A command's result when the node stays silent (a feature it lacks).
constexpr int kSilent = -1;

// Describes the band for a node whose options give no layout. Channels are numbered from 1, so the
// last of 64 lies 63 steps above the base: 458500000 + 63 * 12500 = 459287500 Hz, which gives "64
// x 12.5 kHz, 458.5000-459.2875 MHz".
std::string defaultLayout(int channels) {
    const std::uint32_t last =
        kBaseFrequencyHz + static_cast<std::uint32_t>(channels - 1) * kChannelSpacingHz;
    char text[128];
    std::snprintf(text, sizeof text, "%d x 12.5 kHz, %u.%04u-%u.%04u MHz", channels,
                  kBaseFrequencyHz / 1000000, kBaseFrequencyHz % 1000000 / 100, last / 1000000,
                  last % 1000000 / 100);
    return text;
}

} // namespace

// Starts with working tables equal to the flash, as after a restart. working_ copies the parameter
// and flash_ then moves from it. Members are initialised in the order of their declaration, so
// working_ must stay declared ahead of flash_ or it would copy a moved-from value.
SimNode::SimNode(NodeOptions options, NodeTables flash, IoCatalogue catalogue)
    : options_(std::move(options)), catalogue_(std::move(catalogue)), working_(flash),
      flash_(std::move(flash)) {
    // A firmware text that does not parse leaves a default-constructed version, and the three
    // feature flags below follow from that.
    version_ = FirmwareVersion::parse(options_.firmware).value_or(FirmwareVersion{});
    acceptsEmpty_ = version_.atLeast(kEmptyValuesVersion);
    hasTableSizes_ = version_.atLeast(kTableSizesVersion);
    hasScheduler_ = version_.atLeast(kSchedulerVersion);
    if (options_.channelLayout.empty()) options_.channelLayout = defaultLayout(options_.radioChannels);
    // The radio needs real values even when the configured ones are empty (-1): it then falls back
    // to channel 1 and power 500. restart() and the end of a carrier test use the same fallbacks.
    liveChannel_ = working_.channel >= 1 ? working_.channel : 1;
    livePower_ = working_.transmitPower >= 0 ? working_.transmitPower : 500;
    // Time counts in seconds from construction on a steady clock, so a change of the system time
    // does not disturb the computed readings.
    const auto start = std::chrono::steady_clock::now();
    clock_ = [start] {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    };
}

double SimNode::now() const {
    return clock_ ? clock_() : 0.0;
}

void SimNode::event(std::string text) {
    // The queue holds at most kMaxEvents texts. When nobody takes them the oldest is dropped, so
    // the latest 16 remain.
    if (events_.size() >= kMaxEvents) events_.pop_front();
    events_.push_back(std::move(text));
}

// Hands out the oldest event and removes it, or returns nothing when the queue is empty.
std::optional<std::string> SimNode::takeEvent() {
    if (events_.empty()) return std::nullopt;
    auto e = std::move(events_.front());
    events_.pop_front();
    return e;
}

// Compares the present state of the digital and supply inputs with the state seen last time and
// queues one event for each input that changed. It has to be called repeatedly: a change that
// reverts between two calls goes unnoticed.
void SimNode::watchInputs() {
    for (const auto& e : catalogue_.elements) {
        if (e.letter != 'd' && e.letter != 's') continue;
        // For these two letters inputValue() returns the whole card as a bit mask and ignores the
        // channel, so the 1 is only a filler.
        const std::uint32_t now = inputValue(e, 1);
        const auto key = std::make_pair(e.letter, e.cardAddress);
        auto seen = inputsSeen_.find(key);
        if (seen == inputsSeen_.end()) {
            inputsSeen_[key] = now; // the first look only learns the state
            continue;
        }
        // The exclusive or leaves a bit set for each input that differs. From 001 to 100 it gives
        // 101, so input 1 is reported off and input 3 on, while input 2 stays quiet.
        const std::uint32_t changed = now ^ seen->second;
        seen->second = now;
        // Input k sits in bit k - 1. The limit of 32 keeps the shift within the width of the mask
        // when a card lists more channels.
        for (int k = 1; k <= e.channels && k <= 32; ++k) {
            if (!(changed >> (k - 1) & 1)) continue;
            char text[64];
            std::snprintf(text, sizeof text, "Input %c%d.%d %s", e.letter, e.cardAddress, k,
                          (now >> (k - 1) & 1) ? "on" : "off");
            event(text);
        }
    }
}

// Takes one packet and returns the reply, or nothing when the node stays silent. Silence covers
// malformed packets, unknown codes and features the node lacks; a refused command does get a
// reply, with the refusal as its status.
std::optional<Bytes> SimNode::handle(const std::uint8_t* p, int n) {
    if (p == nullptr || n < 1) return std::nullopt;
    if (p[0] == kQueryPacket) {
        // Replies (direction 1) and malformed queries are not for the node.
        if (n != kQueryLength || p[1] != 0) return std::nullopt;
        auto data = query(p[2], p[3], p[4]);
        if (!data) return std::nullopt;
        // The reply repeats the code and both arguments behind direction 1, so the asker can match
        // it to its query. The data may be empty, which is how most indexed queries answer for an
        // entry that does not exist.
        Bytes reply{kQueryPacket, 1, p[2], p[3], p[4]};
        reply.insert(reply.end(), data->begin(), data->end());
        return reply;
    }
    if (p[0] == kCommandPacket) {
        if (n < kCommandHeader || p[3] != 0) return std::nullopt;
        const int status = command(p[4], p + kCommandHeader, n - kCommandHeader);
        // Handlers signal silence with a negative status, which must be caught here before the
        // narrowing to a byte would turn -1 into 0xFF.
        if (status < 0) return std::nullopt;
        // The store fault is applied after the handler has stored the value and only on a plain
        // acceptance. The reply below still reports success, which is the point of the fault: the
        // asker finds out only by reading the value back.
        if (status == kAccepted)
            applyStoreFault(options_.storeFault, p[4], p + kCommandHeader, n - kCommandHeader, working_);
        // A command's reply is four bytes: the type, the two header bytes as received, and the
        // status.
        return Bytes{kCommandPacket, p[1], p[2], static_cast<std::uint8_t>(status)};
    }
    return std::nullopt;
}

// The arguments of one query, with its index in both bytes for the tables that take one that wide.
struct SimNode::QueryCall {
    SimQuery code;
    std::uint8_t a;
    std::uint8_t b;
    // The first argument is the high byte: a = 1 and b = 2 give index 258.
    int index16() const { return a << 8 | b; }
};

// The data of one command.
struct SimNode::CommandCall {
    SimCommand code;
    const std::uint8_t* data;
    int n;
    // Reads the first two data bytes without looking at n, so a handler must check the length
    // before it calls this; word32() likewise needs four bytes.
    std::uint32_t word16() const { return get16(data); }
    std::uint32_t word32() const { return get32(data); }
};

// Each query's handler, by code. A handler returns the reply data, or none to stay silent.
struct SimNode::QueryHandler {
    SimQuery code;
    const char* name;
    QueryArgs args;
    // A plain function pointer, so the lambdas in the table must not capture anything; they reach
    // the node through the first parameter.
    std::optional<Bytes> (*handle)(SimNode&, const QueryCall&);
};

// Each command's handler, by code. A handler returns the status byte, or kSilent.
struct SimNode::CommandHandler {
    SimCommand code;
    const char* name;
    int (*handle)(SimNode&, const CommandCall&);
};

// Builds the code and its printed name from one token, so the two cannot drift apart. The argument
// rule follows from the second parameter.
#define OLK_SIM_QUERY(name, args) SimQuery::name, #name, QueryArgs::args
#define OLK_SIM_COMMAND(name) SimCommand::name, #name

// The table of all queries the node answers. It is built on the first call and shared by all
// nodes, which is why nothing about a particular node may be stored in it.
const std::vector<SimNode::QueryHandler>& SimNode::queryHandlers() {
    using Reply = std::optional<Bytes>;
    using Call = const QueryCall&;
    // The table sizes only nodes from kTableSizesVersion on answer.
    static constexpr auto count = [](SimNode& s, std::size_t n) -> Reply {
        // Older nodes stay silent here rather than answer 0, so an asker can tell a missing
        // feature from an empty table. The helper is static so that the lambdas below can use it
        // without a capture.
        if (!s.hasTableSizes_) return std::nullopt;
        Bytes d;
        put32(d, static_cast<std::uint32_t>(n));
        return d;
    };
    static const std::vector<QueryHandler> table{
        {OLK_SIM_QUERY(NetworkFlags, None),
         [](SimNode& s, Call) -> Reply {
             if (!s.hasTableSizes_) return std::nullopt;
             Bytes d;
             put32(d, s.working_.interfaceFlags);
             return d;
         }},
        {OLK_SIM_QUERY(RouteCount, Index),
         [](SimNode& s, Call c) -> Reply {
             // Any table number but 1 or 2 meets silence, not a count of 0.
             if (!s.hasTableSizes_ || (c.a != 1 && c.a != 2)) return std::nullopt;
             const NodeTables& t = s.working_;
             Bytes d;
             put32(d,
                   static_cast<std::uint32_t>(c.a == 1 ? t.primaryRoutes.size() : t.secondaryRoutes.size()));
             return d;
         }},
        {OLK_SIM_QUERY(ConnectionCount, None),
         [](SimNode& s, Call) -> Reply { return count(s, s.working_.connections.size()); }},
        {OLK_SIM_QUERY(DialupCount, None),
         [](SimNode& s, Call) -> Reply {
             // A node without dialup still answers the count, with 0, while the queries for the
             // entries themselves stay silent.
             return count(s, s.options_.dialup ? s.working_.dialups.size() : 0);
         }},
        {OLK_SIM_QUERY(DialupNumberCount, None),
         [](SimNode& s, Call) -> Reply {
             return count(s, s.options_.dialup ? s.working_.dialupNumbers.size() : 0);
         }},
        {OLK_SIM_QUERY(RadioChannels, None),
         [](SimNode& s, Call) -> Reply {
             // The count travels in a single byte, so it is sent whole only up to 255.
             return Bytes{static_cast<std::uint8_t>(s.options_.radioChannels)};
         }},
        {OLK_SIM_QUERY(Channel, None),
         [](SimNode& s, Call) -> Reply {
             // The configured channel, possibly the empty value; CurrentChannel gives the one the
             // radio is on.
             return replyWord16(static_cast<std::uint16_t>(s.working_.channel));
         }},
        {OLK_SIM_QUERY(NodeNumber, None),
         [](SimNode& s, Call) -> Reply { return Bytes{static_cast<std::uint8_t>(s.working_.nodeNumber)}; }},
        {OLK_SIM_QUERY(SerialNumber, None),
         [](SimNode& s, Call) -> Reply { return replyText(s.options_.serialNumber); }},
        {OLK_SIM_QUERY(CardCount, None),
         [](SimNode& s, Call) -> Reply {
             return Bytes{static_cast<std::uint8_t>(s.catalogue_.cardNames.size())};
         }},
        {OLK_SIM_QUERY(TransmitPower, None),
         [](SimNode& s, Call) -> Reply {
             return replyWord16(static_cast<std::uint16_t>(s.working_.transmitPower));
         }},
        {OLK_SIM_QUERY(CurrentPower, None),
         [](SimNode& s, Call) -> Reply { return replyWord16(static_cast<std::uint16_t>(s.livePower_)); }},
        {OLK_SIM_QUERY(ChannelLayout, None),
         [](SimNode& s, Call) -> Reply { return replyText(s.options_.channelLayout); }},
        {OLK_SIM_QUERY(NetworkName, None),
         [](SimNode& s, Call) -> Reply { return replyText(s.working_.networkName); }},
        {OLK_SIM_QUERY(CardName, Index),
         [](SimNode& s, Call c) -> Reply {
             const auto& names = s.catalogue_.cardNames;
             // Cards are numbered from 1. Number 0 or one past the end gives an empty reply, not
             // silence.
             if (c.a >= 1 && c.a <= names.size()) return replyText(names[c.a - 1]);
             return Bytes{};
         }},
        {OLK_SIM_QUERY(Memory, Any),
         [](SimNode&, Call c) -> Reply {
             // The index counts steps of 16 bytes: a = 0x12 and b = 0x34 read from address
             // 0x12340. Each reply holds 64 bytes, so a reader that wants no overlap advances the
             // index by 4.
             const std::uint32_t address = static_cast<std::uint32_t>(c.index16()) << 4;
             if (address >= kUnfittedMemory) return Bytes{0xFF};
             Bytes d;
             for (std::uint32_t i = 0; i < kMemoryBlockBytes; ++i) {
                 const std::uint32_t x = address + i;
                 // The content is computed from the address alone, so reading a block twice gives
                 // the same bytes. At address 0x100 the sum is 256 * 31 + 1 * 7 + 0 = 7943, whose
                 // low byte is 7.
                 d.push_back(static_cast<std::uint8_t>(x * 31u + (x >> 8) * 7u + (x >> 16)));
             }
             return d;
         }},
        {OLK_SIM_QUERY(MonitorReading, None), [](SimNode& s, Call) -> Reply { return s.monitorReading(); }},
        {OLK_SIM_QUERY(RedialParameters, None),
         [](SimNode& s, Call) -> Reply {
             if (!s.options_.dialup) return std::nullopt;
             Bytes d;
             put32(d, s.working_.redialAttempts);
             put32(d, s.working_.redialInterval);
             // Fills the reply up to 20 bytes, the same length the RedialParameters command
             // demands.
             d.insert(d.end(), 12, 0xFF);
             return d;
         }},
        {OLK_SIM_QUERY(CurrentChannel, None),
         [](SimNode& s, Call) -> Reply { return replyWord16(static_cast<std::uint16_t>(s.liveChannel_)); }},
        {OLK_SIM_QUERY(DialupNumber, Index),
         [](SimNode& s, Call c) -> Reply {
             if (!s.options_.dialup) return std::nullopt;
             const auto& numbers = s.working_.dialupNumbers;
             Bytes d;
             // An unknown number leaves the data empty, without even a length field, while a
             // stored empty text still sends a length of 0 and the closing zero.
             if (c.a >= 1 && c.a <= numbers.size()) putCountedText(d, numbers[c.a - 1]);
             return d;
         }},
        {OLK_SIM_QUERY(SoftwareVersion, None),
         [](SimNode& s, Call) -> Reply { return replyText(s.options_.firmware); }},
        {OLK_SIM_QUERY(TransmitInterval, None),
         [](SimNode& s, Call) -> Reply { return replyWord32(s.working_.transmitInterval); }},
        {OLK_SIM_QUERY(StatusBlock, None), [](SimNode& s, Call) -> Reply { return s.statusBlock(); }},
        {OLK_SIM_QUERY(RetryLimit, None),
         [](SimNode& s, Call) -> Reply { return replyWord32(s.working_.maxRetries); }},
        {OLK_SIM_QUERY(AlarmDelay, None),
         [](SimNode& s, Call) -> Reply { return replyWord32(s.working_.alarmDelay); }},
        {OLK_SIM_QUERY(IoElement, Index),
         [](SimNode& s, Call c) -> Reply {
             const auto& elements = s.catalogue_.elements;
             // An empty reply past the last element lets an asker walk the list from 1 until
             // nothing comes back.
             if (c.a < 1 || c.a > elements.size()) return Bytes{};
             const IoCatalogue::Element& e = elements[c.a - 1];
             return Bytes{static_cast<std::uint8_t>(e.cardIndex), static_cast<std::uint8_t>(e.letter),
                          static_cast<std::uint8_t>(e.cardAddress), static_cast<std::uint8_t>(e.channels)};
         }},
        {OLK_SIM_QUERY(SmsSizes, None),
         [](SimNode& s, Call) -> Reply {
             // Nodes without SMS are silent on each of the SMS queries, this one included.
             if (!s.smsFitted()) return std::nullopt;
             const NodeTables& t = s.working_;
             std::size_t textBytes = 0;
             for (const auto& m : t.smsMessages)
                 textBytes += m.size();
             Bytes d;
             put16(d, static_cast<std::uint32_t>(t.alerts.size()));
             put16(d, static_cast<std::uint32_t>(t.smsNumbers.size()));
             put16(d, static_cast<std::uint32_t>(t.smsMessages.size()));
             put16(d, static_cast<std::uint32_t>(textBytes));
             const SmsLimits& l = s.options_.smsLimits;
             // Nine 16-bit words in all: four for what is in use, then these five limits, in an
             // order the asker relies on.
             for (int v : {l.alerts, l.numbers, l.messages, l.totalText, l.perMessage})
                 put16(d, static_cast<std::uint32_t>(v));
             return d;
         }},
        {OLK_SIM_QUERY(SmsMessageChunk, Any),
         [](SimNode& s, Call c) -> Reply {
             if (!s.smsFitted()) return std::nullopt;
             const auto& messages = s.working_.smsMessages;
             // The message number in b starts at 1, but the chunk number in a starts at 0.
             if (c.b < 1 || c.b > messages.size()) return Bytes{};
             const std::string& m = messages[c.b - 1];
             const std::size_t start = static_cast<std::size_t>(c.a) * kSmsChunkChars;
             const std::string chunk = start < m.size() ? m.substr(start, kSmsChunkChars) : std::string();
             Bytes d;
             // Sends how much text is left from this chunk on, not the length of the chunk. For a
             // message of 70 characters, chunk 1 says 38 and carries 32 characters, chunk 2 says 6
             // and carries 6, and chunk 3 says 0 with no text.
             put32(d, static_cast<std::uint32_t>(start < m.size() ? m.size() - start : 0));
             putText(d, chunk);
             d.push_back(0);
             return d;
         }},
        {OLK_SIM_QUERY(SmsNumber, Any),
         [](SimNode& s, Call c) -> Reply {
             if (!s.smsFitted()) return std::nullopt;
             const auto& numbers = s.working_.smsNumbers;
             Bytes d;
             // The index is 1-based and 16 bits wide, with its high byte in a, so index 0 falls
             // through to an empty reply.
             if (c.index16() >= 1 && static_cast<std::size_t>(c.index16()) <= numbers.size())
                 putCountedText(d, numbers[c.index16() - 1]);
             return d;
         }},
        {OLK_SIM_QUERY(SmsAlert, Any),
         [](SimNode& s, Call c) -> Reply {
             if (!s.smsFitted()) return std::nullopt;
             const auto& alerts = s.working_.alerts;
             Bytes d;
             if (c.index16() >= 1 && static_cast<std::size_t>(c.index16()) <= alerts.size())
                 putAlert(d, alerts[c.index16() - 1]);
             return d;
         }},
        {OLK_SIM_QUERY(Diagnostics, Index),
         [](SimNode& s, Call c) -> Reply {
             const double seconds = s.now();
             int triples = 0;
             Bytes d;
             // Nodes come in ascending order, and the argument is the lowest one to report. With
             // at most ten per reply, an asker gets the rest by asking again from the last node
             // plus one.
             for (int node : s.knownNodes()) {
                 if (node < c.a) continue;
                 if (triples == kDiagTriplesPerReply) break;
                 // A per-node silence timer in 2 s units that runs down to 0 (alarm) now and then.
                 const int v = 90 - (static_cast<int>(seconds / 2) + node * 13) % 91;
                 // Each entry is three bytes: the node and its timer, which stays between 0 and
                 // 90. For node 2 after 10 seconds it is 90 - (5 + 26) % 91 = 59.
                 d.push_back(static_cast<std::uint8_t>(node));
                 put16(d, static_cast<std::uint32_t>(v));
                 ++triples;
             }
             return d;
         }},
        {OLK_SIM_QUERY(LowPowerReceiver, None),
         [](SimNode& s, Call) -> Reply {
             // Nodes without the low-power feature are silent on its queries and its commands
             // alike.
             if (!s.options_.lowPower) return std::nullopt;
             return replyWord32(s.working_.lowPowerReceiver);
         }},
        {OLK_SIM_QUERY(PreTransmitOnTime, None),
         [](SimNode& s, Call) -> Reply {
             if (!s.options_.lowPower) return std::nullopt;
             return replyWord32(s.working_.preTransmitOnTime);
         }},
        {OLK_SIM_QUERY(Dialup, Index),
         [](SimNode& s, Call c) -> Reply {
             if (!s.options_.dialup) return std::nullopt;
             const auto& dialups = s.working_.dialups;
             Bytes d;
             if (c.a >= 1 && c.a <= dialups.size()) putDialup(d, dialups[c.a - 1]);
             return d;
         }},
        {OLK_SIM_QUERY(Highway, None),
         [](SimNode& s, Call) -> Reply {
             if (!s.options_.highway) return std::nullopt;
             return Bytes(s.working_.highway.begin(), s.working_.highway.end());
         }},
        {OLK_SIM_QUERY(ChannelLabel, Index),
         [](SimNode& s, Call c) -> Reply {
             const auto& labels = s.catalogue_.labels;
             // Unlike most lists this one ends with an explicit zero byte instead of an empty
             // reply.
             if (c.a < 1 || c.a > labels.size()) return Bytes{0}; // end of the list
             const IoCatalogue::Label& l = labels[c.a - 1];
             // A skipped entry answers with a marker of its own, so that the labels behind it keep
             // their index and the asker does not take it for the end.
             if (l.skip) return Bytes{0x80};
             Bytes d{1, static_cast<std::uint8_t>(l.letter), static_cast<std::uint8_t>(l.cardAddress),
                     static_cast<std::uint8_t>(l.channel)};
             // The text is cut to 46 characters, which keeps the reply data within 50 bytes
             // together with the four bytes in front.
             putText(d, l.text.substr(0, 46));
             return d;
         }},
        {OLK_SIM_QUERY(Connection, Any),
         [](SimNode& s, Call c) -> Reply {
             const auto& connections = s.working_.connections;
             Bytes d;
             // Connections are indexed from 0, whereas routes, dialups and SMS entries start at 1.
             // Subtracting one here would shift the whole table.
             if (static_cast<std::size_t>(c.index16()) < connections.size())
                 putConnection(d, connections[c.index16()]);
             return d;
         }},
        {OLK_SIM_QUERY(Route, Any),
         [](SimNode& s, Call c) -> Reply {
             // The query names the table in a (0 primary, 1 secondary) and the 1-based entry in b.
             // The Route command instead uses one running index, where 129 is the first secondary
             // route.
             if (c.a > 1) return std::nullopt;
             const auto& table = c.a == 0 ? s.working_.primaryRoutes : s.working_.secondaryRoutes;
             Bytes d;
             if (c.b >= 1 && c.b <= table.size()) put32(d, table[c.b - 1]);
             return d;
         }},
        {OLK_SIM_QUERY(FlashStatus, None),
         [](SimNode& s, Call) -> Reply {
             // Each status query uses up one busy answer: with flashBusy at 2, the first two
             // queries after a write say busy and the third says done.
             if (s.flashBusyLeft_ <= 0) return Bytes{kFlashDone};
             // A stuck flash never counts down, so it reports busy until restart() clears the
             // counter.
             if (!s.options_.flashStuck) --s.flashBusyLeft_;
             return Bytes{kFlashBusy};
         }},
    };
    return table;
}

// The table of all commands the node takes, built once like the query table. Each handler checks
// the length of its data before reading any of it and returns a status, or kSilent for a feature
// the node lacks.
const std::vector<SimNode::CommandHandler>& SimNode::commandHandlers() {
    using Call = const CommandCall&;
    // A 32-bit value of the working tables, set as it comes.
    static constexpr auto setWord32 = [](Call c, std::uint32_t& field) {
        // Each return is cast to int because the return type of a lambda is deduced: all its
        // returns must agree, and the result must match the handler's pointer type.
        if (c.n != 4) return static_cast<int>(kRefused);
        field = c.word32();
        return static_cast<int>(kAccepted);
    };
    // A 32-bit value that older nodes refuse when it is the empty value.
    static constexpr auto setNonEmptyWord32 = [](SimNode& s, Call c, std::uint32_t& field) {
        if (c.n != 4) return static_cast<int>(kRefused);
        // The check comes before the assignment, so a refused empty value leaves the old setting
        // in place.
        if (c.word32() == kEmpty32 && !s.acceptsEmpty_) return static_cast<int>(kRefused);
        field = c.word32();
        return static_cast<int>(kAccepted);
    };
    static const std::vector<CommandHandler> table{
        {OLK_SIM_COMMAND(WipeFlash),
         [](SimNode& s, Call) {
             // Erases only the flash copy. The working tables stay as they are, so queries show
             // the old values until the node restarts.
             if (!s.hasTableSizes_) return kSilent;
             // The highway block is left alone: it may just have been written straight to flash.
             for (auto g :
                  {FlashGroup::Routes, FlashGroup::Radio, FlashGroup::Network, FlashGroup::Connections,
                   FlashGroup::LowPower, FlashGroup::Sms, FlashGroup::Dialup})
                 s.flash_.eraseGroup(g);
             ++s.wipes_;
             // The erased flash is what the node comes back with after a restart.
             if (s.flashListener_) s.flashListener_(s.flash_);
             // A wipe keeps the node busy just as a commit does. A stuck flash needs a count of at
             // least 1, or the status query would report done at once.
             s.flashBusyLeft_ = s.options_.flashStuck ? 1 : s.options_.flashBusy;
             return static_cast<int>(s.options_.flashBusy > 0 || s.options_.flashStuck ? kFlashWriting
                                                                                       : kAccepted);
         }},
        {OLK_SIM_COMMAND(NetworkFlags),
         [](SimNode& s, Call c) {
             if (!s.hasTableSizes_) return kSilent;
             return setWord32(c, s.working_.interfaceFlags);
         }},
        {OLK_SIM_COMMAND(Scheduler),
         [](SimNode& s, Call c) {
             if (!s.hasScheduler_) return kSilent;
             if (c.n != 1) return static_cast<int>(kRefused);
             // Any non-zero byte turns the favour on. It is held outside the tables and falls back
             // to off at a restart.
             s.schedulerFavour_ = c.data[0] != 0;
             return static_cast<int>(kAccepted);
         }},
        {OLK_SIM_COMMAND(Engineering), [](SimNode& s, Call c) { return s.rawCommand(c.data, c.n); }},
        {OLK_SIM_COMMAND(Channel),
         [](SimNode& s, Call c) {
             if (c.n != 2) return static_cast<int>(kRefused);
             const auto v = c.word16();
             // The empty value is judged by firmware, everything else by range. It must be singled
             // out first, since 0xFFFF would otherwise fail the range check even on nodes that
             // accept it.
             if (v == kEmpty16 ? !s.acceptsEmpty_
                               : (v < 1 || v > static_cast<std::uint32_t>(s.options_.radioChannels)))
                 return static_cast<int>(kRefused);
             s.working_.channel = static_cast<std::int16_t>(v);
             // The radio follows a new setting only in network operation. During a carrier test
             // the test keeps its channel, and an empty setting leaves the radio where it is.
             if (s.radioState_ == kRadioNetwork && s.working_.channel >= 1)
                 s.liveChannel_ = s.working_.channel;
             return static_cast<int>(kAccepted);
         }},
        {OLK_SIM_COMMAND(NodeNumber),
         [](SimNode& s, Call c) {
             // Numbers above 255 are refused because the NodeNumber query answers in a single
             // byte.
             if (c.n != 2 || c.word16() > 255) return static_cast<int>(kRefused);
             s.working_.nodeNumber = static_cast<std::uint16_t>(c.word16());
             return static_cast<int>(kAccepted);
         }},
        {OLK_SIM_COMMAND(LocalRadioTest), [](SimNode& s, Call c) { return s.radioTest(c.data, c.n); }},
        {OLK_SIM_COMMAND(RemoteRadioTest), [](SimNode& s, Call c) { return s.radioTest(c.data, c.n); }},
        {OLK_SIM_COMMAND(RedialParameters),
         [](SimNode& s, Call c) {
             if (c.n != 20) return static_cast<int>(kRefused);
             // A node without dialup accepts the command and drops the values. Of the 20 bytes
             // only the first eight are kept; the query fills the rest with 0xFF.
             if (s.options_.dialup) {
                 s.working_.redialAttempts = c.word32();
                 s.working_.redialInterval = get32(c.data + 4);
             }
             return static_cast<int>(kAccepted);
         }},
        {OLK_SIM_COMMAND(Dialup),
         [](SimNode& s, Call c) {
             NodeTables& t = s.working_;
             // Two zero bytes, index 0 without an entry, mean clear. This has to be tested before
             // the length check, which lets only full entries through.
             if (c.n == 2 && c.data[0] == 0 && c.data[1] == 0) {
                 // There is no command to clear the dialup numbers on their own, so they go with the table.
                 t.dialups.clear();
                 t.dialupNumbers.clear();
                 return static_cast<int>(kAccepted);
             }
             // Two bytes of index and the 20 of an entry.
             if (c.n != 22) return static_cast<int>(kRefused);
             if (!s.options_.dialup) return static_cast<int>(kAccepted);
             // Index 1 goes to position 0. Index 0 wraps around in the unsigned subtraction and is
             // refused by storeAt().
             return static_cast<int>(storeAt(t.dialups, c.word16() - 1u, kNodeDialups, dialupFrom(c.data + 2))
                                         ? kAccepted
                                         : kRefused);
         }},
        {OLK_SIM_COMMAND(DialupNumber),
         [](SimNode& s, Call c) {
             // Needs the two index bytes and takes up to 32 characters behind them; with none, an
             // empty number is stored.
             if (c.n < 2 || c.n - 2 > kNodeTextLength) return static_cast<int>(kRefused);
             if (!s.options_.dialup) return static_cast<int>(kAccepted);
             return static_cast<int>(storeAt(s.working_.dialupNumbers, c.word16() - 1u, kNodeDialupNumbers,
                                             textOf(c.data + 2, c.n - 2))
                                         ? kAccepted
                                         : kRefused);
         }},
        {OLK_SIM_COMMAND(TransmitPower),
         [](SimNode& s, Call c) {
             if (c.n != 2) return static_cast<int>(kRefused);
             const auto v = c.word16();
             if (v == kEmpty16 && !s.acceptsEmpty_) return static_cast<int>(kRefused);
             s.working_.transmitPower = static_cast<std::int16_t>(v);
             // As with the channel, the live power follows only in network operation and only when
             // the stored value is not negative, which leaves out the empty one.
             if (s.radioState_ == kRadioNetwork && s.working_.transmitPower >= 0)
                 s.livePower_ = s.working_.transmitPower;
             return static_cast<int>(kAccepted);
         }},
        {OLK_SIM_COMMAND(NetworkName),
         [](SimNode& s, Call c) {
             // The length is tested first, so an empty name never reaches the search. A zero byte
             // anywhere in the name is refused.
             if (c.n < 1 || c.n > kNodeNetworkNameLength ||
                 std::find(c.data, c.data + c.n, 0) != c.data + c.n)
                 return static_cast<int>(kRefused);
             s.working_.networkName = textOf(c.data, c.n);
             return static_cast<int>(kAccepted);
         }},
        {OLK_SIM_COMMAND(MonitorSelect),
         [](SimNode& s, Call c) {
             if (c.n != 5) return static_cast<int>(kRefused);
             // Whether such an input or output exists is not checked here: the command is
             // accepted, and monitorReading() reports a selection that matches nothing.
             s.monitored_ = std::make_tuple(static_cast<char>(c.data[1]), static_cast<int>(c.data[2]),
                                            static_cast<int>(c.data[3]));
             return static_cast<int>(kAccepted);
         }},
        {OLK_SIM_COMMAND(TransmitInterval),
         [](SimNode& s, Call c) { return setNonEmptyWord32(s, c, s.working_.transmitInterval); }},
        {OLK_SIM_COMMAND(RetryLimit),
         [](SimNode& s, Call c) { return setNonEmptyWord32(s, c, s.working_.maxRetries); }},
        // Every node takes the empty alarm delay.
        {OLK_SIM_COMMAND(AlarmDelay), [](SimNode& s, Call c) { return setWord32(c, s.working_.alarmDelay); }},
        {OLK_SIM_COMMAND(Alarm),
         [](SimNode& s, Call c) {
             if (c.n != 4) return static_cast<int>(kRefused);
             // Any non-zero word sets the alarm, and an event is queued even when the state does
             // not change.
             s.alarm_ = c.word32() != 0;
             s.event(s.alarm_ ? "Alarm set" : "Alarm cleared");
             return static_cast<int>(kAccepted);
         }},
        {OLK_SIM_COMMAND(TestChannel),
         [](SimNode& s, Call c) {
             if (c.n != 2) return static_cast<int>(kRefused);
             const auto v = c.word16();
             if (v < 1 || v > static_cast<std::uint32_t>(s.options_.radioChannels))
                 return static_cast<int>(kRefused);
             // Moves only the live channel; the configured one stays, and it takes over again at a
             // restart or when a carrier test is ended.
             s.liveChannel_ = static_cast<int>(v);
             return static_cast<int>(kAccepted);
         }},
        {OLK_SIM_COMMAND(CommitSms),
         [](SimNode& s, Call) { return s.smsFitted() ? s.flashWrite(FlashGroup::Sms) : kSilent; }},
        {OLK_SIM_COMMAND(SmsMessageChunk),
         [](SimNode& s, Call c) { return s.smsFitted() ? s.smsChunk(c.data, c.n) : kSilent; }},
        {OLK_SIM_COMMAND(SmsNumber),
         [](SimNode& s, Call c) {
             // The feature check comes first: without SMS the node is silent even for data of the
             // wrong length, which it would otherwise refuse.
             if (!s.smsFitted()) return kSilent;
             if (c.n < 2 || c.n - 2 > kNodeTextLength) return static_cast<int>(kRefused);
             // The capacity comes from the options here, not from a fixed table size, so the
             // limits reported by SmsSizes are the ones enforced.
             return static_cast<int>(storeAt(s.working_.smsNumbers, c.word16() - 1u,
                                             static_cast<std::size_t>(s.options_.smsLimits.numbers),
                                             textOf(c.data + 2, c.n - 2))
                                         ? kAccepted
                                         : kRefused);
         }},
        {OLK_SIM_COMMAND(SmsAlert),
         [](SimNode& s, Call c) {
             if (!s.smsFitted()) return kSilent;
             NodeTables& t = s.working_;
             if (c.n == 0) {
                 // The only clear command of the SMS tables: numbers and messages go with the alerts.
                 t.alerts.clear();
                 t.smsNumbers.clear();
                 t.smsMessages.clear();
                 return static_cast<int>(kAccepted);
             }
             // Two bytes of index and the 24 that alertFrom() reads.
             if (c.n != 26) return static_cast<int>(kRefused);
             return static_cast<int>(storeAt(t.alerts, c.word16() - 1u,
                                             static_cast<std::size_t>(s.options_.smsLimits.alerts),
                                             alertFrom(c.data + 2))
                                         ? kAccepted
                                         : kRefused);
         }},
        {OLK_SIM_COMMAND(TestPower),
         [](SimNode& s, Call c) {
             // The test power is limited to 999 and changes only the live value, like the test
             // channel.
             if (c.n != 2 || c.word16() > 999) return static_cast<int>(kRefused);
             s.livePower_ = static_cast<int>(c.word16());
             return static_cast<int>(kAccepted);
         }},
        {OLK_SIM_COMMAND(LowPowerReceiver),
         [](SimNode& s, Call c) {
             return s.options_.lowPower ? setWord32(c, s.working_.lowPowerReceiver) : kSilent;
         }},
        {OLK_SIM_COMMAND(PreTransmitOnTime),
         [](SimNode& s, Call c) {
             return s.options_.lowPower ? setWord32(c, s.working_.preTransmitOnTime) : kSilent;
         }},
        {OLK_SIM_COMMAND(CommitLowPower),
         [](SimNode& s, Call) { return s.options_.lowPower ? s.flashWrite(FlashGroup::LowPower) : kSilent; }},
        {OLK_SIM_COMMAND(CommitDialups), [](SimNode& s, Call) { return s.flashWrite(FlashGroup::Dialup); }},
        {OLK_SIM_COMMAND(HighwayToFlash),
         [](SimNode& s, Call c) {
             if (!s.options_.highway) return kSilent;
             if (c.n != 4) return static_cast<int>(kRefused);
             std::copy(c.data, c.data + 4, s.working_.highway.begin());
             // This command carries its own data, so it sets the working and the flash copy
             // together instead of copying a group.
             s.flash_.highway = s.working_.highway;
             // Passing no group skips the copy and the refusal set by failCommit, but the write is
             // still counted, reported to the listener and followed by busy answers.
             return s.flashWrite(std::nullopt);
         }},
        {OLK_SIM_COMMAND(Highway),
         [](SimNode& s, Call c) {
             if (!s.options_.highway) return kSilent;
             // With highwayFlashOnly the direct command is refused and HighwayToFlash remains as
             // the way to change the block.
             if (c.n != 4 || s.options_.highwayFlashOnly) return static_cast<int>(kRefused);
             std::copy(c.data, c.data + 4, s.working_.highway.begin());
             return static_cast<int>(kAccepted);
         }},
        {OLK_SIM_COMMAND(Connection),
         [](SimNode& s, Call c) {
             NodeTables& t = s.working_;
             // No data at all means clear the table, so a new set of connections can be written
             // from index 0.
             if (c.n == 0) {
                 t.connections.clear();
                 return static_cast<int>(kAccepted);
             }
             if (c.n != 18) return static_cast<int>(kRefused);
             // The index is used as it comes because connections count from 0. Entries must be
             // sent in order: index 5 into an empty table is refused.
             return static_cast<int>(
                 storeAt(t.connections, c.word16(), kNodeConnections, connectionFrom(c.data + 2)) ? kAccepted
                                                                                                  : kRefused);
         }},
        {OLK_SIM_COMMAND(Route),
         [](SimNode& s, Call c) {
             NodeTables& t = s.working_;
             // One clear empties both route tables; there is no way here to clear just one.
             if (c.n == 0) {
                 t.primaryRoutes.clear();
                 t.secondaryRoutes.clear();
                 return static_cast<int>(kAccepted);
             }
             if (c.n != 6) return static_cast<int>(kRefused);
             const std::uint32_t index = c.word16();
             const nodeconf::RouteEntry route = get32(c.data + 2);
             bool stored = false;
             // Indexes 1 to 128 map to primary positions 0 to 127, and 129 to 256 to secondary
             // positions 0 to 127. Index 0 and anything above 256 leave stored false and are
             // refused.
             if (index >= 1 && index <= kNodeRoutesPerTable)
                 stored = storeAt(t.primaryRoutes, index - 1, kNodeRoutesPerTable, route);
             else if (index > kNodeRoutesPerTable && index <= 2 * kNodeRoutesPerTable)
                 stored =
                     storeAt(t.secondaryRoutes, index - kNodeRoutesPerTable - 1, kNodeRoutesPerTable, route);
             return static_cast<int>(stored ? kAccepted : kRefused);
         }},
        {OLK_SIM_COMMAND(CommitRoutes), [](SimNode& s, Call) { return s.flashWrite(FlashGroup::Routes); }},
        {OLK_SIM_COMMAND(CommitRadio), [](SimNode& s, Call) { return s.flashWrite(FlashGroup::Radio); }},
        {OLK_SIM_COMMAND(CommitNetwork), [](SimNode& s, Call) { return s.flashWrite(FlashGroup::Network); }},
        {OLK_SIM_COMMAND(CommitConnections),
         [](SimNode& s, Call) { return s.flashWrite(FlashGroup::Connections); }},
        {OLK_SIM_COMMAND(CommitHighway),
         [](SimNode& s, Call) { return s.options_.highway ? s.flashWrite(FlashGroup::Highway) : kSilent; }},
    };
    return table;
}

#undef OLK_SIM_QUERY
#undef OLK_SIM_COMMAND

// Lists the code table by name, in table order, so that a test can compare it with the codes used
// elsewhere.
std::vector<NamedCode> SimNode::queryCodes() {
    std::vector<NamedCode> codes;
    for (const QueryHandler& h : queryHandlers())
        codes.push_back({h.name, code(h.code)});
    return codes;
}

std::vector<NamedCode> SimNode::commandCodes() {
    std::vector<NamedCode> codes;
    for (const CommandHandler& h : commandHandlers())
        codes.push_back({h.name, code(h.code)});
    return codes;
}

// Finds the handler by code and checks the two arguments against its rule before calling it.
// Handlers marked None or Index can therefore rely on the unused bytes being 0; those marked Any
// must judge both bytes themselves.
std::optional<Bytes> SimNode::query(std::uint8_t number, std::uint8_t a, std::uint8_t b) {
    const auto& handlers = queryHandlers();
    const auto h = std::find_if(handlers.begin(), handlers.end(),
                                [number](const QueryHandler& q) { return code(q.code) == number; });
    if (h == handlers.end()) return std::nullopt;
    // A query with arguments it does not take is not one the node knows.
    if (h->args == QueryArgs::None && (a != 0 || b != 0)) return std::nullopt;
    if (h->args == QueryArgs::Index && b != 0) return std::nullopt;
    return h->handle(*this, QueryCall{h->code, a, b});
}

// Unknown codes are met with silence, not a refusal. The data goes to the handler with its length
// unchecked, because the valid lengths differ from command to command.
int SimNode::command(std::uint8_t number, const std::uint8_t* data, int n) {
    const auto& handlers = commandHandlers();
    const auto h = std::find_if(handlers.begin(), handlers.end(),
                                [number](const CommandHandler& c) { return code(c.code) == number; });
    if (h == handlers.end()) return kSilent;
    return h->handle(*this, CommandCall{h->code, data, n});
}

// Brings the node back as after a power cycle: the tables come from flash, and a carrier test, a
// busy flash and the scheduler favour end. The output values, the alarm and the monitor selection
// are kept.
void SimNode::restart() {
    working_ = flash_;
    schedulerFavour_ = false;
    flashBusyLeft_ = 0;
    radioState_ = kRadioNetwork;
    // Must follow the copy from flash, since the live radio values derive from the configuration
    // just loaded.
    liveChannel_ = working_.channel >= 1 ? working_.channel : 1;
    livePower_ = working_.transmitPower >= 0 ? working_.transmitPower : 500;
    event("Node restarted");
}

// Acts as another unit with its own serial number. The flash contents stay, so the new unit starts
// with the configuration last committed.
void SimNode::replaceWith(std::string serialNumber) {
    options_.serialNumber = std::move(serialNumber);
    restart();
}

// Commits one group, or only goes through the motions of a write when no group is given. Returns
// the status for the reply: refused, accepted, or still writing when the options ask for busy
// answers.
int SimNode::flashWrite(std::optional<FlashGroup> group) {
    // The refusal comes before the copy, so nothing is written and the write is not counted. When
    // failCommit is unset, no group compares equal to it.
    if (group && group == options_.failCommit) {
        event("Flash write refused");
        return kRefused;
    }
    if (group) flash_.copyGroup(working_, *group);
    ++flashWrites_;
    flashBusyLeft_ = options_.flashStuck ? 1 : options_.flashBusy;
    // The listener sees the flash with the new group already in it. If it returns false the
    // command is refused, and the busy count is cleared so that the status query does not report a
    // write in progress.
    if (flashListener_ && !flashListener_(flash_)) {
        flashBusyLeft_ = 0;
        return kRefused;
    }
    event("Configuration written to flash");
    return options_.flashBusy > 0 || options_.flashStuck ? kFlashWriting : kAccepted;
}

// Builds a message from chunks of up to 32 characters. The first data byte is the chunk, counted
// from 0, and the second the message, counted from 1. All limits are checked before anything is
// stored, so a refused chunk leaves the messages as they were.
int SimNode::smsChunk(const std::uint8_t* data, int n) {
    if (n < 2 || n - 2 > kSmsChunkChars) return kRefused;
    const std::size_t chunk = data[0];
    const std::size_t message = data[1];
    auto& messages = working_.smsMessages;
    // One past the last message is allowed and starts a new one; a higher number would leave a
    // gap.
    if (message < 1 || message > static_cast<std::size_t>(options_.smsLimits.messages) ||
        message > messages.size() + 1)
        return kRefused;
    const std::string current = message <= messages.size() ? messages[message - 1] : std::string();
    const std::size_t offset = chunk * kSmsChunkChars;
    // A chunk lands at its own offset, so a chunk sent again after a lost reply rewrites itself.
    if (offset > current.size()) return kRefused;
    // Everything from the offset on is replaced. Sending 10 characters as chunk 1 of a
    // 70-character message leaves 32 + 10 = 42, so chunks have to be sent in ascending order, and
    // rewriting chunk 0 drops the later ones.
    const std::string text = current.substr(0, offset) + textOf(data + 2, n - 2);
    if (text.size() > static_cast<std::size_t>(options_.smsLimits.perMessage)) return kRefused;
    // Sums the new text and all other messages. The old version of this message is left out, or
    // replacing a text in a nearly full store would count it twice.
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

// Carries out engineering commands on outputs, telling them apart by length and marker bytes. The
// results go into the output maps, where inputValue() and the accessors find them, and each one is
// announced as an event.
int SimNode::rawCommand(const std::uint8_t* d, int n) {
    if (n < 1 || n > 17) return kRefused;
    char text[64];
    if (n == 5 && d[0] == 0 && (d[1] == 0x10 || d[1] == 0x20)) {
        std::uint32_t& outputs = digitalOut_[d[2]];
        const std::uint32_t mask = get16(d + 3);
        // Code 0x10 switches on the bits set in the mask, and 0x20 switches off the bits that are
        // clear in it. From 0005, 0x10 with 0002 gives 0007, and 0x20 with FFFE then gives 0006.
        outputs = d[1] == 0x10 ? (outputs | mask) : (outputs & mask);
        std::snprintf(text, sizeof text, "Digital outputs D%d: %04X", d[2], outputs);
        event(text);
    } else if (n == 5 && d[0] == 0 && (d[1] & 0xF0) == 0x40) {
        // The low half of the code byte holds the channel. Four bits cannot express 16, so 0
        // stands for it: 0x43 is channel 3 and 0x40 is channel 16.
        const int channel = (d[1] & 0x0F) == 0 ? 16 : (d[1] & 0x0F);
        analogOut_[{d[2], channel}] = static_cast<int>(get16(d + 3));
        std::snprintf(text, sizeof text, "Analog output A%d.%d set to %u", d[2], channel, get16(d + 3));
        event(text);
    } else if (n == 9 && d[0] == 0 && (d[1] & 0xF0) == 0xA0 && (d[5] & 0xF0) == 0xB0) {
        const int channel = d[1] & 0x0F;
        // Pulses add up over commands, while an analog output is simply overwritten.
        pulsesOut_[{d[2], channel}] += get16(d + 7);
        std::snprintf(text, sizeof text, "Pulse output P%d.%d: %u pulses", d[2], channel, get16(d + 7));
        event(text);
    }
    // Other engineering commands are taken without a visible effect.
    return kAccepted;
}

// Serves both radio test commands; the length of the data, not the command code, decides what is
// meant. 4 bytes switch between transmit and receive, 14 start or end a local test, and 16 ask for
// a carrier from another node.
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
    // Six 16-bit values follow a prefix of two bytes in the local form and four in the remote one.
    const std::uint8_t* values = remote ? d + 4 : d + 2;
    const auto value = [values](int i) { return static_cast<std::int16_t>(get16(values + 2 * i)); };
    if (remote) {
        char text[64];
        std::snprintf(text, sizeof text, "Remote carrier requested from node %d", d[1]);
        event(text);
        // A remote request is only recorded as an event; this node's own radio state does not
        // change.
        return kAccepted;
    }
    switch (value(0)) {
    case 14:
        radioState_ = kRadioLocalReceive;
        // Value 2 is the channel and value 3 the power. One that is out of range is passed over
        // and the live setting kept, yet the test still starts and the command is accepted.
        if (value(2) >= 1 && value(2) <= options_.radioChannels) liveChannel_ = value(2);
        if (value(3) >= 0 && value(3) <= 999) livePower_ = value(3);
        return kAccepted;
    case 18:
        // Ends the test and returns the radio to the configured values, including any that were
        // changed while the test ran.
        radioState_ = kRadioNetwork;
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
    // Varies between 100 and 108 over a period of about 19 seconds, so that a display of it has
    // something to show.
    const int rssi = 104 + static_cast<int>(std::lround(4.0 * std::sin(seconds / 3.0)));
    put16(d, static_cast<std::uint32_t>(rssi));
    put16(d, 0);
    d.push_back(1); // synthesiser locked
    d.push_back(static_cast<std::uint8_t>(radioState_));
    d.push_back(alarm_ ? 1 : 0);
    d.push_back(schedulerFavour_ ? 1 : 0);
    // Follows the live channel, so a test channel shows here: channel 1 gives 458500000 Hz and
    // channel 2 gives 458512500.
    put32(d, kBaseFrequencyHz + static_cast<std::uint32_t>(liveChannel_ - 1) * kChannelSpacingHz);
    put16(d, static_cast<std::uint32_t>(livePower_));
    put16(d, static_cast<std::uint32_t>(liveChannel_));
    put32(d, static_cast<std::uint32_t>(seconds));
    // The fields above take 20 bytes; zeros fill the block up to its fixed length of 64.
    d.resize(64, 0);
    return d;
}

// Gives the present value of an input or output. For digital and supply cards it is a mask of all
// channels and the channel argument is ignored; for analog and pulse cards it is the value of one
// channel. Inputs depend only on the clock and the address, so readings at the same moment agree.
std::uint32_t SimNode::inputValue(const IoCatalogue::Element& e, int channel) const {
    const double seconds = now();
    // Covers the channels that exist: four channels give 0xF. Shifting a 32-bit value by 32 is
    // undefined, hence the separate case.
    const std::uint32_t mask = e.channels >= 32 ? 0xFFFFFFFFu : (1u << e.channels) - 1;
    switch (e.letter) {
    case 'd': {
        // A slowly changing pattern, different per card.
        std::uint32_t x = static_cast<std::uint32_t>(seconds / 3) * 2654435761u +
                          static_cast<std::uint32_t>(e.cardAddress) * 40503u;
        // Mixes high bits into the low ones, which are what the mask keeps. The pattern changes
        // every 3 seconds, and the products may wrap because they are unsigned.
        x ^= x >> 13;
        return x & mask;
    }
    case 's':
        // Bits 0 and 1 stay on and bit 2 flips every 10 seconds: the value is 3 for the first ten
        // seconds, then 7, then 3 again.
        return (0x3u | ((static_cast<int>(seconds / 10) % 2) << 2)) & mask; // supply and battery fine, door
    case 'a': {
        // The last input of an analog card has a sensor beyond its range, as a field node reports it.
        if (channel == e.channels) return kAnalogOverRange;
        // A slow wave between 848 and 3248, shifted by the channel so that neighbouring inputs
        // differ.
        const double v = 2048.0 + 1200.0 * std::sin(seconds / 15.0 + channel);
        return static_cast<std::uint32_t>(std::clamp(std::lround(v), 0L, 4095L));
    }
    case 'p':
        // A counter that runs faster on higher channels, 1 pulse per second on channel 1 and 2 on
        // channel 3, and starts over at 65536.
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

// Builds the 16-byte reading of the selected point: four bytes of value, a status byte, then the
// letter, card and channel it belongs to. A status of 0 means that the value is good.
Bytes SimNode::monitorReading() const {
    Bytes d(16, 0);
    if (!monitored_) {
        d[4] = 0xFF; // nothing selected yet
        return d;
    }
    const auto [letter, card, channel] = *monitored_;
    // The selection is repeated before it is checked, so even a reply without a value shows which
    // point was asked for.
    d[5] = static_cast<std::uint8_t>(letter);
    d[6] = static_cast<std::uint8_t>(card);
    d[7] = static_cast<std::uint8_t>(channel);
    const IoCatalogue::Element* e = catalogue_.find(letter, card);
    if (e == nullptr || channel < 1 || channel > e->channels) {
        d[4] = 2; // no such endpoint on this node
        return d;
    }
    // Read at the moment of the query, so the answer is current and not the value from when the
    // point was selected.
    const std::uint32_t v = inputValue(*e, channel);
    d[0] = static_cast<std::uint8_t>(v >> 24);
    d[1] = static_cast<std::uint8_t>(v >> 16);
    d[2] = static_cast<std::uint8_t>(v >> 8);
    d[3] = static_cast<std::uint8_t>(v);
    return d;
}

std::uint32_t SimNode::digitalOutputs(int cardAddress) const {
    // Looks up without creating an entry; a card that was never commanded reads as all outputs
    // off.
    auto it = digitalOut_.find(cardAddress);
    return it == digitalOut_.end() ? 0 : it->second;
}

int SimNode::analogOutput(int cardAddress, int channel) const {
    auto it = analogOut_.find({cardAddress, channel});
    return it == analogOut_.end() ? 0 : it->second;
}

std::uint32_t SimNode::pulsesFired(int cardAddress, int channel) const {
    // The full running total, whereas a monitor reading shows only its low 16 bits.
    auto it = pulsesOut_.find({cardAddress, channel});
    return it == pulsesOut_.end() ? 0 : it->second;
}

// Collects the nodes this one has dealings with: the destinations of connections, routes and
// dialups, and the repeaters on the way. The set removes duplicates and sorts, and the Diagnostics
// query relies on the ascending order for its paging.
std::vector<int> SimNode::knownNodes() const {
    std::set<int> nodes;
    for (const auto& c : working_.connections)
        nodes.insert(c.destNode);
    for (const auto* table : {&working_.primaryRoutes, &working_.secondaryRoutes})
        for (auto r : *table) {
            nodes.insert(static_cast<int>(nodeconf::routeDestNode(r)));
            // The via node is taken only from routes that are not line routes.
            if (!nodeconf::isLineRoute(r)) nodes.insert(static_cast<int>(nodeconf::routeVia(r)));
        }
    for (const auto& dl : working_.dialups)
        nodes.insert(dl.dialDestNode);
    std::vector<int> out;
    for (int n : nodes)
        if (n >= 1 && n <= 254 && n != (working_.nodeNumber & 0xFF)) out.push_back(n);
    return out;
}

} // namespace olk::sim
