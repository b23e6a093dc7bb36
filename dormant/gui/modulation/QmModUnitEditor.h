#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

// What the kept modulation main panels need of a unit editor. The live unit editor has no
// unit selector of its own and its envelope editor no point reset, so the panels hold their
// editors through this narrow face; a host wraps whatever editor it has.
class QmModUnitEditor : public juce::Component
{
public:
    virtual void setAttachments (juce::AudioProcessorValueTreeState&) = 0;
    // The envelope editor after a preset change, on "Init", and to clear its points.
    virtual void presetChanged() = 0;
    virtual void initButtonClicked() = 0;
    virtual void clearEnvelopePoints() = 0;
    // The unit the editor's own unit selector shows.
    virtual void showUnit (int unitIndex) = 0;

    // Tells the nearest main panel above that the editor's unit selector chose a unit; false
    // when there is none.
    bool reportChosenUnit (int unitIndex);
};
