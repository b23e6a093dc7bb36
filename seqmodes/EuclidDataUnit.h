#pragma once

#include "core/ModulatedControl.h"

#include "core/QmUnitStateReader.h"
#include "core/QmUnitStateWriter.h"

#include <juce_data_structures/juce_data_structures.h>

#include <array>
#include <atomic>

// One snapshot of the "Euclid" mode: four tracks, each a Euclidean rhythm (steps, pulses,
// rotation) with its own pitch, velocity, gate and pitch options.
//
// Writers: parameter listener, state load, snapshot copy (message thread, or the host's
// thread for automation). Reader: the Euclid engine on the audio thread, field by field.
class EuclidDataUnit
{
public:
    static constexpr int numTracks = 4;

    // The modulatable controls of a track, in identifier order.
    enum Control
    {
        steps = 0,      // pattern length minus 1, 0..15
        pulses,         // pulse count minus 1, 0..15
        rotation,       // 0..15
        pitch,          // MIDI note, 0..127
        velocity,       // 0..1, used while velocity is per track
        gate,           // 0..1, used while gate is per track
        accent,         // 0..15, stored and saved only
        pitchShift,     // -60..60, relative tracks' offset from track 1
        numControls
    };

    struct Track
    {
        std::atomic<bool> onOff { true };
        std::atomic<float> pitchModRange { 0.0f };    // 0..4: pitch modulation reaches value + 1 octaves
        std::atomic<bool> relativeMode { false };
        std::array<ModulatedControl, numControls> controls;

        ModulatedControl& operator[] (Control c) noexcept             { return controls[(size_t) c]; }
        const ModulatedControl& operator[] (Control c) const noexcept { return controls[(size_t) c]; }
    };

    struct ControlInfo
    {
        const char* suffix;
        float minValue;
        float maxValue;
    };

    static constexpr float maxPitchModRange = 4.0f;

    EuclidDataUnit() noexcept;

    // Every field of every track back to its init value.
    void init() noexcept;

    // Recomputes every control's modActive from its slots.
    void updateAllModActive() noexcept;

    // 43 tree properties per track, track 1 first; removes nothing.
    void getStateForVt (juce::ValueTree& tree) const { QmUnitStateWriter::writeInto (*this, tree); }
    void writeState (QmUnitStateWriter& out) const;

    // Loads from a stored tree (outside input): values clamped to their ranges, non-finite
    // numbers read as missing, modulation-active flags recomputed from the loaded slots.
    void loadStateFromVt (const juce::ValueTree& tree) { readState (QmUnitStateReader (tree)); }
    void readState (const QmUnitStateReader& tree);

    // Field by field; flags travel with their slots. The snapshot index stays.
    void copyFrom (const EuclidDataUnit& other) noexcept;

    // Init value of a control of a track (0..3); the per-track defaults of steps, pulses,
    // rotation and pitch, the shared ones of the rest.
    static float initValue (int track, Control c) noexcept;
    static const ControlInfo& getControlInfo (Control c) noexcept;

    int snapshotIndex = 0;     // set once by the data object
    std::array<Track, numTracks> tracks;

    EuclidDataUnit (const EuclidDataUnit&) = delete;
    EuclidDataUnit& operator= (const EuclidDataUnit&) = delete;
};
