/*
 * Stores the sources and depths of two modulation slots as separate atomics and derives from them
 * whether either slot has an effect. store() refreshes that flag after each field; code that
 * writes the fields directly has to call updateActive() itself.
 */
#include "midifx/MidiFxModSlots.h"

#include "midifx/MidiFxValue.h"

void MidiFxModSlots::addParamIds (juce::StringArray& ids, const juce::String& stem)
{
    ids.addArray ({ stem, stem + "_modsrc1", stem + "_modsrc2", stem + "_moddep1", stem + "_moddep2" });
}

void MidiFxModSlots::storeListed (int field, float value) noexcept
{
    // The check keeps the cast within the four enumerators.
    if (field >= 0 && field <= 3)
        store (static_cast<Field> (field), value);
}

void MidiFxModSlots::store (Field field, float value) noexcept
{
    switch (field)
    {
        case Field::source1: source1.exchange (qm::midifx::truncToInt (value)); break;
        case Field::source2: source2.exchange (qm::midifx::truncToInt (value)); break;
        case Field::depth1:  depth1.exchange (value); break;
        case Field::depth2:  depth2.exchange (value); break;
    }

    updateActive();
}

void MidiFxModSlots::updateActive() noexcept
{
    // A slot counts only with a source above 0 and a depth other than 0. Source 3 with depth 0
    // leaves the flag false, while depth -0.5 sets it, as negative depths modulate too.
    active.exchange ((source1.load() > 0 && depth1.load() != 0.0f)
                     || (source2.load() > 0 && depth2.load() != 0.0f));
}

void MidiFxModSlots::writeToTree (juce::ValueTree& tree, const juce::String& stem, int numSlots) const
{
    tree.setProperty (stem + "_modsrc1", source1.load(), nullptr);
    tree.setProperty (stem + "_moddep1", depth1.load(), nullptr);

    if (numSlots > 1)
    {
        tree.setProperty (stem + "_modsrc2", source2.load(), nullptr);
        tree.setProperty (stem + "_moddep2", depth2.load(), nullptr);
    }
}

void MidiFxModSlots::clear() noexcept
{
    source1 = 0;
    source2 = 0;
    depth1 = 0.0f;
    depth2 = 0.0f;
    active = false;
}
