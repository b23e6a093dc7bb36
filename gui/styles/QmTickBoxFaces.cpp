/*
 * Paints tick boxes with their captions from a button's bounds, toggle state and colour ids, and
 * keeps nothing between calls. toggleButton leaves its box to the look-and-feel's drawTickBox,
 * while textButton calls tickBox directly; both then place their text through the same caption
 * helper. fitWidthToText paints nothing and resizes the button instead.
 */
#include "gui/styles/QmTickBoxFaces.h"

namespace QmTickBoxFaces
{
namespace
{
constexpr float boxCorner = 2.0f;
constexpr float boxLeft = 4.0f;
constexpr int captionGap = 10;

void caption (juce::Graphics& g, const juce::Button& button, float pointHeight, juce::Rectangle<int> area)
{
    const auto& text = button.getButtonText();

    // The height test is a negated comparison so that NaN is turned away along with zero and
    // negative heights.
    if (text.isEmpty() || area.isEmpty() || ! (pointHeight > 0.0f))
        return;

    g.setColour (button.findColour (juce::ToggleButton::textColourId));
    g.setFont (juce::Font ("Regular", 1.0f, juce::Font::bold).withPointHeight (pointHeight));
    // One line at most: the text may be squeezed to 30 % of its normal width before it is cut
    // short with an ellipsis.
    g.drawFittedText (text, area, juce::Justification::centredLeft, 1, 0.3f);
}
} // namespace

void tickBox (juce::Graphics& g, const juce::Component& component, juce::Rectangle<float> box, bool ticked,
              bool highlighted, const QmIcon& tick)
{
    g.setColour (component.findColour (juce::ToggleButton::tickDisabledColourId));
    g.drawRoundedRectangle (box, boxCorner, highlighted ? 2.3f : 1.0f);

    if (ticked)
        tick.draw (g, box, component.findColour (juce::ToggleButton::tickColourId));
}

void toggleButton (juce::Graphics& g, juce::ToggleButton& button, juce::LookAndFeel& style, float tickSize,
                   float captionPointHeight, bool highlighted, bool down)
{
    const auto bounds = button.getLocalBounds();
    const auto height = (float) bounds.getHeight();

    style.drawTickBox (g, button, boxLeft, (height - tickSize) * 0.5f, tickSize, tickSize, button.getToggleState(),
                       button.isEnabled(), highlighted, down);

    // A caption too narrow for any text ends up empty at its right edge.
    const auto right = (int) (0.98f * (float) bounds.getWidth());
    // With tickSize 20, a button 100 wide gives left = 0 + 20 + 10 = 30 and right = 98. At a width
    // of 25, right is 24 and left is held to 24.
    const auto left = juce::jmin (bounds.getX() + juce::roundToInt (tickSize) + captionGap, right);
    caption (g, button, captionPointHeight * height, bounds.withLeft (left).withRight (right));
}

void fitWidthToText (juce::ToggleButton& button)
{
    // A height of 10 gives a font of min (15, 9) = 9 and a tick of 9.9, so the button becomes the
    // caption's width + 10 + 14.
    const auto fontHeight = juce::jmin (15.0f, 0.9f * (float) button.getHeight());
    const auto tickSize = fontHeight * 1.1f;
    const juce::Font font (fontHeight);

    button.setSize (font.getStringWidth (button.getButtonText()) + juce::roundToInt (tickSize) + 14, button.getHeight());
}

void textButton (juce::Graphics& g, const juce::Button& button, bool highlighted, const QmIcon& tick)
{
    const auto bounds = button.getLocalBounds();
    const auto side = juce::jmin (bounds.getWidth(), bounds.getHeight());
    // The jmax calls keep the size from going negative in a button under two pixels. A 100 x 20
    // button has side 20 and an 18 x 18 box at (1, 1).
    const juce::Rectangle<float> box ((float) bounds.getX() + 1.0f, (float) bounds.getY() + 1.0f,
                                      (float) juce::jmax (0, side - 2), (float) juce::jmax (0, bounds.getHeight() - 2));

    tickBox (g, button, box, button.getToggleState(), highlighted, tick);

    auto rest = bounds.withTrimmedLeft (side);
    // The gap is capped at the width still left. In a 100 x 20 button the rest starts at 20, and
    // the gap of 10 moves it to 30.
    rest = rest.withTrimmedLeft (juce::jmin (rest.getWidth(), (int) (0.5f * (float) bounds.getHeight())));
    caption (g, button, 0.72f * (float) bounds.getHeight(), rest);
}
} // namespace QmTickBoxFaces
