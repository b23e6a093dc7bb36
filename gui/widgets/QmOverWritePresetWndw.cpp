#include "gui/widgets/QmOverWritePresetWndw.h"

#include "gui/base/QmPelorin2_GuiBase.h"

QmOverWritePresetWndw::QmOverWritePresetWndw (QmPelorin2_GuiBase& ownerPanel, juce::String questionText,
                                              juce::Colour window, juce::Colour text, juce::Colour button,
                                              juce::Colour buttonOn, juce::Colour buttonTextOff,
                                              juce::Colour buttonTextOn)
    : question (std::move (questionText)),
      windowColor (window),
      textColor (text),
      buttonColor (button),
      buttonOnColor (buttonOn),
      buttonTextOffColor (buttonTextOff),
      buttonTextOnColor (buttonTextOn),
      owner (&ownerPanel)
{
    int answer = overwriteAnswer;

    for (auto* b : { &overwriteButton, &saveAsNewButton })
    {
        b->setLookAndFeel (buttonStyle);
        b->setColour (juce::TextButton::buttonColourId, buttonColor);
        b->setColour (juce::TextButton::buttonOnColourId, buttonOnColor);
        b->setColour (juce::TextButton::textColourOffId, buttonTextOffColor);
        b->setColour (juce::TextButton::textColourOnId, buttonTextOnColor);
        b->setCommandToTrigger (nullptr, answer++, false);
        b->onClick = [this, b] { exitWndw (b); };
        addAndMakeVisible (*b);
    }
}

QmOverWritePresetWndw::~QmOverWritePresetWndw()
{
    overwriteButton.setLookAndFeel (nullptr);
    saveAsNewButton.setLookAndFeel (nullptr);
}

QmOverWritePresetWndw::Layout QmOverWritePresetWndw::layoutFor (juce::Rectangle<int> bounds)
{
    const int x = bounds.getX(), y = bounds.getY(), w = bounds.getWidth(), h = bounds.getHeight();

    const int a = (int) (0.15 * h);
    const juce::Rectangle<int> title (x + a, (int) (0.21 * h), std::max (w - 2 * a, 0), std::max ((int) (0.155 * h), 0));

    const int top = title.getBottom() + 1;
    const int rest = std::max ((y + h - 1) - top, 0);
    const int v = (int) (0.26 * rest);
    const int bh = std::max (rest - 2 * v, 0);
    const int k = std::min ((int) (0.1 * bh), bh);

    const int mx = (int) (0.1 * w);
    const int bw = std::max (w - 2 * mx, 0);
    const int buttonWidth = std::max ((int) (0.435 * bw), 0);

    const juce::Rectangle<int> first (x + mx, std::min (top, y + h - 1) + v + k, buttonWidth, bh - k);
    return { title, first, first.withX (x + mx + bw - buttonWidth) };
}

void QmOverWritePresetWndw::resized()
{
    area = getLocalBounds();
    const auto layout = layoutFor (area);
    titleArea = layout.titleArea;

    buttonAreas.clear();
    buttonAreas.addWithoutMerging (layout.overwriteArea);
    buttonAreas.addWithoutMerging (layout.saveAsNewArea);

    overwriteButton.setBounds (buttonAreas.getRectangle (0));
    saveAsNewButton.setBounds (buttonAreas.getRectangle (1));
}

void QmOverWritePresetWndw::paint (juce::Graphics& g)
{
    g.fillAll (windowColor);
    g.setFont (juce::Font ("SemiBold", 1.0f, juce::Font::bold).withPointHeight ((float) titleArea.getHeight() * 0.91f));
    g.setColour (textColor);
    g.drawFittedText (question, titleArea, juce::Justification::centred, 1, 0.1f);
}

void QmOverWritePresetWndw::mouseDown (const juce::MouseEvent&) {}

void QmOverWritePresetWndw::exitWndw (juce::Button* button)
{
    if (button == nullptr)
        return;

    const int answer = button->getCommandID();

    // The owner may close the box itself in its answer, so hold on to the box first.
    juce::Component::SafePointer<juce::CallOutBox> box (findParentComponentOfClass<juce::CallOutBox>());

    if (auto* panel = owner.getComponent())
        panel->calloutBoxButtonIsClicked (answer);

    if (auto* b = box.getComponent())
        b->dismiss();
}
