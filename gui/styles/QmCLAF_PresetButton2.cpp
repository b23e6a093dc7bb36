#include "gui/styles/QmCLAF_PresetButton2.h"

#include "gui/base/QmReadableColour.h"
#include "gui/icons/QmVorlun4Icons.h"
#include "gui/styles/QmButtonFaces.h"
#include "gui/styles/QmStyleProps.h"

namespace
{
// The texts shown as icons, and the band of the height (f x height off the top and off the
// bottom, whole pixels) each icon fills across the full width.
struct IconText
{
    const char* text;
    const QmIcon& icon;
    float band;
};

const IconText iconTexts[] {
    { "<", QmVorlun4Icons::arrowLeftSvgData, 0.25f },
    { ">", QmVorlun4Icons::arrowRightSvgData, 0.25f },
    { "Undo", QmVorlun4Icons::undoSvgData, 0.15f },
    { "Redo", QmVorlun4Icons::redoSvgData, 0.15f },
    { "Menu", QmVorlun4Icons::menuSvgData, 0.25f },
    { "Bottom", QmVorlun4Icons::svgBottom, 0.2f },
    { "StepRec", QmVorlun4Icons::svgStepRec, 0.12f },
};

// The tile's outline, and its ring while the pointer is over it: strokes this wide, centred
// half a pixel in from its edges. A name keeps off the pixels the outline touches.
constexpr float tileOutline = 1.0f, tileRing = 1.4f;
constexpr float tileBorder = 0.5f + tileOutline / 2.0f;

const IconText* iconFor (const juce::String& text)
{
    for (const auto& entry : iconTexts)
        if (text == entry.text)
            return &entry;

    return nullptr;
}
} // namespace

void QmCLAF_PresetButton2::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&,
                                                 bool shouldDrawButtonAsHighlighted, bool)
{
    g.fillAll (QmStyleProps (button).colour ("bgcolor", juce::Colour (0xff202020)));

    // A button joined on both sides reaches a quarter pixel further out on each, so the tiles
    // of the menu bar's strip meet without a seam.
    const auto w = (float) button.getWidth(), h = (float) button.getHeight();
    const auto tile = QmButtonFaces::edgeAwareOutline (button,
                                                       button.isConnectedOnLeft() && button.isConnectedOnRight()
                                                           ? juce::Rectangle<float> (0.25f, 0.5f, w - 0.5f, h - 1.0f)
                                                           : juce::Rectangle<float> (0.5f, 0.5f, w - 1.0f, h - 1.0f),
                                                       4.0f);
    if (tile.isEmpty())
        return;

    const auto base = QmButtonFaces::tileColour (button, QmButtonFaces::offColour (button));
    g.setColour (base);
    g.fillPath (tile);
    g.setColour (base.darker (1.8f));
    g.strokePath (tile, juce::PathStrokeType (tileOutline));

    if (button.isEnabled() && shouldDrawButtonAsHighlighted)
        QmButtonFaces::highlightedTile (g, button, tile, tileRing);
}

void QmCLAF_PresetButton2::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool, bool)
{
    const auto bounds = button.getLocalBounds();
    const auto toggled = button.getToggleState();

    auto colour = button.findColour (toggled || button.isDown() ? juce::TextButton::textColourOnId
                                                                : juce::TextButton::textColourOffId)
                      .withAlpha (button.isEnabled() ? 1.0f : 0.3f);

    // The toggled colour carries its own alpha: a toggled button does not fade when disabled.
    if (toggled)
        colour = QmStyleProps (button).colour ("svgoncolor", juce::Colour (0xff616263));

    // An enabled button's caption or icon reads on its tile.
    if (button.isEnabled())
        colour = QmReadableColour::readableOn (colour, QmButtonFaces::tileColour (button, QmButtonFaces::offColour (button)));

    if (const auto* entry = iconFor (button.getButtonText()))
    {
        const auto k = (int) (entry->band * (float) bounds.getHeight());
        const juce::Rectangle<int> band (bounds.getX(), bounds.getY() + k, bounds.getWidth(),
                                         juce::jmax (0, bounds.getHeight() - 2 * k));
        entry->icon.draw (g, band.toFloat(), colour);
        return;
    }

    // A name's marks (a Thai tone mark, the lowest Hebrew points) keep off the tile's outline.
    g.setColour (colour);
    QmButtonFaces::fittedText (g, button.getButtonText(),
                               QmButtonFaces::font ("Medium", 1.0f).withPointHeight (0.75f * (float) bounds.getHeight()),
                               bounds, 0.3f, { &button, tileBorder });
}
