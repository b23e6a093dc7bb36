#pragma once

#include <juce_core/juce_core.h>
#include <juce_graphics/juce_graphics.h>

#include <optional>

// The headless host's command line. Every option is one entry of the table in
// QmHostOptions.cpp: its name, the form and range of its value, the modes it applies to and
// a line of help. A bad value, an unknown option, an option of another mode or a second
// bundle is named with what it expects on stderr (exit code 2); --help prints the usage on
// stdout (exit code 0).
namespace QmHostOptions
{
// What the host does; the plain command plays. --bench-editor is the bench's child process.
enum class Mode { play, parameter, window, bench, benchEditor };

struct Options
{
    Mode mode = Mode::play;
    juce::String bundle;

    // Playing, and the rate and block size of the bench.
    int bars = 4;
    double bpm = 120.0;
    double sampleRate = 48000.0;
    int blockSize = 512;

    // Playing as a host that breaks the rules: the block size announced before playing (0:
    // the block size), MIDI thru switched on, dense note pairs per block, events outside the
    // block, 0-sample calls, a stop after some bars while the input goes on; and the summary
    // alone, without the midi lines.
    int announcedBlockSize = 0;
    bool thru = false;
    int notesPerBlock = 0;
    bool outsideEvents = false;
    bool zeroCalls = false;
    int stopBar = 0;
    bool quiet = false;

    // Parameter mode: a display name or a 0-based index, and texts to type into it.
    juce::String parameter;
    juce::StringArray typedTexts;

    // Window mode: the picture to write, the size to resize the editor to, and a point of the
    // editor to click first.
    juce::String windowPicture;
    int windowWidth = 1710, windowHeight = 975;
    std::optional<juce::Point<int>> click;
    // A walk through the editor (QmHostWalk) instead of the click.
    juce::String walk;
    // The plug-in's home folder (its settings and presets); empty: a temporary one of the run's own.
    juce::String home;

    // Benchmark mode.
    int benchRuns = 7, benchBlocks = 4000;
    juce::String fullState, defaultState;
};

// Reads the command line into options. Returns the exit code to end with at once (0 after
// --help, 2 after a message naming what is wrong), or nothing to go on.
std::optional<int> parse (int argc, const char* const* argv, Options& options);

// The usage and every option with its value, range and modes.
juce::String usage();
} // namespace QmHostOptions
