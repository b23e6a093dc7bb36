#include "gui/base/QmMessageWindow.h"

#include "gui/base/QmEditorHost.h"

QmMessageWindow::QmMessageWindow (juce::String messageText, juce::Colour box, juce::Colour text, juce::Colour c1,
                                  juce::Colour c2, juce::Colour c3, juce::Colour c4)
    : message (std::move (messageText)), boxColor (box), textColor (text), extraColors { c1, c2, c3, c4 }
{
}

QmMessageWindow::Layout QmMessageWindow::layoutFor (juce::Rectangle<int> bounds)
{
    const int x = bounds.getX(), y = bounds.getY(), w = bounds.getWidth(), h = bounds.getHeight();

    const int m = (int) (0.35 * h);
    juce::Rectangle<int> box (x + m, y + m, std::max (w - 2 * m, 0), std::max (h - 2 * m, 0));

    if (box.getHeight() < 2 || box.getWidth() < 2)
        return { box.withSize (0, 0), box.withSize (0, 0) };

    const int n = (int) (0.15 * box.getHeight());
    auto text = box.reduced (n);
    text.setSize (std::max (text.getWidth(), 0), std::max (text.getHeight(), 0));
    text.setHeight (text.getHeight() - std::min ((int) (0.1 * text.getHeight()), text.getHeight()));

    return { box, text };
}

float QmMessageWindow::textPointHeight (const juce::String& text, int textAreaHeight)
{
    // 0.16 of the area suits the About text's four lines; a shorter text would be a few pixels
    // high in a call-out box, so its lines take at least 0.4 of the area between them.
    const int lines = juce::StringArray::fromLines (text).size();
    return (float) textAreaHeight * std::max (0.16f, 0.4f / (float) std::max (lines, 1));
}

void QmMessageWindow::resized()
{
    const auto layout = layoutFor (getLocalBounds());
    boxArea = layout.boxArea;
    textArea = layout.textArea;
}

void QmMessageWindow::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colours::black);

    if (boxArea.isEmpty())
        return;

    g.setColour (boxColor);
    g.fillRect (boxArea);

    g.setFont (juce::Font ("SemiBold", 1.0f, juce::Font::bold).withPointHeight (textPointHeight (message, textArea.getHeight())));
    g.setColour (textColor);
    g.drawFittedText (message, textArea, juce::Justification::centred, 10, 0.1f);
}

void QmMessageWindow::mouseDown (const juce::MouseEvent&)
{
    if (auto* host = QmEditorHost::find (*this))
        host->closeMessageWndw();
}
