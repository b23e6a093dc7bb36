#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The plain text labels of the kept label family differ only in face, size, whether they
// follow the label's justification and whether they paint their background.
namespace QmDormantLabelText
{
struct Look
{
    const char* typefaceName;
    float heightFactor;          // x label height
    bool followsJustification;   // else centred
    bool paintsBackground = true;
};

// Background (when asked), then the text in the text colour, one line, squeezed to half width
// at most, in the label's integer bounds.
void draw (juce::Graphics&, juce::Label&, const Look&);
} // namespace QmDormantLabelText
