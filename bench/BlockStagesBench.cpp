// Real-time factors of the control stage and the output section on their own, stereo,
// 512-sample blocks at 48 kHz, so the chain's cost can be split by stage.
#include "engine/ControlStage.h"
#include "engine/OutputSection.h"

#include <benchmark/benchmark.h>

#include <random>
#include <vector>

namespace
{
constexpr double kRate = 48000.0;
constexpr int kBlock = 512;

// A fixed seed gives the same samples on each run, and the callers use different seeds so that the
// channels are not copies of one another.
std::vector<float> noiseVector (unsigned seed)
{
    std::mt19937 rng (seed);
    std::uniform_real_distribution<float> dist (-0.5f, 0.5f);
    std::vector<float> v (kBlock);
    for (auto& x : v)
        x = dist (rng);
    return v;
}

void realTimeFactor (benchmark::State& state)
{
    // One iteration stands for 512 / 48000 = 0.01067 s of audio. The counter multiplies that by
    // the iterations and divides by the time taken, so an iteration of 10.67 microseconds reads as
    // about 1000.
    state.counters["realtime_factor"] = benchmark::Counter (kBlock / kRate, benchmark::Counter::kIsIterationInvariantRate);
}

void BM_ControlStage (benchmark::State& state)
{
    const auto left = noiseVector (1), right = noiseVector (2), sidechain = noiseVector (3);
    std::vector<float> drivenL (kBlock), drivenR (kBlock), t (kBlock), m (kBlock), f (kBlock), d (kBlock);
    ControlStage stage;
    stage.prepare (kRate);
    ControlStage::BlockSettings settings;
    // Argument 0 leaves the LFO off although the depth is 0.5, because setUpBlock also wants a raw
    // rate of at least 1.
    settings.lfoRateRaw = settings.lfoRateIndex = state.range (0) != 0 ? 3 : 0;
    settings.lfoDepthRaw = 0.5f;
    settings.mode = state.range (0) != 0 ? ClipSource::scClip : ClipSource::main;
    settings.sidechainPresent = state.range (0) != 0;
    // Called once, outside the timed loop, so the figure covers process alone. Smoothers and
    // envelope carry on from one iteration to the next.
    stage.setUpBlock (settings);

    ControlStage::Buffers io;
    io.mainL = io.dryL = left.data();
    io.mainR = io.dryR = right.data();
    // process tests this pointer, not the sidechainPresent flag, so the two have to agree.
    if (settings.sidechainPresent)
        io.scL = io.scR = sidechain.data();
    io.drivenL = drivenL.data();
    io.drivenR = drivenR.data();
    io.threshold = t.data();
    io.mix = m.data();
    io.sourceGain = f.data();
    io.drive = d.data();
    io.numChannels = 2;
    io.numSamples = kBlock;

    for (auto _ : state)
    {
        auto result = stage.process (io);
        benchmark::DoNotOptimize (result);
        benchmark::DoNotOptimize (drivenL.data());
    }
    realTimeFactor (state);
}
BENCHMARK (BM_ControlStage)->ArgName ("busy")->Arg (0)->Arg (1)->Unit (benchmark::kMicrosecond);

void BM_OutputSection (benchmark::State& state)
{
    const auto wetL = noiseVector (4), wetR = noiseVector (5), dryL = noiseVector (6), dryR = noiseVector (7);
    std::vector<float> outL (kBlock), outR (kBlock), ones (kBlock, 1.0f);
    OutputSection section;
    section.prepare (kRate, 0.0f);
    const bool busy = state.range (0) != 0;
    if (busy)
    {
        // Setting current and target values together skips the ramp, so the first timed block
        // already runs at these amounts.
        section.dimensionSmoother.setCurrentAndTargetValue (1.0f);
        section.saturationSmoother.setCurrentAndTargetValue (1.0f);
        section.smoothingSmoother.setCurrentAndTargetValue (0.5f);
    }

    OutputSection::Buffers io;
    io.wet[0] = wetL.data();
    io.wet[1] = wetR.data();
    io.dry[0] = io.reference[0] = dryL.data();
    io.dry[1] = io.reference[1] = dryR.data();
    io.out[0] = outL.data();
    io.out[1] = outR.data();
    // One buffer of ones serves all four control arrays, which keeps them constant over the block.
    io.mix = io.sourceGain = io.drive = io.threshold = ones.data();
    io.numChannels = 2;
    io.numSamples = kBlock;
    OutputSection::Settings settings;
    settings.dcPole = 0.99869f;

    for (auto _ : state)
    {
        // The null stands where processBlock passes its OperatingPointRing, so ring writes are not
        // in the figure.
        auto result = section.process (io, settings, nullptr);
        benchmark::DoNotOptimize (result);
        benchmark::DoNotOptimize (outL.data());
    }
    realTimeFactor (state);
}
BENCHMARK (BM_OutputSection)->ArgName ("busy")->Arg (0)->Arg (1)->Unit (benchmark::kMicrosecond);
} // namespace
