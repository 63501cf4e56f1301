/*
 * Builds, clears and measures the oversampler that the process template runs; prepare has to come
 * first.
 */
#include "engine/OversampledShaper.h"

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
    // Rounded up because LatencyCompensation delays by whole samples: 2.3 becomes 3.
    return oversampler != nullptr ? (int) std::ceil (oversampler->getLatencyInSamples()) : 0;
}
