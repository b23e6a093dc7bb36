/*
 * Turns modulated slot values into MIDI controller events. Each call passes the on switch and then
 * takeUpdate, which supplies the one sample position shared by the events it sends. Every assigned
 * slot is then scaled and compared with what it sent last.
 */
#include "midifx/QmMidiFX_CCEngine.h"

#include "midifx/MidiFxValue.h"

using namespace qm::midifx;

void QmMidiFX_CCEngine::reset()
{
    countdown = 0;
    lastSent.fill (0.0f);
}

void QmMidiFX_CCEngine::processMidiFx (juce::MidiBuffer& out, std::vector<SequencedNote>& notes,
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

    for (size_t i = 0; i < data.slots.size(); ++i)
    {
        const auto& slot = data.slots[i];
        // Target 0 leaves the slot unassigned; 1 to 128 stand for controllers 0 to 127, so target
        // 75 sends controller 74.
        const int target = clampTo (slot.target.load(), 0, 128);

        if (target <= 0)
            continue;

        const float output = scaledValue (slot.value, slot.mod, slot.minimum, slot.range, modBlock, index);

        // The unrounded value is compared, so 0.502 followed by 0.504 sends 64 twice.
        if (output != lastSent[i])
        {
            lastSent[i] = output;
            out.addEvent (juce::MidiMessage::controllerEvent (channel, target - 1,
                                                              clampTo (roundToIntAway (output * 127.0f), 0, 127)),
                          position);
        }
    }
}
