/*
 * Pins how the processor handles host blocks: their length, their channels, bad samples, latency,
 * ramps, meters and tempo. Apart from the unprepared case, each test builds a ProcessorRig from a
 * configuration and a callback that sets parameters, feeds it buffers through run() or
 * processBlock, and checks the samples or published meters against hand-worked values or a second
 * rig. A rig's processor carries its ramps, delay line and LFO from one run to the next, so the
 * order of runs within a test matters, and some runs are there just to get past the 960-sample
 * ramps (20 ms at 48 kHz).
 */
#include "ProcessorRig.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using testutils::setParam;

namespace
{
// Latency of a bare oversampler built as the processor builds it.
int oversamplerLatency (int factorIndex)
{
    // The second argument is an exponent, so index 2 means 4x and index 0 means no oversampling.
    // The last flag asks JUCE for a whole-sample latency, which is what lets a dry signal be lined
    // up by an integer delay.
    juce::dsp::Oversampling<float> os (2, (size_t) factorIndex,
                                       juce::dsp::Oversampling<float>::filterHalfBandPolyphaseIIR, true, true);
    os.initProcessing (512);
    return (int) std::ceil (os.getLatencyInSamples());
}

// Answers getPosition() from public fields, so a test can change tempo or transport between two
// blocks without installing another play head.
class FixedPlayHead final : public juce::AudioPlayHead
{
public:
    juce::Optional<PositionInfo> getPosition() const override
    {
        if (! hasPosition)
            return {};
        PositionInfo info;
        // Leaving the tempo unset is a different answer from a tempo of 0: the caller gets an
        // empty optional for it, while the position itself is still valid.
        if (hasBpm)
            info.setBpm (bpm);
        info.setIsPlaying (playing);
        return info;
    }

    bool hasPosition = true;
    bool hasBpm = true;
    double bpm = 120.0;
    bool playing = false;
};
} // namespace

TEST (BlockProcessing, UnpreparedProcessBlockTouchesNothing)
{
    RURoruduzAudioProcessor p;
    juce::AudioBuffer<float> buffer (2, 64);
    for (int i = 0; i < 64; ++i)
    {
        // NaN and 3.0 would both be altered by cleaning, gain or clipping, so their survival shows
        // that the block was returned before any stage ran. NaN never equals itself, hence the
        // isnan check below.
        buffer.setSample (0, i, std::numeric_limits<float>::quiet_NaN());
        buffer.setSample (1, i, 3.0f);
    }
    juce::MidiBuffer midi;
    p.processBlock (buffer, midi);

    for (int i = 0; i < 64; ++i)
    {
        EXPECT_TRUE (std::isnan (buffer.getSample (0, i)));
        EXPECT_EQ (buffer.getSample (1, i), 3.0f);
    }
    EXPECT_EQ (p.inPeakL.load(), 0.0f);
    EXPECT_EQ (p.outPeakL.load(), 0.0f);
    EXPECT_EQ (p.opIndex.load(), 0);
}

TEST (BlockProcessing, ReportedLatencyIsTheOversamplersAndDryPathIsDelayedByIt)
{
    // Wet/dry 0 passes the input, delayed by exactly the reported latency, at every factor.
    for (int factor = 0; factor < 4; ++factor)
    {
        ProcessorRig rig ({ factor }, [] (auto& p) { setParam (p, "wetdry", 0.0f); });
        const int latency = rig.processor.getLatencySamples();
        EXPECT_EQ (latency, oversamplerLatency (factor)) << factor;
        if (factor == 0)
        {
            EXPECT_EQ (latency, 0);
        }

        // The mix ramps from fully wet for 960 samples after prepare; from then on only dry is heard.
        const auto input = rig.noise (4096);
        const auto output = rig.run (input);
        // Starting at 960 also keeps i - latency from going negative, provided the latency is no
        // more than 960 samples.
        for (int ch = 0; ch < 2; ++ch)
            for (int i = 960; i < 4096; ++i)
            {
                const float expected = input.getSample (ch, i - latency);
                ASSERT_NEAR (output.getSample (ch, i), expected, 1e-6f) << "factor " << factor << " ch " << ch << " i " << i;
            }
    }
}

namespace
{
// Drive, threshold, mix, dimension with chorus, saturation, smoothing and the LFO all at work.
void configureBusyChain (RURoruduzAudioProcessor& p)
{
    setParam (p, "drive", 12.0f);
    setParam (p, "threshold", -6.0f);
    // A partial mix keeps the delayed dry signal in the output next to the wet one, so a slip
    // between the two at a block boundary changes the samples.
    setParam (p, "wetdry", 0.7f);
    setParam (p, "dimension", 0.9f);
    setParam (p, "saturation", 0.5f);
    setParam (p, "smoothing", 0.3f);
    setParam (p, "lforate", 4.0f);
    setParam (p, "lfodepth", 0.6f);
}
} // namespace

TEST (BlockProcessing, LongHostBlocksGiveTheSameOutputAsShortOnes)
{
    for (int factor : { 0, 2 })
    {
        // Two processors with equal settings are needed because a second run on the same one would
        // start from the ramps, filters and LFO phase that the first left behind.
        ProcessorRig whole ({ factor, true, 0, 48000.0, 512, false }, configureBusyChain);
        ProcessorRig pieces ({ factor, true, 0, 48000.0, 512, false }, configureBusyChain);

        const auto input = whole.noise (20000);
        const auto a = whole.run (input, 20000);
        const auto b = pieces.run (input, 512);
        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < 20000; ++i)
                ASSERT_NEAR (a.getSample (ch, i), b.getSample (ch, i), 1e-6f) << "factor " << factor << " i " << i;
    }
}

TEST (BlockProcessing, AnyHostBlockLengthGivesTheSameSamples)
{
    // Lengths below the latency, around the stages' internal runs and odd ones, with ramps moving
    // and every per-sample stage on, give the same samples as 512-sample blocks: the same bits at
    // 1x and 2x; from 4x on JUCE's oversampler flushes its tiny filter states at every block end,
    // which moves results by an ulp or so.
    const int lengths[] { 1, 3, 5, 255, 256, 257, 2, 1000, 4 };
    for (int factor = 0; factor < 4; ++factor)
    {
        auto configure = [] (auto& p) {
            configureBusyChain (p);
            setParam (p, "mono", 1.0f);
            setParam (p, "algorithm", 1.0f);
        };
        ProcessorRig reference ({ factor, true, 0, 48000.0, 512, false }, configure);
        ProcessorRig uneven ({ factor, true, 0, 48000.0, 512, false }, configure);

        const auto input = reference.noise (6000);
        const auto a = reference.run (input, 512);
        // b starts as a copy of the input and is overwritten in place piece by piece, so after the
        // loop it holds the output.
        auto b = input;
        juce::MidiBuffer midi;
        for (int start = 0, k = 0; start < b.getNumSamples(); ++k)
        {
            // One round of the lengths is 1783 samples. Three rounds make 5349 and the fourth is
            // cut short: 1 + 3 + 5 + 255 + 256 leaves 131 samples, which replace the 257. The 1000
            // is longer than the 512 the rigs are configured with.
            const int n = std::min (lengths[k % (int) std::size (lengths)], b.getNumSamples() - start);
            // This buffer owns nothing: it points into b at start, so b must not be resized while
            // a piece is in use.
            juce::AudioBuffer<float> piece (b.getArrayOfWritePointers(), 2, start, n);
            uneven.processor.processBlock (piece, midi);
            start += n;
        }
        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < 6000; ++i)
                if (factor < 2)
                    ASSERT_EQ (a.getSample (ch, i), b.getSample (ch, i)) << "factor " << factor << " ch " << ch << " i " << i;
                else
                    ASSERT_NEAR (a.getSample (ch, i), b.getSample (ch, i), 1e-6f) << "factor " << factor << " ch " << ch << " i " << i;
    }
}

TEST (BlockProcessing, LongHostBlockIsSplitIntoPiecesOfMaxBlockSize)
{
    // 20000 = 8192 + 8192 + 3616: the meters show the last piece only.
    ProcessorRig rig;
    auto input = rig.constant (20000, { 0.9f });
    // The tail from 16384 on is quiet but for one 0.1 at sample 19000. A meter covering the whole
    // block would read 0.9, and one covering just the last few hundred samples would read 0.05, so
    // 0.1 fits the 3616-sample piece alone.
    for (int ch = 0; ch < 2; ++ch)
        for (int i = 8192 * 2; i < 20000; ++i)
            input.setSample (ch, i, i == 19000 ? 0.1f : 0.05f);
    rig.run (input, 20000);
    EXPECT_FLOAT_EQ (rig.processor.inPeakL.load(), 0.1f);
    EXPECT_FLOAT_EQ (rig.processor.inPeakR.load(), 0.1f);
}

TEST (BlockProcessing, NonFiniteAndHugeInputIsCleanedOnEveryChannel)
{
    // Two sidechain channels bring the buffer to four. Fully dry at 1x, each cleaned sample comes
    // out at its own index, neither shaped nor delayed.
    ProcessorRig rig ({ 0, true, 2 }, [] (auto& p) { setParam (p, "wetdry", 0.0f); });
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float in[] { nan, inf, -inf, 5.0e6f, -5.0e6f, 0.25f };
    // Non-finite samples become 0 rather than the limit, while finite ones are clamped to plus or
    // minus 1e6. The tolerance scales with the value, so the zeros must be exact.
    const float out[] { 0.0f, 0.0f, 0.0f, 1.0e6f, -1.0e6f, 0.25f };

    rig.run (rig.constant (2048, { 0.0f })); // past the mix ramp
    juce::AudioBuffer<float> buffer (4, 6);
    for (int ch = 0; ch < 4; ++ch)
        for (int i = 0; i < 6; ++i)
            buffer.setSample (ch, i, in[i]);
    const auto result = rig.run (buffer);

    for (int ch = 0; ch < 4; ++ch)
        for (int i = 0; i < 6; ++i)
            EXPECT_NEAR (result.getSample (ch, i), out[i], std::abs (out[i]) * 1e-6f) << ch << " " << i;
    // The peak reads 1e6, not 5e6 or infinity, so the meter sees the input after cleaning.
    EXPECT_FLOAT_EQ (rig.processor.inPeakL.load(), 1.0e6f);
}

TEST (BlockProcessing, DriveRampsOver20msAfterPrepare)
{
    // 0.05 driven by +20 dB through hard clipping at 0 dB: the gain climbs from 1 to 10 in 960 steps.
    for (bool autoGain : { false, true })
    {
        ProcessorRig rig ({}, [autoGain] (auto& p) {
            setParam (p, "drive", 20.0f);
            setParam (p, "autogain", autoGain ? 1.0f : 0.0f);
        });
        const auto output = rig.run (rig.constant (1200, { 0.05f }));
        // The compensation for +20 dB is a fixed 0.1 from the first sample on; it does not follow
        // the ramp.
        const float autoGainFactor = autoGain ? 0.1f : 1.0f;
        for (int i : { 0, 1, 479, 958, 959, 960, 1199 })
        {
            // The ramp is linear in gain, not in dB: sample 0 has 1.009375, sample 479 has 5.5 and
            // sample 959 reaches 10. The loudest result, 0.05 * 10 = 0.5, stays below the clip
            // level, so the shaper leaves the ramp visible.
            const float gain = i < 960 ? 1.0f + 9.0f * (float) (i + 1) / 960.0f : 10.0f;
            EXPECT_NEAR (output.getSample (0, i), 0.05f * gain * autoGainFactor, 1e-5f) << i << " autogain " << autoGain;
        }
    }
}

TEST (BlockProcessing, MonoBusMirrorsTheLeftMeters)
{
    ProcessorRig rig ({ 0, false }, [] (auto& p) {
        setParam (p, "drive", 6.0f);
        setParam (p, "threshold", -20.0f);
    });
    auto input = rig.constant (1024, { 0.0f });
    // With +6 dB of drive 0.5 becomes about 1.0, well over the -20 dB threshold of 0.1, while the
    // zeros never reach it. That gives the ratio 0.25 below; the input peak stays 0.5 because it
    // is taken before the drive.
    for (int i = 0; i < 1024; ++i)
        input.setSample (0, i, i % 4 == 0 ? 0.5f : 0.0f); // a quarter of the samples clip
    rig.run (input);
    EXPECT_FLOAT_EQ (rig.processor.inPeakR.load(), rig.processor.inPeakL.load());
    EXPECT_FLOAT_EQ (rig.processor.inPeakL.load(), 0.5f);
    EXPECT_FLOAT_EQ (rig.processor.outPeakR.load(), rig.processor.outPeakL.load());
    EXPECT_FLOAT_EQ (rig.processor.clipRatio.load(), 0.25f);
}

TEST (BlockProcessing, MoreChannelsThanPreparedAreLeftAlone)
{
    ProcessorRig rig ({ 2, false }, [] (auto& p) { setParam (p, "wetdry", 0.0f); });

    // The host switches to stereo without preparing again.
    juce::AudioProcessor::BusesLayout stereo;
    // The layout must list both input buses, main and sidechain, so the unused sidechain is added
    // as disabled.
    stereo.inputBuses.add (juce::AudioChannelSet::stereo());
    stereo.inputBuses.add (juce::AudioChannelSet::disabled());
    stereo.outputBuses.add (juce::AudioChannelSet::stereo());
    ASSERT_TRUE (rig.processor.setBusesLayout (stereo));

    // 9000 samples are more than one 8192-sample piece, so the extra channel is checked in the
    // 808-sample remainder too. Channel 0 is silent: mixing, delaying or shaping channel 1 would
    // move it off 0.25.
    juce::AudioBuffer<float> buffer (2, 9000);
    buffer.clear();
    for (int i = 0; i < 9000; ++i)
        buffer.setSample (1, i, 0.25f);
    juce::MidiBuffer midi;
    rig.processor.processBlock (buffer, midi);
    for (int i = 0; i < 9000; ++i)
        ASSERT_EQ (buffer.getSample (1, i), 0.25f) << i;
}

TEST (BlockProcessing, ReleaseKeepsTheFramePrepared)
{
    ProcessorRig rig ({ 1 }, [] (auto& p) { setParam (p, "wetdry", 0.0f); });
    rig.run (rig.constant (2048, { 0.3f }));
    rig.processor.releaseResources();
    const auto output = rig.run (rig.constant (512, { 0.2f }));
    const int latency = rig.processor.getLatencySamples();
    // The dry delay line still holds the earlier signal; only the oversampler was cleared.
    EXPECT_NEAR (output.getSample (0, 0), 0.3f, 1e-6f);
    // The first latency samples come from before the release; ten samples past them the new 0.2
    // must have arrived.
    EXPECT_NEAR (output.getSample (0, latency + 10), 0.2f, 1e-6f);
}

TEST (BlockProcessing, LfoTakesTheTempoFromThePlayHead)
{
    ProcessorRig rig ({}, [] (auto& p) {
        setParam (p, "lforate", 3.0f); // 1/4: one cycle per beat
        setParam (p, "lfodepth", 0.5f);
    });
    auto& p = rig.processor;

    // No tempo reported yet: 120 BPM, 2 Hz.
    rig.run (rig.constant (480, { 0.1f }));
    EXPECT_FLOAT_EQ (p.lfoRateHz.load(), 2.0f);
    // Phase is counted in cycles and advances by rate / sample rate per sample: 480 * 2 / 48000 =
    // 0.02.
    EXPECT_NEAR (p.lfoPhase.load(), 480.0f * 2.0f / 48000.0f, 1e-5f);
    EXPECT_FLOAT_EQ (p.lfoDepth.load(), 0.5f);
    EXPECT_FALSE (p.hostPlaying.load());

    // The processor holds a plain pointer to this object, which is destroyed before the rig, so it
    // is detached with setPlayHead (nullptr) further down.
    FixedPlayHead head;
    head.bpm = 150.0;
    head.playing = true;
    p.setPlayHead (&head);
    rig.run (rig.constant (512, { 0.1f }));
    EXPECT_FLOAT_EQ (p.lfoRateHz.load(), 2.5f);
    EXPECT_TRUE (p.hostPlaying.load());

    // Tempos that are not finite and above zero keep the last one.
    struct Case
    {
        bool hasPosition, hasBpm;
        double bpm;
        bool playing;
    };
    // The last case offers a valid 100 BPM and a running transport but no position. Taking that
    // tempo would give 1.67 Hz instead of the 2.5 Hz kept from 150 BPM.
    for (const auto& c : { Case { true, false, 0.0, false }, Case { true, true, 0.0, true }, Case { true, true, -90.0, true },
                           Case { true, true, std::numeric_limits<double>::quiet_NaN(), true },
                           Case { true, true, std::numeric_limits<double>::infinity(), true },
                           Case { false, true, 100.0, true } })
    {
        head.hasPosition = c.hasPosition;
        head.hasBpm = c.hasBpm;
        head.bpm = c.bpm;
        head.playing = c.playing;
        rig.run (rig.constant (512, { 0.1f }));
        EXPECT_FLOAT_EQ (p.lfoRateHz.load(), 2.5f);
        // The transport flag is taken even when the tempo beside it is rejected, but without a
        // position it reads as stopped.
        EXPECT_EQ (p.hostPlaying.load(), c.hasPosition && c.playing);
    }

    p.setPlayHead (nullptr);
    rig.run (rig.constant (512, { 0.1f }));
    EXPECT_FALSE (p.hostPlaying.load());
    EXPECT_FLOAT_EQ (p.lfoRateHz.load(), 2.5f);

    // A depth at or below 0.0001 switches the LFO off: phase and rate publish 0.
    setParam (p, "lfodepth", 0.0f);
    rig.run (rig.constant (512, { 0.1f }));
    EXPECT_EQ (p.lfoRateHz.load(), 0.0f);
    EXPECT_EQ (p.lfoPhase.load(), 0.0f);
}

TEST (BlockProcessing, OversamplingAndRampsChangeOnlyAtThePrepare)
{
    ProcessorRig rig ({ 1 }, [] (auto& p) { setParam (p, "drive", 20.0f); });
    auto& p = rig.processor;
    rig.run (rig.constant (2048, { 0.05f }));
    EXPECT_EQ (p.getLatencySamples(), oversamplerLatency (1));

    // Changing the parameter alone must leave the reported latency as it was, since the running
    // oversampler and the dry delay were set up for the old factor.
    setParam (p, "oversampling", 0.0f);
    rig.run (rig.constant (512, { 0.05f }));
    EXPECT_EQ (p.getLatencySamples(), oversamplerLatency (1));

    // A new prepare takes the new factor and restarts the drive ramp from 0 dB.
    p.prepareToPlay (48000.0, 512);
    EXPECT_EQ (p.getLatencySamples(), 0);
    const auto out = rig.run (rig.constant (1200, { 0.05f }));
    // A ramp that had carried on would give 0.5 at once; the restarted one gives about 0.0505 and
    // reaches 0.5 after 960 samples. With the latency now 0, output indices need no offset.
    EXPECT_NEAR (out.getSample (0, 0), 0.05f * (1.0f + 9.0f / 960.0f), 1e-5f);
    EXPECT_NEAR (out.getSample (0, 1100), 0.5f, 1e-5f);
}
