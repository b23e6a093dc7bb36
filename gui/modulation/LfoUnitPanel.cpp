/*
 * Turns edits of the page's controls into a redrawn picture, and published phases into a moving
 * line. A control's callback calls updateWaveDisp, timer 0 then asks waveDisplay for a new path,
 * and waveDisplay reads the control values back through getPramStatesForDrawPath. Timer 1 reads
 * phaseValue and hands a changed phase to the overlay. The constructor sets up looks and
 * callbacks, setAttachments binds parameters by array position, and resize_guiBounds works out the
 * rectangles that resized hands out.
 */
#include "gui/modulation/LfoUnitPanel.h"

#include "gui/base/QmParamAttach.h"
#include "gui/logic/QmValueTexts.h"
#include "modulation/LfoData.h"

#include <cmath>

namespace
{
constexpr float pi = juce::MathConstants<float>::pi;

// Names and tips follow KnobIndex, so entry 1 belongs to phaseKnob; a new order in one needs the
// same in the other.
const char* const knobNames[] = { "Rate", "Phase", "Offset", "Jitter" };
const char* const knobTips[] = { "Rate: Sets the lfo speed", "Phase: Controls the waveform start phase position",
                                 "Offset: Adds the offset to the LFO signal", "Jitte: Adds some randomness to the LFO signal" };
const char* const switchNames[] = { "Sync", "Phi", "Exp", "Sat" };
const char* const switchTips[] = { "Rate Sync: LFO speed will sync to the host bpm speed", "Invert: inverts the LFO signal",
                                   "Square Root: Squares the LFO signal", "Saturat: Saturates the LFO signal" };
// Entry i is bound to knobs[i], or to switches[i] in the list below, so the two must keep the
// order of KnobIndex and SwitchIndex: with unit index 0, knobs[2] gets "mod1_lfo_offst" and
// switches[1] gets "mod1_lfo_inv".
const char* const sliderSuffixes[] = { "_lfo_rate", "_lfo_ph", "_lfo_offst", "_lfo_jit", "_lfo_wid", "_lfo_smth" };
const char* const switchSuffixes[] = { "_lfo_sync", "_lfo_inv", "_lfo_squ", "_lfo_sat" };

// Knob row order under the switches: Rate, Offset, Phase, Jitter.
constexpr int knobUnderSwitch[] = { LfoUnitPanel::rateKnob, LfoUnitPanel::offsetKnob, LfoUnitPanel::phaseKnob,
                                    LfoUnitPanel::jitterKnob };
} // namespace

// waveDisplay is built from unitColour, so it must stay declared after it. Its constructor only
// stores the reference to this panel, whose controls are not set up yet.
LfoUnitPanel::LfoUnitPanel (LfoData<float>& lfoData, int index)
    : waveSelector (index),
      unitColour (juce::SharedResourcePointer<QmPelorin2_ColorTheme>()->modUnitColour[index]),
      unitIndex (index),
      waveDisplay (*this, unitColour),
      data (lfoData)
{
    const auto dark = theme->modPanelBg;

    addAndMakeVisible (waveSelector);
    waveSelector.setBaseColor (unitColour);
    addAndMakeVisible (waveDisplay);
    waveDisplay.setBaseColor (unitColour);

    auto setUpKnob = [&] (FxKnob& k, const juce::String& name)
    {
        addAndMakeVisible (k);
        k.setName (name);
        k.setLookAndFeel (knobStyle);
        k.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
        k.setTextBoxStyle (juce::Slider::NoTextBox, true, 20, 20);
        // Angles run clockwise from the top, so 1.2 pi to 2.8 pi is a sweep of 288 degrees centred
        // on the top, from 216 to 504 degrees.
        k.setRotaryParameters (1.2f * pi, 2.8f * pi, true);
        k.setColour (juce::Slider::rotarySliderOutlineColourId, unitColour);
        k.setColour (juce::Slider::trackColourId, unitColour);
        k.setColour (juce::Slider::textBoxTextColourId, unitColour);
        k.setColour (juce::Slider::backgroundColourId, dark);
    };

    for (int i = 0; i < 4; ++i)
    {
        setUpKnob (knobs[(size_t) i], knobNames[i]);
        knobs[(size_t) i].setTooltip (knobTips[i]);
    }

    knobs[rateKnob].setPopupDisplayEnabled (true, true, this, 2000);
    // Rate and Jitter get no such callback, since getPramStatesForDrawPath does not read them.
    knobs[phaseKnob].onValueChange = [this] { updateWaveDisp(); };
    knobs[offsetKnob].onValueChange = [this] { updateWaveDisp(); };

    for (int i = 0; i < 4; ++i)
    {
        auto& s = switches[(size_t) i];
        addAndMakeVisible (s);
        s.setButtonText (switchNames[i]);
        s.setLookAndFeel (switchStyle);
        s.setClickingTogglesState (true);
        s.setColour (juce::TextButton::buttonOnColourId, unitColour);
        s.setColour (juce::TextButton::textColourOffId, unitColour);
        s.setColour (juce::TextButton::buttonColourId, dark);
        s.setColour (juce::TextButton::textColourOnId, dark);
        s.setTooltip (switchTips[i]);

        // Sync changes only the Rate text, which reads the switch when it is next shown.
        if (i != syncSwitch)
            s.onClick = [this] { updateWaveDisp(); };
    }

    auto& width = knobs[widthSlider];
    addAndMakeVisible (width);
    width.setName ("Width");
    width.setLookAndFeel (widthStyle);
    width.setSliderStyle (juce::Slider::LinearHorizontal);
    width.setTextBoxStyle (juce::Slider::NoTextBox, true, 20, 20);
    width.setRotaryParameters (1.2f * pi, 2.8f * pi, true);
    width.setColour (juce::Slider::backgroundColourId, dark);
    width.setColour (juce::Slider::rotarySliderOutlineColourId, unitColour.withAlpha (0.3f));
    width.setColour (juce::Slider::trackColourId, unitColour);
    width.setColour (juce::Slider::thumbColourId, unitColour);
    width.setTooltip ("Width: Controls the amp width of the LFO signal");
    width.onValueChange = [this] { updateWaveDisp(); };

    addAndMakeVisible (widthCaption);
    widthCaption.setText ("Width", juce::dontSendNotification);
    widthCaption.setEditable (false);
    widthCaption.setLookAndFeel (captionStyle);
    widthCaption.setJustificationType (juce::Justification::centred);
    widthCaption.setColour (juce::Label::textColourId, unitColour);
    widthCaption.setColour (juce::Label::backgroundColourId, dark);

    setUpKnob (knobs[smoothBox], "smooth");
    // setUpKnob has just applied knobStyle, so the box's own style must come after it.
    knobs[smoothBox].setLookAndFeel (smoothStyle);
    knobs[smoothBox].setTooltip ("Smooth: Smooths the LFO signal");

    // referTo shares the source behind displayValue, so the poll reads later phases without a new
    // binding.
    phaseValue.referTo (data.displayValue);
}

LfoUnitPanel::~LfoUnitPanel()
{
    stopTimer (0);
    stopTimer (1);
    // The attachments listen to the controls and go while these still exist.
    buttonAttachments.clear();
    sliderAttachments.clear();

    for (auto& k : knobs)
        k.setLookAndFeel (nullptr);
    for (auto& s : switches)
        s.setLookAndFeel (nullptr);
    widthCaption.setLookAndFeel (nullptr);
}

void LfoUnitPanel::setAttachments (juce::AudioProcessorValueTreeState& state, int index)
{
    const auto prefix = "mod" + juce::String (index + 1);
    waveSelector.setAttachment (state, prefix + "_lfo_wave");

    for (size_t i = 0; i < knobs.size(); ++i)
    {
        const auto id = prefix + sliderSuffixes[i];
        QmParamAttach::add (sliderAttachments, state, id, knobs[i]);
        knobs[i].paramId = id;
    }

    for (size_t i = 0; i < switches.size(); ++i)
        QmParamAttach::add (buttonAttachments, state, prefix + switchSuffixes[i], switches[i]);

    // After the Rate attachment, which installs the parameter's own text.
    knobs[rateKnob].textFromValueFunction = [this] (double v)
    { return QmValueTexts::lfoRate (v, switches[syncSwitch].getToggleState()); };
    // The slider's value popup takes its text colour from this tooltip colour.
    knobs[rateKnob].setColour (juce::TooltipWindow::textColourId, theme->panelBg[colorIndex]);
}

void LfoUnitPanel::updateWaveDisp()
{
    // Changes at 0, 4 and 8 ms thus give one rebuild, at about 18 ms.
    startTimer (0, 10);
}

void LfoUnitPanel::controlPhasePosUpdateTimer (bool on)
{
    if (on)
        startTimer (1, 60);
    else
        stopTimer (1);
}

LfoPathParams LfoUnitPanel::getPramStatesForDrawPath() const
{
    LfoPathParams p;
    p.saturate = switches[satSwitch].getToggleState();
    p.square = switches[expSwitch].getToggleState();
    p.invert = switches[phiSwitch].getToggleState();
    p.width = (float) knobs[widthSlider].getValue();
    p.phase = (float) knobs[phaseKnob].getValue();
    p.offset = (float) knobs[offsetKnob].getValue();
    // This index follows a slider change only once the selector's queued update has run.
    p.wave = waveSelector.getCurrentIndex();
    return p;
}

void LfoUnitPanel::visibilityChanged()
{
    // isVisible tells only of this component's own flag, so the timer may run while a parent is
    // hidden; timerCallback tests isShowing for that.
    controlPhasePosUpdateTimer (isVisible());

    if (isVisible())
        waveDisplay.updatePath();
}

void LfoUnitPanel::timerCallback (int timerId)
{
    if (timerId == 0)
    {
        // Timers repeat until stopped, so this makes the wait fire once.
        stopTimer (0);
        waveDisplay.updatePath();
        return;
    }

    if (timerId == 1 && isShowing())
    {
        // The value passes through text, and text that does not parse as a number reads as 0.
        const float phase = phaseValue.getValue().toString().getFloatValue();

        // NaN never equals, so it counts as a change; the marker limits it.
        if (! (phase == lastPhase))
        {
            lastPhase = phase;
            waveDisplay.getOverlay().setCurPhasePos (phase);
        }
    }
}

void LfoUnitPanel::paint (juce::Graphics& g)
{
    g.fillAll (theme->modPanelBg);
}

void LfoUnitPanel::resize_guiBounds()
{
    guiBounds = getLocalBounds();
    guiBoundsD = guiBounds.toDouble();

    const int W = getWidth(), H = getHeight();
    auto nonNeg = [] (int v) { return juce::jmax (0, v); };

    // S is the left block for picture and selector, R the right block for the controls. At 610 by
    // 205, S is 222 by 164 at (21, 20) and R is 326 by 182 at (265, 14). nonNeg keeps sizes from
    // going below 0 on a tiny page.
    const juce::Rectangle<int> S { (int) (0.035 * W), (int) (0.1 * H), nonNeg ((int) (0.365 * W)),
                                   nonNeg ((int) (0.9 * H) - (int) (0.1 * H)) };
    const int rx = juce::jmin (S.getRight() + (int) (0.1 * S.getWidth()), (int) (0.97 * W));
    const juce::Rectangle<int> R { rx, (int) (0.07 * H), nonNeg ((int) (0.97 * W) - rx),
                                   nonNeg ((int) (0.96 * H) - (int) (0.07 * H)) };

    const int G = (int) (0.2 * R.getWidth());
    const int B = (int) (0.2 * R.getHeight());
    const int g = (int) (0.3 * G);
    const int kw = (int) (0.18 * R.getWidth());
    const int kh = (int) (0.44 * R.getHeight());
    // Centres four switches and three gaps in R: with G 65 and g 19, 9 pixels remain and the first
    // switch starts at 265 + 4 = 269.
    int sx = R.getX() + (int) (0.5 * (R.getWidth() - 4 * G - 3 * g));

    for (int k = 0; k < 4; ++k)
    {
        switchRects[(size_t) k] = { sx, R.getY(), G, B };
        knobRects[(size_t) k] = { sx + G / 2 - kw / 2, R.getY() + B + (int) (0.5 * B), kw, kh };
        sx += G + g;
    }

    // The lower strip starts below the knobs and ends at 0.963 of the height: 160 to 197 in the
    // same example, so Hb is 37.
    const int T = knobRects[0].getBottom() + (int) (0.35 * B);
    const int bottom = (int) (0.963 * H);
    const int Hb = nonNeg (bottom - T);
    const int Q = nonNeg (Hb - 2);
    const int Y0 = juce::jmin (T, bottom) + 1 - (int) (0.07 * Q);
    const int K = S.getRight() + (int) (0.1 * G);
    const int L = (int) (0.78 * R.getWidth());
    // Caption and Width slider share the span L: of 254 pixels, P takes 63, the gap 13 and the
    // slider the other 178.
    const int P = juce::jmin ((int) (0.25 * L), L);
    const int gap = juce::jmin ((int) (0.07 * (L - P)), L - P);
    widthRect = { K + P + gap, Y0, nonNeg (L - P - gap), nonNeg (Q - 1) };

    const int V = juce::jmin ((int) (0.3 * P), P);
    const int U = (int) (0.26 * widthRect.getHeight());
    captionRect = { K + V, Y0 + U, nonNeg (P - V), nonNeg (widthRect.getHeight() - 2 * U) };

    const int smx = juce::jmin (K + L + (int) (0.08 * L), (int) (0.968 * W));
    smoothRect = { smx, captionRect.getCentreY() - Hb / 2, nonNeg ((int) (0.968 * W) - smx), Hb };

    // The picture takes 65 percent of S's height and the selector follows after a gap: 106 pixels,
    // then 7, in the same example.
    displayRect = { S.getX(), S.getY(), S.getWidth(), juce::jmin ((int) (0.65 * S.getHeight()), S.getHeight()) };
    const int gap2 = juce::jmin ((int) (0.07 * displayRect.getHeight()), S.getHeight() - displayRect.getHeight());

    // The bottom edge of the page's inner frame.
    const double t = juce::jlimit (1.0, 3.0, 0.005 * W);
    const double a = juce::jmin (1.5 * t, 3.5);
    const double b = juce::jlimit (1.3, 3.5, 0.002 * (W - 2 * t));
    const double innerBottom = H - a - b;
    // The selector reaches past S's own bottom to just above that inner edge: with innerBottom
    // 200.2 and a tenth of the remaining 51 pixels cut to 5, it ends at 195, while S ends at 184.
    const int selectorBottom = (int) (innerBottom - (int) (0.1 * (S.getHeight() - displayRect.getHeight() - gap2)));
    const int selectorTop = displayRect.getBottom() + gap2;
    selectorRect = { S.getX(), selectorTop, S.getWidth(), nonNeg (selectorBottom - selectorTop) };
}

void LfoUnitPanel::resized()
{
    resize_guiBounds();
    waveDisplay.setBounds (displayRect);
    waveSelector.setBounds (selectorRect);

    for (int k = 0; k < 4; ++k)
    {
        switches[(size_t) k].setBounds (switchRects[(size_t) k]);
        // Only the place differs from KnobIndex: column 1, under Phi, holds knob 2, Offset, while
        // the bindings keep the enum's order.
        knobs[(size_t) knobUnderSwitch[k]].setBounds (knobRects[(size_t) k]);
    }

    knobs[widthSlider].setBounds (widthRect);
    widthCaption.setBounds (captionRect);
    knobs[smoothBox].setBounds (smoothRect);
}
