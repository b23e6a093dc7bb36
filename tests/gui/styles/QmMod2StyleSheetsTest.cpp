/*
 * Draws the modulation styles in many states, sizes and texts onto sheets of named cells, then
 * checks each sheet as a whole. A test loops over modColours(), opens titled sections and adds
 * cells, partly through addStates(), which names them by state. Once the sheet is filled, it is
 * written, compared with its reference and tested cell by cell. The final checks find cells by
 * name and section title, so the names used while drawing and those used in the checks have to
 * stay in step.
 */
#include "gui/styles/QmDefaultLookAndFeelHolder.h"
#include "gui/base/QmPelorin2_ColorTheme.h"
#include "gui/icons/LfoWavePath.h"
#include "gui/styles/QmMod2_CLAF_DescriptLabel.h"
#include "gui/styles/QmMod2_CLAF_FlatButton.h"
#include "gui/styles/QmMod2_CLAF_FlatMenu.h"
#include "gui/styles/QmMod2_CLAF_FlatPushButton.h"
#include "gui/styles/QmMod2_CLAF_MenuButton.h"
#include "gui/styles/QmMod2_CLAF_ParamLabel.h"
#include "gui/styles/QmMod2_CLAF_PowerButton.h"
#include "gui/styles/QmMod2_CLAF_PresetButton.h"
#include "gui/styles/QmMod2_CLAF_SLfoButton.h"
#include "gui/styles/QmMod2_CLAF_SLfoButton2.h"
#include "gui/styles/QmMod2_CLAF_SectionLabel.h"
#include "gui/styles/QmMod2_CLAF_StepLedLabel.h"
#include "gui/styles/QmMod2_CLAF_StepLfoFlatMenu.h"
#include "gui/styles/QmMod2_CLAF_StepLockButton.h"
#include "gui/styles/QmMod2_CLAF_StepOnOffButton.h"
#include "gui/styles/QmMod2_CLAF_StepRateModeButton.h"
#include "gui/styles/QmMod2_CLAF_WaveformLabel.h"

#include "ContactSheet.h"
#include "StyledControls.h"

#include <gtest/gtest.h>

// Contact sheets of the modulation editors' styles, on the modulation pages' background, in
// the Default and Grey modes. Each sheet is also checked: every cell draws, its 2x picture is
// its 1x picture drawn larger, its letters stay inside it, and a style shows its states apart.
namespace
{
// One colour mode's palette, passed to the controls so that a sheet can repeat the same cells for
// each mode.
struct ModColours
{
    juce::String name;
    juce::Colour panel, unit, text, textOn;
};

std::vector<ModColours> modColours()
{
    juce::SharedResourcePointer<QmPelorin2_ColorTheme> theme;
    std::vector<ModColours> result;
    // Each pair is a mode index, used for the name and the step label text, and a unit index, used
    // for the unit colour. The panel colour does not depend on either.
    for (const auto& [mode, unit] : { std::pair { 1, 0 }, std::pair { 3, 2 } })
        result.push_back ({ theme->modeNames[(size_t) mode], theme->modPanelBg, theme->modUnitColour[unit],
                            theme->stepLabelText[mode].brighter (0.2f), theme->modPanelBg });
    return result;
}

// Maps the palette onto the control's four colours in the order panel, unit, text, textOn. The
// textOn colour equals the panel's, so it reads on a fill of the unit colour but not on the bare
// panel.
struct Button : qmtest::StyledButton
{
    Button (juce::LookAndFeel& style, const juce::String& text, int w, int h, const ModColours& c)
        : StyledButton (style, text, w, h, { c.panel, c.unit, c.text, c.textOn }) {}
};


// A button in the states the framework paints: at rest, hovered (highlighted), pressed, on.
void addStates (qmtest::ContactSheet& sheet, const juce::String& name, juce::LookAndFeel& style, Button& button, bool withPressed = true)
{
    // The painter holds the button and both flags by reference, and the button changes right after
    // each call. The cells are therefore right only if the sheet runs the painter before add
    // returns.
    auto add = [&] (const juce::String& state, bool highlighted, bool down) {
        sheet.add (name + state, { button.getWidth(), button.getHeight() }, [&] (juce::Graphics& g) {
            style.drawButtonBackground (g, button, {}, highlighted, down);
            style.drawButtonText (g, button, highlighted, down);
        });
    };

    // Starts from the off state, whatever the caller left, so that the rest cell really is the
    // rest state.
    button.setToggleState (false, juce::dontSendNotification);
    add ("", false, false);
    add (" hover", true, false);
    // The pressed cell is optional. The checks below never compare it with rest; it counts only in
    // the checks of the sheet as a whole.
    if (withPressed)
    {
        // The button itself is put down too, so a style that asks the button for its state sees
        // the same as one that reads the flags. It goes back to normal before the "on" cell is
        // drawn.
        button.setState (juce::Button::buttonDown);
        add (" pressed", true, true);
        button.setState (juce::Button::buttonNormal);
    }
    button.setToggleState (true, juce::dontSendNotification);
    add (" on", false, false);
    // Leaves the button off, so it can be drawn again without carrying over a state.
    button.setToggleState (false, juce::dontSendNotification);
}

// Each of the buttons (in sections whose titles hold inSection) shows the given states apart
// from rest.
void expectApart (const qmtest::ContactSheet& sheet, const juce::StringArray& names, const juce::StringArray& states,
                  const juce::String& inSection = {})
{
    // The space is added here, so the states are given as "hover" or "on", while addStates() names
    // its cells with the space included.
    for (const auto& name : names)
        for (const auto& state : states)
            EXPECT_TRUE (sheet.differs (name, name + " " + state, inSection));
}

// Holds only the default look; each test fetches the styles that it draws.
class QmMod2StyleSheetsTest : public ::testing::Test
{
protected:
    QmDefaultLookAndFeelHolder defaultLook;
};

TEST_F (QmMod2StyleSheetsTest, menus)
{
    juce::SharedResourcePointer<QmMod2_CLAF_FlatMenu> flat;
    juce::SharedResourcePointer<QmMod2_CLAF_StepLfoFlatMenu> stepLfo;
    qmtest::ContactSheet sheet ("mod-menus");

    for (const auto& c : modColours())
    {
        sheet.section (c.name + ": combo boxes and their items", c.panel);

        // The pop-up colours are kept in the shared styles, not in a box, so they have to be set
        // again for each mode before anything is drawn in it.
        for (auto* style : { (juce::LookAndFeel*) &*flat, (juce::LookAndFeel*) &*stepLfo })
        {
            style->setColour (juce::PopupMenu::backgroundColourId, c.panel.brighter (0.1f));
            style->setColour (juce::PopupMenu::textColourId, c.text);
            style->setColour (juce::PopupMenu::highlightedBackgroundColourId, c.unit);
            style->setColour (juce::PopupMenu::highlightedTextColourId, juce::Colours::white);
        }

        // The first member is also the cell's name, which the checks at the end of the test look
        // up.
        const std::pair<const char*, juce::LookAndFeel*> boxes[] = { { "FlatMenu", &*flat }, { "StepLfoFlatMenu", &*stepLfo } };
        for (const auto& [name, style] : boxes)
        {
            juce::ComboBox box;
            box.setLookAndFeel (style);
            box.setColour (juce::ComboBox::backgroundColourId, c.panel);
            // The two styles use the box's colours differently. The flat one draws a frame, so it
            // gets a faint text colour; the step one fills its tag with the outline colour, so it
            // gets the unit colour and a text colour that reads on it.
            box.setColour (juce::ComboBox::outlineColourId, style == &*flat ? c.text.withAlpha (0.5f) : c.unit);
            box.setColour (juce::ComboBox::textColourId, style == &*flat ? c.text : c.textOn);
            // The ids start at 1 because JUCE keeps 0 for "nothing selected". The second text is
            // far too long for either box and shows how the style makes it fit.
            box.addItemList ({ "1/16", "Sample and hold from the second unit" }, 1);
            box.setSelectedId (1, juce::dontSendNotification);
            // The flat box is 90 x 20 and the step box 32 x 14.
            box.setSize (style == &*flat ? 90 : 32, style == &*flat ? 20 : 14);
            sheet.add (name, box);
            box.setSelectedId (2, juce::dontSendNotification);
            sheet.add (juce::String (name) + " long", box);
            // The long text stays selected, so the "long" and "off" cells differ only in whether
            // the box is enabled.
            box.setEnabled (false);
            sheet.add (juce::String (name) + " off", box);
            // The box is destroyed at the end of this pass, while the style lives on for the next
            // one, so the link between them is cut first.
            box.setLookAndFeel (nullptr);
        }

        sheet.add ("pop-up items", { 160, 130 }, [&] (juce::Graphics& g) {
            g.fillAll (c.panel.brighter (0.1f));
            const juce::Colour own (0xffe74236);
            // Holds what changes from row to row in the call to drawPopupMenuItem.
            struct Item { const char* text; bool separator, active, highlighted, ticked, sub; const char* shortcut; const juce::Colour* colour; };
            // The rows cover one feature each: tick, highlight, separator, inactive, shortcut,
            // sub-menu and own colour. The inactive row is also marked highlighted, to show that
            // it gets no highlight fill.
            const Item items[] = {
                { "Sin", false, true, false, true, false, "", nullptr },
                { "Triangle", false, true, true, false, false, "", nullptr },
                { "", true, true, false, false, false, "", nullptr },
                { "Inactive", false, false, true, false, false, "", nullptr },
                { "Copy", false, true, false, false, false, "Ctrl+C", nullptr },
                { "More", false, true, false, false, true, "", nullptr },
                { "Macro 1", false, true, false, false, false, "", &own },
            };
            int y = 0;
            for (const auto& i : items)
            {
                // A separator is 9 pixels high and other rows are 20.
                const auto h = i.separator ? 9 : 20;
                flat->drawPopupMenuItem (g, { 0, y, 160, h }, i.separator, i.active, i.highlighted, i.ticked, i.sub, i.text,
                                         i.shortcut, nullptr, i.colour);
                // Text rows overlap by 2 pixels, so they advance by 18, while the separator
                // advances by its full 9. The last row starts at 5 x 18 + 9 = 99 and ends at 119,
                // inside the 130 pixel cell.
                y += h - (i.separator ? 0 : 2);
            }
        });
    }

    // Writing comes before the checks, so a failed check cannot keep the sheet from being written.
    sheet.write();
    EXPECT_TRUE (sheet.matchesReference());
    EXPECT_TRUE (sheet.everyCellDrawsScalesAndFits());
    // A long text must change the box, and disabling the box must change it again.
    for (const auto* name : { "FlatMenu", "StepLfoFlatMenu" })
    {
        EXPECT_TRUE (sheet.differs (name, juce::String (name) + " long"));
        EXPECT_TRUE (sheet.differs (juce::String (name) + " long", juce::String (name) + " off"));
    }
}

TEST_F (QmMod2StyleSheetsTest, buttons)
{
    juce::SharedResourcePointer<QmMod2_CLAF_FlatButton> flat;
    juce::SharedResourcePointer<QmMod2_CLAF_FlatPushButton> push;
    juce::SharedResourcePointer<QmMod2_CLAF_PresetButton> preset;
    juce::SharedResourcePointer<QmMod2_CLAF_PowerButton> power;
    juce::SharedResourcePointer<QmMod2_CLAF_MenuButton> menu;
    qmtest::ContactSheet sheet ("mod-buttons");

    for (const auto& c : modColours())
    {
        sheet.section (c.name + ": option toggles", c.panel);
        // The last text is much too long for 44 pixels, so it tests how the style fits a caption
        // into the button.
        for (const auto* text : { "Sync", "Phi", "Exp", "Sat", "Hold", "Retrigger on note" })
        {
            Button b (*flat, text, 44, 18, c);
            addStates (sheet, text, *flat, b);
        }

        sheet.section (c.name + ": push, preset, power and menu buttons", c.panel);
        for (const auto* text : { "<", ">", "Preset", "Randomise all" })
        {
            // A text whose second character is the terminating zero has one letter and gets a
            // button 18 pixels wide; the others get 56.
            Button b (*push, text, text[1] == 0 ? 18 : 56, 18, c);
            addStates (sheet, juce::String ("push ") + text, *push, b);
        }
        for (const auto* text : { "<", "Save", "Initialise envelope" })
        {
            Button b (*preset, text, text[1] == 0 ? 18 : 56, 18, c);
            // Only "Save" starts with 'S', so it alone is drawn as joined to a neighbour on its
            // left.
            b.setConnectedEdges (text[0] == 'S' ? juce::Button::ConnectedOnLeft : 0);
            addStates (sheet, juce::String ("preset ") + text, *preset, b);
        }
        Button p (*power, "OnOff", 18, 18, c);
        // The palette's textOn is the panel colour, so a sign drawn with it straight on the panel
        // could not be seen. A lighter unit colour replaces it here and for the menu button.
        p.setColour (juce::TextButton::textColourOnId, c.unit.brighter (0.4f));
        // The last argument leaves out the pressed cell for the power button.
        addStates (sheet, "power", *power, p, false);
        Button m (*menu, "Menu", 24, 18, c);
        m.setColour (juce::TextButton::textColourOnId, c.unit.brighter (0.4f));
        addStates (sheet, "menu", *menu, m);
    }

    sheet.write();
    EXPECT_TRUE (sheet.matchesReference());
    EXPECT_TRUE (sheet.everyCellDrawsScalesAndFits());
    // The names are the cell names from above, prefixes included. A button added to the sheet is
    // not compared here until its name is listed too.
    expectApart (sheet, { "Sync", "Phi", "Exp", "Sat", "Hold", "Retrigger on note", "preset <", "preset Save",
                          "preset Initialise envelope", "power" }, { "hover", "on" });
    // Push buttons show no on state.
    expectApart (sheet, { "push <", "push >", "push Preset", "push Randomise all", "menu" }, { "hover" });
}

TEST_F (QmMod2StyleSheetsTest, stepLfoButtons)
{
    juce::SharedResourcePointer<QmMod2_CLAF_StepOnOffButton> onOff;
    juce::SharedResourcePointer<QmMod2_CLAF_StepLockButton> lock;
    juce::SharedResourcePointer<QmMod2_CLAF_StepRateModeButton> rateMode;
    juce::SharedResourcePointer<QmMod2_CLAF_SLfoButton> wave;
    juce::SharedResourcePointer<QmMod2_CLAF_SLfoButton2> dragWave;
    juce::SharedResourcePointer<QmMod2_CLAF_StepLfoFlatMenu> rate;
    qmtest::ContactSheet sheet ("step-lfo-buttons");

    for (const auto& c : modColours())
    {
        sheet.section (c.name + ": a step row (on/off, lock, rate) and the rate-mode switch", c.panel);

        // Four steps as the editor lines them up (the last one hovered): the tags of every
        // cell aligned.
        juce::Component row;
        // Four columns 26 pixels apart and three rows 16 pixels apart. The cells are 24 x 14,
        // which leaves gaps of 2 pixels.
        row.setSize (4 * 26, 3 * 16);
        // Owns the controls, since the row only points to its children. It is declared after the
        // row and so destroyed before it, and each control then takes itself out of a row that
        // still exists.
        std::vector<std::unique_ptr<juce::Component>> cells;
        for (int step = 0; step < 4; ++step)
        {
            auto cell = std::make_unique<Button> (*onOff, "OnOff", 24, 14, c);
            // Steps 0, 1 and 3 are on and only step 1 is locked, so the row shows both states of
            // each kind of cell.
            cell->setToggleState (step != 2, juce::dontSendNotification);
            auto padlock = std::make_unique<Button> (*lock, "Lock", 24, 14, c);
            padlock->setToggleState (step == 1, juce::dontSendNotification);
            if (step == 3)
            {
                // The controls paint themselves here as children of the row, with no flag passed
                // by hand, so hovering has to be set as their own state.
                cell->setState (juce::Button::buttonOver);
                padlock->setState (juce::Button::buttonOver);
            }

            auto box = std::make_unique<juce::ComboBox>();
            box->setLookAndFeel (&*rate);
            box->setColour (juce::ComboBox::backgroundColourId, c.panel);
            box->setColour (juce::ComboBox::outlineColourId, c.unit.withAlpha (0.6f));
            box->setColour (juce::ComboBox::textColourId, c.text);
            box->addItemList ({ "1x", "2x", "1/2", "3x" }, 1);
            // Step n shows item n, so the four boxes carry four different rates.
            box->setSelectedItemIndex (step, juce::dontSendNotification);

            cell->setTopLeftPosition (step * 26, 0);
            padlock->setTopLeftPosition (step * 26, 16);
            box->setBounds (step * 26, 32, 24, 14);
            // The raw pointers are read before the moves below, which leave the three local
            // pointers empty.
            for (auto* part : { (juce::Component*) cell.get(), (juce::Component*) padlock.get(), (juce::Component*) box.get() })
                row.addAndMakeVisible (part);
            cells.push_back (std::move (cell));
            cells.push_back (std::move (padlock));
            cells.push_back (std::move (box));
        }
        sheet.add ("step row", row);
        // Each control lets go of its style before the vector destroys it at the end of the pass.
        for (auto& cell : cells)
            cell->setLookAndFeel (nullptr);

        Button mode (*rateMode, "Rate", 40, 18, c);
        addStates (sheet, "rate mode", *rateMode, mode, false);
        // Two pixels leave no room for the two digit cells, so this cell stays blank. Its name is
        // handed to the whole-sheet check below as the one exception from "every cell draws".
        Button narrow (*rateMode, "Rate", 2, 18, c);
        sheet.add ("rate mode 2 px", { 2, 18 }, [&] (juce::Graphics& g) {
            rateMode->drawButtonBackground (g, narrow, {}, false, false);
            rateMode->drawButtonText (g, narrow, false, false);
        });

        sheet.section (c.name + ": wave buttons (pop-up chooser: off, hover, on)", c.panel);
        auto names = LfoWavePath::stepWaveNames();
        // "Lock" is not a wave name; the wave button writes it as a word.
        names.add ("Lock");
        for (const auto& name : names)
        {
            Button b (*wave, name, 44, 20, c);
            addStates (sheet, name, *wave, b, false);
        }

        sheet.section (c.name + ": drag-and-drop wave buttons (rest, hover)", c.panel);
        // Added only now, so the pop-up section above does not contain it. In lower case it is no
        // wave name: the wave button would draw no picture for it, but the drag button still draws
        // its arrows.
        names.add ("sin");
        for (const auto& name : names)
        {
            Button b (*dragWave, name, 60, 22, c);
            b.setColour (juce::TextButton::buttonOnColourId, c.unit.darker (0.3f));
            b.setColour (juce::TextButton::textColourOnId, juce::Colours::white.withAlpha (0.85f));
            // Only rest and hover are wanted here, so the two cells are added by hand instead of
            // through addStates(), which would also add an "on" cell.
            sheet.add (name, { 60, 22 }, [&] (juce::Graphics& g) {
                dragWave->drawButtonBackground (g, b, {}, false, false);
                dragWave->drawButtonText (g, b, false, false);
            });
            sheet.add (name + " hover", { 60, 22 }, [&] (juce::Graphics& g) {
                dragWave->drawButtonBackground (g, b, {}, true, false);
                dragWave->drawButtonText (g, b, true, false);
            });
        }
    }

    sheet.write();
    EXPECT_TRUE (sheet.matchesReference());
    // A rate-mode switch too narrow for its picture draws nothing.
    EXPECT_TRUE (sheet.everyCellDrawsScalesAndFits ({ "rate mode 2 px" }));
    // Builds the list in the same two steps as the drawing loop: "Lock" for both sections, "sin"
    // only for the second.
    auto waves = LfoWavePath::stepWaveNames();
    waves.add ("Lock");
    // The same names occur in both wave sections, so part of the section title tells them apart.
    // Rewording a title above means changing the text here as well.
    expectApart (sheet, waves, { "hover", "on" }, "pop-up chooser");
    // Hovering is drawn for the rate-mode switch but not required to look different.
    expectApart (sheet, { "rate mode" }, { "on" });
    waves.add ("sin");
    expectApart (sheet, waves, { "hover" }, "drag-and-drop");
}

TEST_F (QmMod2StyleSheetsTest, labels)
{
    juce::SharedResourcePointer<QmMod2_CLAF_ParamLabel> param;
    juce::SharedResourcePointer<QmMod2_CLAF_DescriptLabel> descript;
    juce::SharedResourcePointer<QmMod2_CLAF_SectionLabel> section;
    juce::SharedResourcePointer<QmMod2_CLAF_StepLedLabel> lamp;
    juce::SharedResourcePointer<QmMod2_CLAF_WaveformLabel> waveform;
    qmtest::ContactSheet sheet ("mod-labels");

    for (const auto& c : modColours())
    {
        sheet.section (c.name + ": captions, short and over-long", c.panel);
        // The number is the label's height, chosen for each style.
        const std::tuple<const char*, juce::LookAndFeel*, int> captions[] = {
            { "ParamLabel", &*param, 12 }, { "DescriptLabel", &*descript, 20 }, { "SectionLabel", &*section, 18 } };
        for (const auto& [name, style, h] : captions)
            for (const auto* text : { "Rate", "Smoothing of the held value between steps" })
            {
                // The texts are told apart by their first letter: "Rate" keeps the plain name and
                // the other adds " long". At 90 pixels the longer one cannot fit at its normal
                // width.
                qmtest::StyledLabel label (*style, text, 90, h, c.panel, c.text);
                sheet.add (juce::String (name) + (text[0] == 'R' ? "" : " long"), label);
            }

        sheet.section (c.name + ": step lamps and waveform captions", c.panel);
        for (const auto lit : { true, false })
        {
            // A lamp is lit by its background colour alone: the unit colour when lit, the panel
            // colour when not. Its text "1" is passed but not shown.
            qmtest::StyledLabel led (*lamp, "1", 14, 8, lit ? c.unit : c.panel, c.text.withAlpha (0.6f));
            sheet.add (lit ? "lamp lit" : "lamp", led);
        }
        auto names = LfoWavePath::waveNames();
        // A text outside the wave list, for which the style falls back to the first picture.
        names.add ("Noise");
        for (const auto& name : names)
            for (const auto h : { 20, 8 })
            {
                // The low labels, 24 x 8, show the picture at the thinnest stroke; the others are
                // 36 x 20. The height becomes part of the cell's name, as in "Noise 8".
                qmtest::StyledLabel label (*waveform, name, h == 20 ? 36 : 24, h, c.panel, c.unit.brighter (0.3f));
                sheet.add (name + " " + juce::String (h), label);
            }
    }

    sheet.write();
    EXPECT_TRUE (sheet.matchesReference());
    EXPECT_TRUE (sheet.everyCellDrawsScalesAndFits());
    EXPECT_TRUE (sheet.differs ("lamp", "lamp lit"));
}
} // namespace
