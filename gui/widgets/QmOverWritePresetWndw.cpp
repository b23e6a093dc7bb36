/*
 * Asks one question with two buttons and passes the chosen answer to the panel that opened it. The
 * constructor picks the wording and gives each button its answer as a command id; a click runs
 * exitWndw, which reads that id back without needing to know which form is shown. resized stores
 * the areas that layoutFor computes, and paint draws from the stored title area. The panel is held
 * by a weak pointer, so it may go before the window does.
 */
#include "gui/widgets/QmOverWritePresetWndw.h"

#include "gui/base/QmPelorin2_GuiBase.h"

QmOverWritePresetWndw::QmOverWritePresetWndw (QmPelorin2_GuiBase& ownerPanel, juce::String questionText,
                                              juce::Colour window, juce::Colour text, juce::Colour button,
                                              juce::Colour buttonOn, juce::Colour buttonTextOff,
                                              juce::Colour buttonTextOn, Choices form)
    : question (std::move (questionText)),
      windowColor (window),
      textColor (text),
      buttonColor (button),
      buttonOnColor (buttonOn),
      buttonTextOffColor (buttonTextOff),
      buttonTextOnColor (buttonTextOn),
      choices (form),
      owner (&ownerPanel)
{
    const bool okOrCancel = choices == Choices::okOrCancel;
    firstButton.setButtonText (okOrCancel ? "OK" : "Overwrite");
    secondButton.setButtonText (okOrCancel ? "Cancel" : "Save as new");
    // Without a command manager a click triggers no command; the id is just a number the button
    // carries until exitWndw reads it.
    firstButton.setCommandToTrigger (nullptr, overwriteAnswer, false);
    secondButton.setCommandToTrigger (nullptr, okOrCancel ? cancelAnswer : saveAsNewAnswer, false);

    for (auto* b : { &firstButton, &secondButton })
    {
        b->setLookAndFeel (buttonStyle);
        b->setColour (juce::TextButton::buttonColourId, buttonColor);
        b->setColour (juce::TextButton::buttonOnColourId, buttonOnColor);
        b->setColour (juce::TextButton::textColourOffId, buttonTextOffColor);
        b->setColour (juce::TextButton::textColourOnId, buttonTextOnColor);
        b->onClick = [this, b] { exitWndw (b); };
        addAndMakeVisible (*b);
    }
}

QmOverWritePresetWndw::~QmOverWritePresetWndw()
{
    firstButton.setLookAndFeel (nullptr);
    secondButton.setLookAndFeel (nullptr);
}

// Expects bounds that start at 0, 0, as resized passes them. Traced for 300 x 90: the title is at
// 13, 18 and measures 274 x 13, so top is 32 and rest 57. v is 14, bh 29 and k 2, which makes the
// buttons 104 x 27 at y 48, the first at x 30 and the second at x 166, ending at the same margin
// on the right.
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

    // Cleared because resized runs again on every size change. The list skips empty rectangles and
    // returns an empty one for a missing index, so in a tiny window both buttons simply get empty
    // bounds.
    buttonAreas.clear();
    buttonAreas.addWithoutMerging (layout.firstArea);
    buttonAreas.addWithoutMerging (layout.secondArea);

    firstButton.setBounds (buttonAreas.getRectangle (0));
    secondButton.setBounds (buttonAreas.getRectangle (1));
}

juce::Rectangle<int> QmOverWritePresetWndw::questionMarkArea (juce::Rectangle<int> title)
{
    // A little taller than the text, centred on its line.
    const int side = juce::roundToInt (title.getHeight() * 1.4);
    return { title.getX(), title.getCentreY() - side / 2, side, side };
}

juce::Rectangle<int> QmOverWritePresetWndw::textBesideQuestionMark (juce::Rectangle<int> title)
{
    // For a title at 13, 18 of 274 x 13 the mark is 18 x 18 at 13, 15 and the gap 4, so the text
    // starts at x 35 and keeps the title's right edge. The limit below stops the start from
    // passing that edge in a narrow title.
    const auto mark = questionMarkArea (title);
    const int gap = juce::jmax (1, title.getHeight() / 3);
    return title.withLeft (juce::jmin (title.getRight(), mark.getRight() + gap));
}

void QmOverWritePresetWndw::paint (juce::Graphics& g)
{
    g.fillAll (windowColor);

    const juce::Font font (juce::Font ("SemiBold", 1.0f, juce::Font::bold).withPointHeight ((float) titleArea.getHeight() * 0.91f));
    auto textArea = titleArea;
    g.setColour (textColor);

    if (choices == Choices::okOrCancel && ! titleArea.isEmpty())
    {
        const auto mark = questionMarkArea (titleArea).toFloat();
        const float stroke = juce::jmax (1.0f, mark.getHeight() * 0.09f);
        // The outline is drawn centred on the ellipse's edge, so shrinking by half the stroke
        // keeps all of it inside the mark.
        g.drawEllipse (mark.reduced (stroke * 0.5f), stroke);
        g.setFont (font);
        g.drawText ("?", mark, juce::Justification::centred, false);
        textArea = textBesideQuestionMark (titleArea);
    }

    g.setFont (font);
    // One line only: a long question is squeezed, down to a tenth of its normal width, before it
    // is cut short.
    g.drawFittedText (question, textArea, juce::Justification::centred, 1, 0.1f);
}

void QmOverWritePresetWndw::mouseDown (const juce::MouseEvent&) {}

void QmOverWritePresetWndw::exitWndw (juce::Button* button)
{
    if (button == nullptr)
        return;

    const int answer = button->getCommandID();

    // The owner may close the box itself in its answer, so hold on to the box first.
    juce::Component::SafePointer<juce::CallOutBox> box (findParentComponentOfClass<juce::CallOutBox>());

    // The panel's answer may delete this window along with its box, so from here on only the local
    // box pointer is used, no member. The pointer is also null when the window was not inside a
    // call-out box.
    if (auto* panel = owner.getComponent())
        panel->calloutBoxButtonIsClicked (answer);

    if (auto* b = box.getComponent())
        b->dismiss();
}
