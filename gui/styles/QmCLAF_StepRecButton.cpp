/*
 * Draws the whole button in the background pass: a caption strip at the top, an outlined frame
 * below it and, while the button is on, a message inside the frame. The toggle state also picks
 * the frame's colour. The text pass goes to the shared no-text routine, because the caption is
 * already drawn.
 */
#include "gui/styles/QmCLAF_StepRecButton.h"

#include "gui/base/QmReadableColour.h"
#include "gui/styles/QmButtonFaces.h"
#include "gui/styles/QmStyleProps.h"

namespace
{
// The message keeps its own line breaks: the fitted text breaks there although it is asked
// for one line.
const juce::String waitingMessage ("Waiting\n \nfor\n \nMidi Note");
} // namespace

void QmCLAF_StepRecButton::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&, bool, bool)
{
    const auto outer = button.getLocalBounds().reduced (1);
    // Both heights are cut to whole pixels. An outer height of 50 gives a gap of 17 and a caption
    // 18 high (50 less 32), so the frame starts 18 below the outer top, just where the caption
    // ends.
    const auto captionGap = (int) (0.35f * (float) outer.getHeight());
    const juce::Rectangle<int> frame (outer.getX() + 1, outer.getY() + 1 + captionGap,
                                      juce::jmax (0, outer.getWidth() - 2),
                                      juce::jmax (0, outer.getHeight() - 2 - captionGap));
    const auto captionHeight = juce::jmax (0, outer.getHeight() - (int) (0.65f * (float) outer.getHeight()));
    const auto isOn = button.getToggleState();

    if (! frame.isEmpty())
    {
        g.setColour (isOn ? QmButtonFaces::onColour (button) : QmButtonFaces::offColour (button));
        g.drawRoundedRectangle (frame.toFloat(), 4.0f, 1.0f);
    }

    // The caption lies on the panel behind the button, which the panel gives as "bgcolor".
    const auto ground = QmStyleProps (button).colour ("bgcolor", juce::Colour (0xff202020));
    g.setColour (QmReadableColour::readableOn (QmButtonFaces::toggleTextColour (button), ground));
    const auto captionScale = button.isMouseOver (false) ? 0.85f : 0.5f;
    QmButtonFaces::fittedText (g, button.getButtonText(),
                               QmButtonFaces::font ("Bold", 12.0f).withPointHeight (captionScale * (float) captionHeight),
                               outer.withHeight (captionHeight), 0.3f);

    // The font size is cut to a whole number: a frame 31 high gives 5.425, so 5.
    if (isOn)
        QmButtonFaces::fittedText (g, waitingMessage,
                                   QmButtonFaces::font ("SemiBold", (float) (int) (0.175f * (float) frame.getHeight())),
                                   frame, 0.3f);
}

void QmCLAF_StepRecButton::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool, bool)
{
    QmButtonFaces::noText (g, button);
}
