#pragma once

namespace qmtest
{
// Under a bare Xvfb no window manager has created the atoms that the framework looks up
// (only if they exist) when a window goes on the desktop, and the X error that follows ends
// the process. Created before the framework starts, this keeps a connection that interns
// those atoms; without a display it does nothing. The alert window is one such window: its
// constructor puts it on the desktop.
class BareXServer
{
public:
    BareXServer();
    ~BareXServer();

    // Whether a display answered: tests of windows that go on the desktop skip without one.
    static bool hasDisplay();

    // Moves the real pointer to a point of the screen, as a user's hand would: the server
    // sends the windows their enter, leave and motion events (pump the messages to see them).
    // Done on this connection, not the framework's, whose queue a round trip could empty
    // without waking its event loop.
    static void movePointer (int screenX, int screenY);

    // A left click at a point of the screen: the pointer moves there, then the window under
    // it gets a button press and release from the server, as from a mouse (sent events: the
    // server's own button state does not change).
    static void click (int screenX, int screenY);

    // Presses or releases the real left button where the pointer is, through the server's
    // test extension: the server then holds the button as a hand would (the pointer grab,
    // motion events with the button held, and the button state that the framework polls
    // while a drag runs). False without a display or without the extension.
    static bool setLeftButton (bool down);

    // Presses or releases a key, named as X names its key symbols ("Return", "space", "Tab",
    // "Control_L", "z"), through the test extension: the window with the input focus gets it
    // as from a keyboard. False without a display, the extension or such a key.
    static bool setKey (const char* keySymbolName, bool down);

    // Whether the server holds the real left button down.
    static bool isLeftButtonDown();

    // Where the real pointer is; false without a display. The pointer outlives a test
    // process (one X server serves the whole test run), so a test that moves it puts it back.
    static bool pointerPosition (int& screenX, int& screenY);

    BareXServer (const BareXServer&) = delete;
    BareXServer& operator= (const BareXServer&) = delete;

private:
    void* display = nullptr;
};
} // namespace qmtest
