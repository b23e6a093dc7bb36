#include "params/QmParamWriteOrder.h"

#include <juce_events/juce_events.h>

#include <algorithm>
#include <bit>
#include <cstring>

namespace
{
// Every thread that has run a block of any instance: hosts keep their audio threads.
thread_local bool runsBlocks = false;
} // namespace

QmParamWriteOrder::QmParamWriteOrder (int numParams)
    : count (std::clamp (numParams, 0, maxParams)),
      params (std::make_unique<Param[]> ((size_t) count))
{
}

void QmParamWriteOrder::markAudioThread() noexcept
{
    runsBlocks = true;
}

bool QmParamWriteOrder::isAudioThread() noexcept
{
    // A message thread that has run blocks (a test, an offline render) still makes the
    // plug-in's own writes: those are never judged.
    if (! runsBlocks)
        return false;

    auto* mm = juce::MessageManager::getInstanceWithoutCreating();
    return mm == nullptr || ! mm->isThisTheMessageThread();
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

void QmParamWriteOrder::noteWrite (int i, float normalised) noexcept
{
    if (i < 0 || i >= count)
        return;

    auto& p = params[(size_t) i];
    p.lateHeld.store (false);
    p.latest.store (normalised);
    p.current.fetch_or (markOf (normalised));
    // After the mark: a parameter listed as written always has its marks in place.
    written[(size_t) (i / 64)].fetch_or (std::uint64_t { 1 } << (i % 64));
    anyWritten.store (true);
}

bool QmParamWriteOrder::isLateCopy (int i, float normalised) noexcept
{
    if (i < 0 || i >= count)
        return false;

    auto& p = params[(size_t) i];
    const auto recent = p.current.load() | p.previous.load();
    const float latest = p.latest.load();

    if ((recent & markOf (normalised)) == 0 || normalised == latest)
    {
        if (p.lateHeld.load())
            p.lateHeld.store (false);

        return false;
    }

    p.correctValue.store (latest);
    p.lateHeld.store (true);
    corrections[(size_t) (i / 64)].fetch_or (std::uint64_t { 1 } << (i % 64));
    correctionsPending.store (true);
    return true;
}

void QmParamWriteOrder::blockStarted() noexcept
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
