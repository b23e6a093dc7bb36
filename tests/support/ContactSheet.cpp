#include "ContactSheet.h"

#include "ImageProbe.h"

namespace qmtest
{
namespace
{
constexpr int margin = 12;
constexpr int gap = 8;
constexpr int labelHeight = 16;
constexpr int titleHeight = 22;
constexpr int maxRowWidth = 1600;

const juce::Colour sheetColour (0xff1c1c1c);
const juce::Colour labelColour (0xffd8d8d8);

juce::Point<int> cellSize (const juce::String& label, const juce::Image& atOne, const juce::Image& atTwo)
{
    const auto pictures = atOne.getWidth() + gap + atTwo.getWidth();
    const auto labelWidth = juce::roundToInt (juce::Font (13.0f).getStringWidthFloat (label)) + 4;
    return { juce::jmax (pictures, labelWidth), labelHeight + juce::jmax (atOne.getHeight(), atTwo.getHeight()) };
}
} // namespace

ContactSheet::ContactSheet (const juce::String& familyName, juce::Colour backdrop)
    : family (familyName), defaultBackdrop (backdrop)
{
}

void ContactSheet::section (const juce::String& title)
{
    section (title, defaultBackdrop);
}

void ContactSheet::section (const juce::String& title, juce::Colour backdrop)
{
    sections.push_back ({ title, backdrop, {} });
}

ContactSheet::Section& ContactSheet::current()
{
    if (sections.empty())
        section ({});

    return sections.back();
}

void ContactSheet::add (const juce::String& label, juce::Component& component)
{
    const auto bounds = component.getLocalBounds();
    jassert (! bounds.isEmpty());
    current().cells.push_back ({ label, component.createComponentSnapshot (bounds, true, 1.0f),
                                 component.createComponentSnapshot (bounds, true, 2.0f) });
}

void ContactSheet::add (const juce::String& label, juce::Point<int> size, const std::function<void (juce::Graphics&)>& paint)
{
    current().cells.push_back ({ label, paintToImage (size, 1.0f, paint), paintToImage (size, 2.0f, paint) });
}

juce::Image ContactSheet::render() const
{
    // First pass: place every cell, wrapping rows at maxRowWidth.
    struct Placed
    {
        const Cell* cell;
        juce::Rectangle<int> area;
        juce::Colour backdrop;
    };

    std::vector<Placed> placed;
    std::vector<std::pair<juce::String, juce::Point<int>>> titles;
    int y = margin, width = 0;

    for (const auto& s : sections)
    {
        if (s.title.isNotEmpty())
        {
            titles.push_back ({ s.title, { margin, y } });
            y += titleHeight;
        }

        int x = margin, rowHeight = 0;

        for (const auto& cell : s.cells)
        {
            const auto size = cellSize (cell.label, cell.atOne, cell.atTwo);

            if (x > margin && x + size.x > maxRowWidth)
            {
                x = margin;
                y += rowHeight + gap;
                rowHeight = 0;
            }

            placed.push_back ({ &cell, { x, y, size.x, size.y }, s.backdrop });
            x += size.x + gap;
            rowHeight = juce::jmax (rowHeight, size.y);
            width = juce::jmax (width, x);
        }

        y += rowHeight + margin;
    }

    juce::Image sheet (juce::Image::ARGB, juce::jmax (width + margin, 64), juce::jmax (y, 64), true);
    juce::Graphics g (sheet);
    g.fillAll (sheetColour);

    for (const auto& [title, at] : titles)
    {
        g.setColour (labelColour);
        g.setFont (juce::Font (16.0f, juce::Font::bold));
        g.drawText (title, at.x, at.y, maxRowWidth, titleHeight - 4, juce::Justification::centredLeft, false);
    }

    g.setFont (juce::Font (13.0f));

    for (const auto& p : placed)
    {
        const auto& cell = *p.cell;
        auto area = p.area;

        g.setColour (labelColour);
        g.drawText (cell.label, area.removeFromTop (labelHeight), juce::Justification::centredLeft, false);

        const juce::Rectangle<int> one (area.getX(), area.getY(), cell.atOne.getWidth(), cell.atOne.getHeight());
        const juce::Rectangle<int> two (one.getRight() + gap, area.getY(), cell.atTwo.getWidth(), cell.atTwo.getHeight());

        for (const auto& [picture, where] : { std::pair { &cell.atOne, one }, std::pair { &cell.atTwo, two } })
        {
            g.setColour (p.backdrop);
            g.fillRect (where);
            g.setOpacity (1.0f);
            g.drawImageAt (*picture, where.getX(), where.getY());
        }
    }

    return sheet;
}

juce::File ContactSheet::write() const
{
    writePicture (render(), family);
    return folder().getChildFile (family + ".png");
}

void ContactSheet::writePicture (const juce::Image& picture, const juce::String& name)
{
    if (! picture.isValid())
        return;

    auto file = folder().getChildFile (name + ".png");
    folder().createDirectory();
    file.deleteFile();

    juce::FileOutputStream out (file);
    juce::PNGImageFormat().writeImageToStream (picture, out);
}

juce::File ContactSheet::folder()
{
    return juce::File (QM_CONTACT_SHEET_DIR);
}
} // namespace qmtest

juce::Image qmtest::ContactSheet::stacked (const std::vector<juce::Image>& pictures)
{
    int width = 0, height = 0;

    for (const auto& p : pictures)
    {
        width = juce::jmax (width, p.getWidth());
        height += p.getHeight() + 8;
    }

    juce::Image sheet (juce::Image::RGB, juce::jmax (1, width), juce::jmax (1, height), true);
    juce::Graphics g (sheet);
    g.fillAll (juce::Colour (0xff3a3a3a));
    int y = 0;

    for (const auto& p : pictures)
    {
        g.drawImageAt (p, 0, y);
        y += p.getHeight() + 8;
    }

    return sheet;
}
