/*
 * Geometry and text helpers that keep no state: callers pass in the box, area or label. The
 * stepper placement works out its bounds and then goes through the general placement, so both set
 * the same label properties.
 */
#include "gui/styles/QmComboStepper.h"

#include "gui/styles/QmStyleFont.h"

namespace QmComboStepper
{
juce::Path arrows (juce::Rectangle<float> b, ArrowShape shape)
{
    const auto at = [&b] (float fx, float fy) { return b.getRelativePoint (fx, fy); };
    // A halfWidth of 0.1 puts the base corners at 0.4 and 0.6 of the width.
    const auto left = 0.5f - shape.halfWidth, right = 0.5f + shape.halfWidth;

    juce::Path p;
    p.addTriangle (at (0.5f, shape.upApex), at (right, 0.45f), at (left, 0.45f));
    p.addTriangle (at (0.5f, shape.downApex), at (right, 0.55f), at (left, 0.55f));
    return p;
}

juce::Font font (const juce::ComboBox& box, const juce::String& typefaceName, float proportion)
{
    const auto height = (float) box.proportionOfHeight (proportion);
    // The point height replaces the plain height given when the font is made.
    return QmStyleFont::height (typefaceName, height).withPointHeight (height);
}

void placeText (juce::Label& label, juce::Rectangle<int> bounds, const juce::Font& font, juce::Justification justification)
{
    label.setBounds (bounds);
    label.setFont (font);
    label.setJustificationType (justification);
    label.setMinimumHorizontalScale (0.1f);
}

void placeStepperText (const juce::ComboBox& box, juce::Label& label, float arrowProportion, const juce::Font& font)
{
    // With width 100 and arrowProportion 0.2 the label is 80 wide and ends at x = 82.
    placeText (label, { 2, 0, box.getWidth() - box.proportionOfWidth (arrowProportion), box.getHeight() }, font,
               juce::Justification::centred);
}
} // namespace QmComboStepper
