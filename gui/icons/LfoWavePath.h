#pragma once

#include <juce_graphics/juce_graphics.h>

#include <array>
#include <map>

// The wave pictures of the modulation pages: eight LFO waveform pictures, thirteen step-LFO
// wave pictures (all in a 100 x 100 design box, y growing downwards) and the filled step
// shapes of the step-LFO sliders. Users share one instance through
// juce::SharedResourcePointer<LfoWavePath>; everything is built once, in the constructor.
// An index outside a list gives an empty path.
class LfoWavePath
{
public:
    using ShapeBuilder = void (*) (juce::Path&, const float&, juce::Rectangle<float>&);

    static constexpr int numWaves = 8;
    static constexpr int numStepWaves = 13;

    LfoWavePath();

    // The names that select the pictures, position = index; compared exactly (case matters).
    static const juce::StringArray& waveNames();     // "Sin", "Tri", ... "Rnd": the eight LFO waves
    static const juce::StringArray& stepWaveNames(); // "Sin", "SinRev", ... "Bias": the thirteen step-LFO waves

    void createWaveformPath();

    juce::Path getWavePath (int index) const;
    juce::Path getSLfoWavePath (int index) const;

    // The outline of one step of the given wave at a value of 0 to 1, in the slider's bounds.
    juce::Path getPathForWaveSlider (int waveIndex, float value, juce::Rectangle<float>& bounds) const;

    static void drawSinPath (juce::Path& p, juce::Rectangle<float> box);
    static void drawSinRevPath (juce::Path& p, juce::Rectangle<float> box);
    static void drawTriPath (juce::Path& p, juce::Rectangle<float> box);
    static void drawTriRevPath (juce::Path& p, juce::Rectangle<float> box);
    static void drawUpPath (juce::Path& p, juce::Rectangle<float> box);
    static void drawDownPath (juce::Path& p, juce::Rectangle<float> box);
    static void drawUpCurve1Path (juce::Path& p, juce::Rectangle<float> box);
    static void drawDownCurve1Path (juce::Path& p, juce::Rectangle<float> box);
    static void drawUpDownLin (juce::Path& p, juce::Rectangle<float> box);
    static void drawDownUpLin (juce::Path& p, juce::Rectangle<float> box);
    static void drawRectUpPath (juce::Path& p, juce::Rectangle<float> box);
    static void drawRectDownPath (juce::Path& p, juce::Rectangle<float> box);
    static void draw3StepsPath (juce::Path& p, juce::Rectangle<float> box);
    static void draw4StepsPath (juce::Path& p, juce::Rectangle<float> box);
    static void drawBiasPath (juce::Path& p, juce::Rectangle<float> box);

    static void makeSinSlider (juce::Path& p, const float& value, juce::Rectangle<float>& bounds);
    static void makeSinRevSlider (juce::Path& p, const float& value, juce::Rectangle<float>& bounds);
    static void makeTriSlider (juce::Path& p, const float& value, juce::Rectangle<float>& bounds);
    static void makeTriRevSlider (juce::Path& p, const float& value, juce::Rectangle<float>& bounds);
    static void makeUpSlider (juce::Path& p, const float& value, juce::Rectangle<float>& bounds);
    static void makeDownSlider (juce::Path& p, const float& value, juce::Rectangle<float>& bounds);
    static void makeUpC3Slider (juce::Path& p, const float& value, juce::Rectangle<float>& bounds);
    static void makeDownC3Slider (juce::Path& p, const float& value, juce::Rectangle<float>& bounds);
    static void makeUpDownSlider (juce::Path& p, const float& value, juce::Rectangle<float>& bounds);
    static void makeDownUpSlider (juce::Path& p, const float& value, juce::Rectangle<float>& bounds);
    static void makeRectUpSlider (juce::Path& p, const float& value, juce::Rectangle<float>& bounds);
    static void makeRectDownSlider (juce::Path& p, const float& value, juce::Rectangle<float>& bounds);
    static void makeBiasSlider (juce::Path& p, const float& value, juce::Rectangle<float>& bounds);

private:
    std::array<juce::Path, numWaves> wavePaths;
    std::array<juce::Path, numStepWaves> stepWavePaths;
    std::map<int, ShapeBuilder> shapeBuilders;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LfoWavePath)
};
