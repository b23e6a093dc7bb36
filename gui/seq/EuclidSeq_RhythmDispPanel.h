#pragma once

#include "gui/base/QmPelorin2_GuiBase.h"
#include "gui/base/QmPictureCache.h"
#include "seqmodes/EuclidPattern.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>

class EuclidSeqData;

// The Euclid rings: one ring of points per track (track 1 outermost), a trigger as an open
// circle, a rest as a small dot, the playing step marked on every ring at the step modulo the
// track's length. Patterns come from the track strips (their own knobs) and, every 40 ms while
// the display shows, from what the engine publishes (with modulation); the latest wins. A
// switched-off track draws nothing. The rings are drawn once into a cached picture; a step only
// copies it and adds the marks.
//
// Message thread only.
class EuclidSeq_RhythmDispPanel : public QmPelorin2_GuiBase
{
public:
    static constexpr int numTracks = 4;
    static constexpr int pollTimer = 0;
    static constexpr int pollIntervalMs = 40;

    EuclidSeq_RhythmDispPanel (EuclidSeqData& data, const juce::Value& currentStep);
    ~EuclidSeq_RhythmDispPanel() override;

    void setAttachments (juce::AudioProcessorValueTreeState&) {}
    // track 0..3; an empty pattern is ignored.
    void setTrkPattern (int track, const EuclidPattern& pattern);
    void setTrkOnOffState (int track, bool on);

    void valueChanged (juce::Value&) override;
    void timerCallback (int timerId) override;
    void colorMapping() override;
    void paint (juce::Graphics& g) override;
    void resized() override;

    // The picture at pixel scale s: the rings, and the marks of step (none when step < 0).
    void renderRings (juce::Graphics& g, float s) const;
    void renderMarks (juce::Graphics& g, float s, int step) const;
    // Builds the marked copy of the base picture for step at scale s (the base first if needed).
    void createMarkedPicture (int step, float s);

    // Where point k of a ring of n points sits, in pixels of a picture at scale s.
    juce::Point<float> pointPosition (int ring, int k, int n, float s) const;

    const EuclidPattern& getPattern (int track) const { return patterns[(size_t) track]; }
    bool isTrackOn (int track) const { return onOff[(size_t) track]; }
    int getMarkedStep() const noexcept { return markedStep; }
    juce::Colour getBackground() const noexcept { return background; }
    const QmPictureCache& getBasePicture() const noexcept { return base; }
    const juce::Image& getMarkedPicture() const noexcept { return marked; }

private:
    void patternsChanged();

    EuclidSeqData& euclidData;
    juce::Value stepValue;
    std::array<EuclidPattern, numTracks> patterns;
    std::array<bool, numTracks> onOff { true, true, true, true };
    juce::Colour background { 0xff202020 };
    float ringAlpha = 1.0f;
    float pointFactor = 0.021f;
    QmPictureCache base;
    juce::Image marked;
    int markedStep = -1;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (EuclidSeq_RhythmDispPanel)
};
