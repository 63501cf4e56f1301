// Without a window manager, Xlib's default handler exits the process on harmless errors;
// the stand-alone app installs lenient handlers, a test binary has to do it itself.
#include <X11/Xlib.h>

void installLenientXErrorHandler();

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
