#pragma once

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

// Delays the dry copy and the EQ'd main signal by the oversampler's latency, so that both line
// up with the shaped signal in the mix. Two channels at most; the four lines share one position.
class LatencyCompensation
{
public:
    static constexpr int kMaxChannels = 2;

    void prepare (int latencySamples)
    {
        latency = std::max (0, latencySamples);
        for (int c = 0; c < kMaxChannels; ++c)
        {
            dryDelay[c].assign ((size_t) latency, 0.0f);
            eqDelay[c].assign ((size_t) latency, 0.0f);
        }
        scratch.assign ((size_t) latency, 0.0f);
        delayWritePos = 0;
    }

    int getLatency() const noexcept { return latency; }

    // dry[c] and main[c] for c < numChannels are replaced by their values latency samples ago.
    void process (float* const* dry, float* const* main, int numChannels, int numSamples) noexcept
    {
        if (latency <= 0 || numSamples <= 0)
            return;

        const int used = std::min (numChannels, kMaxChannels);
        if (numSamples < latency)
        {
            for (int c = 0; c < used; ++c)
            {
                delaySamples (dry[c], dryDelay[c].data(), numSamples);
                delaySamples (main[c], eqDelay[c].data(), numSamples);
            }
            delayWritePos = (delayWritePos + numSamples) % latency;
            return;
        }

        // A block at least as long as the delay: shift it, put the held samples in front and keep
        // its tail, oldest first.
        for (int c = 0; c < used; ++c)
        {
            delayBlock (dry[c], dryDelay[c].data(), numSamples);
            delayBlock (main[c], eqDelay[c].data(), numSamples);
        }
        delayWritePos = 0;
    }

private:
    void delaySamples (float* x, float* line, int numSamples) const noexcept
    {
        int pos = delayWritePos;
        for (int i = 0; i < numSamples; ++i)
        {
            std::swap (x[i], line[pos]);
            if (++pos == latency)
                pos = 0;
        }
    }

    void delayBlock (float* x, float* line, int numSamples) noexcept
    {
        float* held = scratch.data();
        std::copy (x + numSamples - latency, x + numSamples, held);
        std::memmove (x + latency, x, sizeof (float) * (size_t) (numSamples - latency));
        std::copy (line + delayWritePos, line + latency, x);
        std::copy (line, line + delayWritePos, x + (latency - delayWritePos));
        std::copy (held, held + latency, line);
    }

    std::vector<float> dryDelay[kMaxChannels], eqDelay[kMaxChannels];
    std::vector<float> scratch; // the block's tail while it is shifted
    int delayWritePos = 0;
    int latency = 0;
};
