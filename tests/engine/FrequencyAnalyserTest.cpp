/*
 * Checks a windowed spectrum analyser against sines of known level and a brute-force DFT. Each
 * test builds a Fixture, whose atomic bins the analyser publishes into, feeds samples through
 * process() and reads the bins back. Samples gather across calls until a frame of kN is full; then
 * the bins change and the fill index returns to 0. Several tests therefore stop one sample short
 * of a frame, check that nothing moved, and then send the rest.
 */
#include "engine/FrequencyAnalyser.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <vector>

namespace
{
constexpr int kN = FrequencyAnalyser::kSize;

// The bins are declared before the analyser because members are constructed in that order and the
// analyser is handed the array.
struct Fixture
{
    std::atomic<float> bins[FrequencyAnalyser::kNumBins];
    FrequencyAnalyser analyser { bins };

    Fixture()
    {
        // A value no magnitude can take, so a bin that prepare() failed to reset would show up as
        // 1 in maxBin().
        for (auto& b : bins)
            b.store (-1.0f);
        analyser.prepare();
    }

    float maxBin() const
    {
        float m = 0.0f;
        for (auto& b : bins)
            m = std::max (m, std::abs (b.load()));
        return m;
    }
};

std::vector<float> sine (double freq, int n, double rate = 48000.0, float amp = 1.0f)
{
    std::vector<float> v ((size_t) n);
    for (int i = 0; i < n; ++i)
        v[(size_t) i] = amp * (float) std::sin (2.0 * juce::MathConstants<double>::pi * freq * i / rate);
    return v;
}

// |DFT| / 1024 of the windowed frame, in double.
std::vector<double> directDft (const std::vector<float>& frame, const FrequencyAnalyser& a)
{
    // The window comes from the analyser itself, so this checks the transform and its scaling; the
    // window's shape has its own test.
    std::vector<double> out (FrequencyAnalyser::kNumBins);
    for (int k = 0; k < FrequencyAnalyser::kNumBins; ++k)
    {
        std::complex<double> sum;
        for (int i = 0; i < kN; ++i)
            sum += (double) (frame[(size_t) i] * a.getWindow (i))
                   * std::polar (1.0, -2.0 * juce::MathConstants<double>::pi * k * i / kN);
        // A full-scale sine on a bin centre sums to about 2048 / 2 * 0.5 (the window's mean) =
        // 512, which this scale turns into 0.5.
        out[(size_t) k] = std::abs (sum) / 1024.0;
    }
    return out;
}
} // namespace

TEST (FrequencyAnalyser, PrepareZeroesAndBuildsSymmetricHann)
{
    Fixture f;
    EXPECT_EQ (f.maxBin(), 0.0f);
    EXPECT_EQ (f.analyser.getFifoIndex(), 0);
    EXPECT_EQ (f.analyser.getWindow (0), 0.0f);
    EXPECT_NEAR (f.analyser.getWindow (kN - 1), 0.0f, 1.0e-6f);
    EXPECT_NEAR (f.analyser.getWindow (1023), 0.5f * (1.0f - std::cos (1023.0f / 2047.0f * 6.2831855f)), 1.0e-6f);
    for (int i = 0; i < kN; ++i)
        ASSERT_NEAR (f.analyser.getWindow (i), f.analyser.getWindow (kN - 1 - i), 1.0e-6f) << i;
}

TEST (FrequencyAnalyser, FirstFrameAfter2048SamplesMatchesDirectDft)
{
    // 1500 Hz at 48 kHz is the centre of bin 64.
    Fixture f;
    const auto x = sine (1500.0, kN);
    f.analyser.process (x.data(), x.data(), kN - 1);
    EXPECT_EQ (f.maxBin(), 0.0f);
    EXPECT_EQ (f.analyser.getFifoIndex(), kN - 1);

    f.analyser.process (x.data() + kN - 1, x.data() + kN - 1, 1);
    EXPECT_EQ (f.analyser.getFifoIndex(), 0);
    EXPECT_NEAR (f.bins[64].load(), 0.5f, 0.001f);
    EXPECT_NEAR (f.bins[63].load(), 0.25f, 0.001f); // the Hann window's first side lobes
    EXPECT_NEAR (f.bins[65].load(), 0.25f, 0.001f);

    const auto expected = directDft (x, f.analyser);
    for (int k = 0; k < FrequencyAnalyser::kNumBins; ++k)
        ASSERT_NEAR (f.bins[k].load(), expected[(size_t) k], 2.0e-5) << k;
    EXPECT_LT (f.bins[300].load(), 1.0e-5f);
}

TEST (FrequencyAnalyser, AnalysesTheMeanOfBothChannels)
{
    const auto a = sine (1500.0, kN);
    const auto b = sine (3000.0, kN, 48000.0, 0.5f); // bin 128
    std::vector<float> silence ((size_t) kN, 0.0f);

    Fixture stereo;
    // Averaging halves each tone, since the other channel lacks it: 0.5 * 0.5 = 0.25 in bin 64,
    // and 0.5 * 0.5 * 0.5 = 0.125 in bin 128.
    stereo.analyser.process (a.data(), b.data(), kN);
    EXPECT_NEAR (stereo.bins[64].load(), 0.25f, 0.001f);
    EXPECT_NEAR (stereo.bins[128].load(), 0.125f, 0.001f);

    // Mono: the channel unchanged, 0.5 * (x + x).
    Fixture mono;
    mono.analyser.process (a.data(), a.data(), kN);
    Fixture unpaired;
    // A null second channel must give the same bins, bit for bit, as passing the first channel
    // twice.
    unpaired.analyser.process (a.data(), nullptr, kN);
    for (int k = 0; k < FrequencyAnalyser::kNumBins; ++k)
        ASSERT_EQ (mono.bins[k].load(), unpaired.bins[k].load()) << k;
    EXPECT_NEAR (mono.bins[64].load(), 0.5f, 0.001f);
}

TEST (FrequencyAnalyser, FramesDoNotOverlapAndSpanBlocks)
{
    Fixture f;
    const auto x = sine (1500.0, 2 * kN);
    std::vector<float> silence ((size_t) kN, 0.0f);

    // Odd block sizes: the frame completes on its 2048th sample, inside the third block.
    int done = 0;
    // These add up to 2047, one short of a frame, so the bins are still zero after the loop.
    for (int block : { 100, 1000, 947 })
    {
        f.analyser.process (x.data() + done, x.data() + done, block);
        done += block;
    }
    EXPECT_EQ (f.maxBin(), 0.0f);
    // The first of these 100 samples completes the frame and the other 99 begin the next one.
    f.analyser.process (x.data() + done, x.data() + done, 100);
    EXPECT_EQ (f.analyser.getFifoIndex(), 99);
    EXPECT_NEAR (f.bins[64].load(), 0.5f, 0.001f);
    // 99 + 1949 = 2048 ends the second frame exactly at the end of x.
    f.analyser.process (x.data() + done + 100, x.data() + done + 100, kN - 99);
    EXPECT_EQ (f.analyser.getFifoIndex(), 0);

    // The next frame is silence only: nothing of the sine carries over.
    f.analyser.process (silence.data(), silence.data(), kN - 1);
    // The previous spectrum stays published until the new frame is complete.
    EXPECT_NEAR (f.bins[64].load(), 0.5f, 0.001f);
    f.analyser.process (silence.data(), silence.data(), 1);
    EXPECT_EQ (f.maxBin(), 0.0f);

    // prepare() starts over and clears the published frame.
    f.analyser.process (x.data(), x.data(), kN);
    // Leaves a partly filled frame, so prepare() has both a fill index and published bins to
    // reset.
    f.analyser.process (x.data(), x.data(), 10);
    f.analyser.prepare();
    EXPECT_EQ (f.maxBin(), 0.0f);
    EXPECT_EQ (f.analyser.getFifoIndex(), 0);
}
