#include "core/QmTripleBuffer.h"

#include "AllocationCounter.h"

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <thread>

namespace
{

TEST (QmTripleBuffer, readerGetsTheNewestAndKeepsItUntilItsNextTake)
{
    QmTripleBuffer<int> buffer;
    qmtest::AllocationCounter allocations;

    EXPECT_FALSE (buffer.hasNew());
    EXPECT_EQ (buffer.takeNewest(), 0);    // as constructed until the first publish

    buffer.writerSlot() = 1;
    buffer.publish();
    buffer.writerSlot() = 2;
    buffer.publish();
    EXPECT_TRUE (buffer.hasNew());

    const int& held = buffer.takeNewest();
    EXPECT_EQ (held, 2);                   // the older value was replaced, not queued
    EXPECT_FALSE (buffer.hasNew());

    // However often the writer publishes, it never writes into the slot the reader holds.
    for (int v = 3; v <= 10; ++v)
    {
        ASSERT_NE (&buffer.writerSlot(), &held);
        buffer.writerSlot() = v;
        buffer.publish();
    }

    EXPECT_EQ (held, 2);
    EXPECT_EQ (buffer.takeNewest(), 10);
    EXPECT_EQ (buffer.takeNewest(), 10);   // nothing new: the same value again
    EXPECT_EQ (allocations.count(), 0u);
}

// One thread publishes numbered values while another takes them: every value taken must be
// whole (all its parts from one publish) and never older than the one taken before.
TEST (QmTripleBuffer, concurrentPublishAndTakeNeverTearsNorGoesBack)
{
    using Value = std::array<std::uint64_t, 64>;
    constexpr std::uint64_t rounds = 20000;

    QmTripleBuffer<Value> buffer;
    std::atomic<bool> done { false };

    std::thread writer ([&]
    {
        for (std::uint64_t n = 1; n <= rounds; ++n)
        {
            buffer.writerSlot().fill (n);
            buffer.publish();
        }

        done = true;
    });

    std::uint64_t last = 0;
    bool torn = false;
    bool wentBack = false;

    while (! done.load() || buffer.hasNew())
    {
        const auto& v = buffer.takeNewest();

        for (auto part : v)
            torn = torn || part != v[0];

        wentBack = wentBack || v[0] < last;
        last = v[0];

        // A busy reader must not starve the writer on a machine with few cores.
        std::this_thread::yield();
    }

    writer.join();
    EXPECT_FALSE (torn);
    EXPECT_FALSE (wentBack);
    EXPECT_EQ (last, rounds);
}

} // namespace
