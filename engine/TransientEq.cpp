/*
 * Detects onsets in one of three frequency regions and lifts the signal around their weighted
 * centre with a moving bell filter, in place. The prepare method has to run first, since the
 * smoothing and band coefficients start at zero and depend on the sample rate. A block is then cut
 * into chunks: band filters and envelopes yield onset weights per sample, these steer the bell's
 * gliding frequency, Q and gain, and the bell finally writes the output. Filter memories,
 * envelopes, glided values and the retune counter carry over between chunks and calls, so one
 * instance serves one continuous stream.
 */
#include "engine/TransientEq.h"

#include "engine/VectorMath.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#if defined(__x86_64__) || defined(__i386__)
 #include <immintrin.h>
 #define GRIVELLE_TRANSIENT_EQ_X86 1
#endif

namespace
{
constexpr float kPi = 3.14159265358979323846f;
// Compared both with the glided amount in dB and with the bell's linear extra gain when deciding
// whether processing can stop.
constexpr float kIdleThreshold = 0.00001f;
constexpr float kOnsetFloor = 0.0003f;
constexpr int kCounterWrap = 1 << 30;
// Sizes the stack buffers in process, so a block of any length needs no allocation.
constexpr int kChunk = 256;
constexpr float kDbToLog = 0.11512925464970229f; // ln(10) / 20

// Coefficient of a smoother that covers about 63% of a step in the given time. For 0.001 s at
// 48000 Hz it is 1 - exp(-1/48), about 0.0206 per sample.
float onePole (double seconds, double rate)
{
    return (float) (1.0 - std::exp (-1.0 / (seconds * rate)));
}
} // namespace

// Ascending, and grouped by position: each five consecutive entries form one region, so region 0
// spans 50 to 250 Hz, region 1 350 to 2200 and region 2 3200 to 14000. Reordering them would
// change what a region covers.
const float TransientEq::centres[kNumBands] { 50.0f,   80.0f,   125.0f,  180.0f,  250.0f,
                                              350.0f,  550.0f,  900.0f,  1400.0f, 2200.0f,
                                              3200.0f, 4500.0f, 6500.0f, 9500.0f, 14000.0f };

// Both switches must be above 0.5 for the EQ to be active. When it is not, the amount becomes 0,
// which lets process glide down to its idle state.
TransientEq::BlockArgs TransientEq::argsFromParameters (float eqEnabled, float autoEq, float region,
                                                        float amountDb, float sharpness)
{
    BlockArgs args;
    args.active = eqEnabled > 0.5f && autoEq > 0.5f;
    // The cast drops the fraction, so 1.9 selects region 1. The clamp keeps the band index derived
    // from it inside the table.
    args.region = std::clamp ((int) region, 0, 2);
    args.amount = args.active ? std::clamp (amountDb, 0.0f, 12.0f) : 0.0f;
    args.qTarget = targetQ (sharpness);
    return args;
}

// Interpolates exponentially, so equal steps of sharpness multiply Q by equal factors: 0 gives
// 0.35, 0.5 gives about 1.18 and 1 gives 4.
float TransientEq::targetQ (float sharpness)
{
    // Written as a negated comparison so that NaN takes this exit along with negative values.
    if (! (sharpness >= 0.0f))
        return 0.35f;
    return 0.35f * std::pow (11.428572f, std::min (sharpness, 1.0f));
}

// An index past the end returns the last centre, so band 20 gives 14000 Hz.
float TransientEq::frequency (size_t band) const
{
    return centres[std::min (band, (size_t) kNumBands - 1)];
}

// Takes g as tan(pi * f / rate) and k as 1 / Q. Only coefficients change; the integrator states
// stay, so the filter can be retuned while audio runs through it.
void TransientEq::Svf::design (float newG, float newK) noexcept
{
    g = newG;
    k = newK;
    a1 = 1.0f / (1.0f + g * (g + k));
    a2 = g * a1;
    a3 = g * a2;
}

void TransientEq::Svf::clear() noexcept
{
    ic1[0] = ic1[1] = ic2[0] = ic2[1] = 0.0f;
}

// Derives everything that depends on the sample rate and puts the detectors and the bell back to
// their starting state.
void TransientEq::prepare (double sampleRate)
{
    // Rates below 8000, zero included, are treated as 8000, which keeps the divisions below
    // defined.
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
        // The limit keeps the tangent clear of its pole at half the sample rate. At 8000 Hz it is
        // 3600 Hz, so the bands from 4500 Hz upwards all land there.
        const float f = std::min (0.45f * srf, frequency ((size_t) b));
        const float g = std::tan (f * kPi / srf);
        const float a1 = 1.0f / (1.0f + g * (g + bandK));
        bands.a1[b] = a1;
        bands.a2[b] = g * a1;
        bands.a3[b] = g * bands.a2[b];
        // Logarithm of the limited frequency, so the onset centre is averaged over where the bands
        // really sit.
        bands.logFreq[b] = std::log (f);
    }

    resetAnalysis();

    bellFreq = 125.0f;
    bellQ = 1.0f;
    amountDb = 0.0f;
    strength = 0.0f;
    bellGain = 0.0f;
    sampleCounter = 0;
    // Matches the starting bellFreq of 125 Hz and bellQ of 1.
    bell.design (std::tan (kPi * std::min (0.45f * srf, 125.0f) / srf), 1.0f);
    bell.clear();
}

// Clears the band filters, their envelopes and the bell's memory, but not the glided amount,
// strength and gain; callers reset those themselves.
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

// Applies the same frequency limit as prepare and leaves the bell's memory alone, which process
// relies on when it retunes in the middle of a chunk.
void TransientEq::retuneBell (float freq, float q) noexcept
{
    const float srf = (float) clampedRate;
    const float f = std::min (0.45f * srf, freq);
    bell.design (std::tan (kPi * f / srf), 1.0f / q);
}

// bellGain is the part added to the dry signal, so 0 reads as 0 dB and 1 as about 6.02 dB.
float TransientEq::getBellGainDb() const noexcept
{
    const float linear = 1.0f + bellGain;
    // Catches NaN as well as zero and negative values before the logarithm.
    if (! (linear > 0.0f))
        return -100.0f;
    return std::max (-100.0f, 20.0f * std::log10 (linear));
}

namespace
{
constexpr int kLanes = 16; // TransientEq's padded band count
constexpr int kRun = 64;   // samples per pass of the band filters
constexpr int kRegionBands = TransientEq::kBandsPerRegion;

// Borrowed pointers into the Bands arrays: coefficients are read, while filter states and
// envelopes are updated in place and so persist between runs.
struct BandArrays
{
    const float* a1;
    const float* a2;
    const float* a3;
    float* ic1[2];
    float* ic2[2];
    float* envFast;
    float* envSlow;
};

struct EnvelopeCoefficients
{
    float fastAttack, fastRelease, slowAttack, slowRelease, bandK;
};

// Both channels through every band, one sample at a time, and each band's envelopes after
// every sample into fastOut / slowOut. Written so that g++ vectorises the band loop with SSE.
void runBandsGeneric (const BandArrays& s, const float* left, const float* right, int m, const EnvelopeCoefficients& c,
                      float (*fastOut)[kLanes], float (*slowOut)[kLanes]) noexcept
{
    // Time has to be the outer loop because each sample depends on the states left by the previous
    // one, whereas the bands are independent of each other.
    for (int j = 0; j < m; ++j)
    {
        const float xl = left[j];
        const float xr = right[j];

        for (int b = 0; b < kLanes; ++b)
        {
            const float a1 = s.a1[b], a2 = s.a2[b], a3 = s.a3[b];

            float ic1 = s.ic1[0][b], ic2 = s.ic2[0][b];
            float t = xl - ic2;
            const float bpL = a1 * ic1 + a2 * t;
            const float lpL = ic2 + a2 * ic1 + a3 * t;
            // Trapezoidal integrator update: the new state is twice the output minus the old
            // state, so both outputs must be computed before either state is overwritten.
            s.ic1[0][b] = 2.0f * bpL - ic1;
            s.ic2[0][b] = 2.0f * lpL - ic2;

            ic1 = s.ic1[1][b];
            ic2 = s.ic2[1][b];
            t = xr - ic2;
            const float bpR = a1 * ic1 + a2 * t;
            const float lpR = ic2 + a2 * ic1 + a3 * t;
            s.ic1[1][b] = 2.0f * bpR - ic1;
            s.ic2[1][b] = 2.0f * lpR - ic2;

            // The louder channel sets the level, so an onset on one side counts in full. Scaling
            // by bandK gives the band-pass unit gain at its centre.
            const float level = std::max (std::abs (c.bandK * bpL), std::abs (c.bandK * bpR));
            const float fast = s.envFast[b];
            // The fast envelope climbs well ahead of the slow one when a sound starts, and that
            // gap is what regionSums reads as an onset.
            s.envFast[b] = fast + (level - fast) * (level > fast ? c.fastAttack : c.fastRelease);
            const float slow = s.envSlow[b];
            s.envSlow[b] = slow + (level - slow) * (level > slow ? c.slowAttack : c.slowRelease);
            fastOut[j][b] = s.envFast[b];
            slowOut[j][b] = s.envSlow[b];
        }
    }
}

#if GRIVELLE_TRANSIENT_EQ_X86

// The same in two 8-lane vectors with every state in registers: the operations of each lane are
// those of runBandsGeneric, in the same order, and AVX2 alone contracts nothing into FMAs.
__attribute__ ((target ("avx2"))) void runBandsAvx2 (const BandArrays& s, const float* left, const float* right, int m,
                                                     const EnvelopeCoefficients& c, float (*fastOut)[kLanes],
                                                     float (*slowOut)[kLanes]) noexcept
{
    // Index h selects bands 0 to 7 or 8 to 15. The states are loaded once here and must be written
    // back after the sample loop.
    __m256 a1[2], a2[2], a3[2], ic1L[2], ic2L[2], ic1R[2], ic2R[2], fast[2], slow[2];
    for (int h = 0; h < 2; ++h)
    {
        a1[h] = _mm256_loadu_ps (s.a1 + 8 * h);
        a2[h] = _mm256_loadu_ps (s.a2 + 8 * h);
        a3[h] = _mm256_loadu_ps (s.a3 + 8 * h);
        ic1L[h] = _mm256_loadu_ps (s.ic1[0] + 8 * h);
        ic2L[h] = _mm256_loadu_ps (s.ic2[0] + 8 * h);
        ic1R[h] = _mm256_loadu_ps (s.ic1[1] + 8 * h);
        ic2R[h] = _mm256_loadu_ps (s.ic2[1] + 8 * h);
        fast[h] = _mm256_loadu_ps (s.envFast + 8 * h);
        slow[h] = _mm256_loadu_ps (s.envSlow + 8 * h);
    }
    const __m256 two = _mm256_set1_ps (2.0f), k = _mm256_set1_ps (c.bandK);
    const __m256 fastAttack = _mm256_set1_ps (c.fastAttack), fastRelease = _mm256_set1_ps (c.fastRelease);
    const __m256 slowAttack = _mm256_set1_ps (c.slowAttack), slowRelease = _mm256_set1_ps (c.slowRelease);
    // Mask that clears the sign bit, giving the absolute value.
    const __m256 magnitude = _mm256_castsi256_ps (_mm256_set1_epi32 (0x7fffffff));

    for (int j = 0; j < m; ++j)
    {
        const __m256 xl = _mm256_set1_ps (left[j]);
        const __m256 xr = _mm256_set1_ps (right[j]);
        for (int h = 0; h < 2; ++h)
        {
            __m256 t = _mm256_sub_ps (xl, ic2L[h]);
            const __m256 bpL = _mm256_add_ps (_mm256_mul_ps (a1[h], ic1L[h]), _mm256_mul_ps (a2[h], t));
            const __m256 lpL = _mm256_add_ps (_mm256_add_ps (ic2L[h], _mm256_mul_ps (a2[h], ic1L[h])), _mm256_mul_ps (a3[h], t));
            ic1L[h] = _mm256_sub_ps (_mm256_mul_ps (two, bpL), ic1L[h]);
            ic2L[h] = _mm256_sub_ps (_mm256_mul_ps (two, lpL), ic2L[h]);

            t = _mm256_sub_ps (xr, ic2R[h]);
            const __m256 bpR = _mm256_add_ps (_mm256_mul_ps (a1[h], ic1R[h]), _mm256_mul_ps (a2[h], t));
            const __m256 lpR = _mm256_add_ps (_mm256_add_ps (ic2R[h], _mm256_mul_ps (a2[h], ic1R[h])), _mm256_mul_ps (a3[h], t));
            ic1R[h] = _mm256_sub_ps (_mm256_mul_ps (two, bpR), ic1R[h]);
            ic2R[h] = _mm256_sub_ps (_mm256_mul_ps (two, lpR), ic2R[h]);

            // std::max (x, y) is x < y ? y : x, which is max_ps (y, x).
            const __m256 levelL = _mm256_and_ps (_mm256_mul_ps (k, bpL), magnitude);
            const __m256 levelR = _mm256_and_ps (_mm256_mul_ps (k, bpR), magnitude);
            const __m256 level = _mm256_max_ps (levelR, levelL);

            // blendv takes its second operand where the mask is set, so attack applies where the
            // level exceeds the envelope. The ordered comparison is false for NaN, as the scalar
            // one is.
            const __m256 fastCoef = _mm256_blendv_ps (fastRelease, fastAttack, _mm256_cmp_ps (level, fast[h], _CMP_GT_OQ));
            fast[h] = _mm256_add_ps (fast[h], _mm256_mul_ps (_mm256_sub_ps (level, fast[h]), fastCoef));
            const __m256 slowCoef = _mm256_blendv_ps (slowRelease, slowAttack, _mm256_cmp_ps (level, slow[h], _CMP_GT_OQ));
            slow[h] = _mm256_add_ps (slow[h], _mm256_mul_ps (_mm256_sub_ps (level, slow[h]), slowCoef));

            _mm256_storeu_ps (fastOut[j] + 8 * h, fast[h]);
            _mm256_storeu_ps (slowOut[j] + 8 * h, slow[h]);
        }
    }

    // Without this write-back the next run would restart from the states this one began with.
    for (int h = 0; h < 2; ++h)
    {
        _mm256_storeu_ps (s.ic1[0] + 8 * h, ic1L[h]);
        _mm256_storeu_ps (s.ic2[0] + 8 * h, ic2L[h]);
        _mm256_storeu_ps (s.ic1[1] + 8 * h, ic1R[h]);
        _mm256_storeu_ps (s.ic2[1] + 8 * h, ic2R[h]);
        _mm256_storeu_ps (s.envFast + 8 * h, fast[h]);
        _mm256_storeu_ps (s.envSlow + 8 * h, slow[h]);
    }
}

// Chosen once at load time, before any audio runs; read-only afterwards.
const bool bandsInAvx2 = [] {
    __builtin_cpu_init();
    return __builtin_cpu_supports ("avx2") != 0;
}();
#endif

// Per sample, the region's onset weights summed in band order, their log-frequency-weighted sum
// and their largest onset ratio, band by band across the samples. A band below the onset floor
// adds zero, which leaves a sum as it was, and no ratio is below zero.
void regionSums (const float (*fastRun)[kLanes], const float (*slowRun)[kLanes], const float* logFreq, int firstBand,
                 int m, float* sumW, float* sumL, float* maxR) noexcept
{
    // The band loop only accumulates, so the outputs must start at zero.
    std::fill (sumW, sumW + m, 0.0f);
    std::fill (sumL, sumL + m, 0.0f);
    std::fill (maxR, maxR + m, 0.0f);
    for (int b = firstBand; b < firstBand + kRegionBands; ++b)
    {
        int j = 0;
#if GRIVELLE_TRANSIENT_EQ_X86
        // The selects of std::max and std::min as SSE's max and min, operands ordered to match.
        const __m128 zero = _mm_setzero_ps(), one = _mm_set1_ps (1.0f), two = _mm_set1_ps (2.0f);
        const __m128 floor = _mm_set1_ps (kOnsetFloor), lf = _mm_set1_ps (logFreq[b]);
        // Takes four samples at a time and leaves the rest to the scalar loop: with m = 10,
        // samples 0 to 7 go here and 8 and 9 below.
        for (; j + 4 <= m; j += 4)
        {
            // Gathers one band over four successive samples. _mm_set_ps lists the highest lane
            // first, hence the descending order.
            const __m128 fast = _mm_set_ps (fastRun[j + 3][b], fastRun[j + 2][b], fastRun[j + 1][b], fastRun[j][b]);
            const __m128 slow = _mm_set_ps (slowRun[j + 3][b], slowRun[j + 2][b], slowRun[j + 1][b], slowRun[j][b]);
            const __m128 d = _mm_max_ps (zero, _mm_sub_ps (fast, slow));
            const __m128 ratio = _mm_min_ps (_mm_div_ps (_mm_mul_ps (two, d), _mm_add_ps (fast, floor)), one);
            // All ones or all zeros per lane; ANDing with it does the job of the scalar branch.
            const __m128 onset = _mm_cmpgt_ps (fast, floor);
            const __m128 weight = _mm_and_ps (onset, _mm_mul_ps (d, ratio));
            _mm_storeu_ps (sumW + j, _mm_add_ps (_mm_loadu_ps (sumW + j), weight));
            _mm_storeu_ps (sumL + j, _mm_add_ps (_mm_loadu_ps (sumL + j), _mm_mul_ps (weight, lf)));
            _mm_storeu_ps (maxR + j, _mm_max_ps (_mm_and_ps (onset, ratio), _mm_loadu_ps (maxR + j)));
        }
#endif
        for (; j < m; ++j)
        {
            const float fast = fastRun[j][b];
            if (fast > kOnsetFloor)
            {
                // A fast envelope below the slow one means the sound is decaying and counts as no
                // onset.
                const float d = std::max (fast - slowRun[j][b], 0.0f);
                // Relative rise, capped at 1. With fast 0.1 and slow 0.08, d is 0.02, the ratio
                // about 0.4 and the weight about 0.008; with slow at 0.04 the ratio reaches the
                // cap and the weight is 0.06.
                const float ratio = std::min (1.0f, 2.0f * d / (fast + kOnsetFloor));
                const float weight = d * ratio;
                sumW[j] += weight;
                sumL[j] += weight * logFreq[b];
                maxR[j] = std::max (maxR[j], ratio);
            }
        }
    }
}
} // namespace

// Filters all bands whichever region is chosen, so their states are current when the region
// changes; firstBand affects only the sums.
void TransientEq::analyse (const float* left, const float* right, int n, int firstBand, float* sumW, float* sumL,
                           float* maxR) noexcept
{
    static_assert (kPaddedBands == kLanes);
    const BandArrays arrays { bands.a1, bands.a2, bands.a3, { bands.ic1[0], bands.ic1[1] }, { bands.ic2[0], bands.ic2[1] },
                              bands.envFast, bands.envSlow };
    const EnvelopeCoefficients coefficients { fastAttack, fastRelease, slowAttack, slowRelease, bandK };
    alignas (32) float fastRun[kRun][kLanes], slowRun[kRun][kLanes];

    for (int done = 0; done < n; done += kRun)
    {
        // The last run may be short: 150 samples go as 64, 64 and 22.
        const int m = std::min (kRun, n - done);
#if GRIVELLE_TRANSIENT_EQ_X86
        if (bandsInAvx2)
            runBandsAvx2 (arrays, left + done, right + done, m, coefficients, fastRun, slowRun);
        else
#endif
            runBandsGeneric (arrays, left + done, right + done, m, coefficients, fastRun, slowRun);

        regionSums (fastRun, slowRun, bands.logFreq, firstBand, m, sumW + done, sumL + done, maxR + done);
    }
}

// Expects region in 0 to 2 and a positive qTarget, as argsFromParameters supplies them.
void TransientEq::process (float* left, float* right, int numSamples, bool active, int region, float amount,
                           float qTarget)
{
    if (left == nullptr || numSamples <= 0)
        return;

    // Switching off is gradual: processing goes on until both the amount and the bell's gain have
    // faded, which avoids a step in the output. After that the audio passes untouched, and cleared
    // filters mean the next activation starts from silence.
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

    // In passes over a chunk: the analysis (which never sees the bell), both exps as vector
    // calls around the glides that need them, then the bell. Each recursion keeps its own order,
    // so every sample comes out as when all steps ran sample by sample.
    for (int start = 0; start < numSamples; start += kChunk)
    {
        const int n = std::min (kChunk, numSamples - start);
        alignas (32) float sumW[kChunk], sumL[kChunk], maxR[kChunk], centre[kChunk], freqs[kChunk], qs[kChunk],
            gains[kChunk];

        // Has to come before the bell loop, which overwrites the same buffers.
        analyse (lanes[0] + start, lanes[1] + start, n, firstBand, sumW, sumL, maxR);

        // Weighted mean of log frequencies, so the exp below gives a geometric mean: equal weights
        // at 80 and 125 Hz yield 100 Hz. With almost no weight the 0 is a placeholder that the
        // glide loop ignores.
        for (int j = 0; j < n; ++j)
            centre[j] = sumW[j] > 1e-8f ? sumL[j] / sumW[j] : 0.0f;
        vmath::exp (centre, centre, n);

        {
            float freq = bellFreq, q = bellQ, db = amountDb, s = strength;
            const float g = glide, attack = strengthAttack, release = strengthRelease;
            for (int j = 0; j < n; ++j)
            {
                // Without an onset the target is the current frequency, so the bell stays where it
                // is instead of drifting.
                const float target = sumW[j] > 1e-8f ? centre[j] : freq;
                freq += (target - freq) * g;
                q += (qTarget - q) * g;
                db += (amount - db) * g;
                // Strength follows the largest onset ratio, rising with a 2 ms time constant and
                // falling with 80 ms.
                s += (maxR[j] - s) * (maxR[j] > s ? attack : release);
                freqs[j] = freq;
                qs[j] = q;
                // Gain as a natural logarithm: 12 dB at strength 0.5 is 6 dB, or about 0.691,
                // which exp turns into roughly 1.995.
                gains[j] = db * s * kDbToLog;
            }
            bellFreq = freq;
            bellQ = q;
            amountDb = db;
            strength = s;
        }

        // 10^(dB / 20), as exp: pow costs twice as much per sample.
        if (active)
            vmath::exp (gains, gains, n);

        float* outL = left + start;
        float* outR = right != nullptr ? right + start : nullptr;
        float gain = bellGain;
        int counter = sampleCounter;
        // The bell in locals, out of reach of the output stores.
        float a1 = bell.a1, a2 = bell.a2, a3 = bell.a3, k = bell.k;
        float ic1L = bell.ic1[0], ic2L = bell.ic2[0], ic1R = bell.ic1[1], ic2R = bell.ic2[1];
        const float g = glide;
        for (int j = 0; j < n; ++j)
        {
            // When inactive, gains still holds logarithms because the exp was skipped, so the
            // target must not be read from it.
            const float gainTarget = active ? gains[j] - 1.0f : 0.0f;
            gain += (gainTarget - gain) * g;

            // Retuning costs a tangent and divisions, so it happens every 16 samples. The counter
            // survives between calls, which makes the schedule independent of block size; after
            // prepare the very first sample retunes.
            if (counter % kRetuneInterval == 0)
            {
                retuneBell (freqs[j], qs[j]);
                // The loop filters with local copies, so new coefficients take effect only once
                // copied here.
                a1 = bell.a1;
                a2 = bell.a2;
                a3 = bell.a3;
                k = bell.k;
            }

            // The bell's centre gain is 1 + bellGain.
            const auto bellStep = [&] (float x, float& ic1, float& ic2) noexcept {
                const float t = x - ic2;
                const float bp = a1 * ic1 + a2 * t;
                const float lp = ic2 + a2 * ic1 + a3 * t;
                ic1 = 2.0f * bp - ic1;
                ic2 = 2.0f * lp - ic2;
                // At the centre frequency k * bp equals x, while far from it bp fades and the
                // input passes nearly unchanged.
                return x + gain * (k * bp);
            };
            outL[j] = bellStep (outL[j], ic1L, ic2L);
            if (outR != nullptr)
                outR[j] = bellStep (outR[j], ic1R, ic2R);

            // Wrapped at a multiple of the retune interval so hours of audio never overflow it.
            if (++counter == kCounterWrap)
                counter = 0;
        }
        // Hands the states to the next chunk. In mono the right-hand pair goes back as it was
        // read.
        bell.ic1[0] = ic1L;
        bell.ic2[0] = ic2L;
        bell.ic1[1] = ic1R;
        bell.ic2[1] = ic2R;
        bellGain = gain;
        sampleCounter = counter;
    }
}
