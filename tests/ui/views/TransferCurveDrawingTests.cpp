#include "tests/ui/views/CurveViewTestUtils.h"
#include "ui/controls/ZRColors.h"

#include <gtest/gtest.h>

using controltest::near;
using curvetest::Rig;
using testutils::setParam;

namespace
{
// Ink, even a thin antialiased line split over two pixels; the faint grid is lighter.
bool isDark (juce::Colour c) { return c.getPerceivedBrightness() < 0.75f; }

// Whether any pixel of a column span is dark (the curve's ink, not the faint grid).
bool darkInColumn (const juce::Image& image, int x, int y0, int y1)
{
    for (int y = y0; y <= y1; ++y)
        if (isDark (image.getPixelAt (x, y)))
            return true;
    return false;
}

int notBackground (const juce::Image& image, juce::Rectangle<int> area)
{
    return area.getWidth() * area.getHeight() - controltest::countNear (image, ZRColors::screenBg, area, 2);
}

juce::Point<int> pix (juce::Point<float> p) { return p.toInt(); }
} // namespace

TEST (TransferCurveDrawing, BackgroundFrameAndMargins)
{
    Rig rig;
    const auto image = controltest::paintToImage (*rig.view, juce::Colours::red);

    EXPECT_EQ (image.getPixelAt (0, 0), juce::Colours::red); // the 2-pixel border is not painted
    EXPECT_EQ (image.getPixelAt (1, 135), juce::Colours::red);
    EXPECT_EQ (image.getPixelAt (2, 135), ZRColors::ink); // the frame
    EXPECT_EQ (image.getPixelAt (133, 60), ZRColors::screenBg); // an empty stretch of the plot
    EXPECT_EQ (image.getPixelAt (20, 150), ZRColors::screenBg); // left margin
    EXPECT_EQ (image.getPixelAt (835, 150), ZRColors::screenBg); // right margin, no scroll bar at 100 %
}

TEST (TransferCurveDrawing, HardClipAtMinusSixDbIsFlatBeyondHalf)
{
    Rig rig (0);
    auto a = rig.access();
    const int column = pix (a.toPixel (0.9f, 0.0f)).x;

    auto image = rig.paint();
    EXPECT_TRUE (darkInColumn (image, column, 44, 48)); // on the diagonal at 0 dB

    setParam (rig.processor, "threshold", -6.0f);
    rig.tick();
    image = rig.paint();
    const int flat = pix (a.toPixel (0.9f, 0.501f)).y; // 84
    EXPECT_TRUE (darkInColumn (image, column, flat - 2, flat + 2));
    EXPECT_FALSE (darkInColumn (image, column, 37, flat - 4)); // the clipped top stays empty
    EXPECT_FALSE (darkInColumn (image, column, flat + 4, 228));
}

TEST (TransferCurveDrawing, DropHighlightTintsOnlyThePlot)
{
    Rig rig (5);
    rig.view->fileDragEnter ({ "/tmp/a.wav" }, 5, 5);
    auto image = rig.paint();
    const auto tint = ZRColors::screenBg.overlaidWith (ZRColors::p1Green.withAlpha ((juce::uint8) 0x1F));
    EXPECT_TRUE (near (image.getPixelAt (133, 60), tint, 2)) << image.getPixelAt (133, 60).toString();
    EXPECT_EQ (image.getPixelAt (20, 150), ZRColors::screenBg);

    rig.view->fileDragExit ({ "/tmp/a.wav" });
    image = rig.paint();
    EXPECT_EQ (image.getPixelAt (133, 60), ZRColors::screenBg);
}

TEST (TransferCurveDrawing, UserCurvePointsAndHandles)
{
    Rig rig (11);
    const auto image = rig.paint();

    // Point 2 at (0, 0), radius 7; the handle of segment 1 at (-0.25, -0.25), radius 5. Each is a
    // filled disc with an ink ring and an ink dot at its centre.
    struct Case
    {
        juce::Point<float> centre;
        float radius;
    };
    for (const auto& c : { Case { rig.pointPixel (2), 7.0f }, { rig.handlePixel (1), 5.0f } })
    {
        const auto centre = c.centre.toInt();
        EXPECT_TRUE (isDark (image.getPixelAt (centre.x, centre.y))) << c.radius;
        EXPECT_TRUE (near (image.getPixelAt (centre.x + 1, centre.y + 2), ZRColors::screenBg, 2)) << c.radius;
        EXPECT_TRUE (isDark (image.getPixelAt (centre.x, centre.y + (int) c.radius))) << c.radius;
    }

    // Any other algorithm draws neither.
    setParam (rig.processor, "algorithm", 0.0f);
    rig.tick();
    const auto plain = rig.paint();
    const auto h = rig.handlePixel (1).toInt();
    EXPECT_FALSE (isDark (plain.getPixelAt (h.x, h.y + 5)));
}

TEST (TransferCurveDrawing, AudioSampleWithoutFileDrawsTheDiagonal)
{
    Rig rig (12);
    auto a = rig.access();
    const auto image = rig.paint();
    const int column = pix (a.toPixel (0.8f, 0.0f)).x;
    const int onDiagonal = pix (a.toPixel (0.8f, 0.8f)).y;
    EXPECT_TRUE (darkInColumn (image, column, onDiagonal - 2, onDiagonal + 2));
}

TEST (TransferCurveDrawing, MarkerAppearsWithInputLevel)
{
    Rig rig (0);
    auto& p = rig.processor;
    p.opIn[0] = 0.3f;
    p.opOut[0] = 0.3f;
    p.opIndex = 1;
    const auto centre = pix (rig.access().toPixel (0.3f, 0.3f));

    auto image = rig.paint();
    EXPECT_FALSE (near (image.getPixelAt (centre.x, centre.y), ZRColors::accent, 16));

    p.inPeakL = 0.5f;
    p.inPeakR = 0.5f;
    rig.tick();
    image = rig.paint();
    EXPECT_TRUE (near (image.getPixelAt (centre.x + 1, centre.y + 1), ZRColors::accent, 16));
}

// Under signal the curve wobbles with the view's clock, and only then.
TEST (TransferCurveDrawing, CurveWobblesWithTimeUnderSignalOnly)
{
    Rig rig (0);
    auto& p = rig.processor;
    double now = 0.0;
    rig.view->clockMs = [&now] { return now; };
    const auto paintAt = [&] (double ms)
    {
        now = ms;
        return rig.paint();
    };
    const auto changedPixels = [] (const juce::Image& a, const juce::Image& b)
    {
        int n = 0;
        for (int y = 0; y < a.getHeight(); ++y)
            for (int x = 0; x < a.getWidth(); ++x)
                n += a.getPixelAt (x, y) != b.getPixelAt (x, y) ? 1 : 0;
        return n;
    };

    EXPECT_EQ (changedPixels (paintAt (0.0), paintAt (500.0)), 0);

    p.inPeakL = 0.5f;
    p.inPeakR = 0.5f;
    rig.tick();
    const auto moving = paintAt (500.0);
    EXPECT_EQ (changedPixels (moving, paintAt (500.0)), 0);
    EXPECT_GT (changedPixels (moving, paintAt (700.0)), 100);
}

// Once the ring has points the scatter walks on past slot 0 into slots 127, 126, ...; it used
// to stop at slot 0 after every wrap and show a single point.
TEST (TransferCurveDrawing, ScatterWrapsThroughTheRing)
{
    Rig rig (0);
    auto& p = rig.processor;
    p.opIn[127] = 0.8f;
    p.opOut[127] = -0.8f;
    const auto around = juce::Rectangle<int> (40, 40).withCentre (pix (rig.access().toPixel (0.8f, -0.8f)));

    EXPECT_EQ (notBackground (rig.paint(), around), 0); // nothing written yet: no scatter

    p.opIndex = 1; // newest point in slot 0, the one before it in slot 127
    EXPECT_GT (notBackground (rig.paint(), around), 20);
}

TEST (TransferCurveDrawing, LfoSweepInsideThePlotOnly)
{
    Rig rig;
    auto& p = rig.processor;
    p.lfoRateHz = 2.0f;
    p.lfoDepth = 1.0f;
    p.lfoPhase = 0.5f;
    p.hostPlaying = true;
    rig.tick();
    const auto image = rig.paint();

    const int x = juce::roundToInt (12.0f + 0.5f * (837.0f - 20.0f)); // 421
    const auto green = [&image] (int px, int py)
    {
        const auto c = image.getPixelAt (px, py);
        return c.getGreen() > c.getBlue() + 40;
    };
    bool inPlot = false, inMargin = false;
    for (int dx = -3; dx <= 3; ++dx)
    {
        inPlot = inPlot || green (x + dx, 100);
        inMargin = inMargin || green (x + dx, 20) || green (x + dx, 245);
    }
    EXPECT_TRUE (inPlot);
    EXPECT_FALSE (inMargin);
}

namespace
{
// The state blob of a processor with the user curve selected, a flat user curve at `level` and,
// optionally, a flat sample table at `sampleLevel`.
juce::MemoryBlock savedState (float level, bool withSample, float sampleLevel = 0.0f)
{
    RURoruduzAudioProcessor source;
    setParam (source, "algorithm", 11.0f);
    {
        const juce::ScopedLock sl (source.curveLock);
        source.userNumPoints = 2;
        source.userX[0] = -1.0f;
        source.userX[1] = 1.0f;
        source.userY[0] = source.userY[1] = level;
        source.rebuildUserLUT();
    }
    if (withSample)
    {
        float table[RURoruduzAudioProcessor::kLutSize];
        std::fill (std::begin (table), std::end (table), sampleLevel);
        source.writeSampleLUT (table, "restored");
    }
    juce::MemoryBlock blob;
    source.getStateInformation (blob);
    return blob;
}

void restore (Rig& rig, const juce::MemoryBlock& blob) { rig.processor.setStateInformation (blob.getData(), (int) blob.getSize()); }
} // namespace

// A restore or preset load changes the tables behind the view; the next tick must notice, also
// when the restore rebuilt the user table twice and its active half is the same one as before.
TEST (TransferCurveDrawing, RestoredCurvesAreRedrawn)
{
    Rig rig (11);
    auto a = rig.access();
    const int column = pix (a.toPixel (-0.9f, 0.0f)).x;
    const int oldY = pix (a.toPixel (-0.9f, -0.9f)).y;
    const int newY = pix (a.toPixel (-0.9f, -0.6f)).y;

    auto image = rig.paint();
    ASSERT_TRUE (darkInColumn (image, column, oldY - 2, oldY + 2));

    const int active = rig.processor.userLUTActive.load();
    restore (rig, savedState (-0.6f, false));
    ASSERT_EQ (rig.processor.userNumPoints, 2);
    ASSERT_FLOAT_EQ (testutils::getParam (rig.processor, "algorithm"), 11.0f); // no other change to see
    ASSERT_EQ (rig.processor.userLUTActive.load(), active);

    rig.tick();
    EXPECT_TRUE (a.curvePathDirty());
    image = rig.paint();
    EXPECT_TRUE (darkInColumn (image, column, newY - 2, newY + 2));
    EXPECT_FALSE (darkInColumn (image, column, oldY - 2, oldY + 2));

    // A sample table arriving, or going away, redraws the audio-sample curve.
    setParam (rig.processor, "algorithm", 12.0f);
    rig.tick();
    rig.paint();
    const int sampleColumn = pix (a.toPixel (0.8f, 0.0f)).x;
    const int sampleY = pix (a.toPixel (0.8f, 0.3f)).y;

    restore (rig, savedState (-0.6f, true, 0.3f));
    setParam (rig.processor, "algorithm", 12.0f);
    rig.tick();
    EXPECT_TRUE (a.curvePathDirty());
    image = rig.paint();
    ASSERT_TRUE (rig.processor.sampleLoaded.load());
    EXPECT_TRUE (darkInColumn (image, sampleColumn, sampleY - 2, sampleY + 2));

    // Another table under the same algorithm: redrawn.
    rig.processor.clearSampleLUT();
    float table[RURoruduzAudioProcessor::kLutSize];
    std::fill (std::begin (table), std::end (table), 0.3f);
    rig.processor.writeSampleLUT (table, "other");
    rig.tick();
    rig.paint();
    std::fill (std::begin (table), std::end (table), -0.3f);
    rig.processor.writeSampleLUT (table, "again");
    rig.processor.writeSampleLUT (table, "again"); // twice: the active half is back where it was
    rig.tick();
    EXPECT_TRUE (a.curvePathDirty());
    image = rig.paint();
    EXPECT_FALSE (darkInColumn (image, sampleColumn, sampleY - 2, sampleY + 2));

    restore (rig, savedState (-0.6f, false)); // no sample in the state: it goes away
    setParam (rig.processor, "algorithm", 12.0f);
    rig.tick();
    EXPECT_TRUE (a.curvePathDirty());
    EXPECT_FALSE (rig.processor.sampleLoaded.load());

    // Nothing changed: no rebuild.
    rig.paint();
    rig.tick();
    EXPECT_FALSE (a.curvePathDirty());
}
