#include "engine/EqBand.h"
#include "engine/CookbookBiquad.h"

#include <algorithm>
#include <cmath>

void updateEqBandCoefs (EqBandState& band, double sampleRate)
{
    const float rate = (float) sampleRate;
    const float fMax = (float) (0.49 * sampleRate);
    const float w0 = band.freq < 10.0f ? (float) (62.831856 / sampleRate)
                                       : std::min (fMax, band.freq) * 6.2831855f / rate;
    const float A = std::pow (10.0f, band.gain / 40.0f);
    const float q = band.q < 0.05f ? 0.05f : std::min (band.q, 20.0f);
    const float alpha = std::sin (w0) / (2.0f * q);
    const float c = std::cos (w0);
    const auto [b0, b1, b2, a0, a1, a2] = cookbookBiquad (band.type, A, c, alpha);

    const float inv = 1.0f / a0;
    band.b0 = b0 * inv;
    band.b1 = b1 * inv;
    band.b2 = b2 * inv;
    band.a1 = a1 * inv;
    band.a2 = a2 * inv;
}

void clearEqBandStates (EqBandState* bands, int numBands)
{
    for (int i = 0; i < numBands; ++i)
    {
        auto& band = bands[i];
        band.z1[0] = band.z1[1] = 0.0f;
        band.z2[0] = band.z2[1] = 0.0f;
    }
}

bool applyEqBandSettings (EqBandState* bands, const EqBandSettings* settings, int numBands,
                          bool bandMode, double sampleRate)
{
    bool anyOn = false;

    for (int i = 0; i < numBands; ++i)
    {
        auto& band = bands[i];
        const auto& s = settings[i];
        const float gain = bandMode ? std::min (s.gain, 0.0f) : s.gain;

        bool redesign = false;
        if (s.on != band.on)
        {
            // Restart from silence rather than from whatever the band held when it was last on.
            band.z1[0] = band.z1[1] = 0.0f;
            band.z2[0] = band.z2[1] = 0.0f;
            redesign = true;
        }
        else
        {
            redesign = s.type != band.type || std::abs (s.freq - band.freq) > 0.001f
                       || std::abs (gain - band.gain) > 0.001f || std::abs (s.q - band.q) > 0.001f;
        }

        band.on = s.on;

        // The remembered values stay those the coefficients were designed from, so a slow ramp
        // of sub-threshold steps still redesigns once it has moved far enough.
        if (redesign)
        {
            band.type = s.type;
            band.freq = s.freq;
            band.gain = gain;
            band.q = s.q;
            updateEqBandCoefs (band, sampleRate);
        }

        anyOn = anyOn || band.on;
    }

    return anyOn;
}

void runEqBands (EqBandState* bands, int numBands, float* const* channels, int numChannels, int numSamples)
{
    numChannels = std::min (numChannels, 2);
    if (numChannels <= 0 || numSamples <= 0)
        return;

    // A cascade run band by band over the block gives the same samples as running each sample
    // through every band, with the band's state kept in registers. Both channels go through a
    // band together: two independent recursions overlap in the pipeline.
    float* left = channels[0];
    float* right = numChannels == 2 ? channels[1] : nullptr;

    for (int i = 0; i < numBands; ++i)
    {
        auto& band = bands[i];
        if (! band.on)
            continue;

        const float b0 = band.b0, b1 = band.b1, b2 = band.b2, a1 = band.a1, a2 = band.a2;
        float z1l = band.z1[0], z2l = band.z2[0];

        if (right != nullptr)
        {
            float z1r = band.z1[1], z2r = band.z2[1];
            for (int n = 0; n < numSamples; ++n)
            {
                const float xl = left[n], xr = right[n];
                const float yl = b0 * xl + z1l;
                const float yr = b0 * xr + z1r;
                z1l = b1 * xl + z2l - a1 * yl;
                z1r = b1 * xr + z2r - a1 * yr;
                z2l = b2 * xl - a2 * yl;
                z2r = b2 * xr - a2 * yr;
                left[n] = yl;
                right[n] = yr;
            }
            band.z1[1] = z1r;
            band.z2[1] = z2r;
        }
        else
        {
            for (int n = 0; n < numSamples; ++n)
            {
                const float x = left[n];
                const float y = b0 * x + z1l;
                z1l = b1 * x + z2l - a1 * y;
                z2l = b2 * x - a2 * y;
                left[n] = y;
            }
        }

        band.z1[0] = z1l;
        band.z2[0] = z2l;
    }
}
