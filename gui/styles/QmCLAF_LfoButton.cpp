/*
 * Paints an option toggle in two passes: the first draws the face and its rounded frame, the
 * second puts an icon chosen by the button's text on top. The toggle state fills the face and also
 * selects the icon's colour, and for "SC" the icon itself.
 */
#include "gui/styles/QmCLAF_LfoButton.h"

#include "gui/icons/QmVorlun4Icons.h"
#include "gui/styles/QmButtonFaces.h"
#include "gui/styles/QmStyleHabits.h"

void QmCLAF_LfoButton::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&,
                                             bool shouldDrawButtonAsHighlighted, bool)
{
    const auto on = QmButtonFaces::onColour (button);

    juce::Path frame;
    frame.addRoundedRectangle (button.getLocalBounds().toFloat().reduced (1.0f), 3.0f);

    // The fill reaches the corners that the rounded frame leaves free.
    g.fillAll (QmButtonFaces::offColour (button));

    if (button.getToggleState())
    {
        g.setColour (on);
        g.fillPath (frame);
    }

    g.setColour (on.withAlpha (0.6f));
    g.strokePath (frame, juce::PathStrokeType (1.0f));

    // A button whose text marks it as inactive doesn't answer the pointer.
    if (shouldDrawButtonAsHighlighted && ! QmStyleHabits::isInactiveByText (button))
    {
        g.setColour (on);
        g.strokePath (frame, juce::PathStrokeType (2.0f));
    }
}

void QmCLAF_LfoButton::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool, bool)
{
    using namespace QmVorlun4Icons;

    // The background pass has no such test, so a disabled button keeps its frame and fill.
    if (! button.isEnabled())
        return;

    const auto& text = button.getButtonText();
    const auto on = button.getToggleState();
    // The inactive name keeps the off colour even while the button is on.
    const auto colour = button.findColour (on && text != QmStyleHabits::inactiveName ? juce::TextButton::textColourOnId
                                                                                     : juce::TextButton::textColourOffId);
    const auto bounds = button.getLocalBounds();
    // A height of 20 takes 4 off the top and bottom, which leaves 12 for the icon at full width.
    const auto v = (int) (0.2f * (float) bounds.getHeight());
    const auto area = juce::Rectangle<int> (bounds.getX(), bounds.getY() + v, bounds.getWidth(),
                                            juce::jmax (0, bounds.getHeight() - 2 * v)).toFloat();

    // The texts are lookup keys: changing a button's text without changing this chain loses its
    // icon. "SC" stands apart because it has one icon for each state.
    const QmIcon* icon = text == "Sync" ? &svgMetronome
                       : text == "Phi"  ? &svgPhi
                       : text == "Exp"  ? &svgExp
                       : text == "Sat"  ? &svgSat
                                        : nullptr;
    if (icon != nullptr)
        icon->draw (g, area, colour);
    else if (text == "SC") // the wide plug, a little smaller
        (on ? svgSc2 : svgSc).draw (g, area.reduced (0.06f * area.getWidth()), colour);
}
