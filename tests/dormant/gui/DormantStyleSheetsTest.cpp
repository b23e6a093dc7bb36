/*
 * Draws styles and widgets into contact sheets, one sheet per test, then compares the sheet with
 * its reference and checks its cells. Tables from the kit supply the styles: an entry makes a
 * style and lists the texts to draw it with, and modes() adds the colours, so the same loops run
 * once per colour mode. Cells are drawn by a callback or straight from a component. Section titles
 * and cell labels double as keys: differs() and the list of excepted cells find cells by these
 * strings, so a changed label must be changed there too.
 */
#include "DormantStyleKit.h"

#include "dormant/gui/modulation/QmModMainPanel.h"
#include "dormant/gui/modulation/QmModMainPanel2.h"
#include "dormant/gui/seq/ModeButton.h"
#include "dormant/gui/seq/ModeButton2.h"
#include "dormant/gui/widgets/M5816OctSlider.h"
#include "modulation/ModSigState.h"
#include "dormant/gui/widgets/QmStepLfo_WaveSelectPanel.h"
#include "dormant/gui/widgets/ShadowComp.h"
#include "gui/styles/QmDefaultLookAndFeelHolder.h"
#include "gui/base/QmPelorin2_ColorTheme.h"

#include "ContactSheet.h"

#include <gtest/gtest.h>


// Contact sheets of the kept styles and widgets, in the Default and Grey colour modes, each
// control at rest, hovered, on or turned, and disabled.
namespace
{
using namespace dormantkit;

// Holds copies of the colours, not references, because modes() keeps its pointer to the shared
// theme only while it runs.
struct ModeColours
{
    juce::String name;
    juce::Colour panel, accent, text, button, buttonText, header;
};

// Gives two entries: theme mode 1 with the colour of modulation unit 0 as accent, and mode 3 with
// that of unit 2. The theme's mode names become the front part of section titles, so the excepted
// "Grey: ..." cells in labelsMenusAndTabs depend on their spelling.
std::vector<ModeColours> modes()
{
    juce::SharedResourcePointer<QmPelorin2_ColorTheme> theme;
    std::vector<ModeColours> result;
    // The values fill ModeColours in the order of its fields. Six of them are colours, so two
    // swapped ones would still compile and show up only in the pictures.
    for (const auto& [mode, unit] : { std::pair { 1, 0 }, std::pair { 3, 2 } })
        result.push_back ({ theme->modeNames[(size_t) mode], theme->fxPanelBg[mode], theme->modUnitColour[unit],
                            theme->stepLabelText[mode], theme->fxStepButton[mode], theme->fxStepButtonText[mode],
                            theme->fxHeader[mode] });
    return result;
}

class DormantStyleSheets : public ::testing::Test
{
protected:
    // As a fixture member it is made before the test body starts and destroyed after the body's
    // own components are gone.
    QmDefaultLookAndFeelHolder defaultLook;
};

// State 0 is the slider at 0.3, state 1 at 0.8 and state 2 at 0.3 but disabled, so the " off" cell
// differs from the resting one by its enablement alone.
TEST_F (DormantStyleSheets, sliders)
{
    qmtest::ContactSheet sheet ("dormant-sliders");
    for (const auto& m : modes())
        for (const auto& e : sliderStyles())
        {
            sheet.section (m.name + ": " + e.name, m.panel);
            auto style = e.make();
            // The cell size follows from words in the style's name. A linear slider gets 30 by 90
            // whatever it is called, SmthSlider 130 by 20, NumbBoxSlider 70 by 40, other boxes 70
            // by 20, and a name without these words the knob size of 56 by 70.
            const bool box = juce::String (e.name).contains ("Box") || juce::String (e.name).contains ("Mix")
                          || juce::String (e.name).contains ("Smth");
            const int w = e.linear ? 30 : juce::String (e.name) == "SmthSlider" ? 130 : box ? 70 : 56;
            const int h = e.linear ? 90 : box ? (juce::String (e.name) == "NumbBoxSlider" ? 40 : 20) : 70;
            for (const auto& name : e.texts)
                for (int state = 0; state < 3; ++state)
                {
                    // The unqualified Slider is the kit's class, built from the style and its
                    // entry, not juce::Slider.
                    Slider s (*style, e, name, w, h);
                    s.colours (m.panel, m.accent, m.text);
                    s.setTextValueSuffix ("M");
                    // Modulation depths are stored as text, the form modDepth() reads. One is
                    // positive and one negative, so a style that draws both shows an arc in each
                    // direction.
                    s.getProperties().set ("Mod1", "0.3");
                    s.getProperties().set ("Mod2", "-0.2");
                    s.setValue (state == 1 ? 0.8 : 0.3, juce::dontSendNotification);
                    s.setEnabled (state != 2);
                    const auto label = name + (state == 1 ? " 0.8" : state == 2 ? " off" : "");
                    // The callback holds this round's style and slider by reference, so it may run
                    // only while they exist, that is, during add().
                    sheet.add (label, { w, h }, [&] (juce::Graphics& g) { paintSlider (g, *style, s, e.linear); });
                }
        }
    // Writing comes before the checks, and EXPECT lets the later checks run even when an earlier
    // one fails.
    sheet.write();
    EXPECT_TRUE (sheet.matchesReference());
    EXPECT_TRUE (sheet.everyCellDrawsScalesAndFits());
    // Each slider shows its value (the unnamed "----" knobs show none).
    for (const auto& e : sliderStyles())
        for (const auto& name : e.texts)
            if (name != "----")
                EXPECT_TRUE (sheet.differs (name, name + " 0.8", e.name));
}

TEST_F (DormantStyleSheets, buttons)
{
    qmtest::ContactSheet sheet ("dormant-buttons");
    for (const auto& m : modes())
        for (const auto& e : buttonStyles())
        {
            sheet.section (m.name + ": " + e.name, m.panel);
            auto style = e.make();
            // Names with one of these words get a 28 by 28 cell, WsModeButton 64 by 36 and the
            // rest 64 by 22. The search respects case, so "Rc" does not count as "RC".
            const bool square = juce::String (e.name).contains ("Svg") || juce::String (e.name).contains ("Lock")
                             || juce::String (e.name).contains ("Lfo") || juce::String (e.name).contains ("Sc")
                             || juce::String (e.name).contains ("RC") || juce::String (e.name).contains ("Clear")
                             || juce::String (e.name).contains ("DdArrow") || juce::String (e.name).contains ("ModSel");
            const int w = square ? 28 : 64, h = juce::String (e.name) == "WsModeButton" ? 36 : square ? 28 : 22;
            for (const auto& text : e.texts)
                for (int state = 0; state < 4; ++state)
                {
                    juce::TextButton b (text);
                    b.setSize (w, h);
                    b.setColour (juce::TextButton::buttonColourId, m.button);
                    b.setColour (juce::TextButton::buttonOnColourId, m.accent);
                    b.setColour (juce::TextButton::textColourOffId, m.buttonText);
                    // Toggled text takes the panel colour because the toggled ground is the accent
                    // set above.
                    b.setColour (juce::TextButton::textColourOnId, m.panel);
                    b.setToggleState (state == 2, juce::dontSendNotification);
                    b.setEnabled (state != 3);
                    // No mouse is involved: hover is only a flag handed to the drawing calls
                    // below.
                    const bool hover = state == 1;
                    const auto label = text + (state == 1 ? " hover" : state == 2 ? " on" : state == 3 ? " off" : "");
                    sheet.add (label, { w, h }, [&] (juce::Graphics& g) {
                        // The background must be drawn first, since some styles store bounds or
                        // stroke width there and use them again for the text.
                        style->drawButtonBackground (g, b, m.button, hover, false);
                        style->drawButtonText (g, b, hover, false);
                    });
                }
        }

    // The toolbar face of the toolbar button style.
    QmCLAF_ToolbarButton toolbarStyle;
    for (const auto& m : modes())
    {
        sheet.section (m.name + ": toolbar label", m.panel);
        juce::ToolbarButton item (1, "Tool", nullptr, nullptr);
        item.setColour (juce::Toolbar::backgroundColourId, m.button);
        // At 4 pixels there is no room for the text, at 60 and 110 there is more and more. The
        // text drawn is the "Pattern" passed in below, not the item's own "Tool".
        for (int w : { 4, 60, 110 })
        {
            item.setSize (w, 22);
            sheet.add (juce::String (w) + " wide", { w, 22 },
                       [&] (juce::Graphics& g) { toolbarStyle.paintToolbarButtonLabel (g, 0, 0, w, 22, "Pattern", item); });
        }
    }
    sheet.write();
    EXPECT_TRUE (sheet.matchesReference());
    EXPECT_TRUE (sheet.everyCellDrawsScalesAndFits());
    // The function turns a style name into the part of the section title that both modes share,
    // for example ": WsModeButton" in "Grey: WsModeButton".
    expectButtonStatesShown (sheet, [] (const juce::String& style) { return ": " + style; });
}

TEST_F (DormantStyleSheets, labelsMenusAndTabs)
{
    qmtest::ContactSheet sheet ("dormant-labels-menus-tabs");
    for (const auto& m : modes())
    {
        for (const auto& e : labelStyles())
        {
            sheet.section (m.name + ": " + e.name, m.panel);
            auto style = e.make();
            for (const auto& text : e.texts)
                for (auto justification : { juce::Justification::centredLeft, juce::Justification::centred })
                {
                    juce::Label label ({}, text);
                    label.setSize (80, 22);
                    label.setJustificationType (justification);
                    label.setColour (juce::Label::backgroundColourId, m.header);
                    // The UnitLabel style fills its panel with the text colour, so it gets the
                    // accent here. Wrapping the literal in a juce::String makes this a comparison
                    // of texts, not of pointers.
                    label.setColour (juce::Label::textColourId, e.name == juce::String ("UnitLabel") ? m.accent : m.text);
                    sheet.add (text + (justification == juce::Justification::centred ? " centred" : " left"), { 80, 22 },
                               [&] (juce::Graphics& g) { style->drawLabel (g, label); });
                }
        }

        sheet.section (m.name + ": FlatMenu and TabbedComp", m.panel);
        QmCLAF_FlatMenu menu;
        QmMod2_CLAF_TabbedComp tabs;
        for (bool enabled : { true, false })
        {
            juce::ComboBox box;
            // A component does not own its look and feel. The style is therefore declared outside
            // the loop, outlives the box, and is released again once the cell is added.
            box.setLookAndFeel (&menu);
            box.addItem ("1/16 Triplet", 1);
            // Item ids start at 1 because a ComboBox uses 0 for "nothing selected".
            box.setSelectedId (1);
            box.setColour (juce::ComboBox::backgroundColourId, m.button);
            box.setColour (juce::ComboBox::textColourId, m.buttonText);
            box.setSize (100, 22);
            box.setEnabled (enabled);
            sheet.add (enabled ? "menu" : "menu off", box);
            box.setLookAndFeel (nullptr);
        }
        for (auto orientation : { juce::TabbedButtonBar::TabsAtTop, juce::TabbedButtonBar::TabsAtRight })
        {
            juce::TabbedComponent tabbed (orientation);
            tabbed.setLookAndFeel (&tabs);
            for (const char* name : { "LFO", "Env", "Step" })
                tabbed.addTab (name, m.button, nullptr, false);
            tabbed.setTabBarDepth (20);
            // With a bar depth of 20 this leaves a bar of 180 by 20 along the top, or one of 20 by
            // 200 down the right side.
            tabbed.setSize (orientation == juce::TabbedButtonBar::TabsAtTop ? 180 : 60, orientation == juce::TabbedButtonBar::TabsAtTop ? 40 : 200);
            // Index 1 is "Env", so the picture shows a chosen tab with an unchosen one on either
            // side.
            tabbed.setCurrentTabIndex (1);
            sheet.add (orientation == juce::TabbedButtonBar::TabsAtTop ? "tabs at top" : "tabs at right", tabbed);
            tabbed.setLookAndFeel (nullptr);
        }
    }
    sheet.write();
    EXPECT_TRUE (sheet.matchesReference());
    // Texts these styles have no picture for leave only the label's ground, in Grey the
    // panel's colour.
    EXPECT_TRUE (sheet.everyCellDrawsScalesAndFits ({ "Grey: EqLabel / LOW left", "Grey: EqLabel / LOW centred",
                                                      "Grey: IconLabel / Disk left", "Grey: IconLabel / Disk centred" }));
    EXPECT_TRUE (sheet.differs ("menu", "menu off"));
}

TEST_F (DormantStyleSheets, widgets)
{
    qmtest::ContactSheet sheet ("dormant-widgets");
    for (const auto& m : modes())
    {
        sheet.section (m.name + ": octave selector, shadow", m.panel);
        for (int octave : { -2, 0, 1 })
        {
            M5816OctSlider s;
            // The range has to be set before the value, because setValue() limits the value to the
            // range in force and -2 could be lost.
            s.setRange (-2.0, 2.0, 1.0);
            s.setValue (octave, juce::dontSendNotification);
            s.setColour (juce::Slider::backgroundColourId, m.panel);
            s.setColour (juce::Slider::thumbColourId, m.accent);
            s.setColour (juce::Slider::rotarySliderFillColourId, m.button);
            s.setColour (juce::Slider::rotarySliderOutlineColourId, m.buttonText);
            s.setSize (100, 30);
            sheet.add ("octave " + juce::String (octave), s);
        }
        // The shadow gets no colours of its own; only the panel colour given to section() changes
        // between the modes.
        ShadowComp shadow;
        shadow.setSize (30, 30);
        sheet.add ("shadow", shadow);
    }

    for (int unit = 0; unit < 4; ++unit)
    {
        sheet.section ("first step wave selector, unit " + juce::String (unit + 1));
        QmStepLfo_WaveSelectPanel panel (unit);
        panel.setSize (420, 26);
        // Turns on button 0, 3, 6 or 9 for units 0 to 3, so the panel must have at least ten
        // buttons.
        panel.getButton (unit * 3).setToggleState (true, juce::dontSendNotification);
        sheet.add ("selector", panel);
    }
    sheet.write();
    EXPECT_TRUE (sheet.matchesReference());
    EXPECT_TRUE (sheet.everyCellDrawsScalesAndFits());
    EXPECT_TRUE (sheet.differs ("octave -2", "octave 1"));
}
// A unit editor that shows which unit it is.
struct SheetUnitEditor : QmModUnitEditor
{
    // The unit counts from 0 and is painted counting from 1, so unit 1 reads "unit editor 2".
    explicit SheetUnitEditor (int unit) : unit (unit) {}
    // The overrides from here to showUnit() stay empty because the pictures need nothing but
    // paint().
    void setAttachments (juce::AudioProcessorValueTreeState&) override {}
    void presetChanged() override {}
    void initButtonClicked() override {}
    void clearEnvelopePoints() override {}
    void showUnit (int) override {}
    void paint (juce::Graphics& g) override
    {
        // Filling the whole bounds makes visible how much room the page gives its editor.
        g.fillAll (juce::Colour (0xff2a2a2a));
        g.setColour (juce::Colours::white);
        g.drawText ("unit editor " + juce::String (unit + 1), getLocalBounds(), juce::Justification::centred);
    }
    const int unit;
};

TEST_F (DormantStyleSheets, selectorsAndPanels)
{
    qmtest::ContactSheet sheet ("dormant-panels");
    // These are the same two mode indices that modes() uses.
    for (int mode : { 1, 3 })
    {
        juce::SharedResourcePointer<QmPelorin2_ColorTheme> theme;
        sheet.section (juce::String (theme->modeNames[(size_t) mode]) + ": mode selectors");

        ModeButton first;
        first.colorIndex = mode;
        // Comes after the index is assigned, so that the colours are worked out for the new mode;
        // colorMapping() below follows the same order.
        first.updateCompColor();
        first.setSize (180, 50);
        first.setValue (2.0f);
        sheet.add ("ModeButton", first);

        ModeButton2 second;
        second.colorIndex = mode;
        second.colorMapping();
        second.setSize (180, 50);
        second.setValue (4.0f);
        sheet.add ("ModeButton2", second);
    }

    // Both pages get this factory and call it with a unit index; the unique_ptr passes ownership
    // of the editor to the caller.
    const auto makeEditor = [] (int unit) { return std::make_unique<SheetUnitEditor> (unit); };
    sheet.section ("first modulation page");
    QmModMainPanel page (makeEditor);
    page.setSize (420, 200);
    // Synchronous notification makes the button's listeners run before the next line, so the page
    // has reacted before it is drawn. Index 1 is the second unit.
    page.getButton (1).setToggleState (true, juce::sendNotificationSync);
    page.updateTabDisp();
    sheet.add ("unit 2 chosen", page);

    sheet.section ("second modulation page");
    ModSigState levels;
    // Units 0 to 3 get the levels 0.25, 0.5, 0.75 and 1.0, so every unit shows a different one.
    // The levels are declared before page2 and so outlive it.
    for (int k = 0; k < 4; ++k)
        levels.setLevel (k, 0.25f * (float) (k + 1));
    QmModMainPanel2 page2 (makeEditor, levels);
    page2.setSize (420, 200);
    page2.modSelButtonClicked (2);
    // Called last, when size, levels and chosen unit are all in place.
    page2.createModSigPath();
    sheet.add ("unit 3 chosen", page2);

    sheet.write();
    EXPECT_TRUE (sheet.matchesReference());
    EXPECT_TRUE (sheet.everyCellDrawsScalesAndFits());
}
} // namespace
