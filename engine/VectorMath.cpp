#include "engine/VectorMath.h"

#include "engine/VectorMathKernels.h"

namespace
{
using namespace vmath::detail;

constexpr Kernels kSse { sse::tanh, sse::sin, sse::cos, sse::exp, sse::atan, sse::pow, sse::hypot };
constexpr Kernels kAvx2 { avx2::tanh, avx2::sin, avx2::cos, avx2::exp, avx2::atan, avx2::pow, avx2::hypot };

bool hasAvx2() noexcept
{
#if defined(__x86_64__) || defined(__i386__)
    __builtin_cpu_init();
    return __builtin_cpu_supports ("avx2") && __builtin_cpu_supports ("fma");
#else
    return false;
#endif
}

// Constant-initialised, so a call from another static initialiser already finds working code;
// raised to AVX2 before main, while only one thread runs, and read-only afterwards.
Kernels kernels = kSse;
const bool usingAvx2 = [] {
    if (! hasAvx2())
        return false;
    kernels = kAvx2;
    return true;
}();
} // namespace

namespace vmath
{
void tanh (const float* x, float* y, int n) noexcept { kernels.tanh (x, y, n); }
void sin (const float* x, float* y, int n) noexcept { kernels.sin (x, y, n); }
void cos (const float* x, float* y, int n) noexcept { kernels.cos (x, y, n); }
void exp (const float* x, float* y, int n) noexcept { kernels.exp (x, y, n); }
void atan (const float* x, float* y, int n) noexcept { kernels.atan (x, y, n); }
void pow (const float* x, const float* y, float* z, int n) noexcept { kernels.pow (x, y, z, n); }
void hypot (const float* x, const float* y, float* z, int n) noexcept { kernels.hypot (x, y, z, n); }

const char* instructionSet() noexcept { return usingAvx2 ? "avx2" : "sse"; }
} // namespace vmath
