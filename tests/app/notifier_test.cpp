// The link notifications' way into the UI thread: delivered there in order, dropped when no
// window is attached.
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QObject>
#include <QThread>

#include "app/QueuedNotifier.h"

using olk::app::QueuedNotifier;

TEST(QueuedNotifier, postFromWorkerThread_arrivesOnTheUiThreadInOrder) {
    QObject receiver;
    std::vector<int> got;
    std::vector<bool> onUiThread;
    // The callback holds references to locals of this test, so it is detached before they go out
    // of scope.
    QueuedNotifier::instance().attach(&receiver, [&](int id) {
        got.push_back(id);
        onUiThread.push_back(QThread::currentThread() == receiver.thread());
    });
    std::thread worker([] {
        for (int id : {8503, 8501, 8504})
            EXPECT_TRUE(QueuedNotifier::instance().post(id));
    });
    // After the join all three calls are queued, yet no event has been processed on this thread,
    // so the list must still be empty. It also means the vectors need no lock.
    worker.join();
    EXPECT_TRUE(got.empty()) << "nothing runs on the worker thread";
    QCoreApplication::processEvents();
    EXPECT_EQ(got, (std::vector<int>{8503, 8501, 8504}));
    EXPECT_EQ(onUiThread, (std::vector<bool>{true, true, true}));
    QueuedNotifier::instance().detach(&receiver);
}

TEST(QueuedNotifier, withoutReceiver_orAfterItIsGone_nothingIsDelivered) {
    int calls = 0;
    EXPECT_TRUE(QueuedNotifier::instance().post(8501)) << "accepted, so the worker does not retry forever";
    {
        QObject receiver;
        QueuedNotifier::instance().attach(&receiver, [&](int) { ++calls; });
        EXPECT_TRUE(QueuedNotifier::instance().post(8501));
        // The call was queued while the receiver was still attached. Neither detaching nor
        // destroying it may let that call run when events are processed later.
        QueuedNotifier::instance().detach(&receiver);
    } // destroyed with the call still queued
    QObject other;
    QueuedNotifier::instance().detach(&other); // detaching someone else changes nothing
    QCoreApplication::processEvents();
    EXPECT_EQ(calls, 0);
}
