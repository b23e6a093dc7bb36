#include "params/QmParamWriteOrder.h"

#include <juce_events/juce_events.h>

#include <algorithm>
#include <bit>
#include <cstring>
#include <utility>

namespace
{
// Every thread that has started a block of any instance: hosts keep their audio threads.
thread_local bool runsBlocks = false;

// What a thread took as writes that would have been late copies, before it was known to run
// blocks. Fixed room: past it, such values stand as writes.
struct FirstBlockValue
{
    std::uint64_t owner;
    int index;
    float value, latest;
    std::uint32_t at;
    bool waits;
};

constexpr int firstBlockRoom = 512;
thread_local std::array<FirstBlockValue, firstBlockRoom> firstBlockValues;
thread_local int numFirstBlockValues = 0;

// Tells instances apart without their addresses, which a later instance may reuse.
std::atomic<std::uint64_t> lastOwner { 0 };
} // namespace

QmParamWriteOrder::QmParamWriteOrder (int numParams, std::uint32_t recentForMs, std::uint32_t onItsWayMs, Clock clockToUse)
    : count (std::clamp (numParams, 0, maxParams)),
      recentFor (recentForMs),
      onItsWay (onItsWayMs),
      clock (clockToUse),
      owner (++lastOwner),
      params (std::make_unique<Param[]> ((size_t) count)),
      waiting (std::make_unique<Waiting[]> ((size_t) count))
{
}

std::uint32_t QmParamWriteOrder::now() const noexcept
{
    return clock != nullptr ? clock() : juce::Time::getMillisecondCounter();
}

bool QmParamWriteOrder::onMessageThread() noexcept
{
    // A message thread that has run blocks (a test, an offline render) still makes the
    // plug-in's own writes: those are never judged.
    auto* mm = juce::MessageManager::getInstanceWithoutCreating();
    return mm != nullptr && mm->isThisTheMessageThread();
}

int QmParamWriteOrder::lowestBit (std::uint64_t bits) noexcept
{
    return std::countr_zero (bits);
}

std::uint64_t QmParamWriteOrder::markOf (float normalised) noexcept
{
    // One of 64 marks per value: a stepped parameter's few values rarely share one, and a
    // shared mark only means a value is taken for recent when it may not be.
    std::uint32_t bits = 0;
    std::memcpy (&bits, &normalised, sizeof bits);
    return std::uint64_t { 1 } << ((bits * 0x9E3779B1u) >> 26);
}

std::optional<float> QmParamWriteOrder::take (int i, float before, float after, bool loading) noexcept
{
    if (i < 0 || i >= count)
        return std::nullopt;

    const bool ownWrite = onMessageThread();
    float latest = 0.0f;

    if (runsBlocks && ! ownWrite)
    {
        if (! followsNewer (i, after, latest))
            return std::nullopt;

        // Taken as it comes until the whole block input shows whether the host lost writes.
        if (waitsForTheWholeInput (i, after))
        {
            if (numWaiting < count)
                waiting[(size_t) numWaiting++] = { i, latest };

            return std::nullopt;
        }

        inputLostWrites = true;
        announceLater (i);
        return latest;
    }

    if (! ownWrite && numFirstBlockValues < firstBlockRoom && followsNewer (i, after, latest))
        firstBlockValues[(size_t) numFirstBlockValues++] = { owner, i, after, latest, now(), waitsForTheWholeInput (i, after) };

    noteWrite (i, before, after, loading);
    return std::nullopt;
}

void QmParamWriteOrder::noteWrite (int i, float before, float after, bool loading) noexcept
{
    auto& p = params[(size_t) i];
    p.writtenAt.store (now());
    p.earlierBefore.store (p.latestBefore.load());
    p.earlierAfter.store (p.latest.load());
    p.latestBefore.store (before);
    p.latest.store (after);
    p.current.fetch_or (markOf (after) | (loading ? 0 : markOf (before)));
    // After the mark: a parameter listed as written always has its marks in place.
    written[(size_t) (i / 64)].fetch_or (std::uint64_t { 1 } << (i % 64));
    anyWritten.store (true);
}

bool QmParamWriteOrder::followsNewer (int i, float value, float& latest) const noexcept
{
    const auto& p = params[(size_t) i];
    const auto recent = p.current.load() | p.previous.load();
    latest = p.latest.load();

    return (recent & markOf (value)) != 0 && value != latest
           && now() - p.writtenAt.load() < recentFor;
}

bool QmParamWriteOrder::waitsForTheWholeInput (int i, float value) const noexcept
{
    const auto& p = params[(size_t) i];
    return now() - p.writtenAt.load() < onItsWay
           || (p.latestBefore.load() == value && p.earlierAfter.load() == value && p.earlierBefore.load() == p.latest.load());
}

void QmParamWriteOrder::announceLater (int i) noexcept
{
    announcements[(size_t) (i / 64)].fetch_or (std::uint64_t { 1 } << (i % 64));
    announcementsPending.store (true);
}

bool QmParamWriteOrder::startsFirstBlock() noexcept
{
    return ! std::exchange (runsBlocks, true);
}

void QmParamWriteOrder::settleBlockInput (bool firstBlock, void (*putBackNow) (void*, int, float), void* context) noexcept
{
    const auto startedAt = now();
    const auto isMine = [&] (const FirstBlockValue& v) { return v.owner == owner && startedAt - v.at < recentFor; };
    bool lostWrites = inputLostWrites;

    if (firstBlock)
        for (int k = 0; k < numFirstBlockValues; ++k)
            lostWrites = lostWrites || (isMine (firstBlockValues[(size_t) k]) && ! firstBlockValues[(size_t) k].waits);

    const auto putBack = [&] (int i, float latest)
    {
        putBackNow (context, i, latest);
        announceLater (i);
    };

    if (firstBlock)
    {
        for (int k = 0; k < numFirstBlockValues; ++k)
        {
            const auto& v = firstBlockValues[(size_t) k];
            auto& p = params[(size_t) v.index];

            // Only while it is still the parameter's latest value: a newer write stands. The
            // value it followed is the latest again, so the value put back is no late copy.
            if (isMine (v) && (lostWrites || ! v.waits) && p.latest.load() == v.value)
            {
                p.latest.store (v.latest);
                putBack (v.index, v.latest);
            }
        }

        numFirstBlockValues = 0;
    }

    // A value taken as the block brought it, and no write since.
    if (lostWrites)
        for (int k = 0; k < numWaiting; ++k)
            if (const auto& v = waiting[(size_t) k]; params[(size_t) v.index].latest.load() == v.latest)
                putBack (v.index, v.latest);

    numWaiting = 0;
    inputLostWrites = false;
}

void QmParamWriteOrder::ageWrites() noexcept
{
    const bool fresh = anyWritten.exchange (false);

    if (! fresh && ! anyAged)
        return;

    anyAged = false;

    for (int w = 0; w < numWords; ++w)
    {
        for (auto bits = aged[(size_t) w]; bits != 0; bits &= bits - 1)
            params[(size_t) (w * 64 + lowestBit (bits))].previous.store (0);

        const auto now = fresh ? written[(size_t) w].exchange (0) : std::uint64_t { 0 };

        for (auto bits = now; bits != 0; bits &= bits - 1)
        {
            auto& p = params[(size_t) (w * 64 + lowestBit (bits))];
            p.previous.store (p.current.exchange (0));
        }

        aged[(size_t) w] = now;
        anyAged = anyAged || now != 0;
    }
}
