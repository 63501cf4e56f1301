#pragma once

// The run loops behind vmath, written once and compiled once per instruction set. Only what
// can't be inlined into other code lives here: no standard library header is included, so a
// translation unit built for a wider instruction set emits no shared inline function that the
// linker could hand to code running on a narrower processor.

#include <sleef.h>

namespace vmath::detail
{
using Unary = void (*) (const float*, float*, int) noexcept;
using Binary = void (*) (const float*, const float*, float*, int) noexcept;

struct Kernels
{
    Unary tanh, sin, cos, exp, atan;
    Binary pow, hypot;
};

#define GRIVELLE_VMATH_DECLARE(set)                                                                          \
    namespace set                                                                                           \
    {                                                                                                       \
    void tanh (const float*, float*, int) noexcept;                                                         \
    void sin (const float*, float*, int) noexcept;                                                          \
    void cos (const float*, float*, int) noexcept;                                                          \
    void exp (const float*, float*, int) noexcept;                                                          \
    void atan (const float*, float*, int) noexcept;                                                         \
    void pow (const float*, const float*, float*, int) noexcept;                                            \
    void hypot (const float*, const float*, float*, int) noexcept;                                          \
    }

GRIVELLE_VMATH_DECLARE (sse)
GRIVELLE_VMATH_DECLARE (avx2)
#undef GRIVELLE_VMATH_DECLARE
} // namespace vmath::detail

// VEC (vector type), LANES, LOAD, STORE and the SLEEF function names are defined by the including
// file. The tail is padded with ones, an argument every function here takes without a fault.
#define GRIVELLE_VMATH_UNARY(name, fn)                                                                       \
    void name (const float* x, float* y, int n) noexcept                                                    \
    {                                                                                                       \
        int i = 0;                                                                                          \
        for (; i + LANES <= n; i += LANES)                                                                  \
            STORE (y + i, fn (LOAD (x + i)));                                                               \
        if (i < n)                                                                                          \
        {                                                                                                   \
            alignas (32) float a[LANES];                                                                    \
            for (int k = 0; k < LANES; ++k)                                                                 \
                a[k] = i + k < n ? x[i + k] : 1.0f;                                                         \
            STORE (a, fn (LOAD (a)));                                                                       \
            for (int k = 0; i + k < n; ++k)                                                                 \
                y[i + k] = a[k];                                                                            \
        }                                                                                                   \
    }

// SLEEF 3.5's 1-ulp sin and cos reduce the argument the short way only when every lane of the
// vector lies below 125 in magnitude, and the long way otherwise: a lane's last bit would depend
// on its neighbours. Vectors that mix the two ranges are evaluated twice, each lane taking the
// reduction of its own range (the other lanes filled with an argument of that range).
// ABS, LESS (mask), SELECT (mask, a, b), MASK_BITS and SPLAT come from the including file.
#define GRIVELLE_VMATH_TRIG_SHORT_RANGE 125.0f

#define GRIVELLE_VMATH_TRIG_VECTOR(fn, v)                                                                    \
    [&] {                                                                                                   \
        const VEC shortLanes = LESS (ABS (v), SPLAT (GRIVELLE_VMATH_TRIG_SHORT_RANGE));                     \
        const int bits = MASK_BITS (shortLanes);                                                            \
        if (bits == 0 || bits == (1 << LANES) - 1)                                                          \
            return fn (v);                                                                                  \
        const VEC shortOnes = fn (SELECT (shortLanes, v, SPLAT (1.0f)));                                    \
        const VEC longOnes = fn (SELECT (shortLanes, SPLAT (1000.0f), v));                                  \
        return SELECT (shortLanes, shortOnes, longOnes);                                                    \
    }()

#define GRIVELLE_VMATH_TRIG(name, fn)                                                                        \
    void name (const float* x, float* y, int n) noexcept                                                    \
    {                                                                                                       \
        int i = 0;                                                                                          \
        for (; i + LANES <= n; i += LANES)                                                                  \
        {                                                                                                   \
            const VEC v = LOAD (x + i);                                                                     \
            STORE (y + i, GRIVELLE_VMATH_TRIG_VECTOR (fn, v));                                              \
        }                                                                                                   \
        if (i < n)                                                                                          \
        {                                                                                                   \
            alignas (32) float a[LANES];                                                                    \
            for (int k = 0; k < LANES; ++k)                                                                 \
                a[k] = i + k < n ? x[i + k] : 1.0f;                                                         \
            const VEC v = LOAD (a);                                                                         \
            STORE (a, GRIVELLE_VMATH_TRIG_VECTOR (fn, v));                                                  \
            for (int k = 0; i + k < n; ++k)                                                                 \
                y[i + k] = a[k];                                                                            \
        }                                                                                                   \
    }

#define GRIVELLE_VMATH_BINARY(name, fn)                                                                      \
    void name (const float* x, const float* y, float* z, int n) noexcept                                    \
    {                                                                                                       \
        int i = 0;                                                                                          \
        for (; i + LANES <= n; i += LANES)                                                                  \
            STORE (z + i, fn (LOAD (x + i), LOAD (y + i)));                                                 \
        if (i < n)                                                                                          \
        {                                                                                                   \
            alignas (32) float a[LANES], b[LANES];                                                          \
            for (int k = 0; k < LANES; ++k)                                                                 \
            {                                                                                               \
                a[k] = i + k < n ? x[i + k] : 1.0f;                                                         \
                b[k] = i + k < n ? y[i + k] : 1.0f;                                                         \
            }                                                                                               \
            STORE (a, fn (LOAD (a), LOAD (b)));                                                             \
            for (int k = 0; i + k < n; ++k)                                                                 \
                z[i + k] = a[k];                                                                            \
        }                                                                                                   \
    }
