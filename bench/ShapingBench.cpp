// Real-time factors of the shaping stage alone: one 512-sample stereo block at 48 kHz, shaped at
// 8x oversampling (8192 shaped samples per channel), the way the per-block loop drives it.
#include "engine/LookupTable.h"
#include "engine/ShapingAlgorithms.h"

#include <benchmark/benchmark.h>

#include <random>
#include <vector>

namespace
{
constexpr double kSampleRate = 48000.0;
constexpr int kBlockSize = 512;
constexpr int kOversampling = 8;
constexpr int kChannels = 2;

void BM_ShapeOversampledBlock (benchmark::State& state)
{
    const int algorithm = (int) state.range (0);
    // 512 * 8 * 2 = 8192 samples, both channels in one run.
    const int n = kBlockSize * kOversampling * kChannels;

    std::vector<float> source ((size_t) n), work ((size_t) n);
    std::mt19937 rng (7);
    // With the threshold at 0.5, about two thirds of these samples lie beyond it, so both sides of
    // a clipper's branch get used.
    std::uniform_real_distribution<float> dist (-1.5f, 1.5f);
    for (auto& s : source)
        s = dist (rng);

    float table[lut::kSize];
    for (int j = 0; j < lut::kSize; ++j)
        table[j] = std::tanh (2.0f * lut::entryInput (j));

    const float t = 0.5f;
    // These two numbers are timed through the table, the others through the function that
    // blockShaperFor returns.
    const bool useTable = algorithm == 11 || algorithm == 12;
    const auto shaper = shaping::blockShaperFor (algorithm);

    for (auto _ : state)
    {
        if (useTable)
        {
            // Dividing by the threshold brings the input to the table's scale and the product
            // brings it back: 0.25 at threshold 0.5 looks up 0.5 and gives about 0.5 * tanh(1) =
            // 0.38. The lower bound keeps a zero threshold from dividing by zero.
            for (int i = 0; i < n; ++i)
                work[(size_t) i] = t * lut::lookup (table, source[(size_t) i] / std::max (t, shaping::kMinThreshold));
        }
        else
        {
            for (int i = 0; i < n; ++i)
                work[(size_t) i] = shaper (source[(size_t) i], t);
        }
        benchmark::DoNotOptimize (work.data());
        // Makes the writes to work count as observed, so the loop cannot be dropped.
        benchmark::ClobberMemory();
    }

    state.counters["realtime_factor"] = benchmark::Counter (kBlockSize / kSampleRate, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK (BM_ShapeOversampledBlock)->DenseRange (0, 26)->Unit (benchmark::kMicrosecond);
} // namespace
