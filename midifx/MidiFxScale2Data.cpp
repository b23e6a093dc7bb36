/*
 * Turns twelve key switches into a table that sends each pitch class to a nearby enabled key. A
 * reported key change starts a timer, whose callback reads the switches, builds the table and
 * publishes it with a flag. The audio side polls that flag and takes the table under the same
 * lock. Root and root shift bypass this path as plain atomics.
 */
#include "midifx/MidiFxScale2Data.h"

#include "midifx/MidiFxValue.h"

#include <algorithm>
#include <numeric>

MidiFxScale2Data::MidiFxScale2Data()
{
    std::iota (keyTable.begin(), keyTable.end(), 0);
}

MidiFxScale2Data::~MidiFxScale2Data()
{
    stopTimer (rebuildTimerId);
}

void MidiFxScale2Data::createParamMap()
{
    presetTree = juce::ValueTree ("MidiFX_Scale2");
    paramIds.clear();
    paramIds.addArray ({ "fx_scale2_onoff", "fx_scale2_root", "fx_scale2_rootshft" });
}

void MidiFxScale2Data::setEffectParam (int position, float value)
{
    switch (position)
    {
        case 1: root.exchange (qm::midifx::truncToInt (value)); break;
        case 2: rootShift.exchange (value > 0.5f); break;
        default: break;
    }
}

void MidiFxScale2Data::updateVtState()
{
    if (! presetTree.isValid())
        return;

    presetTree.setProperty ("fx_scale2_root", root.load(), nullptr);
    presetTree.setProperty ("fx_scale2_rootshft", rootShift.load(), nullptr);
}

void MidiFxScale2Data::setScale2Tree (juce::ValueTree tree)
{
    // Replacing the tree neither rebuilds the table nor starts the timer; one of the two update
    // methods has to be called for its switches to count.
    scale2Tree = tree;
}

void MidiFxScale2Data::type1KeyStatesChanged()
{
    startTimer (rebuildTimerId, rebuildDelayMs);
}

void MidiFxScale2Data::timerCallback (int timerID)
{
    if (timerID != rebuildTimerId)
        return;

    // The timer repeats until stopped, so without this the table would be rebuilt every 100 ms.
    stopTimer (rebuildTimerId);
    updateType1ScaleList();
}

const std::array<const char*, MidiFxScale2Data::tableSize>& MidiFxScale2Data::getKeyNames() noexcept
{
    static const std::array<const char*, tableSize> names {
        "scale_type1_wkey1", "scale_type1_bkey1", "scale_type1_wkey2", "scale_type1_bkey2",
        "scale_type1_wkey3", "scale_type1_wkey4", "scale_type1_bkey3", "scale_type1_wkey5",
        "scale_type1_bkey4", "scale_type1_wkey6", "scale_type1_bkey5", "scale_type1_wkey7"
    };
    return names;
}

std::array<int, MidiFxScale2Data::tableSize> MidiFxScale2Data::buildKeyTable (const std::array<bool, tableSize>& on) noexcept
{
    std::array<int, tableSize> table {};
    std::iota (table.begin(), table.end(), 0);

    if (std::none_of (on.begin(), on.end(), [] (bool b) { return b; }))
        return table;

    for (int i = 0; i < tableSize; ++i)
    {
        if (on[static_cast<size_t> (i)])
            continue;

        for (int d = 1; d < tableSize; ++d)
        {
            // The upper neighbour is tested first at each distance, which is what settles ties
            // upward. With only key 0 on, class 6 finds it at distance 6 both ways and takes 12,
            // while class 5 reaches it downward first and takes 0.
            if (on[static_cast<size_t> ((i + d) % tableSize)])
            {
                // Only the lookup wraps; the stored value does not, so it keeps the octave. With
                // only key 0 on, class 11 stores 12, the C above, instead of dropping to 0.
                table[static_cast<size_t> (i)] = i + d;
                break;
            }

            if (on[static_cast<size_t> ((i - d + tableSize) % tableSize)])
            {
                table[static_cast<size_t> (i)] = i - d;
                break;
            }
        }
    }

    return table;
}

void MidiFxScale2Data::updateType1ScaleList()
{
    std::array<bool, tableSize> on {};

    // A missing property reads as an empty text, hence 0, and counts as off.
    for (int i = 0; i < tableSize; ++i)
        on[static_cast<size_t> (i)] = scale2Tree.getProperty (getKeyNames()[static_cast<size_t> (i)]).toString().getIntValue() == 1;

    const auto table = buildKeyTable (on);

    // The table is built before locking, so the lock covers just the copy and the audio side's
    // try-lock seldom fails.
    const juce::ScopedLock sl (dataLock);
    keyTable = table;
    tableChanged = true;
}

std::array<int, MidiFxScale2Data::tableSize> MidiFxScale2Data::getKeyTable() const
{
    const juce::ScopedLock sl (dataLock);
    return keyTable;
}

bool MidiFxScale2Data::takePendingTable (std::array<int, tableSize>& dest) noexcept
{
    if (! tableChanged.load())
        return false;

    const juce::ScopedTryLock tl (dataLock);

    // The flag stays set here, so a later call picks the table up.
    if (! tl.isLocked())
        return false;

    dest = keyTable;
    tableChanged = false;
    return true;
}
