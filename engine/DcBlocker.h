/*
 * Strips a constant offset by passing on changes of the input and letting the held output decay.
 */
#pragma once

#include <algorithm>

// A 10 Hz one-pole/one-zero high-pass per channel.
struct DcBlocker
{
    static float pole (float sampleRate) noexcept
    {
        // At 48000 Hz this gives about 0.9987; the upper bound keeps the pole below 1, so the
        // recursion decays.
        return std::clamp (1.0f - 6.2831855f * 10.0f / sampleRate, 0.0f, 0.9999f);
    }

    void reset() noexcept { prevIn[0] = prevIn[1] = prevOut[0] = prevOut[1] = 0.0f; }

    float process (int channel, float x, float p) noexcept
    {
        const float y = x - prevIn[channel] + p * prevOut[channel];
        prevIn[channel] = x;
        prevOut[channel] = y;
        return y;
    }

    float prevIn[2] { 0.0f, 0.0f };
    float prevOut[2] { 0.0f, 0.0f };
};
