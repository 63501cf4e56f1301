#pragma once

// The EQ overlay's drawing math: display biquads per band, their magnitude responses, the bell of
// the automatic EQ and the two axes. Pure functions, no JUCE, so a test can call them directly.
// These biquads only draw; the processor runs its own filters.
namespace eqdisplay
{
// Band types, in the order of the "_type" parameters' items.
enum BandType
{
    bell = 0,
    lowPass,
    highPass,
    lowShelf,
    highShelf,
    notch,
    bandPass
};

// A biquad normalised by a0 (a0 is 1).
struct Coefs
{
    float b0 = 1.0f, b1 = 0.0f, b2 = 0.0f, a1 = 0.0f, a2 = 0.0f;
};

// Before the audio device runs the processor reports 0 Hz; the display then assumes 44.1 kHz.
float filterSampleRate (double processorRate) noexcept;    // single precision
double responseSampleRate (double processorRate) noexcept; // single precision, widened again

// Audio EQ Cookbook coefficients; any type outside 0..5 gives the band-pass.
Coefs makeCoefs (int type, float freq, float gainDb, float q, float fs) noexcept;

// The unit-circle point e^(-j w) shared by every band at one frequency.
struct Phasor
{
    double cos1, sin1, cos2, sin2;
};
Phasor phasorAt (double freq, double fsD) noexcept;

// Magnitude response of one band in dB, floored at -300 dB.
float responseDb (const Coefs& c, const Phasor& z) noexcept;

// Magnitude in dB of the automatic EQ's state-variable bell (gain G linear) under bilinear warping.
struct AutoBell
{
    AutoBell (float freq, float q, float gainDb, double fsD) noexcept;
    double magnitudeDb (double f) const noexcept;

    double fsD, q, g, k0;

private:
    double warp (double f) const noexcept;
};

// Axes over a w x h area: 20 Hz .. 20 kHz logarithmic across, +24 dB at the top to -24 dB at the bottom.
float xForFreq (float freq, float w) noexcept;
float freqForT (float t) noexcept;          // t in 0..1 across the width
float freqForX (float x, float w) noexcept; // clamped to 20 Hz .. 20 kHz, 20 Hz for x below 0
float yForDb (float dB, float h) noexcept;
} // namespace eqdisplay
