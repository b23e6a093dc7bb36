#include "seqmodes/EuclidSeqData.h"

#include "core/dsp/QmSafeNumber.h"

#include <cmath>

EuclidSeqData::EuclidSeqData()
    : QmUnitSeqData ("Euclid_Snapshot")
{
    init();
    raiseAllPatternRebuilds();
    buildDefaultTree();
}

void EuclidSeqData::createParamMap()
{
    paramIds.clearQuick();

    for (int t = 1; t <= numTracks; ++t)
    {
        const auto stem = "euclid_trk" + juce::String (t);
        paramIds.add (stem + "_onoff");
        paramIds.add (stem + "_pmodrng");
        paramIds.add (stem + "_prelmode");

        for (int c = 0; c < EuclidDataUnit::numControls; ++c)
        {
            const auto id = stem + EuclidDataUnit::getControlInfo ((EuclidDataUnit::Control) c).suffix;
            paramIds.add (id);
            paramIds.add (id + "_modsrc1");
            paramIds.add (id + "_modsrc2");
            paramIds.add (id + "_moddep1");
            paramIds.add (id + "_moddep2");
        }

        paramIds.add (stem + "_prob");
    }

    jassert (paramIds.size() == numParams);
}

void EuclidSeqData::setParamValAt (int position, float value, int snapshot) noexcept
{
    if (position < 0 || position >= numParams || snapshot < 0 || snapshot >= numSnapshots
        || ! std::isfinite (value))
        return;

    const int t = position / paramsPerTrack;
    const int local = position % paramsPerTrack;
    auto& track = units[(size_t) snapshot].tracks[(size_t) t];

    switch (local)
    {
        case 0:              track.onOff.store (value > 0.5f); return;
        case 1:              track.pitchModRange.store (value); return;
        case 2:              track.relativeMode.store (value != 0.0f); return;
        case probLocalIndex: return;
        default:             break;
    }

    const int c = (local - 3) / 5;
    const int part = (local - 3) % 5;
    auto& control = track.controls[(size_t) c];

    if (part == 0)
        control.value.store (value);
    else if (part <= 2)
        control.setSource (part, qm::qmdsp::truncWithin (value, 0, ModulatedControl::maxSource));
    else
        control.setDepth (part - 2, value);

    if (c == EuclidDataUnit::steps || c == EuclidDataUnit::pulses)
        raisePatternRebuild (t);
}

void EuclidSeqData::updateModActiveStates (int track, int kind, int snapshot)
{
    if (track < 0 || track >= numTracks || kind < 0 || kind >= EuclidDataUnit::numControls
        || snapshot < 0 || snapshot >= numSnapshots)
        return;

    units[(size_t) snapshot].tracks[(size_t) track].controls[(size_t) kind].updateModActive();
}

bool EuclidSeqData::getParamValueAt (int position, int snapshot, float& value) const noexcept
{
    if (position < 0 || position >= numParams)
        return false;

    const int t = position / paramsPerTrack;
    const int local = position % paramsPerTrack;
    const auto& track = getUnit (snapshot).tracks[(size_t) t];

    switch (local)
    {
        case 0:              value = track.onOff.load() ? 1.0f : 0.0f; return true;
        case 1:              value = track.pitchModRange.load(); return true;
        case 2:              value = track.relativeMode.load() ? 1.0f : 0.0f; return true;
        case probLocalIndex: return false;
        default:             break;
    }

    const auto& control = track.controls[(size_t) ((local - 3) / 5)];

    switch ((local - 3) % 5)
    {
        case 0:  value = control.value.load(); break;
        case 1:  value = (float) control.modSrc1.load(); break;
        case 2:  value = (float) control.modSrc2.load(); break;
        case 3:  value = control.modDep1.load(); break;
        default: value = control.modDep2.load(); break;
    }

    return true;
}

void EuclidSeqData::copySnapshot (int src, int dst) noexcept
{
    if (src < 0 || src >= numSnapshots || dst < 0 || dst >= numSnapshots)
        return;

    copyUnit (src, dst);
    raiseAllPatternRebuilds();
}

void EuclidSeqData::raisePatternRebuild (int track) noexcept
{
    if (track >= 0 && track < numTracks)
        rebuildFlags[(size_t) track].store (true);
}

void EuclidSeqData::raiseAllPatternRebuilds() noexcept
{
    for (auto& f : rebuildFlags)
        f.store (true);
}

bool EuclidSeqData::takePatternRebuild (int track) noexcept
{
    return track >= 0 && track < numTracks && rebuildFlags[(size_t) track].exchange (false);
}

bool EuclidSeqData::isPatternRebuildPending (int track) const noexcept
{
    return track >= 0 && track < numTracks && rebuildFlags[(size_t) track].load();
}

void EuclidSeqData::setTrkPatterns (const EuclidPatternSet& patterns, const std::array<int, numTracks>& rotations) noexcept
{
    auto& slot = publishedPatterns.writerSlot();

    for (size_t t = 0; t < slot.size(); ++t)
        slot[t] = patterns[t].rotatedRight (rotations[t]);

    publishedPatterns.publish();
}

bool EuclidSeqData::hasNewPatterns() const noexcept
{
    return publishedPatterns.hasNew();
}

const EuclidPatternSet& EuclidSeqData::acquirePublishedPatterns() noexcept
{
    return publishedPatterns.takeNewest();
}
