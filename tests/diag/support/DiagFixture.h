#pragma once

#include <algorithm>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "catalogue/NodeStaticData.h"
#include "link/LinkChannel.h"
#include "link/LinkWorker.h"

namespace olk::test {

/// A node link on which nothing ever answers; the unsolicited messages put in `waiting` are taken
/// one at a time, as the port keeps them.
class QuietChannel : public link::LinkChannel {
  public:
    int nipQuery(int, int, int, std::uint8_t*) override { return kQueryTimeout; }
    int ncpCommand(int, const std::uint8_t*, int, int) override { return kCommandTimeout; }
    int takeUnsolicitedMessage(char* out, int maxLength) override {
        out[0] = 0;
        if (waiting.empty()) return 0;
        const std::string m = waiting.front().substr(0, static_cast<std::size_t>(maxLength));
        waiting.pop_front();
        std::copy(m.begin(), m.end(), out);
        out[m.size()] = 0;
        return 1;
    }

    std::deque<std::string> waiting;
};

/// A settings file of its own and a link worker that is never started: the views' requests only
/// change its state.
class ViewFixture : public ::testing::Test {
  protected:
    ViewFixture();
    ~ViewFixture() override;

    QTemporaryDir settingsDir;
    QuietChannel channel;
    std::unique_ptr<link::LinkWorker> worker;
};

/// A catalogue like the demonstration node's: status and digital inputs on the processor card,
/// digital inputs and outputs on card 1, analog on card 2, pulses on card 3, a few labels.
catalogue::NodeStaticData demoCatalogue();

} // namespace olk::test
