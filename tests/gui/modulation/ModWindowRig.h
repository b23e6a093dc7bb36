#pragma once

#include "tests/gui/midifx/RackRig.h"

#include "gui/modulation/ModFloatingWndw.h"
#include "gui/editor/QmPelo2_SeqModeMainPanel.h"

#include "MessagePump.h"
#include "ModParams.h"

namespace qmtest
{
// An editor opened on a processor in a private home, with short ways to the floating
// modulation window and its unit editors.
struct ModWindowRig : RackRig
{
    // The sequencer frame, which holds the window (the rack rig's frame is the effect rack's).
    QmPelo2_SeqModeMainPanel& frame() { return EditorRig::frame(); }

    // Question and message boxes left open close before the editor goes.
    ~ModWindowRig()
    {
        if (opened != nullptr)
            for (auto* child : editor().getChildren())
                if (auto* box = dynamic_cast<juce::CallOutBox*> (child))
                    box->dismiss();

        pumpMessages (30);
    }

    ModFloatingWndw& window() { return *frame().getModFloatingWndw(); }
    QmModUnitPanel& unit (int u) { return window().getUnitPanel (u); }

    // Unit u shown in the window with the page of type t.
    QmModUnitPanel& show (int u, int type)
    {
        setModParam (processor, "mod_unit" + juce::String (u + 1) + "_type", (float) type);

        if (! frame().isModFloatWndwShown() || window().getModUnitIndex() != u)
            frame().openModFloatWndw (u);

        return unit (u);
    }

    QmMod2_MpePanel& envelope (int u) { return show (u, 3).getMpePanel(); }
    QmMod_StepLfoPanel& stepLfo (int u) { return show (u, 2).getStepLfoPanel(); }

    // Plays the processor for about 200 ms at 120 BPM and returns unit u's level.
    float levelAfterAWhile (int u)
    {
        struct Head : juce::AudioPlayHead
        {
            juce::Optional<PositionInfo> getPosition() const override
            {
                PositionInfo info;
                info.setIsPlaying (true);
                info.setBpm (120.0);
                info.setPpqPosition ((double) samples * 2.0 / 48000.0);
                return info;
            }

            juce::int64 samples = 0;
        } head;

        head.samples = playedSamples;
        processor.setPlayHead (&head);

        if (! prepared)
            processor.prepareToPlay (48000.0, 512);

        prepared = true;
        juce::AudioBuffer<float> audio (2, 512);
        juce::MidiBuffer midi;

        for (int i = 0; i < 20; ++i)
        {
            midi.clear();
            processor.processBlock (audio, midi);
            head.samples += 512;
        }

        playedSamples = head.samples;
        processor.setPlayHead (nullptr);
        return processor.modSigState.getLevel (u);
    }

    juce::int64 playedSamples = 0;
    bool prepared = false;
};
} // namespace qmtest
