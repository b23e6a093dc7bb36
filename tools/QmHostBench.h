#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <functional>
#include <memory>

// The headless host's benchmark mode: times what a host does with the plug-in through its
// real VST3 wrapper and prints the figures as one JSON object:
// - instantiate: the host's create call and prepareToPlay of a new instance;
// - blocks: the per-block time of processBlock while the transport plays (median and 99th
//   percentile), with the default pattern and with all ten effects in the rack and four
//   modulation units of different kinds modulating sequencer and effect parameters;
// - state: saving and loading a full state through the host's state calls;
// - editor: the host's create call up to the first painted window, each in a fresh
//   process (cold), and closing it again; these need an X display and are null without one.
namespace QmHostBench
{
struct Request
{
    juce::String bundlePath;
    double sampleRate = 48000.0;
    int blockSize = 512;
    int runs = 7;                 // instantiations, state saves and loads, editor opens
    int blocks = 4000;            // timed blocks per configuration
    juce::File fullState;         // a state the plug-in wrote (its own binary form)
    juce::File defaultState;      // loaded between the timed loads, so each one changes values
    // Loads the plug-in at the request's rate and block size; on failure null, with the exit
    // code in failure.
    std::function<std::unique_ptr<juce::AudioPluginInstance> (juce::VST3PluginFormat&, int& failure)> load;
};

// The benchmark run (with a message manager of its own); the editor figures come from child
// processes of this executable started with --bench-editor.
int run (const Request& request, const juce::String& executable);

// One cold editor open and close in this fresh process, as a JUCE application whose event
// loop serves the plug-in; prints one line "editor <open ms> <close ms>".
int runEditorOnce (int argc, char** argv, Request request);
} // namespace QmHostBench
