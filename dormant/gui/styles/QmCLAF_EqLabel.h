#pragma once

#include "gui/styles/QmCLAF_Base.h"

// An equaliser band label that shows a band icon instead of its text: "low" a shelf whose
// forks open to the left, "high" the same shelf turned round, "mid" a bell over the whole
// label. Any other text (letter case counts) shows the background alone. Nothing constructs
// it.
class QmCLAF_EqLabel : public QmCLAF_Base
{
public:
    QmCLAF_EqLabel();
    void drawLabel (juce::Graphics&, juce::Label&) override;

    // The icon the text asks for, fitted into the label's bounds (empty for other texts).
    juce::Path iconFor (const juce::String& text, juce::Rectangle<float> bounds) const;

private:
    juce::Path shelfPath;
    juce::Path bellPath;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QmCLAF_EqLabel)
};
