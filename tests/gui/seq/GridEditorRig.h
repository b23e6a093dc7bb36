#pragma once

#include "../base/EditorRig.h"
#include "BarPlayer.h"
#include "MessagePump.h"
#include "gui/editor/QmPelo2_SeqModeMainPanel.h"

namespace qmtest
{
// An editor at design size showing one grid mode, its parameters by plain value, and a player
// for the bar it makes.
struct GridEditorRig
{
    explicit GridEditorRig (int mode)
    {
        rig.open();
        rig.editor().setSize (1140, 650);
        setParam ("seq_mode", (float) mode);
    }

    ~GridEditorRig() { juce::ModifierKeys::currentModifiers = {}; }

    juce::AudioProcessorValueTreeState& state() { return rig.processor.getValueTreeState(); }
    float param (const juce::String& id) { return state().getParameter (id)->convertFrom0to1 (state().getParameter (id)->getValue()); }
    void setParam (const juce::String& id, float v)
    {
        auto* p = state().getParameter (id);
        p->setValueNotifyingHost (p->convertTo0to1 (v));
    }

    // Sets family + step for steps 1..16 from f (step).
    template <typename F>
    void setSteps (const juce::String& family, F&& f)
    {
        for (int s = 1; s <= 16; ++s)
            setParam (family + juce::String (s), (float) f (s));
    }

    std::vector<BarPlayer::Note> firstBar() { return player.firstBar (rig.processor); }

    // A shift-drag of step j's number box, as its slider reports it; the group edit follows
    // after its pause.
    void shiftDrag (NumbBox16Panel& row, int j, double to)
    {
        auto& knob = row.getBox (j).valueKnob;
        juce::ModifierKeys::currentModifiers = juce::ModifierKeys (juce::ModifierKeys::shiftModifier);
        knob.onDragStart();
        knob.setValue (to, juce::sendNotificationSync);
        knob.onDragEnd();
        pumpMessagesUntil ([&] { return ! row.isTimerRunning (NumbBox16Panel::groupEditTimer); });
        juce::ModifierKeys::currentModifiers = {};
    }

    EditorRig rig;
    BarPlayer player;
};
} // namespace qmtest
