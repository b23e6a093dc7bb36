#include <gtest/gtest.h>

#include "TempHome.h"
#include "params/PluginSettingState.h"

#include <functional>
#include <limits>
#include <string>

namespace
{
using Stored = std::vector<std::pair<juce::String, juce::String>>;

juce::File settingsFile (const qmtest::TempHome& home)
{
    return home.dir().getChildFile ("QM-Plugins/QM-Pelorin2.ini");
}

void writeSettings (const qmtest::TempHome& home, const Stored& values)
{
    juce::XmlElement root ("PROPERTIES");
    for (const auto& [key, value] : values)
    {
        auto* e = root.createNewChildElement ("VALUE");
        e->setAttribute ("name", key);
        e->setAttribute ("val", value);
    }

    settingsFile (home).getParentDirectory().createDirectory();
    ASSERT_TRUE (root.writeTo (settingsFile (home)));
}

// Key and value of every entry in the file, in file order.
Stored readSettings (const qmtest::TempHome& home)
{
    Stored values;
    if (auto xml = juce::parseXML (settingsFile (home)))
        for (auto* e : xml->getChildWithTagNameIterator ("VALUE"))
            values.emplace_back (e->getStringAttribute ("name"), e->getStringAttribute ("val"));
    return values;
}

juce::String storedValue (const qmtest::TempHome& home, const juce::String& key)
{
    for (const auto& [k, v] : readSettings (home))
        if (k == key)
            return v;
    return "<missing>";
}

juce::String root (const qmtest::TempHome& home)
{
    return home.dir().getFullPathName() + "/.config/QM-Plugins";
}
} // namespace

TEST (PluginSettingState, firstStartReadsDefaultsAndTheFirstWriteHoldsEveryKey)
{
    qmtest::TempHome home;
    PluginSettingState s;
    EXPECT_TRUE (juce::File (root (home)).isDirectory());

    s.updateAndSaveSettingFile();
    EXPECT_FALSE (settingsFile (home).exists()) << "nothing is written before the first read";

    s.getSettingFile();
    EXPECT_FALSE (settingsFile (home).exists()) << "reading writes nothing";
    EXPECT_EQ (s.getSettingsFileLocation(), settingsFile (home));

    EXPECT_EQ (s.presetLocationValue.toString(), root (home) + "/QM-Pelorin2");
    EXPECT_EQ (s.colorModeIndex, 1);
    EXPECT_EQ (s.scaleFactor, 1.0f);
    EXPECT_TRUE (s.resizeRightCorner);
    EXPECT_FALSE (s.openGlOnOff);
    EXPECT_EQ (s.getLastWidthHeight(), std::make_pair (1140, 650));
    EXPECT_EQ ((int) s.midiMapTree.getProperty ("midimap_tp"), 60);
    EXPECT_EQ ((int) s.midiMapTree.getProperty ("midimap_snap"), 36);
    EXPECT_EQ ((int) s.midiMapTree.getProperty ("midimap_trig"), 48);
    EXPECT_EQ (s.presetNameValue.toString(), "Preset");

    s.updateAndSaveSettingFile();
    const auto stored = readSettings (home);

    Stored expected {
        { "presetLocation", root (home) + "/QM-Pelorin2" }, { "openglonoff", "0" }, { "window_width", "1140" },
        { "window_height", "650" }, { "window_scalefactor", "1" }, { "resize_rightcorner", "1" }, { "colorMode", "1" },
        { "midimap_tp", "60" }, { "midimap_snap", "36" }, { "midimap_trig", "48" },
        { "presetLocation_steplfo", "" }, { "presetLocation_mpe", "" },
    };
    const char* folders[] = { "Octave", "Transpose", "Harmonizer", "Scale", "Velocity", "Note Chance",
                              "Note Echo", "Midi Ctrl", "Midi CC", "Scale", "Rack" };
    for (int n = 1; n <= 11; ++n)
        expected.emplace_back ("presetLocation_midifx" + juce::String (n), root (home) + "/QM-MidiFX/" + folders[n - 1]);
    expected.emplace_back ("colormode", "1");
    for (int n = 1; n <= 128; ++n)
        expected.emplace_back ("midimap" + juce::String (n), "");

    ASSERT_EQ (stored.size(), expected.size());
    for (size_t k = 0; k < expected.size(); ++k)
    {
        EXPECT_EQ (stored[k].first, expected[k].first) << k;
        if (expected[k].first == "window_scalefactor")
            EXPECT_DOUBLE_EQ (stored[k].second.getDoubleValue(), 1.0);
        else
            EXPECT_EQ (stored[k].second, expected[k].second) << expected[k].first;
    }
}

TEST (PluginSettingState, readsStoredValuesAndTamesOutsideInput)
{
    struct Case
    {
        const char* name;
        Stored stored;
        std::function<void (const PluginSettingState&, const juce::String& root)> check;
    };

    const Case cases[] = {
        { "scale below range", { { "window_scalefactor", "0.1" } }, [] (auto& s, auto&) { EXPECT_EQ (s.scaleFactor, 0.4f); } },
        { "scale above range", { { "window_scalefactor", "12" } }, [] (auto& s, auto&) { EXPECT_EQ (s.scaleFactor, 8.0f); } },
        { "scale in range", { { "window_scalefactor", "1.5" } }, [] (auto& s, auto&) { EXPECT_EQ (s.scaleFactor, 1.5f); } },
        { "scale nan", { { "window_scalefactor", "nan" } }, [] (auto& s, auto&) { EXPECT_EQ (s.scaleFactor, 1.0f); } },
        { "scale inf", { { "window_scalefactor", "inf" } }, [] (auto& s, auto&) { EXPECT_EQ (s.scaleFactor, 1.0f); } },
        { "scale text", { { "window_scalefactor", "big" } }, [] (auto& s, auto&) { EXPECT_EQ (s.scaleFactor, 1.0f); } },
        { "colour mode 57", { { "colormode", "57" } }, [] (auto& s, auto&) { EXPECT_EQ (s.colorModeIndex, 11); } },
        { "colour mode -3", { { "colormode", "-3" } }, [] (auto& s, auto&) { EXPECT_EQ (s.colorModeIndex, 0); } },
        { "colour mode 5", { { "colormode", "5" } }, [] (auto& s, auto&) { EXPECT_EQ (s.colorModeIndex, 5); } },
        { "only the write-only key", { { "colorMode", "5" } }, [] (auto& s, auto&) { EXPECT_EQ (s.colorModeIndex, 1); } },
        { "same width keeps the size", { { "window_width", "1140" }, { "window_height", "452" } },
          [] (auto& s, auto&) { EXPECT_EQ (s.getLastWidthHeight(), std::make_pair (1140, 650)); } },
        { "new width takes both", { { "window_width", "800" }, { "window_height", "456" } },
          [] (auto& s, auto&) { EXPECT_EQ (s.getLastWidthHeight(), std::make_pair (800, 456)); } },
        { "absurd size is bounded", { { "window_width", "100000" }, { "window_height", "-7" } },
          [] (auto& s, auto&) { EXPECT_EQ (s.getLastWidthHeight(), std::make_pair (9120, 650)); } },
        { "zero width is no size", { { "window_width", "0" }, { "window_height", "300" } },
          [] (auto& s, auto&) { EXPECT_EQ (s.getLastWidthHeight(), std::make_pair (1140, 650)); } },
        { "empty preset location stays empty", { { "presetLocation", "" } },
          [] (auto& s, auto&) { EXPECT_EQ (s.presetLocationValue.toString(), ""); } },
        { "relative preset location", { { "presetLocation", "presets/here" } },
          [] (auto& s, auto& r) { EXPECT_EQ (s.presetLocationValue.toString(), r + "/QM-Pelorin2"); } },
        { "absolute preset location", { { "presetLocation", "/tmp/mine" } },
          [] (auto& s, auto&) { EXPECT_EQ (s.presetLocationValue.toString(), "/tmp/mine"); } },
        { "empty effect folder keeps default", { { "presetLocation_midifx3", "" } },
          [] (auto& s, auto& r) { EXPECT_EQ (s.midiFxPresetFolders[2], r + "/QM-MidiFX/Harmonizer"); } },
        { "relative effect folder keeps default", { { "presetLocation_midifx11", "rack" } },
          [] (auto& s, auto& r) { EXPECT_EQ (s.midiFxPresetFolders[10], r + "/QM-MidiFX/Rack"); } },
        { "absolute folders", { { "presetLocation_midifx1", "/a" }, { "presetLocation_steplfo", "/b" }, { "presetLocation_mpe", "/c" } },
          [] (auto& s, auto&) { EXPECT_EQ (s.midiFxPresetFolders[0], "/a"); EXPECT_EQ (s.stepLfoPresetFolder, "/b"); EXPECT_EQ (s.mpePresetFolder, "/c"); } },
        { "cc map ends", { { "midimap1", "seq_mode" }, { "midimap128", "fx_tp" } },
          [] (auto& s, auto&) { EXPECT_EQ (s.ccParamMap[0], "seq_mode"); EXPECT_EQ (s.ccParamMap[127], "fx_tp"); EXPECT_EQ (s.ccParamMap[1], ""); } },
        { "key bases", { { "midimap_tp", "200" }, { "midimap_snap", "abc" }, { "midimap_trig", "12" } },
          [] (auto& s, auto&) {
              EXPECT_EQ ((int) s.midiMapTree.getProperty ("midimap_tp"), 128) << "no key, not the nearest note";
              EXPECT_EQ ((int) s.midiMapTree.getProperty ("midimap_snap"), 36);
              EXPECT_EQ ((int) s.midiMapTree.getProperty ("midimap_trig"), 12); } },
        { "no keys", { { "midimap_tp", "128" }, { "midimap_snap", "-1" }, { "midimap_trig", "127" } },
          [] (auto& s, auto&) {
              EXPECT_EQ ((int) s.midiMapTree.getProperty ("midimap_tp"), 128);
              EXPECT_EQ ((int) s.midiMapTree.getProperty ("midimap_snap"), 128);
              EXPECT_EQ ((int) s.midiMapTree.getProperty ("midimap_trig"), 127); } },
        { "switches", { { "openglonoff", "1" }, { "resize_rightcorner", "false" } },
          [] (auto& s, auto&) { EXPECT_TRUE (s.openGlOnOff); EXPECT_FALSE (s.resizeRightCorner); } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        qmtest::TempHome home;
        writeSettings (home, c.stored);
        PluginSettingState s;
        s.getSettingFile();
        c.check (s, root (home));
    }
}

TEST (PluginSettingState, corruptOrForeignFilesGiveDefaultsAndAreReplacedByAValidOne)
{
    using namespace std::string_literals;
    const std::vector<std::string> contents {
        ""s,
        "<PROPERTIES><VALUE name=\"colormode\" val="s,
        "<OTHER><VALUE name=\"colormode\" val=\"3\"/></OTHER>"s,
        "PROP\xff\xff\xff\x7f garbage follows"s,
        "\x00\x01\x02\x03\x04\x05 not text at all"s,
    };

    for (size_t k = 0; k < contents.size(); ++k)
    {
        SCOPED_TRACE (k);
        qmtest::TempHome home;
        settingsFile (home).getParentDirectory().createDirectory();
        ASSERT_TRUE (settingsFile (home).replaceWithData (contents[k].data(), contents[k].size()));

        PluginSettingState s;
        s.getSettingFile();
        EXPECT_EQ (s.colorModeIndex, 1);
        EXPECT_EQ (s.scaleFactor, 1.0f);

        s.colorModeIndex = 2;
        s.updateAndSaveSettingFile();
        EXPECT_GE (readSettings (home).size(), 152u);
        EXPECT_EQ (storedValue (home, "colormode"), "2");
        EXPECT_EQ (storedValue (home, "midimap128"), "");
    }
}

TEST (PluginSettingState, unknownKeysSurviveARewrite)
{
    qmtest::TempHome home;
    writeSettings (home, { { "some_future_key", "keep me" }, { "window_scalefactor", "2" } });

    PluginSettingState s;
    s.getSettingFile();
    s.setScaleFactor (3.0f);

    EXPECT_EQ (storedValue (home, "some_future_key"), "keep me");
    EXPECT_DOUBLE_EQ (storedValue (home, "window_scalefactor").getDoubleValue(), 3.0);
}

TEST (PluginSettingState, unchangedValuesDoNotRewriteTheFile)
{
    qmtest::TempHome home;
    PluginSettingState s;
    s.getSettingFile();
    s.setScaleFactor (2.0f);
    s.setRightCornerResizeState (false);
    ASSERT_EQ (readSettings (home).size(), 152u);

    // Any rewrite would replace this marker content.
    writeSettings (home, { { "marker", "untouched" } });
    s.setScaleFactor (2.0f);
    s.setRightCornerResizeState (false);
    s.updateAndSaveSettingFile();

    EXPECT_EQ (readSettings (home), (Stored { { "marker", "untouched" } }));
}

TEST (PluginSettingState, instancesKeepEachOthersEntries)
{
    qmtest::TempHome home;
    PluginSettingState a, b;
    a.getSettingFile();
    b.getSettingFile();

    a.ccParamMap[0] = "seq_mode";
    a.updateAndSaveSettingFile();
    b.ccParamMap[1] = "fx_tp";
    b.colorModeIndex = 7;
    b.updateAndSaveSettingFile();
    a.setScaleFactor (2.0f);
    a.updateAndSaveSettingFile();
    b.updateAndSaveSettingFile();

    EXPECT_EQ (storedValue (home, "midimap1"), "seq_mode");
    EXPECT_EQ (storedValue (home, "midimap2"), "fx_tp");
    EXPECT_EQ (storedValue (home, "colormode"), "7");
    EXPECT_DOUBLE_EQ (storedValue (home, "window_scalefactor").getDoubleValue(), 2.0);

    PluginSettingState c;
    c.getSettingFile();
    EXPECT_EQ (c.ccParamMap[0], "seq_mode");
    EXPECT_EQ (c.ccParamMap[1], "fx_tp");
}

TEST (PluginSettingState, rememberedSizeAndScale)
{
    qmtest::TempHome home;
    PluginSettingState s;
    s.getSettingFile();

    s.setLastWidthHeight (1140, 452);
    EXPECT_EQ (s.getLastWidthHeight(), std::make_pair (1140, 650));
    s.setLastWidthHeight (800, 456);
    EXPECT_EQ (s.getLastWidthHeight(), std::make_pair (800, 456));

    s.setLastWidthHeight (0, 300);
    EXPECT_EQ (s.getLastWidthHeight(), std::make_pair (1140, 650));
    s.setScaleFactor (std::numeric_limits<float>::quiet_NaN());
    s.setScaleFactor (20.0f);
    EXPECT_EQ (s.scaleFactor, 8.0f);
    EXPECT_EQ (storedValue (home, "window_width"), "1140");
    EXPECT_EQ (storedValue (home, "window_height"), "650");
    EXPECT_DOUBLE_EQ (storedValue (home, "window_scalefactor").getDoubleValue(), 8.0);
}

TEST (PluginSettingState, presetNameIsMarkedOnce)
{
    struct Case { const char* before; const char* after; };
    const Case cases[] = { { "Bass", "Bass*" }, { "Bass*", "Bass*" }, { "A*B", "A*B" }, { "", "Preset*" } };

    for (const auto& c : cases)
    {
        PluginSettingState s;
        s.presetNameValue = juce::String (c.before);
        s.presetIsTweaked();
        EXPECT_EQ (s.presetNameValue.toString(), c.after) << c.before;
    }
}

TEST (PluginSettingState, ccMapIsPublishedAsCatalogueIndices)
{
    const QmMidiFX_ParamProfile catalogue;
    PluginSettingState s;
    s.ccParamMap[0] = "seq_mode";
    s.ccParamMap[64] = "fx_tp";
    s.ccParamMap[127] = "no_such_parameter";
    s.publishCcParamMap (catalogue);

    EXPECT_EQ (s.ccParamIndex[0].load(), 0);
    EXPECT_EQ (s.ccParamIndex[64].load(), catalogue.getParamIndexFromString ("fx_tp"));
    EXPECT_EQ (s.ccParamIndex[127].load(), -1);
    EXPECT_EQ (s.ccParamIndex[1].load(), -1);
}
