#include "gui/styles/QmCLAF_MidiMapButton.h"

#include "gui/styles/QmButtonFaces.h"
#include "gui/styles/QmStyleProps.h"

namespace
{
constexpr float midiMapCorner = 5.0f;
}

void QmCLAF_MidiMapButton::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&,
                                                 bool shouldDrawButtonAsHighlighted, bool)
{
    const auto bounds = button.getLocalBounds().toFloat();
    const auto on = QmButtonFaces::onColour (button);

    g.fillAll (QmButtonFaces::offColour (button));
    g.setColour (on.withAlpha (0.7f));
    g.drawRoundedRectangle (bounds, midiMapCorner, shouldDrawButtonAsHighlighted ? 3.0f : 1.0f);

    if (button.isDown())
    {
        g.setColour (on);
        g.fillRoundedRectangle (bounds, midiMapCorner);
    }
}

void QmCLAF_MidiMapButton::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool, bool)
{
    const QmStyleProps props (button);
    const auto bounds = button.getLocalBounds();

    // A size that is not a number reads 0: no caption at all.
    const auto pointHeight = props.number ("fontsize", 0.75f) * (float) bounds.getHeight();

    if (! (pointHeight > 0.0f))
        return;

    // Inside the rounded outline: clear of its corners at the sides and of its line at the
    // top and bottom, the caption made smaller where it would not fit.
    const auto inside = bounds.reduced (juce::roundToInt (0.6f * midiMapCorner) + 1, 2);
    const auto font = QmButtonFaces::font (props.text ("fontface", "Medium"), 1.0f).withPointHeight (pointHeight);
    g.setColour (QmButtonFaces::pressTextColour (button));
    QmButtonFaces::fittedText (g, button.getButtonText(),
                               QmButtonFaces::shrunkToWidth (font, button.getButtonText(), (float) inside.getWidth()), inside,
                               0.3f);
}
