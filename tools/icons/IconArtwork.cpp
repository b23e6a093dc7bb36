/*
 * Draws a family of icons as closed contours, with x to the right and y down. Each function builds
 * one drawing from polygons, arcs and stroked paths, mostly in a box about 100 units wide or high,
 * though the drawings share no common origin. A contour inside another cuts a hole and one inside
 * that hole is solid again, so solid parts are made to touch rather than overlap. all() gives each
 * drawing its name and its width divided by its height; a shape whose proportions change needs a
 * new ratio there.
 */
#include "tools/icons/IconArtwork.h"

#include "tools/icons/IconStroke.h"

#include <cmath>

namespace
{
using P = juce::Point<float>;
using C = IconContour;
using S = IconStroke;
using Cap = IconStroke::Cap;
using Contours = std::vector<IconContour>;

// Angles are in radians and, as y runs down, grow clockwise: 0 is right, pi / 2 the bottom, pi the
// left and -pi / 2 the top.
constexpr float pi = juce::MathConstants<float>::pi;
constexpr float deg = pi / 180.0f;

// One weight for lines, chevrons, arrows and rings across the family.
constexpr float line = 11.0f;

Contours transformed (const Contours& in, const juce::AffineTransform& t)
{
    Contours out;
    for (const auto& c : in)
        out.push_back (c.transformed (t));
    return out;
}

// Flips about x = 0, so a shape from 0 to 64 lands between -64 and 0.
Contours mirrored (const Contours& in) { return transformed (in, juce::AffineTransform::scale (-1.0f, 1.0f)); }

// A plus sign of arm half-width a reaching r from its centre, turned by angle.
C plus (P centre, float r, float a, float angle = 0.0f)
{
    // The twelve corners run clockwise around the centre 0, 0. Turning comes before moving, so the
    // sign spins about its own centre.
    return C::polygon ({ { -a, -r }, { a, -r }, { a, -a }, { r, -a }, { r, a }, { a, a },
                         { a, r }, { -a, r }, { -a, a }, { -r, a }, { -r, -a }, { -a, -a } })
        .transformed (juce::AffineTransform::rotation (angle).translated (centre));
}

// Keys under a frame: the frame is solid, each white key a hole, black keys the solid teeth
// left between the holes. blackAfter[i] puts a black key between white keys i and i + 1.
Contours keyboard (juce::Rectangle<float> frame, float corner, juce::Rectangle<float> keys,
                   int whiteKeys, std::vector<bool> blackAfter, float gap, float blackWidth, float blackDepth)
{
    Contours out { C::roundedRectangle (frame, corner) };
    // What the gaps leave is shared evenly. For stepRecord(), 84 wide with 4 keys and gaps of 7, a
    // key is (84 - 21) / 4 = 15.75 wide.
    const float keyWidth = (keys.getWidth() - gap * (float) (whiteKeys - 1)) / (float) whiteKeys;
    // A black key is wider than the gap it stands over, and each neighbour gives up half the
    // surplus: (13 - 7) / 2 = 3.
    const float overhang = (blackWidth - gap) * 0.5f;
    const float y0 = keys.getY(), y1 = keys.getBottom(), yb = y0 + blackDepth;

    for (int i = 0; i < whiteKeys; ++i)
    {
        const float left = keys.getX() + (float) i * (keyWidth + gap), right = left + keyWidth;
        // The outermost keys have no neighbour on one side. blackAfter therefore needs whiteKeys -
        // 1 entries and is not read beyond them.
        const bool blackLeft = i > 0 && blackAfter[(size_t) i - 1];
        const bool blackRight = i < whiteKeys - 1 && blackAfter[(size_t) i];

        // The hole runs clockwise from its top-left corner, with a step wherever a black key bites
        // into it. The first key of stepRecord() spans 8 to 23.75, but its top ends at 20.75 down
        // to y = 58, where it steps out to full width.
        std::vector<P> hole;
        hole.push_back ({ blackLeft ? left + overhang : left, y0 });
        hole.push_back ({ blackRight ? right - overhang : right, y0 });
        if (blackRight)
        {
            hole.push_back ({ right - overhang, yb });
            hole.push_back ({ right, yb });
        }
        hole.push_back ({ right, y1 });
        hole.push_back ({ left, y1 });
        if (blackLeft)
        {
            hole.push_back ({ left, yb });
            hole.push_back ({ left + overhang, yb });
        }
        out.push_back (C::polygon (hole));
    }
    return out;
}

Contours tick()
{
    // The stroke reaches 6 beyond its path, so the points are set in by 6 and the tick fills 0 to
    // 100 by 0 to 86, close to its ratio of 512 / 441.
    return { S ({ 6, 46 }, 12).lineTo ({ 35, 80 }).lineTo ({ 94, 6 }).outline (Cap::round(), Cap::round(), S::Join::round) };
}

Contours enlarge()
{
    // Heads as wide as long: each is a right-angled corner filling the box's corner.
    const float head = 30.0f;
    const P d { std::sqrt (0.5f), -std::sqrt (0.5f) };
    // The line stops one head length short of both corners, and the arrow caps add that length
    // again, so the tips land on the corners.
    return { S (P (0, 100) + d * head, line).lineTo (P (100, 0) - d * head).outline (Cap::arrow (head, head), Cap::arrow (head, head)) };
}

Contours shrink()
{
    const float h = line * 0.5f, head = 26.0f, k = std::sqrt (0.5f);
    const P tip { 57, 43 };
    const P d { -k, k }; // towards the centre
    const P base = tip - d * head;
    // The end is square, so its centre sits k * h = 3.89 in from the corner: its two corners then
    // just touch the top and right edges of the box.
    const P outer { 100.0f - k * h, k * h };
    const auto one = S (outer, line).lineTo (base).outline (Cap::butt(), Cap::arrow (head, head));
    // The second arrow is the first after half a turn about the centre, which puts its tip at 43,
    // 57 and keeps the two apart.
    return { one, one.transformed (juce::AffineTransform::rotation (pi, 50, 50)) };
}

Contours stepRecord()
{
    // The keys start at 30 instead of 8, which leaves a solid strip on top for the two round
    // holes. The margin at the sides and below is 8.
    auto out = keyboard ({ 0, 0, 100, 90.1f }, 10, { 8, 30, 84, 52.1f }, 4, { true, true, false }, 7, 13, 28);
    out.push_back (C::circle ({ 17, 15 }, 5));
    out.push_back (C::circle ({ 32, 15 }, 5));
    return out;
}

Contours pianoKeys()
{
    return keyboard ({ 0, 0, 100, 80.6f }, 8, { 8, 8, 84, 64.6f }, 4, { true, true, false }, 7, 13, 36);
}

Contours stopwatch()
{
    const float w = 83.33f, rOuter = w * 0.5f, ring = 10.0f;
    const P c { rOuter, 100.0f - rOuter };
    // The angle from the top of the circle to where a stem edge, 5 off the middle, meets it: asin
    // (5 / 41.665), about 6.9 degrees. attachY is the height of that point, about 16.97.
    const float stem = 5.0f, delta = std::asin (stem / rOuter);
    const float attachY = c.y - rOuter * std::cos (delta);

    // One outline, from the left foot of the stem up round the button, down the right side and
    // then clockwise round the case to where it began. Case and stem as separate shapes would
    // overlap.
    C outer (C::onCircle (c, rOuter, -pi * 0.5f - delta));
    outer.lineTo ({ c.x - stem, 9 }).lineTo ({ c.x - 13, 9 }).lineTo ({ c.x - 13, 0 }).lineTo ({ c.x + 13, 0 })
         .lineTo ({ c.x + 13, 9 }).lineTo ({ c.x + stem, 9 }).lineTo ({ c.x + stem, attachY })
         .arcTo (c, rOuter, -pi * 0.5f + delta, pi * 1.5f - delta);

    // A quarter slice from the top to the right, solid again inside the hole of the ring.
    C sector (c);
    sector.lineTo ({ c.x, c.y - 24 }).arcTo (c, 24, -pi * 0.5f, 0.0f);
    return { outer, C::circle (c, rOuter - ring), sector };
}

Contours pulseLine()
{
    // The line begins where the dot is exactly as high as the line is thick: sqrt (100 - 25) =
    // 8.66 from the dot's centre. The 25 is half the weight squared and has to follow weight.
    const float r = 10.0f, weight = 10.0f, ahead = std::sqrt (r * r - 25.0f);
    // The centre lines are set in so that the dots end at y = 83.33 and the upper stroke begins at
    // 0.
    const float low = 83.33f - r, high = weight * 0.5f;
    return { S ({ r + ahead, low }, weight).lineTo ({ 34, low }).lineTo ({ 34, high }).lineTo ({ 66, high })
                 .lineTo ({ 66, low }).lineTo ({ 100.0f - r - ahead, low }).outline (Cap::dot (r), Cap::dot (r)) };
}

// Shared with the lens probe in all(), so that the probe moves with the lens.
const P cameraLens { 50, 47.7f };

Contours camera()
{
    // Clockwise from the top-left shoulder over the raised middle, with arcs of radius 10 at the
    // four corners. The last arc ends at 10, 15, where the outline started.
    C body ({ 10, 15 });
    body.lineTo ({ 28, 15 }).lineTo ({ 35, 2 }).quadraticTo ({ 36, 0 }, { 38.5f, 0 }).lineTo ({ 61.5f, 0 })
        .quadraticTo ({ 64, 0 }, { 65, 2 }).lineTo ({ 72, 15 }).lineTo ({ 90, 15 })
        .arcTo ({ 90, 25 }, 10, -pi * 0.5f, 0).lineTo ({ 100, 69.4f }).arcTo ({ 90, 69.4f }, 10, 0, pi * 0.5f)
        .lineTo ({ 10, 79.4f }).arcTo ({ 10, 69.4f }, 10, pi * 0.5f, pi).lineTo ({ 0, 25 }).arcTo ({ 10, 25 }, 10, pi, pi * 1.5f);
    // The circle of 24 cuts a hole, the one of 13 fills its middle again, and the small rectangle
    // is a hole at the top right.
    return { body, C::circle (cameraLens, 24), C::circle (cameraLens, 13),
             C::roundedRectangle ({ 80, 22, 11, 7 }, 2) };
}

Contours targetPlus()
{
    return { C::circle ({ 50, 50 }, 50), plus ({ 50, 50 }, 30, 8) };
}

Contours closeCross()
{
    // The turned cross stays inside the disc: its farthest corners are sqrt (32 * 32 + 8 * 8),
    // about 33, from the centre.
    return { C::circle ({ 50, 50 }, 50), plus ({ 50, 50 }, 32, 8, pi * 0.25f) };
}

Contours dottedSquare()
{
    Contours out;
    // Odd rows keep only every other dot, so the rows hold 5, 3, 5 and 3. The last column runs
    // from 90 to 100, flush with the bar below.
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 5; ++col)
            if (row % 2 == 0 || col % 2 == 0)
                out.push_back (C::roundedRectangle ({ 22.5f * (float) col, 22.5f * (float) row, 10, 10 }, 2));
    out.push_back (C::roundedRectangle ({ 0, 88, 100, 12 }, 2));
    return out;
}

Contours arrowsToCentre()
{
    // One arrow pointing down from the top edge; the loop gives the other three by quarter turns
    // about the centre.
    const auto one = S ({ 50, 0 }, 10).lineTo ({ 50, 27 }).outline (Cap::butt(), Cap::arrow (14, 15));
    Contours out;
    for (int i = 0; i < 4; ++i)
        out.push_back (one.transformed (juce::AffineTransform::rotation ((float) i * pi * 0.5f, 50, 50)));
    return out;
}

Contours question()
{
    // The radius is that of the stroke's middle, 30 - 7 = 23, so the outer edge reaches 30 and
    // touches the box at the left and the top.
    const float weight = 14.0f, r = 30.0f - weight * 0.5f;
    const P c { 30, 30 };
    // The bow runs clockwise from the left over the top to 45 degrees below the right side, then
    // bends in to the stem.
    return { S (C::onCircle (c, r, pi), weight).arcTo (c, r, pi, 2.25f * pi).lineTo ({ 30, 61 }).lineTo ({ 30, 72 })
                 .outline (Cap::round(), Cap::butt(), S::Join::round),
             C::circle ({ 30, 90.5f }, 9.5f) };
}

Contours equalsSign()
{
    return { C::roundedRectangle ({ 0, 0, 100, 26 }, 4), C::roundedRectangle ({ 0, 43, 100, 26 }, 4) };
}

Contours tallChevronRight()
{
    const float h = 6.0f;
    // Points are set in by half the weight, so that the round ends and the round tip just touch a
    // box of 64 by 100.
    return { S ({ h, h }, 2 * h).lineTo ({ 64 - h, 50 }).lineTo ({ h, 100 - h }).outline (Cap::round(), Cap::round(), S::Join::round) };
}

Contours boldChevronRight()
{
    const float h = 9.0f;
    return { S ({ h, h }, 2 * h).lineTo ({ 70 - h, 50 }).lineTo ({ h, 100 - h }).outline (Cap::round(), Cap::round(), S::Join::round) };
}

Contours thinChevronRight()
{
    return { S ({ 3, 2 }, 8).lineTo ({ 54, 50 }).lineTo ({ 3, 98 }).outline (Cap::butt(), Cap::butt()) };
}

Contours reload()
{
    const P c { 0, 0 };
    const float r = 40.0f;
    // The main arc sweeps 268 degrees clockwise from the upper right to its arrow at the upper
    // left. The loop then fills the gap with two dashes of 14 degrees, at -110 to -96 and -87 to
    // -73.
    Contours out { S (C::onCircle (c, r, -62 * deg), line).arcTo (c, r, -62 * deg, 206 * deg).outline (Cap::butt(), Cap::arrow (17, 19)) };
    for (const float a : { -103.0f, -80.0f })
        out.push_back (S (C::onCircle (c, r, (a - 7) * deg), line).arcTo (c, r, (a - 7) * deg, (a + 7) * deg).outline (Cap::butt(), Cap::butt()));
    return out;
}

Contours mutedSpeaker()
{
    // The cross is a plus turned by 45 degrees, centred on half the speaker's height: 63.7 / 2 =
    // 31.85.
    return { C::polygon ({ { 0, 19 }, { 17, 19 }, { 44, 0 }, { 44, 63.7f }, { 17, 44.7f }, { 0, 44.7f } }),
             plus ({ 78, 31.85f }, 25.1f, 6, pi * 0.25f) };
}

Contours skipForward()
{
    return { C::roundedPolygon ({ { 0, 0 }, { 48, 50 }, { 0, 100 } }, { 4, 3, 4 }),
             C::roundedRectangle ({ 53.1f, 0, 13, 100 }, 2) };
}

Contours plugApart()
{
    // The left half has its two prongs in the same outline, ending at 48. The right half starts at
    // 56, so a gap of 8 shows the two as separated.
    return { C::polygon ({ { 0, 12 }, { 12, 12 }, { 12, 0 }, { 32, 0 }, { 36, 4 }, { 36, 7.5f }, { 48, 7.5f }, { 48, 13 },
                           { 36, 13 }, { 36, 17.9f }, { 48, 17.9f }, { 48, 23.4f }, { 36, 23.4f }, { 36, 26.9f },
                           { 32, 30.9f }, { 12, 30.9f }, { 12, 18.9f }, { 0, 18.9f } }),
             C::polygon ({ { 100, 12 }, { 88, 12 }, { 88, 0 }, { 60, 0 }, { 56, 4 }, { 56, 26.9f }, { 60, 30.9f },
                           { 88, 30.9f }, { 88, 18.9f }, { 100, 18.9f } }) };
}

Contours plugIn()
{
    // The halves end at 47 and 51: close together, but apart enough that they do not merge into
    // one block.
    return { C::polygon ({ { 0, 13.3f }, { 14, 13.3f }, { 14, 4 }, { 18, 0 }, { 47, 0 }, { 47, 33.7f }, { 18, 33.7f },
                           { 14, 29.7f }, { 14, 20.4f }, { 0, 20.4f } }),
             C::polygon ({ { 100, 13.3f }, { 86, 13.3f }, { 86, 4 }, { 82, 0 }, { 51, 0 }, { 51, 33.7f }, { 82, 33.7f },
                           { 86, 29.7f }, { 86, 20.4f }, { 100, 20.4f } }) };
}

Contours television()
{
    const auto frame = C::roundedRectangle ({ 0, 23, 100, 60 }, 8);
    const auto screen = C::roundedRectangle ({ 9, 32, 82, 42 }, 3);
    // The lowest point of the antenna is 15 + 4 = 19, which stays clear of the frame's top at 23.
    // The feet below start at 83, exactly the frame's bottom edge.
    const auto antenna = S ({ 31, 4 }, 8).lineTo ({ 50, 15 }).lineTo ({ 69, 4 }).outline (Cap::round(), Cap::round(), S::Join::round);
    return { frame, screen, antenna,
             C::roundedPolygon ({ { 16, 83 }, { 30, 83 }, { 28, 91.7f }, { 18, 91.7f } }, { 0, 0, 1.5f, 1.5f }),
             C::roundedPolygon ({ { 70, 83 }, { 84, 83 }, { 82, 91.7f }, { 72, 91.7f } }, { 0, 0, 1.5f, 1.5f }) };
}

Contours uTurn()
{
    // The arc's centre lies at r + h = 35.5, so the outer edge of the bend touches y = 0.
    const float h = line * 0.5f, r = 30.0f, left = 18.0f, cy = r + h;
    // Up the right leg, then anticlockwise over the top from 0 to -pi. The left leg stops 20 short
    // of 78.8 because the arrow head fills that length, so both legs end level.
    return { S ({ left + 2 * r, 78.8f }, line).lineTo ({ left + 2 * r, cy }).arcTo ({ left + r, cy }, r, 0.0f, -pi)
                 .lineTo ({ left, 78.8f - 20.0f }).outline (Cap::butt(), Cap::arrow (18, 20)) };
}

Contours exclamation()
{
    const float r = 10.72f;
    // A tapered stem with round ends: half a circle of 10.72 over the top, sides narrowing to 5.5,
    // and half a circle of that radius at the bottom.
    C stem ({ 0, r });
    stem.arcTo ({ r, r }, r, pi, 2 * pi).lineTo ({ r + 5.5f, 66 }).arcTo ({ r, 66 }, 5.5f, 0, pi).lineTo ({ 0, r });
    return { stem, C::circle ({ r, 100 - r }, r) };
}

Contours cassette()
{
    // Four layers that alternate: solid shell, window cut out, reels solid inside the window, hubs
    // cut out of the reels. The shape below is another hole.
    return { C::roundedRectangle ({ 0, 0, 100, 67.6f }, 7), C::roundedRectangle ({ 10, 9, 80, 34 }, 5),
             C::circle ({ 31, 26 }, 11), C::circle ({ 31, 26 }, 4.5f), C::circle ({ 69, 26 }, 11), C::circle ({ 69, 26 }, 4.5f),
             C::roundedPolygon ({ { 28, 51 }, { 72, 51 }, { 78, 60 }, { 22, 60 } }, { 2, 2, 1, 1 }) };
}

// A page with its top-left corner folded down, the flap apart from the page by a thin gap,
// and an eighth note cut out of the page: one outline from the stem's top round the flag,
// down the stem, round the head and back up.
Contours midiFile()
{
    const float w = 80.0f, h = 100.0f, fold = 24.0f, gap = 5.0f;
    // The page is notched at 29, 29 while the flap reaches only 24, which leaves the gap of 5
    // along both inner edges.
    const C page = C::roundedPolygon ({ { fold + gap, 0 }, { w, 0 }, { w, h }, { 0, h }, { 0, fold + gap },
                                        { fold + gap, fold + gap } }, { 0, 6, 6, 6, 0, 0 });
    const C flap = C::roundedPolygon ({ { fold, 0 }, { fold, fold }, { 0, fold } }, { 0, 3, 0 });

    const P head { 35, 76 };
    const float r = 10.0f, stemLeft = 39.0f, stemRight = head.x + r, top = 34.0f;
    // The angle at which the stem's left side cuts the head's circle: acos (4 / 10), about 66
    // degrees. The arc round the head stops there, so it meets the stem without a step.
    const float a = std::acos ((stemLeft - head.x) / r);
    C note ({ stemLeft, top });
    note.lineTo ({ stemRight, top })
        .cubicTo ({ stemRight + 4, top + 8 }, { stemRight + 20, top + 10 }, { stemRight + 13, top + 30 })
        .cubicTo ({ stemRight + 15, top + 18 }, { stemRight + 6, top + 15 }, { stemRight, top + 14 })
        .lineTo ({ stemRight, head.y })
        .arcTo (head, r, 0, 2 * pi - a)
        .lineTo ({ stemLeft, top });
    return { page, flap, note };
}

Contours pingPong()
{
    // A round face with a short, thick handle towards the lower left; the ball beside it.
    const P c { 58, 38 };
    // delta is the half angle that the handle takes from the face: its sides lie 11 off the axis,
    // so asin (11 / 38) is about 17 degrees.
    const float r = 38.0f, h = 11.0f, delta = std::asin (h / r), handle = r + 24.0f;
    const P d { -std::sqrt (0.5f), std::sqrt (0.5f) }, n { d.y, -d.x };
    const P capCentre = c + d * handle;
    C bat (C::onCircle (c, r, pi * 0.75f + delta));
    // The long way clockwise round the face, from one side of the handle to the other, then down
    // the handle and half a circle round its end. Closing the contour draws the last side.
    bat.arcTo (c, r, pi * 0.75f + delta, pi * 2.75f - delta).lineTo (capCentre + n * h)
       .arcTo (capCentre, h, pi * 0.25f, pi * 1.25f);
    return { bat, C::circle ({ 90, 85 }, 12) };
}

Contours eraser()
{
    const float length = 72.0f, thick = 34.0f, split = 30.0f, gap = 6.0f;
    // Both parts are drawn lying flat around 0, 0 and then turned and moved together, so the
    // lengths below stay simple: 30 for the tip, 6 for the gap and 36 for the sleeve.
    const auto place = juce::AffineTransform::rotation (-pi * 0.25f).translated (57, 37.5f);
    const auto tip = C::roundedPolygon ({ { -length * 0.5f, -thick * 0.5f }, { -length * 0.5f + split, -thick * 0.5f },
                                          { -length * 0.5f + split, thick * 0.5f }, { -length * 0.5f, thick * 0.5f } }, { 5, 0, 0, 5 });
    const auto sleeve = C::roundedPolygon ({ { -length * 0.5f + split + gap, -thick * 0.5f }, { length * 0.5f, -thick * 0.5f },
                                             { length * 0.5f, thick * 0.5f }, { -length * 0.5f + split + gap, thick * 0.5f } }, { 0, 5, 5, 0 });
    return { tip.transformed (place), sleeve.transformed (place), C::roundedRectangle ({ 0, 80, 100, 7 }, 2) };
}

Contours dice()
{
    Contours out { C::roundedRectangle ({ 0, 0, 100, 100 }, 17) };
    for (const P pip : { P (27, 27), P (73, 27), P (50, 50), P (27, 73), P (73, 73) })
        out.push_back (C::circle (pip, 9.5f));
    return out;
}

Contours triangleRight()
{
    // Rounding trims sharp corners back, so the points start 4 outside the box to end near 0 and
    // 100.
    return { C::roundedPolygon ({ { 0, -4 }, { 56, 50 }, { 0, 104 } }, { 4, 4, 4 }) };
}

Contours fuelPump()
{
    // Pump and base are one outline. The radii go point by point; the zeros are the two inner
    // corners where the pump meets its base.
    const auto body = C::roundedPolygon ({ { 4, 0 }, { 48, 0 }, { 48, 90 }, { 52, 90 }, { 52, 100 }, { 0, 100 }, { 0, 90 }, { 4, 90 } },
                                         { 8, 8, 0, 1.5f, 1.5f, 1.5f, 1.5f, 0 });
    const auto window = C::roundedRectangle ({ 12, 10, 28, 22 }, 3);
    const float w = 6.4f, r = 6.5f;
    // The hose starts flat on the pump's edge at 48, touching without overlap. Its arc from pi
    // down to 0 passes through the bottom, so the hose turns up again at the right.
    const auto hose = S ({ 48, 20 }, w).lineTo ({ 64, 20 }).lineTo ({ 64, 64 }).arcTo ({ 64 + r, 64 }, r, pi, 0)
                          .lineTo ({ 64 + 2 * r, 26 }).outline (Cap::butt(), Cap::square(), S::Join::round);
    return { body, window, hose };
}

Contours slashedRing()
{
    const P c { 50, 50 };
    const float rOuter = 42.0f, rInner = 32.0f, h = 5.0f, k = std::sqrt (0.5f);
    // d runs along the slash to the upper right and n across it to the upper left. Every point
    // below is the centre plus steps along these two.
    const P d { k, -k }, n { -k, -k };
    const P end = P (100.0f - k * h, k * h), start = P (k * h, 100.0f - k * h);
    // How far along the slash its edges, 5 off the axis, cross each circle: about 41.7 for the
    // outer one and 31.6 for the inner one.
    const float so = std::sqrt (rOuter * rOuter - h * h), si = std::sqrt (rInner * rInner - h * h);
    const auto angle = [c] (P p) { return std::atan2 (p.y - c.y, p.x - c.x); };
    // atan2 gives angles from -pi to pi, but a clockwise arc needs an end above its start. For the
    // arc from q2, at about 142 degrees, the end at -52 becomes 308.
    const auto wrapAbove = [] (float a, float from) { while (a < from) a += 2 * pi; return a; };

    const P p1 = c + n * h + d * so, p2 = c - n * h + d * so, q1 = c - n * h - d * so, q2 = c + n * h - d * so;
    // Ring and slash as one outline: the lower right arc, round the slash's lower end, the upper
    // left arc, round its upper end.
    C outer (p2);
    outer.arcTo (c, rOuter, angle (p2), wrapAbove (angle (q1), angle (p2)))
         .lineTo (start - n * h).lineTo (start + n * h).lineTo (q2)
         .arcTo (c, rOuter, angle (q2), wrapAbove (angle (p1), angle (q2)))
         .lineTo (end + n * h).lineTo (end - n * h);

    const P i1 = c + n * h + d * si, i2 = c + n * h - d * si, j1 = c - n * h + d * si, j2 = c - n * h - d * si;
    // What the slash leaves of the ring's inside: two separate holes, each an arc closed by a
    // straight edge along the slash.
    C holeA (i2);
    holeA.arcTo (c, rInner, angle (i2), wrapAbove (angle (i1), angle (i2)));
    C holeB (j1);
    holeB.arcTo (c, rInner, angle (j1), wrapAbove (angle (j2), angle (j1)));
    return { outer, holeA, holeB };
}

// Where the lines a0-a1 and b0-b1 cross.
P crossing (P a0, P a1, P b0, P b1)
{
    const auto da = a1 - a0, db = b1 - b0;
    // Solves for how far along a the crossing lies. Parallel lines make the divisor 0, so callers
    // must pass lines that do cross.
    const float t = ((b0.x - a0.x) * db.y - (b0.y - a0.y) * db.x) / (da.x * db.y - da.y * db.x);
    return a0 + da * t;
}

// A letter x of two bars cut flat at top and bottom (one outline: the crossing is not laid
// twice), and a superscript 2 of the family's line weight.
Contours squared()
{
    const float left = 0, top = 30, right = 58, bottom = 84.5f, a = 15;
    const P tl { left, top }, tr { right, top }, bl { left, bottom }, br { right, bottom };
    const P tla { left + a, top }, tra { right - a, top }, bla { left + a, bottom }, bra { right - a, bottom };
    // Clockwise round the letter, with a notch at each crossing of two bar edges. The top one has
    // t = 14 / 43 and lies at about 29, 47.7.
    const auto x = C::polygon ({ tl, tla, crossing (tla, br, tra, bl), tra, tr, crossing (tr, bla, tla, br), br, bra,
                                 crossing (bra, tl, tr, bla), bla, bl, crossing (bl, tra, tl, bra) });

    const float weight = 9, r = 10;
    const P centre { 82, 14.5f }, corner { 68.5f, 39.5f };
    const auto toCorner = corner - centre;
    // The angle at which a line to corner just touches the circle, so that the bow runs into the
    // diagonal without a kink. It comes to about 49 degrees; the full turn makes it 409, above the
    // start at 200, so the arc goes clockwise over the top. The corner has to lie outside the
    // circle, or acos has no result.
    const float tangent = std::atan2 (toCorner.y, toCorner.x) - std::acos (r / toCorner.getDistanceFromOrigin()) + 2 * pi;
    const auto two = S (C::onCircle (centre, r, 200 * deg), weight).arcTo (centre, r, 200 * deg, tangent)
                         .lineTo (corner).lineTo ({ 100, corner.y }).outline (Cap::round(), Cap::butt(), S::Join::round);
    return { x, two };
}

Contours metronome()
{
    const auto body = C::roundedPolygon ({ { 17, 0 }, { 39.4f, 0 }, { 56.4f, 100 }, { 0, 100 } }, { 4, 4, 2, 2 });
    const auto window = C::roundedPolygon ({ { 21, 11 }, { 35.4f, 11 }, { 45.9f, 78 }, { 10.5f, 78 } }, { 2, 2, 2, 2 });
    // The pendulum swung left, its weight a block across the rod: rod, weight and rod tip meet
    // edge to edge instead of overlapping.
    const P pivot { 29, 71 }, tip { 23.5f, 24 };
    const P d = (tip - pivot) / pivot.getDistanceFrom (tip), n { d.y, -d.x };
    const float length = pivot.getDistanceFrom (tip);
    // The weight covers the rod from 52 to 68 percent of its length; the two rod pieces below end
    // and start at exactly these points.
    const P low = pivot + d * (length * 0.52f), high = pivot + d * (length * 0.68f);
    const float half = 6.0f;
    return { body, window,
             S (pivot, 5).lineTo (low).outline (Cap::round(), Cap::butt()),
             C::polygon ({ low + n * half, high + n * half, high - n * half, low - n * half }),
             S (high, 5).lineTo (tip).outline (Cap::butt(), Cap::round()) };
}

Contours roundBars()
{
    Contours out;
    // Gaps as wide as the bars, so the three stay apart at half size.
    const float bar = 15.0f, r = bar * 0.5f, gap = (100.0f / 1.4f - 3.0f * bar) * 0.5f;
    // The gap is worked out from the height, 100 / 1.4 = 71.4, which leaves (71.4 - 45) / 2 = 13.2
    // between bars. The 1.4 repeats the ratio 700 / 500 in all(), so the two change together.
    for (int i = 0; i < 3; ++i)
        out.push_back (S ({ r, r + (float) i * (bar + gap) }, bar).lineTo ({ 100 - r, r + (float) i * (bar + gap) }).outline (Cap::round(), Cap::round()));
    return out;
}

Contours squareBars()
{
    return { C::roundedRectangle ({ 0, 0, 100, 20 }, 0), C::roundedRectangle ({ 0, 40, 100, 20 }, 0),
             C::roundedRectangle ({ 0, 80, 100, 20 }, 0) };
}

Contours redo()
{
    const P c { 0, 0 };
    const float r = 36.0f;
    // Up on the left, then clockwise over the top to 25 degrees above the right side, where the
    // arrow head follows on.
    return { S ({ -r, 26 }, line).lineTo ({ -r, 0 }).arcTo (c, r, pi, 335 * deg).outline (Cap::butt(), Cap::arrow (17, 20)) };
}

// A point within the letter's bar, which spans 42 to 58 by 41 to 78; the probe in all() needs it
// to stay there.
const P infoLetter { 50, 60 };

Contours info()
{
    return { C::circle ({ 50, 50 }, 50), C::circle ({ 50, 27 }, 8.5f), C::roundedRectangle ({ 42, 41, 16, 37 }, 2) };
}

Contours power()
{
    const float width = 95.08f, ringRadius = width * 0.5f - line * 0.5f;
    const P c { width * 0.5f, 100.0f - width * 0.5f };
    // The ring sweeps 280 degrees clockwise through the bottom, which leaves 80 degrees open at
    // the top for the bar. Its radius is reduced by half the line so that its outer edge fills the
    // width.
    return { S (C::onCircle (c, ringRadius, -50 * deg), line).arcTo (c, ringRadius, -50 * deg, 230 * deg).outline (Cap::round(), Cap::round()),
             S ({ c.x, line * 0.5f }, line).lineTo ({ c.x, 50 }).outline (Cap::round(), Cap::round()) };
}

// Padlocks: one body for open and closed; the open shackle leaves the body on one side.
constexpr float lockWidth = 82.35f;

C shackle (float shift, float bodyTop, float freeEnd)
{
    // The legs stand 12.5 in from the sides of the body, and shift moves the whole shackle
    // sideways. The arc's centre at r + h puts the outer edge of the bow at y = 0.
    const float h = line * 0.5f, left = 12.5f + h + shift, right = lockWidth - 12.5f - h + shift;
    // The left leg ends flat on the body. The right one does too when freeEnd equals bodyTop; when
    // it ends higher, the lock is open and the loose end is rounded.
    const float r = (right - left) * 0.5f, cy = r + h;
    return S ({ left, bodyTop }, line).lineTo ({ left, cy }).arcTo ({ left + r, cy }, r, pi, 2 * pi)
        .lineTo ({ right, freeEnd }).outline (Cap::butt(), freeEnd < bodyTop ? Cap::round() : Cap::butt());
}

C lockBody (float top, float height) { return C::roundedRectangle ({ 0, top, lockWidth, height }, 8); }

C keyhole (P c)
{
    // The sides leave the circle 3.5 off its middle, and acos (3.5 / 7) is 60 degrees. The arc
    // thus runs clockwise from 120 to 420 degrees and leaves only the bottom open, where the slot
    // widens to 5 each side.
    const float r = 7.0f, a = std::acos (3.5f / r);
    C k (C::onCircle (c, r, pi - a));
    k.arcTo (c, r, pi - a, 2 * pi + a).lineTo ({ c.x + 5, c.y + 18 }).lineTo ({ c.x - 5, c.y + 18 });
    return k;
}

Contours lockClosed() { return { lockBody (45, 55), shackle (0, 45, 45) }; }
Contours lockOpen() { return { lockBody (50.88f, 55), shackle (0, 50.88f, 36) }; }
Contours lockClosedKeyhole() { return { lockBody (45, 55), shackle (0, 45, 45), keyhole ({ lockWidth * 0.5f, 64 }) }; }
// Here the shackle moves right by 112.5 - 82.35 = 30.15. Its left leg still stands on the body,
// while the right one hangs free beyond it and its outer edge reaches 100, which makes the icon
// square.
Contours lockOpenKeyhole() { return { lockBody (45, 55), shackle (112.5f - lockWidth, 45, 34), keyhole ({ lockWidth * 0.5f, 64 }) }; }
} // namespace

std::map<juce::String, IconArtwork::Drawing> IconArtwork::all()
{
    // A drawing has either a function or a glyph name; the other stays empty. Probes are empty too
    // and are added afterwards where an icon has them.
    const auto drawn = [] (float ratio, std::function<Contours()> f) { return Drawing { ratio, {}, std::move (f), {}, {} }; };
    const auto glyph = [] (float ratio, const char* name) { return Drawing { ratio, name, {}, {}, {} }; };

    std::map<juce::String, Drawing> m;
    m["tick"] = drawn (512.0f / 441.0f, tick);
    m["enlarge"] = drawn (1.0f, enlarge);
    m["shrink"] = drawn (1.0f, shrink);
    m["stepRecord"] = drawn (512.0f / 461.1f, stepRecord);
    m["stopwatch"] = drawn (20.0f / 24.0f, stopwatch);
    m["pianoKeys"] = drawn (512.0f / 414.2f, pianoKeys);
    m["pulseLine"] = drawn (24.0f / 20.0f, pulseLine);
    m["camera"] = drawn (512.0f / 406.8f, camera);
    // Set after the entry itself, since that assignment replaces the whole drawing. The lens probe
    // lies 18.5 from the centre, inside the hole between the circles of 13 and 24; the body probe
    // lies on the solid left edge.
    m["camera"].probes = { { "LensProbe", cameraLens + P (18.5f, 0) }, { "BodyProbe", P (5, 47.7f) } };
    m["targetPlus"] = drawn (1.0f, targetPlus);
    m["dottedSquare"] = drawn (1.0f, dottedSquare);
    m["arrowsToCentre"] = drawn (1.0f, arrowsToCentre);
    m["question"] = drawn (308.6f / 512.1f, question);
    m["equals"] = drawn (16.0f / 11.0f, equalsSign);
    m["tallChevronRight"] = drawn (327.8f / 512.0f, tallChevronRight);
    m["tallChevronLeft"] = drawn (327.8f / 512.0f, [] { return mirrored (tallChevronRight()); });
    m["reload"] = drawn (512.0f / 487.7f, reload);
    m["mute"] = drawn (513.5f / 327.7f, mutedSpeaker);
    m["skip"] = drawn (1024.0f / 1548.0f, skipForward);
    m["closeCross"] = drawn (1.0f, closeCross);
    m["plugApart"] = drawn (512.0f / 158.0f, plugApart);
    m["plugIn"] = drawn (512.0f / 172.6f, plugIn);
    m["television"] = drawn (512.0f / 468.8f, television);
    m["uTurn"] = drawn (34.8f / 32.9f, uTurn);
    m["exclamation"] = drawn (109.8f / 512.0f, exclamation);
    m["cassette"] = drawn (569.9f / 384.9f, cassette);
    m["brokenLink"] = glyph (1.0f, "chain-broken");
    m["midiFile"] = drawn (80.0f / 100.0f, midiFile);
    m["pingPong"] = drawn (512.2f / 513.2f, pingPong);
    m["eraser"] = drawn (521.4f / 452.7f, eraser);
    m["dice"] = drawn (1.0f, dice);
    m["triangleRight"] = drawn (576.0f / 1024.0f, triangleRight);
    // A quarter turn of the same shape, so its ratio is the inverse of the one above.
    m["triangleDown"] = drawn (1024.0f / 576.0f, [] { return transformed (triangleRight(), juce::AffineTransform::rotation (pi * 0.5f)); });
    m["moveArrows"] = glyph (1.0f, "arrows");
    m["fuelPump"] = drawn (240.9f / 300.3f, fuelPump);
    m["squared"] = drawn (61.5f / 52.0f, squared);
    m["slashedRing"] = drawn (277.3f / 275.3f, slashedRing);
    m["metronome"] = drawn (36.1f / 64.0f, metronome);
    m["roundBars"] = drawn (700.0f / 500.0f, roundBars);
    m["redo"] = drawn (8.0f / 6.0f, redo);
    m["undo"] = drawn (8.0f / 6.0f, [] { return mirrored (redo()); });
    m["boldChevronRight"] = drawn (9.85f / 14.0f, boldChevronRight);
    m["boldChevronLeft"] = drawn (9.85f / 14.0f, [] { return mirrored (boldChevronRight()); });
    m["info"] = drawn (924.0f / 922.7f, info);
    // The letter probe falls in the cut-out bar, the disc probe on the solid rim 44 above the
    // centre.
    m["info"].probes = { { "LetterProbe", infoLetter }, { "DiscProbe", P (50, 6) } };
    m["power"] = drawn (486.8f / 512.0f, power);
    m["lockClosed"] = drawn (700.0f / 850.0f, lockClosed);
    m["lockOpen"] = drawn (700.0f / 900.0f, lockOpen);
    m["thinChevronRight"] = drawn (582.0f / 998.0f, thinChevronRight);
    m["thinChevronLeft"] = drawn (582.0f / 998.0f, [] { return mirrored (thinChevronRight()); });
    m["squareBars"] = drawn (1.0f, squareBars);
    m["lockOpenKeyhole"] = drawn (1.0f, lockOpenKeyhole);
    m["lockClosedKeyhole"] = drawn (14.0f / 17.0f, lockClosedKeyhole);
    return m;
}
