/*
 * Turns the block's settings into per-sample control values and the driven signal. setUpBlock has
 * to run before process, since it fixes the LFO, the envelope times and the source mode, while the
 * caller sets the smoothers' targets directly. process works out threshold, mix, source gain and
 * drive, scales the main input and counts samples above the threshold. Smoothers, envelope, LFO
 * phase and punch level carry over from block to block until prepare resets them.
 */
#include "engine/ControlStage.h"

#include <algorithm>
#include <cmath>

void ControlStage::prepare (double sampleRate)
{
    sampleRateF = (float) sampleRate;

    // Ramps last 20 ms, which is 960 samples at 48 kHz.
    for (auto* s : { &driveSmoother, &thresholdSmoother, &mixSmoother, &scGainSmoother, &lfoDepthSmoother })
        s->reset (sampleRate, 0.02);

    driveSmoother.setCurrentAndTargetValue (1.0f);
    thresholdSmoother.setCurrentAndTargetValue (1.0f);
    mixSmoother.setCurrentAndTargetValue (1.0f);
    scGainSmoother.setCurrentAndTargetValue (1.0f);
    lfoDepthSmoother.setCurrentAndTargetValue (0.0f);

    envelope.reset();
    lfo.reset();
    // Per-sample factor for a 150 ms decay: at 48 kHz the punch level falls to about 37 percent
    // after 7200 samples.
    punchDecay = std::exp (-1.0f / (0.15f * sampleRateF));
    punchLevel = 0.0f;
}

void ControlStage::setUpBlock (const BlockSettings& settings) noexcept
{
    // The raw depth decides, not the smoothed one, so a depth knob at zero really stops the LFO.
    lfoOn = settings.lfoRateRaw >= 1 && settings.lfoDepthRaw > 0.0001f;
    lfoRate = lfoOn ? TempoLfo::rateHz (settings.lfoRateIndex, settings.bpm) : 0.0f;
    // Cycles per sample: 2 Hz at 48 kHz advances the phase by about 0.00004.
    lfo.increment = lfoOn ? lfoRate / sampleRateF : 0.0f;
    lfoShape = settings.lfoShape;

    envelope.setTimes (settings.attackMs, settings.releaseMs, sampleRateF);

    mode = settings.mode;
    // process reads scL and scR unchecked when this is set, so the flag must go with valid
    // pointers.
    bothInForce = settings.sidechainPresent && mode == ClipSource::both;
}

ControlStage::Result ControlStage::process (const Buffers& io) noexcept
{
    const bool stereo = io.numChannels >= 2;
    const bool hasSidechain = io.scL != nullptr;
    const float* mainR = stereo ? io.mainR : io.mainL;

    // The running state lives in locals for the loop, out of reach of the output pointers.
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

    for (int i = 0; i < io.numSamples; ++i)
    {
        const float d = drive.getNextValue();
        float t = threshold.getNextValue();
        const float m = mix.getNextValue();
        const float g = scGain.getNextValue();
        const float p = depth.getNextValue();

        float lfoShapeValue = 0.0f;
        if (lfoOn)
            lfoShapeValue = TempoLfo::shapeValue (lfoShape, osc.advance());

        // Without a sidechain the envelope is fed zeros and decays instead of freezing.
        const float x = hasSidechain ? std::abs (0.5f * (io.scL[i] + io.scR[i]) * g) : 0.0f;
        const float e = env.process (x);

        float f = 1.0f;
        switch (mode)
        {
            case ClipSource::main:
            case ClipSource::both:
                break;
            case ClipSource::sidechain:
                // Threshold 0.5 with envelope 0.2 gives 0.3; an envelope at or above the threshold
                // leaves the 0.0001 floor.
                t = std::max (0.0001f, t - std::clamp (e, 0.0f, t));
                break;
            case ClipSource::inverse:
                // Moves the threshold towards 1: 0.5 with envelope 0.5 gives 0.75.
                t = t + (1.0f - t) * std::clamp (e, 0.0f, 1.0f);
                break;
            case ClipSource::duck:
                f = 1.0f - std::clamp (e, 0.0f, 1.0f);
                break;
            case ClipSource::scClip:
                // Zero up to 0.05, one from 0.075, and a straight ramp between: 0.0625 gives 0.5.
                f = std::clamp ((e - 0.05f) / 0.025f, 0.0f, 1.0f);
                break;
            case ClipSource::scFollow:
                f = std::clamp (e, 0.0f, 1.0f);
                break;
            case ClipSource::scPunch:
                punch = e > 0.1f ? 1.0f : punch * punchDecay;
                f = punch;
                break;
        }

        if (lfoOn)
            t = std::max (0.0001f, t * (1.0f - 0.5f * p * (1.0f + lfoShapeValue)));

        io.threshold[i] = t;
        io.mix[i] = m;
        io.sourceGain[i] = f;
        io.drive[i] = d;

        float L = io.mainL[i] * d;
        float R = mainR[i] * d;
        if (bothInForce)
        {
            // The sidechain is added after the drive, scaled by its own gain alone.
            L += io.scL[i] * g;
            R += io.scR[i] * g;
        }

        io.drivenL[i] = L;
        // The peak is taken from the dry input, while the clip count uses the driven signal and
        // the modulated threshold.
        peakL = std::max (peakL, std::abs (io.dryL[i]));
        clipped += std::abs (L) > t ? 1 : 0;

        if (stereo)
        {
            io.drivenR[i] = R;
            peakR = std::max (peakR, std::abs (io.dryR[i]));
            clipped += std::abs (R) > t ? 1 : 0;
        }
    }

    // Without this write-back each block would repeat the same ramps and LFO phase.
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
