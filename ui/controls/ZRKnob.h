#pragma once

#include "engine/PluginProcessor.h"
#include "ui/controls/ZRKnobLF.h"

#include <juce_gui_basics/juce_gui_basics.h>

// Rotary control bound to one parameter: caption, knob and a value label that shows the
// value in the knob's unit and takes typed entries.
class ZRKnob : public juce::Component
{
public:
    // Vertical drag only; Shift at the press makes it ten times finer for the whole drag.
    class RelativeSlider : public juce::Slider
    {
    public:
        void mouseDown (const juce::MouseEvent& e) override;
    };

    ZRKnob (RURoruduzAudioProcessor& processor, const juce::String& paramId, const juce::String& label,
            juce::Colour colour);
    ~ZRKnob() override;

    void paint (juce::Graphics& g) override;
    void resized() override;

    // The value text for a plain parameter value, e.g. "−6.0 dB", "50%", "120.0 ms".
    juce::String formatValue (float value) const;

    juce::Label& getValueLabel() noexcept { return valueLabel; }

private:
    void focusOfChildComponentChanged (FocusChangeType) override;

    void commitTypedText();
    void refreshValueText();

    RURoruduzAudioProcessor& processor;
    juce::String paramId;
    juce::String label;
    juce::Colour colour;

public:
    RelativeSlider slider;

private:
    std::unique_ptr<juce::AudioProcessorValueTreeState::SliderAttachment> attachment;
    ZRKnobLF knobLF;
    juce::Label valueLabel;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRKnob)
};
