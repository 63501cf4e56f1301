/*
 * Runs the processor's equalisers over a block in place and feeds the analyser. The transient EQ
 * goes first and its bell is stored for readers elsewhere, then the parametric bands filter the
 * result. The prepare methods bring filter state and coefficients in line with a new sample rate
 * before blocks are processed.
 */
#include "engine/PluginProcessor.h"

void RURoruduzAudioProcessor::prepareAutoEq (double sampleRate)
{
    transientEq.prepare (sampleRate);
    autoEqGainDb.store (0.0f);
}

void RURoruduzAudioProcessor::prepareEqBands (double sampleRate)
{
    clearEqBandStates (eqBands, kNumEqBands);
    // applyEqBandSettings redesigns a band only when its settings change, so a new sample rate has
    // to be worked in here.
    for (auto& band : eqBands)
        updateEqBandCoefs (band, sampleRate);
}

void RURoruduzAudioProcessor::prepareAnalyser()
{
    analyser.prepare();
}

void RURoruduzAudioProcessor::processAnalyser (const juce::AudioBuffer<float>& buffer, int numChannels, int numSamples)
{
    if (numChannels <= 0 || numSamples <= 0)
        return;

    const float* left = buffer.getReadPointer (0);
    const float* right = numChannels >= 2 ? buffer.getReadPointer (1) : left;
    analyser.process (left, right, numSamples);
}

void RURoruduzAudioProcessor::processEqStages (juce::AudioBuffer<float>& buffer, int numChannels, int numSamples,
                                               double sampleRate, float eqEnabled, bool bandMode)
{
    if (numChannels <= 0 || numSamples <= 0)
        return;

    numChannels = juce::jmin (numChannels, 2);
    float* channels[2] { buffer.getWritePointer (0), numChannels >= 2 ? buffer.getWritePointer (1) : nullptr };

    const bool eqOn = eqEnabled > 0.5f;

    const auto args = TransientEq::argsFromParameters (eqEnabled, autoEqParam->load(), autoEqModeParam->load(),
                                                       autoEqAmountParam->load(), autoEqSharpnessParam->load());
    // Runs ahead of the EQ-off return, so the bell values stored below are refreshed in either
    // case.
    transientEq.process (channels[0], channels[1], numSamples, args.active, args.region, args.amount, args.qTarget);

    autoEqFreq.store (transientEq.getBellFreq());
    autoEqQ.store (transientEq.getBellQ());
    autoEqGainDb.store (transientEq.getBellGainDb());

    if (! eqOn)
    {
        // The bands keep their on flags while the EQ is off, so applyEqBandSettings would see no
        // switch later; clearing here makes them resume from silence.
        clearEqBandStates (eqBands, kNumEqBands);
        return;
    }

    EqBandSettings settings[kNumEqBands];
    for (int b = 0; b < kNumEqBands; ++b)
    {
        const auto& p = eqBandParams[b];
        settings[b] = { p.on->load() > 0.5f, (int) p.type->load(), p.freq->load(), p.gain->load(), p.q->load() };
    }

    // The settings must be applied first: this updates the on flags and coefficients that
    // runEqBands reads.
    if (applyEqBandSettings (eqBands, settings, kNumEqBands, bandMode, sampleRate))
        runEqBands (eqBands, kNumEqBands, channels, numChannels, numSamples);
}
