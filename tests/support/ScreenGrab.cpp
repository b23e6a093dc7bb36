/*
 * Talks to the X server directly to read pixels off the screen, find a window's place on it and
 * move the pointer. Each of the three public functions opens its own connection and closes it
 * before returning, so they share no state and can be called in any order. Where the display
 * cannot be opened they give an empty result or do nothing.
 */
#include "ScreenGrab.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace qmtest
{
namespace
{
// How far a masked channel has to move down: 0xff00 gives 8. An empty mask gives 0; without the
// test for it the loop would not end.
int lowestBit (unsigned long mask)
{
    int shift = 0;
    while (mask != 0 && (mask & 1) == 0)
    {
        mask >>= 1;
        ++shift;
    }
    return shift;
}

// The usual true-colour reply (32 bits a pixel, 8 bits a channel) is read straight from its
// rows; any other layout through the library's pixel reader.
void copyPixels (XImage& x, juce::Image::BitmapData& out)
{
    const bool direct = x.bits_per_pixel == 32 && x.byte_order == LSBFirst
                        && x.red_mask == 0xff0000 && x.green_mask == 0xff00 && x.blue_mask == 0xff;
    const int redShift = lowestBit (x.red_mask), greenShift = lowestBit (x.green_mask), blueShift = lowestBit (x.blue_mask);

    for (int y = 0; y < out.height; ++y)
    {
        // Rows are found by bytes_per_line, since they may be padded beyond their pixels.
        const auto* row = reinterpret_cast<const juce::uint8*> (x.data + (size_t) y * (size_t) x.bytes_per_line);
        auto* dest = out.getLinePointer (y);

        for (int px = 0; px < out.width; ++px, dest += out.pixelStride)
        {
            auto* rgb = reinterpret_cast<juce::PixelRGB*> (dest);

            if (direct)
            {
                // Bytes in memory: blue, green, red, unused.
                const auto* p = row + 4 * px;
                rgb->setARGB (0xff, p[2], p[1], p[0]);
            }
            else
            {
                const auto p = XGetPixel (&x, px, y);
                rgb->setARGB (0xff, (juce::uint8) ((p & x.red_mask) >> redShift), (juce::uint8) ((p & x.green_mask) >> greenShift),
                              (juce::uint8) ((p & x.blue_mask) >> blueShift));
            }
        }
    }
}
} // namespace

juce::Image grabScreen (juce::Rectangle<int> area)
{
    auto* display = XOpenDisplay (nullptr);

    // The X server refuses (and ends the process for) an area reaching off the screen.
    if (display != nullptr)
        area = area.getIntersection ({ DisplayWidth (display, DefaultScreen (display)), DisplayHeight (display, DefaultScreen (display)) });

    if (display == nullptr || area.isEmpty())
    {
        if (display != nullptr)
            XCloseDisplay (display);
        return {};
    }

    juce::Image result;

    // One request for the whole area; its pixels are then read from the reply in memory.
    if (auto* x = XGetImage (display, DefaultRootWindow (display), area.getX(), area.getY(), (unsigned) area.getWidth(),
                             (unsigned) area.getHeight(), AllPlanes, ZPixmap))
    {
        // Left uncleared, as copyPixels writes each pixel.
        result = juce::Image (juce::Image::RGB, area.getWidth(), area.getHeight(), false);
        juce::Image::BitmapData pixels (result, juce::Image::BitmapData::writeOnly);
        copyPixels (*x, pixels);
        XDestroyImage (x);
    }

    XCloseDisplay (display);
    return result;
}

juce::Rectangle<int> windowOnScreen (void* nativeHandle)
{
    auto* display = XOpenDisplay (nullptr);

    if (display == nullptr)
        return {};

    const auto window = (::Window) (juce::pointer_sized_uint) nativeHandle;
    XWindowAttributes attributes {};
    int x = 0, y = 0;
    ::Window child {};
    // The attributes give the position within the parent, which may be a window manager's frame.
    // Translating the window's own corner (0, 0) to the root window gives its place on the screen.
    const bool found = XGetWindowAttributes (display, window, &attributes) != 0
                       && XTranslateCoordinates (display, window, DefaultRootWindow (display), 0, 0, &x, &y, &child);
    XCloseDisplay (display);

    return found ? juce::Rectangle<int> (x, y, attributes.width, attributes.height) : juce::Rectangle<int>();
}

void movePointer (juce::Point<int> screenPosition)
{
    if (auto* display = XOpenDisplay (nullptr))
    {
        // With no source window the move is unconditional, and the position counts from the root
        // window's corner.
        XWarpPointer (display, None, DefaultRootWindow (display), 0, 0, 0, 0, screenPosition.x, screenPosition.y);
        // Waits until the server has handled the move, so that it is done when this function
        // returns.
        XSync (display, False);
        XCloseDisplay (display);
    }
}
} // namespace qmtest
