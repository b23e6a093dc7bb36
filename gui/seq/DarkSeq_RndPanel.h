#pragma once

#include "gui/base/QmPelorin2_GuiBase.h"
#include "gui/seq/QmStepShiftArrows.h"
#include "gui/styles/QmCLAF_HoriLockButton.h"
#include "gui/styles/QmCLAF_RcButton2.h"
#include "gui/styles/QmCLAF_StepLabel2.h"
#include "gui/widgets/MappableButton.h"
#include "gui/widgets/QmRndRstButton.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>

// The randomise column at the left of a Dark row: per parameter row of its eight steps
// ("Pitch", "Button1", "Button2") an "R" button and a row lock, and, in the upper row, "All"
// for the three rows at once; the bottom row holds instead the two arrows that shift all 16
// steps. The row locks ("paramhorilock" 1, 5 and 6) are shared by both rows: a lock hides the
// row's "R" in both, whoever set it.
//
// Message thread only.
class DarkSeq_RndPanel : public QmPelorin2_GuiBase
{
public:
    static constexpr int numGroups = 4; // "Pitch", "Button1", "Button2", "All"
    static constexpr int numLocks = 3;

    explicit DarkSeq_RndPanel (bool upperRow);
    ~DarkSeq_RndPanel() override;

    void setAttachments (juce::AudioProcessorValueTreeState& state);
    // The row-g button shows exactly while lock g is off.
    void lockButtonClicked (int g);

    void colorMapping() override;
    void paint (juce::Graphics& g) override;
    void resized() override;

    QmRndRstButton& getRowButton (int group) { return rowButtons[(size_t) group]; }
    juce::TextButton& getLock (int group) { return locks[(size_t) group]; }
    juce::Label& getCaption (int group) { return captions[(size_t) group]; }
    MappableButton& getLeftArrow() { return leftArrow; }
    MappableButton& getRightArrow() { return rightArrow; }

    const bool upper;

private:
    void shiftSteps (int direction);

    juce::SharedResourcePointer<QmCLAF_RcButton2> rndStyle;
    juce::SharedResourcePointer<QmCLAF_HoriLockButton> lockStyle;
    juce::SharedResourcePointer<QmCLAF_StepLabel2> captionStyle;

    std::array<QmRndRstButton, numGroups> rowButtons;
    std::array<juce::Label, numGroups> captions;
    QmStepShiftArrows arrows;
    MappableButton& leftArrow = arrows.left;
    MappableButton& rightArrow = arrows.right;
    std::array<juce::TextButton, numLocks> locks;
    juce::OwnedArray<juce::AudioProcessorValueTreeState::ButtonAttachment> lockAttachments;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DarkSeq_RndPanel)
};
