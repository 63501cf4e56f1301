// Real-time factors of block processing: seconds of audio processed per second of CPU.
#include "engine/PluginProcessor.h"

#include <benchmark/benchmark.h>

#include <random>

namespace
{
constexpr double kSampleRate = 48000.0;
constexpr int kBlockSize = 512;

void fillNoise (juce::AudioBuffer<float>& buffer, std::mt19937& rng)
{
    std::uniform_real_distribution<float> dist (-0.5f, 0.5f);
    for (int ch = 0; ch < buffer.getNumChannels(); ++ch)
        for (int i = 0; i < buffer.getNumSamples(); ++i)
            buffer.setSample (ch, i, dist (rng));
}

void reportRealTimeFactor (benchmark::State& state)
{
    // Audio seconds per CPU second, summed over the iterations.
    state.counters["realtime_factor"] = benchmark::Counter (kBlockSize / kSampleRate,
                                                            benchmark::Counter::kIsIterationInvariantRate);
}

void BM_ProcessBlockDefault (benchmark::State& state)
{
    juce::ScopedJuceInitialiser_GUI juceInit;
    RURoruduzAudioProcessor processor;
    processor.setPlayConfigDetails (2, 2, kSampleRate, kBlockSize);
    processor.prepareToPlay (kSampleRate, kBlockSize);

    juce::AudioBuffer<float> source (2, kBlockSize), buffer (2, kBlockSize);
    std::mt19937 rng (1);
    fillNoise (source, rng);
    juce::MidiBuffer midi;

    for (auto _ : state)
    {
        buffer.makeCopyOf (source, true);
        processor.processBlock (buffer, midi);
        benchmark::DoNotOptimize (buffer.getReadPointer (0));
    }

    reportRealTimeFactor (state);
    processor.releaseResources();
}
BENCHMARK (BM_ProcessBlockDefault)->Unit (benchmark::kMicrosecond);
} // namespace

BENCHMARK_MAIN();
