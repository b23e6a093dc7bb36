/*
 * Exercises the panel base class: its defaults and shared themes, note and pitch names, array
 * rotation, knob set-up and centre snapping. Note names depend on the host, which a scoped
 * override replaces for one case at a time. Pitch displays depend on where the panel sits, so the
 * same panel is asked first on its own and then inside a component that is also a QmPitchMapper.
 */
#include "gui/base/QmHostType.h"
#include "gui/base/QmPelorin2_GuiBase.h"
#include "gui/base/QmPitchMapper.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
using Host = juce::PluginHostType;

struct CountingPanel : QmPelorin2_GuiBase
{
    void updateCompColor() override { ++recolours; }
    int recolours = 0;
};

// Stands where the main panel will: maps every note a fixed distance up, and one pitch class
// to "no note".
struct ShiftingMapper : juce::Component, QmPitchMapper
{
    // This one wraps to a pitch class, so 11 gives 1, while the next keeps the octave, so 60 gives
    // 62. Note 127 gives 129 there, above the MIDI range, which leaves the limiting to the panel.
    // Notes such as 4 and 64 give -1.
    int getScaledPitchVal (int note) const override { return note % 12 == 4 ? -1 : (note + 2) % 12; }
    int getScaledPitchVal2 (int note) const override { return note % 12 == 4 ? -1 : note + 2; }
};

TEST (QmPelorin2_GuiBase, aFreshPanelHasTheDefaultsAndSharesOneThemeWithEveryOtherPanel)
{
    QmPelorin2_GuiBase a;
    EXPECT_EQ (a.colorIndex, 0);
    EXPECT_EQ (a.baseColor, juce::Colour (0xffffffff));
    EXPECT_EQ (a.color2, juce::Colour (0xff202020));
    EXPECT_EQ (a.color3, juce::Colour (0xff0068b7));
    EXPECT_DOUBLE_EQ (a.knobVelocityOffset, 0.033);
    EXPECT_TRUE (a.guiBounds.isEmpty());

    // Comparing addresses shows that both panels hold the very same objects, which equal contents
    // would not prove.
    QmPelorin2_GuiBase b;
    EXPECT_EQ (&a.theme.get(), &b.theme.get());
    EXPECT_EQ (&a.theme2.get(), &b.theme2.get());
    EXPECT_EQ (&a.fxUnitShared.get(), &b.fxUnitShared.get());

    // The base's hooks do nothing; an override of updateCompColor runs after the colour is stored.
    auto red = juce::Colours::red;
    a.setBaseColor (red);
    a.colorMapping();
    EXPECT_EQ (a.baseColor, red);

    // The count must be exactly 1, so a setBaseColor that recoloured twice would fail too.
    CountingPanel c;
    c.setBaseColor (red);
    EXPECT_EQ (c.baseColor, red);
    EXPECT_EQ (c.recolours, 1);
}

TEST (QmPelorin2_GuiBase, noteNamesFollowTheHostsOctaveNumbering)
{
    struct Case
    {
        Host::HostType host;
        int note;
        const char* name;
    };

    // The octave is note / 12 plus a host offset: 60 gives 5, shown as 3 with -2, as 4 with -1 and
    // as 5 with 0. A negative octave puts its minus sign before the letter, so 23 is "-B1". Notes
    // outside 0 to 127 read as the nearest end.
    const Case cases[] = {
        { Host::UnknownHost, 0, "-C2" },   { Host::UnknownHost, 23, "-B1" },  { Host::UnknownHost, 60, "C3" },
        { Host::UnknownHost, 127, "G8" },  { Host::UnknownHost, -5, "-C2" },  { Host::UnknownHost, 200, "G8" },
        { Host::Reaper, 60, "C4" },        { Host::AvidProTools, 0, "-C1" },  { Host::CakewalkByBandlab, 61, "C#4" },
        { Host::FruityLoops, 0, "C0" },    { Host::FruityLoops, 60, "C5" },   { Host::Ardour, 60, "C3" },
    };

    QmPelorin2_GuiBase panel;

    for (const auto& c : cases)
    {
        // Lives for one pass of the loop, so the check after the loop sees the process's real host
        // again.
        QmHostType::ScopedOverride host (c.host);
        EXPECT_EQ (panel.getNoteStr (c.note), c.name) << "note " << c.note << " host " << (int) c.host;
    }

    // The test process itself counts as a generic host.
    EXPECT_EQ (panel.getNoteStr (60), "C3");
}

TEST (QmPelorin2_GuiBase, pitchDisplaysAreUnmappedOutsideAMainPanelAndMappedInsideOne)
{
    QmPelorin2_GuiBase panel;

    // Fractions are cut off, not rounded, so 1.9 is still "C#". Values above 11 read as "C" and do
    // not wrap: 20 would otherwise be "G#". Negative values and NaN have no name.
    const std::pair<double, const char*> plain[] = { { 1.0, "C#" }, { 1.9, "C#" }, { 11.0, "B" }, { 12.0, "C" },
                                                     { 20.0, "C" }, { -1.0, "--" }, { std::nan (""), "--" } };
    for (const auto& [value, name] : plain)
        EXPECT_EQ (panel.getPitchDisp (value), name) << value;

    EXPECT_EQ (panel.getScaledPitch (200), 127);
    EXPECT_EQ (panel.getScaledPitch (-3), 0);
    EXPECT_EQ (panel.getScaledPitch (64), 64);

    // The panel sits two levels down, so the search for a mapper has to go beyond its direct
    // parent. It was already queried without one, so the answer must follow a change of parents.
    ShiftingMapper mainPanel;
    juce::Component section;
    mainPanel.addAndMakeVisible (section);
    section.addAndMakeVisible (panel);

    // 1 maps to 3, which is "D#", and 4 maps to -1, which shows as no note. Below, 127 maps to 129
    // and is held at 127.
    EXPECT_EQ (panel.getPitchDisp (1.0), "D#");
    EXPECT_EQ (panel.getPitchDisp (4.0), "--");
    EXPECT_EQ (panel.getScaledPitch (60), 62);
    EXPECT_EQ (panel.getScaledPitch (127), 127);
    EXPECT_EQ (panel.getScaledPitch (64), 0); // a key without a note
}

TEST (QmPelorin2_GuiBase, rotateMovesElementsByNInEitherDirection)
{
    struct Case
    {
        int n;
        std::vector<float> expected;
    };

    // Positive n moves elements towards the end and wraps the last ones to the front. Only n
    // modulo the length counts: with four elements 5 acts as 1, and -6 acts as -2, which brings 3
    // and 4 to the front.
    const Case cases[] = {
        { -1, { 2, 3, 4, 1 } }, { 1, { 4, 1, 2, 3 } }, { 5, { 4, 1, 2, 3 } }, { -6, { 3, 4, 1, 2 } },
        { 0, { 1, 2, 3, 4 } },  { 4, { 1, 2, 3, 4 } },
    };

    for (const auto& c : cases)
    {
        // Rotation works in place, so each case needs a new array.
        std::vector<float> v { 1, 2, 3, 4 };
        QmPelorin2_GuiBase::rotate (v.data(), v.data() + v.size(), c.n);
        EXPECT_EQ (v, c.expected) << "n " << c.n;
    }

    // An empty range is left alone (no division by its zero length).
    float one = 7.0f;
    QmPelorin2_GuiBase::rotate (&one, &one, 3);
    QmPelorin2_GuiBase::rotate (nullptr, nullptr, 1);
    EXPECT_EQ (one, 7.0f);
}

TEST (QmPelorin2_GuiBase, makePanelKnobSetsUpARotaryKnobOnThePanel)
{
    QmPelorin2_GuiBase panel;
    juce::LookAndFeel_V4 style;
    juce::Slider knob;
    panel.makePanelKnob (knob, style, "Rate", "Speed of the unit", true, nullptr);

    EXPECT_EQ (knob.getParentComponent(), &panel);
    EXPECT_TRUE (knob.isVisible());
    EXPECT_EQ (knob.getName(), "Rate");
    EXPECT_EQ (knob.getTooltip(), "Speed of the unit");
    EXPECT_EQ (&knob.getLookAndFeel(), &style);
    EXPECT_EQ (knob.getSliderStyle(), juce::Slider::RotaryHorizontalVerticalDrag);
    EXPECT_EQ (knob.getTextBoxPosition(), juce::Slider::NoTextBox);
    // The angles are 1.2 pi and 2.8 pi, a sweep of 288 degrees. The end exceeds a full turn
    // because JUCE wants it greater than the start when the knob turns clockwise.
    EXPECT_FLOAT_EQ (knob.getRotaryParameters().startAngleRadians, 3.7699115f);
    EXPECT_FLOAT_EQ (knob.getRotaryParameters().endAngleRadians, 8.796459f);
    EXPECT_TRUE (knob.getRotaryParameters().stopAtEnd);
    EXPECT_EQ (knob.getMinimum(), 0.0);
    EXPECT_EQ (knob.getMaximum(), 1.0);
    EXPECT_EQ (knob.getInterval(), 0.0);
    EXPECT_EQ (knob.findColour (juce::Slider::rotarySliderOutlineColourId), juce::Colours::black);
    EXPECT_EQ (knob.findColour (juce::Slider::textBoxTextColourId), juce::Colour (0xffafafaf));
    // JUCE expects no component to refer to a look-and-feel that is being deleted, so the local
    // style is detached while both objects exist.
    knob.setLookAndFeel (nullptr);
}

// The snapping zone is open at both ends: 0.48 is 0.02 from the centre and snaps, while 0.47 and
// 0.53 come back unchanged.
TEST (QmPelorin2_GuiBase, centreSnapSliderSnapsOnlyNearTheCentre)
{
    QmPelorin2_GuiBase::SnapSlider_Center s;
    EXPECT_EQ (s.snapValue (0.48, juce::Slider::absoluteDrag), 0.5);
    EXPECT_EQ (s.snapValue (0.5299, juce::Slider::absoluteDrag), 0.5);
    EXPECT_EQ (s.snapValue (0.47, juce::Slider::absoluteDrag), 0.47);
    EXPECT_EQ (s.snapValue (0.53, juce::Slider::absoluteDrag), 0.53);
}
} // namespace
