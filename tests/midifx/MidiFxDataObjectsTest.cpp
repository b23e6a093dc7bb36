/*
 * Checks the data objects that hold the settings of the MIDI effects as atomics. Each object has a
 * list of parameter ids, and a write arrives either by id through isContain, which searches the
 * list, or straight by position in it. Both must store the same, after which flags such as a
 * modulation's active state are refreshed. The preset tree is then filled from the stored values.
 * The parameter catalogue serves as the reference for ids, defaults and the range of effect
 * parameters, so a changed list usually has to be matched there.
 */
#include "MidiFxTestRig.h"

#include "params/QmMidiFX_ParamProfile.h"

#include <gtest/gtest.h>

#include <limits>
#include <set>

using qmtest::FxDataSet;

namespace
{
const QmMidiFX_ParamProfile& catalogue()
{
    // Built on the first call and shared by the tests; being const, it cannot carry changes from
    // one test to the next.
    static const QmMidiFX_ParamProfile profile;
    return profile;
}
} // namespace

TEST (MidiFxDataObjects, listsMatchTheCatalogueAndClaimEveryEffectParameter)
{
    FxDataSet data;
    struct Expect { MidiFxDataModelBase* object; int size; const char* first; const char* tree; };
    // The sizes include the on/off switch, which has to come first in each list. The harmonizer,
    // for example, has 1 switch and 6 voices of 10 values, which makes 61.
    const Expect expected[] = {
        { &data.oct, 6, "fx_oct_onoff", "MidiFX_Octave" },
        { &data.transp, 7, "fx_tp_onoff", "MidiFX_Transpose" },
        { &data.harm, 61, "fx_harm_onoff", "MidiFX_Harmonizer" },
        { &data.scale, 7, "fx_scale_onoff", "MidiFX_Scale" },
        { &data.velo, 16, "fx_vel_onoff", "MidiFX_Velocity" },
        { &data.chance, 28, "fx_chance_onoff", "MidiFX_Chance" },
        { &data.echo, 39, "fx_necho_onoff", "MidiFX_NoteEcho" },
        { &data.midiCtrl, 21, "fx_midictrl_onoff", "MidiFX_MidiCtrl" },
        { &data.cc, 65, "fx_ccctrl_onoff", "MidiFX_MidiCC" },
        { &data.scale2, 3, "fx_scale2_onoff", "MidiFX_Scale2" },
    };

    std::set<juce::String> claimed;

    for (const auto& e : expected)
    {
        EXPECT_EQ (e.object->paramIds.size(), e.size) << e.first;
        EXPECT_EQ (e.object->paramIds[0], e.first);
        EXPECT_EQ (e.object->presetTree.getType().toString(), e.tree);

        for (const auto& id : e.object->paramIds)
        {
            EXPECT_GE (catalogue().getParamIndexFromString (id), 0) << id;
            // The insert fails if the id is already in the set, so this catches an id repeated
            // within one list as well as one claimed by two objects.
            EXPECT_TRUE (claimed.insert (id).second) << id << " listed twice";
        }
    }

    // Every effect parameter of the catalogue has an owner, except the panel page, the
    // unused echo step pitches and the closing group.
    for (int i = 2250; i <= 2519; ++i)
    {
        const auto id = catalogue().getParamID (i);
        const bool unowned = id == "fx_ccctrl_page" || id.startsWith ("fx_necho_steppitch") || id.startsWith ("fx_notegate");
        // Works in both directions: an owned id must have been claimed, and an unowned one must
        // not have been.
        EXPECT_EQ (claimed.count (id) == 1, ! unowned) << id;
    }
}

TEST (MidiFxDataObjects, catalogueDefaultsLeaveEveryEffectNeutral)
{
    FxDataSet data;

    for (auto* object : data.all())
        for (const auto& id : object->paramIds)
        {
            const int index = catalogue().getParamIndexFromString (id);
            // isContain is more than a question: it stores the value when the id is in the list
            // and returns whether it was. This loop therefore loads the catalogue's defaults into
            // the objects, and the checks below rely on it.
            ASSERT_TRUE (object->isContain (id, catalogue().getDefVal (index))) << id;
        }

    EXPECT_TRUE (data.oct.unitOn.load());
    EXPECT_EQ (data.echo.repeat.load(), 3.0f);
    EXPECT_EQ (data.echo.freeDelay.load(), 0.5f);
    EXPECT_TRUE (data.echo.sync.load());
    EXPECT_EQ (data.harm.voices[5].ratio.load(), 1.0f);
    EXPECT_EQ (data.cc.slots[7].range.load(), 1.0f);
    EXPECT_TRUE (data.chance.targetKeys[11].load());
    EXPECT_FALSE (data.transp.midiCtrl.load());

    for (auto* object : data.all())
        EXPECT_FALSE (object->isContain ("fx_ccctrl_page", 1.0f));
}

TEST (MidiFxDataObjects, storesByPositionAndRefreshesModulationFlags)
{
    FxDataSet data;

    // Voice 4 is index 3, and a source is cut to a whole number, so 3.7 becomes 3. The modulation
    // stays inactive until its depth is also different from zero.
    data.set ("fx_harm_vel4_modsrc2", 3.7f);
    EXPECT_EQ (data.harm.voices[3].velMod.source2.load(), 3);
    EXPECT_FALSE (data.harm.voices[3].velMod.active.load());
    data.set ("fx_harm_vel4_moddep2", -0.5f);
    EXPECT_TRUE (data.harm.voices[3].velMod.active.load());
    EXPECT_FALSE (data.harm.voices[3].pitchMod.active.load());

    data.set ("fx_ccctrl_val8min", 0.25f);
    data.set ("fx_ccctrl_val8max", 0.75f);
    data.set ("fx_ccctrl_target8", 12.9f);
    EXPECT_EQ (data.cc.slots[7].minimum.load(), 0.25f);
    // Despite its name, range takes the maximum as it was written, 0.75, and not the distance 0.75
    // - 0.25 from the minimum. The pitch bend range below does the same with 0.6.
    EXPECT_EQ (data.cc.slots[7].range.load(), 0.75f);
    EXPECT_EQ (data.cc.slots[7].target.load(), 12);

    // 0.4 has to count as off, so a switch is not simply on for any value other than zero.
    data.set ("fx_necho_steponoff8", 0.4f);
    data.set ("fx_necho_stepshift8", -0.5f);
    data.set ("fx_necho_delay_sync", 0.0f);
    EXPECT_FALSE (data.echo.stepOn[7].load());
    EXPECT_EQ (data.echo.stepShift[7].load(), -0.5f);
    EXPECT_FALSE (data.echo.sync.load());

    data.set ("fx_midictrl_atmin", 0.3f);
    data.set ("fx_midictrl_pbmax", 0.6f);
    EXPECT_EQ (data.midiCtrl.aftertouchMin.load(), 0.3f);
    EXPECT_EQ (data.midiCtrl.pitchBendRange.load(), 0.6f);

    // Here the depth comes before the source. The flag is worked out again after either write, so
    // the order does not matter to these objects.
    data.set ("fx_vel_rnglo_moddep1", 0.2f);
    data.set ("fx_vel_rnglo_modsrc1", 12.0f);
    EXPECT_TRUE (data.velo.lowerMod.active.load());

    // Values that are not numbers are dropped.
    data.set ("fx_oct", std::numeric_limits<float>::quiet_NaN());
    // Converting infinity to an integer is undefined in C++, so the value must be dropped before
    // the source is cut to a whole number.
    data.set ("fx_oct_modsrc1", std::numeric_limits<float>::infinity());
    EXPECT_EQ (data.oct.octave.load(), 0.0f);
    EXPECT_EQ (data.oct.mod.source1.load(), 0);
}

// The processor routes each effect parameter by its position in the object's list, found
// once: every position must store exactly what a write by the identifier stores.
TEST (MidiFxDataObjects, writesByPositionStoreWhatWritesByIdentifierStore)
{
    FxDataSet byId, byPosition;
    const auto objectsById = byId.all();
    const auto objectsByPosition = byPosition.all();
    // The NaN follows 3.0, so both ways of writing must keep the earlier value. The rest cover a
    // fraction, a negative number and the two switch states.
    const float values[] = { 0.7f, 3.0f, std::numeric_limits<float>::quiet_NaN(), -2.0f, 0.0f, 1.0f };

    for (size_t k = 0; k < objectsById.size(); ++k)
    {
        auto& a = *objectsById[k];
        auto& b = *objectsByPosition[k];

        for (const float v : values)
        {
            for (int p = 0; p < a.paramIds.size(); ++p)
            {
                a.isContain (a.paramIds[p], v);
                b.setParamValAtPosition (p, v);
                // The switch is compared separately because the preset tree leaves it out, so the
                // tree comparison below could not see a difference in it.
                ASSERT_EQ (a.unitOn.load(), b.unitOn.load()) << a.paramIds[p] << " " << v;
            }

            // Positions outside the list store nothing.
            b.setParamValAtPosition (-1, 5.0f);
            // The size is one past the last position, the nearest index that has to be refused.
            b.setParamValAtPosition (b.paramIds.size(), 5.0f);

            EXPECT_TRUE (a.getVtForSaveingPreset().isEquivalentTo (b.getVtForSaveingPreset()))
                << a.paramIds[0] << " after writing " << v;
        }
    }
}

TEST (MidiFxDataObjects, presetTreesHoldTheValuesButNotTheSwitch)
{
    FxDataSet data;
    data.set ("fx_necho_stepvel3", 0.4f);
    data.set ("fx_necho_pitch_modsrc1", 2.0f);
    data.set ("fx_harm_pshift6_moddep2", 0.5f);
    data.set ("fx_chance_tarkey5", 0.0f);

    const auto echo = data.echo.getVtForSaveingPreset();
    // 6 single values, 3 rows of 8 steps and 4 values for each of 2 modulations make 38, one less
    // than the list of 39 ids because the switch is left out.
    EXPECT_EQ (echo.getNumProperties(), 6 + 3 * 8 + 4 * 2);
    EXPECT_FLOAT_EQ (static_cast<float> (echo["fx_necho_stepvel3"]), 0.4f);
    EXPECT_EQ (static_cast<int> (echo["fx_necho_pitch_modsrc1"]), 2);
    EXPECT_FALSE (echo.hasProperty ("fx_necho_onoff"));

    const auto harm = data.harm.getVtForSaveingPreset();
    EXPECT_EQ (harm.getNumProperties(), 6 * 10);
    EXPECT_FLOAT_EQ (static_cast<float> (harm["fx_harm_pshift6_moddep2"]), 0.5f);

    const auto chance = data.chance.getVtForSaveingPreset();
    EXPECT_FALSE (static_cast<bool> (chance["fx_chance_tarkey5"]));
    EXPECT_EQ (chance.getNumProperties(), 27);

    const int counts[] = { data.oct.getVtForSaveingPreset().getNumProperties(),
                           data.transp.getVtForSaveingPreset().getNumProperties(),
                           data.velo.getVtForSaveingPreset().getNumProperties(),
                           data.midiCtrl.getVtForSaveingPreset().getNumProperties(),
                           data.cc.getVtForSaveingPreset().getNumProperties(),
                           data.scale2.getVtForSaveingPreset().getNumProperties() };
    // Most counts are the list size less the switch, such as 16 - 1 = 15 for velocity. Transpose
    // is the exception: its list has 7 ids but its tree holds only 5.
    EXPECT_EQ (std::vector<int> (std::begin (counts), std::end (counts)), (std::vector<int> { 5, 5, 15, 20, 64, 2 }));
}
