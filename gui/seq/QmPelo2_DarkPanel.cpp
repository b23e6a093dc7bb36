/*
 * Runs 16 step units in two rows as one editor. Two sliders that are never put on screen hold the
 * knob range and wheel snap, and a change to either is passed on to all units. The playing step
 * arrives through a shared value, and lastShownStep remembers which unit is lit, so a normal step
 * change touches two units only.
 */
#include "gui/seq/QmPelo2_DarkPanel.h"

#include "plugin/PluginProcessor.h"
#include "gui/base/QmPanelVisibility.h"
#include "gui/base/QmParamAttach.h"
#include "gui/widgets/QmMidiLearnMenu.h"

#include <cmath>

QmPelo2_DarkPanel::QmPelo2_DarkPanel (const juce::Value& currentStep)
{
    addAndMakeVisible (frameDrawing);
    frameDrawing.toBack();
    frameDrawing.setInterceptsMouseClicks (false, false);
    addAndMakeVisible (upperRow);
    addAndMakeVisible (bottomRow);

    for (int j = 0; j < numSteps; ++j)
    {
        getUnit (j).stepIndex = j;
        getUnit (j).getStepNumber().setText (juce::String (j + 1), juce::dontSendNotification);
    }

    knobRange.setRange (0.0, 4.0, 1.0);
    snapSetting.setRange (0.0, 1.0, 1.0);
    knobRange.onValueChange = [this] { knobSettingsChanged(); };
    snapSetting.onValueChange = [this] { setMwSnapState (snapSetting.getValue() >= 0.5); };

    stepValue.referTo (currentStep);
    stepValue.addListener (this);
}

QmPelo2_DarkPanel::~QmPelo2_DarkPanel()
{
    stepValue.removeListener (this);
    rangeAttachment.reset();
    snapAttachment.reset();
}

void QmPelo2_DarkPanel::setAttachments (juce::AudioProcessorValueTreeState& state)
{
    upperRow.getRndPanel().setAttachments (state);

    for (int j = 0; j < 8; ++j)
        upperRow.getUnit (j).setAttachments (state, j);

    bottomRow.getRndPanel().setAttachments (state);

    // The lower row counts its units from 0, while their parameters continue at step index 8.
    for (int j = 0; j < 8; ++j)
        bottomRow.getUnit (j).setAttachments (state, 8 + j);

    rangeAttachment = QmParamAttach::make<juce::AudioProcessorValueTreeState::SliderAttachment> (state, "darkseq_knobrng", knobRange);
    snapAttachment = QmParamAttach::make<juce::AudioProcessorValueTreeState::SliderAttachment> (state, "darkseq_mwsnap", snapSetting);
    // A slider reports only changes, so a stored value equal to its starting value triggers no
    // callback; both settings are therefore read and applied here.
    snapOn = snapSetting.getValue() >= 0.5;
    knobSettingsChanged();
}

int QmPelo2_DarkPanel::getKnobRange() const
{
    const double r = knobRange.getValue();
    // Converting NaN or infinity to int is undefined, hence the test first; fractions are cut, so
    // 3.9 gives 3.
    return std::isfinite (r) ? juce::jlimit (0, 4, (int) r) : 0;
}

void QmPelo2_DarkPanel::knobSettingsChanged()
{
    scaleIsUpdated();
    // The snap state is unchanged, but the wheel step depends on the range and has to be set
    // again.
    setMwSnapState (snapOn);
}

void QmPelo2_DarkPanel::scaleIsUpdated()
{
    for (int j = 0; j < numSteps; ++j)
        getUnit (j).scaleIsUpdated();
}

void QmPelo2_DarkPanel::setMwSnapState (bool snap)
{
    snapOn = snap;
    const int range = getKnobRange();

    for (int j = 0; j < numSteps; ++j)
        getUnit (j).setWheelSnap (snap, range);
}

void QmPelo2_DarkPanel::trigRndRst (int group, int reset, bool upper)
{
    // Without a processor to be found from this component the request is dropped.
    if (auto* processor = QmMidiLearnMenu::findProcessor (*this))
        processor->seqModeRndRst (1, group, reset, upper);
}

void QmPelo2_DarkPanel::valueChanged (juce::Value&)
{
    showCurrentStep();
}

void QmPelo2_DarkPanel::visibilityChanged()
{
    // A step that changed or stopped while another mode showed must not stay lit.
    showCurrentStep();
}

void QmPelo2_DarkPanel::showCurrentStep()
{
    // lastShownStep stays as it is while hidden, so it still names the unit that is really lit
    // when the editor returns.
    if (! QmPanelVisibility::isShownInItsWindow (*this))
        return;

    const juce::var v = stepValue.getValue();
    const int step = v.toString().getIntValue();

    if (step < 0)
    {
        // Lights are cleared once; further negative values find -1 and touch no unit.
        if (lastShownStep != -1)
            for (int j = 0; j < numSteps; ++j)
                getUnit (j).setLedState (false);

        lastShownStep = -1;
        return;
    }

    const int c = juce::jmin (step, numSteps - 1);

    // This return also protects the lines below, which would otherwise switch the same unit on and
    // then off again.
    if (c == lastShownStep)
        return;

    getUnit (c).setLedState (true);

    if (lastShownStep >= 0)
        getUnit (lastShownStep).setLedState (false);

    lastShownStep = c;
}

void QmPelo2_DarkPanel::colorMapping()
{
    baseColor = theme->stepBg[colorIndex];

    for (auto* row : { &upperRow, &bottomRow })
    {
        row->colorIndex = colorIndex;
        row->colorMapping();
    }

    frameDrawing.setFill (theme->darkRowFill[colorIndex]);

    // The units' lights went off with their colours; the playing step lights again.
    if (lastShownStep >= 0)
        getUnit (lastShownStep).setLedState (true);

    repaint();
}

void QmPelo2_DarkPanel::paint (juce::Graphics& g)
{
    g.fillAll (baseColor);
}

void QmPelo2_DarkPanel::resized()
{
    const int w = getWidth(), h = getHeight();
    // At 900 by 410, half is 205, m is 4 and e is 5, so the boxes start at y 5 and 210 and measure
    // 892 by 195.
    const int half = h / 2;
    const int m = juce::jmax (1, (int) (0.005 * w));
    const int e = juce::jmax (1, (int) (0.025 * half));

    juce::Path outlines;
    DarkSeq_UpperBottomPanel* rows[] { &upperRow, &bottomRow };

    for (int k = 0; k < 2; ++k)
    {
        const juce::Rectangle<float> box ((float) m, (float) (k * half + e), (float) juce::jmax (0, w - 2 * m),
                                          (float) juce::jmax (0, half - 2 * e));
        outlines.addRoundedRectangle (box, 2.0f);
        // The 2 pixel margin keeps the row off the outline, whose 1.5 pixel stroke reaches 0.75
        // inwards.
        rows[k]->setBounds (box.reduced (2.0f).toNearestInt());
    }

    framePath.clear();
    // The stroke is turned into a shape of its own, so the fill set in colorMapping colours the
    // outlines and not the boxes' insides.
    juce::PathStrokeType (1.5f).createStrokedPath (framePath, outlines);
    frameDrawing.setPath (framePath);
}
