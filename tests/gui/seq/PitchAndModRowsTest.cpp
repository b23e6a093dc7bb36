#include "ContactSheet.h"
#include "ImageProbe.h"
#include "GridRig.h"
#include "gui/seq/AcidSeq_ButtonModx16Panel.h"
#include "gui/seq/AcidSeq_PitchOctx16Panel.h"
#include "gui/seq/Buttonx16Panel.h"
#include "gui/seq/M5816Seq_Pitchx16Panel.h"
#include "gui/seq/NumbBox16Panel.h"
#include "gui/seq/Step16Seq_Pitchx16Panel.h"
#include "gui/seq/StepProb16Panel.h"

#include <gtest/gtest.h>

namespace
{
using qmtest::GridRig;
using qmtest::mouseEvent;
constexpr auto left = juce::ModifierKeys::leftButtonModifier;

TEST (PitchRows, labelsFollowTheMainPanelsScaleAndARefreshRenamesAllSixteen)
{
    GridRig t;
    AcidSeq_PitchOctx16Panel acid;
    M5816Seq_Pitchx16Panel m5816;
    Step16Seq_Pitchx16Panel step16;
    QmPitchRowBase* rows[] { &acid, &m5816, &step16 };
    const char* prefixes[] { "seq_pitch", "m5816_pitch", "step16_pitch" };

    acid.setAttachments (t.state());
    m5816.setAttachments (t.state());
    step16.setAttachments (t.state());

    for (int r = 0; r < 3; ++r)
    {
        t.place (*rows[r], 120);
        // i % 13 runs through all pitches from 0 to 12: index 0 gets 1 (C#), index 3 gets 4 (E),
        // and index 11 gets 12, the upper C.
        for (int i = 1; i <= 16; ++i)
            t.setParam (prefixes[r] + juce::String (i), (float) (i % 13));

        EXPECT_EQ (rows[r]->getLabel (0).getText(), "C#") << prefixes[r];
        EXPECT_EQ (rows[r]->getLabel (3).getText(), "E") << prefixes[r];
        EXPECT_EQ (rows[r]->getLabel (11).getText(), "C") << prefixes[r] << " (index 12)";
    }

    // A mapping without a note for key 4: "--" once the rows refresh, for every step.
    std::array<int, 12> map { 0, 1, 2, 3, -1, 5, 6, 7, 8, 9, 10, 11 };
    // Only entry 4 differs from a plain one-to-one map. The rows keep their old names until
    // scaleIsUpdated is called on them.
    t.rig.mainPanel().updateScaleStuff (map, { 0, false });
    EXPECT_EQ (acid.getLabel (3).getText(), "E") << "no refresh yet";

    for (auto* row : rows)
    {
        row->scaleIsUpdated();
        EXPECT_EQ (row->getLabel (3).getText(), "--");
        // Step 16 holds 16 % 13 = 3, so the refresh reached the last step and left a mapped key
        // its name.
        EXPECT_EQ (row->getLabel (16 - 1).getText(), "D#");
    }

    // A new value names itself at once.
    t.setParam ("seq_pitch4", 5.0f);
    // The name comes with the parameter change itself; no scaleIsUpdated is needed.
    EXPECT_EQ (acid.getLabel (3).getText(), "F");
}

TEST (PitchRows, anAcidShiftMovesPitchWithBothSlotsAndOctaveSixteenShiftsRestore)
{
    GridRig t;
    AcidSeq_PitchOctx16Panel acid;
    t.place (acid, 120);
    acid.setAttachments (t.state());

    // The values vary with the step, so that a slot left behind or moved to the wrong step shows
    // up. Step 16 gets pitch 3, octave -1, first source 5 and second depth 0.9 - 0.32 = 0.58,
    // which are the numbers expected in step 1 after one shift.
    for (int i = 1; i <= 16; ++i)
    {
        const auto n = juce::String (i);
        t.setParam ("seq_pitch" + n, (float) (i % 13));
        t.setParam ("seq_oct" + n, (float) (i % 5 - 2));
        t.setParam ("seq_pitch" + n + "_modsrc1", (float) (i % 12 + 1));
        t.setParam ("seq_pitch" + n + "_moddep1", 0.03f * (float) i);
        t.setParam ("seq_pitch" + n + "_modsrc2", 4.0f);
        t.setParam ("seq_pitch" + n + "_moddep2", 0.9f - 0.02f * (float) i);
    }

    // Collects six values per step, 96 in all: pitch with its two sources and two depths, but of
    // the octave only the value itself.
    auto snapshot = [&]
    {
        std::vector<float> v;
        for (int i = 1; i <= 16; ++i)
            for (auto stem : { "seq_pitch", "seq_oct" })
                for (auto suffix : { "", "_modsrc1", "_moddep1", "_modsrc2", "_moddep2" })
                    if (juce::String (stem) == "seq_pitch" || juce::String (suffix).isEmpty())
                        v.push_back (t.param (stem + juce::String (i) + suffix));
        return v;
    };

    const auto before = snapshot();
    // A shift by 1 moves each step to the next one and wraps step 16 round to step 1.
    acid.stepShift (1);
    EXPECT_FLOAT_EQ (t.param ("seq_pitch1"), 3.0f) << "step 16's pitch";
    EXPECT_FLOAT_EQ (t.param ("seq_oct1"), -1.0f);
    EXPECT_FLOAT_EQ (t.param ("seq_pitch1_modsrc1"), 5.0f);
    EXPECT_NEAR (t.param ("seq_pitch1_moddep2"), 0.58f, 1e-5);

    // Starts at 1 because one shift is already done; fifteen more complete the circle.
    for (int n = 1; n < 16; ++n)
        acid.stepShift (1);

    const auto after = snapshot();
    ASSERT_EQ (after.size(), before.size());
    // Compared with a tolerance, as values pass through the parameters' normalised range on each
    // shift.
    for (size_t i = 0; i < before.size(); ++i)
        EXPECT_NEAR (after[i], before[i], 1e-5) << i;
}

TEST (PitchRows, theStep16RowDrivesTheBarUnderThePointersColumn)
{
    GridRig t;
    Step16Seq_Pitchx16Panel row;
    row.setBaseBoundsList (qmtest::testCells());
    t.place (row, 100);
    row.setAttachments (t.state());

    for (int i = 1; i <= 16; ++i)
        t.setParam ("step16_pitch" + juce::String (i), 6.0f);

    // Two heights inside the row of 100: a pointer at top sets the highest pitch, 12, and one at
    // bottom the lowest, 0.
    const float top = 4.0f, bottom = 80.0f;

    // A press between two columns changes nothing until the drag reaches a column.
    row.mouseDown (mouseEvent (row, left, { 20.5f, top }));
    EXPECT_EQ (row.getCurrentSlider(), nullptr);
    row.mouseDrag (mouseEvent (row, left, { 20.5f, top }));
    EXPECT_FLOAT_EQ (t.param ("step16_pitch1"), 6.0f);
    EXPECT_FLOAT_EQ (t.param ("step16_pitch2"), 6.0f);
    row.mouseDrag (mouseEvent (row, left, { 31.0f, top }));
    EXPECT_FLOAT_EQ (t.param ("step16_pitch2"), 12.0f);

    // Leaving to the left keeps driving step 1, to the right step 16, whatever the height.
    row.mouseDrag (mouseEvent (row, left, { -60.0f, top }));
    EXPECT_FLOAT_EQ (t.param ("step16_pitch1"), 12.0f);
    row.mouseDrag (mouseEvent (row, left, { 900.0f, bottom }));
    EXPECT_FLOAT_EQ (t.param ("step16_pitch16"), 0.0f);
    row.mouseUp (mouseEvent (row, {}, { 900.0f, bottom }));
    EXPECT_EQ (row.getCurrentSlider(), nullptr);
    // The pointer jumped from step 1 straight to step 16, and the columns between them are not
    // filled in.
    EXPECT_FLOAT_EQ (t.param ("step16_pitch8"), 6.0f);
}

TEST (AcidStepModulationRow, pairsDriveTheSlotsOfTheirStepsParameters)
{
    GridRig t;
    AcidSeq_ButtonModx16Panel row;
    row.setBaseBoundsList (qmtest::testCells());
    t.place (row, 60);

    for (int j = 0; j < 16; ++j)
        row.getUnit (j).setAttachments (t.state(), j);

    // Pair 3 of a unit drives the slots of "seq_on", pair 0 those of "seq_oct" and pair 2 those of
    // "seq_sld"; unit j belongs to step j + 1.
    row.getUnit (0).getPair (3).modSlot1.setSrcVal (3.0);
    row.getUnit (0).getPair (3).modSlot2.setSourceAndDepth (6.0, 0.25);
    EXPECT_FLOAT_EQ (t.param ("seq_on1_modsrc1"), 3.0f);
    EXPECT_FLOAT_EQ (t.param ("seq_on1_modsrc2"), 6.0f);
    EXPECT_NEAR (t.param ("seq_on1_moddep2"), 0.25f, 1e-6);

    row.getUnit (15).getPair (0).modSlot2.setSourceAndDepth (2.0, 0.7);
    EXPECT_FLOAT_EQ (t.param ("seq_oct16_modsrc2"), 2.0f);
    EXPECT_NEAR (t.param ("seq_oct16_moddep2"), 0.7f, 1e-6);

    // The opposite direction: a change of the parameter has to show in the slot.
    t.setParam ("seq_sld7_modsrc1", 9.0f);
    EXPECT_EQ (FxModKnob::validSource (row.getUnit (6).getPair (2).modSlot1.getModSrcVal()), 9);

    // Unit 4 starts at 4 * 21 = 84 and takes its width from the cell, but its height of 60 from
    // the row.
    EXPECT_EQ (row.getUnit (4).getBounds(), juce::Rectangle<int> (84, 0, 20, 60));
    EXPECT_EQ (row.getUnit (0).getLabel (3).getText(), "Prob");

    // A unit too narrow for its captions keeps its four rows, at zero width.
    AcidSeq_ButtonModUnit thin;
    thin.setSize (3, 44);
    for (int p = 0; p < 4; ++p)
    {
        EXPECT_EQ (thin.getLabel (p).getWidth(), 0) << p;
        EXPECT_EQ (thin.getPair (p).getWidth(), 0) << p;
        EXPECT_EQ (thin.getLabel (p).getHeight(), 9) << p;
    }
    // Even without width the rows stay in order from top to bottom.
    EXPECT_LT (thin.getLabel (0).getY(), thin.getLabel (3).getY());
}
} // namespace

namespace
{
// The rows the M5816 and Step16 editors will place, on one stand-in grid, as a sheet to look at:
// pitch rows, a number-box row, a skip row and a probability row in the Default and Grey modes.
TEST (PitchRows, contactSheetOfTheM5816AndStep16Rows)
{
    GridRig t (2);
    M5816Seq_Pitchx16Panel m5816;
    Step16Seq_Pitchx16Panel step16;
    NumbBox16Panel velocity ("Velo", "Set the step velocity value");
    Buttonx16Panel skips (2, "Skip", "Set the step skip on/off");
    StepProb16Panel probs (2);

    m5816.setAttachments (t.state());
    step16.setAttachments (t.state());
    velocity.setAttachments (t.state(), "m5816_velo", 0.625);
    skips.setAttachments (t.state(), "m5816_skip");
    probs.setAttachments (t.state(), "m5816_prob", 1.0);

    // The factors 5 and 7 scatter the pitches, so neighbouring bars differ: the M5816 row starts
    // 5, 10, 2. Velocity climbs from 0.06 to 0.96, probability falls from 0.95 to 0.2, and every
    // third step is skipped.
    for (int i = 1; i <= 16; ++i)
    {
        const auto n = juce::String (i);
        t.setParam ("m5816_pitch" + n, (float) ((i * 5) % 13));
        t.setParam ("step16_pitch" + n, (float) ((i * 7) % 13));
        t.setParam ("m5816_velo" + n, 0.06f * (float) i);
        t.setParam ("m5816_skip" + n, (float) (i % 3 == 0));
        t.setParam ("m5816_prob" + n, 1.0f - 0.05f * (float) i);
    }

    // Some steps carry modulation, so that the sheet includes modulated controls as well as plain
    // ones.
    t.setParam ("step16_pitch3_modsrc1", 2.0f);
    t.setParam ("step16_pitch3_moddep1", 0.8f);
    t.setParam ("m5816_velo5_modsrc1", 6.0f);

    qmtest::ContactSheet sheet ("grid-rows");
    juce::Component* rows[] { &m5816, &step16, &velocity, &skips, &probs };
    // Cells and heights as the editors give them at the design size.
    juce::RectangleList<int> cells;
    // Sixteen cells 55 apart fill the row width of 880 set below.
    for (int j = 0; j < 16; ++j)
        cells.add ({ j * 55, 0, 54, 100 });
    const int heights[] { 115, 130, 24, 28, 18 };
    const char* names[] { "M5816 pitch", "Step16 pitch", "Velo boxes", "Skip", "Probability" };

    for (int colour : { 1, 3 })
    {
        sheet.section (QmPelorin2_ColorTheme::modeNames[(size_t) colour]);

        for (int r = 0; r < 5; ++r)
        {
            // The array holds plain components; the cells and colours are set through the common
            // row base.
            auto* row = dynamic_cast<QmStepRowBase*> (rows[r]);
            t.grid.addAndMakeVisible (*row);
            row->setBounds (0, 0, 880, heights[r]);
            row->setBaseBoundsList (cells);
            row->colorIndex = colour;
            // colorMapping applies the index set just before it, so both must come before the row
            // is added to the sheet.
            row->colorMapping();
            sheet.add (names[r], *row);
        }
    }

    // Written before the checks, so the sheet can be looked at when one of them fails.
    sheet.write();
    EXPECT_TRUE (sheet.matchesReference());
    EXPECT_TRUE (sheet.everyCellDrawsScalesAndFits());
    // Each row takes the colour mode.
    for (const auto* name : names)
        EXPECT_FALSE (qmtest::differingArea (sheet.picture (name, "Default"), sheet.picture (name, "Grey")).isEmpty())
            << name << " looks the same in Default and Grey";
}
} // namespace
