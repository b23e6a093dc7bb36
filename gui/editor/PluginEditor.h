#pragma once

#include "gui/base/QmBgComp.h"
#include "gui/base/QmEditorHost.h"
#include "gui/styles/QmDefaultLookAndFeelHolder.h"
#include "gui/editor/QmMainMenuHandler.h"
#include "gui/base/QmPelorin2_ColorTheme.h"
#include "gui/files/QmDesktopServices.h"
#include "gui/files/QmPresetArchive.h"
#include "gui/midimap/MyDocumentWindowForMap.h"
#include "gui/midimap/QmZLV2_MidiMapPanel.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <memory>
#include <optional>

class Qmpelorin2AudioProcessor;
class QmMessageWindow;
class QmPelorin2_MainPanel;

// The plug-in's editor: the window the host opens for one processor. It shows the whole
// interface (the main panel) at one design size of 1140 x 650 units, scaled as one picture
// to the window's width; keeps the base look-and-feel the process-wide default while open;
// owns the floating "Midi Input Map" window; answers the processor's command messages;
// carries the plug-in and preset menus (QmMainMenuHandler) and the whole-state preset
// operations: save in place, save as, load from the menu, the arrows and file drops.
//
// Presets: the current preset file and the last save-as folder live in the processor's
// settings (they outlive the editor). They, and the shown preset name, change only after a
// save or load succeeded; a refused file or a failed write changes nothing and says so in a
// short message at the menu bar.
//
// Size: the stored scale factor sets the width, the height follows from the "bottompanel"
// state (all 650 rows shown, or those of the menu bar and the sequencer frame, 441). The
// host's limits and aspect ratio follow the same height. Resizes store the new scale at once
// and write the settings file when they pause, and on close.
//
// Message thread only.
class Qmpelorin2AudioProcessorEditor : public juce::AudioProcessorEditor,
                                      public juce::MultiTimer,
                                      public QmMainMenuHandler,
                                      public juce::FileDragAndDropTarget,
                                      public juce::DragAndDropContainer,
                                      public QmEditorHost,
                                      private juce::ChangeListener
{
public:
    static constexpr int designWidth = 1140;
    static constexpr int designHeight = 650;

    static constexpr const char* saveAsTitle = "Save preset as...";
    static constexpr const char* presetFolderTitle = "Select Preset Folder of QM-Pelorin2";
    static constexpr const char* loadFailedMessage = "Preset could not be loaded";
    static constexpr const char* saveFailedMessage = "Preset could not be saved";
    // Headline of the reason and the place, for a preset folder that is not a folder to use.
    static constexpr const char* presetFolderUnusableMessage = "Preset folder cannot be used";
    static constexpr const char* manualMissingMessage = "Manual page not found";
    static constexpr const char* manualNotOpenedMessage = "Manual page could not be opened";
    static constexpr const char* initialisedPresetName = "init*";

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

    void openMidiMapWndw() override;
    void closeMidiMapWndw() override;
    void closeModFloatWndw() override;

    // Shows a message over the whole editor in front of everything, replacing the previous
    // one (the About window).
    void showMessageWndw (const juce::String& text);
    // Hides the message window; it stays owned until the next one replaces it.
    void closeMessageWndw() override;
    QmMessageWindow* getMessageWndw() const noexcept { return messageWindow.get(); }

    // Non-zero redoes one step, zero undoes one.
    void triggerUndoRedo (int redo);

    // The menu bar's Menu and Preset buttons: the menus at the mouse (the preset menu only
    // while a preset folder is set; for one that cannot be used, why and where at the Preset
    // button instead); the button returns to its normal state.
    void openPluginMenu (juce::Button* button);
    void openPresetMenu (juce::Button* button);
    // Non-zero: the next preset of the preset folder, zero: the previous one (wrapping); a
    // folder that cannot be used is said at the Preset button.
    void presetArrow (int next);
    // Zero saves over the current preset file (save as while there is none); non-zero asks
    // for a file with the save-as chooser. The chooser opens in the folder of the last save-as,
    // else in the preset folder; where that cannot be used, the button pressed says why and
    // where, and no chooser opens above it.
    void savePreset (int saveAsNew);
    // Loads preset id index of the last built list; the current preset file follows only
    // when the load succeeded.
    void loadMyPreset (int index);
    void menuItemSelected (int menuItemId) override;
    // Loads a ".zip" preset; a file that is not a whole-state preset changes nothing and
    // shows a message at the Preset button. The current preset file is left as it is.
    bool loadPresetWithFile (juce::File file);
    // The save-as that waited for the overwrite question's "Overwrite".
    void writePendingSaveAs();
    // The folder chooser for the preset folder.
    void selectPresetFolderLocation();

    // Scale 1 for the bottom state ("Reset Window Size").
    void resetWindowSize();
    // Nothing calls this yet: a drag of an empty MIDI clip out of the editor.
    void exportMidiRecordFile();

    // Opens preset archives for writing; tests hand in streams that fail midway.
    // The open save-as or folder chooser, if any.
    bool hasOpenChooser() const noexcept { return fileChooser != nullptr; }

    QmPelorin2_MainPanel* getMainPanel() const noexcept { return mainPanel.get(); }
    Qmpelorin2AudioProcessor& getPluginProcessor() const noexcept override { return pluginProcessor; }
    juce::Component& getEditorComponent() noexcept override { return *this; }
    // The map window and its panel; the panel is built on the first request.
    MyDocumentWindowForMap& getMidiMapWindow();
    QmZLV2_MidiMapPanel& getMidiMapPanel();
    double getAspectRatio() const noexcept { return aspectRatio; }
    // The scale from design units to editor pixels.
    float getDesignScale() const noexcept override { return designScale; }

    std::unique_ptr<juce::Component> createOverwriteQuestion (QmPelorin2_GuiBase& owner, const juce::String& question,
                                                              juce::Colour window, juce::Colour text, juce::Colour button,
                                                              juce::Colour buttonOn, juce::Colour buttonTextOff,
                                                              juce::Colour buttonTextOn, bool okOrCancel) override;

private:
    // A notice about the settings file arrived (a write failed while the editor is open).
    void changeListenerCallback (juce::ChangeBroadcaster*) override;
    void showSettingsNotice();

    bool isBottomShown() const;
    // The window height that shows the design rows of the bottom state at width w.
    int heightForWidth (int w) const;
    // The editor's own background where the scaled main panel does not cover the window.
    void showBackgroundWhereUncovered();
    juce::Component& menuTarget();
    enum class MessageAnchor
    {
        menu,
        preset,
        save,
        saveAs
    };
    void launchSaveAsChooser (MessageAnchor pressed);
    // The preset's name as a file name, the one the save-as chooser offers.
    juce::String offeredPresetFileName() const;
    void saveAsChosen (const juce::File& chosen);
    // Writes the state as the target archive; the name, current file and (for a save-as)
    // the last save folder follow only when it worked.
    void writePreset (const QmPresetArchive::Target& target, bool saveAs);
    void initializeAllParamValues();
    // The preset folder in the desktop's file manager; one that cannot be used is told at the
    // Menu button, with why and where.
    void openPresetFolder();
    // A preset folder that cannot be used is said at the Preset button, with why and where;
    // true when it was.
    bool toldPresetFolderUnusable (const juce::String& folder);
    // The page the bundle carries, in the desktop's browser; says so at the Menu button when
    // the page is missing, or, once the desktop answered, when no program opened it.
    void openManualPage();
    void applySizeCommand (int id);
    void applyColourCommand (int id);
    void showAbout();
    void showMenuBarMessage (const juce::String& text, MessageAnchor anchor);

    // Declared before every child component, so the children let go of them first.
    juce::SharedResourcePointer<QmPelorin2_ColorTheme> theme;
    QmDefaultLookAndFeelHolder baseLookAndFeel;

    QmBgComp bgComp; // shown only where the main panel leaves room (showBackgroundWhereUncovered)
    std::unique_ptr<QmPelorin2_MainPanel> mainPanel;
    const int baseWidth = designWidth, baseHeight = designHeight;
    double aspectRatio = (double) designWidth / designHeight;
    float designScale = 1.0f;
    std::unique_ptr<QmMessageWindow> messageWindow;
    juce::ValueTree uiStateTree;
    MyDocumentWindowForMap midiMapWindow;
    Qmpelorin2AudioProcessor& pluginProcessor;
    std::unique_ptr<QmZLV2_MidiMapPanel> midiMapPanel;
    // The manual page's launch until the desktop answers; it goes with the editor, its answer
    // unused.
    std::unique_ptr<QmDesktopServices::PendingLaunch> manualLaunch;
    juce::CriticalSection editorLock;
    // The save-as or folder chooser; replacing it closes the last one, and it goes with the
    // editor, its answer unused.
    std::unique_ptr<QmDesktopServices::PendingChoice> fileChooser;
    std::optional<QmPresetArchive::Target> pendingSaveAs;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Qmpelorin2AudioProcessorEditor)
};
