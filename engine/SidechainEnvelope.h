#pragma once

#include <algorithm>
#include <cmath>

// One-pole attack/release follower of the sidechain level.
struct SidechainEnvelope
{
    // Time constants below one sample are raised to one sample.
    static float coefficient (float milliseconds, float sampleRate) noexcept
    {
        return std::exp (-1.0f / std::max (1.0f, std::max (0.00001f, milliseconds * 0.001f) * sampleRate));
    }

    void setTimes (float attackMs, float releaseMs, float sampleRate) noexcept
    {
        attackCoef = coefficient (attackMs, sampleRate);
        releaseCoef = coefficient (releaseMs, sampleRate);
    }

    void reset() noexcept { level = 0.0f; }

    float process (float x) noexcept
    {
        const float c = x > level ? attackCoef : releaseCoef;
        level = x + c * (level - x);
        return level;
    }

    float level = 0.0f;
    float attackCoef = 0.0f;
    float releaseCoef = 0.0f;
};
