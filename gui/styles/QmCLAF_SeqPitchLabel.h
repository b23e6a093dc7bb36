#pragma once

#include "gui/styles/QmCLAF_Base.h"

// Note name of a pitch row: the step caption over a thin frame at 0.3 of the text colour.
class QmCLAF_SeqPitchLabel : public QmCLAF_Base
{
public:
    QmCLAF_SeqPitchLabel() = default;

    void drawLabel (juce::Graphics&, juce::Label&) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QmCLAF_SeqPitchLabel)
};
