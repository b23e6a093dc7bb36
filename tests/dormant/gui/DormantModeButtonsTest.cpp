/*
 * Drives two six-button mode selectors by value, by click and through their sliders, and checks
 * which button is lit and what the sequencer frame was told. The fixture opens an editor and puts
 * the selector into its real frame before a test touches it. The first selector follows its slider
 * through the message loop and leaves the frame alone, while the second follows within the call
 * and reports the mode. Layout and colours are read back from the buttons.
 */
#include "dormant/gui/seq/ModeButton.h"
#include "dormant/gui/seq/ModeButton2.h"
#include "gui/editor/QmPelo2_SeqModeMainPanel.h"

#include "MessagePump.h"
#include "tests/gui/base/EditorRig.h"

#include <gtest/gtest.h>

// The two earlier mode selectors, placed inside the real sequencer frame so that what they
// report reaches it.
namespace
{
int lit (QmSeqModeSelector& selector)
{
    // Returns the lowest lit index, so a second lit button would go unseen.
    for (int i = 0; i < QmSeqModeSelector::numModes; ++i)
        if (selector.getButton (i).getToggleState())
            return i;
    return -1;
}

template <typename Selector>
class ModeSelectorInFrame : public ::testing::Test
{
protected:
    ModeSelectorInFrame()
    {
        // The editor has to be open before frame() can give a parent for the selector.
        rig.open();
        frame().addAndMakeVisible (selector);
        selector.setSize (100, 50);
    }

    // The destructor body runs while both members still live, so the frame lets go of the selector
    // first. The selector is declared after the rig and is therefore destroyed before it.
    ~ModeSelectorInFrame() override { frame().removeChildComponent (&selector); }

    QmPelo2_SeqModeMainPanel& frame() { return rig.frame(); }

    qmtest::EditorRig rig;
    Selector selector;
};

using ModeButtonInFrame = ModeSelectorInFrame<ModeButton>;
using ModeButton2InFrame = ModeSelectorInFrame<ModeButton2>;

TEST_F (ModeButtonInFrame, setValueLimitsToTheSixModes)
{
    const std::pair<float, const char*> cases[] = { { 7.5f, "Euclid" }, { -1.0f, "Acid" }, { 2.9f, "M5816" } };
    for (const auto& [value, name] : cases)
    {
        selector.setValue (value);
        EXPECT_EQ (selector.getButton (lit (selector)).getButtonText(), name) << value;
        EXPECT_EQ (selector.getModeNames()[selector.getCurrentMode()], name) << value;
    }
}

TEST_F (ModeButtonInFrame, clickReportsAndWritesTheParameter)
{
    selector.setAttachment (rig.processor.getValueTreeState(), "seq_mode");
    // The synchronous notification runs the click handling inside this call, so the frame and the
    // parameter can be read straight after it.
    selector.getButton (3).setToggleState (true, juce::sendNotificationSync);
    EXPECT_EQ (frame().getCurSeqMode(), 3);
    EXPECT_EQ (rig.processor.getValueTreeState().getRawParameterValue ("seq_mode")->load(), 3.0f);
}

TEST_F (ModeButtonInFrame, followsItsSliderLaterWithoutTellingTheFrame)
{
    // An identifier the tree lacks leaves the slider to the test.
    selector.setAttachment (rig.processor.getValueTreeState(), "no_such_parameter");
    const int before = frame().getCurSeqMode();
    // The range goes past the last mode, 5, so that the slider itself does not limit the 8 set
    // further down.
    selector.getModeSlider().setRange (0.0, 9.0);
    selector.getModeSlider().setValue (4.0, juce::sendNotificationSync);
    EXPECT_EQ (lit (selector), 0); // not yet
    ASSERT_TRUE (qmtest::pumpMessagesUntil ([&] { return lit (selector) == 4; }));
    EXPECT_EQ (frame().getCurSeqMode(), before);

    // A value past the modes moves nothing.
    selector.getModeSlider().setValue (8.0, juce::sendNotificationSync);
    // Gives a late update time to arrive; without it, an unchanged button could just mean that the
    // change was still waiting.
    qmtest::pumpMessages (20);
    EXPECT_EQ (lit (selector), 4);
}

TEST_F (ModeButtonInFrame, cellsOfAThirdByHalf)
{
    // Inner 98 x 48: cells 32 x 23 from (2, 2), edge to edge.
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ (selector.getButton (i).getBounds(), juce::Rectangle<int> (2 + (i % 3) * 32, 2 + (i / 3) * 23, 32, 23)) << i;
    // Too small to hold any cell, so the last button must come out empty.
    selector.setSize (1, 1);
    EXPECT_TRUE (selector.getButton (5).getBounds().isEmpty());
}

TEST_F (ModeButton2InFrame, followsItsSliderAtOnceAndTellsTheFrame)
{
    selector.setAttachment (rig.processor.getValueTreeState(), "no_such_parameter");
    selector.getModeSlider().setRange (0.0, 9.0);
    selector.getModeSlider().setValue (5.0, juce::sendNotificationSync);
    // No messages are pumped in between, so the change must have gone through within setValue.
    EXPECT_EQ (lit (selector), 5);
    EXPECT_EQ (frame().getCurSeqMode(), 5);
    EXPECT_EQ (selector.getButton (5).getButtonText(), "EUCLID");

    // Cells a pixel apart: 32 x 24 from (1, 0).
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ (selector.getButton (i).getBounds(), juce::Rectangle<int> (1 + (i % 3) * 33, (i / 3) * 25, 32, 24)) << i;
}

TEST_F (ModeButton2InFrame, coloursByColourMode)
{
    const std::pair<int, juce::uint32> offText[] = { { 0, 0xffcacaca }, { 1, 0xff808080 }, { 4, 0xff808080 },
                                                     { 2, 0xff959595 }, { 3, 0xff888888 }, { 5, 0xff909090 },
                                                     { 7, 0xff979797 } };
    for (const auto& [mode, colour] : offText)
    {
        selector.colorIndex = mode;
        // Setting colorIndex alone recolours nothing that this test reads; the button colours are
        // checked after colorMapping has applied the new index.
        selector.colorMapping();
        EXPECT_EQ (selector.getButton (0).findColour (juce::TextButton::textColourOffId), juce::Colour (colour)) << mode;
        EXPECT_EQ (selector.getButton (0).findColour (juce::TextButton::buttonOnColourId), juce::Colour (0xffc5c5c5)) << mode;
    }

    selector.colorIndex = 6;
    selector.colorMapping();
    EXPECT_EQ (selector.getButton (2).findColour (juce::TextButton::buttonOnColourId), selector.theme->highlight[6]);

    // Modes 8 to 11 keep the text colour they had.
    const auto kept = selector.getButton (2).findColour (juce::TextButton::textColourOffId);
    selector.colorIndex = 9;
    selector.colorMapping();
    EXPECT_EQ (selector.getButton (2).findColour (juce::TextButton::textColourOffId), kept);
}
} // namespace
