#pragma once

#include <cstdint>

namespace olk::link {

/// Sees every frame the link exchanges with the node, as payloads: a record of a service visit, a
/// trace. Called on the thread that queues or takes the frame (the link worker), outside the port
/// lock; an observer that is shared with other threads guards itself.
class FrameObserver {
  public:
    virtual ~FrameObserver() = default;
    /// A frame queued for sending.
    virtual void frameSent(const std::uint8_t* payload, int length) = 0;
    /// A frame taken from the receiver: `length` bytes of payload, or the receiver's negative
    /// code for a frame that could not be decoded (the payload is then meaningless).
    virtual void frameReceived(const std::uint8_t* payload, int length) = 0;
};

} // namespace olk::link
