/*
 * Draws the closed combo box and the rows of its opened list. The box's font comes from
 * getComboBoxFont, which positionComboBoxText calls too, so the label is laid out in the same font
 * that the style reports. The rows go to the drawing shared in QmMod2PopupItem.
 */
#include "gui/styles/QmMod2_CLAF_FlatMenu.h"

#include "gui/styles/QmComboStepper.h"
#include "gui/styles/QmMod2PopupItem.h"

void QmMod2_CLAF_FlatMenu::drawPopupMenuItem (juce::Graphics& g, const juce::Rectangle<int>& area, bool isSeparator, bool isActive,
                                           bool isHighlighted, bool isTicked, bool hasSubMenu, const juce::String& text,
                                           const juce::String& shortcutKeyText, const juce::Drawable* icon,
                                           const juce::Colour* textColour)
{
    // Passing *this makes the rows take their colours and tick shape from this style object.
    QmMod2PopupItem::draw (*this, g, area, isSeparator, isActive, isHighlighted, isTicked, hasSubMenu, text, shortcutKeyText,
                           icon, textColour);
}

juce::Font QmMod2_CLAF_FlatMenu::getComboBoxFont (juce::ComboBox& box)
{
    return QmComboStepper::font (box, "SemiBold", 0.63f);
}

void QmMod2_CLAF_FlatMenu::positionComboBoxText (juce::ComboBox& box, juce::Label& label)
{
    // The right fifth stays free for the triangles: a box 100 by 30 gives a text area 80 by 29,
    // starting at (1, 1).
    QmComboStepper::placeText (label, { 1, 1, box.getWidth() - box.proportionOfWidth (0.2f), box.getHeight() - box.proportionOfHeight (0.03f) },
                               getComboBoxFont (box), juce::Justification::centredLeft);
}

void QmMod2_CLAF_FlatMenu::drawComboBox (juce::Graphics& g, int width, int height, bool, int buttonX, int buttonY,
                                         int buttonW, int buttonH, juce::ComboBox& box)
{
    const juce::Rectangle<int> bounds (0, 0, width, height);

    g.setColour (box.findColour (juce::ComboBox::backgroundColourId));
    g.fillRoundedRectangle (bounds.toFloat(), 1.0f);
    g.setColour (box.findColour (juce::ComboBox::outlineColourId));
    // Drawn after the fill, so the square frame closes over its slightly rounded corners.
    g.drawRect (bounds, 1);

    // The up apex sits one float step below a quarter of the height.
    g.setColour (box.findColour (juce::ComboBox::textColourId).withMultipliedAlpha (box.isEnabled() ? 0.6f : 0.3f));
    // The triangles are placed in the button rectangle handed in, not in the whole box.
    g.fillPath (QmComboStepper::arrows (juce::Rectangle<int> (buttonX, buttonY, buttonW, buttonH).toFloat(),
                                        { 0.24999999f, 0.75f, 0.2f }));
}
