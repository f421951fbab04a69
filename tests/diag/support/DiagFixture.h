#pragma once

#include <cstdint>
#include <memory>

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "link/LinkChannel.h"
#include "link/LinkWorker.h"
#include "link/NodeStaticData.h"

namespace olk::test {

/// A node link on which nothing ever answers.
class QuietChannel : public link::LinkChannel {
  public:
    int nipQuery(int, int, int, std::uint8_t*) override { return kQueryTimeout; }
    int ncpCommand(int, const std::uint8_t*, int, int) override { return kCommandTimeout; }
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
link::NodeStaticData demoCatalogue();

} // namespace olk::test
