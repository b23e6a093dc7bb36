/*
 * Gives a combo box a flat look: drawComboBox paints the box and its tag, positionComboBoxText
 * lays the label with the current text over it, and items of the opened list go to a shared
 * drawing routine. The box's label takes its font from getComboBoxFont.
 */
#include "gui/styles/QmMod2_CLAF_StepLfoFlatMenu.h"

#include "gui/styles/QmComboStepper.h"
#include "gui/styles/QmMod2PopupItem.h"

void QmMod2_CLAF_StepLfoFlatMenu::drawPopupMenuItem (juce::Graphics& g, const juce::Rectangle<int>& area, bool isSeparator, bool isActive,
                                           bool isHighlighted, bool isTicked, bool hasSubMenu, const juce::String& text,
                                           const juce::String& shortcutKeyText, const juce::Drawable* icon,
                                           const juce::Colour* textColour)
{
    QmMod2PopupItem::draw (*this, g, area, isSeparator, isActive, isHighlighted, isTicked, hasSubMenu, text, shortcutKeyText,
                           icon, textColour);
}

juce::Font QmMod2_CLAF_StepLfoFlatMenu::getComboBoxFont (juce::ComboBox& box)
{
    return QmComboStepper::font (box, "SemiBold", 0.63f);
}

void QmMod2_CLAF_StepLfoFlatMenu::positionComboBoxText (juce::ComboBox& box, juce::Label& label)
{
    // The label keeps 1 pixel clear on all sides: 58 by 18 in a 60 by 20 box. JUCE calls this when
    // the box is resized, so the font is renewed with it.
    QmComboStepper::placeText (label, { 1, 1, box.getWidth() - 2, box.getHeight() - 2 }, getComboBoxFont (box),
                               juce::Justification::centred);
}

void QmMod2_CLAF_StepLfoFlatMenu::drawComboBox (juce::Graphics& g, int width, int height, bool, int, int, int, int,
                                                juce::ComboBox& box)
{
    // The background shows wherever the tag does not cover the box.
    g.fillAll (box.findColour (juce::ComboBox::backgroundColourId));
    g.setColour (box.findColour (juce::ComboBox::outlineColourId));
    g.fillPath (tag.fittedTo (width, height));
}
