#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

class QmHostAudioThread;

// A walk through the plug-in's editor in the host's window, taken as a user takes it: clicks,
// drags and keys with the real X pointer and keyboard while the host's audio thread calls the
// plug-in, and after each step a look at the plug-in's parameters in the state it saves for
// the host (so a value the host never heard of counts too).
//
// A walk file holds one step a line; '#' starts a comment. Points are in the editor's
// coordinates at its opening size.
//   click X,Y             a left click: press, a short hold, release
//   drag X,Y DX,DY        press at X,Y, move by DX,DY in small steps as a hand does, let go
//   key KEY               a key pressed and let go: an X key name ("Return", "space", "Tab"),
//                         with modifiers before it ("ctrl+z", "shift+Tab")
//   wait MS               the user does nothing for a while
//   transport playing|stopped
//   mark NAME             remembers every parameter's value once they stand still
//   expect CHECK...       waits until every check holds and keeps holding; a check is @NAME
//                         (every parameter as marked) or ID=V, ID!=V, ID<V, ID>V (a parameter's
//                         identifier and a plain value)
//
// The walk runs on the message thread, one step after another, each waiting for the
// plug-in's events to be served between its moves.
class QmHostWalk : private juce::Timer
{
public:
    struct Check
    {
        enum class Op
        {
            equal,
            notEqual,
            less,
            greater,
            asMarked
        };

        Op op = Op::equal;
        juce::String id;
        double value = 0.0;
    };

    struct Step
    {
        enum class Kind
        {
            click,
            drag,
            key,
            wait,
            transport,
            mark,
            expect
        };

        Kind kind = Kind::wait;
        int line = 0;
        juce::String text;
        juce::Point<int> at, by;
        juce::StringArray keys;
        int ms = 0;
        bool playing = true;
        juce::String name;
        std::vector<Check> checks;
    };

    // Reads a walk file's text; false with the line and what is wrong in error.
    static bool parse (const juce::String& text, std::vector<Step>& steps, juce::String& error);

    // Walks through editor (on the screen, at its opening size) of plugin, with the audio
    // thread already running; onEnd hears whether every step held (message thread).
    QmHostWalk (juce::AudioPluginInstance& plugin, juce::Component& editor, QmHostAudioThread& audio,
                std::vector<Step> steps, std::function<void (bool passed)> onEnd);
    ~QmHostWalk() override;

    void start();

    // The plug-in's parameter values (identifier to plain value) in the state it gives the
    // host, or nothing when that state cannot be read.
    static std::optional<std::map<juce::String, double>> readParameters (juce::AudioPluginInstance& plugin);

private:
    // One move of a step: it runs, then the next waits the returned milliseconds; a move that
    // returns nothing runs again after a poll interval.
    using Move = std::function<std::optional<int>()>;

    void timerCallback() override;
    void queueMovesOf (const Step& step);
    void finish (bool passed);
    juce::Point<int> onScreen (juce::Point<int> editorPoint) const;

    // Whether the checks hold now; otherwise what does not.
    bool holds (const std::vector<Check>& checks, const std::map<juce::String, double>& values, juce::String& why) const;

    juce::AudioPluginInstance& plugin;
    juce::Component& editor;
    QmHostAudioThread& audio;
    const std::vector<Step> steps;
    std::function<void (bool)> onEnd;

    size_t nextStep = 0;
    std::vector<Move> moves;
    size_t nextMove = 0;
    std::map<juce::String, std::map<juce::String, double>> marks;
    bool ended = false;

    JUCE_DECLARE_NON_COPYABLE (QmHostWalk)
};
