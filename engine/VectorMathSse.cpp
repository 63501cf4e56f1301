// Four lanes, for processors without AVX2. SLEEF's own dispatchers pick SSE2, SSE4.1 or AVX2-128
// among these at first call.
#include "engine/VectorMathKernels.h"

#include <immintrin.h>

#define VEC __m128
#define LANES 4
#define LOAD _mm_loadu_ps
#define STORE _mm_storeu_ps
#define SPLAT _mm_set1_ps
#define ABS(v) _mm_andnot_ps (_mm_set1_ps (-0.0f), v)
#define LESS _mm_cmplt_ps
// SSE2 has no blend instruction.
#define SELECT(mask, a, b) _mm_or_ps (_mm_and_ps (mask, a), _mm_andnot_ps (mask, b))
#define MASK_BITS _mm_movemask_ps

namespace vmath::detail::sse
{
GRIVELLE_VMATH_UNARY (tanh, Sleef_tanhf4_u10)
GRIVELLE_VMATH_TRIG (sin, Sleef_sinf4_u10)
GRIVELLE_VMATH_TRIG (cos, Sleef_cosf4_u10)
GRIVELLE_VMATH_UNARY (exp, Sleef_expf4_u10)
GRIVELLE_VMATH_UNARY (atan, Sleef_atanf4_u10)
GRIVELLE_VMATH_BINARY (pow, Sleef_powf4_u10)
GRIVELLE_VMATH_BINARY (hypot, Sleef_hypotf4_u05)
} // namespace vmath::detail::sse
