#pragma once

#include <algorithm>
#include <cmath>
#include <vector>

// Stereo width: a mid/side balance from mono (0) through unchanged (0.5) to wide (1), with a
// chorus that fades in above 0.5.
struct DimensionGains
{
    float mid = 1.0f;
    float side = 1.0f;

    static DimensionGains forAmount (float d) noexcept
    {
        if (d <= 0.5f)
            return { 1.0f + 0.6f * (0.5f - d), 2.0f * d };
        const float e = 2.0f * (d - 0.5f);
        return { 1.0f - 0.15f * e, 1.0f + 1.5f * e };
    }

    void apply (float& L, float& R) const noexcept
    {
        const float m = 0.5f * (L + R), s = 0.5f * (L - R);
        L = m * mid + s * side;
        R = m * mid - s * side;
    }
};

// Two modulated delay lines in opposite phase: 14 +- 6 ms at 0.55 Hz.
class DimensionChorus
{
public:
    void prepare (double sampleRate)
    {
        fs = (float) sampleRate;
        const int wanted = std::max (2048, (int) std::ceil (0.06 * sampleRate));
        chorusSize = 1;
        while (chorusSize < wanted)
            chorusSize <<= 1;
        chorusMask = chorusSize - 1;
        for (auto& line : chorusRing)
            line.assign ((size_t) chorusSize, 0.0f);
        chorusWritePos = 0;
        chorusPhase = 0.0f;
        baseDelay = 0.014f * fs;
        modDepth = 0.006f * fs;
        maxDelay = std::min ((float) (chorusSize - 4), baseDelay + modDepth + 2.0f);
    }

    int getSize() const noexcept { return chorusSize; }

    bool isUsable() const noexcept
    {
        return ! chorusRing[0].empty() && ! chorusRing[1].empty() && maxDelay > 2.0f;
    }

    // amount 0..1 is the wet share over 0.6; the ring is written and the phase moves also at 0.
    void process (float& L, float& R, float amount) noexcept
    {
        chorusPhase += 0.55f / fs;
        if (chorusPhase >= 1.0f)
            chorusPhase -= std::floor (chorusPhase);

        chorusRing[0][(size_t) (chorusWritePos & chorusMask)] = L;
        chorusRing[1][(size_t) (chorusWritePos & chorusMask)] = R;

        if (amount > 0.0f)
        {
            const float dL = limitDelay (baseDelay + modDepth * std::sin (6.2831855f * chorusPhase));
            const float dR = limitDelay (baseDelay + modDepth * std::sin (6.2831855f * (chorusPhase + 0.5f)));
            const float delayedL = read (chorusRing[0], dL);
            const float delayedR = read (chorusRing[1], dR);
            L = L + 0.6f * amount * (delayedL - L);
            R = R + 0.6f * amount * (delayedR - R);
        }

        chorusWritePos = (chorusWritePos + 1) & chorusMask;
    }

private:
    float limitDelay (float d) const noexcept { return std::max (1.0f, std::min (d, maxDelay)); }

    float read (const std::vector<float>& line, float delay) const noexcept
    {
        const float p = (float) (chorusSize + chorusWritePos) - delay;
        const int i0 = ((int) p) & chorusMask;
        const int i1 = (i0 + 1) & chorusMask;
        const float frac = p - std::floor (p);
        return line[(size_t) i0] + frac * (line[(size_t) i1] - line[(size_t) i0]);
    }

    std::vector<float> chorusRing[2];
    int chorusSize = 0, chorusMask = 0, chorusWritePos = 0;
    float chorusPhase = 0.0f;
    float fs = 44100.0f, baseDelay = 0.0f, modDepth = 0.0f, maxDelay = 0.0f;
};
