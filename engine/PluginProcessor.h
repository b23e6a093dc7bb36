#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include "params/QmMidiFX_ParamProfile.h"

// The plug-in processor the host creates: MIDI in and out, one silent stereo output.
class Qmpelorin2AudioProcessor : public juce::AudioProcessor
{
public:
    Qmpelorin2AudioProcessor();
    ~Qmpelorin2AudioProcessor() override;

    void prepareToPlay (double sampleRate, int samplesPerBlock) override;
    void releaseResources() override;
    bool isBusesLayoutSupported (const BusesLayout& layouts) const override;
    void processBlock (juce::AudioBuffer<float>&, juce::MidiBuffer&) override;

    juce::AudioProcessorEditor* createEditor() override;
    bool hasEditor() const override { return true; }

    const juce::String getName() const override { return "QM-Pelorin2"; }
    bool acceptsMidi() const override { return true; }
    bool producesMidi() const override { return true; }
    bool isMidiEffect() const override { return false; }
    double getTailLengthSeconds() const override { return 0.0; }

    int getNumPrograms() override { return 1; }
    int getCurrentProgram() override { return 0; }
    void setCurrentProgram (int) override {}
    const juce::String getProgramName (int) override { return {}; }
    void changeProgramName (int, const juce::String&) override {}

    void getStateInformation (juce::MemoryBlock& destData) override;
    void setStateInformation (const void* data, int sizeInBytes) override;

    const QmMidiFX_ParamProfile& getCatalogue() const { return catalogue; }

private:
    QmMidiFX_ParamProfile catalogue;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Qmpelorin2AudioProcessor)
};
