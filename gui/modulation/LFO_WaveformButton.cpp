/*
 * Keeps the lit button, the hidden slider and currentIndex in step, so that the page can draw the
 * wave currentIndex stands for. A click runs from the toggle states through
 * QmChoiceAttachment::choose to the slider; a slider change runs back through sliderValueChanged
 * and handleAsyncUpdate to the toggle states. That return path sets them without notification, so
 * it starts no new click. Redraw requests go to the enclosing LfoUnitPanel, which is looked up by
 * type.
 */
#include "gui/modulation/LFO_WaveformButton.h"

#include "gui/base/QmParamAttach.h"
#include "gui/icons/LfoWavePath.h"
#include "gui/modulation/LfoUnitPanel.h"

namespace
{
// Joined edges (left 1, right 2, top 4, bottom 8) so the eight read as one two-row block.
constexpr int joinedEdges[8] = { 10, 11, 11, 9, 6, 7, 7, 5 };
} // namespace

LFO_WaveformButton::LFO_WaveformButton (int index) : unitIndex (index)
{
    const auto unit = theme->modUnitColour[unitIndex];
    const auto dark = theme->modPanelBg;

    for (size_t i = 0; i < buttons.size(); ++i)
    {
        auto& b = buttons[i];
        addAndMakeVisible (b);
        b.setButtonText (LfoWavePath::waveNames()[(int) i]);
        b.setRadioGroupId (1000, juce::sendNotification);
        b.setLookAndFeel (waveStyle);
        b.setClickingTogglesState (true);
        b.setToggleState (false, juce::dontSendNotification);
        b.setTooltip ("Waveform: Changes the LFO waveform");
        b.setColour (juce::TextButton::buttonOnColourId, unit);
        b.setColour (juce::TextButton::buttonColourId, dark);
        b.setColour (juce::TextButton::textColourOnId, dark);
        b.setColour (juce::TextButton::textColourOffId, unit);
        b.setConnectedEdges (joinedEdges[i]);
        b.addListener (this);
    }

    waveSlider.setName ("Waveform");
    waveSlider.setSliderStyle (juce::Slider::LinearHorizontal);
    waveSlider.setTextBoxStyle (juce::Slider::NoTextBox, true, 20, 20);
    waveSlider.setRange (0.0, 7.0, 1.0);
    waveSlider.addListener (this);

    currentIndex = (int) waveSlider.getValue();
    // No attachment exists yet, so this lights the button of the slider's starting value;
    // setAttachment moves it to the bound value.
    buttons[(size_t) juce::jlimit (0, 7, currentIndex)].setToggleState (true, juce::dontSendNotification);
}

LFO_WaveformButton::~LFO_WaveformButton()
{
    cancelPendingUpdate();
    attachment.reset();

    for (auto& b : buttons)
        b.setLookAndFeel (nullptr);
}

void LFO_WaveformButton::setAttachment (juce::AudioProcessorValueTreeState& state, const juce::String& parameterId)
{
    // The old binding is dropped first; assignment alone would build the new one while the old one
    // still drove the slider.
    attachment.reset();
    attachment = QmParamAttach::make<QmChoiceAttachment> (state, parameterId, waveSlider);
    waveSlider.onValueChange = [this] { askForRedraw(); };

    for (auto& b : buttons)
        b.setComponentID (parameterId);

    // Show the bound value at once rather than after the next change.
    handleAsyncUpdate();
}

void LFO_WaveformButton::askForRedraw()
{
    // The search gives null while the selector is in no LfoUnitPanel, and the request is then
    // dropped.
    if (auto* page = findParentComponentOfClass<LfoUnitPanel>())
        page->updateWaveDisp();
}

void LFO_WaveformButton::calcGuiBaseStuff()
{
    guiBounds = getLocalBounds();
    guiBoundsD = guiBounds.toDouble();

    const int w = getWidth(), h = getHeight();
    // Sizes are cut to whole pixels so that the buttons abut, and left and top centre the block in
    // what remains. At 102 by 52, bw and bh are both 24, left and top are 3, and button 5 starts
    // at x 27, y 27.
    const int bw = (int) (0.245 * juce::jmax (0, w - 2));
    const int bh = (int) (0.49 * juce::jmax (0, h - 2));
    const int left = (int) (0.5 * (w - 4 * bw));
    const int top = (int) (0.5 * (h - 2 * bh)) + 1;

    for (int k = 0; k < 8; ++k)
        buttonRects[(size_t) k] = { left + (k % 4) * bw, top + (k / 4) * bh, bw, bh };

    currentIndex = (int) waveSlider.getValue();
    askForRedraw();
}

void LFO_WaveformButton::paint (juce::Graphics& g)
{
    g.fillAll (theme->modPanelBg);
}

void LFO_WaveformButton::resized()
{
    calcGuiBaseStuff();

    for (size_t k = 0; k < buttons.size(); ++k)
        buttons[k].setBounds (buttonRects[k]);
}

// Searches for the lit button instead of using the argument; if none is lit, slider and
// currentIndex stay and only the redraw is requested.
void LFO_WaveformButton::buttonClicked (juce::Button*)
{
    for (int j = 0; j < 8; ++j)
    {
        if (buttons[(size_t) j].getToggleState())
        {
            QmChoiceAttachment::choose (attachment.get(), waveSlider, j);
            currentIndex = j;
            break;
        }
    }

    askForRedraw();
}

// A run of changes leads to one handleAsyncUpdate, which lights the value the slider holds by
// then.
void LFO_WaveformButton::sliderValueChanged (juce::Slider*)
{
    cancelPendingUpdate();
    triggerAsyncUpdate();
}

void LFO_WaveformButton::handleAsyncUpdate()
{
    const int v = (int) waveSlider.getValue();

    if (v == -1)
        return;

    for (int j = 0; j < 8; ++j)
        buttons[(size_t) j].setToggleState (j == v, juce::dontSendNotification);

    currentIndex = v;
}

void LFO_WaveformButton::updateCompColor()
{
    for (auto& b : buttons)
    {
        // baseColor may differ from the unit's theme colour, which the unlit text keeps.
        b.setColour (juce::TextButton::buttonOnColourId, baseColor);
        b.setColour (juce::TextButton::buttonColourId, theme->modPanelBg);
        b.setColour (juce::TextButton::textColourOffId, theme->modUnitColour[unitIndex]);
        b.setColour (juce::TextButton::textColourOnId, theme->modPanelBg);
    }
}
