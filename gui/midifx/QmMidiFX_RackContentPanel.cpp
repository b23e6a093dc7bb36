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
const juce::Identifier orderId ("midifx_order");
const juce::Identifier viewPosId ("viewposfactorx");
const juce::Identifier lockId ("midifx_lock");
const juce::Identifier scaleLabelId ("midifx_scalelabel");
constexpr int scaleType = 3, veloType = 4, scale2Type = 9;
} // namespace

QmMidiFX_RackContentPanel::QmMidiFX_RackContentPanel (const Sources& s)
    : rackTree (s.rackTree),
      undoManager (&s.undoManager)
{
    auto oct = std::make_unique<QmMidiFX_Oct> (s.oct);
    octPanel = oct.get();
    panels[0] = std::move (oct);

    panels[1] = std::make_unique<QmMidiFX_Transp> (s.transp, s.midiMapTree);
    panels[2] = std::make_unique<QmMidiFX_Harmonizer> (s.harmonizer);
    panels[5] = std::make_unique<QmMidiFX_TrigChance> (s.noteChance);
    panels[6] = std::make_unique<QmMidiFX_NoteEcho> (s.noteEcho);
    panels[7] = std::make_unique<QmMidiFX_MidiCtrl> (s.midiCtrl);
    panels[8] = std::make_unique<QmMidiFX_CC> (s.cc);
    panels[scaleType] = std::make_unique<QmMidiFX_Scaler> (s.scale, s.scaleTree);
    panels[veloType] = std::make_unique<QmMidiFX_Velo> (s.velo, s.veloCurveTree, s.undoManager);
    panels[scale2Type] = std::make_unique<QmMidiFX_Scaler3> (s.scale2, s.scale2Tree, s.undoManager);

    for (int type = 0; type < QmMidiFxTypes::numTypes; ++type)
    {
        auto& panel = *panels[(size_t) type];
        addChildComponent (panel);
        panel.setAttachments (s.state);
        panel.setEffectType (type);

        if (type == scaleType && rackTree.isValid())
            panel.nameLabel.setText (rackTree.getProperty (scaleLabelId, "Scale").toString(), juce::dontSendNotification);
    }

    rackTree.addListener (this);
    recallMidiFxState();
}

QmMidiFX_RackContentPanel::~QmMidiFX_RackContentPanel()
{
    // Closing the editor changes nothing in the rack.
    rackTree.removeListener (this);
    cancelPendingUpdate();
}

void QmMidiFX_RackContentPanel::stopListening()
{
    rackTree.removeListener (this);
    cancelPendingUpdate();
}

QmRackFrameHooks* QmMidiFX_RackContentPanel::getFrame() const
{
    return findParentComponentOfClass<QmRackFrameHooks>();
}

//==============================================================================
MidiFxRackOrder QmMidiFX_RackContentPanel::currentOrder() const
{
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

    if (text == rackTree.getProperty (orderId).toString() && rackTree.hasProperty (orderId))
    {
        recallMidiFxState();
        return;
    }

    const QmUndoHistory::ScopedAction action (*undoManager);
    rackTree.setProperty (orderId, text, undoManager);
}

void QmMidiFX_RackContentPanel::saveMidiFxState()
{
    writeOrder (currentOrder());
}

void QmMidiFX_RackContentPanel::recallMidiFxState()
{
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

        rebuildSlots (1);
        return;
    }

    const auto order = MidiFxRackOrder::parse (text);
    rackOrder.clear();

    for (int i = 0; i < order.length; ++i)
        rackOrder.push_back (panels[(size_t) order[i].type].get());

    for (auto& panel : panels)
        if (std::find (rackOrder.begin(), rackOrder.end(), panel.get()) == rackOrder.end())
            panel->setVisible (false);

    for (int i = 0; i < order.length; ++i)
    {
        auto* panel = rackOrder[(size_t) i];
        const bool changed = panel->isMinimised() != order[i].minimised;
        panel->minimizeButton.setToggleState (order[i].minimised, juce::dontSendNotification);
        panel->setVisible (true);

        if (changed)
            panel->resized();
    }

    rebuildSlots (order.length + 1);

    if (getFrame() != nullptr && getWidth() > 0)
        frameUpdate();
    else if (getFrame() == nullptr)
        calcChildBounds (lastArea);
}

void QmMidiFX_RackContentPanel::rebuildSlots (int count)
{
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

void QmMidiFX_RackContentPanel::initialiseCopy (std::vector<QmMidiFxPanelBase*> panelsInRack)
{
    const Hold hold (*this);

    for (auto* panel : panelsInRack)
        panel->initialize();
}

//==============================================================================
void QmMidiFX_RackContentPanel::addMidiFxItem (int type, int slot)
{
    if (type < 0 || type >= QmMidiFxTypes::numTypes || currentOrder().contains (type))
    {
        saveMidiFxState();
        return;
    }

    writeOrder (QmRackOrderEdit::inserted (currentOrder(), type, slot, panels[(size_t) type]->isMinimised()));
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

    initialiseCopy ({ panels[(size_t) type].get() });
    writeOrder (QmRackOrderEdit::removed (currentOrder(), type));
}

void QmMidiFX_RackContentPanel::fxOrderChanged (int draggedType, int targetType)
{
    writeOrder (QmRackOrderEdit::movedOnto (currentOrder(), draggedType, targetType));
}

void QmMidiFX_RackContentPanel::fxUnitPanelStateChanged()
{
    if (holdDepth > 0)
        return;

    if (auto* frame = getFrame())
        frame->updateViewPosFactor();

    saveMidiFxState();
}

void QmMidiFX_RackContentPanel::minimizeAllFxPanels()
{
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

    if (auto* main = findParentComponentOfClass<QmScaleDisplayHooks>())
        main->updateScaleStuff ({ 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11 }, { 0, false });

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

            if (type < 0)
                continue;

            panels[(size_t) type]->updateFxStateFromVt (child);
            restoredMinimise[(size_t) type] = child.hasProperty (QmMidiFxPanelBase::minimisedProperty);
        }
    }

    // A restored panel's own minimise state wins over the order's flag.
    for (int i = 0; i < order.length; ++i)
        if (restoredMinimise[(size_t) order[i].type])
            order[i].minimised = panels[(size_t) order[i].type]->isMinimised();

    writeOrder (order);
}

void QmMidiFX_RackContentPanel::addLocalVtToParentVt (juce::ValueTree& parent)
{
    for (auto* panel : rackOrder)
        panel->addLocalVtToParentVt (parent);

    parent.setProperty (orderId, currentOrder().toString(), nullptr);
}

//==============================================================================
int QmMidiFX_RackContentPanel::calcChildBounds (juce::Rectangle<int> area)
{
    lastArea = area;
    const auto layout = QmRackLayout::layout (area.getWidth(), area.getHeight(), currentOrder());
    childBounds = layout.bounds;

    for (int i = 0; i < insertSlots.size() && (size_t) (2 * i) < childBounds.size(); ++i)
        insertSlots[i]->setBounds (childBounds[(size_t) (2 * i)]);

    for (size_t k = 0; k < rackOrder.size() && 2 * k + 1 < childBounds.size(); ++k)
        rackOrder[k]->setBounds (childBounds[2 * k + 1]);

    return layout.contentWidth;
}

void QmMidiFX_RackContentPanel::presetChanged()
{
    if (rackTree.isValid())
        panels[scaleType]->nameLabel.setText (rackTree.getProperty (scaleLabelId, "Scale").toString(),
                                              juce::dontSendNotification);

    if (auto* scale = dynamic_cast<QmMidiFX_Scaler*> (panels[scaleType].get()))
        scale->presetChanged();

    if (auto* velo = dynamic_cast<QmMidiFX_Velo*> (panels[veloType].get()))
        velo->presetChanged();

    if (auto* scale2 = dynamic_cast<QmMidiFX_Scaler3*> (panels[scale2Type].get()))
        scale2->presetChanged();

    recallMidiFxState();
}

void QmMidiFX_RackContentPanel::getFxActiveStates (std::array<bool, 10>& present) const
{
    present.fill (false);

    for (auto* panel : rackOrder)
        present[(size_t) panel->getEffectType()] = true;
}

bool QmMidiFX_RackContentPanel::isScaleFxActive() const
{
    const auto* panel = panels[scaleType].get();
    return std::find (rackOrder.begin(), rackOrder.end(), panel) != rackOrder.end() && panel->isPowerOn();
}

bool QmMidiFX_RackContentPanel::isScale2FxActive() const
{
    const auto* panel = panels[scale2Type].get();
    return std::find (rackOrder.begin(), rackOrder.end(), panel) != rackOrder.end() && panel->isPowerOn();
}

void QmMidiFX_RackContentPanel::setScaleLabel (const juce::String& text)
{
    panels[scaleType]->nameLabel.setText (text, juce::dontSendNotification);
    rackTree.setProperty (scaleLabelId, text, nullptr);
}

//==============================================================================
void QmMidiFX_RackContentPanel::valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property)
{
    if (tree != rackTree)
        return;

    // A host may load a state on another thread; the strip follows on the message thread.
    if (! juce::MessageManager::existsAndIsCurrentThread())
    {
        triggerAsyncUpdate();
        return;
    }

    if (property == orderId)
    {
        recallMidiFxState();
    }
    else if (property == scaleLabelId)
    {
        panels[scaleType]->nameLabel.setText (rackTree.getProperty (scaleLabelId, "Scale").toString(),
                                              juce::dontSendNotification);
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

    for (auto& panel : panels)
    {
        panel->colorIndex = colorIndex;
        panel->colorMapping();
    }

    repaint();
}

void QmMidiFX_RackContentPanel::paint (juce::Graphics& g)
{
    g.fillAll (theme->panelBg[colorIndex]);
}
