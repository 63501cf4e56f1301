// Xlib calls of the window tests, in a translation unit of their own: X11's macros clash with JUCE.
// Without a window manager, Xlib's default handler exits the process on harmless errors;
// the stand-alone app installs lenient handlers, a test binary has to do it itself.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

void installLenientXErrorHandler();
void wakeXConnection (unsigned long window);

namespace
{
int ignoreXError (Display*, XErrorEvent*) { return 0; }
int ignoreXIOError (Display*) { return 0; }
} // namespace

void installLenientXErrorHandler()
{
    XSetErrorHandler (ignoreXError);
    XSetIOErrorHandler (ignoreXIOError);
}

// Changes a property of the window from a connection of our own: the window's owner gets a
// PropertyNotify event, so the message loop reads its connection, and everything queued there.
void wakeXConnection (unsigned long window)
{
    static Display* display = XOpenDisplay (nullptr);
    if (display == nullptr)
        return;
    static const Atom atom = XInternAtom (display, "GRIVELLE_TEST_WAKE", False);
    const unsigned char value = 0;
    XChangeProperty (display, (Window) window, atom, XA_INTEGER, 8, PropModeReplace, &value, 1);
    XFlush (display);
}
