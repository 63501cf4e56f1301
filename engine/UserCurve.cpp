#include "engine/PluginProcessor.h"

namespace
{
float finiteOrZeroClamped (float v) noexcept
{
    return std::isfinite (v) ? juce::jlimit (-1.0f, 1.0f, v) : 0.0f;
}
} // namespace

void RURoruduzAudioProcessor::rebuildUserLUT()
{
    const juce::ScopedLock sl (curveLock);

    const int active = lut::activeHalf (userLUTActive);
    const int n = juce::jlimit (2, kMaxUserPoints, userNumPoints);

    userX[0] = -1.0f;
    userX[n - 1] = 1.0f;

    for (int i = 0; i < n; ++i)
        userY[i] = finiteOrZeroClamped (userY[i]);

    for (int i = 0; i < n - 1; ++i)
        userCurvature[i] = finiteOrZeroClamped (userCurvature[i]);

    // Interior points keep at least 0.02 from the previous one and leave room for the rest
    // before +1; the lower bound wins, so the points stay ascending.
    constexpr float minSpacing = 0.02f;
    for (int i = 1; i <= n - 2; ++i)
    {
        const float x = std::isfinite (userX[i]) ? userX[i] : 0.0f;
        const float lo = userX[i - 1] + minSpacing;
        const float hi = 1.0f - minSpacing * (float) (n - 1 - i);
        userX[i] = x < lo ? lo : std::min (x, hi);
    }

    // Each segment is a quadratic Bezier in y whose control value sits 0.8 * dx * curvature above
    // the chord's midpoint, over a parameter that runs linearly in x.
    auto& half = userLUT[1 - active];
    int k = 0;
    for (int j = 0; j < kLutSize; ++j)
    {
        const float xj = lut::entryInput (j);

        // The points ascend, so the first segment ending at or after xj only moves forward.
        while (k < n - 2 && ! (xj <= userX[k + 1]))
            ++k;

        const float dx = std::max (userX[k + 1] - userX[k], 0.0001f);
        const float s = juce::jlimit (0.0f, 1.0f, (xj - userX[k]) / dx);
        const float c = dx * userCurvature[k] * 0.8f + (userY[k] + userY[k + 1]) * 0.5f;
        const float y = s * s * userY[k + 1] + (1.0f - s) * (1.0f - s) * userY[k] + 2.0f * (1.0f - s) * s * c;

        half[j].store (juce::jlimit (-1.0f, 1.0f, y), std::memory_order_relaxed);
    }

    lut::publish (userLUTActive, 1 - active);
}

void RURoruduzAudioProcessor::writeSampleLUT (const float* entries, const juce::String& name)
{
    const juce::ScopedLock sl (curveLock);

    const int idle = lut::idleHalf (sampleLUTActive);
    for (int j = 0; j < kLutSize; ++j)
        sampleLUT[idle][j].store (finiteOrZeroClamped (entries[j]), std::memory_order_relaxed);

    lut::publish (sampleLUTActive, idle);
    loadedSampleName = name;
    sampleLoaded.store (true, std::memory_order_release);
}

void RURoruduzAudioProcessor::clearSampleLUT()
{
    const juce::ScopedLock sl (curveLock);

    // The halves keep their content; readers fall back to hard clipping.
    sampleLoaded.store (false, std::memory_order_release);
    loadedSampleName.clear();
}
