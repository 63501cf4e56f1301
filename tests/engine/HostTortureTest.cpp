// What a host's validator does to a plug-in before trusting it, in process and headless: every
// rate, block size, layout and oversampling factor; automation storms; oversized blocks;
// re-preparation on the fly; garbage input; state round trips.
#include "HostHarness.h"

#include <limits>

namespace
{
constexpr double kSampleRates[] { 22050.0, 44100.0, 48000.0, 96000.0, 192000.0 };
constexpr int kBlockSizes[] { 1, 7, 32, 64, 256, 512, 1024, 4096, 8192, 20000 };

int blocksFor (double seconds, double sampleRate, int blockSize)
{
    return std::max (2, (int) std::ceil (seconds * host::kAudioScale * sampleRate / blockSize));
}

std::string factorName (const testing::TestParamInfo<int>& c) { return "os" + std::to_string (c.param); }

bool limiterOn (const RURoruduzAudioProcessor& p) { return testutils::getParam (p, "limiter") > 0.5f; }

// One host block: cleared or filled with noise, processed, and its main channels checked.
testing::AssertionResult processChecked (RURoruduzAudioProcessor& p, juce::AudioBuffer<float>& buffer,
                                         juce::Random* noise, juce::MidiBuffer& midi)
{
    if (noise != nullptr)
        host::fillNoise (buffer, *noise, 1.0f);
    else
        buffer.clear();
    const bool limited = limiterOn (p);
    p.processBlock (buffer, midi);
    return host::outputIsClean (buffer, host::mainChannels (p), limited);
}

//==============================================================================
class HostTortureMatrix : public testing::TestWithParam<std::tuple<double, int>>
{
};

// Each case is one sample rate and oversampling factor across every block size and layout; the
// algorithm and clip source change from one configuration to the next, so each case meets every
// algorithm.
TEST_P (HostTortureMatrix, NoiseThenSilenceStaysFiniteNormalAndLimited)
{
    const auto [sampleRate, oversampling] = GetParam();
    juce::Random random (juce::roundToInt (sampleRate) + oversampling);
    juce::MidiBuffer midi;

    int configuration = 0;
    for (int blockSize : kBlockSizes)
        for (int channels : { 1, 2 })
            for (int sidechain : { 0, 2 })
            {
                SCOPED_TRACE (testing::Message() << "block " << blockSize << ", " << channels << " ch, sidechain " << sidechain
                                                 << ", algorithm " << configuration % shaping::kNumAlgorithms);
                RURoruduzAudioProcessor p;
                ASSERT_TRUE (host::setBuses (p, channels, sidechain));
                host::loadCurveAndSample (p);
                host::applyHotPatch (p, configuration % shaping::kNumAlgorithms, configuration % 8);
                testutils::setParam (p, "oversampling", (float) oversampling);
                ++configuration;

                host::prepare (p, sampleRate, blockSize);
                juce::AudioBuffer<float> buffer (host::bufferChannels (p), blockSize);
                const int blocks = blocksFor (0.2, sampleRate, blockSize);

                float noisePeak = 0.0f;
                for (int b = 0; b < blocks; ++b)
                {
                    ASSERT_TRUE (processChecked (p, buffer, &random, midi)) << "noise block " << b;
                    for (int c = 0; c < channels; ++c)
                        noisePeak = std::max (noisePeak, buffer.getMagnitude (c, 0, blockSize));
                }
                // The checks mean something only while sound comes out.
                EXPECT_GT (noisePeak, 0.1f);
                for (int b = 0; b < blocks; ++b)
                    ASSERT_TRUE (processChecked (p, buffer, nullptr, midi)) << "silent block " << b;
            }
}

INSTANTIATE_TEST_SUITE_P (RatesAndFactors, HostTortureMatrix,
                          testing::Combine (testing::ValuesIn (kSampleRates), testing::Values (0, 1, 2, 3)),
                          [] (const testing::TestParamInfo<std::tuple<double, int>>& c) {
                              return std::to_string ((int) std::get<0> (c.param)) + "Hz_os" + std::to_string (std::get<1> (c.param));
                          });

//==============================================================================
class HostTortureAutomation : public testing::TestWithParam<int>
{
};

// A host that automates sample-accurately splits its blocks at every change: here 32-sample
// sub-blocks of a 512-sample block, with up to ten random changes of any parameter before each.
// A third of the changes go to the range's ends, where filters meet Nyquist and gains their limits;
// the host's transport changes tempo and play state now and then.
TEST_P (HostTortureAutomation, RandomChangesEveryThirtyTwoSamplesOverEveryAlgorithm)
{
    const int oversampling = GetParam();
    const int channels = oversampling % 2 == 0 ? 2 : 1;
    constexpr int hostBlock = 512, subBlock = 32;
    constexpr double sampleRates[] { 22050.0, 48000.0, 96000.0, 192000.0 };
    const double sampleRate = sampleRates[oversampling];

    host::TestPlayHead transport;
    RURoruduzAudioProcessor p;
    ASSERT_TRUE (host::setBuses (p, channels, 2));
    host::loadCurveAndSample (p);
    testutils::setParam (p, "oversampling", (float) oversampling);
    host::prepare (p, sampleRate, hostBlock);
    p.setPlayHead (&transport);

    auto& algorithm = host::param (p, "algorithm");
    juce::Array<juce::AudioProcessorParameter*> automatable;
    for (auto* param : p.getParameters())
        if (param != &algorithm)
            automatable.add (param);
    ASSERT_EQ (automatable.size(), 66);

    juce::Random random (oversampling + 17);
    juce::AudioBuffer<float> buffer (host::bufferChannels (p), hostBlock);
    juce::MidiBuffer midi;
    const int hostBlocks = blocksFor (0.3, sampleRate, hostBlock);

    for (int a = 0; a < shaping::kNumAlgorithms; ++a)
    {
        SCOPED_TRACE (testing::Message() << "algorithm " << a);
        testutils::setParam (p, "algorithm", (float) a);

        for (int b = 0; b < hostBlocks; ++b)
        {
            host::fillNoise (buffer, random, random.nextFloat());
            for (int start = 0; start < hostBlock; start += subBlock)
            {
                for (int changes = random.nextInt (11); --changes >= 0;)
                {
                    const int end = random.nextInt (6);
                    host::setNormalised (*automatable[random.nextInt (automatable.size())],
                                         end < 2 ? (float) end : random.nextFloat());
                }

                // The transport moves too: tempo jumps, tempo gone, stop and start.
                if (random.nextInt (8) == 0)
                {
                    const int pick = random.nextInt (4);
                    transport.bpm = pick == 0 ? 0.0 : 20.0 + 280.0 * random.nextDouble();
                    transport.playing = pick != 1;
                }
                transport.timeInSamples += subBlock;

                juce::AudioBuffer<float> piece (buffer.getArrayOfWritePointers(), buffer.getNumChannels(), start, subBlock);
                const bool limited = limiterOn (p);
                p.processBlock (piece, midi);
                ASSERT_TRUE (host::outputIsClean (piece, channels, limited)) << "block " << b << ", offset " << start;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P (Factors, HostTortureAutomation, testing::Values (0, 1, 2, 3),
                          factorName);

//==============================================================================
// A host may hand over more samples than it announced. Past the processor's largest pass the
// block is processed in pieces, exactly as if the host had sent the pieces one by one.
TEST (HostTorture, BlockTwiceThePreparedSize)
{
    constexpr double sampleRate = 44100.0;
    juce::MidiBuffer midi;

    for (int prepared : { 1, 7, 512, 5000, 8192, 20000 })
    {
        SCOPED_TRACE (testing::Message() << "prepared for " << prepared);
        RURoruduzAudioProcessor whole, pieces;
        for (auto* p : { &whole, &pieces })
        {
            ASSERT_TRUE (host::setBuses (*p, 2, 2));
            host::applyHotPatch (*p, 3, 0);
            host::prepare (*p, sampleRate, prepared);
        }

        const int largestPass = std::max (prepared, 8192);
        const int hostBlock = 2 * prepared;
        juce::Random random (prepared);
        juce::AudioBuffer<float> buffer (host::bufferChannels (whole), hostBlock), copy;

        for (int b = 0; b < blocksFor (0.3, sampleRate, hostBlock); ++b)
        {
            host::fillNoise (buffer, random, 1.0f);
            copy.makeCopyOf (buffer);

            whole.processBlock (buffer, midi);
            ASSERT_TRUE (host::outputIsClean (buffer, 2, true)) << "block " << b;

            if (hostBlock > largestPass)
            {
                for (int start = 0; start < hostBlock; start += largestPass)
                {
                    juce::AudioBuffer<float> piece (copy.getArrayOfWritePointers(), copy.getNumChannels(), start,
                                                    std::min (largestPass, hostBlock - start));
                    pieces.processBlock (piece, midi);
                }
                ASSERT_TRUE (host::identical (buffer, copy, 2)) << "block " << b;
            }
        }
    }
}

// Hosts re-prepare a running plug-in when the device changes, often without releasing it first,
// and may change the layout between two preparations. Each preparation must leave the processor
// exactly as a fresh one prepared the same way.
TEST (HostTorture, ReprepareWithoutReleaseActsLikeAFreshProcessor)
{
    struct Step
    {
        double sampleRate;
        int blockSize, oversampling, channels, sidechain;
    };
    const Step steps[] {
        { 44100.0, 512, 2, 2, 2 },    { 96000.0, 64, 3, 2, 2 },   { 22050.0, 4096, 1, 1, 2 },
        { 192000.0, 20000, 0, 1, 0 }, { 48000.0, 7, 2, 2, 0 },    { 44100.0, 8192, 3, 2, 2 },
        { 22050.0, 1, 0, 1, 1 },      { 96000.0, 1024, 1, 2, 1 },
    };

    RURoruduzAudioProcessor running;
    host::loadCurveAndSample (running);
    host::applyHotPatch (running, 12, 2);

    juce::Random random (7);
    juce::MidiBuffer midi;
    for (const auto& step : steps)
    {
        SCOPED_TRACE (testing::Message() << step.sampleRate << " Hz, block " << step.blockSize << ", os " << step.oversampling
                                         << ", " << step.channels << " ch, sidechain " << step.sidechain);
        RURoruduzAudioProcessor fresh;
        host::loadCurveAndSample (fresh);
        host::applyHotPatch (fresh, 12, 2);

        for (auto* p : { &running, &fresh })
        {
            ASSERT_TRUE (host::setBuses (*p, step.channels, step.sidechain));
            testutils::setParam (*p, "oversampling", (float) step.oversampling);
            host::prepare (*p, step.sampleRate, step.blockSize);
        }
        EXPECT_EQ (running.getLatencySamples(), fresh.getLatencySamples());

        juce::AudioBuffer<float> a (host::bufferChannels (running), step.blockSize), b;
        for (int n = 0; n < blocksFor (0.1, step.sampleRate, step.blockSize); ++n)
        {
            host::fillNoise (a, random, 1.0f);
            b.makeCopyOf (a);
            running.processBlock (a, midi);
            fresh.processBlock (b, midi);
            ASSERT_TRUE (host::outputIsClean (a, step.channels, true)) << "block " << n;
            ASSERT_TRUE (host::identical (a, b, step.channels)) << "block " << n;
        }
    }
}

//==============================================================================
class HostTortureGarbage : public testing::TestWithParam<int>
{
};

// Non-finite and absurd samples, on the main and the sidechain channels, are replaced where they
// enter. Nothing of them may stay in any filter or delay: the output from the burst on equals that
// of a twin fed what the clean-up makes of them (0 for NaN and infinities, +-1e6 for huge values).
TEST_P (HostTortureGarbage, BurstRecoversAtOnceOverEveryAlgorithm)
{
    const int oversampling = GetParam();
    constexpr int blockSize = 256, blocks = 12, burstBlock = 4;
    constexpr float inf = std::numeric_limits<float>::infinity();
    constexpr float nan = std::numeric_limits<float>::quiet_NaN();
    constexpr float fmax = std::numeric_limits<float>::max();
    const std::pair<float, float> garbage[] {
        { nan, 0.0f },        { inf, 0.0f },        { -inf, 0.0f },         { -nan, 0.0f },
        { 1.0e30f, 1.0e6f },  { -1.0e30f, -1.0e6f }, { fmax, 1.0e6f },       { -fmax, -1.0e6f },
        { 5.0e6f, 1.0e6f },   { -2.0e6f, -1.0e6f },  { 999999.0f, 999999.0f },
    };
    juce::MidiBuffer midi;

    for (int a = 0; a < shaping::kNumAlgorithms; ++a)
    {
        SCOPED_TRACE (testing::Message() << "algorithm " << a);
        RURoruduzAudioProcessor hit, twin;
        for (auto* p : { &hit, &twin })
        {
            ASSERT_TRUE (host::setBuses (*p, 2, 2));
            host::loadCurveAndSample (*p);
            host::applyHotPatch (*p, a, a % 8);
            testutils::setParam (*p, "oversampling", (float) oversampling);
            host::prepare (*p, 48000.0, blockSize);
        }

        juce::Random random (a);
        juce::AudioBuffer<float> dirty (host::bufferChannels (hit), blockSize), clean;
        for (int b = 0; b < blocks; ++b)
        {
            host::fillNoise (dirty, random, 0.5f);
            clean.makeCopyOf (dirty);
            if (b == burstBlock || b == burstBlock + 1)
            {
                // A dense burst in the first block, a sparse one in the next, on all four channels.
                const int stride = b == burstBlock ? 1 : 37;
                for (int c = 0; c < dirty.getNumChannels(); ++c)
                    for (int i = c; i < blockSize; i += stride)
                    {
                        const auto [value, cleaned] = garbage[(size_t) (i + b) % std::size (garbage)];
                        dirty.setSample (c, i, value);
                        clean.setSample (c, i, cleaned);
                    }
            }

            hit.processBlock (dirty, midi);
            twin.processBlock (clean, midi);
            ASSERT_TRUE (host::outputIsClean (dirty, 2, true)) << "block " << b;
            ASSERT_TRUE (host::identical (dirty, clean, 2)) << "block " << b;
        }
    }
}

INSTANTIATE_TEST_SUITE_P (Factors, HostTortureGarbage, testing::Values (0, 1, 2, 3),
                          factorName);

//==============================================================================
using Table = std::atomic<float>[2][RURoruduzAudioProcessor::kLutSize];

testing::AssertionResult sameActiveHalf (const Table& a, const std::atomic<int>& activeA, const Table& b, const std::atomic<int>& activeB)
{
    const auto& x = a[lut::activeHalf (activeA)];
    const auto& y = b[lut::activeHalf (activeB)];
    for (int j = 0; j < RURoruduzAudioProcessor::kLutSize; ++j)
        if (x[j].load() != y[j].load())
            return testing::AssertionFailure() << "entry " << j << ": " << x[j].load() << " vs " << y[j].load();
    return testing::AssertionSuccess();
}

// Random values everywhere, saved, restored into a fresh processor: the same values come back,
// and saving again writes the very same bytes.
TEST (HostTorture, StateRoundTripOfRandomValues)
{
    for (int seed = 1; seed <= 6; ++seed)
    {
        SCOPED_TRACE (testing::Message() << "seed " << seed);
        juce::Random random (seed);
        RURoruduzAudioProcessor original;
        for (auto* param : original.getParameters())
            host::setNormalised (*param, random.nextFloat());
        original.apvts.state.setProperty ("presetName", "Random " + juce::String (seed), nullptr);
        {
            // Points anywhere, even out of order: the rebuild sanitises them, and the sanitised
            // curve is what must come back.
            const juce::ScopedLock sl (original.curveLock);
            original.userNumPoints = 2 + random.nextInt (RURoruduzAudioProcessor::kMaxUserPoints - 1);
            for (int i = 0; i < RURoruduzAudioProcessor::kMaxUserPoints; ++i)
            {
                original.userX[i] = 2.0f * random.nextFloat() - 1.0f;
                original.userY[i] = 2.0f * random.nextFloat() - 1.0f;
                if (i < RURoruduzAudioProcessor::kMaxUserPoints - 1)
                    original.userCurvature[i] = 2.0f * random.nextFloat() - 1.0f;
            }
            std::sort (original.userX, original.userX + original.userNumPoints);
        }
        original.rebuildUserLUT();
        if (seed % 3 != 0)
        {
            float wave[RURoruduzAudioProcessor::kLutSize];
            for (auto& v : wave)
                v = 2.0f * random.nextFloat() - 1.0f;
            original.writeSampleLUT (wave, "Take " + juce::String (seed));
        }

        juce::MemoryBlock first;
        original.getStateInformation (first);

        RURoruduzAudioProcessor restored;
        restored.setStateInformation (first.getData(), (int) first.getSize());

        const auto& a = original.getParameters();
        const auto& b = restored.getParameters();
        ASSERT_EQ (a.size(), b.size());
        for (int i = 0; i < a.size(); ++i)
        {
            // Plain values: what the engine reads and the state stores (a host may leave a bool's
            // normalised value anywhere in 0...1; its plain value is 0 or 1).
            const auto id = host::idOf (a[i]);
            const float plainA = testutils::getParam (original, id), plainB = testutils::getParam (restored, id);
            EXPECT_NEAR (plainA, plainB, 1.0e-6 * std::max (1.0f, std::abs (plainA))) << id;
        }
        EXPECT_EQ (restored.apvts.state.getProperty ("presetName").toString(), "Random " + juce::String (seed));

        const int n = original.userNumPoints;
        ASSERT_EQ (restored.userNumPoints, n);
        for (int i = 0; i < n; ++i)
        {
            EXPECT_NEAR (restored.userX[i], original.userX[i], 1.0e-6) << "point " << i;
            EXPECT_NEAR (restored.userY[i], original.userY[i], 1.0e-6) << "point " << i;
            if (i < n - 1)
            {
                EXPECT_NEAR (restored.userCurvature[i], original.userCurvature[i], 1.0e-6) << "segment " << i;
            }
        }
        // Both tables are rendered from, or stored as, the same values: equal entry for entry.
        EXPECT_TRUE (sameActiveHalf (original.userLUT, original.userLUTActive, restored.userLUT, restored.userLUTActive));
        if (original.sampleLoaded)
        {
            EXPECT_TRUE (sameActiveHalf (original.sampleLUT, original.sampleLUTActive, restored.sampleLUT, restored.sampleLUTActive));
        }
        EXPECT_EQ (restored.sampleLoaded.load(), original.sampleLoaded.load());
        EXPECT_EQ (restored.loadedSampleName, original.loadedSampleName);

        juce::MemoryBlock second;
        restored.getStateInformation (second);
        EXPECT_TRUE (first == second) << first.getSize() << " vs " << second.getSize() << " bytes";
    }
}
} // namespace
