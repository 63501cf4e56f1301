/*
 * Checks the audio output stages against values worked out from their formulas, first one stage at
 * a time and then chained inside OutputSection. Stages with a run form are also compared bit for
 * bit with their one-sample form, since both must describe the same curve. The state of a chorus
 * lives in the object between runs: begin() hands out a cursor, the static calls advance it and
 * end() gives it back. The OutputSection tests share OutputRig, which owns the buffers, points the
 * section at them and switches the DC blocker and limiter off, so a test sees just the stages it
 * sets.
 */
#include "engine/DcBlocker.h"
#include "engine/MonoFold.h"
#include "engine/OutputLimiter.h"
#include "engine/OutputSection.h"
#include "engine/Saturation.h"
#include "engine/SmoothingLowPass.h"
#include "engine/StereoDimension.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

TEST (OutputStages, LimiterKneeAt095NeverPassesOne)
{
    // Up to 0.95 the sample passes unchanged; beyond it the excess is squeezed into the last 0.05
    // as 0.95 + 0.05 tanh ((|x| - 0.95) / 0.05), with the sign put back. An input of 3.0 gives
    // (3.0 - 0.95) / 0.05 = 41, where tanh is already 1 in float, and 1.0 gives tanh (1), so about
    // 0.988.
    const std::pair<float, float> cases[] {
        { 0.9f, 0.9f }, { -0.95f, -0.95f }, { 0.0f, 0.0f }, { 3.0f, 0.95f + 0.05f * std::tanh (41.0f) },
        { -3.0f, -(0.95f + 0.05f * std::tanh (41.0f)) }, { 1.0f, 0.95f + 0.05f * std::tanh (1.0f) },
    };
    for (auto [in, out] : cases)
        EXPECT_NEAR (OutputLimiter::process (in), out, 1e-6f) << in;
    // Far past the knee the tanh saturates, so the sum 0.95f + 0.05f itself must not round to
    // anything above 1. That is why this is an exact bound and not a near check.
    for (float v : { 1.5f, 10.0f, 1.0e6f })
        EXPECT_LE (OutputLimiter::process (v), 1.0f);
}

TEST (OutputStages, DcBlockerIsA10HzHighPass)
{
    // The pole is 1 - 2 pi 10 / rate, about 0.99869 at 48 kHz. At a rate of 20 the formula gives 1
    // - 3.14, a negative pole, so it is held at 0; at 1e9 it would come so close to 1 that an
    // offset would hardly decay, so it is held at 0.9999.
    EXPECT_FLOAT_EQ (DcBlocker::pole (48000.0f), 1.0f - 6.2831855f * 10.0f / 48000.0f);
    EXPECT_EQ (DcBlocker::pole (20.0f), 0.0f);        // clamped below
    EXPECT_EQ (DcBlocker::pole (1.0e9f), 0.9999f);     // clamped above

    // A step decays as p^n; a 1 kHz sine passes almost unchanged.
    DcBlocker dc;
    const float p = DcBlocker::pole (48000.0f);
    for (int n = 0; n < 4800; ++n)
    {
        // The filter starts from zero, so the first sample of the step comes through whole (p^0 =
        // 1). By sample 4799 the output is down to about 0.0019, which shows that the constant
        // part really is removed.
        const float y = dc.process (0, 1.0f, p);
        if (n == 0 || n == 100 || n == 4799)
        {
            EXPECT_NEAR (y, std::pow (p, (float) n), 1e-4f) << n;
        }
    }
    EXPECT_EQ (dc.prevOut[1], 0.0f); // channels are independent

    DcBlocker sine;
    float peak = 0.0f;
    // A 1 kHz sine at 48 kHz has 48 samples per cycle, so its crest falls on a sample and the peak
    // can be read directly. The first 4800 samples are left out because the start-up transient is
    // still decaying there.
    for (int n = 0; n < 9600; ++n)
    {
        const float y = sine.process (1, std::sin (6.2831855f * 1000.0f * (float) n / 48000.0f), p);
        if (n > 4800)
            peak = std::max (peak, std::abs (y));
    }
    EXPECT_NEAR (peak, 1.0f, 0.002f);
}

TEST (OutputStages, DimensionGains)
{
    struct Case
    {
        float d, mid, side;
    };
    // The gains are two straight pieces that meet at the neutral 0.5, where mid and side are both
    // 1. Below it mid is 1.3 - 0.6 d and side is 2 d; above it mid falls by 0.3 and side rises by
    // 3 per unit of d. For d = 0.75 that gives 0.925 and 1.75.
    for (const auto& c : { Case { 0.0f, 1.3f, 0.0f }, Case { 0.25f, 1.15f, 0.5f }, Case { 0.5f, 1.0f, 1.0f },
                           Case { 0.75f, 0.925f, 1.75f }, Case { 1.0f, 0.85f, 2.5f } })
    {
        const auto g = DimensionGains::forAmount (c.d);
        EXPECT_FLOAT_EQ (g.mid, c.mid) << c.d;
        EXPECT_FLOAT_EQ (g.side, c.side) << c.d;

        float L = 0.6f, R = 0.2f; // mid 0.4, side 0.2
        // The sum and difference are weighted and recombined in place. At d = 1 the pair 0.6 and
        // 0.2 becomes 0.34 + 0.5 = 0.84 and 0.34 - 0.5 = -0.16, so a wide setting can flip the
        // sign of the quieter side.
        g.apply (L, R);
        EXPECT_NEAR (L, 0.4f * c.mid + 0.2f * c.side, 1e-6f);
        EXPECT_NEAR (R, 0.4f * c.mid - 0.2f * c.side, 1e-6f);
    }
}

TEST (OutputStages, ChorusRingSizeAndDelay)
{
    DimensionChorus chorus;
    // The sizes are powers of two and hold at least 85 ms at these rates. The longest delay is 14
    // + 6 = 20 ms, 960 samples at 48 kHz, so the read position stays well inside the ring.
    for (auto [rate, size] : { std::pair { 48000.0, 4096 }, std::pair { 192000.0, 16384 }, std::pair { 22050.0, 2048 } })
    {
        chorus.prepare (rate);
        EXPECT_EQ (chorus.getSize(), size) << rate;
    }

    // At full amount an impulse comes back 60 % strong about 14 ms later (the phase has barely moved),
    // and the right line runs in opposite phase, so its delay is the same at phase 0.
    chorus.prepare (48000.0);
    std::vector<float> left, right;
    for (int i = 0; i < 1000; ++i)
    {
        float L = i == 0 ? 1.0f : 0.0f, R = L;
        chorus.process (L, R, 1.0f);
        left.push_back (L);
        right.push_back (R);
    }
    // Sample 0 carries just the dry share of the impulse, 1 - 0.6, because the ring holds nothing
    // older yet.
    EXPECT_FLOAT_EQ (left[0], 0.4f);
    float energyL = 0.0f, centreL = 0.0f, energyR = 0.0f, centreR = 0.0f;
    // Starting at 1 keeps the dry impulse out of the sums. The echo falls between samples and is
    // spread over several of them, so its strength is taken as the sum and its position as the
    // centre of gravity, sum (i * y) / sum (y).
    for (int i = 1; i < 1000; ++i)
    {
        energyL += left[(size_t) i];
        centreL += left[(size_t) i] * (float) i;
        energyR += right[(size_t) i];
        centreR += right[(size_t) i] * (float) i;
    }
    // The sliding delay stretches (left, delay growing) or squeezes (right) the echo.
    const float slope = 0.006f * 6.2831855f * 0.55f * std::cos (6.2831855f * 0.55f * 0.014f);
    // The slope is how much the delay changes per sample, about 0.0207 here. The left read point
    // moves more slowly than the write point and passes over the impulse for longer, giving 0.6 /
    // 0.9793 = 0.613 in total; the right one moves faster and gives about 0.588.
    EXPECT_NEAR (energyL, 0.6f / (1.0f - slope), 5e-4f);
    EXPECT_NEAR (energyR, 0.6f / (1.0f + slope), 5e-4f);
    // 672 samples plus the modulation over the first ~14 ms: +- 6 ms * sin(2 pi 0.55 * 0.014).
    EXPECT_NEAR (centreL / energyL, 672.0f + 288.0f * std::sin (6.2831855f * 0.55f * 0.014f), 1.0f);
    // The modulation has reached 288 * sin (0.0484) = 13.9 samples when the echo arrives, so the
    // left centre lies near 685.9 and the right one near 658.1.
    EXPECT_NEAR (centreR / energyR, 672.0f - 288.0f * std::sin (6.2831855f * 0.55f * 0.014f), 1.0f);

    // At amount 0 the signal passes untouched.
    chorus.prepare (48000.0);
    float L = 0.3f, R = -0.2f;
    chorus.process (L, R, 0.0f);
    EXPECT_EQ (L, 0.3f);
    EXPECT_EQ (R, -0.2f);
}

TEST (OutputStages, ChorusWrittenInRunsEchoesAsWrittenBySamples)
{
    // A faded-out chorus fed a run at a time (wrapping its ring) must hold the same lines and
    // phase as one fed sample by sample: switched on afterwards, both give the same echoes.
    DimensionChorus bySample, byRun;
    bySample.prepare (48000.0);
    byRun.prepare (48000.0);
    juce::Random rng (3);
    std::vector<float> left (6000), right (6000);
    for (size_t i = 0; i < left.size(); ++i)
    {
        left[i] = rng.nextFloat() - 0.5f;
        right[i] = rng.nextFloat() - 0.5f;
    }
    for (size_t i = 0; i < left.size(); ++i)
    {
        float L = left[i], R = right[i];
        bySample.process (L, R, 0.0f);
    }
    // One cursor is carried through all six runs, and write() is static and sees nothing but the
    // cursor, so end() has to follow before byRun is used as an object again. The 6000 samples
    // exceed the 4096-sample ring, and the fifth run, samples 4000 to 4999, is the one that
    // crosses its end.
    auto cursor = byRun.begin();
    for (size_t done = 0; done < left.size(); done += 1000)
        DimensionChorus::write (cursor, left.data() + done, right.data() + done, 1000);
    byRun.end (cursor);

    // Echoes come from at most 960 samples back, so the first several hundred outputs replay the
    // noise written before and the later ones replay what this loop feeds in. A difference in
    // either the stored lines or the phase breaks the exact match.
    for (int i = 0; i < 2000; ++i)
    {
        float L1 = 0.1f, R1 = -0.1f, L2 = 0.1f, R2 = -0.1f;
        bySample.process (L1, R1, 1.0f);
        byRun.process (L2, R2, 1.0f);
        ASSERT_EQ (L1, L2) << i;
        ASSERT_EQ (R1, R2) << i;
    }
}

TEST (OutputStages, SaturationCurve)
{
    // The formula, evaluated in double.
    auto expected = [] (double S, double v) {
        // h is the drive into the tanh, b a bias that makes the curve asymmetric, and z brings the
        // level back down as the drive rises. At S = 0.5, q is 0.25, h is 8.5, b is 0.045 and z is
        // about 0.31.
        const double q = S * S, h = 1.0 + 30.0 * q, b = 0.18 * q, z = 1.0 / std::max (1.0, std::pow (h, 0.55));
        double t = std::tanh (h * v + b);
        if (S > 0.4)
            t += (S - 0.4) * (-1.6666666) * 0.45 * t * t * t * (1.0 - std::abs (t));
        // The factors -1.6666666 and 3.3333333 are 1 / 0.6 and 1 / 0.3, so each extra term grows
        // from zero at its branch point to its full weight at S = 1 and the curve does not jump as
        // S moves. The sine works on the t that the cubic term has already changed, so the order
        // of the two matters.
        if (S > 0.7)
            t += (std::sin (1.4 * t) - t) * 0.35 * (S - 0.7) * 3.3333333;
        // Subtracting tanh (b) removes the offset the bias adds: up to S = 0.4 an input of 0 gives
        // exactly 0.
        const double y = (t - std::tanh (b)) * z;
        return v + q * (y - v);
    };

    Saturation sat;
    // 0.4 and 0.7 sit on the branch points, where the strict comparisons still leave the extra
    // term out; the other values fall in between or near the ends.
    for (float S : { 0.001f, 0.3f, 0.4f, 0.55f, 0.7f, 0.85f, 1.0f })
    {
        sat.setAmount (S);
        for (float v : { -1.5f, -0.5f, -0.01f, 0.0f, 0.01f, 0.25f, 0.8f, 2.0f })
            EXPECT_NEAR (sat.process (v), expected (S, v), 2e-6) << "S " << S << " v " << v;
    }
}

TEST (OutputStages, RunsGiveTheSameBitsAsOneSampleAtATime)
{
    // The output section takes each stage over a run with one vector call per function; the
    // one-sample paths (display, tests) must agree with it to the bit, whatever the branch.
    std::vector<float> signal (200);
    juce::Random rng (7);
    for (auto& v : signal)
        v = 3.0f * (rng.nextFloat() - 0.5f);
    // The first three samples sit on the limiter's knee, one step beyond it on the negative side,
    // and at zero, so the choice between passing and shaping is tested at its edge.
    signal[0] = 0.95f;
    signal[1] = -0.9500001f;
    signal[2] = 0.0f;
    // The last samples just past the limiter's knee, where its tanh has not yet flattened out, so
    // a run whose last gathered sample is handled differently shows.
    signal[198] = -0.96f;
    signal[199] = 0.97f;

    for (float S : { 0.3f, 0.4f, 0.55f, 0.7f, 0.9f, 1.0f })
    {
        Saturation sat;
        sat.setAmount (S);
        auto left = signal, right = signal;
        std::reverse (right.begin(), right.end());
        // The right channel is the same signal reversed, so mixing up the channels or the order of
        // samples cannot go unnoticed.
        sat.processRun (left.data(), right.data(), (int) left.size());
        for (size_t i = 0; i < signal.size(); ++i)
        {
            ASSERT_EQ (left[i], sat.process (signal[i])) << "S " << S << " i " << i;
            ASSERT_EQ (right[i], sat.process (signal[signal.size() - 1 - i])) << "S " << S << " i " << i;
        }
    }

    // A moving amount: through zero (untouched), across both branch points.
    std::vector<float> amounts (signal.size());
    // The amount is zero for samples 0 to 18, then climbs by 0.0055 per sample, passes 0.4 near
    // sample 91 and 0.7 near 146, and ends at about 0.9945.
    for (size_t i = 0; i < amounts.size(); ++i)
        amounts[i] = std::max (0.0f, -0.1f + 1.1f * (float) i / (float) amounts.size());
    Saturation ramp, bySample;
    auto ramped = signal;
    // The null second channel takes the ramp's one-channel path.
    ramp.processRamp (amounts.data(), ramped.data(), nullptr, (int) ramped.size());
    for (size_t i = 0; i < signal.size(); ++i)
    {
        float expected = signal[i];
        // At or below kActiveAbove the ramp must leave the sample bit for bit as it was, so the
        // expected value stays the input and setAmount is not called.
        if (amounts[i] > Saturation::kActiveAbove)
        {
            bySample.setAmount (amounts[i]);
            expected = bySample.process (signal[i]);
        }
        ASSERT_EQ (ramped[i], expected) << "i " << i;
    }
    // Both end on the last amount.
    EXPECT_EQ (ramp.process (0.3f), bySample.process (0.3f));

    auto limited = signal;
    OutputLimiter::processRun (limited.data(), (int) limited.size());
    for (size_t i = 0; i < signal.size(); ++i)
        ASSERT_EQ (limited[i], OutputLimiter::process (signal[i])) << "i " << i;

    // The chorus at a moving amount, in one run and sample by sample.
    DimensionChorus byRun, bySampleChorus;
    byRun.prepare (48000.0);
    bySampleChorus.prepare (48000.0);
    std::vector<float> chorusAmounts (signal.size());
    // The amount is zero for 40 samples and then jumps to 0.2, so one run holds both untouched and
    // processed samples as well as the switch between them.
    for (size_t i = 0; i < chorusAmounts.size(); ++i)
        chorusAmounts[i] = i < 40 ? 0.0f : (float) i / (float) chorusAmounts.size();
    for (int round = 0; round < 8; ++round) // far enough for the echoes to come back
    {
        auto L = signal, R = signal;
        std::reverse (R.begin(), R.end());
        // Taking and returning the cursor in every round checks that the state survives between
        // runs. With about 672 samples of delay, echoes of the first round appear in the fourth.
        auto cursor = byRun.begin();
        DimensionChorus::process (cursor, L.data(), R.data(), chorusAmounts.data(), (int) L.size());
        byRun.end (cursor);
        for (size_t i = 0; i < signal.size(); ++i)
        {
            float l = signal[i], r = signal[signal.size() - 1 - i];
            bySampleChorus.process (l, r, chorusAmounts[i]);
            ASSERT_EQ (L[i], l) << round << " " << i;
            ASSERT_EQ (R[i], r) << round << " " << i;
        }
    }
}

TEST (OutputStages, MonoFold)
{
    struct Case
    {
        float m, L, R;
    };
    // Each channel moves towards the mid, here 0.4, by the fraction m: at 0.5 the left goes from
    // 0.6 to 0.5 and the right from 0.2 to 0.3, while their sum stays the same.
    for (const auto& c : { Case { 0.0f, 0.6f, 0.2f }, Case { 0.5f, 0.5f, 0.3f }, Case { 1.0f, 0.4f, 0.4f } })
    {
        float L = 0.6f, R = 0.2f;
        MonoFold::apply (L, R, c.m);
        EXPECT_NEAR (L, c.L, 1e-6f) << c.m;
        EXPECT_NEAR (R, c.R, 1e-6f) << c.m;
    }
}

TEST (OutputStages, SmoothingCutoffAndCoefficient)
{
    EXPECT_FLOAT_EQ (SmoothingLowPass::cutoffHz (0.0f), 22000.0f);
    EXPECT_NEAR (SmoothingLowPass::cutoffHz (0.0000001f), 22000.0f, 0.1f);
    EXPECT_NEAR (SmoothingLowPass::cutoffHz (1.0f), 1496.6f, 0.1f);
    EXPECT_FLOAT_EQ (SmoothingLowPass::cutoffHz (-1.0f), 22000.0f);

    const float w = 6.2831855f * 1496.6f, dt = 1.0f / 48000.0f;
    // This is the one-pole coefficient dt / (RC + dt) with RC = 1 / w. RC is about 106
    // microseconds and dt about 21, so the result is near 0.164.
    EXPECT_NEAR (SmoothingLowPass::coefficient (1.0f, 48000.0f), dt / (1.0f / w + dt), 1e-5f);

    // Bypassed it passes the input but keeps tracking.
    SmoothingLowPass lp;
    EXPECT_EQ (lp.process (0, 1.0f, 0.25f, true), 1.0f);
    // The state moves on as if the filter were active, 0 + 0.25 * (1 - 0), so switching the bypass
    // off continues from a current value instead of an old one. The next step adds 0.25 of the
    // remaining 0.75.
    EXPECT_EQ (lp.state[0], 0.25f);
    EXPECT_EQ (lp.process (0, 1.0f, 0.25f, false), 0.25f + 0.25f * 0.75f);
}

namespace
{
// The section keeps raw pointers into this struct's own vectors through io. A copied rig would
// still point into the buffers of the one it was copied from, so build each rig in place.
struct OutputRig
{
    explicit OutputRig (int numSamples, int channels = 2)
        : n (numSamples), wetL ((size_t) n), wetR ((size_t) n), dryL ((size_t) n), dryR ((size_t) n), refL ((size_t) n),
          refR ((size_t) n), outL ((size_t) n), outR ((size_t) n), ones ((size_t) n, 1.0f), mix ((size_t) n, 1.0f)
    {
        section.prepare (48000.0, 0.0f);
        io.wet[0] = wetL.data();
        io.wet[1] = wetR.data();
        io.dry[0] = dryL.data();
        io.dry[1] = dryR.data();
        io.reference[0] = refL.data();
        io.reference[1] = refR.data();
        io.out[0] = outL.data();
        io.out[1] = outR.data();
        io.mix = mix.data();
        // Source gain, drive and threshold share one buffer, so a test that refills it changes all
        // three at once.
        io.sourceGain = ones.data();
        io.drive = ones.data();
        io.threshold = ones.data();
        io.numChannels = channels;
        io.numSamples = n;
        settings.dcBlocker = settings.limiter = false;
    }

    void fill (float wl, float wr, float dl, float dr)
    {
        std::fill (wetL.begin(), wetL.end(), wl);
        std::fill (wetR.begin(), wetR.end(), wr);
        std::fill (dryL.begin(), dryL.end(), dl);
        std::fill (dryR.begin(), dryR.end(), dr);
        // The reference equals the dry signal by default, as if the EQ had passed everything. Both
        // vectors hold n values, so the assignment reuses the storage that io.reference points to.
        refL = dryL;
        refR = dryR;
    }

    OutputSection::Result run() { return section.process (io, settings, nullptr); }

    // Must stay declared before the vectors: members are initialised in declaration order and the
    // vectors take their size from it.
    int n;
    std::vector<float> wetL, wetR, dryL, dryR, refL, refR, outL, outR, ones, mix;
    OutputSection section;
    OutputSection::Buffers io;
    OutputSection::Settings settings;
};
} // namespace

TEST (OutputSection, MixCrossfadesAndBandModeKeepsWhatTheEqRemoved)
{
    // w = 0.25: SHAPE gives dry + w (wet - dry); BAND gives dry + w (wet - passed).
    for (bool band : { false, true })
    {
        OutputRig rig (16);
        std::fill (rig.mix.begin(), rig.mix.end(), 0.5f);
        std::fill (rig.ones.begin(), rig.ones.end(), 0.5f); // source factor
        rig.fill (0.2f, 0.2f, 0.8f, 0.8f);
        // Has to come after fill(), which overwrites the reference with the dry signal.
        std::fill (rig.refL.begin(), rig.refL.end(), 0.6f); // the EQ passed 0.6 of 0.8
        std::fill (rig.refR.begin(), rig.refR.end(), 0.6f);
        rig.settings.bandReference = band;
        rig.run();
        // The weight is mix times source factor, 0.5 * 0.5 = 0.25. SHAPE gives 0.8 - 0.15 = 0.65;
        // BAND gives 0.8 - 0.1 = 0.7, because the 0.2 that the EQ held back stays in the output.
        const float expected = band ? 0.8f + 0.25f * (0.2f - 0.6f) : 0.8f + 0.25f * (0.2f - 0.8f);
        EXPECT_NEAR (rig.outL[10], expected, 1e-6f) << band;
        EXPECT_NEAR (rig.outR[10], expected, 1e-6f) << band;
    }
}

TEST (OutputSection, StageValuesOnAStereoBus)
{
    struct Case
    {
        const char* name;
        float dimension, saturation, gain, autoGain, mono;
        bool limiter;
        float wetL, wetR, outL, outR;
    };
    const float lim = 0.95f + 0.05f * std::tanh ((1.2f - 0.95f) / 0.05f);
    // Apart from the neutral row, each row moves one stage, or the two gains, away from neutral.
    // Dimension 0 leaves just the mid, 0.4 * 1.3 = 0.52 on both sides, and the gains multiply to 2
    // * 0.25 = 0.5.
    const Case cases[] {
        { "neutral", 0.5f, 0.0f, 1.0f, 1.0f, 0.0f, false, 0.6f, 0.2f, 0.6f, 0.2f },
        { "dimension 0", 0.0f, 0.0f, 1.0f, 1.0f, 0.0f, false, 0.6f, 0.2f, 0.52f, 0.52f },
        { "gain and auto-gain", 0.5f, 0.0f, 2.0f, 0.25f, 0.0f, false, 0.6f, 0.2f, 0.3f, 0.1f },
        { "limiter", 0.5f, 0.0f, 1.0f, 1.0f, 0.0f, true, 1.2f, 0.5f, lim, 0.5f },
        { "mono fold", 0.5f, 0.0f, 1.0f, 1.0f, 1.0f, false, 0.6f, 0.2f, 0.4f, 0.4f },
    };
    for (const auto& c : cases)
    {
        OutputRig rig (64);
        // Current and target are set together so that no ramp runs and sample 20 already holds the
        // settled value.
        rig.section.dimensionSmoother.setCurrentAndTargetValue (c.dimension);
        rig.section.saturationSmoother.setCurrentAndTargetValue (c.saturation);
        rig.section.outGainSmoother.setCurrentAndTargetValue (c.gain);
        rig.section.monoSmoother.setCurrentAndTargetValue (c.mono);
        rig.settings.autoGain = c.autoGain;
        rig.settings.limiter = c.limiter;
        rig.fill (c.wetL, c.wetR, 0.0f, 0.0f);
        const auto result = rig.run();
        EXPECT_NEAR (rig.outL[20], c.outL, 1e-6f) << c.name;
        EXPECT_NEAR (rig.outR[20], c.outR, 1e-6f) << c.name;
        EXPECT_NEAR (result.peakL, std::abs (c.outL), 1e-6f) << c.name;
        EXPECT_NEAR (result.peakR, std::abs (c.outR), 1e-6f) << c.name;
    }
}

TEST (OutputSection, SmoothingFiltersTheWetPathOnly)
{
    OutputRig rig (4);
    rig.section.smoothingSmoother.setCurrentAndTargetValue (1.0f);
    rig.fill (1.0f, 1.0f, 0.0f, 0.0f);
    std::fill (rig.mix.begin(), rig.mix.end(), 0.5f);
    rig.run();
    const float a = SmoothingLowPass::coefficient (1.0f, 48000.0f);
    // With a near 0.164 the filter answers a step with a, then a + a (1 - a). Half of that reaches
    // the output, as the mix is 0.5 and the dry signal is zero: about 0.082, then 0.150.
    EXPECT_NEAR (rig.outL[0], 0.5f * a, 1e-7f);
    EXPECT_NEAR (rig.outL[1], 0.5f * (a + a * (1.0f - a)), 1e-7f);
}

TEST (OutputSection, MonoBusSkipsTheStereoStages)
{
    OutputRig rig (64, 1);
    rig.section.dimensionSmoother.setCurrentAndTargetValue (0.0f); // would collapse stereo
    rig.section.monoSmoother.setCurrentAndTargetValue (1.0f);
    rig.fill (0.7f, 0.0f, 0.0f, 0.0f);
    // A marker value that processing would hardly produce: if it is still there after the run, the
    // second output was not written on a one-channel bus.
    std::fill (rig.outR.begin(), rig.outR.end(), -3.0f);
    const auto result = rig.run();
    EXPECT_FLOAT_EQ (rig.outL[30], 0.7f);
    EXPECT_EQ (rig.outR[30], -3.0f);
    EXPECT_FLOAT_EQ (result.peakL, 0.7f);
}

TEST (OutputSection, OperatingPointsEvery32ndSample)
{
    // Keeps what the section reports in order of arrival, so both the number of points and their
    // spacing can be checked.
    struct Recorder final : OperatingPointRecorder
    {
        void record (float dryIn, float drivenIn, float threshold) noexcept override
        {
            points.push_back ({ dryIn, drivenIn, threshold });
        }
        std::vector<std::array<float, 3>> points;
    } recorder;

    OutputRig rig (100);
    // The ramp makes each recorded dry value reveal its sample index: 0.32 is sample 32, and the
    // driven value 0.64 is that times the drive of 2.
    for (int i = 0; i < 100; ++i)
        rig.dryL[(size_t) i] = 0.01f * (float) i;
    std::fill (rig.ones.begin(), rig.ones.end(), 2.0f); // drive and threshold
    rig.section.process (rig.io, rig.settings, &recorder);
    rig.section.process (rig.io, rig.settings, &recorder); // the cadence runs on across blocks

    ASSERT_EQ (recorder.points.size(), 7u); // samples 0, 32, 64, 96 | 128-100=28, 60, 92
    EXPECT_FLOAT_EQ (recorder.points[1][0], 0.32f);
    EXPECT_FLOAT_EQ (recorder.points[1][1], 0.64f);
    EXPECT_FLOAT_EQ (recorder.points[1][2], 2.0f);
    EXPECT_FLOAT_EQ (recorder.points[4][0], 0.28f);
}
