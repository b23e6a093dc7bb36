/*
 * Paints the ground and boxes of the sequencer frame from a geometry and a colour set handed in
 * together by setShapes. It computes no layout itself and takes no clicks, so the boxes must be
 * given in this component's own coordinates.
 */
#include "gui/seq/SeqFrameBackground.h"

SeqFrameBackground::SeqFrameBackground()
{
    // Opaque is a promise to cover every pixel; paint keeps it by filling the whole area with the
    // section colour first.
    setOpaque (true);
    setInterceptsMouseClicks (false, false);
    setBufferedToImage (true);
}

void SeqFrameBackground::setShapes (const Geometry& g, const Colours& c)
{
    geometry = g;
    colours = c;
    // The cached image is reused until a repaint, so without this call new shapes or colours would
    // not show.
    repaint();
}

juce::Colour SeqFrameBackground::sideBoxOutline (const Colours& c)
{
    // Modes without a case of their own get black, here and in mainBoxOutline.
    switch (c.mode)
    {
        case 2: return c.frame.darker (0.5f);
        case 4: return juce::Colour (0xff101012);
        default: return juce::Colours::black;
    }
}

juce::Colour SeqFrameBackground::mainBoxOutline (const Colours& c)
{
    switch (c.mode)
    {
        case 2: return c.editor.darker (1.5f);
        case 4: return juce::Colour (0xff101012);
        case 6: return c.frame.darker (0.2f);
        case 7:
        case 11: return c.frame;
        default: return juce::Colours::black;
    }
}

void SeqFrameBackground::paint (juce::Graphics& g)
{
    if (getWidth() <= 0)
        return;

    const auto& b = geometry;
    g.fillAll (colours.section);

    g.setColour (colours.frame);
    g.fillRoundedRectangle (b.leftBox, 4.0f);
    g.fillRoundedRectangle (b.clockBox, 4.0f);
    g.setColour (sideBoxOutline (colours));
    g.drawRoundedRectangle (b.leftBox, 4.0f, 1.3f);
    g.drawRoundedRectangle (b.clockBox, 4.0f, 1.3f);

    g.setColour (colours.editor);
    g.fillRoundedRectangle (b.mainBox, 8.0f);
    g.setColour (mainBoxOutline (colours));
    g.drawRoundedRectangle (b.mainBox, 3.0f, 1.4f);

    // The page strip is one box, rounded only at its outer corners.
    const auto pages = b.iconSelBox.getUnion (b.pageBox);
    juce::Path strip;
    strip.addRoundedRectangle (pages.getX(), pages.getY(), pages.getWidth(), pages.getHeight(), 4.0f, 4.0f, true,
                               true, true, true);
    g.setColour (colours.frame);
    g.fillRoundedRectangle (b.modeSelBox, 4.0f);
    g.fillPath (strip);

    // The divider stands 9.3 % of the page box's width right of the selector's left edge, 93
    // pixels for a width of 1000, and spans the middle 80 % of the strip's height.
    const float sx = b.iconSelBox.getX() + 0.093f * b.pageBox.getWidth();
    g.setColour (juce::Colours::white.withAlpha (0.35f));
    g.drawLine (sx, b.strip.getY() + 0.1f * b.strip.getHeight(), sx, b.strip.getY() + 0.9f * b.strip.getHeight(),
                0.5f);

    g.setColour (juce::Colours::black);
    g.drawRoundedRectangle (b.modeSelBox, 4.0f, 1.0f);
    // The right edge is rounded down to a whole pixel, 812.7 to 812; top and height come from the
    // strip, not from the filled boxes.
    const float right = std::floor (b.pageBox.getRight());
    g.drawRoundedRectangle ({ b.iconSelBox.getX(), b.strip.getY(), right - b.iconSelBox.getX(), b.strip.getHeight() },
                            4.0f, 1.0f);
}
