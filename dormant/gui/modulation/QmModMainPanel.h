#pragma once

#include "dormant/gui/modulation/QmModUnitEditor.h"
#include "dormant/gui/styles/QmCLAF_ModSelButton.h"
#include "gui/base/QmPelorin2_GuiBase.h"
#include "gui/widgets/DraggableItemBase.h"

#include <array>
#include <functional>
#include <memory>

// The first modulation page: four unit editors in a tab control without a tab bar, switched by
// four numbered buttons on the left, each with a drag handle beside it. Nothing constructs it.
class QmModMainPanel : public QmPelorin2_GuiBase
{
public:
    static constexpr int numUnits = 4;
    using EditorFactory = std::function<std::unique_ptr<QmModUnitEditor> (int unitIndex)>;

    // The factory makes the editor of each unit 0..3 (all on the same data in the system).
    explicit QmModMainPanel (const EditorFactory& makeEditor);
    ~QmModMainPanel() override;

    void setAttachments (juce::AudioProcessorValueTreeState&);
    // Shows the tab of the first numbered button that is on, tab 0 when none is.
    void updateTabDisp();

    juce::TextButton& getButton (int i) { return buttons[(size_t) i]; }
    DraggableItemBase& getHandle (int i) { return *handles[(size_t) i]; }
    QmModUnitEditor& getEditor (int i) { return *editors[i]; }
    juce::TabbedComponent& getTabs() noexcept { return tabs; }

    void paint (juce::Graphics&) override;
    void resized() override;

private:
    juce::SharedResourcePointer<QmCLAF_ModSelButton> buttonStyle;
    juce::TabbedComponent tabs { juce::TabbedButtonBar::TabsAtTop };
    juce::OwnedArray<QmModUnitEditor> editors;
    std::array<juce::TextButton, numUnits> buttons;
    std::array<std::unique_ptr<DraggableItemBase>, numUnits> handles;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QmModMainPanel)
};
