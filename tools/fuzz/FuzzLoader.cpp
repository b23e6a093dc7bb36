/*
 * Loads a file the way a user or host would, through menus, the clipboard or the processor's state
 * calls, then judges the instance that results. load() plays audio, checks the parameters, saves,
 * loads that save, saves again and compares the two saves. opsFor() supplies the load and save
 * functions for a kind, so the steps around them are the same for all but settings, which need a
 * new processor per file. writeSeeds() makes the undamaged files and roundTrip() checks that they
 * come back unchanged. The rig, with its HOME folder, is shared between files until resetRig()
 * ends it.
 */
#include "tools/fuzz/FuzzLoader.h"

#include "tools/fuzz/FuzzChecks.h"
#include "tools/fuzz/FuzzEditorRig.h"
#include "tools/fuzz/FuzzMutator.h"
#include "tools/fuzz/FuzzZip.h"

#include "gui/editor/PluginEditor.h"
#include "gui/editor/QmMidiFX_MainPanel.h"
#include "files/QmBoundedFileReader.h"
#include "gui/files/QmPresetFolder.h"
#include "gui/logic/QmMidiFxTypes.h"
#include "gui/midifx/QmMidiFxPanelBase.h"
#include "gui/midimap/CcTablePanel.h"
#include "gui/midimap/QmCcTableFile.h"
#include "gui/modulation/QmMPE_EnvPointsControlField.h"
#include "modulation/QmMPE_EnvShape.h"
#include "gui/modulation/QmMod2_MpePanel.h"
#include "gui/modulation/QmMod_StepLfoPanel.h"
#include "plugin/PluginProcessor.h"
#include "plugin/QmPelo2_StateFormat.h"

#include <cstdlib>

namespace
{
// A rig collects listeners, choosers and undo steps; a fresh one now and then keeps every
// file's load about as costly as the first.
constexpr int filesPerRig = 250;

// Fixed values the seeds carry instead of this machine's folders, so seeds do not depend on
// where the run happens.
constexpr const char* seedFolderRoot = "/home/fuzz/Presets";

double millisecondsSince (juce::int64 start)
{
    return juce::Time::highResolutionTicksToSeconds (juce::Time::getHighResolutionTicks() - start) * 1000.0;
}

// Puts file into folder as the only file there, named so the preset menu lists it.
juce::File placeInFolder (const juce::File& file, const juce::File& folder, const juce::String& name)
{
    if (! folder.isDirectory())
        return {};

    // Directories go too, with all they hold, so nothing left by an earlier file can take the menu
    // item meant for this one.
    for (const auto& old : folder.findChildFiles (juce::File::findFilesAndDirectories, false))
        old.deleteRecursively();

    const auto target = folder.getChildFile (name);
    file.copyFileTo (target);
    return target;
}

std::optional<juce::MemoryBlock> bytesOf (const juce::File& file)
{
    juce::MemoryBlock block;

    // A missing or unreadable file gives nullopt, but an empty file gives a block of size 0. That
    // is why load() tests for both.
    if (! file.existsAsFile() || ! file.loadFileAsData (block))
        return std::nullopt;

    return block;
}

juce::MemoryBlock textBytes (const juce::String& text)
{
    // The byte count leaves out the terminating null, so the block holds the text alone.
    return juce::MemoryBlock (text.toRawUTF8(), text.getNumBytesAsUTF8());
}

// What a clipboard gives for a file's bytes: text, however damaged.
juce::String clipboardText (const juce::File& file)
{
    // A failed read leaves the block empty and so gives empty text. The size is passed along
    // because the block has no terminating null.
    juce::MemoryBlock block;
    file.loadFileAsData (block);
    return juce::String::fromUTF8 (static_cast<const char*> (block.getData()), (int) block.getSize());
}

// Finds the effect by its file extension and returns its type, counted from 0 as
// FuzzEditorRig::effect() expects. With -1, opsFor() goes on to tell the kinds apart by name.
int effectTypeOf (const FuzzKind& kind)
{
    for (int type = 0; type < QmMidiFxTypes::numTypes; ++type)
        if (QmMidiFxTypes::extension (type) == kind.extension)
            return type;

    return -1;
}

void setPlain (Qmpelorin2AudioProcessor& p, int index, float plain)
{
    // An index outside the list gives null from JUCE's array, and the cast of null is null again,
    // so such an index changes nothing. A parameter without a range is left alone too.
    auto* parameter = p.getParameters()[index];

    if (auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (parameter))
        ranged->setValueNotifyingHost (ranged->convertTo0to1 (plain));
}

// The settings a processor read, as text to compare two instances by.
juce::String settingsOf (Qmpelorin2AudioProcessor& p)
{
    // The comparison in loadSettings() sees just what is written here. A new setting has to be
    // added, or its loss between two instances goes unnoticed.
    juce::String s;
    s << "presetLocation " << p.presetLocationValue.toString() << "\nopengl " << (int) p.openGlOnOff << "\nsize "
      << p.getLastWidthHeight().first << " x " << p.getLastWidthHeight().second << "\nscale " << p.scaleFactor << "\ncorner "
      << (int) p.resizeRightCorner << "\ncolour " << p.colorModeIndex << "\nmap " << p.midiMapTree.toXmlString() << "\nsteplfo "
      << p.stepLfoPresetFolder << "\nmpe " << p.mpePresetFolder << "\n";

    for (const auto& folder : p.midiFxPresetFolders)
        s << "fx " << folder << "\n";

    for (int cc = 0; cc < PluginSettingState::numCcs; ++cc)
        s << "cc" << cc << " " << p.ccParamMap[(size_t) cc] << "\n";

    return s;
}

void checkSettingsRanges (Qmpelorin2AudioProcessor& p, juce::StringArray& faults)
{
    const auto [w, h] = p.getLastWidthHeight();

    // NaN compares false with both limits and would slip through them, hence the separate test for
    // a finite value.
    if (! std::isfinite (p.scaleFactor) || p.scaleFactor < PluginSettingState::minScaleFactor
        || p.scaleFactor > PluginSettingState::maxScaleFactor)
        faults.add ("settings: scale " + juce::String (p.scaleFactor));

    if (p.colorModeIndex < 0 || p.colorModeIndex >= PluginSettingState::numColorModes)
        faults.add ("settings: colour mode " + juce::String (p.colorModeIndex));

    // The limits themselves are allowed: 456 x 180 passes, while 455 x 180 is a fault.
    if (w < 456 || w > 9120 || h < 180 || h > 5200)
        faults.add ("settings: window " + juce::String (w) + " x " + juce::String (h));

    for (const char* key : { "midimap_tp", "midimap_snap", "midimap_trig" })
    {
        // The default of -1 makes a missing property fail the range test as well. 128 is a legal
        // value, and the settings seed uses it for midimap_trig.
        const int k = (int) p.midiMapTree.getProperty (key, -1);

        if (k < 0 || k > 128)
            faults.add ("settings: " + juce::String (key) + " " + juce::String (k));
    }
}

// Writes the settings again without changing them: a change of the editor's scale and back.
void saveSettingsAgain (Qmpelorin2AudioProcessor& p)
{
    const float scale = p.scaleFactor;
    // A scale of 1.75 goes to 2.75 and back, one of 4 goes to 3 and back. The second call passes
    // the remembered value instead of undoing the sum, so rounding cannot alter it.
    p.setScaleFactor (scale < 4.0f ? scale + 1.0f : scale - 1.0f);
    p.setScaleFactor (scale);
    // Written on the background writer: the checks below read the disk, as another process would.
    PluginSettingState::waitForWrites();
}
} // namespace

FuzzLoader::FuzzLoader (const juce::File& w, const juce::File& s, int settle) : work (w), seeds (s), settleMs (settle)
{
    work.createDirectory();
}

FuzzLoader::~FuzzLoader()
{
    ownRig.reset();
}

juce::String FuzzLoader::seedName (const FuzzKind& kind)
{
    return juce::String (kind.name) + "-seed" + kind.extension;
}

FuzzEditorRig& FuzzLoader::rig()
{
    if (ownRig == nullptr)
    {
        // The rising number gives each rig of this loader a home of its own. The folder is deleted
        // first in case an earlier run in the same work folder left one behind.
        const auto home = work.getChildFile ("home-" + juce::String (++rigCount));
        home.deleteRecursively();
        ownRig = std::make_unique<FuzzEditorRig> (home, desktop);
    }

    return *ownRig;
}

void FuzzLoader::resetRig()
{
    if (ownRig != nullptr)
    {
        // A copy, because home() refers to a member of the rig that the next line destroys. The
        // folder is deleted once the rig that used it is gone.
        const auto home = ownRig->home();
        ownRig.reset();
        home.deleteRecursively();
    }
}

const std::set<juce::String>& FuzzLoader::numericPlaces (const FuzzKind& kind)
{
    auto it = numeric.find (kind.name);

    if (it == numeric.end())
    {
        // Stays empty when the seed is missing or unreadable, and that empty set is remembered
        // like any other. The seeds must therefore be in place before a kind is first asked for.
        std::set<juce::String> names;
        juce::MemoryBlock seed;

        if (seeds.getChildFile (seedName (kind)).loadFileAsData (seed))
            if (const auto xml = QmBoundedFileReader::parseXml (FuzzMutator::documentText (kind, seed)))
                names = FuzzChecks::numericPlaces (*xml);

        it = numeric.emplace (kind.name, std::move (names)).first;
    }

    return it->second;
}

// Builds the load and save functions for presets that are reached through a panel's menu. The
// arguments are captured by copy since the functions outlive this call. The store is fetched anew
// at each use, so an effect or unit that a load took off show is brought back first.
template <class Store>
FuzzLoader::Ops FuzzLoader::menuOps (std::function<Store&()> store, std::function<void()> list, std::function<void (int)> item,
                                     int firstFileItem, int saveAsItem, const juce::String& extension)
{
    return { [store, list, item, firstFileItem, extension] (const juce::File& file)
             {
                 // The file alone in the folder the menu lists, then its item chosen.
                 const auto folder = QmPresetFolder::ensure (store().readFolder());
                 const auto placed = placeInFolder (file, folder, "fuzz" + extension);
                 // Cleared so that a refused file cannot pass as taken through the path an earlier
                 // load left here.
                 store().currentPath = {};
                 list();
                 // The file at index 0 has the id firstFileItem. A file the list lacks gives -1,
                 // which is raised to 0, so an item is chosen in either case and the path
                 // comparison below decides.
                 item (firstFileItem + juce::jmax (0, store().fileList.indexOf (placed.getFullPathName())));
                 return store().currentPath == placed.getFullPathName() ? Taken::yes : Taken::no;
             },
             [this, item, saveAsItem, extension] (const juce::File& target)
             {
                 // The order matters: the menu item asks for a file and choose() then answers with
                 // the target. The result is read back under the preset's extension, whatever
                 // extension the target had.
                 item (saveAsItem);
                 desktop.choose (target);
                 return bytesOf (target.withFileExtension (extension));
             },
             {} };
}

// Picks the load and save functions for a kind, first by effect extension, then by name. Settings
// have no branch, as load(), writeSeeds() and roundTrip() handle them before they would get here.
// Any other kind added to the table needs a branch, or it ends at the assertion below.
FuzzLoader::Ops FuzzLoader::opsFor (const FuzzKind& kind)
{
    const juce::String name (kind.name);
    const juce::String extension (kind.extension);

    if (const int type = effectTypeOf (kind); type >= 0)
    {
        // The return type is spelled out because a lambda would otherwise return a copy of the
        // store, and changes to currentPath would be lost.
        return menuOps<QmFxPresetStore> ([this, type]() -> QmFxPresetStore& { return rig().effect (type).presets; },
                                         [this, type] { rig().effect (type).getMyMenu(); },
                                         [this, type] (int id) { rig().effect (type).menuHandler (id); },
                                         QmMidiFxPanelBase::firstPresetItem, QmFxPresetStore::saveAsItem, extension);
    }

    if (name == "rack")
    {
        return menuOps<QmFxPresetStore> ([this]() -> QmFxPresetStore& { return rig().rackFrame().rackPresets; },
                                         [this] { rig().rackFrame().getMyMidiFxMenu(); },
                                         [this] (int id) { rig().rackFrame().midiFxMenuHandler (id); },
                                         QmMidiFX_MainPanel::firstPresetItem, QmFxPresetStore::saveAsItem, extension);
    }

    // The envelope and the step LFO share their preset store and menu ids.
    const auto modStore = [this] (bool envelope) -> QmModPresetStore&
    {
        // This lambda and the next capture just the loader's pointer, so the functions returned
        // below can hold copies of them after this call has ended.
        return envelope ? rig().envelope().presets : rig().stepLfo().presets;
    };
    const auto modMenu = [this] (bool envelope, int id)
    {
        if (envelope)
            rig().envelope().presetMenuHandler (id);
        else
            rig().stepLfo().presetMenuHandler (id);
    };

    if (name == "env" || name == "steplfo")
    {
        const bool envelope = name == "env";
        auto ops = menuOps<QmModPresetStore> ([modStore, envelope]() -> QmModPresetStore& { return modStore (envelope); },
                                              [modStore, envelope] { modStore (envelope).buildMenu(); },
                                              [modMenu, envelope] (int id) { modMenu (envelope, id); },
                                              QmModPresetStore::firstPresetItem, QmModPresetStore::saveAsItem, extension);

        // Loop speeds stay the instance's.
        if (envelope)
            ops.keptByInstance = { "loopspd_free", "loopspd_sync", "syncstate" };

        return ops;
    }

    if (name == "env-text" || name == "steplfo-text")
    {
        const bool envelope = name == "env-text";
        return { [this, envelope, modMenu] (const juce::File& file)
                 {
                     desktop.clipboard = clipboardText (file);
                     modMenu (envelope, QmModPresetStore::pasteItem);
                     // A paste leaves no file path to compare, so the verdict waits until settle()
                     // has shown whether a message box came up.
                     return Taken::unlessMessage;
                 },
                 [this, envelope, modMenu] (const juce::File&)
                 {
                     // Emptied first, so a copy command that puts nothing on the clipboard shows
                     // up as an empty save and not as the text pasted before.
                     desktop.clipboard = {};
                     modMenu (envelope, QmModPresetStore::copyItem);
                     return std::optional<juce::MemoryBlock> (textBytes (desktop.clipboard));
                 },
                 // Pasting an envelope takes only its points.
                 envelope ? juce::StringArray { "presetname" } : juce::StringArray {} };
    }

    if (name == "cctable")
    {
        return { [this] (const juce::File& file)
                 {
                     rig().ccTable().saveLoadCcTable (false);
                     rig().desktop().choose (file);
                     // The verdict comes from reading the file a second time with the table's own
                     // reader, not from the panel.
                     return QmCcTableFile::read (file).has_value() ? Taken::yes : Taken::no;
                 },
                 [this] (const juce::File& target)
                 {
                     rig().ccTable().saveLoadCcTable (true);
                     desktop.choose (target);
                     return bytesOf (QmCcTableFile::targetFor (target));
                 },
                 {} };
    }

    if (name == "state")
    {
        return { [this] (const juce::File& file)
                 {
                     juce::MemoryBlock data;
                     file.loadFileAsData (data);
                     auto& p = rig().processor();
                     p.setStateInformation (data.getData(), (int) data.getSize());
                     // setStateInformation() returns nothing, so the same bytes are read once more
                     // by the format's reader to learn whether they were acceptable.
                     QmPelo2_StateFormat::Contents contents;
                     return QmPelo2_StateFormat (p.getCatalogue()).readBinary (data.getData(), (int) data.getSize(), contents)
                                ? Taken::yes
                                : Taken::no;
                 },
                 [this] (const juce::File&)
                 {
                     juce::MemoryBlock data;
                     rig().processor().getStateInformation (data);
                     return std::optional<juce::MemoryBlock> (data);
                 },
                 {} };
    }

    if (name == "state-text")
    {
        return { [this] (const juce::File& file)
                 {
                     // The text goes in twice: through the editor's paste command, then straight
                     // into the processor. The second call supplies the verdict.
                     const auto text = clipboardText (file);
                     rig().desktop().clipboard = text;
                     rig().editor().menuItemSelected (QmMainMenuHandler::pasteStateCommand);
                     // The text form the whole-state presets hand to the processor.
                     return rig().processor().setStateFromText (text) ? Taken::yes : Taken::no;
                 },
                 [this] (const juce::File&)
                 {
                     rig().desktop().clipboard = {};
                     rig().editor().menuItemSelected (QmMainMenuHandler::copyStateCommand);
                     return std::optional<juce::MemoryBlock> (textBytes (rig().desktop().clipboard));
                 },
                 {} };
    }

    if (name == "preset")
    {
        return { [this] (const juce::File& file)
                 {
                     auto& p = rig().processor();
                     auto& editor = rig().editor();
                     const auto folder = QmPresetFolder::ensure (p.presetLocationValue.toString());
                     const auto placed = placeInFolder (file, folder, "fuzz.zip");
                     // Cleared before the menu is used, so that the comparison at the end cannot
                     // match a path from an earlier load.
                     p.currentPresetFile = {};
                     editor.getMyPresetPopupMenu (folder.getFullPathName(), {});
                     const int index = editor.getPresetFiles().indexOf (placed.getFullPathName());
                     // Preset items count from 1, so the file at index 0 has the id 1. An unlisted
                     // file, at -1, also leads to id 1, and the path comparison then tells whether
                     // the right file was loaded.
                     editor.menuItemSelected (juce::jmax (0, index) + 1);
                     return p.currentPresetFile == placed.getFullPathName() ? Taken::yes : Taken::no;
                 },
                 [this] (const juce::File& target)
                 {
                     rig().editor().menuItemSelected (QmMainMenuHandler::saveAsNewPresetCommand);
                     desktop.choose (target);
                     return bytesOf (target);
                 },
                 {} };
    }

    jassertfalse;
    return {};
}

// Gives the wait in milliseconds before the instance is checked or saved. With settleMs at 3, a
// kind that can bring an envelope waits for the sampling delay plus 20, and any other kind waits
// 3. A longer settleMs wins over both.
int FuzzLoader::settleAfterLoad (const FuzzKind& kind) const
{
    // The envelope editor samples its table from the points a moment after they change; a
    // save before that holds the table the file brought, one after it the editor's. The
    // check compares what the instance settles on.
    for (const char* withEnvelopes : { "state", "state-text", "preset", "env", "env-text" })
        if (juce::String (kind.name) == withEnvelopes)
            return juce::jmax (settleMs, QmMPE_EnvPointsControlField::sampleDelayMs + 20);

    return settleMs;
}

FuzzLoader::Result FuzzLoader::load (const FuzzKind& kind, const juce::File& file)
{
    if (kind.isSettings())
        return loadSettings (file);

    // The file that lifts the count to 251 gets a new rig, and the count restarts at 1 because
    // that file already belongs to it. Settings files return above and do not count.
    if (++filesSinceRig > filesPerRig)
    {
        resetRig();
        filesSinceRig = 1;
    }

    Result result;
    auto ops = opsFor (kind);
    // The rig is fetched before the clock starts, so the cost of making one is not charged to the
    // file. The settle after it closes message boxes left from before, which would otherwise be
    // taken for this file's.
    auto& r = rig();
    r.settle (0);

    const auto start = juce::Time::getHighResolutionTicks();
    const auto taken = ops.load (file);
    result.loadMs = millisecondsSince (start);

    result.messages = r.settle (settleMs);
    // A load that reports through message boxes counts as taken when none appeared, so the
    // messages must be collected first. The waiting for them is not part of loadMs.
    result.taken = taken == Taken::yes || (taken == Taken::unlessMessage && result.messages.isEmpty());

    // Done right after the load, before this loader creates its own save folders and files.
    if (kind.form == FuzzKind::Form::zip)
        checkEscapes (result);

    // A refused file goes through the same checks as one that was taken, since a refusal must
    // leave a working instance too.
    FuzzChecks::playBlocks (r.processor(), result.faults);
    r.settle (settleAfterLoad (kind));
    FuzzChecks::parameters (r.processor(), result.faults);

    // What the load left must save, and the save must load and save to the same document.
    const auto savedFolder = work.getChildFile ("saved");
    const auto first = savedFolder.getChildFile ("first").getChildFile ("fuzz" + juce::String (kind.extension));
    const auto second = savedFolder.getChildFile ("second").getChildFile ("fuzz" + juce::String (kind.extension));
    first.getParentDirectory().createDirectory();
    second.getParentDirectory().createDirectory();
    // Both files are removed first, so that a save which writes nothing cannot be mistaken for one
    // left by the previous file.
    first.deleteFile();
    second.deleteFile();

    const auto saved = ops.save (first);
    r.settle (0);

    // Catches a missing file as well as an empty file or clipboard. The later steps need a save to
    // work on, so the result ends here with the faults found so far.
    if (! saved.has_value() || saved->isEmpty())
    {
        result.faults.add ("save: nothing saved after the load");
        return result;
    }

    checkSaved (kind, *saved, result);

    // Clipboard and host kinds hand back bytes without writing a file. The reload below reads from
    // a file, so the bytes are put there for it.
    if (! first.existsAsFile())
        first.replaceWithData (saved->getData(), saved->getSize());

    const auto again = ops.load (first);
    const auto againMessages = r.settle (settleAfterLoad (kind));

    // This is a fault even when the damaged file itself was refused: whatever the instance saves,
    // it must accept again.
    if (again == Taken::no || (again == Taken::unlessMessage && ! againMessages.isEmpty()))
    {
        result.faults.add ("reload: the plug-in refused its own save" + (againMessages.isEmpty() ? juce::String() : " (" + againMessages[0] + ")"));
        return result;
    }

    const auto savedAgain = ops.save (second);
    r.settle (0);

    if (savedAgain.has_value() && ! second.existsAsFile())
        second.replaceWithData (savedAgain->getData(), savedAgain->getSize());

    // The two saves are compared as parsed documents, so wrapper bytes such as an archive's time
    // stamps do not matter. The damaged file is not part of the comparison, because a load may
    // correct its values; from the first save on, the document must stay the same.
    const auto a = saved.has_value() ? QmBoundedFileReader::parseXml (FuzzMutator::documentText (kind, *saved)) : nullptr;
    const auto b = savedAgain.has_value() ? QmBoundedFileReader::parseXml (FuzzMutator::documentText (kind, *savedAgain)) : nullptr;

    if (a == nullptr || b == nullptr)
    {
        result.faults.add ("reload: the second save is not readable");
        return result;
    }

    if (const auto d = FuzzChecks::difference (*a, *b); d.isNotEmpty())
        result.faults.add ("reload: a save, loaded and saved again, differs at " + d);

    return result;
}

void FuzzLoader::checkSaved (const FuzzKind& kind, const juce::MemoryBlock& saved, Result& result)
{
    const auto xml = QmBoundedFileReader::parseXml (FuzzMutator::documentText (kind, saved));

    if (xml == nullptr)
    {
        result.faults.add ("save: the saved document is not readable");
        return;
    }

    // The undamaged seed decides which places should hold numbers, not the save under test, whose
    // values may come from the damaged file.
    FuzzChecks::savedValues (*xml, rig().processor().getCatalogue(), numericPlaces (kind), result.faults);
}

void FuzzLoader::checkEscapes (Result& result)
{
    // An archive's entry is read into memory, never extracted: nothing may appear beside
    // the folders involved, whatever the entry's name.
    const auto cwd = juce::File::getCurrentWorkingDirectory();
    // An entry name can climb with "../", so the parent folders are searched along with the
    // working folder, the rig's home and /tmp. The search looks at files directly in these places
    // and does not descend.
    const juce::Array<juce::File> places { cwd, cwd.getParentDirectory(), cwd.getParentDirectory().getParentDirectory(),
                                           work, work.getParentDirectory(), rig().home(), juce::File ("/tmp") };
    const auto pattern = juce::String (FuzzMutator::escapeMarker) + "*";

    for (const auto& place : places)
        for (const auto& found : place.findChildFiles (juce::File::findFiles, false, pattern))
        {
            result.faults.add ("archive: an entry was written to " + found.getFullPathName());
            // Removed so that the next archive is not blamed for it, and so that it is not
            // reported twice when two of the places are the same folder.
            found.deleteFile();
        }
}

FuzzLoader::Result FuzzLoader::loadSettings (const juce::File& file)
{
    Result result;
    // HOME belongs to the whole process, and a rig may still be alive with its own, so the value
    // is kept and put back at the end. The settings file must be in place and HOME switched before
    // a processor is made, as its constructor reads them.
    const auto previousHome = juce::SystemStats::getEnvironmentVariable ("HOME", {});
    const auto home = work.getChildFile ("settings-home");
    home.deleteRecursively();
    const auto settingsFile = home.getChildFile ("QM-Plugins").getChildFile ("QM-Pelorin2.ini");
    settingsFile.getParentDirectory().createDirectory();
    file.copyFileTo (settingsFile);
    setenv ("HOME", home.getFullPathName().toRawUTF8(), 1);

    {
        // The time measured is that of the constructor, where the settings are read. Both
        // processors end with this scope, before HOME is restored and the folder deleted.
        const auto start = juce::Time::getHighResolutionTicks();
        auto first = std::make_unique<Qmpelorin2AudioProcessor>();
        result.loadMs = millisecondsSince (start);
        // The constructor has no way to report a refusal, so a settings file counts as taken once
        // the processor exists.
        result.taken = true;

        checkSettingsRanges (*first, result.faults);
        FuzzChecks::playBlocks (*first, result.faults);
        FuzzChecks::parameters (*first, result.faults);

        saveSettingsAgain (*first);
        const auto saved = bytesOf (settingsFile);

        if (! saved.has_value() || QmBoundedFileReader::parseXml (saved->toString()) == nullptr)
        {
            result.faults.add ("save: no readable settings file after a save");
        }
        else
        {
            // A second instance reads what the first wrote: the same settings.
            auto second = std::make_unique<Qmpelorin2AudioProcessor>();

            if (settingsOf (*first) != settingsOf (*second))
                result.faults.add ("reload: a second instance reads other settings");

            saveSettingsAgain (*second);
            const auto savedAgain = bytesOf (settingsFile);
            // The same text was parsed in the test above, so this one is not null, and just the
            // second save needs a check before the comparison.
            const auto a = QmBoundedFileReader::parseXml (saved->toString());
            const auto b = savedAgain.has_value() ? QmBoundedFileReader::parseXml (savedAgain->toString()) : nullptr;

            if (b == nullptr)
                result.faults.add ("reload: the second save is not readable");
            else if (const auto d = FuzzChecks::difference (*a, *b); d.isNotEmpty())
                result.faults.add ("reload: a save, read and saved again, differs at " + d);
        }
    }

    setenv ("HOME", previousHome.toRawUTF8(), 1);
    home.deleteRecursively();
    return result;
}

void FuzzLoader::writeSeeds (const juce::File& folder)
{
    folder.createDirectory();
    // Starts from a new rig, so the seeds do not depend on files loaded before.
    resetRig();
    auto& r = rig();
    auto& p = r.processor();

    // A full state of the tests first (snapshots, trees, curve, key set), then every
    // parameter away from it, from a fixed sequence.
    juce::MemoryBlock full;
    // QM_SOURCE_DIR is set when the program is built, so the source tree must still be at that
    // place when the seeds are written.
    juce::File (QM_SOURCE_DIR).getChildFile ("tests/data/state/full.state").loadFileAsData (full);
    p.setStateInformation (full.getData(), (int) full.getSize());
    r.settle (20);

    // The same generator goes on to draw the envelope's points below, so adding or skipping a
    // parameter changes those points as well as the values after it.
    juce::Random random (20240611);
    const auto& catalogue = p.getCatalogue();

    for (int i = 0; i < QmMidiFX_ParamProfile::numParams; ++i)
    {
        const auto id = catalogue.getParamID (i);

        // Skips ids such as mod_unit1_type. The unit types stay as the state above left them, and
        // no number is drawn for them.
        if (id.endsWith ("_type") && id.startsWith ("mod_unit"))
            continue;

        const auto range = catalogue.getValRange (i);
        // The random number is spread over the parameter's range and moved to a legal step: on a
        // linear range of 0 to 10 in whole steps, 0.46 gives 4.6 and then 5. setPlain() turns that
        // back into 0..1.
        setPlain (p, i, range.snapToLegalValue (range.convertFrom0to1 (random.nextFloat())));
    }

    r.settle (50);
    // Called for its effect on the rack, the returned panel is not used: if the first effect is
    // missing, all of them are put back.
    r.effect (0);

    // An envelope of several points, pasted as a user would.
    juce::XmlElement envelope ("mpe" + juce::String (FuzzEditorRig::envelopeUnit + 1));
    // Numbers the points from 1 in order: poinst1, poinst2 and so on. The element's own tag is
    // mpe2, as envelopeUnit is 1 and tags count from 1.
    int k = 1;

    for (const auto& point : QmMPE_EnvShape::randomPoints (random))
    {
        auto* child = envelope.createNewChildElement ("poinst" + juce::String (k++));
        child->setAttribute ("xfactor", point.x);
        child->setAttribute ("yfactor", point.y);
        child->setAttribute ("breakflag", point.isBreak ? 1 : 0);
    }

    r.desktop().clipboard = envelope.toString();
    r.envelope().presetMenuHandler (QmModPresetStore::pasteItem);
    r.settle (20);

    for (const auto& kind : fuzzKinds())
    {
        // The settings seed needs a processor of its own with another HOME and is written after
        // this loop.
        if (kind.isSettings())
            continue;

        const auto target = folder.getChildFile (seedName (kind));
        auto saved = opsFor (kind).save (target);
        r.settle (5);

        // Nothing is written for a kind that gave no save, and roundTrip() answers "no seed" when
        // it finds no file.
        if (! saved.has_value())
            continue;

        // An archive again with fixed time stamps, so the same seed always gives the same bytes.
        if (kind.form == FuzzKind::Form::zip)
            saved = FuzzZip::write ({ { textBytes (juce::String (kind.name) + "-seed.qmpreset"),
                                        textBytes (FuzzZip::firstEntryText (*saved)), true } });

        // Replaces whatever the save itself wrote to this path, so that for an archive the rebuilt
        // bytes are the ones that stay.
        target.replaceWithData (saved->getData(), saved->getSize());
    }

    // The rig ends before HOME is pointed at the folder for the settings seed.
    resetRig();

    // The settings of a user who changed everything.
    const auto previousHome = juce::SystemStats::getEnvironmentVariable ("HOME", {});
    const auto home = work.getChildFile ("seed-settings-home");
    home.deleteRecursively();
    home.createDirectory();
    setenv ("HOME", home.getFullPathName().toRawUTF8(), 1);
    {
        Qmpelorin2AudioProcessor settings;
        settings.presetLocationValue = juce::String (seedFolderRoot) + "/Whole";
        settings.openGlOnOff = true;
        settings.colorModeIndex = 7;
        settings.scaleFactor = 1.75f;
        settings.setLastWidthHeight (1995, 1138);
        settings.resizeRightCorner = false;
        settings.midiMapTree.setProperty ("midimap_tp", 62, nullptr);
        settings.midiMapTree.setProperty ("midimap_snap", 24, nullptr);
        settings.midiMapTree.setProperty ("midimap_trig", 128, nullptr);
        settings.stepLfoPresetFolder = juce::String (seedFolderRoot) + "/Step LFO";
        settings.mpePresetFolder = juce::String (seedFolderRoot) + "/Envelope";

        for (int slot = 0; slot < PluginSettingState::numMidiFxFolders; ++slot)
            settings.midiFxPresetFolders[(size_t) slot] = juce::String (seedFolderRoot) + "/Effect " + juce::String (slot + 1);

        std::array<juce::String, PluginSettingState::numCcs> table;
        // Gives every third controller a parameter and leaves the others empty. The factor spreads
        // the choices over the catalogue: controller 3 asks for index 291, which the remainder
        // brings into range.
        for (int cc = 0; cc < PluginSettingState::numCcs; cc += 3)
            table[(size_t) cc] = settings.getCatalogue().getParamID ((cc * 97) % QmMidiFX_ParamProfile::numParams);
        settings.setCcTable (table);
        settings.updateAndSaveSettingFile();
        // The file is written in the background. Without this wait the copy below could come
        // before the file is there.
        PluginSettingState::waitForWrites();
    }
    // Relies on the kind table holding an entry named "settings", since the pointer is used at
    // once.
    home.getChildFile ("QM-Plugins/QM-Pelorin2.ini").copyFileTo (folder.getChildFile (seedName (*findFuzzKind ("settings"))));
    setenv ("HOME", previousHome.toRawUTF8(), 1);
    home.deleteRecursively();
}

// Loads a seed, saves it again and compares the two documents. An empty string means they are the
// same; otherwise the text says what went wrong or where they differ.
juce::String FuzzLoader::roundTrip (const FuzzKind& kind, const juce::File& seed)
{
    juce::MemoryBlock original;

    if (! seed.loadFileAsData (original))
        return "no seed";

    const auto expected = QmBoundedFileReader::parseXml (FuzzMutator::documentText (kind, original));

    if (expected == nullptr)
        return "the seed is not readable";

    std::optional<juce::MemoryBlock> saved;

    if (kind.isSettings())
    {
        const auto previousHome = juce::SystemStats::getEnvironmentVariable ("HOME", {});
        const auto home = work.getChildFile ("round-trip-settings");
        home.deleteRecursively();
        const auto settingsFile = home.getChildFile ("QM-Plugins/QM-Pelorin2.ini");
        settingsFile.getParentDirectory().createDirectory();
        seed.copyFileTo (settingsFile);
        setenv ("HOME", home.getFullPathName().toRawUTF8(), 1);
        {
            Qmpelorin2AudioProcessor processor;
            // Forces a write and waits for it, so the file read below is the processor's own and
            // no longer the copied seed.
            saveSettingsAgain (processor);
        }
        saved = bytesOf (settingsFile);
        setenv ("HOME", previousHome.toRawUTF8(), 1);
        home.deleteRecursively();
    }
    else
    {
        // A fresh instance: every value differs from the seed's until the load.
        resetRig();
        auto ops = opsFor (kind);
        const auto taken = ops.load (seed);
        const auto messages = rig().settle (settleAfterLoad (kind));

        if (taken == Taken::no || (taken == Taken::unlessMessage && ! messages.isEmpty()))
            return "the seed was refused" + (messages.isEmpty() ? juce::String() : " (" + messages[0] + ")");

        const auto target = work.getChildFile ("round-trip").getChildFile (seedName (kind));
        target.getParentDirectory().createDirectory();
        target.deleteFile();
        saved = ops.save (target);
        rig().settle (0);

        // Archives and binary states are unwrapped to their XML text here. The other kinds save
        // that text directly, so one parse below serves all of them.
        if (saved.has_value() && kind.form == FuzzKind::Form::zip)
            saved = textBytes (FuzzZip::firstEntryText (*saved));
        else if (saved.has_value() && kind.form == FuzzKind::Form::stateBinary)
            saved = textBytes (FuzzMutator::documentText (kind, *saved));

        const auto savedXml = saved.has_value() ? QmBoundedFileReader::parseXml (saved->toString()) : nullptr;

        if (savedXml == nullptr)
            return "nothing readable saved";

        // Names in keptByInstance, such as an envelope's loop speeds, are left out of the
        // comparison because the load does not bring them in from the file.
        return FuzzChecks::difference (*expected, *savedXml, ops.keptByInstance);
    }

    // Just the settings path gets this far, as the other kinds have returned above. Here saved is
    // nullopt if the settings file could not be read back.
    const auto savedXml = saved.has_value() ? QmBoundedFileReader::parseXml (saved->toString()) : nullptr;
    return savedXml == nullptr ? juce::String ("nothing readable saved") : FuzzChecks::difference (*expected, *savedXml);
}
