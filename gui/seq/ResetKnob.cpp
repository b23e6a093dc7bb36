#include "gui/seq/ResetKnob.h"

#include "gui/base/QmPelorin2_ColorTheme.h"
#include "gui/seq/QmSeqFrameHooks.h"
#include "gui/widgets/QmResetCountWndw.h"
#include "gui/widgets/QmMidiLearnMenu.h"

#include <cmath>

ResetKnob::ResetKnob()
{
    setTooltip ("Set the clock reset count, after this count the sequencer re-start from the start step");
    // Pointer events over the value area come to the knob, which opens the entry window.
    valueKnob.setInterceptsMouseClicks (false, false);
}

ResetKnob::~ResetKnob()
{
    if (auto* box = openBox.getComponent())
        box->dismiss();
}

bool ResetKnob::applyTypedCount (const juce::String& text)
{
    const auto count = QmResetCountWndw::readTypedNumber (text, maxCount);

    if (! count.has_value())
        return false;

    valueKnob.setValue (*count, juce::sendNotificationSync);
    return true;
}

void ResetKnob::openResetCountWndw()
{
    auto* frame = findParentComponentOfClass<QmSeqFrameHooks>();
    auto* editor = frame != nullptr ? findEditor() : nullptr;

    if (editor == nullptr)
        return;

    if (auto* box = openBox.getComponent())
        box->dismiss();

    auto window = std::make_unique<QmResetCountWndw> ("Enter the reset count (0~1024)", theme->messageBg,
                                                      juce::Colour (0xffdddddd), *this,
                                                      [this] (const juce::String& typed) { applyTypedCount (typed); });

    // The box lives in the editor, which is not scaled: size the window in editor pixels.
    const double scale = frame->getEditorScale();
    const int h = frame->getFrameHeight();
    window->setSize ((int) (0.35 * h * scale), (int) (0.18 * h * scale));

    auto& box = launchCallOutBox (std::move (window), *this, *editor);
    box.setAlwaysOnTop (true);
    box.setColour (juce::BubbleComponent::backgroundColourId, theme->messageBg);
    openBox = &box;
}

void ResetKnob::mouseDown (const juce::MouseEvent& e)
{
    if (knobBounds.contains (e.getPosition()) && ! QmMidiLearnMenu::isRightClick (e))
        openResetCountWndw();
}

void ResetKnob::mouseEnter (const juce::MouseEvent& e)
{
    if (knobBounds.contains (e.getPosition()))
    {
        valueKnob.mouseMove (e.getEventRelativeTo (&valueKnob));
        valueKnob.repaint();
    }
}

void ResetKnob::mouseMove (const juce::MouseEvent& e)
{
    valueKnob.mouseMove (e.getEventRelativeTo (&valueKnob));
}

void ResetKnob::mouseExit (const juce::MouseEvent& e)
{
    valueKnob.mouseExit (e.getEventRelativeTo (&valueKnob));
    valueKnob.repaint();
}

// The count is typed, never dragged: the value knob never saw a press, and a drag handed to it
// would turn it from wherever its last press left its drag state.
void ResetKnob::mouseDrag (const juce::MouseEvent&) {}

void ResetKnob::mouseUp (const juce::MouseEvent&) {}
