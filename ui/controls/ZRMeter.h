#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

// Vertical bar meter fed one value per editor tick: a bar that rises at once and falls at the
// release rate, a peak line held for a second, a scale and a readout. The title "CLIP" makes it
// show a clip fraction in percent; any other title shows a peak amplitude in dBFS.
class ZRMeter : public juce::Component,
                public juce::TooltipClient
{
public:
    explicit ZRMeter (const juce::String& label);

    void pushLevel (float value);

    void mouseDoubleClick (const juce::MouseEvent&) override;
    void paint (juce::Graphics& g) override;
    juce::String getTooltip() override;

    float getLevel() const noexcept { return level; }
    float getPeak() const noexcept { return peak; }
    juce::String getReadoutText() const;

private:
    bool isClipForm() const { return label == "CLIP"; }
    float fractionOf (float value) const;

    juce::String label;
    float level = 0.0f;
    float peak = 0.0f;
    double lastUpdateMs = 0.0;
    double peakHoldUntilMs = 0.0;

public:
    // Release selector written by the editor: below 0.02 falls at 10 dB/s, otherwise 20 dB/s.
    float ballistics = 0.04f;
    // True while the sidechain input is missing: "NO SC" instead of a bar.
    bool sidechainMissing = false;
    // Milliseconds on a steady clock, read at every push: the release and the peak hold follow it.
    std::function<double()> clockMs = [] { return juce::Time::getMillisecondCounterHiRes(); };

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRMeter)
};
