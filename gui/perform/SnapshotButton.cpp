/*
 * Keeps a radio row of buttons and a hidden slider in step, in both directions. A click passes
 * through buttonClicked to the attachment, which sets the parameter; a change from elsewhere moves
 * the slider, whose listener starts a timer that lights the matching button silently. curIndex is
 * the selection both paths compare against, which stops one from echoing the other. setAttachment
 * must run before clicks can reach a parameter.
 */
#include "gui/perform/SnapshotButton.h"

SnapshotButton::SnapshotButton()
{
    for (int k = 0; k < numSnapshots; ++k)
    {
        auto& b = *(snapButtons[(size_t) k] = std::make_unique<SnapButtonBase> (k));
        addAndMakeVisible (b);
        b.setRadioGroupId (1000);
        b.setLookAndFeel (&buttonStyle.get());
        b.setClickingTogglesState (true);
        setButtonColours (b, theme->panelBg[colorIndex], juce::Colour (0xffc0c0c0), juce::Colour (0xff909090),
                          juce::Colour (0xff121212));
        b.setTooltip ("Select the snapshot, drag & drop one of snap button to other button for copy and paste");
        b.setButtonText (juce::String (k + 1));
        // The captured reference stays valid because the button lives on the heap, owned by this
        // row.
        b.onClick = [this, &b] { buttonClicked (&b); };
        b.setConnectedEdges ((k > 0 ? juce::Button::ConnectedOnLeft : 0)
                             | (k < numSnapshots - 1 ? juce::Button::ConnectedOnRight : 0));
    }

    snapSlider.setName ("Snapshot");
    snapSlider.addListener (this);
    snapSlider.setSliderStyle (juce::Slider::LinearHorizontal);
    snapSlider.setTextBoxStyle (juce::Slider::NoTextBox, true, 20, 20);
}

SnapshotButton::~SnapshotButton()
{
    stopTimer (followTimer);
    snapAttachment.reset();
    snapSlider.removeListener (this);

    for (auto& b : snapButtons)
        b->setLookAndFeel (nullptr);
}

void SnapshotButton::setAttachment (juce::AudioProcessorValueTreeState& parameters, const juce::String& paramId)
{
    // The old attachment is released before the new one is built, as both bind the same slider.
    snapAttachment.reset();
    snapAttachment = std::make_unique<QmChoiceAttachment> (parameters, paramId, snapSlider);

    for (auto& b : snapButtons)
        b->paramId = paramId;

    const int v = juce::jlimit (0, numSnapshots - 1, (int) snapSlider.getValue());
    curIndex = v;
    // Lit without notification, so binding to a parameter does not write back to it.
    snapButtons[(size_t) v]->setToggleState (true, juce::dontSendNotification);
}

void SnapshotButton::setValue (float value)
{
    snapButtons[(size_t) juce::jlimit (0, numSnapshots - 1, (int) value)]->setToggleState (true, juce::sendNotificationSync);
}

void SnapshotButton::buttonClicked (juce::Button* button)
{
    // A button going dark in the radio group can report a click too; only the lit one may select.
    if (button == nullptr || ! button->getToggleState())
        return;

    // The index is read from the caption, so "5" gives 4. Captions must stay the plain numbers 1
    // to 12.
    const int i = button->getButtonText().getIntValue() - 1;

    if (i != curIndex && i >= 0)
    {
        // Set before the value is written, so the timer started by the slider's change finds
        // nothing left to do.
        curIndex = i;
        QmChoiceAttachment::choose (snapAttachment.get(), snapSlider, i);
    }
}

void SnapshotButton::sliderValueChanged (juce::Slider*)
{
    // The slider is read later, in timerCallback, and the timer keeps running until the destructor
    // stops it.
    startTimer (followTimer, 100);
}

void SnapshotButton::timerCallback (int timerId)
{
    if (timerId != followTimer)
        return;

    const int v = (int) snapSlider.getValue();

    if (v != curIndex && v >= 0)
    {
        curIndex = v;
        snapButtons[(size_t) juce::jmin (v, numSnapshots - 1)]->setToggleState (true, juce::dontSendNotification);
    }
}

void SnapshotButton::resized()
{
    resize_guiBounds();
}

void SnapshotButton::resize_guiBounds()
{
    const int W = juce::jmax (0, getWidth() - 2);
    const int b = (int) (0.082 * W);
    // Centres the row, sharing out what rounding leaves. For a width of 602, W is 600, b is 49 and
    // the row takes 588, so x0 is 1 + 6 = 7 and the last button ends at 595.
    const int x0 = 1 + (int) (0.5 * (W - numSnapshots * b));

    for (int k = 0; k < numSnapshots; ++k)
        snapButtons[(size_t) k]->setBounds (x0 + k * b, 1, b, juce::jmax (0, getHeight() - 2));
}

void SnapshotButton::colorMapping()
{
    for (auto& b : snapButtons)
        b->setColour (juce::TextButton::buttonColourId, theme->panelBg[colorIndex]);

    repaint();
}
