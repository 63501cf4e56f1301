#pragma once

#include "engine/LookupTable.h"

#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_dsp/juce_dsp.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <type_traits>
#include <utility>

// Oversamples the driven signal, runs every oversampled sample through one memoryless shaping
// function (or an interpolated lookup table) and downsamples it again, in place.
class OversampledShaper
{
public:
    // Below this magnitude an oversampled sample is silenced whatever the shape would lift it to.
    static constexpr float kSilenceFloor = 0.0000032f;

    // The most oversampled samples shaped as one span.
    static constexpr int kMaxSpan = 64;

    // factorIndex 0..3 gives 1x, 2x, 4x, 8x.
    void prepare (int numChannels, int factorIndex, int maxBlockSize);
    void reset() noexcept;
    bool isPrepared() const noexcept { return oversampler != nullptr; }

    // The oversampler's latency in whole base-rate samples.
    int getLatencySamples() const noexcept;
    int getNumChannels() const noexcept { return channels; }

    // Shapes channels 0..numChannels-1, samples 0..numSamples-1 of the buffer with shape(x, t), t
    // being the threshold of the base sample. The shape is a template argument so that the
    // per-sample loop inlines it; the caller picks it once per block.
    template <typename Shape>
    void process (juce::AudioBuffer<float>& buffer, int numChannels, int numSamples, const float* thresholdPerSample,
                  Shape&& shape) noexcept
    {
        if (oversampler == nullptr || numSamples <= 0)
            return;

        const int used = std::min ({ numChannels, channels, buffer.getNumChannels() });
        juce::dsp::AudioBlock<float> block (buffer.getArrayOfWritePointers(), (size_t) used, (size_t) numSamples);
        auto upsampled = oversampler->processSamplesUp (block);

        const int numOversampled = (int) upsampled.getNumSamples();
        const int shapedChannels = std::min ((int) upsampled.getNumChannels(), used);
        for (int ch = 0; ch < shapedChannels; ++ch)
            shapeChannel (upsampled.getChannelPointer ((size_t) ch), numOversampled, numSamples, thresholdPerSample, shape);

        oversampler->processSamplesDown (block);
    }

    // The lookup-table form: y = t * L(x / max(0.0001, t)).
    struct TableShape
    {
        const float* table;
        float operator() (float x, float t) const noexcept { return t * lut::lookup (table, x / std::max (0.0001f, t)); }
    };

    // A shape of x alone, for one threshold.
    template <typename Shape>
    struct AtThreshold
    {
        Shape& shape;
        float t;
        float operator() (float x) const noexcept { return shape (x, t); }
    };

    // A shape with an at (t) member works out its threshold terms once per base sample.
    template <typename Shape>
    static auto atThreshold (Shape& shape, float t) noexcept
    {
        if constexpr (HasAt<Shape>::value)
            return shape.at (t);
        else
            return AtThreshold<Shape> { shape, t };
    }

    // The threshold is held for the r oversampled samples of one base sample.
    template <typename Shape>
    static void shapeChannel (float* data, int numOversampled, int numSamples, const float* thresholds, Shape& shape) noexcept
    {
        const int ratio = std::max (1, numOversampled / numSamples);
        const int whole = std::min (numSamples, numOversampled / ratio);
        // Base samples that share a threshold (all of them, while it rests) are shaped as one
        // span: the shape over the span, then what lay under the floor silenced, in two loops
        // that keep the shape's arithmetic apart from the selection, so both pipeline or vectorise.
        const int maxBase = std::max (1, kMaxSpan / ratio);
        const bool resting = sameThresholds (thresholds, whole);
        for (int i = 0; i < whole;)
        {
            const float t = thresholds[i];
            int end = i + 1;
            if (resting)
                end = std::min (whole, i + maxBase);
            else
                while (end < whole && end - i < maxBase && bitsOf (thresholds[end]) == bitsOf (t))
                    ++end;
            const auto f = atThreshold (shape, t);
            float* x = data + (size_t) i * (size_t) ratio;
            const int span = (end - i) * ratio; // above kMaxSpan only at ratios above it
            for (int first = 0; first < span; first += kMaxSpan)
            {
                const int count = std::min (kMaxSpan, span - first);
                float* xs = x + first;
                float y[kMaxSpan];
                if constexpr (HasRun<decltype (f)>::value)
                    f.run (xs, y, count);
                else
                    for (int k = 0; k < count; ++k)
                        y[k] = f (xs[k]);
                for (int k = 0; k < count; ++k)
                    xs[k] = std::abs (xs[k]) < kSilenceFloor ? 0.0f : y[k];
            }
            i = end;
        }
        for (int j = whole * ratio; j < numOversampled; ++j)
            data[j] = shapeSample (data[j], atThreshold (shape, thresholds[std::min (numSamples - 1, j / ratio)]));
    }

private:
    template <typename Shape, typename = void>
    struct HasAt : std::false_type
    {
    };

    template <typename Shape>
    struct HasAt<Shape, std::void_t<decltype (std::declval<Shape&>().at (0.0f))>> : std::true_type
    {
    };

    // A shape of x with a run (x, y, n) member shapes a whole run in one call.
    template <typename ShapeOfX, typename = void>
    struct HasRun : std::false_type
    {
    };

    template <typename ShapeOfX>
    struct HasRun<ShapeOfX, std::void_t<decltype (std::declval<const ShapeOfX&>().run (nullptr, nullptr, 0))>>
        : std::true_type
    {
    };

    // A span joins only thresholds with the same bits, which shape alike whatever the shape.
    static std::uint32_t bitsOf (float v) noexcept
    {
        std::uint32_t bits;
        std::memcpy (&bits, &v, sizeof bits);
        return bits;
    }

    // Whether all n thresholds have the same bits: one pass without an early exit, so it vectorises.
    static bool sameThresholds (const float* t, int n) noexcept
    {
        if (n <= 0)
            return true;
        const std::uint32_t first = bitsOf (t[0]);
        std::uint32_t differ = 0;
        for (int i = 1; i < n; ++i)
            differ |= bitsOf (t[i]) ^ first;
        return differ == 0;
    }

    template <typename ShapeOfX>
    static float shapeSample (float x, const ShapeOfX& f) noexcept
    {
        return std::abs (x) < kSilenceFloor ? 0.0f : f (x);
    }

    std::unique_ptr<juce::dsp::Oversampling<float>> oversampler;
    int channels = 0;
};
