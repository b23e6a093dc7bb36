#include "gui/midimap/QmMidiLearnHandler.h"
#include "params/PluginSettingState.h"

#include <gtest/gtest.h>

#include <set>
#include <type_traits>

namespace
{
struct MenuItemView
{
    int id;
    juce::String text;
    bool enabled;
    bool separator;
};

std::vector<MenuItemView> itemsOf (const juce::PopupMenu& menu)
{
    std::vector<MenuItemView> out;

    for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
    {
        const auto& item = it.getItem();
        out.push_back ({ item.itemID, item.text, item.isEnabled, item.isSeparator });
    }

    return out;
}

juce::String assignedLine (const QmMidiLearnHandler& h, const juce::String& id)
{
    const auto items = itemsOf (h.getMyMidiLearnMenu (id));
    return items.size() == 4 ? items[3].text : juce::String ("<menu shape changed>");
}
} // namespace

TEST (QmMidiLearnHandler, constructionBuildsTheLearnableListAndAnEmptyMap)
{
    QmMidiLearnHandler h;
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

    for (const auto& [index, id] : landmarks)
        EXPECT_EQ (ids[index], id) << index;

    const std::set<juce::String> unique (ids.begin(), ids.end());
    EXPECT_EQ ((int) unique.size(), ids.size());
}

TEST (QmMidiLearnHandler, learnAssignUnlearnAndTimeOut)
{
    QmMidiLearnHandler h;
    const juce::String id ("seqrow1_stp_vel3");

    EXPECT_EQ (h.getCurAssignedCcNumb (id), -1);
    EXPECT_EQ (assignedLine (h, id), "Assigned CC: ---");

    // Menu item 1 arms a learn and its time-out.
    h.handleMenuResult (QmMidiLearnHandler::learnItemId, id);
    EXPECT_TRUE (h.isLearning);
    EXPECT_EQ (h.learnTargetId, id);
    EXPECT_TRUE (h.isLearnTimerRunning());

    h.assignMidiCcToParam (10);
    EXPECT_EQ (h.ccParamMap[10], id);
    EXPECT_TRUE (h.learnTargetId.isEmpty());
    EXPECT_FALSE (h.isLearning);
    EXPECT_FALSE (h.isLearnTimerRunning());

    // Learning it again moves it: one controller per identifier.
    h.handleMenuResult (QmMidiLearnHandler::learnItemId, id);
    h.assignMidiCcToParam (20);
    EXPECT_TRUE (h.ccParamMap[10].isEmpty());
    EXPECT_EQ (h.ccParamMap[20], id);
    EXPECT_EQ (h.getCurAssignedCcNumb (id), 20);
    EXPECT_EQ (assignedLine (h, id), "Assigned CC: 20");

    // Out-of-range controllers only end an armed learn.
    for (int cc : { -1, 128 })
    {
        h.handleMenuResult (QmMidiLearnHandler::learnItemId, "mod1_lfo_rate");
        h.assignMidiCcToParam (cc);
        EXPECT_FALSE (h.isLearning) << cc;
        EXPECT_FALSE (h.isLearnTimerRunning()) << cc;
        EXPECT_EQ (h.getCurAssignedCcNumb ("mod1_lfo_rate"), -1) << cc;
        EXPECT_EQ (h.ccParamMap[20], id) << cc;
    }

    // Unlearn of an unmapped identifier from the menu changes nothing and keeps a learn armed.
    h.handleMenuResult (QmMidiLearnHandler::learnItemId, "mod1_lfo_rate");
    h.handleMenuResult (QmMidiLearnHandler::unLearnItemId, "scale_mode");
    EXPECT_TRUE (h.isLearning);
    EXPECT_EQ (h.ccParamMap[20], id);

    // The time-out disarms but keeps the target.
    h.timerCallback();
    EXPECT_FALSE (h.isLearning);
    EXPECT_FALSE (h.isLearnTimerRunning());
    EXPECT_EQ (h.learnTargetId, "mod1_lfo_rate");

    // Unlearn from the menu empties the entry; the display item and a dismissed menu do nothing.
    h.handleMenuResult (QmMidiLearnHandler::assignedCcItemId, id);
    h.handleMenuResult (0, id);
    EXPECT_EQ (h.ccParamMap[20], id);
    h.handleMenuResult (QmMidiLearnHandler::unLearnItemId, id);
    EXPECT_EQ (h.getCurAssignedCcNumb (id), -1);
}

TEST (QmMidiLearnHandler, menuOffersLearnUnlearnAndADisabledAssignmentLine)
{
    QmMidiLearnHandler h;
    h.learnTargetId = "nscale_root";
    h.assignMidiCcToParam (7);

    const auto items = itemsOf (h.getMyMidiLearnMenu ("nscale_root"));
    ASSERT_EQ (items.size(), 4u);
    EXPECT_EQ (items[0].id, 1);
    EXPECT_EQ (items[0].text, "Midi Learn");
    EXPECT_TRUE (items[0].enabled);
    EXPECT_EQ (items[1].id, 2);
    EXPECT_EQ (items[1].text, "Midi UnLearn");
    EXPECT_TRUE (items[1].enabled);
    EXPECT_TRUE (items[2].separator);
    EXPECT_EQ (items[3].id, 3);
    EXPECT_EQ (items[3].text, "Assigned CC: 7");
    EXPECT_FALSE (items[3].enabled);
}

TEST (QmMidiLearnHandler, rightClickFindsTheIdentifierOnTheComponentOrItsParent)
{
    QmMidiLearnHandler h;
    juce::Component parent, child, stranger;
    parent.addAndMakeVisible (child);

    parent.setComponentID ("cscale_b4");
    child.setComponentID ("knob");
    EXPECT_EQ (h.findLearnableId (&child), "cscale_b4");

    child.setComponentID ("mod1_lfo_wave");
    EXPECT_EQ (h.findLearnableId (&child), "mod1_lfo_wave");

    // The name does not count, and the comparison is exact.
    child.setComponentID ({});
    child.setName ("seq1set_swing");
    parent.setComponentID ("CSCALE_B4");
    EXPECT_TRUE (h.findLearnableId (&child).isEmpty());

    stranger.setComponentID ("record_leng");
    EXPECT_TRUE (h.findLearnableId (&stranger).isEmpty());
    EXPECT_TRUE (h.findLearnableId (nullptr).isEmpty());
}

TEST (QmMidiLearnHandler, isTheSettingsObjectsFirstBase)
{
    static_assert (std::is_base_of_v<QmMidiLearnHandler, PluginSettingState>);

    PluginSettingState settings;
    auto& handler = static_cast<QmMidiLearnHandler&> (settings);
    EXPECT_EQ (static_cast<void*> (&handler), static_cast<void*> (&settings)) << "constructed first, destroyed last";
    EXPECT_EQ (handler.learnableParamIds.size(), 454);

    // The handler's map is its own: the live CC table of the settings object is separate.
    handler.learnTargetId = "scale_mode";
    handler.assignMidiCcToParam (5);
    EXPECT_TRUE (settings.ccParamMap[5].isEmpty());
}
