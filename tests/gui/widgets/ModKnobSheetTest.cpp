/*
 * Paints the knob, slot and number box styles in many states onto one contact sheet, writes the
 * sheet and checks it against a reference picture. The fixture's helpers add a titled section for
 * a style or colour mode and then one labelled cell per state. The labels are more than captions:
 * the closing checks look cells up by them to prove that two states differ in looks, so table and
 * checks must change together. Colours come from the shared theme, picked by a mode index that the
 * helpers pass along.
 */
#include "gui/styles/QmDefaultLookAndFeelHolder.h"
#include "gui/base/QmPelorin2_ColorTheme.h"
#include "gui/styles/QmCLAF_FxKnob4.h"
#include "gui/styles/QmCLAF_FxKnobFlat.h"
#include "gui/styles/QmCLAF_MinMaxNumbBoxSlider.h"
#include "gui/styles/QmCLAF_ModKnob2.h"
#include "gui/styles/QmCLAF_ModKnob3.h"
#include "gui/styles/QmCLAF_NoLabelKnob.h"
#include "gui/styles/QmCLAF_NumbBoxSliderNoLabel.h"
#include "gui/styles/QmCLAF_SeqCtrlKnob.h"
#include "gui/widgets/QmModulatableKnob.h"
#include "gui/widgets/QmModulatableNumbBox.h"
#include "gui/widgets/QmPairOfModKnobs.h"

#include "ContactSheet.h"
#include "StyledSlider.h"

#include <gtest/gtest.h>

namespace
{
constexpr double pi = juce::MathConstants<double>::pi;

// Knob captions of the effect panels: the panel colour lifted, more so on mode 0's light grey.
juce::Colour textOf (const QmPelorin2_ColorTheme& theme, int m)
{
    return theme.fxPanelBg[m].brighter (m == 0 ? 1.7f : 1.1f);
}

// The colours a panel of colour mode m gives its knobs.
struct ModeColours
{
    // Held by value, so the set does not depend on the theme once it is built. The mode index goes
    // into the theme's tables as it is and must be valid for each of them.
    juce::Colour background, track, text, thumb, slotRing;

    ModeColours (const QmPelorin2_ColorTheme& theme, int m)
        : background (theme.fxPanelBg[m]), track (theme.fxKnobTrack[m]), text (textOf (theme, m)),
          thumb (theme.fxKnobThumb[m]), slotRing (theme.fxModOutline[m])
    {
    }
};

// A knob as a panel shows it: the modulatable knob's value knob, or a slot's depth knob.
struct SheetSlider : qmtest::StyledSlider
{
    // JUCE measures these angles clockwise from the top. A value knob turns from 1.2 pi to 2.8 pi,
    // that is 288 degrees, over 0 to 1. A depth knob turns from about 1.05 pi to 2.95 pi, 342
    // degrees, over -1 to 1. Both sweeps are symmetrical about 2 pi, so a depth of 0 points
    // straight up.
    SheetSlider (juce::LookAndFeel& style, const juce::String& name, int w, int h, const ModeColours& c, bool depth = false)
        : qmtest::StyledSlider (style, w, h, depth ? 3.2986722f : (float) (1.2 * pi), depth ? 9.267698f : (float) (2.8 * pi),
                                depth ? -1.0 : 0.0, 1.0)
    {
        setName (name);
        setNumDecimalPlacesToDisplay (2);
        // Some IDs change their meaning with the kind of knob. The outline is the track of a value
        // knob but the ring of a slot. The track colour is the second modulation arc of a value
        // knob but the source colour of a slot; the first arc takes the text box highlight.
        colours ({ { backgroundColourId, c.background },
                   { rotarySliderOutlineColourId, depth ? c.slotRing : c.track },
                   { textBoxTextColourId, c.text },
                   { thumbColourId, c.thumb },
                   { textBoxHighlightColourId, juce::Colour (0xff0073a8) },
                   { trackColourId, depth ? juce::Colour (0xff0073a8) : juce::Colour (0xffe74236) },
                   { textBoxBackgroundColourId, juce::Colour (0xff303030) },
                   { textBoxOutlineColourId, c.track } });
    }

    // Sets the value without notifying listeners and stores the two modulation depths as
    // properties, under the names the styles read them by. Returning the slider lets a call be
    // handed straight to the sheet. A call without depths resets both to 0.
    SheetSlider& state (double value, double mod1 = 0.0, double mod2 = 0.0)
    {
        setValue (value, juce::dontSendNotification);
        getProperties().set ("Mod1", mod1);
        getProperties().set ("Mod2", mod2);
        return *this;
    }
};

// Shared pointers keep one instance of each style and of the theme alive for the whole test, while
// the sliders that use them come and go inside the loops. The default look is declared first and
// so outlives them.
struct Sheet : ::testing::Test
{
    QmDefaultLookAndFeelHolder defaultLook;
    juce::SharedResourcePointer<QmPelorin2_ColorTheme> theme;
    juce::SharedResourcePointer<QmCLAF_FxKnobFlat> flat;
    juce::SharedResourcePointer<QmCLAF_FxKnob4> fx4;
    juce::SharedResourcePointer<QmCLAF_SeqCtrlKnob> seqCtrl;
    juce::SharedResourcePointer<QmCLAF_NoLabelKnob> noLabel;
    juce::SharedResourcePointer<QmCLAF_ModKnob3> modKnob3;
    juce::SharedResourcePointer<QmCLAF_ModKnob2> modKnob2;
    juce::SharedResourcePointer<QmCLAF_NumbBoxSliderNoLabel> boxNoLabel;
    juce::SharedResourcePointer<QmCLAF_MinMaxNumbBoxSlider> boxMinMax;

    // Adds one section for a value knob style: the ten states of the table and, if special is not
    // null, two more cells for a knob of that name. Such names are ones for which the style may
    // draw something else, such as "Type" or "Reset".
    void addKnobStyle (qmtest::ContactSheet& sheet, juce::LookAndFeel& style, const char* title, int w, int h,
                       const ModeColours& c, const char* special)
    {
        sheet.section (title, c.background);

        // Compared rows differ in a single respect: "0" and "1" in the value, "0.5" and "0.5
        // modulated" in the depths, "0.5 modulated" and "disabled" in the enabled flag. A
        // difference in the picture can then have one cause. In the two arc rows, value plus depth
        // stays within 0 to 1, for example 0.3 + 0.6 = 0.9 and 0.8 - 0.7 = 0.1.
        const struct
        {
            const char* label;
            const char* name;
            double value, mod1, mod2;
            bool enabled;
        } states[] = {
            { "0", "Pitch", 0.0, 0.0, 0.0, true },
            { "0.5", "Pitch", 0.5, 0.0, 0.0, true },
            { "1", "Pitch", 1.0, 0.0, 0.0, true },
            { "arcs +", "Pitch", 0.3, 0.6, 0.3, true },
            { "arcs -", "Pitch", 0.8, -0.4, -0.7, true },
            { "0.5 modulated", "Pitch", 0.5, 0.5, 0.5, true },
            { "disabled", "Pitch", 0.5, 0.5, 0.5, false },
            { "----", "----", 0.5, 0.5, 0.5, true },
            { "Oct", "Oct", 0.5, 0.2, -0.2, true },
            { "Oct disabled", "Oct", 0.5, 0.0, 0.0, false },
        };

        for (const auto& s : states)
        {
            // A new knob for each cell, so nothing carries over from the state before.
            SheetSlider knob (style, s.name, w, h, c);
            knob.setEnabled (s.enabled);
            sheet.add (s.label, knob.state (s.value, s.mod1, s.mod2));
        }

        if (special != nullptr)
            for (double v : { 0.25, 0.75 })
            {
                SheetSlider knob (style, special, w, h, c);
                // The name and the value form the label, as in "Type 0.25".
                sheet.add (juce::String (special) + " " + juce::String (v), knob.state (v, 0.3, 0.0));
            }
    }

    // Adds one section for a slot style, with the table painted at two sizes. The suffix stands
    // for the source number a slot shows; an empty suffix is a slot without a source.
    void addSlotStyle (qmtest::ContactSheet& sheet, juce::LookAndFeel& style, const char* title, const ModeColours& c)
    {
        sheet.section (title, c.background);

        // "macro 3, +0.5" and "disabled" share suffix, depth and colour, and the two empty rows
        // share theirs, so the enabled flag is what sets them apart.
        const struct
        {
            const char* label;
            const char* suffix;
            double depth;
            bool enabled;
            juce::uint32 colour;
        } states[] = {
            { "empty", "", 0.0, true, 0xff0073a8 },    { "empty disabled", "", 0.0, false, 0xff0073a8 },
            { "unit 1, 0", "1", 0.0, true, 0xff0073a8 }, { "unit 1, +0.6", "1", 0.6, true, 0xff0073a8 },
            { "unit 1, -1", "1", -1.0, true, 0xff0073a8 }, { "macro 3, +1", "3", 1.0, true, 0xffe74236 },
            { "macro 3, -0.3", "3", -0.3, true, 0xffe74236 }, { "macro 3, +0.5", "3", 0.5, true, 0xffe74236 },
            { "disabled", "3", 0.5, false, 0xffe74236 },
        };

        for (int size : { 23, 40 })
            for (const auto& s : states)
            {
                SheetSlider knob (style, "Mod", size, size, c, true);
                knob.setEnabled (s.enabled);
                knob.setTextValueSuffix (s.suffix);
                // Replaces the source colour from the constructor, which is the same for each
                // slot, with the row's own; the text is a lighter shade of it.
                knob.setColour (juce::Slider::trackColourId, juce::Colour (s.colour));
                knob.setColour (juce::Slider::textBoxTextColourId, juce::Colour (s.colour).brighter (0.35f));
                // The size becomes part of the label, as in "empty @23", because the same states
                // appear twice in the section.
                sheet.add (juce::String (s.label) + " @" + juce::String (size), knob.state (s.depth));
            }
    }

    // Gives a whole composite knob the colours of mode m. The background, track and text go
    // through the knob's setters, the thumb is set on the value knob directly, and the ring is set
    // on both slots.
    void colourKnob (QmModulatableKnob& knob, int m)
    {
        knob.colorIndex = m;
        knob.setBgColor (theme->fxPanelBg[m]);
        knob.setTrkBgColor (theme->fxKnobTrack[m]);
        knob.setTextColor (textOf (*theme, m));
        knob.valueKnob.setColour (juce::Slider::thumbColourId, theme->fxKnobThumb[m]);
        knob.modSlot1.setOutlineColor (theme->fxModOutline[m]);
        knob.modSlot2.setOutlineColor (theme->fxModOutline[m]);
    }

    // Adds one section of complete widgets for a colour mode: knobs in three layouts, a knob in
    // the full style, number boxes and pairs of slots. They are built without a processor, so
    // their values are set directly.
    void addComposites (qmtest::ContactSheet& sheet, int m)
    {
        sheet.section ("Composite widgets, colour mode " + juce::String (m) + " ("
                           + QmPelorin2_ColorTheme::modeNames[(size_t) m] + "): unit 1 in slot 1, macro 2 in slot 2",
                       theme->fxPanelBg[m]);

        // The value, then source and depth for each slot. Source 1 is unit 1 and source 6 is macro
        // 6 - 4 = 2, as the section title says.
        const QmModulatableKnob::Values values { 0.4, 1.0, 0.6, 6.0, -0.5 };

        for (const auto& [label, w, h, layout] : { std::tuple<const char*, int, int, int> { "knob row 60 x 100", 60, 100, 0 },
                                                   { "knob row 40 x 80", 40, 80, 0 },
                                                   { "knob side 100 x 60", 100, 60, 1 } })
        {
            QmModulatableKnob knob;
            // The layout is chosen before setSize, since the change of size is what makes JUCE
            // call resized.
            knob.slotLayout = layout;
            knob.valueKnob.setName ("Shift");
            colourKnob (knob, m);
            knob.setSize (w, h);
            knob.setAllVals (values);
            sheet.add (label, knob);
        }

        {
            QmModulatableKnob knob;
            knob.valueKnob.setName ("Type");
            knob.valueKnob.setLookAndFeel (fx4);
            colourKnob (knob, m);
            knob.setSize (60, 100);
            knob.setAllVals (values);
            sheet.add ("knob, full style, Type", knob);
            // setLookAndFeel takes no ownership, so the borrowed style is detached before the knob
            // is destroyed.
            knob.valueKnob.setLookAndFeel (nullptr);
        }

        // Four boxes: one or two slots, each in both looks. The label is put together from the two
        // loop values, for example "box, 2 slots, min/max".
        for (int slots : { 1, 2 })
            for (int lnf : { 0, 1 })
            {
                QmModulatableNumbBox box ("Velo", false, slots);
                box.colorIndex = m;
                box.setBgColor (theme->fxPanelBg[m]);
                // Look 0 draws on the panel's own colour with light text and a dark outline; look
                // 1 has a box colour of its own, with dark text and a light outline.
                box.setBoxBgColor (lnf == 0 ? theme->fxPanelBg[m] : theme->fxNumberBoxBg[m]);
                box.setNumbBoxTextColor (lnf == 0 ? textOf (*theme, m) : theme->fxPanelBg[m].darker (0.6f));
                box.setNumbBoxOutlineColor (lnf == 0 ? theme->fxPanelBg[m].darker (0.48f) : theme->fxPanelBg[m].brighter (2.0f));
                box.setModknobOutlineColor (theme->fxModOutline[m]);
                box.changeLnf (lnf);
                box.valueKnob.setNumDecimalPlacesToDisplay (2);
                box.setSize (slots == 1 ? 100 : 120, 30);
                box.setAllVals (values);
                sheet.add ("box, " + juce::String (slots) + " slot" + (slots > 1 ? "s" : "") + (lnf == 0 ? "" : ", min/max"),
                           box);
            }

        // The flag and the size belong together: side by side needs 80 x 40 and stacked 40 x 80,
        // which leaves each slot a square of 40.
        for (const auto& [label, side, w, h] : { std::tuple<const char*, bool, int, int> { "pair side by side", true, 80, 40 },
                                                 { "pair stacked", false, 40, 80 } })
        {
            QmPairOfModKnobs pair (side);
            pair.setBgColor (theme->fxPanelBg[m]);
            pair.setThumbColor (theme->fxModOutline[m]);
            pair.setSize (w, h);
            pair.modSlot1.setSourceAndDepth (2.0, 0.4);
            // Source 12 is the last macro, number 12 - 4 = 8.
            pair.modSlot2.setSourceAndDepth (12.0, -0.8);
            sheet.add (label, pair);
        }
    }
};

TEST_F (Sheet, modulatableKnobsInTheirStylesAndLayouts)
{
    qmtest::ContactSheet sheet ("mod-knobs");

    for (int m : { 1, 4 })
    {
        const ModeColours c (*theme, m);
        const auto mode = juce::String (" (mode ") + QmPelorin2_ColorTheme::modeNames[(size_t) m] + ")";
        // The joined title is a temporary that lives until the call returns, so the helper may use
        // the pointer during the call but must not keep it.
        addKnobStyle (sheet, *flat, ("QmCLAF_FxKnobFlat" + mode).toRawUTF8(), 60, 67, c, nullptr);
        addKnobStyle (sheet, *fx4, ("QmCLAF_FxKnob4" + mode).toRawUTF8(), 60, 67, c, "Type");
        addKnobStyle (sheet, *seqCtrl, ("QmCLAF_SeqCtrlKnob" + mode).toRawUTF8(), 60, 75, c, "Reset");
        addKnobStyle (sheet, *noLabel, ("QmCLAF_NoLabelKnob" + mode).toRawUTF8(), 36, 36, c, nullptr);
        addSlotStyle (sheet, *modKnob3, ("QmCLAF_ModKnob3" + mode).toRawUTF8(), c);
        addSlotStyle (sheet, *modKnob2, ("QmCLAF_ModKnob2" + mode).toRawUTF8(), c);
    }

    // The composites add mode 0, whose light panel takes the stronger lift of the caption colour.
    for (int m : { 1, 4, 0 })
        addComposites (sheet, m);

    // The sheet has to be complete by now; a section added further down would be missing from the
    // written file.
    sheet.write();
    EXPECT_TRUE (sheet.matchesReference());
    EXPECT_TRUE (sheet.everyCellDrawsScalesAndFits());
    // The knobs show their value; the slots their depth and its sign, and the ModKnob3 slot
    // its switched-off state (a ModKnob2 slot looks the same empty and disabled).
    EXPECT_TRUE (sheet.differs ("0", "1"));
    // They show their modulation arcs, and dim when disabled.
    EXPECT_TRUE (sheet.differs ("0.5", "0.5 modulated"));
    EXPECT_TRUE (sheet.differs ("0.5 modulated", "disabled"));
    // These endings must match the sizes in addSlotStyle, which adds them to its labels.
    for (const auto* size : { " @23", " @40" })
    {
        // The pairs cover no depth against some depth, plus against minus for a unit, and plus
        // against minus for a macro.
        for (const auto& [first, second] : { std::pair { "unit 1, 0", "unit 1, +0.6" }, { "unit 1, +0.6", "unit 1, -1" },
                                             { "macro 3, +1", "macro 3, -0.3" } })
            EXPECT_TRUE (sheet.differs (juce::String (first) + size, juce::String (second) + size));
        EXPECT_TRUE (sheet.differs (juce::String ("empty") + size, juce::String ("empty disabled") + size, "QmCLAF_ModKnob3"));
        EXPECT_TRUE (sheet.differs (juce::String ("macro 3, +0.5") + size, juce::String ("disabled") + size));
    }
}
} // namespace
