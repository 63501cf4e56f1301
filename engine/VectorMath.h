#pragma once

// Elementary functions over runs of samples, through glibc's vector maths library (libmvec), each
// within 4 ulp of the C library's scalar function. The widest instruction set the processor has is
// chosen once, at load time, so a plain x86-64 build still runs everywhere and uses AVX2 where it
// can.
//
// Every call treats each sample on its own: a sample's result never depends on its neighbours or
// on where a run starts or ends (the last partial vector is padded), so splitting a block at any
// point gives the same bits. No call allocates, locks or makes a system call. y may equal x.

namespace vmath
{
void tanh (const float* x, float* y, int n) noexcept;
void sin (const float* x, float* y, int n) noexcept;
void cos (const float* x, float* y, int n) noexcept;
void exp (const float* x, float* y, int n) noexcept;
void atan (const float* x, float* y, int n) noexcept;

// z[i] = f (x[i], y[i]).
void pow (const float* x, const float* y, float* z, int n) noexcept;
void hypot (const float* x, const float* y, float* z, int n) noexcept;

// One sample through the same vector code as the runs, for the per-sample paths (display,
// operating points) that must agree with the block path to the bit.
inline float tanh (float x) noexcept { float y; tanh (&x, &y, 1); return y; }
inline float sin (float x) noexcept { float y; sin (&x, &y, 1); return y; }
inline float cos (float x) noexcept { float y; cos (&x, &y, 1); return y; }
inline float exp (float x) noexcept { float y; exp (&x, &y, 1); return y; }
inline float atan (float x) noexcept { float y; atan (&x, &y, 1); return y; }
inline float pow (float x, float y) noexcept { float z; pow (&x, &y, &z, 1); return z; }
inline float hypot (float x, float y) noexcept { float z; hypot (&x, &y, &z, 1); return z; }

// The instruction set in use: "avx2" or "sse".
const char* instructionSet() noexcept;
} // namespace vmath
