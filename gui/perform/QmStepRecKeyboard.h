#pragma once

#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <bitset>

// The on-screen keyboard of the step-input panel: a horizontal piano over a range of notes, on
// a keyboard state shared with the processor. Pressing a key plays it into the state (the
// processor injects it into the next block); keys held in the state, from the screen or from
// incoming MIDI, are drawn pressed. The state is polled by a timer, because the processor
// updates it on the audio thread.
//
// Message thread only.
class QmStepRecKeyboard : public juce::Component,
                          private juce::Timer
{
public:
    enum ColourIds
    {
        whiteKey, blackKey, separator, keyDownOverlay, labelText, shadow, numColours
    };

    QmStepRecKeyboard (juce::MidiKeyboardState& state, int lowestNote, int highestNote);
    ~QmStepRecKeyboard() override;

    void setKeyWidth (float width);
    float getKeyWidth() const noexcept { return keyWidth; }
    void setBlackNoteLengthProportion (float proportion);
    // The octave number written on the middle C; the other C keys count from it.
    void setOctaveForMiddleC (int octave);
    void setKeyColour (ColourIds id, juce::Colour colour);

    // The note under a point (black keys first), or -1.
    int noteAt (juce::Point<float> position) const;
    juce::Rectangle<float> keyBounds (int note) const;
    juce::String keyLabel (int note) const;

    void paint (juce::Graphics&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;

    static bool isBlack (int note) noexcept;

    // Velocity of the keys pressed on the screen.
    static constexpr float pressVelocity = 0.8f;
    static constexpr int channel = 1;

private:
    void timerCallback() override;
    void press (int note);
    void release();
    int whiteIndex (int note) const noexcept;

    juce::MidiKeyboardState& state;
    const int lowest, highest;
    float keyWidth = 16.0f;
    float blackLength = 0.65f;
    int middleCOctave = 3;
    int pressedNote = -1;
    std::array<juce::Colour, numColours> colours;
    std::bitset<128> shownDown;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QmStepRecKeyboard)
};
