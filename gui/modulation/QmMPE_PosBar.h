#pragma once

#include "gui/base/QmPelorin2_GuiBase.h"

// The thin bar above the envelope point field that shows how far the unit's envelope has
// played through its loop: it fills from its left end to the played fraction of its width.
// It polls the unit's position value every 40 ms while it is shown in the editor. A position outside
// 0..1 (or not a number) is limited into it, so the bar never paints outside itself.
//
// Message thread only.
class QmMPE_PosBar : public QmPelorin2_GuiBase
{
public:
    static constexpr int pollTimer = 0;
    static constexpr int pollMs = 40;

    QmMPE_PosBar();
    ~QmMPE_PosBar() override;

    // Follows this position value from now on, starting with what it holds.
    void setPosSrc (juce::Value source);
    float getPosition() const noexcept { return position; }
    // The filled part, in the bar's coordinates.
    juce::Rectangle<float> getFilledRect() const;
    void setBarColour (juce::Colour c);

    void paint (juce::Graphics&) override;
    void resized() override;
    void timerCallback (int timerId) override;

private:
    bool isShownInEditor() const;
    void readPosition();

    float position = 0.0f;
    juce::Rectangle<float> barRect;
    juce::Value positionValue;
    juce::Colour barColour;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QmMPE_PosBar)
};
