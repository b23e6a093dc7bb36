/*
 * Keeps a level and a wave for each of 16 steps and moves an LED over the running one. The level
 * lives in a visible bar; the wave lives in a slider that is never shown, and showWave copies its
 * number into the bar's text suffix, from which the tree is saved. The row takes the mouse itself
 * and forwards events to the bar it picks, so one drag can cross many bars. The running step
 * arrives through a shared juce::Value and is shown later by an asynchronous update that reads the
 * newest value.
 */
#include "gui/modulation/QmStepLfo_StepPanel.h"

#include "gui/base/QmEditorHost.h"
#include "gui/base/QmParamAttach.h"
#include "gui/icons/LfoWavePath.h"
#include "gui/modulation/QmStepLfo_EditorHooks.h"
#include "gui/modulation/QmStepLfo_TreeValue.h"
#include "gui/modulation/QmStepLfo_Window.h"
#include "params/QmNumberText.h"

#include <cmath>

const juce::Identifier QmStepLfo_StepPanel::treeType ("stepwave");
const juce::String QmStepLfo_StepPanel::levelStem ("wf_step");
const juce::String QmStepLfo_StepPanel::waveStem ("wf_wave");

namespace
{
constexpr int lastWave = LfoWavePath::numStepWaves - 1;

// Steps count from 0 in the code and from 1 in the tree: step 0 is stored as "wf_step1" and
// "wf_wave1".
juce::Identifier levelName (int step) { return QmStepLfo_StepPanel::levelStem + juce::String (step + 1); }
juce::Identifier waveName (int step) { return QmStepLfo_StepPanel::waveStem + juce::String (step + 1); }
} // namespace

QmStepLfo_StepPanel::QmStepLfo_StepPanel (int unitIndex)
{
    initializeVtState();
    baseColor = theme->modUnitColour[juce::jlimit (0, 3, unitIndex)];

    // The position in this list is the wave number, which waveOfDescription relies on: "steplfo3"
    // is found at index 3. The names must be added in this order without gaps.
    for (int i = 0; i <= lastWave; ++i)
        acceptedNames.add ("steplfo" + juce::String (i));

    for (int k = 0; k < numSteps; ++k)
    {
        auto& bar = stepSliders[(size_t) k];
        addAndMakeVisible (bar);
        bar.setTextValueSuffix ("0");
        bar.setLookAndFeel (&barStyle.get());
        bar.setSliderStyle (juce::Slider::LinearVertical);
        bar.setTextBoxStyle (juce::Slider::NoTextBox, false, 80, 20);
        bar.setRange (0.0, 1.0);
        // Lets the mouse through to the row, which decides which bar gets an event.
        bar.setInterceptsMouseClicks (false, false);
        bar.index = k;

        auto& wave = waveSliders[(size_t) k];
        wave.setRange (0.0, lastWave, 1.0);
        // Covers changes made by a parameter, a drop or a tree alike.
        wave.onValueChange = [this, k] { showWave (k, waveSliders[(size_t) k].getValue()); };
    }

    led.setInterceptsMouseClicks (false, false);
    led.setLookAndFeel (&ledStyle.get());
    addAndMakeVisible (led);

    updateCompColor();
    setTooltip ("Step Wave/Amp: Sets the waveform that is triggered on that step and amplitude level of that waveform");

    // The running step may be bound before the editor is fully built; look again a second later.
    lateSourceLookup.start (1000, [this] { tryToGetDispSrcValue(); });
}

QmStepLfo_StepPanel::~QmStepLfo_StepPanel()
{
    // Stops everything that could still call into the row or move the LED before the members go.
    cancelPendingUpdate();
    animator.cancelAllAnimations (false);
    stepPosition.removeListener (this);
    led.setLookAndFeel (nullptr);

    for (auto& bar : stepSliders)
        bar.setLookAndFeel (nullptr);
}

void QmStepLfo_StepPanel::setAttachment (juce::AudioProcessorValueTreeState& apvts, const juce::String& waveIdPrefix,
                                          const juce::String& valueIdPrefix)
{
    attachments.clear();

    for (int k = 0; k < numSteps; ++k)
    {
        const juce::String n (k + 1);
        auto& bar = stepSliders[(size_t) k];
        QmParamAttach::add (attachments, apvts, waveIdPrefix + n, waveSliders[(size_t) k]);
        QmParamAttach::add (attachments, apvts, valueIdPrefix + n, bar);
        // Called directly because a slider that already holds the parameter's value reports no
        // change, and the picture would then not be refreshed.
        showWave (k, waveSliders[(size_t) k].getValue());
        bar.setComponentID (valueIdPrefix + n);
    }
}

// referTo makes stepPosition share the source's value, so later changes made there arrive in
// valueChanged.
void QmStepLfo_StepPanel::bindRunningStep (juce::Value& source)
{
    stepPosition.referTo (source);
    stepPosition.addListener (this);

    // Show the step already running, not only the next one.
    valueChanged (stepPosition);
}

// The suffix is the wave's number as text, 3.0 becoming "3". updateValueTreeState saves this text,
// so it has to follow each change of the wave slider.
void QmStepLfo_StepPanel::showWave (int step, double wave)
{
    auto& bar = stepSliders[(size_t) step];
    bar.setTextValueSuffix (juce::String ((int) wave));
    bar.repaint();
}

//==============================================================================
void QmStepLfo_StepPanel::shiftStepVal (int direction, int start, int size)
{
    // Level and wave move as one pair, so a step keeps its wave when it is shifted. The write
    // refreshes the picture itself, as equal neighbours cause no change message.
    QmStepLfo_Window (start, size).rotate (
        direction,
        [this] (int k) { return std::pair (stepSliders[(size_t) k].getValue(), waveSliders[(size_t) k].getValue()); },
        [this] (int k, std::pair<double, double> content) {
            waveSliders[(size_t) k].setValue (content.second, juce::sendNotificationSync);
            showWave (k, waveSliders[(size_t) k].getValue());
            stepSliders[(size_t) k].setValue (content.first, juce::sendNotificationSync);
        });
}

//==============================================================================
void QmStepLfo_StepPanel::initializeVtState()
{
    vtState = juce::ValueTree (treeType);

    for (int k = 0; k < numSteps; ++k)
    {
        vtState.setProperty (levelName (k), 0.0, nullptr);
        // Text, the same form in which updateValueTreeState stores the suffix.
        vtState.setProperty (waveName (k), "0", nullptr);
    }
}

void QmStepLfo_StepPanel::updateValueTreeState()
{
    if (! vtState.isValid())
        initializeVtState();

    for (int k = 0; k < numSteps; ++k)
    {
        const auto& bar = stepSliders[(size_t) k];
        // Rounded to float precision before saving: 0.1 is stored as about 0.10000000149.
        vtState.setProperty (levelName (k), (double) (float) bar.getValue(), nullptr);
        vtState.setProperty (waveName (k), bar.getTextValueSuffix(), nullptr);
    }
}

void QmStepLfo_StepPanel::setValueTreeState (juce::ValueTree tree)
{
    vtState = tree;

    // The steps keep their contents, and the next updateValueTreeState builds a fresh tree.
    if (! vtState.isValid())
        return;

    for (int k = 0; k < numSteps; ++k)
    {
        // A property missing from the tree gives level 0 or wave 0, so a partial tree still sets
        // all 16 steps.
        const auto level = QmStepLfo_TreeValue::number (vtState, levelName (k), 0.0, 0.0, 1.0);
        const auto wave = QmStepLfo_TreeValue::whole (vtState, waveName (k), 0, 0, lastWave);

        stepSliders[(size_t) k].setValue (level, juce::sendNotificationSync);
        waveSliders[(size_t) k].setValue (wave, juce::sendNotificationSync);
        // The picture shows the wave the step now holds, never text taken from the tree.
        showWave (k, waveSliders[(size_t) k].getValue());
    }
}

//==============================================================================
IndexSlider* QmStepLfo_StepPanel::sliderAt (juce::Point<int> p)
{
    // The bars are two pixels apart, so a point between them finds none and callers must expect
    // null.
    for (auto& bar : stepSliders)
        if (bar.getBounds().contains (p))
            return &bar;

    return nullptr;
}

// Returns -1 between steps or outside them; callers must check before using it as an index.
int QmStepLfo_StepPanel::stepAt (juce::Point<int> p) const
{
    for (int k = 0; k < stepRects.getNumRectangles(); ++k)
        if (stepRects.getRectangle (k).contains (p))
            return k;

    return -1;
}

void QmStepLfo_StepPanel::releaseCurrent (const juce::MouseEvent& e)
{
    // Ends the edit on the bar last picked, so that each press forwarded to a bar is closed before
    // the next begins. The pointer is left set, and each caller replaces or clears it.
    if (currentSlider != nullptr)
        currentSlider->mouseUp (e);
}

void QmStepLfo_StepPanel::mouseDown (const juce::MouseEvent& e)
{
    releaseCurrent (e);
    currentSlider = sliderAt (e.getPosition());

    if (currentSlider == nullptr || lockFlags[(size_t) currentSlider->index])
        return;

    // The bars span the row's height from its top, so the row's coordinates are theirs.
    currentSlider->mouseDown (e);
}

void QmStepLfo_StepPanel::mouseDrag (const juce::MouseEvent& e)
{
    releaseCurrent (e);

    const auto first = stepSliders.front().getBounds();
    const auto last = stepSliders.back().getBounds();
    // With the last bar ending at 400 and the bars' bottom at 60, a pointer at (500, 90) is looked
    // up at (399, 58), so a drag outside the row still finds a bar. The limited point only picks
    // the bar; the bar itself receives the original event.
    const juce::Point<int> p (juce::jlimit (first.getX(), juce::jmax (first.getX(), last.getRight() - 1), e.getPosition().x),
                              juce::jlimit (first.getY(), juce::jmax (first.getY(), last.getBottom() - 2), e.getPosition().y));

    // A point in the gap between two bars edits nothing. Locks are not consulted: a sweep sets
    // every bar it passes, one short gesture per bar.
    currentSlider = sliderAt (p);

    if (currentSlider != nullptr)
        currentSlider->mouseDown (e);
}

void QmStepLfo_StepPanel::mouseUp (const juce::MouseEvent& e)
{
    releaseCurrent (e);
    currentSlider = nullptr;
}

void QmStepLfo_StepPanel::mouseExit (const juce::MouseEvent& e)
{
    releaseCurrent (e);
    currentSlider = nullptr;

    // The bars get no mouse events of their own, so the row must tell each of them that the
    // pointer has left.
    for (auto& bar : stepSliders)
    {
        bar.mouseUp (e);
        bar.mouseExit (e);
    }
}

//==============================================================================
int QmStepLfo_StepPanel::waveOfDescription (const juce::var& description) const
{
    return acceptedNames.indexOf (description.toString());
}

bool QmStepLfo_StepPanel::isInterestedInDragSource (const SourceDetails& details)
{
    return isEnabled() && waveOfDescription (details.description) >= 0;
}

void QmStepLfo_StepPanel::itemDropped (const SourceDetails& details)
{
    const int wave = waveOfDescription (details.description);
    const int step = stepAt (details.localPosition);

    // Checked here as well as in isInterestedInDragSource, because a valid drag can still end
    // between two steps or on a locked one.
    if (wave < 0 || step < 0 || lockFlags[(size_t) step])
        return;

    // The notification updates the picture through onValueChange and lets an attached parameter
    // follow.
    waveSliders[(size_t) step].setValue (wave, juce::sendNotificationSync);
}

// With Shift held, each move counts as a drop, which paints the wave over the steps passed.
// Further moves over the same step set the same value and so change nothing.
void QmStepLfo_StepPanel::itemDragMove (const SourceDetails& details)
{
    if (! juce::ModifierKeys::getCurrentModifiers().isShiftDown())
        return;

    itemDropped (details);
}

//==============================================================================
void QmStepLfo_StepPanel::valueChanged (juce::Value&)
{
    // Drops an update that is still waiting, so none runs for a row that has been disabled
    // meanwhile.
    cancelPendingUpdate();

    // While another unit type's page is shown the change is ignored, but the row keeps
    // listening, so the LED follows again as soon as this page is shown.
    if (isEnabled())
        triggerAsyncUpdate();
}

void QmStepLfo_StepPanel::enablementChanged()
{
    // Catches up with a step that changed while the row was disabled.
    if (isEnabled())
        triggerAsyncUpdate();
}

void QmStepLfo_StepPanel::tryToGetDispSrcValue()
{
    // Adding the listener again after bindRunningStep does no harm, since JUCE keeps a listener
    // only once in its list.
    if (QmEditorHost::find (*this) != nullptr && QmStepLfo_EditorHooks::find (*this) != nullptr)
        stepPosition.addListener (this);
}

void QmStepLfo_StepPanel::handleAsyncUpdate()
{
    double position = 0.0;

    if (! QmNumberText::parseFinite (stepPosition.getValue().toString(), position))
        position = 0.0;

    // Limited before the cast, because converting a double outside int's range is undefined. The
    // fraction is cut toward zero: 3.9 gives 3 and -0.5 gives 0.
    const int v = (int) std::trunc (juce::jlimit (-1.0e6, 1.0e6, position));

    // At -1 the LED stays where it is. Other values outside the steps are limited below: 20 goes
    // to step 15 and -5 to step 0.
    if (v == -1 || v == ledStep)
        return;

    ledStep = juce::jlimit (0, numSteps - 1, v);
    // Finishes any earlier move first. The new one has a duration of 0, so the LED jumps to its
    // step instead of sliding there.
    animator.cancelAllAnimations (true);
    animator.fadeOut (&led, 10);
    animator.animateComponent (&led, stepRects.getRectangle (ledStep), 1.0f, 0, false, 0.0, 0.0);
}

//==============================================================================
void QmStepLfo_StepPanel::updateCompColor()
{
    const auto dark = theme->modPanelBg;

    for (auto& bar : stepSliders)
    {
        bar.setColour (juce::Slider::backgroundColourId, dark);
        bar.setColour (juce::Slider::thumbColourId, baseColor.brighter (0.9f));
        bar.setColour (juce::Slider::trackColourId, baseColor.brighter (0.3f).withAlpha (0.9f));
        // Fully transparent, so no outline shows.
        bar.setColour (juce::Slider::rotarySliderOutlineColourId, baseColor.withAlpha (0.0f));
    }

    led.setColour (juce::Label::backgroundColourId, baseColor.brighter (0.6f).withAlpha (0.2f));
    led.setColour (juce::Label::textColourId, baseColor.darker (0.1f));
}

void QmStepLfo_StepPanel::paint (juce::Graphics& g)
{
    g.fillAll (theme->modPanelBg);
}

void QmStepLfo_StepPanel::resize_guiBounds()
{
    if (! storeLocalBounds())
        return;

    const auto bounds = guiBounds;

    // 16 adjacent steps centred in the row, each bar inset by 1 on both sides.
    const int stepWidth = (int) (bounds.getWidth() * 0.062);
    // For a width of 800, a step is 49 wide (from 49.6), the 16 steps take 784 and left is 8. The
    // first bar then starts at 9 and is 47 wide.
    const int left = bounds.getX() + (int) ((bounds.getWidth() - numSteps * stepWidth) * 0.5);

    stepRects.clear();

    // Merging could join or reorder rectangles, but rectangle k must stay step k: the bars, stepAt
    // and the LED all index this list.
    for (int k = 0; k < numSteps; ++k)
        stepRects.addWithoutMerging ({ left + k * stepWidth + 1, bounds.getY(), juce::jmax (0, stepWidth - 2),
                                      bounds.getHeight() });
}

void QmStepLfo_StepPanel::resized()
{
    resize_guiBounds();

    for (int k = 0; k < numSteps; ++k)
        stepSliders[(size_t) k].setBounds (stepRects.getRectangle (k));

    // The LED stays on its step; it moves when the running step changes.
    animator.cancelAnimation (&led, false);
    // Comes after the cancel, as a running animation would carry the LED back to a place from the
    // old layout.
    led.setBounds (stepRects.getRectangle (ledStep));
}
