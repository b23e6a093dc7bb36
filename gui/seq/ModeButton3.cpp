/*
 * Offers six modes as a radio group of buttons in two rows of three, and ties them to a parameter
 * through a slider that serves as the value carrier. A click runs buttonClicked, which passes the
 * choice to the attachment and then reports to the frame. A change from the parameter side arrives
 * in sliderValueChanged, which lights the matching button and reports. Both paths compare against
 * currentIndex, so a change already taken over is not handled twice.
 */
#include "gui/seq/ModeButton3.h"

#include "gui/seq/QmSeqFrameHooks.h"

#include <cmath>

const juce::StringArray& ModeButton3::modeTexts()
{
    static const juce::StringArray texts { "ACID", "DARK", "M5816", "STEP16", "HEXA", "EUCLID" };
    return texts;
}

ModeButton3::ModeButton3()
{
    hiddenSlider.setSliderStyle (juce::Slider::LinearHorizontal);
    hiddenSlider.setTextBoxStyle (juce::Slider::NoTextBox, true, 20, 20);
    hiddenSlider.setName ("Seq Dir");
    hiddenSlider.addListener (this);

    for (int i = 0; i < 6; ++i)
    {
        auto* choice = choices.add (new juce::TextButton (modeTexts()[i]));
        addAndMakeVisible (choice);
        choice->addListener (this);
        choice->setRadioGroupId (1000);
        choice->setClickingTogglesState (true);
        choice->setLookAndFeel (style);
        choice->setTooltip ("Changes the sequencer mode");
        choice->getProperties().set ("bgcolor", theme->panelBg[colorIndex].toString());

        // Buttons touching a neighbour are drawn joined: index 4 has column 1 in the lower row, so
        // it connects left, right and top.
        const int col = i % 3;
        choice->setConnectedEdges ((col > 0 ? juce::Button::ConnectedOnLeft : 0)
                                   | (col < 2 ? juce::Button::ConnectedOnRight : 0)
                                   | (i < 3 ? juce::Button::ConnectedOnBottom : juce::Button::ConnectedOnTop));
    }
}

ModeButton3::~ModeButton3()
{
    // The attachments work on hiddenSlider, so they go while it still exists.
    attachments.clear();

    for (auto* choice : choices)
        choice->setLookAndFeel (nullptr);
}

void ModeButton3::setAttachment (juce::AudioProcessorValueTreeState& state, juce::String id)
{
    // An unknown id leaves the control unbound and sends no report.
    if (state.getParameter (id) == nullptr)
        return;

    // The attachment's first update is part of the binding, which reports once below.
    {
        const juce::ScopedValueSetter<bool> quiet (binding, true);
        attachments.add (new QmChoiceAttachment (state, id, hiddenSlider));
    }

    const double v = hiddenSlider.getValue();
    // A non-finite value reads as 0 and the rest is truncated and clamped, so 2.9 gives 2 and 7
    // gives 5, and the index is valid for choices.
    currentIndex = std::isfinite (v) ? juce::jlimit (0, 5, (int) v) : 0;
    choices[currentIndex]->setToggleState (true, juce::dontSendNotification);
    report();
}

void ModeButton3::report()
{
    // Without a frame among the parents the report is dropped, so a control bound before it is
    // placed in its frame tells no one.
    if (auto* frame = findParentComponentOfClass<QmSeqFrameHooks>())
        frame->seqModeIsChanged (currentIndex);
}

void ModeButton3::buttonClicked (juce::Button* button)
{
    // A button switched off by its radio group can send a click as well; only the one now lit
    // counts.
    if (button == nullptr || ! button->getToggleState())
        return;

    // The button's text is the key, so it must stay equal to its entry in modeTexts: "STEP16"
    // gives 3.
    const int index = modeTexts().indexOf (button->getButtonText());

    if (index < 0)
        return;

    if (index != currentIndex)
    {
        // Stored before the slider is touched, so that sliderValueChanged sees no difference and
        // does not report a second time.
        currentIndex = index;
        QmChoiceAttachment::choose (attachments, hiddenSlider, index);
    }

    // A click on the lit choice re-sends the current mode.
    report();
}

void ModeButton3::sliderValueChanged (juce::Slider*)
{
    if (binding)
        return;

    const double value = hiddenSlider.getValue();

    // Must precede the cast, as converting a non-finite double to int is undefined.
    if (! std::isfinite (value))
        return;

    const int v = (int) value;

    // Values out of range keep the current choice here, whereas setAttachment clamps them.
    if (v < 0 || v > 5 || v == currentIndex)
        return;

    currentIndex = v;
    choices[v]->setToggleState (true, juce::dontSendNotification);
    report();
}

// The argument is the colour mode, not the sequencer mode: colorMapping passes colorIndex.
juce::Colour ModeButton3::offTextColour (int mode)
{
    switch (mode)
    {
        case 0: return juce::Colour (0xffcacaca);
        case 1:
        case 4: return juce::Colour (0xff808080);
        case 2: return juce::Colour (0xff959595);
        case 3: return juce::Colour (0xff888888);
        case 6: return juce::Colour (0xffe9e4cf).darker (0.3f);
        case 7: return juce::Colour (0xff979797);
        default: return juce::Colour (0xff909090);
    }
}

void ModeButton3::colorMapping()
{
    const bool cream = colorIndex == 6;

    for (auto* choice : choices)
    {
        choice->setColour (juce::TextButton::buttonOnColourId, juce::Colour (cream ? 0xffe9e4cf : 0xffc5c5c5));
        choice->setColour (juce::TextButton::textColourOnId, juce::Colour (0xff121212));
        choice->setColour (juce::TextButton::buttonColourId, theme->modeButton[colorIndex]);
        choice->setColour (juce::TextButton::textColourOffId, offTextColour (colorIndex));
        choice->getProperties().set ("bgcolor", theme->panelBg[colorIndex].toString());
    }

    repaint();
}

void ModeButton3::paint (juce::Graphics& g)
{
    g.fillAll (theme->panelBg[colorIndex]);
}

void ModeButton3::resize_guiBounds()
{
    const int w = getWidth(), h = getHeight();
    const auto inset = juce::Rectangle<int> (0, 0, w, h).reduced ((int) (0.03 * w), (int) (0.08 * h));
    const int cw = (int) (0.31 * inset.getWidth());
    const int ch = (int) (0.45 * inset.getHeight());
    const int rowGap = (int) (0.1 * inset.getHeight());
    // Centres the grid in the inset, with one unit between columns. For 310 x 110, cw is 90, ch 42
    // and rowGap 9, so the columns start at 19, 110 and 201 and the rows at 8 and 59.
    const int x0 = inset.getX() + (inset.getWidth() - (3 * cw + 2)) / 2;
    const int y0 = inset.getY() + (inset.getHeight() - (2 * ch + rowGap)) / 2;

    for (int i = 0; i < 6; ++i)
        cells[i] = { x0 + (i % 3) * (cw + 1), y0 + (i / 3) * (ch + rowGap), cw, ch };
}

void ModeButton3::resized()
{
    resize_guiBounds();

    // Cells and choices share the index order of modeTexts, filled row by row.
    for (int i = 0; i < 6; ++i)
        choices[i]->setBounds (cells[i]);
}
