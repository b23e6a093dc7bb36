#pragma once

#include "core/QmSeqDataBase.h"
#include "core/SeqCtrlDataUnit.h"

#include <array>
#include <atomic>
#include <cstdint>

// The sequencer controls that every mode shares (twelve units, one per snapshot) and the
// global sequencer settings (mode, snapshot, clock, channel, one-shot requests).
//
// Writers: the parameter listener (message thread, or the host's thread for automation),
// state load and snapshot copy. Readers: the audio thread (main engine, master clock, mode
// engines). The main engine also writes `snapshot` when a MIDI key selects one, and takes
// the one-shot flags with an exchange.
class SeqCtrlData : public QmSeqDataBase
{
public:
    static constexpr int numParams = 86;
    static constexpr int numModes = 6;
    static constexpr int numClockDivisions = 10;
    static constexpr int numClockTypes = 3;

    SeqCtrlData();

    void createParamMap() override;

    // Claims an identifier of the list and stores the value; false (nothing stored) otherwise.
    bool isContain (const juce::String& id, double value, int snapshot);
    void setParamVal (const juce::String& id, double value, int snapshot);

    // Recomputes modActive of the control of that kind in that unit; kinds 13, 14 and any
    // number outside 0 to 16 do nothing.
    void updateModActiveStates (int kind, int snapshot);

    void init() override;

    // The unit of a snapshot; the index is clamped to 0..11.
    SeqCtrlDataUnit& getUnit (int snapshotIndex) noexcept;
    const SeqCtrlDataUnit& getUnit (int snapshotIndex) const noexcept;

    // One-shot flags for the audio thread: true once per raise.
    bool takeGlobalChanged() noexcept   { return globalChanged.exchange (false); }
    bool takeRestartRequest() noexcept  { return restartRequest.exchange (false); }
    bool takeResyncRequest() noexcept   { return resyncRequest.exchange (false); }

    std::array<SeqCtrlDataUnit, numSnapshots> units;

    // Raised whenever the parameter path stores mode, snapshot, clock or clock type (not
    // when the main engine switches the snapshot); cleared by the master clock.
    std::atomic<bool> globalChanged { true };
    std::atomic<int> seqMode { 0 };
    std::atomic<int> snapshot { 0 };
    std::atomic<int> clock { 7 };
    std::atomic<int> clockType { 0 };
    std::atomic<bool> hostStartSync { false };
    std::atomic<int> midiChannel { 1 };        // 1 to 16
    std::atomic<bool> restartRequest { false };
    std::atomic<bool> resyncRequest { false };

protected:
    void writeUnitState (int unitIndex, QmUnitStateWriter& state) const override;
    void readUnitState (int unitIndex, const QmUnitStateReader& state, bool isDefaultState) override;

private:
    enum class Target : std::uint8_t
    {
        control, veloGlobalStep, gateGlobalStep, seqMode, clock, clockType, snapshot,
        hostStartSync, midiChannel, restart, resync, revSkip
    };

    struct Entry
    {
        Target target = Target::control;
        int control = 0;    // index into the unit's control table
        int part = 0;       // 0 value, 1 and 2 sources, 3 and 4 depths
    };

    void setParamValAt (int position, double value, int snapshotIndex) noexcept;

    std::array<Entry, numParams> entries {};
};
