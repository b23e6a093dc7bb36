/*
 * Pins down exact results of the styles: value texts, captions, arcs, layout sizes and, where a
 * style offers no number to read, the pixels it paints. Functions that need no painting are
 * checked against tables of cases. The others paint into an off-screen image, which is then
 * searched for a colour or read at one pixel, with a tolerance where edges blend. Several styles
 * keep what they worked out while painting, such as stroke width, parts or arrow path, so a paint
 * has to come before the getter is read, and the getter speaks for the latest paint only.
 */
#include "DormantStyleKit.h"

#include "dormant/gui/styles/QmDormantFxCaption.h"
#include "dormant/gui/styles/QmDormantKnobParts.h"
#include "gui/styles/QmDefaultLookAndFeelHolder.h"
#include "tests/gui/styles/StyledControls.h"

#include "ImageProbe.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{
// Comparisons with NaN are false, so an ordinary range limit can let it through. The tables use it
// to fix the text shown for such a value: zero, in the format of the box.
constexpr double nan = std::numeric_limits<double>::quiet_NaN();

TEST (DormantStyleTexts, numberBoxValueTexts)
{
    struct Case
    {
        const char* name;
        double value;
        const char* text;
    };
    // The name picks the format. Input and Output show a signed percentage without the percent
    // sign, and zero has no plus. Grain Len runs from 5ms at 0 to 100ms at 1. Diffuse shows a bare
    // number, while Mix and Pitch Rnd add the percent sign.
    const Case cases[] = { { "Input", 0.25, "+25" },     { "Input", 0.0, "0" },         { "Output", -0.5, "-50" },
                           { "Mix", 0.5, "50%" },        { "Grain Len", 0.0, "5ms" },  { "Grain Len", 1.0, "100ms" },
                           { "Diffuse", 0.33, "33" },    { "Pitch Rnd", 0.2, "20%" },  { "Other", nan, "0%" } };
    for (const auto& c : cases)
        EXPECT_EQ (QmCLAF_NumbBoxSlider::valueText (c.name, c.value), c.text) << c.name << " " << c.value;

    // The bar does not follow from the text format: Pitch Rnd and Mix both read as percentages,
    // yet only Pitch Rnd has a bar.
    EXPECT_TRUE (QmCLAF_NumbBoxSlider::showsBar ("Grain Len"));
    EXPECT_TRUE (QmCLAF_NumbBoxSlider::showsBar ("Pitch Rnd"));
    EXPECT_FALSE (QmCLAF_NumbBoxSlider::showsBar ("Mix"));
}

// Three styles show the same percentage padded with zeros to three characters. NumbBoxSlider2
// keeps a minus sign as one of the three, so -0.5 reads "-50"; the other two drop it and read
// "050".
TEST (DormantStyleTexts, threeDigitBoxes)
{
    struct Case
    {
        double value;
        const char* box2;
        const char* delayMix;
        const char* smooth;
    };
    // The value -0.0625 is -6.25 percent and reads as 7, which is what rounding down to -7 gives;
    // rounding to the nearest number would show 6.
    const Case cases[] = { { 0.07, "007", "007 %", "Smooth  :   007%" },
                           { 0.5, "050", "050 %", "Smooth  :   050%" },
                           { 1.0, "100", "100 %", "Smooth  :   100%" },
                           { -0.5, "-50", "050 %", "Smooth  :   050%" },
                           { -0.0625, "-07", "007 %", "Smooth  :   007%" },
                           { nan, "000", "000 %", "Smooth  :   000%" } };
    for (const auto& c : cases)
    {
        EXPECT_EQ (QmCLAF_NumbBoxSlider2::valueText (c.value), c.box2) << c.value;
        EXPECT_EQ (QmCLAF_DelayMixSlider::valueText (c.value), c.delayMix) << c.value;
        EXPECT_EQ (QmMod2_CLAF_SmthSlider::valueText (c.value), c.smooth) << c.value;
    }
}

// The halves come from known names rather than from a cut at the slash: "4/1/8/1" yields "4/1" and
// "16/1", and "lp/hp" in small letters yields two empty halves, as does a name that is no pair.
TEST (DormantStyleTexts, twoWayCaptionsAndKnobCaptions)
{
    const std::pair<const char*, std::pair<const char*, const char*>> splits[] = {
        { "LP/HP", { "LP", "HP" } }, { "+/-", { "+", "-" } },       { "Sin/Tri", { "Sin", "Tri" } },
        { "1/2", { "1", "2" } },     { "4/1/8/1", { "4/1", "16/1" } }, { "Bypass", { "", "" } },
        { "lp/hp", { "", "" } }
    };
    for (const auto& [text, halves] : splits)
    {
        const auto [left, right] = QmDormantFxCaption::split (text);
        EXPECT_EQ (left, halves.first) << text;
        EXPECT_EQ (right, halves.second) << text;
        // A caption counts as two-way exactly when its left half is not empty, so the table needs
        // no column of its own for this.
        EXPECT_EQ (QmDormantFxCaption::isTwoWay (text), juce::String (halves.first).isNotEmpty()) << text;
    }

    // The knob's name is turned into a shorter caption: "AmpVol" loses its front part, the ending
    // "_bi" is dropped, and other names such as "Drive" stay whole.
    EXPECT_EQ (QmCLAF_FxKnob3::captionFor ("AmpVol"), "Vol");
    EXPECT_EQ (QmCLAF_FxKnob3::captionFor ("Gain_bi"), "Gain");
    EXPECT_EQ (QmCLAF_FxKnob3::captionFor ("Freq_bi"), "Freq");
    EXPECT_EQ (QmCLAF_FxKnob3::captionFor ("Drive"), "Drive");
}

// Arcs of the knob faces: the dead zone of the bipolar arc, the modulation arc's stops.
TEST (DormantKnobParts, arcsStopWhereTheyShould)
{
    using namespace QmDormantKnobParts;
    juce::Slider slider;
    slider.setSize (100, 100);

    // Builds a knob for a position from 0 to 1, then overwrites centre and radius so that the arcs
    // do not depend on the layout taken from the slider. The angle still comes from the position.
    const auto knobAt = [&] (float position) {
        Knob k (slider, position, trackStart, trackEnd, {});
        k.cx = k.cy = 50.0f;
        k.radius = 40.0f;
        return k;
    };

    // Positions up to 0.02 from the middle draw no arc and those 0.03 away do, so the edge of the
    // dead zone lies between the two.
    for (float p : { 0.48f, 0.5f, 0.52f })
        EXPECT_TRUE (bipolarArc (knobAt (p), 40.0f).isEmpty()) << p;
    for (float p : { 0.47f, 0.53f })
        EXPECT_FALSE (bipolarArc (knobAt (p), 40.0f).isEmpty()) << p;

    // From the middle, a depth of 5 or -5 would run far past the track. The arc must end at
    // trackEnd or trackStart instead, so its bounds equal those of an arc drawn straight to that
    // stop.
    const auto k = knobAt (0.5f);
    EXPECT_TRUE (modArc (k, 40.0f, 0.0).isEmpty());
    EXPECT_EQ (modArc (k, 40.0f, 5.0).getBounds(), arc (k, 40.0f, k.angle, trackEnd).getBounds());
    EXPECT_EQ (modArc (k, 40.0f, -5.0).getBounds(), arc (k, 40.0f, k.angle, trackStart).getBounds());

    // Must run before the property is first set, as it checks that a missing property reads as 0.
    EXPECT_EQ (modDepth (slider, "Mod1"), 0.0);
    // Text that is no number, or names one that is not finite, also reads as 0, so it cannot put a
    // meaningless angle into an arc.
    for (const char* text : { "abc", "nan", "inf" })
    {
        slider.getProperties().set ("Mod1", text);
        EXPECT_EQ (modDepth (slider, "Mod1"), 0.0) << text;
    }
    slider.getProperties().set ("Mod1", "0.25");
    EXPECT_EQ (modDepth (slider, "Mod1"), 0.25);
}

// Tests that hand components to a style use this fixture, which is built afresh for each of them
// and outlives the components in the test body.
class DormantStyleLayout : public ::testing::Test
{
protected:
    QmDefaultLookAndFeelHolder defaultLook;
};

TEST_F (DormantStyleLayout, tabWidthsAndOverlap)
{
    QmMod2_CLAF_TabbedComp style;
    juce::TabbedButtonBar bar (juce::TabbedButtonBar::TabsAtTop);
    bar.setLookAndFeel (&style);
    // A name of blanks only: the bar takes it, and it trims to nothing.
    bar.addTab ("   ", juce::Colours::grey, -1);
    bar.addTab ("  Modulation Unit With A Very Long Name Indeed  ", juce::Colours::grey, -1);
    bar.addTab ("LFO", juce::Colours::grey, -1);

    // With a depth of 10 the limits below are 40 pixels at least and 300 at most. The blank name
    // falls to the lower limit.
    constexpr int depth = 10;
    EXPECT_EQ (style.getTabButtonOverlap (depth), -1);
    EXPECT_EQ (style.getTabButtonSpaceAroundImage(), 0);
    EXPECT_EQ (style.getTabButtonBestWidth (*bar.getTabButton (0), depth), 4 * depth);
    const int longWidth = style.getTabButtonBestWidth (*bar.getTabButton (1), depth);
    EXPECT_GT (longWidth, 4 * depth);
    EXPECT_LE (longWidth, 30 * depth);
    // The font is 1.2 times the depth, here 12, and the 2 taken off equals twice the overlap of
    // -1. The blanks around a name do not count towards its width.
    const int trimmed = juce::Font (1.2f * depth).getStringWidth ("LFO") - 2;
    EXPECT_EQ (style.getTabButtonBestWidth (*bar.getTabButton (2), depth), juce::jmax (trimmed, 4 * depth));
    bar.setLookAndFeel (nullptr);
}

TEST_F (DormantStyleLayout, selectedTabFlatAndOthersLighter)
{
    QmMod2_CLAF_TabbedComp style;
    juce::TabbedButtonBar bar (juce::TabbedButtonBar::TabsAtTop);
    bar.setLookAndFeel (&style);
    const juce::Colour tab (0xff406080);
    bar.addTab ("A", tab, -1);
    bar.addTab ("B", tab, -1);
    // The bar lays out its tabs from these bounds; without them the buttons would have no size to
    // paint.
    bar.setBounds (0, 0, 200, 20);
    bar.setCurrentTabIndex (0);

    for (int i : { 0, 1 })
    {
        auto& button = *bar.getTabButton (i);
        const auto image = qmtest::paintToImage ({ button.getWidth(), button.getHeight() }, 1.0f,
                                                 [&] (juce::Graphics& g) { style.drawTabButton (button, g, false, false); });
        // brighter (0.08f) divides the distance to white by 1.08, so the red part goes from 64 to
        // about 78. Only the tab that is not chosen gets this.
        const auto expected = i == 0 ? tab : tab.brighter (0.08f);
        EXPECT_TRUE (qmtest::near (image.getPixelAt (1, 1), expected)) << i;
    }

    // A front text colour the bar sets is used as it is, hover and state aside.
    bar.setColour (juce::TabbedButtonBar::frontTextColourId, juce::Colour (0xffff0000));
    auto& front = *bar.getTabButton (0);
    // Disabled on purpose: a red dimmed for that state would fall outside the tolerance of 8 used
    // in the search below.
    front.setEnabled (false);
    const auto image = qmtest::paintToImage ({ front.getWidth(), front.getHeight() }, 1.0f,
                                             [&] (juce::Graphics& g) { style.drawTabButton (front, g, false, false); });
    EXPECT_FALSE (qmtest::boundsOfColour (image, juce::Colour (0xffff0000), 8).isEmpty());
    bar.setLookAndFeel (nullptr);
}

TEST_F (DormantStyleLayout, comboBoxArrowsAndLabel)
{
    QmCLAF_FlatMenu style;
    juce::ComboBox box;
    box.setLookAndFeel (&style);
    box.setSize (103, 20);
    juce::Label label;
    style.positionComboBoxText (box, label);
    // The text starts at 2 and is 103 - 26 = 77 wide, so it ends at 79, just before the arrow area
    // that starts at 80 in the paint call below.
    EXPECT_EQ (label.getBounds(), juce::Rectangle<int> (2, 0, 103 - 26, 20));
    EXPECT_EQ (label.getJustificationType(), juce::Justification::centred);
    EXPECT_FLOAT_EQ (label.getMinimumHorizontalScale(), 0.1f);

    // The arrows at 0.6 of the text colour's alpha when enabled, 0.3 when not; pressing changes nothing.
    box.setColour (juce::ComboBox::backgroundColourId, juce::Colours::transparentBlack);
    // White text on a transparent ground means that the alpha read from the image is that of the
    // arrows alone.
    box.setColour (juce::ComboBox::textColourId, juce::Colours::white);
    const auto alphaOfArrows = [&] (bool down) {
        const auto image = qmtest::paintToImage ({ 103, 20 }, 1.0f, [&] (juce::Graphics& g) {
            style.drawComboBox (g, 103, 20, down, 80, 0, 20, 20, box);
        });
        // The middle column of the arrow area, which spans 80 to 100, above half height, so the
        // pixel lies inside an arrow.
        return image.getPixelAt (90, 7).getFloatAlpha();
    };
    EXPECT_NEAR (alphaOfArrows (false), 0.6f, 0.02f);
    EXPECT_EQ (alphaOfArrows (true), alphaOfArrows (false));
    box.setEnabled (false);
    EXPECT_NEAR (alphaOfArrows (false), 0.3f, 0.02f);
    box.setLookAndFeel (nullptr);
}

TEST_F (DormantStyleLayout, buttonParts)
{
    QmCLAF_WsModeButton ws;
    juce::TextButton button ("Mode");
    button.setSize (30, 11);
    // The image is thrown away. The paint is needed because it works out the two parts read next.
    qmtest::paintToImage ({ 30, 11 }, 1.0f, [&] (juce::Graphics& g) { ws.drawButtonBackground (g, button, {}, false, false); });
    // A height of 11 does not halve evenly; the odd pixel goes to the upper part, giving 6 and 5.
    EXPECT_EQ (ws.getUpperPart(), juce::Rectangle<int> (0, 0, 30, 6));
    EXPECT_EQ (ws.getLowerPart(), juce::Rectangle<int> (0, 6, 30, 5));

    // The three results fit 0.08 of the size with a floor of 1: 12.5 gives exactly 1, 5 would give
    // 0.4 and is raised, and 25 gives 2.
    EXPECT_FLOAT_EQ (QmCLAF_RcButton::rimInset (12.5f), 1.0f);
    EXPECT_FLOAT_EQ (QmCLAF_RcButton::rimInset (5.0f), 1.0f);
    EXPECT_FLOAT_EQ (QmCLAF_RcButton::rimInset (25.0f), 2.0f);

    // The text area gives up 6 pixels on the left and 1 at the bottom.
    EXPECT_EQ (QmMod2_CLAF_UnitLabel::textArea ({ 0, 0, 100, 20 }), juce::Rectangle<int> (6, 0, 94, 19));
    // The thumb stays 7 pixels clear of both ends of a track of 100, so 1 becomes 7 and 99 becomes
    // 93, while 50 is left as it is.
    EXPECT_FLOAT_EQ (QmCLAF_VerSlider::thumbY (1.0f, 100.0f), 7.0f);
    EXPECT_FLOAT_EQ (QmCLAF_VerSlider::thumbY (99.0f, 100.0f), 93.0f);
    EXPECT_FLOAT_EQ (QmCLAF_VerSlider::thumbY (50.0f, 100.0f), 50.0f);
}

TEST_F (DormantStyleLayout, lfoButtonStrokeAndUnknownWave)
{
    QmMod2_CLAF_LfoButton style;
    qmtest::StyledButton sin (style, "Sin", 40, 40, { juce::Colours::grey, juce::Colours::orange, juce::Colours::white, juce::Colours::black });
    qmtest::StyledButton none (style, "None", 40, 40, { juce::Colours::grey, juce::Colours::orange, juce::Colours::white, juce::Colours::black });
    qmtest::StyledButton rnd (style, "Rnd", 40, 40, { juce::Colours::grey, juce::Colours::orange, juce::Colours::white, juce::Colours::black });

    const auto paint = [&] (juce::TextButton& b) {
        return qmtest::paintToImage ({ 40, 40 }, 1.0f, [&] (juce::Graphics& g) {
            style.drawButtonBackground (g, b, juce::Colours::grey, false, false);
            style.drawButtonText (g, b, false, false);
        });
    };
    const auto sinImage = paint (sin);
    // For a button of 40 this is 3.06 pixels.
    EXPECT_FLOAT_EQ (style.getStrokeWidth(), 0.09f * 0.85f * 40.0f);
    // A name the style does not know is drawn just like "Sin". The "Rnd" button is the
    // counter-check that a different wave does change the picture.
    EXPECT_TRUE (qmtest::differingArea (sinImage, paint (none)).isEmpty());
    EXPECT_FALSE (qmtest::differingArea (sinImage, paint (rnd)).isEmpty());

    // A tiny button keeps a stroke of one pixel.
    none.setSize (5, 5);
    // Here the formula gives about 0.38, which is raised to 1.
    qmtest::paintToImage ({ 5, 5 }, 1.0f, [&] (juce::Graphics& g) { style.drawButtonBackground (g, none, {}, false, false); });
    EXPECT_FLOAT_EQ (style.getStrokeWidth(), 1.0f);
}

TEST_F (DormantStyleLayout, toolbarLabelTooNarrowForTextKeepsArrows)
{
    QmCLAF_ToolbarButton style;
    juce::Toolbar toolbar;
    juce::ToolbarButton item (1, "Tool", nullptr, nullptr);
    item.setSize (4, 20);
    qmtest::paintToImage ({ 4, 20 }, 1.0f, [&] (juce::Graphics& g) { style.paintToolbarButtonLabel (g, 0, 0, 4, 20, "Tool", item); });
    // The path is the one built by the paint above. It must exist even though 4 pixels leave no
    // room for the text.
    EXPECT_FALSE (style.getArrowPath().isEmpty());

    // At x 0 the second arrow mirrors the first about the label's middle.
    item.setSize (100, 20);
    // Painted again so that the bounds read next belong to the label of 100 pixels and not to the
    // narrow one.
    qmtest::paintToImage ({ 100, 20 }, 1.0f, [&] (juce::Graphics& g) { style.paintToolbarButtonLabel (g, 0, 0, 100, 20, "Tool", item); });
    const auto b = style.getArrowPath().getBounds();
    EXPECT_NEAR (b.getX(), 100.0f - b.getRight(), 0.01f);
}

// Labels: texts compared exactly, backgrounds left alone where the style says so.
TEST_F (DormantStyleLayout, labelFaces)
{
    const juce::Colour background (0xff304050), ink (0xffe0c040);
    QmCLAF_EqLabel eq;

    // Paints a label of 100 by 40, so percentages of the width can be read directly as pixels in
    // the checks below.
    const auto paintLabel = [&] (juce::LookAndFeel& style, const juce::String& text, juce::Colour bg) {
        qmtest::StyledLabel label (style, text, 100, 40, bg, ink);
        return qmtest::paintToImage ({ 100, 40 }, 1.0f, [&] (juce::Graphics& g) { style.drawLabel (g, label); });
    };
    // Compares exactly, so a single pixel of another colour, however faint, makes the result
    // false.
    const auto onlyBackground = [&] (const juce::Image& image) {
        return qmtest::boundsWhere (image, [&] (juce::Colour c) { return c != background; }).isEmpty();
    };

    for (const char* text : { "LOW", "Mid", "HIGH", "" })
        EXPECT_TRUE (onlyBackground (paintLabel (eq, text, background))) << text;

    // "low" keeps 13 % of the width and 23 % of the height free on each side (the stroke reaches
    // a pixel further); "mid" spans the width.
    const auto low = qmtest::boundsOfColour (paintLabel (eq, "low", background), ink, 60);
    // 13 % of 100 leaves 13 to 87, and 23 % of 40 is 9.2, hence 9. The allowance of 1 covers the
    // stroke.
    EXPECT_NEAR (low.getX(), 13, 1);
    EXPECT_NEAR (low.getRight(), 87, 1);
    EXPECT_NEAR (low.getY(), 9, 1);
    // Searches for anything that is not background rather than for the ink, so blended pixels at
    // the very edges count as well.
    const auto mid = qmtest::boundsWhere (paintLabel (eq, "mid", background), [&] (juce::Colour c) { return c != background; });
    EXPECT_LE (mid.getX(), 1);
    EXPECT_GE (mid.getRight(), 99);

    // "high" is "low" turned round: its forks (two lines) are on the right.
    const auto forkSide = [&] (const juce::String& text) {
        // Counts the ink in a column near each end. The end with the fork crosses two lines and so
        // has more. The result is -1 for left and 1 for right, and an equal count also gives 1.
        const auto image = paintLabel (eq, text, background);
        const auto inkAt = [&] (int x) {
            int n = 0;
            for (int y = 0; y < 40; ++y)
                n += qmtest::near (image.getPixelAt (x, y), ink, 60) ? 1 : 0;
            return n;
        };
        return inkAt (20) > inkAt (80) ? -1 : 1;
    };
    EXPECT_EQ (forkSide ("low"), -1);
    EXPECT_EQ (forkSide ("high"), 1);

    QmCLAF_IconLabel icon;
    // Case matters here too, but the icon names begin with a capital, whereas the EqLabel names
    // are all in small letters.
    EXPECT_TRUE (onlyBackground (paintLabel (icon, "tape", background)));
    EXPECT_FALSE (onlyBackground (paintLabel (icon, "Tape", background)));

    // The time read-out paints no background.
    QmCLAF_TimeDispLabel time;
    const auto timeImage = paintLabel (time, "1:23", background);
    EXPECT_EQ (timeImage.getPixelAt (0, 0).getAlpha(), 0);
    EXPECT_FALSE (qmtest::boundsOfColour (timeImage, ink, 40).isEmpty());

    // The unit tag: a panel in the text colour, the text in black.
    QmMod2_CLAF_UnitLabel unit;
    const auto unitImage = paintLabel (unit, "LFO 1", background);
    // A point near the right end, clear of the text, shows the panel. The wide tolerance for the
    // corner below allows for its blended edge.
    EXPECT_TRUE (qmtest::near (unitImage.getPixelAt (95, 3), ink));
    EXPECT_TRUE (qmtest::near (unitImage.getPixelAt (0, 39), background, 40)); // the rounded corner
    EXPECT_FALSE (qmtest::boundsOfColour (unitImage, juce::Colours::black, 20).isEmpty());
}

// The effect buttons' inactive and disabled faces.
TEST_F (DormantStyleLayout, fxButtonFaces)
{
    QmCLAF_FxButton fx;
    QmCLAF_FxButton2 fx2;
    // Four colours far apart, so that a pixel found in a picture can be assigned to one role.
    const qmtest::ButtonColours colours { juce::Colour (0xff305a90), juce::Colour (0xffe0a020), juce::Colour (0xff90d040),
                                          juce::Colour (0xff701060) };

    // Paints with hover on. With textOnly the background is skipped, which leaves the text alone
    // on a transparent image.
    const auto paint = [&] (juce::LookAndFeel& style, juce::TextButton& b, bool textOnly = false) {
        return qmtest::paintToImage ({ b.getWidth(), b.getHeight() }, 1.0f, [&] (juce::Graphics& g) {
            if (! textOnly)
                style.drawButtonBackground (g, b, {}, true, false);
            style.drawButtonText (g, b, true, false);
        });
    };

    // "----" toggled: no on colour anywhere, its text in the text-off colour.
    qmtest::StyledButton dashes (fx, "----", 80, 30, colours);
    dashes.setToggleState (true, juce::dontSendNotification);
    const auto dashesImage = paint (fx, dashes);
    EXPECT_TRUE (qmtest::boundsOfColour (dashesImage, colours.on, 30).isEmpty());
    EXPECT_FALSE (qmtest::boundsOfColour (dashesImage, colours.textOff, 30).isEmpty());
    EXPECT_TRUE (qmtest::boundsOfColour (dashesImage, colours.textOn, 30).isEmpty());

    // Disabled: no text from either style.
    for (auto* style : { static_cast<juce::LookAndFeel*> (&fx), static_cast<juce::LookAndFeel*> (&fx2) })
    {
        qmtest::StyledButton off (*style, "Bypass", 80, 30, colours);
        off.setEnabled (false);
        paint (*style, off); // stores the bounds
        // The text on its own: with no background painted, any pixel that is not fully transparent
        // would have to be text.
        const auto text = paint (*style, off, true);
        EXPECT_TRUE (qmtest::boundsWhere (text, [] (juce::Colour c) { return c.getAlpha() != 0; }).isEmpty());
    }

    // "LP/HP": the lit half and the caption in the text-on colour follow the toggle.
    qmtest::StyledButton lphp (fx2, "LP/HP", 80, 30, colours);
    // The button is 80 wide, so 40 parts the halves: switched off, the left half with "LP" is lit,
    // and switched on, the right half with "HP".
    for (bool on : { false, true })
    {
        lphp.setToggleState (on, juce::dontSendNotification);
        const auto image = paint (fx2, lphp);
        // A flat fill is matched closely with 4; the caption needs 30 because the edges of its
        // letters blend into the ground.
        const auto lit = qmtest::boundsOfColour (image, colours.on, 4);
        const auto caption = qmtest::boundsOfColour (image, colours.textOn, 30);
        // ASSERT ends the test here, since an empty rectangle has its centre at 0 and would pass
        // for a lit left half.
        ASSERT_FALSE (lit.isEmpty());
        ASSERT_FALSE (caption.isEmpty());
        EXPECT_EQ (lit.getCentreX() > 40, on);
        EXPECT_EQ (caption.getCentreX() > 40, on);
    }
}

// An inactive knob keeps its rings and caption but shows no pointer.
TEST_F (DormantStyleLayout, inactiveKnobHasNoPointer)
{
    QmCLAF_FxKnob3 style;
    // The entry needs no factory because the style is made above and passed in directly.
    const dormantkit::Entry e { "FxKnob3", nullptr, {}, false };
    // Finds the pixels in the pointer's colour. The tolerance of 3 keeps out the white given as
    // text colour, whose red is 21 steps away.
    const auto pointerPixels = [&] (const juce::String& name, bool enabled) {
        dormantkit::Slider s (style, e, name, 60, 80);
        s.colours (juce::Colour (0xff303030), juce::Colour (0xffe0a020), juce::Colours::white);
        s.setEnabled (enabled);
        s.setValue (0.3, juce::dontSendNotification);
        const auto image = qmtest::paintToImage ({ 60, 80 }, 1.0f, [&] (juce::Graphics& g) { dormantkit::paintSlider (g, style, s, false); });
        return qmtest::boundsOfColour (image, juce::Colour (0xffeaeae1), 3);
    };
    // The enabled knob comes first to prove that the search finds a pointer at all. A knob is then
    // inactive in two ways, by being disabled or by being named "----".
    EXPECT_FALSE (pointerPixels ("Drive", true).isEmpty());
    EXPECT_TRUE (pointerPixels ("Drive", false).isEmpty());
    EXPECT_TRUE (pointerPixels ("----", true).isEmpty());
}
} // namespace
