/*
 * Builds, binds and lays out one unit's probability LFO controls. The constructor styles them with
 * no parameter bound, and setAttachments then ties them to the unit's parameters and refreshes
 * what depends on the switches. Range switch clicks, range slider moves and Sync changes all end
 * in updateRangeValDisp, which writes the value labels from the current slider and button states.
 * Layout is split in two: resize_guiBounds computes and stores the rectangles and the separator
 * path, resized hands the rectangles to the components, and paint draws the path.
 */
#include "gui/modulation/QmMod_ProbLfoPanel.h"

#include "gui/base/QmParamAttach.h"
#include "gui/logic/QmValueTexts.h"
#include "gui/modulation/QmModPageControls.h"
#include "modulation/ProbLfoData.h"

namespace
{
// One caption per grid cell, in the same order as the controls array in resized; changing one
// order without the other puts captions over the wrong controls.
const char* const captionTexts[] = { "Rate", "Sync", "Phase", "Invert", "Square", "Saturate" };
} // namespace

// index picks the theme colour without a range check, so it must be valid for modUnitColour;
// QmModUnitPanel passes its clamped 0..3. data is kept by reference and must outlive the panel.
QmMod_ProbLfoPanel::QmMod_ProbLfoPanel (ProbLfoData<float>& data, int index)
    : waveDisp (data.outputLevelValue), levelSource (data), unitIndex (index)
{
    // Balanced by the fetch_sub in the destructor, so the panel counts as a viewer for its whole
    // life, whether or not it is visible.
    levelSource.levelViewers.fetch_add (1);

    baseColor = theme->modUnitColour[unitIndex];
    const auto unit = baseColor;
    const auto dark = theme->modPanelBg;
    const auto modeBg = theme->panelBg[colorIndex];

    addAndMakeVisible (waveDisp);
    waveDisp.setBaseColor (baseColor);
    waveProbSliders = std::make_unique<QmProbLFO_WaveProbSliderPanel> (unitIndex);
    addAndMakeVisible (*waveProbSliders);

    for (auto* s : { &rateRangeSlider, &phaseRangeSlider })
    {
        addAndMakeVisible (*s);
        s->setSliderStyle (juce::Slider::TwoValueHorizontal);
        s->setTextBoxStyle (juce::Slider::NoTextBox, true, 20, 20);
        s->setRotaryParameters (1.3f * juce::MathConstants<float>::pi, 2.7f * juce::MathConstants<float>::pi, true);
        s->setRange (0.0, 1.0, 0.001);
        s->addListener (this);
        // These IDs stay in place: setAttachments replaces the IDs of the boxes and of some
        // buttons, but not those of the range sliders.
        s->setComponentID (s == &rateRangeSlider ? "range_rate" : "range_phase");
        s->setColour (juce::Slider::trackColourId, unit.brighter (0.5f).withAlpha (0.39f));
        s->setColour (juce::Slider::backgroundColourId, unit.darker (0.9f));
        s->setColour (juce::Slider::textBoxOutlineColourId, unit.withAlpha (0.35f));
        s->setColour (juce::Slider::textBoxTextColourId, modeBg);
        s->setColour (juce::Slider::rotarySliderOutlineColourId, unit.withAlpha (0.7f));
        s->setColour (juce::Slider::thumbColourId, unit.brighter (0.1f).withAlpha (1.0f));
    }

    for (auto* b : { &rateRangeButton, &phaseRangeButton })
    {
        addAndMakeVisible (*b);
        b->setButtonText ("P");
        b->setLookAndFeel (powerStyle);
        // The button holds the on/off state itself, and the rest of the panel reads it back with
        // getToggleState.
        b->setClickingTogglesState (true);
        b->addListener (this);
        b->setColour (juce::TextButton::buttonOnColourId, unit.brighter (0.2f));
        b->setColour (juce::TextButton::buttonColourId, dark);
        b->setColour (juce::TextButton::textColourOnId, unit.brighter (0.35f));
        b->setColour (juce::TextButton::textColourOffId, unit.darker (0.7f));
    }

    // buttonClicked tells the two range switches apart by the names "rate" and "phase", so these
    // strings must match the ones compared there.
    rateRangeButton.setName ("rate");
    rateRangeButton.setTooltip ("Prob > Rate  :  turn on this, the rate value of the lfo will be randomized whithin "
                                "selected range, when new cycle period is triggered");
    phaseRangeButton.setName ("phase");
    phaseRangeButton.setTooltip ("Prob > Phase  :  turn on this, the phase value of the lfo will be randomized whithin "
                                 "selected range, when new cycle period is triggered");

    for (auto* k : { &rateKnob, &phaseKnob })
    {
        addAndMakeVisible (*k);
        QmModPageControls::setUpNumberBox (*k, *boxStyle, unit, dark);
    }

    rateKnob.setName ("LFO Rate");
    phaseKnob.setName ("Percent");

    const std::pair<juce::TextButton*, const char*> switches[] = {
        { &syncButton, "Sync" }, { &phaseInvButton, "Phi" }, { &squareButton, "Exp" }, { &satButton, "Sat" }
    };

    for (auto [b, text] : switches)
    {
        addAndMakeVisible (*b);
        QmModPageControls::setUpSwitch (*b, text, *switchStyle, unit, dark);
    }

    // onClick also runs when the parameter attachment flips the button, so a Sync change from the
    // host refreshes the rate box too.
    syncButton.onClick = [this] { rateSyncChanged(); };
    phaseInvButton.setTooltip ("Phase Invert  :  inverts the waveform phase");
    squareButton.setTooltip ("Square Mode  :  switches square mode on/off");
    satButton.setTooltip ("Saturetion  :  switches saturation on/off");

    auto setUpLabel = [&] (juce::Label& l, const juce::String& text)
    {
        addAndMakeVisible (l);
        QmModPageControls::setUpCaption (l, text, *labelStyle, unit, dark);
    };

    for (size_t i = 0; i < paramLabels.size(); ++i)
        setUpLabel (paramLabels[i], captionTexts[i]);

    setUpLabel (rateRangeLabel, "Prob Rate Range");
    setUpLabel (phaseRangeLabel, "Prob Phase Range");

    for (auto& l : rangeValueLabels)
    {
        setUpLabel (l, "---");
        l.setJustificationType (juce::Justification::centred);
    }

    // Both switches start off, so the sliders begin disabled and faded with "---" in the value
    // labels, until setAttachments applies the stored states.
    rangeButtonVisibleChange (0, rateRangeButton.getToggleState());
    rangeButtonVisibleChange (1, phaseRangeButton.getToggleState());
}

QmMod_ProbLfoPanel::~QmMod_ProbLfoPanel()
{
    levelSource.levelViewers.fetch_sub (1);
    // The attachments refer to the controls, so they go first and no parameter change can reach a
    // control that is being taken down.
    buttonAttachments.clear();
    rangeAttachments.clear();
    sliderAttachments.clear();

    // The shared styles are declared after the controls and are therefore released before them. If
    // this panel held the last reference, a control still using a style would outlast it, which
    // JUCE does not allow, so every control lets go of its style here.
    for (auto* b : { &rateRangeButton, &phaseRangeButton, &syncButton, &phaseInvButton, &squareButton, &satButton })
        b->setLookAndFeel (nullptr);
    for (auto* k : { &rateKnob, &phaseKnob })
        k->setLookAndFeel (nullptr);
    for (auto& l : paramLabels)
        l.setLookAndFeel (nullptr);
    for (auto& l : rangeValueLabels)
        l.setLookAndFeel (nullptr);
    rateRangeLabel.setLookAndFeel (nullptr);
    phaseRangeLabel.setLookAndFeel (nullptr);
}

// Parameter names count units from 1: index 0 gives the prefix "mod1" and, for the rate box,
// "mod1_plfo_rate". Call this once per panel, since each call adds attachments and removes none.
void QmMod_ProbLfoPanel::setAttachments (juce::AudioProcessorValueTreeState& state, int index)
{
    const auto prefix = "mod" + juce::String (index + 1);

    auto bindSlider = [&] (juce::Slider& s, const juce::String& suffix)
    {
        QmParamAttach::add (sliderAttachments, state, prefix + suffix, s);
        s.setComponentID (prefix + suffix);
    };
    // setId is false for the phase invert, saturation and square switches, which are bound like
    // the others but get no component ID here.
    auto bindButton = [&] (juce::Button& b, const juce::String& suffix, bool setId)
    {
        QmParamAttach::add (buttonAttachments, state, prefix + suffix, b);
        if (setId)
            b.setComponentID (prefix + suffix);
    };
    // A range slider needs both of its parameters. If either is missing from the state, no
    // attachment is made and the slider stays unbound.
    auto bindRange = [&] (juce::Slider& s, const juce::String& minSuffix, const juce::String& maxSuffix)
    {
        if (state.getParameter (prefix + minSuffix) != nullptr && state.getParameter (prefix + maxSuffix) != nullptr)
            rangeAttachments.add (new TwoValueSliderAttachment (state, prefix + minSuffix, prefix + maxSuffix, s));
    };

    bindSlider (rateKnob, "_plfo_rate");
    bindSlider (phaseKnob, "_plfo_ph");
    bindButton (syncButton, "_plfo_sync", true);
    bindButton (rateRangeButton, "_plfo_raterngonoff", true);
    bindButton (phaseRangeButton, "_plfo_phrngonoff", true);
    bindRange (rateRangeSlider, "_plfo_raterngmin", "_plfo_raterngmax");
    bindRange (phaseRangeSlider, "_plfo_phrngmin", "_plfo_phrngmax");
    bindButton (phaseInvButton, "_plfo_phinv", false);
    bindButton (satButton, "_plfo_sat", false);
    bindButton (squareButton, "_plfo_squ", false);

    waveProbSliders->setAttachments (state, index);
    // An attachment that loads the state a button already has sends no click, so the range and
    // Sync displays are brought up to date by hand once everything is bound.
    rangeButtonVisibleChange (0, rateRangeButton.getToggleState());
    rangeButtonVisibleChange (1, phaseRangeButton.getToggleState());
    rateSyncChanged();
}

juce::Colour QmMod_ProbLfoPanel::rangeTextColour (bool on) const
{
    return on ? baseColor.brighter (0.2f) : baseColor.darker (0.5f);
}

// Index 0 means rate and any other value means phase. Callers pass the switch's toggle state as
// on, which keeps the slider, caption and value labels in agreement.
void QmMod_ProbLfoPanel::rangeButtonVisibleChange (int rangeIndex, bool on)
{
    auto& slider = rangeIndex == 0 ? rateRangeSlider : phaseRangeSlider;
    // Disabling only stops the user from dragging the thumbs; the attachment can still move them
    // while the range is off.
    slider.setEnabled (on);
    slider.setAlpha (on ? 1.0f : 0.38f);
    (rangeIndex == 0 ? rateRangeLabel : phaseRangeLabel).setColour (juce::Label::textColourId, rangeTextColour (on));
    updateRangeValDisp (rangeIndex, on);
}

void QmMod_ProbLfoPanel::updateRangeValDisp (int rangeIndex, bool on)
{
    auto& slider = rangeIndex == 0 ? rateRangeSlider : phaseRangeSlider;
    // Rate uses labels 0 and 1, phase 2 and 3. resize_guiBounds places them by the same numbering,
    // with 2 * c for the minimum and 2 * c + 1 for the maximum of column c.
    auto& minLabel = rangeValueLabels[rangeIndex == 0 ? (size_t) rateMinLabel : (size_t) phaseMinLabel];
    auto& maxLabel = rangeValueLabels[rangeIndex == 0 ? (size_t) rateMaxLabel : (size_t) phaseMaxLabel];

    // While Sync is on the rate labels keep their text; only their brightness follows.
    if (rangeIndex == 1 || ! syncButton.getToggleState())
    {
        auto text = [rangeIndex] (double v)
        { return rangeIndex == 0 ? QmValueTexts::probRangeRate (v) : QmValueTexts::probRangePhase (v); };

        minLabel.setText (on ? text (slider.getMinValue()) : "---", juce::dontSendNotification);
        maxLabel.setText (on ? text (slider.getMaxValue()) : "---", juce::dontSendNotification);
    }

    minLabel.setColour (juce::Label::textColourId, rangeTextColour (on));
    maxLabel.setColour (juce::Label::textColourId, rangeTextColour (on));
}

// Only the suffix changes, to "sync" or "nosync"; the knob keeps its value.
void QmMod_ProbLfoPanel::rateSyncChanged()
{
    rateKnob.setTextValueSuffix (syncButton.getToggleState() ? "sync" : "nosync");
    rateKnob.repaint();
    // Once Sync is off, this rewrites the rate labels from the slider, catching up on moves made
    // while Sync held their text.
    rangeButtonVisibleChange (0, rateRangeButton.getToggleState());
}

void QmMod_ProbLfoPanel::sliderValueChanged (juce::Slider* slider)
{
    // A range moved while its switch is off (from the host, say) keeps "---" and the dim colour.
    if (slider == &rateRangeSlider)
        updateRangeValDisp (0, rateRangeButton.getToggleState());
    else if (slider == &phaseRangeSlider)
        updateRangeValDisp (1, phaseRangeButton.getToggleState());
}

// The JUCE attachment sets the toggle state with a notification, so a change from the host arrives
// here just as a click does. Buttons with other names are ignored.
void QmMod_ProbLfoPanel::buttonClicked (juce::Button* button)
{
    if (button->getName() == "rate")
        rangeButtonVisibleChange (0, button->getToggleState());
    else if (button->getName() == "phase")
        rangeButtonVisibleChange (1, button->getToggleState());
}

void QmMod_ProbLfoPanel::paint (juce::Graphics& g)
{
    g.fillAll (theme->modPanelBg);

    // Dashes and gaps are each 4% of the height, so a panel 500 high gets 20 on and 20 off.
    const auto dash = 0.04f * (float) getHeight();

    // The path is empty until the first layout, and at zero height the dash length would be 0,
    // leaving the pattern nothing to advance by.
    if (dash > 0.0f && ! separatorPath.isEmpty())
    {
        const float lengths[] = { dash, dash };
        juce::Path dashed;
        juce::PathStrokeType (1.0f).createDashedStroke (dashed, separatorPath, lengths, 2);
        g.setColour (baseColor.darker (0.5f));
        g.fillPath (dashed);
    }
}

void QmMod_ProbLfoPanel::resize_guiBounds()
{
    // Local bounds ignore position, so moving the panel recomputes nothing and the stored
    // rectangles stay valid.
    if (getLocalBounds() == guiBounds)
        return;

    guiBounds = getLocalBounds();
    guiBoundsD = guiBounds.toDouble();

    const float W = (float) getWidth(), H = (float) getHeight();
    // t cuts fractions off and nn keeps sizes from going negative on a very small panel. The
    // figures in the comments below are for a panel of 605 by 410.
    auto t = [] (float v) { return (int) v; };
    auto nn = [] (int v) { return juce::jmax (0, v); };

    // The left part takes 62% of the width: Lw is 375, the margin m 10 and the inner width iw 355,
    // so the weight sliders get 10, 1, 355, 265.
    const int Lw = t (0.62f * W);
    const int m = t (0.018f * W);
    const int iw = Lw - 2 * m;
    sliderPanelRect = { m, 1, nn (iw), nn (t (0.65f * H) - 1) };

    // The range area starts at T = 266 + 16 = 282, and the jmax keeps at least 3 pixels below the
    // weight sliders. Bh is 397 - 282 = 115, each column is cw = 355 - 177 - 34 = 144 wide, and
    // the switch is a square of s = 26.
    const int T = t (0.65f * H) + juce::jmax (t (0.04f * H), 3);
    const int Bh = nn (t (0.97f * H) - T);
    const int half = t (0.5f * (float) iw);
    const int g = t (0.1f * (float) (iw - half));
    const int cw = nn (iw - half - 2 * g);
    const int s = t (0.23f * (float) Bh);

    for (int c = 0; c < 2; ++c)
    {
        // Column 0 is rate and column 1 phase, starting at x = 27 and x = 204.
        const int x = c == 0 ? m + g : m + half + g;
        const int bx = x + t (0.055f * (float) cw);
        rangeButtonRects[(size_t) c] = { bx, T, s, s };
        const int capX = bx + s + juce::jmax (t (0.05f * (float) cw), 1);
        rangeCaptionRects[(size_t) c] = { capX, T, nn (x + cw - capX), s };
        rangeSliderRects[(size_t) c] = { x, T + s + juce::jmax (t (0.085f * (float) Bh), 1), cw, t (0.36f * (float) Bh) };
        const int labelTop = rangeSliderRects[(size_t) c].getBottom() + juce::jmax (t (0.1f * (float) Bh), 1);
        const int labelH = nn (t (0.953f * H) - labelTop);
        // Each value label is 144 - 86 = 58 wide. In the rate column the minimum spans 27 to 85
        // and the maximum 113 to 171, which is exactly the column's right edge.
        const int lw = nn (cw - t (0.6f * (float) cw));
        valueLabelRects[(size_t) (2 * c)] = { x, labelTop, lw, labelH };
        valueLabelRects[(size_t) (2 * c + 1)] = { x + t (0.6f * (float) cw), labelTop, lw, labelH };
    }

    separatorPath.clear();
    separatorPath.startNewSubPath ((float) Lw, 0.0f);
    separatorPath.lineTo ((float) Lw, H);

    // The right part begins just past the separator: Rx is 382, Rw 223 and the side margin d 11,
    // which leaves dw = 201 for the trace.
    const int Rx = Lw + juce::jmax (t (0.02f * (float) Lw), 1);
    const int Rw = nn (getWidth() - Rx);
    const int d = t (0.05f * (float) Rw);
    const int dw = nn (Rw - 2 * d);
    dispRect = { Rx + d, t (0.05f * H), dw, t (0.33f * H) };

    // The control grid lies between gt = 174 and gb = 389, so gh is 215. On a very low panel gb
    // can fall below gt; nn then turns the row height into 0.
    const int gt = t (0.05f * H) + t (0.33f * H) + juce::jmax (t (0.048f * H), 1);
    const int gb = t (0.95f * H);
    const int gh = gb - gt;
    const int rh = nn (t (0.31f * (float) gh));
    const int rg = t (0.19f * (float) rh);
    const int capH = t (0.33f * (float) rh);
    const int ctrlGap = t (0.13f * (float) rh);
    const int ctrlH = t (0.54f * (float) rh);
    const int kw = t (0.37f * (float) dw);
    const int kg = t (0.39f * (float) kw);
    const int x0 = Rx + d + (int) ((dw - 2 * kw - kg) * 0.5);
    // The three rows and two gaps take 3 * 66 + 2 * 12 = 222, a little more than gh, so centring
    // starts them 3 pixels above gt, at 171. The trace ends at 155, so they stay clear of it.
    const int y0 = juce::jmin (gb, gt) + (int) ((gh - 3 * rh - 2 * rg) * 0.5);

    for (int cell = 0; cell < 6; ++cell)
    {
        // Cells run left to right, then down. Cell 3 is column 1, row 1: its caption is at x = 405
        // + 102 = 507 and y = 171 + 78 = 249, and its control starts at 249 + 21 + 8 = 278.
        const int col = cell % 2, row = cell / 2;
        const int cx = x0 + col * (kw + kg), cy = y0 + row * (rh + rg);
        captionRects[(size_t) cell] = { cx, cy, nn (kw), nn (capH) };
        controlRects[(size_t) cell] = { cx, cy + capH + ctrlGap, nn (kw), nn (ctrlH) };
    }
}

void QmMod_ProbLfoPanel::resized()
{
    // Must come first, because the assignments below read the rectangles it stores.
    resize_guiBounds();
    waveProbSliders->setBounds (sliderPanelRect);
    waveDisp.setBounds (dispRect);

    rateRangeButton.setBounds (rangeButtonRects[0]);
    phaseRangeButton.setBounds (rangeButtonRects[1]);
    rateRangeLabel.setBounds (rangeCaptionRects[0]);
    phaseRangeLabel.setBounds (rangeCaptionRects[1]);
    rateRangeSlider.setBounds (rangeSliderRects[0]);
    phaseRangeSlider.setBounds (rangeSliderRects[1]);

    for (size_t i = 0; i < rangeValueLabels.size(); ++i)
        rangeValueLabels[i].setBounds (valueLabelRects[i]);

    // With two columns, this order puts rate, phase and square on the left and Sync, phase invert
    // and saturation on the right.
    juce::Component* controls[] = { &rateKnob, &syncButton, &phaseKnob, &phaseInvButton, &squareButton, &satButton };

    for (size_t cell = 0; cell < 6; ++cell)
    {
        paramLabels[cell].setBounds (captionRects[cell]);
        controls[cell]->setBounds (controlRects[cell]);
    }
}
