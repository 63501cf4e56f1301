/*
 * Computes the curves and axis positions that the EQ display draws. A band's settings become
 * normalised coefficients, a phasor is built once per frequency, and the two combine into a level
 * in dB. The automatic bell takes a separate analytic route through warped frequencies. Inputs are
 * clamped before the divisions and tangents that depend on them.
 */
#include "ui/views/EqDisplayMath.h"
#include "engine/CookbookBiquad.h"

#include <algorithm>
#include <cmath>

namespace eqdisplay
{
namespace
{
constexpr double kPi = 3.14159265358979323846;
constexpr float kPiF = 3.14159265358979323846f;
} // namespace

float filterSampleRate (double processorRate) noexcept
{
    return processorRate > 0.0 ? (float) processorRate : 44100.0f;
}

double responseSampleRate (double processorRate) noexcept
{
    // Rounds through float as filterSampleRate does, so the phasor and the coefficients agree on
    // the rate.
    return processorRate > 0.0 ? (double) (float) processorRate : 44100.0;
}

Coefs makeCoefs (int type, float freq, float gainDb, float q, float fs) noexcept
{
    // Staying below half the sample rate keeps the sine, and so alpha, positive. At 44.1 kHz the
    // ceiling is 21609 Hz.
    const float f0 = freq < 10.0f ? 10.0f : std::min (freq, 0.49f * fs);
    // Dividing by 40 gives the square root of the linear gain: 12 dB yields about 1.995, whose
    // square is 3.98, or 12 dB again.
    const float A = std::pow (10.0f, gainDb / 40.0f);
    const float w0 = 2.0f * kPiF * f0 / fs;
    const float c = std::cos (w0), s = std::sin (w0);
    const float qe = q < 0.05f ? 0.05f : std::min (q, 20.0f);
    const float alpha = s / (2.0f * qe);

    const auto [b0, b1, b2, a0, a1, a2] = cookbookBiquad (type, A, c, alpha);
    return { b0 / a0, b1 / a0, b2 / a0, a1 / a0, a2 / a0 };
}

Phasor phasorAt (double freq, double fsD) noexcept
{
    const double w = 2.0 * kPi * freq / fsD;
    return { std::cos (w), std::sin (w), std::cos (2.0 * w), std::sin (2.0 * w) };
}

float responseDb (const Coefs& c, const Phasor& z) noexcept
{
    const double nr = (double) c.b0 + (double) c.b1 * z.cos1 + (double) c.b2 * z.cos2;
    const double ni = -((double) c.b1 * z.sin1 + (double) c.b2 * z.sin2);
    const double dr = 1.0 + (double) c.a1 * z.cos1 + (double) c.a2 * z.cos2;
    const double di = -((double) c.a1 * z.sin1 + (double) c.a2 * z.sin2);
    const double ratio = (nr * nr + ni * ni) / std::max (dr * dr + di * di, 1e-30);
    return (float) (10.0 * std::log10 (std::max (ratio, 1e-30)));
}

// The initialiser for k0 calls warp, which reads fsD, so fsD must stay declared ahead of k0. Gains
// of -100 dB or less become exactly zero.
AutoBell::AutoBell (float freq, float qIn, float gainDb, double fs) noexcept
    : fsD (fs),
      q (std::max ((double) qIn, 0.1)),
      g (gainDb > -100.0f ? std::pow (10.0, (double) gainDb / 20.0) : 0.0),
      k0 (warp (freq))
{
}

double AutoBell::warp (double f) const noexcept
{
    // The upper clamp keeps the tangent's argument below pi/2. At 44.1 kHz everything above 19845
    // Hz is treated as 19845 Hz.
    const double clamped = f < 1.0 ? 1.0 : std::min (f, 0.45 * fsD);
    return std::tan (kPi * clamped / fsD);
}

double AutoBell::magnitudeDb (double f) const noexcept
{
    const double r = warp (f) / k0;
    // At the centre r is 1 and d is 0, leaving a ratio of g squared; far away d dominates and the
    // level tends to 0 dB.
    const double d = (1.0 - r * r) * (1.0 - r * r);
    const double m = r / q;
    const double ratio = (m * m * g * g + d) / std::max (m * m + d, 1e-20);
    return 10.0 * std::log10 (ratio); // -inf when the bell's gain is 0: drawn on the bottom edge
}

float xForFreq (float freq, float w) noexcept
{
    // The range spans a factor of 1000, so 200 Hz lies a third of the way across: x is 300 when w
    // is 900.
    const float x = w * std::log (freq / 20.0f) / std::log (1000.0f);
    return std::clamp (x, 0.0f, std::max (w, 0.0f));
}

float freqForT (float t) noexcept { return 20.0f * std::pow (1000.0f, t); }

float freqForX (float x, float w) noexcept
{
    const float u = x / std::max (w, 1.0f);
    return u < 0.0f ? 20.0f : freqForT (std::min (u, 1.0f));
}

float yForDb (float dB, float h) noexcept
{
    // With h at 480, +12 dB gives 120. The clamp also turns an input of minus infinity into the
    // bottom edge.
    const float y = h * (24.0f - dB) / 48.0f;
    return std::clamp (y, 0.0f, std::max (h, 0.0f));
}
} // namespace eqdisplay
