#include "engine/PluginProcessor.h"
#include "support/TestUtils.h"

#include <gtest/gtest.h>

#include <chrono>
#include <limits>
#include <thread>

namespace
{
using Processor = RURoruduzAudioProcessor;

float activeEntry (const Processor& p, int j)
{
    return p.userLUT[p.userLUTActive.load()][j].load();
}

void setCurve (Processor& p, std::initializer_list<float> xs, std::initializer_list<float> ys,
               std::initializer_list<float> curvatures = {})
{
    const juce::ScopedLock sl (p.curveLock);
    p.userNumPoints = (int) xs.size();
    std::copy (xs.begin(), xs.end(), p.userX);
    std::copy (ys.begin(), ys.end(), p.userY);
    std::fill (std::begin (p.userCurvature), std::end (p.userCurvature), 0.0f);
    std::copy (curvatures.begin(), curvatures.end(), p.userCurvature);
}
} // namespace

TEST (UserCurve, DefaultCurveRendersIdentityAndFlipsHalves)
{
    Processor p;
    ASSERT_EQ (p.userLUTActive.load(), 0);

    p.rebuildUserLUT();
    EXPECT_EQ (p.userLUTActive.load(), 1);
    for (int j = 0; j < lut::kSize; ++j)
    {
        ASSERT_NEAR (p.userLUT[1][j].load(), (2.0f * (float) j) / 1023.0f - 1.0f, 2.0e-7f) << j;
        ASSERT_EQ (p.userLUT[0][j].load(), 0.0f) << j; // the half readers used is left alone
    }
    EXPECT_EQ (p.userLUT[1][0].load(), -1.0f);
    EXPECT_EQ (p.userLUT[1][1023].load(), 1.0f);

    p.rebuildUserLUT();
    EXPECT_EQ (p.userLUTActive.load(), 0);
    for (int j = 0; j < lut::kSize; ++j)
        ASSERT_EQ (p.userLUT[0][j].load(), p.userLUT[1][j].load()) << j;
}

TEST (UserCurve, CurvatureBendsTheSegmentAndClamps)
{
    for (float curvature : { 1.0f, -1.0f })
    {
        Processor p;
        setCurve (p, { -1.0f, 1.0f }, { -1.0f, 1.0f }, { curvature });
        p.rebuildUserLUT();

        // Mid-segment the curve passes 0.4 * dx * curvature = 0.8 above the chord.
        EXPECT_NEAR (activeEntry (p, 511), 0.8f * curvature, 0.005f);
        EXPECT_NEAR (activeEntry (p, 512), 0.8f * curvature, 0.005f);

        for (int j = 0; j < lut::kSize; ++j)
        {
            const float x = lut::entryInput (j);
            const float y = activeEntry (p, j);
            ASSERT_GE (y, -1.0f);
            ASSERT_LE (y, 1.0f);
            if (curvature > 0.0f && x >= 0.25f)
            {
                ASSERT_EQ (y, 1.0f) << j;
            }
            if (curvature < 0.0f && x <= -0.25f)
            {
                ASSERT_EQ (y, -1.0f) << j;
            }
        }
    }
}

TEST (UserCurve, NonFiniteAndOutOfRangeValuesAreSanitisedInPlace)
{
    Processor p;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    setCurve (p, { -0.7f, -0.5f, 0.0f, 0.5f, 3.0f }, { -1.0f, nan, 2.0f, -inf, 1.0f }, { nan, 5.0f, -5.0f, inf });
    p.rebuildUserLUT();

    const float expectedX[] { -1.0f, -0.5f, 0.0f, 0.5f, 1.0f };
    const float expectedY[] { -1.0f, 0.0f, 1.0f, 0.0f, 1.0f };
    const float expectedCurvature[] { 0.0f, 1.0f, -1.0f, 0.0f };
    for (int i = 0; i < 5; ++i)
    {
        EXPECT_EQ (p.userX[i], expectedX[i]) << i;
        EXPECT_EQ (p.userY[i], expectedY[i]) << i;
    }
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ (p.userCurvature[i], expectedCurvature[i]) << i;

    // The NaN point at x = -0.5 renders as 0: entry 256 stands for x = -0.4995.
    EXPECT_NEAR (activeEntry (p, 256), 0.0f, 0.01f);
    for (int j = 0; j < lut::kSize; ++j)
        ASSERT_TRUE (std::isfinite (activeEntry (p, j)));
}

TEST (UserCurve, InteriorPointsKeepTheirSpacing)
{
    struct Case
    {
        float in[3];
        float out[3];
    };
    const Case cases[] {
        { { 0.5f, 0.5f, 0.5f }, { 0.5f, 0.52f, 0.54f } },
        { { 2.0f, 2.0f, 2.0f }, { 0.94f, 0.96f, 0.98f } },
        { { -3.0f, -3.0f, -3.0f }, { -0.98f, -0.96f, -0.94f } },
        { { 0.3f, -0.2f, 0.6f }, { 0.3f, 0.32f, 0.6f } },
        { { std::numeric_limits<float>::quiet_NaN(), 0.1f, 0.2f }, { 0.0f, 0.1f, 0.2f } },
    };
    for (const auto& c : cases)
    {
        Processor p;
        setCurve (p, { -1.0f, c.in[0], c.in[1], c.in[2], 1.0f }, { -1.0f, 0.0f, 0.0f, 0.0f, 1.0f });
        p.rebuildUserLUT();
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR (p.userX[i + 1], c.out[i], 1.0e-6f) << c.in[0] << " point " << i + 1;
    }
}

TEST (UserCurve, PointCountsOutsideTheRangeRenderAsTwoOrFifty)
{
    for (int count : { 0, 1, 60 })
    {
        Processor p;
        {
            const juce::ScopedLock sl (p.curveLock);
            p.userNumPoints = count;
            // Zig-zag points: with 50 points the last one is pinned to +1, with 2 points only the ends count.
            for (int i = 0; i < Processor::kMaxUserPoints; ++i)
            {
                p.userX[i] = -1.0f + (float) i * (2.0f / 49.0f);
                p.userY[i] = (i % 2 == 0) ? -0.5f : 0.5f;
            }
        }
        p.rebuildUserLUT();
        EXPECT_EQ (p.userNumPoints, count);

        if (count < 2)
        {
            EXPECT_EQ (p.userX[0], -1.0f);
            EXPECT_EQ (p.userX[1], 1.0f);
            // A straight line from (-1, -0.5) to (1, 0.5).
            for (int j = 0; j < lut::kSize; j += 31)
                ASSERT_NEAR (activeEntry (p, j), 0.5f * lut::entryInput (j), 1.0e-6f) << j;
        }
        else
        {
            EXPECT_EQ (p.userX[49], 1.0f);
            EXPECT_EQ (p.userY[49], 0.5f);
            // All 50 points are drawn: the curve zig-zags through each of them (within the
            // interpolation error of a 0.04-wide segment on a 1024-entry table).
            EXPECT_NEAR (activeEntry (p, 0), -0.5f, 1.0e-6f);
            EXPECT_NEAR (activeEntry (p, 1023), 0.5f, 1.0e-6f);
            for (int i = 1; i < 49; ++i)
                EXPECT_NEAR (p.applyClippingInst (p.userX[i], 1.0f, ClipAlgorithm::userCurve), p.userY[i], 0.03f) << i;
        }
    }
}

TEST (UserCurve, LookupLawPositions)
{
    float table[lut::kSize];
    for (int j = 0; j < lut::kSize; ++j)
        table[j] = (float) j * 0.001f - 0.3f;

    struct Case
    {
        float v, expected;
    };
    const Case cases[] {
        { -7.0f, table[0] },     { -1.0f, table[0] },    { 1.0f, table[1023] },
        { 7.0f, table[1023] },   { 0.0f, 0.5f * table[511] + 0.5f * table[512] },
        { std::numeric_limits<float>::quiet_NaN(), table[1023] },
    };
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ (lut::lookup (table, c.v), c.expected) << c.v;

    // Between entries the read is linear: a quarter of the way from entry 100 to 101.
    const float v = (100.25f / 1023.0f) * 2.0f - 1.0f;
    EXPECT_NEAR (lut::lookup (table, v), table[100] + 0.25f * (table[101] - table[100]), 1.0e-6f);
}

TEST (UserCurve, LookupAlgorithmsScaleByThreshold)
{
    Processor p;
    float table[lut::kSize];
    for (int j = 0; j < lut::kSize; ++j)
        table[j] = 0.5f * std::sin (3.0f * lut::entryInput (j));
    p.writeSampleLUT (table, "wave");
    setCurve (p, { -1.0f, 0.0f, 1.0f }, { 1.0f, -1.0f, 1.0f }); // a V
    p.rebuildUserLUT();

    // The block-processing path reads a per-block copy by the same law.
    float copy[lut::kSize];
    lut::copyActive (p.userLUT, p.userLUTActive, copy);
    EXPECT_EQ (copy[0], 1.0f);
    EXPECT_NEAR (copy[511], -1.0f, 0.005f);

    for (float t : { 0.0f, 0.25f, 0.501f, 1.0f })
        for (float x : { -2.0f, -0.3f, 0.0f, 0.1f, 0.25f, 0.9f, 4.0f })
        {
            const float v = x / std::max (t, 0.0001f);
            EXPECT_FLOAT_EQ (p.applyClippingInst (x, t, ClipAlgorithm::audioSample), t * lut::lookup (table, v)) << x << " " << t;
            EXPECT_FLOAT_EQ (p.applyClippingInst (x, t, ClipAlgorithm::userCurve), t * lut::lookup (copy, v)) << x << " " << t;
        }

    // Threshold -6 dB, sample 0.25: u = 0.499, position about 766.7.
    const float t = 0.501187f;
    const float pos = (0.25f / t + 1.0f) * 0.5f * 1023.0f;
    EXPECT_NEAR (pos, 766.7f, 0.1f);
    const int i = (int) pos;
    EXPECT_NEAR (p.applyClippingInst (0.25f, t, ClipAlgorithm::userCurve), t * (copy[i] + (pos - (float) i) * (copy[i + 1] - copy[i])), 1.0e-6f);
}

TEST (UserCurve, SampleTableProtocol)
{
    Processor p;
    float table[lut::kSize];
    for (int j = 0; j < lut::kSize; ++j)
        table[j] = (float) (j % 7) - 3.0f; // -3 ... 3: clamped into [-1, 1]
    table[5] = std::numeric_limits<float>::quiet_NaN();

    p.writeSampleLUT (table, "first");
    EXPECT_TRUE (p.sampleLoaded.load());
    EXPECT_EQ (p.loadedSampleName, "first");
    EXPECT_EQ (p.sampleLUTActive.load(), 1);
    for (int j = 0; j < lut::kSize; ++j)
    {
        const float expected = j == 5 ? 0.0f : juce::jlimit (-1.0f, 1.0f, table[j]);
        ASSERT_EQ (p.sampleLUT[1][j].load(), expected) << j;
        ASSERT_EQ (p.sampleLUT[0][j].load(), 0.0f) << j;
    }

    // A user-curve rebuild leaves the sample table as it is.
    p.rebuildUserLUT();
    p.rebuildUserLUT();
    EXPECT_EQ (p.sampleLUTActive.load(), 1);
    EXPECT_TRUE (p.sampleLoaded.load());
    EXPECT_EQ (p.sampleLUT[1][6].load(), 1.0f);

    p.clearSampleLUT();
    EXPECT_FALSE (p.sampleLoaded.load());
    EXPECT_TRUE (p.loadedSampleName.isEmpty());
    EXPECT_EQ (p.sampleLUTActive.load(), 1);
    EXPECT_EQ (p.sampleLUT[1][6].load(), 1.0f);
    EXPECT_EQ (p.applyClippingInst (0.9f, 0.5f, ClipAlgorithm::audioSample), 0.5f);
}

TEST (UserCurve, RebuildUnderAHeldLockAndReadersSeeWholeTables)
{
    Processor p;
    std::atomic<bool> done { false };
    std::atomic<int> torn { 0 }, reads { 0 };

    // A reader on another thread copies the active half as block processing does; every copy must
    // be one complete flat curve (or the initial zeros), never the start of one and the end of another.
    std::thread reader ([&] {
        float copy[lut::kSize];
        while (! done.load())
        {
            lut::copyActive (p.userLUT, p.userLUTActive, copy);
            for (int j = 1; j < lut::kSize; ++j)
                if (std::abs (copy[j] - copy[0]) > 1.0e-5f)
                {
                    torn.fetch_add (1);
                    break;
                }
            reads.fetch_add (1);
        }
    });

    for (int i = 0; i < 1000; ++i)
    {
        // Three levels over two halves, so each rewrite replaces a different level.
        const float y = i % 3 == 0 ? 0.5f : (i % 3 == 1 ? -0.5f : 0.25f);
        {
            // Editors hold the recursive lock around the edit and the rebuild.
            const juce::ScopedLock sl (p.curveLock);
            p.userNumPoints = 2;
            p.userY[0] = p.userY[1] = y;
            p.rebuildUserLUT();
        }
        // Failures stop the loop instead of returning, so the reader is always joined.
        EXPECT_NEAR (activeEntry (p, 700), y, 1.0e-6f);
        if (std::abs (activeEntry (p, 700) - y) > 1.0e-6f)
            break;

        // The next rebuild overwrites the half that was active before this flip: as with one
        // rebuild per audio block, let the copy that may still be reading it finish first.
        const int readsAfterFlip = reads.load();
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds (testutils::kWaitMs);
        while (reads.load() < readsAfterFlip + 2 && std::chrono::steady_clock::now() < deadline)
            std::this_thread::yield();
        if (reads.load() < readsAfterFlip + 2)
        {
            ADD_FAILURE() << "the reader made no two copies within " << testutils::kWaitMs << " ms";
            break;
        }
    }
    done.store (true);
    reader.join();

    EXPECT_EQ (torn.load(), 0);
    EXPECT_GT (reads.load(), 0);
}
