#include "plugin/PluginProcessor.h"

#include "params/QmParamIndex.h"

#include <cmath>

// Parameter routing: every parameter write reaches the data object that owns it, and a
// mode or snapshot change recalls the stored values into the parameters.

namespace
{
using Proc = Qmpelorin2AudioProcessor;

// A stepped parameter value as an index; non-finite values give 0.
int toIndex (float value, int count)
{
    return std::isfinite (value) ? juce::jlimit (0, count - 1, (int) value) : 0;
}

bool onMessageThread()
{
    return juce::MessageManager::existsAndIsCurrentThread();
}

bool validSnapshot (int s)
{
    return s >= 0 && s < Proc::numSnapshots;
}
} // namespace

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
    // Built once per process, thread-safely, from the first instance's data objects: their
    // identifier lists come from the catalogue alone, so every instance's would be the same.
    static const RouteTable table = makeRouteTable();
    routeTable = &table;

    seqCtrlPublished = table.seqCtrlPublished;
    modeRecallIndex = table.modeRecallIndex;
}

Qmpelorin2AudioProcessor::RouteTable Qmpelorin2AudioProcessor::makeRouteTable()
{
    RouteTable table;
    auto& routes = table.byId;
    routes.reserve ((size_t) numParams * 2);

    const auto add = [&routes] (const juce::StringArray& ids, Target target, int unit)
    {
        for (int i = 0; i < ids.size(); ++i)
            routes.emplace (ids[i], Route { target, unit, SeqCtrlRole::plain, i });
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

    table.byIndex.assign ((size_t) numParams, nullptr);

    for (int i = 0; i < numParams; ++i)
    {
        if (const auto route = routes.find (paramProfile.getParamID (i)); route != routes.end())
        {
            route->second.paramIndex = i;
            table.byIndex[(size_t) i] = &route->second;
        }
    }

    buildSeqCtrlPublishList (table);
    buildModeRecallLists (table);
    return table;
}

void Qmpelorin2AudioProcessor::buildSeqCtrlPublishList (RouteTable& table) const
{
    using Kind = PublishedValue::Kind;
    auto& published = table.seqCtrlPublished;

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

        published.push_back ({ indexOf (id), Kind::value, c });
        published.push_back ({ indexOf (id + "_modsrc1"), Kind::source1, c });
        published.push_back ({ indexOf (id + "_modsrc2"), Kind::source2, c });
        published.push_back ({ indexOf (id + "_moddep1"), Kind::depth1, c });
        published.push_back ({ indexOf (id + "_moddep2"), Kind::depth2, c });
    }

    published.push_back ({ QmParamIndex::seqctrl_velo_globalstep, Kind::veloGlobalStep, 0 });
    published.push_back ({ QmParamIndex::seqctrl_gate_globalstep, Kind::gateGlobalStep, 0 });
    published.push_back ({ QmParamIndex::step16_revskip, Kind::revSkip, 0 });
}

void Qmpelorin2AudioProcessor::buildModeRecallLists (RouteTable& table)
{
    // The route table already knows the catalogue index of every identifier an object
    // claims (-1 where the catalogue lacks it); only an unclaimed one needs a search.
    const auto& routes = table.byId;

    for (int m = 0; m < numModes; ++m)
    {
        const auto& ids = getModeData (m).paramIds;
        auto& list = table.modeRecallIndex[(size_t) m];
        list.assign ((size_t) ids.size(), -1);

        for (int p = 0; p < ids.size(); ++p)
        {
            const auto it = routes.find (ids[p]);
            list[(size_t) p] = it != routes.end() ? it->second.paramIndex : paramProfile.getParamIndexFromString (ids[p]);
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
    const auto& routes = routeTable->byId;
    const auto it = routes.find (id);
    handleParameterChange (it != routes.end() ? &it->second : nullptr, id, value);
}

void Qmpelorin2AudioProcessor::parameterValueChangedAt (int paramIndex, float value)
{
    const auto& routeByIndex = routeTable->byIndex;

    if ((size_t) paramIndex < routeByIndex.size())
        handleParameterChange (routeByIndex[(size_t) paramIndex], getParamIdAt (paramIndex), value);
}

void Qmpelorin2AudioProcessor::handleParameterChange (const Route* claimed, const juce::String& id, float value)
{
    // Only the load's own writes are routed as a load; others that meet one are ordinary.
    const bool loading = isLoadingOnThisThread();
    bool recall = false;
    WriteStamp stamp = 0;

    if (claimed != nullptr)
    {
        const auto& route = *claimed;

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
    else if (id == "rec_arm")
    {
        // The recorder follows the parameter, whoever sets it: the panel, a loaded state or
        // the host with the editor closed.
        recData.isArmed.store (value >= 0.5f);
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

        case Target::lfo:       lfoData[u].setParamValAtPosition (route.position, value); return false;
        case Target::probLfo:   probLfoData[u].setParamValAtPosition (route.position, value); return false;
        case Target::stepLfo:   stepLfoData[u].setParamValAtPosition (route.position, value); return false;
        case Target::mpe:       mpeData[u].setParamValAtPosition (route.position, value); return false;
        case Target::sah:       sahData[u].setParamValAtPosition (route.position, value); return false;
        case Target::macro:     macroData.setParamValAtPosition (route.position, value); return false;
        case Target::modGlobal: modGlobalData.setParamValAtPosition (route.position, value); return false;
        case Target::chainer:   snapChainerData.isContain (id, value); return false;
        case Target::trigger:   midiTrigData.isContain (id, value); return false;
        case Target::fx:        fxDataObjects.getUnchecked (route.unit)->setParamValAtPosition (route.position, value); return false;
    }

    return false;
}

Qmpelorin2AudioProcessor::WriteStamp Qmpelorin2AudioProcessor::stampWrite (int paramIndex) noexcept
{
    const auto stamp = ++writeClock;

    if ((size_t) paramIndex < lastWrite.size())
    {
        // What the write itself brought: a recall writing at the same moment may already have
        // set the parameter over it.
        lastWriteValue[(size_t) paramIndex].store (getAnnouncedPlainValue (paramIndex));
        lastWrite[(size_t) paramIndex].store (stamp);
    }

    return stamp;
}

bool Qmpelorin2AudioProcessor::isRecallsOwnWrite (const Route& route) const noexcept
{
    return publishingThread.load() == juce::Thread::getCurrentThreadId() && route.paramIndex == publishingIndex;
}

void Qmpelorin2AudioProcessor::parameterWrittenAgain (int paramIndex)
{
    const auto& routeByIndex = routeTable->byIndex;

    if ((size_t) paramIndex >= routeByIndex.size())
        return;

    const auto* route = routeByIndex[(size_t) paramIndex];

    if (route == nullptr || ! paramsReady.load() || isRecallsOwnWrite (*route))
        return;

    // It outlives a pending recall and reaches the selected snapshot.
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

    // Not restarted: under a host's steady automation the buttons still catch up.
    if (! isTimerRunning (undoButtonsTimer))
        startTimer (undoButtonsTimer, 100);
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

    // A change under way on another thread is newer than the stored value read: it stands and
    // routes itself.
    if (isChangeUnderWay (paramIndex))
        return;

    setValueToValueTreeWithoutUndo (paramIndex, readStored());

    // A write landed meanwhile: it stands, as it brought it (the recall's own write may have
    // set the parameter over it before it was routed).
    for (int round = 0; round < 3 && written.load() != publishingSeen; ++round)
    {
        publishingSeen = written.load();
        setValueToValueTreeWithoutUndo (paramIndex, lastWriteValue[(size_t) paramIndex].load());
    }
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

    // The selected snapshot now plays the copy: the parameters show it, as a selection
    // would, so a later edit or save cannot bring the old values back.
    if (src != dst && dst == currentSnapshotIndex.load())
        snapshotIsChanged();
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
