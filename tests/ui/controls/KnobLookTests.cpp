/*
 * Renders the rotary knob look into 100 x 100 images, without a window, and samples single pixels
 * to see which parts of the arc are filled. Each draw first gives the slider its range and value,
 * because the look receives the slider as well as the proportion. Sample points are given as an
 * angle and a distance from the centre.
 */
#include "support/TestUtils.h"
#include "tests/ui/controls/ControlTestUtils.h"
#include "ui/controls/ZRColors.h"
#include "ui/controls/ZRKnobLF.h"

#include <gtest/gtest.h>

namespace
{
constexpr float kPi = juce::MathConstants<float>::pi;
// Angles run clockwise from twelve o'clock: 225 degrees is lower left, 495 is lower right, and the
// middle of the 270 degree sweep is 2 pi, straight up.
constexpr float kStart = 1.25f * kPi, kEnd = 2.75f * kPi;
const juce::Colour kFill = ZRColors::knobBlue;

struct LookFixture : ::testing::Test
{
    ZRKnobLF look;
    juce::Slider slider { juce::Slider::RotaryVerticalDrag, juce::Slider::NoTextBox };

    LookFixture()
    {
        slider.setColour (juce::Slider::rotarySliderFillColourId, kFill);
        slider.setColour (juce::Slider::rotarySliderOutlineColourId, ZRColors::deadTrack);
    }

    // Draws the look for the slider's current value into a 100 x 100 area.
    juce::Image draw (double lo, double hi, double value)
    {
        // The range comes first because setValue clamps to it. setRange keeps the slider's skew,
        // which the skewed case below relies on.
        slider.setRange (lo, hi);
        slider.setValue (value, juce::dontSendNotification);
        juce::Image image (juce::Image::ARGB, 100, 100, true);
        juce::Graphics g (image);
        g.fillAll (juce::Colours::white);
        look.drawRotarySlider (g, 0, 0, 100, 100, (float) slider.valueToProportionOfLength (value), kStart, kEnd, slider);
        return image;
    }

    // The pixel on the arc (r = 42) at an angle, clockwise from twelve o'clock.
    static juce::Colour arcAt (const juce::Image& image, float angle, float distance = 42.0f)
    {
        // For example, 1.5 pi at distance 42 lands near x 8, y 50, the leftmost point of the arc.
        return image.getPixelAt ((int) std::floor (50.0f + distance * std::sin (angle)),
                                 (int) std::floor (50.0f - distance * std::cos (angle)));
    }
};
} // namespace

TEST_F (LookFixture, UnipolarArcGrowsFromTheStart)
{
    const auto half = draw (0.0, 1.0, 0.5);
    // Half of the sweep ends at 1.25 pi + 0.75 pi = 2 pi, so 1.9 pi is filled and 2.2 pi is not.
    EXPECT_TRUE (controltest::near (arcAt (half, 1.5f * kPi), kFill));
    EXPECT_TRUE (controltest::near (arcAt (half, 1.9f * kPi), kFill));
    EXPECT_TRUE (controltest::near (arcAt (half, 2.2f * kPi), ZRColors::deadTrack));
    EXPECT_TRUE (controltest::near (arcAt (half, 2.6f * kPi), ZRColors::deadTrack));

    const auto atMin = draw (0.0, 1.0, 0.0);
    EXPECT_EQ (controltest::countNear (atMin, kFill), 0);
    EXPECT_TRUE (controltest::near (arcAt (atMin, 1.5f * kPi), ZRColors::deadTrack));
}

TEST_F (LookFixture, BipolarArcGrowsFromZero)
{
    const auto atZero = draw (-24.0, 24.0, 0.0);
    EXPECT_EQ (controltest::countNear (atZero, kFill), 0);

    const auto up = draw (-24.0, 24.0, 12.0);
    // Zero sits at 2 pi and 12 at proportion 0.75, or 2.375 pi; the fill spans just that stretch.
    EXPECT_TRUE (controltest::near (arcAt (up, 2.2f * kPi), kFill));
    EXPECT_TRUE (controltest::near (arcAt (up, 1.8f * kPi), ZRColors::deadTrack));

    const auto down = draw (-24.0, 24.0, -24.0);
    EXPECT_TRUE (controltest::near (arcAt (down, 1.4f * kPi), kFill));
    EXPECT_TRUE (controltest::near (arcAt (down, 1.9f * kPi), kFill));
    EXPECT_TRUE (controltest::near (arcAt (down, 2.2f * kPi), ZRColors::deadTrack));

    // A skewed bipolar range puts the zero where the skew maps it.
    slider.setNormalisableRange (juce::NormalisableRange<double> (-10.0, 30.0, 0.0, 0.5));
    // Zero is a quarter of the way along the range, and the skew makes that 0.25 ^ 0.5 = 0.5, so
    // the fill starts at 2 pi instead of 1.625 pi.
    const float p0 = (float) slider.valueToProportionOfLength (0.0);
    const auto skewed = draw (-10.0, 30.0, 30.0);
    const float zeroAngle = kStart + p0 * (kEnd - kStart);
    // 0.05 rad is about 2 px at radius 42, enough to step clear of the boundary on either side.
    EXPECT_TRUE (controltest::near (arcAt (skewed, zeroAngle + 0.05f), kFill));
    EXPECT_TRUE (controltest::near (arcAt (skewed, zeroAngle - 0.05f), ZRColors::deadTrack));
}

TEST_F (LookFixture, BodyRimAndPointer)
{
    // At the minimum the pointer points at the start angle (lower left).
    const auto image = draw (0.0, 1.0, 0.0);
    EXPECT_TRUE (controltest::near (image.getPixelAt (50, 50), ZRColors::knobBody, 2));
    // Rim at 0.72 r = 30.24 straight up; pointer between 0.48 r and 0.75 r along the start angle.
    EXPECT_TRUE (controltest::near (arcAt (image, 0.0f, 30.24f), ZRColors::knobRim, 90));
    // With r = 42 the pointer runs from about 20 to 31.5, so 25 falls on it.
    EXPECT_TRUE (controltest::near (arcAt (image, kStart, 25.0f), ZRColors::ink));
    // The opposite side shows plain body, so the pointer has no tail.
    EXPECT_TRUE (controltest::near (arcAt (image, kStart + kPi, 25.0f), ZRColors::knobBody, 2));
    // No focus mark without keyboard focus.
    EXPECT_TRUE (controltest::near (image.getPixelAt (0, 50), juce::Colours::white, 2));
}
