#include "params/PluginSettingState.h"

#include "files/QmBackgroundFileWriter.h"
#include "files/QmQuotedText.h"
#include "files/QmUserHome.h"

#include <cmath>
#include <mutex>
#include <set>
#include <unordered_map>

namespace
{
const juce::String midiFxFolderDefaults[PluginSettingState::numMidiFxFolders] = {
    "/QM-MidiFX/Octave", "/QM-MidiFX/Transpose", "/QM-MidiFX/Harmonizer", "/QM-MidiFX/Scale",
    "/QM-MidiFX/Velocity", "/QM-MidiFX/Note Chance", "/QM-MidiFX/Note Echo", "/QM-MidiFX/Midi Ctrl",
    "/QM-MidiFX/Midi CC", "/QM-MidiFX/Scale", "/QM-MidiFX/Rack"
};

constexpr int designWidth = 1140;
constexpr int designHeight = 650;

// The remembered editor size may come from another version or a hand-edited file: keep it
// within what the editor can actually become (0.4 to 8 times the design size, the height
// also shortened to 0.695 while the bottom pages are hidden).
constexpr int minWidth = 456, maxWidth = 9120;
constexpr int minHeight = 180, maxHeight = 5200;

constexpr int maxMidiKey = 127;
// What the note map stores for "no key".
constexpr int noMidiKey = 128;

juce::PropertiesFile::Options makeOptions()
{
    juce::PropertiesFile::Options o;
    o.applicationName = "QM-Pelorin2";
    o.filenameSuffix = "ini";
    o.folderName = "QM-Plugins";
    o.osxLibrarySubFolder = "Application Support";
    return o;
}

// The file's keys as read, each found through a hash instead of a search of the whole list
// per key: a start-up reads some 300 keys. The options compare key names exactly, and the
// first of two equal keys counts, as the file's own look-up does.
class StoredKeys
{
public:
    explicit StoredKeys (juce::PropertiesFile& f)
        : keys (f.getAllProperties().getAllKeys()),
          values (f.getAllProperties().getAllValues()),
          fallbackSet (f.getFallbackPropertySet())
    {
        jassert (! makeOptions().ignoreCaseOfKeyNames);
        positions.reserve ((size_t) keys.size());

        for (int i = 0; i < keys.size(); ++i)
            positions.emplace (keys[i], i);
    }

    bool containsKey (const juce::String& key) const { return positions.find (key) != positions.end(); }

    juce::String getValue (const juce::String& key, const juce::String& fallback = {}) const
    {
        if (const auto it = positions.find (key); it != positions.end())
            return values[it->second];

        return fallbackSet != nullptr ? fallbackSet->getValue (key, fallback) : fallback;
    }

private:
    struct Hash
    {
        size_t operator() (const juce::String& s) const noexcept { return s.hash(); }
    };

    const juce::StringArray keys, values;
    const juce::PropertySet* fallbackSet;
    std::unordered_map<juce::String, int, Hash> positions;
};

// The file is outside input: a number counts only when the text is one and is finite.
bool readNumber (const StoredKeys& f, const juce::String& key, double& out)
{
    if (! f.containsKey (key))
        return false;

    const auto text = f.getValue (key).trim();

    if (text.isEmpty() || ! text.containsOnly ("0123456789+-.eE"))
        return false;

    const double v = text.getDoubleValue();

    if (! std::isfinite (v))
        return false;

    out = v;
    return true;
}

int readInt (const StoredKeys& f, const juce::String& key, int fallback, int lo, int hi)
{
    double v = 0.0;

    if (! readNumber (f, key, v))
        return fallback;

    return (int) juce::jlimit ((double) lo, (double) hi, std::trunc (v));
}

bool readBool (const StoredKeys& f, const juce::String& key, bool fallback)
{
    if (! f.containsKey (key))
        return fallback;

    const auto text = f.getValue (key).trim();

    if (text.equalsIgnoreCase ("true"))
        return true;
    if (text.equalsIgnoreCase ("false"))
        return false;

    double v = 0.0;
    return readNumber (f, key, v) ? v != 0.0 : fallback;
}

juce::String boolText (bool b) { return b ? "1" : "0"; }

// Settings that could not be kept are said once per process, by whichever editor opens or is
// open; a later write that succeeds withdraws a notice not yet said. A notice that takes the
// text holds it until it is shown (then it is said) or dropped (then the next editor says it).
struct UnkeptSettingsNotice
{
    std::mutex lock;
    juce::String text;
    bool shown = false;
    bool claimed = false;

    void set (const juce::String& t)
    {
        const std::lock_guard<std::mutex> held (lock);

        if (! shown)
            text = t;
    }

    void withdraw()
    {
        const std::lock_guard<std::mutex> held (lock);
        text.clear();
    }

    juce::String claim()
    {
        const std::lock_guard<std::mutex> held (lock);

        if (shown || claimed || text.isEmpty())
            return {};

        claimed = true;
        return text;
    }

    void settle (bool wasShown)
    {
        const std::lock_guard<std::mutex> held (lock);
        claimed = false;

        if (wasShown)
        {
            shown = true;
            text.clear();
        }
    }

    void forget()
    {
        const std::lock_guard<std::mutex> held (lock);
        shown = false;
        claimed = false;
        text.clear();
    }
};

UnkeptSettingsNotice& unkeptNotice()
{
    static UnkeptSettingsNotice notice;
    return notice;
}

constexpr const char* lastsTheSession = "Changes last until the plug-in closes";

juce::String sentence (const juce::String& phrase)
{
    return phrase.substring (0, 1).toUpperCase() + phrase.substring (1) + ".";
}

juce::String unkeptText (const QmSafeFileWriter::Outcome& outcome, const juce::File& settingsFile)
{
    auto text = "The settings could not be saved: " + outcome.getReason();

    // Where it failed, when that is not the file itself (the folder in the way, say).
    if (outcome.target != juce::File() && outcome.target != settingsFile)
        text = "The settings could not be saved:\n" + outcome.getReason() + ":\n" + QmQuotedText::path (outcome.target);

    return text + ".\n" + lastsTheSession + " and are not kept in\n" + QmQuotedText::path (settingsFile);
}
} // namespace

PluginSettingState::PluginSettingState (juce::File home)
    : homeFolder (std::move (home)),
      presetRootFolder (homeFolder != juce::File() ? homeFolder.getChildFile (".config/QM-Plugins") : juce::File()),
      presetNameValue (juce::var ("Preset")),
      presetLocationValue (juce::var (juce::String()))
{
    // For the user alone (0700), as the folders it makes for settings and takes are.
    if (presetRootFolder != juce::File() && ! presetRootFolder.isDirectory())
        QmSafeFileWriter::makeFolder (presetRootFolder);

    // Without a home folder the effect folders stay unset: never folders at the root.
    if (presetRootFolder != juce::File())
        for (int slot = 0; slot < numMidiFxFolders; ++slot)
            midiFxPresetFolders[(size_t) slot] = presetRootFolder.getFullPathName() + midiFxFolderDefaults[slot];

    midiMapTree.setProperty ("midimap_tp", defaultTransposeKey, nullptr);
    midiMapTree.setProperty ("midimap_snap", defaultSnapshotKey, nullptr);
    midiMapTree.setProperty ("midimap_trig", defaultTriggerKey, nullptr);

    for (auto& index : ccParamIndex)
        index.store (-1);

    writeReports->owner = this;
}

PluginSettingState::~PluginSettingState()
{
    {
        const std::scoped_lock held (writeReports->lock);
        writeReports->owner = nullptr;
    }

    // The instance's last settings reach the disk before it is gone; a leftover sweep of a
    // long preset folder, queued on the same writer, is not waited for.
    if (optionsSet)
        appProperties.waitForSaves();
}

void PluginSettingState::waitForWrites()
{
    QmBackgroundFileWriter::shared().waitForAll();
}

juce::File PluginSettingState::getSettingsFileLocation() const
{
    // The framework's place for the options, under the home folder chosen above.
    if (homeFolder == juce::File())
        return {};

    const auto options = makeOptions();
    return homeFolder.getChildFile (options.folderName).getChildFile (options.applicationName + "." + options.filenameSuffix);
}

juce::String PluginSettingState::notInUseText (const QmSafeFileWriter::Outcome& refusal)
{
    using Failure = QmSafeFileWriter::Failure;
    const juce::String intro ("The stored settings are not in use: default settings are,\n"
                              "and changes last until the plug-in closes.\n");

    // Who may have linked it there: the user, or whoever else may write into its folder.
    if (refusal.failure == Failure::hardLinked && refusal.detail.isEmpty())
        return intro + "The settings file has another name as well (a hard link),\n"
                       "so it may be another file of yours; it is neither read nor changed:\n"
               + QmQuotedText::path (refusal.target) + "\nNo one else may write into its folder.\n"
               + sentence (refusal.remedy + " lets them be used");

    if (refusal.failure == Failure::hardLinked)
        return intro + "The settings file has another name as well (a hard link), which\n"
                       "someone else may have put there; it is neither read nor changed:\n"
               + QmQuotedText::path (refusal.target) + "\nOthers may write into its folder: " + refusal.detail + ".\n"
               + sentence (refusal.remedy + " lets them be used");

    if (refusal.failure == Failure::linkInSharedFolder)
        return intro + "The settings file is a link in a folder others may write to,\n"
                       "so it is neither read nor written:\n"
               + QmQuotedText::path (refusal.target) + "\n" + sentence (refusal.detail) + "\n"
               + sentence (refusal.remedy + " lets them be used");

    return intro + "The settings file could not be used: " + refusal.describe();
}

QmSettingsNotice PluginSettingState::claimSettingsFileNotice()
{
    auto notice = appProperties.claimNotice();
    if (const auto unkept = unkeptNotice().claim(); unkept.isNotEmpty())
        notice.add (unkept, [] (bool shown) { unkeptNotice().settle (shown); });

    return notice;
}

juce::String PluginSettingState::takeSettingsFileNotice()
{
    auto notice = claimSettingsFileNotice();
    notice.markShown();
    return notice.getText();
}

void PluginSettingState::forgetUnkeptNoticeShown()
{
    unkeptNotice().forget();
}

void PluginSettingState::noteSaveOutcome (const std::shared_ptr<WriteReports>& reports, const std::vector<juce::String>& keys,
                                          const QmSafeFileWriter::Outcome& outcome, const juce::File& settingsFile,
                                          const QmSafeFileWriter::Outcome& refusal)
{
    if (outcome.wasOk())
    {
        unkeptNotice().withdraw();
        return;
    }

    // Stored settings not in use are said as such, as the start said them.
    unkeptNotice().set (refusal.failed() ? notInUseText (refusal) : unkeptText (outcome, settingsFile));

    {
        const std::scoped_lock held (reports->lock);
        reports->failedKeys.insert (reports->failedKeys.end(), keys.begin(), keys.end());
        reports->anyFailed = true;
    }

    // The editor listens on the message thread.
    juce::MessageManager::callAsync ([reports]
    {
        const std::scoped_lock held (reports->lock);

        if (reports->owner != nullptr)
            reports->owner->settingsNotices.sendChangeMessage();
    });
}

void PluginSettingState::takeBackFailedKeys()
{
    std::vector<juce::String> failed;
    bool anyFailed = false;

    {
        const std::scoped_lock held (writeReports->lock);
        failed.swap (writeReports->failedKeys);
        anyFailed = std::exchange (writeReports->anyFailed, false);
    }

    // Not on the disk after all: changed here again, so the next write takes them along.
    for (const auto& key : failed)
        syncedText.erase (key);

    if (anyFailed)
        fileHoldsAllKeys = false;
}

juce::Array<juce::File> PluginSettingState::foldersWrittenTo() const
{
    juce::Array<juce::File> folders;

    const auto add = [&folders] (const juce::String& path)
    {
        if (path.isNotEmpty() && juce::File::isAbsolutePath (path))
            folders.addIfNotAlreadyThere (juce::File (path));
    };

    if (const auto settings = getSettingsFileLocation(); settings != juce::File())
        add (settings.getParentDirectory().getFullPathName());

    if (presetRootFolder != juce::File())
        add (presetRootFolder.getFullPathName());

    add (presetLocationValue.toString());
    add (stepLfoPresetFolder);
    add (mpePresetFolder);
    add (ccTableFolder);

    for (const auto& folder : midiFxPresetFolders)
        add (folder);

    return folders;
}

void PluginSettingState::clearLeftoversOnce()
{
    // Each folder once a process, on the background writer: preset folders may be long, and
    // the constructing thread is the host's.
    static std::mutex lock;
    static std::set<juce::String> cleared;
    juce::Array<juce::File> folders;

    {
        const std::scoped_lock held (lock);

        for (const auto& folder : foldersWrittenTo())
            if (cleared.insert (folder.getFullPathName()).second)
                folders.add (folder);
    }

    // Unmarked leftovers of earlier versions go only where their name cannot be a user's
    // file: the settings file's own, in its own folder.
    const auto settingsFile = getSettingsFileLocation();

    if (! folders.isEmpty())
        QmBackgroundFileWriter::shared().run ([folders, settingsFile]
        {
            for (const auto& folder : folders)
                QmSafeFileWriter::removeLeftoverNewFiles (folder, juce::RelativeTime::days (1),
                                                          settingsFile != juce::File() && folder == settingsFile.getParentDirectory()
                                                              ? juce::StringArray (settingsFile.getFileName())
                                                              : juce::StringArray());
        });
}

void PluginSettingState::getSettingFile()
{
    const auto settingsFile = getSettingsFileLocation();
    appProperties.open (makeOptions(), settingsFile);
    optionsSet = true;

    if (settingsFile == juce::File())
    {
        unkeptNotice().set (juce::String ("The settings cannot be saved: no home folder was found.\n") + lastsTheSession + ".");
        settingsNotices.sendChangeMessage();
    }
    else if (const auto& refusal = appProperties.getRefusal(); refusal.failed())
    {
        unkeptNotice().set (notInUseText (refusal));
        settingsNotices.sendChangeMessage();
    }

    auto* file = appProperties.getUserSettings();

    if (file == nullptr)
        return;

    const StoredKeys f (*file);

    // An empty stored location stays empty; a relative one cannot be resolved: default.
    const auto defaultLocation = presetRootFolder != juce::File() ? presetRootFolder.getFullPathName() + "/QM-Pelorin2"
                                                                  : juce::String();
    const auto location = f.getValue ("presetLocation", defaultLocation);

    if (location.isNotEmpty())
        presetLocationValue = juce::File::isAbsolutePath (location) ? location : defaultLocation;

    openGlOnOff = readBool (f, "openglonoff", false);

    const int widthRead = readInt (f, "window_width", defaultWidthHeight.first, 0, maxWidth);
    const int heightRead = readInt (f, "window_height", defaultWidthHeight.second, 0, maxHeight);

    double scale = 1.0;
    readNumber (f, "window_scalefactor", scale);
    scaleFactor = juce::jlimit (minScaleFactor, maxScaleFactor, (float) scale);

    resizeRightCorner = readBool (f, "resize_rightcorner", true);

    // A width that is no size at all keeps the remembered one.
    if (widthRead > 0 && widthRead != lastWidthHeight.first)
        lastWidthHeight = { juce::jmax (minWidth, widthRead),
                            heightRead > 0 ? juce::jlimit (minHeight, maxHeight, heightRead) : defaultWidthHeight.second };

    // A key outside the notes reads as "no key" (128, what "----" stores), never as the
    // nearest note: the user chose no key, or the file holds something no key can be.
    const auto readKey = [&f] (const char* key, int fallback)
    {
        const int k = readInt (f, key, fallback, -1, noMidiKey);
        return k >= 0 && k <= maxMidiKey ? k : noMidiKey;
    };

    midiMapTree.setProperty ("midimap_tp", readKey ("midimap_tp", defaultTransposeKey), nullptr);
    midiMapTree.setProperty ("midimap_snap", readKey ("midimap_snap", defaultSnapshotKey), nullptr);
    midiMapTree.setProperty ("midimap_trig", readKey ("midimap_trig", defaultTriggerKey), nullptr);

    for (int cc = 0; cc < numCcs; ++cc)
        ccParamMap[(size_t) cc] = f.getValue ("midimap" + juce::String (cc + 1));

    // Empty or relative folder texts keep the current folder.
    const auto readFolder = [&f] (const juce::String& key, juce::String& field)
    {
        const auto text = f.getValue (key);

        if (text.isNotEmpty() && juce::File::isAbsolutePath (text))
            field = text;
    };

    readFolder ("presetLocation_steplfo", stepLfoPresetFolder);
    readFolder ("presetLocation_mpe", mpePresetFolder);

    for (int slot = 0; slot < numMidiFxFolders; ++slot)
        readFolder ("presetLocation_midifx" + juce::String (slot + 1), midiFxPresetFolders[(size_t) slot]);

    // Colour tables have 12 entries; "colorMode" is written for older readers only.
    colorModeIndex = readInt (f, "colormode", defaultColorMode, 0, numColorModes - 1);

    const auto keys = collectSettings();
    rememberSynced (keys);

    fileHoldsAllKeys = true;
    for (const auto& [key, text] : keys)
        fileHoldsAllKeys = fileHoldsAllKeys && f.containsKey (key);

    // A file just moved aside: a good one takes its place at once.
    if (appProperties.owesNewFile())
        updateAndSaveSettingFile();

    clearLeftoversOnce();
}

PluginSettingState::KeyList PluginSettingState::collectSettings() const
{
    KeyList keys;
    keys.reserve (24 + numCcs);

    const bool hasWidth = lastWidthHeight.first > 0;
    const auto mapKey = [this] (const char* key, int fallback)
    {
        return juce::String ((int) midiMapTree.getProperty (key, fallback));
    };

    const float scale = std::isfinite (scaleFactor) ? juce::jlimit (minScaleFactor, maxScaleFactor, scaleFactor) : 1.0f;
    const auto colour = juce::String (juce::jlimit (0, numColorModes - 1, colorModeIndex));

    keys.emplace_back ("presetLocation", presetLocationValue.toString());
    keys.emplace_back ("openglonoff", boolText (openGlOnOff));
    keys.emplace_back ("window_width", juce::String (hasWidth ? lastWidthHeight.first : designWidth));
    keys.emplace_back ("window_height", juce::String (hasWidth ? lastWidthHeight.second : designHeight));
    keys.emplace_back ("window_scalefactor", juce::var ((double) scale).toString());
    keys.emplace_back ("resize_rightcorner", boolText (resizeRightCorner));
    keys.emplace_back ("colorMode", colour);
    keys.emplace_back ("midimap_tp", mapKey ("midimap_tp", defaultTransposeKey));
    keys.emplace_back ("midimap_snap", mapKey ("midimap_snap", defaultSnapshotKey));
    keys.emplace_back ("midimap_trig", mapKey ("midimap_trig", defaultTriggerKey));
    keys.emplace_back ("presetLocation_steplfo", stepLfoPresetFolder);
    keys.emplace_back ("presetLocation_mpe", mpePresetFolder);

    for (int slot = 0; slot < numMidiFxFolders; ++slot)
        keys.emplace_back ("presetLocation_midifx" + juce::String (slot + 1), midiFxPresetFolders[(size_t) slot]);

    keys.emplace_back ("colormode", colour);

    for (int cc = 0; cc < numCcs; ++cc)
        keys.emplace_back ("midimap" + juce::String (cc + 1), ccParamMap[(size_t) cc]);

    // The framework parses each value it saves that starts like XML. No parameter or folder
    // looks like that; a table file may have brought in such a text, which is stored as none.
    for (auto& key : keys)
        if (! QmCheckedSettingsFile::isSafeValue (key.second))
            key.second = {};

    return keys;
}

void PluginSettingState::rememberSynced (const KeyList& keys)
{
    for (const auto& [key, text] : keys)
        syncedText[key] = text;
}

void PluginSettingState::updateAndSaveSettingFile()
{
    if (! optionsSet)
        return;

    takeBackFailedKeys();

    const auto current = collectSettings();
    std::vector<bool> changedHere (current.size(), false);
    bool anyChanged = false;

    for (size_t k = 0; k < current.size(); ++k)
    {
        const auto it = syncedText.find (current[k].first);
        changedHere[k] = it == syncedText.end() || it->second != current[k].second;
        anyChanged = anyChanged || changedHere[k];
    }

    if (! anyChanged && fileHoldsAllKeys)
        return;

    // Start from what is on disk now: other instances may have written since we read.
    if (! appProperties.reload())
        return;

    auto* file = appProperties.getUserSettings();

    bool differs = false;

    for (size_t k = 0; k < current.size(); ++k)
    {
        const auto& [key, text] = current[k];
        const bool missing = ! file->containsKey (key);

        if ((changedHere[k] || missing) && (missing || file->getValue (key) != text))
        {
            file->setValue (key, text);
            differs = true;
        }
    }

    if (differs || appProperties.owesNewFile())
    {
        std::vector<juce::String> written;

        for (size_t k = 0; k < current.size(); ++k)
            if (changedHere[k])
                written.push_back (current[k].first);

        appProperties.save ([reports = writeReports, written = std::move (written), settingsFile = appProperties.getFile(),
                             refusal = appProperties.getRefusal()] (const QmSafeFileWriter::Outcome& outcome)
                            { noteSaveOutcome (reports, written, outcome, settingsFile, refusal); });
    }
    else
    {
        file->setNeedsToBeSaved (false);
    }

    // Counted as kept once handed over; a write that fails gives its keys back
    // (takeBackFailedKeys), so they stay in memory for the session and a later write (the disk
    // may have room again) takes them along.
    for (size_t k = 0; k < current.size(); ++k)
        if (changedHere[k])
            syncedText[current[k].first] = current[k].second;

    fileHoldsAllKeys = true;
}

void PluginSettingState::setScaleFactor (float newFactor)
{
    if (storeScaleFactor (newFactor))
        updateAndSaveSettingFile();
}

bool PluginSettingState::storeScaleFactor (float newFactor)
{
    if (! std::isfinite (newFactor))
        return false;

    const float clamped = juce::jlimit (minScaleFactor, maxScaleFactor, newFactor);

    if (clamped == scaleFactor)
        return false;

    scaleFactor = clamped;
    return true;
}

void PluginSettingState::setRightCornerResizeState (bool shouldResize)
{
    if (shouldResize == resizeRightCorner)
        return;

    resizeRightCorner = shouldResize;
    updateAndSaveSettingFile();
}

void PluginSettingState::setLastWidthHeight (int width, int height)
{
    if (width != lastWidthHeight.first)
        lastWidthHeight = { width, height };
}

std::pair<int, int> PluginSettingState::getLastWidthHeight() const
{
    return lastWidthHeight.first > 0 ? lastWidthHeight : defaultWidthHeight;
}

bool PluginSettingState::applyPresetFolderLocation (const juce::File& folder)
{
    if (folder == juce::File() || ! folder.isDirectory())
        return false;

    presetLocationValue = folder.getFullPathName();
    updateAndSaveSettingFile();
    return true;
}

void PluginSettingState::presetIsTweaked()
{
    auto name = presetNameValue.toString();

    if (name.containsChar ('*'))
        return;

    if (name.isEmpty())
        name = "Preset";

    presetNameValue = name + "*";
}

void PluginSettingState::publishCcParamMap (const QmMidiFX_ParamProfile& catalogue)
{
    for (int cc = 0; cc < numCcs; ++cc)
    {
        const auto& id = ccParamMap[(size_t) cc];
        ccParamIndex[(size_t) cc].store (id.isEmpty() ? -1 : catalogue.getParamIndexFromString (id));
    }
}
