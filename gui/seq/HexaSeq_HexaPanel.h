#pragma once

#include "gui/base/QmPelorin2_GuiBase.h"
#include "gui/base/QmPictureCache.h"
#include "gui/seq/HexaSeq_Knob.h"
#include "gui/styles/QmCLAF_HexaKnob.h"
#include "gui/styles/QmCLAF_HexaStepLedLabel.h"
#include "gui/styles/QmCLAF_RcButton2.h"
#include "gui/widgets/QmRndRstButton.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>

// The hexagon of the Hexa editor: seven pitch knobs, the centre step and six ring steps
// clockwise from the top, on a drawn hexagon with a numbered circle under each cell ("C" for
// the centre, "1" to "6"), a round light on the circle of the playing step, and the randomise
// button for the seven pitches. The hexagon is drawn once into a cached picture.
//
// Message thread only.
class HexaSeq_HexaPanel : public QmPelorin2_GuiBase
{
public:
    static constexpr int numCells = 7;

    explicit HexaSeq_HexaPanel (const juce::Value& currentStep);
    ~HexaSeq_HexaPanel() override;

    // Randomise (0) or initialise (1) the seven pitches as one undo step.
    void trigRndRst (int operation);
    // Puts the light on the playing step now (hidden in place for -1), when the panel shows.
    void showCurrentStep();

    void valueChanged (juce::Value&) override;
    void visibilityChanged() override;
    void colorMapping() override;
    void paint (juce::Graphics& g) override;
    void resized() override;
    void calcGuiBaseStuff();

    // The picture at pixel scale s.
    void renderHexagon (juce::Graphics& g, float s) const;
    // Cell and number-circle squares in design units.
    juce::Rectangle<float> getCell (int k) const { return cells[(size_t) k]; }
    juce::Rectangle<float> getNumberCircle (int k) const { return circles[(size_t) k]; }
    juce::Colour lineColour() const;

    HexaSeq_Knob& getKnob (int k) { return knobs[(size_t) k]; }
    juce::Label& getLed() { return led; }
    juce::Colour getLedColour() const noexcept { return ledColour; }
    QmRndRstButton& getRndButton() { return rndButton; }
    const QmPictureCache& getPicture() const noexcept { return picture; }

private:
    juce::SharedResourcePointer<QmCLAF_HexaKnob> knobStyle;
    juce::SharedResourcePointer<QmCLAF_HexaStepLedLabel> ledStyle;
    juce::SharedResourcePointer<QmCLAF_RcButton2> rndStyle;

    std::array<HexaSeq_Knob, numCells> knobs;
    juce::Label led;
    juce::Colour ledColour { 0xffffffff };
    QmRndRstButton rndButton;
    QmPictureCache picture;
    std::array<juce::Rectangle<float>, numCells> cells, circles;
    juce::Value stepValue;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (HexaSeq_HexaPanel)
};
