#pragma once

#include <juce_dsp/juce_dsp.h>

#include <atomic>

// Magnitude spectrum of the mean of the main channels, one published frame every 2048 samples.
class FrequencyAnalyser
{
public:
    static constexpr int kOrder = 11;
    static constexpr int kSize = 1 << kOrder;
    static constexpr int kNumBins = kSize / 2;

    // Completed frames are stored into bins[0 .. kNumBins - 1].
    explicit FrequencyAnalyser (std::atomic<float>* bins);

    // Builds the window, empties the frame and zeroes the published bins.
    void prepare();

    // Feeds one block; right may equal left (mono).
    void process (const float* left, const float* right, int numSamples);

    int getFifoIndex() const noexcept { return fftFifoIndex; }
    float getWindow (int i) const noexcept { return fftWindow[i]; }

private:
    std::atomic<float>* spectrum;
    juce::dsp::FFT fft { kOrder };
    float fftFifo[kSize] {};
    int fftFifoIndex = 0;
    float fftData[2 * kSize] {};
    float fftWindow[kSize] {};

    void publishFrame();
};
