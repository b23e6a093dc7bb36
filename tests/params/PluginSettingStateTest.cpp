/*
 * Checks, with real files in a temporary home, how the plug-in's settings object reads, limits,
 * saves and reports on its XML settings file, and which leftover files a start deletes. A test
 * puts a file in place with writeSettings, or raw bytes with writeText, calls getSettingFile,
 * changes fields, saves through updateAndSaveSettingFile or a setter, and then compares the disk.
 * Saves are handed over and may finish later, so file contents are read through readSettings or
 * after waitForWrites. The notice about settings that could not be kept is shared by the process,
 * so tests that expect one first call forgetUnkeptNoticeShown.
 */
#include <gtest/gtest.h>

#include "FailingFileSystem.h"
#include "TempHome.h"
#include "params/PluginSettingState.h"

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <limits>
#include <optional>
#include <string>

namespace
{
using Stored = std::vector<std::pair<juce::String, juce::String>>;

juce::File settingsFile (const qmtest::TempHome& home)
{
    return home.dir().getChildFile ("QM-Plugins/QM-Pelorin2.ini");
}

// Builds the document by hand instead of through the settings class, so a test decides exactly
// what is stored, down to the order of entries and keys the class does not know. A failed
// assertion in here leaves only this helper; the calling test is marked as failed but runs on.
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

// Key and value of every entry in the file, in file order, once every write handed over is on
// the disk.
Stored readSettings (const qmtest::TempHome& home)
{
    PluginSettingState::waitForWrites();
    Stored values;
    // parseXML gives null for a missing or malformed file, so both come back as an empty list.
    // Tests that need real content therefore check the size or a known key.
    if (auto xml = juce::parseXML (settingsFile (home)))
        for (auto* e : xml->getChildWithTagNameIterator ("VALUE"))
            values.emplace_back (e->getStringAttribute ("name"), e->getStringAttribute ("val"));
    return values;
}

// Gives the value of the first entry with this key. The marker text keeps an absent key apart from
// one stored with an empty value, which is normal for unused midimap entries.
juce::String storedValue (const qmtest::TempHome& home, const juce::String& key)
{
    for (const auto& [k, v] : readSettings (home))
        if (k == key)
            return v;
    return "<missing>";
}

// Folder that the default preset paths start from. It lies under .config, apart from the
// QM-Plugins folder directly in the home that holds the settings file.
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

    // Before the first read, memory holds only defaults. A save at this point would put them over
    // whatever an existing file stored, so the call has to do nothing.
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

    // The whole file in its stored order: 12 entries here, 11 effect folders, colormode and 128
    // controller entries, so 12 + 11 + 1 + 128 = 152. Other tests use that 152 as the sign of a
    // complete file, so a new key means changing those numbers too.
    Stored expected {
        { "presetLocation", root (home) + "/QM-Pelorin2" }, { "openglonoff", "0" }, { "window_width", "1140" },
        { "window_height", "650" }, { "window_scalefactor", "1" }, { "resize_rightcorner", "1" }, { "colorMode", "1" },
        { "midimap_tp", "60" }, { "midimap_snap", "36" }, { "midimap_trig", "48" },
        { "presetLocation_steplfo", "" }, { "presetLocation_mpe", "" },
    };
    // Folder names in effect order. Scale stands at positions 4 and 10, so presetLocation_midifx4
    // and presetLocation_midifx10 share one default folder.
    const char* folders[] = { "Octave", "Transpose", "Harmonizer", "Scale", "Velocity", "Note Chance",
                              "Note Echo", "Midi Ctrl", "Midi CC", "Scale", "Rack" };
    for (int n = 1; n <= 11; ++n)
        expected.emplace_back ("presetLocation_midifx" + juce::String (n), root (home) + "/QM-MidiFX/" + folders[n - 1]);
    // Differs from the colorMode entry above only in the case of one letter. Both are written, but
    // only this one is read back, as the write-only case of the next test shows.
    expected.emplace_back ("colormode", "1");
    for (int n = 1; n <= 128; ++n)
        expected.emplace_back ("midimap" + juce::String (n), "");

    // Must stop the test on a mismatch, because the loop below indexes both lists up to the
    // expected size.
    ASSERT_EQ (stored.size(), expected.size());
    for (size_t k = 0; k < expected.size(); ++k)
    {
        EXPECT_EQ (stored[k].first, expected[k].first) << k;
        // Compared as a number, so the test does not depend on whether the scale is spelled 1 or
        // 1.0.
        if (expected[k].first == "window_scalefactor")
            EXPECT_DOUBLE_EQ (stored[k].second.getDoubleValue(), 1.0);
        else
            EXPECT_EQ (stored[k].second, expected[k].second) << expected[k].first;
    }
}

TEST (PluginSettingState, readsStoredValuesAndTamesOutsideInput)
{
    // One stored file and what reading it must give. Keys left out of the file keep their
    // defaults, so a case names only the entries it is about.
    struct Case
    {
        const char* name;
        Stored stored;
        // Called after the read, with the default preset root of that case's own home, since the
        // expected default paths differ from one temporary home to the next.
        std::function<void (const PluginSettingState&, const juce::String& root)> check;
    };

    // Numbers out of range go to the nearest end: scale 0.1 becomes 0.4 and 12 becomes 8, colour
    // mode 57 becomes 11 and -3 becomes 0. A scale that is no finite number falls back to 1
    // instead. A stored width equal to the default 1140 brings back the default height too, so
    // 1140 x 452 reads as 1140 x 650, while 800 x 456 is taken whole. A width of 100000 stops at
    // 9120, which is 8 x 1140, and a height of -7 gives 650.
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
              // Key bases differ from the other numbers: outside 0 to 127 they become 128, meaning
              // no key. Moving 200 to 127 would tie the function to a real note that the user did
              // not choose.
              EXPECT_EQ ((int) s.midiMapTree.getProperty ("midimap_tp"), 128) << "no key, not the nearest note";
              // Text that is no number gives the default 36, not 0, which would be a valid note.
              EXPECT_EQ ((int) s.midiMapTree.getProperty ("midimap_snap"), 36);
              EXPECT_EQ ((int) s.midiMapTree.getProperty ("midimap_trig"), 12); } },
        { "no keys", { { "midimap_tp", "128" }, { "midimap_snap", "-1" }, { "midimap_trig", "127" } },
          [] (auto& s, auto&) {
              EXPECT_EQ ((int) s.midiMapTree.getProperty ("midimap_tp"), 128);
              // A negative number also ends as 128, so there is one single value for no key in
              // memory.
              EXPECT_EQ ((int) s.midiMapTree.getProperty ("midimap_snap"), 128);
              EXPECT_EQ ((int) s.midiMapTree.getProperty ("midimap_trig"), 127); } },
        { "switches", { { "openglonoff", "1" }, { "resize_rightcorner", "false" } },
          [] (auto& s, auto&) { EXPECT_TRUE (s.openGlOnOff); EXPECT_FALSE (s.resizeRightCorner); } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // A fresh home for each case, so no file carries over. It is declared before the settings
        // object and therefore outlives it, which keeps the folder there while the settings close.
        qmtest::TempHome home;
        writeSettings (home, c.stored);
        PluginSettingState s;
        s.getSettingFile();
        c.check (s, root (home));
    }
}

namespace
{
namespace fs = std::filesystem;

fs::path pathOf (const juce::File& f)
{
    return fs::path (f.getFullPathName().toStdString());
}

// What a path holds, as a text to compare before and after: the link's target for a link,
// the bytes of a file, the names and bytes inside a folder, the kind of anything else.
std::string fingerprint (const fs::path& p)
{
    // Looks at the path itself without following a link, so a link and the file it points to give
    // different texts. The error code argument makes a missing path yield the last return below
    // instead of an exception.
    std::error_code e;
    const auto status = fs::symlink_status (p, e);

    if (fs::is_symlink (status))
        return "link to " + fs::read_symlink (p, e).string();

    // Answered without opening the path: an ordinary open of a pipe for reading waits until a
    // writer appears.
    if (fs::is_fifo (status))
        return "pipe";

    if (fs::is_directory (status))
    {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator (p, e))
            names.push_back (entry.path().filename().string() + ": " + fingerprint (entry.path()));
        // Directory order is unspecified, so without sorting the same folder could give two
        // different texts before and after a move.
        std::sort (names.begin(), names.end());
        std::string all = "folder";
        for (const auto& n : names)
            all += "\n" + n;
        return all;
    }

    if (fs::is_regular_file (status))
    {
        juce::MemoryBlock bytes;
        juce::File (p.string()).loadFileAsData (bytes);
        // The length is added because bytes that are not text may read alike after conversion; two
        // files must agree in both to count as the same.
        return "file " + bytes.toString().toStdString() + " " + std::to_string (bytes.getSize());
    }

    return "nothing";
}

// The entries beside the settings file that hold a kept one.
juce::Array<juce::File> keptFiles (const qmtest::TempHome& home)
{
    juce::Array<juce::File> kept;
    std::error_code e;
    // The search is held to position 0, which makes it a test for the start of the name. If the
    // folder is missing, the error code overload gives an empty walk and so an empty list.
    for (const auto& entry : fs::directory_iterator (pathOf (settingsFile (home).getParentDirectory()), e))
        if (entry.path().filename().string().rfind ("QM-Pelorin2.ini.unreadable-", 0) == 0)
            kept.add (juce::File (entry.path().string()));
    return kept;
}

// Built as bytes: appending to a juce::String piece by piece costs time that grows with the
// square of its length.
juce::String repeated (const juce::String& piece, int times)
{
    std::string s;
    for (int i = 0; i < times; ++i)
        s += piece.toStdString();
    return juce::String (s);
}

// Puts exact bytes in place, for content that the XML writer could not produce, such as cut-off
// markup or zero bytes.
void writeText (const qmtest::TempHome& home, const std::string& bytes)
{
    settingsFile (home).getParentDirectory().createDirectory();
    juce::FileOutputStream out (settingsFile (home));
    ASSERT_TRUE (out.openedOk());
    // The stream opens an existing file at its end. Without going back and truncating, the new
    // bytes would be appended to the old settings instead of replacing them.
    out.setPosition (0);
    out.truncate();
    out.write (bytes.data(), bytes.size());
}

// Samples the fields that the damaged files try to set. For example, colour mode 1 shows that a
// stored 5 was not picked up, and an empty first controller entry that seq_mode was not.
void expectDefaults (const PluginSettingState& s, const juce::String& rootFolder)
{
    EXPECT_EQ (s.colorModeIndex, 1);
    EXPECT_EQ (s.scaleFactor, 1.0f);
    EXPECT_EQ (s.presetLocationValue.toString(), rootFolder + "/QM-Pelorin2");
    EXPECT_EQ (s.ccParamMap[0], "");
    EXPECT_EQ ((int) s.midiMapTree.getProperty ("midimap_tp"), 60);
}
} // namespace

// Each damaged file gives the defaults, is kept beside the new one as it was, and is reported
// once; the next write makes a good file. A hang shows as the test's time-out.
TEST (PluginSettingState, aDamagedFileIsKeptAsItWasAndTheDefaultsAreUsed)
{
    using namespace std::string_literals;
    const auto good = [] (const juce::String& inside) { return ("<PROPERTIES>" + inside + "</PROPERTIES>").toStdString(); };
    const auto entry = [] (const juce::String& value) { return "<VALUE name=\"midimap1\" val=\"" + value + "\"/>"; };
    // A valid file with two values that are not defaults. The truncated case takes its first half,
    // so a reader that accepted partial content would be likely to show it in the sampled fields.
    const auto goodFile = good ("<VALUE name=\"colormode\" val=\"5\"/>" + entry ("seq_mode"));

    juce::MemoryOutputStream gzip;
    gzip.write ("CPRP", 4);
    {
        // The compressor writes its remaining bytes when it is destroyed, so the inner block has
        // to end before the cases below copy the buffer.
        juce::GZIPCompressorOutputStream z (gzip, 9);
        z.writeInt (1000000000);
    }

    struct Case
    {
        const char* what;
        std::function<void (const qmtest::TempHome&)> make;
        // A part of the notice text, not the whole of it. It shows which check refused the file,
        // so a case fails if the file is turned down for another reason.
        const char* reason;
    };

    // Captures the bytes by value, because the returned function runs long after the argument of
    // this one is gone.
    const auto text = [&] (std::string bytes) { return [bytes] (const qmtest::TempHome& h) { writeText (h, bytes); }; };

    // The sizes are chosen so that one limit is met at a time. The deep file has 60000 x 7 bytes
    // plus the root, 420025 in all, and is refused for its nesting; at 200000 x 7 = 1400000 bytes
    // the size is reported instead, so size is judged first. The references case holds about
    // 900000 bytes and must still pass the size limit. The encoded value is harmless to the outer
    // document but turns into 40 unclosed tags once decoded. The s suffix keeps the zero bytes in
    // the literals, where a plain literal would end at the first.
    const Case cases[] = {
        { "deep", text (good (repeated ("<a>", 60000) + repeated ("</a>", 60000))), "nested too deeply" },
        { "deep and large", text ((repeated ("<a>", 200000) + repeated ("</a>", 200000)).toStdString()), "too large" },
        { "huge", text (good (repeated (entry ("seq_mode"), 40000))), "too large" },
        { "references", text (good (entry (repeated ("&amp;", 180000)))), "too many character references" },
        { "encoded deep value", text (good (entry (repeated ("&lt;a&gt;", 40)))), "value that cannot be read safely" },
        { "too many entries", text (good (repeated ("<VALUE name=\"k\" val=\"\"/>", 5000))), "too many entries" },
        { "truncated", text (goodFile.substr (0, goodFile.size() / 2)), "cut short" },
        { "document type", text ("<!DOCTYPE p [<!ENTITY a \"aa\">]>" + good (entry ("&a;"))), "document type" },
        { "foreign root", text ("<OTHER><VALUE name=\"colormode\" val=\"3\"/></OTHER>"), "not a settings file" },
        { "not XML", text ("colormode = 3"), "not XML" },
        { "binary", text ("PROP\xff\xff\xff\x7f garbage follows"s), "not text" },
        { "zero bytes", text ("\x00\x01\x02\x03 not text at all"s), "not text" },
        { "compressed binary", text (std::string ((const char*) gzip.getData(), gzip.getDataSize())), "not text" },
        { "UTF-16", text ("\xff\xfe<\0P\0/\0>\0"s), "not text" },
        { "empty", text (""), "empty" },
        { "white space", text ("  \n"), "empty" },
        { "a folder in its place", [] (const qmtest::TempHome& h) {
              // Creating the inner file also creates its parents, so the settings path itself
              // becomes a folder. The text inside lets the fingerprint prove that the folder was
              // moved with its content.
              settingsFile (h).getChildFile ("inside.txt").create();
              settingsFile (h).getChildFile ("inside.txt").replaceWithText ("mine"); },
          "not a file" },
        { "a pipe in its place", [] (const qmtest::TempHome& h) {
              settingsFile (h).getParentDirectory().createDirectory();
              // Nobody writes to this pipe, so a plain open for reading would wait for ever. The
              // kind of the path has to be found out before its content is asked for.
              ASSERT_EQ (mkfifo (settingsFile (h).getFullPathName().toRawUTF8(), 0600), 0); },
          "not a file" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        qmtest::TempHome home;
        c.make (home);
        // Taken before the settings object reads, since the read moves the damaged item to another
        // name.
        const auto before = fingerprint (pathOf (settingsFile (home)));

        PluginSettingState s;
        s.getSettingFile();
        expectDefaults (s, root (home));

        const auto kept = keptFiles (home);
        // Exactly one, and fatal if not, because the checks below use the first element.
        ASSERT_EQ (kept.size(), 1);
        EXPECT_EQ (fingerprint (pathOf (kept[0])), before);
        // The new file is written at once; the copy is its owner's alone until a notice says it.
        EXPECT_EQ (storedValue (home, "colormode"), "1");
        EXPECT_EQ (storedValue (home, QmCheckedSettingsFile::noticeKey), "<missing>");
        const auto modeOf = [] (const juce::File& f)
        {
            struct stat info {};
            // Uses lstat to see the item itself, and the mask drops the file type bits so that
            // only permissions are compared. A failed call gives -1, which equals no mode.
            return ::lstat (f.getFullPathName().toRawUTF8(), &info) == 0 ? (int) (info.st_mode & 07777) : -1;
        };
        // A kept folder or pipe has no expected mode here; only plain files go from 0600 to 0400
        // once their notice has been taken.
        const bool plainFile = fs::is_regular_file (fs::symlink_status (pathOf (kept[0])));

        if (plainFile)
            EXPECT_EQ (modeOf (kept[0]), 0600);

        const auto notice = s.takeSettingsFileNotice();
        // The user must be able to find the old file from this text alone, so it has to name the
        // cause, the new file name and the folder.
        EXPECT_TRUE (notice.contains (c.reason)) << notice;
        EXPECT_TRUE (notice.contains (kept[0].getFileName())) << notice;
        EXPECT_TRUE (notice.contains (kept[0].getParentDirectory().getFullPathName())) << notice;
        EXPECT_EQ (s.takeSettingsFileNotice(), "") << "said once";

        if (plainFile)
            EXPECT_EQ (modeOf (kept[0]), 0400) << "marked as said";

        s.colorModeIndex = 2;
        s.updateAndSaveSettingFile();
        EXPECT_EQ (readSettings (home).size(), 152u);
        EXPECT_EQ (storedValue (home, "colormode"), "2");
        EXPECT_EQ (fingerprint (pathOf (kept[0])), before);
        // Still one: the file that the settings object wrote itself must pass its own checks at
        // the next save, or each save would move another one aside.
        EXPECT_EQ (keptFiles (home).size(), 1);
    }
}

TEST (PluginSettingState, readableFilesAreNotMovedAside)
{
    // Good files that a strict check could wrongly refuse. An empty text is not written as a file;
    // it selects the link case in the loop below.
    const std::vector<std::pair<const char*, std::string>> files {
        { "a link to a good file", "" },
        { "a byte-order mark and a header", "\xef\xbb\xbf<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                            "<PROPERTIES><VALUE name=\"colormode\" val=\"5\"/></PROPERTIES>" },
        { "a value stored as an element", "<PROPERTIES><VALUE name=\"colormode\" val=\"5\"/>"
                                          "<VALUE name=\"x\"><a><b c=\"&amp;\"/></a></VALUE></PROPERTIES>" },
    };

    for (const auto& [what, bytes] : files)
    {
        SCOPED_TRACE (what);
        qmtest::TempHome home;

        if (bytes.empty())
        {
            writeSettings (home, { { "colormode", "5" } });
            const auto target = home.dir().getChildFile ("elsewhere.ini");
            ASSERT_TRUE (settingsFile (home).moveFileTo (target));
            // The real file now lies elsewhere and the settings path is a link to it. The check
            // for plain files must accept this, unlike the folder and the pipe of the test above.
            ASSERT_TRUE (target.createSymbolicLink (settingsFile (home), true));
        }
        else
        {
            writeText (home, bytes);
        }

        PluginSettingState s;
        s.getSettingFile();
        EXPECT_EQ (s.colorModeIndex, 5);
        EXPECT_EQ (s.takeSettingsFileNotice(), "");
        EXPECT_TRUE (keptFiles (home).isEmpty());
    }
}

// Another program may damage the file while the plug-in runs: every write reads it first.
TEST (PluginSettingState, aFileDamagedWhileRunningIsKeptBeforeTheNextWrite)
{
    qmtest::TempHome home;
    writeSettings (home, { { "colormode", "5" } });
    PluginSettingState s;
    s.getSettingFile();
    EXPECT_EQ (s.takeSettingsFileNotice(), "");

    // The 5000 opened tags are never closed, so the file ends inside the document and the expected
    // reason is that it was cut short.
    const auto damaged = ("<PROPERTIES>" + repeated ("<a>", 5000)).toStdString();
    writeText (home, damaged);
    s.colorModeIndex = 3;
    s.updateAndSaveSettingFile();

    // Looked up without waiting for writes: the damaged file must already be moved when the save
    // call returns, before the new content reaches the disk.
    const auto kept = keptFiles (home);
    ASSERT_EQ (kept.size(), 1);
    // Built from the bytes in memory in the same form that fingerprint uses, here with a length of
    // 12 + 15000 = 15012, so the kept file is compared with what was written and not with another
    // read.
    EXPECT_EQ (fingerprint (pathOf (kept[0])), "file " + damaged + " " + std::to_string (damaged.size()));
    EXPECT_TRUE (s.takeSettingsFileNotice().contains ("cut short"));
    EXPECT_EQ (storedValue (home, "colormode"), "3");
    EXPECT_EQ (readSettings (home).size(), 152u);
}

// With every name beside it taken, a bad file stays where it is: never parsed, never written
// over, and said so. Once it is gone, the settings are written again.
TEST (PluginSettingState, aBadFileThatCannotBeMovedIsNeverWrittenOver)
{
    qmtest::TempHome home;
    const std::string damaged = "<PROPERTIES><VALUE name=\"colormode\" val=\"5\"/>";
    writeText (home, damaged);

    // Every name the next seconds could give.
    const auto now = juce::Time::getCurrentTime();
    // Makes 10 x 100 = 1000 files: for each second the bare name and the suffixes -2 to -100. The
    // test relies on the mover giving up within these 100 names and on its attempts falling inside
    // the ten seconds.
    for (int second = 0; second < 10; ++second)
    {
        const auto name = "QM-Pelorin2.ini.unreadable-" + (now + juce::RelativeTime::seconds (second)).formatted ("%Y-%m-%d_%H-%M-%S");
        for (int n = 1; n <= 100; ++n)
            settingsFile (home).getSiblingFile (n == 1 ? name : name + "-" + juce::String (n)).create();
    }

    // Reads the raw text, since readSettings would give an empty list for a damaged file and could
    // not tell whether it had been changed.
    const auto bytesOnDisk = [&]
    {
        PluginSettingState::waitForWrites();
        return settingsFile (home).loadFileAsString().toStdString();
    };

    {
        // Lives in an inner block, so that it has been destroyed, with any save this involves,
        // before the last check of the test.
        PluginSettingState s;
        s.getSettingFile();
        expectDefaults (s, root (home));
        const auto notice = s.takeSettingsFileNotice();
        EXPECT_TRUE (notice.contains ("not saved")) << notice;
        EXPECT_TRUE (notice.contains (settingsFile (home).getFullPathName())) << notice;

        s.colorModeIndex = 2;
        s.updateAndSaveSettingFile();
        // The save was refused although colour mode had changed, so the new value exists only in
        // memory at this point.
        EXPECT_EQ (bytesOnDisk(), damaged);
        EXPECT_EQ (s.takeSettingsFileNotice(), "") << "said once";

        // Removing the obstacle is all it takes: the same object must save again without a new
        // read or a restart.
        ASSERT_TRUE (settingsFile (home).deleteFile());
        s.colorModeIndex = 4;
        s.updateAndSaveSettingFile();
        EXPECT_EQ (storedValue (home, "colormode"), "4");
        EXPECT_EQ (readSettings (home).size(), 152u);

        // Damaged once more just before the object goes, so that its closing meets a bad file that
        // cannot be moved either.
        writeText (home, damaged);
    }

    EXPECT_EQ (bytesOnDisk(), damaged) << "nothing written as the settings close";
}

TEST (PluginSettingState, keptFilesNeverReplaceAnother)
{
    qmtest::TempHome home;
    // Months count from 0 in juce::Time, so 2 is March and the stamp reads 2024-03-29. A fixed
    // time gives all three files the same stamp and forces the numbered names.
    const auto when = juce::Time (2024, 2, 29, 13, 5, 9);
    const auto folder = home.dir().getChildFile ("QM-Plugins");
    folder.createDirectory();

    juce::StringArray names;
    for (const auto* content : { "first", "second", "third" })
    {
        folder.getChildFile ("QM-Pelorin2.ini").replaceWithText (content);
        const auto kept = QmCheckedSettingsFile::moveAside (folder.getChildFile ("QM-Pelorin2.ini"), when);
        // Name and content together show that an earlier file kept its name and text: the first
        // has no number, and the next ones get -2 and -3.
        names.add (kept.getFileName() + " " + kept.loadFileAsString());
    }

    EXPECT_EQ (names.joinIntoString ("|"), "QM-Pelorin2.ini.unreadable-2024-03-29_13-05-09 first|"
                                           "QM-Pelorin2.ini.unreadable-2024-03-29_13-05-09-2 second|"
                                           "QM-Pelorin2.ini.unreadable-2024-03-29_13-05-09-3 third");
    // With nothing to move, the result is an empty File, which a caller can tell from a real
    // destination.
    EXPECT_EQ (QmCheckedSettingsFile::moveAside (folder.getChildFile ("missing"), when), juce::File());
}

// The framework parses every value it saves that starts like XML; a text of that kind that a
// CC table brought in is stored as none.
TEST (PluginSettingState, valuesThatWouldParseBadlyAreNotStored)
{
    qmtest::TempHome home;
    PluginSettingState s;
    s.getSettingFile();
    s.ccParamMap[0] = repeated ("<a>", 5000);
    // Also starts like XML but is well formed, so it must come back unchanged. Refusing all text
    // that begins with a bracket would lose it.
    s.ccParamMap[1] = "<b>kept</b>";
    s.ccParamMap[2] = "fx_tp";
    s.updateAndSaveSettingFile();

    // No wait stands between the save and this read, so the test also needs a new object to see a
    // write that was handed over just before.
    PluginSettingState next;
    next.getSettingFile();
    EXPECT_EQ (next.ccParamMap[0], "");
    EXPECT_EQ (next.ccParamMap[1], "<b>kept</b>");
    EXPECT_EQ (next.ccParamMap[2], "fx_tp");
    EXPECT_EQ (next.takeSettingsFileNotice(), "");
    EXPECT_TRUE (keptFiles (home).isEmpty());
}

TEST (PluginSettingState, unknownKeysSurviveARewrite)
{
    qmtest::TempHome home;
    writeSettings (home, { { "some_future_key", "keep me" }, { "window_scalefactor", "2" } });

    PluginSettingState s;
    s.getSettingFile();
    // The setter saves by itself. It must add to the entries on disk instead of writing only the
    // keys it knows, or the unknown one would be lost.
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
    // Reading here also waits for the two saves above. A save still under way could otherwise land
    // on the marker file below and make the test fail without cause.
    ASSERT_EQ (readSettings (home).size(), 152u);

    // Any rewrite would replace this marker content.
    writeSettings (home, { { "marker", "untouched" } });
    s.setScaleFactor (2.0f);
    s.setRightCornerResizeState (false);
    // Even the full save must write nothing, because memory equals what was last saved; it does
    // not compare with the file and put its missing keys back.
    s.updateAndSaveSettingFile();

    EXPECT_EQ (readSettings (home), (Stored { { "marker", "untouched" } }));
}

// Both objects read before there is a file, so each holds defaults for what the other later
// changes. A save may therefore write only the entries its own object changed: when a saves the
// scale, its memory still has colour mode 1, yet the 7 from b must stay, and the last save of b
// must not put its empty first controller entry over seq_mode.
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

// Hosts make a throw-away instance first, often in another process: the notice about a file
// moved aside waits in the new file for whichever instance asks first, and only that one says it.
TEST (PluginSettingState, theNoticeOfAMovedFileReachesWhicheverInstanceAsksFirst)
{
    qmtest::TempHome home;
    writeText (home, ("<PROPERTIES>" + repeated ("<a>", 100)).toStdString());

    PluginSettingState probe;
    // This object finds the bad file and moves it, but does not ask for the notice. The file is
    // good again when the next object reads, so the notice has to reach that one by another way
    // than a second check.
    probe.getSettingFile();

    PluginSettingState shown, later;
    shown.getSettingFile();
    const auto notice = shown.takeSettingsFileNotice();
    EXPECT_TRUE (notice.contains ("cut short")) << notice;
    EXPECT_TRUE (notice.contains (keptFiles (home)[0].getFileName())) << notice;

    EXPECT_EQ (probe.takeSettingsFileNotice(), "") << "said by one instance only";
    // Asked both before and after its own read, since the read is where an object could pick up a
    // notice that was already said.
    EXPECT_EQ (later.takeSettingsFileNotice(), "");
    later.getSettingFile();
    EXPECT_EQ (later.takeSettingsFileNotice(), "");
    EXPECT_EQ (storedValue (home, QmCheckedSettingsFile::noticeKey), "<missing>");
}

// A write the file system refuses leaves the old file as it was; the settings stay in memory
// for the session, and the process says once what could not be kept, where and why.
TEST (PluginSettingState, settingsThatCannotBeKeptStayInMemoryAndAreSaidOnce)
{
    using Fault = qmtest::FailingFileSystem::Fault;
    // Pairs a simulated fault with the words expected in the notice. No fault stands for a real
    // obstacle on the disk: a plain file at the place of the settings folder.
    const std::pair<std::optional<Fault>, const char*> cases[] = {
        { Fault::shortWrite, "no room left on the disk" },
        { Fault::noRoom, "no room left on the disk" },
        { Fault::readOnly, "the disk is read-only" },
        { Fault::noPermission, "no permission" },
        { Fault::cannotReplace, "may not be replaced" },
        { std::nullopt, "a file stands where a folder should be" },
    };

    for (const auto& [fault, reason] : cases)
    {
        SCOPED_TRACE (reason);
        // The notice is given once per process, so without this reset only the first case would
        // see one.
        PluginSettingState::forgetUnkeptNoticeShown();
        qmtest::TempHome home;

        if (fault.has_value())
            writeSettings (home, { { "colormode", "5" } });
        else
            ASSERT_TRUE (settingsFile (home).getParentDirectory().replaceWithText ("a file, not a folder"));

        // Fingerprints what exists in this case: the settings file, or the plain file that blocks
        // its folder.
        const auto before = fault.has_value() ? fingerprint (pathOf (settingsFile (home)))
                                              : fingerprint (pathOf (settingsFile (home).getParentDirectory()));
        PluginSettingState s, other;
        s.getSettingFile();
        other.getSettingFile();

        {
            // Set up only after both objects have read, so the fault hits the saves and not the
            // start. The block ends its life and lets later writes through.
            std::optional<qmtest::FailingFileSystem> failing;

            if (fault.has_value())
                failing.emplace (*fault);

            s.colorModeIndex = 9;
            s.setScaleFactor (2.0f);
            // Has to come before the block ends. A write still waiting would otherwise run after
            // the fault is lifted and succeed.
            PluginSettingState::waitForWrites();
            EXPECT_LE (qmtest::FailingFileSystem::renames(), 2) << "one attempt a write, never retried";
        }

        EXPECT_EQ (s.colorModeIndex, 9);
        EXPECT_EQ (s.scaleFactor, 2.0f);
        EXPECT_EQ (fault.has_value() ? fingerprint (pathOf (settingsFile (home)))
                                     : fingerprint (pathOf (settingsFile (home).getParentDirectory())),
                   before);

        // Asked of the object that saved nothing, which shows that the notice belongs to the
        // process and not to the object whose write failed.
        const auto notice = other.takeSettingsFileNotice();
        EXPECT_TRUE (notice.contains ("could not be saved")) << notice;
        EXPECT_TRUE (notice.contains (reason)) << notice;
        EXPECT_TRUE (notice.contains (settingsFile (home).getFullPathName())) << notice;
        EXPECT_EQ (s.takeSettingsFileNotice(), "") << "once per process";

        if (fault.has_value())
        {
            // Once the disk takes it again, the next write keeps what memory held.
            s.updateAndSaveSettingFile();
            // Nothing changed since the failed save, yet this one must write. A value counts as
            // saved only once it has reached the disk, or the check for unchanged values would
            // skip it for good.
            EXPECT_EQ (storedValue (home, "colormode"), "9");
        }
    }
}

// A notice not yet said is withdrawn when a later write succeeds.
TEST (PluginSettingState, aWriteThatSucceedsLaterWithdrawsTheNotice)
{
    PluginSettingState::forgetUnkeptNoticeShown();
    qmtest::TempHome home;
    PluginSettingState s;
    s.getSettingFile();

    {
        const qmtest::FailingFileSystem full (qmtest::FailingFileSystem::Fault::noRoom);
        s.colorModeIndex = 3;
        s.updateAndSaveSettingFile();
        // Makes sure that the save has failed while the fault is still there; the notice is then
        // pending but not yet taken.
        PluginSettingState::waitForWrites();
    }

    s.updateAndSaveSettingFile();
    // Reading the value waits for the second write, so by the next line its success is known and
    // the pending notice can be gone.
    EXPECT_EQ (storedValue (home, "colormode"), "3");
    EXPECT_EQ (s.takeSettingsFileNotice(), "");
}

TEST (PluginSettingState, withoutAHomeFolderSettingsLiveInMemoryAndNothingIsMadeAtTheRoot)
{
    PluginSettingState::forgetUnkeptNoticeShown();
    // An empty File stands for a home that could not be found. The braces matter: with round
    // brackets, this line would declare a function instead of an object.
    PluginSettingState s { juce::File() };
    s.getSettingFile();

    EXPECT_EQ (s.getSettingsFileLocation(), juce::File());
    EXPECT_EQ (s.presetRootFolder, juce::File());
    EXPECT_EQ (s.presetLocationValue.toString(), "");
    // Empty, and not a default such as /QM-MidiFX/Scale, which is what joining the folder names to
    // an empty home would give.
    for (const auto& folder : s.midiFxPresetFolders)
        EXPECT_EQ (folder, "");

    s.colorModeIndex = 4;
    s.updateAndSaveSettingFile();
    EXPECT_EQ (s.colorModeIndex, 4);

    const auto notice = s.takeSettingsFileNotice();
    EXPECT_TRUE (notice.contains ("no home folder")) << notice;
    EXPECT_EQ (s.takeSettingsFileNotice(), "");
    // The two paths that would result from adding the usual folders to an empty home, at the root
    // of the file system.
    EXPECT_FALSE (juce::File ("/QM-Plugins").exists());
    EXPECT_FALSE (juce::File ("/.config/QM-Plugins").exists());
}

// The stored format stays the framework's own: the same settings give the same bytes.
TEST (PluginSettingState, theFileIsWrittenByteForByteAsTheFrameworkWritesIt)
{
    qmtest::TempHome home;
    const auto ours = home.dir().getChildFile ("ours.ini");
    const auto framework = home.dir().getChildFile ("framework.ini");
    juce::PropertiesFile::Options options;
    // A negative delay turns off automatic saving, so the framework writes its file only at the
    // explicit save below.
    options.millisecondsBeforeSaving = -1;
    juce::PropertiesFile reference (framework, options);

    // The values cover the places where two writers could differ: letters outside ASCII,
    // characters that need escaping, numbers, an empty text, a text the framework stores as a
    // nested element, and line breaks and tabs inside an attribute.
    reference.setValue ("presetLocation", "/home/\xc3\xa9t\xc3\xa9/a & b <c> \"d\"");
    reference.setValue ("window_scalefactor", 1.5);
    reference.setValue ("colormode", 7);
    reference.setValue ("midimap1", "");
    reference.setValue ("an_xml_value", "<inner a=\"1\"><x/></inner>");
    reference.setValue (QmCheckedSettingsFile::noticeKey, "line one\nline two\ttabbed");
    ASSERT_TRUE (reference.save());

    // Both files come from the same object, so a difference can only lie in how the text is made
    // or written, not in the order or content of the entries.
    ASSERT_TRUE (QmSafeFileWriter::writeText (ours, QmCheckedSettingsFile::toDocumentText (reference)).wasOk());
    EXPECT_EQ (ours.loadFileAsString().toStdString(), framework.loadFileAsString().toStdString());
}

TEST (PluginSettingState, rememberedSizeAndScale)
{
    qmtest::TempHome home;
    PluginSettingState s;
    s.getSettingFile();

    // The default width brings the default height with it, so 452 is dropped. The same rule holds
    // when a size is read from the file.
    s.setLastWidthHeight (1140, 452);
    EXPECT_EQ (s.getLastWidthHeight(), std::make_pair (1140, 650));
    s.setLastWidthHeight (800, 456);
    EXPECT_EQ (s.getLastWidthHeight(), std::make_pair (800, 456));

    // No size at all: it goes back to 1140 x 650 instead of keeping the 800 x 456 set before.
    s.setLastWidthHeight (0, 300);
    EXPECT_EQ (s.getLastWidthHeight(), std::make_pair (1140, 650));
    // Not a number must neither stick nor block the next call, where 20 is brought down to 8.
    s.setScaleFactor (std::numeric_limits<float>::quiet_NaN());
    s.setScaleFactor (20.0f);
    EXPECT_EQ (s.scaleFactor, 8.0f);
    // The corrected numbers are stored, not the ones passed in, so the next start does not have to
    // correct them again.
    EXPECT_EQ (storedValue (home, "window_width"), "1140");
    EXPECT_EQ (storedValue (home, "window_height"), "650");
    EXPECT_DOUBLE_EQ (storedValue (home, "window_scalefactor").getDoubleValue(), 8.0);
}

TEST (PluginSettingState, presetNameIsMarkedOnce)
{
    struct Case { const char* before; const char* after; };
    // A star anywhere counts as the mark, so A*B gets no second one. An empty name first becomes
    // Preset and is then marked.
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
    // Turns the stored names into numbers, one for each controller. An unknown name and an empty
    // entry both give -1; 0 cannot mean none, because it is the index of seq_mode.
    s.publishCcParamMap (catalogue);

    EXPECT_EQ (s.ccParamIndex[0].load(), 0);
    EXPECT_EQ (s.ccParamIndex[64].load(), catalogue.getParamIndexFromString ("fx_tp"));
    EXPECT_EQ (s.ccParamIndex[127].load(), -1);
    EXPECT_EQ (s.ccParamIndex[1].load(), -1);
}

// A preset folder may be the home itself, a linked folder, a folder others share or the
// settings folder, where users keep files that merely look like a killed write's leftover. A
// start removes the plug-in's own leftovers a day old (the marked ones, and the settings
// file's own of the unmarked form in its own folder) and nothing else; where others may write,
// in the folder or on the way to it, it removes nothing at all.
TEST (LeftoverSweep, aStartRemovesThePluginsOwnLeftoversAndNoLookAlike)
{
    struct Case
    {
        const char* what;
        const char* presetFolder;   // relative to the home; empty for the home itself
        const char* linkInHome;     // a link in the home the settings name instead, or none
        bool openToOthers;
        const char* openOnTheWay;   // a folder on the way others may write to, or none
    };

    const Case cases[] = {
        { "the home itself", "", nullptr, false, nullptr },
        { "a linked folder", "dotfiles/presets", "presets", false, nullptr },
        { "a folder others may write to", "shared", nullptr, true, nullptr },
        { "the settings folder", "QM-Plugins", nullptr, false, nullptr },
        { "the settings folder open to others", "QM-Plugins", nullptr, true, nullptr },
        { "a link in a folder others may write to", "dotfiles/presets", "shared/presets", false, "shared" },
        { "a folder in a folder others may write to", "shared/presets", nullptr, false, "shared" },
    };

    // The unmarked form, made of the settings file's own name and an ending. Only the folder tells
    // it from a user's file, so it may go from the settings folder and from nowhere else.
    const char* const settingsOwnLeftover = ".QM-Pelorin2.ini.1f2e-0-abc.part";
    // The last one matches the marked names below except for the missing qmp2, so a sweep that
    // goes by the general shape alone would delete it.
    const char* const lookAlikes[] = { ".bashrc.0-0-0.part", ".notes.txt.1a-2-3.part", ".bass.midifxoct.77-3-ff00.part" };
    const char* const oldMarked = ".bass.midifxoct.qmp2-77-3-ff00.part";
    const char* const youngMarked = ".bass.midifxoct.qmp2-78-3-ff00.part";

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        qmtest::TempHome home;
        const auto settingsFolder = settingsFile (home).getParentDirectory();
        const auto folder = home.dir().getChildFile (c.presetFolder);
        const bool isSettingsFolder = folder == settingsFolder;
        ASSERT_TRUE (folder.createDirectory());

        if (c.openOnTheWay != nullptr)
        {
            ASSERT_TRUE (home.dir().getChildFile (c.openOnTheWay).createDirectory());
            // Set with chmod after creation, because the process's umask would take the write bits
            // for others away from a mode given when the folder is made.
            ASSERT_EQ (::chmod (home.dir().getChildFile (c.openOnTheWay).getFullPathName().toRawUTF8(), 0777), 0);
        }

        auto named = folder;

        if (c.linkInHome != nullptr)
        {
            named = home.dir().getChildFile (c.linkInHome);
            ASSERT_TRUE (folder.createSymbolicLink (named, true));
        }

        // Names the link and not its target, so the sweep has to judge both the way to the link
        // and the folder behind it.
        writeSettings (home, { { "presetLocation", named.getFullPathName() } });

        if (c.openToOthers)
            ASSERT_EQ (::chmod (folder.getFullPathName().toRawUTF8(), 0777), 0);

        struct Planted
        {
            juce::File file;
            bool goes;
        };

        std::vector<Planted> planted;
        const auto plant = [&planted] (const juce::File& f, double ageDays, bool goes)
        {
            ASSERT_TRUE (f.replaceWithText ("x"));
            // Comes after the text is written, since writing sets the time to now and would make
            // the file too young to be removed.
            ASSERT_TRUE (f.setLastModificationTime (juce::Time::getCurrentTime() - juce::RelativeTime::days (ageDays)));
            planted.push_back ({ f, goes });
        };

        for (const auto* name : lookAlikes)
            plant (folder.getChildFile (name), 3, false);

        // Three days old and marked, so it goes unless others may write to the folder or to one on
        // the way. In the linked folder case it goes; with shared open to others it stays.
        plant (folder.getChildFile (oldMarked), 3, ! c.openToOthers && c.openOnTheWay == nullptr);
        // Half a day is under the limit of one day, so it may belong to a write that is still
        // going on and must stay.
        plant (folder.getChildFile (youngMarked), 0.5, false);
        // The settings file's own leftover goes from its own folder only; elsewhere its name
        // is a user's file like any other.
        plant (settingsFolder.getChildFile (settingsOwnLeftover), 2, ! (isSettingsFolder && c.openToOthers));

        // Skipped when both folders are the same, because the same path would then be planted
        // twice with opposite expectations.
        if (! isSettingsFolder)
            plant (folder.getChildFile (settingsOwnLeftover), 2, false);

        PluginSettingState s;
        s.getSettingFile();
        ASSERT_EQ (s.presetLocationValue.toString(), named.getFullPathName());
        // The removal has to be finished before the files are looked for, or one that is about to
        // go would still be found.
        PluginSettingState::waitForWrites();

        for (const auto& p : planted)
            EXPECT_EQ (p.file.existsAsFile(), ! p.goes) << p.file.getFullPathName();
    }
}
