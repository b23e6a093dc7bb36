#pragma once

#include "gui/midifx/QmMidiFxPanelBase.h"
#include "gui/midifx/ScaleType1Panel.h"

class MidiFxScale2Data;

// The second scale effect's panel (type 9): the keyboard body with its own preset controls.
// Its presets and rack presets carry the twelve keys beside the effect's values; loading one
// restores power, minimise, root, root shift, keys and name (a root or shift the file lacks
// stays as it is).
//
// Message thread only.
class QmMidiFX_Scaler3 : public QmMidiFxPanelBase
{
public:
    // Power as earlier versions saved it; read when "fx_harm_onoff" is absent.
    static constexpr const char* ownPowerProperty = "fx_scale2_onoff";

    QmMidiFX_Scaler3 (MidiFxScale2Data& data, juce::ValueTree scale2Tree, QmUndoHistory& undoManager);

    void paint (juce::Graphics&) override;
    void resized() override;
    void colorMapping() override;
    void visibilityChanged() override;

    void setAttachments (juce::AudioProcessorValueTreeState& state) override;
    void initialize() override;
    void updateFxStateFromVt (const juce::ValueTree& tree) override;
    // The effect's tree with power, minimise and the twelve keys.
    juce::ValueTree makeStateTree() override;
    std::unique_ptr<juce::XmlElement> getXmlStateForSaveingPreset (const juce::String& name) override;
    void onoffButtonStateChange (bool on) override;

    // The preset file list (Preset button) and the command menu (Menu button).
    void openPresetMenu (juce::Button* button);
    void openPluginMenu (juce::Button* button);
    void updateScaleTableForStepDisp() { body.updateScaleTableForStepDisp(); }
    // After a plug-in state load.
    void presetChanged();

    void calcGuiBaseStuff();

    ScaleType1Panel body;

private:
    void showMenu (juce::Button* button, const juce::PopupMenu& menu);

    juce::ValueTree scale2Tree;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QmMidiFX_Scaler3)
};
