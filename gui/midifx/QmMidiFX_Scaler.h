#pragma once

#include "gui/midifx/QmMidiFxPanelBase.h"
#include "gui/midifx/MapEditor.h"
#include "gui/styles/QmCLAF_ArrowButton.h"
#include "gui/styles/QmCLAF_NumbLabel.h"
#include "gui/styles/QmCLAF_RootShiftButton.h"
#include "gui/widgets/MappableButton.h"
#include "gui/widgets/QmModulatableKnob.h"

class MidiFxScaleData;

// The scale effect's panel (type 3): the note map editor, the root knob with the root's
// name, "Root Shift", and two arrows that step through the scale preset files. The header
// shows the name of the scale preset last loaded ("midifx_scalelabel" of the rack tree).
// While the effect is in the rack and on, the sequencer editors name their pitches through
// this map, root and shift.
//
// Message thread only.
class QmMidiFX_Scaler : public QmMidiFxPanelBase
{
public:
    QmMidiFX_Scaler (MidiFxScaleData& data, juce::ValueTree scaleTree);
    ~QmMidiFX_Scaler() override;

    void paint (juce::Graphics&) override;
    void resized() override;
    void colorMapping() override;
    void visibilityChanged() override;

    void setAttachments (juce::AudioProcessorValueTreeState& state) override;
    // Expanded, on, title "Scale", root 0 without sources, shift off, identity map.
    void initialize() override;
    // Power, minimise, root with its slots, shift, and the map of "fx_scale_table".
    void updateFxStateFromVt (const juce::ValueTree& tree) override;
    void onoffButtonStateChange (bool on) override;

    // The header title (the scale preset's name).
    void setLableText (const juce::String& text);
    // After a plug-in state load: the map from "scale_map".
    void presetChanged();
    void updateScaleTableForStepDisp() { mapEditor.updateScaleTableForStepDisp(); }

    void calcGuiBaseStuff();

    MapEditor mapEditor;
    juce::Label rootLabel;
    QmModulatableKnob rootKnob;
    MappableButton shiftButton { "Root\nShift" };
    juce::TextButton previousButton { "<" }, nextButton { ">" };

private:
    void sliderValueChanged (juce::Slider*) override;
    void rootChanged();

    juce::SharedResourcePointer<QmCLAF_NumbLabel> numbLabelStyle;
    juce::SharedResourcePointer<QmCLAF_RootShiftButton> shiftStyle;
    juce::SharedResourcePointer<QmCLAF_ArrowButton> arrowButtonStyle;
    std::unique_ptr<juce::AudioProcessorValueTreeState::ButtonAttachment> shiftAttachment;
    MidiFxScaleData& scaleData;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QmMidiFX_Scaler)
};
