/*
 * Builds the clock controls once, then binds, colours and lays them out in separate passes. The
 * constructor sets styles and fixed colours and ends with colour mode 0; setSkinmode later
 * replaces only what depends on the mode. setAttachments ties the controls to a parameter state
 * and may be repeated. resized works from proportions of the current size, in two rows whose
 * rounding is absorbed by the gaps.
 */
#include "gui/seq/ClockSetPanel.h"

#include "gui/base/QmHoverCursor.h"

#include "gui/logic/QmValueTexts.h"
#include "params/QmParamLabels.h"

namespace
{
const juce::Colour lightText (0xffc5c5c5);
}

ClockSetPanel::ClockSetPanel()
{
    addAndMakeVisible (caption);
    caption.setText ("Clock", juce::dontSendNotification);
    caption.setJustificationType (juce::Justification::centred);
    caption.setLookAndFeel (captionStyle);
    caption.setColour (juce::Label::textColourId, lightText);

    addAndMakeVisible (clockKnob);
    clockKnob.setName ("Clock");
    clockKnob.setLookAndFeel (knobStyle);
    clockKnob.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
    clockKnob.setTextBoxStyle (juce::Slider::NoTextBox, true, 20, 20);
    // Angles count clockwise from the top, which 2 pi stands for again. The ends lie 0.7 pi to
    // either side of it, so the knob sweeps 252 degrees and its middle points straight up.
    clockKnob.setRotaryParameters (1.3f * juce::MathConstants<float>::pi, 2.7f * juce::MathConstants<float>::pi, true);
    QmHoverCursor::set (clockKnob, juce::MouseCursor::UpDownLeftRightResizeCursor);
    clockKnob.setColour (juce::Slider::textBoxTextColourId, lightText);
    clockKnob.paramId = "seq_clock";

    addAndMakeVisible (typeSelector);

    // Built, styled and bound, though the clock box has no room for it.
    addAndMakeVisible (startSyncBox);
    startSyncBox.setLookAndFeel (tickStyle);
    startSyncBox.setColour (juce::ToggleButton::textColourId, lightText);
    startSyncBox.setColour (juce::ToggleButton::tickColourId, lightText);
    startSyncBox.setTooltip ("If active, the start pos of the sequencer will sync to host song start pos.");

    addAndMakeVisible (channelBox);
    channelBox.setLookAndFeel (menuStyle);
    channelBox.setColour (juce::ComboBox::textColourId, lightText);

    // Item ids start at 1 because a combo box uses 0 for "nothing selected".
    channelBox.addItemList (QmParamLabels::midiChannels(), 1);

    const std::pair<MomentaryButton*, const char*> commands[] {
        { &restartButton, "Forces the clock to re-start" },
        { &resyncButton, "Forces the clock to re-sync to a host song position" },
    };

    for (const auto& [button, tip] : commands)
    {
        addAndMakeVisible (button);
        button->setLookAndFeel (commandStyle);
        button->setTooltip (tip);
        // On while held; the right click offers MIDI learn only.
        button->momentary = true;
        button->modeMenu = false;
        button->setColour (juce::TextButton::buttonOnColourId, juce::Colour (0xffbbbbbb));
        button->setColour (juce::TextButton::textColourOffId, juce::Colour (0xff909090));
        button->setColour (juce::TextButton::textColourOnId, juce::Colour (0xff121212));
    }

    restartButton.setButtonText ("Re-Start");
    resyncButton.setButtonText ("Re-Sync");
    // Fills in the colours that depend on the mode, so the box is complete before a mode is chosen
    // from outside.
    setSkinmode (0);
}

ClockSetPanel::~ClockSetPanel()
{
    // The attachments listen to the controls, so they are released before the controls lose their
    // styles and are destroyed.
    clockAttachment.reset();
    buttonAttachments.clear();
    channelAttachment.reset();

    // The type selector is absent because the constructor gives it no style here.
    for (juce::Component* c : std::initializer_list<juce::Component*> { &caption, &clockKnob, &startSyncBox,
                                                                         &channelBox, &restartButton, &resyncButton })
        c->setLookAndFeel (nullptr);
}

void ClockSetPanel::setAttachments (juce::AudioProcessorValueTreeState& parameters)
{
    using APVTS = juce::AudioProcessorValueTreeState;
    // Cleared before anything is rebuilt: make_unique would create the new attachment before the
    // assignment drops the old one, and the button array would simply grow. Either way a control
    // would have two bindings at once.
    clockAttachment.reset();
    buttonAttachments.clear();
    channelAttachment.reset();

    typeSelector.setAttachment (parameters, "seq_clktype");

    // The id is looked up first, here and for the buttons and channel below, so a state without
    // that parameter leaves the control unbound.
    if (parameters.getParameter ("seq_clock") != nullptr)
        clockAttachment = std::make_unique<APVTS::SliderAttachment> (parameters, "seq_clock", clockKnob);

    const std::pair<juce::Button*, const char*> buttons[] {
        { &startSyncBox, "seq_clkstrthostsync" }, { &restartButton, "seq_restart" }, { &resyncButton, "seq_resync" }
    };

    for (const auto& [button, id] : buttons)
        if (parameters.getParameter (id) != nullptr)
            buttonAttachments.add (new APVTS::ButtonAttachment (parameters, id, *button));

    if (parameters.getParameter ("seq_midich") != nullptr)
        channelAttachment = std::make_unique<APVTS::ComboBoxAttachment> (parameters, "seq_midich", channelBox);

    restartButton.paramId = "seq_restart";
    resyncButton.paramId = "seq_resync";

    // After the binding, which installs the parameter's own text.
    clockKnob.textFromValueFunction = QmValueTexts::clockDivision;
    // Replacing the text function does not redraw the knob by itself.
    clockKnob.repaint();
}

juce::Colour ClockSetPanel::frameColour() const
{
    return theme->panelBg[colorIndex];
}

void ClockSetPanel::setSkinmode (int mode)
{
    // Stored first, because frameColour reads colorIndex; in the other order the controls would
    // get the previous mode's colour.
    colorIndex = mode;
    const auto frame = frameColour();

    caption.setColour (juce::Label::backgroundColourId, frame);
    channelBox.setColour (juce::ComboBox::backgroundColourId, frame);
    startSyncBox.setColour (juce::TextButton::buttonColourId, frame);
    clockKnob.setColour (juce::Slider::backgroundColourId, frame);
    restartButton.setColour (juce::TextButton::buttonColourId, frame);
    resyncButton.setColour (juce::TextButton::buttonColourId, frame);
    channelBox.setColour (juce::ComboBox::outlineColourId, frame.brighter (0.5f));
    clockKnob.setColour (juce::Slider::textBoxOutlineColourId, frame.brighter (0.5f));

    typeSelector.colorIndex = mode;
    typeSelector.colorMapping();

    // The choices get the frame colour after colorMapping, so it stands whatever that call sets.
    for (int i = 0; i < typeSelector.getNumChoices(); ++i)
        typeSelector.getChoice (i).setColour (juce::TextButton::buttonColourId, frame);

    typeSelector.repaint();
    repaint();
}

void ClockSetPanel::paint (juce::Graphics& g)
{
    g.fillAll (frameColour());
}

void ClockSetPanel::resized()
{
    const int W = getWidth(), H = getHeight();
    const int e = juce::jmax (1, (int) (0.01 * H));
    const int F = H - 2 * e;

    // Top row: caption, clock knob, type selector.
    const int r1 = (int) (0.53 * F);
    const int m1 = (int) (0.12 * r1);
    const int rowY = e + m1, rowH = juce::jmax (0, r1 - 2 * m1);

    // Horizontal split, keeping one pixel free at each side. A width of 310 gives the caption 77,
    // the knob 106 from x 89 and the type selector 103 from x 206, which ends at 309.
    const int U = juce::jmin (W - 2, (int) (0.25 * W));
    const int D = W - 2 - U;
    const int cell = (int) (0.51 * D);
    const int knobGap = (int) (0.1 * cell);
    const int knobX = 1 + U + knobGap, knobW = juce::jmax (0, cell - knobGap), knobH = juce::jmax (0, rowH - 1);
    clockKnob.setBounds (knobX, rowY, knobW, knobH);
    caption.setBounds (1, rowY + 1, juce::jmax (0, U), juce::jmax (0, knobH - 2));

    const int left = D - cell;
    const int typeGap = (int) (0.1 * left);
    typeSelector.setBounds (1 + U + cell + typeGap, rowY, juce::jmax (0, left - typeGap), rowH);

    // Bottom row: Re-Start, Re-Sync, channel.
    const int r2 = F - r1;
    const int m2 = (int) (0.12 * r2);
    const int row2Y = e + r1 + m2, row2H = juce::jmax (0, r2 - 2 * m2);

    // The channel cell is measured from the right edge and its gap is taken from its left part. At
    // a width of 310 the cell is 86 from x 223, and the box fills 240 to 309.
    const int channelCell = (int) (0.28 * (W - 2));
    const int channelGap = (int) (0.2 * channelCell);
    const int channelX = W - 1 - channelCell;
    channelBox.setBounds (channelX + channelGap, row2Y, juce::jmax (0, channelCell - channelGap), row2H);

    // The commands share what is left of the channel cell. Two buttons of 48 percent leave the gap
    // between them: at a width of 310, commandsW is 220 and the buttons span 1 to 106 and 116 to
    // 221.
    const int commandsW = juce::jmax (0, channelX - 1 - 2);
    const int buttonW = (int) (0.48 * commandsW);
    restartButton.setBounds (1, row2Y, buttonW, row2H);
    resyncButton.setBounds (1 + commandsW - buttonW, row2Y, buttonW, row2H);
}
