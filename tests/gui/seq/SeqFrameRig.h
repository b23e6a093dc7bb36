#pragma once

#include "tests/gui/base/EditorRig.h"
#include "ButtonClick.h"
#include "MessagePump.h"

namespace qmtest
{
// The host's view of a parameter: plain values in and out, as automation writes them.
inline juce::RangedAudioParameter& parameter (Qmpelorin2AudioProcessor& p, const juce::String& id)
{
    auto* param = p.getValueTreeState().getParameter (id);
    jassert (param != nullptr);
    return *param;
}

inline void hostSet (Qmpelorin2AudioProcessor& p, const juce::String& id, float plain)
{
    auto& param = parameter (p, id);
    param.setValueNotifyingHost (param.convertTo0to1 (plain));
}

inline float plainValue (Qmpelorin2AudioProcessor& p, const juce::String& id)
{
    auto& param = parameter (p, id);
    return param.convertFrom0to1 (param.getValue());
}

// Counts the writes a parameter receives while it lives.
struct WriteCounter : juce::AudioProcessorParameter::Listener
{
    WriteCounter (Qmpelorin2AudioProcessor& p, const juce::String& id) : param (parameter (p, id))
    {
        param.addListener (this);
    }

    ~WriteCounter() override { param.removeListener (this); }

    void parameterValueChanged (int, float) override { ++writes; }
    void parameterGestureChanged (int, bool) override {}

    juce::RangedAudioParameter& param;
    int writes = 0;
};

// A click as the user makes it (the framework posts it), then the messages it leads to.
inline void click (juce::Button& b)
{
    clickAndSettle (b, 20);
}
} // namespace qmtest
