/*
 * Keeps one step's action and its divide/repeat switch in step with their parameters. The value of
 * actionSlider is the index of the lit button: clicks go through QmChoiceAttachment, and value
 * changes come back through lightAction, which only changes the display. The switch has its own
 * attachment and affects just the texts of three buttons. getState and setState carry both values
 * together when the steps are shifted.
 */
#include "gui/seq/Step16Seq_StepActUnit.h"

#include "params/QmParamLabels.h"

#include <cmath>

namespace
{
// Tooltip and joined edges of one action button. The table is read by action number, so its order
// must match the action values and the text list.
struct ActionFace
{
    const char* tooltip;
    int edges;
};

constexpr const char* divideOrRepeat = "Divide/Repeat action: This step will be divided/repeated";

// Left column x1, /2, /3, /4; right column M, S, <, R; the edges join them into one block.
constexpr ActionFace faces[] {
    { "Normal", juce::Button::ConnectedOnRight | juce::Button::ConnectedOnBottom },
    { divideOrRepeat, juce::Button::ConnectedOnRight | juce::Button::ConnectedOnTop | juce::Button::ConnectedOnBottom },
    { divideOrRepeat, juce::Button::ConnectedOnRight | juce::Button::ConnectedOnTop | juce::Button::ConnectedOnBottom },
    { divideOrRepeat, juce::Button::ConnectedOnRight | juce::Button::ConnectedOnTop },
    { "Mute", juce::Button::ConnectedOnLeft | juce::Button::ConnectedOnBottom },
    { "Skip", juce::Button::ConnectedOnLeft | juce::Button::ConnectedOnTop | juce::Button::ConnectedOnBottom },
    { "Reverse: The sequencer will change the running direction to backward after plays this step",
      juce::Button::ConnectedOnLeft | juce::Button::ConnectedOnTop | juce::Button::ConnectedOnBottom },
    { "Reset: The sequencer back to the start step. This step will not be triggered.",
      juce::Button::ConnectedOnLeft | juce::Button::ConnectedOnTop },
};
} // namespace

Step16Seq_StepActUnit::Step16Seq_StepActUnit()
{
    // The slider is not added to the component and serves as the value holder. Its whole values 0
    // to 7 are the indices of actionButtons.
    actionSlider.setRange (0.0, 7.0, 1.0);

    for (int i = 0; i < numActions; ++i)
    {
        auto& b = actionButtons[(size_t) i];
        addAndMakeVisible (b);
        // JUCE applies a radio group among the children of one parent, so every cell can use the
        // same number without switching off buttons in its neighbours.
        b.setRadioGroupId (1000);
        b.setButtonText (QmParamLabels::stepActions()[i]);
        b.setLookAndFeel (actionStyle);
        b.setClickingTogglesState (true);
        b.setConnectedEdges (faces[i].edges);
        b.setTooltip (faces[i].tooltip);
        // The attachment is fetched at the moment of the click, so the handler stays valid after
        // setAttachments replaces it.
        b.onClick = [this, i] { QmChoiceAttachment::choose (actionAttachment.get(), actionSlider, i); };
    }

    addAndMakeVisible (divMulButton);
    divMulButton.setLookAndFeel (divMulStyle);
    divMulButton.setClickingTogglesState (true);
    divMulButton.onClick = [this] { divMultButtonClicked(); };
}

Step16Seq_StepActUnit::~Step16Seq_StepActUnit()
{
    // The attachments refer to the slider and the button, so they go while both are still intact.
    divMulAttachment.reset();
    actionAttachment.reset();

    for (auto& b : actionButtons)
        b.setLookAndFeel (nullptr);

    divMulButton.setLookAndFeel (nullptr);
}

int Step16Seq_StepActUnit::actionOf (double value) noexcept
{
    // NaN would pass through the limiting and its conversion to int is undefined. Infinite values
    // also end as 0, not as 7.
    if (! std::isfinite (value))
        return 0;

    // 3.9 becomes 3, -2 becomes 0 and 12 becomes 7, so the result can index actionButtons
    // directly.
    return (int) juce::jlimit (0.0, 7.0, std::trunc (value));
}

void Step16Seq_StepActUnit::setAttachments (juce::AudioProcessorValueTreeState& state, int stepIndex)
{
    const auto n = juce::String (stepIndex + 1);
    const auto actionId = "step16_stepact" + n;

    actionAttachment = std::make_unique<QmChoiceAttachment> (state, actionId, actionSlider);
    // A change from anywhere lights its button; nothing is written back.
    actionSlider.onValueChange = [this] { lightAction(); };

    for (auto& b : actionButtons)
        b.paramId = actionId;

    // On the first binding the handler was not yet set while the attachment was made, and an
    // unchanged value sends no callback, so the button is lit explicitly.
    lightAction();

    divMulAttachment = std::make_unique<juce::AudioProcessorValueTreeState::ButtonAttachment> (
        state, "step16_stepactdivmul" + n, divMulButton);
    divMulButton.paramId = "step16_stepactdivmul" + n;
    // If the stored switch equals the button's present state, no click is sent, so the texts are
    // brought up to date here.
    divMultButtonClicked();
}

void Step16Seq_StepActUnit::lightAction()
{
    // The radio group still switches off the other buttons without a notification, but onClick
    // does not run, so showing a value cannot write it again.
    actionButtons[(size_t) actionOf (actionSlider.getValue())].setToggleState (true, juce::dontSendNotification);
}

void Step16Seq_StepActUnit::divMultButtonClicked()
{
    const auto& texts = divMulButton.getToggleState() ? QmParamLabels::stepActionsRepeated() : QmParamLabels::stepActions();

    // Buttons 0 and 4 to 7 keep the texts from the constructor. The list index is the action
    // number here too.
    for (int i = 1; i <= 3; ++i)
        actionButtons[(size_t) i].setButtonText (texts[i]);
}

Step16Seq_StepActUnit::State Step16Seq_StepActUnit::getState() const
{
    return { actionOf (actionSlider.getValue()), divMulButton.getToggleState() };
}

void Step16Seq_StepActUnit::setState (const State& s)
{
    // Synchronous notification lets the attachments and the display follow before this returns.
    // Setting a value that is already there sends nothing.
    actionSlider.setValue (juce::jlimit (0, 7, s.action), juce::sendNotificationSync);
    divMulButton.setToggleState (s.repeat, juce::sendNotificationSync);
}

void Step16Seq_StepActUnit::colorMapping()
{
    const int c = colorIndex;
    baseColor = theme->stepBg[c];

    for (auto& b : actionButtons)
        setButtonColours (b, theme->stepButton[c], theme->accentStep16[c],
                          c == 0 ? juce::Colour (0xff5f5f5f) : theme->stepButtonText[c], theme->stepButtonTextOn[c]);

    setButtonColours (divMulButton, theme->stepButton[c], theme->accentStep16[c], theme->stepButtonText[c],
                      theme->stepButtonTextOn[c]);
    repaint();
}

void Step16Seq_StepActUnit::paint (juce::Graphics& g)
{
    g.fillAll (baseColor);
}

void Step16Seq_StepActUnit::resized()
{
    calcGuiBaseStuff();
}

void Step16Seq_StepActUnit::calcGuiBaseStuff()
{
    guiBounds = getLocalBounds();
    guiBoundsD = guiBounds.toDouble();

    const int w = getWidth();
    // At 52 x 110 the block is 93 high and the buttons are 24 x 22. The pixels lost by truncation
    // are split evenly, so left and top are both 2.
    const int blockHeight = (int) (0.85 * getHeight());
    const int bw = (int) (0.48 * w);
    const int bh = (int) (0.245 * blockHeight);
    const int left = (w - 2 * bw) / 2;
    const int top = (blockHeight - 4 * bh) / 2;

    // The index runs down the left column first: in the same example button 6 is in column 1, row
    // 2, at (26, 46).
    for (int i = 0; i < numActions; ++i)
        actionButtons[(size_t) i].setBounds (left + (i / 4) * bw, top + (i % 4) * bh, bw, bh);

    // The switch gets what the block leaves over, here 17 pixels from y 93. Its inset is 0.85 cut
    // to 0.
    const int strip = getHeight() - blockHeight;
    const int inset = (int) (0.05 * strip);
    divMulButton.setBounds (1, blockHeight + inset, juce::jmax (0, w - 2), juce::jmax (0, strip - 2 * inset));
}
