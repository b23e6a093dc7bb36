#include "engine/PluginProcessor.h"

Qmpelorin2AudioProcessor::Qmpelorin2AudioProcessor()
    : AudioProcessor (BusesProperties().withOutput ("Output", juce::AudioChannelSet::stereo(), true))
{
    for (int i = 0; i < QmMidiFX_ParamProfile::numParams; ++i)
    {
        auto attributes = juce::AudioParameterFloatAttributes()
                              .withAutomatable (! catalogue.nonAutomatable.contains (i));
        addParameter (new juce::AudioParameterFloat (juce::ParameterID (catalogue.getParamID (i), 1),
                                                     catalogue.getParamName (i),
                                                     catalogue.getValRange (i),
                                                     catalogue.getDefVal (i),
                                                     attributes));
    }
}

Qmpelorin2AudioProcessor::~Qmpelorin2AudioProcessor() = default;

void Qmpelorin2AudioProcessor::prepareToPlay (double, int) {}

void Qmpelorin2AudioProcessor::releaseResources() {}

bool Qmpelorin2AudioProcessor::isBusesLayoutSupported (const BusesLayout& layouts) const
{
    return layouts.getMainOutputChannelSet() == juce::AudioChannelSet::stereo()
        && layouts.getMainInputChannelSet().isDisabled();
}

void Qmpelorin2AudioProcessor::processBlock (juce::AudioBuffer<float>& audio, juce::MidiBuffer&)
{
    audio.clear();
}

juce::AudioProcessorEditor* Qmpelorin2AudioProcessor::createEditor()
{
    return new juce::GenericAudioProcessorEditor (*this);
}

void Qmpelorin2AudioProcessor::getStateInformation (juce::MemoryBlock&) {}

void Qmpelorin2AudioProcessor::setStateInformation (const void*, int) {}
