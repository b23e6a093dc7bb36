#pragma once

#include "seqmodes/AcidDataUnit.h"

#include "core/QmUnitSeqData.h"

#include <array>
#include <cstdint>

// Data object of the "Acid" mode (mode 0): twelve snapshot units, the mode's 416 parameter
// identifiers and the snapshot tree "Acid_Snapshot".
//
// Writers: the parameter listener (message thread, or the host's thread for automation),
// state load, "Initialize All" and the snapshot copy. Reader: the Acid engine, which loads
// the fields of the unit in use atomically on the audio thread.
class AcidSeqData : public QmUnitSeqData<AcidDataUnit>
{
public:
    static constexpr int numParams = 416;
    static constexpr int numSteps = AcidDataUnit::numSteps;

    // updateModActiveStates families
    enum Family
    {
        pitchFamily = 0,
        octaveFamily = 1,
        accentFamily = 2,
        slideFamily = 3,
        probabilityFamily = 4
    };

    AcidSeqData();

    void createParamMap() override;

    // Recomputes the flag of one step's field from its two slots. `firstSlot` (2 * step) is
    // accepted for the callers' sake: a field keeps its two slots together. Any other
    // family, step or snapshot does nothing.
    void updateModActiveStates (int family, int step, int firstSlot, int snapshot);

    // The given tree becomes this object's snapshot tree (a copy); an invalid tree leaves it
    // empty. Every unit then loads from its child, or from the defaults without one.
    void loadSnapshotStateFromVt (juce::ValueTree tree) override;

    // The stored value behind identifier position `position` (0..415) of unit `snapshot`,
    // as its parameter shows it: what a snapshot recall writes back into the parameters.
    float getParamValueAt (int position, int snapshot) const noexcept;

    bool getStoredValue (int position, int snapshot, float& value) const noexcept override;

private:
    enum class Kind : std::uint8_t { value, on, source, depth };

    struct Entry
    {
        Kind kind = Kind::value;
        std::uint8_t family = 0;    // Family; unused for the on switch
        std::uint8_t step = 0;      // 0..15
        std::uint8_t slot = 0;      // 1 or 2 for sources and depths
    };

    void setParamValAt (int position, float value, int snapshot) noexcept override;
    ModulatedControl* fieldFor (int family, int step, int snapshot) noexcept;
    const ModulatedControl* fieldFor (int family, int step, int snapshot) const noexcept;

    std::array<Entry, numParams> entries {};
};
