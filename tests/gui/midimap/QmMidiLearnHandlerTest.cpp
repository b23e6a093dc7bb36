/*
 * Exercises MIDI learn on a bare handler without an editor. A menu result arms a learn for an
 * identifier; then either a controller number arrives and the identifier is stored in ccParamMap,
 * or the time-out disarms it. The target, the learning flag and the timer are shared by these
 * calls, so the steps of the first test build on one another and must keep their order. The other
 * tests check the menu's items and the search for a learnable identifier on a component and its
 * parent.
 */
#include "gui/midimap/QmMidiLearnHandler.h"

#include <gtest/gtest.h>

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

// Returns the text of the fourth entry, behind learn, unlearn and the separator. For any other
// item count it returns a marker, so a changed menu fails as a readable text mismatch and not as a
// read past the end.
juce::String assignedLine (const QmMidiLearnHandler& h, const juce::String& id)
{
    const auto items = itemsOf (h.getMyMidiLearnMenu (id));
    return items.size() == 4 ? items[3].text : juce::String ("<menu shape changed>");
}
} // namespace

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
    // Setting the target alone is enough: assignMidiCcToParam stores it under 7 although no learn
    // was armed through the menu.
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
    // "knob" is not a learnable identifier, so the search goes on to the parent. Once the child
    // has a learnable one of its own, that wins over the parent's.
    child.setComponentID ("knob");
    EXPECT_EQ (h.findLearnableId (&child), "cscale_b4");

    child.setComponentID ("mod1_lfo_wave");
    EXPECT_EQ (h.findLearnableId (&child), "mod1_lfo_wave");

    // The name does not count, and the comparison is exact.
    child.setComponentID ({});
    child.setName ("seq1set_swing");
    parent.setComponentID ("CSCALE_B4");
    EXPECT_TRUE (h.findLearnableId (&child).isEmpty());

    // A component ID that is not learnable gives an empty text, as does a null component, so the
    // caller has one case to test for.
    stranger.setComponentID ("record_leng");
    EXPECT_TRUE (h.findLearnableId (&stranger).isEmpty());
    EXPECT_TRUE (h.findLearnableId (nullptr).isEmpty());
}
