/*
 * Feeds synthetic tone bursts through TransientEq and checks two things: the bell state its
 * getters report and the samples it writes back in place. Most tests build a fresh EqRun, which
 * prepares the engine for a rate, then call process once or block by block; state carries over
 * between calls, so a getter shows where the last block ended. Region, amount and Q are passed
 * with every call, and a null right pointer selects mono. Exact comparisons are used where the
 * signal or state must be bit-identical, tolerances where a glide or release is being measured.
 */
#include "engine/TransientEq.h"

#include <juce_core/juce_core.h>

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

namespace
{
// Sample counts in the tests are times at this rate: 48 is 1 ms, 960 is 20 ms and 4800 is 100 ms.
constexpr double kRate = 48000.0;

// Tone bursts of 20 ms every 100 ms: sharp enough to be onsets, narrow enough to pick a region.
std::vector<float> bursts (double rate, int numSamples, double toneHz, float amp = 0.5f)
{
    std::vector<float> x ((size_t) numSamples, 0.0f);
    // At 48 kHz this gives a period of 4800 and a length of 960, so 48000 samples hold ten bursts
    // and end in 80 ms of silence.
    const int period = (int) (0.1 * rate), length = (int) (0.02 * rate);
    for (int i = 0; i < numSamples; ++i)
    {
        const int pos = i % period;
        if (pos < length)
        {
            // Raised cosine: 0 at pos 0, 1 at the middle (pos 480 of 960) and back towards 0, so a
            // burst starts and ends without a click that would spread into other bands.
            const double env = 0.5 * (1.0 - std::cos (2.0 * juce::MathConstants<double>::pi * pos / length));
            x[(size_t) i] = amp * (float) (env * std::sin (2.0 * juce::MathConstants<double>::pi * toneHz * i / rate));
        }
    }
    return x;
}

struct EqRun
{
    TransientEq eq;
    explicit EqRun (double rate = kRate) { eq.prepare (rate); }

    // Processes x in blocks of 512 as the processor would, stereo with both channels equal.
    void stereo (std::vector<float> x, bool active, int region, float amount, float q)
    {
        auto r = x;
        for (size_t start = 0; start < x.size(); start += 512)
        {
            // The last block may be short: 24000 samples make 46 full blocks and one of 448.
            const int n = (int) std::min<size_t> (512, x.size() - start);
            eq.process (x.data() + start, r.data() + start, n, active, region, amount, q);
        }
    }
};
} // namespace

TEST (TransientEq, TargetQAndBlockArguments)
{
    // The last two rows lie outside 0 to 1 and must give the same Q as the nearest end.
    const std::pair<float, float> qs[] { { 0.0f, 0.35f }, { 0.43f, 1.0f }, { 1.0f, 4.0f },
                                         { 2.0f, 4.0f },  { -1.0f, 0.35f } };
    for (const auto& [sharpness, q] : qs)
        EXPECT_NEAR (TransientEq::targetQ (sharpness), q, 0.01f) << sharpness;

    struct Case
    {
        float eqEnabled, autoEq, region, amount;
        bool active;
        int expectedRegion;
        float expectedAmount;
    };
    // Either switch at 0 gives inactive with amount 0, yet the region is still passed on. Region 5
    // clamps to 2 and -1 to 0, 1.9 truncates to 1, and the amount is held within 0 to 12.
    const Case cases[] {
        { 1.0f, 1.0f, 1.0f, 6.0f, true, 1, 6.0f },   { 0.0f, 1.0f, 1.0f, 6.0f, false, 1, 0.0f },
        { 1.0f, 0.0f, 2.0f, 6.0f, false, 2, 0.0f },  { 1.0f, 1.0f, 5.0f, 20.0f, true, 2, 12.0f },
        { 1.0f, 1.0f, -1.0f, -3.0f, true, 0, 0.0f }, { 1.0f, 1.0f, 1.9f, 3.5f, true, 1, 3.5f },
    };
    for (const auto& c : cases)
    {
        const auto args = TransientEq::argsFromParameters (c.eqEnabled, c.autoEq, c.region, c.amount, 0.43f);
        EXPECT_EQ (args.active, c.active);
        EXPECT_EQ (args.region, c.expectedRegion);
        EXPECT_EQ (args.amount, c.expectedAmount);
    }
}

TEST (TransientEq, BellQGlidesToTarget)
{
    for (float sharpness : { 0.0f, 0.43f, 1.0f })
    {
        EqRun run;
        const float target = TransientEq::targetQ (sharpness);
        // 24000 samples are 0.5 s, or 25 time constants of the 20 ms glide, so what remains of the
        // distance is far below the tolerance.
        run.stereo (bursts (kRate, 24000, 100.0), true, 0, 6.0f, target);
        EXPECT_NEAR (run.eq.getBellQ(), target, 1.0e-3f * target) << sharpness;
    }

    // 20 ms glide: after one time constant 63 % of the way from 1 to 4.
    EqRun run;
    // 960 samples are exactly one time constant, so the expected Q is 1 + 3 * 0.632, about 2.896.
    run.stereo (std::vector<float> (960, 0.1f), true, 0, 6.0f, 4.0f);
    EXPECT_NEAR (run.eq.getBellQ(), 1.0f + 3.0f * (1.0f - std::exp (-1.0f)), 0.01f);
}

TEST (TransientEq, OnsetsMoveTheBellIntoTheirRegion)
{
    struct Case
    {
        int region;
        double toneHz, lowHz, highHz;
    };
    // Each tone lies inside its region, and the limits bound the region rather than the tone, so
    // the bell need not land on the exact pitch.
    const Case cases[] { { 0, 100.0, 50.0, 250.0 }, { 1, 700.0, 350.0, 2200.0 }, { 2, 6000.0, 3200.0, 14000.0 } };

    for (const auto& c : cases)
    {
        EqRun run;
        run.stereo (bursts (kRate, 48000, c.toneHz), true, c.region, 6.0f, 1.0f);
        EXPECT_GE (run.eq.getBellFreq(), c.lowHz) << c.region;
        EXPECT_LE (run.eq.getBellFreq(), c.highHz) << c.region;
        EXPECT_GT (run.eq.getBellGainDb(), 0.5f) << c.region;
        EXPECT_LE (run.eq.getBellGainDb(), 6.0f) << c.region;
    }
}

TEST (TransientEq, GainNeverExceedsTheAmount)
{
    EqRun run;
    auto x = bursts (kRate, 96000, 100.0, 0.9f);
    float peakDb = 0.0f;
    // Blocks of 64 let the gain be read every 1.3 ms, which catches peaks that a reading after the
    // whole signal would miss. 96000 divides evenly by 64, so the slice never runs past the end.
    for (size_t start = 0; start < x.size(); start += 64)
    {
        // Copied before process overwrites this stretch of x, so both channels enter equal.
        auto r = std::vector<float> (x.begin() + (long) start, x.begin() + (long) start + 64);
        run.eq.process (x.data() + start, r.data(), 64, true, 0, 12.0f, 1.0f);
        peakDb = std::max (peakDb, run.eq.getBellGainDb());
    }
    // Without a real boost the upper limit would hold trivially.
    EXPECT_GT (peakDb, 3.0f);
    EXPECT_LE (peakDb, 12.0f);
}

TEST (TransientEq, AmountZeroLeavesTheBellFlat)
{
    EqRun run;
    auto x = bursts (kRate, 48000, 100.0);
    const auto input = x;
    run.stereo (x, true, 0, 0.0f, 1.0f);
    EXPECT_EQ (run.eq.getBellGainDb(), 0.0f);
    EXPECT_EQ (run.eq.getBellGain(), 0.0f);
    EXPECT_LT (run.eq.getBellFreq(), 124.0f); // the analysis still moves it

    // With a flat bell the signal passes unchanged.
    EqRun direct;
    auto y = input, r = input;
    direct.eq.process (y.data(), r.data(), (int) y.size(), true, 0, 0.0f, 1.0f);
    EXPECT_EQ (y, input);
}

TEST (TransientEq, IdleLeavesSignalUntouched)
{
    EqRun run;
    auto x = bursts (kRate, 4800, 100.0);
    const auto input = x;
    auto r = x;
    run.eq.process (x.data(), r.data(), (int) x.size(), false, 0, 0.0f, 1.0f);
    EXPECT_EQ (x, input);
    EXPECT_EQ (run.eq.getBellFreq(), 125.0f);
    EXPECT_EQ (run.eq.getBellQ(), 1.0f);
    // A counter still at 0 shows that no samples were counted while idle from the start.
    EXPECT_EQ (run.eq.getSampleCounter(), 0);
}

TEST (TransientEq, FadesOutAfterSwitchOff)
{
    EqRun run;
    run.stereo (bursts (kRate, 48000, 100.0, 0.9f), true, 0, 12.0f, 1.0f);
    // End on a burst so the bell is boosting when it is switched off.
    auto hit = bursts (kRate, 960, 100.0, 0.9f);
    // The first run ended in silence; this adds one whole burst, and the gain has not yet been
    // released when it stops.
    run.stereo (hit, true, 0, 12.0f, 1.0f);
    const float boost = run.eq.getBellGainDb();
    ASSERT_GT (boost, 1.0f);

    // Switched off: it fades with the 20 ms glide instead of stopping.
    run.stereo (std::vector<float> (48, 0.0f), false, 0, 0.0f, 1.0f);
    // 48 samples are 1 ms, a twentieth of the glide time, so most of the boost must remain.
    EXPECT_GT (run.eq.getBellGainDb(), 0.5f * boost);
    EXPECT_LT (run.eq.getBellGainDb(), boost);

    // -1 means not yet idle. The loop steps 10 ms at a time for at most 2 s, so a fade that never
    // finishes fails the assertion below instead of hanging.
    int idleAfter = -1;
    for (int block = 0; block < 200 && idleAfter < 0; ++block)
    {
        run.stereo (std::vector<float> (480, 0.0f), false, 0, 0.0f, 1.0f);
        // Both must be exactly zero: a purely exponential fade would still leave a small remainder
        // after 0.5 s, so the engine has to settle on zero itself.
        if (run.eq.getBellGain() == 0.0f && run.eq.getAmountDb() == 0.0f)
            idleAfter = (block + 1) * 480;
    }
    ASSERT_GT (idleAfter, 0);
    EXPECT_GT (idleAfter, (int) (0.1 * kRate));
    EXPECT_LT (idleAfter, (int) (0.5 * kRate));
    EXPECT_EQ (run.eq.getStrength(), 0.0f);
    EXPECT_EQ (run.eq.getBellGainDb(), 0.0f);

    // Idle: onsets pass untouched and the last frequency stays on show.
    const float lastFreq = run.eq.getBellFreq();
    const int counter = run.eq.getSampleCounter();
    auto more = bursts (kRate, 9600, 3000.0);
    const auto input = more;
    // Region 2 is requested while the bell rests in region 0, so any analysis still running could
    // show up as a changed frequency or counter.
    run.stereo (more, false, 2, 0.0f, 1.0f);
    EXPECT_EQ (run.eq.getBellFreq(), lastFreq);
    EXPECT_EQ (run.eq.getSampleCounter(), counter);
    auto copy = input, right = input;
    run.eq.process (copy.data(), right.data(), (int) copy.size(), false, 2, 0.0f, 1.0f);
    EXPECT_EQ (copy, input);
}

TEST (TransientEq, SilenceAfterBurstHoldsFrequencyAndReleasesGain)
{
    EqRun run;
    // Ten periods plus 960 samples end exactly where the eleventh burst does.
    run.stereo (bursts (kRate, 48000 + 960, 100.0, 0.9f), true, 0, 12.0f, 1.0f);
    run.stereo (std::vector<float> (4800, 0.0f), true, 0, 12.0f, 1.0f);
    const float freq = run.eq.getBellFreq();
    const float strength = run.eq.getStrength();
    // 3840 samples are 80 ms, one release time constant, so strength should fall to about 0.368 of
    // the value read before.
    run.stereo (std::vector<float> (3840, 0.0f), true, 0, 12.0f, 1.0f);
    EXPECT_EQ (run.eq.getBellFreq(), freq);
    // 80 ms release over 80 ms.
    EXPECT_NEAR (run.eq.getStrength(), strength * std::exp (-1.0f), 0.01f * strength + 1.0e-6f);
}

TEST (TransientEq, MonoMatchesStereoWithEqualChannels)
{
    EqRun mono, stereo;
    auto x = bursts (kRate, 24000, 700.0);
    auto l = x, r = x;
    mono.eq.process (x.data(), nullptr, (int) x.size(), true, 1, 9.0f, 2.0f);
    stereo.eq.process (l.data(), r.data(), (int) l.size(), true, 1, 9.0f, 2.0f);
    EXPECT_EQ (x, l);
    EXPECT_EQ (r, l);
    // The input is generated again because x was overwritten; a difference proves the bell acted,
    // so the equalities above are not those of an untouched signal.
    EXPECT_NE (x, bursts (kRate, 24000, 700.0));
}

TEST (TransientEq, LowRatesDesignAsEightKilohertz)
{
    // Above 3600 Hz (0.45 * 8000) the high region's bands all sit at 3600 Hz; only its lowest
    // band (3200 Hz) stays apart, so its onsets can only point between the two.
    const auto x = bursts (8000.0, 16000, 3000.0);
    // Both engines get the same samples, so only the prepared rate differs, and 4000 must behave
    // exactly like 8000.
    EqRun at8k (8000.0), at4k (4000.0);
    at8k.stereo (x, true, 2, 6.0f, 1.0f);
    at4k.stereo (x, true, 2, 6.0f, 1.0f);
    EXPECT_GE (at8k.eq.getBellFreq(), 3200.0f);
    EXPECT_LE (at8k.eq.getBellFreq(), 3600.0f);
    EXPECT_EQ (at4k.eq.getBellFreq(), at8k.eq.getBellFreq());
    EXPECT_EQ (at4k.eq.getBellGainDb(), at8k.eq.getBellGainDb());

    // Never prepared, so these are the nominal frequencies, with 14000 not limited by any sample
    // rate.
    TransientEq eq;
    EXPECT_EQ (eq.frequency (0), 50.0f);
    EXPECT_EQ (eq.frequency (14), 14000.0f);
}

TEST (TransientEq, AnyBlockLengthGivesTheSameSamples)
{
    // The stage runs in passes over internal chunks; blocks cut anywhere, across those chunks and
    // the retune cadence, with left and right apart and the bell moving, give the same bits as one
    // block. Then an idle stretch and a restart.
    auto left = bursts (kRate, 30000, 180.0, 0.8f);
    const auto high = bursts (kRate, 30000, 2200.0, 0.6f);
    auto right = left;
    // The shift and the added high tone make the channels differ. The update is in place, so the
    // last 1700 samples wrap round to values already mixed; that is harmless, as both runs receive
    // the same result.
    for (size_t i = 0; i < right.size(); ++i)
        right[i] = 0.5f * right[(i + 1700) % right.size()] + high[i];
    for (bool mono : { false, true })
    {
        EqRun whole, pieces;
        auto l1 = left, r1 = right, l2 = left, r2 = right;
        whole.eq.process (l1.data(), mono ? nullptr : r1.data(), (int) l1.size(), true, 1, 10.0f, 2.0f);
        // One round adds up to 2012 samples, a multiple of neither 16 nor 256, so the cuts land at
        // new offsets in each round.
        const int lengths[] { 1, 15, 16, 17, 255, 256, 257, 63, 64, 65, 1000, 3 };
        for (int start = 0, k = 0; start < (int) l2.size(); ++k)
        {
            const int n = std::min (lengths[k % 12], (int) l2.size() - start);
            pieces.eq.process (l2.data() + start, mono ? nullptr : r2.data() + start, n, true, 1, 10.0f, 2.0f);
            start += n;
        }
        ASSERT_EQ (l1, l2) << mono;
        // In mono the right buffers are never handed to the engine, so comparing them would prove
        // nothing.
        if (! mono)
        {
            ASSERT_EQ (r1, r2);
        }
        // Equal samples are not enough: the state left behind must match too, or the next block
        // could diverge.
        EXPECT_EQ (whole.eq.getBellFreq(), pieces.eq.getBellFreq());
        EXPECT_EQ (whole.eq.getBellGain(), pieces.eq.getBellGain());
        EXPECT_EQ (whole.eq.getSampleCounter(), pieces.eq.getSampleCounter());
        EXPECT_GT (whole.eq.getBellGainDb(), 3.0f); // the bell really lifted
    }
}
