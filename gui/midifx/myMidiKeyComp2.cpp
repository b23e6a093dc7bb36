/*
 * Shows 25 piano keys, two octaves and a top C, of which one at a time can be down. Keys are
 * stored white first for drawing order, and keyIndex translates a semitone offset into that order.
 * A click goes out through onKeyClicked, while setKeyDown moves the pressed key silently and
 * getKeyDown reads it back from the toggle states.
 */
#include "gui/midifx/myMidiKeyComp2.h"

namespace
{
constexpr int keyRadioGroup = 1000;
constexpr juce::uint32 keyDownColour = 0xffe4dd43;
} // namespace

myMidiKeyComp2::keyButton::keyButton (bool isWhite, int keyOffset)
    : white (isWhite), offset (keyOffset)
{
    setClickingTogglesState (true);
    // JUCE applies a radio group among children of one parent, so several keyboards can share this
    // id without releasing each other's keys. A click on the key already down leaves it down.
    setRadioGroupId (keyRadioGroup);
}

void myMidiKeyComp2::keyButton::setColor (int index, juce::Colour c)
{
    if (index == 0)
        face = c;
    else if (index == 1)
        pressedFace = c;
    else if (index == 2)
        frame = c;
    else
        return;

    repaint();
}

void myMidiKeyComp2::keyButton::paint (juce::Graphics& g)
{
    g.fillAll (frame);

    const auto area = white ? getLocalBounds().toFloat() : getLocalBounds().toFloat().reduced (1.0f);
    const bool over = isOver();

    if (getToggleState())
    {
        g.setColour (over ? pressedFace.darker (0.18f) : pressedFace);
        g.fillRoundedRectangle (area, 1.0f);
        // Returns before the highlight below, so a pressed black key is one flat colour.
        return;
    }

    g.setColour (over ? face.darker (0.18f) : face);
    g.fillRoundedRectangle (area, 1.0f);

    if (! white)
    {
        g.setColour (face.brighter (0.15f));
        // The lighter strip covers the upper three quarters and leaves the front edge darker: 30
        // of 40 pixels.
        g.fillRect (area.withHeight (area.getHeight() - area.getHeight() / 4.0f));
    }
}

myMidiKeyComp2::myMidiKeyComp2()
    : keys { { { true, 0 }, { true, 2 }, { true, 4 }, { true, 5 }, { true, 7 }, { true, 9 }, { true, 11 },
               { true, 12 }, { true, 14 }, { true, 16 }, { true, 17 }, { true, 19 }, { true, 21 }, { true, 23 },
               { true, 24 }, { false, 1 }, { false, 3 }, { false, 6 }, { false, 8 }, { false, 10 }, { false, 13 },
               { false, 15 }, { false, 18 }, { false, 20 }, { false, 22 } } }
{
    for (int i = 0; i < (int) keys.size(); ++i)
    {
        auto& key = keys[(size_t) i];
        // Offset 2 (D) maps to position 1, offset 1 (C#) to position 15, the first black key.
        keyIndex[(size_t) key.offset] = i;
        addAndMakeVisible (key);
        // Only a person's click comes through here: setKeyDown sends nothing.
        key.onClick = [this, &key]
        {
            if (onKeyClicked)
                onKeyClicked (key.offset);
        };
    }
}

myMidiKeyComp2::keyButton& myMidiKeyComp2::keyFor (int offset)
{
    // Clamped because the table is indexed directly: 30 gives the top C and -3 the lowest.
    return keys[(size_t) keyIndex[(size_t) juce::jlimit (0, 24, offset)]];
}

void myMidiKeyComp2::setKeyDown (int offset)
{
    // Checked before keyFor, whose clamping would otherwise press an end key for an offset off the
    // keyboard. The key that was down stays down.
    if (offset < 0 || offset > 24)
        return;

    auto& key = keyFor (offset);

    // The radio group releases the others.
    if (! key.getToggleState())
        key.setToggleState (true, juce::dontSendNotification);
}

int myMidiKeyComp2::getKeyDown() const
{
    for (const auto& key : keys)
        if (key.getToggleState())
            return key.offset;

    // No key is down until the first click or setKeyDown, so callers must expect -1.
    return -1;
}

void myMidiKeyComp2::colorMapping (int mode)
{
    const auto body = theme->fxAccent[mode];

    for (auto& key : keys)
    {
        key.setColor (0, key.white ? body.brighter (3.0f) : body.darker (0.7f));
        key.setColor (1, juce::Colour (keyDownColour));
        key.setColor (2, body.darker (1.0f));
    }
}

void myMidiKeyComp2::setBgColor (juce::Colour c)
{
    bgColour = c;
    repaint();
}

void myMidiKeyComp2::paint (juce::Graphics& g)
{
    g.fillAll (bgColour);
}

void myMidiKeyComp2::resized()
{
    const int m = juce::jmax (0, getWidth() - 2);
    const int b = (int) (0.06 * m);
    const int hw = juce::jmax (0, getHeight() - 2);
    // The 15 white keys and their 14 gaps are centred. For a width of 512, m is 510 and b 30; they
    // take 464, the remaining 46 is halved, and x0 is 24.
    const int x0 = (int) ((m - 15 * b - 14) / 2) + 1;

    for (int i = 0; i < 15; ++i)
        keys[(size_t) i].setBounds (x0 + i * (b + 1), 1, b, hw);

    const int bw = juce::jmax (0, b - 2 * (int) (0.15 * b));
    const int hb = hw - juce::jmin (hw, (int) (0.33 * hw));
    // Black keys sit on the right edges of these white keys.
    const int after[] = { 0, 1, 3, 4, 5, 7, 8, 10, 11, 12 };

    // White positions 2, 6, 9 and 13 are missing from the list because no black key follows E or
    // B. With b 30, C ends at 54 and C#, 22 wide, starts at 43.
    for (int i = 0; i < 10; ++i)
        keys[(size_t) (15 + i)].setBounds (keys[(size_t) after[i]].getRight() - bw / 2, 1, bw, hb);
}
