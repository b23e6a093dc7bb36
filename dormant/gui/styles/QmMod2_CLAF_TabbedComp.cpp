/*
 * Sizes and paints the tabs of a tab bar. Both text painters take their position from textPlace,
 * which describes the text area as a level box plus a transform, so the same drawing code serves
 * horizontal and vertical bars. drawTabButton fills the tab and also draws its name, through
 * createTabTextLayout; it does not call drawTabButtonText, which is a separate way of drawing the
 * name with its own font and colour rules.
 */
#include "dormant/gui/styles/QmMod2_CLAF_TabbedComp.h"

using Orientation = juce::TabbedButtonBar::Orientation;

namespace
{
// The text area's length and depth (exchanged for a vertical bar) and the transform that
// puts (0, 0)-(length, depth) onto it. Tabs at the right read downwards, at the left upwards.
struct TextPlace
{
    float length, depth;
    juce::AffineTransform transform;
};

TextPlace textPlace (const juce::TabBarButton& button)
{
    const auto area = button.getTextArea().toFloat();
    // Width as length and height as depth already fits a horizontal bar; the vertical cases
    // exchange them.
    TextPlace p { area.getWidth(), area.getHeight(), {} };

    switch (button.getTabbedButtonBar().getOrientation())
    {
        case Orientation::TabsAtRight:
            std::swap (p.length, p.depth);
            // The quarter turn sends (x, y) to (-y, x), so the origin has to move to the top right
            // corner. For an area at (100, 20) of 30 x 80, the length is 80: (0, 0) lands on (130,
            // 20) and (80, 0) on (130, 100), reading downwards.
            p.transform = juce::AffineTransform::rotation (juce::MathConstants<float>::halfPi)
                              .translated (area.getRight(), area.getY());
            break;
        case Orientation::TabsAtLeft:
            std::swap (p.length, p.depth);
            // The opposite turn sends (x, y) to (y, -x), so the origin moves to the bottom left
            // corner. With the same area (0, 0) lands on (100, 100) and (80, 0) on (100, 20),
            // reading upwards.
            p.transform = juce::AffineTransform::rotation (-juce::MathConstants<float>::halfPi)
                              .translated (area.getX(), area.getBottom());
            break;
        case Orientation::TabsAtTop:
        case Orientation::TabsAtBottom:
        default:
            p.transform = juce::AffineTransform::translation (area.getX(), area.getY());
            break;
    }
    return p;
}

float stateAlpha (const juce::Button& button, bool isMouseOver, bool isMouseDown)
{
    // Disabled is tested first, so the mouse cannot brighten a disabled tab.
    if (! button.isEnabled())
        return 0.3f;
    return isMouseOver || isMouseDown ? 1.0f : 0.8f;
}
} // namespace

int QmMod2_CLAF_TabbedComp::getTabButtonSpaceAroundImage()
{
    // With no margin the active area that drawTabButton fills reaches the button's edges.
    return 0;
}

int QmMod2_CLAF_TabbedComp::getTabButtonOverlap (int)
{
    // A negative overlap moves neighbouring tabs apart, here by one pixel.
    return -1;
}

int QmMod2_CLAF_TabbedComp::getTabButtonBestWidth (juce::TabBarButton& button, int tabDepth)
{
    // The overlap is -1, so this takes two pixels off the measured text width.
    auto width = juce::Font (1.2f * (float) tabDepth).getStringWidth (button.getButtonText().trim())
               + 2 * getTabButtonOverlap (tabDepth);
    // At a depth of 30 a short name still gets 120 pixels. An extra component is added to that,
    // and the final limit stops the tab at 900.
    width = juce::jmax (width, 4 * tabDepth);

    // Tabs of a vertical bar are laid out downwards, so there the component's height adds to the
    // tab's length.
    if (auto* extra = button.getExtraComponent())
        width += button.getTabbedButtonBar().isVertical() ? extra->getHeight() : extra->getWidth();

    return juce::jlimit (2 * tabDepth, 30 * tabDepth, width);
}

void QmMod2_CLAF_TabbedComp::drawTabButton (juce::TabBarButton& button, juce::Graphics& g, bool isMouseOver,
                                            bool isMouseDown)
{
    const auto background = button.getTabBackgroundColour();
    g.setColour (button.getToggleState() ? background : background.brighter (0.08f));
    g.fillRect (button.getActiveArea());

    auto textColour = background.contrasting (1.0f).withMultipliedAlpha (stateAlpha (button, isMouseOver, isMouseDown));

    // A colour the bar (or this style) sets replaces the worked-out one whole.
    if (auto* bar = button.findParentComponentOfClass<juce::TabbedButtonBar>())
    {
        // One id is chosen and looked up alone: a front tab does not fall back to tabTextColourId
        // here, as it does in drawTabButtonText.
        const auto id = button.isFrontTab() ? juce::TabbedButtonBar::frontTextColourId
                                            : juce::TabbedButtonBar::tabTextColourId;
        // The bar's own setting goes before this style's. Either one is used without the alpha
        // from stateAlpha.
        if (bar->isColourSpecified (id))
            textColour = bar->findColour (id);
        else if (isColourSpecified (id))
            textColour = findColour (id);
    }

    const auto place = textPlace (button);
    juce::TextLayout layout;
    createTabTextLayout (button, place.length, place.depth, textColour, layout);

    // Restores the graphics context at the end of the method, so the rotation does not reach later
    // drawing.
    juce::Graphics::ScopedSaveState state (g);
    g.addTransform (place.transform);
    layout.draw (g, { place.length, place.depth });
}

void QmMod2_CLAF_TabbedComp::drawTabButtonText (juce::TabBarButton& button, juce::Graphics& g, bool isMouseOver,
                                                bool isMouseDown)
{
    const auto place = textPlace (button);
    auto font = juce::Font ("Bold", 0.85f * button.getTextArea().toFloat().getHeight(), juce::Font::bold);
    font.setUnderline (button.hasKeyboardFocus (false));

    const auto specified = [&] (int id) { return button.isColourSpecified (id) || isColourSpecified (id); };
    juce::Colour colour;
    // A front tab without a colour of its own falls through to the general tab colour, and then to
    // a contrast with the background.
    if (button.isFrontTab() && specified (juce::TabbedButtonBar::frontTextColourId))
        colour = findColour (juce::TabbedButtonBar::frontTextColourId);
    else if (specified (juce::TabbedButtonBar::tabTextColourId))
        colour = findColour (juce::TabbedButtonBar::tabTextColourId);
    else
        colour = button.getTabBackgroundColour().contrasting (1.0f);

    juce::Graphics::ScopedSaveState state (g);
    g.setColour (colour.withMultipliedAlpha (stateAlpha (button, isMouseOver, isMouseDown)));
    g.setFont (font);
    g.addTransform (place.transform);
    // The box starts at (0, 0) because the transform already places it; its sizes are cut to whole
    // pixels.
    g.drawFittedText (button.getButtonText().trim(), 0, 0, (int) place.length, (int) place.depth,
                      juce::Justification::centred, 1, 0.5f);
}

// Left empty so that nothing is painted behind the front tab.
void QmMod2_CLAF_TabbedComp::drawTabAreaBehindFrontButton (juce::TabbedButtonBar&, juce::Graphics&, int, int) {}

void QmMod2_CLAF_TabbedComp::createTabTextLayout (const juce::TabBarButton& button, float length, float depth,
                                                  juce::Colour colour, juce::TextLayout& layout)
{
    juce::Font font (0.75f * depth);
    font.setUnderline (button.hasKeyboardFocus (false));

    juce::AttributedString text;
    text.setJustification (juce::Justification::centred);
    text.append (button.getButtonText().trim(), font, colour);
    // Only the length limits the layout, so a long name can wrap onto more lines rather than being
    // squeezed. The depth sets the font size, and drawing centres the lines across it.
    layout.createLayout (text, length);
}
