#include "tools/picture/PictureAxes.h"

#include "plugin/PluginProcessor.h"
#include "gui/editor/PluginEditor.h"
#include "gui/base/QmPelorin2_ColorTheme.h"
#include "gui/base/QmHostType.h"
#include "gui/editor/QmPelorin2_MainPanel.h"
#include "gui/midifx/QmMidiFX_Oct.h"
#include "modulation/QmMPE_EnvShape.h"
#include "gui/modulation/QmProbLFO_WaveDispPanel.h"
#include "gui/modulation/QmSah_WaveDispPanel.h"
#include "gui/editor/QmPelo2_SeqModeMainPanel.h"
#include "tools/picture/PicturePanels.h"
#include "tests/support/FailingFileSystem.h"
#include "tests/support/OtherWriters.h"

#include <cmath>
#include <cstdlib>
#include <optional>
#include <utility>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
// Colour mode names without blanks ("DarkYellow"), as file names take them.
juce::String modeName (int mode)
{
    return juce::String (QmPelorin2_ColorTheme::modeNames[(size_t) mode]).removeCharacters (" ");
}

juce::StringArray allModeNames()
{
    juce::StringArray names;
    for (int m = 0; m < QmPelorin2_ColorTheme::numModes; ++m)
        names.add (modeName (m));
    return names;
}

juce::String normaliseColour (const juce::String& text)
{
    const auto t = text.removeCharacters (" ").trim();

    for (int m = 0; m < QmPelorin2_ColorTheme::numModes; ++m)
        if (t.equalsIgnoreCase (modeName (m)) || t == juce::String (m))
            return modeName (m);

    return {};
}

int modeIndex (const juce::String& name)
{
    return allModeNames().indexOf (name);
}

// A size is a percentage of the design size ("150" or "150%") or a width in pixels ("w1710").
juce::String normaliseSize (const juce::String& text)
{
    const auto t = text.trim().toLowerCase();
    const bool width = t.startsWith ("w");
    const auto digits = (width ? t.substring (1) : t).upToFirstOccurrenceOf ("%", false, false);

    if (digits.isEmpty() || ! digits.containsOnly ("0123456789"))
        return {};

    const auto scale = width ? digits.getIntValue() / 1140.0 : digits.getIntValue() / 100.0;

    // The limits are floats: 0.4f lies a hair above 40 / 100.
    constexpr double slack = 1.0e-6;

    if (! (scale >= PluginSettingState::minScaleFactor - slack && scale <= PluginSettingState::maxScaleFactor + slack))
        return {};

    return (width ? "w" : "") + juce::String (digits.getIntValue());
}

float scaleOf (const juce::String& size)
{
    return size.startsWith ("w") ? (float) (size.substring (1).getIntValue() / 1140.0)
                                 : (float) (size.getIntValue() / 100.0);
}

juce::StringArray sequencerModes()
{
    return { "Acid", "Dark", "M5816", "Step16", "Hexa", "Euclid" };
}

juce::StringArray bottomPages()
{
    return { "Mod", "Snap", "Trig", "Map" };
}

// A parameter's plain value, as the host would set it before the editor opens.
void setPlainValue (Qmpelorin2AudioProcessor& p, const juce::String& id, float value)
{
    if (auto* parameter = p.getValueTreeState().getParameter (id))
        parameter->setValueNotifyingHost (parameter->convertTo0to1 (value));
}

// Step data that shows what the grid editors draw: accents, slides, steps off, locked steps, a
// locked row, octaves, probabilities and modulation sources.
void setDemoSteps (Qmpelorin2AudioProcessor& p)
{
    for (int i = 1; i <= 16; ++i)
    {
        const auto n = juce::String (i);
        setPlainValue (p, "seq_pitch" + n, (float) ((i * 5) % 13));
        setPlainValue (p, "seq_oct" + n, (float) ((i % 5) - 2));
        setPlainValue (p, "seq_acc" + n, (float) (i % 3 == 1));
        setPlainValue (p, "seq_sld" + n, (float) (i % 4 == 3));
        setPlainValue (p, "seq_on" + n, (float) (i != 6 && i != 15));
        setPlainValue (p, "seq_lock" + n, (float) (i == 5 || i == 6));
        setPlainValue (p, "seq_prob" + n, 1.0f - 0.06f * (float) (i % 9));
    }

    setPlainValue (p, "paramhorilock5", 1.0f);
    setPlainValue (p, "seq_pitch2_modsrc1", 1.0f);
    setPlainValue (p, "seq_pitch2_moddep1", 0.8f);
    setPlainValue (p, "seq_pitch9_modsrc2", 6.0f);
    setPlainValue (p, "seq_pitch9_moddep2", 0.3f);
    setPlainValue (p, "seq_acc4_modsrc1", 2.0f);
    setPlainValue (p, "seq_acc4_moddep1", 0.75f);
    setPlainValue (p, "seq_on7_modsrc2", 5.0f);
    setPlainValue (p, "seq_on7_moddep2", 0.25f);
    setPlainValue (p, "seq_oct10_modsrc1", 3.0f);
    setPlainValue (p, "seq_oct10_moddep1", 0.6f);

    // "M5816": every sub-step count, sub-steps off and joined, skips, slides and locks.
    for (int i = 1; i <= 16; ++i)
    {
        const auto n = juce::String (i);
        const auto sub = "m5816_step" + n;
        setPlainValue (p, "m5816_pitch" + n, (float) ((i * 7) % 13));
        setPlainValue (p, "m5816_oct" + n, (float) ((i % 5) - 2));
        setPlainValue (p, "m5816_velo" + n, 0.3f + 0.04f * (float) i);
        setPlainValue (p, "m5816_gate" + n, 1.0f - 0.05f * (float) i);
        setPlainValue (p, "m5816_scount" + n, (float) ((i - 1) % 7));
        setPlainValue (p, sub + "_subonoff2", (float) (i % 3 != 0));
        setPlainValue (p, sub + "_subonoff1", (float) (i % 5 != 4));
        setPlainValue (p, sub + "_subconnect1", (float) (i % 4 == 2));
        setPlainValue (p, sub + "_subconnect2", (float) (i % 6 == 0));
        setPlainValue (p, "m5816_skip" + n, (float) (i == 12));
        setPlainValue (p, "m5816_sld" + n, (float) (i % 4 == 3));
        setPlainValue (p, "m5816_on" + n, (float) (i != 10));
        setPlainValue (p, "m5816_lock" + n, (float) (i == 4 || i == 5));
        setPlainValue (p, "m5816_prob" + n, 1.0f - 0.06f * (float) (i % 9));
    }

    // "Step16": every action, divide and repeat, locks.
    for (int i = 1; i <= 16; ++i)
    {
        const auto n = juce::String (i);
        setPlainValue (p, "step16_pitch" + n, (float) ((i * 5) % 13));
        setPlainValue (p, "step16_oct" + n, (float) ((i % 3) - 1));
        setPlainValue (p, "step16_velo" + n, 0.9f - 0.04f * (float) i);
        setPlainValue (p, "step16_gate" + n, 0.2f + 0.05f * (float) i);
        setPlainValue (p, "step16_stepact" + n, (float) ((i - 1) % 8));
        setPlainValue (p, "step16_stepactdivmul" + n, (float) (i > 8));
        setPlainValue (p, "step16_lock" + n, (float) (i == 7 || i == 8));
        setPlainValue (p, "step16_prob" + n, 1.0f - 0.05f * (float) (i % 7));
    }

    setPlainValue (p, "m5816_pitch3_modsrc1", 2.0f);
    setPlainValue (p, "m5816_pitch3_moddep1", 0.7f);
    setPlainValue (p, "step16_velo5_modsrc1", 4.0f);
    setPlainValue (p, "step16_velo5_moddep1", 0.5f);

    // Dark: pitches over two octaves, mixed step buttons, locked steps, a locked row.
    setPlainValue (p, "darkseq_knobrng", 1.0f);

    for (int i = 1; i <= 16; ++i)
    {
        const auto n = juce::String (i);
        setPlainValue (p, "darkseq_pitch" + n, (float) ((i * 7) % 17) / 16.0f);
        setPlainValue (p, "darkseq_buttona" + n, (float) (i % 5 == 0 ? 2 : (i % 4 == 2 ? 1 : 0)));
        setPlainValue (p, "darkseq_buttonb" + n, (float) (i % 6 == 3 ? 1 : (i == 16 ? 2 : 0)));
        setPlainValue (p, "darkseq_lock" + n, (float) (i == 3 || i == 12));
    }

    setPlainValue (p, "paramhorilock6", 1.0f);
    setPlainValue (p, "darkseq_pitch4_modsrc1", 2.0f);
    setPlainValue (p, "darkseq_pitch4_moddep1", 0.6f);

    // Hexa: pitches, painted weights, a modulated cell.
    for (int i = 1; i <= 7; ++i)
        setPlainValue (p, "hexa_pitch" + juce::String (i), (float) ((i * 5) % 13));

    for (int i = 1; i <= 5; ++i)
    {
        setPlainValue (p, "hexa_stepact" + juce::String (i), 0.2f * (float) i);
        setPlainValue (p, "hexa_stepoct" + juce::String (i), i == 3 ? 1.0f : 0.15f * (float) i);
    }

    for (int i = 1; i <= 7; ++i)
        setPlainValue (p, "hexa_centerstepact" + juce::String (i), (float) ((i * 3) % 7) / 6.0f);

    setPlainValue (p, "hexa_pitch3_modsrc1", 1.0f);
    setPlainValue (p, "hexa_pitch3_moddep1", 0.7f);
    setPlainValue (p, "hexa_slurprob", 0.35f);

    // Euclid: track 3 off, track 2 relative, one modulated knob.
    setPlainValue (p, "euclid_trk3_onoff", 0.0f);
    setPlainValue (p, "euclid_trk2_prelmode", 1.0f);
    setPlainValue (p, "euclid_trk2_pshift", 7.0f);
    setPlainValue (p, "euclid_trk1_pulse", 4.0f);
    setPlainValue (p, "euclid_trk1_rot_modsrc1", 1.0f);
    setPlainValue (p, "euclid_trk1_rot_moddep1", 0.5f);
}

// The three effects' demo states, set before the editor opens.
void setEffectDemo (Qmpelorin2AudioProcessor& p, const juce::String& v)
{
    if (v == "dropped")
        p.scaleTree.setProperty ("scale_map", "SCALE:0 1 -1 3 4 5 6 7 7 9 10 11", nullptr);
    else if (v == "root1")
        setPlainValue (p, "fx_scale_root", 1.0f);

    if (v != "edited" && v != "off")
        return;

    p.scaleTree.setProperty ("scale_map", "SCALE:0 2 2 4 4 5 7 7 9 9 11 11", nullptr);
    setPlainValue (p, "fx_scale2_root", 2.0f);
    const int major[] = { 1, 0, 1, 0, 1, 1, 0, 1, 0, 1, 0, 1 };

    for (int i = 0; i < 12; ++i)
        p.scale2Tree.setProperty (MidiFxScale2Data::getKeyNames()[(size_t) i], major[i], nullptr);

    p.scale2Data.updateType1ScaleList();
    p.veloCurveTree.removeAllChildren (nullptr);
    const float points[][3] = { { 0.0f, 1.0f, 1 }, { 0.25f, 0.45f, 0 }, { 0.5f, 0.6f, 1 }, { 0.8f, 0.15f, 1 }, { 1.0f, 0.3f, 1 } };

    for (const auto& q : points)
        p.veloCurveTree.appendChild (juce::ValueTree ("point1")
                                         .setProperty ("xfactor", q[0], nullptr)
                                         .setProperty ("yfactor", q[1], nullptr)
                                         .setProperty ("breakflag", (int) q[2], nullptr),
                                     nullptr);

    if (v == "off")
        for (const char* id : { "fx_scale_onoff", "fx_scale2_onoff", "fx_vel_onoff" })
            setPlainValue (p, id, 0.0f);
}

juce::StringArray modTypes()
{
    return { "LFO", "PLFO", "SLFO", "MPE", "S&H" };
}

// Modulation units that show what their editors draw: a random envelope (the same one every
// time) and a step pattern of mixed levels, waves, locks, steps off and rates.
void setModDemo (Qmpelorin2AudioProcessor& p)
{
    for (int u = 0; u < 4; ++u)
    {
        juce::Random random (37 + u);
        juce::ValueTree tree ("mpe" + juce::String (u + 1));
        int k = 1;

        for (const auto& point : QmMPE_EnvShape::randomPoints (random))
        {
            juce::ValueTree child ("poinst" + juce::String (k++));
            child.setProperty ("xfactor", (double) point.x, nullptr);
            child.setProperty ("yfactor", (double) point.y, nullptr);
            child.setProperty ("breakflag", point.isBreak, nullptr);
            tree.appendChild (child, nullptr);
        }

        p.mpeData[(size_t) u].loadPointTreeFrom (tree);
        p.mpeData[(size_t) u].positionValue = 0.4;

        const auto mod = "mod" + juce::String (u + 1);

        for (int i = 1; i <= 16; ++i)
        {
            const auto n = juce::String (i);
            setPlainValue (p, mod + "_slfo_vl" + n, 0.2f + 0.8f * (float) ((i * 7) % 11) / 10.0f);
            setPlainValue (p, mod + "_slfo_w" + n, (float) ((i * 5) % 13));
            setPlainValue (p, mod + "_slfo_lk" + n, (float) (i == 4 || i == 11));
            setPlainValue (p, mod + "_slfo_on" + n, (float) (i != 7 && i != 14));
            setPlainValue (p, mod + "_slfo_m1_r" + n, (float) ((i * 3) % 26));
            setPlainValue (p, mod + "_slfo_m2_r" + n, (float) (i % 5) / 4.0f);
        }

        setPlainValue (p, mod + "_slfo_start", 2.0f);
        setPlainValue (p, mod + "_slfo_size", 11.0f);
    }
}

template <typename Type>
void forEachOf (juce::Component& root, const std::function<void (Type&)>& visit)
{
    if (auto* t = dynamic_cast<Type*> (&root))
        visit (*t);

    for (auto* child : root.getChildren())
        forEachOf<Type> (*child, visit);
}

// A few seconds of signal for the live displays of the probability LFO and the sample and
// hold, fed at their own pace (one point, or two samples, per 40 ms tick), the same every time:
// waves of changing shape and length, and levels held for a while and then glided to.
void feedModDisplays (Qmpelorin2AudioProcessorEditor& e)
{
    auto& p = dynamic_cast<Qmpelorin2AudioProcessor&> (*e.getAudioProcessor());
    constexpr int ticks = 60;
    std::vector<float> wave, held;
    juce::Random random (11);

    while ((int) wave.size() < ticks)
    {
        const int length = 9 + random.nextInt (12);
        const int shape = random.nextInt (3);
        const float depth = 0.55f + 0.4f * random.nextFloat();

        for (int i = 0; i < length; ++i)
        {
            const float x = (float) i / (float) length;
            const float unit = shape == 0 ? 0.5f - 0.5f * std::cos (juce::MathConstants<float>::twoPi * x)
                               : shape == 1 ? 1.0f - std::abs (2.0f * x - 1.0f)
                                            : x;
            wave.push_back (0.5f + depth * (unit - 0.5f));
        }
    }

    float level = 0.5f, target = 0.5f;

    while ((int) held.size() < 2 * ticks)
    {
        if (held.size() % 14 == 0)
            target = 0.1f + 0.8f * random.nextFloat();

        level += 0.45f * (target - level);
        held.push_back (level);
    }

    for (int k = 0; k < ticks; ++k)
    {
        for (auto& unit : p.probLfoData)
            unit.outputLevelValue = wave[(size_t) k];

        forEachOf<QmProbLFO_WaveDispPanel> (e, [&] (QmProbLFO_WaveDispPanel& d) { d.createImg (wave[(size_t) k]); });

        for (auto& unit : p.sahData)
        {
            unit.display1.store (held[(size_t) (2 * k)]);
            unit.display2.store (held[(size_t) (2 * k + 1)]);
        }

        forEachOf<QmSah_WaveDispPanel> (e, [] (QmSah_WaveDispPanel& d) { d.timerCallback (0); });
    }
}

std::function<juce::String (const juce::String&)> oneOf (juce::StringArray values)
{
    return [values] (const juce::String& text)
    {
        const int i = values.indexOf (text.trim(), true);
        return i >= 0 ? values[i] : juce::String();
    };
}

juce::String normaliseCount (const juce::String& text)
{
    const auto t = text.trim();
    return t.isNotEmpty() && t.length() <= 2 && t.containsOnly ("0123456789") ? juce::String (t.getIntValue()) : juce::String();
}

// Copies of damaged settings files that no editor has said yet, as the plug-in leaves them
// beside the settings file: a minute apart, the newest last, for three reasons in turn. Those
// of an earlier picture go first.
void placeDamagedCopies (Qmpelorin2AudioProcessor& p, int count)
{
    const auto settings = p.getSettingsFileLocation();
    const auto folder = settings.getParentDirectory();
    folder.createDirectory();

    for (const auto& old : folder.findChildFiles (juce::File::findFiles, false, settings.getFileName() + ".unreadable-*"))
        old.deleteFile();

    const juce::String damaged[] { "<PROPERTIES><VALUE name=\"colormode\" val=\"5\"/>",
                                   "<PROPERTIES>" + juce::String::repeatedString ("<a>", 40) + juce::String::repeatedString ("</a>", 40)
                                       + "</PROPERTIES>",
                                   "<SETTINGS/>" };
    const juce::Time newest (2026, 2, 14, 9, 30, 0);

    for (int k = 0; k < count; ++k)
    {
        const auto when = newest - juce::RelativeTime::minutes (count - 1 - k);
        const auto copy = folder.getChildFile (settings.getFileName() + ".unreadable-" + when.formatted ("%Y-%m-%d_%H-%M-%S"));
        copy.replaceWithText (damaged[k % 3]);
        ::chmod (copy.getFullPathName().toRawUTF8(), 0600);
    }
}
// The settings file as another user may leave it: a link in the settings folder, which a
// group the user shares with another account may write into ("shared-link"), or another name
// of a file of the user's ("hard-link"). A settings object of its own meets it, and its notice
// waits for the editor; the processor's own settings stay as they are, and so does the place
// for the next picture.
void arrangeSettingsFile (Qmpelorin2AudioProcessor& p, const juce::String& how)
{
    // The processor's own writes (a size set before) land first, not over what is arranged.
    PluginSettingState::waitForWrites();
    PluginSettingState::forgetUnkeptNoticeShown();
    const auto settings = p.getSettingsFileLocation();
    const auto folder = settings.getParentDirectory();
    const auto home = folder.getParentDirectory();
    const auto kept = home.getChildFile ("QM-Pelorin2.ini.kept");
    const auto elsewhere = home.getChildFile (how == "hard-link" ? "Documents/notes.txt" : "dotfiles/QM-Pelorin2.ini");
    folder.createDirectory();
    settings.moveFileTo (kept);
    elsewhere.getParentDirectory().createDirectory();
    elsewhere.replaceWithText ("<PROPERTIES><VALUE name=\"colormode\" val=\"5\"/></PROPERTIES>");

    struct stat before {};
    ::stat (folder.getFullPathName().toRawUTF8(), &before);

    if (how == "hard-link")
    {
        ::link (elsewhere.getFullPathName().toRawUTF8(), settings.getFullPathName().toRawUTF8());
        PluginSettingState met;
        met.getSettingFile();
    }
    else
    {
        ::symlink (elsewhere.getFullPathName().toRawUTF8(), settings.getFullPathName().toRawUTF8());
        ::chmod (folder.getFullPathName().toRawUTF8(), 0775);
        const qmtest::MadeUpAccounts accounts (before.st_gid, qmtest::MadeUpAccounts::Group::primaryOfAnother);
        const QmFolderWriters::ScopedAccounts installed (accounts);
        PluginSettingState met;
        met.getSettingFile();
    }

    settings.deleteFile();
    elsewhere.deleteFile();
    kept.moveFileTo (settings);
    ::chmod (folder.getFullPathName().toRawUTF8(), before.st_mode & 07777);
}

// Drags the recorder's take with the temporary folder (TMPDIR) made in the home with the given
// permissions, so that the places a message names lie in the picture's home, whatever the
// machine's temporary folder holds. TMPDIR is as it was afterwards, and the folder is gone.
void dragATakeWithATemporaryFolderInTheHome (Qmpelorin2AudioProcessorEditor& e, const juce::String& name, mode_t mode)
{
    const auto temp = juce::File::getSpecialLocation (juce::File::userHomeDirectory).getChildFile (name);
    const juce::String previousTemp (std::getenv ("TMPDIR") != nullptr ? std::getenv ("TMPDIR") : "");
    temp.createDirectory();
    ::chmod (temp.getFullPathName().toRawUTF8(), mode);
    setenv ("TMPDIR", temp.getFullPathName().toRawUTF8(), 1);

    e.getMainPanel()->getFxMainPanel().getRecorderPanel().dragItem.writeAndDrag();

    if (previousTemp.isNotEmpty())
        setenv ("TMPDIR", previousTemp.toRawUTF8(), 1);
    else
        unsetenv ("TMPDIR");

    temp.deleteRecursively();
}

// Every place a take may go open to others: the cache folder every user may write into, and
// a temporary folder as well, without the sticky bit. The places are as they were afterwards.
void dragATakeWhereOthersMayWrite (Qmpelorin2AudioProcessorEditor& e)
{
    const auto cache = juce::File::getSpecialLocation (juce::File::userHomeDirectory).getChildFile (".cache");
    cache.createDirectory();

    struct stat before {};
    ::stat (cache.getFullPathName().toRawUTF8(), &before);
    ::chmod (cache.getFullPathName().toRawUTF8(), 0777);
    dragATakeWithATemporaryFolderInTheHome (e, "open-temporary-folder", 0777);
    ::chmod (cache.getFullPathName().toRawUTF8(), before.st_mode & 07777);
}
} // namespace

void usePictureHome (const juce::String& value)
{
    // The home the process had before a shot's replaced it.
    static juce::String replaced;

    if (replaced.isNotEmpty())
    {
        setenv ("HOME", replaced.toRawUTF8(), 1);
        replaced.clear();
    }

    if (value == "short")
        return;

    const auto base = juce::SystemStats::getEnvironmentVariable ("HOME", {});
    auto path = base;

    if (value == "long")
    {
        // As deep as the homes of some users are (network homes, homes inside containers).
        const juce::String folders[] { "/users", "/home-folders-of-the-studio", "/a-rather-long-name-for-an-account", "/projects" };

        for (const auto& f : folders)
            if (path.length() + f.length() < 150)
                path += f;

        path += "/" + juce::String::repeatedString ("x", juce::jmax (1, 149 - path.length()));
    }
    else
    {
        // Two folders in Hebrew in a row, and one whose name turns the text after it around.
        path += juce::String::fromUTF8 ("/\xd7\xa1\xd7\x98\xd7\x95\xd7\x93\xd7\x99\xd7\x95/\xd7\x90\xd7\x91\xd7\x99 \xd7\x9c\xd7\x95\xd7\x99"
                                        "/mix\xe2\x80\xae" "3pm.exe");
    }

    juce::File (path).createDirectory();
    replaced = base;
    setenv ("HOME", path.toRawUTF8(), 1);
}

juce::String PictureAxis::acceptedValues() const
{
    if (accepts.isNotEmpty())
        return accepts;

    auto values = allValues;
    const auto last = values[values.size() - 1];
    values.removeRange (values.size() - 1, 1);
    return values.isEmpty() ? last : values.joinIntoString (", ") + " or " + last;
}

const std::vector<PictureAxis>& pictureAxes()
{
    static const std::vector<PictureAxis> axes {
        { "colour", "colour mode: a name (Default, Grey, DarkYellow, ...) or its index 0..11", "Default",
          allModeNames(), normaliseColour,
          [] (Qmpelorin2AudioProcessor& p, const juce::String& v) { p.colorModeIndex = modeIndex (v); }, nullptr, false,
          nullptr, "a colour mode's name (" + allModeNames().joinIntoString (", ") + ") or its index from 0 to "
                       + juce::String (QmPelorin2_ColorTheme::numModes - 1) },

        { "size", "a percentage of 1140 x 650 (50, 150, ...) or a width in pixels (w1710)", "100",
          { "50", "100", "150", "200" }, normaliseSize,
          [] (Qmpelorin2AudioProcessor& p, const juce::String& v) { p.setScaleFactor (scaleOf (v)); }, nullptr, false,
          nullptr, "a percentage from " + juce::String (juce::roundToInt (PluginSettingState::minScaleFactor * 100.0f)) + " to "
                       + juce::String (juce::roundToInt (PluginSettingState::maxScaleFactor * 100.0f))
                       + " or a width in pixels from w" + juce::String (juce::roundToInt (PluginSettingState::minScaleFactor * 1140.0f))
                       + " to w" + juce::String (juce::roundToInt (PluginSettingState::maxScaleFactor * 1140.0f)) },

        { "bottom", "bottom pages shown or hidden", "shown", { "shown", "hidden" }, oneOf ({ "shown", "hidden" }),
          [] (Qmpelorin2AudioProcessor& p, const juce::String& v)
          { p.uiStateTree.setProperty ("bottompanel", v == "shown" ? 1 : 0, nullptr); },
          nullptr },

        { "steprec", "the step-input panel off or on", "off", { "off", "on" }, oneOf ({ "off", "on" }), nullptr,
          [] (Qmpelorin2AudioProcessorEditor& e, const juce::String& v)
          {
              if (v == "on")
                  e.getMainPanel()->getMenuPanel().stepRecButton.setToggleState (true, juce::sendNotificationSync);
          } },

        { "rack", "the effect rack: default (transpose, octave, scale), ten (every effect), empty or scales "
                  "(scale, velocity, second scale)", "default",
          { "default", "ten", "empty", "scales" }, oneOf ({ "default", "ten", "empty", "scales" }),
          [] (Qmpelorin2AudioProcessor& p, const juce::String& v)
          {
              const char* order = v == "ten" ? "MIDIFX:10 20 30 40 100 50 60 70 80 90"
                                  : v == "empty" ? "MIDIFX:" : v == "scales" ? "MIDIFX:40 50 100" : "MIDIFX:20 10 40";
              p.midiFxTree.setProperty ("midifx_order", order, nullptr);
          },
          nullptr },

        { "scroll", "the rack's view at its start or its end", "start", { "start", "end" }, oneOf ({ "start", "end" }),
          nullptr,
          [] (Qmpelorin2AudioProcessorEditor& e, const juce::String& v)
          {
              if (v == "end")
                  e.getMainPanel()->getFxMainPanel().getView().setViewPosition (1 << 20, 0);
          } },

        { "octave", "the octave panel expanded, minimised, off or under a dragged panel", "expanded",
          { "expanded", "minimised", "off", "drop" }, oneOf ({ "expanded", "minimised", "off", "drop" }), nullptr,
          [] (Qmpelorin2AudioProcessorEditor& e, const juce::String& v)
          {
              auto& oct = e.getMainPanel()->getFxMainPanel().getRackContent().getOctPanel();

              if (v == "minimised")
                  oct.minimizeButton.setToggleState (true, juce::sendNotificationSync);
              else if (v == "off")
                  oct.powerButton.setToggleState (false, juce::sendNotificationSync);
              else if (v == "drop")
                  oct.itemDragEnter ({ "midifx1", nullptr, {} });
          } },

        { "fxdemo", "the scale, second scale and velocity panels: plain, a dropped degree, root 1, "
                    "edited (C major at root D, a curve with curve and break points) or edited and off",
          "plain", { "plain", "dropped", "root1", "edited", "off" },
          oneOf ({ "plain", "dropped", "root1", "edited", "off" }),
          [] (Qmpelorin2AudioProcessor& p, const juce::String& v) { setEffectDemo (p, v); }, nullptr },

        { "recorder", "the MIDI recorder full, minimised (as a new instance shows it), full with a take ready to "
                      "drag, with a take dragged onto a full disk (the temporary folder one every user may write "
                      "into), or dragged where every place is open to others (the panel names every place tried and "
                      "why it could not take it)", "minimised",
          { "full", "minimised", "take", "unwritable", "open" }, oneOf ({ "full", "minimised", "take", "unwritable", "open" }),
          [] (Qmpelorin2AudioProcessor& p, const juce::String& v)
          {
              p.uiStateTree.setProperty ("recpanel_fulmin", v == "minimised" ? 0 : 1, nullptr);

              if (v == "take" || v == "unwritable" || v == "open")
                  p.recData.isTakeReady = true;
          },
          [] (Qmpelorin2AudioProcessorEditor& e, const juce::String& v)
          {
              if (v == "open")
                  dragATakeWhereOthersMayWrite (e);

              if (v != "unwritable")
                  return;

              const qmtest::FailingFileSystem diskFull (qmtest::FailingFileSystem::Fault::noRoom);
              // The temporary folder one every user may write into, named by its own path: its
              // takes folder's name would carry the user's id.
              dragATakeWithATemporaryFolderInTheHome (e, "shared-temporary-folder", 0777);
          } },

        { "home", "the home folder: short (the tool's own), long (150 characters) or rtl (two Hebrew folders in a "
                  "row and one whose name holds a right-to-left override)", "short", { "short", "long", "rtl" },
          oneOf ({ "short", "long", "rtl" }), nullptr, nullptr, false,
          [] (const juce::String& v) { usePictureHome (v); } },

        { "notice-copies", "copies of damaged settings files waiting to be said when the editor opens (0 to 99)", "0",
          { "0", "1", "3", "12" }, normaliseCount,
          [] (Qmpelorin2AudioProcessor& p, const juce::String& v)
          {
              if (v.getIntValue() > 0)
                  placeDamagedCopies (p, v.getIntValue());
          },
          nullptr, false, nullptr, "a whole number from 0 to 99" },

        { "settings-disk", "the disk takes the settings (ok) or has no room for them (full: the editor says so)", "ok",
          { "ok", "full" }, oneOf ({ "ok", "full" }),
          [] (Qmpelorin2AudioProcessor& p, const juce::String& v)
          {
              if (v != "full")
                  return;

              PluginSettingState::forgetUnkeptNoticeShown();
              const qmtest::FailingFileSystem diskFull (qmtest::FailingFileSystem::Fault::noRoom);
              // A setting nothing shows, so that there is something to write.
              p.openGlOnOff = ! p.openGlOnOff;
              p.updateAndSaveSettingFile();
              PluginSettingState::waitForWrites();
          },
          nullptr },

        { "settings-file", "the settings file the plug-in's own (own), a link in a folder a shared group may write "
                           "into (shared-link) or another name of a file of the user's (hard-link): the editor says "
                           "the stored settings are not in use, why and what would let them be used", "own",
          { "own", "shared-link", "hard-link" }, oneOf ({ "own", "shared-link", "hard-link" }),
          [] (Qmpelorin2AudioProcessor& p, const juce::String& v)
          {
              if (v != "own")
                  arrangeSettingsFile (p, v);
          },
          nullptr },

        { "preset-save", "the whole-state preset saved (ok) or saved onto a read-only disk (readonly: the menu bar "
                         "says why and where)", "ok", { "ok", "readonly" }, oneOf ({ "ok", "readonly" }), nullptr,
          [] (Qmpelorin2AudioProcessorEditor& e, const juce::String& v)
          {
              if (v != "readonly")
                  return;

              auto& p = e.getPluginProcessor();
              p.currentPresetFile = juce::File (p.presetLocationValue.toString()).getChildFile ("A preset of mine.zip").getFullPathName();
              const qmtest::FailingFileSystem readOnly (qmtest::FailingFileSystem::Fault::readOnly);
              e.savePreset (0);
          } },

        { "preset-folder", "the whole-state preset folder usable (ok), or a link that leads nowhere (a stick pulled "
                           "out) when Save as is pressed (saveas), the Preset button (menu) or Open Preset Folder "
                           "chosen (open): the menu bar says why and where",
          "ok", { "ok", "saveas", "menu", "open" }, oneOf ({ "ok", "saveas", "menu", "open" }), nullptr,
          [] (Qmpelorin2AudioProcessorEditor& e, const juce::String& v)
          {
              if (v == "ok")
                  return;

              // A place of its own, so the shots after this one keep their preset folder.
              auto& p = e.getPluginProcessor();
              const auto link = juce::File::getSpecialLocation (juce::File::userHomeDirectory).getChildFile ("Music/QM-Pelorin2 presets");
              link.getParentDirectory().createDirectory();

              if (! link.isSymbolicLink())
                  ::symlink ("/media/a-stick-no-longer-there/QM-Pelorin2", link.getFullPathName().toRawUTF8());

              const auto kept = p.presetLocationValue.toString();
              p.presetLocationValue = link.getFullPathName();

              if (v == "saveas")
                  e.savePreset (1);
              else if (v == "menu")
                  e.openPresetMenu (&e.getMainPanel()->getMenuPanel().presetButton);
              else
                  e.menuItemSelected (QmMainMenuHandler::openPresetFolderCommand);

              p.presetLocationValue = kept;
          } },

        { "chain", "the snapshot chainer off, or on with its third slot playing", "off", { "off", "on" },
          oneOf ({ "off", "on" }),
          [] (Qmpelorin2AudioProcessor& p, const juce::String& v)
          {
              if (v == "on")
              {
                  setPlainValue (p, "snapshot_chainer_onoff", 1.0f);
                  setPlainValue (p, "snapshot_chainer_size", 5.0f);
                  setPlainValue (p, "snapshot_snapmidi", 1.0f);

                  for (int k = 1; k <= 6; ++k)
                      setPlainValue (p, "snapshot_chainer_step" + juce::String (k), (float) ((k * 5) % 12));
              }
          },
          [] (Qmpelorin2AudioProcessorEditor& e, const juce::String& v)
          {
              if (v != "on")
                  return;

              auto& p = dynamic_cast<Qmpelorin2AudioProcessor&> (*e.getAudioProcessor());
              p.chainPositionValue.setValue (2);
              p.chainPositionValue.getValueSource().sendChangeMessage (true);
          } },

        { "fx", "the transpose, harmonizer, note chance, note echo, MIDI controller and CC panels expanded, "
                "off or minimised", "expanded", { "expanded", "off", "minimised" },
          oneOf ({ "expanded", "off", "minimised" }), nullptr,
          [] (Qmpelorin2AudioProcessorEditor& e, const juce::String& v)
          {
              for (int type : { 1, 2, 5, 6, 7, 8 })
              {
                  auto& panel = e.getMainPanel()->getFxMainPanel().getRackContent().getPanel (type);

                  if (v == "off")
                      panel.powerButton.setToggleState (false, juce::sendNotificationSync);
                  else if (v == "minimised")
                      panel.minimizeButton.setToggleState (true, juce::sendNotificationSync);
              }
          } },

        { "ccpage", "the CC panel's page", "1", { "1", "2" }, oneOf ({ "1", "2" }),
          [] (Qmpelorin2AudioProcessor& p, const juce::String& v) { setPlainValue (p, "fx_ccctrl_page", v == "2" ? 1.0f : 0.0f); },
          nullptr },

        { "echosync", "the note echo's delay synced or free", "on", { "on", "off" }, oneOf ({ "on", "off" }),
          [] (Qmpelorin2AudioProcessor& p, const juce::String& v) { setPlainValue (p, "fx_necho_delay_sync", v == "on" ? 1.0f : 0.0f); },
          nullptr },

        { "tpmidi", "the transpose panel's note control off or on", "off", { "off", "on" }, oneOf ({ "off", "on" }),
          [] (Qmpelorin2AudioProcessor& p, const juce::String& v) { setPlainValue (p, "fx_tp_midictrl", v == "on" ? 1.0f : 0.0f); },
          nullptr },

        { "seqmode", "the sequencer mode shown", "Acid", sequencerModes(), oneOf (sequencerModes()),
          [] (Qmpelorin2AudioProcessor& p, const juce::String& v)
          { setPlainValue (p, "seq_mode", (float) sequencerModes().indexOf (v)); },
          nullptr },

        { "page", "the bottom page of the sequencer frame", "Mod", bottomPages(), oneOf (bottomPages()),
          [] (Qmpelorin2AudioProcessor& p, const juce::String& v)
          { p.uiStateTree.setProperty ("modsnapwndw", bottomPages().indexOf (v), nullptr); },
          nullptr },

        { "notemap", "the MIDI note map: default keys, the local trigger note, no keys (\"----\") or the default "
                     "keys named from note 0 as C0 (middle C reads C5), as one group of hosts counts", "default", { "default", "local", "none", "fl" },
          oneOf ({ "default", "local", "none", "fl" }),
          [] (Qmpelorin2AudioProcessor& p, const juce::String& v)
          {
              static std::optional<QmHostType::ScopedOverride> host;
              host.reset();

              // The keys are settings: every shot sets them, or one shot's would carry into the next.
              const std::pair<const char*, int> keys[] { { "midimap_tp", 60 }, { "midimap_snap", 36 }, { "midimap_trig", 48 } };

              for (const auto& [key, fallback] : keys)
                  p.midiMapTree.setProperty (key, v == "none" ? 128 : fallback, nullptr);

              if (v == "fl")
                  host.emplace (juce::PluginHostType::FruityLoops);
              else if (v == "local")
                  setPlainValue (p, "miditrig_glblcl", 1.0f);
          },
          nullptr },

        { "modwindow", "the floating modulation window closed or showing unit 1..4", "off",
          { "off", "1", "2", "3", "4" }, oneOf ({ "off", "1", "2", "3", "4" }), nullptr,
          [] (Qmpelorin2AudioProcessorEditor& e, const juce::String& v)
          {
              if (v != "off")
                  e.getMainPanel()->getSeqModeMainPanel()->openModFloatWndw (v.getIntValue() - 1);
          } },

        { "modtype", "the type every modulation unit shows: LFO, PLFO, SLFO, MPE, S&H", "LFO", modTypes(), oneOf (modTypes()),
          [] (Qmpelorin2AudioProcessor& p, const juce::String& v)
          {
              for (int u = 1; u <= 4; ++u)
                  setPlainValue (p, "mod_unit" + juce::String (u) + "_type", (float) modTypes().indexOf (v));
          },
          nullptr },

        { "moddemo", "modulation units with a drawn envelope, a mixed step pattern and a demo signal on the "
                     "probability LFO and sample-and-hold displays, or as they start", "off",
          { "off", "on" }, oneOf ({ "off", "on" }),
          [] (Qmpelorin2AudioProcessor& p, const juce::String& v)
          {
              if (v == "on")
                  setModDemo (p);
          },
          [] (Qmpelorin2AudioProcessorEditor& e, const juce::String& v)
          {
              if (v == "on")
                  feedModDisplays (e);
          } },

        { "steps", "the step data: the default pattern, or a demo with accents, slides, locks, "
                   "modulation sources and step 7 playing", "default", { "default", "demo" }, oneOf ({ "default", "demo" }),
          [] (Qmpelorin2AudioProcessor& p, const juce::String& v)
          {
              if (v == "demo")
                  setDemoSteps (p);
          },
          [] (Qmpelorin2AudioProcessorEditor& e, const juce::String& v)
          {
              if (v != "demo")
                  return;

              auto& p = dynamic_cast<Qmpelorin2AudioProcessor&> (*e.getAudioProcessor());
              p.currentStepValue.setValue (6);
              auto* frame = e.getMainPanel()->getSeqModeMainPanel();
              frame->getAcidPanel()->getStepLights().showCurrentStep();
              frame->getM5816Panel()->getStepLights().showCurrentStep();
              frame->getStep16Panel()->getStepLights().showCurrentStep();
              frame->getDarkPanel()->showCurrentStep();
              frame->getHexaPanel()->getHexagon().showCurrentStep();
              frame->getEuclidPanel()->getDisplay().valueChanged (p.currentStepValue);
          } },

        { "velogate", "the velocity and gate choices: global (step rows off) or step (step rows on)", "global",
          { "global", "step" }, oneOf ({ "global", "step" }),
          [] (Qmpelorin2AudioProcessor& p, const juce::String& v)
          {
              setPlainValue (p, "seqctrl_velo_globalstep", v == "step" ? 1.0f : 0.0f);
              setPlainValue (p, "seqctrl_gate_globalstep", v == "step" ? 1.0f : 0.0f);
          },
          nullptr },

        { "stepwindow", "the M5816 step-action window closed or open for step 1..16 (with --seqmode M5816)", "off",
          [] { juce::StringArray v { "off" }; for (int i = 1; i <= 16; ++i) v.add (juce::String (i)); return v; }(),
          [] (const juce::String& t)
          {
              const auto v = t.trim();
              return v == "off" || (v.containsOnly ("0123456789") && v.getIntValue() >= 1 && v.getIntValue() <= 16) ? v : juce::String();
          },
          nullptr,
          [] (Qmpelorin2AudioProcessorEditor& e, const juce::String& v)
          {
              if (v == "off")
                  return;

              auto& cell = e.getMainPanel()->getSeqModeMainPanel()->getM5816Panel()->getSubStepRow().getUnit (v.getIntValue() - 1);
              const juce::MouseEvent press (juce::Desktop::getInstance().getMainMouseSource(), {}, {}, 1.0f, 0.0f, 0.0f,
                                            0.0f, 0.0f, &cell, &cell, juce::Time(), {}, juce::Time(), 1, false);
              cell.mouseDown (press);
              cell.mouseUp (press);
          },
          false, nullptr, "off or a step from 1 to 16" },

        { "preset-name", "the preset name the menu bar shows (any text; a new instance's name when empty)", "",
          {}, [] (const juce::String& t) { return t; },
          [] (Qmpelorin2AudioProcessor& p, const juce::String& v)
          {
              if (v.isNotEmpty())
                  p.presetNameValue = v;
          },
          nullptr, true },

        { "panel", "what to draw: the whole editor (editor), every effect in the rack in rows about as wide as "
                   "the editor (rackrows), or one panel's area of the window as the editor shows it (the other values)",
          "editor",
          [] { juce::StringArray n; for (const auto& p : picturePanels()) n.add (p.name); return n; }(),
          [] (const juce::String& t) { auto* p = findPicturePanel (t.trim()); return p != nullptr ? p->name : juce::String(); },
          nullptr, nullptr },
    };

    return axes;
}
