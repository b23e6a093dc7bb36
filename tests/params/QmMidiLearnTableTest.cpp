/*
 * Pins down the list of parameter ids that MIDI controllers can be bound to: its length, its order
 * at the family boundaries and the absence of duplicates. A new table must also be idle with
 * nothing mapped. The last test covers how the table sits inside the settings object, where both
 * hold a controller map.
 */
#include "params/PluginSettingState.h"
#include "params/QmMidiLearnTable.h"

#include <gtest/gtest.h>

#include <set>
#include <type_traits>

TEST (QmMidiLearnTable, constructionBuildsTheLearnableListAndAnEmptyMap)
{
    QmMidiLearnTable h;
    const auto& ids = h.learnableParamIds;

    ASSERT_EQ (ids.size(), 454);
    EXPECT_FALSE (h.isLearning);
    EXPECT_TRUE (h.learnTargetId.isEmpty());
    EXPECT_FALSE (h.isLearnTimerRunning());

    for (const auto& entry : h.ccParamMap)
        EXPECT_TRUE (entry.isEmpty());

    // Family boundaries, in order.
    const std::vector<std::pair<int, const char*>> landmarks {
        { 0, "seqrow1_stp_ptch1" }, { 10, "seqrow3_stp_onoff1" }, { 11, "seqrow1_stp_ptch2" },
        { 175, "seqrow3_stp_onoff16" }, { 176, "seqrow1_onoff" }, { 182, "seqrow2_onoff" },
        { 193, "seqrow3_seqsize" }, { 194, "seq1set_goct" }, { 204, "seq3set_tar_main" },
        { 205, "scale_mode" }, { 208, "nscale_scale" }, { 209, "cscale_b1" }, { 220, "cscale_b12" },
        { 221, "mod1_engine" }, { 227, "mod1_dlfo_stp1" }, { 258, "mod1_dlfo_stp32" },
        { 259, "mod1_dlfo_size" }, { 264, "mod1_plfo_wp1" }, { 272, "mod1_plfo_raterngonoff" },
        { 281, "mod1_slfo_wave" }, { 287, "mod1_slfo_w1" }, { 292, "mod1_slfo_m2_r1" },
        { 293, "mod1_slfo_w2" }, { 382, "mod1_slfo_m2_r16" }, { 383, "mod1_sah_srcwave" },
        { 389, "mod1_sah_dstsmth" }, { 390, "modmtrx_u1_src" }, { 397, "modmtrx_u1_dstdep" },
        { 398, "modmtrx_u2_src" }, { 453, "modmtrx_u8_dstdep" }
    };

    // The positions follow from the block sizes: 16 steps of 11 ids fill 0 to 175, and 8 matrix
    // units of 8 ids starting at 390 end at 453.
    for (const auto& [index, id] : landmarks)
        EXPECT_EQ (ids[index], id) << index;

    const std::set<juce::String> unique (ids.begin(), ids.end());
    EXPECT_EQ ((int) unique.size(), ids.size());
}

TEST (QmMidiLearnTable, isTheSettingsObjectsFirstBase)
{
    static_assert (std::is_base_of_v<QmMidiLearnTable, PluginSettingState>);

    PluginSettingState settings;
    auto& table = static_cast<QmMidiLearnTable&> (settings);
    // Both sides go through void* so that raw addresses are compared; with typed pointers the
    // compiler would convert the derived one to its base and the check would hold at any offset.
    EXPECT_EQ (static_cast<void*> (&table), static_cast<void*> (&settings)) << "constructed first, destroyed last";
    EXPECT_EQ (table.learnableParamIds.size(), 454);

    // The table's map is its own: the live CC table of the settings object is separate.
    table.learnTargetId = "scale_mode";
    table.assignMidiCcToParam (5);
    EXPECT_TRUE (settings.ccParamMap[5].isEmpty());
}
