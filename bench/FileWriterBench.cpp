#include <benchmark/benchmark.h>

#include "entry/PluginEntry.h"
#include "files/QmSafeFileWriter.h"
#include "plugin/PluginProcessor.h"
#include "recorder/QmPelo2_TakesFolder.h"
#include "tests/support/FailingFileSystem.h"

#include <chrono>
#include <cstdlib>
#include <map>
#include <memory>
#include <thread>

// Builds before the background writer wrote on the calling thread: nothing to wait for there.
#if __has_include("files/QmBackgroundFileWriter.h")
 #include "files/QmBackgroundFileWriter.h"
static void waitForSettingsWrites() { QmBackgroundFileWriter::shared().waitForAll(); }
#else
static void waitForSettingsWrites() {}
#endif

namespace
{
// A temporary-files folder holding `count` files that are not the plug-in's, made once per
// count and removed as the run ends.
class CrowdedTempFolder
{
public:
    explicit CrowdedTempFolder (int count) : folder (juce::File::createTempFile ("qm-crowded-tmp"))
    {
        folder.createDirectory();

        for (int i = 0; i < count; ++i)
            folder.getChildFile ("unrelated-" + juce::String (i)).create();
    }

    ~CrowdedTempFolder() { folder.deleteRecursively(); }

    static const juce::File& withFiles (int count)
    {
        static std::map<int, std::unique_ptr<CrowdedTempFolder>> made;
        auto& entry = made[count];

        if (entry == nullptr)
            entry = std::make_unique<CrowdedTempFolder> (count);

        return entry->folder;
    }

private:
    juce::File folder;
};

// A plug-in instance made while the temporary-files folder holds many files that are not the
// plug-in's: construction looks into the plug-in's own takes folder only.
void constructProcessorBesideUnrelatedTempFiles (benchmark::State& state)
{
    const auto previous = juce::SystemStats::getEnvironmentVariable ("TMPDIR", {});
    setenv ("TMPDIR", CrowdedTempFolder::withFiles ((int) state.range (0)).getFullPathName().toRawUTF8(), 1);

    for (auto _ : state)
    {
        Qmpelorin2AudioProcessor processor;
        benchmark::DoNotOptimize (&processor);
    }

    if (previous.isEmpty())
        unsetenv ("TMPDIR");
    else
        setenv ("TMPDIR", previous.toRawUTF8(), 1);
}

// What the start-up clean-up's own thread spends on folders of the old takes naming beside
// many unrelated files: the reason it runs there, not in the constructor above.
void removeOldStyleTakeFoldersBesideUnrelatedTempFiles (benchmark::State& state)
{
    const auto& temp = CrowdedTempFolder::withFiles ((int) state.range (0));

    for (auto _ : state)
        benchmark::DoNotOptimize (QmPelo2_TakesFolder::removeOldStyleFolders (temp));
}

// A settings file's size, written whole, and the same write meeting a file system that
// refuses it where it would: each failure costs one attempt, never a wait.
void writeSettingsSizedFile (benchmark::State& state)
{
    using Fault = qmtest::FailingFileSystem::Fault;
    const auto target = juce::File::getSpecialLocation (juce::File::userHomeDirectory).getChildFile ("bench-write.ini");
    const juce::MemoryBlock bytes (6557, true);
    std::unique_ptr<qmtest::FailingFileSystem> failing;

    if (state.range (0) > 0)
        failing = std::make_unique<qmtest::FailingFileSystem> (
            state.range (0) == 1 ? Fault::noRoom : state.range (0) == 2 ? Fault::readOnly : Fault::cannotReplace);

    for (auto _ : state)
        benchmark::DoNotOptimize (QmSafeFileWriter::write (target, bytes));

    failing.reset();
    target.deleteFile();
}
// A disk whose flush takes 300 ms (a busy or slow disk): what the message thread spends on a
// settings change that writes the file (argument 0) and on closing an editor whose close writes
// it (argument 1). The flush itself is waited for outside the timed part.
void settingsWriteWithASlowFlush (benchmark::State& state)
{
    auto calls = QmSafeFileWriter::realSystemCalls();
    calls.syncFile = [] (int fd)
    {
        std::this_thread::sleep_for (std::chrono::milliseconds (300));
        return ::fsync (fd);
    };

    Qmpelorin2AudioProcessor processor { createPluginEditor };
    waitForSettingsWrites();
    const QmSafeFileWriter::ScopedSystemCalls slowFlush (calls);

    for (auto _ : state)
    {
        if (state.range (0) == 0)
        {
            processor.colorModeIndex = processor.colorModeIndex == 3 ? 4 : 3;
            processor.updateAndSaveSettingFile();
        }
        else
        {
            state.PauseTiming();
            std::unique_ptr<juce::AudioProcessorEditor> editor (processor.createEditorIfNeeded());
            // A change the close writes along with the editor's size.
            processor.colorModeIndex = processor.colorModeIndex == 3 ? 4 : 3;
            state.ResumeTiming();

            processor.editorBeingDeleted (editor.get());
            editor.reset();
        }

        state.PauseTiming();
        waitForSettingsWrites();
        state.ResumeTiming();
    }
}
} // namespace

BENCHMARK (settingsWriteWithASlowFlush)->Arg (0)->Arg (1)->Iterations (5)->Unit (benchmark::kMillisecond);
BENCHMARK (constructProcessorBesideUnrelatedTempFiles)->Arg (0)->Arg (100000)->Unit (benchmark::kMillisecond);
BENCHMARK (removeOldStyleTakeFoldersBesideUnrelatedTempFiles)->Arg (0)->Arg (100000)->Unit (benchmark::kMillisecond);
// 0 writes; 1 no room; 2 a read-only folder; 3 a target that cannot be replaced.
BENCHMARK (writeSettingsSizedFile)->DenseRange (0, 3)->Unit (benchmark::kMicrosecond);
