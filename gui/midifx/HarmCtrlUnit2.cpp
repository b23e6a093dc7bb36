/*
 * Shows one harmonizer voice as a row: its number, then a letter and number box for pitch and the
 * same for velocity. setUnitIndex must come before setAttachments, which builds the parameter ids
 * from the index. Colours are pushed into the labels and boxes by colorMapping, so a change of
 * colorIndex takes effect there only after that call.
 */
#include "gui/midifx/HarmCtrlUnit2.h"

#include "gui/base/QmDarkModes.h"
#include "gui/logic/QmValueTexts.h"

HarmCtrlUnit2::HarmCtrlUnit2()
{
    for (auto* label : { &voiceLabel, &pitchLetter, &veloLetter })
    {
        addAndMakeVisible (*label);
        label->setLookAndFeel (labelStyle);
        // Clicks on the texts fall through to the row beneath them.
        label->setInterceptsMouseClicks (false, false);
        label->setJustificationType (juce::Justification::centred);
    }

    voiceLabel.setJustificationType (juce::Justification::centredLeft);
    voiceLabel.setText ("1", juce::dontSendNotification);

    for (auto* box : { &pitchBox, &veloBox })
    {
        addAndMakeVisible (*box);
        box->changeLnf (1);
    }

    pitchBox.valueKnob.setTooltip (" If this values is other than 0st, pitch shifted note will be added to the incoming "
                                   "notes. The range is +/- 36 semitones.");
    veloBox.valueKnob.setTooltip ("Velocity level of adding note. This value is relative to the original velocity "
                                  "level.The range is 0~200%.");
}

HarmCtrlUnit2::~HarmCtrlUnit2()
{
    // A JUCE component must let go of its look and feel before that object is destroyed.
    for (auto* label : { &voiceLabel, &pitchLetter, &veloLetter })
        label->setLookAndFeel (nullptr);
}

void HarmCtrlUnit2::setUnitIndex (int index)
{
    unitIndex = index;
    voiceLabel.setText (juce::String (index + 1) + ":", juce::dontSendNotification);
}

void HarmCtrlUnit2::setAttachments (juce::AudioProcessorValueTreeState& state)
{
    // Ids count from 1: index 0 binds "fx_harm_pshift1" and "fx_harm_vel1". Changing the index
    // later does not rebind the boxes.
    const auto n = juce::String (unitIndex + 1);
    pitchBox.setAttachments (state, "fx_harm_pshift" + n);
    veloBox.setAttachments (state, "fx_harm_vel" + n);
    // Set after attaching, because a JUCE slider attachment installs its own text function when it
    // is built and would replace these. The functions capture nothing, so they do not depend on
    // the row's lifetime. A pitch of 7 reads "+7st".
    pitchBox.valueKnob.textFromValueFunction = [] (double v) { return QmValueTexts::semitones (v); };
    veloBox.valueKnob.textFromValueFunction = [] (double v) { return QmValueTexts::percent (v); };
}

void HarmCtrlUnit2::paint (juce::Graphics& g)
{
    g.fillAll (theme->fxPanelBg[colorIndex]);
}

void HarmCtrlUnit2::resized()
{
    calcGuiBaseStuff();
}

void HarmCtrlUnit2::calcGuiBaseStuff()
{
    const int w = getWidth(), h = getHeight();

    // With w = 310, c is 21 and the rest, 289, splits into 145 for pitch and 144 for velocity. The
    // number covers 2 to 21, the pitch letter 22 to 43 and its box 43 to 165; the velocity letter
    // covers 167 to 188 and its box 188 to 309.
    const int c = juce::jmin ((int) (0.07 * w), w);
    const int lead = juce::jmin (c, 2);
    voiceLabel.setBounds (lead, 0, c - lead, h);

    const int r = w - c;
    const int f = juce::jmin ((int) (0.5 * r), r);
    // Taken from the pitch half and used for both letters, so they are equally wide unless a very
    // narrow row cuts one short.
    const int L = (int) (0.15 * (r - f));

    // Each half gives up a pixel on either side, which makes the gap of 2 between the halves. The
    // lower limit of 0 keeps widths from going negative in a tiny row.
    const int left = juce::jmax (0, r - f - 2);
    const int pl = juce::jmin (L, left);
    pitchLetter.setBounds (c + 1, 0, pl, h);
    pitchBox.setBounds (c + 1 + pl, 0, left - pl, h);

    const int right = juce::jmax (0, f - 2);
    const int vl = juce::jmin (L, right);
    veloLetter.setBounds (w - f + 1, 0, vl, h);
    veloBox.setBounds (w - f + 1 + vl, 0, right - vl, h);
}

void HarmCtrlUnit2::colorMapping()
{
    const auto inner = theme->fxPanelBg[colorIndex];
    const auto body = theme->fxAccent[colorIndex];
    const bool dark = QmDarkModes::isDark (colorIndex);
    const juce::Colour darkText (QmDarkModes::text);

    for (auto* label : { &voiceLabel, &pitchLetter, &veloLetter })
        label->setColour (juce::Label::backgroundColourId, inner);

    voiceLabel.setColour (juce::Label::textColourId, dark ? darkText : body.brighter (1.3f));

    // The letters are quieter than the voice number: a fixed grey in the dark modes.
    const auto letters = colorIndex == 0 ? theme->stepBg[0].brighter (0.2f)
                                         : dark ? juce::Colour (0xff9f9f9f) : theme->modSlotRing[colorIndex];
    // Index 0 is tested before the dark modes, so it takes its letter colour from stepBg whatever
    // isDark says.
    pitchLetter.setColour (juce::Label::textColourId, letters);
    veloLetter.setColour (juce::Label::textColourId, letters);

    for (auto* box : { &pitchBox, &veloBox })
    {
        box->colorIndex = colorIndex;
        box->setBgColor (inner);
        box->setBoxBgColor (theme->fxNumberBoxBg[colorIndex]);
        box->setNumbBoxOutlineColor (dark ? darkText : body.brighter (2.0f));
        box->setTextColor (body.darker (0.6f));
        box->setModknobOutlineColor (theme->fxModOutline[colorIndex]);
    }

    repaint();
}
