#pragma once

#include "params/QmMidiLearnTable.h"

#include <juce_gui_basics/juce_gui_basics.h>

// The learn table with its right-click menu ("Midi Learn", "Midi UnLearn", "Assigned CC: ...")
// for the learnable identifier a clicked component carries as its component ID.
//
// Threads: message thread only.
class QmMidiLearnHandler : public QmMidiLearnTable
{
public:
    enum MenuItemId
    {
        learnItemId = 1,
        unLearnItemId = 2,
        assignedCcItemId = 3
    };

    QmMidiLearnHandler() = default;
    ~QmMidiLearnHandler() override = default;

    // Offers the learn menu for the identifier carried (as component ID) by the clicked
    // component or, failing that, its parent.
    virtual void handleRightClick (const juce::MouseEvent& e, juce::Rectangle<int> area);

    // Shows the menu for paramId asynchronously; the chosen item reaches handleMenuResult.
    // The area is not used for placement.
    void handleMidiLearnMenu (const juce::MouseEvent& e, juce::Rectangle<int> area, juce::String paramId);

    juce::PopupMenu getMyMidiLearnMenu (juce::String paramId) const;

    // What picking a menu item does: 1 arms a learn of paramId, 2 unlearns it when mapped,
    // anything else (item 3, a dismissed menu) nothing.
    void handleMenuResult (int itemId, const juce::String& paramId);

    // The learnable identifier carried by the component or its parent; empty for none.
    juce::String findLearnableId (const juce::Component* origin) const;

private:
    JUCE_DECLARE_WEAK_REFERENCEABLE (QmMidiLearnHandler)
    JUCE_DECLARE_NON_COPYABLE (QmMidiLearnHandler)
};
