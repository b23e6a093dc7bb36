#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <functional>
#include <memory>
#include <optional>

// The headless host's window mode: as a JUCE application (its event loop serves the
// plug-in's run loop, and it installs the framework's X error handler) it opens the
// plug-in's editor in a real top-level window, with the plug-in's home in a folder of the
// run's own (or one given): so the editor opens at a new instance's size, or at the size a
// prepared home's settings keep, and the user's own settings are never read or written. It
// waits until the editor has painted, clicks a point of
// it when asked (with the X pointer, as a person does; the plug-in may resize itself), resizes
// it as a host does (the plug-in's size constraint has the last word), waits again and writes
// what the X server shows in the editor's area as a PNG. The plug-in's
// editor is an X window of its own embedded in the host's, so the pixels come from the X
// server, not from the host's components. Given a walk, it starts the host's audio thread once
// the editor has painted and takes the walk (QmHostWalk) instead of the single click; at a
// step that fails it writes what the window shows then and ends.
namespace QmHostWindowShot
{
struct Request
{
    juce::File picture;
    juce::Point<int> size;
    // A point of the editor at its opening size, clicked before the resize.
    std::optional<juce::Point<int>> click;
    // A walk file (QmHostWalk) taken instead of the click.
    std::optional<juce::File> walk;
    // The plug-in's home folder; without one the run makes a temporary home and removes it at
    // the end, so the editor opens at a new instance's size and no user's settings are touched.
    std::optional<juce::File> home;
    // The audio thread's blocks during a walk, as a sound card at 48 kHz calls.
    double sampleRate = 48000.0;
    int blockSize = 512;
    // Loads the plug-in; on failure returns null with the exit code in failure.
    std::function<std::unique_ptr<juce::AudioPluginInstance> (juce::VST3PluginFormat&, int& failure)> load;
};

// The process's exit code: 0 once the picture is written; otherwise a message and 1 (no
// display, no home folder, no editor, no paint, a step of the walk that failed, a failed grab
// or write), or 2 for a walk file that cannot be read.
int run (int argc, char** argv, Request request);
} // namespace QmHostWindowShot
