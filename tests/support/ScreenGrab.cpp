#include "ScreenGrab.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace qmtest
{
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

    if (auto* x = XGetImage (display, DefaultRootWindow (display), area.getX(), area.getY(), (unsigned) area.getWidth(),
                             (unsigned) area.getHeight(), AllPlanes, ZPixmap))
    {
        result = juce::Image (juce::Image::RGB, area.getWidth(), area.getHeight(), false);
        juce::Image::BitmapData pixels (result, juce::Image::BitmapData::writeOnly);

        for (int y = 0; y < area.getHeight(); ++y)
        {
            for (int px = 0; px < area.getWidth(); ++px)
            {
                const auto p = XGetPixel (x, px, y);
                pixels.setPixelColour (px, y, juce::Colour ((juce::uint8) ((p & x->red_mask) >> 16),
                                                            (juce::uint8) ((p & x->green_mask) >> 8),
                                                            (juce::uint8) (p & x->blue_mask)));
            }
        }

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
    const bool found = XGetWindowAttributes (display, window, &attributes) != 0
                       && XTranslateCoordinates (display, window, DefaultRootWindow (display), 0, 0, &x, &y, &child);
    XCloseDisplay (display);

    return found ? juce::Rectangle<int> (x, y, attributes.width, attributes.height) : juce::Rectangle<int>();
}

void movePointer (juce::Point<int> screenPosition)
{
    if (auto* display = XOpenDisplay (nullptr))
    {
        XWarpPointer (display, None, DefaultRootWindow (display), 0, 0, 0, 0, screenPosition.x, screenPosition.y);
        XSync (display, False);
        XCloseDisplay (display);
    }
}
} // namespace qmtest
