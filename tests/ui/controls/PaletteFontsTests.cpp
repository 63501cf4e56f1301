/*
 * Pins down the look of the shared palette and fonts: the blended result of the translucent
 * border, which palette names share a colour, and the weight, kerning and typeface of the two font
 * makers.
 */
#include "support/TestUtils.h"
#include "ui/controls/ZRColors.h"
#include "ui/controls/ZRFonts.h"

#include <gtest/gtest.h>

TEST (Palette, BorderOverScreenIsLightGreyNotBlack)
{
    juce::Image image (juce::Image::ARGB, 4, 4, true);
    {
        // The inner scope ends the Graphics object before the pixel is read, so drawing is
        // finished by then.
        juce::Graphics g (image);
        g.fillAll (ZRColors::screenBg);
        g.setColour (ZRColors::border);
        g.fillRect (0, 0, 4, 4);
    }
    const auto px = image.getPixelAt (1, 1);
    // 30 % ink over the screen colour: about 0.7 * 252 + 0.3 * 10 = 180 (blue 0.7 * 250 + 0.3 * 8).
    EXPECT_NEAR (px.getRed(), 180, 2);
    EXPECT_NEAR (px.getGreen(), 180, 2);
    EXPECT_NEAR (px.getBlue(), 177, 2);
    // 0x4D is 77, and 77 / 255 is about 0.30.
    EXPECT_EQ (ZRColors::border.getAlpha(), 0x4D);
}

TEST (Palette, AliasesFollowTheirEntries)
{
    EXPECT_EQ (ZRColors::p22Cyan, ZRColors::ink);
    EXPECT_EQ (ZRColors::pRed, ZRColors::warning);
    EXPECT_EQ (ZRColors::p1Green, ZRColors::accent);
    EXPECT_EQ (ZRColors::p31Lime, ZRColors::accent);
    // Fixed values as well, because the comparisons above would still hold if an entry and its
    // alias changed together.
    EXPECT_EQ (ZRColors::pRed.getARGB(), 0xFFFF3050u);
    EXPECT_EQ (ZRColors::eqBand8.getARGB(), 0xFFC8409Cu);
}

TEST (Fonts, MonoDiffersOnlyInWeightAndKeepsItsKerning)
{
    const auto plain = ZRFonts::mono (11.0f, false);
    const auto bold = ZRFonts::mono (11.0f, true);

    EXPECT_EQ (plain.getTypefaceName(), juce::Font::getDefaultMonospacedFontName());
    EXPECT_EQ (plain.getTypefaceName(), bold.getTypefaceName());
    EXPECT_FLOAT_EQ (plain.getHeight(), 11.0f);
    EXPECT_FLOAT_EQ (bold.getHeight(), 11.0f);
    EXPECT_FALSE (plain.isBold());
    EXPECT_TRUE (bold.isBold());
    // The factor is a share of the font height: 0.12 * 11 is about 1.3 px extra per character.
    EXPECT_FLOAT_EQ (plain.getExtraKerningFactor(), 0.12f);
    EXPECT_FLOAT_EQ (bold.getExtraKerningFactor(), 0.12f);

    // A monospaced face: every glyph advances the same.
    auto unkerned = plain.withExtraKerningFactor (0.0f);
    // Both strings have four characters, so equal widths mean equal advances.
    EXPECT_FLOAT_EQ (unkerned.getStringWidthFloat ("iiii"), unkerned.getStringWidthFloat ("MMMM"));
}

TEST (Fonts, DisplayIsBoldAtEveryHeight)
{
    for (float h : { 8.0f, 13.0f, 22.0f, 40.0f })
    {
        const auto f = ZRFonts::display (h);
        EXPECT_TRUE (f.isBold()) << h;
        EXPECT_FLOAT_EQ (f.getHeight(), h);
        // Negative kerning pulls the letters together, by 1.2 px at height 40.
        EXPECT_FLOAT_EQ (f.getExtraKerningFactor(), -0.03f);
        EXPECT_EQ (f.getTypefaceName(), juce::Font::getDefaultSansSerifFontName());
    }
}
