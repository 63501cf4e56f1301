#pragma once

#include "engine/VectorMath.h"

#include <algorithm>
#include <cmath>

// The output saturation: a biased tanh stage that gains harmonics and a softer top with the
// amount, blended in by the square of the amount.
//
// The runs take every tanh and sin of a run in one vector call; the one-sample process goes
// through the same vector code, so both give the same bits.
class Saturation
{
public:
    static constexpr float kActiveAbove = 0.0001f;
    static constexpr int kMaxRun = 256;

    // Recomputes the amount-dependent terms only when the (smoothed) amount moves.
    void setAmount (float s) noexcept
    {
        if (s == amount)
            return;
        amount = s;
        q = s * s;
        h = 1.0f + 30.0f * q;
        b = 0.18f * q;
        z = zFromPower (vmath::pow (h, 0.55f));
        tanhB = vmath::tanh (b);
        cubic = cubicFor (s);
        sine = sineFor (s);
    }

    float process (float v) const noexcept
    {
        const float t = cubicStep (amount, cubic, vmath::tanh (h * v + b));
        return finish (amount, sine, tanhB, z, q, v, t, amount > 0.7f ? vmath::sin (1.4f * t) : 0.0f);
    }

    // n <= kMaxRun samples of one or (right not null) two channels in place, at the set amount.
    void processRun (float* left, float* right, int n) const noexcept
    {
        const int channels = right != nullptr ? 2 : 1;
        float* io[2] { left, right };
        const float kq = q, kh = h, kb = b, kz = z, kTanhB = tanhB, kCubic = cubic, kSine = sine;
        alignas (32) float t[2 * kMaxRun], s[2 * kMaxRun];

        for (int ch = 0; ch < channels; ++ch)
        {
            const float* v = io[ch];
            float* tc = t + ch * n;
            for (int i = 0; i < n; ++i)
                tc[i] = kh * v[i] + kb;
        }
        const int total = channels * n;
        vmath::tanh (t, t, total);

        if (amount > 0.4f)
            for (int i = 0; i < total; ++i)
                t[i] = t[i] + kCubic * t[i] * t[i] * t[i] * (1.0f - std::abs (t[i]));

        if (amount > 0.7f)
        {
            for (int i = 0; i < total; ++i)
                s[i] = 1.4f * t[i];
            vmath::sin (s, s, total);
            for (int i = 0; i < total; ++i)
                t[i] = t[i] + (s[i] - t[i]) * kSine;
        }

        for (int ch = 0; ch < channels; ++ch)
        {
            float* v = io[ch];
            const float* tc = t + ch * n;
            for (int i = 0; i < n; ++i)
            {
                const float y = (tc[i] - kTanhB) * kz;
                v[i] = v[i] + kq * (y - v[i]);
            }
        }
    }

    // n <= kMaxRun samples in place while the amount moves: sample i at amounts[i], left untouched
    // where that is kActiveAbove or less. Afterwards the set amount is the last active one, as
    // after setAmount and process sample by sample.
    void processRamp (const float* amounts, float* left, float* right, int n) noexcept
    {
        const int channels = right != nullptr ? 2 : 1;
        float* io[2] { left, right };
        alignas (32) float sq[kMaxRun], sh[kMaxRun], sb[kMaxRun], sz[kMaxRun], sTanhB[kMaxRun];
        alignas (32) float t[2 * kMaxRun], s[2 * kMaxRun];

        int lastActive = -1;
        for (int i = 0; i < n; ++i)
        {
            const float a = amounts[i];
            sq[i] = a * a;
            sh[i] = 1.0f + 30.0f * sq[i];
            sb[i] = 0.18f * sq[i];
            s[i] = 0.55f;
            lastActive = a > kActiveAbove ? i : lastActive;
        }
        if (lastActive < 0)
            return;

        vmath::pow (sh, s, sz, n);
        vmath::tanh (sb, sTanhB, n);
        for (int i = 0; i < n; ++i)
            sz[i] = zFromPower (sz[i]);

        for (int ch = 0; ch < channels; ++ch)
        {
            const float* v = io[ch];
            float* tc = t + ch * n;
            for (int i = 0; i < n; ++i)
                tc[i] = sh[i] * v[i] + sb[i];
        }
        vmath::tanh (t, t, channels * n);

        for (int ch = 0; ch < channels; ++ch)
        {
            float* tc = t + ch * n;
            float* sc = s + ch * n;
            for (int i = 0; i < n; ++i)
            {
                tc[i] = cubicStep (amounts[i], cubicFor (amounts[i]), tc[i]);
                sc[i] = 1.4f * tc[i];
            }
        }
        vmath::sin (s, s, channels * n);

        for (int ch = 0; ch < channels; ++ch)
        {
            float* v = io[ch];
            const float* tc = t + ch * n;
            const float* sc = s + ch * n;
            for (int i = 0; i < n; ++i)
            {
                const float a = amounts[i];
                if (a > kActiveAbove)
                    v[i] = finish (a, sineFor (a), sTanhB[i], sz[i], sq[i], v[i], tc[i], sc[i]);
            }
        }

        setAmount (amounts[lastActive]);
    }

private:
    static float zFromPower (float p) noexcept { return 1.0f / std::max (1.0f, p); }
    static float cubicFor (float s) noexcept { return (s - 0.4f) * (-1.6666666f) * 0.45f; }
    static float sineFor (float s) noexcept { return 0.35f * (s - 0.7f) * 3.3333333f; }

    static float cubicStep (float s, float cubicTerm, float t) noexcept
    {
        return s > 0.4f ? t + cubicTerm * t * t * t * (1.0f - std::abs (t)) : t;
    }

    // sinOf14t is sin (1.4 t), read only above 0.7.
    static float finish (float s, float sineTerm, float tanhOfB, float zTerm, float qTerm, float v, float t,
                         float sinOf14t) noexcept
    {
        if (s > 0.7f)
            t = t + (sinOf14t - t) * sineTerm;
        const float y = (t - tanhOfB) * zTerm;
        return v + qTerm * (y - v);
    }

    float amount = -1.0f;
    float q = 0.0f, h = 1.0f, b = 0.0f, z = 1.0f, tanhB = 0.0f, cubic = 0.0f, sine = 0.0f;
};
