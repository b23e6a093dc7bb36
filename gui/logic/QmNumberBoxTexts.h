#pragma once

#include <juce_core/juce_core.h>

#include <optional>

// The texts of the number-box styles, chosen by the box's component name. Each format is a
// plain function of the box's name, its value (as the slider holds it) and its text-value
// suffix, so the strings can be checked without painting. Values that are not finite read
// as 0.
struct QmNumberBoxTexts
{
    //==============================================================================
    // The number box of the sequencer and effect panels (QmCLAF_NumbBoxSliderNoLabel).

    // "PitchShift" -7 "-7st"; "VeloRatio" 0.5 "x50"; "Range" 0.5 "50"; "Velo" 1 "127";
    // "Oct" 1 "+1"; "Gate" and any other name 0.5 "50%". Percentages are the value texts' whole
    // percent (QmValueTexts::wholePercent), so a stored 0.29 reads 29% here too. Nothing for
    // "Clock", "Chainer Size", "Chainer StepInc" and "RecLeng": those show the slider's own
    // text. The suffix is not used.
    static std::optional<juce::String> numberBox (const juce::String& name, double value, const juce::String& suffix);

    // The text height of a box with that name, as a share of the box's height.
    static float numberBoxHeight (const juce::String& name);

    // The snapshot chainer's step box: slot 0 to 11 reads "1" to "12", never above "12".
    static juce::String chainerStep (double value);

    // The LFO smoothing box: the floored percentage without sign, at least three digits,
    // then " %": 1.234 "123 %", 0.05 "005 %".
    static juce::String smoothing (double value);

    //==============================================================================
    // The modulation editors.

    // The probability-LFO and sample-and-hold boxes (QmMod2_CLAF_NumbBoxSlider):
    // - "LFO Rate", "Rate" (0.01 Hz to 20 Hz) and "SAH Rate" (0.01 Hz to 300 Hz): with the
    //   suffix "nosync" the free rate in hertz, truncated to thousandths ("0.447Hz"); any
    //   other suffix the tempo division ("16/1" at 0 to "1/64" at 1, limited to the list);
    // - "Smth" "Smth 50%", "Percent" "50%", "Offset" -100% to 100%;
    // - any other name: the name.
    static juce::String modulationBox (const juce::String& name, double value, const juce::String& suffix);

    // The step-LFO and envelope boxes (QmMod2_CLAF_NumbBoxSlider2):
    // - "Start " and "Size " (trailing blank): the name, a blank and the slot counted from 1;
    // - "loopSpdHz": 0.01 Hz to 10 Hz, truncated to thousandths, "0.01 Hz";
    // - "stepratemode2": the rate multiplier x0.1 to x1 below the middle, x1 to x20 above;
    // - "Swing": "Swg   " then sign and three digits, "Swg   -040%";
    // - any other name: the name. The suffix is not used.
    static juce::String stepLfoBox (const juce::String& name, double value, const juce::String& suffix);
};
