#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include "params/QmMidiFX_ParamProfile.h"
#include "params/QmParamDescriptor.h"

#include <vector>

// One descriptor per catalogue entry, by index: the entry's range and step as the catalogue
// gives them, and the labels and unit of its family. Every instance's catalogue is the same,
// so the table is built once per process and never changed: any thread may read it, and the
// parameters' text functions keep pointers into it.
class QmParamDescriptorTable
{
public:
    static const QmParamDescriptorTable& forCatalogue (const QmMidiFX_ParamProfile& catalogue);

    explicit QmParamDescriptorTable (const QmMidiFX_ParamProfile& catalogue);

    const QmParamDescriptor& operator[] (int i) const { return entries[(size_t) i]; }

    // The framework attributes of parameter i: discrete, switch and text conversion as the
    // descriptor says, automatable unless the catalogue says otherwise; everything else the
    // framework's defaults. Made with the table, so an instance copies them once.
    const juce::AudioProcessorValueTreeStateParameterAttributes& attributesFor (int i) const
    {
        return attributes[(size_t) i];
    }

private:
    std::vector<QmParamDescriptor> entries;
    std::vector<juce::AudioProcessorValueTreeStateParameterAttributes> attributes;
};
