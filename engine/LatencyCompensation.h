#pragma once

#include <algorithm>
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
        delayWritePos = 0;
    }

    int getLatency() const noexcept { return latency; }

    // dry[c] and main[c] for c < numChannels are replaced by their values latency samples ago.
    void process (float* const* dry, float* const* main, int numChannels, int numSamples) noexcept
    {
        if (latency <= 0)
            return;

        const int used = std::min (numChannels, kMaxChannels);
        for (int c = 0; c < used; ++c)
        {
            float* d = dry[c];
            float* m = main[c];
            float* dl = dryDelay[c].data();
            float* el = eqDelay[c].data();
            int pos = delayWritePos;
            for (int i = 0; i < numSamples; ++i)
            {
                const float v = d[i], w = m[i];
                d[i] = dl[pos];
                m[i] = el[pos];
                dl[pos] = v;
                el[pos] = w;
                if (++pos == latency)
                    pos = 0;
            }
        }
        delayWritePos = (int) ((delayWritePos + (long long) numSamples) % latency);
    }

private:
    std::vector<float> dryDelay[kMaxChannels], eqDelay[kMaxChannels];
    int delayWritePos = 0;
    int latency = 0;
};
