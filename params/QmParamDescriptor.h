#pragma once

#include <juce_core/juce_core.h>

// What a host is told about one parameter besides its identifier, name, range and default:
// whether it moves in whole steps and how many, whether it is an on/off switch, and how its
// values read as text. Plain values throughout (the parameter's own units, not 0..1).
//
// A value with a label reads as the label; any other value reads as its number, followed by
// the unit where the number is in one ("+7st"). Text is read back as a label, or as a number
// with or without the unit, so hosts and scripts that write numbers keep working. Where a
// label is itself a number ("-1", "0", "+1"), the label wins.
struct QmParamDescriptor
{
    float start = 0.0f;
    float end = 1.0f;
    float interval = 0.0f;   // 1: whole steps; 0: continuous
    float defaultValue = 0.0f;
    // Texts of the values start, start + 1, ...; may cover fewer values than the range holds.
    const juce::StringArray* labels = nullptr;
    // Other texts the editor shows for the same values at times: read back, never shown.
    const juce::StringArray* otherLabels = nullptr;
    const char* unit = "";   // after a number; empty for none

    bool isDiscrete() const noexcept   { return interval > 0.0f; }
    bool isBoolean() const noexcept    { return isDiscrete() && start == 0.0f && end == 1.0f; }
    int getNumSteps() const noexcept;

    // The label of a value, or empty when it has none.
    juce::String labelFor (float value) const;

    // Text of a plain value. Numbers of continuous parameters show up to four decimals.
    juce::String text (float value) const;

    // The plain value that text stands for, inside the range. Text that is neither a label
    // nor a finite number reads as the default.
    float valueOf (const juce::String& text) const;
};
