#include <gtest/gtest.h>

#include "TestParamModel.h"
#include "params/QmParamDescriptorTable.h"

#include <cmath>
#include <limits>

// What a host is told about each parameter: steps, switches and value texts, read through
// the framework parameters exactly as the plug-in wrapper reads them.
namespace
{
class QmParamHostView : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        model = new qmtest::TestParamModel();
        model->makeMyParamState();
    }

    static void TearDownTestSuite()
    {
        delete model;
        model = nullptr;
    }

    static juce::RangedAudioParameter& param (const juce::String& id)
    {
        auto* p = model->valueTreeState.getParameter (id);
        EXPECT_NE (p, nullptr) << id;
        return *p;
    }

    static juce::String textOf (juce::RangedAudioParameter& p, float plain)
    {
        return p.getText (p.convertTo0to1 (plain), 128);
    }

    static float plainOf (juce::RangedAudioParameter& p, const juce::String& text)
    {
        return p.convertFrom0to1 (p.getValueForText (text));
    }

    static inline qmtest::TestParamModel* model = nullptr;
};
} // namespace

// Over the whole catalogue: steps, switches and automation as the catalogue gives them, and
// every whole value's text read back to the same value, as its text and as its number.
TEST_F (QmParamHostView, everyParameterShowsItsCatalogueStepsAndReadsItsOwnTextsBack)
{
    const auto& cat = model->paramProfile;
    const auto& table = QmParamDescriptorTable::forCatalogue (cat);
    int discrete = 0, switches = 0;

    for (int i = 0; i < QmParamBase::numParams; ++i)
    {
        auto& p = model->param (i);
        const auto range = cat.getValRange (i);
        const bool stepped = range.interval == 1.0f;
        const auto& labels = table[i].labels;

        ASSERT_EQ (p.isDiscrete(), stepped) << p.paramID;
        EXPECT_EQ (p.isBoolean(), stepped && range.start == 0.0f && range.end == 1.0f) << p.paramID;
        EXPECT_EQ (p.isAutomatable(), ! cat.nonAutomatable.contains (i)) << p.paramID;
        discrete += stepped ? 1 : 0;
        switches += p.isBoolean() ? 1 : 0;

        if (! stepped)
        {
            EXPECT_EQ (labels, nullptr) << p.paramID;

            for (const float v : { range.start, cat.getDefVal (i), 0.5f * (range.start + range.end), range.end })
            {
                EXPECT_NEAR (plainOf (p, textOf (p, v)), v, 1.0e-4f * (range.end - range.start)) << p.paramID << " " << v;
                EXPECT_FLOAT_EQ (plainOf (p, juce::String (v)), v) << p.paramID << " " << v;
            }

            continue;
        }

        const int steps = (int) (range.end - range.start) + 1;
        ASSERT_EQ (p.getNumSteps(), steps) << p.paramID;

        // Only the step LFO's wave selector has a value past its labels (13, shown as a number).
        if (labels != nullptr)
            EXPECT_EQ (labels->size(), p.paramID.endsWith ("_slfo_wave") ? steps - 1 : steps) << p.paramID;

        for (int k = 0; k < steps; ++k)
        {
            const auto v = range.start + (float) k;
            const auto text = textOf (p, v);

            if (labels != nullptr && k < labels->size())
                EXPECT_EQ (text, (*labels)[k]) << p.paramID;

            EXPECT_EQ (plainOf (p, text), v) << p.paramID << " " << text;

            // A number that is also the label of another value reads as that label.
            const auto number = juce::String ((int) v);
            if (labels == nullptr || ! labels->contains (number))
                EXPECT_EQ (plainOf (p, number), v) << p.paramID << " " << number;
        }
    }

    EXPECT_EQ (discrete, 1531);
    EXPECT_GT (switches, 0);
}

// The labels of each family, as the catalogue lists them; units where the number has one.
TEST_F (QmParamHostView, familiesReadAsTheCatalogueNamesTheirValues)
{
    const struct
    {
        const char* id;
        float value;
        const char* text;
    } cases[] {
        { "seq_mode", 2, "M5816" },              { "seq_mode", 5, "Euclid" },
        { "seq_clock", 7, "1/16" },              { "seq_clock", 0, "8/1" },
        { "seq_clktype", 1, "T" },               { "seq_midich", 15, "CH 16" },
        { "seq_dir", 3, "><2" },                 { "darkseq_dir2", 2, "?" },
        { "darkseq_oct1", 0, "-1" },             { "darkseq_oct2", 2, "+1" },
        { "darkseq_knobrng", 4, "5oct" },        { "seqctrl_gate_globalstep", 1, "Step" },
        { "seqctrl_velo_globalstep", 0, "Global" },
        { "darkseq_buttona5", 2, "Skip" },       { "darkseq_buttonb16", 1, "Jump" },
        { "m5816_scount3", 3, "x1" },            { "m5816_scount16", 0, "/4" },
        { "step16_stepact8", 6, "<" },           { "step16_stepact1", 1, "/2" },
        { "mod_unit3_type", 4, "S&H" },          { "mod2_lfo_wave", 7, "Rnd" },
        { "mod4_slfo_wave", 12, "Bias" },        { "mod4_slfo_wave", 13, "13" },
        { "mod1_slfo_w16", 1, "SinRev" },        { "mod1_slfo_spd", 9, "1/4" },
        { "mod1_slfo_spd", 24, "32/1" },         { "mod1_slfo_m1_r1", 0, "Slave" },
        { "mod3_slfo_m1_r5", 25, "4/1" },        { "mod2_mpenv_srate", 12, "1/4" },
        { "mod2_mpenv_srate", 27, "32/1" },      { "mod1_sah_srcwave", 4, "Noise" },
        { "seq_pitch1_modsrc2", 0, "None" },     { "seq_pitch1_modsrc2", 4, "Mod Unit 4" },
        { "fx_necho_delay_modsrc1", 5, "Macro 1" }, { "euclid_trk4_pshift_modsrc1", 12, "Macro 8" },
        { "miditrig_mode", 2, "Mode3" },         { "miditrig_glblcl", 1, "Local" },
        { "fx_scale_root", 1, "C#" },            { "fx_scale2_root", 11, "B" },
        { "fx_ccctrl_page", 1, "Page 2" },
        // Numbers, with the unit where the editor shows the same number with one.
        { "seq_pshift", 7, "+7st" },             { "seq_pshift", -24, "-24st" },
        { "euclid_trk2_pshift", 0, "0st" },      { "fx_harm_pshift6", -36, "-36st" },
        { "fx_tp", 12, "+12st" },                { "fx_necho_pitch", -1, "-1st" },
        { "seq_pitch1", 12, "12" },              { "seq_reset", 1024, "1024" },
        { "seq_acc1", 1, "1" },                  { "darkseq_oct1_modsrc1", 0, "None" },
        { "seq_velo", 0.5f, "0.5" },             { "m5816_velo1", 0.63f, "0.63" },
        { "fx_harm_vel1", 0.01f, "0.01" },       { "fx_midictrl_pb", -1, "-1" },
        { "mod1_slfo_m2_r1", 0.25f, "0.25" },    { "fx_necho_steppitch1", -12, "-12" },
    };

    for (const auto& c : cases)
        EXPECT_EQ (textOf (param (c.id), c.value), c.text) << c.id << " " << c.value;
}

// Text a host or a user types: labels in any case, numbers with or without their unit,
// values beyond the range clamped, and anything else the default.
TEST_F (QmParamHostView, typedTextReadsAsLabelOrNumberAndNothingElse)
{
    const struct
    {
        const char* id;
        const char* text;
        float value;
    } cases[] {
        { "seq_mode", "M5816", 2 },       { "seq_mode", "2", 2 },          { "seq_mode", "m5816", 2 },
        { "seq_mode", " Hexa ", 4 },      { "seq_mode", "2.4", 2 },        { "seq_mode", "99", 5 },
        { "seq_mode", "-3", 0 },          { "seq_mode", "Techno", 0 },     { "seq_mode", "nan", 0 },
        { "seq_clock", "1/16", 7 },       { "seq_clock", "7", 7 },         { "seq_clock", "", 7 },
        { "seq_pshift", "+7st", 7 },      { "seq_pshift", "-3 st", -3 },   { "seq_pshift", "5", 5 },
        { "seq_pshift", "st", 0 },
        // The label "0" of the octave is value 1: the text the host shows wins over the number.
        { "darkseq_oct1", "0", 1 },       { "darkseq_oct1", "+1", 2 },     { "darkseq_oct1", "2", 2 },
        { "seq_velo", "0.25", 0.25f },    { "seq_velo", "inf", 0.5f },     { "seq_velo", "1e9", 1 },
        { "fx_scale_root", "f#", 6 },     { "seq_pitch3_modsrc1", "Macro 2", 6 },
        // Step actions 1 to 3 read "/2" to "/4", or "x2" to "x4" while the step repeats.
        { "step16_stepact4", "/3", 2 },   { "step16_stepact4", "x3", 2 },  { "step16_stepact4", "x1", 0 },
    };

    for (const auto& c : cases)
        EXPECT_FLOAT_EQ (plainOf (param (c.id), c.text), c.value) << c.id << " \"" << c.text << "\"";
}

TEST_F (QmParamHostView, textsAreCutToTheLengthAHostAsksFor)
{
    auto& p = param ("mod1_slfo_m1_r1");
    EXPECT_EQ (p.getText (0.0f, 3), "Sla");
    EXPECT_EQ (p.getText (0.0f, 0), "Slave");
}
