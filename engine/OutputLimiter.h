#pragma once

#include <cmath>

// The safety limiter: transparent up to 0.95, then a tanh knee that never passes 1.0.
namespace OutputLimiter
{
constexpr float kKnee = 0.95f;
constexpr float kHeadroom = 1.0f - kKnee;

inline float process (float v) noexcept
{
    const float a = std::abs (v);
    if (a <= kKnee)
        return v;
    const float limited = kKnee + kHeadroom * std::tanh ((a - kKnee) / kHeadroom);
    return v < 0.0f ? -limited : limited;
}
} // namespace OutputLimiter
