/*
 * Draws sliders in the theme's colours as labelled cells on contact sheets and compares the sheets
 * with their references. Each test makes one sheet and, for both modes, opens sections and adds a
 * cell for each name, value or state; after the loop it writes the sheet, checks it as a whole and
 * then compares chosen pairs of cells. The labels tie the two halves together: they are the keys
 * by which the pairs find their cells, so a changed name, value or label has to be changed in the
 * pairs too. The styles are held by shared pointers declared before the sliders that use them.
 */
#include "gui/styles/QmDefaultLookAndFeelHolder.h"
#include "gui/base/QmPelorin2_ColorTheme.h"
#include "gui/logic/QmValueTexts.h"
#include "gui/styles/QmCLAF_ChainerStepNumbBoxSliderl.h"
#include "gui/styles/QmCLAF_FlatKnob.h"
#include "gui/styles/QmCLAF_HexaKnob.h"
#include "gui/styles/QmCLAF_HoriSlider.h"
#include "gui/styles/QmCLAF_MSlider.h"
#include "gui/styles/QmCLAF_MacroKnob.h"
#include "gui/styles/QmCLAF_MinMaxNumbBoxSlider.h"
#include "gui/styles/QmCLAF_MixLevSlider.h"
#include "gui/styles/QmCLAF_NoteEchoNumbBox.h"
#include "gui/styles/QmCLAF_NumbBoxSliderNoLabel.h"
#include "gui/styles/QmCLAF_OctSlider.h"
#include "gui/styles/QmCLAF_ProbLFO_ProbSlider.h"
#include "gui/styles/QmCLAF_ProbSlider.h"
#include "gui/styles/QmCLAF_SmthSlider.h"
#include "gui/styles/QmCLAF_Step16StepSlider.h"
#include "gui/styles/QmMod2_CLAF_NumbBoxSlider.h"
#include "gui/styles/QmMod2_CLAF_NumbBoxSlider2.h"
#include "gui/styles/QmMod2_CLAF_ProbLFO_ProbSlider.h"
#include "gui/styles/QmMod2_CLAF_WaveSlider.h"

#include "ContactSheet.h"

#include <gtest/gtest.h>

#include <memory>

// Contact sheets of the number-box, knob and linear-slider styles in the Default and Grey
// colour modes, coloured as their panels colour them, each style at three values, with and
// without modulation, enabled and disabled. Each sheet is also checked: every cell draws, its
// 2x picture is its 1x picture drawn larger, its letters stay inside it, and a style shows
// the value, the modulation and the disabled state apart.
namespace
{
constexpr float pi = juce::MathConstants<float>::pi;
// Indices into the theme's per-mode arrays. The tests below also choose the unit colour by m == 1,
// so a mode added here would take the colour of mode 3.
constexpr int modes[] = { 1, 3 };

// A slider as a panel builds it: style, slider style, size, range and value, colours by id.
struct SheetSlider : juce::Slider
{
    // NoTextBox leaves the value text to the style. The style is passed by reference and not
    // owned, so it has to outlive the slider.
    SheetSlider (juce::LookAndFeel& style, juce::Slider::SliderStyle sliderStyle, const juce::String& name, int w, int h,
                 double minimum, double maximum)
        : juce::Slider (sliderStyle, juce::Slider::NoTextBox)
    {
        setLookAndFeel (&style);
        setName (name);
        // From 216 to 504 degrees clockwise from the top, a sweep of 288 degrees; the middle value
        // points to 360, straight up. Linear styles make no use of it.
        setRotaryParameters (1.2f * pi, 2.8f * pi, true);
        // No interval is given, so values such as 0.29 stay as they are and don't snap to a step.
        setRange (minimum, maximum);
        setSize (w, h);
    }

    // Lets go of the shared style before the base class is destroyed, so the slider never holds on
    // to a style that may go away.
    ~SheetSlider() override { setLookAndFeel (nullptr); }

    // Can be called more than once: a later call replaces the ids it lists and leaves the others,
    // which is how a section adapts the colours of a common builder.
    SheetSlider& colours (std::initializer_list<std::pair<int, juce::Colour>> idsAndColours)
    {
        for (const auto& [id, colour] : idsAndColours)
            setColour (id, colour);
        return *this;
    }

    // Puts the slider into the state that one cell shows. Both modulation amounts are written each
    // time, so a cell without modulation carries explicit zeros. The value is clamped to the
    // range, so a new range has to be set before this call. It returns the slider itself, so that
    // the result can go straight into add.
    SheetSlider& at (double value, double mod1 = 0.0, double mod2 = 0.0, bool enabled = true)
    {
        setValue (value, juce::dontSendNotification);
        getProperties().set ("Mod1", mod1);
        getProperties().set ("Mod2", mod2);
        setEnabled (enabled);
        return *this;
    }
};

// Makes the value part of a cell's label. The pairs at the end of each test spell that text out,
// as in "Gate 0.29" or "PitchShift -7", so another number format here would break their lookup.
juce::String valueLabel (double v)
{
    return QmValueTexts::generalForm (v);
}

class NumberSliderStyleSheets : public ::testing::Test
{
protected:
    // The holder comes first, so the default look exists before the theme and any slider, and goes
    // last.
    QmDefaultLookAndFeelHolder defaultLook;
    juce::SharedResourcePointer<QmPelorin2_ColorTheme> theme;
};
} // namespace

TEST_F (NumberSliderStyleSheets, numberBoxes)
{
    juce::SharedResourcePointer<QmCLAF_NumbBoxSliderNoLabel> noLabel;
    juce::SharedResourcePointer<QmCLAF_MinMaxNumbBoxSlider> minMax;
    juce::SharedResourcePointer<QmCLAF_NoteEchoNumbBox> noteEcho;
    juce::SharedResourcePointer<QmCLAF_ChainerStepNumbBoxSliderl> chainer;
    juce::SharedResourcePointer<QmCLAF_SmthSlider> smooth;

    qmtest::ContactSheet sheet ("number-boxes");

    for (const int m : modes)
    {
        const auto mode = juce::String (QmPelorin2_ColorTheme::modeNames[(size_t) m]);
        const auto bg = theme->fxNumberBoxBg[m];
        // Builds a box with the colours common to this test. It hands out a pointer because a JUCE
        // component can't be copied; the caller's slider lives for its own scope only, so its cell
        // has to be finished when add returns.
        const auto box = [&] (juce::LookAndFeel& style, const juce::String& name, int w, int h, double lo, double hi) {
            auto s = std::make_unique<SheetSlider> (style, juce::Slider::RotaryHorizontalVerticalDrag, name, w, h, lo, hi);
            s->colours ({ { juce::Slider::backgroundColourId, bg },
                         { juce::Slider::textBoxTextColourId, juce::Colour (0xffc0c0c0) },
                         { juce::Slider::textBoxOutlineColourId, theme->fxModOutline[m] },
                         { juce::Slider::rotarySliderOutlineColourId, theme->fxModOutline[m].brighter (0.4f) },
                         { juce::Slider::trackColourId, theme->fxKnobTrack[m] } });
            return s;
        };

        struct Format
        {
            const char* name;
            double lo, hi, values[3];
        };

        // The name selects the text format, so each entry pairs a name with a range that suits it.
        // The three values lie at or inside the limits and are never clamped, which keeps label
        // and picture in step.
        const Format formats[] = {
            { "PitchShift", -36, 36, { -7, 0, 12 } }, { "VeloRatio", 0, 2, { 0.25, 1, 2 } }, { "Range", 0, 1, { 0, 0.5, 1 } },
            { "Velo", 0, 1, { 0, 0.5, 1 } },          { "Oct", -2, 2, { -1, 0, 1 } },        { "Gate", 0, 1, { 0, 0.29, 1 } },
            { "Clock", 0, 9, { 0, 7, 9 } },           { "Pitch Rnd", 0, 1, { 0, 0.5, 1 } },   { "Chance", 0, 1, { 0, 0.5, 1 } },
        };

        sheet.section (mode + ": QmCLAF_NumbBoxSliderNoLabel 60 x 22 (\"Clock\" shows the slider's own text)", bg);
        for (const auto& f : formats)
            for (const double v : f.values)
            {
                auto s = box (*noLabel, f.name, 60, 22, f.lo, f.hi);
                // Set for each format and not just for "Clock": a style that wrongly fell back on
                // the slider's text for "Gate" would then show a clock division, and the reference
                // would no longer match.
                s->textFromValueFunction = [] (double x) { return QmValueTexts::clockDivision (x); };
                sheet.add (juce::String (f.name) + " " + valueLabel (v), s->at (v));
            }

        // Uses the 0.29 of an enabled "Gate" cell, so that the pair compared at the end differs in
        // the enabled state alone.
        auto off = box (*noLabel, "Gate", 60, 22, 0, 1);
        sheet.add ("Gate disabled", off->at (0.29, 0, 0, false));
        // "Pitch Rnd" is taken as well because it has a value bar, which is absent while the box
        // is disabled; "Gate" has only its text to change.
        auto offBar = box (*noLabel, "Pitch Rnd", 60, 22, 0, 1);
        sheet.add ("Pitch Rnd disabled", offBar->at (0.5, 0, 0, false));

        sheet.section (mode + ": the longest texts in a 36 x 16 box", bg);
        // Each value is an end of its range, where sign and digits take the most room: -36 needs
        // more than -7. The check that letters stay inside their cell is hardest to meet here.
        for (const auto& [name, lo, hi, v] : { std::tuple { "PitchShift", -36.0, 36.0, -36.0 }, { "VeloRatio", 0.0, 2.0, 2.0 },
                                               { "Gate", 0.0, 1.0, 1.0 }, { "Velo", 0.0, 1.0, 1.0 }, { "Oct", -2.0, 2.0, 2.0 } })
        {
            auto s = box (*noLabel, name, 36, 16, lo, hi);
            sheet.add (juce::String (name) + " " + valueLabel (v), s->at (v));
        }

        // The min-max boxes in the note echo's colours: the face and text from the effect's accent.
        sheet.section (mode + ": QmCLAF_MinMaxNumbBoxSlider, QmCLAF_NoteEchoNumbBox (own texts)", bg);
        // Starts from the common box and replaces two of its colours; the background and track
        // stay. The style shows the slider's own text, so without the function the cells would
        // hold plain numbers in place of the range texts.
        const auto minMaxBox = [&] {
            auto s = box (*minMax, "----", 60, 22, 0, 1);
            s->colours ({ { juce::Slider::textBoxOutlineColourId, theme->fxAccent[m].brighter (2.0f) },
                         { juce::Slider::textBoxTextColourId, theme->fxAccent[m].darker (0.6f) } });
            s->textFromValueFunction = [] (double x) { return QmValueTexts::rangeBox (x); };
            return s;
        };
        for (const double v : { 0.0, 0.5, 1.0 })
        {
            auto s = minMaxBox();
            sheet.add ("MinMax " + valueLabel (v), s->at (v));
        }
        auto minMaxOff = minMaxBox();
        sheet.add ("MinMax disabled", minMaxOff->at (0.5, 0, 0, false));
        for (const double v : { -1.0, 0.0, 1.0 })
        {
            auto s = box (*noteEcho, "Shift", 44, 20, -1, 1);
            s->textFromValueFunction = [] (double x) { return QmValueTexts::echoOffset (x); };
            sheet.add ("NoteEcho " + valueLabel (v), s->at (v));
        }
        // Given the same text function and value as the "NoteEcho 1" cell. With another text the
        // pair would differ even if the style ignored the disabled state.
        auto echoOff = box (*noteEcho, "Shift", 44, 20, -1, 1);
        echoOff->textFromValueFunction = [] (double x) { return QmValueTexts::echoOffset (x); };
        sheet.add ("NoteEcho disabled", echoOff->at (1.0, 0, 0, false));

        sheet.section (mode + ": QmCLAF_ChainerStepNumbBoxSliderl, QmCLAF_SmthSlider", bg);
        // The first, a middle and the last step. The values count from 0, while the style's
        // numbers run up to 12.
        for (const double v : { 0.0, 5.0, 11.0 })
        {
            auto s = box (*chainer, "ChainerStep", 40, 20, 0, 11);
            sheet.add ("Chainer " + valueLabel (v), s->at (v));
        }
        auto chainerOff = box (*chainer, "ChainerStep", 40, 20, 0, 11);
        sheet.add ("Chainer disabled", chainerOff->at (5, 0, 0, false));
        for (const double v : { 0.0, 0.05, 1.0 })
        {
            auto s = box (*smooth, "smooth", 60, 34, 0, 1);
            sheet.add ("Smooth " + valueLabel (v), s->at (v));
        }
    }

    // The sheet is written before the checks, so its picture is there to look at when one of them
    // fails. The checks are expectations and not assertions, so a mismatch with the reference
    // doesn't hide the results of the pairs below.
    sheet.write();
    EXPECT_TRUE (sheet.matchesReference());
    EXPECT_TRUE (sheet.everyCellDrawsScalesAndFits());
    // The reference can't tell whether a style shows its state at all, since a reference could
    // hold two equal cells. These pairs ask for that directly: two cells whose value or enabled
    // state differs must not look alike.
    for (const auto& [first, second] : { std::pair { "PitchShift -7", "PitchShift 12" }, { "VeloRatio 0.25", "VeloRatio 2" },
                                         { "Range 0", "Range 1" }, { "Velo 0", "Velo 1" }, { "Oct -1", "Oct 1" },
                                         { "Gate 0", "Gate 1" }, { "Pitch Rnd 0", "Pitch Rnd 1" }, { "Chance 0", "Chance 1" },
                                         { "MinMax 0", "MinMax 1" }, { "NoteEcho -1", "NoteEcho 1" },
                                         { "Chainer 0", "Chainer 11" }, { "Smooth 0", "Smooth 1" },
                                         // Disabled beside enabled at the same value.
                                         { "Gate 0.29", "Gate disabled" }, { "Pitch Rnd 0.5", "Pitch Rnd disabled" },
                                         { "MinMax 0.5", "MinMax disabled" }, { "NoteEcho 1", "NoteEcho disabled" },
                                         { "Chainer 5", "Chainer disabled" } })
        EXPECT_TRUE (sheet.differs (first, second));
}

TEST_F (NumberSliderStyleSheets, modulationNumberBoxes)
{
    juce::SharedResourcePointer<QmMod2_CLAF_NumbBoxSlider> rateBox;
    juce::SharedResourcePointer<QmMod2_CLAF_NumbBoxSlider2> stepBox;

    qmtest::ContactSheet sheet ("mod-number-boxes");

    for (const int m : modes)
    {
        const auto mode = juce::String (QmPelorin2_ColorTheme::modeNames[(size_t) m]);
        // Mode 1 takes unit colour 0 and mode 3 takes unit colour 2. The panel background below
        // has no mode index, so in this test the unit colour is the only thing that changes
        // between the modes.
        const auto unit = theme->modUnitColour[m == 1 ? 0 : 2];
        const auto bg = theme->modPanelBg;
        // The range is fixed at 0 to 1, which suits the rate styles; the step boxes below set
        // their own range before they take a value.
        const auto box = [&] (juce::LookAndFeel& style, const juce::String& name, int w, int h) {
            auto s = std::make_unique<SheetSlider> (style, juce::Slider::RotaryHorizontalVerticalDrag, name, w, h, 0, 1);
            s->colours ({ { juce::Slider::backgroundColourId, bg },
                         { juce::Slider::textBoxTextColourId, unit },
                         { juce::Slider::textBoxOutlineColourId, unit.withAlpha (0.5f) },
                         { juce::Slider::trackColourId, unit } });
            return s;
        };

        sheet.section (mode + ": QmMod2_CLAF_NumbBoxSlider 60 x 20", bg);
        // The suffix is a switch here and not a unit: with "nosync" a rate name shows its
        // free-running format.
        for (const auto& [name, suffix] : { std::pair { "Rate", "" }, { "LFO Rate", "nosync" }, { "SAH Rate", "nosync" },
                                            { "Smth", "" }, { "Percent", "" }, { "Offset", "" }, { "Depth", "" } })
            for (const double v : { 0.0, 0.5, 1.0 })
            {
                auto s = box (*rateBox, name, 60, 20);
                s->setTextValueSuffix (suffix);
                // A suffix that isn't empty adds "free" to the label, which gives keys such as
                // "LFO Rate free 0.5".
                sheet.add (juce::String (name) + (*suffix != 0 ? " free " : " ") + valueLabel (v), s->at (v));
            }
        auto rateOff = box (*rateBox, "Rate", 60, 20);
        sheet.add ("Rate disabled", rateOff->at (0.5, 0, 0, false));

        sheet.section (mode + ": QmMod2_CLAF_NumbBoxSlider2 70 x 22", bg);
        // The trailing space in "Start " and "Size " belongs to the name the style sees. It is
        // trimmed for the label only.
        for (const auto* name : { "Start ", "Size ", "loopSpdHz", "stepratemode2", "Swing", "Mode" })
            for (const double v : { 0.0, 0.5, 1.0 })
            {
                auto s = box (*stepBox, name, 70, 22);
                // Names that end in a space count steps and run from 0 to 63; the others keep 0 to
                // 1.
                s->setRange (0, juce::String (name).endsWith (" ") ? 63 : 1);
                // The label carries the fraction and the slider the scaled value: "Start 0.5" is
                // drawn at 0.5 * 63 = 31.5, and "Start 1" at 63. The range must already be set,
                // because getMaximum is read here.
                sheet.add (juce::String (name).trim() + " " + valueLabel (v), s->at (v * s->getMaximum()));
            }
        auto stepOff = box (*stepBox, "Swing", 70, 22);
        sheet.add ("Swing disabled", stepOff->at (0.5, 0, 0, false));
        // A long flat box and a small one. The corner brackets scale with the box, so their
        // proportions change with the size and need cells of their own.
        auto wide = box (*stepBox, "loopSpdHz", 250, 25);
        sheet.add ("250 x 25", wide->at (0.5));
        auto narrow = box (*stepBox, "Swing", 56, 16);
        sheet.add ("56 x 16", narrow->at (0.0));
    }

    sheet.write();
    EXPECT_TRUE (sheet.matchesReference());
    EXPECT_TRUE (sheet.everyCellDrawsScalesAndFits());
    // "Depth" and "Mode" show their names whatever the value; these boxes look the same disabled.
    for (const auto* name : { "Rate", "LFO Rate free", "SAH Rate free", "Smth", "Percent", "Offset", "Start", "Size", "loopSpdHz",
                              "stepratemode2", "Swing" })
        EXPECT_TRUE (sheet.differs (juce::String (name) + " 0", juce::String (name) + " 1"));
}

TEST_F (NumberSliderStyleSheets, macroFlatAndHexaKnobsAndProbabilityBars)
{
    juce::SharedResourcePointer<QmCLAF_MacroKnob> macro;
    juce::SharedResourcePointer<QmCLAF_FlatKnob> flat;
    juce::SharedResourcePointer<QmCLAF_HexaKnob> hexa;
    juce::SharedResourcePointer<QmCLAF_ProbSlider> prob;

    qmtest::ContactSheet sheet ("macro-flat-hexa-knobs");

    for (const int m : modes)
    {
        const auto mode = juce::String (QmPelorin2_ColorTheme::modeNames[(size_t) m]);
        const auto unit = theme->modUnitColour[m == 1 ? 0 : 2];
        // Leaves the slider uncoloured, since the four styles below use different sets of colour
        // ids.
        const auto rotary = [&] (juce::LookAndFeel& style, const juce::String& name, int w, int h) {
            return std::make_unique<SheetSlider> (style, juce::Slider::RotaryHorizontalVerticalDrag, name, w, h, 0, 1);
        };

        const auto macroBg = theme->modPanelBg;
        sheet.section (mode + ": QmCLAF_MacroKnob 50 x 60", macroBg);
        // The first entry fixes the type of the whole list, so its value has to be written 0.0.
        // With a plain 0 the element type would be int, and the 0.5 of the later entries would
        // turn into 0 without an error. The "disabled" entry repeats the name and value of "0.5",
        // so the two differ in one respect.
        for (const auto& [label, name, v, enabled] : { std::tuple { "0", "Macro1", 0.0, true }, { "0.5", "Macro2", 0.5, true },
                                                       { "1", "Macro3", 1.0, true }, { "----", "----", 0.5, true },
                                                       { "disabled", "Macro2", 0.5, false } })
        {
            auto k = rotary (*macro, name, 50, 60);
            k->colours ({ { juce::Slider::backgroundColourId, macroBg },
                         { juce::Slider::rotarySliderOutlineColourId, macroBg.brighter (0.2f) },
                         { juce::Slider::trackColourId, juce::Colour (0xffb5b5b5) },
                         { juce::Slider::textBoxTextColourId, juce::Colour (0xffb5b5b5) } });
            sheet.add (label, k->at (v, 0, 0, enabled));
        }

        sheet.section (mode + ": QmCLAF_FlatKnob 46 x 56", macroBg);
        // "Oct" is shown below, at and above the middle, to cover both directions from the centre.
        // "Phase" appears twice at 0.6, enabled and disabled, as the pair compared later.
        for (const auto& [name, v, enabled] : { std::tuple { "Rate", 0.0, true }, { "Rate", 0.5, true }, { "Rate", 1.0, true },
                                                { "Oct", 0.2, true }, { "Oct", 0.5, true }, { "Oct", 0.8, true },
                                                { "Type", 0.3, true }, { "Phase", 0.6, true }, { "Phase", 0.6, false },
                                                { "Shuffle", 0.3, false } })
        {
            auto k = rotary (*flat, name, 46, 56);
            k->colours ({ { juce::Slider::backgroundColourId, macroBg.darker (0.3f) },
                         { juce::Slider::rotarySliderOutlineColourId, unit },
                         { juce::Slider::trackColourId, unit },
                         { juce::Slider::textBoxTextColourId, unit } });
            sheet.add (juce::String (name) + " " + valueLabel (v) + (enabled ? "" : " disabled"), k->at (v, 0, 0, enabled));
        }

        const auto cell = theme->hexaCell[m];
        sheet.section (mode + ": QmCLAF_HexaKnob 56 x 70 on its cell", cell);
        // The modulation cells keep the value at 0.5 and change Mod1 from 0 to 0.5 and to -1, so a
        // difference between them comes from the modulation and its sign. "both" gives the two
        // amounts opposite signs, to show them side by side.
        for (const auto& [label, name, v, mod1, mod2, enabled] :
             { std::tuple { "0", "Pitch", 0.0, 0.0, 0.0, true }, { "0.5", "Pitch", 0.5, 0.0, 0.0, true },
               { "1", "Pitch", 1.0, 0.0, 0.0, true }, { "Mod1 0.5", "Pitch", 0.5, 0.5, 0.0, true },
               { "Mod1 -1", "Pitch", 0.5, -1.0, 0.0, true }, { "both", "Pitch", 0.3, 0.4, -0.3, true },
               { "----", "----", 0.5, 0.5, 0.5, true }, { "disabled", "Pitch", 0.5, 0.5, 0.0, false } })
        {
            auto k = rotary (*hexa, name, 56, 70);
            k->colours ({ { juce::Slider::trackColourId, theme->modUnitColour[4] },
                         { juce::Slider::textBoxHighlightColourId, theme->macroColour[1] },
                         { juce::Slider::textBoxTextColourId, theme->hexaNumberText[m].darker (0.6f) } });
            // This style takes two more colours and the pitch text from the component's
            // properties, the same set that holds Mod1 and Mod2. Colours are stored there as
            // strings. The later call to at writes only the two modulation entries and leaves
            // these alone.
            k->getProperties().set ("scaleColor1", theme->hexaCellEdge[m].toString());
            k->getProperties().set ("scaleColor2", theme->stepKnobThumb[m].toString());
            k->getProperties().set ("Pitch", "C#3");
            sheet.add (label, k->at (v, mod1, mod2, enabled));
        }
        // Has neither the extra properties nor any colours of its own; at adds only zero
        // modulation. The style has to draw a knob from its fallbacks.
        auto noPitch = rotary (*hexa, "Pitch", 56, 70);
        sheet.add ("no \"Pitch\"", noPitch->at (0.5));

        const auto stepBg = theme->stepBg[m];
        sheet.section (mode + ": QmCLAF_ProbSlider 80 x 16", stepBg);
        for (const auto& [v, enabled] : { std::pair { 0.0, true }, { 0.5, true }, { 1.0, true }, { 0.5, false } })
        {
            // A flat bar, yet built as a rotary slider: JUCE picks the style's drawing method by
            // the slider style, so a linear one would be painted by another method.
            auto bar = rotary (*prob, "Prob", 80, 16);
            bar->colours ({ { juce::Slider::backgroundColourId, stepBg.darker (0.3f) },
                           { juce::Slider::trackColourId, theme->accentStep16[m] } });
            sheet.add (valueLabel (v) + (enabled ? "" : " disabled"), bar->at (v, 0, 0, enabled));
        }
    }

    sheet.write();
    EXPECT_TRUE (sheet.matchesReference());
    EXPECT_TRUE (sheet.everyCellDrawsScalesAndFits());
    // The value, the modulation (its sign too) and the disabled state, each in its style's section.
    for (const auto& [first, second, section] :
         { std::tuple { "0", "1", "QmCLAF_MacroKnob" }, { "0.5", "disabled", "QmCLAF_MacroKnob" },
           { "Rate 0", "Rate 1", "QmCLAF_FlatKnob" }, { "Oct 0.2", "Oct 0.8", "QmCLAF_FlatKnob" },
           { "Phase 0.6", "Phase 0.6 disabled", "QmCLAF_FlatKnob" },
           { "0", "1", "QmCLAF_HexaKnob" }, { "0.5", "Mod1 0.5", "QmCLAF_HexaKnob" }, { "Mod1 0.5", "Mod1 -1", "QmCLAF_HexaKnob" },
           { "Mod1 0.5", "disabled", "QmCLAF_HexaKnob" },
           { "0", "1", "QmCLAF_ProbSlider" }, { "0.5", "0.5 disabled", "QmCLAF_ProbSlider" } })
        EXPECT_TRUE (sheet.differs (first, second, section));
}

TEST_F (NumberSliderStyleSheets, linearSliders)
{
    juce::SharedResourcePointer<QmCLAF_HoriSlider> hori;
    juce::SharedResourcePointer<QmCLAF_MixLevSlider> mixLev;
    juce::SharedResourcePointer<QmCLAF_MSlider> mSlider;
    juce::SharedResourcePointer<QmCLAF_OctSlider> oct;
    juce::SharedResourcePointer<QmCLAF_Step16StepSlider> step16;
    juce::SharedResourcePointer<QmCLAF_ProbLFO_ProbSlider> hexaBar;
    juce::SharedResourcePointer<QmMod2_CLAF_ProbLFO_ProbSlider> waveProb;
    juce::SharedResourcePointer<QmMod2_CLAF_WaveSlider> wave;

    qmtest::ContactSheet sheet ("linear-sliders");

    for (const int m : modes)
    {
        const auto mode = juce::String (QmPelorin2_ColorTheme::modeNames[(size_t) m]);
        const auto unit = theme->modUnitColour[m == 1 ? 0 : 2];
        const auto modBg = theme->modPanelBg;
        // Starts each linear slider with an invisible text box outline. A style that needs the
        // outline sets it afterwards, as the "Wave prob" cells do.
        const auto linear = [&] (juce::LookAndFeel& style, juce::Slider::SliderStyle s, const juce::String& name, int w, int h,
                                 double lo, double hi) {
            auto slider = std::make_unique<SheetSlider> (style, s, name, w, h, lo, hi);
            slider->colours ({ { juce::Slider::textBoxOutlineColourId, juce::Colours::transparentBlack } });
            return slider;
        };
        // Shared by several loops in this round. The last entry repeats 0.5 in the disabled state,
        // so each of those loops produces its own enabled and disabled pair.
        const auto states = { std::pair { 0.0, true }, { 0.5, true }, { 1.0, true }, { 0.5, false } };
        const auto labelOf = [] (double v, bool enabled) { return valueLabel (v) + (enabled ? "" : " disabled"); };

        sheet.section (mode + ": QmCLAF_HoriSlider 120 x 30, QmCLAF_MixLevSlider 30 x 100", modBg);
        // Size, range and colours are the same for the three names, so any difference between
        // their rows comes from the name.
        for (const auto* name : { "Width", "balance", "shuffle" })
            for (const auto& [v, enabled] : states)
            {
                auto s = linear (*hori, juce::Slider::LinearHorizontal, name, 120, 30, 0, 1);
                s->colours ({ { juce::Slider::backgroundColourId, modBg },
                             { juce::Slider::rotarySliderOutlineColourId, modBg.brighter (0.4f) },
                             { juce::Slider::trackColourId, unit },
                             { juce::Slider::thumbColourId, unit },
                             { juce::Slider::textBoxTextColourId, unit } });
                sheet.add (juce::String (name) + " " + labelOf (v, enabled), s->at (v, 0, 0, enabled));
            }
        for (const auto& [v, enabled] : states)
        {
            auto s = linear (*mixLev, juce::Slider::LinearVertical, "Mix", 30, 100, 0, 1);
            s->colours ({ { juce::Slider::backgroundColourId, modBg },
                         { juce::Slider::rotarySliderOutlineColourId, modBg.brighter (0.4f) },
                         { juce::Slider::trackColourId, unit } });
            sheet.add ("Mix " + labelOf (v, enabled), s->at (v, 0, 0, enabled));
        }

        const auto fxBg = theme->fxPanelBg[m];
        sheet.section (mode + ": QmCLAF_MSlider 24 x 100, QmCLAF_OctSlider 100 x 20", fxBg);
        for (const auto& [v, enabled] : states)
        {
            // A bar slider, whose fill covers the length up to the value. It gets only a
            // background and a track colour.
            auto s = linear (*mSlider, juce::Slider::LinearBarVertical, "Step", 24, 100, 0, 1);
            s->colours ({ { juce::Slider::backgroundColourId, fxBg }, { juce::Slider::trackColourId, theme->fxAccent[m] } });
            sheet.add ("MSlider " + labelOf (v, enabled), s->at (v, 0, 0, enabled));
        }
        // The two ends and the centre of a range that is symmetric about zero.
        for (const double v : { -2.0, 0.0, 2.0 })
        {
            auto s = linear (*oct, juce::Slider::LinearHorizontal, "Oct", 100, 20, -2, 2);
            // The rotary ids serve here merely as keys under which the style looks up its colours;
            // the slider itself is linear.
            s->colours ({ { juce::Slider::thumbColourId, theme->accentAcid[m] },
                         { juce::Slider::rotarySliderFillColourId, theme->stepButton[m] },
                         { juce::Slider::rotarySliderOutlineColourId, theme->stepBg[m] } });
            sheet.add ("Oct " + valueLabel (v), s->at (v));
        }

        const auto stepBg = theme->stepBg[m];
        sheet.section (mode + ": QmCLAF_Step16StepSlider 22 x 110", stepBg);
        // "1 Mod1" and "0 Mod2 -" put the value at an end of its range with modulation pointing
        // outwards, where no room is left for it. "disabled" repeats the numbers of "0.5 both", so
        // only the enabled state separates those two.
        for (const auto& [label, v, mod1, mod2, enabled] :
             { std::tuple { "0", 0.0, 0.0, 0.0, true }, { "0.5", 0.5, 0.0, 0.0, true }, { "1", 1.0, 0.0, 0.0, true },
               { "0.5 both", 0.5, 0.3, -0.3, true }, { "1 Mod1", 1.0, 0.5, 0.0, true }, { "0 Mod2 -", 0.0, 0.0, -0.5, true },
               { "disabled", 0.5, 0.3, -0.3, false } })
        {
            auto s = linear (*step16, juce::Slider::LinearBarVertical, "Pitch", 22, 110, 0, 1);
            s->colours ({ { juce::Slider::backgroundColourId, stepBg },
                         { juce::Slider::thumbColourId, theme->stepKnobThumb[m] },
                         { juce::Slider::rotarySliderOutlineColourId, theme->pitchKnobOutline[m].brighter (0.6f) },
                         { juce::Slider::textBoxHighlightColourId, theme->modUnitColour[0] },
                         { juce::Slider::trackColourId, theme->modUnitColour[2] } });
            sheet.add (label, s->at (v, mod1, mod2, enabled));
        }

        sheet.section (mode + ": QmCLAF_ProbLFO_ProbSlider, QmMod2_CLAF_ProbLFO_ProbSlider 20 x 100", modBg);
        for (const double v : { 0.0, 0.5, 1.0 })
        {
            auto s = linear (*hexaBar, juce::Slider::LinearBarVertical, "Bar", 20, 100, 0, 1);
            s->colours ({ { juce::Slider::backgroundColourId, theme->hexaCell[m].darker (0.5f) },
                         { juce::Slider::thumbColourId, theme->hexaNumberText[m] } });
            sheet.add ("Hexa " + valueLabel (v), s->at (v));
        }
        for (const double v : { 0.0, 0.5, 1.0 })
        {
            auto s = linear (*waveProb, juce::Slider::LinearBarVertical, "Prob", 20, 100, 0, 1);
            s->colours ({ { juce::Slider::backgroundColourId, modBg },
                         { juce::Slider::textBoxOutlineColourId, unit.withAlpha (0.5f) },
                         { juce::Slider::trackColourId, unit } });
            sheet.add ("Wave prob " + valueLabel (v), s->at (v));
        }

        sheet.section (mode + ": QmMod2_CLAF_WaveSlider 30 x 100, shapes 0 to 12 at 0.7", modBg);
        // Thirteen cells at one level, so the pictures differ by shape alone.
        for (int shape = 0; shape <= 12; ++shape)
        {
            auto s = linear (*wave, juce::Slider::LinearBarVertical, "Step", 30, 100, 0, 1);
            s->colours ({ { juce::Slider::backgroundColourId, modBg }, { juce::Slider::thumbColourId, unit } });
            // The shape number travels in the text suffix, which this style reads as data; it has
            // to be set before the cell is added.
            s->setTextValueSuffix (juce::String (shape));
            sheet.add (juce::String (shape), s->at (0.7));
        }
        // Other levels, and a slider that names no shape. The labels are worded so that they don't
        // clash with the bare shape numbers used above.
        for (const auto& [label, suffix, v] : { std::tuple { "8 at 0.3", "8", 0.3 }, { "3 at 1", "3", 1.0 },
                                                { "level 0", "3", 0.0 }, { "no suffix", "", 0.7 } })
        {
            auto s = linear (*wave, juce::Slider::LinearBarVertical, "Step", 30, 100, 0, 1);
            s->colours ({ { juce::Slider::backgroundColourId, modBg }, { juce::Slider::thumbColourId, unit } });
            s->setTextValueSuffix (suffix);
            sheet.add (label, s->at (v));
        }
    }

    sheet.write();
    EXPECT_TRUE (sheet.matchesReference());
    EXPECT_TRUE (sheet.everyCellDrawsScalesAndFits());
    // These labels carry a name prefix or a wording of their own, so they need no section; the
    // bare numbers of the step and wave sliders do.
    for (const auto& [first, second] : { std::pair { "Width 0", "Width 1" }, { "Width 0.5", "Width 0.5 disabled" },
                                         { "balance 0", "balance 1" }, { "shuffle 0", "shuffle 1" }, { "Mix 0", "Mix 1" },
                                         { "Mix 0.5", "Mix 0.5 disabled" }, { "MSlider 0", "MSlider 1" },
                                         { "MSlider 0.5", "MSlider 0.5 disabled" }, { "Oct -2", "Oct 2" }, { "Hexa 0", "Hexa 1" },
                                         { "Wave prob 0", "Wave prob 1" }, { "8 at 0.3", "3 at 1" } })
        EXPECT_TRUE (sheet.differs (first, second));
    // The step slider: its value, each modulation and the disabled state.
    for (const auto& [first, second] : { std::pair { "0", "1" }, { "0.5", "0.5 both" }, { "1", "1 Mod1" }, { "0", "0 Mod2 -" },
                                         { "0.5 both", "disabled" } })
        EXPECT_TRUE (sheet.differs (first, second, "QmCLAF_Step16StepSlider"));
    // Compares neighbours only, 0 with 1 up to 11 with 12, which makes twelve comparisons. Two
    // shapes further apart could still look alike without failing here. The section is needed
    // because the step slider also has cells labelled "0" and "1".
    for (int shape = 1; shape <= 12; ++shape)
        EXPECT_TRUE (sheet.differs (juce::String (shape - 1), juce::String (shape), "QmMod2_CLAF_WaveSlider"));
}
