#pragma once

#include "gui/base/QmBgComp.h"
#include "gui/base/QmPelorin2_GuiBase.h"
#include "gui/base/QmPitchMapper.h"
#include "gui/editor/QmMidiFX_MainPanel.h"
#include "gui/editor/QmPelo2_SeqModeMainPanel.h"
#include "gui/editor/QmPelorin2_BottomPanel.h"
#include "gui/editor/QmPelorin2_MenuPanel.h"
#include "gui/midifx/QmScaleDisplayHooks.h"
#include "gui/perform/QmPelo2_StepRecPanel.h"
#include "gui/perform/QmPerformHooks.h"

#include <array>
#include <memory>
#include <tuple>

class Qmpelorin2AudioProcessor;

// The one child through which the editor shows the whole interface, always 1140 x 650 design
// units (the editor scales it as a picture). It lays out the four sections (menu bar,
// sequencer frame, effect rack or step-input keyboard, bottom strip), passes the colour mode
// down, forwards preset, reset and initialise events to the panels that refresh, and holds
// the scale mapping that every pitch display goes through.
//
// Hiding the bottom pages ("bottompanel" 0) hides the effect rack and the bottom strip and
// moves nothing: the menu bar and the sequencer frame keep their places and sizes, and the
// editor shows the design rows down to the frame's last one (visibleDesignHeight).
//
// Message thread only.
class QmPelorin2_MainPanel : public QmPelorin2_GuiBase,
                             public QmPitchMapper,
                             public QmScaleDisplayHooks,
                             public QmPerformHooks
{
public:
    static constexpr int designWidth = 1140;
    static constexpr int designHeight = 650;

    QmPelorin2_MainPanel (Qmpelorin2AudioProcessor& processor, juce::ValueTree uiStateTree, int colorIndex);

    struct Sections
    {
        juce::Rectangle<int> menuBar, frame, fx, bottom;
    };
    // The four sections of an area of the design size.
    static Sections layOut (juce::Rectangle<int> area);
    // The design rows the editor shows: all of them with the bottom pages, else those of the
    // menu bar and the sequencer frame.
    static int visibleDesignHeight (bool bottomShown);
    ~QmPelorin2_MainPanel() override;

    void resized() override;
    void timerCallback (int timerId) override;
    void colorMapping() override;
    void resize_guiBounds() override;

    // After a plug-in state load: the pages that show loaded data refresh.
    void presetChanged();
    // Before a full initialise: empties the effect rack (unless it is locked).
    void reset();
    // After a full initialise.
    void initButtonClicked();

    // A new scale mapping from the scale effects: the map (an entry of -1 marks a key without
    // a note), the root and whether the map is indexed by pitch class (true) or from the root.
    // The mode editor's pitch names follow 100 ms after the last of a burst of updates.
    void updateScaleStuff (std::array<int, 12> map, std::tuple<int, bool> rootAndMode) override;

    int getScaledPitchVal (int note) const override;
    int getScaledPitchVal2 (int note) const override;

    // The menu bar's StepRec switch shows or hides the step-input panel.
    void stepRecPanelOpenButtonClicked();
    // The step-input panel's close button: StepRec goes off.
    void stepRecCloseButtonClicked() override;
    // The recorder's full/minimise button.
    void recPanelFulMinButtonTriggered() override;

    bool isBottomShown() const;

    QmPelorin2_MenuPanel& getMenuPanel() noexcept { return menuPanel; }
    QmPelorin2_BottomPanel& getBottomPanel() noexcept { return bottomPanel; }
    QmMidiFX_MainPanel& getFxMainPanel() noexcept { return fxMainPanel; }
    QmPelo2_StepRecPanel& getStepRecPanel() noexcept { return stepRecPanel; }
    QmPelo2_SeqModeMainPanel* getSeqModeMainPanel() noexcept { return seqModeMainPanel.get(); }
    QmBgComp& getBackground() noexcept { return bgComp; }

    juce::Rectangle<int> menuArea, seqArea, fxArea;

    // Timer 0: the burst of scale updates has paused.
    static constexpr int scaleTimer = 0;
    static constexpr int scaleRefreshMs = 100;
    static constexpr int initRefreshMs = 10;

private:
    QmBgComp bgComp;
    QmMidiFX_MainPanel fxMainPanel;
    QmPelorin2_BottomPanel bottomPanel;
    QmPelorin2_MenuPanel menuPanel;
    QmPelo2_StepRecPanel stepRecPanel;
    juce::ValueTree uiStateTree;
    std::unique_ptr<QmPelo2_SeqModeMainPanel> seqModeMainPanel;

    bool scaleMapAbsolute = false;
    int scaleRoot = 0;
    std::array<int, 12> scaleMap { 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11 };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QmPelorin2_MainPanel)
};
