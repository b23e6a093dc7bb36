#include "gui/base/QmHostType.h"

std::optional<juce::PluginHostType::HostType>& QmHostType::overridden()
{
    static std::optional<juce::PluginHostType::HostType> host;
    return host;
}

juce::PluginHostType::HostType QmHostType::current()
{
    if (const auto& host = overridden())
        return *host;

    return juce::PluginHostType().type;
}

QmHostType::ScopedOverride::ScopedOverride (juce::PluginHostType::HostType host)
    : previous (overridden())
{
    overridden() = host;
}

QmHostType::ScopedOverride::~ScopedOverride()
{
    overridden() = previous;
}
