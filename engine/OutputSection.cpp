/*
 * Blends the shaped signal with the dry one and carries the result through to the output block.
 * After preparation has set the ramp lengths and starting values, each block is cut into chunks,
 * and each chunk passes through wet low-pass and mix, stereo width and chorus, saturation, gain,
 * DC blocker, limiter and mono fold. Ramps, filters and the chorus position are copied into locals
 * at the start of a block and stored back at its end, so consecutive blocks join without a break.
 */
#include "engine/OutputSection.h"

#include "engine/MonoFold.h"
#include "engine/OutputLimiter.h"
#include "engine/RampValues.h"

#include <algorithm>
#include <cmath>

// Needed before the first block, since the low-pass coefficient depends on fs. The smoothers are
// snapped to their values after their reset, so nothing ramps until a new target is set; mono
// starts at the caller's value instead of gliding there.
void OutputSection::prepare (double sampleRate, float initialMono)
{
    fs = (float) sampleRate;

    // Each ramp lasts 20 ms, about 960 samples at 48 kHz.
    for (auto* s : { &smoothingSmoother, &dimensionSmoother, &outGainSmoother, &saturationSmoother, &monoSmoother })
        s->reset (sampleRate, 0.02);

    smoothingSmoother.setCurrentAndTargetValue (0.0f);
    dimensionSmoother.setCurrentAndTargetValue (0.5f);
    outGainSmoother.setCurrentAndTargetValue (1.0f);
    saturationSmoother.setCurrentAndTargetValue (0.0f);
    monoSmoother.setCurrentAndTargetValue (initialMono);

    lowPass.reset();
    dcBlocker.reset();
    chorus.prepare (sampleRate);
}

namespace
{
// Samples per pass: each stage runs over a chunk before the next, so the simple stages vectorise
// and the filters keep their state in registers; every sample still sees the stages in order.
constexpr int kChunk = 256;
// The stages work in fixed arrays of kMaxRun entries, as the limiter's index and excess do, so a
// longer chunk would write past their ends.
static_assert (kChunk <= Saturation::kMaxRun && kChunk <= DimensionChorus::kMaxRun && kChunk <= OutputLimiter::kMaxRun);
} // namespace

// A block of 600 samples runs as chunks of 256, 256 and 88. The second channel's pointers are read
// only with two channels, the reference only with bandReference set, and drive and threshold only
// with a recorder, which may be null.
OutputSection::Result OutputSection::process (const Buffers& io, const Settings& settings,
                                              OperatingPointRecorder* recorder) noexcept
{
    Result result;
    const bool stereo = io.numChannels >= 2;
    const bool chorusUsable = stereo && chorus.isUsable();

    // The running state lives in locals for the loops: the output pointers could otherwise alias
    // it and force every value through memory on every sample.
    auto smoothing = smoothingSmoother;
    auto dimension = dimensionSmoother;
    auto outGain = outGainSmoother;
    auto saturationAmount = saturationSmoother;
    auto mono = monoSmoother;
    auto lp = lowPass;
    auto dc = dcBlocker;
    auto sat = saturation;
    auto chorusCursor = chorus.begin();
    int opCounter = opSampleCounter;
    float peakL = 0.0f, peakR = 0.0f;

    float a = 0.0f, lastSmoothing = 0.0f;
    // The coefficient is not kept between blocks, so the first sample has to compute it whatever
    // the smoothing value is.
    bool firstSample = true;

    for (int start = 0; start < io.numSamples; start += kChunk)
    {
        const int n = std::min (kChunk, io.numSamples - start);
        float L[kChunk], R[kChunk], values[kChunk];
        const float* mix = io.mix + start;
        const float* sourceGain = io.sourceGain + start;

        // Smoothing low-pass on the wet path, then the wet/dry mix against the reference. Both
        // channels run in one loop, so their filter recursions overlap.
        const float* dryL = io.dry[0] + start;
        const float* wetL = io.wet[0] + start;
        // The output is dry + w * (wet - reference). With dry 0.5, wet 0.8 and w 0.25, the dry
        // reference gives 0.575, a plain crossfade. A band reference of 0.2 at w = 1 gives 1.1:
        // the band is taken out of the dry signal and its shaped version put in.
        const float* refL = (settings.bandReference ? io.reference[0] : io.dry[0]) + start;
        const float* dryR = stereo ? io.dry[1] + start : nullptr;
        const float* wetR = stereo ? io.wet[1] + start : nullptr;
        const float* refR = stereo ? (settings.bandReference ? io.reference[1] : io.dry[1]) + start : nullptr;
        // Asked before the ramp is advanced: a ramp that ends inside this chunk would otherwise
        // count as steady, and values[0] would stand for samples that still differ.
        const bool smoothingSteady = ! smoothing.isSmoothing();
        nextRampValues (smoothing, values, n);
        if (smoothingSteady)
        {
            const float s = values[0];
            if (firstSample || std::abs (s - lastSmoothing) > 0.0001f)
            {
                a = SmoothingLowPass::coefficient (s, fs);
                lastSmoothing = s;
            }
            firstSample = false;
            const bool bypass = s <= SmoothingLowPass::kBypassBelow;
            if (stereo)
                for (int i = 0; i < n; ++i)
                {
                    const float w = mix[i] * sourceGain[i];
                    L[i] = dryL[i] + w * (lp.process (0, wetL[i], a, bypass) - refL[i]);
                    R[i] = dryR[i] + w * (lp.process (1, wetR[i], a, bypass) - refR[i]);
                }
            else
                for (int i = 0; i < n; ++i)
                    L[i] = dryL[i] + (mix[i] * sourceGain[i]) * (lp.process (0, wetL[i], a, bypass) - refL[i]);
        }
        else
        {
            for (int i = 0; i < n; ++i)
            {
                const float s = values[i];
                // The comparison is with the value last used, not the previous sample, so small
                // steps add up: at 0.00005208 per sample the coefficient is renewed on every
                // second one.
                if (firstSample || std::abs (s - lastSmoothing) > 0.0001f)
                {
                    a = SmoothingLowPass::coefficient (s, fs);
                    lastSmoothing = s;
                    firstSample = false;
                }
                const bool bypass = s <= SmoothingLowPass::kBypassBelow;
                const float w = mix[i] * sourceGain[i];
                L[i] = dryL[i] + w * (lp.process (0, wetL[i], a, bypass) - refL[i]);
                if (stereo)
                    R[i] = dryR[i] + w * (lp.process (1, wetR[i], a, bypass) - refR[i]);
            }
        }
        // The gain stage multiplies R on a mono bus too, so it must not be left uninitialised.
        if (! stereo)
            std::fill (R, R + n, 0.0f);

        // The operating points read the inputs only: every 32nd sample of the free-running count.
        if (recorder != nullptr)
            for (int i = (kOpInterval - opCounter) % kOpInterval; i < n; i += kOpInterval)
                recorder->record (io.dry[0][start + i], io.dry[0][start + i] * io.drive[start + i], io.threshold[start + i]);
        // Carries the spacing across chunks and blocks, with or without a recorder. At an interval
        // of 32, 100 samples from a count of 0 leave 4, so the next point falls at offset 28,
        // which is sample 128.
        opCounter = (opCounter + n) % kOpInterval;

        // Dimension and chorus, on a stereo bus only; the ramp moves either way.
        const bool dimensionSteady = ! dimension.isSmoothing();
        nextRampValues (dimension, values, n);
        if (stereo)
        {
            if (dimensionSteady)
            {
                const float d = std::clamp (values[0], 0.0f, 1.0f);
                const auto gains = DimensionGains::forAmount (d);
                // The chorus comes in only over the upper half of the range: 0.5 and below give 0,
                // 0.75 gives 0.5 and 1 gives 1.
                const float amount = std::max (0.0f, 2.0f * (d - 0.5f));
                for (int i = 0; i < n; ++i)
                    gains.apply (L[i], R[i]);
                // At zero amount the ring is still fed, so a chorus turned up later finds recent
                // audio in it.
                if (chorusUsable && amount > 0.0f)
                    DimensionChorus::process (chorusCursor, L, R, n, amount);
                else if (chorusUsable)
                    DimensionChorus::write (chorusCursor, L, R, n);
            }
            else
            {
                // Each sample's gains go before its chorus; the chorus reads only earlier samples
                // from its ring, so the gains can run over the chunk first.
                float amounts[kChunk];
                for (int i = 0; i < n; ++i)
                {
                    const float d = std::clamp (values[i], 0.0f, 1.0f);
                    DimensionGains::forAmount (d).apply (L[i], R[i]);
                    amounts[i] = std::max (0.0f, 2.0f * (d - 0.5f));
                }
                if (chorusUsable)
                    DimensionChorus::process (chorusCursor, L, R, amounts, n);
            }
        }

        // A steady amount at or below the threshold skips the stage, but a moving one is always
        // processed, because it may cross the threshold within the chunk.
        const bool saturationSteady = ! saturationAmount.isSmoothing();
        nextRampValues (saturationAmount, values, n);
        if (saturationSteady && values[0] > Saturation::kActiveAbove)
        {
            sat.setAmount (values[0]);
            sat.processRun (L, stereo ? R : nullptr, n);
        }
        else if (! saturationSteady)
        {
            sat.processRamp (values, L, stereo ? R : nullptr, n);
        }

        nextRampValues (outGain, values, n);
        for (int i = 0; i < n; ++i)
        {
            const float gain = values[i] * settings.autoGain;
            L[i] *= gain;
            R[i] *= gain;
        }

        // Placed ahead of the limiter because a filter behind it could lift peaks over the ceiling
        // again.
        if (settings.dcBlocker)
        {
            if (stereo)
                for (int i = 0; i < n; ++i)
                {
                    L[i] = dc.process (0, L[i], settings.dcPole);
                    R[i] = dc.process (1, R[i], settings.dcPole);
                }
            else
                for (int i = 0; i < n; ++i)
                    L[i] = dc.process (0, L[i], settings.dcPole);
        }

        // Each channel is limited on its own. A sample of 1.0 has an excess of 1 and comes out
        // near 0.988.
        if (settings.limiter)
        {
            OutputLimiter::processRun (L, n);
            if (stereo)
                OutputLimiter::processRun (R, n);
        }

        // For amounts from 0 to 1 each output is a weighted average of L and R, so folding after
        // the limiter cannot raise a peak above the louder channel. L = 1.0 and R = 0.2 at 0.5
        // become 0.8 and 0.4.
        nextRampValues (mono, values, n);
        if (stereo)
            for (int i = 0; i < n; ++i)
                MonoFold::apply (L[i], R[i], values[i]);

        // Written only after the chunk's inputs have been read, so out may share the dry buffers
        // sample for sample. The peaks include every stage; peakR stays 0 on a mono bus.
        float* outL = io.out[0] + start;
        for (int i = 0; i < n; ++i)
        {
            outL[i] = L[i];
            peakL = std::max (peakL, std::abs (L[i]));
        }
        if (stereo)
        {
            float* outR = io.out[1] + start;
            for (int i = 0; i < n; ++i)
            {
                outR[i] = R[i];
                peakR = std::max (peakR, std::abs (R[i]));
            }
        }
    }

    // Without this the next block would replay the same ramps and start its filters from old
    // state.
    smoothingSmoother = smoothing;
    dimensionSmoother = dimension;
    outGainSmoother = outGain;
    saturationSmoother = saturationAmount;
    monoSmoother = mono;
    lowPass = lp;
    dcBlocker = dc;
    saturation = sat;
    if (chorusUsable)
        chorus.end (chorusCursor);
    opSampleCounter = opCounter;

    result.peakL = peakL;
    result.peakR = peakR;
    return result;
}
