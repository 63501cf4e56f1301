#pragma once

// The Audio EQ Cookbook's biquads, shared by the 8-band EQ and its display. The coefficients are
// not yet divided by a0, so each caller keeps its own normalisation.
struct CookbookBiquad
{
    float b0, b1, b2, a0, a1, a2;
};

// type follows the "eqN_type" items (Bell, LowPass, HighPass, LowShelf, HighShelf, Notch,
// BandPass); anything else is a band-pass. A = 10^(gain/40), c = cos(w0), alpha = sin(w0) / 2Q.
CookbookBiquad cookbookBiquad (int type, float A, float c, float alpha) noexcept;
