#pragma once

namespace olk::editor {

/// The node panel's pages, by the numbers their tabs carry; kNoPage before one is shown.
enum PanelPage : int {
    kNoPage = 0,
    kNetworkPage = 1,
    kConnectionsPage = 2,
    kRoutingPage = 3,
    kModbusPage = 4,
    kSmsPage = 5,
    kDialupPage = 6,
};

inline constexpr int kPageCount = 6;

/// The page's bit in a tab mask (rebuildTabs).
constexpr unsigned pageBit(PanelPage page) {
    return 1u << (page - 1);
}

} // namespace olk::editor
