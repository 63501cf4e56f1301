#pragma once

#include <cmath>

// The "smoothing" control: a one-pole low-pass over the shaped signal, 22 kHz at 0 down to about
// 1.5 kHz at 1, bypassed (but still tracking) while the control is at zero.
struct SmoothingLowPass
{
    static constexpr float kBypassBelow = 0.00001f;

    static float cutoffHz (float smoothing) noexcept
    {
        return smoothing <= 0.0f ? 22000.0f : std::exp (9.9987974f - 2.6878464f * smoothing);
    }

    static float coefficient (float smoothing, float sampleRate) noexcept
    {
        const float omega = 6.2831855f * cutoffHz (smoothing);
        const float dt = 1.0f / sampleRate;
        return dt / (1.0f / omega + dt);
    }

    void reset() noexcept { state[0] = state[1] = 0.0f; }

    float process (int channel, float v, float a, bool bypassed) noexcept
    {
        state[channel] += a * (v - state[channel]);
        return bypassed ? v : state[channel];
    }

    float state[2] { 0.0f, 0.0f };
};
