/*
 * Paints a two-way switch wholly in the background step: a caption strip, then two equal halves
 * whose colours swap with the toggle state. The words are drawn there too, so the text step only
 * calls noText.
 */
#include "gui/styles/QmCLAF_Step16SkipModeButton.h"

#include "gui/base/QmReadableColour.h"
#include "gui/styles/QmButtonFaces.h"
#include "gui/styles/QmStyleProps.h"

void QmCLAF_Step16SkipModeButton::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&,
                                                        bool shouldDrawButtonAsHighlighted, bool)
{
    g.fillAll (QmStyleProps (button).colour ("bgcolor", juce::Colour (0xff202020)));

    const auto edge = button.getLocalBounds().toFloat().reduced (1.0f);
    auto inner = edge.reduced (1.0f);
    // Each call cuts its strip off the top of what is left, so their order sets the layout. A
    // button 54 high has 50 inside both insets: 15.5 for the caption, 2 for the gap and 16.25 for
    // each half.
    const auto caption = inner.removeFromTop (0.31f * inner.getHeight());
    inner.removeFromTop (2.0f);
    const auto mode1 = inner.removeFromTop (0.5f * inner.getHeight());
    const auto mode2 = inner;

    const auto on = QmButtonFaces::onColour (button);
    const auto off = QmButtonFaces::offColour (button);
    const auto textOn = button.findColour (juce::TextButton::textColourOnId);
    const auto textOff = button.findColour (juce::TextButton::textColourOffId);
    const auto isOn = button.getToggleState();

    auto font = QmButtonFaces::font ("SemiBold", 0.6f * caption.getHeight());
    const auto ground = QmStyleProps (button).colour ("bgcolor", juce::Colour (0xff202020));
    // The caption lies on the ground, not on a half, so its contrast is worked out against the
    // ground colour.
    g.setColour (QmReadableColour::readableOn (on.darker (0.2f), ground));
    QmButtonFaces::fittedText (g, "Step Skip", font, caption.toNearestInt(), 0.5f);

    // While the toggle is off the upper half has the on colour and the lower one the off colour;
    // toggling swaps them, so one half is lit at a time.
    g.setColour (isOn ? off : on);
    g.fillRect (mode1);
    g.setColour (isOn ? on : off);
    g.fillRect (mode2);

    g.setColour (on.withAlpha (0.5f));
    g.drawRect (mode1, 1.0f);
    g.drawRect (mode2, 1.0f);

    // Each word reads on its own half: the chosen one lit, the other not.
    font = font.withHeight (0.65f * mode1.getHeight());
    // These choices must mirror the fills above, because readableOn needs the colour that is
    // really behind each word. With the toggle off, "Mode1" pairs textOn with the on fill.
    g.setColour (QmReadableColour::readableOn (isOn ? textOff : textOn, isOn ? off : on));
    QmButtonFaces::fittedText (g, "Mode1", font, mode1.toNearestInt(), 0.5f);
    g.setColour (QmReadableColour::readableOn (isOn ? textOn : textOff, isOn ? on : off));
    QmButtonFaces::fittedText (g, "Mode2", font, mode2.toNearestInt(), 0.5f);

    if (shouldDrawButtonAsHighlighted)
        QmButtonFaces::sideMarks (g, edge, textOn);
}

void QmCLAF_Step16SkipModeButton::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool, bool)
{
    QmButtonFaces::noText (g, button);
}
