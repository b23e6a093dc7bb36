#pragma once

#include <juce_core/juce_core.h>

namespace qmtest
{
// An output stream that takes `limit` bytes, then refuses every write: a disk that fills up
// in the middle of a save.
struct FailingStream : juce::OutputStream
{
    explicit FailingStream (juce::int64 limitToUse = 100) : limit (limitToUse) {}

    void flush() override {}
    bool setPosition (juce::int64) override { return false; }
    juce::int64 getPosition() override { return written; }
    bool write (const void*, size_t n) override
    {
        if (written + (juce::int64) n > limit)
            return false;
        written += (juce::int64) n;
        return true;
    }

    juce::int64 limit;
    juce::int64 written = 0;
};
} // namespace qmtest
