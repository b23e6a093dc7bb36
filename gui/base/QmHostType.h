#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <optional>

// The host the plug-in runs in, as the editor asks for it (note names number octaves by
// host). Tests set it with a ScopedOverride; without one the framework's answer is used, and
// in a test process that is an unknown, thus generic, host. Message thread only.
class QmHostType
{
public:
    static juce::PluginHostType::HostType current();

    // Replaces the answer for its lifetime; overrides nest and restore the previous one.
    class ScopedOverride
    {
    public:
        explicit ScopedOverride (juce::PluginHostType::HostType host);
        ~ScopedOverride();

        ScopedOverride (const ScopedOverride&) = delete;
        ScopedOverride& operator= (const ScopedOverride&) = delete;

    private:
        std::optional<juce::PluginHostType::HostType> previous;
    };

private:
    static std::optional<juce::PluginHostType::HostType>& overridden();
};
