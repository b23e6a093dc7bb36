#include "gui/base/QmMenuPresenter.h"

#include "gui/base/QmEditorHost.h"
#include "plugin/PluginProcessor.h"

#include <optional>

QmMenuPresenter*& QmMenuPresenter::installed()
{
    static QmMenuPresenter* presenter = nullptr;
    return presenter;
}

QmMenuPresenter::QmMenuPresenter()
    : previous (installed())
{
    installed() = this;
}

QmMenuPresenter::~QmMenuPresenter()
{
    installed() = previous;
}

void QmMenuPresenter::show (const juce::PopupMenu& menu, const juce::PopupMenu::Options& options, Callback onResult)
{
    // A command chosen from a menu is one user action: one undo step, whatever it changes.
    // The choice arrives after the menu's own press has ended.
    juce::Component::SafePointer<juce::Component> target (options.getTargetComponent());
    auto asAction = [target, onResult = std::move (onResult)] (int chosen)
    {
        std::optional<QmUndoHistory::ScopedAction> action;

        if (auto* editor = findEditor (target.getComponent()); editor != nullptr && chosen > 0)
            action.emplace (editor->getPluginProcessor().undoManager);

        if (onResult != nullptr)
            onResult (chosen);
    };

    if (auto* standIn = installed())
    {
        standIn->present (menu, options, std::move (asAction));
        return;
    }

    juce::PopupMenu (menu).showMenuAsync (options, [target, asAction = std::move (asAction)] (int chosen)
    {
        paintWhereTheMenuWas (target.getComponent());
        asAction (chosen);
    });
}

void QmMenuPresenter::paintWhereTheMenuWas (juce::Component* target)
{
    // After a click on an item the framework destroys the menu's window in a message of its
    // own and waits for the X server there, which takes the expose event of the window below
    // into its queue unseen. A host's loop, waiting on the X connection, then leaves the menu's
    // picture on the plug-in's window until the next X event (a pointer move), so the window
    // is painted again here, the menu's window already gone.
    if (target != nullptr)
        target->getTopLevelComponent()->repaint();
}

QmEditorHost* QmMenuPresenter::findEditor (juce::Component* c)
{
    if (auto* editor = dynamic_cast<QmEditorHost*> (c))
        return editor;

    return c != nullptr ? QmEditorHost::find (*c) : nullptr;
}

int QmMenuPresenter::sizeForTarget (int editorPixels, const juce::Component& target, const juce::Component& editor)
{
    const auto editorScale = juce::Component::getApproximateScaleFactorForComponent (&editor);
    const auto targetScale = juce::Component::getApproximateScaleFactorForComponent (&target);

    if (! (editorScale > 0.0f) || ! (targetScale > 0.0f))
        return editorPixels;

    return juce::jmax (1, juce::roundToInt ((float) editorPixels * editorScale / targetScale));
}

juce::PopupMenu::Options QmMenuPresenter::atMouse (juce::Component& target)
{
    const auto mouse = juce::Desktop::getMousePosition();

    return juce::PopupMenu::Options()
        .withTargetComponent (&target)
        .withTargetScreenArea (juce::Rectangle<int> (mouse.x, mouse.y, 0, 0));
}

juce::PopupMenu::Options QmMenuPresenter::atMouseSized (juce::Component& target, const juce::Component& editor,
                                                       int minWidthPixels, int itemHeightPixels)
{
    return atMouse (target)
        .withMinimumWidth (sizeForTarget (minWidthPixels, target, editor))
        .withStandardItemHeight (sizeForTarget (itemHeightPixels, target, editor))
        .withMaximumNumColumns (16);
}
