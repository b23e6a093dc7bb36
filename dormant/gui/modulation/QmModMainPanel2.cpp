/*
 * Keeps four unit editors, their selectors and a hidden slider on the same unit, and draws the
 * units' levels as meters. Changes of the slider and choices reported from inside an editor both
 * end in modSelButtonClicked, which brings slider, selectors, editors and tab into line.
 * Separately, a timer reads the levels and rebuilds the meter bars, using the rectangle that
 * resized stores in meterArea.
 */
#include "dormant/gui/modulation/QmModMainPanel2.h"

#include "gui/base/QmParamAttach.h"

#include <cmath>

QmModMainPanel2::QmModMainPanel2 (const EditorFactory& makeEditor, const ModSigState& unitLevels) : levels (unitLevels)
{
    const auto panel = theme->panelBg[colorIndex];

    tabs.setOutline (0);
    tabs.setTabBarDepth (0);
    addAndMakeVisible (tabs);

    unitSlider.setRange (0.0, numUnits - 1, 1.0);
    unitSlider.onValueChange = [this] { modSelButtonClicked ((int) unitSlider.getValue()); };

    for (int i = 0; i < numUnits; ++i)
    {
        // A missing editor is stored as null so that index i still means unit i in editors and
        // tabs.
        auto* editor = editors.add (makeEditor != nullptr ? makeEditor (i).release() : nullptr);
        // The panel deletes the editors itself, before the tab control goes.
        tabs.addTab (juce::String (i + 1), juce::Colour (0xff202020), editor, false);

        selectors[(size_t) i] = std::make_unique<QmModUnitSelPanel> ("Mod" + juce::String (i + 1), i);
        addAndMakeVisible (*selectors[(size_t) i]);

        auto& meter = meters[(size_t) i];
        meter.barColour = theme->modUnitColour[i].brighter (0.6f);
        meter.backgroundColour = panel;
        meter.barPath.setFill (meter.barColour.brighter (0.2f).withAlpha (0.7f));
        addAndMakeVisible (meter);
    }

    startTimer (0, meterInterval);
}

QmModMainPanel2::~QmModMainPanel2()
{
    // The timer stops first, so no meter update can run while the panel is being taken apart.
    stopTimer (0);
    unitAttachment.reset();
    editors.clear();
    tabs.clearTabs();
}

void QmModMainPanel2::setAttachments (juce::AudioProcessorValueTreeState& apvts)
{
    for (auto* editor : editors)
        if (editor != nullptr)
            editor->setAttachments (apvts);

    // "modunit_sel" is not among the parameters the processor makes; without it the panel
    // keeps the choice in the slider alone.
    unitAttachment.reset();
    unitAttachment = QmParamAttach::make<juce::AudioProcessorValueTreeState::SliderAttachment> (apvts, "modunit_sel",
                                                                                               unitSlider);
    unitSlider.onValueChange = [this] { modSelButtonClicked ((int) unitSlider.getValue()); };

    // The direct call is needed because a stored unit equal to the slider's value sends no change,
    // and tab, selector and editors would then not be updated.
    const int unit = getSelectedUnit();
    modSelButtonClicked (unit);
    selectors[(size_t) unit]->setButtonStateWithoutNotif (true);
}

int QmModMainPanel2::getSelectedUnit() const
{
    // The finite test comes before the cast, since converting NaN to int is undefined. A value of
    // 2.9 gives unit 2, and 7 gives unit 3.
    const auto v = unitSlider.getValue();
    return std::isfinite (v) ? juce::jlimit (0, numUnits - 1, (int) v) : 0;
}

void QmModMainPanel2::modSelButtonClicked (int unitIndex)
{
    // A new unit runs the update twice: going from 0 to 2, setValue calls the slider's handler,
    // which enters here again with 2, finds the value unchanged and finishes; the outer call then
    // repeats the same settings harmlessly.
    const int i = juce::jlimit (0, numUnits - 1, unitIndex);
    // An unchanged value notifies nobody, so this does not come back here.
    unitSlider.setValue (i, juce::sendNotificationSync);

    for (int j = 0; j < numUnits; ++j)
    {
        // The selector buttons sit in separate parent panels, where a JUCE radio group would not
        // reach across, so the others are switched off by hand.
        if (j != i)
            selectors[(size_t) j]->setButtonStateWithoutNotif (false);
        if (auto* editor = editors[j])
            editor->showUnit (i);
    }

    selectors[(size_t) i]->setButtonStateWithoutNotif (true);
    tabs.setCurrentTabIndex (i, true);
    repaint();
}

void QmModMainPanel2::presetChanged()
{
    for (auto* editor : editors)
        if (editor != nullptr)
            editor->presetChanged();
}

void QmModMainPanel2::initButtonClicked()
{
    for (auto* editor : editors)
        if (editor != nullptr)
            editor->initButtonClicked();
}

void QmModMainPanel2::initAllParamVal()
{
    for (auto* editor : editors)
        if (editor != nullptr)
            editor->clearEnvelopePoints();
}

void QmModMainPanel2::updateTabDisp()
{
    tabs.setCurrentTabIndex (0, true);
    repaint();
}

void QmModMainPanel2::timerCallback (int timerId)
{
    if (timerId == 0)
        createModSigPath();
}

void QmModMainPanel2::createModSigPath()
{
    // Until resized has run this rectangle is empty and the bars come out as empty paths.
    const auto area = meterArea;
    for (int k = 0; k < numUnits; ++k)
    {
        const auto level = levels.getLevel (k);
        // Full level puts the top at the upper edge: with a height of 80, level 0.25 gives top 60
        // and a bar 20 high. A non-finite level counts as 0; jlimit alone would let NaN through.
        const auto top = area.getY() + (1.0f - juce::jlimit (0.0f, 1.0f, std::isfinite (level) ? level : 0.0f)) * area.getHeight();
        const auto height = juce::jmax (0.0f, area.getBottom() - top);

        juce::Path bar;
        if (height > 0.0f && area.getWidth() > 0.0f)
            bar.addRectangle (area.getX(), top, area.getWidth(), height);
        // The swap hands over the new bar without copying it; the old one is freed with the local
        // path.
        meterPaths[(size_t) k].swapWithPath (bar);

        // The meters placed beside the selectors show the same levels.
        meters[(size_t) k].setCurVal (level);
    }
}

void QmModMainPanel2::paint (juce::Graphics& g)
{
    g.fillAll (theme->modUnitColour[0]);
    g.setColour (theme->modUnitColour[0]);
    g.fillPath (separator);
}

void QmModMainPanel2::resized()
{
    const auto r = getLocalBounds();
    const int x = r.getX(), y = r.getY(), w = r.getWidth(), h = r.getHeight();

    const int strip = juce::jmin ((int) (0.11348 * w), w);
    tabs.setBounds (x, y, w - strip, h);

    separator.clear();
    separator.addRectangle ((float) tabs.getRight(), (float) y, 1.0f, (float) h);

    const int q = juce::jmax (0, (int) (0.2 * h));
    const int gap = (int) (0.13 * q);
    const int e = juce::jmax (0, (int) (0.019 * w));
    const int right = x + w - (int) (0.65 * e);
    const int left = x + (w - strip) + (int) (1.5 * e);
    const int span = juce::jmax (0, right - left);
    const int width = span - (int) (0.04 * span);
    // In a panel too narrow for the margins left can pass right; span is then 0 and the selectors
    // start at right. For w = 1030, left is 942, right 1018 and width 73.
    const int selectorX = juce::jmin (left, right);
    const int firstTop = (int) ((h - 4 * q - 3 * gap) * 0.5);

    for (int k = 0; k < numUnits; ++k)
    {
        const juce::Rectangle<int> selector (selectorX, firstTop + k * (q + gap), width, q);
        const int meterWidth = juce::jmax (0, (int) (0.165 * selector.getWidth()));
        const juce::Rectangle<int> meter (selector.getX() - 2 - meterWidth, selector.getY(), meterWidth, q);

        // Placed where the panel works them out, so the selectors and meters can be seen.
        selectors[(size_t) k]->setBounds (selector);
        meters[(size_t) k].setBounds (meter);
        // The four meters have equal size, so the first one's serves for all the bars. Its origin
        // is set to 0, 0 because the paths are built in a meter's own coordinates.
        if (k == 0)
            meterArea = juce::Rectangle<int> (0, 0, meter.getWidth(), meter.getHeight()).toFloat();
    }
}
