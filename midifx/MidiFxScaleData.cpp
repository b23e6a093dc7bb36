/*
 * Receives a scale map as text, checks it and hands it to the audio thread. A property change in
 * the observed tree passes its value to setNewScaleWithString, which parses into a local array and
 * then publishes map, text and flag under one lock. takePendingMap collects the result from the
 * other side. The accepted text is kept as well, since presets store it instead of the map.
 */
#include "midifx/MidiFxScaleData.h"

#include "midifx/MidiFxValue.h"

#include <numeric>

MidiFxScaleData::MidiFxScaleData()
{
    // The identity map matches defaultScaleString, the initial last text. Keep the two in step:
    // that text is treated as already loaded and would not replace a different map.
    std::iota (pendingMap.begin(), pendingMap.end(), 0);
}

MidiFxScaleData::MidiFxScaleData (juce::ValueTree tree)
    : MidiFxScaleData()
{
    setScaleTree (tree);
}

MidiFxScaleData::~MidiFxScaleData()
{
    scaleTree.removeListener (this);
}

void MidiFxScaleData::setScaleTree (juce::ValueTree tree)
{
    scaleTree.removeListener (this);
    scaleTree = tree;
    // Attaching does not read the tree's present values; the map follows at the next property
    // change.
    scaleTree.addListener (this);
}

void MidiFxScaleData::createParamMap()
{
    presetTree = juce::ValueTree ("MidiFX_Scale");
    paramIds.clear();
    paramIds.add ("fx_scale_onoff");
    MidiFxModSlots::addParamIds (paramIds, "fx_scale_root");
    paramIds.add ("fx_scale_rootshft");
}

void MidiFxScaleData::setEffectParam (int position, float value)
{
    switch (position)
    {
        case 1: root.exchange (value); break;
        case 2: case 3: case 4: case 5: mod.storeListed (position - 2, value); break;
        case 6: rootShift.exchange (value > 0.5f); break;
        default: break;
    }
}

void MidiFxScaleData::updateModActiveStates (int group)
{
    if (group == 0)
        mod.updateActive();
}

void MidiFxScaleData::updateVtState()
{
    if (! presetTree.isValid())
        return;

    presetTree.setProperty ("fx_scale_root", root.load(), nullptr);
    mod.writeToTree (presetTree, "fx_scale_root");
    presetTree.setProperty ("fx_scale_rootshft", rootShift.load(), nullptr);
    presetTree.setProperty ("fx_scale_table", getLastScaleString(), nullptr);
}

void MidiFxScaleData::valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property)
{
    // The property name is not checked, so whichever property changes is tried as a scale text,
    // and one that does not parse has no effect.
    setNewScaleWithString (tree.getProperty (property).toString());
}

juce::String MidiFxScaleData::getLastScaleString() const
{
    const juce::ScopedLock sl (dataLock);
    return lastScaleString;
}

bool MidiFxScaleData::parseScaleString (const juce::String& text, std::array<int, mapSize>& map)
{
    // Writers put single blanks between the entries; runs of separators are tolerated.
    juce::StringArray tokens;
    tokens.addTokens (text.substring (6), " \t\r\n", "");
    tokens.removeEmptyStrings();

    if (tokens.size() != mapSize)
        return false;

    // A bad token ends the loop with earlier entries already written to map, so callers must
    // discard map when the result is false.
    for (int i = 0; i < mapSize; ++i)
    {
        const auto& token = tokens.getReference (i);
        const auto digits = token.startsWithChar ('-') || token.startsWithChar ('+') ? token.substring (1) : token;

        // Six digits at most keep the conversion within int range. A lone sign leaves no digits
        // and is refused.
        if (digits.isEmpty() || digits.length() > 6 || ! digits.containsOnly ("0123456789"))
            return false;

        // Out-of-range numbers are accepted and limited: 15 becomes 12 and -7 becomes -1.
        map[static_cast<size_t> (i)] = qm::midifx::clampTo (token.getIntValue(), -1, 12);
    }

    return true;
}

juce::String MidiFxScaleData::toScaleString (const std::array<int, mapSize>& map)
{
    juce::String text ("SCALE:");

    for (size_t i = 0; i < map.size(); ++i)
        text << (i > 0 ? " " : "") << juce::jlimit (-1, 12, map[i]);

    return text;
}

void MidiFxScaleData::setNewScaleWithString (const juce::String& text)
{
    // An empty text (a state without a map) keeps the map and the text that presets save.
    std::array<int, mapSize> parsed {};

    if (text.isEmpty() || ! parseScaleString (text, parsed))
        return;

    const juce::ScopedLock sl (dataLock);

    // The comparison is on text, so the same map with different spacing counts as new and is sent
    // to the engine again.
    if (text == lastScaleString)
        return;

    lastScaleString = text;
    pendingMap = parsed;
    mapChanged = true;
}

bool MidiFxScaleData::takePendingMap (std::array<int, mapSize>& dest) noexcept
{
    if (! mapChanged.load())
        return false;

    const juce::ScopedTryLock tl (dataLock);

    // The flag remains set, so the map is delivered by a later call.
    if (! tl.isLocked())
        return false;

    dest = pendingMap;
    mapChanged = false;
    return true;
}
