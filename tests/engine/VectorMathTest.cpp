// The vector elementary functions against the C library's float functions, and the promise that
// a sample's result does not depend on the run it is evaluated in.
#include "engine/VectorMath.h"
#include "engine/VectorMathKernels.h"
#include "support/TestUtils.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <algorithm>
#include <cmath>
#include <iostream>
#include <string>
#include <utility>
#include <vector>

namespace
{
using testutils::ulpDistance;

constexpr std::int64_t kMaxUlp = 4;

// Both signs of each magnitude.
std::vector<float> symmetric (std::initializer_list<float> magnitudes)
{
    std::vector<float> v;
    for (float m : magnitudes)
    {
        v.push_back (m);
        v.push_back (-m);
    }
    return v;
}

// n + 1 evenly spaced values from lo to hi.
std::vector<float> sweep (float lo, float hi, int n)
{
    std::vector<float> v;
    for (int i = 0; i <= n; ++i)
        v.push_back (lo + (hi - lo) * (float) i / (float) n);
    return v;
}

template <typename T>
std::vector<T> join (std::vector<T> a, const std::vector<T>& b)
{
    a.insert (a.end(), b.begin(), b.end());
    return a;
}

// Tiny (denormal-free), ordinary and huge arguments, as the shaping curves, the filters and the
// display can produce them.
const std::vector<float> kCommon = symmetric ({ 0.0f, 1.0e-30f, FLT_MIN, 1.0e-7f, 0.001f, 0.1f, 0.5f, 1.0f, 1.5707964f,
                                                2.5f, 3.1415927f, 9.0f, 20.0f, 100.0f, 1.0e6f });

// sin and cos see x / T times up to 8 (glitchFold), with |x| up to the input clamp of 1e6 times
// 40 dB of drive and T down to 0.0001: the reduction must hold far out.
const std::vector<float> kTrigArguments =
    join (join (kCommon, sweep (-60.0f, 60.0f, 2401)),
          symmetric ({ 1.0e3f, 8.0e3f, 1.0e4f, 8.0e4f, 1.0e5f, 3.0e6f, 1.0e8f, 8.0e10f, 8.0e12f }));

struct UnaryCase
{
    const char* name;
    void (*vector) (const float*, float*, int) noexcept;
    vmath::detail::Unary vmath::detail::Kernels::*kernel;
    float (*one) (float) noexcept;
    float (*reference) (float);
    std::vector<float> arguments;
};

const UnaryCase kUnary[] {
    { "tanh", vmath::tanh, &vmath::detail::Kernels::tanh, vmath::tanh, [] (float x) { return std::tanh (x); },
      join (join (kCommon, sweep (-12.0f, 12.0f, 2401)), symmetric ({ 1.0e8f, 1.0e10f })) },
    { "sin", vmath::sin, &vmath::detail::Kernels::sin, vmath::sin, [] (float x) { return std::sin (x); }, kTrigArguments },
    { "cos", vmath::cos, &vmath::detail::Kernels::cos, vmath::cos, [] (float x) { return std::cos (x); }, kTrigArguments },
    // The filters and smoothers' coefficients, the transient EQ's log-frequencies and decibels.
    { "exp", vmath::exp, &vmath::detail::Kernels::exp, vmath::exp, [] (float x) { return std::exp (x); },
      join (symmetric ({ 0.0f, 1.0e-30f, FLT_MIN, 1.0e-7f, 0.5f }), sweep (-100.0f, 20.0f, 2401)) },
    // softAtan's x pi / 2T reaches 1e6 * 100 * pi / 0.0002.
    { "atan", vmath::atan, &vmath::detail::Kernels::atan, vmath::atan, [] (float x) { return std::atan (x); },
      join (join (kCommon, sweep (-50.0f, 50.0f, 2401)), symmetric ({ 1.0e8f, 1.6e12f, 1.0e30f })) },
};

struct BinaryCase
{
    const char* name;
    void (*vector) (const float*, const float*, float*, int) noexcept;
    vmath::detail::Binary vmath::detail::Kernels::*kernel;
    float (*one) (float, float) noexcept;
    float (*reference) (float, float);
    std::vector<std::pair<float, float>> arguments;
};

std::vector<std::pair<float, float>> pairs (const std::vector<float>& xs, const std::vector<float>& ys)
{
    std::vector<std::pair<float, float>> v;
    for (float x : xs)
        for (float y : ys)
            v.emplace_back (x, y);
    return v;
}

const BinaryCase kBinary[] {
    // The saturation's level^0.55, the transient EQ's 11.43^s, the EQ's 10^(dB / 40) and the
    // display's 2^k and 1000^t.
    { "pow", vmath::pow, &vmath::detail::Kernels::pow, vmath::pow, [] (float x, float y) { return std::pow (x, y); },
      join (join (pairs ({ 1.0f, 1.5f, 10.0f, 1.0e3f, 1.0e6f, 1.0e8f }, { 0.55f }), pairs ({ 11.428572f }, sweep (0.0f, 1.0f, 64))),
            join (pairs ({ 10.0f }, sweep (-2.0f, 2.0f, 64)), pairs ({ 2.0f, 1000.0f }, sweep (-6.0f, 6.0f, 64)))) },
    // tapeKnee's hypot (1, u), u = x / T over the whole input range, and a few general pairs.
    { "hypot", vmath::hypot, &vmath::detail::Kernels::hypot, vmath::hypot, [] (float x, float y) { return std::hypot (x, y); },
      join (pairs ({ 1.0f }, join (join (kCommon, sweep (-20.0f, 20.0f, 801)), symmetric ({ 1.0e10f, 1.0e19f, 1.0e30f }))),
            pairs (symmetric ({ 0.0f, 3.0f, 1.0e-20f, 1.0e20f }), symmetric ({ 0.0f, 4.0f, 1.0e-20f }))) },
};

// Both instruction sets, whichever one this processor runs: the fallback is tested here too.
struct KernelSet
{
    const char* name;
    vmath::detail::Kernels kernels;
};

std::vector<KernelSet> kernelSets()
{
    namespace d = vmath::detail;
    std::vector<KernelSet> sets { { "sse", { d::sse::tanh, d::sse::sin, d::sse::cos, d::sse::exp, d::sse::atan, d::sse::pow, d::sse::hypot } } };
    __builtin_cpu_init();
    if (__builtin_cpu_supports ("avx2") && __builtin_cpu_supports ("fma"))
        sets.push_back ({ "avx2", { d::avx2::tanh, d::avx2::sin, d::avx2::cos, d::avx2::exp, d::avx2::atan, d::avx2::pow, d::avx2::hypot } });
    return sets;
}

template <typename Eval>
void expectSameBitsWhateverTheSplit (const char* name, Eval eval)
{
    // A run whose length is no multiple of any vector width, then the same values evaluated in
    // pieces of every length from 1 to 17, each piece starting where the last one ended. Every
    // fifth value is a hundred times larger, so vectors mix small and large arguments.
    std::vector<float> x (203);
    for (size_t i = 0; i < x.size(); ++i)
        x[i] = (0.37f * (float) i - 31.0f) * (i % 5 == 0 ? 100.0f : 1.0f);
    std::vector<float> whole (x.size()), split (x.size());
    eval (x.data(), whole.data(), (int) x.size());
    for (int piece = 1; piece <= 17; ++piece)
    {
        for (int first = 0; first < (int) x.size(); first += piece)
            eval (x.data() + first, split.data() + first, std::min (piece, (int) x.size() - first));
        for (size_t i = 0; i < x.size(); ++i)
            ASSERT_EQ (ulpDistance (split[i], whole[i]), 0) << name << " piece " << piece << " i " << i;
    }
    // In place, as the shaping curves call it.
    std::vector<float> inPlace = x;
    eval (inPlace.data(), inPlace.data(), (int) inPlace.size());
    for (size_t i = 0; i < x.size(); ++i)
        ASSERT_EQ (ulpDistance (inPlace[i], whole[i]), 0) << name << " in place, i " << i;
}
} // namespace

TEST (VectorMath, EveryFunctionWithinFourUlpOfTheCLibrary)
{
    for (const auto& set : kernelSets())
    {
        for (const auto& c : kUnary)
        {
            std::vector<float> y (c.arguments.size()), dispatched (y.size());
            (set.kernels.*c.kernel) (c.arguments.data(), y.data(), (int) y.size());
            c.vector (c.arguments.data(), dispatched.data(), (int) y.size());
            const bool active = std::string (set.name) == vmath::instructionSet();
            std::int64_t worst = 0;
            for (size_t i = 0; i < y.size(); ++i)
            {
                const float x = c.arguments[i];
                const auto d = ulpDistance (y[i], c.reference (x));
                worst = std::max (worst, d);
                EXPECT_LE (d, kMaxUlp) << set.name << " " << c.name << " (" << x << ") = " << y[i] << ", C library "
                                       << c.reference (x);
                // The entry points run the set the processor was found to have; the one-sample form
                // runs the same code.
                if (active)
                {
                    EXPECT_EQ (ulpDistance (dispatched[i], y[i]), 0) << c.name << " (" << x << ")";
                    EXPECT_EQ (ulpDistance (c.one (x), y[i]), 0) << c.name << " (" << x << ")";
                }
            }
            std::cout << set.name << " " << c.name << ": worst " << worst << " ulp over " << y.size() << " arguments\n";
        }

        for (const auto& c : kBinary)
        {
            std::vector<float> x, y, z (c.arguments.size()), dispatched (z.size());
            for (const auto& [a, b] : c.arguments)
            {
                x.push_back (a);
                y.push_back (b);
            }
            (set.kernels.*c.kernel) (x.data(), y.data(), z.data(), (int) z.size());
            c.vector (x.data(), y.data(), dispatched.data(), (int) z.size());
            const bool active = std::string (set.name) == vmath::instructionSet();
            std::int64_t worst = 0;
            for (size_t i = 0; i < z.size(); ++i)
            {
                const auto d = ulpDistance (z[i], c.reference (x[i], y[i]));
                worst = std::max (worst, d);
                EXPECT_LE (d, kMaxUlp) << set.name << " " << c.name << " (" << x[i] << ", " << y[i] << ") = " << z[i]
                                       << ", C library " << c.reference (x[i], y[i]);
                if (active)
                {
                    EXPECT_EQ (ulpDistance (dispatched[i], z[i]), 0) << c.name << " (" << x[i] << ", " << y[i] << ")";
                    EXPECT_EQ (ulpDistance (c.one (x[i], y[i]), z[i]), 0) << c.name << " (" << x[i] << ", " << y[i] << ")";
                }
            }
            std::cout << set.name << " " << c.name << ": worst " << worst << " ulp over " << z.size() << " arguments\n";
        }
    }
}

TEST (VectorMath, ResultsDoNotDependOnTheRun)
{
    for (const auto& set : kernelSets())
    {
        // Each argument of the table alone, then between neighbours of every magnitude.
        for (const auto& c : kUnary)
            for (float neighbour : { 1.0f, 124.0f, 125.0f, 1000.0f, -4.0e4f, 1.0e7f })
            {
                const int lanes = 8;
                std::vector<float> run ((size_t) lanes, neighbour), shaped ((size_t) lanes);
                for (float x : c.arguments)
                {
                    float alone;
                    (set.kernels.*c.kernel) (&x, &alone, 1);
                    for (int lane : { 0, 3, lanes - 1 })
                    {
                        std::fill (run.begin(), run.end(), neighbour);
                        run[(size_t) lane] = x;
                        (set.kernels.*c.kernel) (run.data(), shaped.data(), lanes);
                        ASSERT_EQ (ulpDistance (shaped[(size_t) lane], alone), 0)
                            << set.name << " " << c.name << " (" << x << ") next to " << neighbour << ", lane " << lane;
                    }
                }
            }

        for (const auto& c : kUnary)
            expectSameBitsWhateverTheSplit ((std::string (set.name) + " " + c.name).c_str(), set.kernels.*c.kernel);

        for (const auto& c : kBinary)
        {
            // The second argument varies too, so a lane mix-up between x and y would show.
            const auto kernel = set.kernels.*c.kernel;
            const auto withSecond = [kernel] (const float* x, float* z, int n) {
                std::vector<float> a ((size_t) n), b ((size_t) n);
                for (int i = 0; i < n; ++i)
                {
                    a[(size_t) i] = std::abs (x[i]);
                    b[(size_t) i] = 0.25f + 0.01f * std::abs (x[i]);
                }
                kernel (a.data(), b.data(), z, n);
            };
            expectSameBitsWhateverTheSplit ((std::string (set.name) + " " + c.name).c_str(), withSecond);
        }
    }
}
