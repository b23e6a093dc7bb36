/*
 * Keeps a row of radio buttons and a slider in step, with curWaveIndex as the shared record of the
 * shown wave. A click goes through buttonClicked, which writes the slider. A slider change comes
 * back through sliderValueChanged and, later, handleAsyncUpdate, which switches the button. Both
 * paths stop when the index already equals curWaveIndex, and this ends the loop between them.
 * Either path also tells the enclosing step editor.
 */
#include "dormant/gui/widgets/QmStepLfo_WaveSelectPanel.h"

#include "dormant/gui/widgets/QmStepLfo_WaveIndexTarget.h"
#include "gui/base/QmParamAttach.h"

#include <cmath>

namespace
{
// The slider's value as a wave index; NaN counts as 0.
int indexOf (const juce::Slider& s)
{
    const auto v = s.getValue();
    // Fractions are dropped, so 3.7 gives 3.
    return std::isfinite (v) ? (int) v : 0;
}
} // namespace

const juce::StringArray& QmStepLfo_WaveSelectPanel::waveNames()
{
    static const juce::StringArray names { "Sin",    "SinRev", "Tri",    "TriRev", "Up",     "Down",     "UpC1",
                                           "DownC1", "UpC2",   "DownC2", "RectUp", "RectDown", "Bias", "Lock" };
    return names;
}

QmStepLfo_WaveSelectPanel::QmStepLfo_WaveSelectPanel (int unitIndex)
{
    baseColor = theme->modUnitColour[juce::jlimit (0, 3, unitIndex)];
    const auto panel = theme->modPanelBg;

    for (int k = 0; k < numWaves; ++k)
    {
        auto& b = waveButtons[(size_t) k];
        addAndMakeVisible (b);
        b.setRadioGroupId (1000, juce::sendNotification);
        b.setLookAndFeel (&buttonStyle.get());
        b.setClickingTogglesState (true);
        b.setTooltip ("Waveform: You can change the steps waveform with drag and drop waveform component");
        setButtonColours (b, panel, baseColor, baseColor.darker (0.2f).withAlpha (0.7f), panel);
        b.setButtonText (waveNames()[k]);
        b.addListener (this);
        b.setConnectedEdges (k == 0              ? juce::Button::ConnectedOnRight
                             : k == numWaves - 1 ? juce::Button::ConnectedOnLeft
                                                 : juce::Button::ConnectedOnLeft | juce::Button::ConnectedOnRight);
    }

    waveSlider.setName ("waveselect");
    waveSlider.addListener (this);
    waveSlider.setSliderStyle (juce::Slider::LinearHorizontal);
    waveSlider.setTextBoxStyle (juce::Slider::NoTextBox, true, 20, 20);
    waveSlider.setRange (0.0, numWaves - 1);
}

QmStepLfo_WaveSelectPanel::~QmStepLfo_WaveSelectPanel()
{
    cancelPendingUpdate();
    waveAttachments.clear();
    for (auto& b : waveButtons)
        b.setLookAndFeel (nullptr);
}

void QmStepLfo_WaveSelectPanel::setAttachment (juce::AudioProcessorValueTreeState& apvts, juce::String paramId)
{
    QmParamAttach::add (waveAttachments, apvts, paramId, waveSlider);

    // Read after the binding above, so a bound slider already holds the parameter's value; 15
    // would be limited to 13, "Lock".
    const int v = juce::jlimit (0, numWaves - 1, indexOf (waveSlider));
    // Set before the toggle, so the buttonClicked it causes returns early and does not write the
    // slider.
    curWaveIndex = v;
    waveButtons[(size_t) v].setToggleState (true, juce::sendNotification);

    for (auto& b : waveButtons)
        b.setComponentID (paramId);

    tellActiveWaveindexToStepSlider();
}

void QmStepLfo_WaveSelectPanel::tellActiveWaveindexToStepSlider()
{
    if (auto* target = findParentComponentOfClass<QmStepLfo_WaveIndexTarget>())
        target->setActiveWaveIndex (indexOf (waveSlider));
}

void QmStepLfo_WaveSelectPanel::setWaveSelectLock()
{
    auto& lock = waveButtons[(size_t) (numWaves - 1)];
    // Setting a toggle state that is already set sends nothing, so the button goes off first;
    // buttonClicked ignores that step and handles the second.
    lock.setToggleState (false, juce::sendNotification);
    lock.setToggleState (true, juce::sendNotification);
}

void QmStepLfo_WaveSelectPanel::buttonClicked (juce::Button* button)
{
    // The radio group also reports the button it switches off; only the one now on counts.
    if (button == nullptr || ! button->getToggleState())
        return;

    // The button text is the key, so the names must stay distinct.
    const int i = waveNames().indexOf (button->getButtonText());
    if (i < 0 || i == curWaveIndex)
        return;

    curWaveIndex = i;
    waveSlider.setValue (i, juce::sendNotificationSync);
    tellActiveWaveindexToStepSlider();
}

void QmStepLfo_WaveSelectPanel::sliderValueChanged (juce::Slider*)
{
    // Several changes before the message is handled end in one update, which reads the slider's
    // value at that time.
    cancelPendingUpdate();
    triggerAsyncUpdate();
}

void QmStepLfo_WaveSelectPanel::handleAsyncUpdate()
{
    // A parameter past the last wave would name a button that does not exist.
    const int shown = juce::jmin (indexOf (waveSlider), numWaves - 1);
    if (shown < 0 || shown == curWaveIndex)
        return;

    // Stored first, so the toggle's buttonClicked returns early. A slider value of 15 thus shows
    // button 13 without 13 being written back, and the step editor has to be told below.
    curWaveIndex = shown;
    waveButtons[(size_t) shown].setToggleState (true, juce::sendNotification);

    if (auto* target = findParentComponentOfClass<QmStepLfo_WaveIndexTarget>())
        target->setActiveWaveIndex (shown);
}

void QmStepLfo_WaveSelectPanel::paint (juce::Graphics& g)
{
    g.fillAll (theme->modPanelBg);
}

void QmStepLfo_WaveSelectPanel::resize_guiBounds()
{
    storeLocalBounds();
    const auto r = guiBounds;
    // The factor is 1/14, rounded down to whole pixels: a width of 500 gives buttons of 35, 490 in
    // all, and the row starts 5 pixels in.
    const int b = juce::jmax (0, (int) ((float) r.getWidth() * 0.071428575f));
    const int x0 = r.getX() + (int) (0.5 * (r.getWidth() - numWaves * b));

    for (int k = 0; k < numWaves; ++k)
        buttonAreas[(size_t) k] = { x0 + k * b, r.getY(), b, r.getHeight() };
}

void QmStepLfo_WaveSelectPanel::resized()
{
    resize_guiBounds();
    for (int k = 0; k < numWaves; ++k)
        waveButtons[(size_t) k].setBounds (buttonAreas[(size_t) k]);
}
