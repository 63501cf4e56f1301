#include "support/TestUtils.h"
#include "tests/ui/controls/ControlTestUtils.h"
#include "ui/controls/ZRColors.h"
#include "ui/controls/ZRMeter.h"

#include <gtest/gtest.h>

#include <cmath>

using testutils::utf8;

namespace
{
// A meter on a clock the test moves: each push's time step is exact however slowly the test runs.
struct ClockedMeter
{
    ZRMeter m { "IN" };
    double nowMs = 1000.0;

    ClockedMeter() { m.clockMs = [this] { return nowMs; }; }

    void pushAfter (double ms, float value)
    {
        nowMs += ms;
        m.pushLevel (value);
    }
};

// The factor a falling bar is multiplied by over a step of dt seconds.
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
    ClockedMeter c;
    auto& m = c.m;
    c.pushAfter (0.0, 0.5f);
    EXPECT_EQ (m.getLevel(), 0.5f);
    EXPECT_EQ (m.getPeak(), 0.5f);

    c.pushAfter (0.0, 0.0f); // no time has passed: nothing falls
    EXPECT_EQ (m.getLevel(), 0.5f);

    // FAST falls at 20 dB/s over the time since the last push, at most 0.2 s of it.
    c.pushAfter (25.0, 0.0f);
    float expected = 0.5f * gainFor (-20.0, 0.025);
    EXPECT_EQ (m.getLevel(), expected);
    c.pushAfter (250.0, 0.0f);
    expected *= gainFor (-20.0, 0.2);
    EXPECT_EQ (m.getLevel(), expected);

    // SLOW below a selector of 0.02 falls at 10 dB/s; 0.02 itself is FAST.
    m.ballistics = 0.015f;
    c.pushAfter (5000.0, 0.0f);
    expected *= gainFor (-10.0, 0.2);
    EXPECT_EQ (m.getLevel(), expected);
    m.ballistics = 0.02f;
    c.pushAfter (100.0, 0.0f);
    expected *= gainFor (-20.0, 0.1);
    EXPECT_EQ (m.getLevel(), expected);

    // A louder value replaces the falling one at once.
    c.pushAfter (100.0, 0.7f);
    EXPECT_EQ (m.getLevel(), 0.7f);
}

TEST (Meter, RunsOnTheSteadyClockByDefault)
{
    // The app's meter reads the high-resolution millisecond counter: bracketed by two reads of it.
    ZRMeter m ("IN");
    const double before = juce::Time::getMillisecondCounterHiRes();
    const double read = m.clockMs();
    const double after = juce::Time::getMillisecondCounterHiRes();
    EXPECT_LE (before, read);
    EXPECT_LE (read, after);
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
    ClockedMeter c;
    auto& m = c.m;
    c.pushAfter (0.0, 0.5f);
    c.pushAfter (200.0, 0.0f);
    EXPECT_EQ (m.getPeak(), 0.5f); // held
    float bar = 0.5f * gainFor (-20.0, 0.2);
    EXPECT_EQ (m.getLevel(), bar); // while the bar falls at once

    c.pushAfter (800.0, 0.0f); // one second after the peak: still held
    bar *= gainFor (-20.0, 0.2);
    EXPECT_EQ (m.getPeak(), 0.5f);
    EXPECT_EQ (m.getLevel(), bar);

    c.pushAfter (1.0, 0.0f); // the hold is over: the peak falls at the release rate
    EXPECT_EQ (m.getPeak(), 0.5f * gainFor (-20.0, 0.001));

    // A value under the peak, above where it falls to, takes the peak along with the bar.
    c.pushAfter (200.0, 0.49f);
    EXPECT_EQ (m.getLevel(), 0.49f);
    EXPECT_EQ (m.getPeak(), 0.49f);

    // A double-click drops a held peak to the bar at once, and leaves no hold.
    c.pushAfter (0.0, 0.9f);
    c.pushAfter (200.0, 0.2f);
    bar = 0.9f * gainFor (-20.0, 0.2);
    ASSERT_EQ (m.getLevel(), bar);
    ASSERT_EQ (m.getPeak(), 0.9f);
    m.mouseDoubleClick (controltest::mouseAt (m, {}));
    EXPECT_EQ (m.getPeak(), bar);
    c.pushAfter (200.0, 0.0f);
    EXPECT_EQ (m.getLevel(), bar * gainFor (-20.0, 0.2));
    EXPECT_EQ (m.getPeak(), m.getLevel());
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
