#pragma once

#include "gui/base/QmPelorin2_GuiBase.h"
#include "gui/seq/QmStepShiftArrows.h"
#include "gui/styles/QmCLAF_HoriLockButton.h"
#include "gui/styles/QmCLAF_RcButton2.h"
#include "gui/styles/QmCLAF_SeqPitchLabel.h"
#include "gui/widgets/MappableButton.h"
#include "gui/widgets/QmRndRstButton.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <vector>

class QmStepGridPanel;

// What the three randomise columns beside the grid editors share: per randomisable row an "R"
// button (a press randomises the row at once; its right-click menu initialises it or learns a
// controller) and a lock toggle bound to "paramhorilock<row>" that hides the row's "R" and
// keeps the row out of "All"; the "All" button; "<" and ">" that shift all step rows. Each
// column is a derived class that names its rows, their positions and its colours.
//
// Message thread only.
class QmRndPanelBase : public QmPelorin2_GuiBase
{
public:
    // A randomise button of a row: its group goes to the grid editor around the column.
    class QmRndRstButton : public ::QmRndRstButton
    {
    public:
        int groupIndex = 0;
    };

    struct Rows
    {
        int modeIndex;
        // Row numbers 1..9 (pitch, octave, velocity, gate, own row, slide, skip, on/off,
        // probability), top row first; "All" follows them.
        std::vector<int> rowNumbers;
        // The top of each row as a share of the panel's height; rows from firstShortRow on are
        // short and stacked under the first of them.
        std::vector<double> tops;
        int firstShortRow;
        double arrowShare;
        const QmPelorin2_ColorTheme::PerMode QmPelorin2_ColorTheme::* accent;
    };

    ~QmRndPanelBase() override;

    void setAttachments (juce::AudioProcessorValueTreeState& state);
    void colorMapping() override;
    void calcGuiBaseStuff();
    void resized() override;
    void paint (juce::Graphics& g) override;

    // The grid editor of this column's mode around it, or null.
    QmStepGridPanel* findOwner() const;

    int getNumRowButtons() const { return rowButtons.size(); }
    QmRndRstButton& getRowButton (int group) { return *rowButtons[group]; }
    QmRndRstButton& getAllButton() { return *rowButtons.getLast(); }
    juce::TextButton& getLockToggle (int group) { return *lockToggles[group]; }
    MappableButton& getLeftArrow() { return leftArrow; }
    MappableButton& getRightArrow() { return rightArrow; }
    juce::Label& getCaption() { return caption; }

    const Rows rows;

protected:
    explicit QmRndPanelBase (Rows rowsOfMode);

private:
    juce::SharedResourcePointer<QmCLAF_RcButton2> rndStyle;
    juce::SharedResourcePointer<QmCLAF_HoriLockButton> lockStyle;
    juce::SharedResourcePointer<QmCLAF_SeqPitchLabel> captionStyle;

    juce::OwnedArray<QmRndRstButton> rowButtons;
    QmStepShiftArrows arrows;
    MappableButton& leftArrow = arrows.left;
    MappableButton& rightArrow = arrows.right;
    juce::OwnedArray<juce::TextButton> lockToggles;
    juce::Label caption;
    juce::OwnedArray<juce::AudioProcessorValueTreeState::ButtonAttachment> attachments;
    std::vector<juce::Rectangle<int>> rowRects, lockRects;
    juce::Rectangle<int> captionRect, allRect, leftRect, rightRect;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QmRndPanelBase)
};
