#pragma once

#include "support/TestUtils.h"

namespace testutils
{
// Gives a desktop window the X server's keyboard focus and waits until the window has handled the
// focus event. A focus event handled later would move the focus inside the window behind a test's back.
::testing::AssertionResult takeWindowFocus (juce::Component& window);
} // namespace testutils
