/*
 * Draws a piano over a range of notes and turns mouse presses into notes on a shared keyboard
 * state. The mouse handlers look up the note under the pointer and hand it to press, which holds
 * one note at a time. Drawing does not follow the mouse directly: the timer polls the state and
 * repaints when the held notes change, so a clicked key lights by the same path as a played one.
 * Painting and hit testing share keyBounds.
 */
#include "gui/perform/QmStepRecKeyboard.h"

// The upper end is bounded below by the already limited lowest note, so the range holds at least
// one key: 84 and 24 give 84 to 84.
QmStepRecKeyboard::QmStepRecKeyboard (juce::MidiKeyboardState& keyboardState, int lowestNote, int highestNote)
    : state (keyboardState), lowest (juce::jlimit (0, 127, lowestNote)),
      highest (juce::jlimit (juce::jlimit (0, 127, lowestNote), 127, highestNote))
{
    // The order must match ColourIds, which indexes this array.
    colours = { juce::Colours::white, juce::Colours::black, juce::Colours::grey, juce::Colours::lightblue,
                juce::Colours::black, juce::Colours::black };
    startTimerHz (30);
}

QmStepRecKeyboard::~QmStepRecKeyboard()
{
    // A key still held when the component goes away would otherwise stay on in the shared state.
    release();
}

bool QmStepRecKeyboard::isBlack (int note) noexcept
{
    // Bits 1, 3, 6, 8 and 10 of the mask are the black keys counted from C: note 61 gives 61 % 12
    // = 1, a set bit, and note 60 gives 0, a clear one.
    return ((1 << (note % 12)) & 0x054a) != 0;
}

void QmStepRecKeyboard::setKeyWidth (float width)
{
    keyWidth = juce::jmax (1.0f, width);
    repaint();
}

void QmStepRecKeyboard::setBlackNoteLengthProportion (float proportion)
{
    blackLength = juce::jlimit (0.1f, 1.0f, proportion);
    repaint();
}

void QmStepRecKeyboard::setOctaveForMiddleC (int octave)
{
    middleCOctave = octave;
    repaint();
}

void QmStepRecKeyboard::setKeyColour (ColourIds id, juce::Colour colour)
{
    colours[(size_t) id] = colour;
    repaint();
}

int QmStepRecKeyboard::whiteIndex (int note) const noexcept
{
    int n = 0;

    for (int i = lowest; i < note; ++i)
        if (! isBlack (i))
            ++n;

    return n;
}

juce::Rectangle<float> QmStepRecKeyboard::keyBounds (int note) const
{
    const float h = (float) getHeight();

    if (! isBlack (note))
        return { (float) whiteIndex (note) * keyWidth, 0.0f, keyWidth, h };

    // A black key sits across the line between its two white neighbours.
    const float w = 0.7f * keyWidth;
    // whiteIndex counts the white key to the left, so its product with the width is the line
    // between the neighbours. With a range from 60 and width 16, note 61 starts at 16 - 5.6 =
    // 10.4.
    return { (float) whiteIndex (note) * keyWidth - 0.5f * w, 0.0f, w, blackLength * h };
}

int QmStepRecKeyboard::noteAt (juce::Point<float> p) const
{
    for (int n = lowest; n <= highest; ++n)
        if (isBlack (n) && keyBounds (n).contains (p))
            return n;

    for (int n = lowest; n <= highest; ++n)
        if (! isBlack (n) && keyBounds (n).contains (p))
            return n;

    return -1;
}

juce::String QmStepRecKeyboard::keyLabel (int note) const
{
    if (note % 12 != 0)
        return {};

    // Note 60 gives 60 / 12 - 5 = 0 and so shows middleCOctave itself; with 3 there, note 24 reads
    // "C0".
    return "C" + juce::String (note / 12 - 5 + middleCOctave);
}

void QmStepRecKeyboard::paint (juce::Graphics& g)
{
    const float h = (float) getHeight();

    for (int n = lowest; n <= highest; ++n)
    {
        if (isBlack (n))
            continue;

        const auto r = keyBounds (n);
        g.setColour (colours[whiteKey]);
        g.fillRect (r);

        if (shownDown[(size_t) n])
        {
            g.setColour (colours[keyDownOverlay]);
            g.fillRect (r);
        }

        g.setColour (colours[separator]);
        g.fillRect (r.getX(), 0.0f, 1.0f, h);

        if (const auto label = keyLabel (n); label.isNotEmpty())
        {
            g.setColour (colours[labelText]);
            g.setFont (juce::Font (juce::jmin (12.0f, 0.9f * keyWidth)));
            g.drawText (label, r.withTrimmedBottom (2.0f).toNearestInt(), juce::Justification::centredBottom, false);
        }
    }

    g.setColour (colours[separator]);
    g.fillRect ((float) whiteIndex (highest + 1) * keyWidth, 0.0f, 1.0f, h);

    // A shadow along the top edge, where the keys go under the case.
    g.setGradientFill (juce::ColourGradient (colours[shadow], 0.0f, 0.0f, colours[shadow].withAlpha (0.0f), 0.0f,
                                             juce::jmax (2.0f, 0.06f * h), false));
    g.fillRect (0.0f, 0.0f, (float) getWidth(), juce::jmax (2.0f, 0.06f * h));

    // Black keys are painted after the white ones because they overlap them.
    for (int n = lowest; n <= highest; ++n)
    {
        if (! isBlack (n))
            continue;

        const auto r = keyBounds (n);
        g.setColour (shownDown[(size_t) n] ? colours[blackKey].interpolatedWith (colours[keyDownOverlay], 0.6f)
                                           : colours[blackKey]);
        g.fillRect (r);
    }
}

void QmStepRecKeyboard::press (int note)
{
    // Dragging within the held key must not strike it again. Dragging off the keys passes -1,
    // which just releases.
    if (note == pressedNote)
        return;

    release();

    if (note >= 0)
    {
        pressedNote = note;
        state.noteOn (channel, note, pressVelocity);
    }
}

void QmStepRecKeyboard::release()
{
    if (pressedNote >= 0)
        state.noteOff (channel, pressedNote, 0.0f);

    pressedNote = -1;
}

void QmStepRecKeyboard::mouseDown (const juce::MouseEvent& e)
{
    press (noteAt (e.position));
}

void QmStepRecKeyboard::mouseDrag (const juce::MouseEvent& e)
{
    press (noteAt (e.position));
}

void QmStepRecKeyboard::mouseUp (const juce::MouseEvent&)
{
    release();
}

void QmStepRecKeyboard::timerCallback()
{
    std::bitset<128> down;

    // The mask covers all sixteen channels, so notes arriving on a channel other than the
    // keyboard's own are shown too.
    for (int n = lowest; n <= highest; ++n)
        down[(size_t) n] = state.isNoteOnForChannels (0xffff, n);

    if (down != shownDown)
    {
        shownDown = down;
        repaint();
    }
}
