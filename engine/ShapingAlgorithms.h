#pragma once

// The memoryless transfer functions of the shaping stage. Every function takes a sample and a
// linear threshold t and returns the shaped sample; T = max(t, 0.0001) is the effective threshold
// and u = x / T. All arithmetic stays in single precision on purpose: the curves, including their
// discontinuities, are defined by these exact float expressions.
//
// The curves built on tanh, sin, cos, atan or hypot are written once, as a run form (the XxxAt
// structs) that evaluates the transcendental over a run of samples through vmath; the one-sample
// function is that run form on a run of one. As vmath gives every sample the same bits whatever
// run it is in, the block path and the display give the same bits too.

#include "engine/VectorMath.h"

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

// The most samples a run form works on at once: its scratch arrays live on the stack.
constexpr int kRunPiece = 64;

// body (x, y, m) over consecutive pieces of at most kRunPiece samples.
template <typename Body>
inline void inPieces (const float* x, float* y, int n, Body&& body) noexcept
{
    for (int first = 0; first < n; first += kRunPiece)
        body (x + first, y + first, std::min (kRunPiece, n - first));
}

// y[i] = finish (x[i], f (arg (x[i]))) for curves with one transcendental per sample: the
// arguments, f over the piece as vectors, then the scaling, each one loop.
template <typename Arg, typename Finish>
inline void throughOne (void (*f) (const float*, float*, int) noexcept, const float* x, float* y, int n, Arg arg,
                        Finish finish) noexcept
{
    inPieces (x, y, n, [&] (const float* xs, float* ys, int m) noexcept {
        float a[kRunPiece];
        for (int i = 0; i < m; ++i)
            a[i] = arg (xs[i]);
        f (a, a, m);
        for (int i = 0; i < m; ++i)
            ys[i] = finish (xs[i], a[i]);
    });
}

// A run form's one-sample call: a run of one, so it cannot drift from the run.
template <typename Derived>
struct OneSampleAsRun
{
    float operator() (float x) const noexcept
    {
        float y;
        static_cast<const Derived&> (*this).run (&x, &y, 1);
        return y;
    }
};

// The threshold terms most run forms need.
struct ThresholdTerms
{
    explicit ThresholdTerms (float threshold) noexcept : t (threshold), T (effectiveThreshold (threshold)) {}
    float t, T;
};

// softTanh at one threshold, its threshold terms worked out once, for callers that hold the
// threshold over many samples.
struct SoftTanhAt
{
    // Threshold 0, worked out at compile time (tanh (0) is 0), so a cache of it needs no start-up.
    constexpr SoftTanhAt() noexcept : t (0.0f), k (3.0f / kMinThreshold), denominator (0.0f) {}

    // The denominator goes through the same tanh as the samples, so the curve still meets t at t.
    explicit SoftTanhAt (float threshold) noexcept
        : t (threshold), k (3.0f / effectiveThreshold (threshold)), denominator (vmath::tanh (k * threshold))
    {
    }

    // The ratio is 0/0 at a zero threshold; silence is the only sensible answer there.
    float operator() (float x) const noexcept { return t == 0.0f ? 0.0f : t * vmath::tanh (k * x) / denominator; }

    // n samples at once: the argument, the tanh over the run, then the scaling, each one loop.
    void run (const float* x, float* y, int n) const noexcept
    {
        if (t == 0.0f)
        {
            std::fill (y, y + n, 0.0f);
            return;
        }
        for (int i = 0; i < n; ++i)
            y[i] = k * x[i];
        vmath::tanh (y, y, n);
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

struct SoftAtanAt : ThresholdTerms, OneSampleAsRun<SoftAtanAt>
{
    using ThresholdTerms::ThresholdTerms;

    void run (const float* x, float* y, int n) const noexcept
    {
        throughOne (
            vmath::atan, x, y, n, [this] (float v) { return v * 3.1415927f / (2.0f * T); },
            [this] (float, float a) { return (0.63661975f * t) * a; });
    }
};

inline float softAtan (float x, float t) noexcept { return SoftAtanAt (t) (x); }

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

struct DiodeClipAt : ThresholdTerms, OneSampleAsRun<DiodeClipAt>
{
    using ThresholdTerms::ThresholdTerms;

    void run (const float* x, float* y, int n) const noexcept
    {
        throughOne (
            vmath::tanh, x, y, n, [this] (float v) { return v / (v >= 0.0f ? 1.6f * T : (1.6f * T) * 1.5f); },
            [this] (float, float a) { return T * a; });
    }
};

inline float diodeClip (float x, float t) noexcept { return DiodeClipAt (t) (x); }

// The samples of a piece that lie outside [-T, T], where the folding curves start, so that their
// sine can be worked out for them alone: a piece that barely reaches past T then costs little.
struct OutsideSamples
{
    OutsideSamples (const float* x, int m, float T) noexcept
    {
        // Counting vectorises where gathering the indices cannot, and most pieces of a quiet
        // signal have none to gather.
        int outside = 0;
        for (int i = 0; i < m; ++i)
            outside += std::abs (x[i]) > T ? 1 : 0;
        if (outside == 0)
            return;
        for (int i = 0; i < m; ++i)
        {
            index[count] = i;
            count += std::abs (x[i]) > T ? 1 : 0;
        }
    }

    bool many (int m) const noexcept { return 4 * count >= m; }

    int index[kRunPiece];
    int count = 0;
};

// Passes [-T, T] through. With many samples outside, the sine over the whole piece costs less than
// gathering them, as its arguments then vectorise; each sample gets the same bits either way.
struct SineFoldAt : ThresholdTerms, OneSampleAsRun<SineFoldAt>
{
    using ThresholdTerms::ThresholdTerms;

    void run (const float* x, float* y, int n) const noexcept
    {
        inPieces (x, y, n, [this] (const float* xs, float* ys, int m) noexcept {
            const OutsideSamples outside (xs, m, T);
            float a[kRunPiece];
            if (outside.many (m))
            {
                for (int i = 0; i < m; ++i)
                    a[i] = xs[i] / T * kHalfPi;
                vmath::sin (a, a, m);
                for (int i = 0; i < m; ++i)
                    ys[i] = std::abs (xs[i]) <= T ? xs[i] : T * a[i];
                return;
            }
            if (outside.count == 0)
            {
                std::copy (xs, xs + m, ys);
                return;
            }
            for (int j = 0; j < outside.count; ++j)
                a[j] = xs[outside.index[j]] / T * kHalfPi;
            vmath::sin (a, a, outside.count);
            for (int i = 0; i < m; ++i)
                ys[i] = xs[i];
            for (int j = 0; j < outside.count; ++j)
                ys[outside.index[j]] = T * a[j];
        });
    }
};

inline float sineFold (float x, float t) noexcept { return SineFoldAt (t) (x); }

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

struct WavefolderAt : ThresholdTerms, OneSampleAsRun<WavefolderAt>
{
    using ThresholdTerms::ThresholdTerms;

    void run (const float* x, float* y, int n) const noexcept
    {
        inPieces (x, y, n, [this] (const float* xs, float* ys, int m) noexcept {
            float a[kRunPiece], b[kRunPiece];
            for (int i = 0; i < m; ++i)
            {
                const float v = xs[i] / T * kHalfPi;
                a[i] = v;
                b[i] = 2.0f * v;
            }
            vmath::sin (a, a, m);
            vmath::sin (b, b, m);
            for (int i = 0; i < m; ++i)
                ys[i] = a[i] * (0.5f * T) + (b[i] * T) * 0.5f;
        });
    }
};

inline float wavefolder (float x, float t) noexcept { return WavefolderAt (t) (x); }

inline float asymCrush (float x, float t) noexcept
{
    const float T = effectiveThreshold (t);
    const float c = clampTo (x, -T, T);
    const float q = c >= 0.0f ? T * 0.0625f : T * 0.25f;
    return std::floor (c / q + 0.5f) * q;
}

// Holds -T below u = -1; the sine is worked out for every sample and left unused there.
struct SoftSineAt : ThresholdTerms, OneSampleAsRun<SoftSineAt>
{
    using ThresholdTerms::ThresholdTerms;

    void run (const float* x, float* y, int n) const noexcept
    {
        throughOne (
            vmath::sin, x, y, n, [this] (float v) { return std::min (1.0f, v / T) * kHalfPi; },
            [this] (float v, float a) { return v / T < -1.0f ? -T : T * a; });
    }
};

inline float softSine (float x, float t) noexcept { return SoftSineAt (t) (x); }

inline float cubicSoft (float x, float t) noexcept
{
    const float T = effectiveThreshold (t);
    const float c = clampTo (x / T, -1.0f, 1.0f);
    return (1.5f * c - 0.5f * c * c * c) * T;
}

struct PentodeAt : ThresholdTerms, OneSampleAsRun<PentodeAt>
{
    using ThresholdTerms::ThresholdTerms;

    void run (const float* x, float* y, int n) const noexcept
    {
        throughOne (
            vmath::tanh, x, y, n, [this] (float v) { return v / T + 0.2f; },
            [this] (float, float a) { return (a - kPentodeBias) * T / kPentodeNorm; });
    }
};

inline float pentode (float x, float t) noexcept { return PentodeAt (t) (x); }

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

struct FuzzAt : ThresholdTerms, OneSampleAsRun<FuzzAt>
{
    using ThresholdTerms::ThresholdTerms;

    void run (const float* x, float* y, int n) const noexcept
    {
        throughOne (
            vmath::tanh, x, y, n, [this] (float v) { return (v >= 0.0f ? 5.0f : 7.0f) * v / T; },
            [this] (float, float a) { return T * a; });
    }
};

inline float fuzz (float x, float t) noexcept { return FuzzAt (t) (x); }

struct RazorAt : ThresholdTerms, OneSampleAsRun<RazorAt>
{
    using ThresholdTerms::ThresholdTerms;

    void run (const float* x, float* y, int n) const noexcept
    {
        throughOne (
            vmath::tanh, x, y, n, [this] (float v) { return 20.0f * v / T; }, [this] (float, float a) { return T * a; });
    }
};

inline float razor (float x, float t) noexcept { return RazorAt (t) (x); }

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

// Passes [-T, T] through. Its fold arithmetic does not vectorise, so only the samples outside are
// worked on, however many there are.
struct GlitchFoldAt : ThresholdTerms, OneSampleAsRun<GlitchFoldAt>
{
    using ThresholdTerms::ThresholdTerms;

    void run (const float* x, float* y, int n) const noexcept
    {
        inPieces (x, y, n, [this] (const float* xs, float* ys, int m) noexcept {
            const OutsideSamples outside (xs, m, T);
            if (outside.count == 0)
            {
                std::copy (xs, xs + m, ys);
                return;
            }
            float a[kRunPiece];
            for (int j = 0; j < outside.count; ++j)
                a[j] = 8.0f * xs[outside.index[j]] / T;
            vmath::sin (a, a, outside.count);
            for (int i = 0; i < m; ++i)
                ys[i] = xs[i];
            for (int j = 0; j < outside.count; ++j)
            {
                const float x1 = xs[outside.index[j]];
                // The fold period wobbles with the input, and the fold only yields -P/2 ... 0.
                const float g = 1.0f + 0.35f * a[j];
                const float period = 4.0f * T * g;
                const float v = clampTo ((x1 + T) - std::floor ((x1 + T) / period) * period, 0.0f, period);
                ys[outside.index[j]] = std::abs (v - period / 2.0f) - period / 2.0f;
            }
        });
    }
};

inline float glitchFold (float x, float t) noexcept { return GlitchFoldAt (t) (x); }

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

struct TapeKneeAt : ThresholdTerms, OneSampleAsRun<TapeKneeAt>
{
    using ThresholdTerms::ThresholdTerms;

    void run (const float* x, float* y, int n) const noexcept
    {
        inPieces (x, y, n, [this] (const float* xs, float* ys, int m) noexcept {
            float one[kRunPiece], u[kRunPiece], h[kRunPiece];
            for (int i = 0; i < m; ++i)
            {
                one[i] = 1.0f;
                u[i] = xs[i] / T;
            }
            vmath::hypot (one, u, h, m);
            for (int i = 0; i < m; ++i)
                ys[i] = (T * u[i]) / h[i];
        });
    }
};

inline float tapeKnee (float x, float t) noexcept { return TapeKneeAt (t) (x); }

struct RectifyFoldAt : ThresholdTerms, OneSampleAsRun<RectifyFoldAt>
{
    using ThresholdTerms::ThresholdTerms;

    void run (const float* x, float* y, int n) const noexcept
    {
        inPieces (x, y, n, [this] (const float* xs, float* ys, int m) noexcept {
            float a[kRunPiece], b[kRunPiece];
            for (int i = 0; i < m; ++i)
            {
                const float u = xs[i] / T;
                a[i] = 2.0f * std::abs (u);
                b[i] = u;
            }
            vmath::sin (a, a, m);
            vmath::sin (b, b, m);
            for (int i = 0; i < m; ++i)
                ys[i] = (0.35f * a[i] + 0.65f * b[i]) * T;
        });
    }
};

inline float rectifyFold (float x, float t) noexcept { return RectifyFoldAt (t) (x); }

struct PlasmaAt : ThresholdTerms, OneSampleAsRun<PlasmaAt>
{
    using ThresholdTerms::ThresholdTerms;

    void run (const float* x, float* y, int n) const noexcept
    {
        inPieces (x, y, n, [this] (const float* xs, float* ys, int m) noexcept {
            float u[kRunPiece], a[kRunPiece];
            for (int i = 0; i < m; ++i)
            {
                u[i] = xs[i] / T;
                a[i] = 2.0f * u[i];
            }
            vmath::sin (a, a, m);
            for (int i = 0; i < m; ++i)
                a[i] = u[i] + 1.5f * a[i];
            vmath::sin (a, a, m);
            for (int i = 0; i < m; ++i)
                ys[i] = T * a[i];
        });
    }
};

inline float plasma (float x, float t) noexcept { return PlasmaAt (t) (x); }

struct VelvetFuzzAt : ThresholdTerms, OneSampleAsRun<VelvetFuzzAt>
{
    using ThresholdTerms::ThresholdTerms;

    void run (const float* x, float* y, int n) const noexcept
    {
        inPieces (x, y, n, [this] (const float* xs, float* ys, int m) noexcept {
            float a[kRunPiece], b[kRunPiece];
            for (int i = 0; i < m; ++i)
            {
                const float u = xs[i] / T;
                a[i] = 3.0f * u;
                b[i] = 4.0f * u;
            }
            vmath::tanh (a, a, m);
            vmath::cos (b, b, m);
            for (int i = 0; i < m; ++i)
                ys[i] = (a[i] * T) * (0.3f * b[i] + 0.7f);
        });
    }
};

inline float velvetFuzz (float x, float t) noexcept { return VelvetFuzzAt (t) (x); }

// The run form of each algorithm whose curve calls a transcendental function (void for the rest),
// for the block path. softTanh has its own, with the threshold terms cached.
template <ClipAlgorithm>
struct RunFormOf
{
    using type = void;
};
template <> struct RunFormOf<ClipAlgorithm::softAtan> { using type = SoftAtanAt; };
template <> struct RunFormOf<ClipAlgorithm::diodeClip> { using type = DiodeClipAt; };
template <> struct RunFormOf<ClipAlgorithm::sineFold> { using type = SineFoldAt; };
template <> struct RunFormOf<ClipAlgorithm::wavefolder> { using type = WavefolderAt; };
template <> struct RunFormOf<ClipAlgorithm::softSine> { using type = SoftSineAt; };
template <> struct RunFormOf<ClipAlgorithm::pentode> { using type = PentodeAt; };
template <> struct RunFormOf<ClipAlgorithm::fuzz> { using type = FuzzAt; };
template <> struct RunFormOf<ClipAlgorithm::razor> { using type = RazorAt; };
template <> struct RunFormOf<ClipAlgorithm::glitchFold> { using type = GlitchFoldAt; };
template <> struct RunFormOf<ClipAlgorithm::tapeKnee> { using type = TapeKneeAt; };
template <> struct RunFormOf<ClipAlgorithm::rectifyFold> { using type = RectifyFoldAt; };
template <> struct RunFormOf<ClipAlgorithm::plasma> { using type = PlasmaAt; };
template <> struct RunFormOf<ClipAlgorithm::velvetFuzz> { using type = VelvetFuzzAt; };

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
