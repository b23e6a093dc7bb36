#include "plugin/PluginProcessor.h"

// Timers and deferred work: what the audio thread and host threads leave for the message
// thread runs here, from the poll timer or a one-shot timer.

void Qmpelorin2AudioProcessor::timerCallback (int timerID)
{
    if (timerID != pollTimer && timerID != displayTimer)
        stopTimer (timerID);

    switch (timerID)
    {
        case rackOrderTimer:
            midiFxOrderValue = midiFxTree.getProperty ("midifx_order").toString();
            break;

        case pollTimer:
            runPolledWork();
            break;

        case displayTimer:
            publishDisplayValues();
            break;

        case presetTweakedTimer:
            if (! stateLoadingFlag.load())
                presetIsTweaked();
            break;

        case engineResetTimer:
            mainEngine->requestAllNotesOff();
            seqCtrlData.resyncRequest.store (true);
            break;

        case startupEndTimer:
            startupLoadFlag = false;
            break;

        case triggerDrainTimer:
            drainTriggers();
            break;

        case learnTimeoutTimer:
            midiLearnArmed = false;
            break;

        case ccDrainTimer:
            drainCcChanges();
            break;

        case settingsSaveTimer:
            updateAndSaveSettingFile();
            break;

        case undoButtonsTimer:
            if (auto* editor = getActiveEditor())
                editor->postCommandMessage (editorCommandRefreshUndo);
            break;

        case clearUndoTimer:
            undoManager.clearUndoHistory();
            startTimer (undoButtonsTimer, 10);
            break;

        case stepInputDrainTimer:
            drainStepInput();
            break;

        default:
            break;
    }
}

void Qmpelorin2AudioProcessor::runPolledWork()
{
    installLoadedTrees();
    settlePendingParamWork();
    refreshSaveCopies();

    if (paramActivityPending.exchange (false) && ! stateLoadingFlag.load())
        restartActivityTimers();

    const int learnedCc = pendingLearnCc.exchange (-1);

    if (learnedCc >= 0 && learnedCc < numCcs)
    {
        ccParamMap[(size_t) learnedCc] = midiLearnTarget;
        publishCcParamMap (paramProfile);
        stopTimer (learnTimeoutTimer);
        saveSettingsSoon();
    }

    // The audio thread only raises flags; the drains run here, on the message thread.
    if (midiInput.takeTriggerWork())
        drainTriggers();

    if (midiInput.takeCcWork())
        drainCcChanges();

    if (midiInput.takeStepInputWork())
        drainStepInput();

    // Every take needs a new arming: once the recorder has let go (a take handed over), the
    // switch goes off too. The parameter's listener sets the armed flag in the same call
    // that changes the value, so a switch still on over a clear flag is a let-go.
    float armSwitch = 0.0f;
    getValueFromValueTree (armSwitch, QmParamIndex::rec_arm);

    if (armSwitch >= 0.5f && ! recData.isArmed.load() && ! stateLoadingFlag.load())
        setValueFromAnyThread (QmParamIndex::rec_arm, 0.0f);
}

void Qmpelorin2AudioProcessor::publishDisplayValues()
{
    mainEngine->publishDisplayValues();

    for (size_t u = 0; u < lfoData.size(); ++u)
    {
        lfoData[u].updateDisplayValues();
        probLfoData[u].updateDisplayValues();
        stepLfoData[u].updateDisplayValues();
        mpeData[u].updateDisplayValues();
    }
}

void Qmpelorin2AudioProcessor::valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property)
{
    static const juce::Identifier scaleMap ("scale_map");
    static const juce::Identifier midiFxOrder ("midifx_order");

    if (property == scaleMap)
    {
        scaleData.setNewScaleWithString (scaleTree.getProperty (scaleMap).toString());
    }
    else if (property == midiFxOrder && midiFxTree.hasProperty (midiFxOrder))
    {
        startTimer (rackOrderTimer, 10);
    }
    else if (tree.hasType ("MidiMapState"))
    {
        midiMapChanged();
    }
}
