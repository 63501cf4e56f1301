/*
 * Reads up to one second of audio and squeezes it into a fixed-size table of values within -1 to
 * 1. The loading step checks the file's format, rate and length before it allocates, then hands
 * the decoded channels to the reduction step. That step mixes, averages and normalises first, and
 * shifts the middle to zero afterwards. No state is kept between calls.
 */
#include "ui/views/WaveshapeFile.h"

#include <cmath>
#include <memory>
#include <vector>

namespace waveshape
{
namespace
{
constexpr float kSilence = 0.000001f;
constexpr float kSampleLimit = 1000000.0f;

float peakOf (const float (&table)[kTableSize]) noexcept
{
    float peak = 0.0f;
    for (float v : table)
        peak = std::max (peak, std::abs (v));
    return peak;
}

void scale (float (&table)[kTableSize], float gain) noexcept
{
    for (float& v : table)
        v = juce::jlimit (-1.0f, 1.0f, v * gain);
}
} // namespace

bool reduceToTable (const float* const* channels, int numChannels, int numSamples, float (&table)[kTableSize])
{
    if (channels == nullptr || numChannels < 1 || numSamples < kTableSize)
        return false;

    const float perChannel = 1.0f / (float) numChannels;
    std::vector<float> mono ((size_t) numSamples, 0.0f);
    for (int c = 0; c < numChannels; ++c)
        for (int i = 0; i < numSamples; ++i)
        {
            const float s = channels[c][i];
            // Clamping each sample keeps the running sums finite, so one bad value cannot spoil
            // its whole box.
            const float clean = std::isfinite (s) ? juce::jlimit (-kSampleLimit, kSampleLimit, s) : 0.0f;
            mono[(size_t) i] += clean * perChannel;
        }

    // At least kTableSize samples make this 1 or more, so each box gets a sample. With 1536
    // samples it is 1.5, and the boxes hold 1 and 2 samples in turn.
    const double boxWidth = (double) numSamples / (double) kTableSize;
    for (int m = 0; m < kTableSize; ++m)
    {
        const int a = (int) std::floor (m * boxWidth);
        const int b = std::min ((int) std::floor ((m + 1) * boxWidth), numSamples);
        float sum = 0.0f;
        for (int i = a; i < b; ++i)
            sum += mono[(size_t) i];
        table[m] = b > a ? sum / (float) (b - a) : 0.0f;
    }

    const float peak = peakOf (table);
    if (! (peak >= kSilence))
        return false;
    scale (table, 1.0f / peak);

    // The middle entry stands for the input 0: shift it there so silence stays silent.
    const float centre = table[kTableSize / 2];
    // With a centre of 0.25, entries 1 and -0.5 become 0.75 and -0.75.
    if (std::abs (centre) > kSilence)
        for (float& v : table)
            v = juce::jlimit (-1.0f, 1.0f, v - centre);

    // The shift can lower the peak, so 0.75 is stretched back to 1; scaling leaves the zero centre
    // in place.
    const float p = peakOf (table);
    if (p > kSilence && p < 0.999f)
        scale (table, 1.0f / p);

    return true;
}

bool loadTable (const juce::File& file, float (&table)[kTableSize])
{
    if (! file.existsAsFile())
        return false;

    juce::AudioFormatManager formats;
    formats.registerBasicFormats();
    const std::unique_ptr<juce::AudioFormatReader> reader (formats.createReaderFor (file));
    if (reader == nullptr)
        return false;

    const int numChannels = (int) reader->numChannels;
    const double rate = reader->sampleRate;
    if (numChannels < 1 || numChannels > 2 || ! std::isfinite (rate) || rate < 1000.0 || rate > 768000.0)
        return false;

    // The minimum is taken in 64 bits, so a very long file cannot overflow the cast.
    const int numSamples = (int) std::min<juce::int64> (reader->lengthInSamples, (juce::int64) (int) rate);
    if (numSamples < kTableSize)
        return false;

    juce::AudioBuffer<float> buffer (numChannels, numSamples);
    if (! reader->read (&buffer, 0, numSamples, 0, true, true))
        return false;

    return reduceToTable (buffer.getArrayOfReadPointers(), numChannels, numSamples, table);
}
} // namespace waveshape
