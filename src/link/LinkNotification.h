#pragma once

namespace olk::link {

/// Command ids of the link worker's notifications; the frame routes them under these ids.
enum LinkNotification : int {
    kStatusPollCycle = 8501,
    kMonitorReading = 8502,
    kUploadFinished = 8503,
    kDownloadFinished = 8504,
    kIdentityFinished = 8505,
};

} // namespace olk::link
