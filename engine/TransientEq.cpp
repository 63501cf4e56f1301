/*
 * Finds onsets by comparing a fast and a slow envelope in each detector band, then steers one bell
 * filter to where they are and writes the boosted audio back in place. prepare() has to run before
 * process(), since the filter and envelope coefficients are zero until then. argsFromParameters()
 * turns raw parameters into arguments that process() uses without checking their range. Filter
 * memories, envelopes and glided values carry over between blocks, so splitting a stream into
 * blocks differently doesn't change the sound.
 */
#include "engine/TransientEq.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace
{
constexpr float kPi = 3.14159265358979323846f;
constexpr float kIdleThreshold = 0.00001f;
constexpr float kOnsetFloor = 0.0003f;
constexpr int kCounterWrap = 1 << 30;
constexpr float kDbToLog = 0.11512925464970229f; // ln(10) / 20

// Share of the remaining distance a smoother covers per sample, leaving 1/e of it after the given
// time: 0.001 s at 48000 Hz gives 1 - exp(-1/48), about 0.0206.
float onePole (double seconds, double rate)
{
    return (float) (1.0 - std::exp (-1.0 / (seconds * rate)));
}
} // namespace

// Order matters: process() takes five consecutive entries per region, so region 0 covers 50 to 250
// Hz, region 1 350 to 2200 Hz and region 2 3200 to 14000 Hz.
const float TransientEq::centres[kNumBands] { 50.0f,   80.0f,   125.0f,  180.0f,  250.0f,
                                              350.0f,  550.0f,  900.0f,  1400.0f, 2200.0f,
                                              3200.0f, 4500.0f, 6500.0f, 9500.0f, 14000.0f };

TransientEq::BlockArgs TransientEq::argsFromParameters (float eqEnabled, float autoEq, float region,
                                                        float amountDb, float sharpness)
{
    BlockArgs args;
    args.active = eqEnabled > 0.5f && autoEq > 0.5f;
    // The cast drops the fraction, so 1.9 is region 1. The clamp keeps the band indices in
    // process() below 15.
    args.region = std::clamp ((int) region, 0, 2);
    // Zero while inactive, so the amount glides down to the idle exit in process().
    args.amount = args.active ? std::clamp (amountDb, 0.0f, 12.0f) : 0.0f;
    args.qTarget = targetQ (sharpness);
    return args;
}

float TransientEq::targetQ (float sharpness)
{
    // Written as a negated comparison so that NaN lands here too, along with negative values.
    if (! (sharpness >= 0.0f))
        return 0.35f;
    // Equal sharpness steps multiply Q by equal factors: 0 gives 0.35, 0.5 about 1.18 and 1 gives
    // 4.
    return 0.35f * std::pow (11.428572f, std::min (sharpness, 1.0f));
}

float TransientEq::frequency (size_t band) const
{
    return centres[std::min (band, (size_t) kNumBands - 1)];
}

void TransientEq::Svf::design (float newG, float newK) noexcept
{
    g = newG;
    k = newK;
    // Solves the filter's feedback loop in advance, so each sample needs no iteration.
    a1 = 1.0f / (1.0f + g * (g + k));
    a2 = g * a1;
    a3 = g * a2;
}

void TransientEq::Svf::clear() noexcept
{
    ic1[0] = ic1[1] = ic2[0] = ic2[1] = 0.0f;
}

void TransientEq::prepare (double sampleRate)
{
    clampedRate = std::max (sampleRate, 8000.0);
    const double sr = clampedRate;
    const float srf = (float) sr;

    fastAttack = onePole (0.001, sr);
    fastRelease = onePole (0.008, sr);
    slowAttack = onePole (0.035, sr);
    slowRelease = onePole (0.100, sr);
    strengthAttack = onePole (0.002, sr);
    strengthRelease = onePole (0.080, sr);
    glide = onePole (0.020, sr);

    for (int b = 0; b < kNumBands; ++b)
    {
        // Stays below half the sample rate, where tan() has its pole. At 8000 Hz the cap is 3600,
        // so the bands from 4500 Hz up all sit there.
        const float f = std::min (0.45f * srf, frequency ((size_t) b));
        const float g = std::tan (f * kPi / srf);
        const float a1 = 1.0f / (1.0f + g * (g + bandK));
        bands.a1[b] = a1;
        bands.a2[b] = g * a1;
        bands.a3[b] = g * bands.a2[b];
        bands.logFreq[b] = std::log (f);
    }

    resetAnalysis();

    bellFreq = 125.0f;
    bellQ = 1.0f;
    amountDb = 0.0f;
    strength = 0.0f;
    bellGain = 0.0f;
    sampleCounter = 0;
    bell.design (std::tan (kPi * std::min (0.45f * srf, 125.0f) / srf), 1.0f);
    bell.clear();
}

// Clears signal memory only. Coefficients, bellFreq and bellQ survive, so the bell resumes from
// its last position.
void TransientEq::resetAnalysis() noexcept
{
    for (int ch = 0; ch < 2; ++ch)
    {
        std::fill (std::begin (bands.ic1[ch]), std::end (bands.ic1[ch]), 0.0f);
        std::fill (std::begin (bands.ic2[ch]), std::end (bands.ic2[ch]), 0.0f);
    }
    std::fill (std::begin (bands.envFast), std::end (bands.envFast), 0.0f);
    std::fill (std::begin (bands.envSlow), std::end (bands.envSlow), 0.0f);
    bell.clear();
}

void TransientEq::retuneBell() noexcept
{
    const float srf = (float) clampedRate;
    const float f = std::min (0.45f * srf, bellFreq);
    bell.design (std::tan (kPi * f / srf), 1.0f / bellQ);
}

float TransientEq::getBellGainDb() const noexcept
{
    const float linear = 1.0f + bellGain;
    if (! (linear > 0.0f))
        return -100.0f;
    return std::max (-100.0f, 20.0f * std::log10 (linear));
}

void TransientEq::process (float* left, float* right, int numSamples, bool active, int region, float amount,
                           float qTarget)
{
    if (left == nullptr || numSamples <= 0)
        return;

    // Switching off doesn't stop at once: blocks keep running until amount and gain have glided
    // out, which avoids a click. After that the audio passes untouched.
    if (! active && amountDb < kIdleThreshold && bellGain < kIdleThreshold)
    {
        amountDb = 0.0f;
        strength = 0.0f;
        bellGain = 0.0f;
        resetAnalysis();
        return;
    }

    // In mono both analysis lanes carry the left channel.
    const float* lanes[2] { left, right != nullptr ? right : left };
    const int firstBand = region * kBandsPerRegion;
    const int lastBand = firstBand + kBandsPerRegion;

    for (int j = 0; j < numSamples; ++j)
    {
        const float xl = lanes[0][j];
        const float xr = lanes[1][j];

        // Runs every band, not just the region's five, so a region change finds settled envelopes.
        // The padding band stays at zero.
        for (int b = 0; b < kPaddedBands; ++b)
        {
            const float a1 = bands.a1[b], a2 = bands.a2[b], a3 = bands.a3[b];

            float ic1 = bands.ic1[0][b], ic2 = bands.ic2[0][b];
            float t = xl - ic2;
            const float bpL = a1 * ic1 + a2 * t;
            const float lpL = ic2 + a2 * ic1 + a3 * t;
            bands.ic1[0][b] = 2.0f * bpL - ic1;
            bands.ic2[0][b] = 2.0f * lpL - ic2;

            ic1 = bands.ic1[1][b];
            ic2 = bands.ic2[1][b];
            t = xr - ic2;
            const float bpR = a1 * ic1 + a2 * t;
            const float lpR = ic2 + a2 * ic1 + a3 * t;
            bands.ic1[1][b] = 2.0f * bpR - ic1;
            bands.ic2[1][b] = 2.0f * lpR - ic2;

            // The louder channel counts, so an onset panned to one side isn't halved.
            const float level = std::max (std::abs (bandK * bpL), std::abs (bandK * bpR));
            const float fast = bands.envFast[b];
            bands.envFast[b] = fast + (level - fast) * (level > fast ? fastAttack : fastRelease);
            const float slow = bands.envSlow[b];
            bands.envSlow[b] = slow + (level - slow) * (level > slow ? slowAttack : slowRelease);
        }

        float sumW = 0.0f, sumL = 0.0f, maxR = 0.0f;
        for (int b = firstBand; b < lastBand; ++b)
        {
            const float fast = bands.envFast[b];
            if (fast > kOnsetFloor)
            {
                // A steady tone brings both envelopes together and d to zero; an onset lifts the
                // fast one first. With fast 0.1 and slow 0.06, d is 0.04, r about 0.8 and w about
                // 0.032.
                const float d = std::max (fast - bands.envSlow[b], 0.0f);
                const float r = std::min (1.0f, 2.0f * d / (fast + kOnsetFloor));
                const float w = d * r;
                sumW += w;
                sumL += w * bands.logFreq[b];
                maxR = std::max (maxR, r);
            }
        }

        // The mean of the logs is a geometric mean: equal weights at 80 and 125 Hz aim for 100 Hz.
        // Without an onset the bell stays where it is.
        const float target = sumW > 1e-8f ? std::exp (sumL / sumW) : bellFreq;
        bellFreq += (target - bellFreq) * glide;
        bellQ += (qTarget - bellQ) * glide;
        amountDb += (amount - amountDb) * glide;
        strength += (maxR - strength) * (maxR > strength ? strengthAttack : strengthRelease);

        // 10^(dB / 20), as exp: pow costs twice as much per sample.
        const float gainTarget = active ? std::exp (amountDb * strength * kDbToLog) - 1.0f : 0.0f;
        bellGain += (gainTarget - bellGain) * glide;

        // tan() is too costly for every sample. The counter runs on across blocks, so block size
        // doesn't shift the retuning.
        if (sampleCounter % kRetuneInterval == 0)
            retuneBell();

        // The bell's centre gain is 1 + bellGain.
        {
            // The detectors have already read this sample, so overwriting it keeps the boost out
            // of the analysis, in mono too.
            const float x = left[j];
            const float ic1 = bell.ic1[0], ic2 = bell.ic2[0];
            const float t = x - ic2;
            const float bp = bell.a1 * ic1 + bell.a2 * t;
            const float lp = ic2 + bell.a2 * ic1 + bell.a3 * t;
            bell.ic1[0] = 2.0f * bp - ic1;
            bell.ic2[0] = 2.0f * lp - ic2;
            left[j] = x + bellGain * (bell.k * bp);
        }
        if (right != nullptr)
        {
            const float x = right[j];
            const float ic1 = bell.ic1[1], ic2 = bell.ic2[1];
            const float t = x - ic2;
            const float bp = bell.a1 * ic1 + bell.a2 * t;
            const float lp = ic2 + bell.a2 * ic1 + bell.a3 * t;
            bell.ic1[1] = 2.0f * bp - ic1;
            bell.ic2[1] = 2.0f * lp - ic2;
            right[j] = x + bellGain * (bell.k * bp);
        }

        // Wrapped at a multiple of the retune interval so hours of audio never overflow it.
        if (++sampleCounter == kCounterWrap)
            sampleCounter = 0;
    }
}
