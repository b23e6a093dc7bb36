/*
 * Paints plain toggle buttons and, separately, the labels of toolbar items. The two overrides with
 * empty bodies suppress the button caption and the toolbar's own background. The label painter
 * rebuilds the member arrowPath on each call, so the path describes the last label painted and not
 * a particular item.
 */
#include "dormant/gui/styles/QmCLAF_ToolbarButton.h"

#include "gui/styles/QmStyleFont.h"

void QmCLAF_ToolbarButton::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&, bool,
                                                 bool)
{
    g.fillAll (juce::Colour (0xff121212));
    g.setColour (button.findColour (button.getToggleState() ? juce::TextButton::buttonOnColourId
                                                            : juce::TextButton::buttonColourId));
    // Pulled in by one pixel at left and right, so the dark ground shows there as thin strips
    // between neighbours.
    g.fillRect (button.getLocalBounds().toFloat().reduced (1.0f, 0.0f));
}

void QmCLAF_ToolbarButton::drawButtonText (juce::Graphics&, juce::TextButton&, bool, bool) {}

void QmCLAF_ToolbarButton::paintToolbarBackground (juce::Graphics&, int, int, juce::Toolbar&) {}

void QmCLAF_ToolbarButton::paintToolbarButtonLabel (juce::Graphics& g, int x, int y, int width, int height,
                                                    const juce::String& text, juce::ToolbarItemComponent& item)
{
    const auto base = item.findColour (juce::Toolbar::backgroundColourId);
    const bool hover = item.isMouseOverOrDragging();

    g.fillAll (base.darker (0.9f));

    const auto box = item.getLocalBounds().toFloat().reduced (1.5f, 0.0f);
    g.setColour (hover ? base.darker (0.55f) : base);
    g.fillRoundedRectangle (box, 2.0f);
    g.setColour (base.brighter (0.5f));
    g.drawRoundedRectangle (box, 2.0f, 1.0f);

    const auto textColour = base.brighter (3.8f);
    g.setColour (textColour);
    g.setFont (QmStyleFont::points ("SemiBold", 0.53f * (float) item.getHeight()));
    // The text keeps 2 pixels free at each side; at a width of 4 or less nothing is left and it is
    // skipped.
    if (width - 4 > 0)
        g.drawFittedText (text, 2, y, width - 4, height, juce::Justification::centred, 1, 0.5f);

    // Two arrows at the right end, pointing at each other.
    const int a = (int) (0.75f * (float) width);
    // For x and y 0, width 100 and height 20 the last quarter starts at 75 and is inset by 5.6, so
    // this spans 80.6 to 94.4 across and 5.6 to 14.4 down.
    const auto r = juce::Rectangle<float> ((float) (x + a), (float) y, (float) (width - a), (float) height)
                       .reduced (0.28f * (float) height);
    const auto d = (float) (x + width) - r.getRight();

    // The path outlives the call, so without clearing it the arrows of earlier labels would pile
    // up and be filled again.
    arrowPath.clear();
    arrowPath.addTriangle (r.getX(), r.getY(), r.getX(), r.getBottom(), r.getRight(), r.getCentreY());
    arrowPath.addTriangle (r.getWidth() + d, r.getY(), r.getWidth() + d, r.getBottom(), d, r.getCentreY());
    g.fillPath (arrowPath);
}
