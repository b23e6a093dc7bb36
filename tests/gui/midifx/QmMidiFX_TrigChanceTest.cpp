/*
 * Checks the note chance panel: where its parts sit, how its boxes turn values into text, and how
 * its boxes and twelve keys follow the fx_chance parameters. The chance and range parameters run
 * from 0 to 1, and the boxes show them as a percentage or as 0 to 127. Keys count from 0 but their
 * parameters from 1, so pitch class 2 is fx_chance_tarkey3. Changes come in through parameters, a
 * preset tree, clicks, the power switch and initialize(), and the result is read from the panel or
 * the parameters.
 */
#include "RackRig.h"

#include "MouseEvents.h"
#include "gui/midifx/QmMidiFX_TrigChance.h"

#include <gtest/gtest.h>

namespace
{
using qmtest::RackRig;

QmMidiFX_TrigChance& chance (RackRig& rig) { return dynamic_cast<QmMidiFX_TrigChance&> (rig.rack().getPanel (5)); }

juce::String text (QmModulatableNumbBox& box) { return box.valueKnob.getTextFromValue (box.valueKnob.getValue()); }

TEST (NoteChancePanel, layoutOfTheDesignSize)
{
    RackRig rig;
    auto& panel = chance (rig);
    panel.setBounds (0, 0, 196, 200);
    // The area leaves 26 pixels free on the left, and 196 - 26 = 170. It is asserted because the
    // positions below depend on it; a wrong area stops the test here instead of failing line after
    // line.
    ASSERT_EQ (panel.contentArea, juce::Rectangle<int> (26, 0, 170, 200));

    EXPECT_EQ (panel.chanceLabel.getBounds(), juce::Rectangle<int> (34, 9, 44, 24));
    EXPECT_EQ (panel.chanceBox.getBounds(), juce::Rectangle<int> (84, 9, 104, 24));
    EXPECT_EQ (panel.rangeLabel.getY(), 51);
    EXPECT_EQ (panel.rangeLabel.getHeight(), 18);
    EXPECT_EQ (panel.hiLabel.getY(), 78);
    EXPECT_EQ (panel.hiBox.getY(), 78);
    EXPECT_EQ (panel.loLabel.getY(), 108);
    EXPECT_EQ (panel.loBox.getY(), 108);
    EXPECT_EQ (panel.keysLabel.getBounds(), juce::Rectangle<int> (35, 139, 152, 18));
    EXPECT_EQ (panel.keys.getX(), 35);
    EXPECT_EQ (panel.keys.getWidth(), 152);
    EXPECT_EQ (panel.keys.getY(), 161);
    EXPECT_EQ (panel.keys.getBottom(), 193);

    // Black keys over the boundaries after C, D, F, G and A.
    const auto& c = panel.keys.keyFor (0);
    const auto& cSharp = panel.keys.keyFor (1);
    EXPECT_EQ (cSharp.getX(), c.getRight() - cSharp.getWidth() / 2);
    EXPECT_LT (cSharp.getHeight(), c.getHeight());
}

TEST (NoteChancePanel, boxTexts)
{
    RackRig rig;
    auto& panel = chance (rig);

    EXPECT_EQ (text (panel.chanceBox), "100%");
    rig.setParam ("fx_chance_ch", 0.995f);
    // Texts are cut, not rounded: 99.5 percent shows 99%, and further down 0.5 * 127 = 63.5 shows
    // 63.
    EXPECT_EQ (text (panel.chanceBox), "99%");
    EXPECT_EQ (text (panel.hiBox), "127");
    EXPECT_EQ (text (panel.loBox), "0");
    rig.setParam ("fx_chance_tarlo", 0.5f);
    EXPECT_EQ (text (panel.loBox), "63");
}

TEST (NoteChancePanel, oneKeyInATreeChangesThatKeyAlone)
{
    RackRig rig;
    auto& panel = chance (rig);
    // Key 8 is off before the load and missing from the tree. That it stays off while key 3 joins
    // it shows that absent properties leave their parameters alone.
    rig.setParam ("fx_chance_tarkey8", 0.0f);

    juce::ValueTree tree ("MidiFX_Chance");
    tree.setProperty ("fx_chance_tarkey3", 0, nullptr);
    panel.updateFxStateFromVt (tree);

    for (int pc = 0; pc < 12; ++pc)
        EXPECT_EQ (panel.keys.keyFor (pc).getToggleState(), pc != 2 && pc != 7) << pc;
    EXPECT_EQ (rig.param ("fx_chance_tarkey3"), 0.0f);
    EXPECT_EQ (rig.param ("fx_chance_tarkey1"), 1.0f);
    EXPECT_TRUE (panel.isPowerOn());
}

TEST (NoteChancePanel, offFadesTheKeysAndTheyIgnoreClicks)
{
    RackRig rig;
    auto& panel = chance (rig);
    panel.setBounds (0, 0, 196, 200);
    auto& d = panel.keys.keyFor (2);

    d.triggerClick();
    qmtest::pumpMessages (20);
    EXPECT_EQ (rig.param ("fx_chance_tarkey3"), 0.0f) << "a click switches a key";

    rig.setParam ("fx_chance_onoff", 0.0f);
    EXPECT_NEAR (panel.keys.getAlpha(), 0.35f, 0.01f);
    EXPECT_FALSE (panel.chanceBox.isEnabled());
    EXPECT_TRUE (panel.chanceLabel.isEnabled());

    // juce::Button declares its mouse handlers protected, so the test reaches them through the
    // Component base. Both routes, mouse events and triggerClick(), have to leave the key at 0; a
    // click that got through would switch it back to 1.
    auto& key = static_cast<juce::Component&> (d);
    key.mouseDown (qmtest::mouseEvent (d, juce::ModifierKeys::leftButtonModifier));
    key.mouseUp (qmtest::mouseEvent (d, juce::ModifierKeys::noModifiers));
    d.triggerClick();
    qmtest::pumpMessages (20);
    EXPECT_EQ (rig.param ("fx_chance_tarkey3"), 0.0f);

    panel.powerButton.setToggleState (true, juce::sendNotification);
    EXPECT_FLOAT_EQ (panel.keys.getAlpha(), 1.0f);
}

TEST (NoteChancePanel, initializeResetsBoxesSourcesAndKeys)
{
    RackRig rig;
    auto& panel = chance (rig);
    rig.setParam ("fx_chance_ch", 0.2f);
    rig.setParam ("fx_chance_ch_modsrc1", 5.0f);
    rig.setParam ("fx_chance_tarhi_modsrc2", 6.0f);
    rig.setParam ("fx_chance_tarlo", 0.4f);
    rig.setParam ("fx_chance_tarkey12", 0.0f);

    panel.initialize();
    EXPECT_EQ (rig.param ("fx_chance_ch"), 1.0f);
    EXPECT_EQ (rig.param ("fx_chance_ch_modsrc1"), 0.0f);
    EXPECT_EQ (rig.param ("fx_chance_tarhi_modsrc2"), 0.0f);
    EXPECT_EQ (rig.param ("fx_chance_tarhi"), 1.0f);
    EXPECT_EQ (rig.param ("fx_chance_tarlo"), 0.0f);
    EXPECT_EQ (rig.param ("fx_chance_tarkey12"), 1.0f);
}
} // namespace
