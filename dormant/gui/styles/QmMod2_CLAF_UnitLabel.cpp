/*
 * Paints a label as a filled panel with black text. The background goes on first and stays visible
 * in the cut-off corner; the panel is then built from two triangles, and the text is fitted into
 * the smaller box from textArea.
 */
#include "dormant/gui/styles/QmMod2_CLAF_UnitLabel.h"

#include "gui/styles/QmStyleFont.h"

juce::Rectangle<int> QmMod2_CLAF_UnitLabel::textArea (juce::Rectangle<int> bounds)
{
    auto r = bounds;
    // The strip is cut to whole pixels: a width of 100 loses 6, a width of 16 loses none.
    r.removeFromLeft (juce::jmin (r.getWidth(), (int) (0.06f * (float) r.getWidth())));
    r.removeFromBottom (juce::jmin (r.getHeight(), 1));
    return r;
}

void QmMod2_CLAF_UnitLabel::drawLabel (juce::Graphics& g, juce::Label& label)
{
    g.fillAll (label.findColour (juce::Label::backgroundColourId));

    const auto r = label.getLocalBounds().toFloat();
    const auto x = r.getX(), y = r.getY(), w = r.getWidth(), h = r.getHeight();

    // The lower-left half rounded at its corner, the upper-right half square: together the
    // whole label with one round corner.
    juce::Path lowerLeft;
    // The path is left open with a single bend at the lower left, so that is the one corner that
    // gets rounded. Filling closes it along the diagonal.
    lowerLeft.startNewSubPath (x, y);
    lowerLeft.lineTo (x, y + h);
    lowerLeft.lineTo (x + w, y + h);
    juce::Path panel = lowerLeft.createPathWithRoundedCorners (20.0f);
    // Starts a second triangle on the same diagonal, so the two halves meet without overlapping.
    panel.startNewSubPath (x + w, y + h);
    panel.lineTo (x + w, y);
    panel.lineTo (x, y);
    panel.closeSubPath();

    g.setColour (label.findColour (juce::Label::textColourId));
    g.fillPath (panel);

    const auto area = textArea (label.getLocalBounds());
    g.setColour (juce::Colours::black);
    g.setFont (QmStyleFont::height ("Bold", 0.81f * (float) area.getHeight()));
    g.drawFittedText (label.getText(), area, juce::Justification::centred, 1, 0.5f);
}
