/*
 * Draws the layers of the mode, direction and scale editor buttons. Each background function
 * paints its ground first, then shapes one outline from the button's joined edges and strokes or
 * fills that same path for each later layer, so the layers line up. An empty outline or a disabled
 * button ends the painting early. The text functions choose between an icon and a fitted caption,
 * and take their colours and sizes from the button on each call, as nothing is kept between
 * paints.
 */
#include "gui/styles/QmModeButtonFaces.h"

#include "gui/icons/QmVorlun4Icons.h"
#include "gui/styles/QmButtonFaces.h"
#include "gui/styles/QmStyleProps.h"

namespace QmModeButtonFaces
{
namespace
{
constexpr float directionCorner = 4.0f;
constexpr float plateCorner = 2.0f;
constexpr float plateRim = 0.8f;

// Counts a held button as on, so a plate lights up at the press, before any toggle has happened.
bool isPressedOrToggled (const juce::Button& button)
{
    return button.getToggleState() || button.isDown();
}
} // namespace

void modeCaption (juce::Graphics& g, const juce::Button& button, float heightFactor)
{
    g.setColour (QmButtonFaces::captionColour (button, button.getToggleState(), 0.3f));
    QmButtonFaces::fittedText (g, button.getButtonText(),
                               QmButtonFaces::font ("SemiBold", heightFactor * (float) button.getHeight()),
                               button.getLocalBounds(), 0.3f);
}

void directionBackground (juce::Graphics& g, const juce::Button& button, bool on, bool highlighted)
{
    const auto onColour = QmButtonFaces::onColour (button);

    g.fillAll (QmButtonFaces::offColour (button));

    auto outline = QmButtonFaces::edgeAwareOutline (button, directionCorner);

    // Without an outline there is nothing to fill or trace, and the ground already painted stays
    // as the whole face.
    if (outline.isEmpty())
        return;

    // Returning here also keeps the highlight ring off a disabled button, whatever highlighted
    // says.
    if (! button.isEnabled())
    {
        g.setColour (onColour.darker (0.7f));
        g.strokePath (outline, juce::PathStrokeType (1.0f));
        return;
    }

    if (on)
    {
        g.setColour (onColour);
        g.fillPath (outline);
    }
    else
    {
        g.setColour (onColour.withAlpha (0.2f));
        g.strokePath (outline, juce::PathStrokeType (1.0f));
    }

    if (highlighted)
    {
        const auto centre = outline.getBounds().getCentre();
        // Scaled about its own centre so that the ring stays concentric: an outline 100 wide
        // becomes 93, leaving 3.5 on each side. This changes the path in place, so it has to
        // follow the fill and trace above.
        outline.applyTransform (juce::AffineTransform::scale (0.93f, 0.93f, centre.x, centre.y));
        g.setColour (onColour.brighter (0.1f));
        g.strokePath (outline, juce::PathStrokeType (1.5f));
    }
}

void directionText (juce::Graphics& g, const juce::Button& button, bool on)
{
    const auto colour = QmButtonFaces::captionColour (button, on, 0.3f);
    const auto& text = button.getButtonText();

    if (text == ">" || text == "<")
    {
        const auto& arrow = text == ">" ? QmVorlun4Icons::arrowRightSvgData : QmVorlun4Icons::arrowLeftSvgData;
        arrow.draw (g, QmButtonFaces::integerInsetArea (button.getLocalBounds(), 0.31f).toFloat(), colour);
        return;
    }

    // A factor that is not a number reads 0: no caption at all.
    const auto height = QmStyleProps (button).number ("fontsizefactor", 0.6f) * (float) button.getHeight();

    // Written as a negated comparison so that zero, negative and NaN heights all stop here. With
    // the default factor a button 30 high gets a caption 18 high.
    if (! (height > 0.0f))
        return;

    g.setColour (colour);
    QmButtonFaces::fittedText (g, text, QmButtonFaces::font ("SemiBold", height), button.getLocalBounds(), 0.3f);
}

void plateBackground (juce::Graphics& g, const juce::Button& button, bool withLayer, float hoverRing, bool highlighted)
{
    const QmStyleProps props (button);

    g.fillAll (props.colour ("bgcolor", juce::Colours::black));

    // The default is white at zero alpha, so a button without the property keeps its plain ground.
    if (withLayer)
        g.fillAll (props.colour ("bglayercolor", juce::Colour (0x00ffffff)));

    const auto outline = QmButtonFaces::edgeAwareOutline (button, plateCorner);

    if (outline.isEmpty())
        return;

    // Without the property the rim is transparent black. Darkening leaves alpha alone, so such a
    // button shows no rim when disabled either.
    const auto rim = props.colour ("outlinecolor", juce::Colour());

    if (! button.isEnabled())
    {
        g.setColour (rim.darker (0.3f));
        g.strokePath (outline, juce::PathStrokeType (plateRim));
        return;
    }

    g.setColour (isPressedOrToggled (button) ? QmButtonFaces::onColour (button) : QmButtonFaces::offColour (button));
    g.fillPath (outline);
    // The rim goes on after the fill because a stroke straddles its path: filling later would
    // cover the inner half. The hover ring comes last, over both.
    g.setColour (rim);
    g.strokePath (outline, juce::PathStrokeType (plateRim));

    if (highlighted)
    {
        g.setColour (QmButtonFaces::onColour (button).brighter (0.1f));
        g.strokePath (outline, juce::PathStrokeType (hoverRing));
    }
}

void plateText (juce::Graphics& g, const juce::Button& button, bool withIcons)
{
    if (! button.isEnabled())
        return;

    const QmStyleProps props (button);
    const auto colour = button.findColour (isPressedOrToggled (button) ? juce::TextButton::textColourOnId
                                                                       : juce::TextButton::textColourOffId);
    const auto area = QmButtonFaces::integerInsetArea (button.getLocalBounds(), 0.08f);
    const auto& text = button.getButtonText();

    // Once this branch is taken no caption is drawn: with "svgflag" 1, a text other than the three
    // known ones leaves the tile blank. Without the flag, "Menu" is drawn as a caption.
    if (withIcons && (text == ">" || text == "<" || props.integer ("svgflag", 0) == 1))
    {
        const QmIcon* icon = text == ">"      ? &QmVorlun4Icons::arrowRightSvgData
                           : text == "<"      ? &QmVorlun4Icons::arrowLeftSvgData
                           : text == "Menu"   ? &QmVorlun4Icons::menuSvgData
                                              : nullptr;
        if (icon != nullptr)
        {
            const auto a = area.toFloat();
            // A quarter comes off each side, so an area of 40 x 20 leaves 20 x 10 for the icon.
            icon->draw (g, a.reduced (0.25f * a.getWidth(), 0.25f * a.getHeight()), colour);
        }

        return;
    }

    // A size that is not a number reads 0: no caption at all.
    const auto height = props.number ("fontsize", 0.65f) * (float) area.getHeight();

    if (! (height > 0.0f))
        return;

    g.setColour (colour);
    QmButtonFaces::fittedText (g, text, QmButtonFaces::font ("Medium", height), area, 0.3f);
}
} // namespace QmModeButtonFaces
