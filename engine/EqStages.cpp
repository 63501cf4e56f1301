#include "engine/PluginProcessor.h"

// Pass-through places of the spectrum analyser, the automatic EQ and the 8-band EQ until those
// stages exist: the chain calls them exactly where they belong.

void RURoruduzAudioProcessor::prepareEqStages (double)
{
    autoEqGainDb.store (0.0f);
}

void RURoruduzAudioProcessor::runAnalyser (const juce::AudioBuffer<float>&, int, int) noexcept
{
}

void RURoruduzAudioProcessor::runEqStages (juce::AudioBuffer<float>&, int, int) noexcept
{
}
