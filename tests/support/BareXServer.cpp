/*
 * Holds one X connection open and drives the server's pointer, buttons and keys through it. The
 * constructor opens the connection, interns a list of atoms and puts the connection in a
 * file-level pointer that the static methods use; the destructor clears that pointer and then
 * closes. With a null pointer the methods that act or ask return at once, so an instance has to be
 * alive while they are called.
 */
#include "BareXServer.h"

#include <X11/Xlib.h>
// The test extension's request, written here: its client library is not among the build's
// packages, while its protocol header comes with Xlib's.
#include <X11/Xlibint.h>
#include <X11/extensions/xtestproto.h>

#include <initializer_list>

namespace qmtest
{
namespace
{
// The destructor leaves this set: it tells that a display has answered, not that a connection is
// open now.
bool displayAnswered = false;
Display* openDisplay = nullptr;
}

bool BareXServer::hasDisplay()
{
    return displayAnswered;
}

BareXServer::BareXServer()
{
    auto* x = XOpenDisplay (nullptr);

    if (x == nullptr)
        return;

    // The last argument, False, has the server create an atom that does not exist yet instead of
    // only looking it up.
    for (const auto* name : { "WM_STATE", "WM_PROTOCOLS", "WM_DELETE_WINDOW", "WM_TAKE_FOCUS", "WM_CHANGE_STATE",
                              "_NET_WM_STATE", "_NET_WM_STATE_HIDDEN", "_NET_WM_WINDOW_TYPE",
                              "_NET_WM_WINDOW_TYPE_NORMAL", "_NET_WM_PING" })
        XInternAtom (x, name, False);

    XSync (x, False);

    // Kept open: the server forgets its atoms when its last client leaves.
    display = x;
    openDisplay = x;
    displayAnswered = true;
}

BareXServer::~BareXServer()
{
    if (display != nullptr)
    {
        openDisplay = nullptr;
        XCloseDisplay (static_cast<Display*> (display));
    }
}

void BareXServer::movePointer (int screenX, int screenY)
{
    if (openDisplay == nullptr)
        return;

    // With no source window the move is unconditional, and with the root as destination the
    // coordinates count from the screen's corner.
    XWarpPointer (openDisplay, 0, DefaultRootWindow (openDisplay), 0, 0, 0, 0, screenX, screenY);
    XSync (openDisplay, False);
}
void BareXServer::click (int screenX, int screenY)
{
    if (openDisplay == nullptr)
        return;

    movePointer (screenX, screenY);

    // The deepest window under the pointer, with the pointer's place inside it.
    const Window root = DefaultRootWindow (openDisplay);
    Window window = root, child = 0, unusedRoot = 0;
    int rootX = 0, rootY = 0, x = 0, y = 0;
    unsigned int buttons = 0;

    // Each turn steps into the child under the pointer. At the deepest window child is 0, and x
    // and y are then relative to that window, as the events below need them.
    while (XQueryPointer (openDisplay, window, &unusedRoot, &child, &rootX, &rootY, &x, &y, &buttons) && child != 0)
        window = child;

    for (const int type : { ButtonPress, ButtonRelease })
    {
        XEvent event {};
        auto& b = event.xbutton;
        b.type = type;
        b.display = openDisplay;
        b.window = window;
        b.root = root;
        b.subwindow = 0;
        b.time = CurrentTime;
        b.x = x;
        b.y = y;
        b.x_root = rootX;
        b.y_root = rootY;
        // An X button event carries the state from just before it: no button for the press, button
        // 1 for the release.
        b.state = type == ButtonPress ? 0 : Button1Mask;
        b.button = Button1;
        b.same_screen = True;
        XSendEvent (openDisplay, window, True, type == ButtonPress ? ButtonPressMask : ButtonReleaseMask, &event);
        XSync (openDisplay, False);
    }
}

namespace
{
// One input event through the server's test extension, as from a real device.
bool fakeInput (int type, unsigned int detail)
{
    if (openDisplay == nullptr)
        return false;

    int opcode = 0, firstEvent = 0, firstError = 0;

    // The server assigns an extension's opcode at run time, so it is asked for here and not
    // written as a constant.
    if (! XQueryExtension (openDisplay, XTestExtensionName, &opcode, &firstEvent, &firstError))
        return false;

    // (the request macros name their display "dpy")
    Display* dpy = openDisplay;
    LockDisplay (dpy);
    xXTestFakeInputReq* request = nullptr;
    GetReq (XTestFakeInput, request);
    // GetReq has put the request's own number in reqType. For an extension that byte must hold the
    // extension's opcode, and the number goes in xtReqType.
    request->reqType = (CARD8) opcode;
    request->xtReqType = X_XTestFakeInput;
    request->type = (BYTE) type;
    request->detail = (BYTE) detail;
    request->time = CurrentTime;
    request->root = None;
    request->rootX = 0;
    request->rootY = 0;
    request->deviceid = 0;
    UnlockDisplay (dpy);
    SyncHandle();
    XSync (dpy, False);
    return true;
}
} // namespace

bool BareXServer::setLeftButton (bool down)
{
    return fakeInput (down ? ButtonPress : ButtonRelease, Button1);
}

bool BareXServer::setKey (const char* keySymbolName, bool down)
{
    if (openDisplay == nullptr)
        return false;

    const auto symbol = XStringToKeysym (keySymbolName);
    // A keycode names a key, not a character: a symbol that needs Shift gives its key alone, and
    // the caller has to press Shift as well. Code 0 means that no key carries the symbol.
    const auto code = symbol != NoSymbol ? XKeysymToKeycode (openDisplay, symbol) : 0;
    return code != 0 && fakeInput (down ? KeyPress : KeyRelease, code);
}

bool BareXServer::isLeftButtonDown()
{
    if (openDisplay == nullptr)
        return false;

    Window root = 0, child = 0;
    int rootX = 0, rootY = 0, windowX = 0, windowY = 0;
    unsigned int buttons = 0;
    return XQueryPointer (openDisplay, DefaultRootWindow (openDisplay), &root, &child, &rootX, &rootY, &windowX,
                          &windowY, &buttons) != 0
           && (buttons & Button1Mask) != 0;
}

bool BareXServer::pointerPosition (int& screenX, int& screenY)
{
    if (openDisplay == nullptr)
        return false;

    Window root = 0, child = 0;
    int windowX = 0, windowY = 0;
    unsigned int buttons = 0;
    return XQueryPointer (openDisplay, DefaultRootWindow (openDisplay), &root, &child, &screenX, &screenY,
                          &windowX, &windowY, &buttons) != 0;
}
} // namespace qmtest
