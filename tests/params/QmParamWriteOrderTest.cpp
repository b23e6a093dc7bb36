#include <gtest/gtest.h>

#include "params/QmParamWriteOrder.h"

#include <thread>
#include <vector>

namespace
{
struct Taken
{
    int index;
    float value;
};

std::vector<Taken> takeAll (QmParamWriteOrder& order)
{
    std::vector<Taken> taken;
    order.takeCorrections ([&] (int i, float v) { taken.push_back ({ i, v }); });
    return taken;
}
} // namespace

// Writes made off the audio thread, then one value arriving in a block's input: which values
// are late copies of a write that a newer one followed.
TEST (QmParamWriteOrder, aBlockInputValueIsLateOnlyWhenARecentWriteWasFollowedByANewerOne)
{
    struct Case
    {
        const char* what;
        std::vector<float> written;
        int blocksBetween;
        float arriving;
        bool late;
    };

    const Case cases[] {
        { "an earlier write after a newer one", { 0.2f, 0.8f }, 0, 0.2f, true },
        { "the first of many writes", { 0.0f, 1.0f, 0.4f, 0.8f }, 0, 0.0f, true },
        { "an earlier write, a block later", { 0.2f, 0.8f }, 1, 0.2f, true },
        { "the latest write", { 0.2f, 0.8f }, 0, 0.8f, false },
        { "a value never written (automation)", { 0.2f, 0.8f }, 0, 0.5f, false },
        { "an earlier write, two blocks later", { 0.2f, 0.8f }, 2, 0.2f, false },
        { "nothing written", {}, 0, 0.2f, false },
    };

    for (const auto& c : cases)
    {
        QmParamWriteOrder order (8);

        for (const float v : c.written)
            order.noteWrite (3, v);

        for (int b = 0; b < c.blocksBetween; ++b)
            order.blockStarted();

        EXPECT_EQ (order.isLateCopy (3, c.arriving), c.late) << c.what;
        EXPECT_FALSE (order.isLateCopy (4, c.arriving)) << c.what << ": another parameter";

        const auto taken = takeAll (order);

        if (c.late)
        {
            ASSERT_EQ (taken.size(), 1u) << c.what;
            EXPECT_EQ (taken[0].index, 3) << c.what;
            EXPECT_EQ (taken[0].value, c.written.back()) << c.what << ": put back to the latest write";
        }
        else
        {
            EXPECT_TRUE (taken.empty()) << c.what << ": nothing to put back";
        }
    }
}

TEST (QmParamWriteOrder, aParameterIsPutBackOnlyWhileItStillHoldsTheLateCopy)
{
    struct Case
    {
        const char* what;
        bool writeAfter, newValueAfter;
        bool putBack;
    };

    const Case cases[] {
        { "nothing after the late copy", false, false, true },
        { "a write after it (host or editor)", true, false, false },
        { "new automation after it", false, true, false },
    };

    for (const auto& c : cases)
    {
        QmParamWriteOrder order (100);
        order.noteWrite (70, 0.25f);
        order.noteWrite (70, 0.75f);
        ASSERT_TRUE (order.isLateCopy (70, 0.25f)) << c.what;

        if (c.writeAfter)
            order.noteWrite (70, 0.5f);

        if (c.newValueAfter)
            EXPECT_FALSE (order.isLateCopy (70, 0.6f)) << c.what;

        const auto taken = takeAll (order);
        EXPECT_EQ (taken.size(), c.putBack ? 1u : 0u) << c.what;
        EXPECT_TRUE (takeAll (order).empty()) << c.what << ": taken once";
    }
}

TEST (QmParamWriteOrder, onlyAThreadThatRunsBlocksDeliversBlockInput)
{
    bool before = true, after = false, elsewhere = true;

    std::thread audio ([&]
    {
        before = QmParamWriteOrder::isAudioThread();
        QmParamWriteOrder::markAudioThread();
        after = QmParamWriteOrder::isAudioThread();
    });
    audio.join();

    std::thread host ([&] { elsewhere = QmParamWriteOrder::isAudioThread(); });
    host.join();

    EXPECT_FALSE (before);
    EXPECT_TRUE (after);
    EXPECT_FALSE (elsewhere) << "another thread is a host's or the message thread";
}

TEST (QmParamWriteOrder, indicesOutsideTheCatalogueAreIgnored)
{
    QmParamWriteOrder order (4);

    for (const int i : { -1, 4, 5000 })
    {
        order.noteWrite (i, 0.1f);
        order.noteWrite (i, 0.9f);
        EXPECT_FALSE (order.isLateCopy (i, 0.1f)) << i;
    }

    EXPECT_TRUE (takeAll (order).empty());
}
