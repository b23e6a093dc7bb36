/*
 * Keeps a horizontal strip of effect panels in step with an order string held in the rack tree. An
 * edit takes the order the panels show, changes a copy and passes it to writeOrder, whose property
 * change comes back through valueTreePropertyChanged to recallMidiFxState, which shows, hides and
 * lays out the panels. Edits therefore don't touch the strip directly, and undo takes the same
 * road. Panels are built on demand by panel() and stay built when they leave the rack. holdDepth
 * silences the panels' own notifications during bulk changes, and recalling stops a rebuild from
 * starting inside another.
 */
#include "gui/midifx/QmMidiFX_RackContentPanel.h"

#include "gui/logic/QmMidiFxTypes.h"
#include "gui/logic/QmRackLayout.h"
#include "gui/logic/QmRackOrderEdit.h"
#include "gui/midifx/QmMidiFX_CC.h"
#include "gui/midifx/QmMidiFX_Harmonizer.h"
#include "gui/midifx/QmMidiFX_MidiCtrl.h"
#include "gui/midifx/QmMidiFX_NoteEcho.h"
#include "gui/midifx/QmMidiFX_Oct.h"
#include "gui/midifx/QmMidiFX_Scaler.h"
#include "gui/midifx/QmMidiFX_Scaler3.h"
#include "gui/midifx/QmMidiFX_Transp.h"
#include "gui/midifx/QmMidiFX_TrigChance.h"
#include "gui/midifx/QmMidiFX_Velo.h"
#include "gui/midifx/QmRackFrameHooks.h"
#include "gui/midifx/QmScaleDisplayHooks.h"
#include "midifx/MidiFxCcData.h"
#include "midifx/MidiFxHarmonizerData.h"
#include "midifx/MidiFxMidiCtrlData.h"
#include "midifx/MidiFxNoteChanceData.h"
#include "midifx/MidiFxNoteEchoData.h"
#include "midifx/MidiFxOctData.h"
#include "midifx/MidiFxScale2Data.h"
#include "midifx/MidiFxScaleData.h"
#include "midifx/MidiFxTranspData.h"
#include "midifx/MidiFxVeloData.h"

#include <algorithm>

namespace
{
// These texts are the keys under which rack states and presets are stored, so a renamed key would
// no longer find what was saved under the old one. The first must stay equal to orderProperty in
// the header.
const juce::Identifier orderId ("midifx_order");
const juce::Identifier viewPosId ("viewposfactorx");
const juce::Identifier lockId ("midifx_lock");
const juce::Identifier scaleLabelId ("midifx_scalelabel");
// Used both as indices into panels and as cases in panel(), so they must agree with the type
// numbers there.
constexpr int scaleType = 3, veloType = 4, scale2Type = 9;
} // namespace

QmMidiFX_RackContentPanel::QmMidiFX_RackContentPanel (const Sources& s)
    : sources (s),
      rackTree (s.rackTree),
      undoManager (&s.undoManager)
{
    // JUCE keeps listeners per ValueTree object, not per underlying tree, so the listener has to
    // be removed through this same member. The strip has no parent yet during the first recall,
    // which therefore lays out with an empty area.
    rackTree.addListener (this);
    recallMidiFxState();
}

// Requires a type from 0 to 9: the index isn't checked here, and getPanel clamps for outside
// callers. The slot is filled before the panel is bound, so a nested request for the same type
// during binding gets this panel instead of building a second one.
QmMidiFxPanelBase& QmMidiFX_RackContentPanel::panel (int type)
{
    auto& slot = panels[(size_t) type];

    if (slot != nullptr)
        return *slot;

    const auto& s = sources;

    switch (type)
    {
        case 0:          slot = std::make_unique<QmMidiFX_Oct> (s.oct); break;
        case 1:          slot = std::make_unique<QmMidiFX_Transp> (s.transp, s.midiMapTree); break;
        case 2:          slot = std::make_unique<QmMidiFX_Harmonizer> (s.harmonizer); break;
        case scaleType:  slot = std::make_unique<QmMidiFX_Scaler> (s.scale, s.scaleTree); break;
        case veloType:   slot = std::make_unique<QmMidiFX_Velo> (s.velo, s.veloCurveTree, s.undoManager); break;
        case 5:          slot = std::make_unique<QmMidiFX_TrigChance> (s.noteChance); break;
        case 6:          slot = std::make_unique<QmMidiFX_NoteEcho> (s.noteEcho); break;
        case 7:          slot = std::make_unique<QmMidiFX_MidiCtrl> (s.midiCtrl); break;
        case 8:          slot = std::make_unique<QmMidiFX_CC> (s.cc); break;
        default:         slot = std::make_unique<QmMidiFX_Scaler3> (s.scale2, s.scale2Tree, s.undoManager); break;
    }

    // The panels lie below the insert slots in type order, as if all were built at once.
    int index = 0;
    // With types 0 and 3 already built, type 4 gets child index 2, directly above them and still
    // under the insert slots.
    for (int other = 0; other < type; ++other)
        index += panels[(size_t) other] != nullptr ? 1 : 0;

    // Binding may echo the panel's minimise state; the order stays as it is.
    const Hold hold (*this);
    auto& built = *slot;
    // Added hidden; recallMidiFxState makes the panel visible once its type is in the order.
    addChildComponent (built, index);
    built.setAttachments (s.state);
    built.setEffectType (type);

    if (type == scaleType)
        showScaleLabel();

    // Colour changes reach built panels only, so a late one has to pick up the current index here.
    built.colorIndex = colorIndex;
    built.colorMapping();
    return built;
}

void QmMidiFX_RackContentPanel::showScaleLabel()
{
    if (auto* scale = builtPanel (scaleType); scale != nullptr && rackTree.isValid())
        scale->nameLabel.setText (rackTree.getProperty (scaleLabelId, "Scale").toString(), juce::dontSendNotification);
}

QmMidiFX_Oct& QmMidiFX_RackContentPanel::getOctPanel()
{
    return static_cast<QmMidiFX_Oct&> (panel (0));
}

QmMidiFX_RackContentPanel::~QmMidiFX_RackContentPanel()
{
    // Closing the editor changes nothing in the rack.
    rackTree.removeListener (this);
    // Cancelled after the listener is gone, so a tree change can't queue another update in
    // between.
    cancelPendingUpdate();
}

// After this the strip no longer follows the tree: a changed order is still written by writeOrder,
// but nothing rebuilds from it. The destructor's second removal does nothing.
void QmMidiFX_RackContentPanel::stopListening()
{
    rackTree.removeListener (this);
    cancelPendingUpdate();
}

// Null as long as the strip isn't inside a frame, as during construction, so callers have to test
// the result.
QmRackFrameHooks* QmMidiFX_RackContentPanel::getFrame() const
{
    return findParentComponentOfClass<QmRackFrameHooks>();
}

//==============================================================================
MidiFxRackOrder QmMidiFX_RackContentPanel::currentOrder() const
{
    // Read from the panels and their minimise toggles, not from the tree, so a toggle that was
    // just clicked is already included before it has been stored.
    MidiFxRackOrder order;

    for (auto* panel : rackOrder)
    {
        if (order.length >= MidiFxRackOrder::maxEntries)
            break;

        order[order.length++] = { panel->getEffectType(), panel->isMinimised() };
    }

    return order;
}

void QmMidiFX_RackContentPanel::writeOrder (const MidiFxRackOrder& order)
{
    const auto text = order.toString();

    // An unchanged order must not add an empty undo step, but the strip is still rebuilt in case
    // it has drifted from the tree. A missing property also reads as empty text, hence the extra
    // hasProperty test.
    if (text == rackTree.getProperty (orderId).toString() && rackTree.hasProperty (orderId))
    {
        recallMidiFxState();
        return;
    }

    const QmUndoHistory::ScopedAction action (*undoManager);
    // The listener runs inside this call, so on the message thread the strip is already rebuilt
    // when writeOrder returns.
    rackTree.setProperty (orderId, text, undoManager);
}

void QmMidiFX_RackContentPanel::saveMidiFxState()
{
    writeOrder (currentOrder());
}

void QmMidiFX_RackContentPanel::recallMidiFxState()
{
    // Showing, resizing or resetting panels below can lead back here; a nested run would change
    // rackOrder while the outer one is looping over it.
    if (recalling)
        return;

    const juce::ScopedValueSetter<bool> guard (recalling, true);
    const auto text = rackTree.getProperty (orderId).toString();

    if (text.isEmpty())
    {
        // An empty order (not "MIDIFX:" alone) also initialises what was in the rack.
        if (! rackOrder.empty())
        {
            initialiseCopy (rackOrder);

            for (auto* panel : rackOrder)
                panel->setVisible (false);

            rackOrder.clear();
            rebuildSlots (1);
            frameUpdate();
        }

        // Does nothing if the branch above ran, since the count already matches. It matters for a
        // rack that was empty from the start, which still needs its one insert slot.
        rebuildSlots (1);
        return;
    }

    const auto order = MidiFxRackOrder::parse (text);
    rackOrder.clear();

    for (int i = 0; i < order.length; ++i)
        rackOrder.push_back (&panel (order[i].type));

    // rackOrder is complete before visibility changes, because setVisible calls the panels'
    // visibilityChanged at once, and code reached from there may ask isScaleFxActive about the new
    // rack.
    for (auto& built : panels)
        if (built != nullptr && std::find (rackOrder.begin(), rackOrder.end(), built.get()) == rackOrder.end())
            built->setVisible (false);

    for (int i = 0; i < order.length; ++i)
    {
        auto* shown = rackOrder[(size_t) i];
        const bool changed = shown->isMinimised() != order[i].minimised;
        // Set silently, so that the rebuild isn't taken for a user's click and written back as a
        // new order. For the same reason the panel has to be told to lay itself out when the flag
        // changed.
        shown->minimizeButton.setToggleState (order[i].minimised, juce::dontSendNotification);
        shown->setVisible (true);

        if (changed)
            shown->resized();
    }

    // Three effects need four slots: one before each and one after the last.
    rebuildSlots (order.length + 1);

    // A frame whose strip has no width yet is left alone here; without a frame the strip lays
    // itself out for the last known area.
    if (getFrame() != nullptr && getWidth() > 0)
        frameUpdate();
    else if (getFrame() == nullptr)
        calcChildBounds (lastArea);
}

void QmMidiFX_RackContentPanel::rebuildSlots (int count)
{
    // Slots know only their index, so a pure reordering can keep them. When the count changes the
    // old ones are deleted, and pointers from getInsertSlot become invalid.
    if (insertSlots.size() == count)
        return;

    insertSlots.clear();

    for (int i = 0; i < count; ++i)
    {
        auto* slot = insertSlots.add (new AddComp (i));
        addAndMakeVisible (slot);
        slot->colorIndex = colorIndex;
        slot->colorMapping();
    }
}

void QmMidiFX_RackContentPanel::frameUpdate()
{
    if (auto* frame = getFrame())
    {
        frame->rackLayoutChanged();
    }
    else
    {
        calcChildBounds (lastArea);
    }
}

// The list is taken by value because callers pass rackOrder itself, which a recall clears and
// refills; the loop must not depend on it. The hold keeps an expanding panel from writing the
// order midway.
void QmMidiFX_RackContentPanel::initialiseCopy (std::vector<QmMidiFxPanelBase*> panelsInRack)
{
    const Hold hold (*this);

    for (auto* each : panelsInRack)
        each->initialize();
}

//==============================================================================
void QmMidiFX_RackContentPanel::addMidiFxItem (int type, int slot)
{
    // There is one panel per type, so a type can't be in the rack twice. A refused insert still
    // goes through saveMidiFxState, which brings strip and tree back together.
    if (type < 0 || type >= QmMidiFxTypes::numTypes || currentOrder().contains (type))
    {
        saveMidiFxState();
        return;
    }

    writeOrder (QmRackOrderEdit::inserted (currentOrder(), type, slot, panel (type).isMinimised()));
}

void QmMidiFX_RackContentPanel::deleteFxItem (int type)
{
    // The effect's reset and the new order are one undo step, whoever asks.
    const QmUndoHistory::ScopedAction action (*undoManager);

    if (! currentOrder().contains (type))
    {
        saveMidiFxState();
        return;
    }

    // Reset first, while the effect is still in the rack; the order is then read afresh for the
    // removal.
    initialiseCopy ({ &panel (type) });
    writeOrder (QmRackOrderEdit::removed (currentOrder(), type));
}

void QmMidiFX_RackContentPanel::fxOrderChanged (int draggedType, int targetType)
{
    // A drop that leaves the order as it was ends in writeOrder's comparison and adds no undo
    // step.
    writeOrder (QmRackOrderEdit::movedOnto (currentOrder(), draggedType, targetType));
}

void QmMidiFX_RackContentPanel::fxUnitPanelStateChanged()
{
    // The action holding the notifications writes the order itself when it has finished.
    if (holdDepth > 0)
        return;

    // Done before the order is saved, since saving can trigger a new layout.
    if (auto* frame = getFrame())
        frame->updateViewPosFactor();

    saveMidiFxState();
}

void QmMidiFX_RackContentPanel::minimizeAllFxPanels()
{
    // Only the flags in the order change here; the recall that follows moves the panels' toggles.
    writeOrder (QmRackOrderEdit::withAllMinimised (currentOrder(), true));
}

void QmMidiFX_RackContentPanel::maximizeAllFxPanels()
{
    writeOrder (QmRackOrderEdit::withAllMinimised (currentOrder(), false));
}

void QmMidiFX_RackContentPanel::deleteAll()
{
    // The effects' resets and the new order are one undo step, whoever asks.
    const QmUndoHistory::ScopedAction action (*undoManager);
    initialiseCopy (rackOrder);

    // Entries 0 to 11 in sequence map each pitch class to itself.
    if (auto* main = findParentComponentOfClass<QmScaleDisplayHooks>())
        main->updateScaleStuff ({ 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11 }, { 0, false });

    // The default text stands for types 1, 0 and 3 in that sequence, none minimised.
    writeOrder (MidiFxRackOrder::parse (defaultOrder));
}

void QmMidiFX_RackContentPanel::loadFxRackStateFromVt (const juce::ValueTree& presetTree)
{
    const juce::ScopedLock lock (rackLock);
    const QmUndoHistory::ScopedAction action (*undoManager);

    initialiseCopy (rackOrder);

    auto order = MidiFxRackOrder::parse (presetTree.getProperty (orderId).toString());
    std::array<bool, QmMidiFxTypes::numTypes> restoredMinimise {};

    {
        const Hold hold (*this);

        for (const auto& child : presetTree)
        {
            const int type = QmMidiFxTypes::typeOfTreeType (child.getType().toString());

            // Children that don't belong to a known effect are skipped. A known effect is restored
            // even if the preset's order doesn't list it; its panel is built for that if
            // necessary.
            if (type < 0)
                continue;

            panel (type).updateFxStateFromVt (child);
            restoredMinimise[(size_t) type] = child.hasProperty (QmMidiFxPanelBase::minimisedProperty);
        }
    }

    // A restored panel's own minimise state wins over the order's flag.
    for (int i = 0; i < order.length; ++i)
        if (restoredMinimise[(size_t) order[i].type])
            order[i].minimised = panel (order[i].type).isMinimised();

    writeOrder (order);
}

void QmMidiFX_RackContentPanel::addLocalVtToParentVt (juce::ValueTree& parent)
{
    for (auto* shown : rackOrder)
        shown->addLocalVtToParentVt (parent);

    // No undo manager, because this fills the caller's preset tree and isn't an edit of the rack.
    parent.setProperty (orderId, currentOrder().toString(), nullptr);
}

//==============================================================================
int QmMidiFX_RackContentPanel::calcChildBounds (juce::Rectangle<int> area)
{
    // Remembered so that a change without a frame can be laid out again for the same area.
    lastArea = area;
    const auto layout = QmRackLayout::layout (area.getWidth(), area.getHeight(), currentOrder());
    childBounds = layout.bounds;

    // Bounds alternate, slots at even and panels at odd indices: two effects give slot 0, panel 0,
    // slot 1, panel 1, slot 2. The size checks cover a slot or panel count that doesn't match the
    // layout.
    for (int i = 0; i < insertSlots.size() && (size_t) (2 * i) < childBounds.size(); ++i)
        insertSlots[i]->setBounds (childBounds[(size_t) (2 * i)]);

    for (size_t k = 0; k < rackOrder.size() && 2 * k + 1 < childBounds.size(); ++k)
        rackOrder[k]->setBounds (childBounds[2 * k + 1]);

    return layout.contentWidth;
}

void QmMidiFX_RackContentPanel::presetChanged()
{
    // Panels not built yet read the loaded state when they are.
    showScaleLabel();

    // builtPanel gives nullptr for a panel not built yet, and the cast passes that on.
    if (auto* scale = dynamic_cast<QmMidiFX_Scaler*> (builtPanel (scaleType)))
        scale->presetChanged();

    if (auto* velo = dynamic_cast<QmMidiFX_Velo*> (builtPanel (veloType)))
        velo->presetChanged();

    if (auto* scale2 = dynamic_cast<QmMidiFX_Scaler3*> (builtPanel (scale2Type)))
        scale2->presetChanged();

    recallMidiFxState();
}

void QmMidiFX_RackContentPanel::getFxActiveStates (std::array<bool, 10>& present) const
{
    present.fill (false);

    // Means in the rack, whether switched on or not; isScaleFxActive and isScale2FxActive also
    // require the power to be on.
    for (auto* shown : rackOrder)
        present[(size_t) shown->getEffectType()] = true;
}

bool QmMidiFX_RackContentPanel::isScaleFxActive() const
{
    const auto* scale = builtPanel (scaleType);
    return scale != nullptr && std::find (rackOrder.begin(), rackOrder.end(), scale) != rackOrder.end() && scale->isPowerOn();
}

bool QmMidiFX_RackContentPanel::isScale2FxActive() const
{
    const auto* scale2 = builtPanel (scale2Type);
    return scale2 != nullptr && std::find (rackOrder.begin(), rackOrder.end(), scale2) != rackOrder.end() && scale2->isPowerOn();
}

void QmMidiFX_RackContentPanel::setScaleLabel (const juce::String& text)
{
    // Builds the scale panel if necessary. The name is stored without undo, so undoing a rack edit
    // doesn't bring an old name back.
    panel (scaleType).nameLabel.setText (text, juce::dontSendNotification);
    rackTree.setProperty (scaleLabelId, text, nullptr);
}

//==============================================================================
void QmMidiFX_RackContentPanel::valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property)
{
    // A ValueTree listener also hears changes in subtrees, which are not the rack's own
    // properties.
    if (tree != rackTree)
        return;

    // A host may load a state on another thread; the strip follows on the message thread.
    if (! juce::MessageManager::existsAndIsCurrentThread())
    {
        // Several changes may merge into one update and the property's name is lost, which is why
        // handleAsyncUpdate refreshes everything.
        triggerAsyncUpdate();
        return;
    }

    if (property == orderId)
    {
        recallMidiFxState();
    }
    else if (property == scaleLabelId)
    {
        showScaleLabel();
    }
    else if (auto* frame = getFrame())
    {
        if (property == viewPosId)
            frame->loadViewPos();
        else if (property == lockId)
            frame->lockStateChanged();
    }
}

void QmMidiFX_RackContentPanel::handleAsyncUpdate()
{
    presetChanged();

    if (auto* frame = getFrame())
    {
        frame->lockStateChanged();
        // Loaded last, when presetChanged has already rebuilt the strip that the position refers
        // to.
        frame->loadViewPos();
    }
}

void QmMidiFX_RackContentPanel::calloutBoxButtonIsClicked (int buttonId)
{
    if (auto* frame = getFrame())
        frame->savePreset (buttonId == 0 ? 1000 : 1001);
}

void QmMidiFX_RackContentPanel::colorMapping()
{
    for (auto* slot : insertSlots)
    {
        slot->colorIndex = colorIndex;
        slot->colorMapping();
    }

    // Unbuilt panels are passed over; panel() colours them when they are made.
    for (auto& built : panels)
    {
        if (built != nullptr)
        {
            built->colorIndex = colorIndex;
            built->colorMapping();
        }
    }

    repaint();
}

void QmMidiFX_RackContentPanel::paint (juce::Graphics& g)
{
    g.fillAll (theme->panelBg[colorIndex]);
}
