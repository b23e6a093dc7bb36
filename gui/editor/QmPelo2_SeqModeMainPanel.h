#pragma once

#include "gui/base/QmDeferredCall.h"
#include "gui/base/QmPelorin2_GuiBase.h"
#include "gui/midimap/QmMidiTrigNoteSource.h"
#include "gui/midimap/QmPelo2_MidiMapMainPanel.h"
#include "gui/midimap/QmPelo2_MidiTrigMainPanel.h"
#include "gui/modulation/ModFloatingWndw.h"
#include "gui/modulation/QmModWindowOpener.h"
#include "gui/modulation/QmPelo2_ModMainPanel.h"
#include "gui/perform/QmPelo2_SnapMainPanel.h"
#include "gui/seq/BottomModSelPanel.h"
#include "gui/seq/ClockSetPanel.h"
#include "gui/seq/CtrlPanel.h"
#include "gui/seq/ModeButton3.h"
#include "gui/seq/MyDocumentWindow.h"
#include "gui/seq/QmPelo2_AcidPanel.h"
#include "gui/seq/QmPelo2_DarkPanel.h"
#include "gui/seq/QmPelo2_EuclidPanel.h"
#include "gui/seq/QmPelo2_HexaPanel.h"
#include "gui/seq/QmPelo2_M5816Panel.h"
#include "gui/seq/QmPelo2_Step16Panel.h"
#include "gui/seq/QmSeqFrameHooks.h"
#include "gui/seq/SeqFrameBackground.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <memory>

class EuclidSeqData;
class ModSigState;

// The sequencer section of the editor (1140 x 417 design units in the main panel): the six mode
// editors as hidden-tab pages with their control panels (each editor is built when its mode is
// first shown or asked for, so an editor opens without building the five it does not show), the
// clock panel, the mode selector, the four bottom pages with their icon selector (each page built
// when it is first shown or asked for), the floating modulation window (its content built when it
// is first shown or asked for) and the background boxes. It is the switchboard between its children: mode,
// scale, velocity/gate choice, bottom page and lock flags reach the right child through it;
// children find it as their nearest ancestor of this class.
//
// Calls into the pages (what the real pages must offer):
//   mode editors   setAttachments, colorMapping, scaleIsUpdated; Acid, M5816, Step16 stepShift;
//                  M5816, Step16 getLockState; M5816, Step16, Euclid setVeloGateGlobalStepMode;
//                  Dark setMwSnapState
//   bottom pages   setAttachments (not the map page), colorMapping; trigger page
//                  updateTrigNoteDisp; map page updateDispImg; modulation page presetChanged
//   window content setAttachments, setModUnitIndex, getModUnitIndex, initButtonClicked,
//                  presetChanged
// Calls from the pages: openModFloatWndw (modulation page's unit tiles),
// getCurSeqModeStepLockState (number-box rows), isMidiTrigLocalMode and getLocalMidiTrigNote
// (trigger page).
//
// Message thread only.
class QmPelo2_SeqModeMainPanel : public QmPelorin2_GuiBase,
                                 public juce::DragAndDropContainer,
                                 public juce::ValueTree::Listener,
                                 public QmSeqFrameHooks,
                                 public QmModWindowOpener,
                                 public QmMidiTrigNoteSource
{
public:
    template <typename Data>
    using PerUnit = std::array<Data, 4>;

    QmPelo2_SeqModeMainPanel (juce::AudioProcessorValueTreeState& parameters, juce::ValueTree uiState, int colorIndex,
                              const juce::Value& currentStep, const juce::Value& chainerPosition, EuclidSeqData&,
                              PerUnit<LfoData<float>>&, PerUnit<ProbLfoData<float>>&, PerUnit<StepLfoData<float>>&,
                              PerUnit<MpeData<float>>&, PerUnit<SahData<float>>&, ModSigState&,
                              juce::ValueTree midiMapState);
    ~QmPelo2_SeqModeMainPanel() override;

    void resized() override;
    void colorMapping() override;

    // Shows mode 0..5: its editor (which refreshes its pitch names) and its control panel; the
    // mode editors' velocity and gate controls follow the two global/step parameters.
    void seqModeIsChanged (int mode) override;
    int getCurSeqMode() const override;
    // The editor of the current mode refreshes its pitch names.
    void scaleIsUpdated();
    // After a full initialise: the units clear their envelopes (through the floating window's
    // editors once it is built), and 100 ms later the mode editors' velocity and gate controls
    // follow the restored choices.
    void initButtonClicked();
    // The current mode's step lock flags ("M5816" and "Step16"); other modes leave locks as given.
    void getCurSeqModeStepLockState (std::array<bool, 16>& locks);
    bool isMidiTrigLocalMode() const override;
    int getLocalMidiTrigNote() const override;
    // which 0 velocity, 1 gate; mode 0 global, 1 per step: to the M5816, Step16 and Euclid editors.
    void veloGateGlobalStepModeChanged (int which, int mode) override;
    // Selects bottom page 0..3 (clamped), stores it in "modsnapwndw", refreshes the trigger note.
    void bottomPanelSelStateIsChanged (int page) override;
    int getBottomPage() const;
    // The Dark control panel's snap toggle to the Dark editor.
    void DarkSeqMwSnapButtonCLicked() override;

    // The floating modulation window: shows unit 0..3, switches to another unit, or hides it
    // when that unit is already shown. Nothing without an editor above.
    void openModFloatWndw (int unit) override;
    void closeModFloatWndw();
    bool isModFloatWndwShown() const;
    // The window's default rectangle in editor pixels: the design rectangle times the
    // editor's scale.
    juce::Rectangle<int> getModFloatWndwBounds() const;
    // Puts the window on its default rectangle (after a layout or a change of the editor's size).
    void placeModFloatWndw();
    // The editor's scale (1 without an editor).
    double getEditorScale() const override;
    int getFrameHeight() const override { return getHeight(); }

    void valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier&) override {}
    void valueTreeChildAdded (juce::ValueTree&, juce::ValueTree&) override {}
    void valueTreeChildRemoved (juce::ValueTree&, juce::ValueTree&, int) override {}
    void valueTreeChildOrderChanged (juce::ValueTree&, int, int) override {}
    void valueTreeParentChanged (juce::ValueTree&) override {}

    // The mode editors, built on the first request.
    QmPelo2_AcidPanel* getAcidPanel() { return modeEditor (acidPanel, 0); }
    QmPelo2_DarkPanel* getDarkPanel() { return modeEditor (darkPanel, 1); }
    QmPelo2_M5816Panel* getM5816Panel() { return modeEditor (m5816Panel, 2); }
    QmPelo2_Step16Panel* getStep16Panel() { return modeEditor (step16Panel, 3); }
    QmPelo2_HexaPanel* getHexaPanel() { return modeEditor (hexaPanel, 4); }
    QmPelo2_EuclidPanel* getEuclidPanel() { return modeEditor (euclidPanel, 5); }
    // The bottom pages, built on the first request.
    QmPelo2_ModMainPanel* getModMainPanel() { return bottomPage (modPage, 0); }
    QmPelo2_SnapMainPanel* getSnapMainPanel() { return bottomPage (snapPage, 1); }
    QmPelo2_MidiTrigMainPanel* getMidiTrigMainPanel() { return bottomPage (trigPage, 2); }
    QmPelo2_MidiMapMainPanel* getMidiMapMainPanel() { return bottomPage (mapPage, 3); }
    // The floating window's content, built on the first request.
    ModFloatingWndw* getModFloatingWndw();
    // The content if it has been built, else nullptr.
    ModFloatingWndw* findModFloatingWndw() noexcept { return floatContent.get(); }
    // After a plug-in state load: what the window's envelopes and the built pages show of the
    // loaded state (pages and the window not built yet read it when they are).
    void presetChanged();
    // After the map window closed: the map page, if built, shows the map again.
    void midiMapChanged();

    CtrlPanel& getCtrlPanel() noexcept { return ctrlPanel; }
    ModeButton3& getModeButton() noexcept { return modeButton; }
    ClockSetPanel& getClockPanel() noexcept { return clockPanel; }
    BottomModSelPanel& getPageSelector() noexcept { return pageSelector; }
    MyDocumentWindow& getModFloatWindow() noexcept { return floatWindow; }
    juce::TabbedComponent& getModeTabs() noexcept { return modeTabs; }
    juce::TabbedComponent& getBottomTabs() noexcept { return bottomTabs; }
    SeqFrameBackground& getBackground() noexcept { return background; }
    // The mode editor of mode 0..5 as a component (built on the first request).
    juce::Component* getModeEditor (int mode);
    // Whether the editor of mode 0..5 has been built.
    bool isModeEditorBuilt (int mode) const;

    // The three colours of the frame by colour mode: ground, boxes and strip, mode editors.
    juce::Colour sectionColour() const { return theme->base[colorIndex]; }
    juce::Colour frameColour() const { return theme->panelBg[colorIndex]; }
    juce::Colour editorColour() const { return theme->stepBg[colorIndex]; }

    static constexpr int initRefreshMs = 100;
    static constexpr double windowAspect = 1.89;

private:
    // Builds the editor of mode 0..5 if it does not exist yet, set up as the others were: bound to
    // the parameters, in the frame's colours, in its tab, with the current velocity/gate and
    // snap choices.
    void buildModeEditor (int mode);
    template <typename Panel>
    Panel* modeEditor (std::unique_ptr<Panel>& slot, int mode)
    {
        if (slot == nullptr)
            buildModeEditor (mode);
        return slot.get();
    }
    // The built mode editors as panels, in mode order (nullptr where not built).
    std::array<QmPelorin2_GuiBase*, 6> builtModeEditors() const;
    // Builds bottom page 0..3 if it does not exist yet, bound, in the frame's colours, in its tab.
    void buildBottomPage (int page);
    template <typename Page>
    Page* bottomPage (std::unique_ptr<Page>& slot, int page)
    {
        if (slot == nullptr)
            buildBottomPage (page);
        return slot.get();
    }

    void calcGuiBaseStuff();
    // The mode editor of mode 0..5 rewrites its pitch names; nothing for other values.
    void refreshPitchNames (int mode);
    void createBgImg();
    // Hands the two global/step parameters to the M5816, Step16 and Euclid editors.
    void applyVeloGateModes();
    int globalStepParameter (const juce::String& id) const;

    juce::Rectangle<float> leftBox, mainBox, clockBox, strip, modeSelBox, iconSelBox, pageBox;
    juce::Rectangle<int> floatRect;

    juce::AudioProcessorValueTreeState& parameters;
    const juce::Value& currentStepSource;
    const juce::Value& chainerPositionSource;
    ModSigState& modLevels;
    juce::ValueTree midiMapTree;
    EuclidSeqData& euclidData;
    CtrlPanel ctrlPanel;
    ModeButton3 modeButton;
    juce::TabbedComponent modeTabs { juce::TabbedButtonBar::TabsAtTop };
    std::unique_ptr<QmPelo2_AcidPanel> acidPanel;
    std::unique_ptr<QmPelo2_DarkPanel> darkPanel;
    std::unique_ptr<QmPelo2_M5816Panel> m5816Panel;
    std::unique_ptr<QmPelo2_Step16Panel> step16Panel;
    std::unique_ptr<QmPelo2_HexaPanel> hexaPanel;
    std::unique_ptr<QmPelo2_EuclidPanel> euclidPanel;
    ClockSetPanel clockPanel;
    std::unique_ptr<QmPelo2_SnapMainPanel> snapPage;
    std::unique_ptr<QmPelo2_ModMainPanel> modPage;
    std::unique_ptr<QmPelo2_MidiTrigMainPanel> trigPage;
    std::unique_ptr<QmPelo2_MidiMapMainPanel> mapPage;
    juce::TabbedComponent bottomTabs { juce::TabbedButtonBar::TabsAtTop };
    BottomModSelPanel pageSelector;
    SeqFrameBackground background;
    MyDocumentWindow floatWindow { "Test", juce::Colours::black, juce::DocumentWindow::closeButton, false };
    // What the window's content is built from.
    PerUnit<LfoData<float>>& lfoData;
    PerUnit<ProbLfoData<float>>& probLfoData;
    PerUnit<StepLfoData<float>>& stepLfoData;
    PerUnit<MpeData<float>>& mpeData;
    PerUnit<SahData<float>>& sahData;
    std::unique_ptr<ModFloatingWndw> floatContent;
    // A state load came while the window's content was not built yet.
    bool windowMissedLoad = false;
    const juce::StringArray windowTitles { "MOD1", "MOD2", "MOD3", "MOD4" };
    juce::ValueTree uiStateTree;
    const juce::Identifier pageKey { "modsnapwndw" };

    // The mode editors follow the two global/step parameters whatever changes them.
    std::unique_ptr<juce::ParameterAttachment> veloModeFollower, gateModeFollower;
    QmDeferredCall initRefresh;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QmPelo2_SeqModeMainPanel)
};
