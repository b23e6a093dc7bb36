/*
 * Renders the modulation pages and the strip above them into contact sheets and compares these
 * with stored references. Each page is bound to a running processor, gets its parameters set, and
 * is fed by hand: audio blocks advance the transport, and the display callbacks are called
 * directly, so no trace depends on real time. Traces that follow random values are left out of the
 * comparison. Each sheet is also checked for cells that draw, scale and fit.
 */
#include <gtest/gtest.h>

#include "MessagePump.h"

#include "../../plugin/PlayingHost.h"
#include "ContactSheet.h"
#include "ModParams.h"
#include "gui/styles/QmDefaultLookAndFeelHolder.h"
#include "gui/modulation/LfoUnitPanel.h"
#include "gui/modulation/QmMod_ProbLfoPanel.h"
#include "gui/modulation/QmMod_SahPanel.h"
#include "gui/modulation/QmPelo2_ModMainPanel.h"

namespace
{
using Proc = Qmpelorin2AudioProcessor;

// An unknown id fails inside the helper, which returns from there only. The test goes on and is
// still reported as failed.
void set (Proc& p, const juce::String& id, float value)
{
    qmtest::setModParam (p, id, value);
}

// Runs the processor for a block of a playing transport and lets it publish what the pages read.
void runBlock (Proc& p, qmtest::PlayingHead& head)
{
    juce::AudioBuffer<float> audio (2, 512);
    juce::MidiBuffer midi;
    p.processBlock (audio, midi);
    // The head moves on after the block, so the next block starts where this one ended.
    head.samples += 512;
    // Called directly because no message loop runs between the blocks to fire the timer.
    p.timerCallback (Proc::displayTimer);
}
} // namespace

// The three pages of each unit with switches on and traces fed by a running processor, at
// 1x and 2x, one sheet per page kind.
TEST (ModPagesSheet, theThreePagesInTheFourUnitColours)
{
    QmDefaultLookAndFeelHolder look;
    qmtest::ContactSheet lfoSheet ("mod-lfo-pages"), plfoSheet ("mod-problfo-pages"), sahSheet ("mod-sah-pages");

    for (int unit = 0; unit < 4; ++unit)
    {
        // Each unit gets its own processor, so no parameter or trace carries over from the unit
        // before.
        Proc processor;
        qmtest::PlayingHead head;
        processor.setPlayHead (&head);
        processor.prepareToPlay (qmtest::PlayingHead::sampleRate, 512);
        const juce::String mod = "mod" + juce::String (unit + 1);
        set (processor, "mod_unit" + juce::String (unit + 1) + "_onoff", 1.0f);

        LfoUnitPanel lfo (processor.lfoData[(size_t) unit], unit);
        lfo.setAttachments (processor.getValueTreeState(), unit);
        lfo.setSize (700, 370);
        // The four units show waves 1, 3, 5 and 7, so one sheet covers four different shapes.
        set (processor, mod + "_lfo_wave", (float) (unit * 2 + 1));
        set (processor, mod + "_lfo_ph", 0.2f);
        set (processor, mod + "_lfo_wid", 0.8f);
        set (processor, mod + "_lfo_sat", 1.0f);
        set (processor, mod + "_lfo_sync", unit % 2 == 0 ? 1.0f : 0.0f);
        set (processor, mod + "_lfo_smth", 0.35f);
        qmtest::pumpMessages (20);
        // Rebuilt at once, so the picture does not depend on whether the rebuild timer fired
        // during the pump.
        lfo.getWaveDisplay().updatePath();
        // A fixed phase puts the marker at the same place on each run.
        lfo.getWaveDisplay().getOverlay().setCurPhasePos (0.37f);
        lfoSheet.section ("Unit " + juce::String (unit + 1));
        lfoSheet.add ("LFO", lfo);

        QmMod_ProbLfoPanel plfo (processor.probLfoData[(size_t) unit], unit);
        plfo.setAttachments (processor.getValueTreeState(), unit);
        plfo.setSize (700, 370);
        // The unit is switched to this type before any blocks run, and again to type 4 for the
        // last page. The trace read below comes from the processor, not from the panel.
        set (processor, "mod_unit" + juce::String (unit + 1) + "_type", 1.0f);
        set (processor, mod + "_plfo_raterngonoff", 1.0f);
        set (processor, mod + "_plfo_phrngonoff", unit % 2 == 0 ? 1.0f : 0.0f);
        set (processor, mod + "_plfo_raterngmin", 0.2f);
        set (processor, mod + "_plfo_raterngmax", 0.3f);
        set (processor, mod + "_plfo_raterngmin", 0.05f);
        set (processor, mod + "_plfo_squ", 1.0f);
        set (processor, mod + "_plfo_rate", 0.3f);
        // Multiplying by 3 modulo 8 gives the eight sliders eight different heights from 0 to 1.
        // For unit 0 they are 3/7, 6/7, 1/7, 4/7, 1, 2/7, 5/7 and 0.
        for (int k = 1; k <= 8; ++k)
            set (processor, mod + "_plfo_wp" + juce::String (k), (float) ((k * 3 + unit) % 8) / 7.0f);

        // Each tick draws one new level after four blocks, 2048 samples, so 60 ticks cover 122880
        // samples of transport.
        for (int tick = 0; tick < 60; ++tick)
        {
            for (int b = 0; b < 4; ++b)
                runBlock (processor, head);
            plfo.waveDisp.createImg ((float) processor.probLfoData[(size_t) unit].outputLevelValue.getValue());
        }
        plfoSheet.section ("Unit " + juce::String (unit + 1));
        // Its trace follows values drawn at random each cycle: left out of the comparison with
        // the reference.
        plfoSheet.add ("PLFO", plfo, { &plfo.waveDisp });

        QmMod_SahPanel sah (processor.sahData[(size_t) unit], unit);
        sah.setAttachment (processor.getValueTreeState(), unit);
        sah.setSize (700, 370);
        set (processor, "mod_unit" + juce::String (unit + 1) + "_type", 4.0f);
        // Units 0 to 2 use the source wave of their own number, and unit 3 takes number 4, the
        // noise.
        set (processor, mod + "_sah_srcwave", unit == 3 ? 4.0f : (float) unit);
        set (processor, mod + "_sah_dstsync", 1.0f);
        set (processor, mod + "_sah_dstrate", 0.6f);
        set (processor, mod + "_sah_smth", 0.2f);
        for (int tick = 0; tick < 40; ++tick)
        {
            for (int b = 0; b < 4; ++b)
                runBlock (processor, head);
            // The trace takes its next step here, once for every four blocks, as in the loop
            // above.
            sah.display.timerCallback (0);
        }
        sahSheet.section ("Unit " + juce::String (unit + 1));
        // The noise source is random, so that unit's trace is left out of the comparison.
        if (unit == 3)
            sahSheet.add ("S&H", sah, { &sah.display });
        else
            sahSheet.add ("S&H", sah);
        // The head is declared after the processor and so is destroyed first. The pointer is
        // cleared before that happens.
        processor.setPlayHead (nullptr);
    }

    for (auto* sheet : { &lfoSheet, &plfoSheet, &sahSheet })
    {
        // Written before it is compared, so the new picture is there to look at when the
        // comparison fails. EXPECT lets the remaining sheets be written too.
        sheet->write();
        EXPECT_TRUE (sheet->matchesReference());
        EXPECT_TRUE (sheet->everyCellDrawsScalesAndFits());
    }
}

// The strip in three contrasting colour modes with unit 3 off (as it starts) and levels shown.
TEST (ModPagesSheet, theStripInThreeColourModes)
{
    QmDefaultLookAndFeelHolder look;
    Proc processor;
    QmPelo2_ModMainPanel strip (processor.uiStateTree, processor.modSigState);
    strip.setAttachments (processor.getValueTreeState());
    strip.setSize (1140, 146);
    set (processor, "mod_unit2_onoff", 1.0f);
    set (processor, "mod_unit4_onoff", 1.0f);
    set (processor, "mod_macro2", 0.6f);
    set (processor, "mod_macro6", 1.0f);
    // The levels are 0.2, 0.45, 0.7 and 0.95, so each unit shows a different one.
    for (int u = 0; u < 4; ++u)
        processor.modSigState.setLevel (u, 0.2f + 0.25f * (float) u);
    // The strip takes over the levels in its timer callback, so this has to come after they are
    // set and before anything is drawn.
    strip.timerCallback (0);

    qmtest::ContactSheet sheet ("mod-strip");
    // The three panel colours furthest apart: grey violet, deep teal, deep indigo.
    for (int mode : { 0, 2, 7 })
    {
        // Setting the index alone recolours nothing; colorMapping() applies it.
        strip.colorIndex = mode;
        strip.colorMapping();
        sheet.section ("Mode " + juce::String (mode));
        sheet.add ("strip", strip);
    }
    sheet.write();
    EXPECT_TRUE (sheet.matchesReference());
    EXPECT_TRUE (sheet.everyCellDrawsScalesAndFits());
}
