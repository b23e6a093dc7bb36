/*
 * Checks the SAH modulation page and its trace display against a real processor. Parameter changes
 * go in through qmtest::setModParam or through a control's own notification, and the tests then
 * read visibility, text and parameter values straight back. The trace test drives a bare display
 * panel by calling its timer callback by hand, so each tick happens exactly when the test wants
 * it.
 */
#include <gtest/gtest.h>

#include "ModParams.h"
#include "gui/styles/QmDefaultLookAndFeelHolder.h"
#include "gui/modulation/QmMod_SahPanel.h"
#include "modulation/SahData.h"

namespace
{
using Proc = Qmpelorin2AudioProcessor;

struct SahPage : ::testing::Test
{
    SahPage()
    {
        page.setAttachment (processor.getValueTreeState(), 0);
        page.setSize (700, 370);
    }

    void setParam (const juce::String& suffix, float value) { qmtest::setModParam (processor, "mod1" + suffix, value); }

    std::array<bool, 3> sourceControlsShown() const
    {
        return { page.phaseBox.isVisible(), page.srcRateBox.isVisible(), page.srcSyncButton.isVisible() };
    }

    // The order matters: page is built from processor.sahData, so processor has to come first.
    // Members are destroyed in reverse, page before processor and look last.
    QmDefaultLookAndFeelHolder look;
    Proc processor;
    QmMod_SahPanel page { processor.sahData[0], 0 };
};
} // namespace

TEST_F (SahPage, noiseHidesTheSourceControlsButKeepsTheirCaptions)
{
    EXPECT_EQ (page.waveSelector.getText(), "Noise");
    EXPECT_EQ (sourceControlsShown(), (std::array<bool, 3> { false, false, false }));
    for (auto i : { QmMod_SahPanel::phaseCaption, QmMod_SahPanel::rateCaption, QmMod_SahPanel::syncCaption })
        EXPECT_TRUE (page.captions[(size_t) i].isVisible());

    // Ids start at 1 while the parameter starts at 0, so choosing id 1 stores 0. With a
    // synchronous notification the listeners have run before the next line checks the result.
    page.waveSelector.setSelectedId (1, juce::sendNotificationSync);   // "Sin", as a choice does
    EXPECT_EQ (sourceControlsShown(), (std::array<bool, 3> { true, true, true }));
    EXPECT_EQ (qmtest::modParam (processor, "mod1_sah_srcwave"), 0.0f);

    setParam ("_sah_srcwave", 4.0f);
    EXPECT_EQ (sourceControlsShown(), (std::array<bool, 3> { false, false, false }));
}

TEST_F (SahPage, eachSyncSwitchesOnlyItsOwnRateBox)
{
    EXPECT_EQ (page.srcRateBox.getTextValueSuffix(), "nosync");
    setParam ("_sah_dstsync", 1.0f);
    EXPECT_EQ (page.dstRateBox.getTextValueSuffix(), "sync");
    EXPECT_EQ (page.srcRateBox.getTextValueSuffix(), "nosync");
    setParam ("_sah_dstsync", 0.0f);
    EXPECT_EQ (page.dstRateBox.getTextValueSuffix(), "nosync");
}

TEST_F (SahPage, aTinyPageGivesNoNegativeSizes)
{
    for (auto size : { juce::Point<int> { 0, 0 }, juce::Point<int> { 3, 2 }, juce::Point<int> { 40, 12 } })
    {
        page.setSize (size.x, size.y);
        for (auto* c : page.getChildren())
            EXPECT_TRUE (c->getWidth() >= 0 && c->getHeight() >= 0) << size.toString();
    }
}

TEST (SahTrace, restartsAtTheLeftAfterAResizeAndOnItsHundredAndThirtyFirstPoint)
{
    QmDefaultLookAndFeelHolder look;
    SahData<float> data;
    QmSah_WaveDispPanel display (data);
    display.setSize (300, 200);
    const auto plot = display.getPlotArea();

    auto points = [&]
    {
        std::vector<juce::Point<float>> pts;
        for (juce::Path::Iterator it (display.getTrace()); it.next();)
            if (it.elementType == juce::Path::Iterator::startNewSubPath)
                pts.push_back ({ it.x1, it.y1 });
        return pts;
    };

    data.display1 = 0.25f;
    data.display2 = 0.25f;
    display.timerCallback (0);
    EXPECT_EQ (display.getPointCounter(), 1u);
    ASSERT_EQ (points().size(), 1u);
    EXPECT_FLOAT_EQ (points()[0].x, plot.getX()) << "after a resize the trace starts at the left";
    // The y axis points down, so 0.25 is drawn 1 - 0.25 = 0.75 of the way from the top.
    EXPECT_NEAR (points()[0].y, plot.getY() + 0.75f * plot.getHeight(), 0.01f);
    EXPECT_NEAR (display.getTrace().getBounds().getHeight(), 0.0f, 0.01f) << "constant values, a flat line";

    // Each tick adds two points and the counter holds the index of the last one: 65 ticks give 2 *
    // 65 = 130 points, index 129. Points are 1/128 of the width apart, so this one lies just past
    // the right edge.
    for (int tick = 2; tick <= 65; ++tick)   // 130 points
        display.timerCallback (0);
    EXPECT_EQ (display.getPointCounter(), 129u);
    EXPECT_NEAR (display.getTrace().getBounds().getRight(), plot.getX() + plot.getWidth() * 129.0f / 128.0f, 0.01f);

    display.timerCallback (0);   // points 131 and 132
    EXPECT_EQ (display.getPointCounter(), 1u);
    EXPECT_FLOAT_EQ (points().back().x, plot.getX());

    display.timerCallback (1);
    EXPECT_EQ (display.getPointCounter(), 1u) << "another timer changes nothing";

    display.setSize (200, 100);
    // Without a restart this tick would take the counter from 1 to 3; a value of 1 shows that
    // resizing began a new trace.
    display.timerCallback (0);
    EXPECT_EQ (display.getPointCounter(), 1u);
    EXPECT_FLOAT_EQ (points().back().x, display.getPlotArea().getX());
}
