/*
 * Unpacks and rebuilds a host's stored plug-in state: XML in binary form, whose IComponent element
 * holds base 64 of the plug-in's bytes and a private tail. The tail is measured from the end, and
 * the public functions cut there.
 */
#include "tools/QmHostState.h"

namespace QmHostState
{
namespace
{
constexpr const char* privateDataMark = "JUCEPrivateData";

juce::MemoryBlock componentState (const juce::MemoryBlock& hostState)
{
    juce::MemoryBlock component;

    // Data that is not such XML, or lacks the element, leaves the block empty.
    if (auto xml = juce::AudioProcessor::getXmlFromBinary (hostState.getData(), (int) hostState.getSize()))
        if (auto* child = xml->getChildByName ("IComponent"))
            component.fromBase64Encoding (child->getAllSubText());

    return component;
}

// Bytes at the end of a component state that belong to the wrapper.
size_t privateTailSize (const juce::MemoryBlock& component)
{
    const auto markSize = std::strlen (privateDataMark);
    const auto size = component.getSize();

    if (size < markSize + 2 * sizeof (juce::int64)
        || std::memcmp (static_cast<const char*> (component.getData()) + size - markSize, privateDataMark, markSize) != 0)
        return 0;

    juce::int64 privateSize = 0;
    // Copied bytewise because the size field, just before the mark, may not be aligned.
    std::memcpy (&privateSize, static_cast<const char*> (component.getData()) + size - markSize - sizeof (juce::int64),
                 sizeof (juce::int64));
    // Private data, the 15-byte mark and two 8-byte integers: a privateSize of 20 gives 51.
    const auto tail = (size_t) juce::ByteOrder::swapIfBigEndian (privateSize) + markSize + 2 * sizeof (juce::int64);
    // Never more than size, so the callers' subtractions cannot wrap below zero.
    return tail <= size ? tail : 0;
}
} // namespace

juce::MemoryBlock pluginPart (const juce::MemoryBlock& hostState)
{
    auto component = componentState (hostState);
    component.setSize (component.getSize() - privateTailSize (component));
    return component;
}

juce::MemoryBlock withPluginState (const juce::MemoryBlock& hostState, const juce::MemoryBlock& pluginState)
{
    // Changed in place, so the other elements of the host state survive.
    auto xml = juce::AudioProcessor::getXmlFromBinary (hostState.getData(), (int) hostState.getSize());
    auto* child = xml != nullptr ? xml->getChildByName ("IComponent") : nullptr;

    if (child == nullptr)
        return {};

    const auto component = componentState (hostState);
    const auto tail = privateTailSize (component);
    juce::MemoryBlock replaced (pluginState);
    // The wrapper's tail is carried over unchanged behind the new state.
    replaced.append (static_cast<const char*> (component.getData()) + component.getSize() - tail, tail);

    child->deleteAllTextElements();
    child->addTextElement (replaced.toBase64Encoding());

    juce::MemoryBlock result;
    juce::AudioProcessor::copyXmlToBinary (*xml, result);
    return result;
}

juce::MemoryBlock editedPluginState (const juce::MemoryBlock& hostState,
                                     const std::function<void (juce::XmlElement&)>& edit)
{
    const auto plugin = pluginPart (hostState);
    auto xml = juce::AudioProcessor::getXmlFromBinary (plugin.getData(), (int) plugin.getSize());

    // A plug-in state that is not XML ends here, before edit is called.
    if (xml == nullptr)
        return {};

    edit (*xml);

    juce::MemoryBlock edited;
    juce::AudioProcessor::copyXmlToBinary (*xml, edited);
    return withPluginState (hostState, edited);
}
} // namespace QmHostState
