/*
 * Runs one save, load and save cycle per kind of preset file and compares the two documents.
 * allKinds describes each kind as a set of callbacks, so one test body serves the single effects,
 * the effect rack, the envelope, the step LFO and the CC table. Each pass uses two rigs: the first
 * is altered and writes the reference document, the second writes its untouched document, loads
 * the reference and writes again. A kind's folder callback has to run before its menu is used,
 * because for some kinds it also stores the folder in the processor.
 */
#include "tests/gui/modulation/ModWindowRig.h"

#include "gui/midifx/QmMidiFX_Scaler.h"
#include "gui/logic/QmMidiFxTypes.h"
#include "gui/midimap/CcTablePanel.h"
#include "gui/midimap/QmPelo2_MidiMapMainPanel.h"

#include "DesktopStandIn.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <cmath>

// Every kind of preset file gives back what it saved: a document written from an instance
// whose every field is away from its default, loaded into a fresh instance through the
// menu's own entry and saved again through "Save as...", is the same document.
namespace
{
using qmtest::ModWindowRig;
using Rig = ModWindowRig;

// The position in this array is the effect's type number, from 0 to 9. The special cases in
// setEffectAway depend on that order: 3 is scaleData, 4 veloData, 6 noteEchoData and 9 scale2Data.
MidiFxDataModelBase& effectData (Rig& rig, int type)
{
    auto& p = rig.processor;
    MidiFxDataModelBase* data[] = { &p.octData, &p.transpData, &p.harmonizerData, &p.scaleData, &p.veloData,
                                    &p.noteChanceData, &p.noteEchoData, &p.midiCtrlData, &p.ccData, &p.scale2Data };
    return *data[type];
}

// A value of the parameter's own grid that is not its default; salt spreads the choices.
void setAwayFromDefault (juce::RangedAudioParameter& param, int salt)
{
    // The end values 1 and 0 are among the candidates, so a parameter with only two states still
    // finds one that is not its default.
    const float fractions[] = { 0.23f, 0.61f, 0.87f, 0.41f, 1.0f, 0.0f };
    // Only the starting point depends on salt; the loop wraps round and can reach all six. With
    // salt 5 the order is 0.61, 0.87, 0.41, 1.0, 0.0, 0.23.
    const int first = salt % 4;

    for (int i = 0; i < 6; ++i)
    {
        const float f = fractions[(first + i) % 6];
        // Converting there and back snaps the fraction to a value the parameter can hold, so the
        // comparison below sees what would really be stored. For a 0 to 1 range with interval 1
        // and default 0, 0.23 snaps to 0 and is refused, then 0.61 snaps to 1 and is taken.
        const float v = param.convertTo0to1 (param.convertFrom0to1 (f));

        if (std::abs (v - param.getDefaultValue()) > 1.0e-4f)
        {
            param.setValueNotifyingHost (v);
            return;
        }
    }
}

// The index serves as the salt, so neighbouring parameters start from different fractions and a
// mix-up between two of them is more likely to show. Ids the processor does not know are skipped.
void setParamsAway (Rig& rig, const juce::StringArray& ids)
{
    for (int i = 0; i < ids.size(); ++i)
        if (auto* param = rig.processor.getValueTreeState().getParameter (ids[i]))
            setAwayFromDefault (*param, i);
}

void setEffectAway (Rig& rig, int type)
{
    if (type == 4)
    {
        // As after a host loaded the project: the curve's tree then holds the state's table.
        juce::String state;
        // The text is taken from this same instance just before it is loaded. For the rack kind,
        // effects 0 to 3 have already been altered by then. This effect's own edits come after the
        // load, so they are made on what the load leaves behind.
        rig.processor.getStateAsText (state);
        ASSERT_TRUE (rig.processor.setStateFromText (state));
        qmtest::pumpMessages (50);
    }

    auto& data = effectData (rig, type);
    // A copy, so taking out the first id leaves the model's own list whole.
    juce::StringArray ids (data.paramIds);
    ids.remove (0);   // the power, which the panel's button carries
    setParamsAway (rig, ids);

    // The echo switches are continuous parameters stored as on or off: off is away.
    if (type == 6)
        for (int k = 1; k <= 8; ++k)
            qmtest::setModParam (rig.processor, "fx_necho_steponoff" + juce::String (k), 0.0f);

    auto& panel = rig.rack().getPanel (type);
    // Both buttons are switched with a notification, so their listeners run as they would for a
    // click.
    panel.powerButton.setToggleState (false, juce::sendNotification);
    panel.minimizeButton.setToggleState (true, juce::sendNotification);

    // The cast is to a reference, so a panel of another class at this position throws instead of
    // being passed over.
    if (type == 3)
        dynamic_cast<QmMidiFX_Scaler&> (panel).mapEditor.loadScaleMapFromString ("SCALE:2 -1 4 4 5 7 7 9 11 11 12 0");

    if (type == 4)
    {
        // A ValueTree is a shared handle: this copy refers to the processor's own tree, and the
        // edits below reach it.
        auto curve = rig.processor.veloCurveTree;
        curve.removeAllChildren (nullptr);

        for (auto [x, y, isBreak] : { std::tuple { 0.0, 0.2, true }, { 0.35, 0.9, false }, { 0.6, 0.1, true },
                                      { 1.0, 0.7, true } })
        {
            // Each point gets its three properties before it is appended, so listeners on the
            // curve see a complete point when it arrives.
            juce::ValueTree point ("point");
            point.setProperty ("xfactor", x, nullptr);
            point.setProperty ("yfactor", y, nullptr);
            point.setProperty ("breakflag", isBreak, nullptr);
            curve.appendChild (point, nullptr);
        }
    }

    if (type == 9)
    {
        for (const auto* key : MidiFxScale2Data::getKeyNames())
            rig.processor.scale2Tree.setProperty (key, 0, nullptr);

        // The keys were written straight into the tree, so the model is told once, after the last
        // of them.
        rig.processor.scale2Data.type1KeyStatesChanged();
    }
}

// Ids come in the processor's parameter order, which setParamsAway then uses as salts. Parameters
// that are not ranged are left out.
juce::StringArray paramsStartingWith (Rig& rig, const juce::String& prefix)
{
    juce::StringArray ids;

    for (auto* p : rig.processor.getParameters())
        if (auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (p); ranged != nullptr
            && ranged->getParameterID().startsWith (prefix))
            ids.add (ranged->getParameterID());

    return ids;
}

// One kind of preset file, saved and loaded through its menu's items (or the CC table's
// buttons) as a click on them would.
struct Kind
{
    // Carries its leading dot, because the test appends it directly to a bare file name.
    juce::String extension;
    std::function<void (Rig&)> setAway;
    // "Save as..." answered with chosen.
    std::function<void (Rig&, qmtest::DesktopStandIn&, const juce::File& chosen)> save;
    // Loads file, which lies in the folder the kind's menu lists.
    std::function<void (Rig&, qmtest::DesktopStandIn&, const juce::File& file)> load;
    // The folder the menu lists (set up where the setting starts empty).
    std::function<juce::File (Rig&)> folder;
    // Attributes of the root that stay the instance's by design.
    juce::StringArray instanceOwn {};
};

// A kind whose menu lists the folder's files: a menu id runs an item, listFiles builds the
// menu and gives its file list.
Kind listedKind (juce::String extension, std::function<void (Rig&)> setAway, std::function<void (Rig&, int)> menuItem,
                 std::function<juce::StringArray (Rig&)> listFiles, std::function<juce::File (Rig&)> folder,
                 int saveAsItem, int firstFileItem, juce::StringArray instanceOwn = {})
{
    // The menu callback is copied into both the save and the load lambda, since the Kind outlives
    // this call and uses the two separately.
    return { extension, std::move (setAway),
             [menuItem, saveAsItem] (Rig& rig, qmtest::DesktopStandIn& desktop, const juce::File& chosen)
             {
                 // The menu item has to run first: it asks for the file that the next line answers
                 // with.
                 menuItem (rig, saveAsItem);
                 desktop.choose (chosen);
             },
             [menuItem, listFiles, firstFileItem] (Rig& rig, qmtest::DesktopStandIn&, const juce::File& file)
             {
                 // The list is rebuilt at load time, so a file written just before is in it. Its
                 // position gives the menu id: the third file has index 2 and the id firstFileItem
                 // + 2.
                 const int index = listFiles (rig).indexOf (file.getFullPathName());
                 ASSERT_GE (index, 0) << file.getFullPathName();
                 menuItem (rig, firstFileItem + index);
             },
             std::move (folder), std::move (instanceOwn) };
}

Kind effectKind (int type)
{
    return listedKind (QmMidiFxTypes::extension (type),
                       [type] (Rig& rig) { setEffectAway (rig, type); },
                       [type] (Rig& rig, int id) { rig.rack().getPanel (type).menuHandler (id); },
                       [type] (Rig& rig)
                       {
                           auto& panel = rig.rack().getPanel (type);
                           // Called for its effect on presets.fileList, which is read straight
                           // after.
                           panel.getMyMenu();
                           return panel.presets.fileList;
                       },
                       [type] (Rig& rig)
                       { return juce::File (rig.processor.midiFxPresetFolders[(size_t) QmMidiFxTypes::folderIndex (type)]); },
                       QmFxPresetStore::saveAsItem, QmMidiFxPanelBase::firstPresetItem);
}

CcTablePanel& ccPanel (Rig& rig)
{
    // The rig has one frame() from EditorRig and another from RackRig, so calls name the base they
    // mean. The bottom panel is switched before the CC panel is fetched.
    rig.EditorRig::frame().bottomPanelSelStateIsChanged (3);
    return rig.EditorRig::frame().getMidiMapMainPanel()->ccTablePanel;
}

// modFolder is shared by the envelope, step LFO and CC table kinds; the effect and rack kinds use
// the folders the processor already names.
std::vector<Kind> allKinds (const juce::File& modFolder)
{
    std::vector<Kind> kinds;

    for (int type = 0; type < QmMidiFxTypes::numTypes; ++type)
        kinds.push_back (effectKind (type));

    kinds.push_back (listedKind (
        ".midifxrack",
        [] (Rig& rig)
        {
            rig.setOrder ("MIDIFX:11 21 31 41 51 61 71 81 91 101");

            for (int type = 0; type < QmMidiFxTypes::numTypes; ++type)
                setEffectAway (rig, type);
        },
        [] (Rig& rig, int id) { rig.RackRig::frame().midiFxMenuHandler (id); },
        [] (Rig& rig)
        {
            rig.RackRig::frame().getMyMidiFxMenu();
            return rig.RackRig::frame().rackPresets.fileList;
        },
        [] (Rig& rig) { return juce::File (rig.processor.midiFxPresetFolders[QmMidiFxTypes::rackFolderIndex]); },
        QmFxPresetStore::saveAsItem, QmMidiFX_MainPanel::firstPresetItem));

    kinds.push_back (listedKind (
        ".qmmpe",
        [] (Rig& rig)
        {
            rig.envelope (0).getEnvPanel().getField().setStateFromString (
                "<mpe1><poinst1 xfactor=\"0.05\" yfactor=\"0.8\" breakflag=\"0\"/>"
                "<poinst2 xfactor=\"0.3\" yfactor=\"0.1\" breakflag=\"1\"/>"
                "<poinst3 xfactor=\"0.7\" yfactor=\"0.55\" breakflag=\"0\"/></mpe1>");
            // Envelope 0 of the rig goes with the parameter ids that start with mod1. The points
            // are not parameters, so they are set through the field above.
            setParamsAway (rig, { "mod1_mpenv_frate", "mod1_mpenv_srate", "mod1_mpenv_sync" });
        },
        [] (Rig& rig, int id) { rig.envelope (0).presetMenuHandler (id); },
        [] (Rig& rig)
        {
            rig.envelope (0).getMyPresetMenu();
            return rig.envelope (0).presets.fileList;
        },
        [modFolder] (Rig& rig)
        {
            // The setting is written here as well as the folder returned, so this must run on each
            // new rig before its preset menu is built.
            rig.processor.mpePresetFolder = modFolder.getFullPathName();
            return modFolder;
        },
        QmModPresetStore::saveAsItem, QmModPresetStore::firstPresetItem,
        { "loopspd_free", "loopspd_sync", "syncstate" }));

    kinds.push_back (listedKind (
        ".qmstplfo3",
        [] (Rig& rig)
        {
            rig.stepLfo (0);
            setParamsAway (rig, paramsStartingWith (rig, "mod1_slfo_"));
        },
        [] (Rig& rig, int id) { rig.stepLfo (0).presetMenuHandler (id); },
        [] (Rig& rig)
        {
            rig.stepLfo (0).getMyPresetMenu();
            return rig.stepLfo (0).presets.fileList;
        },
        [modFolder] (Rig& rig)
        {
            rig.processor.stepLfoPresetFolder = modFolder.getFullPathName();
            return modFolder;
        },
        QmModPresetStore::saveAsItem, QmModPresetStore::firstPresetItem));

    // This kind has no file list to pick from: saving and loading both ask for a file, so load
    // needs the desktop too. The flag given to saveLoadCcTable chooses between them, true for
    // saving.
    kinds.push_back ({ ".pelo2cc",
                       [] (Rig& rig)
                       {
                           QmCcTableFile::Table table;
                           const auto ids = paramsStartingWith (rig, "fx_");

                           // When there are fewer ids than CCs the list starts over, so one
                           // parameter may sit on several CCs: with 100 ids, CC 100 gets ids[0]
                           // again. At least one id must be found for the remainder to be defined.
                           for (int cc = 0; cc < QmCcTableFile::numCcs; ++cc)
                               table[(size_t) cc] = ids[cc % ids.size()];

                           rig.processor.setCcTable (table);
                       },
                       [] (Rig& rig, qmtest::DesktopStandIn& desktop, const juce::File& chosen)
                       {
                           ccPanel (rig).saveLoadCcTable (true);
                           desktop.choose (chosen);
                       },
                       [] (Rig& rig, qmtest::DesktopStandIn& desktop, const juce::File& file)
                       {
                           ccPanel (rig).saveLoadCcTable (false);
                           desktop.choose (file);
                       },
                       [modFolder] (Rig&) { return modFolder; } });

    return kinds;
}

bool sameValue (const juce::String& a, const juce::String& b)
{
    if (a == b)
        return true;

    // A digit is required, so a lone sign or "e" is not taken for a number. Text with spaces or
    // other letters is not one either and has to match exactly.
    const auto isNumber = [] (const juce::String& s)
    { return s.isNotEmpty() && s.containsOnly ("0123456789+-.eE") && s.containsAnyOf ("0123456789"); };

    // "0.5" and "0.50" are the same here, and so are "1" and "1.0000004", which lie 0.0000004
    // apart.
    return isNumber (a) && isNumber (b) && std::abs (a.getDoubleValue() - b.getDoubleValue()) <= 1.0e-6;
}

// Tags, attribute names in order and values (numbers within their text's precision), the
// children alike; `skip` names root attributes left out.
void expectSameDocument (const juce::XmlElement& a, const juce::XmlElement& b, const juce::StringArray& skip,
                         const juce::String& where)
{
    // A fatal failure leaves only this call; the callers carry on with the remaining elements.
    ASSERT_EQ (a.getTagName(), b.getTagName()) << where;

    juce::StringArray namesA, namesB;
    for (int i = 0; i < a.getNumAttributes(); ++i)
        if (! skip.contains (a.getAttributeName (i)))
            namesA.add (a.getAttributeName (i));
    for (int i = 0; i < b.getNumAttributes(); ++i)
        if (! skip.contains (b.getAttributeName (i)))
            namesB.add (b.getAttributeName (i));

    EXPECT_EQ (namesA, namesB) << where << " " << a.getTagName();

    for (const auto& name : namesA)
        EXPECT_TRUE (sameValue (a.getStringAttribute (name), b.getStringAttribute (name)))
            << where << " " << a.getTagName() << " " << name << ": " << a.getStringAttribute (name) << " then "
            << b.getStringAttribute (name);

    // The counts must agree before the loop below, which dereferences children of both elements by
    // the same index.
    ASSERT_EQ (a.getNumChildElements(), b.getNumChildElements()) << where << " " << a.getTagName();

    // The empty list ends the exemption at the root: an attribute of the same name deeper down is
    // compared.
    for (int i = 0; i < a.getNumChildElements(); ++i)
        expectSameDocument (*a.getChildElement (i), *b.getChildElement (i), {}, where);
}

// The premise: every field of the document differs from the same field of a fresh
// instance's document (children matched by tag).
void expectAwayFromDefault (const juce::XmlElement& away, const juce::XmlElement& fresh, const juce::String& where)
{
    // Only attributes found in both documents are checked here; a missing one is left to the
    // comparison of names after the second save.
    for (int i = 0; i < fresh.getNumAttributes(); ++i)
    {
        const auto name = fresh.getAttributeName (i);

        // The name is the file's; a curve's table text belongs to the plug-in state, and
        // presets carry it empty.
        if (name != "presetname" && name != "tablestr" && away.hasAttribute (name))
            EXPECT_FALSE (sameValue (away.getStringAttribute (name), fresh.getAttributeValue (i)))
                << where << " " << fresh.getTagName() << " " << name << " stayed " << fresh.getAttributeValue (i);
    }

    for (auto* child : fresh.getChildIterator())
        if (auto* counterpart = away.getChildByName (child->getTagName()))
            expectAwayFromDefault (*counterpart, *child, where);
}

// Saves through "Save as..." answered with chosen; the document written.
std::unique_ptr<juce::XmlElement> saveAs (const Kind& kind, Rig& rig, qmtest::DesktopStandIn& desktop,
                                          const juce::File& chosen)
{
    chosen.getParentDirectory().createDirectory();
    kind.save (rig, desktop, chosen);
    // The chosen name has no extension, so the document is found only if saving added the kind's
    // own. A missing or malformed file gives null, which the callers assert on.
    return juce::parseXML (chosen.withFileExtension (kind.extension));
}
} // namespace

TEST (PresetRoundTrip, everyKindGivesBackTheDocumentItSaved)
{
    qmtest::TempFolder files;
    qmtest::DesktopStandIn desktop;

    for (const auto& kind : allKinds (files["mod"]))
    {
        const auto where = kind.extension;
        // Needed in each pass, since the end of the loop deletes the folder.
        files["mod"].createDirectory();
        std::unique_ptr<juce::XmlElement> first;

        {
            Rig rig;
            // Called for the setting it may store; the folder itself is not needed yet.
            kind.folder (rig);
            kind.setAway (rig);
            qmtest::pumpMessages (250);
            // All three saves use the name x in different folders, so a name kept in the document
            // cannot make the compared documents differ.
            first = saveAs (kind, rig, desktop, files["away/x"]);
        }

        ASSERT_NE (first, nullptr) << where;

        Rig rig;
        const auto folder = kind.folder (rig);
        // Has to be saved before the load, while this rig still holds its defaults.
        const auto fresh = saveAs (kind, rig, desktop, files["fresh/x"]);
        ASSERT_NE (fresh, nullptr) << where;
        // Without this check, a load that did nothing could pass for any field that had stayed at
        // its default.
        expectAwayFromDefault (*first, *fresh, where);

        folder.createDirectory();
        const auto file = folder.getChildFile (juce::String ("x") + kind.extension);
        ASSERT_TRUE (first->writeTo (file)) << where;
        kind.load (rig, desktop, file);
        qmtest::pumpMessages (250);

        const auto second = saveAs (kind, rig, desktop, files["again/x"]);
        ASSERT_NE (second, nullptr) << where;
        expectSameDocument (*first, *second, kind.instanceOwn, where);

        // What stays the instance's is the fresh instance's still.
        for (const auto& name : kind.instanceOwn)
            EXPECT_TRUE (sameValue (second->getStringAttribute (name), fresh->getStringAttribute (name))) << where << " " << name;

        // Three kinds share this folder, so each one starts with no files from the kind before.
        files["mod"].deleteRecursively();
    }
}
