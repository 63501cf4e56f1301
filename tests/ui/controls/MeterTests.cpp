#include "support/TestUtils.h"
#include "tests/ui/controls/ControlTestUtils.h"
#include "ui/controls/ZRColors.h"
#include "ui/controls/ZRMeter.h"

#include <gtest/gtest.h>

#include <cmath>

using testutils::utf8;

namespace
{
// The first push uses dt = 1/30 s; a push after a pause of 200 ms or more uses dt = 0.2 s.
void pushAfterPause (ZRMeter& m, float value)
{
    juce::Thread::sleep (230);
    m.pushLevel (value);
}

float gainFor (double dbPerSecond, double dt) { return (float) std::pow (10.0, dbPerSecond * dt / 20.0); }

// Bar geometry of a 60 x 200 meter: bar x 25, top 28, height 142, bottom 170.
constexpr int kW = 60, kH = 200, kBarX = 25, kTop = 28, kBarH = 142;

juce::Image paint (ZRMeter& m)
{
    m.setSize (kW, kH);
    return controltest::paintToImage (m);
}

// Height of the bar drawn in a colour, measured up the bar's middle column.
int barHeightIn (const juce::Image& image, juce::Colour colour)
{
    int n = 0;
    for (int y = kTop; y < kTop + kBarH; ++y)
        if (controltest::near (image.getPixelAt (kBarX + 5, y), colour, 8))
            ++n;
    return n;
}
} // namespace

TEST (Meter, RisesAtOnceAndReleasesFastOrSlow)
{
    ZRMeter m ("IN");
    m.pushLevel (0.5f);
    EXPECT_FLOAT_EQ (m.getLevel(), 0.5f);
    EXPECT_FLOAT_EQ (m.getPeak(), 0.5f);

    m.pushLevel (0.0f); // at once: no time has passed
    EXPECT_NEAR (m.getLevel(), 0.5f, 1.0e-3f);

    // FAST: 20 dB/s over the clamped 0.2 s step = 4 dB; SLOW: 10 dB/s = 2 dB.
    pushAfterPause (m, 0.0f);
    const float afterFast = m.getLevel();
    EXPECT_NEAR (afterFast, 0.5f * gainFor (-20.0, 0.2), 2.0e-3f);

    m.ballistics = 0.015f;
    pushAfterPause (m, 0.0f);
    EXPECT_NEAR (m.getLevel(), afterFast * gainFor (-10.0, 0.2), 1.0e-6f);

    // A louder value replaces the falling one at once.
    m.pushLevel (0.7f);
    EXPECT_FLOAT_EQ (m.getLevel(), 0.7f);
}

TEST (Meter, BadInputCountsAsSilence)
{
    for (float bad : { -1.0f, std::nanf (""), INFINITY, -INFINITY, 0.0f })
    {
        ZRMeter m ("IN");
        m.pushLevel (bad);
        EXPECT_EQ (m.getLevel(), 0.0f) << bad;
        EXPECT_EQ (m.getPeak(), 0.0f) << bad;
        EXPECT_EQ (m.getReadoutText(), utf8 ("\xe2\x88\x92inf"));
    }
    ZRMeter tiny ("IN");
    tiny.pushLevel (1.0e-40f); // positive subnormals pass
    EXPECT_GT (tiny.getLevel(), 0.0f);
}

TEST (Meter, PeakHoldsForOneSecondThenFallsNeverBelowTheBar)
{
    ZRMeter m ("IN");
    m.pushLevel (0.5f);
    pushAfterPause (m, 0.0f);
    EXPECT_FLOAT_EQ (m.getPeak(), 0.5f);               // held
    EXPECT_LT (m.getLevel(), 0.5f * gainFor (-20.0, 0.19)); // bar falls at once

    juce::Thread::sleep (800);
    m.pushLevel (0.0f); // hold over, dt clamped to 0.2
    EXPECT_NEAR (m.getPeak(), 0.5f * gainFor (-20.0, 0.2), 1.0e-6f);
    EXPECT_GE (m.getPeak(), m.getLevel());

    // A double-click drops the held peak to the bar at once.
    m.pushLevel (0.9f);
    m.pushLevel (0.2f);
    EXPECT_FLOAT_EQ (m.getPeak(), 0.9f);
    m.mouseDoubleClick (controltest::mouseAt (m, {}));
    EXPECT_FLOAT_EQ (m.getPeak(), m.getLevel());
    pushAfterPause (m, 0.0f);
    EXPECT_FLOAT_EQ (m.getPeak(), m.getLevel()); // falls with the bar, no hold left
}

TEST (Meter, ReadoutTexts)
{
    struct Case
    {
        const char* title;
        float value;
        const char* text;
    };
    const Case cases[] = {
        { "IN", 1.0f, "0.0" },
        { "IN", 0.5f, "-6.0" },
        { "IN", 0.001f, "-60.0" },
        { "IN", 0.0005f, "\xe2\x88\x92inf" },
        { "IN", 2.0f, "6.0" },
        { "CLIP", 0.123f, "12.3%" },
        { "CLIP", 0.005f, "0.5%" },
        { "CLIP", 1.0f, "100%" },
        { "CLIP", 1.5f, "150%" },
        { "CLIP", 0.0f, "0%" },
        { "clip", 0.5f, "-6.0" }, // the title is compared case-sensitively
    };
    for (const auto& c : cases)
    {
        ZRMeter m (c.title);
        m.pushLevel (c.value);
        EXPECT_EQ (m.getReadoutText(), utf8 (c.text)) << c.title << " " << c.value;
    }
}

TEST (Meter, BarColourAndHeight)
{
    ZRMeter full ("IN");
    full.pushLevel (1.0f);
    auto image = paint (full);
    EXPECT_NEAR (barHeightIn (image, ZRColors::meterRed), kBarH, 1); // the peak line covers the top row

    ZRMeter almost ("IN");
    almost.pushLevel (0.999f);
    image = paint (almost);
    EXPECT_EQ (barHeightIn (image, ZRColors::meterRed), 0);
    EXPECT_NEAR (barHeightIn (image, ZRColors::meterGreen), kBarH, 1);

    ZRMeter halfScale ("IN");
    halfScale.pushLevel (juce::Decibels::decibelsToGain (-30.0f));
    image = paint (halfScale);
    EXPECT_NEAR (barHeightIn (image, ZRColors::meterGreen), kBarH / 2, 1);

    ZRMeter floor ("IN");
    floor.pushLevel (0.001f);
    image = paint (floor);
    EXPECT_EQ (barHeightIn (image, ZRColors::meterGreen), 0);
    EXPECT_GT (barHeightIn (image, ZRColors::meterTrack), kBarH - 3);

    ZRMeter clip ("CLIP");
    clip.pushLevel (0.123f);
    image = paint (clip);
    EXPECT_NEAR (barHeightIn (image, ZRColors::meterRed), 0.123 * kBarH, 1.0);

    ZRMeter over ("CLIP");
    over.pushLevel (3.0f);
    image = paint (over);
    EXPECT_NEAR (barHeightIn (image, ZRColors::meterRed), kBarH, 1); // the peak line covers the top row
}

TEST (Meter, MissingSidechainShowsTrackAndNoSc)
{
    ZRMeter m ("SC");
    m.pushLevel (0.8f);
    m.sidechainMissing = true;
    EXPECT_EQ (m.getTooltip(), "Sidechain not connected");
    EXPECT_EQ (m.getReadoutText(), "NO SC");
    auto image = paint (m);
    EXPECT_EQ (barHeightIn (image, ZRColors::meterGreen), 0);
    EXPECT_GT (barHeightIn (image, ZRColors::meterTrack), kBarH - 3);

    // Levels keep updating and show again once the flag clears.
    m.pushLevel (0.9f);
    m.sidechainMissing = false;
    EXPECT_FLOAT_EQ (m.getLevel(), 0.9f);
    EXPECT_EQ (m.getTooltip(), "Peak amplitude (dBFS). Double-click to reset peak hold.");
    EXPECT_GT (barHeightIn (paint (m), ZRColors::meterGreen), kBarH - 5);

    ZRMeter clip ("CLIP");
    EXPECT_EQ (clip.getTooltip(), "Clipped samples (%). Double-click to reset peak hold.");
}

TEST (Meter, TinyMeterPaintsWithoutBar)
{
    for (auto size : { juce::Point<int> (0, 0), juce::Point<int> (4, 10), juce::Point<int> (30, 58), juce::Point<int> (12, 300) })
    {
        ZRMeter m ("OUT");
        m.pushLevel (0.5f);
        m.setSize (size.x, size.y);
        controltest::paintToImage (m);
    }
}
