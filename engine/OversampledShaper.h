#pragma once

#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_dsp/juce_dsp.h>

#include <memory>

// Oversamples the driven signal, runs every oversampled sample through one memoryless shaping
// function (or an interpolated lookup table) and downsamples it again, in place.
class OversampledShaper
{
public:
    using ShapeFunction = float (*) (float x, float threshold);
    using TableLookup = float (*) (const float* table, float position);

    // Below this magnitude an oversampled sample is silenced whatever the shape would lift it to.
    static constexpr float kSilenceFloor = 0.0000032f;

    // factorIndex 0..3 gives 1x, 2x, 4x, 8x.
    void prepare (int numChannels, int factorIndex, int maxBlockSize);
    void reset() noexcept;
    bool isPrepared() const noexcept { return oversampler != nullptr; }

    // The oversampler's latency in whole base-rate samples.
    int getLatencySamples() const noexcept;
    int getNumChannels() const noexcept { return channels; }

    // Shapes channels 0..numChannels-1, samples 0..numSamples-1 of the buffer. With a table, the
    // lookup replaces the function: y = t * lookup(table, x / max(0.0001, t)).
    void process (juce::AudioBuffer<float>& buffer, int numChannels, int numSamples, const float* thresholdPerSample,
                  ShapeFunction shape, const float* table, TableLookup lookup) noexcept;

private:
    std::unique_ptr<juce::dsp::Oversampling<float>> oversampler;
    int channels = 0;
};
