#pragma once

#include <juce_core/juce_core.h>

#include <set>

class Qmpelorin2AudioProcessor;
class QmMidiFX_ParamProfile;

// What every load must leave behind, checked the same way whatever the kind of file. Each
// check adds a line per fault to `faults`; a line starts with the name of the check, so that
// equal faults of many files can be counted together.
struct FuzzChecks
{
    // Every host parameter finite and within its range, normalised and plain.
    static void parameters (Qmpelorin2AudioProcessor& processor, juce::StringArray& faults);

    // Plays a few blocks with the transport running, notes and every controller coming in:
    // the output stays valid MIDI inside each block.
    static void playBlocks (Qmpelorin2AudioProcessor& processor, juce::StringArray& faults);

    // A saved document: every attribute that holds a number where a valid document has one
    // (numericPlaces) holds a finite number, within the parameter's range when it is named
    // after one. Attributes a valid document never has there are left alone: a loader may
    // carry what it does not read.
    static void savedValues (const juce::XmlElement& saved, const QmMidiFX_ParamProfile& catalogue,
                             const std::set<juce::String>& numericPlaces, juce::StringArray& faults);

    // Where a valid document holds numbers: "element/path@attribute", digits in element
    // names counted as one ("SeqCtrl_Snapshot/snap#@seq_dir").
    static std::set<juce::String> numericPlaces (const juce::XmlElement& valid);

    // Where two documents first differ ("mpe1/poinst2 @xfactor: 0.25 then 0.5"), empty when
    // they agree. Attributes are compared by name, children in order; ignored attributes
    // are skipped.
    static juce::String difference (const juce::XmlElement& a, const juce::XmlElement& b,
                                    const juce::StringArray& ignored = {});

    // The text with every run of digits as one "#": places and faults that differ only in
    // their numbers count as one.
    static juce::String digitsAsOne (const juce::String& text);

    // A number as the loaders read one: plain digits, sign, point and exponent only.
    static bool looksNumeric (const juce::String& text);
};
