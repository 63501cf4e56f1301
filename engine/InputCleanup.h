#pragma once

#include <algorithm>
#include <cmath>

// Keeps garbage from a host or a device out of the chain: non-finite samples become silence and
// absurd levels are clamped, so no filter state can be poisoned.
namespace InputCleanup
{
constexpr float kMaxMagnitude = 1000000.0f;

inline float cleanSample (float v) noexcept
{
    if (! std::isfinite (v))
        return 0.0f;
    return std::clamp (v, -kMaxMagnitude, kMaxMagnitude);
}

inline void cleanChannel (float* data, int numSamples) noexcept
{
    for (int i = 0; i < numSamples; ++i)
        data[i] = cleanSample (data[i]);
}
} // namespace InputCleanup
