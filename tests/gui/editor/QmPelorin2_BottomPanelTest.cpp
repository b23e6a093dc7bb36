#include "../base/EditorRig.h"
#include "MessagePump.h"
#include "gui/base/QmReadableColour.h"

#include <gtest/gtest.h>

namespace
{
using qmtest::EditorRig;
using R = juce::Rectangle<int>;

TEST (BottomPanel, layoutAtTheDesignSize)
{
    QmPelorin2_BottomPanel strip;
    strip.setBounds (0, 629, 1140, 20);

    EXPECT_EQ (strip.getSyncButton().getBounds(), R (2, 2, 100, 16));
    EXPECT_EQ (strip.getInfoIcon().getBounds(), R (120, 2, 16, 16));
    EXPECT_EQ (strip.getTooltipLine().getBounds(), R (138, 0, 734, 20));
    EXPECT_NE (dynamic_cast<QmCLAF_TickButton2*> (&strip.getSyncButton().getLookAndFeel()), nullptr);

    strip.setBounds (0, 0, 30, 20); // too narrow: nothing goes negative
    for (auto* c : strip.getChildren())
        EXPECT_GE (c->getWidth(), 0);
}

TEST (BottomPanel, coloursOfEveryModeAndTheTickBox)
{
    const QmPelorin2_ColorTheme theme;
    QmPelorin2_BottomPanel strip;

    const std::array<std::pair<juce::uint32, juce::uint32>, 12> texts { {
        { 0xffdddddd, 0xfff5f5f5 }, { 0xffdddddd, 0xffdddddd }, { 0xffdddddd, 0xffdddddd },
        { 0xff303030, 0xff101010 }, { 0xffc0c0c0, 0xffc0c0c0 }, { 0xffa3a3a3, 0xffcccccc },
        { 0xffe9e4cf, 0xfff3f0e5 }, { 0xffc0c0c0, 0xffc0c0c0 }, { 0xffa3a3a3, 0xffcccccc },
        { 0xffa3a3a3, 0xffcccccc }, { 0xffa3a3a3, 0xffcccccc }, { 0xff312518, 0xff271e13 } } };

    for (int mode = 0; mode < 12; ++mode)
    {
        strip.colorIndex = mode;
        strip.colorMapping();
        SCOPED_TRACE (QmPelorin2_ColorTheme::modeNames[(size_t) mode]);

        // The info icon keeps its colour where that reads on the strip (not in Red and Green).
        const auto info = strip.getInfoIcon().findColour (juce::Label::textColourId);
        EXPECT_GE (QmReadableColour::contrast (info, theme.base[mode]), QmReadableColour::minimumContrast);
        if (mode != 0 && mode != 6)
            EXPECT_EQ (info, juce::Colour (texts[(size_t) mode].first));
        EXPECT_EQ (strip.getTooltipLine().findColour (juce::Label::textColourId),
                   juce::Colour (texts[(size_t) mode].second));

        for (juce::Label* label : { &strip.getInfoIcon(), static_cast<juce::Label*> (&strip.getTooltipLine()) })
            EXPECT_EQ (label->findColour (juce::Label::backgroundColourId), theme.base[mode]);

        const auto& tick = strip.getSyncButton();
        EXPECT_EQ (tick.findColour (juce::TextButton::buttonOnColourId), juce::Colour (0xffbbbbbb));
        EXPECT_EQ (tick.findColour (juce::TextButton::buttonColourId), juce::Colour (0xff121212));
        EXPECT_EQ (tick.findColour (juce::TextButton::textColourOffId), juce::Colour (0xff909090));
        EXPECT_EQ (tick.findColour (juce::TextButton::textColourOnId), juce::Colour (0xff121212));

        // The caption (fixed grey, on the four light grounds the info icon's colour), the box and
        // the tick keep their colours where these read on the strip, and are moved to read
        // where they do not.
        const bool light = mode == 0 || mode == 3 || mode == 6 || mode == 11;
        const std::pair<int, juce::uint32> parts[] { { juce::ToggleButton::textColourId, light ? texts[(size_t) mode].first : 0xff909090 },
                                                     { juce::ToggleButton::tickDisabledColourId, 0xff909090 },
                                                     { juce::ToggleButton::tickColourId, 0xffbbbbbb } };

        for (const auto& [id, planned] : parts)
        {
            const auto colour = tick.findColour (id);
            EXPECT_GE (QmReadableColour::contrast (colour, theme.base[mode]), QmReadableColour::minimumContrast) << id;

            if (QmReadableColour::contrast (juce::Colour (planned), theme.base[mode]) >= QmReadableColour::minimumContrast)
                EXPECT_EQ (colour, juce::Colour (planned)) << id;
        }
    }

    EXPECT_EQ (theme.base[11], juce::Colour (0xffce9e64));
}

TEST (BottomPanel, syncTickBoxAndParameterFollowEachOtherThroughOneAttachment)
{
    EditorRig rig;
    rig.open();
    auto& strip = rig.mainPanel().getBottomPanel();
    auto& tick = strip.getSyncButton();
    auto* param = rig.processor.getValueTreeState().getParameter ("seq_clkstrthostsync");
    ASSERT_NE (param, nullptr);
    EXPECT_EQ (tick.getButtonText(), "Sync to host pos");
    EXPECT_TRUE (tick.getClickingTogglesState());
    ASSERT_TRUE (strip.hasAttachment());

    tick.triggerClick();
    qmtest::pumpMessages (10);
    EXPECT_EQ (param->getValue(), 1.0f);

    param->setValueNotifyingHost (0.0f);
    qmtest::pumpMessages (20);
    EXPECT_FALSE (tick.getToggleState());

    // A second binding replaces the first: one click still writes once, and the parameter
    // still reaches the box.
    strip.setAttachment (rig.processor.getValueTreeState());
    int changes = 0;
    struct Counter : juce::AudioProcessorParameter::Listener
    {
        int& n;
        explicit Counter (int& count) : n (count) {}
        void parameterValueChanged (int, float) override { ++n; }
        void parameterGestureChanged (int, bool) override {}
    } counter (changes);
    param->addListener (&counter);
    tick.triggerClick();
    qmtest::pumpMessages (10);
    param->removeListener (&counter);
    EXPECT_EQ (changes, 1);
    EXPECT_EQ (param->getValue(), 1.0f);

    param->setValueNotifyingHost (0.0f);
    qmtest::pumpMessages (20);
    EXPECT_FALSE (tick.getToggleState());
}

TEST (BottomPanel, theTooltipLineReadsTheTipOfTheComponentGivenUnlessAModalBlocksIt)
{
    TooltipComponent line;
    EXPECT_EQ (line.getName(), "tooltip");
    EXPECT_EQ (line.getText(), "");

    juce::Component plain;
    juce::TextButton button ("b");
    button.setTooltip ("Undo");

    EXPECT_EQ (line.getTipFor (nullptr), "");
    EXPECT_EQ (line.getTipFor (&plain), "");
    EXPECT_EQ (line.getTipFor (&button), "Undo");

    juce::Component modal;
    modal.enterModalState (false);
    EXPECT_EQ (line.getTipFor (&button), "");
    modal.exitModalState (0);
    qmtest::pumpMessages (10);
    EXPECT_EQ (line.getTipFor (&button), "Undo");
}
} // namespace
