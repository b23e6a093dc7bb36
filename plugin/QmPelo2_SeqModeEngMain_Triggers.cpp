/*
 * Turns trigger keys into run state and picks the snapshot a step plays. processMidiTrig plays
 * nothing itself: it leaves flags, a sample position and a countdown. runStep calls
 * chainPositionFor, snapshotForStep and followChain in that order, so a change of chain snapshot
 * resets the engine before it is called for the step.
 */
#include "plugin/QmPelo2_SeqModeEngMain.h"

// Trigger keys and the chainer: what a trigger note does to the run, which snapshot a step
// plays, and the snapshot keys.

void QmPelo2_MainEngine::applySnapshotKeys (const std::vector<HostNoteTrigger>& triggers) noexcept
{
    const int base = chainerData.snapKeyBase.load();

    for (const auto& trigger : triggers)
    {
        if (trigger.kind != HostNoteTrigger::snapshotKey)
            continue;

        // A key below the base gives snapshot 0, one beyond the range gives the last snapshot, and
        // of several keys the latest in the list stands.
        const int s = juce::jlimit (0, SeqCtrlData::numSnapshots - 1, trigger.note - base);

        seqCtrl.snapshot.store (s);
    }
}

void QmPelo2_MainEngine::processMidiTrig (const HostNoteTrigger& trigger, int mode, int& samplePos,
                                          bool& stepFlag) noexcept
{
    const bool noteOn = trigger.kind == HostNoteTrigger::triggerKey && trigger.on != 0;
    const bool noteOff = trigger.kind == HostNoteTrigger::triggerKey && trigger.on == 0;

    switch (mode)
    {
        case MidiTrigData::modeStartStop:
            if (noteOn)
                triggerRunning = ! triggerRunning;
            break;

        case MidiTrigData::modeHold:
            if (noteOn)
            {
                triggerRunning = true;
                triggerReleasePending = false;
            }
            else if (noteOff && triggerRunning)
            {
                triggerRunning = false;
                // A release at sample 100 of a 512-sample block sets the countdown to silenceDelay
                // - 412.
                triggerReleasePending = true;
                // Count from the release itself: the rest of this block goes first.
                releaseCountdown = silenceDelay - juce::jmax (0, block.numSamples - juce::jmax (0, trigger.samplePos));
            }
            break;

        case MidiTrigData::modeStep:
            if (noteOn)
            {
                triggerRunning = true;

                // A press with a negative position marks the run as started but asks for no step.
                if (trigger.samplePos >= 0)
                {
                    stepFlag = true;
                    samplePos = trigger.samplePos;
                }
            }
            break;

        default:
            break;
    }
}

// Returns -1 while the chainer is off, which snapshotForStep answers with the block's own
// snapshot.
int QmPelo2_MainEngine::chainPositionFor (int counter) const noexcept
{
    return chainerData.chainerOn.load() ? chainerData.getChainPosition (counter) : -1;
}

int QmPelo2_MainEngine::snapshotForStep (int chainPosition) const noexcept
{
    return chainPosition >= 0 ? chainerData.getSlotSnapshot (chainPosition) : block.snapshot;
}

void QmPelo2_MainEngine::followChain (int snapshot)
{
    if (! chainerData.chainerOn.load() || snapshot == lastChainSnapshot)
        return;

    // Remembered so that the engine is reset once per change and not on every step.
    lastChainSnapshot = snapshot;
    block.engine->reset();
}
