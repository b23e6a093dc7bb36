#pragma once

#include "core/dsp/Scurve.h"
#include "gui/base/QmPelorin2_GuiBase.h"
#include "gui/styles/QmCLAF_FxKnob4.h"
#include "gui/styles/QmCLAF_FxKnobFlat.h"
#include "gui/styles/QmCLAF_ModKnob2.h"
#include "gui/widgets/FxKnob.h"
#include "gui/widgets/FxModKnob.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>
#include <tuple>

// The knob of every parameter with two modulation slots: a value knob (FxKnob, with the
// MIDI-learn menu) and two slots (FxModKnob) in a row under it, or stacked at its right
// (slotLayout != 0). When a slot has a source, the value knob draws that slot's modulation
// amount (its depth through the shared depth curve) as an arc in the source's colour: the
// properties "Mod1"/"Mod2" and the colours textBoxHighlightColourId/trackColourId.
//
// Panels construct it, set slotLayout or setNoLabelType, name valueKnob (its name picks the
// style's face and the centre snap), colour it, then bind it:
//
//   QmModulatableKnob knob;
//   knob.valueKnob.setName ("TP");
//   knob.setBgColor (...);
//   knob.setAttachments (state, "fx_tp");   // and "fx_tp_modsrc1", "fx_tp_moddep1", ... "2"
//
// Message thread only.
class QmModulatableKnob : public QmPelorin2_GuiBase
{
public:
    // value, source 1, depth 1, source 2, depth 2
    using Values = std::tuple<double, double, double, double, double>;

    QmModulatableKnob();
    ~QmModulatableKnob() override;

    void enablementChanged() override;
    void paint (juce::Graphics& g) override;
    void resized() override;
    void resize_guiBounds() override;

    // Binds the value knob to id and the slots to its "_modsrcN"/"_moddepN" companions; may be
    // called again to rebind.
    void setAttachments (juce::AudioProcessorValueTreeState& state, const juce::String& id);

    // The arc amount of slot 0 or 1 from its depth; the slots call it whenever a depth changes.
    void setModValProp (int slot, double depth);

    void getAllVal (Values& out) const;
    // Value, then each slot's source and depth; a slot left without source keeps depth 0.
    void setAllVals (const Values& in);
    // 0 the value; 1 or 2 the depth of that slot, only while it has a source.
    void setKnobVal (int which, float v);
    // Value v, both slots without source and depth.
    void initKnobUnit (double v);
    void setNoLabelType (bool noLabel);

    void setBgColor (juce::Colour c);
    void setTrkBgColor (juce::Colour c);
    void setTextColor (juce::Colour c);
    // 0: the first arc's colour, 1: the second's.
    void setModTrackColor (int which, juce::Colour c);
    void setKnobTHumbBgColor (juce::Colour c);

    // Held while dragging a value or depth knob: velocity-sensitive dragging.
    static constexpr auto ctrlAlt = (juce::ModifierKeys::Flags) (juce::ModifierKeys::ctrlModifier | juce::ModifierKeys::altModifier);

    juce::SharedResourcePointer<QmCLAF_FxKnob4> fxKnob4Style;
    juce::SharedResourcePointer<QmCLAF_FxKnobFlat> flatKnobStyle;
    juce::SharedResourcePointer<QmCLAF_ModKnob2> modKnob2Style;
    juce::SharedResourcePointer<Scurve<double>> depthCurve;

    // 0: slots in a row under the knob; other values: stacked in a strip at the right.
    int slotLayout = 0;

    juce::Rectangle<int> knobBounds;
    juce::RectangleList<int> slotBounds;

    FxKnob valueKnob;
    FxModKnob modSlot1, modSlot2;

    juce::Colour bgColour { 0xff202020 };

private:
    bool noLabelType = false;
    std::unique_ptr<juce::AudioProcessorValueTreeState::SliderAttachment> attachment;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QmModulatableKnob)
};
