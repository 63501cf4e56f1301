#pragma once

// The 8-band parametric EQ: one biquad per band in transposed direct form II.

struct EqBandState
{
    // Normalised coefficients (a0 = 1).
    float b0 = 1.0f, b1 = 0.0f, b2 = 0.0f, a1 = 0.0f, a2 = 0.0f;
    // Filter state, one word pair per channel.
    float z1[2] {};
    float z2[2] {};
    // The values the coefficients were last designed from.
    bool on = false;
    int type = 0;
    float freq = 1000.0f;
    float gain = 0.0f;
    float q = 1.0f;
};

enum EqBandType
{
    eqBell = 0,
    eqLowPass,
    eqHighPass,
    eqLowShelf,
    eqHighShelf,
    eqNotch,
    eqBandPass
};

// One band's parameter values as read for a block.
struct EqBandSettings
{
    bool on = false;
    int type = 0;
    float freq = 1000.0f;
    float gain = 0.0f;
    float q = 1.0f;
};

// Designs the band's coefficients from its type, freq, gain and q; touches nothing else.
void updateEqBandCoefs (EqBandState& band, double sampleRate);

// Zeroes the filter state of every band, keeping coefficients and remembered values.
void clearEqBandStates (EqBandState* bands, int numBands);

// Takes a block's settings: a band switched on or off restarts from silence, a new type or a value
// more than 0.001 away from the designed one redesigns it without clearing. In band mode no band
// may boost.
// Returns true when at least one band is on.
bool applyEqBandSettings (EqBandState* bands, const EqBandSettings* settings, int numBands,
                          bool bandMode, double sampleRate);

// Runs every band that is on, in band order, in place over up to two channels.
void runEqBands (EqBandState* bands, int numBands, float* const* channels, int numChannels, int numSamples);
