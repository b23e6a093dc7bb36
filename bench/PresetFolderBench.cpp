#include <benchmark/benchmark.h>

#include "FullState.h"
#include "entry/PluginEntry.h"
#include "gui/editor/PluginEditor.h"
#include "gui/files/QmPresetArchive.h"
#include "gui/files/QmPresetFolderWalk.h"

namespace
{
// 500 full-state presets in 25 sub-folders, two different states in turn so that every
// step changes every value.
class PresetFolder
{
public:
    static constexpr int numFolders = 25;
    static constexpr int presetsPerFolder = 20;

    PresetFolder()
    {
        juce::XmlElement states[2] { juce::XmlElement ("QMPELORIN2"), juce::XmlElement ("QMPELORIN2") };

        for (int seed = 0; seed < 2; ++seed)
        {
            Qmpelorin2AudioProcessor source;
            qmbench::fillFullState (source, seed);
            states[seed] = source.getXmlStateForSaveingPreset();
        }

        for (int f = 0; f < numFolders; ++f)
            for (int k = 0; k < presetsPerFolder; ++k)
            {
                const auto file = root.getChildFile ("Bank " + juce::String (f) + "/Preset " + juce::String (k));
                QmPresetArchive::save (QmPresetArchive::forChosenFile (file), states[k % 2]);
            }
    }

    ~PresetFolder() { root.deleteRecursively(); }

    const juce::File root { juce::File::createTempFile ("qm-preset-bench") };
};
} // namespace

// One press of the menu bar's next arrow in an open editor: walk the folder, pick the
// neighbour, unzip and load it.
static void nextPresetArrow (benchmark::State& state)
{
    const PresetFolder folder;
    Qmpelorin2AudioProcessor processor { createPluginEditor };
    processor.presetLocationValue = folder.root.getFullPathName();
    std::unique_ptr<juce::AudioProcessorEditor> editor (processor.createEditorIfNeeded());
    auto& presets = dynamic_cast<Qmpelorin2AudioProcessorEditor&> (*editor);

    for (auto _ : state)
    {
        const auto before = processor.currentPresetFile;
        presets.presetArrow (1);

        if (processor.currentPresetFile == before)
            state.SkipWithError ("the arrow loaded nothing");
    }

    processor.editorBeingDeleted (editor.get());
}
BENCHMARK (nextPresetArrow)->Unit (benchmark::kMillisecond);

// The walk alone, as the preset menu does it before showing.
static void presetMenuWalk (benchmark::State& state)
{
    const PresetFolder folder;

    for (auto _ : state)
    {
        juce::PopupMenu menu;
        benchmark::DoNotOptimize (QmPresetFolderWalk (folder.root, QmPresetArchive::archiveExtension).nestedList (&menu));
    }
}
BENCHMARK (presetMenuWalk)->Unit (benchmark::kMillisecond);
// Reading one preset's text without loading it: archive, inflate, UTF-8 check.
static void presetUnzip (benchmark::State& state)
{
    const PresetFolder folder;
    const auto file = folder.root.getChildFile ("Bank 0/Preset 0.zip");

    for (auto _ : state)
        benchmark::DoNotOptimize (QmPresetArchive::readDocumentText (file)->length());
}
BENCHMARK (presetUnzip)->Unit (benchmark::kMillisecond);
