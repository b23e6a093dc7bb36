#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

// The plug-in's own state inside what a host stores of a VST3 plug-in: the framework's
// "VST3PluginState" element holds the component's state in base 64, and the component's
// state is the plug-in's own state followed by the wrapper's private data. The headless
// host's modes read and swap the plug-in's part through these.
namespace QmHostState
{
// The plug-in's own part of a host state (empty when there is none).
juce::MemoryBlock pluginPart (const juce::MemoryBlock& hostState);

// hostState with the plug-in's part replaced by pluginState (empty when hostState is not a
// host state).
juce::MemoryBlock withPluginState (const juce::MemoryBlock& hostState, const juce::MemoryBlock& pluginState);

// hostState with the plug-in's state element changed by edit (empty when it holds none).
juce::MemoryBlock editedPluginState (const juce::MemoryBlock& hostState,
                                     const std::function<void (juce::XmlElement&)>& edit);
} // namespace QmHostState
