#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>

class Qmpelorin2AudioProcessor;
class QmEditorHost;

// The right-click menu of every MIDI-learnable control: "Midi Learn", "Midi UnLearn" and the
// controller the control's parameter is mapped to. Learning happens in the processor of the
// enclosing editor; the menu reads the processor's CC table on the message thread.
//
// A control without a parameter identifier shows "--" and cannot learn or unlearn: an armed
// learn for "" would erase the mapping of the next controller that moves.
struct QmMidiLearnMenu
{
    enum ItemId
    {
        learnItem = 1,
        unLearnItem = 2,
        assignedCcItem = 3
    };

    // The lowest controller number whose entry is paramId as text; "--" for none or for "".
    static juce::String assignedCc (const std::array<juce::String, 128>& ccTable, const juce::String& paramId);

    static juce::PopupMenu build (const juce::String& paramId, const juce::String& assignedCcText);
    // The same menu for a control inside an editor, naming the controller its processor has
    // assigned to paramId ("--" outside an editor).
    static juce::PopupMenu buildFor (const juce::Component& control, const juce::String& paramId);

    // The learn and unlearn items, shared with menus that add their own items.
    static void addLearnItems (juce::PopupMenu& menu, const juce::String& paramId);

    // Whether a mouse-down is a right click (by the event or the real-time button state).
    static bool isRightClick (const juce::MouseEvent& e);

    static QmEditorHost* findEditor (const juce::Component& control);
    static Qmpelorin2AudioProcessor* findProcessor (const juce::Component& control);

    // Aimed at the control, at the mouse: minimum width 0.075 and item height 0.026 of the
    // editor width, as seen on screen.
    static juce::PopupMenu::Options options (juce::Component& control, const juce::Component& editor);

    // Shows menu for control and hands the chosen id to onResult while control still exists.
    // Nothing is shown outside an editor.
    static void show (juce::Component& control, const juce::PopupMenu& menu, std::function<void (int)> onResult);

    // The learn menu on a right click: returns false (and does nothing) for any other click,
    // so the control handles it as usual. A right click outside an editor is consumed.
    static bool handleRightClick (juce::Component& control, const juce::MouseEvent& e, const juce::String& paramId);

    // What items 1 and 2 do, for the processor of the editor around control; other ids nothing.
    static void apply (int itemId, const juce::Component& control, const juce::String& paramId);
};
