/*
 * Keeps a row of radio buttons and a hidden slider in step, with currentIndex as the choice both
 * sides last agreed on. A click sets currentIndex and then writes through the attachments; a
 * slider change only starts the timer, whose callback compares the slider with currentIndex and
 * lights another button if they differ. Lighting is done without notification, so it never comes
 * back as a click. Derived classes fill cellBounds in resize_guiBounds, which resized() calls
 * before placing the buttons.
 */
#include "gui/widgets/ParamChoiceButton.h"

#include <cmath>

ParamChoiceButton::ParamChoiceButton (const juce::StringArray& choiceTexts, const juce::String& sliderName,
                                      int columns)
    : texts (choiceTexts)
{
    hiddenSlider.setSliderStyle (juce::Slider::LinearHorizontal);
    hiddenSlider.setTextBoxStyle (juce::Slider::NoTextBox, true, 20, 20);
    hiddenSlider.setName (sliderName);
    hiddenSlider.addListener (this);

    const int n = texts.size();

    for (int i = 0; i < n; ++i)
    {
        auto* choice = choices.add (new MappableButton (texts[i]));
        addAndMakeVisible (choice);
        choice->setRadioGroupId (radioGroup);
        choice->setClickingTogglesState (true);
        choice->setLookAndFeel (style);
        choice->getProperties().set ("index", i);
        choice->setColour (juce::TextButton::buttonOnColourId, juce::Colour (0xffbbbbbb));
        choice->setColour (juce::TextButton::buttonColourId, theme->panelBg[colorIndex]);
        choice->setColour (juce::TextButton::textColourOffId, juce::Colour (0xff909090));
        choice->setColour (juce::TextButton::textColourOnId, juce::Colour (0xff121212));
        choice->onClick = [this, choice] { buttonClicked (choice); };

        // Only the outer corners of the whole group are rounded.
        int edges = 0;

        if (columns > 0)
        {
            // The row count rounds up: 6 choices in 4 columns give (6 + 3) / 4 = 2 rows. Choice 5
            // is then column 1 of row 1, joined on the left and top, but not on the right, since
            // no choice 6 follows.
            const int col = i % columns, row = i / columns, rows = (n + columns - 1) / columns;
            edges |= col > 0 ? juce::Button::ConnectedOnLeft : 0;
            edges |= col < columns - 1 && i + 1 < n ? juce::Button::ConnectedOnRight : 0;
            edges |= row > 0 ? juce::Button::ConnectedOnTop : 0;
            edges |= row < rows - 1 ? juce::Button::ConnectedOnBottom : 0;
        }
        else
        {
            edges |= i > 0 ? juce::Button::ConnectedOnTop : 0;
            edges |= i < n - 1 ? juce::Button::ConnectedOnBottom : 0;
        }

        choice->setConnectedEdges (edges);
    }

    cellBounds.resize ((size_t) n);
}

ParamChoiceButton::~ParamChoiceButton()
{
    // Polling ends and the attachments go while the hidden slider still exists; the buttons then
    // let go of the shared style, which may be destroyed with its last user.
    stopTimer (pollTimer);
    attachments.clear();

    for (auto* choice : choices)
        choice->setLookAndFeel (nullptr);
}

void ParamChoiceButton::setTexts (const juce::StringArray& newTexts, const juce::StringArray& tooltips)
{
    texts = newTexts;

    for (int i = 0; i < choices.size(); ++i)
    {
        // An index past the end of a StringArray reads as an empty string, so a short list blanks
        // the remaining texts or tooltips.
        choices[i]->setButtonText (texts[i]);
        choices[i]->setTooltip (tooltips.size() == 1 ? tooltips[0] : tooltips[i]);
    }
}

void ParamChoiceButton::setAttachment (juce::AudioProcessorValueTreeState& state, juce::String id)
{
    id = idToBind (id);
    beforeBinding (id);

    // An unknown id keeps any earlier binding and the lit choice, though beforeBinding has already
    // run.
    if (state.getParameter (id) == nullptr)
        return;

    if (replacesBinding())
        attachments.clear();

    attachments.add (new QmChoiceAttachment (state, id, hiddenSlider));

    // Taking the bound value as currentIndex makes the next poll find no difference, and keeps a
    // later click on this choice from writing it again.
    currentIndex = juce::jlimit (0, choices.size() - 1, (int) hiddenSlider.getValue());
    lightChoice (currentIndex);

    for (auto* choice : choices)
        choice->paramId = id;

    afterBinding (state, id);
}

void ParamChoiceButton::lightChoice (int index)
{
    if (auto* choice = choices[index])
        choice->setToggleState (true, juce::dontSendNotification);
}

void ParamChoiceButton::buttonClicked (juce::Button* choice)
{
    // Ignores a choice that is off, such as one its radio group has just switched off.
    if (choice == nullptr || ! choice->getToggleState())
        return;

    const int index = choice->getProperties().getWithDefault ("index", -1);

    if (index < 0 || index == currentIndex)
        return;

    // Set before the write, so the poll that the slider change starts sees the new index as
    // already shown.
    currentIndex = index;
    QmChoiceAttachment::choose (attachments, hiddenSlider, index);
}

void ParamChoiceButton::sliderValueChanged (juce::Slider*)
{
    // Restarting the countdown makes a burst of changes show once, after it pauses; the timer
    // then keeps polling.
    startTimer (pollTimer, pollIntervalMs);
}

void ParamChoiceButton::timerCallback (int)
{
    const double value = hiddenSlider.getValue();

    // Converting NaN or infinity to int is undefined, so such values stop here.
    if (! std::isfinite (value))
        return;

    // Values beyond the last choice light nothing.
    const int v = (int) value;

    if (v >= 0 && v < choices.size() && v != currentIndex)
    {
        currentIndex = v;
        lightChoice (v);
    }
}

void ParamChoiceButton::colorMapping()
{
    for (auto* choice : choices)
        choice->setColour (juce::TextButton::buttonColourId, theme->panelBg[colorIndex]);

    repaint();
}

void ParamChoiceButton::paint (juce::Graphics& g)
{
    g.fillAll (theme->panelBg[colorIndex]);
}

juce::Rectangle<int> ParamChoiceButton::innerArea() const
{
    return { 1, 1, juce::jmax (0, getWidth() - 2), juce::jmax (0, getHeight() - 2) };
}

void ParamChoiceButton::resized()
{
    resize_guiBounds();

    for (int i = 0; i < choices.size(); ++i)
        choices[i]->setBounds (cellBounds[(size_t) i]);
}
