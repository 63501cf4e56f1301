#pragma once

#include <juce_audio_formats/juce_audio_formats.h>

// Turns the start of an audio file into a 1024-entry transfer curve (entry 0 for the input -1,
// entry 1023 for +1). Pure helpers: they touch no processor, so the caller decides what to lock
// and where to publish.
namespace waveshape
{
constexpr int kTableSize = 1024;

// Mixes the channels to mono (non-finite samples count as 0, each clamped to +-1e6), box-averages
// to kTableSize values, normalises to a peak of 1 and centres entry 512 on 0. False, with the
// table unspecified, when the result is silent or fewer than kTableSize samples are given.
bool reduceToTable (const float* const* channels, int numChannels, int numSamples, float (&table)[kTableSize]);

// Reads at most the first second of a mono or stereo file at 1 kHz to 768 kHz through JUCE's
// basic formats (chosen by extension) and reduces it. False, with the table unspecified, for a
// missing path, a folder, an unreadable or unclaimed file, the wrong channel count or rate, fewer
// than kTableSize samples, a failed read or silence.
bool loadTable (const juce::File& file, float (&table)[kTableSize]);
} // namespace waveshape
