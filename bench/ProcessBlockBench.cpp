// Real-time factors of block processing: seconds of audio processed per second of CPU.
//
// BM_ProcessBlock/os:K/alg:A/full:F runs the whole chain at 2^K-times oversampling with algorithm A
// (0 hard clip, 1 soft tanh, 11 user curve); full:1 switches every optional stage on (eight EQ
// bands, auto EQ, LFO, dimension 1, saturation 1, smoothing 0.5). BM_BareOversampledTanh/os:K is
// the floor to compare with: the same oversampler up, one std::tanh per oversampled sample, down
// (tanh:0 leaves the tanh out, which shows what the oversampler's filters alone cost).
// BM_ChainOverBaseline/os:K/alg:A/full:F runs the two in turns and reports their ratio, which
// holds even while the machine's speed drifts: at the default settings for hard clip and soft tanh
// at every factor and for each tanh-, sine- and atan-based algorithm at 4x, and with every optional
// stage on at 8x.
#include "engine/PluginProcessor.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <random>
#include <vector>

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

void setParam (RURoruduzAudioProcessor& p, const juce::String& id, float plainValue)
{
    if (auto* param = p.apvts.getParameter (id))
        param->setValueNotifyingHost (param->convertTo0to1 (plainValue));
}

// 2^factorIndex-times oversampling, the algorithm, and with everyStage every optional stage on.
void prepareProcessor (RURoruduzAudioProcessor& processor, int factorIndex, int algorithm, bool everyStage)
{
    setParam (processor, "oversampling", (float) factorIndex);
    setParam (processor, "algorithm", (float) algorithm);
    if (everyStage)
    {
        setParam (processor, "eqenabled", 1.0f);
        for (int b = 1; b <= 8; ++b)
        {
            setParam (processor, "eq" + juce::String (b) + "_on", 1.0f);
            setParam (processor, "eq" + juce::String (b) + "_gain", b % 2 == 0 ? 3.0f : -3.0f);
        }
        setParam (processor, "autoeq", 1.0f);
        setParam (processor, "lforate", 3.0f);
        setParam (processor, "lfodepth", 0.5f);
        setParam (processor, "dimension", 1.0f);
        setParam (processor, "saturation", 1.0f);
        setParam (processor, "smoothing", 0.5f);
    }
    processor.setPlayConfigDetails (2, 2, kSampleRate, kBlockSize);
    processor.prepareToPlay (kSampleRate, kBlockSize);
}

void BM_ProcessBlock (benchmark::State& state)
{
    juce::ScopedJuceInitialiser_GUI juceInit;
    RURoruduzAudioProcessor processor;
    prepareProcessor (processor, (int) state.range (0), (int) state.range (1), state.range (2) != 0);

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

void processBlockArgs (benchmark::internal::Benchmark* b)
{
    b->ArgNames ({ "os", "alg", "full" });
    for (int full : { 0, 1 })
        for (int alg : { 0, 1, 11 })
            for (int os = 0; os < 4; ++os)
                b->Args ({ os, alg, full });
}
BENCHMARK (BM_ProcessBlock)->Apply (processBlockArgs)->Unit (benchmark::kMicrosecond);

// The bare oversampled shaper: up, one std::tanh per oversampled sample (or none), down.
struct BareOversampledTanh
{
    explicit BareOversampledTanh (int factorIndex)
        : oversampler (2, (size_t) factorIndex, juce::dsp::Oversampling<float>::filterHalfBandPolyphaseIIR, true, true)
    {
        oversampler.initProcessing (kBlockSize);
    }

    void process (juce::AudioBuffer<float>& buffer, bool withTanh)
    {
        juce::dsp::AudioBlock<float> block (buffer);
        auto up = oversampler.processSamplesUp (block);
        for (size_t ch = 0; ch < up.getNumChannels() && withTanh; ++ch)
        {
            float* data = up.getChannelPointer (ch);
            for (size_t i = 0; i < up.getNumSamples(); ++i)
                data[i] = std::tanh (data[i]);
        }
        oversampler.processSamplesDown (block);
    }

    juce::dsp::Oversampling<float> oversampler;
};

// The whole chain and the bare oversampled shaper of the same factor, taking turns block by
// block, so that a machine whose speed drifts during the run still gives their true ratio.
void BM_ChainOverBaseline (benchmark::State& state)
{
    juce::ScopedJuceInitialiser_GUI juceInit;
    RURoruduzAudioProcessor processor;
    prepareProcessor (processor, (int) state.range (0), (int) state.range (1), state.range (2) != 0);
    BareOversampledTanh baseline ((int) state.range (0));

    juce::AudioBuffer<float> source (2, kBlockSize), buffer (2, kBlockSize);
    std::mt19937 rng (1);
    fillNoise (source, rng);
    juce::MidiBuffer midi;

    using Clock = std::chrono::steady_clock;
    double chainSeconds = 0.0, baselineSeconds = 0.0;
    for (auto _ : state)
    {
        buffer.makeCopyOf (source, true);
        const auto t0 = Clock::now();
        processor.processBlock (buffer, midi);
        const auto t1 = Clock::now();
        benchmark::DoNotOptimize (buffer.getReadPointer (0));

        buffer.makeCopyOf (source, true);
        const auto t2 = Clock::now();
        baseline.process (buffer, true);
        const auto t3 = Clock::now();
        benchmark::DoNotOptimize (buffer.getReadPointer (0));

        const double chain = std::chrono::duration<double> (t1 - t0).count();
        chainSeconds += chain;
        baselineSeconds += std::chrono::duration<double> (t3 - t2).count();
        state.SetIterationTime (chain);
    }

    const auto blocks = (double) state.iterations();
    state.counters["chain_us"] = 1e6 * chainSeconds / blocks;
    state.counters["baseline_us"] = 1e6 * baselineSeconds / blocks;
    state.counters["ratio"] = baselineSeconds > 0.0 ? chainSeconds / baselineSeconds : 0.0;
    state.counters["realtime_factor"] = chainSeconds > 0.0 ? blocks * kBlockSize / kSampleRate / chainSeconds : 0.0;
    processor.releaseResources();
}
void chainOverBaselineArgs (benchmark::internal::Benchmark* b)
{
    b->ArgNames ({ "os", "alg", "full" });
    for (int alg : { 0, 1 })
        for (int os = 0; os < 4; ++os)
            b->Args ({ os, alg, 0 });
    for (auto alg : { ClipAlgorithm::softAtan, ClipAlgorithm::diodeClip, ClipAlgorithm::sineFold,
                      ClipAlgorithm::wavefolder, ClipAlgorithm::softSine, ClipAlgorithm::pentode, ClipAlgorithm::fuzz,
                      ClipAlgorithm::razor, ClipAlgorithm::glitchFold, ClipAlgorithm::tapeKnee,
                      ClipAlgorithm::rectifyFold, ClipAlgorithm::plasma, ClipAlgorithm::velvetFuzz })
        b->Args ({ 2, (int) alg, 0 });
    b->Args ({ 3, (int) ClipAlgorithm::hardClip, 1 });
}
BENCHMARK (BM_ChainOverBaseline)
    ->Apply (chainOverBaselineArgs)
    ->UseManualTime()
    ->Unit (benchmark::kMicrosecond);

void BM_BareOversampledTanh (benchmark::State& state)
{
    BareOversampledTanh bare ((int) state.range (0));

    juce::AudioBuffer<float> source (2, kBlockSize), buffer (2, kBlockSize);
    std::mt19937 rng (1);
    fillNoise (source, rng);

    for (auto _ : state)
    {
        buffer.makeCopyOf (source, true);
        bare.process (buffer, state.range (1) != 0);
        benchmark::DoNotOptimize (buffer.getReadPointer (0));
    }

    reportRealTimeFactor (state);
}
BENCHMARK (BM_BareOversampledTanh)->ArgNames ({ "os", "tanh" })->ArgsProduct ({ { 0, 1, 2, 3 }, { 1, 0 } })->Unit (benchmark::kMicrosecond);
// std::tanh alone over the 4x-oversampled noise of the benchmarks above, scaled by 1 (what the
// baseline sees) or by 3 (what softTanh's tanh (3 x / T) sees at the default threshold): the
// library's tanh costs more on the wider range.
void BM_StdTanhOnOversampledNoise (benchmark::State& state)
{
    juce::dsp::Oversampling<float> oversampler (2, 2, juce::dsp::Oversampling<float>::filterHalfBandPolyphaseIIR, true, true);
    oversampler.initProcessing (kBlockSize);
    juce::AudioBuffer<float> source (2, kBlockSize);
    std::mt19937 rng (1);
    fillNoise (source, rng);
    juce::dsp::AudioBlock<float> block (source);
    auto up = oversampler.processSamplesUp (block);
    const float scale = (float) state.range (0);
    std::vector<float> in, out (up.getNumSamples() * up.getNumChannels());
    for (size_t ch = 0; ch < up.getNumChannels(); ++ch)
        for (size_t i = 0; i < up.getNumSamples(); ++i)
            in.push_back (scale * up.getSample ((int) ch, (int) i));

    for (auto _ : state)
    {
        if (state.range (1) == 0)
            for (size_t i = 0; i < in.size(); ++i)
                out[i] = std::tanh (in[i]);
        else
            for (size_t i = 0; i < in.size(); i += 4)
            {
                shaping::SoftTanhAt f (1.0f);
                f.run (in.data() + i, out.data() + i, 4);
            }
        benchmark::DoNotOptimize (out.data());
        benchmark::ClobberMemory();
    }

    reportRealTimeFactor (state);
}
BENCHMARK (BM_StdTanhOnOversampledNoise)->ArgNames ({"scale", "soft"})->ArgsProduct ({{1, 3}, {0, 1}})->Unit (benchmark::kMicrosecond);
} // namespace

BENCHMARK_MAIN();
