#include "plugin/PluginProcessor.h"

#include "params/QmParamIndex.h"

// MIDI control on the message thread: trigger keys, learned controllers, step input and
// the learn itself; and the key map the audio thread routes incoming notes by.
//
// Keys and controllers played in are a performance, as a host's automation is: they change
// parameters without undo steps, so Undo never takes back what was played nor breaks into
// the user's edits. Step input edits steps: each note is an undo step (or part of the
// user's action in progress).

namespace
{
constexpr int numStepInputSteps = 16;
} // namespace

void Qmpelorin2AudioProcessor::drainTriggers()
{
    HostNoteTrigger t;

    while (midiInput.popTrigger (t))
    {
        if (t.kind == HostNoteTrigger::transposeKey)
        {
            const int semis = juce::jlimit (-12, 12, t.note - transpData.getTpKeyBase() - 12);
            setValueToValueTreeWithoutUndo (QmParamIndex::fx_tp, (float) semis);
        }
        else if (t.kind == HostNoteTrigger::snapshotKey)
        {
            const int target = t.note - snapChainerData.snapKeyBase.load();

            if (target != currentSnapshotIndex.load())
                setValueToValueTreeWithoutUndo (QmParamIndex::snapshot_snap,
                                                (float) juce::jlimit (0, numSnapshots - 1, target));
        }
    }
}

void Qmpelorin2AudioProcessor::drainCcChanges()
{
    const juce::ScopedLock sl (snapshotLock);
    QmPelo2_MidiInputHandler::CcChange change;

    while (midiInput.popCcChange (change))
    {
        const int i = change.paramIndex;

        if (i < 0 || i >= numParams)
            continue;

        // The randomise triggers and step arrows are buttons: a controller presses them
        // (at 127) and never writes them.
        if (runRandomiseTrigger (i, change.value))
            continue;

        if (i == QmParamIndex::steparrow1 || i == QmParamIndex::steparrow2)
        {
            if (change.value == 1.0f)
                pressStepArrow (i - QmParamIndex::steparrow1);

            continue;
        }

        const float lo = paramProfile.getMinVal (i);
        const float hi = paramProfile.getMaxVal (i);
        setValueToValueTreeWithoutUndo (i, lo + change.value * (hi - lo));
    }
}

void Qmpelorin2AudioProcessor::pressStepArrow (int direction)
{
    auto* editor = getActiveEditor();

    // The arrows shift what the editor shows; without an editor there is nothing to shift.
    if (editor == nullptr)
        return;

    switch (currentSeqModeIndex())
    {
        case 0: editor->postCommandMessage (editorCommandShiftAcid + direction); break;
        case 1: rotateStepValues (1, direction); break;
        case 2: editor->postCommandMessage (editorCommandShiftM5816 + direction); break;
        case 3: editor->postCommandMessage (editorCommandShiftStep16 + direction); break;
        default: break;
    }
}

void Qmpelorin2AudioProcessor::drainStepInput()
{
    int pitchRow = -1, octaveRow = -1;

    // Modes without a grid take no step input.
    if (! getStepInputRowIndices (currentSeqModeIndex(), pitchRow, octaveRow))
        pitchRow = -1;

    int note = 0;

    while (midiInput.popStepInputNote (note))
    {
        if (pitchRow < 0)
            continue;

        int pitch = note % 12;
        int octave = note < 36 ? -2 : note < 48 ? -1 : note < 60 ? 0 : note < 72 ? 1 : 2;

        if (note >= 84 && pitch == 0)
        {
            pitch = 12;
            octave = 2;
        }

        const int step = juce::jlimit (0, numStepInputSteps - 1, stepInputPosition.load());
        const QmUndoHistory::ScopedAction oneNote (undoManager);
        setValueToValueTree (pitchRow + step, (float) pitch);
        setValueToValueTree (octaveRow + step, (float) octave);
        stepInputPosition.store ((step + 1) % numStepInputSteps);
    }

    if (auto* editor = getActiveEditor())
        editor->postCommandMessage (editorCommandStepInput);
}

void Qmpelorin2AudioProcessor::updateMidiTrigNoteData()
{
    // A key outside the notes ("----" stores 128) is no key: it must match no incoming note,
    // not the nearest one.
    const auto key = [this] (const char* name, int fallback)
    {
        const int k = midiMapTree.getProperty (name, fallback).toString().getIntValue();
        return k >= 0 && k <= 127 ? k : (int) noKey;
    };

    transpData.setTpKeyBase (key ("midimap_tp", defaultTransposeKey));
    snapChainerData.snapKeyBase.store (key ("midimap_snap", defaultSnapshotKey));
    midiTrigData.globalTrigNote.store (key ("midimap_trig", defaultTriggerKey));
}

void Qmpelorin2AudioProcessor::midiMapChanged()
{
    updateMidiTrigNoteData();
    updateAndSaveSettingFile();
}

void Qmpelorin2AudioProcessor::startMidiLearn (const juce::String& parameterID)
{
    midiLearnTarget = parameterID;
    midiLearnArmed = true;
    startTimer (learnTimeoutTimer, 10000);
}

void Qmpelorin2AudioProcessor::midiUnLearn (const juce::String& parameterID)
{
    for (auto& entry : ccParamMap)
    {
        if (entry == parameterID)
        {
            entry.clear();
            publishCcParamMap (paramProfile);
            return;
        }
    }
}

void Qmpelorin2AudioProcessor::setCcTable (const std::array<juce::String, numCcs>& table)
{
    ccParamMap = table;
    publishCcParamMap (paramProfile);
}

void Qmpelorin2AudioProcessor::saveSettingsSoon()
{
    // Restarted by every call, so a burst ends in one write.
    startTimer (settingsSaveTimer, settingsSaveDelayMs);
}

void Qmpelorin2AudioProcessor::setStepInputOn (bool shouldBeOn)
{
    stepInputOn.store (shouldBeOn);
    midiInput.keyboardForwarding.store (shouldBeOn);
}

void Qmpelorin2AudioProcessor::resetStepInput()
{
    setStepInputOn (false);
    stepInputPosition.store (0);

    // What the audio thread queued before the switch went off goes; bounded by the queue's
    // size, so a block still pushing cannot keep this loop running.
    midiInput.takeStepInputWork();
    int note = 0;

    for (int i = 0; i < QmPelo2_MidiInputHandler::stepInputCapacity && midiInput.popStepInputNote (note); ++i)
    {
    }
}

QmPelo2_MidiInputHandler::KeyMap Qmpelorin2AudioProcessor::getKeyMap() const noexcept
{
    QmPelo2_MidiInputHandler::KeyMap keys;

    if (transpData.midiCtrl.load())
        keys.transposeBase = transpData.getTpKeyBase();

    if (snapChainerData.snapKeysOn.load())
        keys.snapshotBase = snapChainerData.snapKeyBase.load();

    // The local trigger note is live whatever the global switch says.
    if (midiTrigData.localMode.load())
        keys.triggerKey = midiTrigData.localNote.load();
    else if (midiTrigData.triggerOn.load())
        keys.triggerKey = midiTrigData.globalTrigNote.load();

    return keys;
}
