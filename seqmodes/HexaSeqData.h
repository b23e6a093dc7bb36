#pragma once

#include "seqmodes/HexaDataUnit.h"

#include "core/QmUnitSeqData.h"

#include <array>
#include <cstdint>

// Data object of the "Hexa" mode (mode 4): twelve snapshot units, the mode's 101 parameter
// identifiers and the snapshot tree "Hexa_Snapshot".
//
// Writers: the parameter listener (message thread, or the host's thread for automation),
// state load, "Initialize All" and the snapshot copy. Reader: the Hexa engine, which loads
// the fields of the unit in use atomically on the audio thread.
class HexaSeqData : public QmUnitSeqData<HexaDataUnit>
{
public:
    static constexpr int numParams = 101;

    // updateModActiveStates families
    enum Family
    {
        pitchFamily = 0,
        stepActionFamily = 1,
        centerActionFamily = 2,
        octaveFamily = 3,
        trigFamily = 4,
        slurFamily = 5,
        accFamily = 6
    };

    HexaSeqData();

    void createParamMap() override;

    // Recomputes one control's modulation-active flag (and its family's summary) from its
    // slots. `firstSlot` is accepted for the callers' sake; a control keeps its two slots
    // together. Any other family, item or snapshot does nothing.
    void updateModActiveStates (int family, int item, int firstSlot, int snapshot);

    // The stored value behind identifier position `position` (0..100) of unit `snapshot`,
    // as its parameter shows it: what a snapshot recall writes back into the parameters.
    float getParamValueAt (int position, int snapshot) const noexcept;

    bool getStoredValue (int position, int snapshot, float& value) const noexcept override;

private:
    struct Entry
    {
        std::uint8_t family = 0;
        std::uint8_t item = 0;
        std::uint8_t part = 0;    // 0 value, 1 and 2 sources, 3 and 4 depths
    };

    // Fills the position table and, given a list, the identifiers in the same order.
    void buildTable (juce::StringArray* ids);
    void setParamValAt (int position, float value, int snapshot) noexcept override;
    const ModulatedControl* controlFor (const Entry& e, int snapshot) const noexcept;
    ModulatedControl* controlFor (const Entry& e, int snapshot) noexcept;

    std::array<Entry, numParams> entries {};
};
