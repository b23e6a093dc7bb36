#pragma once

#include "modulation/MacroData.h"
#include "modulation/QmMod2_EngineBase.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

// Copies the eight macros into eight channels every block: the four knobs glide
// linearly to a new value over 10 ms, the four buttons switch at once.
template <typename T>
class QmMod_MacroEngine : public QmMod2_EngineBase<T>
{
public:
    static constexpr int numMacros = MacroData<T>::numMacros;
    static constexpr int numKnobs = MacroData<T>::numKnobs;

    explicit QmMod_MacroEngine (MacroData<T>& data);

    // Glide length floor(0.01 x sample rate) samples; ends any glide at its target.
    void prepare (const juce::dsp::ProcessSpec& spec) override;

    // The macros keep their tempo of 120.
    void setBpm (T) override {}

    // Starts a knob's glide when its value differs from the glide's target by more than
    // float rounding; a value equal within rounding leaves a running glide alone.
    void updateParamState() noexcept;

    using QmMod2_EngineBase<T>::processBlock;
    // Renders channels 0..7 of block (modulation buffer channels 4..11) over the block's
    // own sample count.
    void processBlock (juce::dsp::AudioBlock<T>& block, T hostPosition, bool sync,
                       int restartSample, bool hold, int numSamples) override;
    // Only a glide moves from sample to sample: without one running or starting, a block
    // nothing reads changes nothing.
    bool skipBlock (juce::dsp::AudioBlock<T>& block, T hostPosition, bool sync,
                    int restartSample, bool hold, int numSamples) override;

    int getGlideSteps() const noexcept              { return glideSteps; }
    bool isGliding (int knob) const noexcept;

private:
    // Equal within the rounding of the sample type.
    static bool nearlyEqual (T a, T b) noexcept
    {
        const T diff = std::abs (a - b);
        return diff <= std::numeric_limits<T>::min()
            || diff <= std::max (std::abs (a), std::abs (b)) * std::numeric_limits<T>::epsilon();
    }

    MacroData<T>& data;
    std::array<juce::SmoothedValue<T, juce::ValueSmoothingTypes::Linear>, (size_t) numKnobs> smoothers;
    int glideSteps = 0;
};
