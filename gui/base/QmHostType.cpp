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

    // The framework works the answer out from the host's path at each ask, and the editor asks
    // for every note name it writes; the host stays the same for the life of the process.
    static const auto host = juce::PluginHostType().type;
    return host;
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
