#pragma once

#include "params/QmUndoHistory.h"
#include "gui/midifx/QmMidiFxPanelBase.h"
#include "gui/midifx/AddComp.h"
#include "midifx/MidiFxRackOrder.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <memory>
#include <vector>

class MidiFxOctData;
class MidiFxHarmonizerData;
class MidiFxCcData;
class MidiFxMidiCtrlData;
class MidiFxNoteChanceData;
class MidiFxNoteEchoData;
class MidiFxScaleData;
class MidiFxScale2Data;
class MidiFxTranspData;
class MidiFxVeloData;
class QmRackFrameHooks;
class QmMidiFX_Oct;

// The strip in which the effect chain is built: the ten effect panels, each built when it is
// first shown or asked for (an editor opens without building the effects the rack lacks), of
// which those in the rack are shown left to right with an insert slot before, between and after
// them. "midifx_order" of the rack tree is the one source of what is shown: every edit
// (insert, drag, minimise, delete, the rack menu's actions, rack presets) writes the new
// order once, as one undo step, and every change of the order (edits, undo, redo, state
// loads) rebuilds the strip from it, read by the same reader the effect engines use.
//
// While an action applies several panel changes (initialising, restoring a rack preset),
// the panels' own minimise notifications are held, so the order is written once at the end.
// Closing the editor writes nothing.
//
// Message thread only.
class QmMidiFX_RackContentPanel : public QmPelorin2_GuiBase,
                                  public juce::DragAndDropContainer,
                                  public juce::ValueTree::Listener
{
public:
    // What the panels edit: all of it belongs to the processor and outlives the rack.
    struct Sources
    {
        juce::AudioProcessorValueTreeState& state;
        QmUndoHistory& undoManager;
        juce::ValueTree rackTree, veloCurveTree, scaleTree, scale2Tree, midiMapTree;
        MidiFxOctData& oct;
        MidiFxTranspData& transp;
        MidiFxHarmonizerData& harmonizer;
        MidiFxScaleData& scale;
        MidiFxVeloData& velo;
        MidiFxNoteChanceData& noteChance;
        MidiFxNoteEchoData& noteEcho;
        MidiFxMidiCtrlData& midiCtrl;
        MidiFxCcData& cc;
        MidiFxScale2Data& scale2;
    };

    static constexpr const char* orderProperty = "midifx_order";
    static constexpr const char* defaultOrder = "MIDIFX:20 10 40";

    explicit QmMidiFX_RackContentPanel (const Sources& sources);
    ~QmMidiFX_RackContentPanel() override;

    void paint (juce::Graphics&) override;
    void mouseDown (const juce::MouseEvent&) override {}
    // Wheel movements over the rack go no further (only the scroll bar scrolls).
    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override {}
    void colorMapping() override;
    void calloutBoxButtonIsClicked (int buttonId) override;
    void valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier&) override;
    void handleAsyncUpdate() override;

    // Edits; each writes the order once (one undo step).
    void addMidiFxItem (int type, int slot);
    void deleteFxItem (int type);
    void fxOrderChanged (int draggedType, int targetType);
    void fxUnitPanelStateChanged();
    void minimizeAllFxPanels();
    void maximizeAllFxPanels();
    // Initialises the effects in the rack and sets the default rack (transpose, octave,
    // scale, expanded); note names lose their scale mapping.
    void deleteAll();

    // Writes the order the panels show (one undo step when it changed).
    void saveMidiFxState();
    // Rebuilds the strip from "midifx_order".
    void recallMidiFxState();

    // Lays the rack out for a view of the area's size; returns the width the content needs.
    int calcChildBounds (juce::Rectangle<int> area);
    // After a plug-in state load.
    void presetChanged();
    void getFxActiveStates (std::array<bool, 10>& present) const;
    bool isScaleFxActive() const;
    bool isScale2FxActive() const;

    // Rack presets: the state tree of every effect in the rack, in rack order, and the order.
    void addLocalVtToParentVt (juce::ValueTree& parent);
    // Applies a checked rack preset tree: the rack's effects are initialised, the tree's
    // effects restored, and its order (with the restored minimise states) written once.
    void loadFxRackStateFromVt (const juce::ValueTree& rackTree);

    // Stops following the rack tree (before the frame stores its view position on closing).
    void stopListening();

    // The scale panel's header name, kept in the rack tree.
    void setScaleLabel (const juce::String& text);

    // The order the panels show now (their types and minimise toggles).
    MidiFxRackOrder currentOrder() const;
    // The panel of effect type 0..9 (clamped), built on the first request.
    QmMidiFxPanelBase& getPanel (int type) { return panel (juce::jlimit (0, 9, type)); }
    QmMidiFX_Oct& getOctPanel();
    const std::vector<QmMidiFxPanelBase*>& getRackOrder() const noexcept { return rackOrder; }
    int getNumInsertSlots() const noexcept { return insertSlots.size(); }
    AddComp* getInsertSlot (int index) const { return insertSlots[index]; }
    const std::vector<juce::Rectangle<int>>& getChildBoundsList() const noexcept { return childBounds; }
    juce::ValueTree& getRackTree() noexcept { return rackTree; }

private:
    // Holds the panels' own minimise notifications while an action applies its changes.
    struct Hold
    {
        explicit Hold (QmMidiFX_RackContentPanel& r) : rack (r) { ++rack.holdDepth; }
        ~Hold() { --rack.holdDepth; }
        QmMidiFX_RackContentPanel& rack;
    };

    void writeOrder (const MidiFxRackOrder& order);
    void rebuildSlots (int count);
    void frameUpdate();
    QmRackFrameHooks* getFrame() const;
    void initialiseCopy (std::vector<QmMidiFxPanelBase*> panelsInRack);
    // The panel of type 0..9, built, bound and coloured, below the insert slots, on the first call.
    QmMidiFxPanelBase& panel (int type);
    // The panel of type 0..9 if it has been built, else nullptr.
    QmMidiFxPanelBase* builtPanel (int type) const { return panels[(size_t) type].get(); }
    // The scale panel, if built, shows the name kept in the rack tree.
    void showScaleLabel();

    const Sources sources;

    std::array<std::unique_ptr<QmMidiFxPanelBase>, 10> panels;
    std::vector<QmMidiFxPanelBase*> rackOrder;
    juce::OwnedArray<AddComp> insertSlots;
    std::vector<juce::Rectangle<int>> childBounds;
    juce::Rectangle<int> lastArea;
    juce::ValueTree rackTree;
    QmUndoHistory* undoManager;
    juce::CriticalSection rackLock;
    int holdDepth = 0;
    bool recalling = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QmMidiFX_RackContentPanel)
};
