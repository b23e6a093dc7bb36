/*
 * Lays out the trigger mode's buttons side by side and turns a numeric mode into a press of one of
 * them.
 */
#include "gui/midimap/MidiTrigModeButton.h"

#include "params/QmParamLabels.h"

#include <cmath>

MidiTrigModeButton::MidiTrigModeButton()
    : ParamChoiceButton (QmParamLabels::trigModes(), "Midi Trig Mode", 3)
{
    for (auto* choice : choices)
        choice->setColour (juce::TextButton::buttonOnColourId, juce::Colour (0xffc0c0c0));
}

void MidiTrigModeButton::resize_guiBounds()
{
    const int w = getWidth() - 2, h = getHeight();
    const int bw = juce::jmax (0, (int) (0.31 * w));
    // Centres the three cells: at width 202 each is 62 wide and the first starts at x 8.
    const int x0 = (int) ((w - 3 * bw) * 0.5) + 1;

    for (size_t i = 0; i < cellBounds.size(); ++i)
        cellBounds[i] = { x0 + (int) i * bw, 1, bw, juce::jmax (0, h - 2) };
}

void MidiTrigModeButton::setValue (float v)
{
    // Fractions are cut off, so 1.9 selects 1; NaN and infinity select 0.
    const int mode = std::isfinite (v) ? juce::jlimit (0, getNumChoices() - 1, (int) v) : 0;
    getChoice (mode).setToggleState (true, juce::sendNotificationSync);
}
