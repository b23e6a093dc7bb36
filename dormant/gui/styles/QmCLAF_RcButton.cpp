/*
 * Paints a whole key, caption included, in the background pass, from the dark rim inwards; the
 * text pass is left empty so that the caption is not drawn twice.
 */
#include "dormant/gui/styles/QmCLAF_RcButton.h"

#include "gui/styles/QmButtonFaces.h"
#include "gui/styles/QmStyleFont.h"

float QmCLAF_RcButton::rimInset (float height)
{
    // The floor of one pixel takes over below a height of 12.5: height 10 gives 0.8 and so 1,
    // height 25 gives 2.
    const auto d = 0.08f * height;
    return d > 1.0f ? d : 1.0f;
}

void QmCLAF_RcButton::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&,
                                            bool highlighted, bool)
{
    const auto r = button.getLocalBounds().toFloat();
    const auto inner = r.reduced (rimInset (r.getHeight()));

    g.setColour (juce::Colour (0xff050505));
    g.fillRoundedRectangle (r, 4.0f);

    const auto c = button.findColour (button.isDown() ? juce::TextButton::buttonOnColourId
                                                      : juce::TextButton::buttonColourId);
    g.setColour (c.brighter (0.1f));
    g.fillRoundedRectangle (inner, 4.0f);
    // The light edge left along the top and the left.
    g.setColour (c);
    // Starts one pixel further in but ends on the same right and bottom edges, so the brighter
    // fill beneath stays visible at top and left; jmax keeps tiny keys from getting a negative
    // size.
    g.fillRoundedRectangle ({ inner.getX() + 1.0f, inner.getY() + 1.0f, juce::jmax (0.0f, inner.getWidth() - 1.0f),
                              juce::jmax (0.0f, inner.getHeight() - 1.0f) },
                            4.0f);

    // The half-transparent layer goes on before the caption, which therefore keeps its full
    // colour.
    if (highlighted)
    {
        g.setColour (c.brighter (0.35f).withAlpha (0.5f));
        g.fillRoundedRectangle (inner, 4.0f);
    }

    const auto textArea = inner.reduced (0.08f * inner.getHeight()).toNearestInt();
    g.setColour (QmButtonFaces::pressTextColour (button));
    g.setFont (QmStyleFont::points ("Bold", 0.83f * (float) textArea.getHeight()));
    g.drawFittedText (button.getButtonText(), textArea, juce::Justification::centred, 1, 0.3f);
}

void QmCLAF_RcButton::drawButtonText (juce::Graphics&, juce::TextButton&, bool, bool) {}
