/*
 * Turns envelope points into a table of values 0..1. tableFor() places the points as pixel
 * rectangles on a fixed-size field, buildOutline() draws a path through their centres, and
 * sampleTable() reads the height of that path at evenly spaced probes. Pixel y grows downwards, so
 * a y factor of 0 is the top of the field and gives 1 in the table. The remaining functions read
 * points from XML, shift them or make random ones.
 */
#include "modulation/QmMPE_EnvShape.h"

#include "params/QmNumberText.h"

#include <algorithm>
#include <cmath>

namespace
{
// A stored factor: missing reads 0; false for text that is no finite number.
bool readFactor (const juce::XmlElement& e, const char* name, float& out)
{
    if (! e.hasAttribute (name))
    {
        out = 0.0f;
        return true;
    }

    double v = 0.0;

    // The second test catches numbers such as 1e39, which are finite as a double but not as a
    // float. On failure out is left alone.
    if (! QmNumberText::parseFinite (e.getStringAttribute (name).trim(), v) || ! std::isfinite ((float) v))
        return false;

    out = (float) v;
    return true;
}
} // namespace

QmMPE_EnvShape::Point QmMPE_EnvShape::limited (Point p) noexcept
{
    p.y = juce::jlimit (0.0f, 1.0f, p.y);
    // A break point may sit on the left edge, a curve point not below minCurveX.
    p.x = juce::jlimit (p.isBreak ? 0.0f : minCurveX, 1.0f, p.x);
    return p;
}

std::vector<QmMPE_EnvShape::Point> QmMPE_EnvShape::readPoints (const juce::XmlElement& root)
{
    std::vector<Point> points;

    for (auto* child : root.getChildIterator())
    {
        if ((int) points.size() >= maxPoints)
            break;

        Point p;

        // A child with an unreadable factor is skipped and does not count towards maxPoints.
        if (! readFactor (*child, "xfactor", p.x) || ! readFactor (*child, "yfactor", p.y))
            continue;

        double flag = 0.0;
        const auto flagText = child->getStringAttribute ("breakflag").trim();

        if (flagText.isNotEmpty() && ! QmNumberText::parseFinite (flagText, flag))
            flag = flagText.equalsIgnoreCase ("true") ? 1.0 : 0.0;

        // The flag is truncated, so "0.5" makes a curve point while "1" and "true" make a break
        // point.
        p.isBreak = (long long) flag != 0;
        points.push_back (limited (p));
    }

    if (points.empty())
        points.push_back (defaultPoint());

    return points;
}

int QmMPE_EnvShape::pointSizeFor (int fieldHeight) noexcept
{
    // Truncates: a field 100 high gives 11.
    return (int) (0.115f * (float) fieldHeight);
}

juce::Rectangle<int> QmMPE_EnvShape::placedBounds (Point p, int w, int h, int pointSize) noexcept
{
    // The position is truncated to a whole pixel before half the size is taken off. At width 400,
    // x 0.5 and size 11 the left edge is 200 - 5 = 195.
    return { (int) ((float) w * p.x) - pointSize / 2, (int) ((float) h * p.y) - pointSize / 2, pointSize, pointSize };
}

std::vector<QmMPE_EnvShape::Placed> QmMPE_EnvShape::place (const std::vector<Point>& points, int w, int h)
{
    const int s = pointSizeFor (h);
    std::vector<Placed> placed;
    placed.reserve (points.size());

    for (const auto& p : points)
        placed.push_back ({ p.isBreak, placedBounds (p, w, h, s) });

    // Stable, so points whose centres share a pixel column keep their given order.
    std::stable_sort (placed.begin(), placed.end(), [] (const Placed& a, const Placed& b)
    {
        return a.bounds.getX() + a.bounds.getWidth() / 2 < b.bounds.getX() + b.bounds.getWidth() / 2;
    });

    return placed;
}

void QmMPE_EnvShape::tableFor (const std::vector<Point>& points, float* table, int size)
{
    constexpr int w = tableFieldWidth, h = tableFieldHeight;
    auto outline = buildOutline (place (points, w, h), (float) w, (float) h);
    // Closing adds the base line from the far right back to the start. It comes last in path
    // order, so a probe reaches it only where the outline itself gives no height inside the field,
    // and then reads 0.
    outline.closeSubPath();
    sampleTable (outline, (float) w, (float) h, table, size);
}

juce::Path QmMPE_EnvShape::buildOutline (const std::vector<Placed>& points, float w, float h)
{
    juce::Path path;

    if (points.empty())
        return path;

    const auto& first = points.front().bounds;
    const auto centre = [] (const juce::Rectangle<int>& b)
    { return juce::Point<float> ((float) b.getX() + (float) b.getWidth() * 0.5f, (float) b.getY() + (float) b.getHeight() * 0.5f); };

    // The height at both ends of the loop: the bottom of the field, or the first point's centre
    // when that point touches the left edge.
    float level = h;
    path.startNewSubPath (-10.0f, h);

    if (first.getX() > 1)
    {
        path.lineTo (0.0f, level);
    }
    else
    {
        level = (float) (first.getY() + first.getHeight() / 2);
        path.lineTo ((float) first.getX(), level);
    }

    const int n = (int) points.size();

    for (int i = 0; i < n; ++i)
    {
        const auto c = centre (points[(size_t) i].bounds);

        if (points[(size_t) i].isBreak)
        {
            path.lineTo (c);
            continue;
        }

        juce::Point<float> end (w, level);

        if (i + 1 < n)
        {
            const auto next = centre (points[(size_t) i + 1].bounds);
            // Two neighbouring curve points meet halfway, which keeps the join smooth: centres
            // (100, 50) and (200, 150) end the first curve at (150, 100). Before a break point the
            // curve runs right up to it.
            end = points[(size_t) i + 1].isBreak ? next : (c + next) * 0.5f;
        }

        path.quadraticTo (c, end);
    }

    const auto& last = points.back().bounds;

    // Leads back to the starting height unless the last point is within 2 pixels of the right
    // edge.
    if ((float) (last.getX() + last.getWidth() / 2) < w - 2.0f)
        path.lineTo (w, level);

    path.lineTo (w + 20.0f, h);
    return path;
}

void QmMPE_EnvShape::sampleTable (const juce::Path& closedOutline, float w, float h, float* table, int size)
{
    if (table == nullptr || size <= 0)
        return;

    // The outline as straight segments once; each probe walks them in outline order.
    struct Segment
    {
        float x1, y1, x2, y2;
    };

    std::vector<Segment> segments;
    segments.reserve (256);

    for (juce::PathFlatteningIterator it (closedOutline, {}, 1.0f); it.next();)
        if (it.x1 != it.x2)
            segments.push_back ({ it.x1, it.y1, it.x2, it.y2 });

    const double invH = h > 1.0f ? 1.0 / h : 1.0;
    // The 5 extra steps and the start at 2d keep the probes off both edges: for 1024 values they
    // run from 2/1029 to 1025/1029 of the width.
    const float d = w / (float) (size + 5);
    float probe = 2.0f * d;

    for (int j = 0; j < size; ++j, probe += d)
    {
        float y = 0.0f;

        for (const auto& s : segments)
        {
            const float t = (probe - s.x1) / (s.x2 - s.x1);

            if (! (t >= 0.0f && t <= 1.0f))
                continue;

            const float cross = s.y1 + t * (s.y2 - s.y1);

            // The first crossing in outline order wins, even where the path doubles back over
            // itself. With no segments at all, y stays 0 and the value is 1.
            if (cross >= 0.0f && cross <= h)
            {
                y = cross;
                break;
            }
        }

        const double v = 1.0 - (double) y * invH;
        table[j] = std::isfinite (v) ? (float) juce::jlimit (0.0, 1.0, v) : 0.0f;
    }
}

QmMPE_EnvShape::Point QmMPE_EnvShape::shifted (Point p, bool left) noexcept
{
    p.y = juce::jlimit (0.00001f, 0.9999f, p.y);

    if (left)
    {
        p.x -= 0.01f;
        // Wraps round at the edges: 0.005 shifted left becomes -0.005 and then 0.995, and 0.995
        // shifted right becomes 0.005.
        p.x = p.x < 0.0f ? juce::jmax (0.0f, p.x + 1.0f) : juce::jmin (1.0f, p.x);
    }
    else
    {
        p.x += 0.01f;

        if (p.x > 1.0f)
            p.x = juce::jmin (1.0f, p.x - 1.0f);

        p.x = juce::jmax (0.0f, p.x);
    }

    return p;
}

std::vector<QmMPE_EnvShape::Point> QmMPE_EnvShape::randomPoints (juce::Random& random)
{
    // nextInt (12) gives 0..11, so there are 2 to 11 break points and at least one curve point,
    // but never more curves than breaks. Draws of 1 and 7 give 2 of each.
    const int breaks = juce::jmax (2, random.nextInt (12));
    const int r = random.nextInt (12);
    const int curves = r > 0 ? juce::jmin (r, breaks) : 1;

    std::vector<Point> points;

    for (int i = 0; i < breaks + curves; ++i)
    {
        Point p;
        // Break points come first and x is unsorted; place() puts the points in order later.
        p.isBreak = i < breaks;
        p.x = random.nextFloat();
        p.y = random.nextFloat();
        points.push_back (p);
    }

    return points;
}
