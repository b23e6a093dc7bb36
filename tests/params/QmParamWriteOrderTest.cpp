#include <gtest/gtest.h>

#include "params/QmParamWriteOrder.h"

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

namespace
{
// A thread that lives as long as the test needs and runs what it is given, one call at a
// time, as a host's threads do: no two roles ever share a thread.
class RoleThread
{
public:
    RoleThread() : thread ([this] { loop(); }) {}

    ~RoleThread()
    {
        run (nullptr);
        thread.join();
    }

    // Runs fn on this thread and waits for it; null ends the thread.
    void run (std::function<void()> fn)
    {
        std::unique_lock lock (mutex);
        task = std::move (fn);
        pending = true;
        changed.notify_all();
        changed.wait (lock, [this] { return ! pending; });
    }

private:
    void loop()
    {
        for (;;)
        {
            std::unique_lock lock (mutex);
            changed.wait (lock, [this] { return pending; });
            auto fn = std::move (task);
            const bool stop = fn == nullptr;

            if (fn != nullptr)
                fn();

            pending = false;
            changed.notify_all();

            if (stop)
                return;
        }
    }

    std::mutex mutex;
    std::condition_variable changed;
    std::function<void()> task;
    bool pending = false;
    std::thread thread;
};

// The order's clock: time moves only when a test moves it.
std::atomic<std::uint32_t> clockMs { 1000 };

std::uint32_t testClock() noexcept
{
    return clockMs.load();
}

// A host's threads around one instance: its controller thread, its audio thread (which has
// played a block already) and the message thread (the test's own). A value whose newer write
// came less than 5 ms before it may still be on its way.
struct Host
{
    explicit Host (std::uint32_t recentForMs = 10000) : order (8, recentForMs, 5, testClock)
    {
        audio.run ([this] { order.blockStarted(); });
    }

    // Host writes of parameter p, from a held value through the values given, then
    // millisecondsLater pass (by default enough for a block input to be no longer on its way).
    void write (int p, float held, const std::vector<float>& values, bool loading = false, std::uint32_t millisecondsLater = 10)
    {
        controller.run ([&]
        {
            for (const float v : values)
                order.take (p, std::exchange (held, v), v, loading);
        });

        clockMs += millisecondsLater;
    }

    void blocks (int n)
    {
        audio.run ([&] { for (int b = 0; b < n; ++b) order.blockStarted(); });
    }

    // A value the block input brings; true when it is taken (routed), false for a late copy.
    bool bring (int p, float before, float value)
    {
        bool taken = false;
        audio.run ([&] { taken = ! order.take (p, before, value).has_value(); });
        return taken;
    }

    // Whether the host is to be told parameter p's value; each time only once.
    bool told (int p)
    {
        bool found = false;
        order.takeAnnouncements ([&] (int i) { found = found || i == p; });
        return found;
    }

    QmParamWriteOrder order;
    RoleThread controller, audio;
};
} // namespace

// A parameter holding 0.1, host writes, then one value arriving in a block's input: which
// values are late copies of a write or value that a newer one followed.
TEST (QmParamWriteOrder, aBlockInputValueIsLateOnlyWhenARecentWriteWasFollowedByANewerOne)
{
    struct Case
    {
        const char* what;
        std::vector<float> written;
        bool loading;
        int blocksBetween;
        float arriving;
        bool late;
    };

    const Case cases[] {
        { "an earlier write after a newer one", { 0.2f, 0.8f }, false, 0, 0.2f, true },
        { "the first of many writes", { 0.0f, 1.0f, 0.4f, 0.8f }, false, 0, 0.0f, true },
        { "the value held before the writes", { 0.8f }, false, 0, 0.1f, true },
        { "an earlier write, a block later", { 0.2f, 0.8f }, false, 1, 0.2f, true },
        { "the latest write", { 0.2f, 0.8f }, false, 0, 0.8f, false },
        { "a value never written nor held (automation)", { 0.2f, 0.8f }, false, 0, 0.5f, false },
        { "an earlier write, two blocks later", { 0.2f, 0.8f }, false, 2, 0.2f, false },
        { "the value a state load replaced", { 0.8f }, true, 0, 0.1f, false },
        { "nothing written", {}, false, 0, 0.2f, false },
    };

    for (const auto& c : cases)
    {
        Host host;
        host.write (3, 0.1f, c.written, c.loading);
        host.blocks (c.blocksBetween);

        std::optional<float> backAtOnce;
        host.audio.run ([&] { backAtOnce = host.order.take (3, 0.1f, c.arriving); });
        EXPECT_EQ (backAtOnce.has_value(), c.late) << c.what;

        if (c.late)
            EXPECT_EQ (backAtOnce, std::optional<float> (c.written.back())) << c.what << ": given back at once";

        EXPECT_TRUE (host.bring (4, 0.1f, c.arriving)) << c.what << ": another parameter";
    }
}

// The host is told the value held after a late copy only: not of its own writes, nor of the
// plug-in's, a state load or new automation.
TEST (QmParamWriteOrder, theHostIsToldOfLateCopiesOnly)
{
    struct Case
    {
        const char* what;
        std::function<void (Host&)> act;
        bool told;
    };

    const Case cases[] {
        { "a host's write off the message thread", [] (Host& h) { h.write (6, 0.0f, { 0.5f }); }, false },
        { "a state load", [] (Host& h) { h.write (6, 0.0f, { 0.5f }, true); }, false },
        { "the plug-in's own write", [] (Host& h) { h.order.take (6, 0.0f, 0.5f); }, false },
        { "new automation", [] (Host& h) { h.bring (6, 0.0f, 0.5f); }, false },
        { "a late copy",
          [] (Host& h)
          {
              h.write (6, 0.0f, { 0.25f, 0.75f });
              h.told (6);
              h.bring (6, 0.75f, 0.25f);
          },
          true },
    };

    for (const auto& c : cases)
    {
        Host host;
        c.act (host);
        EXPECT_EQ (host.told (6), c.told) << c.what;
        EXPECT_FALSE (host.told (6)) << c.what << ": told once";
    }
}

// Who brings a value decides whether it is judged: the message thread's values are the
// plug-in's own, a host thread's are writes; a thread whose first block brings the late
// value has it taken first and put back once that block starts.
TEST (QmParamWriteOrder, onlyAThreadThatStartsBlocksBringsLateCopies)
{
    struct Case
    {
        const char* what;
        enum { message, hostItself, firstBlock, firstBlockNeverStarted } who;
        bool taken;
        std::optional<float> givenBackAtItsFirstBlock;
    };

    const Case cases[] {
        { "the message thread", Case::message, true, std::nullopt },
        { "the host's writer writing the earlier value again", Case::hostItself, true, std::nullopt },
        { "a thread whose first block brings it", Case::firstBlock, true, 0.8f },
        { "a thread that never starts a block", Case::firstBlockNeverStarted, true, std::nullopt },
    };

    for (const auto& c : cases)
    {
        Host host;
        host.write (2, 0.1f, { 0.2f, 0.8f });
        bool taken = false;
        const auto bring = [&] { taken = ! host.order.take (2, 0.8f, 0.2f).has_value(); };

        switch (c.who)
        {
            case Case::message:    bring(); break;
            case Case::hostItself: host.controller.run (bring); break;
            case Case::firstBlock:
            case Case::firstBlockNeverStarted:
            {
                RoleThread other;
                other.run (bring);

                if (c.who == Case::firstBlock)
                {
                    // The caller gives the value back through the block input, as the
                    // processor does: it must be taken.
                    std::optional<float> givenBack;
                    bool takenAgain = false;

                    other.run ([&]
                    {
                        host.order.blockStarted ([&] (int i, float v)
                        {
                            givenBack = v;
                            takenAgain = ! host.order.take (i, 0.2f, v).has_value();
                        });
                    });

                    EXPECT_EQ (givenBack, c.givenBackAtItsFirstBlock) << c.what;
                    EXPECT_TRUE (takenAgain) << c.what << ": the value given back is no late copy";
                    EXPECT_TRUE (host.told (2)) << c.what << ": the host is told the value given back";
                }

                break;
            }
        }

        EXPECT_EQ (taken, c.taken) << c.what;
    }
}

// Two kinds of late copy may be no loss: one whose newer write came just before it (a host that
// drains its queue once a block leaves that write to the next block), and y after writes x, y,
// x (a host that hands the controller its queue's values as it drains them for the block sends
// x after y, its last write; a queue that lost the last x brings the same). Each stands unless
// the same block input also brings a late copy of neither kind, which shows lost writes: then
// the latest value is given back as the block starts.
TEST (QmParamWriteOrder, aLateCopyThatMayBeNoLossStandsUnlessTheBlockInputLostWrites)
{
    struct Case
    {
        const char* what;
        std::vector<float> written;
        float arriving;
        std::uint32_t msBeforeTheInput;
        bool firstBlock, clearLateCopyBeside, newerWriteBeforeTheBlock;
        std::optional<float> givenBack;
    };

    const Case cases[] {
        { "x, y, x, alone", { 0.3f, 0.6f, 0.3f }, 0.6f, 10, false, false, false, std::nullopt },
        { "x, y, x, beside a clear late copy", { 0.3f, 0.6f, 0.3f }, 0.6f, 10, false, true, false, 0.3f },
        { "x, y, x, beside a clear late copy, then a newer write", { 0.3f, 0.6f, 0.3f }, 0.6f, 10, false, true, true, std::nullopt },
        { "x, y, x, alone, in a thread's first block", { 0.3f, 0.6f, 0.3f }, 0.6f, 10, true, false, false, std::nullopt },
        { "x, y, x, beside a clear late copy, in a thread's first block", { 0.3f, 0.6f, 0.3f }, 0.6f, 10, true, true, false, 0.3f },
        { "a newer write 4 ms before, alone", { 0.2f, 0.8f }, 0.2f, 4, false, false, false, std::nullopt },
        { "a newer write 4 ms before, beside a clear late copy", { 0.2f, 0.8f }, 0.2f, 4, false, true, false, 0.8f },
        { "a newer write 4 ms before, alone, in a thread's first block", { 0.2f, 0.8f }, 0.2f, 4, true, false, false, std::nullopt },
        { "a newer write 5 ms before, alone", { 0.2f, 0.8f }, 0.2f, 5, false, false, false, 0.8f },
    };

    for (const auto& c : cases)
    {
        Host host;
        host.write (6, 0.1f, { 0.2f, 0.8f });
        host.write (5, 0.1f, c.written, false, c.msBeforeTheInput);
        host.told (5);

        RoleThread firstBlockThread;
        RoleThread& audio = c.firstBlock ? firstBlockThread : host.audio;
        std::optional<float> backAtOnce;

        audio.run ([&]
        {
            backAtOnce = host.order.take (5, c.written.back(), c.arriving);

            if (c.clearLateCopyBeside)
                host.order.take (6, 0.8f, 0.2f);
        });

        if (c.newerWriteBeforeTheBlock)
            host.write (5, c.arriving, { 0.9f });

        std::optional<float> givenBack;
        audio.run ([&]
        {
            host.order.blockStarted ([&] (int i, float v)
            {
                if (i == 5)
                    givenBack = v;
            });
        });

        // A value put back at once goes the same way as one given back as the block starts.
        EXPECT_EQ (backAtOnce.has_value() ? backAtOnce : givenBack, c.givenBack) << c.what << ": the latest value given back";
        EXPECT_EQ (host.told (5), c.givenBack.has_value()) << c.what << ": the host told";
    }
}

TEST (QmParamWriteOrder, aWriteStopsBeingRecentAfterItsTime)
{
    Host host (0);
    host.write (1, 0.1f, { 0.2f, 0.8f });
    EXPECT_TRUE (host.bring (1, 0.8f, 0.2f)) << "with no time to stay recent, no value is a late copy";
}

TEST (QmParamWriteOrder, indicesOutsideTheCatalogueAreIgnored)
{
    Host host;

    for (const int i : { -1, 8, 5000 })
    {
        host.write (i, 0.0f, { 0.1f, 0.9f });
        EXPECT_TRUE (host.bring (i, 0.9f, 0.1f)) << i;
    }

    EXPECT_FALSE (host.told (-1));
}
