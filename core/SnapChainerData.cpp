/*
 * Maps parameter ids to the chain settings and works out which slot plays. createParamMap fixes
 * the id order, isContain and setParamVal turn an id into its position in that list, and
 * setParamValAt stores the value in the matching atomic. Until the list is built no id is found.
 */
#include "core/SnapChainerData.h"

#include <cmath>

SnapChainerData::SnapChainerData()
{
    for (auto& s : slots)
        s.store (0);
}

void SnapChainerData::createParamMap()
{
    // The order of the adds is the index that setParamValAt tests: the slots take 3 to 18 and the
    // last id 19.
    paramIds.clearQuick();
    paramIds.add ("snapshot_chainer_onoff");
    paramIds.add ("snapshot_chainer_size");
    paramIds.add ("snapshot_chainer_stepinc");

    for (int n = 1; n <= numSlots; ++n)
        paramIds.add ("snapshot_chainer_step" + juce::String (n));

    paramIds.add ("snapshot_snapmidi");
}

bool SnapChainerData::isContain (const juce::String& id, double value)
{
    const int position = paramIds.indexOf (id);

    if (position < 0)
        return false;

    // The result stays true even when setParamValAt drops a non-finite value.
    setParamValAt (position, value);
    return true;
}

void SnapChainerData::setParamVal (const juce::String& id, double value)
{
    const int position = paramIds.indexOf (id);

    if (position >= 0)
        setParamValAt (position, value);
}

void SnapChainerData::setParamValAt (int position, double value) noexcept
{
    // The chain arithmetic divides by size + 1 and shifts by stepInc: keep both in range
    // whatever arrives.
    if (! std::isfinite (value))
        return;

    const auto whole = [value] (int lo, int hi) { return juce::jlimit (lo, hi, (int) value); };

    if (position == 0)
        chainerOn.store (value > 0.5);
    else if (position == 1)
        size.store (whole (0, numSlots - 1));
    else if (position == 2)
        stepInc.store (whole (0, 4));
    else if (position <= 2 + numSlots)
        slots[(size_t) (position - 3)].store (whole (0, maxSnapshot));
    else if (position == 3 + numSlots)
        snapKeysOn.store (value > 0.5);
}

int SnapChainerData::getChainPosition (int stepCounter) const noexcept
{
    // With stepInc 2 and size 4, step 90 gives 90 >> 4 = 5, and 5 % 5 wraps to slot 0.
    const int shift = juce::jlimit (0, 4, stepInc.load()) + 2;
    const int length = juce::jlimit (0, numSlots - 1, size.load()) + 1;
    return (juce::jmax (0, stepCounter) >> shift) % length;
}

int SnapChainerData::getSlotSnapshot (int slot) const noexcept
{
    return juce::jlimit (0, maxSnapshot, slots[(size_t) juce::jlimit (0, numSlots - 1, slot)].load());
}
