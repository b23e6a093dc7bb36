/*
 * Derives three performance controls from their settings and modulation and sends them as MIDI
 * messages. After the on switch and takeUpdate, all three are computed from the same modulation
 * sample and share one event position. Each is then compared with its own last value, so one can
 * be sent without the others.
 */
#include "midifx/QmMidiFX_MidiCtrlEngine.h"

#include "midifx/MidiFxValue.h"

using namespace qm::midifx;

void QmMidiFX_MidiCtrlEngine::reset()
{
    countdown = 0;
    lastModWheel = 0.0f;
}

void QmMidiFX_MidiCtrlEngine::processMidiFx (juce::MidiBuffer& out, std::vector<SequencedNote>& notes,
                                             std::vector<AddedNote>&, std::vector<int>&,
                                             std::vector<AddedNote>&, std::vector<int>&,
                                             juce::dsp::AudioBlock<float>& modBlock, std::vector<HostNoteTrigger>&,
                                             double, int channel, int numSamples)
{
    if (! data.unitOn.load())
        return;

    int position = 0;

    if (! takeUpdate (numSamples, position))
        return;

    const int index = getModSampleIndex (notes, numSamples);
    channel = clampTo (channel, 1, 16);

    const float modWheel = scaledValue (data.modWheel, data.modWheelMod, data.modWheelMin, data.modWheelRange, modBlock, index);
    const float aftertouch = scaledValue (data.aftertouch, data.aftertouchMod, data.aftertouchMin, data.aftertouchRange,
                                          modBlock, index);

    float bend = data.pitchBend.load();

    // The bend spans -1 to 1, twice the width of a unit signal, so the signal is doubled: 0.25
    // moves the bend by 0.5.
    if (data.pitchBendMod.active.load())
        bend = clampTo (bend + 2.0f * getModSig (modBlock, data.pitchBendMod, index), -1.0f, 1.0f);

    const float pitchBend = bend * data.pitchBendRange.load();

    // The comparison uses the value before rounding to 7 bits, so a small change can repeat the
    // same controller value.
    if (modWheel != lastModWheel)
    {
        lastModWheel = modWheel;
        out.addEvent (juce::MidiMessage::controllerEvent (channel, 1, clampTo (roundToIntAway (modWheel * 127.0f), 0, 127)), position);
    }

    if (aftertouch != lastAftertouch)
    {
        lastAftertouch = aftertouch;
        out.addEvent (juce::MidiMessage::channelPressureChange (channel, clampTo (roundToIntAway (aftertouch * 127.0f), 0, 127)), position);
    }

    if (pitchBend != lastPitchBend)
    {
        lastPitchBend = pitchBend;
        // 8192 is the centre of the 14-bit range. A bend of 0.5 gives 12288 and -1 gives 0, while
        // 1 would give 16384 and is held at 16383.
        out.addEvent (juce::MidiMessage::pitchWheel (channel, clampTo (truncToInt (pitchBend * 8192.0f) + 8192, 0, 16383)), position);
    }
}
