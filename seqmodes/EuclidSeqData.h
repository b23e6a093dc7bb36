#pragma once

#include "seqmodes/EuclidDataUnit.h"
#include "seqmodes/EuclidPattern.h"

#include "core/QmTripleBuffer.h"
#include "core/QmUnitSeqData.h"

#include <array>
#include <atomic>

// Data object of the "Euclid" mode (mode 5): twelve snapshot units of four tracks, the
// mode's 176 parameter identifiers and the snapshot tree "Euclid_Snapshot". init() raises
// no rebuild flag: the engine notices the new rhythms by itself.
//
// Two hand-offs of its own:
//  - pattern-rebuild flags, one per track: raised by the message thread (a steps or pulses
//    change, a snapshot copy), taken by the engine with an exchange;
//  - the published patterns, the four rhythms as played (rotation applied), written by
//    the engine on the audio thread and read by the editor on the message thread through
//    a triple buffer, so neither side ever waits for, locks against or allocates for the
//    other.
class EuclidSeqData : public QmUnitSeqData<EuclidDataUnit>
{
public:
    static constexpr int numTracks = EuclidDataUnit::numTracks;
    static constexpr int paramsPerTrack = 44;
    static constexpr int numParams = numTracks * paramsPerTrack;

    EuclidSeqData();

    void createParamMap() override;

    // Recomputes modActive of control `kind` (EuclidDataUnit::Control) of a track (0..3).
    void updateModActiveStates (int track, int kind, int snapshot);

    // The stored value behind identifier position `position` (0..175) of unit `snapshot`,
    // as its parameter shows it; false for the "_prob" positions, which store nothing.
    bool getParamValueAt (int position, int snapshot, float& value) const noexcept;

    bool getStoredValue (int position, int snapshot, float& value) const noexcept override
    {
        return getParamValueAt (position, snapshot, value);
    }

    // Snapshot copy: every stored field of unit `src` onto unit `dst`. The four patterns are
    // rebuilt even when src == dst, so a copy always leaves the engine on fresh rhythms.
    void copySnapshot (int src, int dst) noexcept override;

    // Pattern-rebuild flags. Any thread raises; the engine takes (true once per raise).
    void raisePatternRebuild (int track) noexcept;
    void raiseAllPatternRebuilds() noexcept;
    bool takePatternRebuild (int track) noexcept;
    bool isPatternRebuildPending (int track) const noexcept;

    // Audio thread, the only writer: publishes the engine's four unrotated patterns, each
    // rotated right by its rotation (remainder by the length; 0 or less leaves it as is).
    void setTrkPatterns (const EuclidPatternSet& patterns, const std::array<int, numTracks>& rotations) noexcept;

    // Message thread, the only reader: true when a set newer than the last one taken waits.
    bool hasNewPatterns() const noexcept;

    // Message thread, the only reader: takes the newest published set if there is one and
    // returns the reader's own slot, which the writer never touches; it stays valid and
    // unchanged until the next call. Empty patterns until the engine first publishes.
    const EuclidPatternSet& acquirePublishedPatterns() noexcept;

private:
    static constexpr int probLocalIndex = 43;

    // A track's "_prob" is claimed by isContain and stored nowhere.
    void setParamValAt (int position, float value, int snapshot) noexcept override;

    std::array<std::atomic<bool>, numTracks> rebuildFlags;

    // Writer: the audio thread (setTrkPatterns); reader: the message thread.
    QmTripleBuffer<EuclidPatternSet> publishedPatterns;
};
