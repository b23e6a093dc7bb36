#pragma once

#include "plugin/PluginProcessor.h"

// The top of the plug-in, the one place that knows both the processor and the editor. The
// framework's wrappers call createPluginFilter (declared by the framework); the processor
// calls createPluginEditor whenever the host asks it for an editor.
juce::AudioProcessorEditor* createPluginEditor (Qmpelorin2AudioProcessor& processor);
