#include "gui/base/QmMenuPresenter.h"

#include "gui/base/QmEditorHost.h"
#include "plugin/PluginProcessor.h"

#include <optional>

namespace
{
// Watches one menu's window until it goes, then paints again what it covered and goes too.
class MenuWindowWatch : private juce::ComponentListener
{
public:
    explicit MenuWindowWatch (juce::Component& menuWindow)
    {
        menuWindow.addComponentListener (this);
        noteWhere (menuWindow);
    }

private:
    // Where the window lies on the screen, taken while it is whole: the menu scales its window
    // by its target's scale, which a window being deleted no longer tells.
    juce::Rectangle<int> area;

    void noteWhere (juce::Component& menuWindow) { area = menuWindow.getScreenBounds(); }

    void componentMovedOrResized (juce::Component& menuWindow, bool, bool) override { noteWhere (menuWindow); }

    void componentBeingDeleted (juce::Component& menuWindow) override
    {
        menuWindow.removeComponentListener (this);

        // After a click on an item the framework destroys the menu's window in a message of
        // its own and waits for the X server there, which takes the expose event of the window
        // below into its queue unseen. A host's loop, waiting on the X connection, would leave
        // the menu's picture on the plug-in's window until the next X event (a pointer move).
        // The paint asked for here runs from a later message, the menu's window gone by then.
        // A pixel more on each side covers what rounding between scales leaves.
        auto& desktop = juce::Desktop::getInstance();

        for (int i = 0; i < desktop.getNumComponents(); ++i)
            if (auto* window = desktop.getComponent (i); window != nullptr && window != &menuWindow && window->isShowing())
                if (const auto under = window->getLocalArea (nullptr, area.expanded (2)).getIntersection (window->getLocalBounds());
                    ! under.isEmpty())
                    window->repaint (under);

        delete this;
    }
};
} // namespace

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

    juce::PopupMenu (menu).showMenuAsync (options, std::move (asAction));
}

void QmMenuPresenter::paintWhereItCloses (juce::Component& menuWindow)
{
    new MenuWindowWatch (menuWindow);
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
