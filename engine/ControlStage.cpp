/*
 * Works out, for each sample, the drive, threshold, mix and source gain, and writes the driven
 * input for the shaper. prepare comes first, then setUpBlock before each process call, because
 * process relies on the mode, LFO and envelope times it sets. Within process, the ramps and the
 * sidechain envelope come first, the clip source then bends the threshold or source gain, and the
 * LFO lowers the threshold last. Smoothers, envelope, LFO phase and punch level carry over from
 * block to block.
 */
#include "engine/ControlStage.h"

#include "engine/RampValues.h"

#include <algorithm>
#include <cmath>

void ControlStage::prepare (double sampleRate)
{
    sampleRateF = (float) sampleRate;

    // Every ramp lasts 20 ms, which is 960 samples at 48 kHz.
    for (auto* s : { &driveSmoother, &thresholdSmoother, &mixSmoother, &scGainSmoother, &lfoDepthSmoother })
        s->reset (sampleRate, 0.02);

    // Starts from neutral values, so the first block glides from unity gain and no LFO to the
    // actual settings.
    driveSmoother.setCurrentAndTargetValue (1.0f);
    thresholdSmoother.setCurrentAndTargetValue (1.0f);
    mixSmoother.setCurrentAndTargetValue (1.0f);
    scGainSmoother.setCurrentAndTargetValue (1.0f);
    lfoDepthSmoother.setCurrentAndTargetValue (0.0f);

    envelope.reset();
    lfo.reset();
    // Falls to about 37 % in 150 ms: at 48 kHz the factor is exp (-1 / 7200), applied once per
    // sample.
    punchDecay = std::exp (-1.0f / (0.15f * sampleRateF));
    punchLevel = 0.0f;
}

void ControlStage::setUpBlock (const BlockSettings& settings) noexcept
{
    // The raw depth decides, not the smoothed one, so a depth knob at zero really stops the LFO.
    lfoOn = settings.lfoRateRaw >= 1 && settings.lfoDepthRaw > 0.0001f;
    lfoRate = lfoOn ? TempoLfo::rateHz (settings.lfoRateIndex, settings.bpm) : 0.0f;
    // Phase step in cycles per sample: 2 Hz at 48 kHz advances by about 0.0000417.
    lfo.increment = lfoOn ? lfoRate / sampleRateF : 0.0f;
    lfoShape = settings.lfoShape;

    envelope.setTimes (settings.attackMs, settings.releaseMs, sampleRateF);

    mode = settings.mode;
    // Without a sidechain this mode behaves like main. The flag also guards the sidechain pointers
    // in process, so sidechainPresent must agree with the buffers passed there.
    bothInForce = settings.sidechainPresent && mode == ClipSource::both;
}

namespace
{
// Samples per pass: each step runs over a chunk before the next, which keeps the recursive parts
// (envelope, LFO) apart from the loops that vectorise.
constexpr int kChunk = 256;
} // namespace

ControlStage::Result ControlStage::process (const Buffers& io) noexcept
{
    const bool stereo = io.numChannels >= 2;
    const bool hasSidechain = io.scL != nullptr;
    const float* mainR = stereo ? io.mainR : io.mainL;

    // The running state lives in locals for the loops, out of reach of the output pointers.
    auto drive = driveSmoother;
    auto threshold = thresholdSmoother;
    auto mix = mixSmoother;
    auto scGain = scGainSmoother;
    auto depth = lfoDepthSmoother;
    auto osc = lfo;
    auto env = envelope;
    float punch = punchLevel;
    float peakL = 0.0f, peakR = 0.0f;
    int clipped = 0;

    for (int start = 0; start < io.numSamples; start += kChunk)
    {
        // The last chunk may be shorter: 600 samples run as 256, 256 and 88.
        const int n = std::min (kChunk, io.numSamples - start);
        float* d = io.drive + start;
        float* t = io.threshold + start;
        float* f = io.sourceGain + start;
        float g[kChunk], p[kChunk], e[kChunk];

        // All five ramps advance in every mode, even where a value goes unused, so a later mode
        // change finds them at the right place.
        nextRampValues (drive, d, n);
        nextRampValues (threshold, t, n);
        nextRampValues (mix, io.mix + start, n);
        nextRampValues (scGain, g, n);
        nextRampValues (depth, p, n);

        // The envelope follows the sidechain, or decays without one; at rest it stays at 0.
        if (hasSidechain)
        {
            const float* scL = io.scL + start;
            const float* scR = io.scR + start;
            for (int i = 0; i < n; ++i)
                e[i] = env.process (std::abs (0.5f * (scL[i] + scR[i]) * g[i]));
        }
        else if (env.level != 0.0f)
        {
            for (int i = 0; i < n; ++i)
                e[i] = env.process (0.0f);
        }
        else
        {
            std::fill (e, e + n, 0.0f);
        }

        // Modes that leave the source gain alone, and those that move only the threshold, keep
        // this 1.
        std::fill (f, f + n, 1.0f);
        switch (mode)
        {
            case ClipSource::main:
            case ClipSource::both:
                break;
            // A louder sidechain lowers the threshold: 0.8 with an envelope of 0.3 gives 0.5. The
            // floor keeps it above zero for curves that divide by it.
            case ClipSource::sidechain:
                for (int i = 0; i < n; ++i)
                    t[i] = std::max (0.0001f, t[i] - std::clamp (e[i], 0.0f, t[i]));
                break;
            // Moves the threshold towards 1: 0.5 with an envelope of 0.5 gives 0.75, and an
            // envelope of 1 or more gives exactly 1.
            case ClipSource::inverse:
                for (int i = 0; i < n; ++i)
                    t[i] = t[i] + (1.0f - t[i]) * std::clamp (e[i], 0.0f, 1.0f);
                break;
            case ClipSource::duck:
                for (int i = 0; i < n; ++i)
                    f[i] = 1.0f - std::clamp (e[i], 0.0f, 1.0f);
                break;
            // A narrow gate: 0 up to an envelope of 0.05, 0.5 at 0.0625 and 1 from 0.075 on.
            case ClipSource::scClip:
                for (int i = 0; i < n; ++i)
                    f[i] = std::clamp ((e[i] - 0.05f) / 0.025f, 0.0f, 1.0f);
                break;
            case ClipSource::scFollow:
                for (int i = 0; i < n; ++i)
                    f[i] = std::clamp (e[i], 0.0f, 1.0f);
                break;
            case ClipSource::scPunch:
                for (int i = 0; i < n; ++i)
                {
                    // Holds at 1 while the envelope is above 0.1, then decays; the level survives
                    // chunk and block borders.
                    punch = e[i] > 0.1f ? 1.0f : punch * punchDecay;
                    f[i] = punch;
                }
                break;
        }

        if (lfoOn)
        {
            float shape[kChunk];
            for (int i = 0; i < n; ++i)
                shape[i] = osc.advance();
            // Replaces the phases with wave values in place. At full depth a value of -1 leaves
            // the threshold alone and 1 would bring it to zero but for the floor; 0 at half depth
            // multiplies it by 0.75.
            TempoLfo::shapeValues (lfoShape, shape, n);
            for (int i = 0; i < n; ++i)
                t[i] = std::max (0.0001f, t[i] * (1.0f - 0.5f * p[i] * (1.0f + shape[i])));
        }

        const float* inL = io.mainL + start;
        const float* inR = mainR + start;
        float* outL = io.drivenL + start;
        float* outR = stereo ? io.drivenR + start : nullptr;
        // The sidechain is added with its own gain, not the drive, and side by side instead of as
        // the average that feeds the envelope.
        if (bothInForce)
        {
            const float* scL = io.scL + start;
            const float* scR = io.scR + start;
            for (int i = 0; i < n; ++i)
                outL[i] = inL[i] * d[i] + scL[i] * g[i];
            if (stereo)
                for (int i = 0; i < n; ++i)
                    outR[i] = inR[i] * d[i] + scR[i] * g[i];
        }
        else
        {
            for (int i = 0; i < n; ++i)
                outL[i] = inL[i] * d[i];
            if (stereo)
                for (int i = 0; i < n; ++i)
                    outR[i] = inR[i] * d[i];
        }

        const float* dryL = io.dryL + start;
        for (int i = 0; i < n; ++i)
        {
            // Peaks come from the dry input, but clipping compares the driven signal with the
            // final threshold, after clip source and LFO.
            peakL = std::max (peakL, std::abs (dryL[i]));
            clipped += std::abs (outL[i]) > t[i] ? 1 : 0;
        }
        if (stereo)
        {
            const float* dryR = io.dryR + start;
            for (int i = 0; i < n; ++i)
            {
                peakR = std::max (peakR, std::abs (dryR[i]));
                clipped += std::abs (outR[i]) > t[i] ? 1 : 0;
            }
        }
    }

    // Each local copy must be stored back, or its ramp, phase or envelope would start the next
    // block from the old position.
    driveSmoother = drive;
    thresholdSmoother = threshold;
    mixSmoother = mix;
    scGainSmoother = scGain;
    lfoDepthSmoother = depth;
    lfo = osc;
    envelope = env;
    punchLevel = punch;

    Result result;
    result.peakL = peakL;
    result.peakR = peakR;
    result.clippedSamples = clipped;
    return result;
}
