#pragma once

#include "gui/base/QmPelorin2_GuiBase.h"
#include "gui/styles/QmCLAF_MSlider.h"
#include "gui/base/QmSlider.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>

// The note echo's velocity row: eight vertical bars ("fx_necho_stepvel" + k) that one
// gesture paints: the row takes the mouse and hands each event to the bar in the column
// under the pointer, so a drag across the row sets every column it crosses, and past either
// end keeps setting the end column. The wheel does nothing here.
//
// Message thread only.
class NoteEcho_MsliderPanel : public QmPelorin2_GuiBase
{
public:
    NoteEcho_MsliderPanel();
    ~NoteEcho_MsliderPanel() override;

    void setAttachments (juce::AudioProcessorValueTreeState& state);
    // Every velocity to 1.
    void initialize();
    // Columns 1..n enabled, the rest disabled.
    void setStepSize (int n);
    // Only the columns' x and width are used.
    void setBaseBoundsList (const juce::RectangleList<int>& columns);
    // Ends a gesture in progress (the panel folding).
    void clearTarget();

    juce::Slider* getSliderAtLocation (juce::Point<int> position);

    void mouseEnter (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseDoubleClick (const juce::MouseEvent&) override;
    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override {}

    void paint (juce::Graphics&) override;
    void resized() override;
    void colorMapping() override;
    void calcGuiBaseStuff();

    std::array<QmSlider, 8> sliders;
    juce::Slider* target = nullptr;

private:
    void release (juce::Slider& slider, const juce::MouseEvent& e);

    juce::SharedResourcePointer<QmCLAF_MSlider> sliderStyle;
    juce::RectangleList<int> columns;
    int leftLimit = 1, rightLimit = -1;
    juce::OwnedArray<juce::AudioProcessorValueTreeState::SliderAttachment> attachments;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (NoteEcho_MsliderPanel)
};
