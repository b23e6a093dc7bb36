/*
 * Translates a step's count choice and flags into the bars to draw, with ids checked before they
 * index a table.
 */
#include "gui/seq/QmSubStepBars.h"

#include "params/QmParamLabels.h"

const juce::StringArray& QmSubStepBars::choiceTexts()
{
    return QmParamLabels::subStepCounts();
}

int QmSubStepBars::validId (int id) noexcept
{
    return id >= 1 && id <= numChoices ? id : 1;
}

int QmSubStepBars::subStepsFor (int id) noexcept
{
    // Id 2 ("/3") and id 6 ("x3") both give 3.
    static constexpr int counts[] { 4, 3, 2, 1, 2, 3, 4 };
    return counts[validId (id) - 1];
}

juce::String QmSubStepBars::captionFor (int id)
{
    return "Count " + choiceTexts()[validId (id) - 1];
}

std::vector<QmSubStepBars::Run> QmSubStepBars::runsOf (const State& s)
{
    const int n = subStepsFor (s.countId);
    std::vector<Run> runs;

    // A single sub-step is filled whatever its on/off flag says.
    if (n == 1)
        return { Run { 0, 0, true } };

    for (int first = 0; first < n;)
    {
        int last = first;

        // Count 4 with connects { true, false, true } gives the runs 0..1 and 2..3.
        while (last + 1 < n && s.connect[(size_t) last])
            ++last;

        runs.push_back ({ first, last, s.onOff[(size_t) first] });
        first = last + 1;
    }

    return runs;
}
