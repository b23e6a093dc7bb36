/*
 * Fills, saves, loads and copies one snapshot of four tracks, driven by tables rather than code
 * per control. The Control enum is the common index: it selects a control's suffix and range in
 * controlTable, its tree identifiers in Keys and its place in each track's controls array, so
 * these have to keep the same order. initValue supplies the defaults for both init and readState,
 * so a missing property falls back to the value a fresh unit has. Modulation flags are not saved;
 * loading derives them from the slots.
 */
#include "seqmodes/EuclidDataUnit.h"

#include "core/QmSeqDataBase.h"

namespace
{
using Info = EuclidDataUnit::ControlInfo;

// Rows are looked up by Control value, so a row's place matters as much as its content. The
// suffixes become part of the saved property names: changing one makes existing trees read as if
// the property were missing.
constexpr std::array<Info, EuclidDataUnit::numControls> controlTable { {
    { "_steps",  0.0f,   15.0f },
    { "_pulse",  0.0f,   15.0f },
    { "_rot",    0.0f,   15.0f },
    { "_pitch",  0.0f,   127.0f },
    { "_velo",   0.0f,   1.0f },
    { "_gate",   0.0f,   1.0f },
    { "_acc",    0.0f,   15.0f },
    { "_pshift", -60.0f, 60.0f },
} };

// Per track: steps, pulses, rotation and pitch of the four default rhythms.
constexpr float trackDefaults[EuclidDataUnit::numTracks][4] {
    { 15.0f, 3.0f, 0.0f, 60.0f },
    { 7.0f,  1.0f, 2.0f, 64.0f },
    { 11.0f, 2.0f, 6.0f, 67.0f },
    { 7.0f,  5.0f, 0.0f, 71.0f },
};

// Shared by all four tracks, unlike the rows above. Those hold steps and pulses minus one: the
// first row means 16 steps with 4 pulses, the third 12 steps with 3 pulses.
constexpr float initVelocity = 0.63f;
constexpr float initGate = 0.5f;

struct TrackKeys
{
    juce::Identifier onOff, pitchModRange, relativeMode;
    std::array<juce::Identifier, EuclidDataUnit::numControls> value;
    // Indexed by control, then by slot counted from 0, while the names count from 1: src[gate][0]
    // of the second track is "euclid_trk2_gate_modsrc1".
    std::array<std::array<juce::Identifier, 2>, EuclidDataUnit::numControls> src, dep;
};

struct Keys
{
    std::array<TrackKeys, EuclidDataUnit::numTracks> tracks;

    Keys()
    {
        for (int t = 0; t < EuclidDataUnit::numTracks; ++t)
        {
            const auto stem = "euclid_trk" + juce::String (t + 1);
            auto& k = tracks[(size_t) t];
            k.onOff = stem + "_onoff";
            k.pitchModRange = stem + "_pmodrng";
            k.relativeMode = stem + "_prelmode";

            for (int c = 0; c < EuclidDataUnit::numControls; ++c)
            {
                const auto id = stem + controlTable[(size_t) c].suffix;
                k.value[(size_t) c] = id;

                for (int slot = 0; slot < 2; ++slot)
                {
                    k.src[(size_t) c][(size_t) slot] = id + "_modsrc" + juce::String (slot + 1);
                    k.dep[(size_t) c][(size_t) slot] = id + "_moddep" + juce::String (slot + 1);
                }
            }
        }
    }
};

// One table for all units, built on first use; the language guarantees that concurrent first calls
// construct it only once.
const Keys& keys()
{
    static const Keys k;
    return k;
}

// Tree order of the control values: the pitch shift comes first.
constexpr std::array<EuclidDataUnit::Control, EuclidDataUnit::numControls> valueOrder {
    EuclidDataUnit::pitchShift, EuclidDataUnit::steps, EuclidDataUnit::pulses, EuclidDataUnit::rotation,
    EuclidDataUnit::pitch, EuclidDataUnit::velocity, EuclidDataUnit::gate, EuclidDataUnit::accent,
};
} // namespace

EuclidDataUnit::EuclidDataUnit() noexcept
{
    init();
}

const EuclidDataUnit::ControlInfo& EuclidDataUnit::getControlInfo (Control c) noexcept
{
    // The enum's end marker numControls is 8 and would index past the table; the clamp turns it
    // into 7, the pitch shift row.
    return controlTable[(size_t) juce::jlimit (0, numControls - 1, (int) c)];
}

float EuclidDataUnit::initValue (int track, Control c) noexcept
{
    // A track outside 0..3 takes the nearest track's defaults, so 4 reads the last row.
    const int t = juce::jlimit (0, numTracks - 1, track);

    switch (c)
    {
        case steps:    return trackDefaults[t][0];
        case pulses:   return trackDefaults[t][1];
        case rotation: return trackDefaults[t][2];
        case pitch:    return trackDefaults[t][3];
        case velocity: return initVelocity;
        case gate:     return initGate;
        // Accent and pitch shift start at 0 on every track.
        case accent:
        case pitchShift:
        case numControls:
        default:       return 0.0f;
    }
}

void EuclidDataUnit::init() noexcept
{
    for (int t = 0; t < numTracks; ++t)
    {
        auto& track = tracks[(size_t) t];
        track.onOff.store (true);
        track.pitchModRange.store (0.0f);
        track.relativeMode.store (false);

        for (int c = 0; c < numControls; ++c)
            track.controls[(size_t) c].init (initValue (t, (Control) c));
    }
}

// For use after slots have been stored directly: the flag is a field of its own, and a plain store
// into a source or depth leaves it as it was.
void EuclidDataUnit::updateAllModActive() noexcept
{
    for (auto& track : tracks)
        for (auto& c : track.controls)
            c.updateModActive();
}

void EuclidDataUnit::writeState (QmUnitStateWriter& out) const
{
    const auto& allKeys = keys();

    for (int t = 0; t < numTracks; ++t)
    {
        const auto& k = allKeys.tracks[(size_t) t];
        const auto& track = tracks[(size_t) t];

        // Switches are written as the numbers 1 and 0, not as booleans.
        out.set (k.onOff, track.onOff.load() ? 1.0 : 0.0);
        out.set (k.pitchModRange, (double) track.pitchModRange.load());
        out.set (k.relativeMode, track.relativeMode.load() ? 1.0 : 0.0);

        // Only the order of the properties comes from valueOrder; the key and the value are both
        // picked by c, so they always belong together.
        for (auto c : valueOrder)
            out.set (k.value[(size_t) c], (double) track[c].value.load());

        // The slot loop is the outer one: slot 1 of all eight controls is written before slot 2 of
        // any. Per track that makes 3 + 8 + 2 * 8 * 2 = 43 properties.
        for (int slot = 0; slot < 2; ++slot)
        {
            for (int c = 0; c < numControls; ++c)
            {
                const auto& control = track.controls[(size_t) c];
                out.set (k.src[(size_t) c][(size_t) slot], (slot == 0 ? control.modSrc1 : control.modSrc2).load());
                out.set (k.dep[(size_t) c][(size_t) slot], (double) (slot == 0 ? control.modDep1 : control.modDep2).load());
            }
        }
    }
}

void EuclidDataUnit::readState (const QmUnitStateReader& tree)
{
    const auto& allKeys = keys();

    for (int t = 0; t < numTracks; ++t)
    {
        const auto& k = allKeys.tracks[(size_t) t];
        auto& track = tracks[(size_t) t];

        // Properties are found by name, so the order in which they were written does not matter
        // here. The defaults given for the switch, the range and the relative mode are the ones
        // init() sets.
        track.onOff.store (QmSeqDataBase::readFlag (tree, k.onOff, true));
        track.pitchModRange.store (QmSeqDataBase::readFloat (tree, k.pitchModRange, 0.0f, 0.0f, maxPitchModRange));
        track.relativeMode.store (QmSeqDataBase::readFlag (tree, k.relativeMode, false));

        for (int c = 0; c < numControls; ++c)
        {
            const auto& info = controlTable[(size_t) c];
            auto& control = track.controls[(size_t) c];

            // The default depends on the track: without "euclid_trk3_steps" the third track gets
            // 11, not a value common to all. The limits come from the control's table row, so a
            // stored pitch shift of 90 loads as 60.
            control.value.store (QmSeqDataBase::readFloat (tree, k.value[(size_t) c], initValue (t, (Control) c),
                                                           info.minValue, info.maxValue));
            control.modSrc1.store (QmSeqDataBase::readInt (tree, k.src[(size_t) c][0], 0, 0, ModulatedControl::maxSource));
            control.modSrc2.store (QmSeqDataBase::readInt (tree, k.src[(size_t) c][1], 0, 0, ModulatedControl::maxSource));
            control.modDep1.store (QmSeqDataBase::readFloat (tree, k.dep[(size_t) c][0], 0.0f, -1.0f, 1.0f));
            control.modDep2.store (QmSeqDataBase::readFloat (tree, k.dep[(size_t) c][1], 0.0f, -1.0f, 1.0f));
            // The tree holds no flags: derive them, or loaded modulation would stay silent.
            control.updateModActive();
        }
    }
}

void EuclidDataUnit::copyFrom (const EuclidDataUnit& other) noexcept
{
    // Copying a unit onto itself would change nothing, so it stops here.
    if (&other == this)
        return;

    // Each field is an atomic of its own, so a thread reading during the loop can find some tracks
    // already new and others still old.
    for (int t = 0; t < numTracks; ++t)
    {
        auto& dst = tracks[(size_t) t];
        const auto& src = other.tracks[(size_t) t];
        dst.onOff.store (src.onOff.load());
        dst.pitchModRange.store (src.pitchModRange.load());
        dst.relativeMode.store (src.relativeMode.load());

        for (size_t c = 0; c < dst.controls.size(); ++c)
            dst.controls[c].copyFrom (src.controls[c]);
    }
}
