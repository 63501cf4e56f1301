#pragma once

#include "engine/PluginProcessor.h"

#include <juce_gui_basics/juce_gui_basics.h>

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
} // namespace testutils
