#pragma once

// The memoryless transfer functions of the shaping stage. Every function takes a sample and a
// linear threshold t and returns the shaped sample; T = max(t, 0.0001) is the effective threshold
// and u = x / T. All arithmetic stays in single precision on purpose: the curves, including their
// discontinuities, are defined by these exact float expressions.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

// The order is that of the "algorithm" parameter and of the editor's display names.
enum class ClipAlgorithm : std::int32_t
{
    hardClip = 0,
    softTanh,
    softAtan,
    tubeSaturation,
    foldback,
    diodeClip,
    sineFold,
    bitcrush,
    chebyshev3,
    wavefolder,
    asymCrush,
    userCurve,
    audioSample,
    softSine,
    cubicSoft,
    pentode,
    germanium,
    octaveUp,
    fuzz,
    razor,
    crossover,
    glitchFold,
    annihilate,
    tapeKnee,
    rectifyFold,
    plasma,
    velvetFuzz,
};

namespace shaping
{
constexpr int kNumAlgorithms = 27;

using ShapeFn = float (*) (float x, float threshold) noexcept;

constexpr float kMinThreshold = 0.0001f;
constexpr float kHalfPi = 1.5707964f;

inline float effectiveThreshold (float t) noexcept { return std::max (t, kMinThreshold); }
inline float signOf (float x) noexcept { return x >= 0.0f ? 1.0f : -1.0f; }
inline float clampTo (float v, float lo, float hi) noexcept { return v < lo ? lo : (v > hi ? hi : v); }

// std::tanh (0.2f) and std::tanh (1.2f) - std::tanh (0.2f), written out so the pentode curve
// costs one tanh per sample.
constexpr float kPentodeBias = 0x1.943984p-3f;
constexpr float kPentodeNorm = 0x1.45c668p-1f;

inline float hardClip (float x, float t) noexcept
{
    return x < -t ? -t : std::min (t, x);
}

// softTanh at one threshold, its threshold terms worked out once, for callers that hold the
// threshold over many samples.
struct SoftTanhAt
{
    // Threshold 0, worked out at compile time (tanh (0) is 0), so a cache of it needs no start-up.
    constexpr SoftTanhAt() noexcept : t (0.0f), k (3.0f / kMinThreshold), denominator (0.0f) {}

    explicit SoftTanhAt (float threshold) noexcept
        : t (threshold), k (3.0f / effectiveThreshold (threshold)), denominator (std::tanh (k * threshold))
    {
    }

    // The ratio is 0/0 at a zero threshold; silence is the only sensible answer there.
    float operator() (float x) const noexcept { return t == 0.0f ? 0.0f : t * std::tanh (k * x) / denominator; }

    // n samples at once: the tanh calls first, then the scaling as one loop that vectorises.
    void run (const float* x, float* y, int n) const noexcept
    {
        if (t == 0.0f)
        {
            std::fill (y, y + n, 0.0f);
            return;
        }
        for (int i = 0; i < n; ++i)
            y[i] = std::tanh (k * x[i]);
        for (int i = 0; i < n; ++i)
            y[i] = t * y[i] / denominator;
    }

    float t, k, denominator;
};

// The last threshold's softTanh terms, worked out again only when the threshold moves.
struct SoftTanhCache
{
    const SoftTanhAt& at (float t) noexcept
    {
        if (t != last.t)
            last = SoftTanhAt (t);
        return last;
    }

    SoftTanhAt last;
};

inline float softTanh (float x, float t) noexcept
{
    // Callers hold a threshold over many samples; remembering the last one per thread halves the
    // cost and changes no result.
    static thread_local SoftTanhCache cache;
    return cache.at (t) (x);
}

inline float softAtan (float x, float t) noexcept
{
    const float T = effectiveThreshold (t);
    return (0.63661975f * t) * std::atan (x * 3.1415927f / (2.0f * T));
}

inline float tubeSaturation (float x, float t) noexcept
{
    const float T = effectiveThreshold (t);
    const float ax = std::abs (x);

    // |x|^3 rather than x^3 below the threshold: the negative half steps at x = -T by design.
    if (ax < T)
        return x - x * x * ax / (3.0f * T * T);

    return signOf (x) * (T - T * T * T / (3.0f * x * x));
}

inline float foldback (float x, float t) noexcept
{
    const float T = effectiveThreshold (t);
    if (std::abs (x) <= T)
        return x;

    // v lies in [0, period) exactly; the clamp only undoes float rounding when x is many periods
    // out, which would otherwise leave the output slightly outside [-T, T].
    const float period = 4.0f * T;
    const float v = clampTo ((x + T) - std::floor ((x + T) / period) * period, 0.0f, period);
    return std::abs (v - 2.0f * T) - T;
}

inline float diodeClip (float x, float t) noexcept
{
    const float T = effectiveThreshold (t);
    const float d = x >= 0.0f ? 1.6f * T : (1.6f * T) * 1.5f;
    return T * std::tanh (x / d);
}

inline float sineFold (float x, float t) noexcept
{
    const float T = effectiveThreshold (t);
    if (std::abs (x) <= T)
        return x;

    return T * std::sin (x / T * kHalfPi);
}

inline float bitcrush (float x, float t) noexcept
{
    const float T = effectiveThreshold (t);
    const float c = clampTo (x, -T, T);
    const float q = 0.125f * T;
    const float r = std::floor (c / q + 0.5f) * q;
    return clampTo (r, -T, T);
}

inline float chebyshev3 (float x, float t) noexcept
{
    const float T = effectiveThreshold (t);
    const float c = clampTo (x / T, -1.0f, 1.0f);
    return (4.0f * c * c * c - 3.0f * c) * T;
}

inline float wavefolder (float x, float t) noexcept
{
    const float T = effectiveThreshold (t);
    const float v = x / T * kHalfPi;
    return std::sin (v) * (0.5f * T) + (std::sin (2.0f * v) * T) * 0.5f;
}

inline float asymCrush (float x, float t) noexcept
{
    const float T = effectiveThreshold (t);
    const float c = clampTo (x, -T, T);
    const float q = c >= 0.0f ? T * 0.0625f : T * 0.25f;
    return std::floor (c / q + 0.5f) * q;
}

inline float softSine (float x, float t) noexcept
{
    const float T = effectiveThreshold (t);
    const float u = x / T;
    if (u < -1.0f)
        return -T;

    return T * std::sin (std::min (1.0f, u) * kHalfPi);
}

inline float cubicSoft (float x, float t) noexcept
{
    const float T = effectiveThreshold (t);
    const float c = clampTo (x / T, -1.0f, 1.0f);
    return (1.5f * c - 0.5f * c * c * c) * T;
}

inline float pentode (float x, float t) noexcept
{
    const float T = effectiveThreshold (t);
    const float u = x / T;
    return (std::tanh (u + 0.2f) - kPentodeBias) * T / kPentodeNorm;
}

inline float germanium (float x, float t) noexcept
{
    const float T = effectiveThreshold (t);
    const float u = x / T;
    const float m = u < 0.0f ? -0.6f * u : u;
    return u / (1.0f + m) * T;
}

inline float octaveUp (float x, float t) noexcept
{
    const float T = effectiveThreshold (t);
    const float c = clampTo (x, -T, T);
    const float y = 0.55f * c + 0.7f * std::abs (c);
    return clampTo (y, -T, T);
}

inline float fuzz (float x, float t) noexcept
{
    const float T = effectiveThreshold (t);
    const float k = x >= 0.0f ? 5.0f : 7.0f;
    return T * std::tanh (k * x / T);
}

inline float razor (float x, float t) noexcept
{
    const float T = effectiveThreshold (t);
    return T * std::tanh (20.0f * x / T);
}

inline float crossover (float x, float t) noexcept
{
    const float T = effectiveThreshold (t);
    const float d = 0.18f * T;
    const float ax = std::abs (x);
    if (ax <= d)
        return 0.0f;

    const float r = (ax - d) / (T - d);
    return std::min (1.0f, r) * (x >= 0.0f ? T : -T);
}

inline float glitchFold (float x, float t) noexcept
{
    const float T = effectiveThreshold (t);
    if (std::abs (x) <= T)
        return x;

    // The fold period wobbles with the input, and the fold only yields -P/2 ... 0.
    const float g = 1.0f + 0.35f * std::sin (8.0f * x / T);
    const float period = 4.0f * T * g;
    const float v = clampTo ((x + T) - std::floor ((x + T) / period) * period, 0.0f, period);
    return std::abs (v - period / 2.0f) - period / 2.0f;
}

// Top bit of the first four steps of the MurmurHash3 32-bit finaliser over the float's bits:
// a fixed, well-mixed coin per input value.
inline bool annihilateHashBit (float x) noexcept
{
    std::uint32_t h;
    std::memcpy (&h, &x, sizeof (h));
    h ^= h >> 16;
    h *= 2246822507u;
    h ^= h >> 13;
    h *= 3266489909u;
    return (h >> 31) != 0;
}

inline float annihilate (float x, float t) noexcept
{
    const float T = effectiveThreshold (t);
    if (std::abs (x) <= T)
        return x;

    return annihilateHashBit (x) ? -T : T;
}

inline float tapeKnee (float x, float t) noexcept
{
    const float T = effectiveThreshold (t);
    const float u = x / T;
    return (T * u) / std::hypot (1.0f, u);
}

inline float rectifyFold (float x, float t) noexcept
{
    const float T = effectiveThreshold (t);
    const float u = x / T;
    return (0.35f * std::sin (2.0f * std::abs (u)) + 0.65f * std::sin (u)) * T;
}

inline float plasma (float x, float t) noexcept
{
    const float T = effectiveThreshold (t);
    const float u = x / T;
    return T * std::sin (u + 1.5f * std::sin (2.0f * u));
}

inline float velvetFuzz (float x, float t) noexcept
{
    const float T = effectiveThreshold (t);
    const float u = x / T;
    return (std::tanh (3.0f * u) * T) * (0.3f * std::cos (4.0f * u) + 0.7f);
}

// For the per-block loop: algorithms 1 to 26 in order. The two table-driven algorithms (11, 12)
// hold hardClip here; block processing looks those up in its own copy of the table instead.
inline constexpr ShapeFn kBlockShapers[26] {
    softTanh,   softAtan,  tubeSaturation, foldback, diodeClip, sineFold,   bitcrush,   chebyshev3, wavefolder,
    asymCrush,  hardClip,  hardClip,       softSine, cubicSoft, pentode,    germanium,  octaveUp,   fuzz,
    razor,      crossover, glitchFold,     annihilate, tapeKnee, rectifyFold, plasma,   velvetFuzz,
};

// The block shaping function for an "algorithm" value; anything outside 1 to 26 hard-clips.
inline ShapeFn blockShaperFor (int algorithm) noexcept
{
    return algorithm >= 1 && algorithm <= 26 ? kBlockShapers[algorithm - 1] : hardClip;
}
} // namespace shaping
