/*
 * Presents the step waves as a radio group of buttons backed by a hidden slider, which stands
 * between the buttons and the parameter. A click travels from buttonClicked() through the
 * attachments to the slider and the parameter. A change from the parameter side returns through
 * sliderValueChanged() to highlight(), which lights the button silently. setAttachment() has to
 * run before a click can reach a parameter.
 */
#include "gui/modulation/QmStepLfo_WaveSelectPanel2.h"

#include "gui/icons/LfoWavePath.h"
#include "gui/base/QmParamAttach.h"

QmStepLfo_WaveSelectPanel2::QmStepLfo_WaveSelectPanel2 (int unitIndex)
{
    baseColor = theme->modUnitColour[juce::jlimit (0, 3, unitIndex)];
    const auto dark = theme->modPanelBg;
    const auto& names = LfoWavePath::stepWaveNames();

    for (int i = 0; i < numWaves; ++i)
    {
        auto& b = buttons[(size_t) i];
        addAndMakeVisible (b);
        b.setRadioGroupId (1000, juce::sendNotification);
        b.setLookAndFeel (&buttonStyle.get());
        b.setClickingTogglesState (true);
        b.setTooltip ("Waveform: You can change the steps waveform with drag and drop waveform component");
        setButtonColours (b, dark, baseColor, baseColor.darker (0.2f), dark);
        b.setButtonText (names[i]);
        b.index = i;
        b.addListener (this);
        b.setConnectedEdges (i == 0              ? juce::Button::ConnectedOnRight
                             : i == numWaves - 1 ? juce::Button::ConnectedOnLeft
                                                 : juce::Button::ConnectedOnLeft | juce::Button::ConnectedOnRight);
    }

    waveSlider.setName ("waveselect");
    waveSlider.setSliderStyle (juce::Slider::LinearHorizontal);
    waveSlider.setTextBoxStyle (juce::Slider::NoTextBox, true, 0, 0);
    waveSlider.setRange (0.0, numWaves - 1, 1.0);
    waveSlider.addListener (this);
}

QmStepLfo_WaveSelectPanel2::~QmStepLfo_WaveSelectPanel2()
{
    waveSlider.removeListener (this);

    for (auto& b : buttons)
        b.setLookAndFeel (nullptr);
}

void QmStepLfo_WaveSelectPanel2::setAttachment (juce::AudioProcessorValueTreeState& apvts, const juce::String& id)
{
    attachments.clear();
    QmParamAttach::add (attachments, apvts, id, waveSlider);

    // Lit directly, so the right button shows even if attaching reported no slider change.
    highlight (waveSlider.getValue());

    for (auto& b : buttons)
        b.setComponentID (id);
}

void QmStepLfo_WaveSelectPanel2::buttonClicked (juce::Button* button)
{
    // Switching one button on turns the previous one off, and that one can report a click too;
    // only the button that is now on counts.
    if (button == nullptr || ! button->getToggleState())
        return;

    // The button texts were taken from this same list, so a text's position in it is the wave
    // index.
    const int i = LfoWavePath::stepWaveNames().indexOf (button->getButtonText());

    if (i < 0 || i == activeIndex)
        return;

    activeIndex = i;
    QmChoiceAttachment::choose (attachments, waveSlider, i);
}

void QmStepLfo_WaveSelectPanel2::sliderValueChanged (juce::Slider* slider)
{
    if (slider == &waveSlider)
        highlight (waveSlider.getValue());
}

void QmStepLfo_WaveSelectPanel2::highlight (double rememberedWave)
{
    activeIndex = juce::jlimit (0, numWaves - 1, (int) rememberedWave);
    // No notification, so buttonClicked() does not run and the value just received is not written
    // back as a new choice.
    buttons[(size_t) activeIndex].setToggleState (true, juce::dontSendNotification);
}

void QmStepLfo_WaveSelectPanel2::paint (juce::Graphics& g)
{
    g.fillAll (theme->modPanelBg);
}

void QmStepLfo_WaveSelectPanel2::resize_guiBounds()
{
    if (! storeLocalBounds())
        return;

    const auto bounds = guiBounds;

    // 13 equal columns, centred.
    const int column = juce::jmax (0, (int) (bounds.getWidth() * 0.07692308));
    // What rounding leaves over is split between both sides: 1000 wide gives columns of 76, 988 in
    // all, and a left margin of 6.
    const int left = bounds.getX() + (int) ((bounds.getWidth() - numWaves * column) * 0.5);

    for (int i = 0; i < numWaves; ++i)
        buttonRects[(size_t) i] = { left + i * column, bounds.getY(), column, bounds.getHeight() };
}

void QmStepLfo_WaveSelectPanel2::resized()
{
    resize_guiBounds();

    for (int i = 0; i < numWaves; ++i)
        buttons[(size_t) i].setBounds (buttonRects[(size_t) i]);
}
