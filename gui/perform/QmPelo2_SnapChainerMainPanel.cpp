/*
 * Ties the chainer's controls to their parameters and splits the panel into a control row above a
 * row of slots. The constructor gives the controls their looks and tooltips, and setAttachments()
 * then brings in the parameter values. From there the size knob drives the step panel through
 * updateEnabledSlots(). resized() computes one set of slot rectangles that serves both the step
 * panel and the width of the play position bar. colorMapping() repeats the colouring whenever the
 * colour index has changed, and hands that index on to the step panel.
 */
#include "gui/perform/QmPelo2_SnapChainerMainPanel.h"

#include "gui/base/QmHoverCursor.h"

#include <cmath>

// theme and colorIndex come from the base class, so they are ready when the initialiser list picks
// the bar's colour. The chain position goes straight to the bar, and this panel does not read it.
QmPelo2_SnapChainerMainPanel::QmPelo2_SnapChainerMainPanel (const juce::Value& chainerPosition)
    : playPosBar (theme->panelBg[colorIndex], juce::Colour (0xffbbbbbb), chainerPosition)
{
    addAndMakeVisible (stepPanel);
    addAndMakeVisible (playPosBar);

    const auto P = theme->panelBg[colorIndex];

    addAndMakeVisible (powerButton);
    powerButton.setLookAndFeel (&powerStyle.get());
    powerButton.setClickingTogglesState (true);
    powerButton.setTooltip ("Set the snapshot chainer on/off");
    setButtonColours (powerButton, P, juce::Colour (0xffc0c0c0), P.brighter (0.2f), juce::Colour (0xffc0c0c0));

    sizeKnob.setName ("Chainer Size");
    stepIncKnob.setName ("Chainer StepInc");
    sizeKnob.setTooltip ("Set the step size of snapshot chainer");
    stepIncKnob.setTooltip ("Set the step increments interval of snapshot chainer");

    for (auto* knob : { &sizeKnob, &stepIncKnob })
    {
        addAndMakeVisible (knob);
        knob->setLookAndFeel (&boxStyle.get());
        knob->setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
        knob->setTextBoxStyle (juce::Slider::NoTextBox, true, 20, 20);
        // The sweep is 1.4 pi, or 252 degrees, symmetric about 2 pi, which is twelve o'clock. The
        // last argument stops a drag at either end instead of letting it wrap round.
        knob->setRotaryParameters (1.3f * juce::MathConstants<float>::pi, 2.7f * juce::MathConstants<float>::pi, true);
        QmHoverCursor::set (*knob, juce::MouseCursor::UpDownResizeCursor);
        knob->setColour (juce::Slider::backgroundColourId, P);
        knob->setColour (juce::Slider::textBoxTextColourId, juce::Colour (0xffc0c0c0));
        knob->setColour (juce::Slider::textBoxOutlineColourId, theme->ctrlModOutline[colorIndex].brighter (0.1f));
    }

    const std::pair<juce::Label*, const char*> labels[] {
        { &titleLabel, "Snapshot Chainer" }, { &stepSizeLabel, "Step Size" }, { &stepIncLabel, "Step Inc Every" }
    };

    for (auto& [label, text] : labels)
    {
        addAndMakeVisible (label);
        label->setText (text, juce::dontSendNotification);
        label->setLookAndFeel (&labelStyle.get());
        label->setJustificationType (juce::Justification::centred);
        label->setColour (juce::Label::backgroundColourId, P);
        label->setColour (juce::Label::textColourId, juce::Colour (0xffc0c0c0));
    }

    // Runs for a drag as well as for a change that arrives through the attachment, so the slots
    // follow host automation too.
    sizeKnob.onValueChange = [this] { updateEnabledSlots(); };
}

QmPelo2_SnapChainerMainPanel::~QmPelo2_SnapChainerMainPanel()
{
    // The attachments go first, so that no parameter change can reach a control while the panel is
    // being taken down.
    powerAttachment.reset();
    knobAttachments.clear();

    // The style pointers are declared after the controls and are therefore destroyed before them.
    // Clearing the look here keeps a control from still referring to a style that has gone.
    for (auto* c : getChildren())
        c->setLookAndFeel (nullptr);
}

// Expects the parameters "snapshot_chainer_onoff", "snapshot_chainer_size" and
// "snapshot_chainer_stepinc" to exist in the given state. Each control also keeps its id in
// paramId, which has to match the id of its attachment.
void QmPelo2_SnapChainerMainPanel::setAttachments (juce::AudioProcessorValueTreeState& parameters)
{
    using SliderAttachment = juce::AudioProcessorValueTreeState::SliderAttachment;

    stepPanel.setAttachments (parameters);

    powerAttachment = std::make_unique<juce::AudioProcessorValueTreeState::ButtonAttachment> (
        parameters, "snapshot_chainer_onoff", powerButton);
    powerButton.paramId = "snapshot_chainer_onoff";

    knobAttachments.add (new SliderAttachment (parameters, "snapshot_chainer_size", sizeKnob));
    sizeKnob.paramId = "snapshot_chainer_size";
    knobAttachments.add (new SliderAttachment (parameters, "snapshot_chainer_stepinc", stepIncKnob));
    stepIncKnob.paramId = "snapshot_chainer_stepinc";

    // An attachment that finds the knob already at the parameter's value changes nothing, so
    // onValueChange stays silent. This call sets the slot count in that case as well.
    updateEnabledSlots();

    // After the attachments, whose own text functions these replace.
    sizeKnob.textFromValueFunction = [] (double v) { return juce::String ((int) v + 1); };
    stepIncKnob.textFromValueFunction = [] (double v) { return stepIncText (v); };
    // Assigning a text function does not redraw the knob, so the new text needs an explicit
    // repaint.
    sizeKnob.repaint();
    stepIncKnob.repaint();
}

// Computes 2 to the power of the value plus 2: value 0 gives "4 step", 2 gives "16 step" and 4
// gives "64 step". The fraction of the value is dropped first.
juce::String QmPelo2_SnapChainerMainPanel::stepIncText (double value)
{
    return juce::String ((int) std::pow (2.0, (int) value + 2)) + " step";
}

// Called on each change of the size knob and once from setAttachments(). A knob value of 7 puts 8
// slots in use.
void QmPelo2_SnapChainerMainPanel::updateEnabledSlots()
{
    // The knob holds the last slot played, so one more slot than its value is in use.
    stepPanel.setStepSize ((int) sizeKnob.getValue() + 1);
}

void QmPelo2_SnapChainerMainPanel::paint (juce::Graphics& g)
{
    g.fillAll (theme->panelBg[colorIndex]);
}

void QmPelo2_SnapChainerMainPanel::resized()
{
    calcGuiBaseStuff();
}

// Each size is a share of what its predecessors left over, capped with jmin at that remainder, so
// no width or height turns negative in a tiny panel. With Hi = 100 the lower part T gets 60, of
// which G = 9 is the bar's strip; the margin m is 2 and the control row R is 38 high.
void QmPelo2_SnapChainerMainPanel::calcGuiBaseStuff()
{
    const int W = getWidth(), H = getHeight();
    const int Wi = juce::jmax (0, W - 2), Hi = juce::jmax (0, H - 2);

    const int T = juce::jmin ((int) (0.6 * Hi), Hi);
    const int G = juce::jmin (juce::jmax ((int) (0.15 * T), 4), T);
    const int m = juce::jmin (juce::jmax (1, (int) (0.05 * (Hi - T))), Hi - T);
    const int R = Hi - T - m;

    // The row is filled from left to right: x1 to x5 are the running left edges and rest to rest5
    // the widths still free. A new control has to take its share from both, or the ones after it
    // overlap.
    const int pw = juce::jmin ((int) (1.5 * R), Wi);
    powerButton.setBounds (2, 2, juce::jmax (0, pw - 2), juce::jmax (0, R - 2));
    const int gap = juce::jmin ((int) (0.5 * R), Wi - pw);
    const int x1 = 1 + pw + gap;
    const int rest = Wi - pw - gap;

    const int tw = juce::jmin ((int) (0.26 * rest), rest);
    const int ti = juce::jmin ((int) (0.2 * tw), tw);
    titleLabel.setBounds (x1, 1, tw - ti, R);
    const int rest2 = rest - tw, x2 = x1 + tw;

    const int s1 = juce::jmin ((int) (0.23 * rest2), rest2);
    const int l1 = juce::jmin ((int) (0.15 * R), s1);
    stepSizeLabel.setBounds (x2 + l1, 1, s1 - l1, R);
    const int rest3 = rest2 - s1, x3 = x2 + s1;

    const int k1 = juce::jmin ((int) (0.7 * (s1 - l1)), rest3);
    // Insets the knob by one pixel, except at zero width, where the inset would make the width
    // negative.
    const int e1 = k1 > 0 ? 1 : k1;
    sizeKnob.setBounds (x3 + e1, 1, k1 - e1, R);
    const int rest4 = rest3 - k1, x4 = x3 + k1;

    const int s2 = juce::jmin ((int) (0.58 * rest4), rest4);
    const int l2 = juce::jmin ((int) (0.18 * R), s2);
    stepIncLabel.setBounds (x4 + l2, 1, s2 - l2, R);
    const int rest5 = rest4 - s2, x5 = x4 + s2;

    const int k2 = juce::jmin ((int) (0.85 * rest5), rest5);
    const int e2 = k2 > 0 ? 1 : k2;
    stepIncKnob.setBounds (x5 + e2, 1, k2 - e2, R);

    // Slot widths are whole pixels, and the remainder is split between the two sides. With Wi =
    // 800, P is 49, sixteen slots take 784, and S starts them at 8.
    const int P = (int) (0.062 * Wi);
    const int U = juce::jmax (P, 0);
    const int S = (int) (0.5 * (Wi - 16 * P));
    const int Q = juce::jmax (2, T - G - 2);
    // Both lists are rebuilt on each layout. Without the clearing, every resize would add another
    // set of slots to the old ones.
    slotAreas.clear();
    stepPanel.stepAreas.clearQuick();

    // Below 17 pixels of inner width P rounds down to 0. Both lists then stay empty and the bar
    // gets no width.
    if (P > 0)
    {
        for (int k = 0; k < QmPelo2_ChainerStepPanel::numSlots; ++k)
        {
            const juce::Rectangle<int> area (S + k * U, 1, U, Q);
            // Side by side: the list keeps touching rectangles apart.
            slotAreas.addWithoutMerging (area);
            stepPanel.stepAreas.add (area);
        }
    }

    // The areas must be filled in before this point, since resize_guiBounds() is called to lay the
    // step panel out again even when its own bounds have not changed.
    stepPanel.setBounds (1, 1 + Hi - T + G, Wi, T - G);
    stepPanel.resize_guiBounds();

    // The bar sits in the strip G above the step panel and is as wide as all the slots together.
    const auto span = slotAreas.getBounds();
    playPosBar.setBounds (slotAreas.isEmpty() ? 0 : span.getX(), 2 + Hi - T, slotAreas.isEmpty() ? 0 : span.getWidth(),
                          juce::jmax (0, G - 2));
}

// Whoever changes colorIndex calls this afterwards. It replaces the lighter label text and knob
// outline of the constructor, while colours not set here, such as the knobs' text, stay as they
// were.
void QmPelo2_SnapChainerMainPanel::colorMapping()
{
    const auto P = theme->panelBg[colorIndex];

    // The index is passed on first, so that the step panel recolours itself with the new one.
    stepPanel.colorIndex = colorIndex;
    stepPanel.colorMapping();

    powerButton.setColour (juce::TextButton::buttonColourId, P);
    powerButton.setColour (juce::TextButton::textColourOffId, P.brighter (0.2f));

    for (auto* knob : { &sizeKnob, &stepIncKnob })
        knob->setColour (juce::Slider::backgroundColourId, P);

    playPosBar.setBgColor (P);

    for (auto* label : { &titleLabel, &stepSizeLabel, &stepIncLabel })
    {
        label->setColour (juce::Label::backgroundColourId, P);
        label->setColour (juce::Label::textColourId, juce::Colour (0xff959595));
    }

    for (auto* knob : { &sizeKnob, &stepIncKnob })
        knob->setColour (juce::Slider::textBoxOutlineColourId, juce::Colour (0xff959595));

    repaint();
}
