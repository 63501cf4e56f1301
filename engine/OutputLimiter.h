#pragma once

#include "engine/VectorMath.h"

#include <algorithm>
#include <cmath>

// The safety limiter: transparent up to 0.95, then a tanh knee that never passes 1.0.
namespace OutputLimiter
{
constexpr float kKnee = 0.95f;
constexpr float kHeadroom = 1.0f - kKnee;
constexpr int kMaxRun = 256;

inline float limited (float v, float tanhOfExcess) noexcept
{
    const float l = kKnee + kHeadroom * tanhOfExcess;
    return v < 0.0f ? -l : l;
}

// The same vector tanh as processRun, so a sample gives the same bits either way.
inline float process (float v) noexcept
{
    const float a = std::abs (v);
    if (a <= kKnee)
        return v;
    return limited (v, vmath::tanh ((a - kKnee) / kHeadroom));
}

// n <= kMaxRun samples in place. Only the samples past the knee take a tanh: they are gathered
// into one vector call, and a run that stays below the knee costs one scan.
inline void processRun (float* v, int n) noexcept
{
    float peak = 0.0f;
    for (int i = 0; i < n; ++i)
        peak = std::max (peak, std::abs (v[i]));
    if (peak <= kKnee)
        return;

    int index[kMaxRun];
    alignas (32) float excess[kMaxRun];
    int m = 0;
    for (int i = 0; i < n; ++i)
    {
        const float a = std::abs (v[i]);
        index[m] = i;
        excess[m] = (a - kKnee) / kHeadroom;
        m += a <= kKnee ? 0 : 1;
    }
    vmath::tanh (excess, excess, m);
    for (int j = 0; j < m; ++j)
        v[index[j]] = limited (v[index[j]], excess[j]);
}
} // namespace OutputLimiter
