#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

class QmEditorHost;

// The one place where the editor's pop-up menus are shown. Widgets build a menu and its
// options apart from showing them and hand both to show(); the chosen item id (0 when the
// menu was dismissed) arrives later in the callback, on the message thread. What a chosen
// item changes is one undo step (the target's editor knows the history). When a menu's window
// goes, the plug-in's windows are painted again where it was: what the menu covered is drawn at
// once, without waiting for the pointer to move. That paint does not depend on how the menu was
// shown: the base look-and-feel hands every menu window the framework builds for the editor to
// paintWhereItCloses (through show(), a framework widget or as a sub-menu).
//
// Tests derive a stand-in from this class: while it exists, show() hands menus to its
// present() instead of putting them on screen, so a test walks the built menu and answers
// with an item. Stand-ins nest; each restores the previous one when it goes.
class QmMenuPresenter
{
public:
    using Callback = std::function<void (int chosenItemId)>;

    static void show (const juce::PopupMenu& menu, const juce::PopupMenu::Options& options, Callback onResult);

    // From now on until the menu's window goes: then the windows of this module on the desktop
    // are painted again where it lay. For a window the framework has just built for a menu.
    static void paintWhereItCloses (juce::Component& menuWindow);

    // A size in editor pixels (a fraction of the editor width) turned into the units of a
    // menu aimed at target. The framework scales a shown menu by its target's transform, so
    // a target inside a scaled panel would otherwise get its menu scaled twice.
    static int sizeForTarget (int editorPixels, const juce::Component& target, const juce::Component& editor);

    // The options every menu at the mouse uses: aimed at target, opening at the current
    // mouse position.
    static juce::PopupMenu::Options atMouse (juce::Component& target);

    // atMouse with a minimum width and an item height given in editor pixels, at most 16
    // columns: the effect rack's menus.
    static juce::PopupMenu::Options atMouseSized (juce::Component& target, const juce::Component& editor,
                                                  int minWidthPixels, int itemHeightPixels);

protected:
    QmMenuPresenter();
    virtual ~QmMenuPresenter();

    virtual void present (const juce::PopupMenu& menu, const juce::PopupMenu::Options& options, Callback onResult) = 0;

private:
    QmMenuPresenter* previous;

    static QmEditorHost* findEditor (juce::Component* c);

    static QmMenuPresenter*& installed();

    JUCE_DECLARE_NON_COPYABLE (QmMenuPresenter)
};
