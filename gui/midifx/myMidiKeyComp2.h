#pragma once

#include "gui/base/QmPelorin2_ColorTheme.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <functional>

// The transpose keyboard: two octaves and a key (offsets 0..24, the middle key 12 is no
// shift), exactly one key down. A person's click reports its offset (onKeyClicked); the
// panel moves the pressed key to the current value with setKeyDown, which never reports.
//
// Message thread only.
class myMidiKeyComp2 : public juce::Component
{
public:
    class keyButton : public juce::TextButton
    {
    public:
        keyButton (bool isWhite, int offset);

        // 0 face, 1 pressed face, 2 frame; other indices do nothing.
        void setColor (int index, juce::Colour c);
        void paint (juce::Graphics&) override;

        const bool white;
        const int offset;
        juce::Colour face { 0xff151515 }, pressedFace { 0xffcccccc }, frame { 0xff000000 };
    };

    myMidiKeyComp2();

    void colorMapping (int colourMode);
    void setBgColor (juce::Colour c);
    // Presses the key of offset 0..24 (others are ignored) without reporting a click.
    void setKeyDown (int offset);
    // The key of offset 0..24.
    keyButton& keyFor (int offset);
    // The offset of the key that is down, or -1.
    int getKeyDown() const;

    void paint (juce::Graphics&) override;
    void resized() override;

    std::function<void (int)> onKeyClicked;

    // Fifteen white keys, then ten black keys (added last, so they lie on top).
    std::array<keyButton, 25> keys;

private:
    juce::SharedResourcePointer<QmPelorin2_ColorTheme> theme;
    juce::Colour bgColour { 0xff606060 };
    // Offset -> position in keys.
    std::array<int, 25> keyIndex {};

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (myMidiKeyComp2)
};
