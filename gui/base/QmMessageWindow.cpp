#include "gui/base/QmMessageWindow.h"

#include "gui/base/QmDrawnText.h"
#include "gui/base/QmEditorHost.h"
#include "gui/base/QmMessageLines.h"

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

QmMessageWindow::Setting QmMessageWindow::settingFor (const juce::String& text, juce::Rectangle<int> bounds)
{
    Setting setting;
    setting.areas = layoutFor (bounds);
    const auto base = setting.areas.boxArea;

    if (base.isEmpty())
        return setting;

    const float basePoint = textPointHeight (text, setting.areas.textArea.getHeight());

    if (QmMessageLines::fitsAsTheFrameworkSetsIt (text, textFont (basePoint), setting.areas.textArea.toFloat()))
        return setting;

    // The box keeps its inset and grows around the text, up to nine tenths of the window.
    const int inset = (int) (0.15 * base.getHeight());
    const int widest = juce::jmax (base.getWidth(), (int) (0.9 * bounds.getWidth()));
    const int tallest = juce::jmax (base.getHeight(), (int) (0.9 * bounds.getHeight()));
    const auto textHeightIn = [inset] (int boxHeight)
    {
        const int h = juce::jmax (boxHeight - 2 * inset, 0);
        return h - juce::jmin ((int) (0.1 * h), h);
    };

    struct Trial
    {
        juce::StringArray lines;
        float point = 0.0f;
        int width = 0, height = 0;
        bool fits = false;
    };

    const auto attempt = [&] (const juce::String& shown, float point)
    {
        Trial trial;
        const auto font = textFont (point);
        trial.point = point;
        trial.lines = QmMessageLines::breakLines (shown, font, (float) (widest - 2 * inset - 2));

        float longest = 0.0f;
        for (const auto& line : trial.lines)
            longest = juce::jmax (longest, font.getStringWidthFloat (line));

        const float needed = (float) trial.lines.size() * font.getHeight();
        trial.width = juce::jlimit (base.getWidth(), widest, (int) std::ceil (longest) + 2 + 2 * inset);
        trial.height = base.getHeight();

        if ((float) textHeightIn (trial.height) < needed)
        {
            trial.height = (int) std::ceil (needed / 0.9f) + 2 * inset;
            while ((float) textHeightIn (trial.height) < needed)
                ++trial.height;
        }

        trial.fits = trial.height <= tallest;
        trial.height = juce::jmin (trial.height, tallest);
        return trial;
    };

    // Smaller letters first, down to seven tenths; then paths lose folders from their middle.
    const float smallest = 0.7f * basePoint;
    auto trial = attempt (text, basePoint);

    for (float point = basePoint * 0.93f; ! trial.fits && point >= smallest; point *= 0.93f)
        trial = attempt (text, point);

    for (int drop = 1, spare = QmMessageLines::foldersToSpare (text); ! trial.fits && drop <= spare; ++drop)
        trial = attempt (QmMessageLines::shortenPaths (text, drop), smallest);

    if (! trial.fits)
    {
        // What still does not fit ends in "…" on the last line that does.
        const int room = juce::jmax (1, (int) ((float) textHeightIn (trial.height) / textFont (trial.point).getHeight()));
        trial.lines.removeRange (room, trial.lines.size());
        trial.lines.set (room - 1, juce::String::charToString (QmMessageLines::ellipsis));
    }

    auto box = juce::Rectangle<int> (trial.width, trial.height);
    box.setPosition (bounds.getX() + (bounds.getWidth() - trial.width) / 2, bounds.getY() + (bounds.getHeight() - trial.height) / 2);
    auto area = box.reduced (inset);
    area.setHeight (textHeightIn (trial.height));

    setting.areas = { box, area };
    setting.lines = trial.lines;
    setting.pointHeight = trial.point;
    return setting;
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

    // Counted as drawn: a name stored with its marks apart takes the room of the name typed whole.
    for (const auto& line : lines)
        longest = juce::jmax (longest, QmDrawnText::of (line).length());

    const int h = editorHeight;
    // Each line at the size one line has; the box's margins grow with the window's height,
    // so a taller window is made wider by as much, keeping the box as wide as one line needs.
    const double heightShare = 0.2 * juce::jmax (1, lines.size());
    const double widthShare = 0.3 * juce::jmax (1.0, longest / 23.0) + 0.7 * (heightShare - 0.2);
    const int height = (int) (heightShare * h);
    const int unbroken = juce::jmin (widthForUnbrokenLines (text, height), (int) (0.9 * editorWidth));

    // Inside the editor, box and all: a text too long for this breaks inside the window. Even,
    // as the framework places a box of an odd size pushed against an edge a pixel past it.
    const int widest = juce::jmax (0, juce::jmin ((int) (0.9 * editorWidth), editorWidth - 2 * calloutBorder)) & ~1;
    const int tallest = juce::jmax (0, juce::jmin ((int) (0.9 * editorHeight), editorHeight - 2 * calloutBorder)) & ~1;
    return { juce::jmin (juce::jmax ((int) (widthShare * h), unbroken), widest), juce::jmin (height, tallest) };
}

void QmMessageWindow::resized()
{
    setting = settingFor (message, getLocalBounds());
    boxArea = setting.areas.boxArea;
    textArea = setting.areas.textArea;
}

void QmMessageWindow::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colours::black);

    if (boxArea.isEmpty())
        return;

    g.setColour (boxColor);
    g.fillRect (boxArea);

    g.setColour (textColor);

    if (setting.lines.isEmpty())
    {
        g.setFont (textFont (textPointHeight (message, textArea.getHeight())));
        g.drawFittedText (message, textArea, juce::Justification::centred, 10, 0.1f);
        return;
    }

    // Each line a paragraph of its own, the lines centred as a block.
    const auto font = textFont (setting.pointHeight);
    const auto area = textArea.toFloat();
    const float lineHeight = font.getHeight();
    const float top = area.getY() + 0.5f * (area.getHeight() - lineHeight * (float) setting.lines.size());
    g.setFont (font);

    for (int i = 0; i < setting.lines.size(); ++i)
        g.drawText (setting.lines[i], juce::Rectangle<float> (area.getX(), top + lineHeight * (float) i, area.getWidth(), lineHeight),
                    juce::Justification::centred, false);
}

void QmMessageWindow::mouseDown (const juce::MouseEvent&)
{
    if (auto* host = QmEditorHost::find (*this))
        host->closeMessageWndw();
}
