#include "sim/StoreFault.h"

#include "sim/SimCodes.h"

namespace olk::sim {
namespace {

constexpr int kConnectionCommandSize = 18; // index (2) and the entry (16)

} // namespace

bool parseStoreFault(const std::string& text, StoreFault& fault) {
    if (text == "power")
        fault = StoreFault::Power;
    else if (text == "threshold")
        fault = StoreFault::Threshold;
    else if (text == "name")
        fault = StoreFault::Name;
    else
        return false;
    return true;
}

void applyStoreFault(StoreFault fault, std::uint8_t code, const std::uint8_t* data, int n, NodeTables& t) {
    switch (fault) {
    case StoreFault::None:
        return;
    case StoreFault::Power:
        if (code == sim::code(SimCommand::TransmitPower) && t.transmitPower > 0) --t.transmitPower;
        return;
    case StoreFault::Threshold:
        if (code == sim::code(SimCommand::Connection) && n == kConnectionCommandSize) {
            const std::size_t index = (std::size_t{data[0]} << 8) | data[1];
            if (index < t.connections.size()) ++t.connections[index].threshold;
        }
        return;
    case StoreFault::Name:
        if (code == sim::code(SimCommand::NetworkName) && !t.networkName.empty()) {
            char& last = t.networkName.back();
            last = last == 'Z' ? 'A' : static_cast<char>(last + 1);
        }
        return;
    }
}

} // namespace olk::sim
