/*
 * Pairs a numbered toggle button with a drag handle below it to stand for one modulation unit. The
 * owning page sets the lit state from outside, and a drag start reported for the button is
 * forwarded to the handle.
 */
#include "dormant/gui/modulation/QmModUnitSelPanel.h"

// The unit is limited before it indexes the colours, so 7 becomes unit 3. The handle limits the
// argument itself and so does not depend on unitIndex being initialised first.
QmModUnitSelPanel::QmModUnitSelPanel (const juce::String& name, int unit)
    : unitIndex (juce::jlimit (0, 3, unit)), handle (name, theme->modUnitColour[juce::jlimit (0, 3, unit)])
{
    setName (name);
    const auto unitColour = theme->modUnitColour[unitIndex];
    const auto panel = theme->panelBg[colorIndex];

    button.dragMode = 0;
    button.setButtonText (juce::String (unitIndex + 1));
    button.setClickingTogglesState (true);
    button.setConnectedEdges (juce::Button::ConnectedOnTop | juce::Button::ConnectedOnBottom);
    button.setTooltip ("Modulation Unit Select Button:  Selects the modulation unit to edit");
    button.setLookAndFeel (&buttonStyle.get());
    button.onClick = [] {};
    setButtonColours (button, panel, unitColour, unitColour, panel);
    addAndMakeVisible (button);

    handle.setTooltip ("You can drag and drop this to the target parameter's small circle to make a modulation assignment");
    handle.addMouseListener (this, false);
    addAndMakeVisible (handle);
}

QmModUnitSelPanel::~QmModUnitSelPanel()
{
    handle.removeMouseListener (this);
    // JUCE expects no component to be using a LookAndFeel when it is deleted, so the button lets
    // go here.
    button.setLookAndFeel (nullptr);
}

void QmModUnitSelPanel::setButtonStateWithoutNotif (bool on)
{
    button.setToggleState (on, juce::dontSendNotification);
}

void QmModUnitSelPanel::modSelButtonIsDragStart (int, const juce::MouseEvent& e)
{
    handle.mouseDrag (e);
}

void QmModUnitSelPanel::resized()
{
    const auto r = getLocalBounds();
    const int x = r.getX() + 1, w = juce::jmax (0, r.getWidth() - 2);
    const int buttonTop = r.getY() + 1;
    // For a height of 102 the button spans 1 to 55 and the handle 57 to 101.
    const int buttonHeight = juce::jmax (0, (int) (0.54 * r.getHeight()) - buttonTop);
    button.setBounds (x, buttonTop, w, buttonHeight);

    const int handleTop = buttonTop + buttonHeight + 2;
    handle.setBounds (x, handleTop, w, juce::jmax (0, r.getY() + r.getHeight() - 1 - handleTop));
}
