#pragma once

#include "gui/modulation/QmStepLfo_ControlPanel.h"
#include "gui/modulation/QmStepLfo_EditorHooks.h"
#include "gui/modulation/QmStepLfo_LockButtonPanel.h"
#include "gui/modulation/QmStepLfo_StepOnOffPanel.h"
#include "gui/modulation/QmStepLfo_StepPanel.h"
#include "gui/modulation/QmStepLfo_StepRatePanel.h"
#include "gui/modulation/QmStepLfo_WaveSelectPanel2.h"

#include <vector>

namespace qmtest
{
// Stands in for the step LFO editor: stacks the wave selector, the four rows and the control
// strip the way the editor does (the rows under the value row share its x and width), answers
// the rows through the same hooks, and records the calls it cannot carry out itself.
struct StepLfoTestHost : juce::Component, QmStepLfo_EditorHooks
{
    explicit StepLfoTestHost (int unitIndex = 0) : waveSelect (unitIndex)
    {
        for (auto* c : std::initializer_list<juce::Component*> { &waveSelect, &stepPanel, &lockRow, &rateRow,
                                                                 &onOffRow, &strip })
            addAndMakeVisible (c);

        auto colour = stepPanel.theme->modUnitColour[unitIndex];
        for (auto* p : std::initializer_list<QmPelorin2_GuiBase*> { &stepPanel, &waveSelect, &lockRow, &onOffRow,
                                                                    &rateRow, &strip })
            p->setBaseColor (colour);
    }

    void attach (juce::AudioProcessorValueTreeState& apvts, int unitIndex = 0)
    {
        const juce::String mod = "mod" + juce::String (unitIndex + 1);
        waveSelect.setAttachment (apvts, mod + "_slfo_wave");
        stepPanel.setAttachment (apvts, mod + "_slfo_w", mod + "_slfo_vl");
        lockRow.setAttachment (apvts, mod + "_slfo_lk");
        rateRow.setAttachment (apvts, mod + "_slfo_m1_r", mod + "_slfo_m2_r");
        onOffRow.setAttachment (apvts, mod + "_slfo_on");
        strip.setAttachment (apvts, mod + "_slfo_start", mod + "_slfo_size", mod + "_slfo_spd",
                             mod + "_slfo_stepratemode", mod + "_slfo_swg");
    }

    void paint (juce::Graphics& g) override { g.fillAll (juce::Colour (0xff202020)); }

    void resized() override
    {
        const int W = getWidth(), H = getHeight();
        const auto rowsAt = [W] (int y, int h) { return juce::Rectangle<int> (0, y, W, juce::jmax (0, h)); };

        waveSelect.setBounds ((int) (0.0035 * W), (int) (0.05 * H), W - 2 * (int) (0.0035 * W), (int) (0.09 * H));
        const int gap = 3;
        stepPanel.setBounds (rowsAt ((int) (0.16 * H), (int) (0.40 * H)));
        lockRow.setBounds (rowsAt (stepPanel.getBottom() + gap, (int) (0.08 * H)));
        onOffRow.setBounds (rowsAt (lockRow.getBottom() + gap, (int) (0.05 * H)));
        rateRow.setBounds (rowsAt (onOffRow.getBottom() + gap, (int) (0.09 * H)));
        strip.setBounds ((int) (0.004 * W), H - (int) (0.141 * H) + 2, (int) (0.992 * W) - (int) (0.004 * W),
                         (int) (0.141 * H) - 4);
    }

    // The hooks, as the editor answers them.
    juce::RectangleList<int> getBaseRectList() const override { return stepPanel.getStepRects(); }

    void stepLockChanged() override
    {
        ++lockPublications;
        lockRow.getStepLockList (lockCopy);
        stepPanel.setStepLocks (lockCopy);
    }

    void stepRateModeChanged() override
    {
        ++rateModeCalls;
        rateRow.setActiveRateMode (strip.isRateMode2() ? 1 : 0);
    }

    void rotStepVals (int direction) override
    {
        rotations.push_back (direction);
        const auto [start, size] = strip.getStartAndSize();
        stepPanel.shiftStepVal (direction, start, size);
        onOffRow.shiftStepVal (direction, start, size);
        rateRow.shiftStepVal (direction, start, size);
        lockRow.shiftStepVal (direction, start, size);
    }

    struct RowAction
    {
        int row;
        bool randomise;
        float amount;
    };

    void trigRdnRst (int row, bool randomise, float amount) override { rowActions.push_back ({ row, randomise, amount }); }
    void openPopupMenu() override { ++menuRequests; }
    void seqStrtSizeChanged (int start, int size) override { windowChanges.push_back ({ start, size }); }

    QmStepLfo_WaveSelectPanel2 waveSelect;
    QmStepLfo_StepPanel stepPanel { 0 };
    QmStepLfo_LockButtonPanel lockRow;
    QmStepLfo_StepRatePanel rateRow;
    QmStepLfo_StepOnOffPanel onOffRow;
    QmStepLfo_ControlPanel strip;

    std::array<bool, 16> lockCopy {};
    int lockPublications = 0, rateModeCalls = 0, menuRequests = 0;
    std::vector<int> rotations;
    std::vector<RowAction> rowActions;
    std::vector<std::pair<int, int>> windowChanges;
};
} // namespace qmtest
