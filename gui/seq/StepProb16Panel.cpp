/*
 * Runs a row of probability sliders from binding to colours. setAttachments links each slider to
 * its parameter, replaces its text function and starts a delayed call that turns on the pop-ups
 * for dragging. setPopupDispState later adds hovering through the same enablePopups, which needs
 * an editor above this component. stepShift moves the slider values, and the attachments carry
 * them to the parameters.
 */
#include "gui/seq/StepProb16Panel.h"

#include "gui/base/QmHoverCursor.h"

#include "gui/base/QmEditorHost.h"
#include "gui/base/QmParamAttach.h"
#include "gui/logic/QmValueTexts.h"
#include "gui/widgets/QmMidiLearnMenu.h"

#include <cmath>

namespace
{
const juce::String probTooltip ("Sets the step trigger probability 0~100%");
}

StepProb16Panel::StepProb16Panel (int mode) : modeIndex (mode)
{
    for (auto& s : sliders)
    {
        addAndMakeVisible (s);
        s.setName ({});
        s.setLookAndFeel (&probStyle.get());
        s.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
        s.setTextBoxStyle (juce::Slider::NoTextBox, true, 20, 20);
        // The arc runs clockwise from 216 to 504 degrees, measured from the top. Its middle is 360
        // degrees, so a half-way value points straight up.
        s.setRotaryParameters (1.2f * juce::MathConstants<float>::pi, 2.8f * juce::MathConstants<float>::pi, true);
        QmHoverCursor::set (s, juce::MouseCursor::UpDownResizeCursor);
        s.getProperties().set ("fontsize", 2.5);
        s.setTooltip (probTooltip);
    }

    setTooltip (probTooltip);
}

StepProb16Panel::~StepProb16Panel()
{
    // The attachments refer to the sliders, so they are deleted while the sliders still exist.
    attachments.clear (true);

    for (auto& s : sliders)
        s.setLookAndFeel (nullptr);
}

juce::String StepProb16Panel::probabilityText (double value)
{
    return "Prob " + QmValueTexts::percent (value);
}

void StepProb16Panel::setAttachments (juce::AudioProcessorValueTreeState& state, const juce::String& prefix,
                                      double defaultVal)
{
    // Parameter names count from 1 and the array from 0: the prefix followed by 1 belongs to
    // sliders[0].
    for (int i = 1; i <= numSteps; ++i)
    {
        auto& s = sliders[(size_t) i - 1];
        const auto id = prefix + juce::String (i);
        QmParamAttach::add (attachments, state, id, s);
        s.paramId = id;
        // A JUCE slider attachment installs its own text function, so this one has to be set after
        // it. updateText() then replaces the text already made with the old function.
        s.textFromValueFunction = probabilityText;
        s.setColour (juce::TooltipWindow::textColourId, theme->stepButtonText[colorIndex]);
        s.updateText();
    }

    defaultValue = defaultVal;

    popupSetup.start (popupDelayMs, [this] { enablePopups (false); });
}

void StepProb16Panel::enablePopups (bool onHover)
{
    auto* editor = QmMidiLearnMenu::findEditor (*this);

    // With no editor above, the two flags stay as they were, so they report only pop-ups that were
    // really set up.
    if (editor == nullptr)
        return;

    // The editor component becomes the parent of the pop-ups, so they are not confined to this
    // narrow row.
    for (auto& s : sliders)
        s.setPopupDisplayEnabled (true, onHover, &editor->getEditorComponent(), popupHoverTimeoutMs);

    popupDrag = true;
    popupHover = onHover;
}

void StepProb16Panel::setPopupDispState (bool)
{
    if (sliders[0].getCurrentPopupDisplay() != nullptr)
        return;

    enablePopups (true);
}

void StepProb16Panel::stepShift (int direction)
{
    // Each write notifies at once, so the attachment has passed the value on before the next step
    // is written.
    QmStepCells::shiftSteps<double> (
        direction, [this] (int j) { return sliders[(size_t) j].getValue(); },
        [this] (int j, double v) { sliders[(size_t) j].setValue (v, juce::sendNotificationSync); });
}

void StepProb16Panel::colorMapping()
{
    const int c = colorIndex;
    baseColor = theme->stepBg[c];
    const auto prob = theme->pitchLabelBg[c];
    const QmPelorin2_ColorTheme::PerMode* trackRoles[] { &theme->accentAcid, &theme->accentDark, &theme->accentM5816,
                                                         &theme->accentStep16 };
    // Mode 3 picks accentStep16. A mode outside 0 to 3, such as 7 or -1, falls back to the first
    // entry and cannot read past the array.
    const auto track = (*trackRoles[modeIndex >= 0 && modeIndex < 4 ? modeIndex : 0])[c];

    for (auto& s : sliders)
    {
        s.setColour (juce::Slider::rotarySliderOutlineColourId, prob.brighter (0.2f));
        s.setColour (juce::Slider::backgroundColourId, c == 11 ? baseColor.darker (0.2f) : prob);
        s.setColour (juce::Slider::trackColourId, track);
        s.setColour (juce::Slider::textBoxTextColourId, juce::Colour (0xff202020));
        s.setColour (juce::TooltipWindow::textColourId, theme->stepButtonText[c]);
    }

    repaint();
}

void StepProb16Panel::placeStep (int step, juce::Rectangle<int> column)
{
    // The margin comes from the first column for all steps, so it stays equal where column widths
    // differ by a pixel. A width of 40 gives 2, while a width of 10 gives 0.7, raised to 1.
    const int firstWidth = columnList.isEmpty() ? 0 : columnList.getRectangle (0).getWidth();
    const int margin = juce::jmax (1, (int) (0.07 * firstWidth));
    // The right trim is limited to what the left one leaves: a column 1 wide loses its pixel on
    // the left and nothing on the right, so the width ends at 0 and not below.
    sliders[(size_t) step].setBounds (column.withTrimmedLeft (juce::jmin (margin, column.getWidth()))
                                          .withTrimmedRight (juce::jmin (margin, juce::jmax (0, column.getWidth() - margin))));
}
