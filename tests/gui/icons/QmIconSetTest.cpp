/*
 * Checks the icons of QmVorlun4Icons and QmMod2Icons from one table that pairs every icon with the
 * box it is drawn for. The tests look at the data and the proportions, then at the outlines
 * through winding numbers, then at rendered pixels, and finally at a contact sheet compared with a
 * reference. The helpers turn an icon into a path, fit it to an area, paint it in white and read
 * back the alpha, so colour plays no part outside the sheet. A new icon needs a row in the table
 * and a higher expected count.
 */
#include <gtest/gtest.h>

#include "ContactSheet.h"
#include "ImageProbe.h"
#include "SheetThemes.h"
#include "gui/icons/QmMod2Icons.h"
#include "gui/icons/QmVorlun4Icons.h"

#include <cmath>

namespace
{
// One row of the table. The tests use width and height only as a ratio, so their unit does not
// matter; set and name build the label shown when a check fails.
struct IconCase
{
    const char* set;
    const char* name;
    QmIcon icon;
    float width, height; // the box the icon is drawn for
};

// #name spells the label from the same token that picks the icon, so the two cannot drift apart.
// Both macros are undefined again right after the table.
#define VORLUN4(name, w, h) IconCase { "QmVorlun4Icons", #name, QmVorlun4Icons::name, w, h }
#define MOD2(name, w, h) IconCase { "QmMod2Icons", #name, QmMod2Icons::name, w, h }

const std::vector<IconCase> allIcons {
    VORLUN4 (tickSvgData2, 512, 441), VORLUN4 (svgFul, 18, 18), VORLUN4 (svgMin, 20, 20),
    VORLUN4 (svgStepRec, 512, 461.1f), VORLUN4 (tickSvgData, 512, 441), VORLUN4 (svgSwatch, 20, 24),
    VORLUN4 (svgKey, 512, 414.2f), VORLUN4 (svgWave, 24, 20), VORLUN4 (svgCamera, 512, 406.8f),
    VORLUN4 (svgTarget2, 1200, 1200), VORLUN4 (svgBottom, 38, 38), VORLUN4 (svgCenter, 40.5f, 40.5f),
    VORLUN4 (svgQuestion, 308.6f, 512.1f), VORLUN4 (svgEqual, 16, 11), VORLUN4 (svgLeftArrow, 327.8f, 512),
    VORLUN4 (svgRightArrow, 327.8f, 512), VORLUN4 (svgReload, 512, 487.7f), VORLUN4 (svgMute, 513.5f, 327.7f),
    VORLUN4 (svgSkip, 1024, 1548), VORLUN4 (svgClose, 1200, 1200), VORLUN4 (svgConnect2, 512, 158),
    VORLUN4 (svgConnect, 512, 172.6f), VORLUN4 (svgPopup, 512, 468.8f), VORLUN4 (svgSlide, 34.8f, 32.9f),
    VORLUN4 (svgBikkuri, 109.8f, 512), VORLUN4 (svgTape, 569.9f, 384.9f), VORLUN4 (svgUnlink, 1664, 1664),
    VORLUN4 (svgPingPong, 512.2f, 513.2f), VORLUN4 (svgSc2, 512, 172.6f), VORLUN4 (svgOrderArrowRight, 327.8f, 512),
    VORLUN4 (svgOrderArrowLeft, 327.8f, 512), VORLUN4 (eraserSvgData, 521.4f, 452.7f), VORLUN4 (diceSvgData, 440, 440),
    VORLUN4 (panelHideSvgData, 576, 1024), VORLUN4 (panelShowSvgData, 1024, 576), VORLUN4 (ddArrowSvgData, 1792, 1792),
    VORLUN4 (svgSc, 512, 158), VORLUN4 (svgSat, 240.9f, 300.3f), VORLUN4 (svgExp, 61.5f, 52),
    VORLUN4 (svgPhi, 277.3f, 275.3f), VORLUN4 (svgMetronome, 36.1f, 64), VORLUN4 (menuSvgData, 700, 500),
    VORLUN4 (redoSvgData, 8, 6), VORLUN4 (undoSvgData, 8, 6), VORLUN4 (arrowRightSvgData, 9.9f, 14),
    VORLUN4 (arrowLeftSvgData, 9.8f, 14), VORLUN4 (infoSvgData, 924, 922.7f), VORLUN4 (onoffSvgData, 486.8f, 512),
    VORLUN4 (lockCloseSvg, 700, 850), VORLUN4 (lockOpenSvg, 700, 900), VORLUN4 (svgMidiFile, 80, 100),

    MOD2 (xarrowSvgData, 1792, 1792), MOD2 (arrowRightSvgData, 582, 998), MOD2 (arrowLeftSvgData, 582, 998),
    MOD2 (menuSvgData, 1000, 1000), MOD2 (unLockSvgData, 17, 17), MOD2 (lockSvgData, 14, 17),
    MOD2 (onoffSvgData, 486.8f, 512), MOD2 (svgSat, 240.9f, 300.3f), MOD2 (svgExp, 61.5f, 52),
    MOD2 (svgPhi, 277.3f, 275.3f), MOD2 (svgMetronome, 36.1f, 64),
};

#undef VORLUN4
#undef MOD2

juce::String label (const IconCase& c) { return juce::String (c.set) + "::" + c.name; }

juce::Image render (const juce::Path& p, int width, int height)
{
    return qmtest::paintToImage ({ width, height }, 1.0f, [&] (juce::Graphics& g)
    {
        g.setColour (juce::Colours::white);
        g.fillPath (p);
    });
}

// The box of every pixel with any coverage, or an empty rectangle.
juce::Rectangle<int> drawnBox (const juce::Image& image)
{
    // A pixel touched by the faintest edge counts, so a box with fractional edges comes out
    // rounded outwards: 22.13 to 41.87 becomes 22 to 42.
    return qmtest::boundsWhere (image, [] (juce::Colour c) { return c.getAlpha() > 0; });
}

// The winding number of a point: how often the outline runs round it, clockwise counting up.
int windingAt (const std::vector<juce::Line<float>>& edges, juce::Point<float> p)
{
    int winding = 0;
    for (const auto& e : edges)
    {
        const auto a = e.getStart(), b = e.getEnd();
        // Counts an edge only if its ends lie on different sides of the point's height. The
        // one-sided <= makes a corner exactly at that height count once, and it skips level edges,
        // which would divide by zero below.
        if ((a.y <= p.y) != (b.y <= p.y))
        {
            // Where the edge crosses the point's height: from (10, 0) to (20, 10) with p.y = 5 it
            // is x = 15.
            const float x = a.x + (p.y - a.y) / (b.y - a.y) * (b.x - a.x);
            // Only crossings to the right count. With y pointing down, the right side of a
            // clockwise shape runs downwards and adds 1, while a cut-out running the other way
            // takes 1 off again.
            if (x > p.x)
                winding += b.y > a.y ? 1 : -1;
        }
    }
    return winding;
}

std::vector<juce::Line<float>> edgesOf (const juce::Path& p)
{
    std::vector<juce::Line<float>> edges;
    // Curves become lines that stray at most about 0.02 path units from them. The tolerance is
    // absolute, so it is relatively coarser for an icon 8 units wide than for one of 1200.
    juce::PathFlatteningIterator it (p, {}, 0.02f);
    while (it.next())
        edges.emplace_back (it.x1, it.y1, it.x2, it.y2);
    return edges;
}

// Applies the extra transform first and fits afterwards. Scaling to fit starts from the
// transformed bounds, so a path mirrored into negative x still lands centred in the area.
juce::Path fitted (const QmIcon& icon, juce::Rectangle<float> area, const juce::AffineTransform& before = {})
{
    auto p = icon.createPath();
    p.applyTransform (before);
    p.scaleToFit (area.getX(), area.getY(), area.getWidth(), area.getHeight(), true);
    return p;
}

// Returns the greatest alpha gap at a single pixel, from 0 to 255, so one wrong spot is not
// averaged away. Both images should have the same size, as the loops follow the first.
int largestDifference (const juce::Image& a, const juce::Image& b)
{
    int most = 0;
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
            most = std::max (most, std::abs ((int) a.getPixelAt (x, y).getAlpha() - (int) b.getPixelAt (x, y).getAlpha()));
    return most;
}
} // namespace

TEST (QmIconSet, everyIconLoadsAsOneNonZeroSilhouetteOfItsProportions)
{
    // Guards the loops below and in the other tests: an icon dropped from the table would
    // otherwise go unchecked without notice.
    ASSERT_EQ (allIcons.size(), 62u);

    for (const auto& c : allIcons)
    {
        SCOPED_TRACE (label (c));
        // Must stop the test on failure, since size - 3 below would otherwise index outside the
        // data.
        ASSERT_GT (c.icon.size, 3u);
        EXPECT_EQ (c.icon.data[0], 'n');
        EXPECT_EQ (c.icon.data[c.icon.size - 3], 'e');

        const auto p = c.icon.createPath();
        ASSERT_FALSE (p.isEmpty());
        EXPECT_TRUE (p.isUsingNonZeroWinding());

        const auto box = p.getBounds();
        const float ratio = box.getWidth() / box.getHeight();
        // Dividing by the expected ratio makes the tolerance relative: a 24 x 20 box has ratio 1.2
        // and accepts about 1.164 to 1.236.
        EXPECT_NEAR (ratio / (c.width / c.height), 1.0f, 0.03f);
    }
}

TEST (QmIconSet, sameArtworkIsTheSameData)
{
    const std::vector<std::pair<QmIcon, QmIcon>> pairs {
        { QmVorlun4Icons::tickSvgData, QmVorlun4Icons::tickSvgData2 },
        { QmVorlun4Icons::svgRightArrow, QmVorlun4Icons::svgOrderArrowRight },
        { QmVorlun4Icons::svgLeftArrow, QmVorlun4Icons::svgOrderArrowLeft },
        { QmVorlun4Icons::ddArrowSvgData, QmMod2Icons::xarrowSvgData },
        { QmVorlun4Icons::onoffSvgData, QmMod2Icons::onoffSvgData },
        { QmVorlun4Icons::svgSat, QmMod2Icons::svgSat },
        { QmVorlun4Icons::svgExp, QmMod2Icons::svgExp },
        { QmVorlun4Icons::svgPhi, QmMod2Icons::svgPhi },
        { QmVorlun4Icons::svgMetronome, QmMod2Icons::svgMetronome },
        // Same pictures, kept as one drawing as well.
        { QmVorlun4Icons::svgConnect, QmVorlun4Icons::svgSc2 },
        { QmVorlun4Icons::svgConnect2, QmVorlun4Icons::svgSc },
    };

    for (const auto& [a, b] : pairs)
    {
        // Compares addresses, not contents, so a second copy with equal bytes would fail. The
        // contact sheet groups icons by the same address.
        EXPECT_EQ (a.data, b.data);
        EXPECT_EQ (a.size, b.size);
    }

    // The eight names in both sets are distinct icons where the sets draw them differently.
    EXPECT_NE (QmVorlun4Icons::menuSvgData.data, QmMod2Icons::menuSvgData.data);
    // Together with the menu icon these are three of the eight shared names; the other five are in
    // the pairs above and must share their data.
    EXPECT_NE (QmVorlun4Icons::arrowLeftSvgData.data, QmMod2Icons::arrowLeftSvgData.data);
    EXPECT_NE (QmVorlun4Icons::arrowRightSvgData.data, QmMod2Icons::arrowRightSvgData.data);
}

// Sampled over the whole box: every point is covered once or not at all. A cut-out running the
// same way as the shape around it, or two solid parts laid over each other, would count twice.
TEST (QmIconSet, outlinesAreCleanAndCutOutsRunAgainstTheirShape)
{
    for (const auto& c : allIcons)
    {
        SCOPED_TRACE (label (c));
        const auto p = c.icon.createPath();
        const auto box = p.getBounds();
        const auto edges = edgesOf (p);

        std::set<int> windings;
        // 97 x 97 sample points per icon. The offsets 0.37 and 0.61 keep them inside the box:
        // across, they run from 0.4 to 99.4 percent of the width, never on an edge of the bounds.
        constexpr int steps = 97;
        for (int j = 0; j < steps; ++j)
            for (int i = 0; i < steps; ++i)
                windings.insert (windingAt (edges, { box.getX() + box.getWidth() * ((float) i + 0.37f) / steps,
                                                     box.getY() + box.getHeight() * ((float) j + 0.61f) / steps }));

        // The outline may run either way round, but not both ways in one icon. The value 0 must
        // occur as well, so an icon covering its whole box would not pass.
        const bool oneWay = windings == std::set<int> { 0, 1 } || windings == std::set<int> { 0, -1 };
        EXPECT_TRUE (oneWay) << "windings from " << *windings.begin() << " to " << *windings.rbegin();

        // No segment of zero length and no node repeated within a sub-path.
        const float tiny = 1.0e-4f * std::max (box.getWidth(), box.getHeight());
        juce::Path::Iterator it (p);
        // Where the previous segment ended. It is set by the start of each sub-path and moved on
        // by every segment.
        juce::Point<float> pen;
        int repeated = 0;
        while (it.next())
        {
            using E = juce::Path::Iterator::PathElementType;
            juce::Point<float> end;
            switch (it.elementType)
            {
                // The continue belongs to the while loop: a new sub-path moves the pen without
                // being measured as a segment.
                case E::startNewSubPath: pen = { it.x1, it.y1 }; continue;
                case E::closePath: continue;
                case E::lineTo: end = { it.x1, it.y1 }; break;
                // Curves keep their end in the last pair of coordinates; the earlier pairs are
                // control points.
                case E::quadraticTo: end = { it.x2, it.y2 }; break;
                case E::cubicTo: end = { it.x3, it.y3 }; break;
            }
            // Measures from start to end, so a curve that returns to its own start counts as
            // repeated too. The limit grows with the icon: 0.12 units for a box of 1200, 0.0008
            // for one of 8.
            repeated += end.getDistanceFrom (pen) < tiny ? 1 : 0;
            pen = end;
        }
        EXPECT_EQ (repeated, 0);
    }
}

TEST (QmIconSet, cutOutsShowTheBackground)
{
    // A point that must be empty and one that must be filled. Fractions suit icons whose cut-out
    // sits at a simple place in the box; the others take named probe points declared beside the
    // icon.
    struct Probe
    {
        const char* name;
        QmIcon icon;
        juce::Point<float> hole, solid; // as fractions of the box, or icon units when absolute
        bool inIconUnits;
    };

    const std::vector<Probe> probes {
        { "svgClose", QmVorlun4Icons::svgClose, { 0.5f, 0.5f }, { 0.5f, 0.06f }, false },
        { "svgTarget2", QmVorlun4Icons::svgTarget2, { 0.5f, 0.5f }, { 0.2f, 0.2f }, false },
        { "diceSvgData", QmVorlun4Icons::diceSvgData, { 0.5f, 0.5f }, { 0.5f, 0.3f }, false },
        { "svgCamera", QmVorlun4Icons::svgCamera, QmVorlun4Icons::svgCameraLensProbe, QmVorlun4Icons::svgCameraBodyProbe, true },
        { "infoSvgData", QmVorlun4Icons::infoSvgData, QmVorlun4Icons::infoSvgDataLetterProbe, QmVorlun4Icons::infoSvgDataDiscProbe, true },
    };

    for (const auto& probe : probes)
    {
        SCOPED_TRACE (probe.name);
        const auto p = probe.icon.createPath();
        const auto box = p.getBounds();
        // Brings both kinds of probe into path units. A fraction of 0.5 in a box starting at 10
        // and 200 wide gives 110.
        const auto at = [&] (juce::Point<float> f)
        { return probe.inIconUnits ? f : juce::Point<float> (box.getX() + f.x * box.getWidth(), box.getY() + f.y * box.getHeight()); };

        EXPECT_FALSE (p.contains (at (probe.hole)));
        EXPECT_TRUE (p.contains (at (probe.solid)));

        // Filled, the cut-out leaves the background visible.
        const auto fittedPath = fitted (probe.icon, { 0, 0, 64, 64 });
        const auto image = render (fittedPath, 64, 64);
        const auto scale = fittedPath.getBounds().getWidth() / box.getWidth();
        // Follows the hole through the fitting: relative to the box, scaled, then moved to the
        // fitted position. One scale serves both axes because fitted() keeps proportions. A hole
        // at the centre of the box ends up near (32, 32).
        const auto holeOnScreen = (at (probe.hole) - box.getPosition()) * scale + fittedPath.getBounds().getPosition();
        // Alpha 0 asks that the whole pixel is uncovered, which is stricter than the single point
        // tested above.
        EXPECT_EQ (image.getPixelAt ((int) holeOnScreen.x, (int) holeOnScreen.y).getAlpha(), 0);
    }
}

// Styles fit the path's bounds, which include curve control points: a point sticking out would
// shrink and shift the drawn icon inside its box.
TEST (QmIconSet, everyIconFillsItsFittedBoxInASquare)
{
    for (const auto& c : allIcons)
    {
        SCOPED_TRACE (label (c));
        const float ratio = c.width / c.height;
        // The longer side fills the 64 and the shorter follows the ratio. A 512 x 158 box gives 64
        // x 19.75, centred from y = 22.125 to 41.875.
        const float w = ratio >= 1.0f ? 64.0f : 64.0f * ratio, h = ratio >= 1.0f ? 64.0f / ratio : 64.0f;
        const juce::Rectangle<float> expected ((64.0f - w) * 0.5f, (64.0f - h) * 0.5f, w, h);

        const auto drawn = drawnBox (qmtest::paintToImage ({ 64, 64 }, 1.0f, [&] (juce::Graphics& g)
        { c.icon.draw (g, { 0, 0, 64, 64 }, juce::Colours::white); })).toFloat();

        // One pixel of tolerance covers the outward rounding of the drawn box and the small
        // deviation allowed in the proportions.
        EXPECT_NEAR (drawn.getX(), expected.getX(), 1.0f);
        EXPECT_NEAR (drawn.getY(), expected.getY(), 1.0f);
        EXPECT_NEAR (drawn.getRight(), expected.getRight(), 1.0f);
        EXPECT_NEAR (drawn.getBottom(), expected.getBottom(), 1.0f);
    }
}

TEST (QmIconSet, fittingKeepsOrStretchesProportionsAndSkipsEmptyAreas)
{
    // The wide plug spans the square's width and about a third of its height, centred.
    const auto plug = drawnBox (qmtest::paintToImage ({ 64, 64 }, 1.0f, [] (juce::Graphics& g)
    { QmVorlun4Icons::svgConnect2.draw (g, { 0, 0, 64, 64 }, juce::Colours::white); }));
    EXPECT_EQ (plug.getX(), 0);
    EXPECT_EQ (plug.getRight(), 64);
    // 3.24 is 512 / 158, so about 19.75 rows are expected, which the drawn box rounds up to whole
    // ones.
    EXPECT_NEAR (plug.getHeight(), 64.0 / 3.24, 1.5);
    EXPECT_NEAR (plug.toFloat().getCentreY(), 32.0f, 1.0f);

    // Without kept proportions the icon covers the area whatever its shape.
    const auto cell = qmtest::paintToImage ({ 40, 20 }, 1.0f, [] (juce::Graphics& g)
    { QmVorlun4Icons::svgSkip.draw (g, { 0, 0, 40, 20 }, juce::Colours::white, false); });
    // With its proportions kept, this 1024 x 1548 icon would be only about 13 wide in a cell 20
    // high.
    EXPECT_EQ (drawnBox (cell), juce::Rectangle<int> (0, 0, 40, 20));

    // An area without width or height draws nothing and does not fail.
    for (const auto area : { juce::Rectangle<float> (10, 10, 0, 20), juce::Rectangle<float> (10, 10, 20, 0),
                             juce::Rectangle<float> (10, 10, -5, 20) })
    {
        const auto image = qmtest::paintToImage ({ 32, 32 }, 1.0f, [area] (juce::Graphics& g)
        { QmVorlun4Icons::diceSvgData.draw (g, area, juce::Colours::white); });
        EXPECT_TRUE (drawnBox (image).isEmpty());
        // The path for such an area is empty as well, so callers that fill it themselves get
        // nothing to draw. The third area has a negative width.
        EXPECT_TRUE (QmVorlun4Icons::diceSvgData.createPath (area).isEmpty());
    }
}

TEST (QmIconSet, mirrorPairsAreExactMirrorsAndThePanelTrianglesOneDrawingTurned)
{
    const auto mirror = juce::AffineTransform::scale (-1.0f, 1.0f);
    // The transform is applied to the second icon of a pair. The panel triangles have boxes of
    // 1024 x 576 and 576 x 1024, so a quarter turn gives the second the shape of the first before
    // fitting.
    const std::vector<std::tuple<const char*, QmIcon, QmIcon, juce::AffineTransform>> pairs {
        { "tall chevrons", QmVorlun4Icons::svgLeftArrow, QmVorlun4Icons::svgRightArrow, mirror },
        { "bold chevrons", QmVorlun4Icons::arrowLeftSvgData, QmVorlun4Icons::arrowRightSvgData, mirror },
        { "thin chevrons", QmMod2Icons::arrowLeftSvgData, QmMod2Icons::arrowRightSvgData, mirror },
        { "undo and redo", QmVorlun4Icons::undoSvgData, QmVorlun4Icons::redoSvgData, mirror },
        { "panel triangles", QmVorlun4Icons::panelShowSvgData, QmVorlun4Icons::panelHideSvgData,
          juce::AffineTransform::rotation (juce::MathConstants<float>::halfPi) },
    };

    for (const auto& [name, a, b, turn] : pairs)
    {
        SCOPED_TRACE (name);
        const juce::Rectangle<float> area (0, 0, 64, 64);
        // Two alpha steps of 255 leave room for rounding at the edges, but not for a shifted or
        // differently drawn outline.
        EXPECT_LE (largestDifference (render (fitted (a, area), 64, 64), render (fitted (b, area, turn), 64, 64)), 2);
    }
}

// Every icon by name at 8, 16, 32 and 64 px in both themes, icons that share their data side by
// side, and the slide icon also turned as the step cell draws it.
TEST (QmIconSet, contactSheet)
{
    // Points into the table, which is const and never moves its rows.
    std::vector<const IconCase*> grouped;
    // The first icon with given data pulls in every row sharing it, and those rows are skipped
    // when their turn comes. So tickSvgData, fifth in the table, follows tickSvgData2 directly.
    for (const auto& c : allIcons)
        if (std::none_of (grouped.begin(), grouped.end(), [&] (const IconCase* g) { return g->icon.data == c.icon.data; }))
            for (const auto& same : allIcons)
                if (same.icon.data == c.icon.data)
                    grouped.push_back (&same);
    // Equal counts show that the grouping neither lost nor repeated a row.
    ASSERT_EQ (grouped.size(), allIcons.size());

    const int sizes[] { 8, 16, 32, 64 };
    const auto paintSizes = [&] (const QmIcon& icon, juce::Colour colour, float turn)
    {
        // The icon is held by reference, so callers must pass one that outlives the sheet, as the
        // table's rows do; a temporary would dangle. The sizes are a local of this test and must
        // stay declared before the sheet.
        return [&icon, colour, turn, &sizes] (juce::Graphics& g)
        {
            float x = 2.0f;
            for (const int s : sizes)
            {
                // All sizes stand on one baseline at y = 66. They start at x = 2, 16, 38 and 76,
                // so the largest ends at 140 inside the 146 wide cell.
                juce::Rectangle<float> cell { x, 66.0f - (float) s, (float) s, (float) s };
                // Turned as the step cell turns it, inside the cell's inset icon area.
                if (turn != 0.0f)
                    cell = cell.reduced (0.2f * (float) s, 0.15f * (float) s);
                // Proportions are kept. For a turned icon the 64 px cell has shrunk to 38.4 x 44.8
                // by now.
                icon.draw (g, cell, colour, true, turn);
                x += (float) s + 6.0f;
            }
        };
    };

    qmtest::ContactSheet sheet ("icons");
    for (const auto& [theme, backdrop, ink] : sheetThemes)
    {
        sheet.section (juce::String ("Icons, ") + theme + " (8, 16, 32, 64 px)", backdrop);
        for (const auto* c : grouped)
        {
            // The prefix separates names found in both sets, such as menuSvgData.
            const auto name = (juce::String (c->set) == "QmMod2Icons" ? "Mod2 " : "") + juce::String (c->name);
            sheet.add (name, { 146, 68 }, paintSizes (c->icon, ink, 0.0f));
            // 0.75 * pi is 135 degrees. The cell names must match the strings passed to differs()
            // below.
            if (name == "svgSlide")
                sheet.add ("svgSlide turned 135 deg", { 146, 68 }, paintSizes (c->icon, ink, juce::MathConstants<float>::pi * 0.75f));
        }
    }

    sheet.write();
    EXPECT_TRUE (sheet.matchesReference());
    EXPECT_TRUE (sheet.everyCellDrawsScalesAndFits());
    // Shows that the turn has a visible effect: if draw() ignored the angle, the cells would
    // differ only through the inset.
    EXPECT_TRUE (sheet.differs ("svgSlide", "svgSlide turned 135 deg"));
}
