// Closing the main window while a configuration moves: the question, the polite stop that closes
// once the transfer has ended (or at once when it ended while asking), the forced stop of a second
// close, and the line about a long wait.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include <QCloseEvent>
#include <QCoreApplication>
#include <QStatusBar>

#include "app/FrameCommand.h"
#include "support/FrameFixture.h"

using namespace olk::app;

namespace {

/// A node link whose requests wait until released (or aborted), then all go unanswered.
class HeldChannel : public olk::link::LinkChannel {
  public:
    int nipQuery(int, int, int, std::uint8_t*) override { return hold(kQueryTimeout); }
    int ncpCommand(int, const std::uint8_t*, int, int) override { return hold(kCommandTimeout); }
    void release() {
        std::lock_guard<std::mutex> lock(m_);
        released_ = true;
        cv_.notify_all();
    }
    bool waitEntered() {
        std::unique_lock<std::mutex> lock(m_);
        return cv_.wait_for(lock, std::chrono::seconds(5), [this] { return entered_; });
    }
    void markUnanswered() { noteUnanswered(0); }

  private:
    int hold(int result) {
        std::unique_lock<std::mutex> lock(m_);
        entered_ = true;
        cv_.notify_all();
        while (!released_ && !requestsAborted())
            cv_.wait_for(lock, std::chrono::milliseconds(10));
        return result;
    }
    std::mutex m_;
    std::condition_variable cv_;
    bool entered_ = false;
    bool released_ = false;
};

class FrameTransferClose : public olk::test::FrameFixture {
  protected:
    ~FrameTransferClose() override {
        // Everything that talks to `held` goes before it.
        destroyFrame();
        monitor.reset();
        test.reset();
        engineering.reset();
        worker.reset();
    }
    /// A worker (and the views that read it) over the held channel instead of the silent one.
    void useHeldChannel(bool start) {
        worker = std::make_unique<olk::link::LinkWorker>(held);
        monitor = std::make_unique<olk::diag::MonitorDialog>(*worker);
        test = std::make_unique<olk::diag::TestDialog>(*worker);
        engineering = std::make_unique<olk::diag::EngineeringDialog>(*worker);
        if (start) {
            ASSERT_TRUE(worker->startLinkWorker());
        }
    }
    /// Lets the worker's notifications arrive until `done` or 5 s passed.
    template <typename Condition> bool processUntil(Condition done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!done() && std::chrono::steady_clock::now() < deadline) {
            QCoreApplication::processEvents();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return done();
    }
    bool sendClose() {
        QCloseEvent event;
        QCoreApplication::sendEvent(frame.get(), &event);
        return event.isAccepted();
    }

    HeldChannel held;
};

TEST_F(FrameTransferClose, duringAReceive_asksFirstAndASecondCloseStopsAtOnce) {
    makeFrame();
    command(CmdReceiveFromNode); // the worker is not started: the reception stays "running"
    ASSERT_TRUE(worker->isBusy());

    prompts.confirmAnswers = {false};
    EXPECT_FALSE(sendClose());
    ASSERT_EQ(prompts.confirmations.size(), 1u);
    EXPECT_EQ(prompts.confirmations[0].caption, QStringLiteral("Receiving from Node"));
    EXPECT_FALSE(worker->stopRequested()) << "No: the reception goes on";

    prompts.confirmAnswers = {true};
    command(CmdExit); // Exit asks the same
    EXPECT_EQ(prompts.confirmations.size(), 2u);
    EXPECT_TRUE(worker->stopRequested());
    EXPECT_TRUE(prompts.questions.empty()) << "nothing about unsaved changes yet";

    // A second close does not wait any more, and says what the node is left with.
    EXPECT_TRUE(sendClose());
    ASSERT_EQ(prompts.boxes.size(), 1u);
    EXPECT_TRUE(
        prompts.boxes[0].text.startsWith(QStringLiteral("Stopped at once. Nothing was written to the node.")))
        << prompts.boxes[0].text.toStdString();
    command(CmdUploadFinished);
    EXPECT_TRUE(prompts.messages.empty()) << "the end of a transfer cut short says nothing more";
}

TEST_F(FrameTransferClose, stoppedTransfer_windowClosesOnceTheWorkerHasFinished) {
    useHeldChannel(true);
    makeFrame();
    frame->show();
    command(CmdReceiveFromNode);
    ASSERT_TRUE(held.waitEntered());

    prompts.confirmAnswers = {true};
    EXPECT_FALSE(sendClose()) << "it waits for the reception to stop";
    EXPECT_TRUE(frame->isVisible());
    held.release();
    EXPECT_TRUE(processUntil([&] { return !frame->isVisible(); }));
    ASSERT_EQ(prompts.messages.size(), 1u) << "the reception's own message first";
    EXPECT_EQ(prompts.messages[0].caption, QStringLiteral("Receiving from Node"));
}

// Left waiting for an end that had already come, the window stayed open and the next close during
// a later transfer stopped that transfer at once without asking.
TEST_F(FrameTransferClose, transferEndingWhileTheQuestionIsOpen_yesClosesAtOnce) {
    useHeldChannel(true);
    makeFrame();
    frame->show();
    command(CmdReceiveFromNode);
    ASSERT_TRUE(held.waitEntered());

    // The reception ends (its message shown) while the user still reads the question.
    prompts.whileAsking = [&] {
        held.release();
        EXPECT_TRUE(processUntil([&] { return !prompts.messages.empty() && !worker->isBusy(); }));
    };
    prompts.confirmAnswers = {true};
    EXPECT_TRUE(sendClose()) << "nothing is left to wait for";
    prompts.whileAsking = nullptr;
    EXPECT_TRUE(prompts.boxes.empty()) << "nothing was stopped";
}

TEST_F(FrameTransferClose, longWait_isShownBelowTheClientWhileItLasts) {
    useHeldChannel(false);
    makeFrame();
    command(CmdReceiveFromNode);
    frame->tick();
    EXPECT_EQ(frame->findChild<QStatusBar*>(), nullptr) << "no line while nothing is awaited";
    held.markUnanswered(); // since the clock's start: long ago
    frame->tick();
    QStatusBar* line = frame->findChild<QStatusBar*>();
    ASSERT_NE(line, nullptr);
    EXPECT_TRUE(line->currentMessage().startsWith(
        QStringLiteral("Receiving from Node: no answer from the node for ")))
        << line->currentMessage().toStdString();
}

} // namespace
