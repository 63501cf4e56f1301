#include "engine/PluginProcessor.h"

void RURoruduzAudioProcessor::prepareToPlay (double, int)
{
}

void RURoruduzAudioProcessor::releaseResources()
{
}

void RURoruduzAudioProcessor::processBlock (juce::AudioBuffer<float>&, juce::MidiBuffer&)
{
    // Audio passes through unchanged for now: the buffer is processed in place.
}
