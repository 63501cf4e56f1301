/*
 * Builds each font fresh from a default typeface name, a height and a style; the kerning step
 * returns a copy, so callers can chain another.
 */
#include "ui/controls/ZRFonts.h"

namespace ZRFonts
{
juce::Font mono (float height, bool bold)
{
    return juce::Font (juce::Font::getDefaultMonospacedFontName(), height, bold ? juce::Font::bold : juce::Font::plain)
        .withExtraKerningFactor (0.12f);
}

juce::Font display (float height)
{
    return juce::Font (juce::Font::getDefaultSansSerifFontName(), height, juce::Font::bold)
        .withExtraKerningFactor (-0.03f);
}
} // namespace ZRFonts
