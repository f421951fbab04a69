// The simulator's own code tables against the link's: every query and command the link names is one
// the simulator answers under the same name and number, and the simulator answers no other.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "link/NodeCodes.h"
#include "sim/SimNode.h"

namespace {

using Codes = std::map<std::string, int>;

// Each of the link's names with its number; a code added to NodeCodes.h belongs here too.
#define OLK_LINK_QUERY(name)                                                                                 \
    { #name, olk::link::code(olk::link::Query::name) }
#define OLK_LINK_COMMAND(name)                                                                               \
    { #name, olk::link::code(olk::link::Command::name) }

const Codes kLinkQueries{
    OLK_LINK_QUERY(NetworkFlags),      OLK_LINK_QUERY(RouteCount),
    OLK_LINK_QUERY(ConnectionCount),   OLK_LINK_QUERY(DialupCount),
    OLK_LINK_QUERY(DialupNumberCount), OLK_LINK_QUERY(RadioChannels),
    OLK_LINK_QUERY(Channel),           OLK_LINK_QUERY(NodeNumber),
    OLK_LINK_QUERY(SerialNumber),      OLK_LINK_QUERY(CardCount),
    OLK_LINK_QUERY(TransmitPower),     OLK_LINK_QUERY(CurrentPower),
    OLK_LINK_QUERY(ChannelLayout),     OLK_LINK_QUERY(NetworkName),
    OLK_LINK_QUERY(CardName),          OLK_LINK_QUERY(Memory),
    OLK_LINK_QUERY(MonitorReading),    OLK_LINK_QUERY(RedialParameters),
    OLK_LINK_QUERY(CurrentChannel),    OLK_LINK_QUERY(DialupNumber),
    OLK_LINK_QUERY(SoftwareVersion),   OLK_LINK_QUERY(TransmitInterval),
    OLK_LINK_QUERY(StatusBlock),       OLK_LINK_QUERY(RetryLimit),
    OLK_LINK_QUERY(AlarmDelay),        OLK_LINK_QUERY(IoElement),
    OLK_LINK_QUERY(SmsSizes),          OLK_LINK_QUERY(SmsMessageChunk),
    OLK_LINK_QUERY(SmsNumber),         OLK_LINK_QUERY(SmsAlert),
    OLK_LINK_QUERY(Diagnostics),       OLK_LINK_QUERY(LowPowerReceiver),
    OLK_LINK_QUERY(PreTransmitOnTime), OLK_LINK_QUERY(Dialup),
    OLK_LINK_QUERY(Highway),           OLK_LINK_QUERY(ChannelLabel),
    OLK_LINK_QUERY(Connection),        OLK_LINK_QUERY(Route),
    OLK_LINK_QUERY(FlashStatus),
};

const Codes kLinkCommands{
    OLK_LINK_COMMAND(WipeFlash),        OLK_LINK_COMMAND(NetworkFlags),
    OLK_LINK_COMMAND(Scheduler),        OLK_LINK_COMMAND(Engineering),
    OLK_LINK_COMMAND(Channel),          OLK_LINK_COMMAND(NodeNumber),
    OLK_LINK_COMMAND(LocalRadioTest),   OLK_LINK_COMMAND(RemoteRadioTest),
    OLK_LINK_COMMAND(RedialParameters), OLK_LINK_COMMAND(Dialup),
    OLK_LINK_COMMAND(DialupNumber),     OLK_LINK_COMMAND(TransmitPower),
    OLK_LINK_COMMAND(NetworkName),      OLK_LINK_COMMAND(MonitorSelect),
    OLK_LINK_COMMAND(TransmitInterval), OLK_LINK_COMMAND(RetryLimit),
    OLK_LINK_COMMAND(AlarmDelay),       OLK_LINK_COMMAND(Alarm),
    OLK_LINK_COMMAND(TestChannel),      OLK_LINK_COMMAND(CommitSms),
    OLK_LINK_COMMAND(SmsMessageChunk),  OLK_LINK_COMMAND(SmsNumber),
    OLK_LINK_COMMAND(SmsAlert),         OLK_LINK_COMMAND(TestPower),
    OLK_LINK_COMMAND(LowPowerReceiver), OLK_LINK_COMMAND(PreTransmitOnTime),
    OLK_LINK_COMMAND(CommitLowPower),   OLK_LINK_COMMAND(CommitDialups),
    OLK_LINK_COMMAND(HighwayToFlash),   OLK_LINK_COMMAND(Highway),
    OLK_LINK_COMMAND(Connection),       OLK_LINK_COMMAND(Route),
    OLK_LINK_COMMAND(CommitRoutes),     OLK_LINK_COMMAND(CommitRadio),
    OLK_LINK_COMMAND(CommitNetwork),    OLK_LINK_COMMAND(CommitConnections),
    OLK_LINK_COMMAND(CommitHighway),
};

#undef OLK_LINK_QUERY
#undef OLK_LINK_COMMAND

// The simulator's table by name; a name or a code that stands twice is a fault of its own.
Codes byName(const std::vector<olk::sim::NamedCode>& table, std::vector<std::string>& faults) {
    Codes codes;
    std::map<int, std::string> names;
    for (const auto& entry : table) {
        if (!codes.emplace(entry.name, entry.code).second)
            faults.push_back(std::string("name twice: ") + entry.name);
        if (!names.emplace(entry.code, entry.name).second)
            faults.push_back("code twice: " + std::to_string(entry.code) + " (" + entry.name + ")");
    }
    return codes;
}

struct TableCase {
    const char* kind;
    const Codes& link;
    std::vector<olk::sim::NamedCode> sim;
};

TEST(SimCodesTest, simulatorTables_matchLinkCodesByNameAndNumber) {
    for (const TableCase& c : {TableCase{"query", kLinkQueries, olk::sim::SimNode::queryCodes()},
                               TableCase{"command", kLinkCommands, olk::sim::SimNode::commandCodes()}}) {
        SCOPED_TRACE(c.kind);
        std::vector<std::string> faults;
        const Codes sim = byName(c.sim, faults);
        EXPECT_EQ(faults, std::vector<std::string>{});
        for (const auto& [name, number] : c.link) {
            const auto it = sim.find(name);
            if (it == sim.end())
                ADD_FAILURE() << "the simulator has no handler for " << name;
            else
                EXPECT_EQ(it->second, number) << name;
        }
        for (const auto& [name, number] : sim)
            EXPECT_TRUE(c.link.count(name)) << "the link has no code " << name << " (" << number << ")";
    }
}

} // namespace
