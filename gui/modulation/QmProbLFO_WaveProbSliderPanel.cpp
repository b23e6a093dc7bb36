/*
 * Shows eight bars with labels and turns mouse gestures on the panel into gestures on single bars.
 * currentSlider is the bar that has received a mouseDown and is still owed a mouseUp, or null. The
 * mouse methods keep that pairing: release() ends the gesture of the current bar before another
 * one begins. The bars' attachments carry the changes to the parameters. Layout rectangles are
 * cached and recomputed only when the bounds change.
 */
#include "gui/modulation/QmProbLFO_WaveProbSliderPanel.h"

#include "gui/base/QmParamAttach.h"
#include "gui/icons/LfoWavePath.h"

QmProbLFO_WaveProbSliderPanel::QmProbLFO_WaveProbSliderPanel (int unitIndex)
{
    const auto unit = theme->modUnitColour[unitIndex];
    const auto dark = theme->modPanelBg;

    for (auto& s : probSliders)
    {
        addAndMakeVisible (s);
        s.setSliderStyle (juce::Slider::LinearVertical);
        s.setTextBoxStyle (juce::Slider::NoTextBox, false, 80, 20);
        s.setInterceptsMouseClicks (false, false);
        s.setLookAndFeel (sliderStyle);
        s.setColour (juce::Slider::thumbColourId, unit.brighter (0.3f));
        s.setColour (juce::Slider::trackColourId, unit.brighter (0.3f).withAlpha (0.9f));
        s.setColour (juce::Slider::backgroundColourId, dark);
        s.setColour (juce::Slider::rotarySliderOutlineColourId, juce::Colour (0x00000000));
        s.setColour (juce::Slider::textBoxOutlineColourId, unit.darker (0.3f));
    }

    for (size_t k = 0; k < waveLabels.size(); ++k)
    {
        auto& l = waveLabels[k];
        addAndMakeVisible (l);
        l.setText (LfoWavePath::waveNames()[(int) k], juce::dontSendNotification);
        l.setEditable (false);
        l.setInterceptsMouseClicks (false, false);
        l.setJustificationType (juce::Justification::left);
        l.setLookAndFeel (labelStyle);
        l.setColour (juce::Label::backgroundColourId, dark);
        l.setColour (juce::Label::textColourId, unit.darker (0.2f));
    }
}

QmProbLFO_WaveProbSliderPanel::~QmProbLFO_WaveProbSliderPanel()
{
    // The attachments refer to the bars, so they are deleted before the bars are taken apart.
    sliderAttachments.clear();

    for (auto& s : probSliders)
        s.setLookAndFeel (nullptr);
    for (auto& l : waveLabels)
        l.setLookAndFeel (nullptr);
}

void QmProbLFO_WaveProbSliderPanel::setAttachments (juce::AudioProcessorValueTreeState& state, int unitIndex)
{
    // Both numbers in the identifier count from 1: unit 0 and bar 0 give "mod1_plfo_wp1".
    const auto prefix = "mod" + juce::String (unitIndex + 1) + "_plfo_wp";

    for (size_t k = 0; k < probSliders.size(); ++k)
        QmParamAttach::add (sliderAttachments, state, prefix + juce::String ((int) k + 1), probSliders[k]);

    setComponentID ("problfo1");
}

juce::Slider* QmProbLFO_WaveProbSliderPanel::getSliderAtLocation (juce::Point<int> point)
{
    for (auto& s : probSliders)
        if (s.getBounds().contains (point))
            return &s;

    return nullptr;
}

// Sends the current bar its mouseUp but leaves currentSlider as it was, so callers must replace or
// clear it afterwards. Does nothing when there is no current bar.
void QmProbLFO_WaveProbSliderPanel::release (const juce::MouseEvent& e)
{
    if (currentSlider != nullptr)
        currentSlider->mouseUp (e.getEventRelativeTo (currentSlider));
}

void QmProbLFO_WaveProbSliderPanel::mouseDown (const juce::MouseEvent& e)
{
    // Closes a gesture that is still open, so no bar is left without its mouseUp.
    release (e);
    currentSlider = getSliderAtLocation (e.getPosition());

    // The bar gets the event in its own coordinates, so the weight follows the pointer's
    // height within the bar.
    if (currentSlider != nullptr)
        currentSlider->mouseDown (e.getEventRelativeTo (currentSlider));
}

void QmProbLFO_WaveProbSliderPanel::mouseDrag (const juce::MouseEvent& e)
{
    const auto first = probSliders.front().getBounds();
    const auto last = probSliders.back().getBounds();
    const auto p = e.getPosition();

    // Above or below the row the bar at the pointer's x keeps following; past the row's ends
    // or in a gap there is none.
    const int x = p.x < first.getX() ? first.getX() : juce::jmin (p.x, last.getRight());
    // The bottom edge does not belong to a rectangle, so the limit lies above it: with bars from 7
    // to 85, a pointer at y = 90 is looked up at 83.
    const int y = p.y < first.getY() ? first.getY() : juce::jmin (p.y, last.getBottom() - 2);
    // The limited point only chooses the bar; the bar itself gets the real pointer position. Left
    // of the row, x becomes the first bar's left edge and finds that bar. Right of it, x becomes
    // the last bar's right edge, which lies outside the bar, and finds none.
    auto* next = getSliderAtLocation ({ x, y });

    if (next != nullptr && next == currentSlider)
    {
        currentSlider->mouseDrag (e.getEventRelativeTo (currentSlider));
        return;
    }

    // One gesture per bar: the bar left behind ends its gesture, the new one starts its own.
    release (e);
    currentSlider = next;

    // The new bar gets a mouseDown although the button was already held, so it takes the pointer's
    // height at once. In a gap there is no bar, and the next drag event over one starts its
    // gesture here.
    if (currentSlider != nullptr)
        currentSlider->mouseDown (e.getEventRelativeTo (currentSlider));
}

void QmProbLFO_WaveProbSliderPanel::mouseUp (const juce::MouseEvent& e)
{
    release (e);
    currentSlider = nullptr;
}

void QmProbLFO_WaveProbSliderPanel::mouseExit (const juce::MouseEvent& e)
{
    // Ends the current gesture and clears currentSlider before the bars are reset.
    mouseUp (e);

    // The bars receive no mouse events of their own, so each is told here that the pointer is up
    // and gone.
    for (auto& s : probSliders)
    {
        const auto local = e.getEventRelativeTo (&s);
        s.mouseUp (local);
        s.mouseExit (local);
    }
}

void QmProbLFO_WaveProbSliderPanel::paint (juce::Graphics& g)
{
    g.fillAll (theme->modPanelBg);
}

void QmProbLFO_WaveProbSliderPanel::resize_guiBounds()
{
    // With unchanged bounds the cached rectangles still hold.
    if (getLocalBounds() == guiBounds)
        return;

    guiBounds = getLocalBounds();
    guiBoundsD = guiBounds.toDouble();

    const int W = getWidth(), H = getHeight();
    const int sw = (int) (0.121f * (float) W);
    const int top = (int) (0.072f * (float) H);
    const int bottom = (int) (0.78f * (float) H);
    const int labelGap = juce::jmax ((int) (0.02f * (float) H), 1);
    const int labelBottom = H - (int) (0.04f * (float) H);
    // Centres eight bars and the seven one pixel gaps between them: W = 200 gives sw = 24 and x =
    // 0, with bars at 0, 25 and so on up to 175.
    int x = (int) ((W - 8 * sw - 7) * 0.5);

    for (size_t k = 0; k < sliderRects.size(); ++k)
    {
        sliderRects[k] = { x, top, juce::jmax (0, sw), juce::jmax (0, bottom - top) };
        // With H = 110 the bars run from 7 to 85, the gap is 2, and the labels run from 87 to 106.
        const int labelTop = sliderRects[k].getBottom() + labelGap;
        labelRects[k] = { x, labelTop, juce::jmax (0, sw), juce::jmax (0, labelBottom - labelTop) };
        x += sw + 1;
    }
}

void QmProbLFO_WaveProbSliderPanel::resized()
{
    resize_guiBounds();

    for (size_t k = 0; k < probSliders.size(); ++k)
    {
        probSliders[k].setBounds (sliderRects[k]);
        waveLabels[k].setBounds (labelRects[k]);
    }
}
