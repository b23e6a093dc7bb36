#pragma once

#include "gui/base/QmBgComp.h"
#include "gui/base/QmDefaultLookAndFeelHolder.h"
#include "gui/base/QmPelorin2_ColorTheme.h"
#include "gui/midimap/MyDocumentWindowForMap.h"
#include "gui/midimap/QmZLV2_MidiMapPanel.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <memory>

class Qmpelorin2AudioProcessor;
class QmMessageWindow;
class QmPelorin2_MainPanel;

// The plug-in's editor: the window the host opens for one processor. It shows the whole
// interface (the main panel) at one design size of 1140 x 650 units, scaled as one picture
// to the window's width; keeps the base look-and-feel the process-wide default while open;
// owns the floating "Midi Input Map" window; answers the processor's command messages; and
// takes preset files dropped on it.
//
// Size: the stored scale factor sets the width, the height follows from the "bottompanel"
// state (all 650 rows shown, or the top 0.695 of them). Resizes store the new scale at once
// and write the settings file when they pause, and on close.
//
// Message thread only.
class Qmpelorin2AudioProcessorEditor : public juce::AudioProcessorEditor,
                                      public juce::MultiTimer,
                                      public juce::FileDragAndDropTarget,
                                      public juce::DragAndDropContainer
{
public:
    static constexpr int designWidth = 1140;
    static constexpr int designHeight = 650;
    // The part of the design height shown while the bottom pages are hidden.
    static constexpr float hiddenBottomShare = 0.695f;

    // Command ids of the menus that the menu bar's buttons also send.
    static constexpr int overwritePresetCommand = 100000001;
    static constexpr int saveAsNewPresetCommand = 100000002;

    // Timers: 0 stores the size a size-menu choice left, 1 refreshes Undo and Redo.
    enum TimerId
    {
        sizeStoreTimer = 0,
        undoRedoTimer = 1
    };

    explicit Qmpelorin2AudioProcessorEditor (Qmpelorin2AudioProcessor& owner);
    ~Qmpelorin2AudioProcessorEditor() override;

    void resized() override;
    void handleCommandMessage (int commandId) override;
    void timerCallback (int timerId) override;
    bool isInterestedInFileDrag (const juce::StringArray& files) override;
    void filesDropped (const juce::StringArray& files, int x, int y) override;

    // Resize limits and aspect ratio for the bottom-panel state; with cornerOn the host may
    // resize the window and a corner resizer shows.
    void updateResizeCorner (bool cornerOn);
    // Height for the bottom-panel state at the current width.
    void handleBottomPanel();
    // Size from the stored scale factor.
    void handleMainWndwSize();
    // The menu bar's Bottom switch: stores "bottompanel", then limits, size and layout follow.
    void showHideBottomPanel (bool show);
    // The menu bar's Thru switch: stores "midithru" and switches the processor's MIDI thru.
    void midiThruButtonIsClicked (bool on);
    // The menu bar's StepRec switch: the processor's step input.
    void setStepInputOn (bool on);

    void openMidiMapWndw();
    void closeMidiMapWndw();
    void closeModFloatWndw();

    // Shows a message over the whole editor in front of everything, replacing the previous
    // one (the About window).
    void showMessageWndw (const juce::String& text);
    // Hides the message window; it stays owned until the next one replaces it.
    void closeMessageWndw();
    QmMessageWindow* getMessageWndw() const noexcept { return messageWindow.get(); }

    // Non-zero redoes one step, zero undoes one.
    void triggerUndoRedo (int redo);

    // The plug-in and preset menus and the whole-state preset operations. The menu bar and
    // file drops already call them; the menus are still to come, so most do nothing yet.
    void openPluginMenu (juce::Button* button);
    void openPresetMenu (juce::Button* button);
    void presetArrow (int next);
    void savePreset (int saveAsNew);
    void loadMyPreset (int index);
    void menuItemSelected (int menuItemId);
    // Loads a ".zip" preset; a file that is not one changes nothing.
    void loadPresetWithFile (juce::File file);

    // Nothing calls these two yet: the design size, and a drag of an empty MIDI clip out of
    // the editor.
    void resetWindowSize();
    void exportMidiRecordFile();

    QmPelorin2_MainPanel* getMainPanel() const noexcept { return mainPanel.get(); }
    Qmpelorin2AudioProcessor& getPluginProcessor() const noexcept { return pluginProcessor; }
    MyDocumentWindowForMap& getMidiMapWindow() noexcept { return midiMapWindow; }
    QmZLV2_MidiMapPanel& getMidiMapPanel() noexcept { return midiMapPanel; }
    double getAspectRatio() const noexcept { return aspectRatio; }
    // The scale from design units to editor pixels.
    float getDesignScale() const noexcept { return designScale; }

    // Colour-menu entry to colour index.
    static constexpr std::array<int, 12> colorModeTable { 1, 4, 0, 3, 2, 5, 6, 7, 8, 9, 10, 11 };

private:
    bool isBottomShown() const;

    // Declared before every child component, so the children let go of them first.
    juce::SharedResourcePointer<QmPelorin2_ColorTheme> theme;
    QmDefaultLookAndFeelHolder baseLookAndFeel;

    QmBgComp bgComp;
    std::unique_ptr<QmPelorin2_MainPanel> mainPanel;
    const int baseWidth = designWidth, baseHeight = designHeight;
    double aspectRatio = (double) designWidth / designHeight;
    float designScale = 1.0f;
    std::unique_ptr<QmMessageWindow> messageWindow;
    juce::ValueTree uiStateTree;
    MyDocumentWindowForMap midiMapWindow;
    QmZLV2_MidiMapPanel midiMapPanel;
    Qmpelorin2AudioProcessor& pluginProcessor;
    juce::CriticalSection editorLock;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Qmpelorin2AudioProcessorEditor)
};
