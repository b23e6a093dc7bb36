#include "gui/midimap/QmMapKeyboard.h"

namespace
{
// Where each key of an octave starts, in white-key widths: black keys sit off the middle of
// the gap, as on a real keyboard.
constexpr float r = QmMapKeyboard::blackKeyWidthRatio;
constexpr float keyPositions[12] = { 0.0f, 1.0f - r * 0.6f, 1.0f, 2.0f - r * 0.4f, 2.0f, 3.0f,
                                     4.0f - r * 0.7f, 4.0f, 5.0f - r * 0.5f, 5.0f, 6.0f - r * 0.3f, 6.0f };
} // namespace

QmMapKeyboard::QmMapKeyboard()
{
    setInterceptsMouseClicks (false, false);
    setOpaque (false);
}

void QmMapKeyboard::setKeyWidth (float widthInPixels)
{
    keyWidth = juce::jmax (1.0f, widthInPixels);
    repaint();
}

void QmMapKeyboard::setBlackNoteLengthProportion (float proportion)
{
    blackLength = juce::jlimit (0.0f, 1.0f, proportion);
    repaint();
}

bool QmMapKeyboard::isBlack (int note) noexcept
{
    const int n = ((note % 12) + 12) % 12;
    return n == 1 || n == 3 || n == 6 || n == 8 || n == 10;
}

float QmMapKeyboard::getKeyStartPosition (int note) const
{
    const int octave = note / 12, n = note % 12;
    return ((float) octave * 7.0f + keyPositions[n]) * keyWidth;
}

void QmMapKeyboard::paint (juce::Graphics& g)
{
    const auto h = (float) getHeight();

    for (int note = 0; note < numKeys; ++note)
    {
        if (isBlack (note))
            continue;

        const auto x = getKeyStartPosition (note);
        g.setColour (whiteKeyColour);
        g.fillRect (x, 0.0f, keyWidth, h);
        g.setColour (separatorColour);
        g.fillRect (x, 0.0f, 1.0f, h);
    }

    g.setColour (separatorColour);
    g.fillRect (getKeyStartPosition (127) + keyWidth, 0.0f, 1.0f, h);

    // Black keys: a dark key with a lighter top face, as if seen from above the front edge.
    const float bw = blackKeyWidthRatio * keyWidth, bh = blackLength * h;

    for (int note = 0; note < numKeys; ++note)
    {
        if (! isBlack (note))
            continue;

        const juce::Rectangle<float> key (getKeyStartPosition (note), 0.0f, bw, bh);
        g.setColour (blackKeyColour);
        g.fillRect (key);
        g.setColour (blackKeyColour.brighter());
        g.fillRect (key.reduced (bw / 8.0f, 0.0f).withHeight (bh * 7.0f / 8.0f));
    }
}
