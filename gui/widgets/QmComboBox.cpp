/*
 * Opens the box's list through the menu presenter and keeps the text label's colours current.
 * showPopup refreshes the ticks, looks for the enclosing editor and passes the menu on with
 * options scaled to that editor. The answer arrives later in the static callback, which must clear
 * the framework's open state even when nothing was chosen, or the box would not open again.
 */
#include "gui/widgets/QmComboBox.h"

#include "gui/base/QmEditorHost.h"
#include "gui/base/QmMenuPresenter.h"

QmComboBox::QmComboBox (const juce::String& tooltip)
{
    if (tooltip.isNotEmpty())
        setTooltip (tooltip);
}

void QmComboBox::colourChanged()
{
    juce::Label* boxLabel = nullptr;

    for (auto* child : getChildren())
        if (auto* found = dynamic_cast<juce::Label*> (child))
            boxLabel = found;

    // Without a label there is nothing to recolour, so the framework's own handling runs.
    if (boxLabel == nullptr)
    {
        juce::ComboBox::colourChanged();
        return;
    }

    // The colours the framework gives a new label.
    repaint();
    boxLabel->setColour (juce::Label::backgroundColourId, juce::Colours::transparentBlack);
    boxLabel->setColour (juce::Label::textColourId, findColour (juce::ComboBox::textColourId));
    boxLabel->setColour (juce::TextEditor::textColourId, findColour (juce::ComboBox::textColourId));
    boxLabel->setColour (juce::TextEditor::backgroundColourId, juce::Colours::transparentBlack);
    boxLabel->setColour (juce::TextEditor::highlightColourId, findColour (juce::TextEditor::highlightColourId));
    boxLabel->setColour (juce::TextEditor::outlineColourId, juce::Colours::transparentBlack);
    resized();
}

juce::PopupMenu::Options QmComboBox::popupOptions (juce::ComboBox& box, const juce::Component& editor, int numItems)
{
    // An editor 1010 wide gives a minimum width of 55 and an item height of 23; at 300 the
    // products 16 and 6 fall below the limits, so 20 and 12 apply. Both are then converted by
    // sizeForTarget.
    const int width = editor.getWidth();
    const int columns = numItems <= 8 ? 1 : (numItems <= 16 ? 2 : 4);

    return QmMenuPresenter::atMouse (box)
        .withItemThatMustBeVisible (box.getSelectedId())
        .withMinimumWidth (QmMenuPresenter::sizeForTarget (std::max (20, (int) (0.055 * width)), box, editor))
        .withMaximumNumColumns (16)
        .withMinimumNumColumns (columns)
        .withStandardItemHeight (QmMenuPresenter::sizeForTarget (std::max (12, (int) (0.023 * width)), box, editor));
}

void QmComboBox::showPopup()
{
    auto& menu = *getRootMenu();

    if (menu.getNumItems() == 0)
    {
        // The disabled placeholder stays in the menu, so the next opening finds one item and
        // doesn't add it again.
        addItem ("----", 1);
        setItemEnabled (1, false);
    }
    else
    {
        const int selectedId = getSelectedId();

        // The iterator also enters submenus; entries with id 0 can't be a selection and keep their
        // state.
        for (juce::PopupMenu::MenuItemIterator it (menu, true); it.next();)
            if (auto& item = it.getItem(); item.itemID != 0)
                item.isTicked = item.itemID == selectedId;
    }

    auto* editor = QmEditorHost::find (*this);

    if (editor == nullptr)
    {
        // The framework marked the pop-up as open before asking for it; without this the box
        // would never open again.
        hidePopup();
        return;
    }

    menu.setLookAndFeel (&getLookAndFeel());

    // The menu outlives this call, so the callback holds a safe pointer that turns null if the box
    // is deleted first.
    QmMenuPresenter::show (menu, popupOptions (*this, editor->getEditorComponent(), getNumItems()),
                           [safeBox = juce::Component::SafePointer<juce::ComboBox> (this)] (int result)
                           { comboBoxPopupMenuFinishedCallback (result, safeBox.getComponent()); });
}

void QmComboBox::comboBoxPopupMenuFinishedCallback (int result, juce::ComboBox* box)
{
    if (box == nullptr)
        return;

    box->hidePopup();

    if (result != 0)
        box->setSelectedId (result, juce::sendNotificationAsync);
}
