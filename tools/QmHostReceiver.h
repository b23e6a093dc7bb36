#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <array>
#include <ostream>
#include <vector>

// The receiving end of the headless host: what an instrument behind the plug-in would get.
// It follows every note (a note-on, then a note-off or a note-on of velocity 0 on the same
// channel and key), counts the events of each block and those whose offset lies outside
// their block, and checks that a 0-sample call sends nothing and that the input it carried
// arrives at the start of the next block.
class QmHostReceiver
{
public:
    // One block's output, starting at sample start of the run; prints each event as
    // "midi <sample> <status in hex> <data bytes in decimal>" when print is true.
    void receive (const juce::MidiBuffer& output, juce::int64 start, int numSamples, bool print, std::ostream& out);

    // What a 0-sample call sent back, and the input it carried (expected at the next block's
    // first sample when the plug-in passes its input on).
    void receiveZeroCall (const juce::MidiBuffer& output, const juce::MidiBuffer& input);

    // The summary lines: events, the most in a block, events outside their block, the 0-sample
    // calls (when there were any) and the notes left on.
    void printSummary (std::ostream& out) const;

    int getNotesLeftOn() const noexcept;

private:
    void follow (const juce::MidiMessageMetadata& event);

    std::array<std::array<int, 128>, 16> sounding {};
    juce::int64 events = 0;
    int mostInBlock = 0;
    juce::int64 outsideBlock = 0;
    int zeroCalls = 0;
    juce::int64 zeroCallEvents = 0;
    std::vector<std::vector<juce::uint8>> heldInput;
    juce::int64 heldTotal = 0, heldArrived = 0;
};
