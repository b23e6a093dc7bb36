#pragma once

#include "dormant/gui/styles/QmCLAF_ModSelButton.h"
#include "dormant/gui/widgets/QmModSelButton.h"
#include "gui/base/QmPelorin2_GuiBase.h"
#include "gui/widgets/DraggableItemBase.h"

// One unit selector of the older modulation page: a numbered toggle over a drag handle that
// assigns the unit as a modulation source. Built only by QmModMainPanel2.
class QmModUnitSelPanel : public QmPelorin2_GuiBase
{
public:
    // name: the source the handle drags ("Mod1".."Mod4"); unitIndex 0..3.
    QmModUnitSelPanel (const juce::String& name, int unitIndex);
    ~QmModUnitSelPanel() override;

    void setButtonStateWithoutNotif (bool on);
    // Passes a drag that began on the button to the handle, which starts the drag.
    void modSelButtonIsDragStart (int unitIndex, const juce::MouseEvent&);

    QmModSelButton& getButton() noexcept { return button; }
    DraggableItemBase& getHandle() noexcept { return handle; }
    int getUnitIndex() const noexcept { return unitIndex; }

    void mouseDown (const juce::MouseEvent&) override {}
    void resized() override;

private:
    juce::SharedResourcePointer<QmCLAF_ModSelButton> buttonStyle;
    const int unitIndex;
    QmModSelButton button;
    DraggableItemBase handle;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QmModUnitSelPanel)
};
