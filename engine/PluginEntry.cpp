#include "engine/PluginProcessor.h"

// The framework's plug-in wrappers call this to create one processor per plug-in slot.
juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new Qmpelorin2AudioProcessor();
}
