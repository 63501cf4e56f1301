#pragma once

#include "engine/PluginProcessor.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdint>

namespace testutils
{
// Sets a parameter to a plain value through its parameter object, as a host or control would.
void setParam (RURoruduzAudioProcessor& processor, const juce::String& id, float plainValue);

// The parameter's current plain value.
float getParam (const RURoruduzAudioProcessor& processor, const juce::String& id);

// Runs the message loop for a while so posted calls and timers are delivered.
void pumpMessages (int milliseconds = 50);

// A juce::String from UTF-8 text written in a test.
juce::String utf8 (const char* text);

// How many representable floats lie between a and b (0 for equal values and for +0 and -0); a NaN
// on either side is as far as can be.
std::int64_t ulpDistance (float a, float b);
} // namespace testutils
