#pragma once

#include "gui/base/QmPelorin2_GuiBase.h"
#include "gui/styles/QmCLAF_NoteEchoOnOffButton.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>

// The note echo's on/off row: eight cells ("fx_necho_steponoff" + k) that a drag paints:
// the press toggles the cell under the pointer and every cell the drag then crosses takes
// that cell's new state. Cells are found by x alone while dragging, so the pointer may leave
// the row upwards or downwards. Disabled columns' cells still toggle: the disabling only
// fades them.
//
// Message thread only.
class NoteEcho_Buttonx16 : public QmPelorin2_GuiBase
{
public:
    NoteEcho_Buttonx16();
    ~NoteEcho_Buttonx16() override;

    void setAttachments (juce::AudioProcessorValueTreeState& state);
    // Every cell on.
    void initialize();
    void setStepSize (int n);
    void setBaseBoundsList (const juce::RectangleList<int>& columns);

    juce::TextButton* getButtonAtLocation (juce::Point<int> position);

    void mouseEnter (const juce::MouseEvent&) override;
    void mouseMove (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;

    void paint (juce::Graphics&) override;
    void resized() override;
    void colorMapping() override;
    void calcGuiBaseStuff();

    std::array<juce::TextButton, 8> cells;

private:
    void setCurrent (juce::TextButton* cell);

    juce::SharedResourcePointer<QmCLAF_NoteEchoOnOffButton> cellStyle;
    juce::RectangleList<int> columns;
    juce::TextButton* current = nullptr;
    bool paintState = false;
    juce::OwnedArray<juce::AudioProcessorValueTreeState::ButtonAttachment> attachments;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (NoteEcho_Buttonx16)
};
