/*
 * Runs a vector maths function over arrays of floats: whole vectors are loaded, passed to the
 * function and stored, then a shorter remainder goes through the same function by way of a padded
 * stack buffer. The two macros at the end generate these loops, and a source file that expands
 * them inside namespace sse or avx2 supplies the bodies for the functions declared here. The
 * signatures use plain pointers and no vector types, so code built for either instruction set can
 * include the declarations. The loops hold no state between calls, and an n of zero or less reads
 * and writes nothing.
 */
#pragma once

// The run loops behind vmath, written once and compiled once per instruction set. Only what
// can't be inlined into other code lives here: no standard library header is included, so a
// translation unit built for a wider instruction set emits no shared inline function that the
// linker could hand to code running on a narrower processor.

namespace vmath::detail
{
using Unary = void (*) (const float*, float*, int) noexcept;
using Binary = void (*) (const float*, const float*, float*, int) noexcept;

// One instruction set's functions gathered as pointers, so that a single choice of table switches
// them together and a caller never mixes results from two sets.
struct Kernels
{
    // These five share one type, so a positional initialiser that swaps two of them still
    // compiles; keep any such list in this order.
    Unary tanh, sin, cos, exp, atan;
    Binary pow, hypot;
};

// The parameter lists must match those the loop macros generate. A definition with different
// parameters would be a separate overload, leaving the function declared here without a body at
// link time.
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

// Declaring both sets emits no code, so neither brings the other's instructions into a translation
// unit.
GRIVELLE_VMATH_DECLARE (sse)
GRIVELLE_VMATH_DECLARE (avx2)
#undef GRIVELLE_VMATH_DECLARE
} // namespace vmath::detail

// VEC (vector type), LANES, LOAD, STORE and the library's function names are defined by the
// including file. The tail is padded with ones, an argument every function here takes without a fault.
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

// With n = 11 and eight lanes, one full vector covers 0 to 7, then i = 8: a and b take elements 8
// to 10 in lanes 0 to 2 and ones in lanes 3 to 7, and only three results are copied out, so
// nothing past the end is read or written. Both operands are loaded before the store, so z may be
// exactly x or y, and a can be reused for the result. A shifted overlap is different: with z = x +
// 1, the first store would overwrite x[8] before the next step reads it.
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
