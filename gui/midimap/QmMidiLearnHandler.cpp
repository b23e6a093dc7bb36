/*
 * Turns a right click on a control into a MIDI learn menu and carries out the picked item. The
 * click's component leads to a parameter identifier, the menu opens asynchronously with that
 * identifier captured, and the result returns to handleMenuResult, which calls the learn table.
 */
#include "gui/midimap/QmMidiLearnHandler.h"

juce::String QmMidiLearnHandler::findLearnableId (const juce::Component* origin) const
{
    if (origin == nullptr)
        return {};

    if (const auto id = origin->getComponentID(); learnableParamIds.contains (id))
        return id;

    // Only one level up is tried, enough for a button inside the control that carries the
    // identifier. The component's own identifier wins over its parent's.
    if (const auto* parent = origin->getParentComponent())
        if (const auto id = parent->getComponentID(); learnableParamIds.contains (id))
            return id;

    return {};
}

void QmMidiLearnHandler::handleRightClick (const juce::MouseEvent& e, juce::Rectangle<int> area)
{
    const auto paramId = findLearnableId (e.originalComponent);

    if (paramId.isNotEmpty())
        handleMidiLearnMenu (e, area, paramId);
}

void QmMidiLearnHandler::handleMidiLearnMenu (const juce::MouseEvent& e, juce::Rectangle<int>, juce::String paramId)
{
    // The target area is an empty rectangle at the pointer, so the menu opens there and not along
    // the component's edge.
    const auto mouse = juce::Desktop::getInstance().getMainMouseSource().getScreenPosition().roundToInt();

    const auto options = juce::PopupMenu::Options()
                             .withMinimumWidth (78)
                             .withStandardItemHeight (35)
                             .withMaximumNumColumns (4)
                             .withTargetComponent (e.originalComponent)
                             .withTargetScreenArea (juce::Rectangle<int> (mouse.x, mouse.y, 0, 0));

    // A menu still open when the plug-in goes away must not reach a deleted handler.
    getMyMidiLearnMenu (paramId).showMenuAsync (options, [weakThis = juce::WeakReference<QmMidiLearnHandler> (this),
                                                          paramId] (int result)
    {
        if (auto* handler = weakThis.get())
            handler->handleMenuResult (result, paramId);
    });
}

juce::PopupMenu QmMidiLearnHandler::getMyMidiLearnMenu (juce::String paramId) const
{
    const int cc = getCurAssignedCcNumb (paramId);

    juce::PopupMenu menu;
    menu.addItem (learnItemId, "Midi Learn");
    menu.addItem (unLearnItemId, "Midi UnLearn");
    menu.addSeparator();
    // Disabled, so it only informs. Controller 0 is a real assignment and shows as "0"; a negative
    // number shows as "---".
    menu.addItem (assignedCcItemId, "Assigned CC: " + (cc >= 0 ? juce::String (cc) : juce::String ("---")), false);
    return menu;
}

void QmMidiLearnHandler::handleMenuResult (int itemId, const juce::String& paramId)
{
    // The mapping is looked up again, since it may have changed while the menu was open. A
    // dismissed menu returns 0 and matches neither branch.
    if (itemId == learnItemId)
        armLearn (paramId);
    else if (itemId == unLearnItemId && getCurAssignedCcNumb (paramId) >= 0)
        midiUnLearn (paramId);
}
