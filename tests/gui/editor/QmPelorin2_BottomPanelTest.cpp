#include "../base/EditorRig.h"
#include "ContactSheet.h"
#include "EveryModeAsNew.h"
#include "ImageProbe.h"
#include "MessagePump.h"
#include "gui/base/QmReadableColour.h"
#include "gui/styles/QmDefaultLookAndFeelHolder.h"

#include <gtest/gtest.h>

#include <array>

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

// The strip as a user sees it in every colour mode, on the ground the editor gives it, with the
// tick box off and on and a tip on the line, held by its reference picture at 1x (the editor's
// pictures hold it at 2x). Beside it what a picture cannot say: the info icon, the caption, the
// box and the tick read on the ground in every mode, and a strip that has shown another mode
// shows each mode as a new one does.
TEST (BottomPanel, coloursOfEveryModeAndTheTickBox)
{
    QmDefaultLookAndFeelHolder defaultLook;
    const QmPelorin2_ColorTheme theme;
    const auto area = QmPelorin2_MainPanel::layOut ({ QmPelorin2_MainPanel::designWidth, QmPelorin2_MainPanel::designHeight }).bottom;
    const auto show = [&] (QmPelorin2_BottomPanel& strip, int mode, bool ticked)
    {
        strip.setSize (area.getWidth(), area.getHeight());
        strip.colorIndex = mode;
        strip.colorMapping();
        strip.getTooltipLine().setText ("Overwrites the existing preset", juce::dontSendNotification);
        strip.getSyncButton().setToggleState (ticked, juce::dontSendNotification);
    };
    const auto snapshot = [] (QmPelorin2_BottomPanel& strip) { return strip.createComponentSnapshot (strip.getLocalBounds(), true, 1.0f); };

    qmtest::ContactSheet sheet ("bottom-strip");
    std::vector<std::array<juce::Image, 2>> asNew; // by mode: the tick off, on

    for (int mode = 0; mode < QmPelorin2_ColorTheme::numModes; ++mode)
    {
        const auto* name = QmPelorin2_ColorTheme::modeNames[(size_t) mode];
        SCOPED_TRACE (name);
        QmPelorin2_BottomPanel strip;
        sheet.section (name, theme.base[mode]);
        show (strip, mode, false);
        sheet.addAtOne ("tick off", strip);
        asNew.push_back ({ snapshot (strip) });
        show (strip, mode, true);
        sheet.addAtOne ("tick on", strip);
        asNew.back()[1] = snapshot (strip);

        const auto& tick = strip.getSyncButton();

        for (const auto& [what, colour] : { std::pair { "info icon", strip.getInfoIcon().findColour (juce::Label::textColourId) },
                                            std::pair { "caption", tick.findColour (juce::ToggleButton::textColourId) },
                                            std::pair { "box", tick.findColour (juce::ToggleButton::tickDisabledColourId) },
                                            std::pair { "tick", tick.findColour (juce::ToggleButton::tickColourId) } })
            EXPECT_GE (QmReadableColour::contrast (colour, theme.base[mode]), QmReadableColour::minimumContrast)
                << "the " << what << " on the ground " << theme.base[mode].toString();
    }

    sheet.write();
    EXPECT_TRUE (sheet.matchesReference());
    EXPECT_TRUE (sheet.everyCellDrawsScalesAndFits());
    EXPECT_TRUE (sheet.differs ("tick off", "tick on"));

    // One strip through every other mode before each: it shows each as the new strip did.
    QmPelorin2_BottomPanel strip;
    qmtest::expectEveryModeShowsAsNew (strip, [&] (QmPelorin2_BottomPanel& p, int mode, int state) { show (p, mode, state == 1); },
                                       asNew, { "tick off", "tick on" });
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
