#pragma once

#include "link/LinkChannel.h"

namespace olk::link {

class NodeProtocol;

/// The link channel over the real query and command layers (and so over a port worker).
class LinkPortChannel : public LinkChannel {
  public:
    explicit LinkPortChannel(NodeProtocol& protocol) : protocol_(protocol) {}

    int nipQuery(int command, int a, int b, std::uint8_t* out) override;
    int ncpCommand(int command, const std::uint8_t* data, int length, int waitUnits) override;
    /// The protocol's own flash command, so that the program-wide flash-busy indicator follows it.
    int flashCommand(int command, const std::uint8_t* data, int length, int failureLimit = -1) override;

  private:
    NodeProtocol& protocol_;
};

} // namespace olk::link
