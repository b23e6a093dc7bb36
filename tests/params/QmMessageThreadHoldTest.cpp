#include "MessagePump.h"
#include "params/QmMessageThreadHold.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

// The test's main thread is its message thread and keeps dispatching while another thread
// holds it: what is posted meanwhile runs only once the hold is released. The hold is taken
// twice in one life, as the processor takes it in its constructor and again in its destructor.
TEST (MessageThreadHold, anotherThreadsHoldKeepsPostedWorkWaitingUntilReleased)
{
    std::atomic<int> runs { 0 }, runsWhileHeld { -1 }, runsWhileHeldAgain { -1 };

    std::thread worker ([&]
    {
        QmMessageThreadHold hold;
        juce::MessageManager::callAsync ([&] { ++runs; });
        juce::Thread::sleep (100);
        runsWhileHeld = runs.load();
        hold.release();

        for (int waited = 0; runs.load() == 0 && waited < 3000; ++waited)
            juce::Thread::sleep (1);

        hold.hold();
        juce::MessageManager::callAsync ([&] { ++runs; });
        juce::Thread::sleep (100);
        runsWhileHeldAgain = runs.load();
    });

    EXPECT_TRUE (qmtest::pumpMessagesUntil ([&] { return runs.load() == 2; }));
    worker.join();
    EXPECT_EQ (runsWhileHeld.load(), 0);
    EXPECT_EQ (runsWhileHeldAgain.load(), 1);
}

// On the message thread itself a hold changes nothing: what it posts runs at the next pump.
TEST (MessageThreadHold, onTheMessageThreadItHoldsNothing)
{
    bool ran = false;
    QmMessageThreadHold hold;
    juce::MessageManager::callAsync ([&] { ran = true; });
    EXPECT_TRUE (qmtest::pumpMessagesUntil ([&] { return ran; }));
}
