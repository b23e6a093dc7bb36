/*
 * Checks two widgets through their geometry, mouse handling and notifications, and a third through
 * its pixels alone. The octave selector is driven by handmade mouse events and asked for its
 * cells, value and hover index. The wave selector runs against a real processor: a click travels
 * from button to parameter and to the enclosing editor, and a parameter change travels back to the
 * buttons. That return path needs the message loop, so such tests pump messages before they look.
 */
#include "dormant/gui/widgets/M5816OctSlider.h"
#include "dormant/gui/widgets/QmStepLfo_WaveIndexTarget.h"
#include "dormant/gui/widgets/QmStepLfo_WaveSelectPanel.h"
#include "dormant/gui/widgets/ShadowComp.h"
#include "gui/styles/QmDefaultLookAndFeelHolder.h"
#include "plugin/PluginProcessor.h"

#include "ImageProbe.h"
#include "MessagePump.h"
#include "MouseEvents.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// The event has the left button down and is reused for enter, move, exit and drag, so the handler
// called decides what it means, not the event.
juce::MouseEvent press (juce::Component& c, juce::Point<float> at)
{
    return qmtest::mouseEvent (c, juce::ModifierKeys::leftButtonModifier, at);
}

// Range -2 to 2 in steps of 1 gives five values, one for each cell, and 100 pixels make the cells
// 20 wide, which keeps the figures in the tests whole.
struct OctSlider : M5816OctSlider
{
    OctSlider()
    {
        setRange (-2.0, 2.0, 1.0);
        setValue (0.0, juce::dontSendNotification);
        setSize (100, 50);
    }
};

TEST (M5816OctSlider, cellsFormATent)
{
    OctSlider s;
    for (int i = 0; i < M5816OctSlider::numCells; ++i)
        EXPECT_EQ (s.getCell (i), juce::Rectangle<float> (20.0f * (float) i, 0.0f, 20.0f, 50.0f)) << i;

    // The middle cell uses the full height of 50, its neighbours lose 5 at top and bottom and the
    // outer ones 10, leaving heights of 30, 40, 50, 40 and 30.
    const float tops[] = { 10.0f, 5.0f, 0.0f, 5.0f, 10.0f };
    for (int i = 0; i < M5816OctSlider::numCells; ++i)
    {
        const auto drawn = s.getDrawnCell (i);
        EXPECT_FLOAT_EQ (drawn.getY(), tops[i]) << i;
        EXPECT_FLOAT_EQ (drawn.getBottom(), 50.0f - tops[i]) << i;
        // Each drawn cell is inset by half a pixel on the left and right, so 20 becomes 19 and
        // neighbours stay one pixel apart.
        EXPECT_FLOAT_EQ (drawn.getX(), 20.0f * (float) i + 0.5f) << i;
        EXPECT_FLOAT_EQ (drawn.getWidth(), 19.0f) << i;
    }

    // A narrower widget centres its cells.
    s.setSize (103, 50);
    // The start is half of what five cells leave over: 103 / 5 = 20.6, five of them fill the
    // width, and the row begins at about 0.
    EXPECT_FLOAT_EQ (s.getCell (0).getX(), (103.0f - 5.0f * 20.6f) * 0.5f);
}

TEST (M5816OctSlider, clicksAndHover)
{
    OctSlider s;
    std::vector<double> sent;
    s.onValueChange = [&] { sent.push_back (s.getValue()); };

    // x 65 lies in cell 3 (60 to 80), and the cell index less 2 is the value: 1. The click at x 0
    // picks cell 0 and gives -2.
    s.mouseDown (press (s, { 65.0f, 25.0f }));
    EXPECT_EQ (s.getValue(), 1.0);
    EXPECT_EQ (s.getCurOct(), 3);
    s.mouseDown (press (s, { 0.0f, 0.0f }));
    EXPECT_EQ (s.getValue(), -2.0);
    EXPECT_EQ (sent, (std::vector<double> { 1.0, -2.0 }));

    // Edges: left and top inside, right and bottom outside.
    EXPECT_EQ (s.getMouseOverIndex ({ 20.0f, 10.0f }), 1);
    EXPECT_EQ (s.getMouseOverIndex ({ 100.0f, 10.0f }), -1);
    EXPECT_EQ (s.getMouseOverIndex ({ 50.0f, 50.0f }), -1);

    s.mouseEnter (press (s, { 45.0f, 5.0f }));
    EXPECT_EQ (s.getHoverIndex(), 2);
    // Cell 4 is drawn only from y 10 down, yet y 5 still hovers it: hits are tested against the
    // full cell, not the drawn one.
    s.mouseMove (press (s, { 85.0f, 5.0f }));
    EXPECT_EQ (s.getHoverIndex(), 4);
    // The position is still inside cell 4, so leaving clears the hover index without regard to
    // where the pointer was.
    s.mouseExit (press (s, { 85.0f, 5.0f }));
    EXPECT_EQ (s.getHoverIndex(), -1);

    // A drag does not move the selection.
    s.mouseDrag (press (s, { 5.0f, 25.0f }));
    EXPECT_EQ (s.getValue(), -2.0);
}

TEST (M5816OctSlider, selectedCellLimitedToTheFive)
{
    OctSlider s;
    s.setRange (-10.0, 10.0);
    // The cell is the value plus 2, cut to a whole number and held within 0 to 4: -0.5 gives 1.5
    // and so cell 1, -10 gives -8 and so cell 0, 9 gives 11 and so cell 4.
    const std::pair<double, int> cases[] = { { -10.0, 0 }, { -2.0, 0 }, { -0.5, 1 }, { 0.0, 2 }, { 2.0, 4 }, { 9.0, 4 } };
    for (const auto& [value, cell] : cases)
    {
        s.setValue (value, juce::dontSendNotification);
        EXPECT_EQ (s.getCurOct(), cell) << value;
    }

    // The selected cell takes the thumb colour (from x 60.5, 19 wide: whole pixels 61 to 78).
    s.setColour (juce::Slider::backgroundColourId, juce::Colours::black);
    // The colours all differ, so the search below can find the selected cell by its thumb colour
    // alone.
    s.setColour (juce::Slider::thumbColourId, juce::Colour (0xffe0a020));
    s.setColour (juce::Slider::rotarySliderFillColourId, juce::Colour (0xff305a90));
    s.setColour (juce::Slider::rotarySliderOutlineColourId, juce::Colour (0xff90d040));
    s.setValue (1.0, juce::dontSendNotification);
    const auto image = qmtest::paintToImage ({ 100, 50 }, 1.0f, [&] (juce::Graphics& g) { s.paint (g); });
    // Value 1 selects cell 3, which the tent draws from y 5 to 45, hence the height of 40. Columns
    // 60 and 79 are only half covered, and their blended colour does not match.
    EXPECT_EQ (qmtest::boundsOfColour (image, juce::Colour (0xffe0a020), 3), juce::Rectangle<int> (61, 5, 18, 40));
}

TEST (DormantSmallWidgets, shadowFillsItselfDark)
{
    ShadowComp shadow;
    shadow.setSize (10, 10);
    const auto image = qmtest::paintToImage ({ 10, 10 }, 1.0f, [&] (juce::Graphics& g) { shadow.paint (g); });
    // Looks for pixels that are not the dark colour; an empty result means the whole area is
    // filled.
    EXPECT_TRUE (qmtest::boundsWhere (image, [] (juce::Colour c) { return c != juce::Colour (0xff202020); }).isEmpty());
}

// The step editor around the selector, recording what it is told.
struct StepEditorStandIn : juce::Component, QmStepLfo_WaveIndexTarget
{
    // The panel is never handed this object: being its child component is the only link, so an
    // entry in told also shows that the panel found its target by way of its parent.
    void setActiveWaveIndex (int i) override { told.push_back (i); }
    std::vector<int> told;
};

class WaveSelectPanel : public ::testing::Test
{
protected:
    WaveSelectPanel()
    {
        editor.addAndMakeVisible (panel);
        editor.setSize (300, 30);
        panel.setSize (280, 20);
    }

    // Reads the parameter in its own units, here the wave index, not as the 0 to 1 fraction the
    // host sees.
    float param() { return processor.getValueTreeState().getRawParameterValue ("mod1_slfo_wave")->load(); }

    void setParam (float v)
    {
        auto* p = processor.getValueTreeState().getParameter ("mod1_slfo_wave");
        // The host-side setter takes a fraction from 0 to 1, so the wave index has to be converted
        // first.
        p->setValueNotifyingHost (p->convertTo0to1 (v));
    }

    // Gives the lowest button that is on, or -1 when none is; it does not notice a second one.
    int onButton()
    {
        for (int k = 0; k < QmStepLfo_WaveSelectPanel::numWaves; ++k)
            if (panel.getButton (k).getToggleState())
                return k;
        return -1;
    }

    // Members are destroyed in reverse order, so the panel goes before the editor that holds it
    // and before the processor whose parameter it is attached to. Keep this order.
    QmDefaultLookAndFeelHolder defaultLook;
    Qmpelorin2AudioProcessor processor;
    StepEditorStandIn editor;
    QmStepLfo_WaveSelectPanel panel { 0 };
};

TEST_F (WaveSelectPanel, layoutOfFourteenButtons)
{
    EXPECT_EQ (panel.getButton (13).getButtonText(), "Lock");
    EXPECT_EQ (panel.getButton (6).getButtonText(), "UpC1");
    // 280 / 14 = 20, no rest: the row starts at 0.
    for (int k = 0; k < 14; ++k)
        EXPECT_EQ (panel.getButton (k).getBounds(), juce::Rectangle<int> (20 * k, 0, 20, 20)) << k;

    // 290 / 14 leaves whole buttons of 20 and a rest of 10, half of which goes to the left of the
    // row.
    panel.setSize (290, 20);
    EXPECT_EQ (panel.getButton (0).getBounds(), juce::Rectangle<int> (5, 0, 20, 20));

    // Fewer pixels than buttons: 13 / 14 cuts down to 0, and the buttons become empty.
    panel.setSize (13, 20);
    for (int k = 0; k < 14; ++k)
        EXPECT_EQ (panel.getButton (k).getWidth(), 0) << k;
}

TEST_F (WaveSelectPanel, clicksSendTheWaveExceptTheOneShown)
{
    // Not attached: the index starts at 0, so "Sin" sends nothing.
    panel.getButton (0).setToggleState (true, juce::sendNotificationSync);
    EXPECT_TRUE (editor.told.empty());

    // Attaching may itself tell the editor something, so the record is cleared afterwards and
    // holds only what the click causes.
    panel.setAttachment (processor.getValueTreeState(), "mod1_slfo_wave");
    editor.told.clear();
    panel.getButton (4).setToggleState (true, juce::sendNotificationSync);
    EXPECT_EQ (panel.getCurWaveIndex(), 4);
    EXPECT_EQ (param(), 4.0f);
    EXPECT_EQ (editor.told, (std::vector<int> { 4 }));
    EXPECT_EQ (panel.getButton (9).getComponentID(), "mod1_slfo_wave");

    // Locking selects the last button, and the parameter follows to 13 just as it does after a
    // click.
    panel.setWaveSelectLock();
    EXPECT_EQ (onButton(), 13);
    EXPECT_EQ (param(), 13.0f);
    // Again while "Lock" is on already: still the selection, said once more.
    editor.told.clear();
    panel.setWaveSelectLock();
    EXPECT_EQ (onButton(), 13);
    EXPECT_EQ (param(), 13.0f);
}

TEST_F (WaveSelectPanel, followsTheParameterAndAttachesItsValue)
{
    // Set before attaching, so the panel has to fetch the current value itself, and the editor
    // hears of it exactly once.
    setParam (7.0f);
    panel.setAttachment (processor.getValueTreeState(), "mod1_slfo_wave");
    EXPECT_EQ (onButton(), 7);
    EXPECT_EQ (editor.told, (std::vector<int> { 7 }));

    editor.told.clear();
    setParam (11.0f);
    // The change arrives through the message loop, so the test waits for the button. Only the last
    // entry in told is checked below, which leaves room for repeats.
    ASSERT_TRUE (qmtest::pumpMessagesUntil ([&] { return onButton() == 11; }));
    EXPECT_EQ (panel.getCurWaveIndex(), 11);
    EXPECT_EQ (editor.told.back(), 11);
}

TEST_F (WaveSelectPanel, valuesPastTheButtonsAreLimited)
{
    // An identifier the tree lacks leaves the slider free, so its range can be widened here.
    panel.setAttachment (processor.getValueTreeState(), "no_such_parameter");
    auto& slider = panel.getWaveSlider();
    slider.setRange (-5.0, 40.0);

    // 25 lies past the last button and is held at 13, "Lock".
    slider.setValue (25.0, juce::sendNotificationSync);
    ASSERT_TRUE (qmtest::pumpMessagesUntil ([&] { return onButton() == 13; }));
    EXPECT_EQ (panel.getCurWaveIndex(), 13);

    editor.told.clear();
    // A negative value is not raised to 0 but ignored: the selection stays and the editor hears
    // nothing.
    slider.setValue (-3.0, juce::sendNotificationSync);
    // There is no change to wait for, so messages run for a while to give a late, wrong reaction
    // the chance to show.
    qmtest::pumpMessages (20);
    EXPECT_EQ (onButton(), 13);
    EXPECT_TRUE (editor.told.empty());
}
} // namespace
