// Eight lanes. This file alone is compiled for AVX2 and FMA; it runs only once the processor
// has been seen to have both.
#include "engine/VectorMathKernels.h"

#include <immintrin.h>

#define LANES 8
#define LOAD _mm256_loadu_ps
#define STORE _mm256_storeu_ps

namespace vmath::detail::avx2
{
GRIVELLE_VMATH_UNARY (tanh, Sleef_tanhf8_u10avx2)
GRIVELLE_VMATH_UNARY (sin, Sleef_sinf8_u10avx2)
GRIVELLE_VMATH_UNARY (cos, Sleef_cosf8_u10avx2)
GRIVELLE_VMATH_UNARY (exp, Sleef_expf8_u10avx2)
GRIVELLE_VMATH_UNARY (atan, Sleef_atanf8_u10avx2)
GRIVELLE_VMATH_BINARY (pow, Sleef_powf8_u10avx2)
GRIVELLE_VMATH_BINARY (hypot, Sleef_hypotf8_u05avx2)
} // namespace vmath::detail::avx2
