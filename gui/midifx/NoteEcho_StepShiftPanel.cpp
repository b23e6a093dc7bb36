/*
 * Provides a row of eight rotary knobs for the step shifts. The knobs take the mouse themselves,
 * so the row just binds, places and colours them.
 */
#include "gui/midifx/NoteEcho_StepShiftPanel.h"

#include "gui/base/QmHoverCursor.h"

#include "gui/base/QmDarkModes.h"
#include "gui/base/QmParamAttach.h"
#include "gui/midifx/NoteEcho_Columns.h"
#include "gui/logic/QmValueTexts.h"

NoteEcho_StepShiftPanel::NoteEcho_StepShiftPanel()
{
    for (int k = 0; k < 8; ++k)
    {
        auto& s = knobs[(size_t) k];
        addAndMakeVisible (s);
        s.setName (juce::String (k + 1));
        s.setLookAndFeel (boxStyle);
        s.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
        s.setTextBoxStyle (juce::Slider::NoTextBox, true, 20, 20);
        // The angles run clockwise from the top: 234 to 486 degrees, a sweep of 252 degrees
        // centred on straight up. The final true stops a drag at either end instead of wrapping
        // round.
        s.setRotaryParameters (juce::MathConstants<float>::pi * 1.3f, juce::MathConstants<float>::pi * 2.7f, true);
        QmHoverCursor::set (s, juce::MouseCursor::UpDownLeftRightResizeCursor);
        // A double click, or a single click with Alt held, returns the knob to 0.
        s.setDoubleClickReturnValue (true, 0.0, juce::ModifierKeys::altModifier);
    }
}

NoteEcho_StepShiftPanel::~NoteEcho_StepShiftPanel()
{
    // The attachments release the knobs first; boxStyle must then be detached while it still
    // exists.
    attachments.clear();

    for (auto& s : knobs)
        s.setLookAndFeel (nullptr);
}

void NoteEcho_StepShiftPanel::setAttachments (juce::AudioProcessorValueTreeState& state)
{
    attachments.clear();

    for (int k = 0; k < 8; ++k)
    {
        auto& s = knobs[(size_t) k];
        QmParamAttach::add (attachments, state, "fx_necho_stepshift" + juce::String (k + 1), s);
        // Set after binding, because the attachment installs its own text function and would
        // replace this one.
        s.textFromValueFunction = [] (double v) { return QmValueTexts::echoOffset (v); };
    }
}

void NoteEcho_StepShiftPanel::initialize()
{
    // Sent synchronously so that the bound parameters follow the reset.
    for (auto& s : knobs)
        s.setValue (0.0, juce::sendNotificationSync);
}

void NoteEcho_StepShiftPanel::setStepSize (int n)
{
    NoteEcho_Columns::enableFirst (knobs, n);
}

void NoteEcho_StepShiftPanel::setBaseBoundsList (const juce::RectangleList<int>& list)
{
    columns = list;
    calcGuiBaseStuff();
}

void NoteEcho_StepShiftPanel::paint (juce::Graphics& g)
{
    g.fillAll (theme->fxSliderBg[colorIndex]);
}

void NoteEcho_StepShiftPanel::resized()
{
    calcGuiBaseStuff();
}

void NoteEcho_StepShiftPanel::calcGuiBaseStuff()
{
    // Before any columns are set, the knobs have zero width and do not show.
    NoteEcho_Columns::place (knobs, columns, getHeight());
}

void NoteEcho_StepShiftPanel::colorMapping()
{
    const auto accent = theme->fxStepButton[colorIndex];
    const bool dark = QmDarkModes::isDark (colorIndex);
    const juce::Colour darkText (QmDarkModes::text);

    for (auto& s : knobs)
    {
        s.setColour (juce::Slider::backgroundColourId, theme->fxSliderBg[colorIndex]);
        s.setColour (juce::Slider::rotarySliderOutlineColourId, accent);
        // Dark modes use a fixed text colour; the others reuse the accent of the knob's outline.
        s.setColour (juce::Slider::textBoxTextColourId, dark ? darkText : accent);
    }

    repaint();
}
