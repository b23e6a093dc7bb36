#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

// Parameter attachments held in an owning list. An identifier the tree does not know leaves
// the control free (the framework would assert and bind nothing useful).
namespace QmParamAttach
{
template <typename Attachment, typename Control>
Attachment* add (juce::OwnedArray<Attachment>& list, juce::AudioProcessorValueTreeState& apvts, const juce::String& id,
                 Control& control)
{
    if (apvts.getParameter (id) == nullptr)
        return nullptr;

    return list.add (new Attachment (apvts, id, control));
}
} // namespace QmParamAttach
