/*
 * Ties six radio buttons to one parameter through a slider that is not added as a child. A click
 * travels from button to slider and on to the attached parameter, then to the frame; a parameter
 * change comes back through the slider to the derived class's sliderValueChanged. currentMode is
 * the shared state that both directions compare against, so neither sets off the other again.
 */
#include "dormant/gui/seq/QmSeqModeSelector.h"

#include "gui/base/QmParamAttach.h"
#include "gui/editor/QmPelo2_SeqModeMainPanel.h"

#include <cmath>

namespace
{
int limitedMode (double v)
{
    // Truncates first, then limits: 5.9 gives 5, 7.8 gives 7 and then 5. NaN and infinity are
    // caught before the cast, which is undefined for them.
    return std::isfinite (v) ? juce::jlimit (0, QmSeqModeSelector::numModes - 1, (int) v) : 0;
}
} // namespace

QmSeqModeSelector::QmSeqModeSelector (const juce::StringArray& names) : modeNames (names)
{
    modeSlider.setName ("Seq Dir");
    modeSlider.setSliderStyle (juce::Slider::LinearHorizontal);
    modeSlider.setTextBoxStyle (juce::Slider::NoTextBox, true, 20, 20);
    modeSlider.addListener (this);

    for (int i = 0; i < numModes; ++i)
    {
        auto& b = modeButtons[(size_t) i];
        addAndMakeVisible (b);
        b.addListener (this);
        b.setRadioGroupId (1000, juce::sendNotification);
        b.setClickingTogglesState (true);
        b.setTooltip ("Changes the sequencer mode");
        b.setButtonText (modeNames[i]);

        // Three columns, two rows, joined edge to edge.
        const int column = i % 3;
        b.setConnectedEdges ((column > 0 ? juce::Button::ConnectedOnLeft : 0)
                             | (column < 2 ? juce::Button::ConnectedOnRight : 0)
                             | (i < 3 ? juce::Button::ConnectedOnBottom : juce::Button::ConnectedOnTop));
    }
}

QmSeqModeSelector::~QmSeqModeSelector()
{
    cancelPendingUpdate();
    // The attachments refer to modeSlider, so they are released while it still exists.
    attachments.clear();
}

void QmSeqModeSelector::applyStyle (juce::LookAndFeel* style)
{
    for (auto& b : modeButtons)
        b.setLookAndFeel (style);
}

void QmSeqModeSelector::setAttachment (juce::AudioProcessorValueTreeState& apvts, juce::String parameterId)
{
    QmParamAttach::add (attachments, apvts, parameterId, modeSlider);
    // Lights and reports without comparing modes, so a stored mode equal to the initial 0 reaches
    // the frame too.
    show (limitedMode (modeSlider.getValue()));
    reportMode();
}

void QmSeqModeSelector::setValue (float v)
{
    // Notifies on purpose, so that buttonClicked moves the slider and reports. A button that is
    // already lit does not change and sends nothing.
    modeButtons[(size_t) limitedMode (v)].setToggleState (true, juce::sendNotification);
}

void QmSeqModeSelector::buttonClicked (juce::Button* button)
{
    // Buttons switched off by their radio group can call here as well; only the lit one names the
    // mode.
    if (button == nullptr || ! button->getToggleState())
        return;

    // The caption is the key, so captions must stay distinct and equal to modeNames.
    const int index = modeNames.indexOf (button->getButtonText());
    if (index >= 0 && index != currentMode)
    {
        // Must be set before the slider moves: the synchronous callback then finds the mode
        // unchanged.
        currentMode = index;
        modeSlider.setValue (index, juce::sendNotificationSync);
    }
    reportMode();
}

int QmSeqModeSelector::sliderMode() const
{
    const auto v = modeSlider.getValue();
    if (! std::isfinite (v))
        return -1;
    // The cast drops the fraction, so 5.9 is mode 5 and 6.0 gives -1.
    const int mode = (int) v;
    return mode >= 0 && mode < numModes ? mode : -1;
}

void QmSeqModeSelector::show (int mode)
{
    currentMode = mode;
    modeButtons[(size_t) mode].setToggleState (true, juce::dontSendNotification);
}

void QmSeqModeSelector::reportMode()
{
    // Does nothing while the selector has no such frame among its parents.
    if (auto* frame = findParentComponentOfClass<QmPelo2_SeqModeMainPanel>())
        frame->seqModeIsChanged (currentMode);
}
