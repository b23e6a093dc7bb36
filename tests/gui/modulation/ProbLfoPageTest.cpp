/*
 * Tests the page of the probability LFO against a real processor, and its wave display alone. The
 * page tests write parameters as a host would, or operate the controls, and then read the other
 * side: labels, enabled state and colours, or parameter values. Weights are painted by sending
 * mouse events to the panel that holds the bars, in that panel's own coordinates. The display is
 * fed one value per tick by hand, so its restart can be checked point by point.
 */
#include <gtest/gtest.h>

#include "MouseEvents.h"
#include "ModParams.h"
#include "gui/styles/QmDefaultLookAndFeelHolder.h"
#include "gui/modulation/QmMod_ProbLfoPanel.h"

namespace
{
using Proc = Qmpelorin2AudioProcessor;
using Rect = juce::Rectangle<int>;

// The page is built and attached for unit index 1, so its parameter ids begin with "mod2". Note
// the difference between the helpers: setParam adds that prefix itself, while param expects the
// full id.
struct ProbLfoPage : ::testing::Test
{
    ProbLfoPage()
    {
        page.setAttachments (processor.getValueTreeState(), 1);
        page.setSize (700, 300);
    }

    void setParam (const juce::String& suffix, float value) { qmtest::setModParam (processor, "mod2" + suffix, value); }

    float param (const juce::String& id) { return qmtest::modParam (processor, id); }

    juce::StringArray labelTexts() const
    {
        juce::StringArray texts;
        for (auto& l : page.rangeValueLabels)
            texts.add (l.getText());
        return texts;
    }

    QmDefaultLookAndFeelHolder look;
    Proc processor;
    // Declared last because it is built on the processor's probLfoData; it is therefore destroyed
    // before the processor and the look and feel.
    QmMod_ProbLfoPanel page { processor.probLfoData[1], 1 };
};
} // namespace

TEST_F (ProbLfoPage, laysItsPartsOutInProportionToThePage)
{
    EXPECT_EQ (page.waveProbSliders->getBounds(), Rect (12, 1, 410, 194));
    EXPECT_EQ (page.rateRangeSlider.getBounds(), Rect (32, 233, 165, 30));
    EXPECT_EQ (page.phaseRangeSlider.getBounds(), Rect (237, 233, 165, 30));
    EXPECT_EQ (page.waveDisp.getBounds(), Rect (454, 15, 234, 99));

    const juce::Component* grid[] = { &page.rateKnob, &page.syncButton, &page.phaseKnob, &page.phaseInvButton,
                                      &page.squareButton, &page.satButton };
    // Two columns at x 468 and 587, three rows 57 apart. Cell 3 is column 1 of row 1, so it lies
    // at (587, 147 + 57 = 204).
    for (int cell = 0; cell < 6; ++cell)
        EXPECT_EQ (grid[cell]->getBounds(), Rect (cell % 2 == 0 ? 468 : 587, 147 + 57 * (cell / 2), 86, 25)) << cell;

    // These bounds are relative to the bars' panel, not to the page. Bars are 49 wide at a pitch
    // of 50, which leaves a gap of one pixel; the last one starts at 5 + 350 = 355 and ends within
    // the panel's 410.
    auto& sliders = *page.waveProbSliders;
    for (int k = 0; k < 8; ++k)
    {
        EXPECT_EQ (sliders.getSlider (k).getBounds(), Rect (5 + 50 * k, 13, 49, 138)) << k;
        EXPECT_EQ (sliders.getLabel (k).getBounds(), Rect (5 + 50 * k, 154, 49, 33)) << k;
    }
}

TEST_F (ProbLfoPage, rangeLabelsShowTheRangesWhileOnAndDashesInTheDimColourWhileOff)
{
    const auto bright = page.baseColor.brighter (0.2f), dim = page.baseColor.darker (0.5f);
    EXPECT_EQ (labelTexts().joinIntoString (" "), "--- --- --- ---");
    EXPECT_FALSE (page.rateRangeSlider.isEnabled());
    // A component stores its opacity in 8 bits, so 0.38 comes back as 97 / 255, about 0.3804, and
    // needs the tolerance.
    EXPECT_NEAR (page.rateRangeSlider.getAlpha(), 0.38f, 0.01f);

    page.rateRangeButton.setToggleState (true, juce::sendNotificationSync);   // as a click does
    setParam ("_plfo_phrngonoff", 1.0f);                                       // from the host

    struct Case { float v; const char* rate; const char* phase; };
    // The rate text grows to 20Hz, so 0.5 reads 10Hz, but the bottom reads 0.01Hz and not zero.
    // The phase is a percentage padded to three digits.
    for (auto c : { Case { 0.0f, "0.01Hz", "000%" }, Case { 0.5f, "10Hz", "050%" }, Case { 1.0f, "20Hz", "100%" } })
    {
        setParam ("_plfo_raterngmin", c.v);
        setParam ("_plfo_phrngmin", c.v);
        EXPECT_EQ (page.rangeValueLabels[QmMod_ProbLfoPanel::rateMinLabel].getText(), c.rate) << c.v;
        EXPECT_EQ (page.rangeValueLabels[QmMod_ProbLfoPanel::phaseMinLabel].getText(), c.phase) << c.v;
    }
    EXPECT_TRUE (page.phaseRangeSlider.isEnabled());
    EXPECT_NEAR (page.phaseRangeSlider.getAlpha(), 1.0f, 0.01f);
    EXPECT_EQ (page.rangeValueLabels[0].findColour (juce::Label::textColourId), bright);

    // Off by the host: dashes, disabled, dim; a range value arriving meanwhile changes none of it.
    setParam ("_plfo_raterngonoff", 0.0f);
    // The slider's value still changes while the range is off. The label update has to look at the
    // switch first, or this 0.3 would overwrite the dashes.
    setParam ("_plfo_raterngmax", 0.3f);
    EXPECT_EQ (page.rangeValueLabels[QmMod_ProbLfoPanel::rateMinLabel].getText(), "---");
    EXPECT_EQ (page.rangeValueLabels[QmMod_ProbLfoPanel::rateMaxLabel].getText(), "---");
    EXPECT_EQ (page.rangeValueLabels[0].findColour (juce::Label::textColourId), dim);
    EXPECT_EQ (page.rateRangeLabel.findColour (juce::Label::textColourId), dim);
    EXPECT_FALSE (page.rateRangeSlider.isEnabled());
    EXPECT_NEAR (page.rateRangeSlider.getAlpha(), 0.38f, 0.01f);
}

TEST_F (ProbLfoPage, syncKeepsTheRateLabelsAndSwitchesTheRateBoxToDivisions)
{
    setParam ("_plfo_raterngonoff", 1.0f);
    const auto before = labelTexts();
    EXPECT_EQ (page.rateKnob.getTextValueSuffix(), "nosync");

    setParam ("_plfo_sync", 1.0f);
    // A new minimum arrives while sync is on: the labels must stay as they were. The value is not
    // lost, because once sync goes off below, the label shows it as 10Hz.
    setParam ("_plfo_raterngmin", 0.5f);
    EXPECT_EQ (page.rateKnob.getTextValueSuffix(), "sync");
    EXPECT_EQ (labelTexts(), before);

    setParam ("_plfo_sync", 0.0f);
    EXPECT_EQ (page.rangeValueLabels[QmMod_ProbLfoPanel::rateMinLabel].getText(), "10Hz");
}

TEST_F (ProbLfoPage, theExpAndSatSwitchesBindAsLabelled)
{
    page.squareButton.setToggleState (true, juce::sendNotificationSync);
    EXPECT_EQ (param ("mod2_plfo_squ"), 1.0f);
    // Read before the second switch is touched, which shows that the two are neither swapped nor
    // tied together.
    EXPECT_EQ (param ("mod2_plfo_sat"), 0.0f);
    page.satButton.setToggleState (true, juce::sendNotificationSync);
    EXPECT_EQ (param ("mod2_plfo_sat"), 1.0f);
}

TEST_F (ProbLfoPage, paintingWeightsSetsEachBarPassedToThePointersHeightWithinIt)
{
    auto& panel = *page.waveProbSliders;
    // Gives a point on the centre line of bar k, at a height measured in the panel and not in the
    // bar.
    auto at = [&] (int k, float y) { return panel.getSlider (k).getBounds().toFloat().getCentre().withY (y); };
    auto event = [&] (juce::Point<float> p) { return qmtest::mouseEvent (panel, juce::ModifierKeys::leftButtonModifier, p); };
    auto weight = [&] (int k) { return param ("mod2_plfo_wp" + juce::String (k + 1)); };

    std::array<float, 8> before;
    for (int k = 0; k < 8; ++k)
        before[(size_t) k] = weight (k);

    // Bars 3 to 6 (indices 2..5), dragged from high to low.
    const auto bar = panel.getSlider (2).getBounds();
    panel.mouseDown (event (at (2, (float) bar.getY() + 5.0f)));
    // One drag event per bar. The pointer sinks from y 13 + 40 = 53 on bar 2 to y 13 + 100 = 113
    // on bar 5, so bar 5 must end with less weight than bar 2.
    for (int k = 2; k <= 5; ++k)
        panel.mouseDrag (event (at (k, (float) bar.getY() + 20.0f * (float) k)));
    panel.mouseUp (event (at (5, (float) bar.getY() + 100.0f)));

    for (int k = 0; k < 8; ++k)
    {
        if (k >= 2 && k <= 5)
            EXPECT_NE (weight (k), before[(size_t) k]) << k;
        else
            EXPECT_EQ (weight (k), before[(size_t) k]) << k;
    }
    EXPECT_GT (weight (2), weight (5)) << "higher on the bar, more weight";

    // The vertical middle of a bar is the middle weight, wherever the bar sits in the panel.
    panel.mouseDown (event (at (7, (float) panel.getSlider (7).getBounds().getCentreY())));
    panel.mouseUp (event (at (7, (float) panel.getSlider (7).getBounds().getCentreY())));
    // Bar 7 starts at y 13 and is 138 high, so its middle is y 82 in the panel but 69 in the bar.
    // Taking the panel's 82 for the bar's own height would give about 0.41 and miss the tolerance.
    EXPECT_NEAR (weight (7), 0.5f, 0.03f);

    // A press in the gap between two bars or on a label changes nothing.
    const float w0 = weight (0);
    // Bar 0 covers x 5 to 53 and bar 1 starts at 55. getRight is the first pixel after the bar, so
    // x 54 falls exactly into the gap, at a height where both have their bars.
    panel.mouseDown (event ({ (float) panel.getSlider (0).getRight(), 50.0f }));
    panel.mouseDown (event (panel.getLabel (0).getBounds().toFloat().getCentre()));
    panel.mouseUp (event ({ 1.0f, 1.0f }));
    EXPECT_EQ (weight (0), w0);
}

TEST (ProbLfoTrace, startsAtTheLeftRestartsAfterSixtySixPointsAndStandsStillWhileHidden)
{
    QmDefaultLookAndFeelHolder look;
    juce::Value level (0.5);
    QmProbLFO_WaveDispPanel display (level);
    display.setSize (234, 99);
    const auto plot = display.getPlotArea();

    // Walks the path to its end and returns the last point with the number of elements. A path
    // that holds nothing but its start counts as 1.
    auto lastPoint = [&]
    {
        juce::Point<float> p;
        int count = 0;
        for (juce::Path::Iterator it (display.getTrace()); it.next(); ++count)
            p = { it.x1, it.y1 };
        return std::pair (p, count);
    };

    display.createImg (1.0f);
    EXPECT_EQ (display.getPointIndex(), 0);
    EXPECT_EQ (lastPoint().second, 1) << "one point";
    EXPECT_FLOAT_EQ (lastPoint().first.x, plot.getX());
    EXPECT_FLOAT_EQ (lastPoint().first.y, plot.getY()) << "1 on the top edge";

    for (int tick = 2; tick <= 66; ++tick)
        display.createImg (0.0f);
    // The index is one less than the number of ticks. Points are 1/64 of the width apart, so index
    // 65, the last before the restart, lies one step beyond the right edge.
    EXPECT_EQ (display.getPointIndex(), 65);
    EXPECT_NEAR (lastPoint().first.x, plot.getX() + plot.getWidth() * 65.0f / 64.0f, 0.01f);

    // One tick checks two things: the trace starts again at index 0, and a value that is not a
    // number is drawn at the same height as 1 and does not get into the path.
    display.createImg (std::numeric_limits<float>::quiet_NaN());   // the 67th
    EXPECT_EQ (display.getPointIndex(), 0);
    EXPECT_EQ (lastPoint().second, 1);
    EXPECT_FLOAT_EQ (lastPoint().first.y, plot.getY()) << "NaN on the top edge";

    // Not on screen: a tick does nothing.
    display.timerCallback (0);
    // The display was not put into a window, so it is not showing. Index and count must still be
    // those the 67th tick left.
    EXPECT_EQ (display.getPointIndex(), 0);
    EXPECT_EQ (lastPoint().second, 1);
}
