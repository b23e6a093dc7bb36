#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The picture of all 128 keys in the MIDI input map window: a horizontal piano that only shows
// where keys lie (the window marks its ranges under it) and takes no mouse input.
//
// Message thread only.
class QmMapKeyboard : public juce::Component
{
public:
    static constexpr int numKeys = 128;
    // A black key's width as a share of a white key's.
    static constexpr float blackKeyWidthRatio = 0.7f;

    QmMapKeyboard();

    void setKeyWidth (float widthInPixels);
    float getKeyWidth() const noexcept { return keyWidth; }
    // A black key's length as a share of the keyboard's height.
    void setBlackNoteLengthProportion (float proportion);

    // The left edge of key n, from the keyboard's left edge.
    float getKeyStartPosition (int note) const;
    static bool isBlack (int note) noexcept;

    void paint (juce::Graphics&) override;

    juce::Colour whiteKeyColour { 0xffdddddd }, blackKeyColour { 0xff040404 }, separatorColour { 0xff040404 };

private:
    float keyWidth = 16.0f;
    float blackLength = 0.7f;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QmMapKeyboard)
};
