/*
 * Collects pictures of components and painted areas, lays them out as one labelled sheet and
 * checks them. The add methods store cells in sections, and several checks read those cells
 * directly. For the sheet itself, arrange turns the cells into positions that rendering, the
 * reference and the comparison share, so they agree on where a cell lies. matchesReference
 * compares the rendered sheet with a stored one, or rewrites the stored one when redrawing is on.
 * A sheet that was written has to be compared before it is destroyed, or the destructor records a
 * test failure.
 */
#include "ContactSheet.h"

#include "ImageProbe.h"
#include "SheetFamilies.h"
#include "SheetReference.h"

#include <algorithm>
#include <cxxabi.h>
#include <typeinfo>
#include <cstdlib>
#include <map>

namespace qmtest
{
namespace
{
// These sizes decide where cells lie on the sheet. The comparison finds a cell by its key and
// looks at sizes and pixels, so cells that only move still match their reference.
constexpr int margin = 12;
constexpr int gap = 8;
constexpr int labelHeight = 16;
constexpr int titleHeight = 22;
constexpr int maxRowWidth = 1600;

const juce::Colour sheetColour (0xff1c1c1c);
const juce::Colour labelColour (0xffd8d8d8);

// A renderer that also notes where the ink of every glyph it draws lies.
class InkRecorder : public juce::LowLevelGraphicsSoftwareRenderer
{
public:
    using juce::LowLevelGraphicsSoftwareRenderer::LowLevelGraphicsSoftwareRenderer;

    // Notes the ink and then hands the glyph on, so the picture comes out as it would without the
    // recording. A glyph with no outline, such as a space, leaves no ink.
    void drawGlyph (int glyph, const juce::AffineTransform& t) override
    {
        const auto font = getFont();
        juce::Path outline;

        if (auto typeface = font.getTypefacePtr();
            typeface != nullptr && typeface->getOutlineForGlyph (glyph, outline) && ! outline.isEmpty())
        {
            // Placed as the renderer places it: scaled to the font, then by the glyph's and the
            // context's transforms.
            const auto h = font.getHeight();
            // The outline comes for a font of height 1: at height 20 and horizontal scale 0.9 it
            // is stretched by 18 across and 20 down. The clip region is not applied, so ink that
            // falls outside the picture is kept at its full extent, which everyTextInside depends
            // on.
            ink.push_back (outline.getBoundsTransformed (juce::AffineTransform::scale (h * font.getHorizontalScale(), h)
                                                             .followedBy (t)
                                                             .followedBy (stack->transform.getTransform())));
        }

        juce::LowLevelGraphicsSoftwareRenderer::drawGlyph (glyph, t);
    }

    std::vector<juce::Rectangle<float>> ink;
};

// The 1x picture and the glyphs' ink of what paint draws into a size.x by size.y area.
std::pair<juce::Image, std::vector<juce::Rectangle<float>>> recordAtOne (juce::Point<int> size,
                                                                         const std::function<void (juce::Graphics&)>& paint)
{
    juce::Image image (juce::Image::ARGB, juce::jmax (1, size.x), juce::jmax (1, size.y), true);
    InkRecorder recorder (image);
    {
        juce::Graphics g (recorder);
        paint (g);
    }
    return { image, recorder.ink };
}

// A picture as a person sees it: laid on its backdrop.
juce::Image onBackdrop (const juce::Image& picture, juce::Colour backdrop)
{
    // The new image is not cleared, as the fill below covers every pixel of it.
    juce::Image composed (juce::Image::RGB, picture.getWidth(), picture.getHeight(), false);
    juce::Graphics g (composed);
    g.fillAll (backdrop);
    g.drawImageAt (picture, 0, 0);
    return composed;
}

// Each pixel the mean of the 2 x 2 pixels it covers.
juce::Image halved (const juce::Image& picture)
{
    // Integer division drops an odd last row or column: 101 pixels across give 50.
    juce::Image half (juce::Image::RGB, picture.getWidth() / 2, picture.getHeight() / 2, false);

    for (int y = 0; y < half.getHeight(); ++y)
        for (int x = 0; x < half.getWidth(); ++x)
        {
            int r = 0, g = 0, b = 0;

            for (const auto& [dx, dy] : { std::pair { 0, 0 }, { 1, 0 }, { 0, 1 }, { 1, 1 } })
            {
                const auto c = picture.getPixelAt (2 * x + dx, 2 * y + dy);
                r += c.getRed();
                g += c.getGreen();
                b += c.getBlue();
            }

            // Adding 2 before dividing by 4 rounds to the nearest value: a sum of 11 gives 3,
            // where plain division would give 2. The largest sum, 4 * 255 = 1020, gives 255 and
            // still fits the byte.
            half.setPixelAt (x, y, juce::Colour ((juce::uint8) ((r + 2) / 4), (juce::uint8) ((g + 2) / 4),
                                                 (juce::uint8) ((b + 2) / 4)));
        }

    return half;
}

// The largest difference in one of red, green and blue, with alpha left out: (10, 20, 30) and (12,
// 15, 30) are 5 apart. Callers lay pictures on a backdrop first, so that transparency shows up as
// colour.
int channelDistance (juce::Colour a, juce::Colour b)
{
    return juce::jmax (std::abs ((int) a.getRed() - (int) b.getRed()), std::abs ((int) a.getGreen() - (int) b.getGreen()),
                       std::abs ((int) a.getBlue() - (int) b.getBlue()));
}

// Whether the pixel of a at (x, y) has a pixel within tolerance among the 3 x 3 around the
// same place in b, allowing for a letter or an edge shifted by a pixel.
bool matchedNearby (const juce::Image& a, const juce::Image& b, int x, int y, int tolerance)
{
    const auto c = a.getPixelAt (x, y);

    // The neighbourhood is cut at b's edges, so at the corner (0, 0) four places are tried instead
    // of nine.
    for (int ny = juce::jmax (0, y - 1); ny <= juce::jmin (b.getHeight() - 1, y + 1); ++ny)
        for (int nx = juce::jmax (0, x - 1); nx <= juce::jmin (b.getWidth() - 1, x + 1); ++nx)
            if (channelDistance (c, b.getPixelAt (nx, ny)) <= tolerance)
                return true;

    return false;
}

// Of the tiles (about tile pixels square) that pictures a and b of one size split into, the
// one with the largest share of pixels that show something the other picture does not show
// nearby, and how many those pixels are. Tiles keep a fault in one part of a large picture
// from hiding in the whole.
std::pair<juce::Rectangle<int>, int> worstUnmatchedTile (const juce::Image& a, const juce::Image& b, int tolerance, int tile)
{
    // The count is rounded and the edges are worked out from the whole width, so the tiles cover
    // the picture without gaps or a thin leftover. A width of 100 with tile 32 gives 3 columns
    // with edges at 0, 33, 66 and 100; a width of 10 gives 1 column.
    const auto columns = juce::jmax (1, juce::roundToInt ((float) a.getWidth() / (float) tile));
    const auto rows = juce::jmax (1, juce::roundToInt ((float) a.getHeight() / (float) tile));
    std::pair<juce::Rectangle<int>, int> worst { {}, 0 };
    // Starts below zero so that the first tile is taken even when its share is 0, and the returned
    // area is then a real tile.
    double worstShare = -1.0;

    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < columns; ++column)
        {
            const auto area = juce::Rectangle<int>::leftTopRightBottom (
                column * a.getWidth() / columns, row * a.getHeight() / rows, (column + 1) * a.getWidth() / columns,
                (row + 1) * a.getHeight() / rows);
            // A pixel has to be matched in both directions. Asking only from a to b would miss a
            // small mark that b alone has, since a's plain pixel there finds plain pixels around
            // the mark.
            int unmatched = 0;

            for (int y = area.getY(); y < area.getBottom(); ++y)
                for (int x = area.getX(); x < area.getRight(); ++x)
                    unmatched += matchedNearby (a, b, x, y, tolerance) && matchedNearby (b, a, x, y, tolerance) ? 0 : 1;

            if (const auto share = (double) unmatched / (double) juce::jmax (1, area.getWidth() * area.getHeight()); share > worstShare)
            {
                worstShare = share;
                worst = { area, unmatched };
            }
        }

    return worst;
}

juce::String named (const juce::String& sectionTitle, const juce::String& label)
{
    return "\"" + sectionTitle + "\" / \"" + label + "\"";
}

// A pixel counts as drawn when it differs from the backdrop by more than this in a channel.
constexpr int drawnTolerance = 6;

// How many pixels of two pictures of one size differ by more than drawnTolerance.
int differingPixels (const juce::Image& a, const juce::Image& b)
{
    int differing = 0;

    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
            differing += channelDistance (a.getPixelAt (x, y), b.getPixelAt (x, y)) > drawnTolerance ? 1 : 0;

    return differing;
}

// Compares the picture with an empty one on the same backdrop, so ink in the backdrop's own
// colour, or too faint to pass drawnTolerance, does not count as drawn.
int drawnPixels (const juce::Image& picture, juce::Colour backdrop)
{
    const juce::Image nothing (juce::Image::ARGB, picture.getWidth(), picture.getHeight(), true);
    return differingPixels (onBackdrop (picture, backdrop), onBackdrop (nothing, backdrop));
}

// Allowed between a cell at 1x and its 2x picture brought back to 1x: a channel may differ by
// this much from some pixel around the same place...
constexpr int scaleTolerance = 48;
// ...and this share of the pixels of any tile of about 32 x 32 may differ more (letters are
// hinted differently at each size; the sheets' worst tile shows about 4 %).
constexpr double scaleUnmatchedShare = 0.12;
constexpr int scaleTile = 32;

// Wide enough for both pictures side by side or for the label, whichever is wider. Pictures 100
// and 200 across need 100 + 8 + 200 = 308; a label 320 across would widen the cell to 324. An
// invalid 2x image has no width or height and adds nothing.
juce::Point<int> cellSize (const juce::String& label, const juce::Image& atOne, const juce::Image& atTwo)
{
    const auto pictures = atOne.getWidth() + (atTwo.isValid() ? gap + atTwo.getWidth() : 0);
    const auto labelWidth = juce::roundToInt (juce::Font (13.0f).getStringWidthFloat (label)) + 4;
    return { juce::jmax (pictures, labelWidth), labelHeight + juce::jmax (atOne.getHeight(), atTwo.getHeight()) };
}
} // namespace

ContactSheet::ContactSheet (const juce::String& familyName, juce::Colour backdrop)
    : family (familyName), defaultBackdrop (backdrop)
{
}

ContactSheet::~ContactSheet()
{
    if (written && ! compared)
        ADD_FAILURE() << family << ": the sheet was written but never compared with its reference (matchesReference)";
}

void ContactSheet::section (const juce::String& title)
{
    section (title, defaultBackdrop);
}

void ContactSheet::section (const juce::String& title, juce::Colour backdrop)
{
    sections.push_back ({ title, backdrop, {} });
}

// A cell added before any section goes into an untitled one on the default backdrop. The returned
// reference holds only until the next section is pushed, as the vector may then move its elements.
ContactSheet::Section& ContactSheet::current()
{
    if (sections.empty())
        section ({});

    return sections.back();
}

void ContactSheet::add (const juce::String& label, juce::Component& component)
{
    addAt (label, component, true);
}

void ContactSheet::addAtOne (const juce::String& label, juce::Component& component)
{
    addAt (label, component, false);
}

void ContactSheet::addAt (const juce::String& label, juce::Component& component, bool atTwo)
{
    // Everything is taken from the component during this call: pictures, ink and the names and
    // places of its parts. The cell keeps no pointer to it, so the same component can be changed
    // and added again under another label. Local bounds start at 0, 0, which makes their bottom
    // right corner the size.
    const auto bounds = component.getLocalBounds();
    jassert (! bounds.isEmpty());
    // At 1x painted as a snapshot paints it, through a renderer that notes the letters.
    auto [atOne, ink] = recordAtOne (bounds.getBottomRight(),
                                     [&] (juce::Graphics& g) { component.paintEntireComponent (g, true); });
    Cell cell { label, atOne, atTwo ? component.createComponentSnapshot (bounds, true, 2.0f) : juce::Image(), std::move (ink), {}, {} };
    cell.parts[0] = partsOf (component, bounds);

    for (auto part : cell.parts[0])
    {
        // Scales position and size together: a part at 3, 4 of 10 x 5 lies at 6, 8 with 20 x 10 in
        // the 2x picture. Index 0 of parts and notCompared is for 1x, index 1 for 2x.
        part.area = part.area * 2;
        cell.parts[1].push_back (part);
    }

    current().cells.push_back (std::move (cell));
}

void ContactSheet::add (const juce::String& label, juce::Component& component,
                        const std::vector<const juce::Component*>& notCompared)
{
    add (label, component);

    // The call above has just pushed the cell, so back() is the one to mark. Each part must be the
    // component itself or lie inside it; its bounds are brought into the component's coordinates
    // and cut to what the picture shows. These areas are left out of the reference comparison
    // alone: the checks for drawing, scaling and text still look at them.
    for (const auto* part : notCompared)
    {
        jassert (part == &component || component.isParentOf (part));
        const auto area = component.getLocalArea (part, part->getLocalBounds()).getIntersection (component.getLocalBounds());
        current().cells.back().notCompared[0].add (area);
        current().cells.back().notCompared[1].add (area * 2);
    }
}

// There is no component tree here, so the cell gets no parts, and a difference is reported by its
// coordinates without the name of a component.
void ContactSheet::add (const juce::String& label, juce::Point<int> size, const std::function<void (juce::Graphics&)>& paint)
{
    auto [atOne, ink] = recordAtOne (size, paint);
    current().cells.push_back ({ label, atOne, paintToImage (size, 2.0f, paint), std::move (ink), {}, {} });
}

// Takes finished pictures. No glyphs were recorded for them, so everyTextInside has nothing to
// examine in such a cell.
void ContactSheet::add (const juce::String& label, const Shot& atOne, const Shot& atTwo)
{
    jassert (atOne.picture.isValid() && atTwo.picture.isValid());
    current().cells.push_back ({ label, atOne.picture, atTwo.picture, {}, { atOne.notCompared, atTwo.notCompared },
                                 { atOne.parts, atTwo.parts } });
}

// With no 2x picture the cell is passed over by everyCellScales, and the reference has to hold it
// at 1x only as well.
void ContactSheet::add (const juce::String& label, const Shot& atOne)
{
    jassert (atOne.picture.isValid());
    current().cells.push_back ({ label, atOne.picture, {}, {}, { atOne.notCompared, {} }, { atOne.parts, {} } });
}

namespace
{
// A component as a failure names it: its class, and what tells it from its siblings.
juce::String describe (juce::Component& c)
{
    int status = 0;
    // The demangled name is allocated with malloc and belongs to the caller, hence the free below,
    // which accepts null. If demangling fails, the raw type name is used.
    char* plain = abi::__cxa_demangle (typeid (c).name(), nullptr, nullptr, &status);
    juce::String text (status == 0 && plain != nullptr ? plain : typeid (c).name());
    std::free (plain);

    // The component's name comes first, then a button's or label's text, then the component ID. A
    // button with the text Save and no name reads as its class followed by "Save". Line breaks
    // become spaces and at most 40 characters are kept, so that a fault stays on one line.
    juce::String what = c.getName();

    if (auto* button = dynamic_cast<juce::Button*> (&c); button != nullptr && what.isEmpty())
        what = button->getButtonText();
    else if (auto* label = dynamic_cast<juce::Label*> (&c); label != nullptr && what.isEmpty())
        what = label->getText();

    if (what.isEmpty())
        what = c.getComponentID();

    what = what.replace ("\n", " ").trim();
    return what.isEmpty() ? text : text + " \"" + what.substring (0, 40) + "\"";
}

// Each visible component below root (root included) that covers some of area, named under up
// to two of its parents below root: enough to tell one row's slider from another row's.
void collectParts (juce::Component& root, juce::Component& c, juce::Rectangle<int> area, juce::StringArray parents,
                   std::vector<ContactSheet::Part>& parts)
{
    // The root itself may be off-screen, and so not visible.
    if (&c != &root && ! c.isVisible())
        return;

    const auto name = describe (c);
    // What the component covers in root coordinates, cut to the wanted area. It is stored relative
    // to that area's corner, as the pixels of the picture are counted.
    const auto covers = (&c == &root ? c.getLocalBounds() : root.getLocalArea (&c, c.getLocalBounds())).getIntersection (area);
    auto line = parents;
    // Keeps the last two parents: of A, B and C, A is removed and the line reads "B > C > name".
    // With two or fewer the count is zero or negative and nothing is removed.
    line.removeRange (0, line.size() - 2);
    line.add (name);

    if (! covers.isEmpty())
        parts.push_back ({ covers - area.getPosition(), line.joinIntoString (" > ") });

    // The root stays out of the path, as it would head the names of its parts without telling them
    // apart. parents is this call's own copy, so a name added here reaches the children but not
    // the siblings.
    if (&c != &root)
        parents.add (name);

    // A parent is listed before its children, and siblings from back to front. partHolding depends
    // on this order.
    for (auto* child : c.getChildren())
        collectParts (root, *child, area, parents, parts);
}
} // namespace

juce::String ContactSheet::partHolding (const std::vector<Part>& parts, juce::Rectangle<int> area)
{
    const Part* top = nullptr;

    // The last part that contains the whole area wins, which is the deepest and frontmost one. A
    // difference that spans two sibling sliders fits in neither, so it is put down to the parent
    // that holds both.
    for (const auto& part : parts)
        if (part.area.contains (area))
            top = &part;

    return top == nullptr ? juce::String()
                          : ", in " + top->name + " at " + juce::String (top->area.getX()) + ", " + juce::String (top->area.getY())
                                + " (" + juce::String (top->area.getWidth()) + " x " + juce::String (top->area.getHeight()) + ")";
}

std::vector<ContactSheet::Part> ContactSheet::partsOf (juce::Component& root, juce::Rectangle<int> area)
{
    std::vector<Part> parts;
    collectParts (root, root, area, {}, parts);
    return parts;
}

ContactSheet::Layout ContactSheet::arrange() const
{
    // Every cell placed in turn, rows wrapping at maxRowWidth.
    Layout layout;
    std::map<juce::String, int> seen;
    int y = margin, width = 0;

    for (const auto& s : sections)
    {
        if (s.title.isNotEmpty())
        {
            layout.titles.push_back ({ s.title, { margin, y } });
            y += titleHeight;
        }

        int x = margin, rowHeight = 0;

        for (const auto& cell : s.cells)
        {
            const auto size = cellSize (cell.label, cell.atOne, cell.atTwo);

            // Wraps when the cell's right edge would pass the limit: at x 1400 a cell 250 wide
            // would end at 1650, so it starts a new row. The test for x > margin keeps a cell
            // wider than a whole row in place at the start of its row, instead of leaving an empty
            // row above it.
            if (x > margin && x + size.x > maxRowWidth)
            {
                x = margin;
                y += rowHeight + gap;
                rowHeight = 0;
            }

            auto key = s.title + " / " + cell.label;

            // Keys have to be unique, as the reference is looked up by them. A second cell "On" in
            // section "Row" becomes "Row / On #2". The number follows the order of adding, so a
            // new cell put before others with its label shifts their keys.
            if (const auto repeat = ++seen[key]; repeat > 1)
                key << " #" << repeat;

            const juce::Rectangle<int> area (x, y, size.x, size.y);
            const juce::Rectangle<int> one (x, y + labelHeight, cell.atOne.getWidth(), cell.atOne.getHeight());
            const auto two = cell.atTwo.isValid()
                               ? juce::Rectangle<int> (one.getRight() + gap, one.getY(), cell.atTwo.getWidth(), cell.atTwo.getHeight())
                               : juce::Rectangle<int>();
            // The layout points into the sections' cells, so it may be used only until another
            // cell or section is added.
            layout.cells.push_back ({ &cell, key, area, one, two, s.backdrop });
            x += size.x + gap;
            rowHeight = juce::jmax (rowHeight, size.y);
            width = juce::jmax (width, x);
        }

        y += rowHeight + margin;
    }

    // x has already moved past the last cell and its gap, so a single cell 308 wide gives 12 + 308
    // + 8 = 328, and the sheet is 340 wide. The minimum of 64 lets a sheet without cells be
    // rendered too.
    layout.size = { juce::jmax (width + margin, 64), juce::jmax (y, 64) };
    return layout;
}

juce::Image ContactSheet::render() const
{
    return render (arrange());
}

juce::Image ContactSheet::render (const Layout& layout) const
{
    juce::Image sheet (juce::Image::ARGB, layout.size.x, layout.size.y, true);
    juce::Graphics g (sheet);
    g.fillAll (sheetColour);

    for (const auto& [title, at] : layout.titles)
    {
        g.setColour (labelColour);
        g.setFont (juce::Font (16.0f, juce::Font::bold));
        g.drawText (title, at.x, at.y, maxRowWidth, titleHeight - 4, juce::Justification::centredLeft, false);
    }

    // The same font size that cellSize measures labels with; another size here could cut labels
    // off.
    g.setFont (juce::Font (13.0f));

    for (const auto& p : layout.cells)
    {
        g.setColour (labelColour);
        g.drawText (p.cell->label, p.area.withHeight (labelHeight), juce::Justification::centredLeft, false);

        for (const auto& [picture, where] : { std::pair { &p.cell->atOne, p.atOne }, std::pair { &p.cell->atTwo, p.atTwo } })
        {
            if (! picture->isValid())
                continue;

            g.setColour (p.backdrop);
            g.fillRect (where);
            // Images are drawn with the context's current opacity, which setColour has just taken
            // from the backdrop. Without this a translucent backdrop would fade the picture as
            // well.
            g.setOpacity (1.0f);
            g.drawImageAt (*picture, where.getX(), where.getY());
        }
    }

    return sheet;
}

// An entry can name a label in whichever section it occurs, a whole section by its title, or one
// cell as "title / label". The whole text has to match, and the " #2" that arrange adds to a
// repeated key is not known here.
bool ContactSheet::listed (const juce::StringArray& cells, const juce::String& title, const juce::String& label)
{
    return cells.contains (label) || cells.contains (title) || cells.contains (title + " / " + label);
}

const ContactSheet::Cell* ContactSheet::Section::find (const juce::String& label) const
{
    for (const auto& cell : cells)
        if (cell.label == label)
            return &cell;

    return nullptr;
}

juce::Image ContactSheet::picture (const juce::String& label, const juce::String& inSection, int scale) const
{
    for (const auto& s : sections)
        if (s.title.contains (inSection))
            if (const auto* cell = s.find (label))
                return scale == 2 && ! cell->atTwo.isValid() ? juce::Image() : onBackdrop (scale == 2 ? cell->atTwo : cell->atOne, s.backdrop);

    return {};
}

::testing::AssertionResult ContactSheet::verdict (const juce::StringArray& faults) const
{
    if (faults.isEmpty())
        return ::testing::AssertionSuccess();

    return ::testing::AssertionFailure() << family << ": " << faults.joinIntoString ("\n").toStdString();
}

::testing::AssertionResult ContactSheet::everyCellDraws (const juce::StringArray& blank) const
{
    juce::StringArray faults;

    // all_of also holds when there are no sections at all, so an empty sheet fails here instead of
    // passing with nothing checked.
    if (std::all_of (sections.begin(), sections.end(), [] (const Section& s) { return s.cells.empty(); }))
        faults.add ("the sheet holds no cells");

    for (const auto& s : sections)
        for (const auto& cell : s.cells)
        {
            const auto drawn = drawnPixels (cell.atOne, s.backdrop);
            // The list works both ways: a cell named in it has to draw nothing, so an entry left
            // behind after the cell begins to draw is reported. Only the 1x picture is looked at.
            const auto isBlank = listed (blank, s.title, cell.label);

            if (isBlank && drawn != 0)
                faults.add (named (s.title, cell.label) + " should stay blank but drew " + juce::String (drawn) + " pixels");
            else if (! isBlank && drawn == 0)
                faults.add (named (s.title, cell.label) + " drew nothing that shows on its backdrop");
        }

    return verdict (faults);
}

::testing::AssertionResult ContactSheet::everyCellScales() const
{
    juce::StringArray faults;

    for (const auto& s : sections)
        for (const auto& cell : s.cells)
        {
            if (! cell.atTwo.isValid())
                continue; // drawn at 1x only

            const auto one = onBackdrop (cell.atOne, s.backdrop);
            const auto two = halved (onBackdrop (cell.atTwo, s.backdrop));

            // A 1x picture of 100 x 40 goes with a 2x one of 200 x 80, which halves to the same
            // size. Pictures of unequal size have no pixels that correspond, so the cell is
            // reported and left.
            if (one.getBounds() != two.getBounds())
            {
                faults.add (named (s.title, cell.label) + ": the 2x picture is not twice the 1x picture");
                continue;
            }

            const auto [area, unmatched] = worstUnmatchedTile (one, two, scaleTolerance, scaleTile);

            // A tile of 32 x 32 has 1024 pixels and 0.12 of that is 122.88, so 122 unmatched
            // pixels pass and 123 fail.
            if (unmatched > scaleUnmatchedShare * area.getWidth() * area.getHeight())
                faults.add (named (s.title, cell.label) + ": at 2x, " + juce::String (unmatched) + " of the "
                            + juce::String (area.getWidth() * area.getHeight()) + " pixels in " + area.toString()
                            + " differ from the 1x picture");
        }

    return verdict (faults);
}

::testing::AssertionResult ContactSheet::everyTextInside (float margin, const juce::StringArray& letOut) const
{
    juce::StringArray faults;

    for (const auto& s : sections)
        for (const auto& cell : s.cells)
        {
            if (listed (letOut, s.title, cell.label))
                continue;

            // A glyph's whole ink box has to lie within the picture widened by margin on each
            // side. With 0.5, a picture of 80 x 20 accepts ink from -0.5 to 80.5 across and from
            // -0.5 to 20.5 down.
            const auto area = cell.atOne.getBounds().toFloat().expanded (margin);
            // Joins only the glyphs that stick out, so the message shows how far the letters reach
            // with one box per cell.
            juce::Rectangle<float> outside;

            for (const auto& ink : cell.glyphInk)
                if (! area.contains (ink))
                    outside = outside.isEmpty() ? ink : outside.getUnion (ink);

            if (! outside.isEmpty())
                faults.add (named (s.title, cell.label) + ": letters reach x " + juce::String (outside.getX(), 1) + " to "
                            + juce::String (outside.getRight(), 1) + ", y " + juce::String (outside.getY(), 1) + " to "
                            + juce::String (outside.getBottom(), 1) + ", outside its " + juce::String (cell.atOne.getWidth())
                            + " x " + juce::String (cell.atOne.getHeight()) + " area");
        }

    return verdict (faults);
}

::testing::AssertionResult ContactSheet::everyCellDrawsScalesAndFits (const juce::StringArray& blank,
                                                                      const juce::StringArray& letOut) const
{
    juce::StringArray faults;

    // The three checks have run before the loop starts, so one call reports the faults of all of
    // them. Their messages already begin with the family name, which is why verdict, which would
    // add it again, is not used below.
    for (const auto& result : { everyCellDraws (blank), everyCellScales(), everyTextInside (0.5f, letOut) })
        if (! result)
            faults.add (result.message());

    if (faults.isEmpty())
        return ::testing::AssertionSuccess();

    return ::testing::AssertionFailure() << faults.joinIntoString ("\n").toStdString();
}

::testing::AssertionResult ContactSheet::differs (const juce::String& first, const juce::String& second,
                                                  const juce::String& inSection) const
{
    juce::StringArray faults;
    int pairs = 0;

    for (const auto& s : sections)
    {
        const auto* a = s.find (first);

        // A section without the first label is simply not concerned. One that has the first but
        // lacks the second is a fault, since the pair was expected there.
        if (a == nullptr || ! s.title.contains (inSection))
            continue;

        const auto* b = s.find (second);

        if (b == nullptr)
        {
            faults.add (named (s.title, first) + " has no \"" + second + "\" beside it");
            continue;
        }

        ++pairs;

        // Pictures of different size count as different. The size is tested first because
        // differingPixels reads both pictures at the same coordinates and needs them equal in
        // size.
        if (a->atOne.getBounds() == b->atOne.getBounds()
            && differingPixels (onBackdrop (a->atOne, s.backdrop), onBackdrop (b->atOne, s.backdrop)) == 0)
            faults.add (named (s.title, first) + " and \"" + second + "\" look the same");
    }

    // Without this a mistyped label or section title would match nothing and the check would pass.
    if (pairs == 0 && faults.isEmpty())
        faults.add ("no section" + (inSection.isEmpty() ? juce::String() : " titled with \"" + inSection + "\"") + " holds \""
                    + first + "\"");

    return verdict (faults);
}

namespace
{
// At most this many faults are listed one by one; a change that touches every cell (a colour
// of the theme, a face) says how many more there are.
constexpr int listedFaults = 24;

juce::String sizeText (juce::Rectangle<int> r)
{
    return juce::String (r.getWidth()) + " x " + juce::String (r.getHeight());
}

// The sheet without an alpha channel, as its reference is kept (and read back).
juce::Image opaque (const juce::Image& sheet)
{
    juce::Image picture (juce::Image::RGB, sheet.getWidth(), sheet.getHeight(), false);
    juce::Graphics (picture).drawImageAt (sheet, 0, 0);
    return picture;
}

// The sheet, darkened, for the differences to show on.
juce::Image dimmed (const juce::Image& sheet)
{
    auto picture = opaque (sheet);
    juce::Graphics (picture).fillAll (juce::Colours::black.withAlpha (0.7f));
    return picture;
}

// Marks in red the pixels of area a of actual that differ from area b of reference, within the
// box where they differ.
void markDifferences (juce::Image& marks, const juce::Image& actual, juce::Rectangle<int> a, const juce::Image& reference,
                      juce::Rectangle<int> b, const SheetReference::Difference& d, const juce::RectangleList<int>& skipped)
{
    // d.at and skipped count from the corner of the cell's own picture. The corners of a and b are
    // added separately because the cell may lie at different places on the two sheets.
    for (int y = d.at.getY(); y < d.at.getBottom(); ++y)
        for (int x = d.at.getX(); x < d.at.getRight(); ++x)
            if (! skipped.containsPoint (juce::Point<int> (x, y))
                && actual.getPixelAt (a.getX() + x, a.getY() + y).getARGB() != reference.getPixelAt (b.getX() + x, b.getY() + y).getARGB())
                marks.setPixelAt (a.getX() + x, a.getY() + y, juce::Colours::red);
}
} // namespace

// matchesReference calls this twice on a failure: first without marks, to gather the faults, then
// with the dimmed sheet to paint on. The faults are the same both times.
juce::StringArray ContactSheet::differences (const Layout& layout, const juce::Image& actual, const SheetReference& reference,
                                             juce::Image* marks) const
{
    juce::StringArray faults;
    std::map<juce::String, bool> onSheet;

    for (const auto& p : layout.cells)
    {
        onSheet[p.key] = true;
        const auto* r = reference.find (p.key);
        const auto name = "\"" + p.key + "\"";

        // Besides equal sizes this requires that the places read from the reference lie inside its
        // picture, so the pixel comparison below does not run on areas outside it.
        if (r == nullptr || r->atOne.getWidth() != p.atOne.getWidth() || r->atOne.getHeight() != p.atOne.getHeight()
            || r->atTwo.getWidth() != p.atTwo.getWidth() || r->atTwo.getHeight() != p.atTwo.getHeight()
            || ! reference.picture.getBounds().contains (r->atOne) || ! reference.picture.getBounds().contains (r->atTwo))
        {
            const auto scales = [] (juce::Rectangle<int> atTwo) { return atTwo.isEmpty() ? "at 1x only" : "at 1x and 2x"; };
            const bool sameAtOne = r != nullptr && r->atOne.getWidth() == p.atOne.getWidth() && r->atOne.getHeight() == p.atOne.getHeight();
            faults.add (name + (r == nullptr ? juce::String (": a new cell, not in the reference")
                                : ! sameAtOne ? ": " + sizeText (p.atOne) + " at 1x, " + sizeText (r->atOne) + " in the reference"
                                : p.atTwo.isEmpty() != r->atTwo.isEmpty()
                                    ? juce::String (": drawn ") + scales (p.atTwo) + ", " + scales (r->atTwo) + " in the reference"
                                    : ": " + sizeText (p.atTwo) + " at 2x, " + sizeText (r->atTwo) + " in the reference"));
            if (marks != nullptr)
            {
                juce::Graphics g (*marks);
                g.setColour (juce::Colours::yellow);
                g.drawRect (p.area, 2);
            }

            continue;
        }

        for (const auto scale : { 1, 2 })
        {
            if (scale == 2 && p.atTwo.isEmpty())
                continue; // a cell drawn at 1x only, as its reference is (its size was compared above)

            const auto a = scale == 1 ? p.atOne : p.atTwo;
            const auto b = scale == 1 ? r->atOne : r->atTwo;
            const auto& skipped = p.cell->notCompared[scale - 1];
            const auto d = SheetReference::compare (actual, a, reference.picture, b, skipped);

            if (marks != nullptr && ! skipped.isEmpty())
            {
                // A copy is moved to the cell's place on the sheet. The cell's own list has to
                // stay relative to the picture, as compare and markDifferences take it that way.
                auto shown = skipped;
                shown.offsetAll (a.getPosition());
                juce::Graphics g (*marks);
                g.setColour (juce::Colours::blue.withAlpha (0.5f));
                g.fillRectList (shown);
            }

            if (d.pixels == 0)
                continue;

            // getRight and getBottom lie one past the last pixel, hence the - 1: a box at x 10
            // that is 5 wide is reported as 10..14.
            faults.add (name + " at " + juce::String (scale) + "x: " + juce::String (d.pixels) + " of its " + sizeText (a)
                        + " pixels differ, by up to " + juce::String (d.largest) + " in a channel, within x "
                        + juce::String (d.at.getX()) + ".." + juce::String (d.at.getRight() - 1) + ", y "
                        + juce::String (d.at.getY()) + ".." + juce::String (d.at.getBottom() - 1)
                        + partHolding (p.cell->parts[scale - 1], d.at));
            if (marks != nullptr)
                markDifferences (*marks, actual, a, reference.picture, b, d, skipped);
        }
    }

    for (const auto& r : reference.places)
        if (! onSheet.count (r.key))
            faults.add ("\"" + r.key + "\": in the reference, no longer on the sheet");

    return faults;
}

::testing::AssertionResult ContactSheet::matchesReference() const
{
    return matchesReference (SheetReference::folder());
}

::testing::AssertionResult ContactSheet::matchesReference (const juce::File& referenceFolder) const
{
    // Set before anything can fail, so that a failed comparison is not followed by a second
    // failure from the destructor.
    compared = true;
    SheetFamilies::compared (family);
    const auto layout = arrange();
    const auto actual = opaque (render (layout));
    const auto reference = SheetReference::load (family, referenceFolder);
    const auto where = referenceFolder.getChildFile (family + ".png").getFullPathName();
    // Without a valid reference picture the list is empty as well, so an empty list alone does not
    // mean a match. The conditions below test the picture's validity too.
    auto faults = reference.picture.isValid() ? differences (layout, actual, reference, nullptr) : juce::StringArray();
    const auto test = SheetFamilies::currentTest();
    // Worked out before the writer's fault is inserted below, because the redraw needs to know
    // whether the cells alone match.
    const bool cellsMatch = reference.picture.isValid() && faults.isEmpty();
    // Outside a running test the current name is empty, and the writer is then not held against
    // the reference.
    const bool otherWriter = reference.picture.isValid() && reference.writer != test && test.isNotEmpty();

    if (otherWriter)
        faults.insert (0, "its reference names " + reference.writer + " as the test that writes it, not " + test
                              + " (two tests drawing one family, or a test renamed: redraw)");

    // Each way out of this branch is a failure, also when the reference was written or left as it
    // was, so a run with the variable set cannot be taken for a passed comparison.
    if (SheetReference::redrawing())
    {
        if (SheetReference::underContinuousIntegration())
            return ::testing::AssertionFailure() << family << ": QM_REDRAW_REFERENCE_SHEETS is set in a CI run, "
                                                 << "where references are compared and never written";

        auto drawn = referenceOf (layout, actual);

        // Left alone when every cell matches, so that the areas left out of the comparison
        // do not change the picture at each redraw; only a new writer is written then.
        const bool samePlaces = cellsMatch && reference.placesText() == drawn.placesText();
        const bool same = samePlaces && ! otherWriter;
        drawn.picture = samePlaces ? reference.picture : actual;

        if (! same && ! drawn.save (family, referenceFolder))
            return ::testing::AssertionFailure() << family << ": the reference could not be written to " << where;

        return ::testing::AssertionFailure() << family << ": reference " << (same ? "unchanged" : "redrawn") << " ("
                                             << where << "); QM_REDRAW_REFERENCE_SHEETS is set, so nothing was compared";
    }

    // A difference picture left by an earlier run would mislead.
    folder().getChildFile (family + ".diff.png").deleteFile();

    if (reference.picture.isValid() && faults.isEmpty())
        return ::testing::AssertionSuccess();

    writePicture (actual, family);

    if (reference.damage.isNotEmpty())
        return ::testing::AssertionFailure() << family << ": the reference is damaged: " << reference.damage << " (in "
                                             << referenceFolder.getFullPathName()
                                             << "); redraw it with sh scripts/redraw-reference-sheets.sh, look at it and commit it";

    if (! reference.picture.isValid())
        return ::testing::AssertionFailure() << family << ": no reference picture (" << where
                                             << "); draw it with sh scripts/redraw-reference-sheets.sh, look at it and commit it";

    // Counted before the list is cut, so the message gives the full number: 30 faults list 24,
    // then "... and 6 more", under a heading of 30 differences.
    const auto total = faults.size();

    if (total > listedFaults)
    {
        faults.removeRange (listedFaults, total);
        faults.add ("... and " + juce::String (total - listedFaults) + " more");
    }

    auto marks = dimmed (actual);
    // Run again only for the marks it paints; the returned list is dropped.
    differences (layout, actual, reference, &marks);
    writePicture (marks, family + ".diff");
    return ::testing::AssertionFailure()
        << family << ": " << total << " difference" << (total == 1 ? "" : "s") << " from the reference picture:\n  "
        << faults.joinIntoString ("\n  ") << "\nthe sheet: " << folder().getChildFile (family + ".png").getFullPathName()
        << "\nthe differences in red: " << folder().getChildFile (family + ".diff.png").getFullPathName()
        << "\nthe reference: " << where
        << "\nif the change is meant, redraw the references (sh scripts/redraw-reference-sheets.sh) and look at them";
}

// Gives the sheet in the form a reference has, without writing it to a folder.
SheetReference ContactSheet::asReference() const
{
    const auto layout = arrange();
    return referenceOf (layout, opaque (render (layout)));
}

SheetReference ContactSheet::referenceOf (const Layout& layout, const juce::Image& actual) const
{
    SheetReference drawn;
    drawn.writer = SheetFamilies::currentTest();
    drawn.picture = actual;

    for (const auto& p : layout.cells)
        drawn.places.push_back ({ p.key, p.atOne, p.atTwo });

    return drawn;
}

juce::File ContactSheet::write() const
{
    // From here on the destructor expects a call to matchesReference on this sheet.
    written = true;
    writePicture (render(), family);
    return folder().getChildFile (family + ".png");
}

void ContactSheet::writePicture (const juce::Image& picture, const juce::String& name)
{
    if (! picture.isValid())
        return;

    auto file = folder().getChildFile (name + ".png");
    folder().createDirectory();
    // A FileOutputStream on an existing file starts at its end, so without the delete the new
    // picture would be appended to the old one.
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
        // Each picture adds a gap of 8 below itself: 100 x 20 and 60 x 30 give a sheet of 100 x
        // 66, with the second drawn at y 28. The loop below has to advance by the same amount. An
        // empty list gives a sheet of 1 x 1.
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
