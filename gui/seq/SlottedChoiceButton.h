#pragma once

#include "gui/widgets/ParamChoiceButton.h"
#include "gui/widgets/QmPairOfModKnobs.h"

// A choice button for a modulatable parameter: the choices stand in rows of three, and the
// parameter's two modulation slots sit in a strip at the right edge. The running direction
// and the Dark row selectors are of this kind.
//
// Message thread only.
class SlottedChoiceButton : public ParamChoiceButton
{
public:
    void colorMapping() override;
    void resize_guiBounds() override;
    void resized() override;

    QmPairOfModKnobs modPair;

protected:
    // rows: 1 or 2 rows of three; stripFraction: the slot strip's share of the inner width;
    // slotsSideBySide: the two slots side by side in the strip, else stacked.
    SlottedChoiceButton (const juce::StringArray& choiceTexts, int rows, float stripFraction, bool slotsSideBySide);

    void afterBinding (juce::AudioProcessorValueTreeState& state, const juce::String& id) override;

private:
    const int rows;
    const float stripFraction;
    juce::Rectangle<int> pairBounds;
};
