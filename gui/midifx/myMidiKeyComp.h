#pragma once

#include "gui/base/QmPelorin2_ColorTheme.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>

// The note chance's target keys: one octave of twelve toggles, key n bound to
// "fx_chance_tarkey" + n (n - 1 is its pitch class). Keys toggle on a plain click.
//
// Message thread only.
class myMidiKeyComp : public juce::Component
{
public:
    class keyButton : public juce::TextButton
    {
    public:
        keyButton (bool isWhite, int pitchClass);

        void paint (juce::Graphics&) override;

        const bool white;
        const int pitchClass;
        juce::Colour keyColour { 0xff202020 }, onColour { 0xffdddddd }, surroundColour { 0xff000000 };
    };

    myMidiKeyComp();
    ~myMidiKeyComp() override;

    void setAttachments (juce::AudioProcessorValueTreeState& state);
    // Every key on, with notification.
    void setAllOn();
    void colorMapping (int colourMode);
    void setBgColor (juce::Colour c);

    // The key of pitch class 0..11.
    keyButton& keyFor (int pitchClass);

    void paint (juce::Graphics&) override;
    void resized() override;

    // Seven white keys (C D E F G A B), then five black (C# D# F# G# A#).
    std::array<keyButton, 12> keys;

private:
    juce::SharedResourcePointer<QmPelorin2_ColorTheme> theme;
    juce::Colour bgColour { 0xff606060 };
    juce::OwnedArray<juce::AudioProcessorValueTreeState::ButtonAttachment> attachments;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (myMidiKeyComp)
};
