#include "../base/EditorRig.h"
#include "MessagePump.h"

#include <gtest/gtest.h>

namespace
{
using qmtest::EditorRig;
using R = juce::Rectangle<int>;

juce::Colour colourOf (const juce::Component& c, int id)
{
    return c.findColour (id);
}

juce::String propertyOf (const juce::Component& c, const char* key)
{
    return c.getProperties()[key].toString();
}

TEST (MenuPanel, layoutAtTheTwoBarHeights)
{
    juce::ValueTree state ("uistate");
    QmPelorin2_MenuPanel bar (state);

    struct Expected
    {
        juce::Component* child;
        int x, width;
    };

    const Expected expected[] {
        { &bar.productLabel, 6, 165 },  { &bar.makerLabel, 1043, 91 },  { &bar.versionButton, 188, 83 },
        { &bar.menuButton, 377, 37 },   { &bar.presetButton, 414, 244 }, { &bar.previousButton, 658, 23 },
        { &bar.nextButton, 681, 23 },   { &bar.saveButton, 704, 52 },    { &bar.saveAsButton, 756, 68 },
        { &bar.undoButton, 824, 48 },   { &bar.redoButton, 872, 48 },    { &bar.stepRecButton, 920, 35 },
        { &bar.bottomButton, 955, 35 }, { &bar.thruButton, 990, 35 },
    };

    for (const auto& [barHeight, y, h] : { std::tuple { 23, 3, 18 }, std::tuple { 33, 4, 27 } })
    {
        bar.setBounds (0, 1, 1140, barHeight);

        for (const auto& e : expected)
            EXPECT_EQ (e.child->getBounds(), R (e.x, y, e.width, h)) << e.child->getName() << " in a bar of " << barHeight;
    }
}

TEST (MenuPanel, childrenTextsIdsTooltipsAndStartStates)
{
    juce::ValueTree state ("uistate");
    QmPelorin2_MenuPanel bar (state);

    struct Expected
    {
        juce::TextButton* button;
        const char* text;
        const char* id;
        const char* tooltip;
        int edges;
    };

    constexpr int both = juce::Button::ConnectedOnLeft | juce::Button::ConnectedOnRight;
    const Expected expected[] {
        { &bar.versionButton, "ver 1.4.7", "", "", juce::Button::ConnectedOnRight },
        { &bar.menuButton, "Menu", "menu", "Menu", both },
        { &bar.presetButton, "Preset", "preset", "Preset", both },
        { &bar.previousButton, "<", "preset_left", "Preset Change Arrow", both },
        { &bar.nextButton, ">", "preset_right", "Preset Change Arrow", both },
        { &bar.saveButton, "Save", "save", "Overwrites the existing preset", both },
        { &bar.saveAsButton, "Save as", "saveas", "Saves as a new preset", both },
        { &bar.undoButton, "Undo", "undo", "Undo", both },
        { &bar.redoButton, "Redo", "redo", "Redo", both },
        { &bar.stepRecButton, "StepRec", "", "Show/hide StepRec panel", both },
        { &bar.bottomButton, "Bottom", "", "Show/hide bottom panel", both },
        { &bar.thruButton, "Thru", "", QmPelorin2_MenuPanel::thruTooltip, juce::Button::ConnectedOnLeft },
    };

    for (const auto& e : expected)
    {
        SCOPED_TRACE (e.text);
        EXPECT_EQ (e.button->getButtonText(), e.text);
        EXPECT_EQ (e.button->getComponentID(), e.id);
        EXPECT_EQ (e.button->getTooltip(), e.tooltip);
        EXPECT_EQ (e.button->getConnectedEdgeFlags(), e.edges);
        EXPECT_TRUE (e.button->isVisible());
        EXPECT_EQ (e.button->getParentComponent(), &bar);
        // The bar's own face, which also turns five of the texts into icons.
        EXPECT_NE (dynamic_cast<QmCLAF_PresetButton2*> (&e.button->getLookAndFeel()), nullptr);
    }

    EXPECT_EQ (bar.productLabel.getText(), "QM-Pelorin2");
    EXPECT_EQ (bar.makerLabel.getText(), "QM-Plugins");
    EXPECT_FALSE (bar.productLabel.isEditableOnSingleClick() || bar.productLabel.isEditableOnDoubleClick());
    EXPECT_EQ (bar.makerLabel.getJustificationType(), juce::Justification (juce::Justification::centred));
    EXPECT_EQ (juce::String (QmPelorin2_MenuPanel::thruTooltip),
               "Midi thru button. The midi input data will be passed to the output. If not necessary, should be "
               "turned off");

    bool clicks = true, children = true;
    bar.versionButton.getInterceptsMouseClicks (clicks, children);
    EXPECT_FALSE (clicks);
    EXPECT_FALSE (bar.undoButton.isEnabled());
    EXPECT_FALSE (bar.redoButton.isEnabled());
    EXPECT_FALSE (bar.stepRecButton.getToggleState());
    EXPECT_TRUE (bar.bottomButton.getToggleState());  // "bottompanel" missing reads as shown
    EXPECT_FALSE (bar.thruButton.getToggleState());   // "midithru" missing reads as off

    for (auto* toggle : { &bar.stepRecButton, &bar.bottomButton, &bar.thruButton })
        EXPECT_TRUE (toggle->getClickingTogglesState());

    state.setProperty ("bottompanel", "0", nullptr);
    state.setProperty ("midithru", 1, nullptr);
    QmPelorin2_MenuPanel stored (state);
    EXPECT_FALSE (stored.bottomButton.getToggleState());
    EXPECT_TRUE (stored.thruButton.getToggleState());
}

TEST (MenuPanel, coloursOfEveryMode)
{
    const QmPelorin2_ColorTheme theme;
    juce::ValueTree state ("uistate");
    QmPelorin2_MenuPanel bar (state);

    struct Mode
    {
        juce::uint32 textOff, label, toggleOn, bottomText, stepRecText, icon;
    };

    // The lit Bottom and StepRec switches show black icons on their light tiles in every mode.

    const Mode modes[] {
        { 0xffcccccc, 0xffcccccc, 0xffcccccc, 0xffffffff, 0xff909090, 0xff000000 },
        { 0xffa8a8a8, 0xffbfbfbf, 0xffcccccc, 0xffffffff, 0xff909090, 0xff000000 },
        { 0xffb5b5b5, 0xffb8b8b8, 0xffcccccc, 0xffffffff, 0xff909090, 0xff000000 },
        { 0xffc5c5c5, theme.base[3].darker (1.5f).getARGB(), 0xffcccccc, 0xffffffff, 0xff909090, 0xff000000 },
        { 0xff909092, 0xff707070, 0xffcccccc, 0xffffffff, 0xff909090, 0xff000000 },
        { 0xffa8a8a8, 0xffb3b3b3, 0xffcccccc, 0xffffffff, 0xff909090, 0xff000000 },
        { 0xffe9e4cf, 0xffeeeada, 0xffdcd4c7, 0xffe9e4cf, 0xffe9e4cf, 0xff000000 },
        { 0xffb0b0b0, 0xffafafaf, 0xffcccccc, 0xffffffff, 0xff909090, 0xff000000 },
        { 0xffa8a8a8, 0xffb3b3b3, 0xffcccccc, 0xffffffff, 0xff909090, 0xff000000 },
        { 0xffa8a8a8, 0xffb3b3b3, 0xffcccccc, 0xffffffff, 0xff909090, 0xff000000 },
        { 0xffa8a8a8, 0xffb3b3b3, 0xffcccccc, 0xffffffff, 0xff909090, 0xff000000 },
        { 0xffc5c5c5, 0xff523f28, 0xffdddddd, 0xffc0c0c0, 0xff909090, 0xff000000 },
    };

    // From Green to every other mode and back, so no mode keeps another's colours.
    for (int step = 0; step < 2 * QmPelorin2_ColorTheme::numModes; ++step)
    {
        const int mode = step % 2 == 0 ? 6 : step / 2;
        bar.colorIndex = mode;
        bar.colorMapping();
        const auto& m = modes[mode];
        SCOPED_TRACE (QmPelorin2_ColorTheme::modeNames[(size_t) mode]);

        for (auto* b : { &bar.versionButton, &bar.menuButton, &bar.presetButton, &bar.previousButton, &bar.nextButton,
                         &bar.saveButton, &bar.saveAsButton, &bar.undoButton, &bar.redoButton, &bar.thruButton })
            EXPECT_EQ (colourOf (*b, juce::TextButton::textColourOffId), juce::Colour (m.textOff)) << b->getButtonText();

        for (auto* b : { &bar.versionButton, &bar.presetButton, &bar.stepRecButton, &bar.bottomButton, &bar.thruButton })
        {
            EXPECT_EQ (propertyOf (*b, "bgcolor"), theme.base[mode].toString());
            EXPECT_EQ (colourOf (*b, juce::TextButton::buttonColourId), theme.menuButton[mode]);
            EXPECT_EQ (colourOf (*b, juce::TextButton::textColourOnId), theme.base[mode].darker (1.0f));
        }

        for (auto* label : { &bar.productLabel, &bar.makerLabel })
        {
            EXPECT_EQ (colourOf (*label, juce::Label::textColourId), juce::Colour (m.label));
            EXPECT_EQ (propertyOf (*label, "bgcolor"), theme.base[mode].toString());
        }

        for (auto* t : { &bar.stepRecButton, &bar.bottomButton, &bar.thruButton })
            EXPECT_EQ (colourOf (*t, juce::TextButton::buttonOnColourId), juce::Colour (m.toggleOn));

        EXPECT_EQ (colourOf (bar.bottomButton, juce::TextButton::textColourOffId), juce::Colour (m.bottomText));
        EXPECT_EQ (colourOf (bar.stepRecButton, juce::TextButton::textColourOffId), juce::Colour (m.stepRecText));
        EXPECT_EQ (propertyOf (bar.bottomButton, "svgoncolor"), juce::Colour (m.icon).toString());
        EXPECT_EQ (propertyOf (bar.stepRecButton, "svgoncolor"), juce::Colour (m.icon).toString());
    }

    // The Default mode as the bar shows it.
    bar.colorIndex = 1;
    bar.colorMapping();
    EXPECT_EQ (propertyOf (bar.menuButton, "bgcolor"), "ff464b58");
    EXPECT_EQ (colourOf (bar.menuButton, juce::TextButton::buttonColourId), juce::Colour (0xff353943));
    EXPECT_EQ (colourOf (bar.menuButton, juce::TextButton::textColourOnId), juce::Colour (0xff23252c));
}

TEST (MenuPanel, undoAndRedoChangeOnlyWithANewPair)
{
    juce::ValueTree state ("uistate");
    QmPelorin2_MenuPanel bar (state);

    std::pair<bool, bool> states { false, false };
    bar.undoButton.setEnabled (true);
    bar.setUndoRedoStates (states); // unchanged: nothing happens
    EXPECT_TRUE (bar.undoButton.isEnabled());

    states = { true, false };
    bar.setUndoRedoStates (states);
    EXPECT_TRUE (bar.undoButton.isEnabled());
    EXPECT_FALSE (bar.redoButton.isEnabled());

    states = { false, true };
    bar.setUndoRedoStates (states);
    EXPECT_FALSE (bar.undoButton.isEnabled());
    EXPECT_TRUE (bar.redoButton.isEnabled());
}

TEST (MenuPanel, thePresetButtonShowsTheNameAndAnEmptyNameNeverBlanksIt)
{
    juce::ValueTree state ("uistate");
    QmPelorin2_MenuPanel bar (state);
    juce::Value name;

    bar.setPresetNameSrc (name);
    EXPECT_EQ (bar.presetButton.getButtonText(), "Preset");

    name = "Bass 1";
    qmtest::pumpMessages (10);
    EXPECT_EQ (bar.presetButton.getButtonText(), "Bass 1");

    name = juce::String();
    qmtest::pumpMessages (10);
    EXPECT_EQ (bar.presetButton.getButtonText(), "Bass 1");

    juce::Value named ("init*");
    bar.setPresetNameSrc (named);
    EXPECT_EQ (bar.presetButton.getButtonText(), "init*");
}

TEST (MenuPanel, buttonsOutsideAnEditorDoNothing)
{
    juce::ValueTree state ("uistate");
    QmPelorin2_MenuPanel bar (state);

    for (auto* b : { &bar.menuButton, &bar.presetButton, &bar.previousButton, &bar.nextButton, &bar.saveButton,
                     &bar.saveAsButton, &bar.stepRecButton, &bar.bottomButton, &bar.thruButton })
        b->triggerClick();

    qmtest::pumpMessages (20);
    EXPECT_EQ (state.getNumProperties(), 0);
}

TEST (MenuPanel, bottomSwitchResizesTheEditorAndSaveAsksAtTheSaveButton)
{
    EditorRig rig;
    auto& editor = rig.open();

    rig.menuBar().bottomButton.triggerClick();
    qmtest::pumpMessages (10);
    EXPECT_EQ (editor.getHeight(), 441);
    EXPECT_EQ ((int) rig.processor.uiStateTree["bottompanel"], 0);

    rig.menuBar().bottomButton.triggerClick();
    qmtest::pumpMessages (10);
    EXPECT_EQ (editor.getHeight(), 650);

    rig.menuBar().saveButton.triggerClick();
    qmtest::pumpMessages (10);
    juce::CallOutBox* box = nullptr;
    for (auto* child : editor.getChildren())
        if (auto* b = dynamic_cast<juce::CallOutBox*> (child))
            box = b;

    ASSERT_NE (box, nullptr);
    const auto save = editor.getLocalArea (&rig.menuBar().saveButton, rig.menuBar().saveButton.getLocalBounds());
    EXPECT_LT (std::abs (box->getBounds().getCentreX() - save.getCentreX()), box->getWidth() / 2);
    box->dismiss();
    qmtest::pumpMessages (30);
}
} // namespace
