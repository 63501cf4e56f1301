// The shaping step and the operating points as they run inside processBlock.
#include "ProcessorRig.h"

#include <gtest/gtest.h>

#include <cmath>

using testutils::setParam;

namespace
{
// Drives a processor through a rig and compares its block output and its published values with
// results worked out independently: the single-sample clipping function, the lookup tables, a bare
// JUCE oversampler, or closed formulas. The tests build fresh rigs with a setup lambda that sets
// parameters, then feed constants or noise. Constant-input checks go through a warm-up first,
// because a sample taken during a parameter ramp would match no fixed formula. The warm-up of 2048
// samples is about 43 ms at 48 kHz, while a 20 ms ramp takes 960.
constexpr int kWarmUp = 2048; // past every 20 ms ramp at 48 kHz

// Runs a warm-up of the same constant, then one more block, and returns that block's output.
juce::AudioBuffer<float> settledOutput (ProcessorRig& rig, std::vector<float> values, int numSamples = 256)
{
    // The warm-up's output is dropped, but the rig's processor keeps its state, so sample 0 of the
    // returned buffer already follows 2048 samples of the same input.
    rig.run (rig.constant (kWarmUp, values));
    return rig.run (rig.constant (numSamples, values));
}

// A drive of 6 dB becomes about 1.995 and a threshold of -6 dB about 0.501. JUCE returns 0 at or
// below its default floor of -100 dB.
float gain (float db) { return juce::Decibels::decibelsToGain (db); }
} // namespace

TEST (ShapingPath, DcThroughSeveralAlgorithmsAt1x)
{
    struct Case
    {
        ClipAlgorithm algorithm;
        float input, driveDb, thresholdDb;
    };
    const Case cases[] {
        { ClipAlgorithm::hardClip, 0.8f, 0.0f, -6.0f },   { ClipAlgorithm::hardClip, -0.3f, 6.0f, -12.0f },
        { ClipAlgorithm::softTanh, 0.4f, 3.0f, -6.0f },   { ClipAlgorithm::foldback, 0.7f, 6.0f, -6.0f },
        { ClipAlgorithm::bitcrush, 0.33f, 0.0f, -3.0f },  { ClipAlgorithm::tubeSaturation, -0.45f, 0.0f, -6.0f },
        { ClipAlgorithm::razor, 0.05f, 0.0f, -20.0f },    { ClipAlgorithm::velvetFuzz, 0.2f, 12.0f, -10.0f },
        { ClipAlgorithm::audioSample, 0.9f, 0.0f, -6.0f }, // no sample loaded: hard clip
    };
    // The expected value comes from the processor's own single-sample function, so this checks
    // that block processing and that function agree. In the first case 0.8 at 0 dB drive meets a
    // threshold of about 0.501 and is clipped to it.
    for (const auto& c : cases)
    {
        // A new rig for each case keeps ramps and other running state of one algorithm from
        // reaching the next.
        ProcessorRig rig ({}, [&c] (auto& p) {
            setParam (p, "algorithm", (float) c.algorithm);
            setParam (p, "drive", c.driveDb);
            setParam (p, "threshold", c.thresholdDb);
        });
        const float driven = c.input * gain (c.driveDb);
        const float expected = rig.processor.applyClippingInst (driven, gain (c.thresholdDb), c.algorithm);
        const auto out = settledOutput (rig, { c.input });
        for (int ch = 0; ch < 2; ++ch)
            EXPECT_NEAR (out.getSample (ch, 100), expected, 2e-6f) << "algorithm " << (int) c.algorithm;
    }
}

TEST (ShapingPath, TablesAreLookedUpPerBlock)
{
    // User curve at -6 dB: 0.25 reads the table at 0.25 / t, position about 766.7.
    ProcessorRig rig ({}, [] (auto& p) {
        setParam (p, "algorithm", (float) ClipAlgorithm::userCurve);
        setParam (p, "threshold", -6.0f);
        // The curve's points are shared data guarded by curveLock, so they are written as one
        // group while it is held.
        const juce::ScopedLock lock (p.curveLock);
        p.userNumPoints = 2;
        p.userX[0] = -1.0f;
        p.userY[0] = -1.0f;
        p.userX[1] = 1.0f;
        p.userY[1] = 1.0f;
        p.userCurvature[0] = 0.5f;
    });
    auto& p = rig.processor;
    const float t = gain (-6.0f);
    float copy[lut::kSize];
    // Taken after the rig is built, so the expectation uses the table that resulted from the
    // points set above.
    lut::copyActive (p.userLUT, p.userLUTActive, copy);
    const float expected = t * lut::lookup (copy, 0.25f / t);
    // An identity table would give t * (0.25 / t) = 0.25, and the output check below could then
    // pass without the curve having any effect.
    EXPECT_GT (std::abs (expected - 0.25f), 0.05f); // the curve is bent, not the identity
    EXPECT_NEAR (settledOutput (rig, { 0.25f }).getSample (0, 10), expected, 2e-6f);

    // A loaded sample table takes over algorithm 12 from the next block on.
    float entries[lut::kSize];
    for (int j = 0; j < lut::kSize; ++j)
        entries[j] = -lut::entryInput (j); // an inverting waveshape
    // The threshold is still -6 dB, but it cancels out for this table: t * -(0.25 / t) = -0.25.
    p.writeSampleLUT (entries, "inverter");
    setParam (p, "algorithm", (float) ClipAlgorithm::audioSample);
    EXPECT_NEAR (settledOutput (rig, { 0.25f }).getSample (1, 10), -0.25f, 1e-4f);
}

TEST (ShapingPath, TinyOversampledSamplesAreSilenced)
{
    // Razor at -40 dB would lift 0.000003 twentyfold; below the floor it gives exactly 0.
    for (auto [input, silent] : { std::pair { 0.000003f, true }, std::pair { 0.00001f, false } })
    {
        ProcessorRig rig ({}, [] (auto& p) {
            setParam (p, "algorithm", (float) ClipAlgorithm::razor);
            setParam (p, "threshold", -40.0f);
        });
        const auto out = settledOutput (rig, { input });
        if (silent)
        {
            EXPECT_EQ (out.getSample (0, 100), 0.0f);
        }
        else
        {
            // The threshold is 0.01, so 20 * 0.00001 / 0.01 = 0.02; tanh barely bends that, and
            // the result is about 0.0002.
            EXPECT_NEAR (out.getSample (0, 100), 0.01f * std::tanh (20.0f * input / 0.01f), 1e-7f);
        }
    }
}

TEST (ShapingPath, FullyWetOutputIsTheDownsampledShapedSignal)
{
    // Everything after the shaper neutral: the output is a bare oversampler's up, shape, down.
    for (int factor = 0; factor < 4; ++factor)
        for (auto algorithm : { ClipAlgorithm::hardClip, ClipAlgorithm::softTanh, ClipAlgorithm::softAtan,
                                ClipAlgorithm::diodeClip, ClipAlgorithm::sineFold, ClipAlgorithm::wavefolder,
                                ClipAlgorithm::softSine, ClipAlgorithm::pentode, ClipAlgorithm::fuzz, ClipAlgorithm::razor,
                                ClipAlgorithm::glitchFold, ClipAlgorithm::tapeKnee, ClipAlgorithm::rectifyFold,
                                ClipAlgorithm::plasma, ClipAlgorithm::velvetFuzz })
        {
            ProcessorRig rig ({ factor }, [algorithm] (auto& p) { setParam (p, "algorithm", (float) algorithm); });
            const auto input = rig.noise (4096, 2.0f, 7);

            // JUCE takes the factor as a power of two, so 0 to 3 mean 1x, 2x, 4x and 8x. The
            // filter type and both flags shape the filtering and latency, so they must match the
            // processor's for the samples to line up.
            juce::dsp::Oversampling<float> reference (2, (size_t) factor,
                                                      juce::dsp::Oversampling<float>::filterHalfBandPolyphaseIIR, true, true);
            reference.initProcessing (512);
            juce::AudioBuffer<float> expected;
            expected.makeCopyOf (input);
            // The oversampler's filters carry state from block to block, so the blocks must be
            // processed in order by one reference object.
            for (int start = 0; start < 4096; start += 512)
            {
                juce::dsp::AudioBlock<float> block (expected.getArrayOfWritePointers(), 2, (size_t) start, 512);
                // This block refers to the oversampler's own buffer. Shaping it in place is what
                // lets processSamplesDown pick up the result.
                auto up = reference.processSamplesUp (block);
                for (size_t ch = 0; ch < 2; ++ch)
                    for (size_t i = 0; i < up.getNumSamples(); ++i)
                    {
                        float& x = up.getChannelPointer (ch)[i];
                        // The floor is applied to the oversampled samples, before the shaper, and
                        // the shaper runs at a threshold of 1.
                        x = std::abs (x) < 0.0000032f ? 0.0f : shaping::blockShaperFor ((int) algorithm) (x, 1.0f);
                    }
                reference.processSamplesDown (block);
            }

            // ASSERT_NEAR leaves the whole test at the first mismatch, so a broken algorithm
            // reports one sample instead of thousands, and later combinations do not run.
            const auto output = rig.run (input);
            for (int ch = 0; ch < 2; ++ch)
                for (int i = 0; i < 4096; ++i)
                    ASSERT_NEAR (output.getSample (ch, i), expected.getSample (ch, i), 2e-6f)
                        << "factor " << factor << " algorithm " << (int) algorithm << " i " << i;
        }
}

TEST (ShapingPath, OperatingPointCadenceAndValues)
{
    ProcessorRig rig ({}, [] (auto& p) {
        setParam (p, "threshold", -6.0f);
        setParam (p, "drive", 6.0f);
    });
    auto& p = rig.processor;
    rig.run (rig.constant (512, { 0.3f }));
    // One point per 32 samples: 512 / 32 = 16.
    EXPECT_EQ (p.opIndex.load(), 16);

    rig.run (rig.constant (4096 - 512, { 0.3f }));
    // After 4096 samples the ring is full and the index rests at 128. It wraps only with the next
    // point, so a single further sample takes it to 1.
    EXPECT_EQ (p.opIndex.load(), 128);
    rig.run (rig.constant (1, { 0.3f }));
    EXPECT_EQ (p.opIndex.load(), 1);

    // Settled: the input and its shaped driven value, both limited to +-1.5.
    rig.run (rig.constant (4095, { 0.3f }));
    // With the single sample before it this makes a second lap of exactly 4096, so entry 127 is
    // fresh and long past the ramps.
    EXPECT_EQ (p.opIndex.load(), 128);
    EXPECT_FLOAT_EQ (p.opIn[127].load(), 0.3f);
    // 0.3 driven by 6 dB is about 0.599, above the threshold of about 0.501, so the threshold is
    // expected.
    EXPECT_FLOAT_EQ (p.opOut[127].load(), std::min (0.3f * gain (6.0f), gain (-6.0f)));

    setParam (p, "algorithm", (float) ClipAlgorithm::tubeSaturation); // its negative half reaches -4T/3
    setParam (p, "threshold", 0.0f);
    setParam (p, "drive", 0.0f);
    rig.run (rig.constant (4096, { -2.0f }));
    EXPECT_EQ (p.opIn[127].load(), -1.5f);
    // The limit applies to the stored input only: the shaper is expected to have seen -2, not the
    // -1.5 in opIn.
    EXPECT_FLOAT_EQ (p.opOut[127].load(), p.applyClippingInst (-2.0f, 1.0f, ClipAlgorithm::tubeSaturation));
    rig.run (rig.constant (4096, { -0.999f }));
    // This value lies beyond -1 but within -1.5, so it shows that the stored output is not cut at
    // full scale.
    EXPECT_NEAR (p.opOut[127].load(), -1.331f, 1e-3f);
}

TEST (ShapingPath, ClipSourceModesWithASidechainEnabledBeforePrepare)
{
    // Main at 0.5, a steady sidechain at 0.0625 on both of its channels, hard clipping.
    struct Case
    {
        ClipSource mode;
        float thresholdDb;
        bool sidechain;
        float expected; // as a function of t below
    };
    // About 0.251, which the 0.5 main signal exceeds. The sidechain mode thus expects about 0.189
    // and duck about 0.267. In the last modes 0.5 + w * (t - 0.5) blends from unclipped (w = 0) to
    // clipped (w = 1).
    const float t = gain (-12.0f);
    const Case cases[] {
        { ClipSource::main, -12.0f, true, t },
        { ClipSource::sidechain, -12.0f, true, t - 0.0625f },
        { ClipSource::inverse, -12.0f, true, t + (1.0f - t) * 0.0625f },
        { ClipSource::both, 0.0f, true, 0.5625f },
        { ClipSource::both, 0.0f, false, 0.5f },
        { ClipSource::duck, -12.0f, true, 0.5f + 0.9375f * (t - 0.5f) },
        { ClipSource::scClip, -12.0f, true, 0.5f + 0.5f * (t - 0.5f) },
        { ClipSource::scClip, -12.0f, false, 0.5f },
        { ClipSource::scFollow, -12.0f, true, 0.5f + 0.0625f * (t - 0.5f) },
        { ClipSource::scPunch, -12.0f, true, 0.5f },
    };
    for (const auto& c : cases)
    {
        ProcessorRig rig ({ 0, true, c.sidechain ? 2 : 0 }, [&c] (auto& p) {
            setParam (p, "clipsource", (float) c.mode);
            setParam (p, "threshold", c.thresholdDb);
            // Short times let the envelope settle at the sidechain's level within the warm-up, as
            // the mode formulas and the envelope check below require.
            setParam (p, "attack", 0.1f);
            setParam (p, "release", 1.0f);
        });
        const auto out = settledOutput (rig, { 0.5f, 0.5f, 0.0625f });
        EXPECT_NEAR (out.getSample (0, 100), c.expected, 2e-6f) << (int) c.mode << " sidechain " << c.sidechain;
        EXPECT_NEAR (out.getSample (1, 100), c.expected, 2e-6f) << (int) c.mode;
        EXPECT_EQ (rig.processor.scActive.load(), c.sidechain);
        EXPECT_FLOAT_EQ (rig.processor.scPeak.load(), c.sidechain ? 0.0625f : 0.0f);
        EXPECT_NEAR (rig.processor.scEnvelope.load(), c.sidechain ? 0.0625f : 0.0f, 1e-6f);
        if (c.sidechain)
        {
            // Channel 2 belongs to the sidechain, so it is read only in cases that enable one.
            EXPECT_FLOAT_EQ (out.getSample (2, 100), 0.0625f); // the sidechain's channels keep their input
        }
    }
}

TEST (ShapingPath, BandModeWithNothingOnMixesLikeShapeMode)
{
    auto runWith = [] (float mode) {
        // Each mode gets its own rig and the same noise arguments, so the mode is the only
        // difference. A mix of 0.4 lets both the dry and the wet signal count, and factor 2 runs
        // the shaper at 4x.
        ProcessorRig rig ({ 2 }, [mode] (auto& p) {
            setParam (p, "eqenabled", 1.0f);
            setParam (p, "eqmode", mode);
            setParam (p, "wetdry", 0.4f);
            setParam (p, "threshold", -10.0f);
        });
        return rig.run (rig.noise (4096, 0.8f, 3));
    };
    const auto shape = runWith (0.0f);
    const auto band = runWith (1.0f);
    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < 4096; ++i)
            ASSERT_NEAR (shape.getSample (ch, i), band.getSample (ch, i), 1e-6f) << i;
}
