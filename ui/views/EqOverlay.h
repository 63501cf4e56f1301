#pragma once

#include "engine/PluginProcessor.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <atomic>
#include <functional>

// The 8-band EQ view laid over the transfer-curve area while the EQ is on. Its gain axis runs
// linearly from +24 dB at the top edge to -24 dB at the bottom edge.
class EqOverlay : public juce::Component,
                  private juce::AudioProcessorValueTreeState::Listener,
                  private juce::Timer
{
public:
    explicit EqOverlay (RURoruduzAudioProcessor& processor);
    ~EqOverlay() override;

    void paint (juce::Graphics&) override;

    // Called right after selectedBand has taken a different value.
    std::function<void()> onSelectionChanged;

    // -1 when no band is selected, else the band index 0 to 7.
    int selectedBand = -1;

private:
    struct DisplayBand
    {
        bool on = false;
        int type = 0;
        float freq = 1000.0f, gain = 0.0f, q = 1.0f;
    };

    void parameterChanged (const juce::String& parameterID, float newValue) override;
    void timerCallback() override;
    void loadBandsFromParameters();

    RURoruduzAudioProcessor& processor;
    std::array<DisplayBand, RURoruduzAudioProcessor::kNumEqBands> bands;
    // Band parameters may change on any thread; the timer picks the change up.
    std::atomic<bool> bandsChanged { false };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (EqOverlay)
};
