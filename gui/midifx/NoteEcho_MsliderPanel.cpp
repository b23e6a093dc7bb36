/*
 * Lets one gesture set a whole row of vertical bars. The bars ignore the mouse; the row finds the
 * bar under the pointer, keeps it in target and forwards events converted to that bar's
 * coordinates. A drag is played as a release followed by a new press at each event, so the target
 * can change from column to column. The column bounds must be set before any bar has a width to be
 * hit.
 */
#include "gui/midifx/NoteEcho_MsliderPanel.h"

#include "gui/base/QmDarkModes.h"
#include "gui/base/QmParamAttach.h"
#include "gui/midifx/NoteEcho_Columns.h"

NoteEcho_MsliderPanel::NoteEcho_MsliderPanel()
{
    for (int k = 0; k < 8; ++k)
    {
        auto& s = sliders[(size_t) k];
        addAndMakeVisible (s);
        s.setName (juce::String (k + 1));
        s.setLookAndFeel (sliderStyle);
        s.setSliderStyle (juce::Slider::LinearBarVertical);
        s.setTextBoxStyle (juce::Slider::NoTextBox, true, 0, 0);
        s.setInterceptsMouseClicks (false, false);
    }
}

NoteEcho_MsliderPanel::~NoteEcho_MsliderPanel()
{
    // Attachments go before the sliders they listen to. sliderStyle is declared after sliders and
    // destroyed first, so the bars must let go of it here.
    attachments.clear();

    for (auto& s : sliders)
        s.setLookAndFeel (nullptr);
}

void NoteEcho_MsliderPanel::setAttachments (juce::AudioProcessorValueTreeState& state)
{
    attachments.clear();

    for (int k = 0; k < 8; ++k)
        QmParamAttach::add (attachments, state, "fx_necho_stepvel" + juce::String (k + 1), sliders[(size_t) k]);
}

void NoteEcho_MsliderPanel::initialize()
{
    // The synchronous notification lets the attachments carry the value to the parameters.
    for (auto& s : sliders)
        s.setValue (1.0, juce::sendNotificationSync);
}

void NoteEcho_MsliderPanel::setStepSize (int n)
{
    NoteEcho_Columns::enableFirst (sliders, n);
}

void NoteEcho_MsliderPanel::setBaseBoundsList (const juce::RectangleList<int>& list)
{
    columns = list;
    calcGuiBaseStuff();
}

void NoteEcho_MsliderPanel::clearTarget()
{
    target = nullptr;
}

juce::Slider* NoteEcho_MsliderPanel::getSliderAtLocation (juce::Point<int> position)
{
    for (auto& s : sliders)
        if (s.getBounds().contains (position))
            return &s;

    return nullptr;
}

void NoteEcho_MsliderPanel::release (juce::Slider& slider, const juce::MouseEvent& e)
{
    slider.mouseUp (e.getEventRelativeTo (&slider));
}

void NoteEcho_MsliderPanel::mouseEnter (const juce::MouseEvent& e)
{
    if (auto* s = getSliderAtLocation (e.getPosition()))
        s->mouseEnter (e.getEventRelativeTo (s));
}

void NoteEcho_MsliderPanel::mouseDown (const juce::MouseEvent& e)
{
    // A bar still held from an earlier gesture is released before another is pressed.
    if (target != nullptr)
        release (*target, e);

    target = getSliderAtLocation (e.getPosition());

    if (target != nullptr)
        target->mouseDown (e.getEventRelativeTo (target));
}

void NoteEcho_MsliderPanel::mouseDrag (const juce::MouseEvent& e)
{
    if (target != nullptr)
        release (*target, e);

    // The column is found at the clamped x on the bars' middle line; the bar then takes the
    // pointer's own height.
    const int x = e.x < leftLimit ? leftLimit : juce::jmin (e.x, rightLimit);
    // In a gap between columns no bar is found; target becomes null and the drag carries on at the
    // next column it reaches.
    target = getSliderAtLocation ({ x, sliders[0].getBounds().getCentreY() });

    if (target != nullptr)
        target->mouseDown (e.getEventRelativeTo (target));
}

void NoteEcho_MsliderPanel::mouseUp (const juce::MouseEvent& e)
{
    if (target != nullptr)
        release (*target, e);

    target = nullptr;
}

void NoteEcho_MsliderPanel::mouseExit (const juce::MouseEvent& e)
{
    if (target != nullptr)
        release (*target, e);

    target = nullptr;

    // mouseEnter forwards to one bar without remembering which, so the exit goes to all eight and
    // none keeps its hover state.
    for (auto& s : sliders)
    {
        release (s, e);
        s.mouseExit (e.getEventRelativeTo (&s));
    }
}

void NoteEcho_MsliderPanel::mouseDoubleClick (const juce::MouseEvent& e)
{
    // JUCE calls this after mouseUp, which has cleared target, so the bar is looked up again. It
    // is released at once because no further mouse-up follows.
    target = getSliderAtLocation (e.getPosition());

    if (target != nullptr)
    {
        target->mouseDoubleClick (e.getEventRelativeTo (target));
        release (*target, e);
    }
}

void NoteEcho_MsliderPanel::paint (juce::Graphics& g)
{
    g.fillAll (theme->fxSliderBg[colorIndex]);
}

void NoteEcho_MsliderPanel::resized()
{
    calcGuiBaseStuff();
}

void NoteEcho_MsliderPanel::calcGuiBaseStuff()
{
    NoteEcho_Columns::place (sliders, columns, getHeight());
    const int n = columns.getNumRectangles();

    // A drag is held between the outer edges of the first and last columns.
    if (n > 0)
    {
        // The 1 px inset keeps the clamped x inside a bar, as a rectangle's right edge does not
        // belong to it. With columns running from 10 to 200 the limits are 11 and 199, so a
        // pointer at 250 still sets the last bar.
        leftLimit = columns.getRectangle (0).getX() + 1;
        rightLimit = columns.getRectangle (n - 1).getRight() - 1;
    }
    else
    {
        // Without columns the bars have zero width, so no position can hit one whatever the limits
        // are.
        leftLimit = 1;
        rightLimit = -1;
    }
}

void NoteEcho_MsliderPanel::colorMapping()
{
    const auto field = theme->fxSliderBg[colorIndex];
    const bool dark = QmDarkModes::isDark (colorIndex);
    const juce::Colour darkText (QmDarkModes::text);
    const auto bar = dark ? darkText : theme->fxAccent[colorIndex].brighter (0.9f);

    for (auto& s : sliders)
    {
        s.setColour (juce::Slider::backgroundColourId, field);
        s.setColour (juce::Slider::trackColourId, bar);
        // Outlines and text are made transparent, leaving just the field and the bar visible.
        s.setColour (juce::Slider::textBoxOutlineColourId, juce::Colours::transparentBlack);
        s.setColour (juce::Slider::rotarySliderOutlineColourId, juce::Colours::transparentBlack);
        s.setColour (juce::Slider::textBoxTextColourId, juce::Colours::transparentBlack);
    }

    repaint();
}
