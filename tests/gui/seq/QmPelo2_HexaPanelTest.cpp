/*
 * Drives the hexa panel inside a full editor opened in mode 4. Mouse events or parameter changes
 * go in at the knobs, bars and randomise button, and the outcome is read back from parameters,
 * captions or rendered notes. A test builds its own rig, so it starts from the default values.
 * Parameter ids count cells and bars from 1 while the component getters count from 0, so
 * hexa_pitch2 belongs to knob 1.
 */
#include "DarkEditorRig.h"

#include <gtest/gtest.h>

#include <set>

namespace
{
using qmtest::mouseEvent;
constexpr auto left = juce::ModifierKeys::leftButtonModifier;

struct HexaRig : qmtest::ModeEditorRig
{
    HexaRig() : ModeEditorRig (4) {}

    QmPelo2_HexaPanel& hexa() { return *frame().getHexaPanel(); }
    HexaSeq_HexaPanel& hexagon() { return hexa().getHexagon(); }
    juce::String name (int k) { return hexagon().getKnob (k).valueKnob.getProperties()["Pitch"].toString(); }

    // A pointer event on a multi-slider at a point of bar i (fractions of the bar).
    static juce::MouseEvent at (HexaSeq_MSlider& s, int i, float fx, float fy, juce::ModifierKeys::Flags mods = left)
    {
        // Fractions run from the bar's top left, so 0.5, 0 is the middle of its top edge, given in
        // the coordinates of the slider around it.
        return mouseEvent (s, mods, s.getBar (i).getBounds().toFloat().getRelativePoint (fx, fy));
    }
};

TEST (HexaPanel, namesFollowThePitchAndTheScale)
{
    HexaRig t;
    EXPECT_EQ (t.name (0), "C");
    // Names drop the octave: 12 semitones reads as C again, and 6 as F#.
    t.set ("hexa_pitch2", 12.0f);
    EXPECT_EQ (t.name (1), "C");
    t.set ("hexa_pitch2", 6.0f);
    EXPECT_EQ (t.name (1), "F#");

    // A scale map that drops F#: the cell reads "--" once the scale is refreshed.
    std::array<int, 12> map { 0, 1, 2, 3, 4, 5, -1, 7, 8, 9, 10, 11 };
    t.rig.mainPanel().updateScaleStuff (map, { 0, false });
    t.hexa().scaleIsUpdated();
    EXPECT_EQ (t.name (1), "--");
}

TEST (HexaPanel, randomiseGivesSevenPitchesBelowTwelveAsOneUndoStep)
{
    HexaRig t;
    // A modulation source set on cell 4 shows later that initialising clears the slots too, not
    // just the pitches.
    t.set ("hexa_pitch4_modsrc2", 3.0f);
    auto& r = t.hexagon().getRndButton();
    EXPECT_EQ (r.paramId, "rndtrig1");
    EXPECT_EQ (r.getTooltip(), "Left-click = randomize pitch values.  Right-click = initialize pitch values");

    std::set<float> seen;
    // Three presses give 21 values, of which at least three must differ; one round could repeat
    // itself by chance.
    for (int round = 0; round < 3; ++round)
    {
        r.mouseDown (mouseEvent (r, left));
        for (int n = 1; n <= 7; ++n)
        {
            const float v = t.param ("hexa_pitch" + juce::String (n));
            EXPECT_GE (v, 0.0f);
            EXPECT_LE (v, 11.0f);
            seen.insert (v);
        }
    }
    EXPECT_GT (seen.size(), 2u);

    const float before = t.param ("hexa_pitch1");
    r.mouseDown (mouseEvent (r, left));
    t.undo();
    EXPECT_EQ (t.param ("hexa_pitch1"), before);

    // The recorder has to exist before the right press, so that the menu it opens can be answered
    // by choose.
    qmtest::MenuRecorder menus;
    r.mouseDown (mouseEvent (r, juce::ModifierKeys::rightButtonModifier));
    menus.choose (QmRndRstButton::initialiseItem);
    for (int n = 1; n <= 7; ++n)
        EXPECT_EQ (t.param ("hexa_pitch" + juce::String (n)), 0.0f);
    EXPECT_EQ (t.param ("hexa_pitch4_modsrc2"), 0.0f);
    EXPECT_EQ (t.name (3), "C");
}

TEST (HexaPanel, barsStartAtTheirDefaultsAndShowIconsWhereTheyShould)
{
    HexaRig t;
    // full is the index of the one bar that starts at 1; icons has one character per bar, 1 where
    // the caption carries an SVG.
    struct Case
    {
        HexaSeq_MSlider* slider;
        int full;
        juce::StringArray captions;
        juce::String icons;
    };

    auto& h = t.hexa();
    for (auto& c : { Case { &h.getStepAction(), 0, { ">", "<", "=", "?", "C" }, "11111" },
                     Case { &h.getCenterStepAction(), 1, { "=", "1", "2", "3", "4", "5", "6" }, "1000000" },
                     Case { &h.getStepOctave(), 2, { "-2", "-1", "0", "+1", "+2" }, "00000" } })
    {
        // Stops on a wrong count, since the loop indexes captions and icons by the slider's own
        // length.
        ASSERT_EQ (c.slider->length, c.captions.size());
        for (int i = 0; i < c.slider->length; ++i)
        {
            EXPECT_EQ (c.slider->getBar (i).getValue(), i == c.full ? 1.0 : 0.0) << c.slider->getTitle().getText() << i;
            EXPECT_EQ (c.slider->getCaption (i).getText(), c.captions[i]);
            EXPECT_EQ (c.slider->getCaption (i).getProperties().contains ("SVG"), c.icons[i] == '1') << c.captions[i];
        }
    }

    EXPECT_EQ (h.getNumbBox (1).getCaption().getText(), "Slur/Tie Prob");
    EXPECT_EQ (h.getNumbBox (0).getBox().valueKnob.getValue(), 1.0);
}

TEST (HexaPanel, pressesAndDragsPaintTheBars)
{
    HexaRig t;
    auto& oct = t.hexa().getStepOctave();
    ASSERT_GT (oct.getBar (0).getHeight(), 20);

    // A press at a bar's top sets 1, at its bottom 0, without a drag.
    oct.mouseDown (HexaRig::at (oct, 1, 0.5f, 0.0f));
    oct.mouseUp (HexaRig::at (oct, 1, 0.5f, 0.0f, {}));
    EXPECT_FLOAT_EQ (t.param ("hexa_stepoct2"), 1.0f);
    oct.mouseDown (HexaRig::at (oct, 2, 0.5f, 0.995f));
    oct.mouseUp (HexaRig::at (oct, 2, 0.5f, 0.995f, {}));
    EXPECT_NEAR (t.param ("hexa_stepoct3"), 0.0f, 0.01f);

    // Along the middle from the first to the last bar: all five about 0.5.
    oct.mouseDown (HexaRig::at (oct, 0, 0.5f, 0.5f));
    // x counts bar widths from the left edge of the first bar. Quarter steps put about four events
    // in a bar, and 5.0 ends on the right edge of the last one.
    for (float x = 0.0f; x <= 5.0f; x += 0.25f)
        oct.mouseDrag (mouseEvent (oct, left, { oct.getBar (0).getX() + x * oct.getBar (0).getWidth(),
                                                oct.getBar (0).getBounds().toFloat().getCentreY() }));

    for (int n = 1; n <= 5; ++n)
        EXPECT_NEAR (t.param ("hexa_stepoct" + juce::String (n)), 0.5f, 0.06f) << n;

    // Far right of the last bar still drives it; above the widget sets it to 1.
    oct.mouseDrag (mouseEvent (oct, left, { (float) oct.getWidth() + 200.0f, (float) oct.getBar (4).getBottom() - 1.0f }));
    // One pixel above the bottom of a bar more than 20 high leaves a value below 0.05.
    EXPECT_LT (t.param ("hexa_stepoct5"), 0.1f);
    oct.mouseDrag (mouseEvent (oct, left, { (float) oct.getWidth() + 200.0f, -40.0f }));
    EXPECT_FLOAT_EQ (t.param ("hexa_stepoct5"), 1.0f);
    oct.mouseUp (mouseEvent (oct, {}, { (float) oct.getWidth() + 200.0f, -40.0f }));
}

TEST (HexaPanel, randomisedPitchesAreWhatTheEnginePlays)
{
    HexaRig t;
    qmtest::settle (t.rig.processor);
    const auto plain = qmtest::renderNoteOns (t.rig.processor, 96000);
    ASSERT_FALSE (plain.empty());
    // With the pitches untouched the notes are all alike, which makes the first one the zero point
    // for the offsets below.
    const int base = plain.front().note;
    for (const auto& n : plain)
        EXPECT_EQ (n.note, base);

    auto& r = t.hexagon().getRndButton();
    r.mouseDown (mouseEvent (r, left));
    qmtest::settle (t.rig.processor);

    std::set<int> pitches;
    for (int n = 1; n <= 7; ++n)
        pitches.insert ((int) t.param ("hexa_pitch" + juce::String (n)));

    const auto played = qmtest::renderNoteOns (t.rig.processor, 4 * 96000);
    ASSERT_FALSE (played.empty());
    // A note must be base plus one of the seven pitches: with base 48 and pitches 0 and 7, 55
    // passes and 50 fails.
    for (const auto& n : played)
        EXPECT_TRUE (pitches.count (n.note - base) == 1) << n.note;
}
} // namespace
