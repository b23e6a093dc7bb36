#pragma once

#include "gui/base/QmPelorin2_GuiBase.h"
#include "gui/modulation/QmMPE_EnvPointsControlField.h"
#include "gui/modulation/QmMPE_PosBar.h"
#include "gui/styles/QmMod2_CLAF_DescriptLabel.h"

template <typename T> class MpeData;

// The envelope area of the envelope editor: the point field, the play-position bar in a
// strip above it and two help texts in a strip below it, laid out in proportion to the
// area's height.
//
// Message thread only.
class QmMPE_EnvPanel : public QmPelorin2_GuiBase
{
public:
    QmMPE_EnvPanel (MpeData<float>& data, int unitIndex);
    ~QmMPE_EnvPanel() override;

    void setPosSrc (juce::Value source) { posBar.setPosSrc (source); }
    // The unit's point tree, rewritten from the points first.
    void refreshPointTree() { field.updateValueTreeState(); }
    // Shows the points of the unit's point tree (after a plug-in state load).
    void presetChanged();

    QmMPE_EnvPointsControlField& getField() noexcept { return field; }
    QmMPE_PosBar& getPosBar() noexcept { return posBar; }
    juce::Label& getLabel (int index) noexcept { return index == 0 ? label1 : label2; }

    struct Layout
    {
        juce::Rectangle<int> fieldArea, bar, label1, label2;
    };

    // The layout of an area with these bounds.
    static Layout layoutFor (juce::Rectangle<int> bounds);

    void paint (juce::Graphics&) override;
    void resized() override;
    void updateCompColor() override;
    void resize_guiBounds() override;

    static constexpr juce::uint32 groundGrey = 0xff302e32;

private:
    void setUpLabel (juce::Label& label, const juce::String& text);

    juce::SharedResourcePointer<QmMod2_CLAF_DescriptLabel> labelStyle;
    QmMPE_EnvPointsControlField field;
    juce::Label label1, label2;
    QmMPE_PosBar posBar;
    Layout layout;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QmMPE_EnvPanel)
};
