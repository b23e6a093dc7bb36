#include "MessagePump.h"
#include "gui/base/QmDeferredCall.h"

#include <gtest/gtest.h>

#include <memory>

// A deferred call runs once; starting it again replaces the pending function and its delay;
// cancelling it, or its owner going, leaves nothing to run later.
TEST (DeferredCall, runsOnceTheLatestFunctionAndNothingOnceCancelledOrGone)
{
    int first = 0, second = 0, cancelled = 0, orphaned = 0;

    QmDeferredCall call;
    call.start (5, [&] { ++first; });
    call.start (10, [&] { ++second; });
    EXPECT_TRUE (call.isPending());

    QmDeferredCall stopped;
    stopped.start (5, [&] { ++cancelled; });
    stopped.cancel();

    auto owner = std::make_unique<QmDeferredCall>();
    owner->start (5, [&] { ++orphaned; });
    owner.reset();

    EXPECT_TRUE (qmtest::pumpMessagesUntil ([&] { return second > 0; }));
    qmtest::pumpMessages (50);
    EXPECT_EQ (first, 0);
    EXPECT_EQ (second, 1);
    EXPECT_FALSE (call.isPending());
    EXPECT_EQ (cancelled, 0);
    EXPECT_EQ (orphaned, 0);
}
