/*
 * Mixes the shaped signal with the dry one and carries the result through the output effects, one
 * sample at a time. prepare sets the ramps, filters and chorus to their starting state; process
 * then works on local copies of that state and writes them back after the loop, so consecutive
 * blocks join without a break. Every ramp advances once per sample, even where its effect is
 * skipped, which keeps its timing independent of the switches.
 */
#include "engine/OutputSection.h"

#include "engine/MonoFold.h"
#include "engine/OutputLimiter.h"

#include <algorithm>
#include <cmath>

void OutputSection::prepare (double sampleRate, float initialMono)
{
    fs = (float) sampleRate;

    for (auto* s : { &smoothingSmoother, &dimensionSmoother, &outGainSmoother, &saturationSmoother, &monoSmoother })
        s->reset (sampleRate, 0.02);

    // These set current and target together, so playback starts at the values without a 20 ms
    // glide.
    smoothingSmoother.setCurrentAndTargetValue (0.0f);
    dimensionSmoother.setCurrentAndTargetValue (0.5f);
    outGainSmoother.setCurrentAndTargetValue (1.0f);
    saturationSmoother.setCurrentAndTargetValue (0.0f);
    monoSmoother.setCurrentAndTargetValue (initialMono);

    lowPass.reset();
    dcBlocker.reset();
    chorus.prepare (sampleRate);
}

OutputSection::Result OutputSection::process (const Buffers& io, const Settings& settings,
                                              OperatingPointRecorder* recorder) noexcept
{
    Result result;
    const bool stereo = io.numChannels >= 2;
    const bool chorusUsable = stereo && chorus.isUsable();
    const float* refL = settings.bandReference ? io.reference[0] : io.dry[0];
    const float* refR = stereo ? (settings.bandReference ? io.reference[1] : io.dry[1]) : nullptr;

    // The running state lives in locals for the loop: the output pointers could otherwise alias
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

    for (int i = 0; i < io.numSamples; ++i)
    {
        const float s = smoothing.getNextValue();
        // The comparison is with the value last used for a coefficient, not the previous sample's,
        // so slow ramps still add up to an update. The first sample always computes one because a
        // starts at 0.
        if (i == 0 || std::abs (s - lastSmoothing) > 0.0001f)
        {
            a = SmoothingLowPass::coefficient (s, fs);
            lastSmoothing = s;
        }
        const bool bypassLowPass = s <= SmoothingLowPass::kBypassBelow;

        const float w = io.mix[i] * io.sourceGain[i];
        const float D = dimension.getNextValue();
        const float G = outGain.getNextValue();

        const float dryL = io.dry[0][i];
        const float wetL = lp.process (0, io.wet[0][i], a, bypassLowPass);
        // With the dry signal as reference this is a plain crossfade: dry 0.2, wet 0.6 and w 0.5
        // give 0.4. With the EQ'd reference, what the EQ removed stays in at full level: a
        // reference of 0.3 gives 0.35.
        float L = dryL + w * (wetL - refL[i]);

        if (opCounter == 0 && recorder != nullptr)
            recorder->record (dryL, dryL * io.drive[i], io.threshold[i]);
        // The count carries over between blocks: after a block of 48 samples it stands at 16, so
        // the next point falls on sample 16 of the following block.
        if (++opCounter == kOpInterval)
            opCounter = 0;

        float R = 0.0f;
        if (stereo)
        {
            const float wetR = lp.process (1, io.wet[1][i], a, bypassLowPass);
            R = io.dry[1][i] + w * (wetR - refR[i]);

            const float d = std::clamp (D, 0.0f, 1.0f);
            DimensionGains::forAmount (d).apply (L, R);

            // The chorus enters only in the upper half of the range: d = 0.5 gives 0, 0.75 gives
            // 0.5 and 1 gives 1.
            if (chorusUsable)
                DimensionChorus::process (chorusCursor, L, R, std::max (0.0f, 2.0f * (d - 0.5f)));
        }

        const float S = saturationAmount.getNextValue();
        if (S > Saturation::kActiveAbove)
        {
            sat.setAmount (S);
            L = sat.process (L);
            if (stereo)
                R = sat.process (R);
        }

        const float gain = G * settings.autoGain;
        L *= gain;
        R *= gain;

        if (settings.dcBlocker)
        {
            L = dc.process (0, L, settings.dcPole);
            if (stereo)
                R = dc.process (1, R, settings.dcPole);
        }

        // Comes after the DC blocker, since removing an offset can raise peaks on one side.
        if (settings.limiter)
        {
            L = OutputLimiter::process (L);
            R = OutputLimiter::process (R);
        }

        const float m = mono.getNextValue();
        // For amounts from 0 to 1 each channel becomes a weighted average of L and R, so folding
        // after the limiter cannot exceed its ceiling.
        if (stereo)
            MonoFold::apply (L, R, m);

        // Written last because out may share memory with reference, whose sample i was read above.
        io.out[0][i] = L;
        peakL = std::max (peakL, std::abs (L));
        if (stereo)
        {
            io.out[1][i] = R;
            peakR = std::max (peakR, std::abs (R));
        }
    }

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
