// Eight lanes. This file alone is compiled for AVX2 and FMA; it runs only once the processor
// has been seen to have both.
#include "engine/VectorMathKernels.h"

#include <immintrin.h>

#define VEC __m256
#define LANES 8
#define LOAD _mm256_loadu_ps
#define STORE _mm256_storeu_ps
#define SPLAT _mm256_set1_ps
#define ABS(v) _mm256_andnot_ps (_mm256_set1_ps (-0.0f), v)
#define LESS(a, b) _mm256_cmp_ps (a, b, _CMP_LT_OQ)
#define SELECT(mask, a, b) _mm256_blendv_ps (b, a, mask)
#define MASK_BITS _mm256_movemask_ps

namespace vmath::detail::avx2
{
GRIVELLE_VMATH_UNARY (tanh, Sleef_tanhf8_u10avx2)
GRIVELLE_VMATH_TRIG (sin, Sleef_sinf8_u10avx2)
GRIVELLE_VMATH_TRIG (cos, Sleef_cosf8_u10avx2)
GRIVELLE_VMATH_UNARY (exp, Sleef_expf8_u10avx2)
GRIVELLE_VMATH_UNARY (atan, Sleef_atanf8_u10avx2)
GRIVELLE_VMATH_BINARY (pow, Sleef_powf8_u10avx2)
GRIVELLE_VMATH_BINARY (hypot, Sleef_hypotf8_u05avx2)
} // namespace vmath::detail::avx2
