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
    // The running state of one block, held in locals so the per-sample loop keeps it in registers.
    struct Cursor
    {
        float* ring[2] { nullptr, nullptr };
        int mask = 0;
        int writePos = 0;
        float phase = 0.0f;
        float phaseStep = 0.0f;
        float size = 0.0f;
        float baseDelay = 0.0f;
        float modDepth = 0.0f;
        float maxDelay = 0.0f;
    };

    void prepare (double sampleRate)
    {
        const float fs = (float) sampleRate;
        const int wanted = std::max (2048, (int) std::ceil (0.06 * sampleRate));
        chorusSize = 1;
        while (chorusSize < wanted)
            chorusSize <<= 1;
        for (auto& line : chorusRing)
            line.assign ((size_t) chorusSize, 0.0f);
        chorusWritePos = 0;
        chorusPhase = 0.0f;
        phaseStep = 0.55f / fs;
        baseDelay = 0.014f * fs;
        modDepth = 0.006f * fs;
        maxDelay = std::min ((float) (chorusSize - 4), baseDelay + modDepth + 2.0f);
    }

    int getSize() const noexcept { return chorusSize; }

    bool isUsable() const noexcept
    {
        return ! chorusRing[0].empty() && ! chorusRing[1].empty() && maxDelay > 2.0f;
    }

    Cursor begin() noexcept
    {
        return { { chorusRing[0].data(), chorusRing[1].data() }, chorusSize - 1, chorusWritePos, chorusPhase, phaseStep,
                 (float) chorusSize, baseDelay, modDepth, maxDelay };
    }

    void end (const Cursor& c) noexcept
    {
        chorusWritePos = c.writePos;
        chorusPhase = c.phase;
    }

    static constexpr int kMaxRun = 256;

    // n <= kMaxRun samples in place at one amount, 0..1, the wet share over 0.6; the ring is
    // written and the phase moves also at 0.
    static void process (Cursor& c, float* L, float* R, int n, float amount) noexcept
    {
        run (c, L, R, n, [amount] (int) { return amount; });
    }

    // The same with sample i at amounts[i].
    static void process (Cursor& c, float* L, float* R, const float* amounts, int n) noexcept
    {
        run (c, L, R, n, [amounts] (int i) { return amounts[i]; });
    }

    // n samples with the chorus faded out: the lines are written and the phase moves, as n calls
    // of process with amount 0 would do, without touching the signal.
    static void write (Cursor& c, const float* L, const float* R, int n) noexcept
    {
        for (int i = 0; i < n; ++i)
            c.phase = nextPhase (c);
        for (int done = 0; done < n;)
        {
            const int run = std::min (n - done, c.mask + 1 - c.writePos);
            std::copy (L + done, L + done + run, c.ring[0] + c.writePos);
            std::copy (R + done, R + done + run, c.ring[1] + c.writePos);
            c.writePos = (c.writePos + run) & c.mask;
            done += run;
        }
    }

    // One sample through a chorus outside a block loop, the same way as in a run.
    void process (float& L, float& R, float amount) noexcept
    {
        auto c = begin();
        process (c, &L, &R, 1, amount);
        end (c);
    }

private:
    // The phases and their sines go first; each sample then sees the ring as the samples before
    // it left it.
    template <typename AmountAt>
    static void run (Cursor& c, float* L, float* R, int n, AmountAt amountAt) noexcept
    {
        alignas (32) float sines[kMaxRun];
        // A local copy, which the stores into the ring cannot alias.
        Cursor k = c;
        for (int i = 0; i < n; ++i)
        {
            k.phase = nextPhase (k);
            sines[i] = 6.2831855f * k.phase;
        }
        // std::sin, not the vector sine: the read position below has a float resolution of 1/2048
        // of a sample at these ring sizes, so an ulp of difference in the sine can move it a whole
        // step and the interpolated echo by far more than an ulp.
        for (int i = 0; i < n; ++i)
            sines[i] = std::sin (sines[i]);

        for (int i = 0; i < n; ++i)
        {
            k.ring[0][k.writePos] = L[i];
            k.ring[1][k.writePos] = R[i];

            const float amount = amountAt (i);
            if (amount > 0.0f)
            {
                // The right line runs half a cycle later: sin(2 pi (phase + 0.5)) is -sin(2 pi phase).
                const float modulation = k.modDepth * sines[i];
                const float dL = limitDelay (k, k.baseDelay + modulation);
                const float dR = limitDelay (k, k.baseDelay - modulation);
                const float delayedL = read (k, k.ring[0], dL);
                const float delayedR = read (k, k.ring[1], dR);
                L[i] = L[i] + 0.6f * amount * (delayedL - L[i]);
                R[i] = R[i] + 0.6f * amount * (delayedR - R[i]);
            }

            k.writePos = (k.writePos + 1) & k.mask;
        }
        c = k;
    }

    static float nextPhase (const Cursor& c) noexcept
    {
        const float phase = c.phase + c.phaseStep;
        return phase >= 1.0f ? phase - std::floor (phase) : phase;
    }

    static float limitDelay (const Cursor& c, float d) noexcept { return std::max (1.0f, std::min (d, c.maxDelay)); }

    static float read (const Cursor& c, const float* line, float delay) noexcept
    {
        const float p = (c.size + (float) c.writePos) - delay;
        const int i0 = ((int) p) & c.mask;
        const int i1 = (i0 + 1) & c.mask;
        const float frac = p - std::floor (p);
        return line[i0] + frac * (line[i1] - line[i0]);
    }

    std::vector<float> chorusRing[2];
    int chorusSize = 0, chorusWritePos = 0;
    float chorusPhase = 0.0f;
    float phaseStep = 0.0f, baseDelay = 0.0f, modDepth = 0.0f, maxDelay = 0.0f;
};
