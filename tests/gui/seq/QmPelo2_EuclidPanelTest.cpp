/*
 * Checks the euclidean sequencer panel: the rhythm each track's knobs produce, the rings drawn
 * from it, the mark of the current step, and what the engine plays. EuclidRig turns a pattern into
 * text, one character per step with "x" for a pulse, so that whole rhythms can be compared as
 * strings. Drawing is tested on images, either by counting pixels of a track's colour or by
 * comparing the marked picture with the base one. Steps reach the display through the processor's
 * currentStepValue, whose listeners run later, so tests pump messages after setting it.
 */
#include "DarkEditorRig.h"

#include "gui/base/QmHostType.h"
#include "gui/seq/EuclidSeq_TrkCtrlPanel.h"

#include <gtest/gtest.h>

namespace
{
using qmtest::mouseEvent;
using K = EuclidSeq_TrkCtrlPanel;

struct EuclidRig : qmtest::ModeEditorRig
{
    EuclidRig() : ModeEditorRig (5) {}

    QmPelo2_EuclidPanel& euclid() { return *frame().getEuclidPanel(); }
    EuclidSeq_RhythmDispPanel& display() { return euclid().getDisplay(); }
    EuclidSeq_TrkCtrlPanel& track (int t) { return euclid().getTrack (t); }
    juce::String ring (int t) { return text (display().getPattern (t)); }

    static juce::String text (const EuclidPattern& p)
    {
        juce::String s;
        // One character per step, so the length of the text is also the track's number of steps.
        for (int i = 0; i < p.length; ++i)
            s << (p.isPulse (i) ? "x" : ".");
        return s;
    }

    // The base picture at scale s, as the display paints it.
    juce::Image rings (float s)
    {
        // The image starts cleared, so whatever colour is found in it was painted by renderRings.
        juce::Image image (juce::Image::ARGB, (int) (display().getWidth() * s), (int) (display().getHeight() * s), true);
        juce::Graphics g (image);
        display().renderRings (g, s);
        return image;
    }

    // Pixels close to a colour.
    static int count (const juce::Image& image, juce::Colour c)
    {
        int n = 0;
        for (int y = 0; y < image.getHeight(); ++y)
            for (int x = 0; x < image.getWidth(); ++x)
            {
                const auto p = image.getPixelAt (x, y);
                // The three channel differences are summed and must stay below 12, which admits
                // small rounding errors but leaves out most blended edge pixels. Alpha is ignored.
                if (std::abs (p.getRed() - c.getRed()) + std::abs (p.getGreen() - c.getGreen()) + std::abs (p.getBlue() - c.getBlue()) < 12)
                    ++n;
            }
        return n;
    }
};

TEST (EuclidPanel, defaultRingsAndThePatternsOfTheKnobs)
{
    EuclidRig t;
    EXPECT_EQ (t.ring (0), "x...x...x...x...");
    EXPECT_EQ (t.ring (1), "..x...x.");
    EXPECT_EQ (t.ring (2), "..x...x...x.");
    EXPECT_EQ (t.ring (3), "xxx.xxx.");

    struct Case
    {
        float steps, pulse, rot;
        const char* ring;
    };

    // Values are 0-based: steps 7 is 8 steps.
    for (auto c : { Case { 7, 2, 0, "x..x..x." }, Case { 7, 2, 2, "x.x..x.." }, Case { 7, 2, 10, "x.x..x.." },
                    Case { 12, 4, 0, "x..x.x..x.x.." }, Case { 7, 6, 0, "xxxxxxx." }, Case { 7, 15, 3, "xxxxxxxx" },
                    Case { 0, 9, 5, "x" }, Case { 7, 0, 3, "...x...." } })
    {
        // Rotation moves the pulses later and wraps: 3 pulses on 8 steps sit at 0, 3 and 6, and
        // rotated by 2 at 2, 5 and 0. A rotation of 10 gives the same, as 10 modulo 8 is 2. Unlike
        // the other two values, rotation isn't offset by one, and more pulses than steps fill the
        // whole ring.
        t.set ("euclid_trk2_steps", c.steps);
        t.set ("euclid_trk2_pulse", c.pulse);
        t.set ("euclid_trk2_rot", c.rot);
        EXPECT_EQ (t.ring (1), c.ring) << c.steps << " " << c.pulse << " " << c.rot;
    }

    // A one-step track is one point straight above the centre, and every step marks it.
    const auto& d = t.display();
    const auto top = d.pointPosition (1, 0, 1, 1.0f);
    EXPECT_NEAR (top.x, d.getWidth() / 2.0f, 0.01f);
    EXPECT_LT (top.y, d.getHeight() / 2.0f);
}

TEST (EuclidPanel, relativeModeSwapsPitchAndShiftInPlaceFromTheStart)
{
    qmtest::EditorRig rig;
    // These parameters are set before the editor opens, so the panel has to build the right state
    // at construction and can't rely on a change callback.
    qmtest::hostSet (rig.processor, "seq_mode", 5.0f);
    qmtest::hostSet (rig.processor, "euclid_trk3_prelmode", 1.0f);
    rig.open();
    auto& e = *rig.frame().getEuclidPanel();

    EXPECT_TRUE (e.getTrack (0).getKnob (K::pitchKnob).isVisible());
    EXPECT_FALSE (e.getTrack (0).getKnob (K::pShiftKnob).isVisible());
    // The first track has no relative mode, so it offers no button for it.
    EXPECT_FALSE (e.getTrack (0).getRelativeButton().isVisible());
    EXPECT_FALSE (e.getTrack (2).getKnob (K::pitchKnob).isVisible());
    EXPECT_TRUE (e.getTrack (2).getKnob (K::pShiftKnob).isVisible());
    // Both knobs occupy the same place, and just one of them is visible at a time.
    EXPECT_EQ (e.getTrack (2).getKnob (K::pShiftKnob).getBounds(), e.getTrack (2).getKnob (K::pitchKnob).getBounds());

    qmtest::click (e.getTrack (1).getRelativeButton());
    EXPECT_EQ (qmtest::plainValue (rig.processor, "euclid_trk2_prelmode"), 1.0f);
    EXPECT_TRUE (e.getTrack (1).getKnob (K::pShiftKnob).isVisible());
    // The way back comes from the host, so the swap is checked for a click and for a parameter
    // change alike.
    qmtest::hostSet (rig.processor, "euclid_trk2_prelmode", 0.0f);
    EXPECT_TRUE (e.getTrack (1).getKnob (K::pitchKnob).isVisible());
    EXPECT_FALSE (e.getTrack (1).getKnob (K::pShiftKnob).isVisible());

    // Texts of the knobs.
    auto text = [&] (int knob, double v) { return e.getTrack (1).getKnob (knob).valueKnob.getTextFromValue (v); };
    // The steps knob shows its 0-based value plus one, while the rotate knob shows the value as it
    // is.
    EXPECT_EQ (text (K::stepsKnob, 7), "8");
    EXPECT_EQ (text (K::rotateKnob, 7), "7");
    EXPECT_EQ (text (K::pShiftKnob, 3), "+3st");
    EXPECT_EQ (text (K::pShiftKnob, -12), "-12st");
    EXPECT_EQ (text (K::veloKnob, 1.0), "127");
    EXPECT_EQ (text (K::gateKnob, 0.5), "50%");
}

TEST (EuclidPanel, pitchNamesNumberOctavesByTheHostGroup)
{
    struct Case
    {
        juce::PluginHostType::HostType host;
        const char* name;
    };

    for (auto c : { Case { juce::PluginHostType::UnknownHost, "C3" }, Case { juce::PluginHostType::Reaper, "C4" },
                    Case { juce::PluginHostType::FruityLoops, "C5" } })
    {
        // Declared before the strip, so the chosen host is in force while the strip is built and
        // asked, and ends with this iteration.
        QmHostType::ScopedOverride host (c.host);
        EuclidSeq_TrkCtrlPanel strip (0);
        // MIDI note 60 is the same pitch in each case; only the octave number moves with the host,
        // from 3 to 5.
        EXPECT_EQ (strip.pitchText (60.0), c.name);
    }
}

TEST (EuclidPanel, powerOffRemovesTheWholeRingAndVeloGateFollowTheGlobalChoice)
{
    EuclidRig t;
    // The colour is looked up the way the display picks it, by track and by its current colour
    // index.
    const auto colour = t.frame().theme->euclidTrack[0][t.display().colorIndex];
    EXPECT_GT (EuclidRig::count (t.rings (2.0f), colour), 20);

    qmtest::click (t.track (0).getPowerButton());
    EXPECT_EQ (t.param ("euclid_trk1_onoff"), 0.0f);
    EXPECT_FALSE (t.display().isTrackOn (0));
    // Expecting zero pixels means that a track switched off may not leave even its pulse points
    // behind.
    EXPECT_EQ (EuclidRig::count (t.rings (2.0f), colour), 0);
    t.set ("euclid_trk1_onoff", 1.0f);
    EXPECT_TRUE (t.display().isTrackOn (0));

    t.set ("seqctrl_velo_globalstep", 0.0f);
    t.set ("seqctrl_gate_globalstep", 1.0f);

    for (int tr = 0; tr < 4; ++tr)
    {
        // A global choice of 0 disables the velocity knob of each track and 1 enables the gate
        // knob, so the two settings are checked in opposite states.
        EXPECT_FALSE (t.track (tr).getKnob (K::veloKnob).isEnabled());
        EXPECT_TRUE (t.track (tr).getKnob (K::gateKnob).isEnabled());
    }
}

TEST (EuclidPanel, randomiseAndInitialiseAreOneUndoStepEach)
{
    EuclidRig t;
    // The modulation slots and the velocity get values of their own, to show which of them
    // randomise and initialise touch.
    t.set ("euclid_trk2_steps_modsrc1", 2.0f);
    t.set ("euclid_trk2_pulse_moddep2", 0.4f);
    t.set ("euclid_trk2_velo", 0.2f);
    auto& r = t.track (1).getRndButton();
    EXPECT_EQ (r.paramId, "rndtrig2");

    juce::String seen;
    // A random rhythm may equal the default one, so it presses up to six times and keeps the first
    // ring that differs.
    for (int round = 0; round < 6 && seen.isEmpty(); ++round)
    {
        r.mouseDown (mouseEvent (r, juce::ModifierKeys::leftButtonModifier));
        if (t.ring (1) != "..x...x.")
            seen = t.ring (1);
    }

    ASSERT_TRUE (seen.isNotEmpty()) << "the rhythm changed";
    EXPECT_FLOAT_EQ (t.param ("euclid_trk2_velo"), 0.2f) << "only the rhythm";
    // The strip and the display each give a pattern for the track, and the two must agree.
    EXPECT_EQ (t.ring (1), EuclidRig::text (t.track (1).getPattern()));

    qmtest::MenuRecorder menus;
    r.mouseDown (mouseEvent (r, juce::ModifierKeys::rightButtonModifier));
    menus.choose (QmRndRstButton::initialiseItem);
    EXPECT_EQ (t.ring (1), "..x...x.");
    // Initialise also clears the modulation slots of the rhythm knobs, not just the knobs.
    EXPECT_EQ (t.param ("euclid_trk2_steps_modsrc1"), 0.0f);
    EXPECT_EQ (t.param ("euclid_trk2_pulse_moddep2"), 0.0f);

    t.undo();
    // A single undo has to bring back the random ring and the cleared slots together.
    EXPECT_EQ (t.ring (1), seen);
    EXPECT_EQ (t.param ("euclid_trk2_steps_modsrc1"), 2.0f);
}

TEST (EuclidPanel, theMarkIsTheStepModuloEachTrackAndStaysWhenStopped)
{
    EuclidRig t;
    t.set ("euclid_trk1_steps", 11.0f); // 12 steps, "x..x..x..x.."
    t.set ("euclid_trk1_pulse", 3.0f);
    auto& d = t.display();

    ASSERT_EQ (t.ring (0), "x..x..x..x..");
    // Step 13 on a 12-step track falls on point 13 % 12 = 1.
    d.createMarkedPicture (13, 2.0f);
    EXPECT_EQ (d.getMarkedStep(), 13);
    // Only point 1 of the outer ring differs from the rings without marks.
    const auto& marked = d.getMarkedPicture();
    const auto& base = d.getBasePicture().getImage();
    auto changed = [&] (int k)
    {
        // Uses the scale the picture was made with, 2.0; another scale would look up pixels away
        // from the points.
        const auto at = d.pointPosition (0, k, 12, 2.0f);
        return marked.getPixelAt ((int) at.x, (int) at.y) != base.getPixelAt ((int) at.x, (int) at.y);
    };
    EXPECT_TRUE (changed (1));
    EXPECT_FALSE (changed (0));
    EXPECT_FALSE (changed (2));

    // -1 (stopped) leaves the mark; a pattern change removes it until the next step.
    t.rig.processor.currentStepValue.setValue (-1);
    // The value's listeners are called from the message loop, so without pumping, the check below
    // would pass before the -1 had arrived.
    qmtest::pumpMessages (20);
    EXPECT_EQ (d.getMarkedStep(), 13);
    t.set ("euclid_trk1_rot", 1.0f);
    // The old mark belonged to the old pattern, so a rotation resets the marked step to -1.
    EXPECT_EQ (d.getMarkedStep(), -1);
}

TEST (EuclidPanel, stepsMetWhileAnotherModeShowsAreMarkedWhenTheRingsPaintAgain)
{
    EuclidRig t;
    auto& d = t.display();
    auto step = [&] (int s)
    {
        t.rig.processor.currentStepValue.setValue (s);
        qmtest::pumpMessages (20);
    };

    step (2);
    ASSERT_EQ (d.getMarkedStep(), 2);
    ASSERT_TRUE (d.getMarkedPicture().isValid());

    // Hidden, a step builds no picture; the last one met is what shows.
    t.set ("seq_mode", 0.0f);
    qmtest::pumpMessagesUntil ([&] { return t.frame().getCurSeqMode() == 0; });
    step (6);
    step (7);
    // The picture made for step 2 is gone as well, so nothing outdated can be shown on return.
    EXPECT_FALSE (d.getMarkedPicture().isValid());

    t.set ("seq_mode", 5.0f);
    qmtest::pumpMessagesUntil ([&] { return t.frame().getCurSeqMode() == 5; });
    // A snapshot forces a paint without waiting for the screen, and that paint builds the picture
    // for step 7, skipping step 6.
    d.createComponentSnapshot (d.getLocalBounds());
    EXPECT_EQ (d.getMarkedStep(), 7);
    EXPECT_TRUE (d.getMarkedPicture().isValid());
}

TEST (EuclidPanel, thePulseKnobAndTheEngineReachTheRing)
{
    EuclidRig t;

    // The other three tracks are silenced, so the notes counted below come from track 1 alone.
    for (int tr = 2; tr <= 4; ++tr)
        t.set ("euclid_trk" + juce::String (tr) + "_onoff", 0.0f);

    // Value 7 means 8 pulses, which on 16 steps is every second step.
    t.set ("euclid_trk1_pulse", 7.0f);
    EXPECT_EQ (t.ring (0), "x.x.x.x.x.x.x.x.");
    qmtest::settle (t.rig.processor);

    std::vector<juce::int64> starts;
    // Steps 1 to 15 of the first bar.
    for (const auto& n : qmtest::renderNoteOns (t.rig.processor, 90000))
    {
        EXPECT_EQ (n.note, 60);
        starts.push_back (n.sample);
    }

    // 90000 samples are 15 steps of 6000. The eighth pulse, on step 15, starts at 84000 and is
    // included, while the next bar's first pulse at 96000 is not.
    ASSERT_EQ (starts.size(), 8u);
    for (size_t i = 1; i < starts.size(); ++i)
        EXPECT_NEAR ((double) (starts[i] - starts[i - 1]), 12000.0, 2.0);

    // A modulation source on "Steps": the ring shows what the engine plays.
    t.set ("euclid_trk1_steps_modsrc1", 1.0f);
    t.set ("euclid_trk1_steps_moddep1", -1.0f);
    qmtest::settle (t.rig.processor);
    qmtest::renderNoteOns (t.rig.processor, 48000);
    // The modulated length is known only after the engine has run, and it reaches the display
    // through the message loop, so the test waits for the ring to stop being 16 steps long.
    ASSERT_TRUE (qmtest::pumpMessagesUntil ([&] { return t.ring (0).length() != 16; })) << t.ring (0);
}
} // namespace
