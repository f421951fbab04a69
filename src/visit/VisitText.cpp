#include "visit/VisitText.h"

#include <ctime>
#include <sstream>

#include "catalogue/ModuleTree.h"

namespace olk::visit {
namespace {

// The first character is read at once, so `text` must not be null.
std::string fieldText(const char* text) {
    return text[0] ? std::string(text) : std::string("(none)");
}

void printTree(const std::vector<catalogue::ModuleTreeItem>& items, int depth, std::ostream& out) {
    for (const catalogue::ModuleTreeItem& item : items) {
        out << std::string(static_cast<std::size_t>(depth) * 2 + 2, ' ') << item.label << "\n";
        printTree(item.children, depth + 1, out);
    }
}

} // namespace

std::string identityText(const catalogue::NodeStaticData& data) {
    std::ostringstream out;
    out << "Serial number: " << fieldText(data.serialNumber) << "\n";
    out << "Firmware: " << fieldText(data.firmwareVersion) << "\n";
    out << "Channels: " << fieldText(data.channels) << "\n";
    out << "Channel layout: " << fieldText(data.channelLayout) << "\n";
    out << "Cards:\n";
    printTree(catalogue::buildModuleTree(data, catalogue::kModuleFilterAll), 0, out);
    return out.str();
}

std::string localTimeText() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    ::localtime_r(&now, &local);
    char buf[64];
    // %z adds the offset from UTC, so the time can be compared across zones.
    std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M:%S %z", &local);
    return buf;
}

} // namespace olk::visit
