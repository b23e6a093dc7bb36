#pragma once

#include <juce_events/juce_events.h>

#include <array>

// A self-contained MIDI learn table: a fixed list of learnable identifiers, its own map from
// MIDI controller numbers to identifiers and a learn that times out after 5 seconds. The
// editor's QmMidiLearnHandler puts its right-click menu on top.
//
// The running plug-in learns through the processor instead (its own flag, target and CC
// table); this class is complete but nothing calls its learn or unlearn operations.
//
// The time-out timer is a member rather than a base: the settings object that derives from
// this class is itself a base of the processor, whose multi-timer would otherwise make every
// unqualified startTimer and stopTimer there ambiguous.
//
// Threads: message thread only; no locks, no atomics.
class QmMidiLearnTable
{
public:
    static constexpr int numCcs = 128;
    static constexpr int learnTimeoutMs = 5000;
    static constexpr int numLearnableIds = 454;

    QmMidiLearnTable();
    virtual ~QmMidiLearnTable();

    // The learn time-out: disarms; the target keeps its value. Not virtual: the processor's
    // multi-timer callback of the same name would hide it.
    void timerCallback();

    // Appends the learnable identifiers (the constructor's one call).
    void prepare();

    // Lowest controller number mapped to paramId, -1 for none.
    int getCurAssignedCcNumb (juce::String paramId) const;

    // Arms a learn of paramId and its time-out.
    void armLearn (const juce::String& paramId);

    // Completes a learn with controller number cc; any number ends an armed learn.
    void assignMidiCcToParam (int cc);

    // Empties the lowest entry mapped to paramId, then disarms.
    void midiUnLearn (juce::String paramId);

    bool isLearnTimerRunning() const noexcept { return learnTimer.isTimerRunning(); }

    juce::String learnTargetId;
    bool isLearning = false;
    std::array<juce::String, numCcs> ccParamMap;
    juce::StringArray learnableParamIds;

private:
    struct LearnTimer : public juce::Timer
    {
        explicit LearnTimer (QmMidiLearnTable& t) : table (t) {}
        void timerCallback() override { table.timerCallback(); }
        QmMidiLearnTable& table;
    };

    LearnTimer learnTimer { *this };

    JUCE_DECLARE_NON_COPYABLE (QmMidiLearnTable)
};
