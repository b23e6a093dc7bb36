#pragma once

#include "StepLfoTestHost.h"

#include "MouseEvents.h"
#include "plugin/PluginProcessor.h"
#include "gui/styles/QmDefaultLookAndFeelHolder.h"

#include <gtest/gtest.h>

namespace qmtest
{
// A processor with the test host attached to unit 1 (or another unit), laid out so that the
// value row is 600 wide: its bars are 35 wide at x 5, 42, ..., 560.
class StepLfoFixture : public ::testing::Test
{
protected:
    explicit StepLfoFixture (int unit = 0) : unitIndex (unit), host (unit)
    {
        host.attach (processor.getValueTreeState(), unitIndex);
        host.setSize (602, 260);
    }

    juce::String id (const juce::String& suffix, int step = 0) const
    {
        return "mod" + juce::String (unitIndex + 1) + suffix + (step > 0 ? juce::String (step) : juce::String());
    }

    // A parameter's value in its own range.
    float param (const juce::String& suffix, int step = 0) const
    {
        auto* value = processor.getValueTreeState().getRawParameterValue (id (suffix, step));
        EXPECT_NE (value, nullptr) << id (suffix, step);
        return value != nullptr ? value->load() : -1.0f;
    }

    void setParam (const juce::String& suffix, int step, float value)
    {
        auto* p = processor.getValueTreeState().getParameter (id (suffix, step));
        ASSERT_NE (p, nullptr) << id (suffix, step);
        p->setValueNotifyingHost (p->convertTo0to1 (value));
    }

    // The middle of bar k (0..15) at height y of the value row.
    juce::Point<float> bar (int k, float y) const
    {
        return host.stepPanel.getStepRects().getRectangle (k).toFloat().getCentre().withY (y);
    }

    juce::MouseEvent on (juce::Component& c, juce::Point<float> at) const
    {
        return mouseEvent (c, juce::ModifierKeys::leftButtonModifier, at);
    }

    QmDefaultLookAndFeelHolder defaultLook;
    const int unitIndex;
    mutable Qmpelorin2AudioProcessor processor;
    StepLfoTestHost host;
};
} // namespace qmtest
