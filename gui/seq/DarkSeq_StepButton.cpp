/*
 * Shows two three-way step parameters as two columns of radio buttons. The hidden sliders hold the
 * values: a click writes through the attachment to a slider, and a slider change from whatever
 * source lights the matching button. Lighting is silent, so the way back from slider to button
 * never triggers another write. Binding a step replaces the earlier attachments and shows both
 * values at once.
 */
#include "gui/seq/DarkSeq_StepButton.h"

#include "gui/base/QmParamAttach.h"
#include "params/QmParamLabels.h"

#include <cmath>

namespace
{
struct Choice
{
    const char* tooltip;
    int edges;
};

using E = juce::Button::ConnectedEdgeFlags;

// Ordered as the buttons are, index = 3 * group + value, so the two columns follow each other. The
// edges name the sides where a button touches a neighbour: the middle ones join above and below,
// the outer ones on one side only.
const Choice choices[6] {
    { "This step will be triggered", E::ConnectedOnRight | E::ConnectedOnBottom },
    { "This step will not be triggered", E::ConnectedOnRight | E::ConnectedOnTop | E::ConnectedOnBottom },
    { "This step will be skipped", E::ConnectedOnRight | E::ConnectedOnTop },
    { "Normal step", E::ConnectedOnLeft | E::ConnectedOnBottom },
    { "Jump step", E::ConnectedOnLeft | E::ConnectedOnTop | E::ConnectedOnBottom },
    { "Sequencer will stop here", E::ConnectedOnLeft | E::ConnectedOnTop },
};

int choiceOf (const juce::Slider& s)
{
    // A non-finite value counts as 0, since converting it to int would be undefined. Others are
    // truncated and clamped, so the result can index a button.
    const double v = s.getValue();
    return std::isfinite (v) ? juce::jlimit (0, 2, (int) v) : 0;
}
} // namespace

DarkSeq_StepButton::DarkSeq_StepButton()
{
    for (int k = 0; k < 6; ++k)
    {
        auto& b = buttons[(size_t) k];
        // For example, k = 4 gives group 1 and value 1, the "Jump" button.
        const int group = k / 3, value = k % 3;
        addAndMakeVisible (b);
        b.setButtonText ((group == 0 ? QmParamLabels::darkStepTriggers() : QmParamLabels::darkStepFlows())[value]);
        b.setTooltip (choices[k].tooltip);
        b.setLookAndFeel (&buttonStyle.get());
        b.setClickingTogglesState (true);
        // JUCE applies a radio group among the children of one parent. The columns therefore need
        // different numbers here, while other steps can reuse the same two.
        b.setRadioGroupId (group == 0 ? radioGroupA : radioGroupB);
        b.setConnectedEdges (choices[k].edges);
        b.onClick = [this, group, value] { choiceClicked (group, value); };
    }

    for (auto* s : { &sliderA, &sliderB })
    {
        s->setRange (0.0, 2.0, 1.0);
        s->onValueChange = [this, s] { showValue (s == &sliderA ? 0 : 1); };
    }

    // Both sliders start at 0, so the first button of each column is lit to match, without a click
    // that would write.
    buttons[0].setToggleState (true, juce::dontSendNotification);
    buttons[3].setToggleState (true, juce::dontSendNotification);
    colorMapping();
}

DarkSeq_StepButton::~DarkSeq_StepButton()
{
    // The attachments refer to the sliders, so they are removed before anything else is taken
    // down.
    attachments.clear();

    for (auto& b : buttons)
        b.setLookAndFeel (nullptr);
}

void DarkSeq_StepButton::setAttachments (juce::AudioProcessorValueTreeState& state, int stepIndex)
{
    const auto n = juce::String (stepIndex + 1);
    attachments.clear();
    QmParamAttach::add (attachments, state, "darkseq_buttona" + n, sliderA);
    QmParamAttach::add (attachments, state, "darkseq_buttonb" + n, sliderB);
    // A slider that already holds the stored value reports no change, so both groups are lit
    // explicitly.
    showValue (0);
    showValue (1);

    // The three buttons of a column set one parameter and so carry one identifier: stepIndex 4
    // gives "darkseq_buttona5" to the left column and "darkseq_buttonb5" to the right.
    for (int k = 0; k < 6; ++k)
        buttons[(size_t) k].paramId = (k < 3 ? "darkseq_buttona" : "darkseq_buttonb") + n;
}

void DarkSeq_StepButton::choiceClicked (int group, int value)
{
    auto& slider = getHiddenSlider (group);

    // The radio group reports the buttons it switches off as clicks too: only a lit button
    // chooses. A click on the button that is lit already writes nothing.
    if (! getButton (group, value).getToggleState())
        return;

    // Going from "On" to "Skip", the lit "Skip" finds 0 in the slider and writes 2; the slider's
    // change then calls showValue, which finds "Skip" lit and stops.
    if (choiceOf (slider) != value)
        QmChoiceAttachment::choose (attachments, slider, value);
    else
        showValue (group);
}

void DarkSeq_StepButton::showValue (int group)
{
    auto& b = getButton (group, choiceOf (getHiddenSlider (group)));

    // Switching one button on makes the radio group switch the others off. Without notification,
    // choiceClicked does not run.
    if (! b.getToggleState())
        b.setToggleState (true, juce::dontSendNotification);
}

void DarkSeq_StepButton::colorMapping()
{
    const int c = colorIndex;
    const auto bg = theme->stepBg[c];
    const auto alt = theme->highlight[c];
    const auto accent = theme->accentDark[c];
    juce::Colour textOff, off, textOn;

    // The colour modes not listed, such as 5 and 8 to 10, take the default shades.
    switch (c)
    {
        case 0: textOff = juce::Colour (0xff5f5f5f); off = bg.darker (0.18f); textOn = bg; break;
        case 1: textOff = bg.brighter (0.35f); off = bg.darker (0.1f); textOn = bg.darker (0.6f); break;
        case 2:
        case 3: textOff = accent.darker (0.5f); off = bg.darker (0.1f); textOn = bg.darker (0.6f); break;
        case 4: textOff = theme->base[c].brighter (0.9f); off = bg.brighter (0.1f); textOn = bg.darker (0.6f); break;
        case 6: textOff = alt.darker (1.2f); off = alt.darker (0.25f); textOn = alt; break;
        case 7: textOff = bg.brighter (0.9f); off = bg.darker (0.15f); textOn = bg.darker (0.6f); break;
        case 11: textOff = bg.brighter (0.3f); off = bg.darker (0.3f); textOn = bg.brighter (0.3f); break;
        default: textOff = juce::Colour (0xff909090); off = bg.brighter (0.1f); textOn = bg.darker (0.7f); break;
    }

    for (auto& b : buttons)
    {
        b.getProperties().set ("bgcolor", bg.toString());
        setButtonColours (b, off, accent, textOff, textOn);
    }

    baseColor = bg;
    repaint();
}

void DarkSeq_StepButton::paint (juce::Graphics& g)
{
    g.fillAll (baseColor);
}

void DarkSeq_StepButton::resized()
{
    // Sizes are truncated and the rest is split around the block. With w = 90 and h = 62 the
    // columns are 44 wide at x = 1 and 45, and the rows are 19 high at y = 2, 21 and 40.
    const int w = getWidth(), h = getHeight();
    const int c = (int) (0.49 * w);
    const int r = (int) (0.33 * (h - 2));
    const int x = (w - 2 * c) / 2;
    const int y = (h - 2 - 3 * r) / 2 + 1;

    for (int k = 0; k < 6; ++k)
        buttons[(size_t) k].setBounds (x + (k / 3) * c, y + (k % 3) * r, c, r);
}
