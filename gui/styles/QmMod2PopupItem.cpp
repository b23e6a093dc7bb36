/*
 * Draws one menu row: either a separator line, or an icon or tick at the left, the name, and a
 * chevron and shortcut at the right. The rectangle r is used up as the row is laid out, so the
 * order of the cuts decides where each part lands. The colour set before the layout begins also
 * paints the tick and the chevron.
 */
#include "gui/styles/QmMod2PopupItem.h"

#include "gui/styles/QmTextInk.h"

#include "gui/styles/QmStyleFont.h"

namespace QmMod2PopupItem
{
void draw (juce::LookAndFeel& style, juce::Graphics& g, const juce::Rectangle<int>& area, bool isSeparator, bool isActive,
           bool isHighlighted, bool isTicked, bool hasSubMenu, const juce::String& text, const juce::String& shortcutKeyText,
           const juce::Drawable* icon, const juce::Colour* textColour)
{
    if (isSeparator)
    {
        // A row 21 high drops 10 pixels from the top, which puts the 1-pixel line exactly in the
        // middle.
        auto r = area.reduced (5, 0);
        r.removeFromTop (juce::jmin (area.getHeight(), juce::roundToInt ((float) area.getHeight() * 0.5f - 0.5f)));
        g.setColour (style.findColour (juce::PopupMenu::textColourId).withAlpha (0.3f));
        g.fillRect (r.removeFromTop (1));
        return;
    }

    const auto colour = textColour != nullptr ? *textColour : style.findColour (juce::PopupMenu::textColourId);
    auto r = area.reduced (1);

    // An inactive row shows no highlight, and on a highlighted one the highlighted text colour
    // wins over a textColour passed in.
    if (isHighlighted && isActive)
    {
        g.setColour (style.findColour (juce::PopupMenu::highlightedBackgroundColourId));
        g.fillRect (r);
        g.setColour (style.findColour (juce::PopupMenu::highlightedTextColourId));
    }
    else
    {
        g.setColour (colour.withMultipliedAlpha (isActive ? 1.0f : 0.5f));
    }

    // The side margin is 5 pixels from a width of 100 upwards and shrinks below that: 60 wide
    // gives 3.
    r.reduce (juce::jmin (5, area.getWidth() / 20), 0);

    auto font = QmStyleFont::height ("Medium", (float) (int) (0.75f * (float) area.getHeight()));
    // The limit bites on low rows only: an area 24 high asks for 18 and may have 18.3, one 12 high
    // asks for 9 and gets 8.3.
    const auto maxFontHeight = (float) r.getHeight() / 1.2f;
    if (font.getHeight() > maxFontHeight)
        font.setHeight (maxFontHeight);
    g.setFont (font);

    // This column is taken off even without an icon or tick, so the names of all rows start at the
    // same x.
    const auto iconArea = r.removeFromLeft (juce::roundToInt (maxFontHeight)).toFloat();

    if (icon != nullptr)
    {
        icon->drawWithin (g, iconArea, juce::RectanglePlacement::centred | juce::RectanglePlacement::onlyReduceInSize, 1.0f);
    }
    else if (isTicked)
    {
        const auto tick = style.getTickShape (1.0f);
        g.fillPath (tick, tick.getTransformToScaleToFit (iconArea.reduced (iconArea.getWidth() / 5.0f, 0.0f), true));
    }

    if (hasSubMenu)
    {
        // Sized by the framework's menu font, whatever the item font.
        const auto arrowH = 0.6f * style.getPopupMenuFont().getAscent();
        // Cutting the chevron's column off r here keeps the name and the shortcut clear of it.
        const auto x = (float) r.removeFromRight ((int) arrowH).getX();
        const auto cy = (float) r.getCentreY();

        juce::Path chevron;
        chevron.startNewSubPath (x, cy - arrowH * 0.5f);
        chevron.lineTo (x + arrowH * 0.6f, cy);
        chevron.lineTo (x, cy + arrowH * 0.5f);
        g.strokePath (chevron, juce::PathStrokeType (2.0f));
    }

    r.removeFromRight (3);
    QmTextInk::drawName (g, text, r, juce::Justification::centredLeft, 0.0f);

    if (shortcutKeyText.isNotEmpty())
    {
        auto small = font;
        small.setHeight (small.getHeight() * 0.75f);
        small.setHorizontalScale (0.95f);
        g.setFont (small);
        g.drawText (shortcutKeyText, r, juce::Justification::centredRight, true);
    }
}
} // namespace QmMod2PopupItem
