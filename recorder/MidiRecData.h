#pragma once

#include "params/MidiFxDataModelBase.h"

#include <juce_data_structures/juce_data_structures.h>

#include <atomic>

// Settings and hand-shake of the MIDI recorder: the take length ("record_leng"), the armed
// (take-pending) and take-ready flags, and the recording state that the recorder panel
// shows.
//
// Threads: "record_leng" is stored by the parameter listener (any thread). The panel writes
// isArmed and reads isArmed, then isTakeReady; the audio thread sets isTakeReady before it
// clears isArmed. The audio thread never touches the juce::Value: it stores the state in
// recStateShared, and a message-thread timer copies it into recState (publishRecState).
class MidiRecData : public MidiFxDataModelBase
{
public:
    static constexpr int maxRecordLength = 128;
    static constexpr int stateUnset = -1;

    MidiRecData() = default;

    void createParamMap() override;

    // "record_leng": the value truncated toward zero, limited to 0..128; not-a-number is ignored.
    void setParamVal (const juce::String& id, float value) override;
    void setParamValAtPosition (int position, float value) override;

    // Message thread: copies the audio thread's state into recState when it changed.
    void publishRecState();

    std::atomic<int> recordLength { 0 };   // bars, 0 = the longest take
    std::atomic<bool> isArmed { false };   // a take is pending
    std::atomic<bool> isTakeReady { false };

    // Written by the audio thread (1 from a take's start until its hand-over, 0 while the
    // transport is stopped and after a hand-over); read by publishRecState.
    std::atomic<int> recStateShared { stateUnset };

    // The panel listens to this one; only the message thread writes it.
    juce::Value recState;
};
