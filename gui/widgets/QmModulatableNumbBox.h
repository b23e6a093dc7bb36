#pragma once

#include "gui/base/QmPelorin2_GuiBase.h"
#include "gui/styles/QmCLAF_MinMaxNumbBoxSlider.h"
#include "gui/styles/QmCLAF_ModKnob2.h"
#include "gui/styles/QmCLAF_NumbBoxSliderNoLabel.h"
#include "gui/widgets/FxKnob.h"
#include "gui/widgets/FxModKnob.h"
#include "gui/widgets/QmModulatableKnob.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

// A compact number box (a rotary slider drawn as a box with its value as text, named by its
// owner: the box style formats the value by that name) with one or two modulation slots at
// its right. Its slots drive no knob arc.
//
//   QmModulatableNumbBox box ("Velo", false, 1);
//   box.setAttachments (state, "seq_velo3");   // slot 2 is bound only with two slots
//
// Message thread only.
class QmModulatableNumbBox : public QmPelorin2_GuiBase
{
public:
    using Values = QmModulatableKnob::Values;

    // slots: 1 or 2 (other counts are limited to that range).
    QmModulatableNumbBox (juce::String name, bool flag, int slots);
    ~QmModulatableNumbBox() override;

    void paint (juce::Graphics& g) override;
    void resized() override;
    void resize_guiBounds() override;

    virtual void setAttachments (juce::AudioProcessorValueTreeState& state, juce::String id);

    // The box back to its double-click value (the parameter's default once bound), both slots
    // without source and depth.
    void reset();
    // 0: the default box style, 1: the min/max box style.
    void changeLnf (int which);

    // With one slot, source 2 and depth 2 are neither read nor written.
    void getAllVal (Values& out) const;
    void setAllVals (const Values& in);
    // 0 value, 1 depth 1, 2 depth 2, 3 source 1, 4 source 2.
    void setValue (int which, float v);
    void initKnobUnit (float v);

    void setBgColor (juce::Colour c);
    void setBoxBgColor (const juce::Colour& c);
    void setTextColor (juce::Colour c);
    void setNumbBoxTextColor (juce::Colour c);
    void setNumbBoxOutlineColor (juce::Colour c);
    void setModknobOutColor (juce::Colour c);
    void setModknobOutlineColor (juce::Colour c);

    juce::SharedResourcePointer<QmCLAF_NumbBoxSliderNoLabel> noLabelBoxStyle;
    juce::SharedResourcePointer<QmCLAF_MinMaxNumbBoxSlider> minMaxBoxStyle;
    juce::SharedResourcePointer<QmCLAF_ModKnob2> modKnob2Style;

    juce::Rectangle<int> knobBounds;
    juce::RectangleList<int> slotBounds;

    FxKnob valueKnob;
    FxModKnob modSlot1, modSlot2;

    const bool boxFlag;
    const juce::String boxName;
    const int numSlots;
    juce::Colour bgColour { 0xff202020 };

private:
    std::unique_ptr<juce::AudioProcessorValueTreeState::SliderAttachment> attachment;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QmModulatableNumbBox)
};
