/*
 * Checks the control stage sample by sample: LFO modulation of the threshold, sidechain envelope
 * and clip source modes, drive, and clip and peak counts. Apart from the coefficient test, the
 * tests work on a fresh rig that owns the stage and the arrays its buffer pointers refer to. A
 * test pins the smoothers it depends on, fills inputs and settings, and then runs a block.
 * Expected values come from closed formulas at 48 kHz, read from the output arrays, the block
 * result or the stage's own state.
 */
#include "engine/ControlStage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace
{
// Several expectations write 48000.0f out, and the sample positions assume 48 samples per
// millisecond, so a new rate here means reworking those numbers too.
constexpr double kRate = 48000.0;

// A prepared control stage with settled ramps and its input and output arrays.
struct ControlRig
{
    // The io pointers refer to this rig's own vectors, so tests may rewrite samples after
    // construction but must not resize the vectors. A copied rig would still point at the arrays
    // of the original. With one channel drivenR is null while mainR stays connected.
    explicit ControlRig (int numSamples, int channels = 2)
        : n (numSamples), mainL ((size_t) n, 0.0f), mainR ((size_t) n, 0.0f), scL ((size_t) n, 0.0f),
          drivenL ((size_t) n), drivenR ((size_t) n), threshold ((size_t) n), mix ((size_t) n), sourceGain ((size_t) n),
          drive ((size_t) n)
    {
        stage.prepare (kRate);
        io.mainL = mainL.data();
        io.mainR = mainR.data();
        io.dryL = mainL.data();
        io.dryR = mainR.data();
        io.drivenL = drivenL.data();
        io.drivenR = channels >= 2 ? drivenR.data() : nullptr;
        io.threshold = threshold.data();
        io.mix = mix.data();
        io.sourceGain = sourceGain.data();
        io.drive = drive.data();
        io.numChannels = channels;
        io.numSamples = n;
    }

    // Setting current and target together leaves no ramp, so the gains hold from the first sample
    // and an output can be compared with a constant. All values are linear gains, not decibels.
    void settle (float driveGain, float thresholdGain, float scGain = 1.0f, float depth = 0.0f)
    {
        stage.driveSmoother.setCurrentAndTargetValue (driveGain);
        stage.thresholdSmoother.setCurrentAndTargetValue (thresholdGain);
        stage.scGainSmoother.setCurrentAndTargetValue (scGain);
        stage.lfoDepthSmoother.setCurrentAndTargetValue (depth);
    }

    void withSidechain (float level)
    {
        std::fill (scL.begin(), scL.end(), level);
        // Left and right read the same array, so a later edit of scL reaches both channels.
        io.scL = io.scR = scL.data();
        settings.sidechainPresent = true;
    }

    // Settings are applied before the samples are processed. Calling this again continues from the
    // state the previous block left, such as the LFO phase.
    ControlStage::Result run()
    {
        stage.setUpBlock (settings);
        return stage.process (io);
    }

    int n;
    std::vector<float> mainL, mainR, scL, drivenL, drivenR, threshold, mix, sourceGain, drive;
    ControlStage stage;
    ControlStage::BlockSettings settings;
    ControlStage::Buffers io;
};
} // namespace

TEST (ControlStage, LfoRateFollowsTheTempo)
{
    struct Case
    {
        int rate;
        double bpm;
        float hz;
    };
    // At 120 BPM a beat lasts 0.5 s, so index 1 is one cycle in four beats, index 3 one per beat
    // and index 6 eight per beat. At 90 BPM index 3 gives 90 / 60 = 1.5 Hz.
    for (const auto& c : { Case { 1, 120.0, 0.5f }, Case { 3, 120.0, 2.0f }, Case { 6, 120.0, 16.0f }, Case { 3, 90.0, 1.5f } })
    {
        ControlRig rig (64);
        rig.settings.lfoRateRaw = rig.settings.lfoRateIndex = c.rate;
        rig.settings.lfoDepthRaw = 0.5f;
        rig.settings.bpm = c.bpm;
        rig.run();
        EXPECT_TRUE (rig.stage.isLfoOn());
        EXPECT_FLOAT_EQ (rig.stage.getLfoRateHz(), c.hz) << c.rate;
        // The phase starts at 0 and is counted in cycles: at 2 Hz, 64 samples advance it by 64 * 2
        // / 48000 = 0.00267, far from wrapping.
        EXPECT_NEAR (rig.stage.getLfoPhase(), 64.0f * c.hz / 48000.0f, 1e-6f);
    }

    // A depth of 0.0001 or less, or rate OFF, keeps it off and the threshold unmodulated.
    for (auto [rate, depth] : { std::pair { 3, 0.00005f }, std::pair { 0, 1.0f } })
    {
        ControlRig rig (64);
        // The depth smoother gets the case's depth as well, so with rate 0 a full depth is waiting
        // and only the rate keeps the threshold at exactly 0.5.
        rig.settle (1.0f, 0.5f, 1.0f, depth);
        rig.settings.lfoRateRaw = rig.settings.lfoRateIndex = rate;
        rig.settings.lfoDepthRaw = depth;
        rig.run();
        EXPECT_FALSE (rig.stage.isLfoOn());
        EXPECT_EQ (rig.stage.getLfoRateHz(), 0.0f);
        EXPECT_EQ (rig.stage.getLfoPhase(), 0.0f);
        for (float t : rig.threshold)
            ASSERT_EQ (t, 0.5f);
    }
}

TEST (ControlStage, LfoShapesModulateTheThreshold)
{
    // 1/32 at 120 BPM is 16 Hz: 3000 samples per cycle at 48 kHz.
    struct Case
    {
        LfoShape shape;
        float depth;
        int sample;    // 0-based; the phase there is (sample + 1) / 3000
        float expected; // threshold 0.5 modulated
    };
    // The expected value is t (1 - depth * 0.5 * (1 + v)) with the shape value v from -1 to 1, so
    // modulation only lowers the threshold. The saw at phase 0.5 has v = 0 and gives 0.25; the
    // triangle at phase 0.25 also has v = 0 and at half depth gives 0.375.
    const Case cases[] {
        { LfoShape::square, 1.0f, 10, 0.0001f },          // first half: t (1 - 0.5 * 2) = 0, raised
        { LfoShape::square, 1.0f, 1600, 0.5f },           // second half: unmodulated
        { LfoShape::saw, 1.0f, 1499, 0.5f * (1.0f - 0.5f * (1.0f + (2.0f * 0.5f - 1.0f))) },
        { LfoShape::triangle, 0.5f, 749, 0.5f * (1.0f - 0.25f * (1.0f + 0.0f)) },
        { LfoShape::sine, 1.0f, 749, 0.0001f },           // phase 0.25: sine at its top
        { LfoShape::sine, 0.5f, 2249, 0.5f },             // phase 0.75: factor 0
    };
    for (const auto& c : cases)
    {
        // One whole cycle fits the block, so the floor check below sees the shape at every phase
        // step. The tempo is left at its default, which has to be 120 BPM for these positions to
        // hold.
        ControlRig rig (3000);
        rig.settle (1.0f, 0.5f, 1.0f, c.depth);
        rig.settings.lfoRateRaw = rig.settings.lfoRateIndex = 6;
        rig.settings.lfoDepthRaw = c.depth;
        rig.settings.lfoShape = c.shape;
        rig.run();
        EXPECT_NEAR (rig.threshold[(size_t) c.sample], c.expected, 2e-4f) << (int) c.shape << " @" << c.sample;
        for (float t : rig.threshold)
            ASSERT_GE (t, 0.0001f);
    }
}

TEST (ControlStage, LfoThresholdFollowsEverySamplesPhase)
{
    // Every sample, across the stage's internal runs and two blocks, is modulated by the shape at
    // its own phase, as a free-running LFO stepped sample by sample gives it.
    for (auto shape : { LfoShape::sine, LfoShape::triangle, LfoShape::saw, LfoShape::square })
    {
        // Two blocks of 1000 samples cover two thirds of a 3000-sample cycle, so the square's
        // change at half a cycle falls inside the second block.
        ControlRig rig (1000);
        rig.settle (1.0f, 0.5f, 1.0f, 0.5f);
        rig.settings.lfoRateRaw = rig.settings.lfoRateIndex = 6;
        rig.settings.lfoDepthRaw = 0.5f;
        rig.settings.lfoShape = shape;
        // Created once per shape, outside the block loop, so its phase runs on across the block
        // boundary just as the stage's must.
        TempoLfo reference;
        reference.increment = 16.0f / 48000.0f;
        for (int block = 0; block < 2; ++block)
        {
            rig.run();
            for (size_t i = 0; i < rig.threshold.size(); ++i)
            {
                const float v = TempoLfo::shapeValue (shape, reference.advance());
                // The comparison is exact, so the order of the float operations matters: a
                // regrouped but algebraically equal formula in the stage could differ in the last
                // bit and fail here.
                ASSERT_EQ (rig.threshold[i], std::max (0.0001f, 0.5f * (1.0f - 0.5f * 0.5f * (1.0f + v))))
                    << (int) shape << " block " << block << " @" << i;
            }
        }
    }
}

TEST (ControlStage, ClipSourceModesWithASteadySidechain)
{
    // The envelope settles on the sidechain level; threshold 0.5.
    struct Case
    {
        ClipSource mode;
        float sidechain;
        float threshold;
        float factor;
    };
    // With the envelope e at 0.0625, sidechain mode lowers the threshold to 0.4375 and duck gives
    // the factor 1 - e = 0.9375. At e = 0.8 the difference 0.5 - 0.8 is negative, so the floor of
    // 0.0001 applies. Punch needs an envelope above 0.1: 0.2 holds it open, 0.0625 never opens it.
    const Case cases[] {
        { ClipSource::main, 0.0625f, 0.5f, 1.0f },
        { ClipSource::sidechain, 0.0625f, 0.5f - 0.0625f, 1.0f },
        { ClipSource::sidechain, 0.8f, 0.0001f, 1.0f }, // envelope above the threshold
        { ClipSource::inverse, 0.0625f, 0.5f + 0.5f * 0.0625f, 1.0f },
        { ClipSource::both, 0.0625f, 0.5f, 1.0f },
        { ClipSource::duck, 0.0625f, 0.5f, 0.9375f },
        { ClipSource::scClip, 0.0625f, 0.5f, 0.5f },
        { ClipSource::scClip, 0.04f, 0.5f, 0.0f },
        { ClipSource::scFollow, 0.0625f, 0.5f, 0.0625f },
        { ClipSource::scPunch, 0.2f, 0.5f, 1.0f },
        { ClipSource::scPunch, 0.0625f, 0.5f, 0.0f },
    };
    for (const auto& c : cases)
    {
        // The attack of 0.1 ms is a time constant of 4.8 samples, so 4800 samples leave the
        // envelope fully settled. Only the last sample is checked, because the start of the block
        // still contains the attack.
        ControlRig rig (4800);
        rig.settle (1.0f, 0.5f);
        rig.withSidechain (c.sidechain);
        rig.settings.mode = c.mode;
        rig.settings.attackMs = 0.1f;
        rig.settings.releaseMs = 1.0f;
        rig.run();
        EXPECT_NEAR (rig.stage.getEnvelope(), c.sidechain, 1e-6f);
        EXPECT_NEAR (rig.threshold.back(), c.threshold, 1e-6f) << (int) c.mode;
        EXPECT_NEAR (rig.sourceGain.back(), c.factor, 1e-5f) << (int) c.mode;
    }
}

TEST (ControlStage, WithoutSidechainTheModesFallBack)
{
    // Modes that only adjust the main signal's clipping act as if no sidechain existed, with
    // factor 1. The three whose factor is drawn from the sidechain get 0 instead.
    const std::pair<ClipSource, float> cases[] {
        { ClipSource::sidechain, 1.0f }, { ClipSource::inverse, 1.0f }, { ClipSource::both, 1.0f }, { ClipSource::duck, 1.0f },
        { ClipSource::scClip, 0.0f },    { ClipSource::scFollow, 0.0f }, { ClipSource::scPunch, 0.0f },
    };
    for (auto [mode, factor] : cases)
    {
        ControlRig rig (256);
        rig.settle (2.0f, 0.5f);
        std::fill (rig.mainL.begin(), rig.mainL.end(), 0.2f);
        rig.settings.mode = mode;
        rig.run();
        EXPECT_EQ (rig.threshold.back(), 0.5f) << (int) mode;
        EXPECT_EQ (rig.sourceGain.back(), factor) << (int) mode;
        // The driven signal is main times drive, 0.2 * 2, even where the factor is 0: the source
        // gain is delivered in its own array and not multiplied in here.
        EXPECT_EQ (rig.drivenL.back(), 0.4f) << (int) mode;
    }
}

TEST (ControlStage, BothAddsTheSidechainAfterTheDrive)
{
    ControlRig rig (16);
    rig.settle (2.0f, 1.0f, 0.5f);
    std::fill (rig.mainL.begin(), rig.mainL.end(), 0.1f);
    std::fill (rig.mainR.begin(), rig.mainR.end(), -0.1f);
    rig.withSidechain (0.3f);
    rig.settings.mode = ClipSource::both;
    rig.run();
    // Left is 0.2 + 0.15 = 0.35 and right -0.2 + 0.15 = -0.05. Adding the sidechain before the
    // drive would give 0.5 on the left, so the unequal gains reveal the order.
    EXPECT_FLOAT_EQ (rig.drivenL[5], 0.1f * 2.0f + 0.3f * 0.5f);
    EXPECT_FLOAT_EQ (rig.drivenR[5], -0.1f * 2.0f + 0.3f * 0.5f);
}

TEST (ControlStage, PunchOpensOnTheCrossingAndDecaysOver150ms)
{
    ControlRig rig (2000);
    rig.settle (1.0f, 1.0f);
    rig.withSidechain (0.0f);
    for (int i = 100; i < 200; ++i)
        rig.scL[(size_t) i] = 0.5f;
    rig.settings.mode = ClipSource::scPunch;
    rig.settings.attackMs = 0.001f; // below one sample: coefficient e^-1
    rig.settings.releaseMs = 0.001f;
    rig.run();

    EXPECT_EQ (rig.sourceGain[99], 0.0f);
    // Envelope after one sample of 0.5 with coefficient e^-1: 0.5 (1 - e^-1) > 0.1.
    EXPECT_EQ (rig.sourceGain[100], 1.0f);
    // The envelope falls by e^-1 per sample: above 0.1 for one more sample after the burst.
    int last = 199;
    // The factor is exactly 1 while the envelope is above 0.1, and the first decayed value, about
    // 0.99986, already ends the search. After the burst the envelope is about 0.184 at sample 200
    // and 0.068 at 201.
    while (last + 1 < rig.n && rig.sourceGain[(size_t) last + 1] == 1.0f)
        ++last;
    EXPECT_EQ (last, 200);
    // The time constant is 0.15 * 48000 = 7200 samples. The largest k reaches sample 1999, the
    // last of the block, where the factor is still about 0.78.
    for (int k : { 1, 100, 1000, 1799 })
        EXPECT_NEAR (rig.sourceGain[(size_t) (last + k)], std::exp (-(float) k / (0.15f * 48000.0f)), 1e-4f) << k;
}

TEST (ControlStage, SidechainGainScalesTheEnvelopeOnly)
{
    ControlRig rig (4800);
    // -20 dB is a factor of 0.1, so a sidechain of 0.5 settles the envelope at 0.05. The level
    // never falls, so the release time can stay at its default.
    rig.settle (1.0f, 1.0f, juce::Decibels::decibelsToGain (-20.0f));
    rig.withSidechain (0.5f);
    rig.settings.attackMs = 0.1f;
    rig.run();
    EXPECT_NEAR (rig.stage.getEnvelope(), 0.05f, 1e-6f);
}

TEST (ControlStage, MonoComputesFromChannelZeroAndCountsOnlyIt)
{
    ControlRig rig (100, 1);
    rig.settle (1.0f, 0.5f);
    // Left has 30 samples above the threshold of 0.5 and 10 exactly on it, which must not count.
    // Right lies above it throughout, so any use of that channel would change the count or the
    // right peak.
    for (int i = 0; i < 100; ++i)
    {
        rig.mainL[(size_t) i] = i < 30 ? 0.75f : (i < 40 ? 0.5f : 0.1f); // 0.5 is not above the threshold
        rig.mainR[(size_t) i] = 0.9f;                                     // ignored
    }
    const auto result = rig.run();
    EXPECT_EQ (result.clippedSamples, 30);
    EXPECT_FLOAT_EQ (result.peakL, 0.75f);
    EXPECT_EQ (result.peakR, 0.0f);
    EXPECT_FLOAT_EQ (rig.drivenL[0], 0.75f);
}

TEST (ControlStage, CoefficientsRaiseShortTimesToOneSample)
{
    // A time of 0 would divide by zero and a negative one would give a coefficient above 1, an
    // envelope that grows. Both are raised to one sample, e^-1, while 10 ms is 480 samples and
    // passes unchanged.
    EXPECT_FLOAT_EQ (SidechainEnvelope::coefficient (0.0f, 48000.0f), std::exp (-1.0f));
    EXPECT_FLOAT_EQ (SidechainEnvelope::coefficient (-5.0f, 48000.0f), std::exp (-1.0f));
    EXPECT_FLOAT_EQ (SidechainEnvelope::coefficient (10.0f, 48000.0f), std::exp (-1.0f / 480.0f));
}
