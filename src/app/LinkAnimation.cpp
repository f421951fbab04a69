#include "app/LinkAnimation.h"

#include <cstdio>

namespace olk::app {

namespace {
constexpr int kLinkModeDownload = 1;
constexpr int kLinkModeUpload = 2;
constexpr int kLinkModeIdentity = 5;

constexpr std::uint32_t kPhaseReceiving = 0xF011;
constexpr std::uint32_t kPhaseSending = 0xF012;
constexpr std::uint32_t kPhaseFlash = 0xF013;
constexpr std::uint32_t kPhasePreWrite = 0xF014;
constexpr std::uint32_t kPhaseScheduler = 0xF015;
} // namespace

int requestedAnimationFor(bool connected, int linkMode, bool flashBusy) {
    if (!connected) return AnimationNoNode;
    switch (linkMode) {
    case kLinkModeDownload:
        return flashBusy ? AnimationFlash : AnimationSending;
    case kLinkModeUpload:
        return AnimationReceiving;
    case kLinkModeIdentity:
        return AnimationIdentity;
    default:
        return AnimationIdle;
    }
}

int LinkAnimation::firstPicture(int animation) {
    switch (animation) {
    case AnimationNoNode:
        return PictureNoNode;
    case AnimationIdle:
        return PictureIdle;
    case AnimationSending:
        return PictureSendFirst;
    case AnimationReceiving:
        return PictureSendLast;
    case AnimationIdentity:
        return PictureIdentityLast;
    case AnimationFlash:
        return PictureFlash;
    default:
        return PictureNoNode;
    }
}

void LinkAnimation::step() {
    bool switchNow = false;
    switch (current_) {
    case AnimationSending:
        switchNow = ++frameIndex_ > PictureSendLast;
        break;
    case AnimationReceiving:
        switchNow = --frameIndex_ < PictureSendFirst;
        break;
    case AnimationIdentity:
        switchNow = --frameIndex_ < PictureIdentityFirst;
        break;
    default:
        switchNow = true;
        break;
    }
    if (switchNow) {
        current_ = requested_;
        frameIndex_ = firstPicture(current_);
    }
}

LinkTexts linkTexts(std::uint32_t progress, const std::string& networkName, int nodeNumber) {
    LinkTexts texts;
    if (nodeNumber == -1) return texts;
    const std::uint32_t phase = progress >> 16;
    const std::uint32_t value = progress & 0xFFFF;
    char buffer[32];
    switch (phase) {
    case kPhaseReceiving:
    case kPhaseSending:
        texts.left = phase == kPhaseReceiving ? "RCVD" : "SENT";
        std::snprintf(buffer, sizeof buffer, "%d%c", static_cast<int>(value / 10), '%');
        texts.right = buffer;
        break;
    case kPhaseFlash:
        texts.left = "FLASH";
        std::snprintf(buffer, sizeof buffer, "%d/%d", static_cast<int>((value >> 8) & 0xFF),
                      static_cast<int>(value & 0xFF));
        texts.right = buffer;
        break;
    case kPhasePreWrite:
        texts.left = "PREWRT";
        break;
    case kPhaseScheduler:
        texts.left = (progress & 1u) ? "SCHED+" : "SCHED-";
        break;
    default:
        texts.left = networkName;
        texts.right = std::to_string(nodeNumber);
        break;
    }
    return texts;
}

} // namespace olk::app
