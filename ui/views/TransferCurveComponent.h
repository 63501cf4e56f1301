#pragma once

#include "engine/PluginProcessor.h"

#include <juce_gui_basics/juce_gui_basics.h>

// The transfer-curve display of the main page. It follows the processor on its own 33 ms timer;
// the editor only places, shows and hides it.
class TransferCurveComponent : public juce::Component, private juce::Timer
{
public:
    explicit TransferCurveComponent (RURoruduzAudioProcessor& processor);
    ~TransferCurveComponent() override;

    void paint (juce::Graphics&) override;

private:
    void timerCallback() override;

    RURoruduzAudioProcessor& processor;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TransferCurveComponent)
};
