#pragma once

#include "gui/modulation/QmMPE_EnvPanel.h"
#include "gui/modulation/QmMPE_PresetPanel.h"
#include "gui/modulation/QmModPresetStore.h"
#include "gui/styles/QmMod2_CLAF_FlatButton.h"
#include "gui/styles/QmMod2_CLAF_FlatMenu.h"
#include "gui/styles/QmMod2_CLAF_NumbBoxSlider2.h"
#include "gui/widgets/QmComboBox.h"
#include "gui/base/QmSlider.h"

class QmMod2_MpePanel;
template <typename T> class MpeData;

// The preset side of the envelope editor: it owns the children the editor lays out (the
// envelope area, the preset bar, the loop-speed controls and the Sync toggle) and keeps the
// envelope's presets (".qmmpe" files in the folder "presetLocation_mpe") and its clipboard
// text.
//
// A preset file is the unit's point tree with "presetname" and the three speed settings
// ("loopspd_free", "loopspd_sync", "syncstate"); loading applies only the points and the
// name, so a file saved by any unit loads into any unit. The clipboard text is the same
// without the speeds, and pasting takes only the points. Only an envelope is accepted:
// a root "mpe1" to "mpe4" with at least one "poinst" child.
//
// Message thread only.
class QmMPE_PresetMenuHandler
{
public:
    QmMPE_PresetMenuHandler (QmMod2_MpePanel& panel, MpeData<float>& data, int unitIndex);
    virtual ~QmMPE_PresetMenuHandler();

    juce::PopupMenu getMyPresetMenu() { return presets.buildMenu(); }
    void presetMenuHandler (int id) { presets.handle (id); }

    QmMPE_EnvPanel& getEnvPanel() noexcept { return envPanel; }
    QmMPE_PresetPanel& getPresetBar() noexcept { return presetBar; }

protected:
    juce::SharedResourcePointer<QmMod2_CLAF_FlatMenu> flatMenuStyle;
    juce::SharedResourcePointer<QmMod2_CLAF_NumbBoxSlider2> numberBoxStyle;
    juce::SharedResourcePointer<QmMod2_CLAF_FlatButton> flatButtonStyle;

    QmMPE_EnvPanel envPanel;
    QmMPE_PresetPanel presetBar;
    QmComboBox syncSpeedBox;
    QmSlider freeSpeedSlider;
    juce::TextButton syncButton;

public:
    QmModPresetStore presets;

private:
    std::unique_ptr<juce::XmlElement> makeDocument (const juce::String& name, bool forFile);

    JUCE_DECLARE_NON_COPYABLE (QmMPE_PresetMenuHandler)
};
