/*
 * Sizes and paints flat tabs for a tab bar on any of its four sides. The bar uses the overlap and
 * best width to place its tabs. Painting a tab then fills its face, rules its outline, settles a
 * text colour and draws a text layout turned to suit the side. The strip behind the front tab gets
 * a faint shadow and a line along the content edge. The bar's orientation steers these steps, so a
 * change for one side should be checked on the other three.
 */
#include "gui/styles/QmCLAF_TabbedComp.h"

#include "gui/base/QmReadableColour.h"
#include "gui/styles/QmStyleFont.h"

using Orientation = juce::TabbedButtonBar::Orientation;

int QmCLAF_TabbedComp::getTabButtonSpaceAroundImage()
{
    return 0;
}

int QmCLAF_TabbedComp::getTabButtonOverlap (int)
{
    // JUCE takes the overlap off the step from one tab to the next, so a negative value pushes
    // them apart.
    return -1;
}

int QmCLAF_TabbedComp::getTabButtonBestWidth (juce::TabBarButton& button, int tabDepth)
{
    // The overlap is -1, so this takes 2 pixels off the text's width. The measure uses the default
    // font at 0.6 of the depth, not the font the name is drawn in; createTabTextLayout squeezes a
    // name that turns out too long.
    auto width = juce::Font (0.6f * (float) tabDepth).getStringWidth (button.getButtonText().trim())
               + 2 * getTabButtonOverlap (tabDepth);

    // On a vertical bar the tab's length runs downwards, so the extra component adds its height
    // there.
    if (auto* extra = button.getExtraComponent())
        width += button.getTabbedButtonBar().isVertical() ? extra->getHeight() : extra->getWidth();

    // A depth of 30 sets limits of 90 and 300: a text 70 wide asks for 68 and gets 90.
    return juce::jlimit (3 * tabDepth, 10 * tabDepth, width);
}

void QmCLAF_TabbedComp::drawTabButton (juce::TabBarButton& button, juce::Graphics& g, bool isMouseOver, bool isMouseDown)
{
    const auto activeArea = button.getActiveArea();
    const auto orientation = button.getTabbedButtonBar().getOrientation();
    const auto tabBackground = button.getTabBackgroundColour();
    const auto isFront = button.getToggleState();

    // Hovering darkens the front tab and brightens the others.
    const auto face = isFront ? tabBackground.darker (isMouseOver ? 0.15f : 0.0f)
                              : button.findColour (juce::TextButton::buttonColourId, true).brighter (isMouseOver ? 0.15f : 0.0f);
    g.setColour (face);
    g.fillRect (activeArea);

    g.setColour (button.findColour (juce::TabbedButtonBar::tabOutlineColourId, true));
    // Each strip is cut from what the earlier ones left, so no corner is painted twice, which
    // would show with a translucent outline colour.
    auto edges = activeArea;
    if (orientation != Orientation::TabsAtBottom) g.fillRect (edges.removeFromTop (1));
    if (orientation != Orientation::TabsAtTop)    g.fillRect (edges.removeFromBottom (1));
    if (orientation != Orientation::TabsAtRight)  g.fillRect (edges.removeFromLeft (1));
    if (orientation != Orientation::TabsAtLeft)   g.fillRect (edges.removeFromRight (1));

    // This is the fallback colour; the disabled and hover alpha applies to it alone, not to a
    // colour found below.
    auto textColour = tabBackground.contrasting().withMultipliedAlpha (
        button.isEnabled() ? (isMouseOver || isMouseDown ? 1.0f : 0.8f) : 0.3f);

    // The bar's text colours replace it where a panel (or this style) sets them; a colour
    // nobody set would come out black.
    if (auto* bar = button.findParentComponentOfClass<juce::TabbedButtonBar>())
    {
        const auto id = isFront ? juce::TabbedButtonBar::frontTextColourId : juce::TabbedButtonBar::tabTextColourId;

        if (bar->isColourSpecified (id))
            textColour = bar->findColour (id);
        else if (isColourSpecified (id))
            textColour = findColour (id);
    }

    // An enabled tab's name reads on the tab's face whatever colour it was given.
    if (button.isEnabled() && face.isOpaque())
        textColour = QmReadableColour::readableOn (textColour, face);

    const auto area = button.getTextArea().toFloat();
    // Length runs along the text and depth across it, so a vertical tab of 30 by 120 is laid out
    // as 120 by 30.
    auto length = area.getWidth(), depth = area.getHeight();
    if (button.getTabbedButtonBar().isVertical())
        std::swap (length, depth);

    juce::TextLayout layout;
    createTabTextLayout (button, length, depth, textColour, layout);

    // Tabs at the right read downwards; tabs at the left mirror them and read upwards.
    juce::AffineTransform t;
    // The turn is about the origin, so a shift must follow it. For a right-hand tab of 30 by 120
    // at (0, 0), the layout's corner (120, 30) turns to (-30, 120), and moving by the right edge,
    // 30, brings it to (0, 120).
    switch (orientation)
    {
        case Orientation::TabsAtRight: t = t.rotated (juce::MathConstants<float>::halfPi).translated (area.getRight(), area.getY()); break;
        case Orientation::TabsAtLeft:  t = t.rotated (-juce::MathConstants<float>::halfPi).translated (area.getX(), area.getBottom()); break;
        case Orientation::TabsAtTop:
        case Orientation::TabsAtBottom:
        default:                       t = t.translated (area.getX(), area.getY()); break;
    }

    // Undoes the transform on return, so later drawing on this context is not turned.
    juce::Graphics::ScopedSaveState state (g);
    g.addTransform (t);
    layout.draw (g, { length, depth });
}

// In a length of 100, a name 150 wide is scaled by 98 / 150, about 0.65, while one 300 wide stops
// at 0.5.
void QmCLAF_TabbedComp::createTabTextLayout (const juce::TabBarButton& button, float length, float depth, juce::Colour colour,
                                             juce::TextLayout& layout)
{
    const auto name = button.getButtonText().trim();
    auto font = QmStyleFont::height ("Medium", 0.75f * depth);

    // A name longer than its tab is squeezed (down to half its width) rather than wrapped
    // onto a second line that the tab would cut off; a pixel is kept free at each end so
    // rounding never pushes the last word onto a line of its own.
    if (const auto width = font.getStringWidthFloat (name); width > length && length > 2.0f)
        font.setHorizontalScale (juce::jmax (0.5f, (length - 2.0f) / width));

    juce::AttributedString text;
    text.setJustification (juce::Justification::centred);
    text.append (name, font, colour);
    layout.createLayout (text, length);
}

// The gradient starts with both points at 0, and each case moves only the coordinates it needs,
// from the content edge inwards. With tabs at the top and a bar 50 high, the gradient runs from y
// 50 to 42.5, the shadow strip starts at 42 and is 8 high, and the line lies at 49.
void QmCLAF_TabbedComp::drawTabAreaBehindFrontButton (juce::TabbedButtonBar& bar, juce::Graphics& g, int w, int h)
{
    constexpr float shadowSize = 0.15f;
    const auto fw = (float) w, fh = (float) h;

    juce::ColourGradient gradient (juce::Colours::black.withAlpha (bar.isEnabled() ? 0.08f : 0.04f), 0.0f, 0.0f,
                                   juce::Colours::transparentBlack, 0.0f, 0.0f, false);
    juce::Rectangle<int> shadow, line;

    switch (bar.getOrientation())
    {
        case Orientation::TabsAtBottom:
            gradient.point2.y = fh * shadowSize;
            shadow.setBounds (0, 0, w, (int) gradient.point2.y);
            line.setBounds (0, 0, w, 1);
            break;

        case Orientation::TabsAtRight:
            gradient.point2.x = fw * shadowSize;
            shadow.setBounds (0, 0, (int) gradient.point2.x, h);
            line.setBounds (0, 0, 1, h);
            break;

        case Orientation::TabsAtLeft:
            gradient.point1.x = fw;
            gradient.point2.x = fw * (1.0f - shadowSize);
            shadow.setBounds ((int) gradient.point2.x, 0, w - (int) gradient.point2.x, h);
            line.setBounds (w - 1, 0, 1, h);
            break;

        case Orientation::TabsAtTop:
        default:
            gradient.point1.y = fh;
            gradient.point2.y = fh * (1.0f - shadowSize);
            shadow.setBounds (0, (int) gradient.point2.y, w, h - (int) gradient.point2.y);
            line.setBounds (0, h - 1, w, 1);
            break;
    }

    g.setGradientFill (gradient);
    // On the inner side the extra 2 pixels lie past the gradient's end, where it is fully
    // transparent.
    g.fillRect (shadow.expanded (2, 2));

    // The line comes after the shadow so that it is not tinted by it.
    g.setColour (bar.findColour (juce::TabbedButtonBar::tabOutlineColourId, true));
    g.fillRect (line);
}
