/*
 * Shows twelve toggles as one octave of piano keys, each bound to its own parameter.
 * setAttachments makes the binding, after which a click or setAllOn reaches the parameters through
 * the attachments. Colours are pushed into the keys by colorMapping, and each key paints itself
 * from them.
 */
#include "gui/midifx/myMidiKeyComp.h"

#include "gui/base/QmParamAttach.h"

namespace
{
constexpr juce::uint32 keyOnColour = 0xffe4dd43;
} // namespace

myMidiKeyComp::keyButton::keyButton (bool isWhite, int pc)
    : white (isWhite), pitchClass (pc)
{
    setClickingTogglesState (true);
}

void myMidiKeyComp::keyButton::paint (juce::Graphics& g)
{
    g.fillAll (surroundColour);

    auto face = getLocalBounds().toFloat();

    // Black keys are inset by a pixel, so the surround colour shows as a rim where they overlap
    // the white ones.
    if (! white)
        face = face.reduced (1.0f);

    auto colour = getToggleState() ? onColour : keyColour;

    if (isOver())
        colour = colour.darker (0.18f);

    g.setColour (colour);
    g.fillRoundedRectangle (face, 1.0f);
}

myMidiKeyComp::myMidiKeyComp()
    : keys { { { true, 0 }, { true, 2 }, { true, 4 }, { true, 5 }, { true, 7 }, { true, 9 }, { true, 11 },
               { false, 1 }, { false, 3 }, { false, 6 }, { false, 8 }, { false, 10 } } }
{
    // The black keys are added last, so they lie over the white ones.
    for (auto& key : keys)
        addAndMakeVisible (key);
}

myMidiKeyComp::~myMidiKeyComp()
{
    attachments.clear();
}

myMidiKeyComp::keyButton& myMidiKeyComp::keyFor (int pitchClass)
{
    for (auto& key : keys)
        if (key.pitchClass == pitchClass)
            return key;

    // Reached only for a pitch class outside 0..11; the C key stands in, so the reference is
    // valid.
    return keys[0];
}

void myMidiKeyComp::setAttachments (juce::AudioProcessorValueTreeState& state)
{
    attachments.clear();

    for (auto& key : keys)
        QmParamAttach::add (attachments, state, "fx_chance_tarkey" + juce::String (key.pitchClass + 1), key);
}

void myMidiKeyComp::setAllOn()
{
    // The notification is what carries the change through the attachments; a silent toggle would
    // leave the parameters as they were.
    for (auto& key : keys)
        key.setToggleState (true, juce::sendNotificationSync);
}

void myMidiKeyComp::colorMapping (int mode)
{
    const auto body = theme->fxAccent[mode];

    for (auto& key : keys)
    {
        key.keyColour = key.white ? body.brighter (3.0f) : body.darker (0.7f);
        key.onColour = juce::Colour (keyOnColour);
        key.surroundColour = body.darker (1.0f);
        key.repaint();
    }
}

void myMidiKeyComp::setBgColor (juce::Colour c)
{
    bgColour = c;
    repaint();
}

void myMidiKeyComp::paint (juce::Graphics& g)
{
    g.fillAll (bgColour);
}

void myMidiKeyComp::resized()
{
    const int w = getWidth(), h = getHeight();
    const int W = juce::jmax (0, w - 2);
    // The keys are rounded down with 1 pixel between them, and the remainder is halved to centre
    // the row. For w = 212, W is 210 and kw 29; the keys and gaps take 209, so x0 is 1.
    const int kw = (int) (0.14f * (float) W);
    const int kh = juce::jmax (0, h - 2);
    const int x0 = 1 + (int) ((float) (W - 7 * kw - 6) * 0.5f);

    for (int i = 0; i < 7; ++i)
        keys[(size_t) i].setBounds (x0 + i * (kw + 1), 1, kw, kh);

    const int bw = juce::jmax (0, kw - 2 * (int) (0.15f * (float) kw));
    const int bh = juce::jmax (0, kh - juce::jmin ((int) (0.39f * (float) kh), kh));
    // Black keys sit on the boundaries after C, D, F, G and A.
    const int after[] = { 0, 1, 3, 4, 5 };

    // Relies on the array order, white keys at 0..6 and black from 7, and on the white bounds set
    // above. With kw 29 a black key is 21 wide and starts 10 left of the white key's right edge.
    for (int i = 0; i < 5; ++i)
        keys[(size_t) (7 + i)].setBounds (keys[(size_t) after[i]].getRight() - bw / 2, 1, bw, bh);
}
