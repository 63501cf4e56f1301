#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <algorithm>

// The next n values of a 20 ms parameter ramp, as n calls of getNextValue would give them; a ramp
// at rest fills its target without stepping, so steady blocks cost one fill.
inline void nextRampValues (juce::SmoothedValue<float>& ramp, float* out, int n) noexcept
{
    if (! ramp.isSmoothing())
    {
        std::fill (out, out + n, ramp.getTargetValue());
        return;
    }
    for (int i = 0; i < n; ++i)
        out[i] = ramp.getNextValue();
}
