#include "engine/FrequencyAnalyser.h"

#include <algorithm>
#include <cmath>

FrequencyAnalyser::FrequencyAnalyser (std::atomic<float>* bins) : spectrum (bins)
{
}

void FrequencyAnalyser::prepare()
{
    // Symmetric Hann window, zero at both ends.
    for (int i = 0; i < kSize; ++i)
        fftWindow[i] = 0.5f * (1.0f - std::cos ((float) i / (float) (kSize - 1) * juce::MathConstants<float>::twoPi));

    std::fill (std::begin (fftFifo), std::end (fftFifo), 0.0f);
    fftFifoIndex = 0;

    for (int k = 0; k < kNumBins; ++k)
        spectrum[k].store (0.0f, std::memory_order_relaxed);
}

void FrequencyAnalyser::process (const float* left, const float* right, int numSamples)
{
    if (left == nullptr)
        return;
    if (right == nullptr)
        right = left;

    for (int j = 0; j < numSamples; ++j)
    {
        const float mean = 0.5f * (left[j] + right[j]);
        fftFifo[fftFifoIndex] = mean * fftWindow[fftFifoIndex];

        if (++fftFifoIndex == kSize)
        {
            publishFrame();
            fftFifoIndex = 0;
        }
    }
}

void FrequencyAnalyser::publishFrame()
{
    std::copy (std::begin (fftFifo), std::end (fftFifo), fftData);
    std::fill (fftData + kSize, fftData + 2 * kSize, 0.0f);

    // Only bins 0…1023 are shown, so the negative half is skipped and the magnitude is taken
    // without std::abs on complex (hypot), which costs more than the transform itself.
    fft.performRealOnlyForwardTransform (fftData, true);

    // Unnormalised transform: a full-scale sine centred on a bin reads about 0.5 there.

    for (int k = 0; k < kNumBins; ++k)
    {
        const float re = fftData[2 * k], im = fftData[2 * k + 1];
        spectrum[k].store (std::sqrt (re * re + im * im) * 0.0009765625f, std::memory_order_relaxed);
    }
}
