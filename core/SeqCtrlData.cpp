#include "core/SeqCtrlData.h"

#include <cmath>

SeqCtrlData::SeqCtrlData()
    : QmSeqDataBase ("SeqCtrl_Snapshot")
{
    init();
    buildDefaultTree();
}

void SeqCtrlData::createParamMap()
{
    paramIds.clearQuick();
    int position = 0;

    const auto addSingle = [&] (const char* id, Target target)
    {
        paramIds.add (id);
        entries[(size_t) position++] = { target, 0, 0 };
    };

    const auto addControl = [&] (int control)
    {
        const juce::String id (SeqCtrlDataUnit::getControlInfo (control).id);
        const char* suffixes[] = { "", "_modsrc1", "_modsrc2", "_moddep1", "_moddep2" };

        for (int part = 0; part < 5; ++part)
        {
            paramIds.add (id + suffixes[part]);
            entries[(size_t) position++] = { Target::control, control, part };
        }
    };

    // The controls in unit order up to the Dark knob range, then the rest as the
    // catalogue interleaves them.
    for (int control = 0; control <= 12; ++control)
        addControl (control);

    addSingle ("seqctrl_velo_globalstep", Target::veloGlobalStep);
    addSingle ("seqctrl_gate_globalstep", Target::gateGlobalStep);
    addControl (13);    // seq_reset
    addSingle ("seq_mode", Target::seqMode);
    addSingle ("seq_clock", Target::clock);
    addSingle ("seq_clktype", Target::clockType);
    addSingle ("snapshot_snap", Target::snapshot);
    addControl (14);    // seq_pshift
    addSingle ("seq_clkstrthostsync", Target::hostStartSync);
    addSingle ("seq_midich", Target::midiChannel);
    addSingle ("seq_restart", Target::restart);
    addSingle ("seq_resync", Target::resync);
    addSingle ("step16_revskip", Target::revSkip);

    jassert (position == numParams);
}

bool SeqCtrlData::isContain (const juce::String& id, double value, int snapshotIndex)
{
    const int position = findParam (id);

    if (position < 0)
        return false;

    setParamValAt (position, value, snapshotIndex);
    return true;
}

void SeqCtrlData::setParamVal (const juce::String& id, double value, int snapshotIndex)
{
    const int position = findParam (id);

    if (position >= 0)
        setParamValAt (position, value, snapshotIndex);
}

void SeqCtrlData::setParamValAt (int position, double value, int snapshotIndex) noexcept
{
    if (position < 0 || position >= numParams || ! std::isfinite (value))
        return;

    const auto& e = entries[(size_t) position];
    const bool unitTarget = e.target == Target::control || e.target == Target::veloGlobalStep
                         || e.target == Target::gateGlobalStep || e.target == Target::revSkip;

    // A unit write with no such snapshot would land in the wrong unit: drop it.
    if (unitTarget && (snapshotIndex < 0 || snapshotIndex >= numSnapshots))
        return;

    // Indices the engines use to address tables are kept in range whatever arrives.
    const auto whole = [value] (int lo, int hi) { return (int) juce::jlimit ((double) lo, (double) hi, std::trunc (value)); };

    switch (e.target)
    {
        case Target::control:
        {
            auto& c = units[(size_t) snapshotIndex].getControl (e.control);

            if (e.part == 0)
                c.value.store ((float) value);
            else if (e.part <= 2)
                c.setSource (e.part, whole (0, ModulatedControl::maxSource));
            else
                c.setDepth (e.part - 2, (float) value);
            break;
        }

        case Target::veloGlobalStep: units[(size_t) snapshotIndex].veloGlobalStep.store (value > 0.5); break;
        case Target::gateGlobalStep: units[(size_t) snapshotIndex].gateGlobalStep.store (value > 0.5); break;
        case Target::revSkip:        units[(size_t) snapshotIndex].revSkip.store (whole (0, SeqCtrlDataUnit::revSkipMax)); break;

        case Target::seqMode:   seqMode.store (whole (0, numModes - 1));            globalChanged.store (true); break;
        case Target::clock:     clock.store (whole (0, numClockDivisions - 1));     globalChanged.store (true); break;
        case Target::clockType: clockType.store (whole (0, numClockTypes - 1));     globalChanged.store (true); break;
        case Target::snapshot:  snapshot.store (whole (0, numSnapshots - 1));       globalChanged.store (true); break;

        case Target::hostStartSync: hostStartSync.store (value > 0.5); break;
        case Target::midiChannel:   midiChannel.store ((int) juce::jlimit (1.0, 16.0, std::trunc (value + 1.0))); break;

        // Only a raise is stored: the main engine clears the request when it acts on it.
        case Target::restart: if (value > 0.5) restartRequest.store (true); break;
        case Target::resync:  if (value > 0.5) resyncRequest.store (true); break;
    }
}

void SeqCtrlData::updateModActiveStates (int kind, int snapshotIndex)
{
    if (snapshotIndex < 0 || snapshotIndex >= numSnapshots)
        return;

    if (auto* c = units[(size_t) snapshotIndex].getControlForKind (kind))
        c->updateModActive();
}

void SeqCtrlData::init()
{
    for (auto& u : units)
        u.init();
}

SeqCtrlDataUnit& SeqCtrlData::getUnit (int snapshotIndex) noexcept
{
    return units[(size_t) juce::jlimit (0, numSnapshots - 1, snapshotIndex)];
}

const SeqCtrlDataUnit& SeqCtrlData::getUnit (int snapshotIndex) const noexcept
{
    return units[(size_t) juce::jlimit (0, numSnapshots - 1, snapshotIndex)];
}

void SeqCtrlData::writeUnitState (int unitIndex, QmUnitStateWriter& state) const
{
    getUnit (unitIndex).writeState (state);
}

void SeqCtrlData::readUnitState (int unitIndex, const QmUnitStateReader& state, bool isDefaultState)
{
    auto& unit = getUnit (unitIndex);

    // A unit without a child was at its init values when saved, but states from before the
    // reverse-skip mode was saved per snapshot carry it only in the parameter, which the
    // load has already put into the current snapshot's unit: keep that one.
    const bool keepRevSkip = isDefaultState && unitIndex == snapshot.load();
    const int previousRevSkip = unit.revSkip.load();

    unit.readState (state);

    if (keepRevSkip)
        unit.revSkip.store (previousRevSkip);
}
