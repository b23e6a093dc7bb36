/*
 * Connects the preset handling to the envelope field through two callbacks, one that builds a
 * document from the current points and one that loads a document into the field.
 */
#include "gui/modulation/QmMPE_PresetMenuHandler.h"

#include "params/PluginSettingState.h"

QmMPE_PresetMenuHandler::QmMPE_PresetMenuHandler (QmMod2_MpePanel&, MpeData<float>& data, int unitIndex)
    : envPanel (data, unitIndex),
      presets ({ ".qmmpe", &PluginSettingState::mpePresetFolder, false, "Clipboard holds no envelope" },
               [this] (const juce::String& name, bool forFile) { return makeDocument (name, forFile); },
               [this] (const juce::XmlElement& xml, bool) { return envPanel.getField().loadEnvelope (xml); })
{
}

QmMPE_PresetMenuHandler::~QmMPE_PresetMenuHandler() = default;

std::unique_ptr<juce::XmlElement> QmMPE_PresetMenuHandler::makeDocument (const juce::String& name, bool forFile)
{
    auto xml = envPanel.getField().getXmlStateForSaveingPreset (name);

    // Only a document for a file also carries both loop speeds and the sync state. The load
    // callback hands the document to the field alone and does not set these controls.
    if (xml != nullptr && forFile)
    {
        xml->setAttribute ("loopspd_free", freeSpeedSlider.getValue());
        xml->setAttribute ("loopspd_sync", syncSpeedBox.getSelectedId());
        xml->setAttribute ("syncstate", syncButton.getToggleState() ? 1 : 0);
    }

    return xml;
}
