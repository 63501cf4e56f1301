#pragma once

#include "engine/PluginProcessor.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>

namespace testutils
{
// Sets a parameter to a plain value through its parameter object, as a host or control would.
void setParam (RURoruduzAudioProcessor& processor, const juce::String& id, float plainValue);

// The parameter's current plain value.
float getParam (const RURoruduzAudioProcessor& processor, const juce::String& id);

// How long a wait for a condition may take before the test fails. Only a bound: a wait ends as
// soon as its condition holds, so a slow machine makes a run longer, never its verdict different.
constexpr int kWaitMs = 20000;

// Runs the message loop until the condition holds. Fails, naming `what`, when it still does not
// after `timeoutMs`. Use it as ASSERT_TRUE (pumpUntil (...)).
::testing::AssertionResult pumpUntil (const std::function<bool()>& condition, const juce::String& what,
                                      int timeoutMs = kWaitMs);

// Runs the message loop until every message posted before the call has been delivered, with the
// ones they post in turn. Timers and X events are not posted messages: wait for those with pumpUntil.
void pumpPosted();

// A juce::String from UTF-8 text written in a test.
juce::String utf8 (const char* text);

// How many representable floats lie between a and b (0 for equal values and for +0 and -0); a NaN
// on either side is as far as can be.
std::int64_t ulpDistance (float a, float b);
} // namespace testutils
