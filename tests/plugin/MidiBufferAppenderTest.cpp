#include <gtest/gtest.h>

#include "plugin/MidiBufferAppender.h"

// Events appended in order read back exactly as the framework's own insertion leaves them:
// channel messages of every length, a system-exclusive message (appended the framework's way),
// equal positions in their order, and a range moved by an offset.
TEST (MidiBufferAppender, appendsAsTheFrameworkInserts)
{
    const juce::MidiMessage messages[] = {
        juce::MidiMessage::noteOn (1, 60, (juce::uint8) 100), juce::MidiMessage::programChange (3, 7),
        juce::MidiMessage::noteOff (16, 0), juce::MidiMessage::createSysExMessage ("\x01\x02\x03", 3),
        juce::MidiMessage::pitchWheel (2, 9000), juce::MidiMessage::channelPressureChange (5, 90),
        juce::MidiMessage::controllerEvent (4, 123, 0),
    };
    const int positions[] = { 0, 0, 5, 5, 5, 300, 4095 };

    juce::MidiBuffer inserted, appended;
    for (size_t i = 0; i < std::size (messages); ++i)
    {
        inserted.addEvent (messages[i], positions[i]);
        MidiBufferAppender::append (appended, messages[i].getRawData(), messages[i].getRawDataSize(), positions[i]);
    }
    EXPECT_EQ (appended.data, inserted.data);

    juce::MidiBuffer moved, movedByAppender;
    moved.addEvents (inserted, 5, 300, 1000);
    movedByAppender.addEvent (messages[0], 2);
    moved.addEvent (messages[0], 2);
    MidiBufferAppender::appendEvents (movedByAppender, inserted, 5, 300, 1000);
    EXPECT_EQ (movedByAppender.data, moved.data);
    EXPECT_EQ (movedByAppender.getNumEvents(), 5);
}
