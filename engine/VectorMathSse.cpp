// Four lanes, for processors without AVX2. glibc picks the SSE2 or SSE4.1 form of each of these
// at load time.
#include "engine/VectorMathKernels.h"

#include <immintrin.h>

// glibc's vector maths library (libmvec), in its 128-bit forms under their vector-ABI names.
extern "C"
{
__m128 _ZGVbN4v_tanhf (__m128) noexcept;
__m128 _ZGVbN4v_sinf (__m128) noexcept;
__m128 _ZGVbN4v_cosf (__m128) noexcept;
__m128 _ZGVbN4v_expf (__m128) noexcept;
__m128 _ZGVbN4v_atanf (__m128) noexcept;
__m128 _ZGVbN4vv_powf (__m128, __m128) noexcept;
__m128 _ZGVbN4vv_hypotf (__m128, __m128) noexcept;
}

#define VEC __m128
#define LANES 4
#define LOAD _mm_loadu_ps
#define STORE _mm_storeu_ps

namespace vmath::detail::sse
{
GRIVELLE_VMATH_UNARY (tanh, _ZGVbN4v_tanhf)
GRIVELLE_VMATH_UNARY (sin, _ZGVbN4v_sinf)
GRIVELLE_VMATH_UNARY (cos, _ZGVbN4v_cosf)
GRIVELLE_VMATH_UNARY (exp, _ZGVbN4v_expf)
GRIVELLE_VMATH_UNARY (atan, _ZGVbN4v_atanf)
GRIVELLE_VMATH_BINARY (pow, _ZGVbN4vv_powf)
GRIVELLE_VMATH_BINARY (hypot, _ZGVbN4vv_hypotf)
} // namespace vmath::detail::sse
