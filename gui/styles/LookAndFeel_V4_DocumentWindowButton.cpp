/*
 * Paints a round title-bar button in layers: the background, then a disc, then the symbol while
 * the button is highlighted. All sizes derive from the height, and the toggle state chooses
 * between the two stored shapes.
 */
#include "gui/styles/LookAndFeel_V4_DocumentWindowButton.h"

LookAndFeel_V4_DocumentWindowButton::LookAndFeel_V4_DocumentWindowButton (const juce::String& name, juce::Colour c,
                                                                          const juce::Path& normal, const juce::Path& toggled)
    : juce::Button (name), colour (c), normalShape (normal), toggledShape (toggled)
{
}

void LookAndFeel_V4_DocumentWindowButton::paintButton (juce::Graphics& g, bool shouldDrawButtonAsHighlighted,
                                                       bool shouldDrawButtonAsDown)
{
    auto background = juce::Colours::grey;

    // Grey remains when there is no window above or its style is not a LookAndFeel_V4.
    if (auto* window = findParentComponentOfClass<juce::ResizableWindow>())
        if (auto* lf = dynamic_cast<juce::LookAndFeel_V4*> (&window->getLookAndFeel()))
            background = lf->getCurrentColourScheme().getUIColour (juce::LookAndFeel_V4::ColourScheme::widgetBackground);

    g.fillAll (background);

    const auto shade = (! isEnabled() || shouldDrawButtonAsDown) ? colour.withAlpha (0.6f) : colour;
    const auto side = (float) getHeight();
    // At 40 x 30 the square is 30 wide and starts at x 5. The disc is then 16.2 across and the
    // symbol's box 9.
    const auto square = juce::Justification (juce::Justification::centred)
                            .appliedToRectangle (juce::Rectangle<int> (getHeight(), getHeight()), getLocalBounds())
                            .toFloat();

    g.setColour (shade);
    g.fillEllipse (square.reduced (0.23f * side));

    if (! shouldDrawButtonAsHighlighted)
        return;

    const auto& shape = getToggleState() ? toggledShape : normalShape;
    g.setColour (shade.darker (1.5f));
    // The last argument keeps the shape's proportions when it is scaled into the box.
    g.fillPath (shape, shape.getTransformToScaleToFit (square.reduced (0.35f * side), true));
}
