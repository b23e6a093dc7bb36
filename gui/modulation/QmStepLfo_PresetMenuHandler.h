#pragma once

#include "gui/modulation/QmModPresetStore.h"
#include "gui/modulation/QmStepLfo_ControlPanel.h"
#include "gui/modulation/QmStepLfo_LockButtonPanel.h"
#include "gui/modulation/QmStepLfo_StepOnOffPanel.h"
#include "gui/modulation/QmStepLfo_StepPanel.h"
#include "gui/modulation/QmStepLfo_StepRatePanel.h"
#include "gui/styles/QmMod2_CLAF_FlatMenu.h"

class QmMod_StepLfoPanel;

// The preset side of the step LFO editor: it owns the editor's five rows (values and waves,
// locks, rates, on/off, control strip) and keeps the step LFO's presets (".qmstplfo3" files
// in the folder "presetLocation_steplfo") and its clipboard text.
//
// A preset file has the root "steplfo3" with "presetname" and the five rows' trees
// "stepwave", "steplock", "steprate", "steponoff" and "numbsliders"; the clipboard text is
// the same under the root "steplfo". Either form loads and pastes: each child goes to the
// row its name names, and a row without a child stays as it is. Anything else (another
// editor's text included) changes nothing.
//
// Message thread only.
class QmStepLfo_PresetMenuHandler
{
public:
    explicit QmStepLfo_PresetMenuHandler (QmMod_StepLfoPanel& editor);
    virtual ~QmStepLfo_PresetMenuHandler();

    // The menu, drawn in the flat menu style.
    juce::PopupMenu getMyPresetMenu();
    void presetMenuHandler (int id) { presets.handle (id); }
    // The clipboard text, with the current preset name.
    void getStateAsString (juce::String& out);

protected:
    juce::SharedResourcePointer<QmMod2_CLAF_FlatMenu> menuStyle;

public:
    QmStepLfo_StepPanel stepPanel { 0 };
    QmStepLfo_LockButtonPanel lockRow;
    QmStepLfo_StepRatePanel rateRow;
    QmStepLfo_StepOnOffPanel onOffRow;
    QmStepLfo_ControlPanel strip;
    QmModPresetStore presets;

private:
    std::unique_ptr<juce::XmlElement> makeDocument (const juce::String& name, bool forFile);
    bool applyDocument (const juce::XmlElement& xml, bool fromFile);

    JUCE_DECLARE_NON_COPYABLE (QmStepLfo_PresetMenuHandler)
};
