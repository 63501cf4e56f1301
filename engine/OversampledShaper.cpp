#include "engine/OversampledShaper.h"

#include <algorithm>
#include <cmath>

void OversampledShaper::prepare (int numChannels, int factorIndex, int maxBlockSize)
{
    channels = std::max (1, numChannels);
    oversampler.reset();
    oversampler = std::make_unique<juce::dsp::Oversampling<float>> (
        (size_t) channels, (size_t) juce::jlimit (0, 3, factorIndex),
        juce::dsp::Oversampling<float>::filterHalfBandPolyphaseIIR, true, true);
    oversampler->initProcessing ((size_t) maxBlockSize);
    oversampler->reset();
}

void OversampledShaper::reset() noexcept
{
    if (oversampler != nullptr)
        oversampler->reset();
}

int OversampledShaper::getLatencySamples() const noexcept
{
    return oversampler != nullptr ? (int) std::ceil (oversampler->getLatencyInSamples()) : 0;
}

namespace
{
// The threshold is held for the r oversampled samples of one base sample.
template <typename Shape>
void shapeChannel (float* data, int numOversampled, int ratio, int numSamples, const float* thresholds, Shape&& shape) noexcept
{
    int base = 0, within = 0;
    for (int j = 0; j < numOversampled; ++j)
    {
        const float t = thresholds[std::min (numSamples - 1, base)];
        const float x = data[j];
        data[j] = std::abs (x) < OversampledShaper::kSilenceFloor ? 0.0f : shape (x, t);

        if (++within == ratio)
        {
            within = 0;
            ++base;
        }
    }
}
} // namespace

void OversampledShaper::process (juce::AudioBuffer<float>& buffer, int numChannels, int numSamples,
                                 const float* thresholdPerSample, ShapeFunction shape, const float* table,
                                 TableLookup lookup) noexcept
{
    if (oversampler == nullptr || numSamples <= 0)
        return;

    const int usedChannels = std::min ({ numChannels, channels, buffer.getNumChannels() });
    juce::dsp::AudioBlock<float> block (buffer.getArrayOfWritePointers(), (size_t) usedChannels, (size_t) numSamples);
    auto upsampled = oversampler->processSamplesUp (block);

    const int numOversampled = (int) upsampled.getNumSamples();
    const int ratio = std::max (1, numOversampled / numSamples);
    const int shapedChannels = std::min ((int) upsampled.getNumChannels(), usedChannels);

    for (int ch = 0; ch < shapedChannels; ++ch)
    {
        float* data = upsampled.getChannelPointer ((size_t) ch);
        if (table != nullptr && lookup != nullptr)
            shapeChannel (data, numOversampled, ratio, numSamples, thresholdPerSample,
                          [table, lookup] (float x, float t) { return t * lookup (table, x / std::max (0.0001f, t)); });
        else if (shape != nullptr)
            shapeChannel (data, numOversampled, ratio, numSamples, thresholdPerSample, shape);
    }

    oversampler->processSamplesDown (block);
}
