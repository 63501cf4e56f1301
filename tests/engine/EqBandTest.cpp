/*
 * Checks the equalizer's biquad bands in three steps: designing coefficients, applying settings to
 * running bands, and filtering audio. Designs are judged by evaluating the transfer function in
 * double precision, or by comparing coefficients exactly with those of a second design. A band
 * carries its settings, its coefficients and two state values per channel; applyEqBandSettings
 * decides when the coefficients are redesigned and the state cleared, and runEqBands then filters
 * the channel arrays in place. The last test sweeps types and extreme settings over long noise to
 * show that the output stays bounded.
 */
#include "engine/PluginProcessor.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <random>
#include <vector>

namespace
{
using Band = RURoruduzAudioProcessor::EqBandState;
constexpr double kRate = 48000.0;

// Returns a band with cleared state that is still switched off; a test that wants to run audio
// through it has to set on first.
Band designed (int type, float freq, float gain, float q, double rate = kRate)
{
    Band b;
    b.type = type;
    b.freq = freq;
    b.gain = gain;
    b.q = q;
    RURoruduzAudioProcessor::updateEqBandCoefs (b, rate);
    return b;
}

// |H| of the band's biquad at frequency f, evaluated in double.
double magnitude (const Band& b, double f, double rate = kRate)
{
    // z1 is one sample of delay at frequency f, a point on the unit circle; its square is two
    // samples. The leading 1 in the denominator below stands for a0, which the coefficients are
    // already divided by.
    const auto z1 = std::polar (1.0, -2.0 * juce::MathConstants<double>::pi * f / rate);
    const auto z2 = z1 * z1;
    return std::abs (((double) b.b0 + (double) b.b1 * z1 + (double) b.b2 * z2) / (1.0 + (double) b.a1 * z1 + (double) b.a2 * z2));
}

void expectSameCoefs (const Band& a, const Band& b, const char* what)
{
    // Exact comparison on purpose: two designs with the same effective inputs must agree to the
    // last bit.
    EXPECT_EQ (a.b0, b.b0) << what;
    EXPECT_EQ (a.b1, b.b1) << what;
    EXPECT_EQ (a.b2, b.b2) << what;
    EXPECT_EQ (a.a1, b.a1) << what;
    EXPECT_EQ (a.a2, b.a2) << what;
}

// A magnitude of 0 gives minus infinity, which is why the notch is checked on the linear value
// instead.
double dB (double linear) { return 20.0 * std::log10 (linear); }

std::vector<float> sine (double freq, int n, float amp = 0.5f)
{
    std::vector<float> v ((size_t) n);
    for (int i = 0; i < n; ++i)
        v[(size_t) i] = amp * (float) std::sin (2.0 * juce::MathConstants<double>::pi * freq * i / kRate);
    return v;
}

} // namespace

TEST (EqBand, StateAfterConstruction)
{
    const Band b;
    // With b0 at 1 and the other coefficients at 0, a new band passes its input unchanged.
    EXPECT_EQ (b.b0, 1.0f);
    for (float v : { b.b1, b.b2, b.a1, b.a2, b.z1[0], b.z1[1], b.z2[0], b.z2[1] })
        EXPECT_EQ (v, 0.0f);
    EXPECT_FALSE (b.on);
    EXPECT_EQ (b.type, 0);
    EXPECT_EQ (b.freq, 1000.0f);
    EXPECT_EQ (b.gain, 0.0f);
    EXPECT_EQ (b.q, 1.0f);
}

TEST (EqBand, ResponseOfEachType)
{
    // Cookbook responses at the design frequency and at the ends of the band.
    const double f0 = 1000.0, nyq = kRate / 2.0 - 1.0;
    struct Case
    {
        int type;
        float gain, q;
        double freq, expectedDb, toleranceDb;
    };
    // At the design frequency a low-pass or high-pass has a gain equal to q: 0.7071 is -3.01 dB
    // and 4 is about +12.04 dB. A shelf reaches half its gain in dB there, 4.5 of 9. One decade
    // above, the low-pass falls by 42.74 dB and not the analogue 40, because the bilinear
    // transform squeezes the response towards half the sample rate.
    const Case cases[] {
        { eqBell, 6.0f, 1.0f, f0, 6.0, 0.01 },
        { eqBell, -12.0f, 2.0f, f0, -12.0, 0.01 },
        { eqBell, 6.0f, 1.0f, 20.0, 0.0, 0.05 },
        { eqLowPass, 0.0f, 0.7071f, f0, -3.01, 0.02 },
        { eqLowPass, 0.0f, 4.0f, f0, dB (4.0), 0.02 },
        { eqLowPass, 0.0f, 0.7071f, 10000.0, -42.74, 0.05 },
        { eqLowPass, 0.0f, 0.7071f, 20.0, 0.0, 0.01 },
        { eqHighPass, 0.0f, 0.7071f, f0, -3.01, 0.02 },
        { eqHighPass, 0.0f, 0.7071f, 50.0, -52.07, 0.05 },
        { eqHighPass, 0.0f, 0.7071f, nyq, 0.0, 0.01 },
        { eqLowShelf, 9.0f, 0.7071f, 5.0, 9.0, 0.05 },
        { eqLowShelf, 9.0f, 0.7071f, nyq, 0.0, 0.05 },
        { eqLowShelf, 9.0f, 0.7071f, f0, 4.5, 0.05 },
        { eqHighShelf, -9.0f, 0.7071f, nyq, -9.0, 0.05 },
        { eqHighShelf, -9.0f, 0.7071f, 5.0, 0.0, 0.05 },
        { eqHighShelf, -9.0f, 0.7071f, f0, -4.5, 0.05 },
        { eqBandPass, 0.0f, 2.0f, f0, 0.0, 0.01 },
        { eqBandPass, 0.0f, 2.0f, 100.0, -25.96, 0.05 },
    };
    for (const auto& c : cases)
    {
        // Each band is designed at f0; c.freq is only the point where its response is measured.
        const auto b = designed (c.type, (float) f0, c.gain, c.q);
        EXPECT_NEAR (dB (magnitude (b, c.freq)), c.expectedDb, c.toleranceDb)
            << "type " << c.type << " gain " << c.gain << " q " << c.q << " at " << c.freq << " Hz";
    }

    // The notch removes its centre.
    EXPECT_LT (magnitude (designed (eqNotch, 1000.0f, 0.0f, 1.0f), f0), 1.0e-3);
    // Far from the centre the notch must pass the signal, or a band that mutes everything would
    // satisfy the check above.
    EXPECT_NEAR (magnitude (designed (eqNotch, 1000.0f, 0.0f, 1.0f), 20.0), 1.0, 1.0e-3);
}

TEST (EqBand, DesignLimits)
{
    struct Case
    {
        const char* what;
        Band given, asDesigned;
    };
    // Each row pairs a setting outside the range with the one it is limited to. The upper
    // frequency limit is 0.49 * 48000 = 23520 Hz. Type numbers outside the known ones end in the
    // band-pass design.
    const Case cases[] {
        { "5 Hz is designed at 10 Hz", designed (eqBell, 5.0f, 6.0f, 1.0f), designed (eqBell, 10.0f, 6.0f, 1.0f) },
        { "above 0.49 fs is designed at 0.49 fs", designed (eqBell, 30000.0f, 6.0f, 1.0f), designed (eqBell, 23520.0f, 6.0f, 1.0f) },
        { "q 0.01 is designed as 0.05", designed (eqBell, 1000.0f, 6.0f, 0.01f), designed (eqBell, 1000.0f, 6.0f, 0.05f) },
        { "q 30 is designed as 20", designed (eqLowPass, 1000.0f, 0.0f, 30.0f), designed (eqLowPass, 1000.0f, 0.0f, 20.0f) },
        { "type 7 is a band-pass", designed (7, 1000.0f, 6.0f, 2.0f), designed (eqBandPass, 1000.0f, 6.0f, 2.0f) },
        { "type -1 is a band-pass", designed (-1, 1000.0f, 6.0f, 2.0f), designed (eqBandPass, 1000.0f, 6.0f, 2.0f) },
    };
    for (const auto& c : cases)
        expectSameCoefs (c.given, c.asDesigned, c.what);

    // The limits are real: 10 Hz and 23520 Hz differ from their neighbours.
    EXPECT_NE (designed (eqBell, 10.0f, 6.0f, 1.0f).a1, designed (eqBell, 11.0f, 6.0f, 1.0f).a1);
    EXPECT_NE (designed (eqBell, 23520.0f, 6.0f, 1.0f).a1, designed (eqBell, 23000.0f, 6.0f, 1.0f).a1);
    // A band set to 5 Hz really has its 6 dB peak at 10 Hz.
    EXPECT_NEAR (dB (magnitude (designed (eqBell, 5.0f, 6.0f, 1.0f), 10.0)), 6.0, 0.05);

    // Only the coefficients change.
    Band b;
    // Marker values in the filter state: a redesign during playback must not wipe them, as that
    // would break the running signal.
    b.z1[0] = 0.25f;
    b.z2[1] = -0.5f;
    b.on = true;
    b.type = eqLowShelf;
    b.freq = 200.0f;
    b.gain = 3.0f;
    b.q = 2.0f;
    RURoruduzAudioProcessor::updateEqBandCoefs (b, kRate);
    EXPECT_EQ (b.z1[0], 0.25f);
    EXPECT_EQ (b.z2[1], -0.5f);
    EXPECT_TRUE (b.on);
    EXPECT_EQ (b.type, (int) eqLowShelf);
    EXPECT_EQ (b.freq, 200.0f);
    EXPECT_EQ (b.gain, 3.0f);
    EXPECT_EQ (b.q, 2.0f);
}

TEST (EqBand, SettingsRedesignAndClearOnlyWhenNeeded)
{
    Band bands[2];
    EqBandSettings s[2];
    s[0] = { true, eqBell, 1000.0f, 6.0f, 1.0f };

    // The result tells whether a band is on after the call. Here band 0 goes from off to on, which
    // also brings its first design.
    EXPECT_TRUE (applyEqBandSettings (bands, s, 2, false, kRate));
    expectSameCoefs (bands[0], designed (eqBell, 1000.0f, 6.0f, 1.0f), "switched on");
    EXPECT_FALSE (bands[1].on);

    // A type change redesigns without clearing the state.
    bands[0].z1[0] = 0.125f;
    // The state was marked with 0.125 just before, so a clear would be seen.
    s[0].type = eqHighShelf;
    applyEqBandSettings (bands, s, 2, false, kRate);
    expectSameCoefs (bands[0], designed (eqHighShelf, 1000.0f, 6.0f, 1.0f), "type change");
    EXPECT_EQ (bands[0].z1[0], 0.125f);

    // Steps of 0.0006 redesign once they add up to more than 0.001 from the designed value.
    const auto before = bands[0];
    s[0].gain = 6.0006f;
    applyEqBandSettings (bands, s, 2, false, kRate);
    expectSameCoefs (bands[0], before, "below the threshold");
    // The band keeps the gain it was last designed with, not the one last asked for. The next
    // request of 6.0012 is therefore measured from 6.0 and is 0.0012 away. Measured from 6.0006,
    // each small step would stay under the limit and a slow move would never be heard.
    EXPECT_EQ (bands[0].gain, 6.0f);
    s[0].gain = 6.0012f;
    applyEqBandSettings (bands, s, 2, false, kRate);
    expectSameCoefs (bands[0], designed (eqHighShelf, 1000.0f, 6.0012f, 1.0f), "threshold passed");

    // Off and on again restarts from silence.
    s[0].on = false;
    // With both bands off the result turns false, and switching off has cleared the state.
    EXPECT_FALSE (applyEqBandSettings (bands, s, 2, false, kRate));
    EXPECT_EQ (bands[0].z1[0], 0.0f);
    // Puts a leftover into the state while the band is off, to show that switching on clears it as
    // well.
    bands[0].z2[1] = 0.5f;
    s[0].on = true;
    EXPECT_TRUE (applyEqBandSettings (bands, s, 2, false, kRate));
    EXPECT_EQ (bands[0].z2[1], 0.0f);
}

TEST (EqBand, BandModeCapsGainsAtZero)
{
    Band bands[2];
    EqBandSettings s[2] { { true, eqBell, 1000.0f, 6.0f, 1.0f }, { true, eqBell, 3000.0f, -6.0f, 1.0f } };

    applyEqBandSettings (bands, s, 2, true, kRate);
    // With the mode flag set, +6 dB is capped to 0 dB and the bell becomes flat, while the cut of
    // the second band is kept.
    EXPECT_NEAR (magnitude (bands[0], 1000.0), 1.0, 1.0e-5);
    EXPECT_NEAR (dB (magnitude (bands[1], 3000.0)), -6.0, 0.01);

    applyEqBandSettings (bands, s, 2, false, kRate);
    // The cap is not written back into the settings: the same array gives +6 dB again once the
    // flag is off, and the change alone triggers the redesign.
    EXPECT_NEAR (dB (magnitude (bands[0], 1000.0)), 6.0, 0.01);
    EXPECT_NEAR (dB (magnitude (bands[1], 3000.0)), -6.0, 0.01);
}

TEST (EqBand, RunsEnabledBandsInOrderPerChannel)
{
    // Extreme settings so that the order shows in the rounding.
    Band bands[3];
    // The middle band is off but set to +24 dB, so running it by mistake would change the output
    // plainly.
    EqBandSettings s[3] { { true, eqLowPass, 700.0f, 0.0f, 7.0f },
                          { false, eqBell, 1000.0f, 24.0f, 1.0f },
                          { true, eqBell, 1300.0f, 24.0f, 0.3f } };
    applyEqBandSettings (bands, s, 3, false, kRate);

    const int n = 4096;
    auto left = sine (997.0, n, 0.3f);
    auto right = sine (211.0, n, 0.2f);
    const auto inLeft = left, inRight = right;
    // Copied before the run, because filtering advances the state inside bands.
    const Band first = bands[0], third = bands[2];

    // Reference: each sample through band 1, then band 3, each channel with its own state.
    auto reference = [&] (std::vector<float> x, int ch, bool reversed)
    {
        // Fresh copies for each call, so the reference starts from silence.
        Band r[2] { reversed ? third : first, reversed ? first : third };
        for (auto& v : x)
            for (auto& b : r)
            {
                // Transposed direct form II. The order matters: z1 takes the old z2, so it is
                // updated first, and v is overwritten last because both updates need the input and
                // not the output.
                const float y = b.b0 * v + b.z1[ch];
                b.z1[ch] = b.b1 * v + b.z2[ch] - b.a1 * y;
                b.z2[ch] = b.b2 * v - b.a2 * y;
                v = y;
            }
        return x;
    };

    float* channels[2] { left.data(), right.data() };
    runEqBands (bands, 3, channels, 2, n);

    // Exact equality, so the code under test has to do the same float operations in the same order
    // as this reference.
    EXPECT_EQ (left, reference (inLeft, 0, false));
    EXPECT_EQ (right, reference (inRight, 1, false));
    // In exact arithmetic the order of linear filters makes no difference; only rounding tells the
    // two orders apart, and this confirms that the check above can see it.
    EXPECT_NE (left, reference (inLeft, 0, true));

    // Left and right kept apart: a lone left channel gives the same left output.
    Band mono[3];
    applyEqBandSettings (mono, s, 3, false, kRate);
    auto alone = inLeft;
    float* one[1] { alone.data() };
    runEqBands (mono, 3, one, 1, n);
    EXPECT_EQ (alone, left);
    // With one channel given, the state of the second must stay untouched.
    EXPECT_EQ (mono[0].z1[1], 0.0f);
}

TEST (EqBand, EveryTypeStaysStableOnLongNoise)
{
    // A fixed seed makes each run of the test use the same noise.
    std::mt19937 rng (7);
    std::uniform_real_distribution<float> dist (-1.0f, 1.0f);
    const int n = 96000;
    std::vector<float> noise ((size_t) n);
    for (auto& v : noise)
        v = dist (rng);

    // The first and last frequency and q lie outside the design limits, so the limited designs are
    // tested too.
    const float freqs[] { 5.0f, 20.0f, 1000.0f, 15000.0f, 30000.0f };
    const float qs[] { 0.01f, 0.1f, 1.0f, 8.0f, 30.0f };
    const float gains[] { -24.0f, 24.0f };
    // Type 7 is included because unknown types also yield a running filter, the band-pass.
    for (int type = 0; type <= 7; ++type)
        for (float f : freqs)
            for (float q : qs)
                for (float g : gains)
                {
                    Band b = designed (type, f, g, q);
                    b.on = true;
                    // Poles inside the unit circle.
                    ASSERT_LT (std::abs (b.a2), 1.0f) << type << " " << f << " " << q;
                    // Together with the check on a2, this is the stability triangle of a
                    // second-order filter: both hold exactly when the two poles lie inside the
                    // unit circle.
                    ASSERT_LT (std::abs (b.a1), 1.0f + b.a2) << type << " " << f << " " << q;

                    auto x = noise;
                    float* ch[1] { x.data() };
                    runEqBands (&b, 1, ch, 1, n);

                    // No growth: the output never exceeds the input peak times the L1 norm of
                    // the impulse response.
                    Band probe = designed (type, f, g, q);
                    // A separate band, since b still holds state from the noise and would spoil
                    // the impulse response.
                    probe.on = true;
                    std::vector<float> h ((size_t) n, 0.0f);
                    h[0] = 1.0f;
                    float* hp[1] { h.data() };
                    runEqBands (&probe, 1, hp, 1, n);
                    double l1 = 0.0;
                    for (float v : h)
                        l1 += std::abs ((double) v);

                    double peak = 0.0;
                    bool finite = true;
                    for (float v : x)
                    {
                        // Tracked on its own because std::max keeps the old peak when compared
                        // with NaN, so a NaN would not show in peak.
                        finite = finite && std::isfinite (v);
                        peak = std::max (peak, std::abs ((double) v));
                    }
                    ASSERT_TRUE (finite) << type << " " << f << " " << q << " " << g;
                    // The noise stays within plus or minus 1, so the bound is the L1 norm itself;
                    // the extra 1 % allows for float rounding.
                    EXPECT_LE (peak, 1.01 * l1) << type << " " << f << " " << q << " " << g;
                    EXPECT_LT (std::abs (x.back()), 1.01 * l1);
                }
}
