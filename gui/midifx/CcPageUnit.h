#pragma once

#include "gui/midifx/CcCtrlUnit.h"

#include <array>

// One page of the CC panel: four slots side by side, centred.
//
// Message thread only.
class CcPageUnit : public QmPelorin2_GuiBase
{
public:
    // Page 0 holds slots 0..3, page 1 slots 4..7.
    explicit CcPageUnit (int pageIndex);

    void paint (juce::Graphics&) override;
    void resized() override;
    void colorMapping() override;
    void calcGuiBaseStuff();

    const int pageIndex;
    std::array<CcCtrlUnit, 4> slots;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CcPageUnit)
};
