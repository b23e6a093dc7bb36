#include "gui/base/QmMessageWindow.h"

#include "gui/base/QmEditorHost.h"

#include <algorithm>
#include <cmath>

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

juce::Font QmMessageWindow::textFont (float pointHeight)
{
    return juce::Font ("SemiBold", 1.0f, juce::Font::bold).withPointHeight (pointHeight);
}

int QmMessageWindow::widthForUnbrokenLines (const juce::String& text, int height)
{
    // The margins and the text's inset follow the height alone; the width left is the text's.
    const auto probe = layoutFor ({ 0, 0, height * 4, height });

    if (probe.textArea.isEmpty())
        return 0;

    const auto font = textFont (textPointHeight (text, probe.textArea.getHeight()));
    float longest = 0.0f;

    for (const auto& line : juce::StringArray::fromLines (text))
        longest = std::max (longest, font.getStringWidthFloat (line));

    // A pixel either side, as the fitted text's own rounding needs.
    return height * 4 - probe.textArea.getWidth() + (int) std::ceil (longest) + 2;
}

juce::Point<int> QmMessageWindow::calloutSize (const juce::String& text, int editorWidth, int editorHeight)
{
    const auto lines = juce::StringArray::fromLines (text);
    int longest = 0;

    for (const auto& line : lines)
        longest = juce::jmax (longest, line.length());

    const int h = editorHeight;
    // Each line at the size one line has; the box's margins grow with the window's height,
    // so a taller window is made wider by as much, keeping the box as wide as one line needs.
    const double heightShare = 0.2 * juce::jmax (1, lines.size());
    const double widthShare = 0.3 * juce::jmax (1.0, longest / 23.0) + 0.7 * (heightShare - 0.2);
    const int height = (int) (heightShare * h);
    const int unbroken = juce::jmin (widthForUnbrokenLines (text, height), (int) (0.9 * editorWidth));
    return { juce::jmax ((int) (widthShare * h), unbroken), height };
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

    g.setFont (textFont (textPointHeight (message, textArea.getHeight())));
    g.setColour (textColor);
    g.drawFittedText (message, textArea, juce::Justification::centred, 10, 0.1f);
}

void QmMessageWindow::mouseDown (const juce::MouseEvent&)
{
    if (auto* host = QmEditorHost::find (*this))
        host->closeMessageWndw();
}
