// Eight lanes. This file alone is compiled for AVX2 and FMA; it runs only once the processor
// has been seen to have both.
#include "engine/VectorMathKernels.h"

#include <immintrin.h>

// glibc's vector maths library (libmvec), in its AVX2 forms under their vector-ABI names.
extern "C"
{
__m256 _ZGVdN8v_tanhf (__m256) noexcept;
__m256 _ZGVdN8v_sinf (__m256) noexcept;
__m256 _ZGVdN8v_cosf (__m256) noexcept;
__m256 _ZGVdN8v_expf (__m256) noexcept;
__m256 _ZGVdN8v_atanf (__m256) noexcept;
__m256 _ZGVdN8vv_powf (__m256, __m256) noexcept;
__m256 _ZGVdN8vv_hypotf (__m256, __m256) noexcept;
}

#define VEC __m256
#define LANES 8
#define LOAD _mm256_loadu_ps
#define STORE _mm256_storeu_ps

namespace vmath::detail::avx2
{
GRIVELLE_VMATH_UNARY (tanh, _ZGVdN8v_tanhf)
GRIVELLE_VMATH_UNARY (sin, _ZGVdN8v_sinf)
GRIVELLE_VMATH_UNARY (cos, _ZGVdN8v_cosf)
GRIVELLE_VMATH_UNARY (exp, _ZGVdN8v_expf)
GRIVELLE_VMATH_UNARY (atan, _ZGVdN8v_atanf)
GRIVELLE_VMATH_BINARY (pow, _ZGVdN8vv_powf)
GRIVELLE_VMATH_BINARY (hypot, _ZGVdN8vv_hypotf)
} // namespace vmath::detail::avx2
