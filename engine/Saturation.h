#pragma once

#include <algorithm>
#include <cmath>

// The output saturation: a biased tanh stage that gains harmonics and a softer top with the
// amount, blended in by the square of the amount.
class Saturation
{
public:
    static constexpr float kActiveAbove = 0.0001f;

    // Recomputes the amount-dependent terms only when the (smoothed) amount moves.
    void setAmount (float s) noexcept
    {
        if (s == amount)
            return;
        amount = s;
        q = s * s;
        h = 1.0f + 30.0f * q;
        b = 0.18f * q;
        z = 1.0f / std::max (1.0f, std::pow (h, 0.55f));
        tanhB = std::tanh (b);
        cubic = (s - 0.4f) * (-1.6666666f) * 0.45f;
        sine = 0.35f * (s - 0.7f) * 3.3333333f;
    }

    float process (float v) const noexcept
    {
        float t = std::tanh (h * v + b);
        if (amount > 0.4f)
            t = t + cubic * t * t * t * (1.0f - std::abs (t));
        if (amount > 0.7f)
            t = t + (std::sin (1.4f * t) - t) * sine;
        const float y = (t - tanhB) * z;
        return v + q * (y - v);
    }

private:
    float amount = -1.0f;
    float q = 0.0f, h = 1.0f, b = 0.0f, z = 1.0f, tanhB = 0.0f, cubic = 0.0f, sine = 0.0f;
};
