/*
 * Builds the menu bar's buttons and labels and routes their clicks. buttonClicked finds the
 * enclosing editor and hands it the work, except that StepRec also goes through the main panel and
 * Save first asks a question, answered in calloutBoxButtonIsClicked. Undo availability and the
 * preset name come in the other way, from outside. Layout has two steps: resize_guiBounds computes
 * the areas and slots, then resized() places the labels and most buttons in them. colorMapping
 * applies the colours of the current mode.
 */
#include "gui/editor/QmPelorin2_MenuPanel.h"

#include "gui/editor/PluginEditor.h"
#include "gui/editor/QmPelorin2_MainPanel.h"

namespace
{
constexpr int bothSides = juce::Button::ConnectedOnLeft | juce::Button::ConnectedOnRight;

// Per colour mode: the text colour of the plain buttons, and of the two labels.
constexpr std::array<juce::uint32, QmPelorin2_ColorTheme::numModes> buttonTextOff {
    0xffcccccc, 0xffa8a8a8, 0xffb5b5b5, 0xffc5c5c5, 0xff909092, 0xffa8a8a8,
    0xffe9e4cf, 0xffb0b0b0, 0xffa8a8a8, 0xffa8a8a8, 0xffa8a8a8, 0xffc5c5c5
};

// The mode must already be valid, as it indexes the table unchecked. The zeros at 3, 6 and 11 are
// never used: the switch returns theme colours for those modes first.
juce::Colour labelText (const QmPelorin2_ColorTheme& theme, int mode)
{
    switch (mode)
    {
        case 3: return theme.base[3].darker (1.5f);
        case 6: return theme.highlight[6].brighter (0.3f);
        case 11: return theme.base[11].darker (1.5f);
        default: break;
    }

    constexpr std::array<juce::uint32, QmPelorin2_ColorTheme::numModes> fixed {
        0xffcccccc, 0xffbfbfbf, 0xffb8b8b8, 0, 0xff707070, 0xffb3b3b3,
        0, 0xffafafaf, 0xffb3b3b3, 0xffb3b3b3, 0xffb3b3b3, 0
    };
    return juce::Colour (fixed[(size_t) mode]);
}

// Takes up to width from the left of what remains of area (never below nothing).
juce::Rectangle<int> takeLeft (juce::Rectangle<int>& area, int width)
{
    return area.removeFromLeft (juce::jlimit (0, area.getWidth(), width));
}
} // namespace

QmPelorin2_MenuPanel::QmPelorin2_MenuPanel (juce::ValueTree uiStateTree) : uiState (std::move (uiStateTree))
{
    setUpButton (versionButton, "ver " + juce::String (QM_PRODUCT_VERSION), {}, {}, juce::Button::ConnectedOnRight);
    setUpButton (menuButton, "Menu", "menu", "Menu", bothSides);
    setUpButton (presetButton, "Preset", "preset", "Preset", bothSides);
    setUpButton (previousButton, "<", "preset_left", "Preset Change Arrow", bothSides);
    setUpButton (nextButton, ">", "preset_right", "Preset Change Arrow", bothSides);
    setUpButton (saveButton, "Save", "save", "Overwrites the existing preset", bothSides);
    setUpButton (saveAsButton, "Save as", "saveas", "Saves as a new preset", bothSides);
    setUpButton (undoButton, "Undo", "undo", "Undo", bothSides);
    setUpButton (redoButton, "Redo", "redo", "Redo", bothSides);
    setUpButton (bottomButton, "Bottom", {}, "Show/hide bottom panel", bothSides);
    setUpButton (stepRecButton, "StepRec", {}, "Show/hide StepRec panel", bothSides);
    setUpButton (thruButton, "Thru", {}, thruTooltip, juce::Button::ConnectedOnLeft);

    versionButton.setInterceptsMouseClicks (false, false);
    undoButton.setEnabled (false);
    redoButton.setEnabled (false);

    // These flip before their click is reported, so buttonClicked reads the new state.
    for (auto* toggle : { &bottomButton, &stepRecButton, &thruButton })
        toggle->setClickingTogglesState (true);

    const auto stateOf = [this] (const char* key, int fallback)
    { return uiState.getProperty (key, fallback).toString().getIntValue(); };

    // Restored silently, so that building the panel does not count as a click. Without the
    // properties, the bottom pages are on and thru is off.
    bottomButton.setToggleState (stateOf ("bottompanel", 1) == 1, juce::dontSendNotification);
    thruButton.setToggleState (stateOf ("midithru", 0) == 1, juce::dontSendNotification);
    thruButton.setColour (juce::TextButton::textColourOnId, juce::Colour (0xff353535));

    for (auto* label : { &productLabel, &makerLabel })
    {
        addAndMakeVisible (*label);
        label->setLookAndFeel (labelStyle);
        label->setEditable (false);
        label->setJustificationType (juce::Justification::centred);
        label->setColour (juce::Label::backgroundColourId, juce::Colour (0x00000000));
        label->setColour (juce::Label::textColourId, juce::Colour (0xffbbbbbb));
    }

    productLabel.setText (QM_PRODUCT_NAME, juce::dontSendNotification);
    makerLabel.setText ("QM-Plugins", juce::dontSendNotification);
}

QmPelorin2_MenuPanel::~QmPelorin2_MenuPanel()
{
    presetName.removeListener (this);
}

std::array<juce::TextButton*, 12> QmPelorin2_MenuPanel::allButtons() noexcept
{
    return { &versionButton, &menuButton,   &presetButton, &previousButton, &nextButton,    &saveButton,
             &saveAsButton,  &undoButton,   &redoButton,   &bottomButton,   &stepRecButton, &thruButton };
}

// Makes this panel the button's listener, so its clicks arrive in buttonClicked. The colours are
// starting values: colorMapping replaces them, except the on colour of buttons that do not toggle.
void QmPelorin2_MenuPanel::setUpButton (juce::TextButton& button, const juce::String& text, const juce::String& id,
                                        const juce::String& tooltip, int connectedEdges)
{
    addAndMakeVisible (button);
    button.setLookAndFeel (buttonStyle);
    button.setButtonText (text);
    button.setComponentID (id);
    button.setTooltip (tooltip);
    button.setConnectedEdges (connectedEdges);
    button.setColour (juce::TextButton::buttonColourId, theme->base[colorIndex]);
    button.setColour (juce::TextButton::buttonOnColourId, juce::Colour (0xffcccccc));
    button.setColour (juce::TextButton::textColourOffId, juce::Colour (0xffbbbbbb));
    button.setColour (juce::TextButton::textColourOnId, theme->base[colorIndex].darker (1.0f));
    button.addListener (this);
}

Qmpelorin2AudioProcessorEditor* QmPelorin2_MenuPanel::findEditor() const
{
    return findParentComponentOfClass<Qmpelorin2AudioProcessorEditor>();
}

void QmPelorin2_MenuPanel::buttonClicked (juce::Button* button)
{
    auto* editor = findEditor();

    // Until the panel sits inside an editor there is nobody to do the work, so a click does
    // nothing.
    if (editor == nullptr)
        return;

    if (button == &menuButton)
        editor->openPluginMenu (&menuButton);
    else if (button == &presetButton)
        editor->openPresetMenu (&presetButton);
    else if (button == &previousButton)
        editor->presetArrow (0);
    else if (button == &nextButton)
        editor->presetArrow (1);
    else if (button == &saveButton)
        openOverWritePresetWndw();
    else if (button == &saveAsButton)
        editor->menuItemSelected (Qmpelorin2AudioProcessorEditor::saveAsNewPresetCommand);
    else if (button == &undoButton)
        editor->triggerUndoRedo (0);
    else if (button == &redoButton)
        editor->triggerUndoRedo (1);
    else if (button == &bottomButton)
        editor->showHideBottomPanel (bottomButton.getToggleState());
    else if (button == &thruButton)
        editor->midiThruButtonIsClicked (thruButton.getToggleState());
    else if (button == &stepRecButton)
    {
        // The panel is shown or hidden first, then step input follows the same switch state.
        if (auto* mainPanel = findParentComponentOfClass<QmPelorin2_MainPanel>())
            mainPanel->stepRecPanelOpenButtonClicked();

        editor->setStepInputOn (stepRecButton.getToggleState());
    }
}

// Button 0 confirms the overwrite, but what it runs depends on who asked: after Save as it writes
// the pending save, after Save it runs the overwrite command. Button 1 starts a new save in both
// cases, and other ids do nothing.
void QmPelorin2_MenuPanel::calloutBoxButtonIsClicked (int buttonId)
{
    auto* editor = findEditor();

    if (editor == nullptr)
        return;

    if (buttonId == 0 && questionIsForSaveAs)
        editor->writePendingSaveAs();
    else if (buttonId == 0)
        editor->menuItemSelected (Qmpelorin2AudioProcessorEditor::overwritePresetCommand);
    else if (buttonId == 1)
        editor->menuItemSelected (Qmpelorin2AudioProcessorEditor::saveAsNewPresetCommand);
}

void QmPelorin2_MenuPanel::openOverWritePresetWndw()
{
    // Set before the question opens, as the answer is read against it and an earlier Save as
    // question may have left it true.
    questionIsForSaveAs = false;
    QmPelorin2_GuiBase::openOverWritePresetWndw (saveButton);
}

void QmPelorin2_MenuPanel::openSaveAsOverwriteQuestion()
{
    questionIsForSaveAs = true;
    QmPelorin2_GuiBase::openOverWritePresetWndw (saveAsButton);
}

void QmPelorin2_MenuPanel::OpenPresetFolderNotFoundWndw()
{
    openPresetFolderNotFoundWndw (menuButton);
}

// A call that changes nothing returns early, so repeated updates do not touch the buttons. The
// pair is only read.
void QmPelorin2_MenuPanel::setUndoRedoStates (std::pair<bool, bool>& states)
{
    if (states.first == undoEnabled && states.second == redoEnabled)
        return;

    undoEnabled = states.first;
    redoEnabled = states.second;
    undoButton.setEnabled (undoEnabled);
    redoButton.setEnabled (redoEnabled);
}

// Can be called again: the listener is taken off before the value is pointed at a new source.
// Listeners hear only of later changes, so valueChanged is called by hand to show the current name
// at once.
void QmPelorin2_MenuPanel::setPresetNameSrc (const juce::Value& name)
{
    presetName.removeListener (this);
    presetName.referTo (name);
    presetName.addListener (this);
    valueChanged (presetName);
}

void QmPelorin2_MenuPanel::valueChanged (juce::Value& value)
{
    const auto text = value.toString();

    // An empty name leaves the caption as it was, at first "Preset".
    if (text.isNotEmpty())
        presetButton.setButtonText (text);
}

// The synchronous notification acts like a click: before this returns, buttonClicked has the main
// panel detach the step-input panel and switches step input off. If the switch is already off,
// nothing happens.
void QmPelorin2_MenuPanel::stepRecCloseButtonClicked()
{
    stepRecButton.setToggleState (false, juce::sendNotificationSync);
}

void QmPelorin2_MenuPanel::resized()
{
    // Must come first: it computes the areas and slots used below, and places the three toggles
    // itself.
    resize_guiBounds();
    productLabel.setBounds (productArea);
    makerLabel.setBounds (makerArea);

    const std::array<std::pair<juce::TextButton*, int>, 9> placed { {
        { &versionButton, versionSlot }, { &menuButton, menuSlot }, { &presetButton, presetSlot },
        { &previousButton, previousSlot }, { &nextButton, nextSlot }, { &saveButton, saveSlot },
        { &saveAsButton, saveAsSlot }, { &undoButton, undoSlot }, { &redoButton, redoSlot } } };

    // RectangleList skips empty rectangles, so a very narrow bar can have fewer slots than
    // expected; an index past the end gives the button empty bounds.
    for (const auto& [button, slot] : placed)
        button->setBounds (slot < slots.getNumRectangles() ? slots.getRectangle (slot) : juce::Rectangle<int>());
}

// Works from the outside in: the two labels take the ends, the slots run from the left in the
// space between, and the toggles share what remains. In a bar of 1140 x 23, margin is 6, top is 3
// and height is 18; the labels are 165 and 91 wide, gap is 17, and area starts at x = 188 with
// width 838.
void QmPelorin2_MenuPanel::resize_guiBounds()
{
    const auto b = getLocalBounds();
    const int x = b.getX(), y = b.getY(), w = b.getWidth(), h = b.getHeight();

    const int margin = juce::jmax (2, (int) (0.006f * (float) w));
    const int bottom = y + h - 2;
    const int top = juce::jmin (bottom, y + (int) (0.15f * (float) h));
    const int height = bottom - top;

    const int inner = juce::jmax (0, w - 2 * margin);
    const int productWidth = juce::jmin (inner, (int) (0.145f * (float) w));
    const int makerWidth = juce::jmin (inner - productWidth, (int) (0.08f * (float) w));
    productArea = { x + margin, top, productWidth, height };
    makerArea = { x + margin + inner - makerWidth, top, makerWidth, height };

    const int gap = (int) (0.02f * (float) (inner - productWidth - makerWidth));
    juce::Rectangle<int> area (x + margin + productWidth + gap, top,
                               juce::jmax (0, inner - productWidth - makerWidth - 2 * gap), height);

    // The unit for the slot widths is a tenth of the area: 838 gives 83, so an arrow is 23 wide
    // and the fourth slot 244. The ten factors add up to 8.88, which leaves a little over a tenth
    // of the area for the toggles.
    const int v = juce::jmin (area.getWidth(), (int) (0.1f * (float) area.getWidth()));
    const auto times = [v] (float factor) { return (int) ((float) v * factor); };
    const int arrow = times (0.28f), undoWidth = times (0.59f);

    // Widths of the ten slots; the gap slot stays empty.
    const std::array<int, numSlots> widths { v, times (1.28f), times (0.45f), times (2.95f), arrow, arrow,
                                             times (0.63f), times (0.83f), undoWidth, undoWidth };
    slots.clear();

    // Each cut shortens area, so the order of widths is both the order from left to right and that
    // of the indices resized() looks up.
    for (int width : widths)
        slots.addWithoutMerging (takeLeft (area, width));

    // A third of the rest, then half of what is left, makes three about equal toggles: 106 gives
    // 35, and the remaining 71 gives 35 twice with one pixel over. The second width must be worked
    // out after the first cut, or the halves would be too wide.
    const int stepRecWidth = (int) ((float) area.getWidth() * 0.3333f);
    stepRecButton.setBounds (takeLeft (area, stepRecWidth));
    const int toggleWidth = (int) ((float) area.getWidth() * 0.5f);
    bottomButton.setBounds (takeLeft (area, toggleWidth));
    thruButton.setBounds (takeLeft (area, toggleWidth));
}

void QmPelorin2_MenuPanel::colorMapping()
{
    // The main panel sets colorIndex just before calling this. The index is made valid first
    // because mode is used directly on the colour tables.
    const int mode = QmPelorin2_ColorTheme::validMode (colorIndex);
    const auto base = theme->base[mode];
    const auto bgText = base.toString();

    for (auto* button : allButtons())
    {
        button->getProperties().set ("bgcolor", bgText);
        button->setColour (juce::TextButton::buttonColourId, theme->menuButton[mode]);
        button->setColour (juce::TextButton::textColourOnId, base.darker (1.0f));
    }

    for (auto* label : { &productLabel, &makerLabel })
    {
        label->getProperties().set ("bgcolor", bgText);
        label->setColour (juce::Label::textColourId, labelText (*theme, mode));
    }

    // The StepRec and Bottom switches are left out because they get their own off colours below.
    for (auto* button : { &versionButton, &menuButton, &presetButton, &previousButton, &nextButton, &saveButton,
                          &saveAsButton, &undoButton, &redoButton, &thruButton })
        button->setColour (juce::TextButton::textColourOffId, juce::Colour (buttonTextOff[(size_t) mode]));

    const auto toggleOn = mode == 6 ? theme->stepBg[6] : juce::Colour (mode == 11 ? 0xffdddddd : 0xffcccccc);

    for (auto* toggle : { &stepRecButton, &bottomButton, &thruButton })
        toggle->setColour (juce::TextButton::buttonOnColourId, toggleOn);

    const auto green = theme->highlight[6];
    bottomButton.setColour (juce::TextButton::textColourOffId,
                            mode == 6 ? green : juce::Colour (mode == 11 ? 0xffc0c0c0 : 0xffffffff));
    stepRecButton.setColour (juce::TextButton::textColourOffId, mode == 6 ? green : juce::Colour (0xff909090));

    // Lit, the two switches show their icons black on the light tile in every mode: the grey
    // of the darker modes' icons was too faint there.
    const auto iconText = juce::Colour (0xff000000).toString();

    for (auto* toggle : { &bottomButton, &stepRecButton })
        toggle->getProperties().set ("svgoncolor", iconText);

    repaint();
}

void QmPelorin2_MenuPanel::updateCompColor()
{
    // There are no colours to work out here; colorMapping sets them.
    repaint();
}
