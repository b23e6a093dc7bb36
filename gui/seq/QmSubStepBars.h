#pragma once

#include <juce_graphics/juce_graphics.h>

#include <array>
#include <vector>

// The sub-steps of one "M5816" step as the sub-step cell and the step-action window show them:
// the count choice ("/4", "/3", "/2", "x1", "x2", "x3", "x4", ids 1..7), four on/off flags and
// three connect flags (connect k joins sub-step k to k + 1), and the bars that picture them.
struct QmSubStepBars
{
    static constexpr int numChoices = 7;
    static const juce::StringArray& choiceTexts();

    // Ids outside 1..7 (no selection is 0) count as "/4".
    static int validId (int id) noexcept;
    static int subStepsFor (int id) noexcept;
    // "Count /4" .. "Count x4".
    static juce::String captionFor (int id);

    struct State
    {
        int countId = 1;
        std::array<bool, 4> onOff {};
        std::array<bool, 3> connect {};

        bool operator== (const State& o) const noexcept
        {
            return validId (countId) == validId (o.countId) && onOff == o.onOff && connect == o.connect;
        }
    };

    // One drawn bar: sub-steps first..last joined, filled when the run's first sub-step is on
    // (a single sub-step is always filled), outlined otherwise.
    struct Run
    {
        int first = 0, last = 0;
        bool filled = true;
    };

    // The runs of the sub-steps in use; connects beyond them are not looked at.
    static std::vector<Run> runsOf (const State& s);

    // The bar of a run over the sub-step rectangles.
    template <typename T>
    static juce::Rectangle<T> spanOf (const std::vector<juce::Rectangle<T>>& subSteps, const Run& run)
    {
        const auto& a = subSteps[(size_t) run.first];
        const auto& b = subSteps[(size_t) run.last];
        return juce::Rectangle<T>::leftTopRightBottom (a.getX(), a.getY(), b.getRight(), a.getBottom());
    }

    // Draws each run over the sub-step rectangles: filled, or outlined one unit wide.
    template <typename T>
    static void draw (juce::Graphics& g, const std::vector<juce::Rectangle<T>>& subSteps, const std::vector<Run>& runs,
                      juce::Colour colour)
    {
        g.setColour (colour);

        for (const auto& run : runs)
        {
            if (run.last >= (int) subSteps.size())
                continue;

            const auto r = spanOf (subSteps, run).toFloat();

            if (run.filled)
                g.fillRect (r);
            else
                g.drawRect (r.reduced (0.5f), 1.0f);
        }
    }
};
