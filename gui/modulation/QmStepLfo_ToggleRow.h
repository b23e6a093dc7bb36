#pragma once

#include "gui/base/QmPelorin2_GuiBase.h"
#include "gui/modulation/QmStepLfo_TreeRow.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>

// A row of 16 on/off cells under the step LFO's value row, one per step and aligned with its
// bars: the lock row and the on/off row. A press flips the pressed cell, and every further
// cell the pointer reaches during the drag takes the state the pressed cell got. Each cell is
// attached to its step's parameter; the row's tree (properties stem + 1..16) carries the 16
// states in presets and clipboard text, and the states can be rotated inside the window.
//
// Message thread only.
class QmStepLfo_ToggleRow : public QmPelorin2_GuiBase,
                            public juce::SettableTooltipClient,
                            public QmStepLfo_TreeRow
{
public:
    static constexpr int numSteps = 16;

    // idPrefix gets the step number 1..16 appended ("mod1_slfo_lk").
    void setAttachment (juce::AudioProcessorValueTreeState& apvts, const juce::String& idPrefix);

    // Moves the 16 states one step inside the window start..start + size (see
    // QmStepLfo_Window).
    void shiftStepVal (int direction, int start, int size);

    void initializeVtState() override;
    void updateValueTreeState() override;
    void setValueTreeState (juce::ValueTree tree) override;

    // The first cell, in step order, whose bounds contain p, or null.
    juce::TextButton* getButtonAtLocation (const juce::Point<int>& p);
    juce::TextButton& getCell (int step) { return cells[(size_t) step]; }
    const juce::RectangleList<int>& getCellRects() const noexcept { return cellRects; }

    void mouseMove (const juce::MouseEvent&) override {}
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;
    void resized() override;
    void resize_guiBounds() override {}

protected:
    struct TreeNames
    {
        juce::Identifier type;
        juce::String stem;
        bool defaultState;
        bool writtenAsInteger;   // 1/0 as integers, otherwise as bools
    };

    QmStepLfo_ToggleRow (TreeNames names, const juce::String& tooltip);

    // A derived row holds its cell style, gives it to the cells and takes it back in its
    // destructor, before the style goes.
    void setCellStyle (juce::LookAndFeel* cellStyle);
    // Body, body while on, text, text while on, for all 16 cells.
    void setCellColours (juce::Colour body, juce::Colour on, juce::Colour text, juce::Colour textOn);

    // Where a drag event looks for its cell; the pointer itself unless a row says otherwise.
    virtual juce::Point<int> dragLookupPoint (const juce::MouseEvent& e) const { return e.getPosition(); }

    // Whether a drag into a gap between cells forgets the cell last set (so entering it again
    // sets it again).
    bool forgetsCellInGaps = true;

    bool paintState = false;
    juce::TextButton* currentCell = nullptr;
    juce::RectangleList<int> cellRects;
    std::array<juce::TextButton, numSteps> cells;
    juce::OwnedArray<juce::AudioProcessorValueTreeState::ButtonAttachment> attachments;

private:
    juce::Identifier propertyName (int step) const;

    const TreeNames names;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QmStepLfo_ToggleRow)
};
