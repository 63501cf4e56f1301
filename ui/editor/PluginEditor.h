#pragma once

#include "engine/PluginProcessor.h"

#include <juce_gui_basics/juce_gui_basics.h>

class RURoruduzAudioProcessorEditor : public juce::AudioProcessorEditor
{
public:
    explicit RURoruduzAudioProcessorEditor (RURoruduzAudioProcessor&);
    ~RURoruduzAudioProcessorEditor() override;

    void paint (juce::Graphics&) override;
    void resized() override;

private:
    RURoruduzAudioProcessor& processor;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (RURoruduzAudioProcessorEditor)
};
