#include "entry/PluginEntry.h"

#include "gui/editor/PluginEditor.h"

juce::AudioProcessorEditor* createPluginEditor (Qmpelorin2AudioProcessor& processor)
{
    return new Qmpelorin2AudioProcessorEditor (processor);
}

// The framework's plug-in wrappers call this to create one processor per plug-in slot.
juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new Qmpelorin2AudioProcessor (createPluginEditor);
}
