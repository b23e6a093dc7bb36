/*
 * Paints a button from the outside in: ground, dark rim, flat face, then a gradient over that face
 * in the on or off colour. Hover and press do not change the background, and the caption follows
 * in the separate text step.
 */
#include "gui/styles/QmCLAF_SeqModeButton2.h"

#include "gui/styles/QmButtonFaces.h"
#include "gui/styles/QmModeButtonFaces.h"
#include "gui/styles/QmStyleProps.h"

void QmCLAF_SeqModeButton2::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&, bool, bool)
{
    constexpr float modeButton2Corner = 2.0f;
    const auto off = QmButtonFaces::offColour (button);

    g.fillAll (QmStyleProps (button).colour ("bgcolor", juce::Colour (0xff202020)));

    const auto rim = button.getLocalBounds().toFloat().reduced (2.0f);
    g.setColour (off.darker (1.5f));
    g.fillRoundedRectangle (rim, modeButton2Corner);

    const auto face = rim.reduced (1.2f);

    // The two insets take 3.2 from each edge, so a button no more than 6.4 pixels wide or high has
    // no face and stops at the rim.
    if (face.isEmpty())
        return;

    g.setColour (off);
    g.fillRoundedRectangle (face, modeButton2Corner);

    // The gradient ends at 1.3 x the face's height measured from the button's top, a little
    // below the face, so its darkest part never shows.
    const auto c = button.getToggleState() ? QmButtonFaces::onColour (button) : off;
    const auto top = face.getY(), end = 1.3f * face.getHeight();

    // A gradient needs two different ends. They would meet at 3.2 if the face were about 2.46
    // high, and a plain fill takes over then.
    if (end != top)
        g.setGradientFill (juce::ColourGradient::vertical (c.brighter (0.15f), top, c.darker (0.2f), end));
    else
        g.setColour (c);

    g.fillRoundedRectangle (face, modeButton2Corner);
}

void QmCLAF_SeqModeButton2::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool, bool)
{
    QmModeButtonFaces::modeCaption (g, button, 0.5f);
}
