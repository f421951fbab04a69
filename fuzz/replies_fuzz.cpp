// Feeds arbitrary node replies to the two readers that take a node's word for everything: the
// upload of a configuration and the identity read. The first byte picks the reader; the rest is
// the node: each query is answered by a length byte and that many bytes (the length 255 and the
// end of the input mean no reply in time), every command is accepted. Whatever the node says, the
// readers must end, and what they keep must fit their tables.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "catalogue/NodeStaticData.h"
#include "link/LinkChannel.h"
#include "link/LinkProgress.h"
#include "link/StaticDataRead.h"
#include "link/Upload.h"
#include "nodeconf/NodeConfig.h"

namespace {

constexpr int kNoReply = 255;

void check(bool ok) {
    if (!ok) std::abort();
}

class FuzzedNode : public olk::link::LinkChannel {
  public:
    FuzzedNode(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

    int nipQuery(int, int, int, std::uint8_t* out) override {
        if (pos_ >= size_) return kQueryTimeout;
        const int length = data_[pos_++];
        if (length == kNoReply) return kQueryTimeout;
        const std::size_t n = std::min<std::size_t>(static_cast<std::size_t>(length), size_ - pos_);
        std::memcpy(out, data_ + pos_, n);
        pos_ += n;
        return static_cast<int>(n);
    }
    int ncpCommand(int, const std::uint8_t*, int, int) override { return kStatusAccepted; }

  protected:
    int flashWaitUnits() override { return 1; }
    void pauseMs(int) override {}

  private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t pos_ = 0;
};

class NoProgress : public olk::link::LinkProgress {
  public:
    void setProgress(std::uint32_t) override {}
};

template <std::size_t Count, std::size_t Size> void checkTexts(const char (&texts)[Count][Size]) {
    for (const auto& t : texts)
        check(::strnlen(t, Size) < Size);
}

void checkUpload(const std::uint8_t* data, std::size_t size) {
    using namespace olk::nodeconf;
    static NodeConfig config; // large; kept off the stack
    config = NodeConfig{};
    std::string report;
    FuzzedNode node(data, size);
    NoProgress progress;
    const int result = olk::link::uploadConfig(node, config, report, progress);
    check(result == 0 || result == -1000);
    check((result == 0) == report.empty());
    if (result != 0) return;
    check(config.connectionCount >= 0 && config.connectionCount <= kMaxConnections);
    check(config.primaryRouteCount >= 0 && config.primaryRouteCount <= kMaxRoutes);
    check(config.secondaryRouteCount >= 0 && config.secondaryRouteCount <= kMaxRoutes);
    check(config.alertCount >= 0 && config.alertCount <= kMaxAlerts);
    check(config.dialupCount >= 0 && config.dialupCount <= kMaxDialups);
    check(config.lastSmsMessage >= 0 && config.lastSmsMessage <= kSmsMessageCount);
    check(config.lastSmsNumber >= 0 && config.lastSmsNumber <= kSmsNumberCount);
    check(config.lastDialupNumber >= 0 && config.lastDialupNumber <= kDialupNumberCount);
    check(::strnlen(config.networkName, sizeof config.networkName) < sizeof config.networkName);
    checkTexts(config.smsMessages);
    checkTexts(config.smsNumbers);
    checkTexts(config.dialupNumbers);
}

void checkIdentity(const std::uint8_t* data, std::size_t size) {
    using olk::catalogue::NodeStaticData;
    static NodeStaticData identity;
    FuzzedNode node(data, size);
    const int result = olk::link::readStaticData(node, identity);
    if (result < 0) {
        check(identity == NodeStaticData{}); // a failed read leaves nothing half-filled
        return;
    }
    check(identity.elementCount >= 0 && identity.elementCount <= NodeStaticData::kMaxElements);
    check(identity.cardNameCount >= 0 && identity.cardNameCount <= NodeStaticData::kMaxCardNames);
    check(identity.labelCount >= 0 && identity.labelCount <= NodeStaticData::kMaxLabels);
    for (int i = 0; i < identity.elementCount; ++i)
        check(identity.elements[i].cardIndex >= 0 &&
              identity.elements[i].cardIndex <= identity.cardNameCount);
    checkTexts(identity.cardNames);
    for (const auto& label : identity.labels)
        check(::strnlen(label.text, sizeof label.text) < sizeof label.text);
    check(::strnlen(identity.serialNumber, sizeof identity.serialNumber) < sizeof identity.serialNumber);
    check(::strnlen(identity.channelLayout, sizeof identity.channelLayout) < sizeof identity.channelLayout);
    check(::strnlen(identity.firmwareVersion, sizeof identity.firmwareVersion) <
          sizeof identity.firmwareVersion);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    if (data[0] & 1)
        checkIdentity(data + 1, size - 1);
    else
        checkUpload(data + 1, size - 1);
    return 0;
}
