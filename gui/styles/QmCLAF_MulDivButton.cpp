/*
 * Paints a two-cell switch whose toggle state picks the lit cell: off lights "DIV", on lights
 * "MUL". The background and text passes both take their cells from halves() and read the toggle
 * state themselves, so words and cells line up without any state kept between them. The cells
 * never move; only their colours swap.
 */
#include "gui/styles/QmCLAF_MulDivButton.h"

#include "gui/base/QmReadableColour.h"
#include "gui/styles/QmButtonFaces.h"

namespace
{
// The halves of the switch: "DIV" at the left, "MUL" at the right.
std::pair<juce::Rectangle<int>, juce::Rectangle<int>> halves (const juce::Button& button)
{
    const auto bounds = button.getLocalBounds();
    // Whole-pixel halves: a width of 41 gives two cells of 20, at x 0 and x 20.
    const auto half = juce::jmax (0, bounds.getWidth() / 2);
    const juce::Rectangle<int> divide (bounds.getX(), bounds.getY(), half, bounds.getHeight());
    return { divide, divide.translated (half, 0) };
}
} // namespace

void QmCLAF_MulDivButton::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&,
                                                bool shouldDrawButtonAsHighlighted, bool)
{
    // Two cells like the step actions' above: the chosen word's lit, the other's not.
    const auto [divide, multiply] = halves (button);
    const auto isOn = button.getToggleState();
    g.setColour (QmButtonFaces::offColour (button));
    // The half-pixel inset leaves a gap of one pixel between the cells: at a width of 40 the left
    // one ends at 19.5 and the right one starts at 20.5.
    g.fillRoundedRectangle ((isOn ? divide : multiply).toFloat().reduced (0.5f), 2.0f);
    g.setColour (QmButtonFaces::onColour (button));
    g.fillRoundedRectangle ((isOn ? multiply : divide).toFloat().reduced (0.5f), 2.0f);

    if (! shouldDrawButtonAsHighlighted)
        return;

    g.setColour (QmButtonFaces::onColour (button));
    // The highlight frame goes round the full bounds, over both cells, and so takes in the last
    // column of an odd width as well.
    g.drawRect (button.getLocalBounds(), 1);
}

void QmCLAF_MulDivButton::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool, bool)
{
    const auto [divide, multiply] = halves (button);
    const auto font = QmButtonFaces::font ("Bold", 0.85f * (float) button.getHeight());
    const auto isOn = button.getToggleState();

    // Each text colour is checked against the fill of its own cell, since a colour readable on the
    // lit cell may vanish on the unlit one.
    const auto textOn = QmReadableColour::readableOn (button.findColour (juce::TextButton::textColourOnId),
                                                      QmButtonFaces::onColour (button));
    const auto textOff = QmReadableColour::readableOn (button.findColour (juce::TextButton::textColourOffId),
                                                       QmButtonFaces::offColour (button));

    g.setColour (isOn ? textOff : textOn);
    QmButtonFaces::fittedText (g, "DIV", font, divide, 0.5f);
    g.setColour (isOn ? textOn : textOff);
    QmButtonFaces::fittedText (g, "MUL", font, multiply, 0.5f);
}
