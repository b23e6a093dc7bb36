/*
 * Loads the built VST3 bundle through JUCE's own plug-in hosting and checks what a host sees of
 * it: identity, buses, parameter order and silent audio. The fixture scans the bundle and creates
 * a fresh instance before each of its tests, which then start from a plug-in opened at 48 kHz with
 * blocks of 512 samples. The last test needs no instance and compares the manual found from the
 * module's path with docs/manual.
 */
#include <gtest/gtest.h>

#include <juce_audio_processors/juce_audio_processors.h>

#include "gui/files/QmManualPage.h"
#include "params/QmMidiFX_ParamProfile.h"

namespace
{
juce::File builtBundle()
{
    // The module binary sits in <bundle>.vst3/Contents/x86_64-linux/.
    return juce::File (QM_PLUGIN_BINARY_DIR).getParentDirectory().getParentDirectory();
}

class PluginBundleTest : public ::testing::Test
{
protected:
    // A fatal assertion here makes GoogleTest skip the test body, so the tests use descriptions[0]
    // and instance without checking them again.
    void SetUp() override
    {
        ASSERT_TRUE (builtBundle().isDirectory()) << builtBundle().getFullPathName();
        format.findAllTypesForFile (descriptions, builtBundle().getFullPathName());
        ASSERT_EQ (descriptions.size(), 1);

        juce::String error;
        instance = format.createInstanceFromDescription (*descriptions[0], 48000.0, 512, error);
        ASSERT_NE (instance, nullptr) << error;
    }

    // Members are destroyed in reverse order, so the instance goes before the format that created
    // it.
    juce::VST3PluginFormat format;
    juce::OwnedArray<juce::PluginDescription> descriptions;
    std::unique_ptr<juce::AudioPluginInstance> instance;
};
} // namespace

TEST_F (PluginBundleTest, reportsItsIdentityAndBuses)
{
    const auto& desc = *descriptions[0];
    EXPECT_EQ (desc.name, "QM-Pelorin2");
    EXPECT_EQ (desc.version, "1.4.7");
    EXPECT_EQ (desc.category, "Instrument|Synth");
    EXPECT_TRUE (desc.isInstrument);

    EXPECT_EQ (instance->getTotalNumInputChannels(), 0);
    EXPECT_EQ (instance->getTotalNumOutputChannels(), 2);
    EXPECT_TRUE (instance->acceptsMidi());
    EXPECT_TRUE (instance->producesMidi());
}

TEST_F (PluginBundleTest, declaresTheCatalogueFirstThenBypassAndControllers)
{
    const QmMidiFX_ParamProfile catalogue;
    const auto& params = instance->getParameters();
    // Guarantees that index numParams, where Bypass is expected, exists after the catalogue.
    ASSERT_GT (params.size(), QmMidiFX_ParamProfile::numParams);

    for (int i = 0; i < QmMidiFX_ParamProfile::numParams; ++i)
    {
        auto* p = params[i];
        ASSERT_EQ (p->getName (1024), catalogue.getParamName (i)) << "index " << i;
        EXPECT_EQ (p->isAutomatable(), ! catalogue.nonAutomatable.contains (i)) << "index " << i;
    }

    // Controller emulation stays on so incoming CCs reach the plug-in.
    EXPECT_EQ (params[QmMidiFX_ParamProfile::numParams]->getName (64), "Bypass");
    EXPECT_TRUE (params[QmMidiFX_ParamProfile::numParams + 1]->getName (64).startsWith ("MIDI CC "));
}

TEST_F (PluginBundleTest, staysSilentWhilePlaying)
{
    instance->prepareToPlay (48000.0, 512);
    juce::AudioBuffer<float> audio (2, 512);
    juce::MidiBuffer midi;

    // An impulse of 0.5 goes into both channels before each block, so a plug-in that leaves the
    // buffer untouched fails too. 100 blocks of 512 are 51200 samples, a little over one second.
    for (int block = 0; block < 100; ++block)
    {
        audio.clear();
        for (int ch = 0; ch < 2; ++ch)
            audio.setSample (ch, 7, 0.5f);

        instance->processBlock (audio, midi);
        EXPECT_EQ (audio.getMagnitude (0, 512), 0.0f);
    }

    instance->releaseResources();
}

TEST (PluginBundle, carriesTheManualWhereTheModuleLooksForIt)
{
    const auto manual = juce::File (QM_TEST_DATA_DIR).getParentDirectory().getParentDirectory().getChildFile ("docs/manual");
    const auto module = juce::File (QM_PLUGIN_BINARY_DIR).getChildFile ("QM-Pelorin2.so");
    ASSERT_TRUE (module.existsAsFile());
    const auto bundled = QmManualPage::forModule (module).getParentDirectory();

    const auto names = [] (const juce::File& folder)
    {
        juce::StringArray list;
        for (const auto& f : folder.findChildFiles (juce::File::findFilesAndDirectories, true))
            list.add (f.getRelativePathFrom (folder));
        // Directory scans promise no order, so the lists are sorted before they are compared as a
        // whole.
        list.sort (false);
        return list;
    };

    // Without this check two empty folders would compare as equal.
    ASSERT_TRUE (names (manual).contains ("index.html"));
    EXPECT_EQ (names (bundled), names (manual));

    for (const auto& name : names (manual))
        EXPECT_TRUE (bundled.getChildFile (name).hasIdenticalContentTo (manual.getChildFile (name))) << name;
}
