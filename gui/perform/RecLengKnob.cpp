/*
 * Takes its value by typing: a press opens an entry window in a call-out box, and the text comes
 * back through applyTypedLength and setResultOfTextEditor into the slider value. openBox refers to
 * the box without owning it, so a new press can replace an open box and the destructor can dismiss
 * it.
 */
#include "gui/perform/RecLengKnob.h"

#include "gui/base/QmEditorHost.h"
#include "gui/base/QmPelorin2_GuiBase.h"
#include "gui/perform/QmRecLengCountWndw.h"
#include "gui/widgets/QmMidiLearnMenu.h"

RecLengKnob::RecLengKnob()
{
    setTooltip ("Sets the recording length. 0~128");
}

RecLengKnob::~RecLengKnob()
{
    stopTimer();

    if (auto* box = openBox.getComponent())
        box->dismiss();
}

void RecLengKnob::mouseDown (const juce::MouseEvent& e)
{
    if (QmMidiLearnMenu::isRightClick (e))
        return;

    openResetCountWndw();
    // The slider's own mouseDown is not called, so no drag begins. The timer looks every 300 ms
    // whether the pointer has left, then repaints once and stops.
    startTimer (300);
}

void RecLengKnob::mouseEnter (const juce::MouseEvent&)
{
    repaint();
}

void RecLengKnob::mouseExit (const juce::MouseEvent&)
{
    repaint();
}

void RecLengKnob::timerCallback()
{
    if (! isMouseOver (true))
    {
        stopTimer();
        repaint();
    }
}

void RecLengKnob::openResetCountWndw()
{
    auto* editor = QmMidiLearnMenu::findEditor (*this);

    if (editor == nullptr)
        return;

    if (auto* box = openBox.getComponent())
        box->dismiss();

    const auto background = theme->panelBg[0];
    auto window = std::make_unique<QmRecLengCountWndw> ("Enter the record length (0~128)", background,
                                                        juce::Colour (0xffdddddd), *this);
    // The box lives in the editor, which is not scaled: its height is in screen pixels.
    const int h = editor->getEditorComponent().getHeight();
    window->setSize ((int) (0.25 * h), (int) (0.13 * h));

    auto& box = QmPelorin2_GuiBase::launchCallOutBox (std::move (window), *this, editor->getEditorComponent());
    box.setAlwaysOnTop (true);
    box.setColour (juce::BubbleComponent::backgroundColourId, background);
    openBox = &box;
}

void RecLengKnob::setResultOfTextEditor (float value)
{
    // A value of 200 becomes 128 and -3 becomes 0; listeners are told before this returns.
    setValue (juce::jlimit (0.0, maxLength, (double) value), juce::sendNotificationSync);
}

bool RecLengKnob::applyTypedLength (const juce::String& text)
{
    const auto length = QmResetCountWndw::readTypedNumber (text, maxLength);

    // No number came back, so the knob keeps its value and no listener is called.
    if (! length.has_value())
        return false;

    setResultOfTextEditor ((float) *length);
    return true;
}
