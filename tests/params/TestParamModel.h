/*
 * Gives tests a parameter tree on a processor whose processBlock does nothing, so parameter code
 * runs without a host or an editor. A change reaches parameterChanged, which logs it in calls and
 * then hands it to onChange; initSnapshot counts itself and calls onInitSnapshot in the same way.
 * param and valueAt address parameters by their index in paramIdList.
 */
#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include "params/QmParamBase.h"

#include <functional>
#include <utility>
#include <vector>

namespace qmtest
{
// The parameter model on a bare processor: records every parameterChanged call and lets a
// test react to changes or to initSnapshot.
class TestParamModel : public juce::AudioProcessor, public QmParamBase
{
public:
    // AudioProcessor is the first base, so it is fully constructed before QmParamBase receives a
    // reference to it; swapping the bases would break that.
    TestParamModel()
        : AudioProcessor (BusesProperties().withOutput ("Output", juce::AudioChannelSet::stereo(), true)),
          QmParamBase (static_cast<juce::AudioProcessor&> (*this))
    {
    }

    void parameterChanged (const juce::String& id, float value) override
    {
        // Logged before the hook runs, so onChange already finds its own call at the back.
        calls.emplace_back (id, value);
        if (onChange)
            onChange (id, value);
    }

    void initSnapshot() override
    {
        ++initSnapshotCalls;
        if (onInitSnapshot)
            onInitSnapshot();
    }

    // i must be a valid index of paramIdList and the tree must already hold that parameter,
    // because the lookup result is dereferenced.
    juce::RangedAudioParameter& param (int i) { return *valueTreeState.getParameter (paramIdList[i]); }

    float valueAt (int i)
    {
        // Starting at 0 keeps the result defined if the getter leaves v alone.
        float v = 0.0f;
        getValueFromValueTree (v, i);
        return v;
    }

    // A change made the way a host or an attachment makes it, not through the tree.
    void setLikeHost (int i, float plain) { param (i).setValueNotifyingHost (param (i).convertTo0to1 (plain)); }

    std::vector<std::pair<juce::String, float>> calls;
    std::function<void (const juce::String&, float)> onChange;
    std::function<void()> onInitSnapshot;
    int initSnapshotCalls = 0;

    const juce::String getName() const override { return "TestParamModel"; }
    void prepareToPlay (double, int) override {}
    void releaseResources() override {}
    void processBlock (juce::AudioBuffer<float>&, juce::MidiBuffer&) override {}
    juce::AudioProcessorEditor* createEditor() override { return nullptr; }
    bool hasEditor() const override { return false; }
    double getTailLengthSeconds() const override { return 0.0; }
    bool acceptsMidi() const override { return true; }
    bool producesMidi() const override { return true; }
    int getNumPrograms() override { return 1; }
    int getCurrentProgram() override { return 0; }
    void setCurrentProgram (int) override {}
    const juce::String getProgramName (int) override { return {}; }
    void changeProgramName (int, const juce::String&) override {}
    void getStateInformation (juce::MemoryBlock&) override {}
    void setStateInformation (const void*, int) override {}
};
} // namespace qmtest
