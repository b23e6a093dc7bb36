/*
 * Manages 16 pitch knobs and a note label under each, for derived rows that supply the knob style
 * and layout. The derived constructor calls setUpKnobs, and bindKnobs later ties the knobs to
 * parameters. From then on a label is rewritten through showPitch, either when its knob's value
 * changes or when the scale does. The geometry helpers read cellList and give zero or empty
 * results while it has no cells.
 */
#include "gui/seq/QmPitchRowBase.h"

QmPitchRowBase::~QmPitchRowBase()
{
    // The labels only point to the shared style, so they let go of it while labelStyle still holds
    // it.
    for (auto& l : labels)
        l.setLookAndFeel (nullptr);
}

void QmPitchRowBase::setUpKnobs (juce::LookAndFeel& knobStyle, const juce::String& tooltip)
{
    for (int j = 0; j < numSteps; ++j)
    {
        auto& knob = knobs[(size_t) j];
        addAndMakeVisible (knob);
        knob.valueKnob.setName ("Pitch");
        knob.setNoLabelType (true);
        knob.valueKnob.setLookAndFeel (&knobStyle);
        knob.valueKnob.setTooltip (tooltip);

        auto& label = labels[(size_t) j];
        addAndMakeVisible (label);
        // A placeholder until bindKnobs writes the real note name.
        label.setText ("C", juce::dontSendNotification);
        label.setLookAndFeel (&labelStyle.get());
        label.setJustificationType (juce::Justification::centred);
    }
}

void QmPitchRowBase::releaseKnobStyle()
{
    // Has to run from the derived destructor: a style that is a member of the derived row is
    // destroyed before this base and its knobs.
    for (auto& knob : knobs)
        knob.valueKnob.setLookAndFeel (nullptr);
}

void QmPitchRowBase::bindKnobs (juce::AudioProcessorValueTreeState& state, const juce::String& prefix)
{
    for (int j = 0; j < numSteps; ++j)
    {
        auto& knob = knobs[(size_t) j];
        knob.setAttachments (state, prefix + juce::String (j + 1));
        knob.valueKnob.onValueChange = [this, j] { showPitch (j); };
        // The callback is installed only after the binding, so the value set by the binding is
        // shown by this explicit call.
        showPitch (j);
    }
}

void QmPitchRowBase::showPitch (int step)
{
    labels[(size_t) step].setText (getPitchDisp (knobs[(size_t) step].valueKnob.getValue()), juce::dontSendNotification);
}

void QmPitchRowBase::scaleIsUpdated()
{
    for (int j = 0; j < numSteps; ++j)
    {
        // A new scale changes the name without changing the knob's value, so onValueChange does
        // not fire.
        showPitch (j);
        labels[(size_t) j].repaint();
    }
}

void QmPitchRowBase::shiftKnobs (int direction)
{
    using Values = QmModulatableKnob::Values;
    QmStepCells::shiftSteps<Values> (
        direction,
        [this] (int j)
        {
            // The state is handed out as a copy, so it stays intact when this knob is overwritten
            // during the rotation.
            Values v;
            knobs[(size_t) j].getAllVal (v);
            return v;
        },
        [this] (int j, const Values& v) { knobs[(size_t) j].setAllVals (v); });
}

juce::Colour QmPitchRowBase::knobThumbFill() const
{
    switch (colorIndex)
    {
        case 0: case 1: case 3: case 6: return juce::Colour (0xff2d2d1f);
        // Derived from baseColor, so applyCommonColours has to run first after a change of
        // colorIndex.
        case 11: return baseColor.darker (0.8f);
        default: return baseColor.darker (0.3f);
    }
}

void QmPitchRowBase::applyCommonColours()
{
    const int c = colorIndex;
    baseColor = theme->stepBg[c];

    for (auto& knob : knobs)
    {
        knob.setBgColor (baseColor);
        knob.setTrkBgColor (theme->stepKnobTrack[c]);
        knob.modSlot1.setOutlineColor (theme->stepModOutline[c]);
        knob.modSlot2.setOutlineColor (theme->stepModOutline[c]);
    }

    for (auto& label : labels)
    {
        label.setColour (juce::Label::backgroundColourId, c == 11 ? baseColor.darker (0.1f) : theme->pitchLabelBg[c]);
        label.setColour (juce::Label::textColourId, theme->stepLabelText[c]);
    }
}

int QmPitchRowBase::firstColumnWidth() const
{
    return cellList.isEmpty() ? 0 : cellList.getRectangle (0).getWidth();
}

int QmPitchRowBase::firstColumnHeight() const
{
    return cellList.isEmpty() ? 0 : cellList.getRectangle (0).getHeight();
}

int QmPitchRowBase::controlGap (int limit) const
{
    // A column 300 high gives 5, one 50 high gives the minimum 2. The limit wins over that
    // minimum: limit 1 gives 1, and a negative limit gives 0.
    return juce::jlimit (0, juce::jmax (0, limit), juce::jmax (2, (int) (0.019 * firstColumnHeight())));
}

juce::Rectangle<int> QmPitchRowBase::columnRect (int j, int top, int height) const
{
    const auto cell = QmStepCells::cellAt (cellList, j);

    if (cell.isEmpty())
        return {};

    // Only the left edge comes from column j; the shared width keeps the controls equal even where
    // cell widths differ.
    return { cell.getX(), top, firstColumnWidth(), juce::jmax (0, height) };
}
