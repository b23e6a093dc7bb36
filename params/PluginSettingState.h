#pragma once

#include <juce_gui_basics/juce_gui_basics.h>
#include <juce_data_structures/juce_data_structures.h>

#include "files/QmCheckedSettingsFile.h"
#include "files/QmSafeFileWriter.h"
#include "files/QmUserHome.h"
#include "params/QmMidiFX_ParamProfile.h"
#include "params/QmMidiLearnTable.h"

#include <array>
#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

// What belongs to the user rather than to a project: preset folders, editor scale and
// resize mode, colour mode, the MIDI note map's key bases and the CC-to-parameter map, kept
// in one per-user properties file (~/QM-Plugins/QM-Pelorin2.ini on Linux). Also carries
// run-time fields of the processor that are never stored.
//
// Several plug-in instances share the file. Each instance remembers the text of every key
// as it last read or wrote it; a write reloads the file first and sets only the keys whose
// text this instance changed (plus any the file lacks), so one instance never wipes what
// another wrote.
//
// The file is outside input: it reaches the framework only after the bounded reading, and
// one that cannot be read is moved aside and reported (QmCheckedSettingsFile). Where the stored
// settings are not in use (a link the writer refuses, a file with another name as well), the
// defaults are, and the first editor of the process says why and what would let them be used.
//
// Settings that cannot be kept (a full disk, a folder that refuses the write, no usable home
// folder) stay in memory for the session; the old file stays as it was, and the first editor
// of the process says once what could not be kept, where and why.
//
// Writes are handed to the process's background writer: the message thread never waits for
// the disk. The instance waits for its last write only as it goes.
//
// Threads: everything runs on the message thread except the fields marked otherwise.
class PluginSettingState : public QmMidiLearnTable
{
public:
    static constexpr int numCcs = 128;
    static constexpr int numMidiFxFolders = 11;
    static constexpr int numColorModes = 12;
    static constexpr int defaultColorMode = 1;
    static constexpr float minScaleFactor = 0.4f;
    static constexpr float maxScaleFactor = 8.0f;
    // Key bases of the MIDI note map until the file or the user sets others.
    static constexpr int defaultTransposeKey = 60;
    static constexpr int defaultSnapshotKey = 36;
    static constexpr int defaultTriggerKey = 48;

    // home: where settings and presets live (none: in memory only, and the editor says so).
    explicit PluginSettingState (juce::File home = QmUserHome::find());
    virtual ~PluginSettingState();

    // Sets the storage options and reads every key (missing or unusable ones give defaults).
    void getSettingFile();

    // Writes the keys this instance changed; no file access when nothing changed.
    void updateAndSaveSettingFile();

    // Tells its listeners (the editor) that a notice waits in claimSettingsFileNotice.
    juce::ChangeBroadcaster settingsNotices;

    // Stores the editor's scale factor (limited to 0.4..8; a non-finite one is ignored) and
    // writes the file when it changed.
    void setScaleFactor (float newFactor);
    // Stores it without writing; true when the stored value changed. For resizes, which come
    // in bursts: the caller writes once they pause.
    bool storeScaleFactor (float newFactor);
    void setRightCornerResizeState (bool shouldResize);
    void setLastWidthHeight (int width, int height);
    std::pair<int, int> getLastWidthHeight() const;

    // The folder the user chose for the preset folder: it becomes presetLocation and the file
    // is written. False, changing nothing, for anything that is not an existing folder. (The
    // editor asks for the folder; this layer shows no chooser.)
    bool applyPresetFolderLocation (const juce::File& folder);
    void presetIsTweaked();

    // Where the settings file lives (valid once getSettingFile has run).
    juce::File getSettingsFileLocation() const;

    // What the editor should say about the settings file: a file that could not be read (where
    // the old one is now; once, whichever instance or process asks first) and settings that
    // could not be kept (once per process). Empty when there is nothing to say. What it tells
    // of is said once the caller marks it shown; dropped unshown, the next editor says it.
    QmSettingsNotice claimSettingsFileNotice();

    // The same, said as it is returned.
    juce::String takeSettingsFileNotice();

    // What the editor says where the stored settings are not in use (a link the writer refuses,
    // a file with another name as well: QmCheckedSettingsFile::getRefusal): that defaults are,
    // which file or folder, why (who else may write into that folder, and through what) and
    // what would let them be used.
    static juce::String notInUseText (const QmSafeFileWriter::Outcome& refusal);

    // Forgets that this process has said its settings could not be kept, so that a test can
    // see the notice again.
    static void forgetUnkeptNoticeShown();

    // Waits until every settings write handed over so far is on the disk or has failed (and
    // its failure is noted).
    static void waitForWrites();

    // The folders the plug-in writes files into (settings, presets, tables), for clearing
    // the new files a killed write left behind.
    juce::Array<juce::File> foldersWrittenTo() const;

    // Rebuilds the audio thread's view of ccParamMap. Call after every change of the map.
    void publishCcParamMap (const QmMidiFX_ParamProfile& catalogue);

    QmCheckedSettingsFile appProperties;
    // Where settings and presets live; none when the user has no usable home folder.
    const juce::File homeFolder;
    juce::File presetRootFolder;
    juce::Value presetNameValue;
    juce::Value presetLocationValue;
    juce::String currentPresetFile;
    juce::String lastSaveFolder;
    std::array<juce::String, numMidiFxFolders> midiFxPresetFolders;
    juce::String stepLfoPresetFolder;
    juce::String mpePresetFolder;
    juce::String ccTableFolder;
    bool openGlOnOff = false;
    int colorModeIndex = defaultColorMode;
    std::pair<int, int> lastWidthHeight { 1140, 650 };
    const std::pair<int, int> defaultWidthHeight { 1140, 650 };
    float scaleFactor = 1.0f;
    bool resizeRightCorner = true;
    juce::ValueTree midiMapTree { "MidiMapState" };

    // Parameter identifier per MIDI controller, empty for none. Message thread only; the
    // audio thread reads ccParamIndex instead.
    std::array<juce::String, numCcs> ccParamMap;

    // Set on the message thread by startMidiLearn; cleared by the audio thread when a
    // controller arrives, or by the learn time-out.
    std::atomic<bool> midiLearnArmed { false };
    juce::String midiLearnTarget;

    // Run-time fields of the processor, never stored. Written on the message thread (and the
    // snapshot and mode by host automation on the audio thread), read on both.
    std::atomic<int> currentSnapshotIndex { 0 };
    std::atomic<int> currentSeqMode { 0 };
    std::atomic<bool> startupLoadFlag { true };
    std::atomic<bool> stateLoadingFlag { false };
    // The thread that runs the load while stateLoadingFlag is set: only its own parameter
    // writes are routed as a load's.
    std::atomic<juce::Thread::ThreadID> stateLoadingThread { nullptr };

    // Catalogue index per controller, -1 for none: written by publishCcParamMap on the
    // message thread, read by the audio thread's MIDI input routing.
    std::array<std::atomic<int>, numCcs> ccParamIndex;

    // A MIDI-learn assignment handed from the audio thread (the controller number, -1 for
    // none); the message thread stores midiLearnTarget into ccParamMap for it.
    std::atomic<int> pendingLearnCc { -1 };

private:
    using KeyList = std::vector<std::pair<juce::String, juce::String>>;

    // Every stored key with the text it would be written as, in write order.
    KeyList collectSettings() const;

    void rememberSynced (const KeyList& keys);

    // What a write learns on the background writer's thread and the instance reads on the
    // message thread: the keys of writes that failed (changed here again, so the next write
    // takes them along), and whether the instance is still there to tell its editor.
    struct WriteReports
    {
        std::mutex lock;
        PluginSettingState* owner = nullptr;
        std::vector<juce::String> failedKeys;
        bool anyFailed = false;
    };

    std::shared_ptr<WriteReports> writeReports = std::make_shared<WriteReports>();

    static void noteSaveOutcome (const std::shared_ptr<WriteReports>& reports, const std::vector<juce::String>& keys,
                                 const QmSafeFileWriter::Outcome& outcome, const juce::File& settingsFile,
                                 const QmSafeFileWriter::Outcome& refusal);
    void takeBackFailedKeys();
    void clearLeftoversOnce();

    // Key text as this instance last read or wrote it.
    std::map<juce::String, juce::String> syncedText;
    bool optionsSet = false;
    bool fileHoldsAllKeys = false;

    JUCE_DECLARE_NON_COPYABLE (PluginSettingState)
};
