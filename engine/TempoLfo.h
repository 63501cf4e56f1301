#pragma once

#include "engine/VectorMath.h"

#include <cmath>

// The tempo-synced LFO that modulates the shaping threshold.
enum class LfoShape
{
    sine = 0,
    triangle,
    saw,
    square
};

struct TempoLfo
{
    // Cycles per four beats for OFF, 1/1, 1/2, 1/4, 1/8, 1/16, 1/32.
    static constexpr float kDenomForIdx[7] { 0.0f, 1.0f, 2.0f, 4.0f, 8.0f, 16.0f, 32.0f };

    static float rateHz (int rateIndex, double bpm) noexcept
    {
        return kDenomForIdx[rateIndex] * 0.25f * (float) (bpm / 60.0);
    }

    // Shape value in -1..1 at a phase in 0..1.
    static float shapeValue (LfoShape shape, float phase) noexcept
    {
        switch (shape)
        {
            case LfoShape::sine:     return vmath::sin (6.2831855f * phase);
            case LfoShape::triangle: return phase < 0.5f ? 4.0f * phase - 1.0f : 3.0f - 4.0f * phase;
            case LfoShape::saw:      return 2.0f * phase - 1.0f;
            case LfoShape::square:   return phase < 0.5f ? 1.0f : -1.0f;
        }
        return 0.0f;
    }

    // n phases in place to their shape values, as shapeValue gives them; the sines in one vector call.
    static void shapeValues (LfoShape shape, float* values, int n) noexcept
    {
        if (shape == LfoShape::sine)
        {
            for (int i = 0; i < n; ++i)
                values[i] = 6.2831855f * values[i];
            vmath::sin (values, values, n);
            return;
        }
        for (int i = 0; i < n; ++i)
            values[i] = shapeValue (shape, values[i]);
    }

    void reset() noexcept { phase = 0.0f; }

    // Moves one sample on and returns the new phase.
    float advance() noexcept
    {
        phase += increment;
        if (phase >= 1.0f)
            phase -= std::floor (phase);
        return phase;
    }

    float phase = 0.0f;     // 0..1, kept while the LFO is off
    float increment = 0.0f; // cycles per sample
};
