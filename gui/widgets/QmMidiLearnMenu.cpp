/*
 * Builds the MIDI-learn menu, opens it for a control and carries out the answer. handleRightClick
 * is the usual way in: it tests the press, builds the menu with the CC now assigned, and shows it
 * with apply as the handler. Controls with a larger menu call addLearnItems, show and apply
 * themselves. The editor, and through it the processor, is found from the control each time, so a
 * control outside an editor opens no menu and changes no mapping.
 */
#include "gui/widgets/QmMidiLearnMenu.h"

#include "gui/base/QmEditorHost.h"
#include "gui/base/QmMenuPresenter.h"
#include "plugin/PluginProcessor.h"

juce::String QmMidiLearnMenu::assignedCc (const std::array<juce::String, 128>& ccTable, const juce::String& paramId)
{
    // An empty id would match the first empty table entry, so it skips the search. If several
    // controllers hold the same id, the lowest number is returned.
    if (paramId.isNotEmpty())
        for (size_t cc = 0; cc < ccTable.size(); ++cc)
            if (ccTable[cc] == paramId)
                return juce::String ((int) cc);

    return "--";
}

void QmMidiLearnMenu::addLearnItems (juce::PopupMenu& menu, const juce::String& paramId)
{
    const bool learnable = paramId.isNotEmpty();
    menu.addItem (learnItem, "Midi Learn", learnable);
    menu.addItem (unLearnItem, "Midi UnLearn", learnable);
}

juce::PopupMenu QmMidiLearnMenu::build (const juce::String& paramId, const juce::String& assignedCcText)
{
    juce::PopupMenu menu;
    addLearnItems (menu, paramId);
    menu.addSeparator();
    // Disabled because it only informs; apply ignores its id as well.
    menu.addItem (assignedCcItem, "Assigned CC: " + assignedCcText, false);
    return menu;
}

bool QmMidiLearnMenu::isRightClick (const juce::MouseEvent& e)
{
    // The live button state counts too, so a press is also taken as a right click when the right
    // button is down but the event doesn't say so.
    return e.mods.isRightButtonDown() || juce::ModifierKeys::getCurrentModifiersRealtime().isRightButtonDown();
}

QmEditorHost* QmMidiLearnMenu::findEditor (const juce::Component& control)
{
    return QmEditorHost::find (control);
}

Qmpelorin2AudioProcessor* QmMidiLearnMenu::findProcessor (const juce::Component& control)
{
    if (auto* editor = findEditor (control))
        return &editor->getPluginProcessor();

    return nullptr;
}

juce::PopupMenu::Options QmMidiLearnMenu::options (juce::Component& control, const juce::Component& editor)
{
    const int width = editor.getWidth();

    // An editor 1010 wide gives 75 and 26 before conversion; unlike the combo box, no lower limit
    // applies.
    return QmMenuPresenter::atMouse (control)
        .withMinimumWidth (QmMenuPresenter::sizeForTarget ((int) (0.075 * width), control, editor))
        .withStandardItemHeight (QmMenuPresenter::sizeForTarget ((int) (0.026 * width), control, editor));
}

void QmMidiLearnMenu::show (juce::Component& control, const juce::PopupMenu& menu, std::function<void (int)> onResult)
{
    auto* editor = findEditor (control);

    if (editor == nullptr)
        return;

    QmMenuPresenter::show (menu, options (control, editor->getEditorComponent()),
                           [safeControl = juce::Component::SafePointer<juce::Component> (&control),
                            onResult = std::move (onResult)] (int itemId)
                           {
                               // Handlers may hold a plain reference or this pointer to the
                               // control, so they run only while it still exists.
                               if (safeControl != nullptr)
                                   onResult (itemId);
                           });
}

juce::PopupMenu QmMidiLearnMenu::buildFor (const juce::Component& control, const juce::String& paramId)
{
    auto* processor = findProcessor (control);
    return build (paramId, processor != nullptr ? assignedCc (processor->ccParamMap, paramId) : juce::String ("--"));
}

bool QmMidiLearnMenu::handleRightClick (juce::Component& control, const juce::MouseEvent& e, const juce::String& paramId)
{
    if (! isRightClick (e))
        return false;

    // The id is copied because the answer comes after this call has returned. The result is true
    // even if no menu could open, so the caller still skips its normal press handling.
    show (control, buildFor (control, paramId), [&control, paramId] (int itemId) { apply (itemId, control, paramId); });
    return true;
}

void QmMidiLearnMenu::apply (int itemId, const juce::Component& control, const juce::String& paramId)
{
    // Stops a dismissed menu (0), other items' ids and controls without a parameter before the
    // processor is touched.
    if (paramId.isEmpty() || (itemId != learnItem && itemId != unLearnItem))
        return;

    if (auto* processor = findProcessor (control))
    {
        if (itemId == learnItem)
            processor->startMidiLearn (paramId);
        else
            processor->midiUnLearn (paramId);
    }
}
