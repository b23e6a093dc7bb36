#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>

// A self-contained MIDI learn: a fixed list of learnable identifiers, its own map from MIDI
// controller numbers to identifiers, a right-click menu ("Midi Learn", "Midi UnLearn",
// "Assigned CC: ...") and a learn that times out after 5 seconds.
//
// The running plug-in learns through the processor instead (its own flag, target and CC
// table); this class is complete but nothing calls its menu, learn or unlearn operations.
//
// The time-out timer is a member rather than a base: the settings object that derives from
// this class is itself a base of the processor, whose multi-timer would otherwise make every
// unqualified startTimer and stopTimer there ambiguous.
//
// Threads: message thread only; no locks, no atomics.
class QmMidiLearnHandler
{
public:
    static constexpr int numCcs = 128;
    static constexpr int learnTimeoutMs = 5000;
    static constexpr int numLearnableIds = 454;

    enum MenuItemId
    {
        learnItemId = 1,
        unLearnItemId = 2,
        assignedCcItemId = 3
    };

    QmMidiLearnHandler();
    virtual ~QmMidiLearnHandler();

    // The learn time-out: disarms; the target keeps its value. Not virtual: the processor's
    // multi-timer callback of the same name would hide it.
    void timerCallback();

    // Offers the learn menu for the identifier carried (as component ID) by the clicked
    // component or, failing that, its parent.
    virtual void handleRightClick (const juce::MouseEvent& e, juce::Rectangle<int> area);

    // Appends the learnable identifiers (the constructor's one call).
    void prepare();

    // Shows the menu for paramId asynchronously; the chosen item reaches handleMenuResult.
    // The area is not used for placement.
    void handleMidiLearnMenu (const juce::MouseEvent& e, juce::Rectangle<int> area, juce::String paramId);

    juce::PopupMenu getMyMidiLearnMenu (juce::String paramId) const;

    // Lowest controller number mapped to paramId, -1 for none.
    int getCurAssignedCcNumb (juce::String paramId) const;

    // Completes a learn with controller number cc; any number ends an armed learn.
    void assignMidiCcToParam (int cc);

    // Empties the lowest entry mapped to paramId, then disarms.
    void midiUnLearn (juce::String paramId);

    // What picking a menu item does: 1 arms a learn of paramId, 2 unlearns it when mapped,
    // anything else (item 3, a dismissed menu) nothing.
    void handleMenuResult (int itemId, const juce::String& paramId);

    // The learnable identifier carried by the component or its parent; empty for none.
    juce::String findLearnableId (const juce::Component* origin) const;

    bool isLearnTimerRunning() const noexcept { return learnTimer.isTimerRunning(); }

    juce::String learnTargetId;
    bool isLearning = false;
    std::array<juce::String, numCcs> ccParamMap;
    juce::StringArray learnableParamIds;

private:
    struct LearnTimer : public juce::Timer
    {
        explicit LearnTimer (QmMidiLearnHandler& h) : handler (h) {}
        void timerCallback() override { handler.timerCallback(); }
        QmMidiLearnHandler& handler;
    };

    LearnTimer learnTimer { *this };

    JUCE_DECLARE_WEAK_REFERENCEABLE (QmMidiLearnHandler)
    JUCE_DECLARE_NON_COPYABLE (QmMidiLearnHandler)
};
