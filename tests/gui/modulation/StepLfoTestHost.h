/*
 * Assembles the step LFO's panels into one component that can be tested without the real editor.
 * Construct it, call attach() to bind the panels to one unit's parameters, then set a size, which
 * lays everything out. Panels call back through the hook methods: some pass the change on to the
 * other rows, the rest just count or store it for a test to read.
 */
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
// strip in the editor's proportions (the rows under the value row share its x and width), answers
// the rows through the same hooks, and records the calls it cannot carry out itself.
struct StepLfoTestHost : juce::Component, QmStepLfo_EditorHooks
{
    // unitIndex picks the colour here while attach() takes its own index, so callers have to give
    // both the same unit to get matching colours and parameters.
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
        // The ids given to the rows are prefixes for a step number from 1 to 16: mod1_slfo_vl
        // leads to mod1_slfo_vl1 and so on. The selector and the strip get complete ids.
        stepPanel.setAttachment (apvts, mod + "_slfo_w", mod + "_slfo_vl");
        lockRow.setAttachment (apvts, mod + "_slfo_lk");
        rateRow.setAttachment (apvts, mod + "_slfo_m1_r", mod + "_slfo_m2_r");
        onOffRow.setAttachment (apvts, mod + "_slfo_on");
        strip.setAttachment (apvts, mod + "_slfo_start", mod + "_slfo_size", mod + "_slfo_spd",
                             mod + "_slfo_stepratemode", mod + "_slfo_swg");
    }

    void paint (juce::Graphics& g) override { g.fillAll (juce::Colour (0xff202020)); }

    // The editor's proportions: the selector, the value row, the lock row, then the on/off and
    // rate rows sharing what is left above the control strip's band.
    void resized() override
    {
        const int W = getWidth(), H = getHeight();
        // Truncates rather than rounds. At 602 x 260, rowX is 1.204 cut to 1, which makes the rows
        // 600 wide.
        const auto part = [] (double f, int length) { return (int) (f * length); };

        waveSelect.setBounds (part (0.0035, W), part (0.05, H), W - 2 * part (0.0035, W), part (0.09, H));

        const int rowX = part (0.002, W), rowWidth = W - 2 * part (0.002, W);
        // At height 260 the row starts at 13 + 23 + 10 = 46 and ends at 150, so it is 104 high.
        // The jmin keeps the top from passing the bottom edge when the height is tiny.
        const int stepTop = juce::jmin (part (0.58, H), part (0.05, H) + part (0.09, H) + juce::jmax (1, part (0.04, H)));
        stepPanel.setBounds (rowX, stepTop, rowWidth, juce::jmax (0, part (0.58, H) - stepTop));

        const int gap = juce::jlimit (1, 5, part (0.052, stepPanel.getHeight()));
        lockRow.setBounds (rowX, stepPanel.getBottom() + gap, rowWidth, part (0.15, stepPanel.getHeight()));

        const int bandTop = H - part (0.141, H), bandBottom = part (0.99, H);
        const int spaceTop = lockRow.getBottom() + gap;
        // Still at height 260, the band starts at 224 and the space at 175, so 224 - 7 - 175 = 42
        // pixels are left. On/off takes 14, the gap 5 and the rates 23, ending 7 above the band.
        const int space = bandTop - juce::jmax (1, part (0.027, H)) - spaceTop;
        const int onOffHeight = space > 0 ? part (0.35, space) : 0;
        onOffRow.setBounds (rowX, spaceTop, rowWidth, onOffHeight);
        rateRow.setBounds (rowX, onOffRow.getBottom() + gap, rowWidth, space > 0 ? space - onOffHeight - gap : 0);

        const int stripLeft = part (0.004, W), stripTop = bandTop + juce::jmax (1, part (0.012, H));
        strip.setBounds (stripLeft, stripTop, part (0.992, W) - stripLeft, bandBottom - stripTop);
    }

    // The hooks, as the editor answers them.
    juce::RectangleList<int> getBaseRectList() const override { return stepPanel.getStepRects(); }

    void stepLockChanged() override
    {
        ++lockPublications;
        // The lock row holds the state; its copy is handed to the value row, so that painting
        // there can spare locked steps.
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
        // All four rows shift by the same direction, start and size, so the settings of a step
        // stay together, its lock included.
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

    // This hook and the two below record the request without carrying it out, so a test can see
    // what a button asked for while the host itself changes no parameter.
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
