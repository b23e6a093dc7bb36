/*
 * Paints the page switch as a tile on a ground of the off colour, then its caption. The ground is
 * filled first across the whole button, so the parts outside the tile's outline are covered too.
 */
#include "gui/styles/QmCLAF_PageButton.h"

#include "gui/styles/QmButtonFaces.h"

void QmCLAF_PageButton::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&,
                                              bool shouldDrawButtonAsHighlighted, bool)
{
    const auto off = QmButtonFaces::offColour (button);

    g.fillAll (off);

    const auto tile = QmButtonFaces::edgeAwareOutline (button, 4.0f);

    // Without an outline there is nothing to fill or highlight, and the ground alone remains.
    if (tile.isEmpty())
        return;

    // The off colour is darkened here because the ground already has it; an unlit tile in the same
    // shade would not stand out.
    g.setColour (QmButtonFaces::tileColour (button, off.darker (1.2f)));
    g.fillPath (tile);

    if (button.isEnabled() && shouldDrawButtonAsHighlighted)
        QmButtonFaces::highlightedTile (g, button, tile, 1.0f);
}

void QmCLAF_PageButton::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool, bool)
{
    // A disabled button is passed on as not toggled, whatever its state.
    g.setColour (QmButtonFaces::captionColour (button, button.getToggleState() && button.isEnabled(), 0.3f));
    QmButtonFaces::fittedText (g, button.getButtonText(), QmButtonFaces::font ("SemiBold", 0.85f * (float) button.getHeight()),
                               button.getLocalBounds(), 0.3f);
}
