#pragma once

#include "gui/base/QmPelorin2_GuiBase.h"
#include "gui/midifx/QmFxPresetStore.h"
#include "gui/midifx/QmMidiFX_RackContentPanel.h"
#include "gui/midifx/QmRackFrameHooks.h"
#include "gui/perform/QmPelo2_RecorderPanel.h"
#include "gui/styles/QmCLAF_Base.h"
#include "gui/styles/QmCLAF_LockButton2.h"
#include "gui/styles/QmCLAF_MenuButton.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

class MidiRecData;

// The frame round the effect rack in the editor: the rack in a horizontally scrolled view
// (its position kept in the rack tree), a tab at the view's right end with the rack menu
// (rack presets, minimise/maximise all, initialise) and "Lock" (state and preset loads
// leave the effects alone), and the MIDI recorder at the right end.
//
// Rack presets (".midifxrack", the settings' eleventh effect preset folder): root
// "MidiFxRack" with "midifx_order" and one effect state tree per effect in rack order.
//
// Message thread only.
class QmMidiFX_MainPanel : public QmPelorin2_GuiBase,
                           public juce::DragAndDropTarget,
                           public juce::ScrollBar::Listener,
                           public QmRackFrameHooks
{
public:
    // Preset items 1000 to 1003 are the preset store's.
    enum MenuItem
    {
        initializeItem = 1004,
        minimiseAllItem = 1005,
        maximiseAllItem = 1006,
        firstPresetItem = 1007
    };

    // Timer 0: the view position is stored once scrolling has paused.
    static constexpr int viewPosTimer = 0;
    static constexpr int viewPosDelayMs = 300;

    QmMidiFX_MainPanel (juce::AudioProcessorValueTreeState&, QmUndoHistory&, juce::ValueTree midifx,
                        juce::ValueTree velocurve, juce::ValueTree scale, juce::ValueTree scale2, MidiFxOctData&,
                        MidiFxHarmonizerData&, MidiFxCcData&, MidiFxMidiCtrlData&, MidiFxNoteChanceData&,
                        MidiFxNoteEchoData&, MidiFxScaleData&, MidiFxScale2Data&, MidiFxTranspData&,
                        MidiFxVeloData&, MidiRecData&, juce::ValueTree midiMapState);
    ~QmMidiFX_MainPanel() override;

    void paint (juce::Graphics&) override;
    void resized() override;
    void timerCallback (int timerId) override;
    void colorMapping() override;
    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override;
    void scrollBarMoved (juce::ScrollBar*, double) override;

    bool isInterestedInDragSource (const SourceDetails&) override { return true; }
    void itemDragMove (const SourceDetails&) override;
    void itemDropped (const SourceDetails&) override {}

    // Refreshes the rack after a plug-in state load.
    void presetChanged();
    // "Initialize All Param Values": empties the rack to its default unless it is locked.
    void reset();
    // Lays the rack out anew when the recorder panel is maximised or minimised.
    void recPanelFulMinButtonTriggered();

    void rackLayoutChanged() override;
    void updateViewPosFactor() override;
    void loadViewPos() override;
    // The lock button follows "midifx_lock".
    void lockStateChanged() override;

    juce::PopupMenu getMyMidiFxMenu();
    void openMidiFxMenu (juce::Button* target);
    void midiFxMenuHandler (int itemId);
    void savePreset (int mode) override { rackPresets.save (mode); }
    void presetLoadHandler (int index) { rackPresets.load (index); }
    void calloutBoxButtonIsClicked (int buttonId) override;
    std::unique_ptr<juce::XmlElement> getXmlStateForSaveingPreset (const juce::String& name);

    QmMidiFX_RackContentPanel& getRackContent() noexcept { return *rackContent; }
    juce::Viewport& getView() noexcept { return view; }
    QmPelo2_RecorderPanel& getRecorderPanel() noexcept { return recorderPanel; }
    juce::TextButton& getMenuButton() noexcept { return menuButton; }
    juce::TextButton& getLockButton() noexcept { return lockButton; }

    juce::Rectangle<int> viewArea;
    juce::Rectangle<float> rackBgRect, tabRect;

    // The rack presets' folder, list and current preset.
    QmFxPresetStore rackPresets;

private:
    bool isRecorderFull() const;

    juce::SharedResourcePointer<QmCLAF_Base> scrollBarStyle;
    juce::SharedResourcePointer<QmCLAF_MenuButton> menuButtonStyle;
    juce::SharedResourcePointer<QmCLAF_LockButton2> lockButtonStyle;

    juce::Path rackOutline, recorderArea;
    juce::Viewport view;
    std::unique_ptr<QmMidiFX_RackContentPanel> rackContent;
    juce::TextButton menuButton { "Menu" };
    QmPelo2_RecorderPanel recorderPanel;
    juce::TextButton lockButton { "Lock" };
    juce::ValueTree rackTree;
    bool loadingViewPos = false;
    // Where loadViewPos last put the view (-1 before it has).
    int loadedViewX = -1;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QmMidiFX_MainPanel)
};
