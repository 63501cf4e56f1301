#pragma once

#include <cstddef>

// The automatic transient EQ: 15 band-pass detectors find where onsets happen inside one of three
// regions, and a moving bell filter lifts that spot while the onsets last.
class TransientEq
{
public:
    static constexpr int kNumBands = 15;
    static constexpr int kBandsPerRegion = 5;
    static constexpr int kRetuneInterval = 16;

    // The per-block arguments of process(), derived from the raw parameter values.
    struct BlockArgs
    {
        bool active = false;
        int region = 0;
        float amount = 0.0f;
        float qTarget = 1.0f;
    };

    static BlockArgs argsFromParameters (float eqEnabled, float autoEq, float region, float amountDb, float sharpness);

    // The bell's target Q for a sharpness of 0…1 (0.35 up to 4).
    static float targetQ (float sharpness);

    float frequency (size_t band) const;

    void prepare (double sampleRate);

    // One block in place on the left and, unless it is null, the right channel.
    void process (float* left, float* right, int numSamples, bool active, int region, float amount, float qTarget);

    float getBellFreq() const noexcept { return bellFreq; }
    float getBellQ() const noexcept { return bellQ; }
    float getBellGain() const noexcept { return bellGain; }
    float getStrength() const noexcept { return strength; }
    float getAmountDb() const noexcept { return amountDb; }
    int getSampleCounter() const noexcept { return sampleCounter; }

    // The bell's gain at its centre in dB, floored at -100.
    float getBellGainDb() const noexcept;

private:
    // Trapezoidal state-variable filter; k * bandpass has unit gain at the design frequency.
    struct Svf
    {
        float g = 0.0f, k = 1.0f, a1 = 1.0f, a2 = 0.0f, a3 = 0.0f;
        float ic1[2] {}, ic2[2] {};

        void design (float g, float k) noexcept;
        void clear() noexcept;
    };

    static const float centres[kNumBands];

    double clampedRate = 44100.0;
    float fastAttack = 0.0f, fastRelease = 0.0f, slowAttack = 0.0f, slowRelease = 0.0f;
    float strengthAttack = 0.0f, strengthRelease = 0.0f, glide = 0.0f;

    // The analysis bands, laid out by field so the per-sample band loop vectorises; padded with
    // one silent band (zero coefficients) to a whole number of vectors.
    static constexpr int kPaddedBands = 16;
    struct Bands
    {
        alignas (16) float a1[kPaddedBands] {};
        alignas (16) float a2[kPaddedBands] {};
        alignas (16) float a3[kPaddedBands] {};
        alignas (16) float ic1[2][kPaddedBands] {};
        alignas (16) float ic2[2][kPaddedBands] {};
        alignas (16) float envFast[kPaddedBands] {};
        alignas (16) float envSlow[kPaddedBands] {};
        float logFreq[kPaddedBands] {};
    } bands;
    static constexpr float bandK = 0.5f;

    Svf bell;
    float bellFreq = 125.0f;
    float bellQ = 1.0f;
    float amountDb = 0.0f;
    float strength = 0.0f;
    float bellGain = 0.0f;
    int sampleCounter = 0;

    void resetAnalysis() noexcept;
    void retuneBell (float freq, float q) noexcept;
    // Runs the analysis bands over n samples; per sample, the onset weights of the region's bands
    // summed, their log-frequency-weighted sum and their largest onset ratio.
    void analyse (const float* left, const float* right, int n, int firstBand, float* sumW, float* sumL,
                  float* maxR) noexcept;
};
