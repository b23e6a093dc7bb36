#pragma once

#include "gui/base/QmPelorin2_GuiBase.h"
#include "gui/styles/QmCLAF_HexaMsliderLabel.h"
#include "gui/styles/QmCLAF_ProbLFO_ProbSlider.h"
#include "gui/styles/QmCLAF_SecLabel3.h"
#include "gui/widgets/FxKnob.h"
#include "gui/widgets/FxModKnob.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>

// A titled row of weight bars of the Hexa mode, each with a caption and one modulation slot:
// type 0 "Step Action" (5 bars), 1 "Center Step Action" (7), 2 "Step Octave" (5). The bars take
// no mouse input themselves: the row forwards presses and drags, so one drag across the row
// paints every bar it passes at the pointer's height, and dragging past either end keeps
// driving the end bar.
//
// Message thread only.
class HexaSeq_MSlider : public QmPelorin2_GuiBase
{
public:
    static constexpr int maxBars = 7;

    HexaSeq_MSlider (int length, int type);
    ~HexaSeq_MSlider() override;

    void setAttachments (juce::AudioProcessorValueTreeState& state);
    // The bar whose rectangle holds the point (row coordinates), or null.
    FxKnob* getSliderAtLocation (juce::Point<int> p);

    void mouseEnter (const juce::MouseEvent& e) override;
    void mouseDown (const juce::MouseEvent& e) override;
    void mouseDrag (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;
    void mouseExit (const juce::MouseEvent& e) override;

    void colorMapping() override;
    void paint (juce::Graphics& g) override;
    void resized() override;

    // The parameter family of the type: "hexa_stepact", "hexa_centerstepact", "hexa_stepoct".
    static juce::String familyOf (int type);

    FxKnob& getBar (int i) { return bars[(size_t) i]; }
    juce::Label& getCaption (int i) { return captions[(size_t) i]; }
    FxModKnob& getSlot (int i) { return slots[(size_t) i]; }
    juce::Label& getTitle() { return title; }

    const int type;
    const int length;

private:
    // The event as the bar sees it: relative to the bar, its y not above the bar's top.
    juce::MouseEvent forBar (const juce::MouseEvent& e, FxKnob& bar) const;

    juce::SharedResourcePointer<QmCLAF_ProbLFO_ProbSlider> barStyle;
    juce::SharedResourcePointer<QmCLAF_HexaMsliderLabel> captionStyle;
    juce::SharedResourcePointer<QmCLAF_SecLabel3> titleStyle;

    juce::Label title;
    std::array<juce::Label, maxBars> captions;
    std::array<FxKnob, maxBars> bars;
    std::array<FxModKnob, maxBars> slots;
    int barsTop = 0, middleY = 0, leftX = 0, rightX = 0;
    FxKnob* activeBar = nullptr;
    juce::OwnedArray<juce::AudioProcessorValueTreeState::SliderAttachment> attachments;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (HexaSeq_MSlider)
};
