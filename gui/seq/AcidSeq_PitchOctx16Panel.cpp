/*
 * Keeps a pitch knob, a note label and an octave slider lined up in each of sixteen step columns.
 * The base class sets up, binds, shifts and releases the knobs; this class does the same for the
 * octaves next to each of those calls, so both halves change together. calcGuiBaseStuff turns size
 * and column data into cached rectangles, which resized then applies.
 */
#include "gui/seq/AcidSeq_PitchOctx16Panel.h"

#include "gui/base/QmParamAttach.h"

AcidSeq_PitchOctx16Panel::AcidSeq_PitchOctx16Panel()
{
    setUpKnobs (knobStyle.get(), "Set the step pitch value");

    for (auto& oct : octSliders)
    {
        addAndMakeVisible (oct);
        oct.setLookAndFeel (&octStyle.get());
        oct.setTextBoxStyle (juce::Slider::NoTextBox, true, 20, 20);
        oct.setTooltip ("Sets the step octave +/- 2octaves");
    }
}

AcidSeq_PitchOctx16Panel::~AcidSeq_PitchOctx16Panel()
{
    // An attachment refers to its slider, so the attachments go while the sliders still exist. The
    // sliders then let go of the shared style, which is deleted with its last holder.
    octAttachments.clear (true);

    for (auto& oct : octSliders)
        oct.setLookAndFeel (nullptr);

    releaseKnobStyle();
}

void AcidSeq_PitchOctx16Panel::setAttachments (juce::AudioProcessorValueTreeState& state)
{
    bindKnobs (state, "seq_pitch");

    for (int j = 0; j < numSteps; ++j)
    {
        // Indices start at 0 but parameter names at 1: slider 0 is bound to "seq_oct1".
        const auto id = "seq_oct" + juce::String (j + 1);
        QmParamAttach::add (octAttachments, state, id, octSliders[(size_t) j]);
        octSliders[(size_t) j].paramId = id;
    }
}

void AcidSeq_PitchOctx16Panel::stepShift (int direction)
{
    shiftKnobs (direction);
    // The synchronous notification lets a bound slider's attachment write the moved octave to its
    // parameter before stepShift returns.
    QmStepCells::shiftSteps<double> (
        direction, [this] (int j) { return octSliders[(size_t) j].getValue(); },
        [this] (int j, double v) { octSliders[(size_t) j].setValue (v, juce::sendNotificationSync); });
}

void AcidSeq_PitchOctx16Panel::colorMapping()
{
    applyCommonColours();
    const int c = colorIndex;

    for (auto& knob : knobs)
    {
        knob.valueKnob.setColour (juce::Slider::thumbColourId, theme->stepKnobThumb[c]);
        knob.setKnobTHumbBgColor (knobThumbFill());
    }

    for (auto& oct : octSliders)
    {
        oct.setColour (juce::Slider::backgroundColourId, baseColor);
        oct.setColour (juce::Slider::rotarySliderFillColourId, baseColor);
        oct.setColour (juce::Slider::thumbColourId, theme->accentAcid[c]);
        oct.setColour (juce::Slider::rotarySliderOutlineColourId, theme->stepModOutline[c]);
    }

    repaint();
}

void AcidSeq_PitchOctx16Panel::calcGuiBaseStuff()
{
    guiBounds = getLocalBounds();
    guiBoundsD = guiBounds.toDouble();

    const int h = getHeight();
    // The knob share is 1.43 column widths, capped at the row height. With a first column of 40, a
    // height of 100 and a gap of 3, the share is 57, the knob 54, the label 15 from y 58, and the
    // octave slider 22 from y 77.
    const int knobShare = juce::jmin ((int) (1.43 * firstColumnWidth()), h);
    const int gap = controlGap (knobShare);
    const int knobHeight = knobShare - gap;
    const int labelTop = knobShare + 1;
    const int labelHeight = juce::jmin ((int) (0.28 * knobHeight), juce::jmax (0, h - labelTop));
    const int octTop = labelTop + labelHeight + gap + 1;

    for (int j = 0; j < numSteps; ++j)
    {
        knobRects[(size_t) j] = columnRect (j, gap, knobHeight);
        labelRects[(size_t) j] = columnRect (j, labelTop, labelHeight).reduced (1, 0);
        octRects[(size_t) j] = columnRect (j, octTop, h - 1 - octTop);
    }
}

void AcidSeq_PitchOctx16Panel::resized()
{
    calcGuiBaseStuff();

    for (int j = 0; j < numSteps; ++j)
    {
        knobs[(size_t) j].setBounds (knobRects[(size_t) j]);
        labels[(size_t) j].setBounds (labelRects[(size_t) j]);
        octSliders[(size_t) j].setBounds (octRects[(size_t) j]);
    }
}
