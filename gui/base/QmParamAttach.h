#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

// Parameter attachments that leave a control free when the tree does not know the identifier
// (the framework would assert and bind nothing useful).
namespace QmParamAttach
{
template <typename Attachment, typename Control>
std::unique_ptr<Attachment> make (juce::AudioProcessorValueTreeState& apvts, const juce::String& id, Control& control)
{
    if (apvts.getParameter (id) == nullptr)
        return nullptr;

    return std::make_unique<Attachment> (apvts, id, control);
}

// The same, held in an owning list; returns the new attachment or nullptr.
template <typename Attachment, typename Control>
Attachment* add (juce::OwnedArray<Attachment>& list, juce::AudioProcessorValueTreeState& apvts, const juce::String& id,
                 Control& control)
{
    auto attachment = make<Attachment> (apvts, id, control);
    return attachment != nullptr ? list.add (attachment.release()) : nullptr;
}
} // namespace QmParamAttach
