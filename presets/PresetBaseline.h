#pragma once

#include <juce_core/juce_core.h>

class RURoruduzAudioProcessor;

// The preset-modified mark's baseline: the normalised value of every parameter but the meter
// speed, and a text fingerprint of the user curve, kept as one line of JSON in the state.
namespace PresetBaseline
{
// The user curve as text: "x,y;" per point, then "c," per segment, six decimals each.
// Takes the processor's curve lock.
juce::String curveFingerprint (RURoruduzAudioProcessor& processor);

// The baseline of the current parameters and curve, as the one-line JSON stored in the state.
juce::String createBaselineJson (RURoruduzAudioProcessor& processor);

// The parsed baseline, or void when the text is no usable baseline. Text that does not start with
// "{", nests deeper than a real baseline ever does or is far longer than one is refused unparsed:
// the JSON parser recurses without limit, and the text comes from saved states and preset files.
juce::var parseBaseline (const juce::String& json);

// Whether the processor's parameters or curve differ from a parsed baseline. A void or non-object
// baseline never differs.
bool differsFromBaseline (RURoruduzAudioProcessor& processor, const juce::var& baseline);
} // namespace PresetBaseline
