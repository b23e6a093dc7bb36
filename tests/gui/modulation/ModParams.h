#pragma once

#include "plugin/PluginProcessor.h"

#include <gtest/gtest.h>

namespace qmtest
{
// Sets a parameter as the host does (value in its own range).
inline void setModParam (Qmpelorin2AudioProcessor& p, const juce::String& id, float value)
{
    auto* param = p.getValueTreeState().getParameter (id);
    ASSERT_NE (param, nullptr) << id;
    param->setValueNotifyingHost (param->convertTo0to1 (value));
}

// A parameter's value in its own range.
inline float modParam (Qmpelorin2AudioProcessor& p, const juce::String& id)
{
    auto* value = p.getValueTreeState().getRawParameterValue (id);
    EXPECT_NE (value, nullptr) << id;
    return value != nullptr ? value->load() : -1.0f;
}
} // namespace qmtest
