#include "gui/styles/QmDefaultLookAndFeelHolder.h"
#include "gui/styles/QmCLAF_ChainerStepNumbBoxSliderl.h"
#include "gui/styles/QmCLAF_FlatKnob.h"
#include "gui/styles/QmCLAF_HexaKnob.h"
#include "gui/styles/QmCLAF_HoriSlider.h"
#include "gui/styles/QmCLAF_MSlider.h"
#include "gui/styles/QmCLAF_MacroKnob.h"
#include "gui/styles/QmCLAF_MinMaxNumbBoxSlider.h"
#include "gui/styles/QmCLAF_MixLevSlider.h"
#include "gui/styles/QmCLAF_NoteEchoNumbBox.h"
#include "gui/styles/QmCLAF_NumbBoxSliderNoLabel.h"
#include "gui/styles/QmCLAF_OctSlider.h"
#include "gui/styles/QmCLAF_ProbLFO_ProbSlider.h"
#include "gui/styles/QmCLAF_ProbSlider.h"
#include "gui/styles/QmCLAF_SmthSlider.h"
#include "gui/styles/QmCLAF_Step16StepSlider.h"
#include "gui/styles/QmMod2_CLAF_NumbBoxSlider.h"
#include "gui/styles/QmMod2_CLAF_NumbBoxSlider2.h"
#include "gui/styles/QmMod2_CLAF_ProbLFO_ProbSlider.h"
#include "gui/styles/QmMod2_CLAF_WaveSlider.h"

#include <gtest/gtest.h>

#include <limits>

// Every number-box, knob and slider style on controls without room (down to 0 x 0), with
// values past their ends and properties that hold no usable number or colour: each paints
// without failing.
TEST (NumberSliderStylesWithoutRoom, everyStylePaintsTinyControlsAndUnusableProperties)
{
    QmDefaultLookAndFeelHolder defaultLook;

    QmCLAF_NumbBoxSliderNoLabel noLabel;
    QmCLAF_MinMaxNumbBoxSlider minMax;
    QmCLAF_NoteEchoNumbBox noteEcho;
    QmCLAF_ChainerStepNumbBoxSliderl chainer;
    QmCLAF_SmthSlider smooth;
    QmMod2_CLAF_NumbBoxSlider modBox;
    QmMod2_CLAF_NumbBoxSlider2 modBox2;
    QmCLAF_MacroKnob macro;
    QmCLAF_FlatKnob flat;
    QmCLAF_HexaKnob hexa;
    QmCLAF_ProbSlider prob;
    QmCLAF_HoriSlider hori;
    QmCLAF_MixLevSlider mixLev;
    QmCLAF_MSlider mSlider;
    QmCLAF_OctSlider oct;
    QmCLAF_Step16StepSlider step16;
    QmCLAF_ProbLFO_ProbSlider hexaBar;
    QmMod2_CLAF_ProbLFO_ProbSlider waveProb;
    QmMod2_CLAF_WaveSlider wave;

    struct Styled
    {
        juce::LookAndFeel& style;
        juce::Slider::SliderStyle sliderStyle;
        const char* name;
    };

    const Styled styles[] = {
        { noLabel, juce::Slider::RotaryHorizontalVerticalDrag, "Pitch Rnd" },
        { minMax, juce::Slider::RotaryHorizontalVerticalDrag, "----" },
        { noteEcho, juce::Slider::RotaryHorizontalVerticalDrag, "Shift" },
        { chainer, juce::Slider::RotaryHorizontalVerticalDrag, "ChainerStep" },
        { smooth, juce::Slider::RotaryHorizontalVerticalDrag, "smooth" },
        { modBox, juce::Slider::RotaryHorizontalVerticalDrag, "Rate" },
        { modBox2, juce::Slider::RotaryHorizontalVerticalDrag, "Swing" },
        { macro, juce::Slider::RotaryHorizontalVerticalDrag, "Macro1" },
        { flat, juce::Slider::RotaryHorizontalVerticalDrag, "Oct" },
        { hexa, juce::Slider::RotaryHorizontalVerticalDrag, "Pitch" },
        { prob, juce::Slider::RotaryHorizontalVerticalDrag, "Prob" },
        { hori, juce::Slider::LinearHorizontal, "balance" },
        { mixLev, juce::Slider::LinearVertical, "Mix" },
        { mSlider, juce::Slider::LinearBarVertical, "Step" },
        { oct, juce::Slider::LinearHorizontal, "Oct" },
        { step16, juce::Slider::LinearBarVertical, "Pitch" },
        { hexaBar, juce::Slider::LinearBarVertical, "Bar" },
        { waveProb, juce::Slider::LinearBarVertical, "Prob" },
        { wave, juce::Slider::LinearBarVertical, "Step" },
    };

    const juce::var unusable[] = { "nan", "inf", "zz", juce::var(), std::numeric_limits<double>::quiet_NaN(), 1.0e30 };
    const juce::Point<int> sizes[] = { { 0, 0 }, { 1, 1 }, { 2, 2 }, { 3, 1 }, { 1, 40 }, { 40, 1 } };

    for (const auto& s : styles)
    {
        juce::Slider slider (s.sliderStyle, juce::Slider::NoTextBox);
        slider.setLookAndFeel (&s.style);
        slider.setName (s.name);
        slider.setRange (-1.0e6, 1.0e6);
        slider.setTextValueSuffix ("8");

        for (const auto& size : sizes)
            for (const auto& property : unusable)
                for (const double value : { -1.0e6, 0.0, 0.5, 1.0e6 })
                {
                    slider.setSize (size.x, size.y);
                    slider.setValue (value, juce::dontSendNotification);
                    for (const auto* key : { "Mod1", "Mod2", "scaleColor1", "unenableboxcolor" })
                        slider.getProperties().set (key, property);
                    slider.getProperties().set ("Pitch", property);

                    juce::Image image (juce::Image::ARGB, 8, 8, true);
                    juce::Graphics g (image);
                    slider.paintEntireComponent (g, false);
                }

        slider.setLookAndFeel (nullptr);
    }
}
