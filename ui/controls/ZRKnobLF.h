#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// Look of every knob's rotary slider: track arc, value arc (from zero on bipolar ranges),
// flat body with rim, short pointer and a keyboard-focus mark.
class ZRKnobLF : public juce::LookAndFeel_V4
{
public:
    void drawRotarySlider (juce::Graphics& g, int x, int y, int width, int height, float sliderPosProportional,
                           float rotaryStartAngle, float rotaryEndAngle, juce::Slider& slider) override;
};
