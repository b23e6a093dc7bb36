#pragma once

#include "core/QmUnitStateReader.h"
#include "core/QmUnitStateWriter.h"

#include <juce_data_structures/juce_data_structures.h>

#include <array>
#include <atomic>

// The note rows that the "M5816" and "Step16" units share: sixteen steps of pitch (two
// modulation slots), octave, velocity and gate (one slot each), with a modulation-active
// flag per row and step derived from its slots.
//
// Both modes list the rows' 224 parameter identifiers first, in the order of the
// positions below, and the rows' tree keys differ only by the mode's prefix.
//
// Writers: the parameter listener (message thread, or the host's thread for automation),
// state load and snapshot copy. Reader: the audio thread. Every field is its own atomic.
class NoteRowsDataUnit
{
public:
    static constexpr int numSteps = 16;
    static constexpr int maxSource = 12;
    static constexpr float initVelocity = 0.63f;
    static constexpr float initGate = 0.5f;

    // Modulation-active kinds.
    enum Kind { kindPitch = 0, kindOctave = 1, kindVelocity = 2, kindGate = 3 };

    // First identifier position of each group of the rows.
    static constexpr int pitchPos = 0;
    static constexpr int pitchSrcPos = 16;
    static constexpr int pitchDepPos = 48;
    static constexpr int octPos = 80;
    static constexpr int octSrcPos = 96;
    static constexpr int octDepPos = 112;
    static constexpr int veloPos = 128;
    static constexpr int veloSrcPos = 144;
    static constexpr int veloDepPos = 160;
    static constexpr int gatePos = 176;
    static constexpr int gateSrcPos = 192;
    static constexpr int gateDepPos = 208;
    static constexpr int numRowParams = 224;

    // The rows' tree keys of one step.
    struct StepKeys
    {
        juce::Identifier pitch, pitchActive, oct, octActive, velo, veloActive, gate, gateActive;
        juce::Identifier pitchSrc[2], pitchDep[2], octSrc, octDep, veloSrc, veloDep, gateSrc, gateDep;

        // Keys of step `step` (0..15) under a mode's prefix ("m5816_").
        static StepKeys forStep (const juce::String& prefix, int step);
    };

    // Appends the rows' identifiers under a mode's prefix, in position order.
    static void addParamIds (juce::StringArray& ids, const juce::String& prefix);

    // Recomputes one modulation-active flag of a step from its slots.
    void updateModActive (int kind, int step) noexcept;

    // Stores a finite value at row position `position` (0..223); sources are truncated and
    // kept within 0..12, and a slot change refreshes its step's flag.
    void setRowParam (int position, float value) noexcept;

    // The value at row position `position` (0..223).
    double getRowParam (int position) const noexcept;

    std::array<std::atomic<float>, numSteps> pitch;
    std::array<std::atomic<float>, 2 * numSteps> pitchModDepth;
    std::array<std::atomic<int>, 2 * numSteps> pitchModSource;
    std::array<std::atomic<bool>, numSteps> pitchModActive;

    std::array<std::atomic<float>, numSteps> oct;
    std::array<std::atomic<float>, numSteps> octModDepth;
    std::array<std::atomic<int>, numSteps> octModSource;
    std::array<std::atomic<bool>, numSteps> octModActive;

    std::array<std::atomic<float>, numSteps> velo;
    std::array<std::atomic<float>, numSteps> veloModDepth;
    std::array<std::atomic<int>, numSteps> veloModSource;
    std::array<std::atomic<bool>, numSteps> veloModActive;

    std::array<std::atomic<float>, numSteps> gate;
    std::array<std::atomic<float>, numSteps> gateModDepth;
    std::array<std::atomic<int>, numSteps> gateModSource;
    std::array<std::atomic<bool>, numSteps> gateModActive;

protected:
    NoteRowsDataUnit() = default;
    ~NoteRowsDataUnit() = default;

    NoteRowsDataUnit (const NoteRowsDataUnit&) = delete;
    NoteRowsDataUnit& operator= (const NoteRowsDataUnit&) = delete;

    void initRows() noexcept;

    // The mode units interleave their own keys with these two groups, step by step.
    // Values and flags of step i.
    void writeRowValues (QmUnitStateWriter& out, const StepKeys& keys, size_t i) const;
    // Sources and depths of step i.
    void writeRowSlots (QmUnitStateWriter& out, const StepKeys& keys, size_t i) const;

    // Loads step i's rows from a stored tree (outside input): numbers that are missing or
    // not finite take the init value, values are clamped to their parameter ranges, and the
    // flags are recomputed from the loaded slots.
    void readRows (const QmUnitStateReader& tree, const StepKeys& keys, size_t i);

    void copyRowsFrom (const NoteRowsDataUnit& other) noexcept;

    // Field by field, each by one atomic store.
    template <typename Array>
    static void copyAtomics (Array& dst, const Array& src) noexcept
    {
        for (size_t i = 0; i < dst.size(); ++i)
            dst[i].store (src[i].load());
    }
};
