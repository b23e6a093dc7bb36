#pragma once

#include "dormant/gui/modulation/QmModUnitChoiceTarget.h"
#include "dormant/gui/modulation/QmModUnitEditor.h"
#include "dormant/gui/modulation/QmModUnitSelPanel.h"
#include "dormant/gui/styles/QmCLAF_ModSelButton.h"
#include "gui/base/QmPelorin2_GuiBase.h"
#include "gui/modulation/ModSigDispCom.h"
#include "modulation/ModSigState.h"

#include <array>
#include <functional>
#include <memory>

// The second modulation page: four unit editors in a tab control without a tab bar, a column
// of four unit selectors with their level meters on the right. The chosen unit lives in a
// hidden slider (bound to "modunit_sel" when the tree has it); a unit chosen inside any editor
// switches the page. Every 38 ms the panel builds the four meter bars from the units' levels,
// on the message thread. Nothing constructs it.
class QmModMainPanel2 : public QmPelorin2_GuiBase,
                        public QmModUnitChoiceTarget
{
public:
    static constexpr int numUnits = 4;
    static constexpr int meterInterval = 38; // ms
    using EditorFactory = std::function<std::unique_ptr<QmModUnitEditor> (int unitIndex)>;

    QmModMainPanel2 (const EditorFactory& makeEditor, const ModSigState& levels);
    ~QmModMainPanel2() override;

    // The editors bind their parameters; the hidden slider binds "modunit_sel" when the tree has
    // it (else the panel keeps the choice itself); then the stored unit is shown.
    void setAttachments (juce::AudioProcessorValueTreeState&);
    // Shows unit i (limited to 0..3): its tab, its selector lit, every editor's unit selector on it.
    void modSelButtonClicked (int unitIndex) override;
    void presetChanged();
    void initButtonClicked();
    void initAllParamVal();
    void updateTabDisp();

    // The four meter bars from the units' levels, in a meter rectangle at the origin.
    void createModSigPath();
    const juce::Path& getMeterPath (int unit) const { return meterPaths[(size_t) unit]; }

    int getSelectedUnit() const;
    QmModUnitSelPanel& getSelector (int i) { return *selectors[(size_t) i]; }
    ModSigDispCom& getMeter (int i) { return meters[(size_t) i]; }
    QmModUnitEditor& getEditor (int i) { return *editors[i]; }
    juce::TabbedComponent& getTabs() noexcept { return tabs; }
    juce::Slider& getUnitSlider() noexcept { return unitSlider; }

    void timerCallback (int timerId) override;
    void valueChanged (juce::Value&) override {}
    void paint (juce::Graphics&) override;
    void resized() override;

private:
    juce::SharedResourcePointer<QmCLAF_ModSelButton> buttonStyle;
    const ModSigState& levels;
    juce::TabbedComponent tabs { juce::TabbedButtonBar::TabsAtTop };
    juce::OwnedArray<QmModUnitEditor> editors;
    std::array<std::unique_ptr<QmModUnitSelPanel>, numUnits> selectors;
    std::array<ModSigDispCom, numUnits> meters;
    juce::Slider unitSlider;
    std::unique_ptr<juce::AudioProcessorValueTreeState::SliderAttachment> unitAttachment;
    std::array<juce::Path, numUnits> meterPaths;
    juce::Rectangle<float> meterArea;
    juce::Path separator;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QmModMainPanel2)
};
