#include "plugin/PluginProcessor.h"

#include "params/QmParamIndex.h"

#include <cmath>
#include <limits>

namespace
{
using Proc = Qmpelorin2AudioProcessor;

constexpr int allTimerIds[] = { Proc::rackOrderTimer, Proc::pollTimer, Proc::presetTweakedTimer, Proc::engineResetTimer,
                                Proc::undoTransactionTimer, Proc::startupEndTimer, Proc::triggerDrainTimer,
                                Proc::learnTimeoutTimer, Proc::ccDrainTimer, Proc::settingsSaveTimer,
                                Proc::undoButtonsTimer, Proc::clearUndoTimer, Proc::stepInputDrainTimer, Proc::displayTimer };

constexpr int numStepInputSteps = 16;

// A stepped parameter value as an index; non-finite values give 0.
int toIndex (float value, int count)
{
    return std::isfinite (value) ? juce::jlimit (0, count - 1, (int) value) : 0;
}

bool onMessageThread()
{
    return juce::MessageManager::existsAndIsCurrentThread();
}

// The message thread itself, or a thread that holds the message manager's lock.
bool hasMessageThreadAccess()
{
    auto* mm = juce::MessageManager::getInstanceWithoutCreating();
    return mm != nullptr && mm->currentThreadHasLockedMessageManager();
}

bool validSnapshot (int s)
{
    return s >= 0 && s < Proc::numSnapshots;
}
} // namespace

Qmpelorin2AudioProcessor::Qmpelorin2AudioProcessor (EditorFactory makeEditor)
    : AudioProcessor (BusesProperties().withOutput ("Output", juce::AudioChannelSet::stereo(), true)),
      QmParamBase (static_cast<juce::AudioProcessor&> (*this)),
      midiInput (ccParamIndex, midiLearnArmed, pendingLearnCc),
      editorFactory (makeEditor)
{
    fxDataObjects = { &octData, &harmonizerData, &ccData, &midiCtrlData, &noteChanceData, &noteEchoData,
                      &scaleData, &transpData, &veloData, &scale2Data, &recData };

    triggerList.reserve ((size_t) QmPelo2_MidiInputHandler::triggerCapacity);
    keyboardState.addListener (&midiInput);

    // The settings file read below replaces this.
    colorModeIndex = 4;

    createParamMap();
    buildRoutes();
    buildSeqCtrlPublishList();
    buildModeRecallLists();

    mainEngine = std::make_unique<QmPelo2_MainEngine> (
        seqCtrlData, snapChainerData,
        acidSeqData, darkSeqData, m5816SeqData, step16SeqData, hexaSeqData, euclidSeqData,
        modGlobalData, lfoData, probLfoData, stepLfoData, mpeData, sahData, macroData,
        currentStepValue, chainPositionValue, modSigState, midiTrigData,
        octData, harmonizerData, ccData, midiCtrlData, noteChanceData, noteEchoData,
        scaleData, scale2Data, transpData, veloData, recData, midiFxOrderValue);

    paramsReady = false;
    makeMyParamState();

    for (int i = 0; i < numParams; ++i)
    {
        notifiedValues[(size_t) i] = paramPtrs[(size_t) i]->getValue();
        paramPtrs[(size_t) i]->addListener (&notificationWatcher);
    }

    paramsReady = true;

    getSettingFile();
    publishCcParamMap (paramProfile);

    scaleTree.addListener (this);
    midiMapTree.addListener (this);
    midiFxTree.addListener (this);

    startTimer (rackOrderTimer, 1000);
    startTimer (startupEndTimer, 3000);
    startTimer (pollTimer, pollIntervalMs);
    startTimer (displayTimer, displayIntervalMs);

    updateMidiTrigNoteData();

    midiInput.discardCcChanges();
    scale2Data.setScale2Tree (scale2Tree);

    for (auto* tree : { &uiStateTree, &midiFxTree, &veloCurveTree, &scaleTree, &scale2Tree })
        tree->addListener (&auxTreeWatcher);

    refreshSaveCopies();
}

Qmpelorin2AudioProcessor::~Qmpelorin2AudioProcessor()
{
    // No timer may fire into a processor whose members are going.
    for (int id : allTimerIds)
        stopTimer (id);

    keyboardState.removeListener (&midiInput);

    for (auto* p : paramPtrs)
        p->removeListener (&notificationWatcher);

    // The engine refers to the data objects: it goes while they are all still here.
    mainEngine.reset();

    updateAndSaveSettingFile();

    scaleTree.removeListener (this);
    midiMapTree.removeListener (this);
    midiFxTree.removeListener (this);

    for (auto* tree : { &uiStateTree, &midiFxTree, &veloCurveTree, &scaleTree, &scale2Tree })
        tree->removeListener (&auxTreeWatcher);
}

void Qmpelorin2AudioProcessor::createParamMap()
{
    acidSeqData.createParamMap();
    darkSeqData.createParamMap();
    m5816SeqData.createParamMap();
    step16SeqData.createParamMap();
    hexaSeqData.createParamMap();
    euclidSeqData.createParamMap();
    seqCtrlData.createParamMap();
    snapChainerData.createParamMap();
    modGlobalData.createParamMap();
    midiTrigData.createParamMap();

    for (int u = 0; u < ModGlobalData<float>::numUnits; ++u)
    {
        lfoData[(size_t) u].createParamMap (u);
        probLfoData[(size_t) u].createParamMap (u);
        stepLfoData[(size_t) u].createParamMap (u);
        mpeData[(size_t) u].createParamMap (u);
        sahData[(size_t) u].createParamMap (u);
    }

    macroData.createParamMap();

    for (auto* data : fxDataObjects)
        data->createParamMap();
}

void Qmpelorin2AudioProcessor::buildRoutes()
{
    routes.clear();
    routes.reserve ((size_t) numParams * 2);

    const auto add = [this] (const juce::StringArray& ids, Target target, int unit)
    {
        for (const auto& id : ids)
            routes.emplace (id, Route { target, unit, SeqCtrlRole::plain });
    };

    for (const auto& id : seqCtrlData.paramIds)
    {
        auto role = SeqCtrlRole::plain;

        if (id == "snapshot_snap")
            role = SeqCtrlRole::snapshot;
        else if (id == "seq_mode")
            role = SeqCtrlRole::mode;
        else if (id.startsWith ("seq_pshift"))
            role = SeqCtrlRole::pitchShift;

        routes.emplace (id, Route { Target::seqCtrl, 0, role });
    }

    for (int m = 0; m < numModes; ++m)
    {
        const auto& ids = getModeData (m).paramIds;

        for (int i = 0; i < ids.size(); ++i)
            routes.emplace (ids[i], Route { Target::mode, m, SeqCtrlRole::plain, i });
    }

    constexpr int numUnits = ModGlobalData<float>::numUnits;
    for (int u = 0; u < numUnits; ++u) add (lfoData[(size_t) u].ids, Target::lfo, u);
    for (int u = 0; u < numUnits; ++u) add (probLfoData[(size_t) u].ids, Target::probLfo, u);
    for (int u = 0; u < numUnits; ++u) add (stepLfoData[(size_t) u].ids, Target::stepLfo, u);
    for (int u = 0; u < numUnits; ++u) add (mpeData[(size_t) u].ids, Target::mpe, u);
    for (int u = 0; u < numUnits; ++u) add (sahData[(size_t) u].ids, Target::sah, u);
    add (macroData.ids, Target::macro, 0);
    add (modGlobalData.ids, Target::modGlobal, 0);

    add (snapChainerData.paramIds, Target::chainer, 0);
    add (midiTrigData.paramIds, Target::trigger, 0);

    for (int i = 0; i < fxDataObjects.size(); ++i)
        add (fxDataObjects.getUnchecked (i)->paramIds, Target::fx, i);

    routeByIndex.assign ((size_t) numParams, nullptr);

    for (int i = 0; i < numParams; ++i)
    {
        if (const auto route = routes.find (paramProfile.getParamID (i)); route != routes.end())
        {
            route->second.paramIndex = i;
            routeByIndex[(size_t) i] = &route->second;
        }
    }
}

void Qmpelorin2AudioProcessor::buildSeqCtrlPublishList()
{
    using Kind = PublishedValue::Kind;
    seqCtrlPublished.clear();

    const auto indexOf = [this] (const juce::String& id)
    {
        const int i = paramProfile.getParamIndexFromString (id);
        jassert (i >= 0);
        return i;
    };

    for (int c = 0; c < SeqCtrlDataUnit::numControls; ++c)
    {
        const juce::String id (SeqCtrlDataUnit::getControlInfo (c).id);

        // The pitch shift belongs to the whole sequence and keeps its value across snapshots.
        if (id == "seq_pshift")
            continue;

        seqCtrlPublished.push_back ({ indexOf (id), Kind::value, c });
        seqCtrlPublished.push_back ({ indexOf (id + "_modsrc1"), Kind::source1, c });
        seqCtrlPublished.push_back ({ indexOf (id + "_modsrc2"), Kind::source2, c });
        seqCtrlPublished.push_back ({ indexOf (id + "_moddep1"), Kind::depth1, c });
        seqCtrlPublished.push_back ({ indexOf (id + "_moddep2"), Kind::depth2, c });
    }

    seqCtrlPublished.push_back ({ QmParamIndex::seqctrl_velo_globalstep, Kind::veloGlobalStep, 0 });
    seqCtrlPublished.push_back ({ QmParamIndex::seqctrl_gate_globalstep, Kind::gateGlobalStep, 0 });
    seqCtrlPublished.push_back ({ QmParamIndex::step16_revskip, Kind::revSkip, 0 });
}

void Qmpelorin2AudioProcessor::buildModeRecallLists()
{
    // One pass over the catalogue instead of a linear search per identifier.
    std::unordered_map<juce::String, int, StringHash> catalogueIndex;
    catalogueIndex.reserve ((size_t) numParams * 2);

    for (int i = 0; i < numParams; ++i)
        catalogueIndex.emplace (paramProfile.getParamID (i), i);

    for (int m = 0; m < numModes; ++m)
    {
        const auto& ids = getModeData (m).paramIds;
        auto& list = modeRecallIndex[(size_t) m];
        list.assign ((size_t) ids.size(), -1);

        for (int p = 0; p < ids.size(); ++p)
        {
            const auto it = catalogueIndex.find (ids[p]);

            if (it != catalogueIndex.end())
                list[(size_t) p] = it->second;
        }
    }
}

QmSeqDataBase& Qmpelorin2AudioProcessor::getModeData (int mode) noexcept
{
    switch (mode)
    {
        case 1:  return darkSeqData;
        case 2:  return m5816SeqData;
        case 3:  return step16SeqData;
        case 4:  return hexaSeqData;
        case 5:  return euclidSeqData;
        default: return acidSeqData;
    }
}

//==============================================================================
void Qmpelorin2AudioProcessor::parameterChanged (const juce::String& id, float value)
{
    // Only the load's own writes are routed as a load; others that meet one are ordinary.
    const bool loading = isLoadingOnThisThread();
    bool recall = false;
    WriteStamp stamp = 0;

    const auto it = routes.find (id);

    if (it != routes.end())
    {
        const auto& route = it->second;

        if (isRecallsOwnWrite (route))
        {
            // The data object already holds the value, unless another write landed since
            // the recall read it: then the data object keeps that newer value.
            if (lastWrite[(size_t) route.paramIndex].load() != publishingSeen)
                return;
        }
        else
        {
            stamp = stampWrite (route.paramIndex);
        }

        recall = routeValue (route, id, value, loading);
    }

    // Parameter creation announces every default before the parameters and the state tree
    // exist; a state load publishes and re-arms nothing.
    if (loading || ! paramsReady.load())
        return;

    if (recall && ! isResettingAllParams())
        requestSnapshotRecall (stamp);

    noteParamActivity();
}

bool Qmpelorin2AudioProcessor::routeValue (const Route& route, const juce::String& id, float value, bool loading)
{
    const int snapshot = currentSnapshotIndex.load();
    const auto u = (size_t) route.unit;

    switch (route.target)
    {
        case Target::seqCtrl:
            seqCtrlData.isContain (id, value, snapshot);

            if (route.role == SeqCtrlRole::snapshot)
            {
                currentSnapshotIndex.store (toIndex (value, numSnapshots));
                return true;
            }

            if (route.role == SeqCtrlRole::mode)
            {
                currentSeqMode.store (toIndex (value, numModes));
                return true;
            }

            if (route.role == SeqCtrlRole::pitchShift)
                spreadPitchShift (snapshot);

            return false;

        case Target::mode:
            // While a state loads, the "Acid" units come from their own tree afterwards.
            if (! (loading && route.unit == 0))
                routeToMode (route.unit, route.position, value, snapshot);
            return false;

        case Target::lfo:       lfoData[u].isContain (id, value); return false;
        case Target::probLfo:   probLfoData[u].isContain (id, value); return false;
        case Target::stepLfo:   stepLfoData[u].isContain (id, value); return false;
        case Target::mpe:       mpeData[u].isContain (id, value); return false;
        case Target::sah:       sahData[u].isContain (id, value); return false;
        case Target::macro:     macroData.isContain (id, value); return false;
        case Target::modGlobal: modGlobalData.isContain (id, value); return false;
        case Target::chainer:   snapChainerData.isContain (id, value); return false;
        case Target::trigger:   midiTrigData.isContain (id, value); return false;
        case Target::fx:        fxDataObjects.getUnchecked (route.unit)->isContain (id, value); return false;
    }

    return false;
}

Qmpelorin2AudioProcessor::WriteStamp Qmpelorin2AudioProcessor::stampWrite (int paramIndex) noexcept
{
    const auto stamp = ++writeClock;

    if ((size_t) paramIndex < lastWrite.size())
        lastWrite[(size_t) paramIndex].store (stamp);

    return stamp;
}

bool Qmpelorin2AudioProcessor::isRecallsOwnWrite (const Route& route) const noexcept
{
    return publishingThread.load() == juce::Thread::getCurrentThreadId() && route.paramIndex == publishingIndex;
}

void Qmpelorin2AudioProcessor::parameterNotified (int paramIndex, float normalisedValue)
{
    if ((size_t) paramIndex >= notifiedValues.size())
        return;

    // A new value reaches parameterChanged; only the same value again stops here.
    if (notifiedValues[(size_t) paramIndex].exchange (normalisedValue) != normalisedValue)
        return;

    const auto* route = routeByIndex[(size_t) paramIndex];

    if (route == nullptr || ! paramsReady.load() || isRecallsOwnWrite (*route))
        return;

    // The framework tells its listeners nothing of a value written again, yet it is a write
    // like any other: it outlives a pending recall and reaches the selected snapshot.
    stampWrite (paramIndex);

    if (route->role == SeqCtrlRole::snapshot || route->role == SeqCtrlRole::mode)
        return;

    float value = 0.0f;
    getValueFromValueTree (value, paramIndex);
    routeValue (*route, getParamIdAt (paramIndex), value, isLoadingOnThisThread());
}

void Qmpelorin2AudioProcessor::routeToMode (int mode, int position, float value, int snapshot)
{
    switch (mode)
    {
        case 0:  acidSeqData.storeAt (position, value, snapshot); break;
        case 1:  darkSeqData.storeAt (position, value, snapshot); break;
        case 2:  m5816SeqData.storeAt (position, value, snapshot); break;
        case 3:  step16SeqData.storeAt (position, value, snapshot); break;
        case 4:  hexaSeqData.storeAt (position, value, snapshot); break;
        case 5:  euclidSeqData.storeAt (position, value, snapshot); break;
        default: break;
    }
}

void Qmpelorin2AudioProcessor::spreadPitchShift (int fromSnapshot) noexcept
{
    if (! validSnapshot (fromSnapshot))
        return;

    // Recall leaves the pitch shift alone, so every unit must hold what the knob shows.
    const auto& source = seqCtrlData.getUnit (fromSnapshot).pitchShift;

    for (int s = 0; s < numSnapshots; ++s)
        if (s != fromSnapshot)
            seqCtrlData.getUnit (s).pitchShift.copyFrom (source);
}

void Qmpelorin2AudioProcessor::applyPitchShiftToAllSnapshots()
{
    for (int i = QmParamIndex::seq_pshift; i < QmParamIndex::seq_pshift + 5; ++i)
    {
        float v = 0.0f;
        getValueFromValueTree (v, i);

        for (int s = 0; s < numSnapshots; ++s)
            seqCtrlData.setParamVal (getParamIdAt (i), v, s);
    }
}

void Qmpelorin2AudioProcessor::requestSnapshotRecall (WriteStamp changeStamp)
{
    if (onMessageThread())
        publishSnapshot (changeStamp);
    else
        deferRecall (changeStamp);
}

void Qmpelorin2AudioProcessor::deferRecall (WriteStamp changeStamp) noexcept
{
    // The latest change decides whether a load came after it.
    auto asOf = recallAsOf.load();
    while (asOf < changeStamp && ! recallAsOf.compare_exchange_weak (asOf, changeStamp)) {}

    snapshotRecallPending.store (true);
}

void Qmpelorin2AudioProcessor::noteParamActivity()
{
    if (onMessageThread())
        restartActivityTimers();
    else
        paramActivityPending.store (true);
}

void Qmpelorin2AudioProcessor::restartActivityTimers()
{
    startTimer (presetTweakedTimer, 300);
    startTimer (undoTransactionTimer, 30);
}

void Qmpelorin2AudioProcessor::snapshotIsChanged()
{
    publishSnapshot (writeClock.load());
}

void Qmpelorin2AudioProcessor::publishSnapshot (WriteStamp asOf)
{
    if (isLoadingOnThisThread())
        return;

    // This may run inside a parameter's listener, while a load on another thread holds the
    // lock and waits for that listener's lock: then the poll timer recalls after the load.
    const juce::ScopedTryLock sl (snapshotLock);

    if (! sl.isLocked())
    {
        deferRecall (asOf);
        return;
    }

    // A recall asked for before a load would publish stored units over the values just
    // loaded: the loaded state stands as it is.
    if (asOf < loadStamp.load())
        return;

    const int snapshot = juce::jlimit (0, numSnapshots - 1, currentSnapshotIndex.load());
    const int mode = currentSeqModeIndex();

    using Kind = PublishedValue::Kind;
    const auto& unit = seqCtrlData.getUnit (snapshot);

    // A listener may start a recall inside this one: each restores what it found.
    const auto outerThread = publishingThread.exchange (juce::Thread::getCurrentThreadId());
    const auto outerIndex = publishingIndex;
    const auto outerSeen = publishingSeen;

    for (const auto& p : seqCtrlPublished)
    {
        publishValue (p.index, [&]
        {
            switch (p.kind)
            {
                case Kind::value:          return unit.getControl (p.control).value.load();
                case Kind::source1:        return (float) unit.getControl (p.control).modSrc1.load();
                case Kind::source2:        return (float) unit.getControl (p.control).modSrc2.load();
                case Kind::depth1:         return unit.getControl (p.control).modDep1.load();
                case Kind::depth2:         return unit.getControl (p.control).modDep2.load();
                case Kind::veloGlobalStep: return unit.veloGlobalStep.load() ? 1.0f : 0.0f;
                case Kind::gateGlobalStep: return unit.gateGlobalStep.load() ? 1.0f : 0.0f;
                case Kind::revSkip:        return (float) unit.revSkip.load();
            }

            return 0.0f;
        });
    }

    const auto& data = getModeData (mode);
    const auto& indices = modeRecallIndex[(size_t) mode];

    for (int p = 0; p < (int) indices.size(); ++p)
    {
        float stored = 0.0f;

        if (indices[(size_t) p] >= 0 && data.getStoredValue (p, snapshot, stored))
            publishValue (indices[(size_t) p], [&]
            {
                data.getStoredValue (p, snapshot, stored);
                return stored;
            });
    }

    publishingThread = outerThread;
    publishingIndex = outerIndex;
    publishingSeen = outerSeen;
}

template <typename ReadStored>
void Qmpelorin2AudioProcessor::publishValue (int paramIndex, ReadStored&& readStored)
{
    // The stored value holds every write made since the change, so publishing it keeps
    // them. Only a write landing between reading the value and writing it could be lost:
    // the parameter then takes the value that write stored.
    const auto& written = lastWrite[(size_t) paramIndex];
    publishingIndex = paramIndex;
    publishingSeen = written.load();

    setValueToValueTreeWithoutUndo (paramIndex, readStored());

    if (written.load() != publishingSeen)
        setValueToValueTreeWithoutUndo (paramIndex, readStored());
}

void Qmpelorin2AudioProcessor::processCopyAndPasteSnapshot (int src, int dst)
{
    if (! validSnapshot (src) || ! validSnapshot (dst))
        return;

    const juce::ScopedLock sl (snapshotLock);

    const int mode = currentSeqModeIndex();

    if (src != dst)
        seqCtrlData.getUnit (dst).copyFrom (seqCtrlData.getUnit (src));

    // Each mode copies nothing onto itself, except that "Euclid" rebuilds its patterns.
    getModeData (mode).copySnapshot (src, dst);
}

void Qmpelorin2AudioProcessor::initSnapshot()
{
    acidSeqData.init();
    darkSeqData.init();
    m5816SeqData.init();
    step16SeqData.init();
    hexaSeqData.init();
    euclidSeqData.init();
    seqCtrlData.init();
}

void Qmpelorin2AudioProcessor::settlePendingParamWork()
{
    if (snapshotRecallPending.exchange (false))
        publishSnapshot (recallAsOf.load());
}

//==============================================================================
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

        case undoTransactionTimer:
            setNewTransaction();
            startTimer (undoButtonsTimer, 100);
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

void Qmpelorin2AudioProcessor::drainTriggers()
{
    HostNoteTrigger t;

    while (midiInput.popTrigger (t))
    {
        if (t.kind == HostNoteTrigger::transposeKey)
        {
            const int semis = juce::jlimit (-12, 12, t.note - transpData.getTpKeyBase() - 12);
            setValueToValueTree (QmParamIndex::fx_tp, (float) semis);
        }
        else if (t.kind == HostNoteTrigger::snapshotKey)
        {
            const int target = t.note - snapChainerData.snapKeyBase.load();

            if (target != currentSnapshotIndex.load())
                setValueToValueTree (QmParamIndex::snapshot_snap, (float) juce::jlimit (0, numSnapshots - 1, target));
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
        setValueToValueTree (i, lo + change.value * (hi - lo));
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
        setValueToValueTree (pitchRow + step, (float) pitch);
        setValueToValueTree (octaveRow + step, (float) octave);
        stepInputPosition.store ((step + 1) % numStepInputSteps);
    }

    if (auto* editor = getActiveEditor())
        editor->postCommandMessage (editorCommandStepInput);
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

//==============================================================================
void Qmpelorin2AudioProcessor::updateMidiTrigNoteData()
{
    // The settings reader keeps the keys in range; a tree edited since may not.
    const auto key = [this] (const char* name, int fallback)
    {
        return juce::jlimit (0, 127, (int) midiMapTree.getProperty (name, fallback));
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

//==============================================================================
void Qmpelorin2AudioProcessor::prepareToPlay (double sampleRate, int samplesPerBlock)
{
    const int maxBlock = juce::jmax (0, samplesPerBlock);

    if (maxBlock <= (int) processSpec.maximumBlockSize && sampleRate == processSpec.sampleRate)
        return;

    processSpec = { sampleRate, (juce::uint32) maxBlock, 2 };

    engineOut.ensureSize (midiOutReserve);
    reorderScratch.ensureSize (midiOutReserve);

    mainEngine->prepare (processSpec);

    lastPreparedBlockLength = maxBlock;
}

void Qmpelorin2AudioProcessor::processBlock (juce::AudioBuffer<float>& audio, juce::MidiBuffer& midi)
{
    juce::ScopedNoDenormals noDenormals;
    const int numSamples = audio.getNumSamples();

    // A host that exceeds the length it announced gets a re-prepared engine: a rare
    // allocation on this thread, preferable to dropping the block's steps.
    if (numSamples > lastPreparedBlockLength)
        prepareToPlay (processSpec.sampleRate, numSamples);

    audio.clear();
    triggerList.clear();

    if (numSamples > 0)
        midiInput.mergeKeyboardEvents (midi);

    if (! midi.isEmpty())
        midiInput.processMidiInput (midi, getKeyMap(), stepInputOn.load(), triggerList);

    if (numSamples <= 0)
        return;

    const bool resuming = bypassedLastBlock;
    bypassedLastBlock = false;

    juce::Optional<juce::AudioPlayHead::PositionInfo> position;

    if (auto* head = getPlayHead())
        position = head->getPosition();

    engineOut.clear();
    mainEngine->processBlock (midi, engineOut, triggerList, position, numSamples);

    if (midiThruOn.load())
    {
        midiSumProcess (engineOut, midi, numSamples);
    }
    else
    {
        midi.clear();
        midi.addEvents (engineOut, 0, -1, 0);
    }

    // Back from bypass: what passed through meanwhile is ended before this block's notes.
    if (resuming)
        endSoundingNotesFirst (midi);

    soundingNotes.track (midi);
}

void Qmpelorin2AudioProcessor::processBlockBypassed (juce::AudioBuffer<float>& audio, juce::MidiBuffer& midi)
{
    audio.clear();

    // The engine will not run to end what it started: end it here, once, at the switch.
    if (! bypassedLastBlock)
    {
        bypassedLastBlock = true;
        endSoundingNotesFirst (midi);
    }

    soundingNotes.track (midi);
}

void Qmpelorin2AudioProcessor::endSoundingNotesFirst (juce::MidiBuffer& midi)
{
    if (soundingNotes.getNumSounding() == 0)
        return;

    reorderScratch.clear();
    soundingNotes.endAll (reorderScratch, 0);
    reorderScratch.addEvents (midi, 0, -1, 0);
    midi.swapWith (reorderScratch);
}

void Qmpelorin2AudioProcessor::midiSumProcess (juce::MidiBuffer& out, juce::MidiBuffer& hostMidi, int numSamples)
{
    hostMidi.addEvents (out, 0, -1, 0);
    midiInput.addPendingProgramChange (hostMidi, numSamples);
}

double Qmpelorin2AudioProcessor::getTailLengthSeconds() const
{
    return std::numeric_limits<double>::infinity();
}

bool Qmpelorin2AudioProcessor::isBusesLayoutSupported (const BusesLayout& layouts) const
{
    const bool noInput = layouts.inputBuses.isEmpty() || layouts.inputBuses.getReference (0).size() == 0;
    const bool stereoOut = ! layouts.outputBuses.isEmpty() && layouts.outputBuses.getReference (0).size() == 2;
    return noInput && stereoOut;
}

juce::AudioProcessorEditor* Qmpelorin2AudioProcessor::createEditor()
{
    // A new editor starts with step input off, at the first step, with nothing queued.
    resetStepInput();
    return editorFactory != nullptr ? editorFactory (*this) : nullptr;
}

//==============================================================================
// Plug-in state

namespace
{
constexpr int startupEndAfterRestoreMs = 500;
constexpr int engineResetDelayMs = 5;
constexpr int clearUndoDelayMs = 300;

bool isKeptByEveryPresetLoad (int i)
{
    return i == QmParamIndex::seq_midich || i == QmParamIndex::record_leng || i == QmParamIndex::miditrig_lock;
}

// The trigger setup that "miditrig_lock" keeps through preset loads.
constexpr int lockedTriggerParams[] = { QmParamIndex::miditrig_onoff, QmParamIndex::miditrig_mode,
                                        QmParamIndex::miditrig_glblcl, QmParamIndex::miditrig_localnote };
} // namespace

QmSeqDataBase& Qmpelorin2AudioProcessor::getSnapshotTreeOwner (int treeIndex) noexcept
{
    if (treeIndex <= 0)
        return seqCtrlData;

    return getModeData (treeIndex - 1);
}

void Qmpelorin2AudioProcessor::getStateInformation (juce::MemoryBlock& destData)
{
    const juce::ScopedLock sl (stateLock);

    StateContents contents;
    gatherStateContents (contents);
    destData.reset();
    stateFormat.writeBinary (contents, destData);
}

void Qmpelorin2AudioProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    if (auto xml = QmPelo2_StateFormat::parseBinary (data, sizeInBytes))
        loadStateFromXML (xml.get());

    // Also after data that held no state: the host has restored what it had.
    startTimer (startupEndTimer, startupEndAfterRestoreMs);
}

void Qmpelorin2AudioProcessor::getStateAsText (juce::String& text)
{
    juce::XmlElement state (QmPelo2_StateFormat::rootType);
    saveStateToXML (state);
    text = QmPelo2_StateFormat::toText (state);
}

bool Qmpelorin2AudioProcessor::setStateFromText (const juce::String& text)
{
    auto xml = QmPelo2_StateFormat::parseText (text);
    return loadStateFromXML (xml.get());
}

juce::XmlElement Qmpelorin2AudioProcessor::getXmlStateForSaveingPreset()
{
    juce::XmlElement state (QmPelo2_StateFormat::rootType);
    saveStateToXML (state);
    return state;
}

juce::ValueTree Qmpelorin2AudioProcessor::getValueTreeStateSavingPreset()
{
    return valueTreeState.state;
}

void Qmpelorin2AudioProcessor::saveStateToXML (juce::XmlElement& state)
{
    std::unique_ptr<juce::XmlElement> xml;
    {
        const juce::ScopedLock sl (stateLock);

        StateContents contents;
        gatherStateContents (contents);
        xml = stateFormat.toXml (contents);
    }

    jassert (xml != nullptr);

    if (xml != nullptr)
        QmPelo2_StateFormat::moveInto (std::move (*xml), state);
}

void Qmpelorin2AudioProcessor::gatherStateContents (StateContents& contents)
{
    // Under stateLock (the data objects' snapshot trees).
    contents.values.resize ((size_t) numParams);

    for (int i = 0; i < numParams; ++i)
        getValueFromValueTree (contents.values[(size_t) i], i);

    for (int t = 0; t < QmPelo2_StateFormat::numSnapshotTrees; ++t)
    {
        auto& owner = getSnapshotTreeOwner (t);
        owner.updateSnapVt();
        contents.snapshotTrees[(size_t) t] = owner.snapshotTree;
    }

    for (int u = 0; u < QmPelo2_StateFormat::numEnvelopes; ++u)
    {
        contents.envelopeTrees[(size_t) u] = mpeData[(size_t) u].getPointTreeCopy();
        contents.envelopeTables[(size_t) u] = mpeData[(size_t) u].getMpEnvTabelStateAsString();
    }

    veloData.getTabelStateAsString (contents.veloTable);

    const bool messageThread = hasMessageThreadAccess();
    std::shared_ptr<const LoadedTrees> loaded;
    EditorTrees trees;
    {
        const juce::ScopedLock cl (saveCopiesLock);
        loaded = loadedTrees;

        if (! messageThread)
        {
            contents.ccMap = saveCopies.ccMap;
            trees = saveCopies;
        }
    }

    if (messageThread)
    {
        // Nothing else writes these trees meanwhile; they are only read.
        contents.ccMap = ccParamMap;
        trees = { presetNameValue.toString(), uiStateTree, midiFxTree, veloCurveTree, scaleTree, scale2Tree };
    }

    // A load the message thread has not installed yet is the state already.
    if (loaded != nullptr)
    {
        trees = *loaded;

        for (int u = 0; u < QmPelo2_StateFormat::numEnvelopes; ++u)
            if (loaded->envelopes[(size_t) u].isValid())
                contents.envelopeTrees[(size_t) u] = loaded->envelopes[(size_t) u];
    }

    contents.presetName = trees.presetName;
    contents.uiState = trees.uiState;
    contents.midiFx = trees.midiFx;
    contents.veloCurve = trees.veloCurve;
    contents.scale = trees.scale;
    contents.scale2 = trees.scale2;
}

void Qmpelorin2AudioProcessor::refreshSaveCopies()
{
    jassert (hasMessageThreadAccess());

    const bool treesChanged = auxTreesChanged.exchange (false);
    const auto name = presetNameValue.toString();

    if (! treesChanged && name == saveCopies.presetName && ccParamMap == saveCopies.ccMap)
        return;

    // The copies are new trees that nobody changes afterwards, so a saving thread may keep
    // reading one after the next refresh has replaced it.
    SaveCopies fresh = saveCopies;
    fresh.presetName = name;
    fresh.ccMap = ccParamMap;

    if (treesChanged)
    {
        fresh.uiState = uiStateTree.createCopy();
        fresh.midiFx = midiFxTree.createCopy();
        fresh.veloCurve = veloCurveTree.createCopy();
        fresh.scale = scaleTree.createCopy();
        fresh.scale2 = scale2Tree.createCopy();
    }

    const juce::ScopedLock cl (saveCopiesLock);
    std::swap (saveCopies, fresh);
}

bool Qmpelorin2AudioProcessor::loadStateFromXML (juce::XmlElement* state)
{
    if (state == nullptr)
        return false;

    auto contents = std::make_unique<StateContents>();

    if (! stateFormat.read (*state, *contents))
        return false;

    applyState (*contents);
    return true;
}

bool Qmpelorin2AudioProcessor::isLoadingOnThisThread() const noexcept
{
    return stateLoadingFlag.load() && stateLoadingThread.load() == juce::Thread::getCurrentThreadId();
}

void Qmpelorin2AudioProcessor::applyState (const StateContents& s)
{
    {
        const juce::ScopedLock sl (stateLock);
        const juce::ScopedLock rl (snapshotLock);
        writeLoadedState (s);
    }

    if (hasMessageThreadAccess())
        installLoadedTrees();
}

void Qmpelorin2AudioProcessor::writeLoadedState (const StateContents& s)
{
    // Any thread but the audio thread, under stateLock and snapshotLock. Nothing here waits
    // for the message thread.
    const bool startup = startupLoadFlag.load();
    stateLoadingThread = juce::Thread::getCurrentThreadId();
    stateLoadingFlag = true;

    auto trees = std::make_shared<LoadedTrees>();
    takeEditorTreesForLoad (*trees);
    trees->presetName = s.presetName;

    const bool rackLocked = isRackLocked (trees->midiFx);

    // The snapshot first, so the per-snapshot values that follow land in its units.
    setValueFromAnyThread (QmParamIndex::snapshot_snap, s.values[(size_t) QmParamIndex::snapshot_snap]);

    float triggerLock = 0.0f;
    std::array<float, std::size (lockedTriggerParams)> triggerSetup {};
    getValueFromValueTree (triggerLock, QmParamIndex::miditrig_lock);
    for (size_t k = 0; k < triggerSetup.size(); ++k)
        getValueFromValueTree (triggerSetup[k], lockedTriggerParams[k]);

    for (int i = 0; i < numParams; ++i)
    {
        if (! startup && (isKeptByEveryPresetLoad (i) || (rackLocked && isEffectParameter (i))))
            continue;

        setValueFromAnyThread (i, s.values[(size_t) i]);
    }

    const auto& treeTypes = QmPelo2_StateFormat::getSnapshotTreeTypes();
    const int snapshot = currentSnapshotIndex.load();

    for (int t = 0; t < QmPelo2_StateFormat::numSnapshotTrees; ++t)
    {
        const auto& tree = s.snapshotTrees[(size_t) t];

        if (tree.isValid() && tree.hasType (treeTypes[(size_t) t]))
            getSnapshotTreeOwner (t).loadSnapshotStateFromVt (tree);
    }

    // The routing leaves the "Acid" units to their tree; without one they take the loaded
    // parameters like every other mode, so the knobs and the engine agree.
    if (! s.snapshotTrees[1].isValid())
    {
        const auto& positions = modeRecallIndex[0];

        for (int p = 0; p < (int) positions.size(); ++p)
            if (positions[(size_t) p] >= 0)
                routeToMode (0, p, s.values[(size_t) positions[(size_t) p]], snapshot);
    }

    applyPitchShiftToAllSnapshots();

    if (startup || ! rackLocked)
        restoreEffectData (s, *trees);

    restoreUiState (s, startup, *trees);

    for (int u = 0; u < QmPelo2_StateFormat::numEnvelopes; ++u)
    {
        if (s.envelopeTrees[(size_t) u].isValid())
            trees->envelopes[(size_t) u] = s.envelopeTrees[(size_t) u];

        mpeData[(size_t) u].setMpEnvTableStateFromString (s.envelopeTables[(size_t) u]);
    }

    if (! startup && triggerLock > 0.5f)
        for (size_t k = 0; k < triggerSetup.size(); ++k)
            setValueFromAnyThread (lockedTriggerParams[k], triggerSetup[k]);

    {
        const juce::ScopedLock cl (saveCopiesLock);
        loadedTrees = std::move (trees);
    }

    // Recalls asked for before now would publish stored units over the values just loaded.
    loadStamp = ++writeClock;

    startupLoadFlag = false;
    stateLoadingFlag = false;
    stateLoadingThread = nullptr;

    startTimer (engineResetTimer, engineResetDelayMs);
    startTimer (clearUndoTimer, clearUndoDelayMs);
}

void Qmpelorin2AudioProcessor::takeEditorTreesForLoad (LoadedTrees& trees)
{
    // What the load starts from: a load still waiting for the message thread, else the live
    // trees (message thread) or their copies. Deep copies: the load changes them.
    const auto take = [&trees] (const EditorTrees& from)
    {
        trees.presetName = from.presetName;
        trees.uiState = from.uiState.createCopy();
        trees.midiFx = from.midiFx.createCopy();
        trees.veloCurve = from.veloCurve.createCopy();
        trees.scale = from.scale.createCopy();
        trees.scale2 = from.scale2.createCopy();
    };

    const juce::ScopedLock cl (saveCopiesLock);

    if (loadedTrees != nullptr)
    {
        take (*loadedTrees);
        trees.envelopes = loadedTrees->envelopes;
    }
    else if (hasMessageThreadAccess())
    {
        take ({ presetNameValue.toString(), uiStateTree, midiFxTree, veloCurveTree, scaleTree, scale2Tree });
    }
    else
    {
        take (saveCopies);
    }
}

void Qmpelorin2AudioProcessor::restoreEffectData (const StateContents& s, LoadedTrees& trees)
{
    if (s.midiFx.isValid())
    {
        // The lock belongs to this instance, not to the state.
        trees.midiFx.setProperty ("midifx_order", s.midiFx.getProperty ("midifx_order", defaultRackOrder), nullptr);
        trees.midiFx.setProperty ("viewposfactorx", s.midiFx.getProperty ("viewposfactorx", 0.0), nullptr);
        trees.midiFx.setProperty ("midifx_scalelabel", s.midiFx.getProperty ("midifx_scalelabel", "Scale"), nullptr);
    }

    if (s.veloCurve.isValid())
    {
        trees.veloCurve.copyPropertiesAndChildrenFrom (s.veloCurve, nullptr);
        veloData.setTableStateFromString (s.veloTable);
    }

    if (s.scale.isValid())
    {
        trees.scale.copyPropertiesAndChildrenFrom (s.scale, nullptr);

        // An empty map stands for the plain scale: keeping the previous one would play a
        // scale the state does not hold. (The cleaning on reading left no other unusable map.)
        auto map = trees.scale.getProperty ("scale_map").toString();

        if (map.isEmpty())
            map = MidiFxScaleData::defaultScaleString;

        scaleData.setNewScaleWithString (map);
    }

    // The key table follows the tree when the message thread installs it.
    if (s.scale2.isValid())
        trees.scale2.copyPropertiesAndChildrenFrom (s.scale2, nullptr);
}

void Qmpelorin2AudioProcessor::restoreUiState (const StateContents& s, bool startup, LoadedTrees& trees)
{
    auto& ui = trees.uiState;
    const auto bottomPanel = ui.getProperty ("bottompanel", 1);
    const auto recPanelFulMin = ui.getProperty ("recpanel_fulmin", 0);

    if (s.uiState.isValid())
        ui.copyPropertiesAndChildrenFrom (s.uiState, nullptr);

    ui.setProperty ("bottompanel", bottomPanel, nullptr);

    if (startup)
        midiThruOn = ui.getProperty ("midithru", 0).toString().getIntValue() > 0;
    else
        ui.setProperty ("recpanel_fulmin", recPanelFulMin, nullptr);

    // The thru button shows the property and the engine follows the switch: they must agree.
    ui.setProperty ("midithru", midiThruOn.load() ? 1 : 0, nullptr);
}

void Qmpelorin2AudioProcessor::installLoadedTrees()
{
    jassert (hasMessageThreadAccess());

    {
        const juce::ScopedLock cl (saveCopiesLock);

        if (loadedTrees == nullptr)
            return;
    }

    // No load writes parameters meanwhile: the state tree's catching up below would push a
    // value it read back over a newer one.
    const juce::ScopedLock sl (stateLock);

    std::shared_ptr<const LoadedTrees> trees;
    {
        const juce::ScopedLock cl (saveCopiesLock);
        trees = loadedTrees;
    }

    if (trees == nullptr)
        return;

    // Trees the load left as they were are not touched: their listeners rebuild panels.
    const auto install = [] (juce::ValueTree& live, const juce::ValueTree& loaded)
    {
        if (loaded.isEquivalentTo (live))
            return false;

        live.copyPropertiesAndChildrenFrom (loaded, nullptr);
        return true;
    };

    presetNameValue = trees->presetName;

    // The lock belongs to this instance; the load set the other three.
    for (const char* name : { "midifx_order", "viewposfactorx", "midifx_scalelabel" })
        if (trees->midiFx.hasProperty (name))
            midiFxTree.setProperty (name, trees->midiFx.getProperty (name), nullptr);

    midiFxOrderValue = midiFxTree.getProperty ("midifx_order").toString();

    install (veloCurveTree, trees->veloCurve);
    install (scaleTree, trees->scale);

    if (install (scale2Tree, trees->scale2))
        scale2Data.type1KeyStatesChanged();

    install (uiStateTree, trees->uiState);

    for (int u = 0; u < QmPelo2_StateFormat::numEnvelopes; ++u)
        if (trees->envelopes[(size_t) u].isValid())
            mpeData[(size_t) u].loadPointTreeFrom (trees->envelopes[(size_t) u]);

    // The load wrote the parameters themselves; their state tree follows here, outside the
    // history, and nothing before the load can be undone onto the loaded state.
    syncAllTreeValues();
    undoManager.clearUndoHistory();

    if (auto* editor = getActiveEditor())
        editor->postCommandMessage (editorCommandPresetChanged);

    // Fresh copies before the load's share goes, so a save off this thread finds one of them.
    refreshSaveCopies();

    const juce::ScopedLock cl (saveCopiesLock);

    if (loadedTrees == trees)
        loadedTrees.reset();
}
