#pragma once

#include <juce_graphics/juce_graphics.h>

// The only place that makes fonts. Both use the platform's default typefaces; no font data
// ships with the program.
namespace ZRFonts
{
// Default monospaced face, bold or plain, with 0.12 extra kerning (callers may reset it).
juce::Font mono (float height, bool bold);

// Default sans-serif face, always bold, set slightly tighter (-0.03 kerning).
juce::Font display (float height);
} // namespace ZRFonts
