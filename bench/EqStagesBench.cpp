// Real-time factors of the analyser and EQ stages on their own, stereo, 512-sample blocks.
#include "engine/EqBand.h"
#include "engine/FrequencyAnalyser.h"
#include "engine/TransientEq.h"

#include <benchmark/benchmark.h>

#include <random>
#include <vector>

namespace
{
// One block is 512 / 48000 s, about 10.67 ms of audio, which is the numerator of each real-time
// factor here.
constexpr double kStageRate = 48000.0;
constexpr int kStageBlock = 512;

// The fixed seed gives each stage the same noise on every run, so timings can be compared. Left
// and right are drawn in turn from one generator and therefore differ.
struct StereoNoise
{
    std::vector<float> left, right;
    StereoNoise() : left (kStageBlock), right (kStageBlock)
    {
        std::mt19937 rng (3);
        std::uniform_real_distribution<float> dist (-0.5f, 0.5f);
        for (int i = 0; i < kStageBlock; ++i)
        {
            left[(size_t) i] = dist (rng);
            right[(size_t) i] = dist (rng);
        }
    }
};

// The library multiplies the 10.67 ms by the iteration count and divides by the measured time: an
// iteration of 10 microseconds reports about 1067.
void setRealTimeFactor (benchmark::State& state)
{
    state.counters["realtime_factor"] = benchmark::Counter (kStageBlock / kStageRate,
                                                            benchmark::Counter::kIsIterationInvariantRate);
}

void BM_FrequencyAnalyser (benchmark::State& state)
{
    // Declared before the analyser that is handed it, so the array is destroyed after it.
    std::atomic<float> bins[FrequencyAnalyser::kNumBins];
    FrequencyAnalyser analyser (bins);
    analyser.prepare();
    StereoNoise in;
    for (auto _ : state)
        analyser.process (in.left.data(), in.right.data(), kStageBlock);
    setRealTimeFactor (state);
}
BENCHMARK (BM_FrequencyAnalyser)->Unit (benchmark::kMicrosecond);

void BM_TransientEqActive (benchmark::State& state)
{
    TransientEq eq;
    eq.prepare (kStageRate);
    StereoNoise in;
    auto left = in.left, right = in.right;
    for (auto _ : state)
    {
        // The EQ works in place, so each pass starts again from the noise instead of the previous
        // output. The copying is part of the measured time.
        std::copy (in.left.begin(), in.left.end(), left.begin());
        std::copy (in.right.begin(), in.right.end(), right.begin());
        eq.process (left.data(), right.data(), kStageBlock, true, 1, 6.0f, 1.0f);
        benchmark::DoNotOptimize (left.data());
    }
    setRealTimeFactor (state);
}
BENCHMARK (BM_TransientEqActive)->Unit (benchmark::kMicrosecond);

void BM_EightBandsOn (benchmark::State& state)
{
    EqBandState bands[8];
    EqBandSettings settings[8];
    // The second field runs from 0 to 6 and wraps to 0 for the eighth band; the third grows from
    // 40 to 2560.
    for (int b = 0; b < 8; ++b)
        settings[b] = { true, b % 7, 40.0f * (float) (b + 1) * (float) (b + 1), 3.0f, 1.0f };
    applyEqBandSettings (bands, settings, 8, false, kStageRate);

    StereoNoise in;
    auto left = in.left, right = in.right;
    float* channels[2] { left.data(), right.data() };
    for (auto _ : state)
    {
        std::copy (in.left.begin(), in.left.end(), left.begin());
        std::copy (in.right.begin(), in.right.end(), right.begin());
        // Repeated inside the loop so that the per-block cost of handing over unchanged settings
        // is measured too.
        applyEqBandSettings (bands, settings, 8, false, kStageRate);
        runEqBands (bands, 8, channels, 2, kStageBlock);
        benchmark::DoNotOptimize (left.data());
    }
    setRealTimeFactor (state);
}
BENCHMARK (BM_EightBandsOn)->Unit (benchmark::kMicrosecond);
} // namespace
