#pragma once

#include <cstdint>
#include <string>

namespace olk::app {

/// Picture indexes of the link activity display.
enum LinkPicture {
    PictureSendFirst = 0, // red square at the computer
    PictureSendLast = 13, // red square at the node
    PictureNoNode = 14,
    PictureFlash = 15,
    PictureIdle = 16,
    PictureIdentityFirst = 17, // blue dot at the computer
    PictureIdentityLast = 30,  // blue dot at the node
    PictureCount = 31,
};

/// Animations: 1 no node, 2 idle, 3 sending, 4 receiving, 5 identity read, 6 flash write.
enum LinkAnimationKind {
    AnimationNoNode = 1,
    AnimationIdle = 2,
    AnimationSending = 3,
    AnimationReceiving = 4,
    AnimationIdentity = 5,
    AnimationFlash = 6,
};

/// The animation a link mode asks for (mode 1 download, 2 upload, 5 identity read).
int requestedAnimationFor(bool connected, int linkMode, bool flashBusy);

/// The picture sequence of the display: a moving animation finishes its cycle before the next
/// requested one starts.
class LinkAnimation {
  public:
    /// One timer tick.
    void step();
    void request(int animation) { requested_ = animation; }
    int frameIndex() const { return frameIndex_; }
    int currentAnimation() const { return current_; }
    int requestedAnimation() const { return requested_; }

    static int firstPicture(int animation);

  private:
    int frameIndex_ = 0;
    int current_ = AnimationNoNode;
    int requested_ = AnimationNoNode;
};

/// The two texts written on a picture; both empty when the node number is unknown (-1).
struct LinkTexts {
    std::string left;
    std::string right;
};
LinkTexts linkTexts(std::uint32_t progress, const std::string& networkName, int nodeNumber);

} // namespace olk::app
