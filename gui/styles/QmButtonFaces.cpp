/*
 * Shared drawing and colour helpers for button styles. They keep no state: colours come from the
 * button's own TextButton colour IDs, and the variants differ in whether the toggle, the press or
 * the mouse position selects them. The geometry helpers return areas or outlines that a caller
 * fills or strokes, and moveArrowsText combines such an area with a hover colour to draw an icon.
 */
#include "gui/styles/QmButtonFaces.h"

#include "gui/styles/QmTextInk.h"

#include "gui/icons/QmVorlun4Icons.h"
#include "gui/styles/QmStyleProps.h"

namespace QmButtonFaces
{
namespace
{
constexpr juce::uint32 greyFrameColour = 0xffaaaaaa;
constexpr float sideMarkThickness = 1.5f;
} // namespace

juce::Colour offColour (const juce::Button& button)
{
    return button.findColour (juce::TextButton::buttonColourId);
}

juce::Colour onColour (const juce::Button& button)
{
    return button.findColour (juce::TextButton::buttonOnColourId);
}

juce::Colour toggleTextColour (const juce::Button& button)
{
    return button.findColour (button.getToggleState() ? juce::TextButton::textColourOnId
                                                      : juce::TextButton::textColourOffId);
}

juce::Colour pressTextColour (const juce::Button& button)
{
    // This follows the held press and not the toggle state, so the colour goes back on release
    // even for a button that stays on.
    return button.findColour (button.isDown() ? juce::TextButton::textColourOnId
                                              : juce::TextButton::textColourOffId);
}

void flatBackground (juce::Graphics& g, const juce::Button& button)
{
    g.fillAll (offColour (button));
}

void framedFlatBackground (juce::Graphics& g, const juce::Button& button, bool highlighted, int frameColourId)
{
    flatBackground (g, button);

    if (highlighted)
    {
        g.setColour (button.findColour (frameColourId));
        g.drawRect (button.getLocalBounds(), 1);
    }
}

void noText (juce::Graphics&, const juce::Button&)
{
}

juce::Rectangle<float> insetArea (juce::Rectangle<float> bounds, float fraction)
{
    // The inset is at least 1: a height of 20 with a fraction of 0.02 asks for 0.4 and gets 1.
    return bounds.reduced (juce::jmax (1.0f, fraction * bounds.getHeight()));
}

juce::Rectangle<float> reducedIconArea (const juce::Button& button)
{
    const auto area = button.getLocalBounds().toFloat().reduced (1.0f);
    const QmStyleProps props (button);

    if (! props.has ("reduce"))
        return area;

    // The fraction applies to the height after the first pixel is taken off: a button 22 high
    // leaves 20, and a property of 0.1 takes 2 more from each side, which leaves 16.
    return area.reduced (props.number ("reduce", 0.0f) * area.getHeight());
}

void greyFrame (juce::Graphics& g, juce::Rectangle<float> bounds)
{
    g.setColour (juce::Colour (greyFrameColour));
    g.drawRect (bounds, 1.0f);
}

void sideMarks (juce::Graphics& g, juce::Rectangle<float> area, juce::Colour colour)
{
    if (area.isEmpty())
        return;

    g.setColour (colour);
    // A line is centred on its coordinates, so half of its thickness falls outside the area on
    // either side.
    g.drawLine (area.getX(), area.getY(), area.getX(), area.getBottom(), sideMarkThickness);
    g.drawLine (area.getRight(), area.getY(), area.getRight(), area.getBottom(), sideMarkThickness);
}

juce::Font font (const juce::String& typefaceName, float height)
{
    return juce::Font (typefaceName, height, juce::Font::bold);
}

void fittedText (juce::Graphics& g, const juce::String& text, const juce::Font& f, juce::Rectangle<int> area,
                 float minimumScale, QmTextInk::FieldBorder border)
{
    // Returning before setFont leaves the font of the graphics context untouched when there is
    // nothing to draw.
    if (text.isEmpty() || area.isEmpty())
        return;

    g.setFont (f);
    QmTextInk::drawName (g, text, area, juce::Justification::centred, minimumScale, border);
}

juce::Path edgeAwareOutline (const juce::Button& button, float cornerRadius)
{
    // Half a pixel of inset puts a one-pixel stroke exactly on the border pixels: a width of 40
    // gives edges at 0.5 and 39.5.
    return edgeAwareOutline (button, { 0.5f, 0.5f, (float) button.getWidth() - 1.0f, (float) button.getHeight() - 1.0f },
                             cornerRadius);
}

juce::Path edgeAwareOutline (const juce::Button& button, juce::Rectangle<float> box, float cornerRadius)
{
    juce::Path outline;

    // Written as a negated test so that a NaN size also gives the empty path, which a plain check
    // for <= 0 would let through.
    if (! (box.getWidth() > 0.0f && box.getHeight() > 0.0f))
        return outline;

    const auto left = button.isConnectedOnLeft(), right = button.isConnectedOnRight();
    const auto top = button.isConnectedOnTop(), bottom = button.isConnectedOnBottom();

    // The flags go top left, top right, bottom left, bottom right. A corner is round only if
    // neither of its sides is joined: a button connected on the right and at the bottom keeps just
    // its top left corner round.
    outline.addRoundedRectangle (box.getX(), box.getY(), box.getWidth(), box.getHeight(), cornerRadius, cornerRadius,
                                 ! (left || top), ! (right || top), ! (left || bottom), ! (right || bottom));
    return outline;
}

juce::Rectangle<int> integerInsetArea (juce::Rectangle<int> bounds, float fraction)
{
    // Unlike insetArea this has no minimum: a height of 18 with a fraction of 0.05 gives 0.9, cut
    // to no inset.
    return bounds.reduced ((int) (fraction * (float) bounds.getHeight()));
}

juce::Font shrunkToWidth (const juce::Font& font, const juce::String& text, float width)
{
    const auto natural = font.getStringWidthFloat (text);

    // The font only ever shrinks. Empty text or a width of 0 returns it unchanged, which also
    // keeps the division below from a zero divisor.
    if (natural <= width || natural <= 0.0f || width <= 0.0f)
        return font;

    // Text 80 wide at height 16 that has to fit 60 gets height 12.
    return font.withHeight (font.getHeight() * width / natural);
}

juce::Colour captionColour (const juce::Button& button, bool on, float overLift)
{
    // The on state wins over hovering, so overLift affects only a caption that is off.
    if (on)
        return button.findColour (juce::TextButton::textColourOnId);

    const auto off = button.findColour (juce::TextButton::textColourOffId);
    return button.isMouseOver (false) ? off.brighter (overLift) : off;
}

juce::Colour tileColour (const juce::Button& button, juce::Colour offFill)
{
    // An off tile uses the caller's fill even when the button is disabled. Only the on colour is
    // darkened for that.
    if (! button.getToggleState())
        return offFill;

    return button.isEnabled() ? onColour (button) : onColour (button).darker (0.38f);
}

void highlightedTile (juce::Graphics& g, const juce::Button& button, const juce::Path& tile, float ringWidth)
{
    g.setColour (button.getToggleState() ? onColour (button).darker (0.2f) : offColour (button).darker (0.55f));
    g.fillPath (tile);
    g.setColour (onColour (button));
    // The ring is stroked after the fill and centred on the outline, so half of ringWidth lies
    // outside the tile and needs room there.
    g.strokePath (tile, juce::PathStrokeType (ringWidth));
}

juce::Colour overTextColour (const juce::Button& button)
{
    // False leaves child components out, so only the mouse over the button itself counts.
    return button.findColour (button.isMouseOver (false) ? juce::TextButton::textColourOnId
                                                         : juce::TextButton::textColourOffId);
}

void moveArrowsText (juce::Graphics& g, const juce::Button& button)
{
    QmVorlun4Icons::ddArrowSvgData.draw (g, button.getLocalBounds().toFloat().reduced (1.0f), overTextColour (button));
}
} // namespace QmButtonFaces
