/*
 * Builds note names and range captions from key numbers. The host group sets the octave offset,
 * and keyName does the formatting that the other name and caption functions rely on. They differ
 * in how they treat numbers outside the MIDI range: some limit them, others answer with the no-key
 * text.
 */
#include "gui/logic/QmNoteNames.h"

#include "params/QmParamLabels.h"

QmNoteNames::HostGroup QmNoteNames::groupOf (juce::PluginHostType::HostType host) noexcept
{
    using Host = juce::PluginHostType;

    for (const auto h : { Host::AvidProTools, Host::Reaper, Host::CakewalkSonar8, Host::CakewalkSonarGeneric,
                          Host::CakewalkByBandlab })
        if (host == h)
            return HostGroup::minusOne;

    return host == Host::FruityLoops ? HostGroup::minusZero : HostGroup::minusTwo;
}

juce::String QmNoteNames::pitchClassName (int pitchClass)
{
    // The second modulo lifts negative remainders: -1 gives -1, then 11, which is "B".
    return QmParamLabels::pitchClasses()[((pitchClass % 12) + 12) % 12];
}

juce::String QmNoteNames::noteName (int note, HostGroup group)
{
    return keyName (juce::jlimit (0, 127, note), group);
}

juce::String QmNoteNames::keyName (int key, HostGroup group)
{
    const int n = juce::jlimit (0, 127 + 24, key);
    const int offset = group == HostGroup::minusTwo ? 2 : (group == HostGroup::minusOne ? 1 : 0);
    const int octave = n / 12 - offset;

    // The sign goes before the letter, so the octave is printed without its own. Key 13 with
    // offset 2 has octave 1 - 2 = -1 and reads "-C#1" if the list spells that class "C#".
    return (octave < 0 ? "-" : "") + pitchClassName (n) + juce::String (std::abs (octave));
}

juce::String QmNoteNames::transposeRangeCaption (int base, HostGroup group)
{
    const int low = juce::jlimit (0, 127, base);
    // noteName limits the upper end again: base 120 would reach 144 and is named as 127.
    return noteName (low, group) + " to " + noteName (low + 24, group);
}

juce::String QmNoteNames::keyRangeCaption (int base, int span, HostGroup group)
{
    if (base < 0 || base > 127)
        return noKeyText;

    // Only the base must be a real note; the end may pass 127, hence keyName and not noteName.
    return keyName (base, group) + " to " + keyName (base + span, group);
}

juce::String QmNoteNames::mappedKeyName (int key, HostGroup group)
{
    return key >= 0 && key <= 127 ? keyName (key, group) : juce::String (noKeyText);
}
