/*
 * Combines one Dark step's pitch knob, note name, number, light, lock and choice buttons, and
 * binds them to the parameters of one step. A pitch change updates the note name and the value
 * from which wheel stepping continues. The note name also depends on the knob range, which is read
 * from the Dark panel above, so scaleIsUpdated has to run again when that range changes. Colour
 * mapping stores the light's two colours, which setLedState then uses.
 */
#include "gui/seq/DarkSeq_StepUnit.h"

#include "gui/base/QmParamAttach.h"
#include "gui/logic/QmDarkPitch.h"
#include "gui/seq/QmPelo2_DarkPanel.h"

DarkSeq_StepUnit::DarkSeq_StepUnit()
{
    addAndMakeVisible (pitchKnob);
    pitchKnob.valueKnob.setName ("Pitch");
    pitchKnob.setNoLabelType (true);
    pitchKnob.valueKnob.setLookAndFeel (&knobStyle.get());
    pitchKnob.valueKnob.setTooltip ("Sets the step pitch value");
    pitchKnob.valueKnob.onValueChange = [this]
    {
        // The name follows each value change, whether it comes from the mouse or from the bound
        // parameter.
        scaleIsUpdated();
        // A wheel notch after a drag steps from where the drag left the knob.
        pitchKnob.valueKnob.lastStepValue = (double) (float) pitchKnob.valueKnob.getValue();
    };

    for (auto* label : { &pitchName, &stepNumber })
    {
        addAndMakeVisible (label);
        label->setJustificationType (juce::Justification::centred);
        label->setLookAndFeel (&labelStyle.get());
        label->setInterceptsMouseClicks (false, false);
    }

    pitchName.setText ("C", juce::dontSendNotification);

    addAndMakeVisible (led);
    led.setInterceptsMouseClicks (false, false);

    addAndMakeVisible (lock);
    lock.setButtonText ("Lock");
    lock.setClickingTogglesState (true);
    lock.setLookAndFeel (&lockStyle.get());
    lock.setTooltip ("If lock, this step will ignore randomize action");

    addAndMakeVisible (stepButtons);
}

DarkSeq_StepUnit::~DarkSeq_StepUnit()
{
    // The attachment refers to the lock button and is released first; then the components let go
    // of the shared styles.
    lockAttachment.reset();
    pitchKnob.valueKnob.setLookAndFeel (nullptr);
    pitchName.setLookAndFeel (nullptr);
    stepNumber.setLookAndFeel (nullptr);
    lock.setLookAndFeel (nullptr);
}

void DarkSeq_StepUnit::setAttachments (juce::AudioProcessorValueTreeState& state, int index)
{
    stepIndex = index;
    // Identifiers count from 1 while the index counts from 0: index 0 binds "darkseq_pitch1" and
    // "darkseq_lock1".
    const auto n = juce::String (index + 1);
    pitchKnob.setAttachments (state, "darkseq_pitch" + n);
    stepButtons.setAttachments (state, index);
    lockAttachment = QmParamAttach::make<juce::AudioProcessorValueTreeState::ButtonAttachment> (state, "darkseq_lock" + n, lock);
    // If the stored pitch equals the knob's value, binding reports no change, so the wheel's
    // starting value and the name are set by hand. The detour through float gives the same
    // precision as the value handler does.
    pitchKnob.valueKnob.lastStepValue = (double) (float) pitchKnob.valueKnob.getValue();
    scaleIsUpdated();
}

void DarkSeq_StepUnit::scaleIsUpdated()
{
    // The panel is looked up on each call because the unit may not have a parent yet; the range
    // then counts as 0.
    auto* dark = findParentComponentOfClass<QmPelo2_DarkPanel>();
    const int range = dark != nullptr ? dark->getKnobRange() : 0;
    pitchName.setText (getPitchDisp (QmDarkPitch::pitchClass (pitchKnob.valueKnob.getValue(), range)), juce::dontSendNotification);
}

void DarkSeq_StepUnit::setWheelSnap (bool snap, int range)
{
    auto& knob = pitchKnob.valueKnob;
    // The count must not be 0, as the step size is its reciprocal: 24 steps would give 1 / 24,
    // about 0.042 of the knob's travel.
    const int steps = QmDarkPitch::wheelStepCount (range);
    knob.wheelStepMode = snap;
    // Stepping starts again from the present position, so a value remembered under the earlier
    // setting cannot make the next notch jump. The step fields are filled even with snap off; only
    // wheelStepMode differs.
    knob.lastStepValue = knob.getValue();
    knob.stepKind = FxKnob::fractionSteps;
    knob.stepCount = steps;
    knob.stepSize = 1.0 / steps;
}

void DarkSeq_StepUnit::setLedState (bool on)
{
    ledOn = on;
    led.setFill (on ? ledOnColour : ledOffColour);
}

void DarkSeq_StepUnit::colorMapping()
{
    const int c = colorIndex;
    const auto bg = theme->stepBg[c];
    const auto accent = theme->accentDark[c];
    const auto labelText = theme->stepLabelText[c];

    // These are the values for modes without a case of their own. A case below overrides just what
    // differs, and nothing is applied to a component until the switch is done.
    juce::Colour nameBg = theme->pitchLabelBg[c], nameText = labelText, numberText = labelText;
    juce::Colour lockOff = theme->stepButton[c], lockText = theme->stepButtonText[c].withAlpha (0.8f),
                 lockTextOn = accent.brighter (0.1f);
    juce::Colour thumb (0xff2d2d1f);
    ledOnColour = accent;
    ledOffColour = juce::Colour (0xff1f1f1f);

    switch (c)
    {
        case 0:
            nameBg = nameBg.darker (0.05f);
            nameText = labelText.brighter (0.1f);
            ledOffColour = juce::Colour (0xff353535);
            break;
        case 1:
            ledOffColour = juce::Colour (0xff292929);
            lockOff = bg;
            break;
        case 2:
            numberText = labelText.brighter (0.1f);
            ledOffColour = bg.darker (1.0f);
            thumb = bg.darker (0.55f);
            break;
        case 3:
            nameBg = bg;
            nameText = labelText.brighter (0.1f);
            ledOffColour = juce::Colour (0xff252525);
            break;
        case 4:
            nameBg = bg;
            ledOnColour = juce::Colour (0xffe0e1e2).darker (0.1f);
            lockOff = theme->highlight[c];
            thumb = bg.darker (0.35f);
            break;
        case 5:
            nameBg = bg;
            thumb = bg.darker (0.4f);
            break;
        case 6:
            nameBg = bg;
            nameText = labelText.darker (0.2f);
            ledOffColour = bg.darker (0.8f);
            lockOff = bg;
            lockText = bg.darker (0.3f);
            lockTextOn = accent.darker (0.1f);
            break;
        case 7:
            ledOffColour = bg.darker (1.5f);
            lockOff = bg;
            lockText = bg.darker (0.8f);
            thumb = bg.darker (0.6f);
            break;
        case 8:
        case 9:
        case 10:
            thumb = bg.darker (0.4f);
            break;
        case 11:
            nameBg = bg.darker (0.1f);
            nameText = labelText.darker (0.2f);
            ledOffColour = bg.darker (1.5f);
            ledOnColour = theme->base[c].darker (0.1f);
            lockOff = bg;
            lockText = bg.darker (0.45f);
            lockTextOn = bg.darker (1.9f);
            break;
        default: break;
    }

    // The child's colorMapping reads its own index, so the index must be passed on first.
    stepButtons.colorIndex = c;
    stepButtons.colorMapping();

    pitchKnob.setBgColor (bg);
    pitchKnob.valueKnob.setColour (juce::Slider::thumbColourId, theme->stepKnobThumb[c]);
    pitchKnob.setTrkBgColor (theme->stepKnobTrack[c]);
    pitchKnob.modSlot1.setOutlineColor (theme->stepModOutline[c]);
    pitchKnob.modSlot2.setOutlineColor (theme->stepModOutline[c]);
    pitchKnob.setKnobTHumbBgColor (thumb);

    pitchName.setColour (juce::Label::backgroundColourId, nameBg);
    pitchName.setColour (juce::Label::textColourId, nameText);
    stepNumber.setColour (juce::Label::backgroundColourId, bg);
    stepNumber.setColour (juce::Label::textColourId, numberText);
    setButtonColours (lock, lockOff, accent, lockText, lockTextOn);

    baseColor = bg;
    // Comes after both light colours are chosen, so the light is filled with the new off shade. It
    // stays off until setLedState is called again.
    setLedState (false);
    repaint();
}

void DarkSeq_StepUnit::paint (juce::Graphics& g)
{
    g.fillAll (baseColor);
}

void DarkSeq_StepUnit::resized()
{
    // One unit is left free on each side, which is why the positions below start at 1. In a unit
    // of 92 by 202, w = 90 and h = 200, giving a left column of 36 and a knob band of 114.
    const int w = juce::jmax (0, getWidth() - 2), h = juce::jmax (0, getHeight() - 2);
    const int column = (int) (0.41 * w);
    const int band = (int) (0.573 * h);
    const int bandInset = (int) (0.045 * band);

    // In that example the knob lies at x = 37 and y = 6 and measures 54 by 104.
    pitchKnob.setBounds (1 + column, 1 + bandInset, w - column, juce::jmax (0, band - 2 * bandInset));

    const int gap = juce::jmax (1, (int) (0.02 * (h - band)));
    // The buttons take what the band and the gap leave: they start at 1 + 114 + 1 = 116, are 85
    // high and end at 201, the last free unit.
    stepButtons.setBounds (1, 1 + band + gap, w, juce::jmax (0, h - band - gap));

    // The left column: number and light in the upper 60 % of the knob band, the name below.
    const int upperPart = (int) (0.6 * band);
    // With band = 114 the upper part is 68 and the number takes 27 of it, leaving 41 for the
    // light's slot.
    const int numberHeight = (int) (0.4 * upperPart);
    stepNumber.setBounds (1 + column / 4, 1, column / 2, numberHeight);

    const int ledSlot = upperPart - numberHeight;
    const int ledWidth = (int) (0.75 * (column - 2));
    // At least 2 units high, so that the light remains visible in a small unit. Here it is (int)
    // 7.79 = 7 high and covers 28 to 35.
    const int ledHeight = juce::jmax (2, (int) (0.19 * ledSlot));
    const juce::Rectangle<float> ledArea ((float) (1 + (column - ledWidth) / 2), (float) (1 + numberHeight), (float) ledWidth,
                                          (float) ledHeight);
    led.setRectangle (juce::Parallelogram<float> (ledArea));

    const int nameBand = band - upperPart;
    // The name starts a fifth of the way into the lower part and runs to the end of the band: 1 +
    // 68 + 9 = 78, ending at 115.
    const int nameTop = 1 + upperPart + (int) (0.2 * nameBand);
    const int nameInset = (int) (0.1 * column);
    pitchName.setBounds (1 + nameInset, nameTop, juce::jmax (0, column - 2 * nameInset), juce::jmax (0, 1 + band - nameTop));

    const int lockSide = (int) (0.2 * column);
    const int lockEnd = (int) (0.175 * column);
    // The lock fills the space between light and name, with the same distance to both: 35 + 6 = 41
    // to 78 - 6 = 72, so it is 31 high. It depends on nameTop and on the light's area, so both
    // must be computed before it.
    const int lockTop = (int) ledArea.getBottom() + lockEnd;
    lock.setBounds (1 + lockSide, lockTop, juce::jmax (0, column - 2 * lockSide), juce::jmax (0, nameTop - lockEnd - lockTop));
}
