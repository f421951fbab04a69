#pragma once

#include "link/LinkNotification.h"

namespace olk::app {

/// Command ids the frame routes: menu items, notifications and the activity display.
enum FrameCommand : int {
    CmdClose = 2101,
    CmdSendToNode = 2102,
    CmdExit = 2103,
    CmdNew = 2104,
    CmdOpen = 2105,
    CmdResume = 2106,
    CmdSave = 2107,
    CmdSaveAs = 2108,
    CmdReceiveFromNode = 2109,
    CmdVerify = 2110,
    CmdMonitor = 2111,
    CmdEngineering = 2112,
    CmdTest = 2117,
    CmdToggleVersion = 2118,
    CmdSpacer = 2119,
    CmdCompareWithNode = 2130,
    CmdServiceVisit = 2131,
    CmdReadBackAfterSend = 2132,
    CmdNetworkPicture = 2133,
    CmdSendChangesOnly = 2134,
    CmdPortFirst = 2200,
    CmdPortLast = 2298,
    CmdPortNone = 2299,
    CmdMruFirst = 2501,
    CmdMruLast = 2598,
    CmdStatusPoll = link::kStatusPollCycle,
    CmdMonitorReading = link::kMonitorReading,
    CmdUploadFinished = link::kUploadFinished,
    CmdDownloadFinished = link::kDownloadFinished,
    CmdIdentityFinished = link::kIdentityFinished,
    CmdConfigChanged = 8601,
    CmdFileDropped = 8701,
};

/// Menu resource of the frame.
inline constexpr int kFrameMenuId = 3001;

} // namespace olk::app
