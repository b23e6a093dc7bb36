/*
 * Joins the rows of the step editor and carries out the actions that reach across them. Rows
 * report through the hook methods, and the panel answers by reading the lock row and the strip
 * afresh and then changing the other rows' controls. New values are set on the controls with
 * notification, so whatever is bound to them hears of the change. Colour changes are put off to an
 * async update and dimming to a short timer, so bursts of calls end in one pass.
 */
#include "gui/modulation/QmMod_StepLfoPanel.h"

#include "gui/base/QmEditorHost.h"
#include "gui/modulation/QmStepLfo_Window.h"
#include "modulation/StepLfoData.h"

#include <cmath>

// data is kept by reference and its running step is bound to the bars, so it must outlive the
// panel.
QmMod_StepLfoPanel::QmMod_StepLfoPanel (StepLfoData<float>& d, int unit)
    : QmStepLfo_PresetMenuHandler (*this), waveSelect (unit), unitIndex (juce::jlimit (0, 3, unit)), data (d)
{
    presets.setOwner (*this);
    baseColor = theme->modUnitColour[unitIndex];
    stepPanel.bindRunningStep (data.curStepValue);

    for (auto* c : std::initializer_list<juce::Component*> { &waveSelect, &stepPanel, &lockRow, &rateRow, &onOffRow, &strip })
        addAndMakeVisible (c);

    for (auto* p : std::initializer_list<QmPelorin2_GuiBase*> { &waveSelect, &stepPanel, &lockRow, &rateRow, &onOffRow, &strip })
        p->setBaseColor (baseColor);

    triggerAsyncUpdate();
}

QmMod_StepLfoPanel::~QmMod_StepLfoPanel()
{
    // Neither the async update nor the timer may call back into a panel whose rows are being
    // destroyed.
    cancelPendingUpdate();
    stopTimer (dimTimer);
}

void QmMod_StepLfoPanel::setAttachments (juce::AudioProcessorValueTreeState& apvts, int unit)
{
    // unit counts from 0, so unit 0 binds "mod1_slfo_wave" and the rest. The rows are bound before
    // the three refresh calls at the end, because those read the rows.
    const auto mod = "mod" + juce::String (unit + 1);
    waveSelect.setAttachment (apvts, mod + "_slfo_wave");
    stepPanel.setAttachment (apvts, mod + "_slfo_w", mod + "_slfo_vl");
    lockRow.setAttachment (apvts, mod + "_slfo_lk");
    rateRow.setAttachment (apvts, mod + "_slfo_m1_r", mod + "_slfo_m2_r");
    onOffRow.setAttachment (apvts, mod + "_slfo_on");
    strip.setAttachment (apvts, mod + "_slfo_start", mod + "_slfo_size", mod + "_slfo_spd", mod + "_slfo_stepratemode",
                         mod + "_slfo_swg");

    // The stored locks, rate mode and window apply at once, not only after the next change.
    stepLockChanged();
    stepRateModeChanged();
    dimOutsideWindow();
}

void QmMod_StepLfoPanel::stepLockChanged()
{
    lockRow.getStepLockList (lockCopy);
    stepPanel.setStepLocks (lockCopy);
}

void QmMod_StepLfoPanel::stepRateModeChanged()
{
    rateRow.setActiveRateMode (strip.isRateMode2() ? 1 : 0);
}

void QmMod_StepLfoPanel::trigRdnRst (int row, bool randomise, float amount)
{
    random.setSeedRandomly();

    // size counts the steps after the first, so the loops run up to and including it: start 14
    // with size 3 covers 14, 15, 0 and 1, size 0 covers one step and size 15 all sixteen.
    const auto [start, size] = strip.getStartAndSize();
    std::array<bool, numSteps> locks {};
    lockRow.getStepLockList (locks);

    for (int k = 0; k <= size; ++k)
    {
        const int s = (start + k) % numSteps;

        if (locks[(size_t) s])
            continue;

        // The draw starts from the step's level whichever row is asked for; clearing ignores it,
        // and the on/off row flips its own coin.
        const float v = randomizer.getRndValue (data.stepLevel[(size_t) s].load(), amount, 0.0f, 1.0f);

        switch (row)
        {
            case 0:
                stepPanel.getStepSlider (s).setValue (randomise ? v : 0.0, juce::sendNotificationSync);
                break;

            // Waves are whole numbers from 0 to 12: v 0.5 gives 6, and v 1.0 gives 12 because
            // 12.99 is rounded down. Clearing selects 12. The level bar's own value does not
            // change, so it is repainted by hand.
            case 1:
                stepPanel.getWaveSlider (s).setValue (randomise ? std::floor (v * 12.99f) : 12.0, juce::sendNotificationSync);
                stepPanel.getStepSlider (s).repaint();
                break;

            // Clearing this row switches the steps on, not off.
            case 2:
                onOffRow.getCell (s).setToggleState (randomise ? random.nextBool() : true, juce::sendNotification);
                break;

            // Knob and menu are both set, whichever rate mode is active. Menu IDs start at 1: v 0
            // gives 1, v 0.5 gives 13 and v 1.0 gives 26.
            case 3:
                rateRow.getKnob (s).setValue (randomise ? v : 0.5, juce::sendNotificationSync);
                rateRow.getMenu (s).setSelectedId (randomise ? juce::jlimit (1, 26, (int) (v * 25.0f + 1.0f)) : 1,
                                                   juce::sendNotificationSync);
                break;

            default:
                return;
        }
    }
}

void QmMod_StepLfoPanel::rotStepVals (int direction)
{
    // The four rows get the same direction and window so that a step's settings travel together,
    // its lock included.
    const auto [start, size] = strip.getStartAndSize();
    stepPanel.shiftStepVal (direction, start, size);
    onOffRow.shiftStepVal (direction, start, size);
    rateRow.shiftStepVal (direction, start, size);
    lockRow.shiftStepVal (direction, start, size);
}

void QmMod_StepLfoPanel::openPopupMenu()
{
    if (QmEditorHost::find (*this) == nullptr)
        return;

    presets.showMenu (getMyPresetMenu(), *this, (int) (0.12 * getWidth()), (int) (0.09 * getHeight()));
}

void QmMod_StepLfoPanel::seqStrtSizeChanged (int, int)
{
    // Starting a running timer again resets its countdown, so dragging the start or size dims
    // once, 60 ms after the last change. The arguments are not needed, as dimOutsideWindow asks
    // the strip itself.
    startTimer (dimTimer, dimDelayMs);
}

void QmMod_StepLfoPanel::timerCallback (int timerId)
{
    if (timerId != dimTimer)
        return;

    // JUCE timers repeat until stopped; this makes the delay fire once.
    stopTimer (dimTimer);
    dimOutsideWindow();
}

void QmMod_StepLfoPanel::dimOutsideWindow()
{
    const auto [start, size] = strip.getStartAndSize();
    std::array<bool, numSteps> inWindow {};

    for (int k = 0; k <= size; ++k)
        inWindow[(size_t) ((start + k) % numSteps)] = true;

    // Steps outside the window have their level bar faded and disabled, while their lock, rate and
    // on/off controls are just faded and keep their enabled state.
    for (int s = 0; s < numSteps; ++s)
    {
        const bool in = inWindow[(size_t) s];
        auto& bar = stepPanel.getStepSlider (s);
        bar.setAlpha (in ? 1.0f : 0.2f);
        bar.setEnabled (in);

        for (juce::Component* c : std::initializer_list<juce::Component*> { &lockRow.getCell (s), &rateRow.getMenu (s),
                                                                           &rateRow.getKnob (s), &onOffRow.getCell (s) })
            c->setAlpha (in ? 1.0f : 0.25f);
    }
}

void QmMod_StepLfoPanel::calloutBoxButtonIsClicked (int buttonId)
{
    presets.answerOverwrite (buttonId);
}

void QmMod_StepLfoPanel::updateCompColor()
{
    // Several calls before the message loop runs merge into one handleAsyncUpdate, which uses
    // baseColor as it is by then.
    triggerAsyncUpdate();
}

void QmMod_StepLfoPanel::handleAsyncUpdate()
{
    for (auto* p : std::initializer_list<QmPelorin2_GuiBase*> { &stepPanel, &waveSelect, &lockRow, &onOffRow, &rateRow, &strip })
        p->setBaseColor (baseColor);
}

void QmMod_StepLfoPanel::paint (juce::Graphics& g)
{
    g.fillAll (theme->modPanelBg);
}

void QmMod_StepLfoPanel::resize_guiBounds()
{
    if (! storeLocalBounds())
        return;

    const int x = 0, y = 0, W = getWidth(), H = getHeight();
    const auto part = [] (double f, int length) { return (int) (f * length); };

    layout.waves = { x + part (0.0035, W), part (0.05, H), W - 2 * part (0.0035, W), part (0.09, H) };

    const int rowX = x + part (0.002, W), rowWidth = W - 2 * part (0.002, W);
    // The steps start below the wave selector but not lower than 58 percent of the height, where
    // they end. At 600 by 410 they run from 72 to 237; gap is held at 5 and the lock row takes 242
    // to 266.
    const int stepTop = juce::jmin (part (0.58, H), part (0.05, H) + part (0.09, H) + juce::jmax (1, part (0.04, H)));
    layout.steps = { rowX, stepTop, rowWidth, juce::jmax (0, part (0.58, H) - stepTop) };

    const int gap = juce::jlimit (1, 5, part (0.052, layout.steps.getHeight()));
    layout.locks = { rowX, layout.steps.getBottom() + gap, rowWidth, part (0.15, layout.steps.getHeight()) };

    const int bandTop = y + H - part (0.141, H), bandBottom = part (0.99, H);
    const int spaceTop = layout.locks.getBottom() + gap;
    // The on/off and rate rows share what remains between the locks and the strip. In the example
    // space is 71: on/off gets 24 from 271, and the rates get 42 from 300, ending 11 above bandTop
    // at 353. Without space both heights are 0.
    const int space = bandTop - juce::jmax (1, part (0.027, H)) - spaceTop;
    const int onOffHeight = space > 0 ? part (0.35, space) : 0;
    layout.onOff = { rowX, spaceTop, rowWidth, onOffHeight };
    layout.rates = { rowX, layout.onOff.getBottom() + gap, rowWidth, space > 0 ? juce::jmax (0, space - onOffHeight - gap) : 0 };

    const int stripLeft = x + part (0.004, W), stripTop = bandTop + juce::jmax (1, part (0.012, H));
    layout.strip = { stripLeft, stripTop, juce::jmax (0, part (0.992, W) - stripLeft), juce::jmax (0, bandBottom - stripTop) };
}

void QmMod_StepLfoPanel::resized()
{
    resize_guiBounds();
    waveSelect.setBounds (layout.waves);
    stepPanel.setBounds (layout.steps);
    lockRow.setBounds (layout.locks);
    onOffRow.setBounds (layout.onOff);
    rateRow.setBounds (layout.rates);
    strip.setBounds (layout.strip);
}
