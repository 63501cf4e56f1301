#include "support/WindowTestUtils.h"

void wakeXConnection (unsigned long window);

namespace testutils
{
::testing::AssertionResult takeWindowFocus (juce::Component& window)
{
    auto* peer = window.getPeer();
    if (peer == nullptr)
        return ::testing::AssertionFailure() << "the window is not on the desktop";

    // grabFocus asks the X server only once the window is mapped and while it lacks the focus, so
    // repeating it sends one request. JUCE checks the focus with a round trip, and Xlib keeps the
    // focus event that came before the reply in its queue, where the message loop does not see it
    // until the next event arrives on the connection: a poke on the window makes that happen now.
    // Once handled, the event has handed the focus to a child of the window.
    auto result = pumpUntil (
        [&]
        {
            peer->grabFocus();
            if (! peer->isFocused())
                return false;
            if (window.hasKeyboardFocus (true))
                return true;
            wakeXConnection ((unsigned long) (juce::pointer_sized_uint) peer->getNativeHandle());
            return false;
        },
        "the window to take the keyboard focus");
    if (! result)
        result << " (the X server " << (peer->isFocused() ? "gave" : "did not give") << " it the focus)";
    return result;
}
} // namespace testutils
