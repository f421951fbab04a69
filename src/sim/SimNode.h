#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "sim/FirmwareVersion.h"
#include "sim/IoCatalogue.h"
#include "sim/NodeOptions.h"
#include "sim/NodeTables.h"
#include "sim/SimCodes.h"

namespace olk::sim {

/// The node's side of the link: answers query packets (type 1) with their data and command packets
/// (type 2) with a status byte, keeps the working tables that commands change, and a flash copy that
/// only the commit commands write. Queries always read the working tables, which start as the flash.
/// Not thread-safe; the server drives it from one thread.
class SimNode {
  public:
    using Bytes = std::vector<std::uint8_t>;

    // Status bytes of command replies.
    static constexpr std::uint8_t kAccepted = 1;
    static constexpr std::uint8_t kRefused = 2;
    static constexpr std::uint8_t kFlashWriting = 9;
    // Answers of the flash status query.
    static constexpr std::uint8_t kFlashBusy = 3;
    static constexpr std::uint8_t kFlashDone = 1;
    // Radio states in the status block.
    static constexpr std::uint8_t kRadioNetwork = 0x00;
    static constexpr std::uint8_t kRadioLocalReceive = 0x81;
    static constexpr std::uint8_t kRadioLocalTransmit = 0x82;

    SimNode(NodeOptions options, NodeTables flash, IoCatalogue catalogue = IoCatalogue::standard());

    /// The reply payload to one received payload, or none when the node stays silent (unknown or
    /// malformed packet, or a feature this node lacks).
    std::optional<Bytes> handle(const std::uint8_t* payload, int length);
    std::optional<Bytes> handle(const Bytes& payload) {
        return handle(payload.data(), static_cast<int>(payload.size()));
    }

    const NodeTables& working() const { return working_; }
    /// A restart: the working tables are the flash again, the scheduler and the radio as at power-up.
    void restart();
    /// Another node of the same kind takes this one's place on the line: its own serial number,
    /// and working tables from its flash (which the state file still shares).
    void replaceWith(std::string serialNumber);
    const NodeTables& flash() const { return flash_; }
    const NodeOptions& options() const { return options_; }
    const IoCatalogue& catalogue() const { return catalogue_; }

    /// Called after every flash write (a commit or the direct highway write) with the new flash; returning
    /// false (the flash could not be kept) makes the node refuse the command.
    void setFlashListener(std::function<bool(const NodeTables&)> listener) {
        flashListener_ = std::move(listener);
    }
    /// Seconds since the node started; drives the live input values. Defaults to a steady clock.
    void setClock(std::function<double()> clock) { clock_ = std::move(clock); }

    /// Texts of events an engineer would want to see (alarm, outputs, commits, inputs), oldest first.
    std::optional<std::string> takeEvent();
    /// Looks at the digital and status inputs and notes each change as an event.
    void watchInputs();

    int radioState() const { return radioState_; }
    int liveChannel() const { return liveChannel_; }
    int livePower() const { return livePower_; }
    bool alarm() const { return alarm_; }
    bool schedulerFavoursLink() const { return schedulerFavour_; }
    int flashWrites() const { return flashWrites_; }
    int wipes() const { return wipes_; }
    std::uint32_t digitalOutputs(int cardAddress) const;
    int analogOutput(int cardAddress, int channel) const;
    std::uint32_t pulsesFired(int cardAddress, int channel) const;
    /// Node numbers the node keeps per-node values for (SimQuery::Diagnostics).
    std::vector<int> knownNodes() const;

    /// The queries and commands the node answers, by name and code, in the order of its handler tables.
    static std::vector<NamedCode> queryCodes();
    static std::vector<NamedCode> commandCodes();

  private:
    struct QueryCall;
    struct CommandCall;
    struct QueryHandler;
    struct CommandHandler;
    static const std::vector<QueryHandler>& queryHandlers();
    static const std::vector<CommandHandler>& commandHandlers();

    std::optional<Bytes> query(std::uint8_t code, std::uint8_t a, std::uint8_t b);
    // The status byte, or -1 to stay silent.
    int command(std::uint8_t code, const std::uint8_t* data, int n);
    int flashWrite(std::optional<FlashGroup> group);
    int rawCommand(const std::uint8_t* data, int n);
    int radioTest(const std::uint8_t* data, int n);
    int smsChunk(const std::uint8_t* data, int n);
    Bytes statusBlock() const;
    Bytes monitorReading() const;
    std::uint32_t inputValue(const IoCatalogue::Element& e, int channel) const;
    double now() const;
    void event(std::string text);
    bool smsFitted() const { return options_.sms && hasTableSizes_; }

    NodeOptions options_;
    IoCatalogue catalogue_;
    NodeTables working_;
    NodeTables flash_;
    FirmwareVersion version_;
    bool acceptsEmpty_ = true;
    bool hasTableSizes_ = true;
    bool hasScheduler_ = true;

    std::function<bool(const NodeTables&)> flashListener_;
    std::function<double()> clock_;
    std::deque<std::string> events_;

    int flashBusyLeft_ = 0;
    int flashWrites_ = 0;
    int wipes_ = 0;
    bool schedulerFavour_ = false;
    bool alarm_ = false;
    int radioState_ = kRadioNetwork;
    int liveChannel_ = 1;
    int livePower_ = 500;
    std::optional<std::tuple<char, int, int>> monitored_;
    std::map<int, std::uint32_t> digitalOut_;
    std::map<std::pair<char, int>, std::uint32_t> inputsSeen_;
    std::map<std::pair<int, int>, int> analogOut_;
    std::map<std::pair<int, int>, std::uint32_t> pulsesOut_;
};

} // namespace olk::sim
