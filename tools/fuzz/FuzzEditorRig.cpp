/*
 * Keeps a processor and its editor alive and hands out the panels whose menus the loaders drive.
 * The constructor works in a fixed order: HOME, processor, editor, rack. A loaded file can change
 * the rack or a unit's type, so the accessors for effects, units and the CC table bring their
 * panel on show before returning it. settle() runs the message loop so that posted updates take
 * effect, and collects the message boxes they opened.
 */
#include "tools/fuzz/FuzzEditorRig.h"

#include "entry/PluginEntry.h"
#include "gui/base/QmMessageWindow.h"
#include "gui/editor/PluginEditor.h"
#include "gui/editor/QmMidiFX_MainPanel.h"
#include "gui/editor/QmPelo2_SeqModeMainPanel.h"
#include "gui/editor/QmPelorin2_MainPanel.h"
#include "gui/midifx/QmMidiFX_RackContentPanel.h"
#include "gui/midimap/CcTablePanel.h"
#include "gui/midimap/QmPelo2_MidiMapMainPanel.h"
#include "gui/modulation/ModFloatingWndw.h"
#include "gui/modulation/QmModUnitPanel.h"
#include "plugin/PluginProcessor.h"

#include "MessagePump.h"

#include <algorithm>
#include <cstdlib>

namespace
{
// Every effect type expanded, in type order.
constexpr const char* allEffects = "MIDIFX:10 20 30 40 50 60 70 80 90 100";

// Modulation unit types as the unit's type parameter numbers them.
constexpr float stepLfoType = 2.0f;
constexpr float envelopeType = 3.0f;

} // namespace

FuzzEditorRig::FuzzEditorRig (const juce::File& home, qmtest::DesktopStandIn& desktop)
    : homeFolder (home), standIn (desktop)
{
    homeFolder.createDirectory();
    // The final 1 replaces a HOME that is already set. The change holds for the whole process and
    // the destructor does not undo it.
    setenv ("HOME", homeFolder.getFullPathName().toRawUTF8(), 1);

    ownProcessor = std::make_unique<Qmpelorin2AudioProcessor> (createPluginEditor);

    // A fresh install has no envelope and step LFO folders until the user sets them.
    const auto presets = homeFolder.getChildFile (".config/QM-Plugins");
    ownProcessor->mpePresetFolder = presets.getChildFile ("Envelope").getFullPathName();
    ownProcessor->stepLfoPresetFolder = presets.getChildFile ("Step LFO").getFullPathName();
    opened.reset (ownProcessor->createEditorIfNeeded());

    putAllEffectsInRack();
    settle (30);
}

FuzzEditorRig::~FuzzEditorRig()
{
    settle (10);

    // JUCE asserts in the editor's destructor that the processor no longer names it as the active
    // editor, so this call comes before the reset. The editor goes before the processor it refers
    // to.
    if (opened != nullptr)
        ownProcessor->editorBeingDeleted (opened.get());

    opened.reset();
    ownProcessor.reset();
}

Qmpelorin2AudioProcessorEditor& FuzzEditorRig::editor()
{
    return dynamic_cast<Qmpelorin2AudioProcessorEditor&> (*opened);
}

QmMidiFX_MainPanel& FuzzEditorRig::rackFrame()
{
    return editor().getMainPanel()->getFxMainPanel();
}

void FuzzEditorRig::putAllEffectsInRack()
{
    ownProcessor->midiFxTree.setProperty ("midifx_order", allEffects, nullptr);
    settle (5);
}

QmMidiFxPanelBase& FuzzEditorRig::effect (int type)
{
    auto& rack = rackFrame().getRackContent();
    auto& panel = rack.getPanel (type);
    const auto& shown = rack.getRackOrder();

    // Compared by address, as the order holds pointers to the panels on show. One missing effect
    // brings all ten back.
    if (std::find (shown.begin(), shown.end(), &panel) == shown.end())
        putAllEffectsInRack();

    return panel;
}

QmModUnitPanel& FuzzEditorRig::unitShowing (int unit, float type)
{
    // A loaded state may have given the unit another type, whose page then shows instead.
    auto* parameter = ownProcessor->getValueTreeState().getParameter ("mod_unit" + juce::String (unit + 1) + "_type");

    // Ids count units from 1, so unit 0 reads mod_unit1_type. The parameter stores 0..1, so its
    // value is turned back into the plain type, such as 2 for the step LFO, before the comparison.
    if (parameter != nullptr && parameter->convertFrom0to1 (parameter->getValue()) != type)
    {
        parameter->setValueNotifyingHost (parameter->convertTo0to1 (type));
        settle (2);
    }

    // Opening toggles: only when another unit or none is shown.
    auto& frame = *editor().getMainPanel()->getSeqModeMainPanel();

    if (! frame.isModFloatWndwShown() || frame.getModFloatingWndw()->getModUnitIndex() != unit)
        frame.openModFloatWndw (unit);

    return frame.getModFloatingWndw()->getUnitPanel (unit);
}

QmMod_StepLfoPanel& FuzzEditorRig::stepLfo()
{
    return unitShowing (stepLfoUnit, stepLfoType).getStepLfoPanel();
}

QmMod2_MpePanel& FuzzEditorRig::envelope()
{
    return unitShowing (envelopeUnit, envelopeType).getMpePanel();
}

CcTablePanel& FuzzEditorRig::ccTable()
{
    auto& frame = *editor().getMainPanel()->getSeqModeMainPanel();
    frame.bottomPanelSelStateIsChanged (3);
    return frame.getMidiMapMainPanel()->ccTablePanel;
}

juce::StringArray FuzzEditorRig::settle (int milliseconds)
{
    qmtest::pumpMessages (milliseconds);

    juce::StringArray texts;

    if (opened == nullptr)
        return texts;

    for (auto* child : editor().getChildren())
        if (auto* box = dynamic_cast<juce::CallOutBox*> (child))
        {
            for (auto* content : box->getChildren())
                if (auto* window = dynamic_cast<QmMessageWindow*> (content))
                    texts.add (window->getMessage());

            // dismiss() just posts a command, so the child list being walked here does not change;
            // the pump below carries the command out.
            box->dismiss();
        }

    if (! texts.isEmpty())
        qmtest::pumpMessages (2);

    return texts;
}
