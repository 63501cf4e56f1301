// Four lanes, for processors without AVX2. SLEEF's own dispatchers pick SSE2, SSE4.1 or AVX2-128
// among these at first call.
#include "engine/VectorMathKernels.h"

#include <immintrin.h>

#define LANES 4
#define LOAD _mm_loadu_ps
#define STORE _mm_storeu_ps

namespace vmath::detail::sse
{
GRIVELLE_VMATH_UNARY (tanh, Sleef_tanhf4_u10)
GRIVELLE_VMATH_UNARY (sin, Sleef_sinf4_u10)
GRIVELLE_VMATH_UNARY (cos, Sleef_cosf4_u10)
GRIVELLE_VMATH_UNARY (exp, Sleef_expf4_u10)
GRIVELLE_VMATH_UNARY (atan, Sleef_atanf4_u10)
GRIVELLE_VMATH_BINARY (pow, Sleef_powf4_u10)
GRIVELLE_VMATH_BINARY (hypot, Sleef_hypotf4_u05)
} // namespace vmath::detail::sse
