#include "tests/ui/views/CurveViewTestUtils.h"

#include <gtest/gtest.h>

using curvetest::Rig;
using P = juce::Point<float>;

namespace
{
std::vector<float> xsOf (const RURoruduzAudioProcessor& p) { return { p.userX, p.userX + p.userNumPoints }; }
std::vector<float> ysOf (const RURoruduzAudioProcessor& p) { return { p.userY, p.userY + p.userNumPoints }; }
std::vector<float> curvaturesOf (const RURoruduzAudioProcessor& p) { return { p.userCurvature, p.userCurvature + p.userNumPoints - 1 }; }
} // namespace

TEST (UserCurveEditing, PressInAGapInsertsAndTheDragMovesTheNewPoint)
{
    Rig rig (11);
    auto a = rig.access();
    rig.setCurve ({ -1.0f, 0.0f, 1.0f }, { -1.0f, 0.0f, 1.0f }, { 0.5f, -0.25f });
    const int activeBefore = rig.processor.userLUTActive.load();
    rig.paint();

    const auto at = a.toPixel (0.5f, -0.5f);
    rig.press (at);
    EXPECT_EQ (rig.count(), 4);
    EXPECT_EQ (a.dragIndex(), 2);
    EXPECT_NEAR (rig.processor.userX[2], 0.5f, 1.0e-5f);
    EXPECT_NEAR (rig.processor.userY[2], -0.5f, 1.0e-5f);
    // Both halves of the split segment keep its curvature.
    EXPECT_EQ (curvaturesOf (rig.processor), (std::vector<float> { 0.5f, -0.25f, -0.25f }));
    EXPECT_NE (rig.processor.userLUTActive.load(), activeBefore); // a new table was published
    EXPECT_TRUE (a.curvePathDirty());

    rig.drag (a.toPixel (0.3f, 0.8f));
    EXPECT_NEAR (rig.processor.userX[2], 0.3f, 1.0e-5f);
    EXPECT_NEAR (rig.processor.userY[2], 0.8f, 1.0e-5f);
    // The shaper follows: the published table passes through the dragged point.
    EXPECT_NEAR (lut::lookupActive (rig.processor.userLUT, rig.processor.userLUTActive, 0.3f), 0.8f, 0.01f);

    rig.release (a.toPixel (0.3f, 0.8f));
    EXPECT_EQ (a.dragIndex(), -1);
    rig.drag (a.toPixel (0.6f, 0.0f)); // released: moves nothing
    EXPECT_NEAR (rig.processor.userX[2], 0.3f, 1.0e-5f);
}

TEST (UserCurveEditing, HitRadiusPriorityAndRefusedInsertions)
{
    Rig rig (11);
    auto a = rig.access();
    const auto p2 = rig.pointPixel (2); // (0, 0) of the default five points

    struct Case
    {
        const char* what;
        P at;
        int dragIndex, count;
    };
    const Case cases[] {
        { "11.9 px from a point picks it", p2 + P (11.9f, 0.0f), 2, 5 },
        { "12 px from a point does not (and is too close to insert)", p2 + P (12.0f, 0.0f), -1, 5 },
        { "a handle", rig.handlePixel (1), 101, 5 },
        { "end point", rig.pointPixel (4) + P (-3.0f, 5.0f), 4, 5 },
        { "0.049 from a point's x", a.toPixel (0.549f, -0.5f), -1, 5 },
        { "0.051 from a point's x", a.toPixel (0.551f, -0.5f), 4, 6 },
        { "above the plot, clamped", P (600.0f, 2.0f), 3, 6 },
    };
    for (const auto& c : cases)
    {
        rig.setCurve ({ -1.0f, -0.5f, 0.0f, 0.5f, 1.0f }, { -1.0f, -0.5f, 0.0f, 0.5f, 1.0f });
        rig.press (c.at);
        EXPECT_EQ (a.dragIndex(), c.dragIndex) << c.what;
        EXPECT_EQ (rig.count(), c.count) << c.what;
        rig.release (c.at);
    }
    // The clamped insertion sits on the top edge of the curve's range.
    rig.setCurve ({ -1.0f, 1.0f }, { -1.0f, 1.0f });
    rig.press ({ 431.5f, 2.0f });
    EXPECT_EQ (ysOf (rig.processor), (std::vector<float> { -1.0f, 1.0f, 1.0f }));

    // A point and a handle both in reach: the point wins; two points: the lower index.
    rig.setCurve ({ -1.0f, 0.0f, 0.01f, 1.0f }, { -1.0f, 0.0f, 0.0f, 1.0f });
    rig.press (rig.pointPixel (1) + P (2.0f, 0.0f));
    EXPECT_EQ (a.dragIndex(), 1);
}

TEST (UserCurveEditing, FullCurveRefusesInsertion)
{
    Rig rig (11);
    std::vector<float> xs, ys;
    for (int i = 0; i < 50; ++i)
    {
        xs.push_back (-1.0f + 2.0f * (float) i / 49.0f);
        ys.push_back (-1.0f); // a flat line low down leaves the upper plot free
    }
    rig.setCurve (xs, ys);
    rig.press (rig.access().toPixel (0.0f, 0.9f));
    EXPECT_EQ (rig.access().dragIndex(), -1);
    EXPECT_EQ (rig.count(), 50);

    rig.view->insertUserPointAt (10, 0.0f, 0.0f); // also refused directly
    EXPECT_EQ (rig.count(), 50);
}

TEST (UserCurveEditing, InsertUserPointAtIgnoresIndicesOutsideTheCurve)
{
    Rig rig (11);
    for (int index : { 0, 5, -1, 60 })
    {
        rig.view->insertUserPointAt (index, 0.2f, 0.2f);
        EXPECT_EQ (rig.count(), 5) << index;
    }
    rig.view->insertUserPointAt (4, 0.8f, 2.0f); // the caller clamps; the rebuild sanitises
    EXPECT_EQ (rig.count(), 6);
    EXPECT_FLOAT_EQ (rig.processor.userY[4], 1.0f);
}

TEST (UserCurveEditing, PointDragsStayBetweenTheirNeighbours)
{
    struct Case
    {
        const char* what;
        int point;
        P to;         // curve position of the pointer
        float x, y;   // where the point ends
    };
    const Case cases[] {
        { "first point keeps x = -1", 0, { -0.3f, 0.4f }, -1.0f, 0.4f },
        { "last point keeps x = +1", 4, { 0.2f, -0.6f }, 1.0f, -0.6f },
        { "past the right neighbour", 2, { 0.9f, 0.1f }, 0.46f, 0.1f },
        { "past the left neighbour", 2, { -0.9f, 0.1f }, -0.46f, 0.1f },
        { "within its gap", 2, { 0.2f, -0.2f }, 0.2f, -0.2f },
    };
    for (const auto& c : cases)
    {
        Rig rig (11);
        rig.press (rig.pointPixel (c.point));
        ASSERT_EQ (rig.access().dragIndex(), c.point) << c.what;
        rig.drag (rig.access().toPixel (c.to.x, c.to.y));
        EXPECT_NEAR (rig.processor.userX[c.point], c.x, 1.0e-5f) << c.what;
        EXPECT_NEAR (rig.processor.userY[c.point], c.y, 1.0e-5f) << c.what;
        EXPECT_EQ (rig.count(), 5) << c.what;
    }

    // Neighbours less than 0.08 apart: the point sits in the middle of the gap.
    Rig rig (11);
    rig.setCurve ({ -1.0f, 0.0f, 0.03f, 0.06f, 1.0f }, { -1.0f, 0.5f, -0.5f, 0.5f, 1.0f });
    rig.press (rig.pointPixel (2));
    ASSERT_EQ (rig.access().dragIndex(), 2);
    rig.drag (rig.access().toPixel (0.5f, -0.4f));
    EXPECT_NEAR (rig.processor.userX[2], 0.03f, 1.0e-5f);
}

TEST (UserCurveEditing, HandleDragsBendTheSegment)
{
    Rig rig (11);
    auto a = rig.access();
    rig.setCurve ({ -1.0f, 0.0f, 1.0f }, { -1.0f, 0.0f, 1.0f }, { 0.0f, 0.0f });
    rig.press (rig.handlePixel (1));
    ASSERT_EQ (a.dragIndex(), 101);

    // Handle of segment 1 at x 0.5, chord middle 0.5, dx 1: curvature = (y - 0.5) / 0.4.
    struct Case
    {
        P to;
        float curvature;
    };
    for (const auto& c : { Case { { 0.5f, 0.7f }, 0.5f }, { { 0.5f, 0.5f }, 0.0f }, { { 0.5f, 1.0f }, 1.0f },
                           { { 0.5f, -1.0f }, -1.0f }, { { -0.8f, 0.3f }, -0.5f } })
    {
        rig.drag (a.toPixel (c.to.x, c.to.y));
        EXPECT_NEAR (rig.processor.userCurvature[1], c.curvature, 1.0e-4f) << c.to.toString();
    }
    EXPECT_EQ (xsOf (rig.processor), (std::vector<float> { -1.0f, 0.0f, 1.0f })); // the points stay
    EXPECT_FLOAT_EQ (rig.processor.userCurvature[0], 0.0f);
}

TEST (UserCurveEditing, RightPressRemovesInteriorPointsOnly)
{
    Rig rig (11);
    auto a = rig.access();
    rig.setCurve ({ -1.0f, -0.5f, 0.0f, 0.5f, 1.0f }, { -1.0f, -0.5f, 0.0f, 0.5f, 1.0f }, { 0.1f, 0.2f, 0.3f, 0.4f });
    a.dragIndex() = -1;

    rig.press (rig.pointPixel (2) + P (5.0f, 5.0f), true);
    EXPECT_EQ (xsOf (rig.processor), (std::vector<float> { -1.0f, -0.5f, 0.5f, 1.0f }));
    // The merged segment keeps the curvature of the segment that ended at the removed point.
    EXPECT_EQ (curvaturesOf (rig.processor), (std::vector<float> { 0.1f, 0.2f, 0.4f }));
    EXPECT_EQ (a.dragIndex(), -1);

    for (int end : { 0, 3 })
    {
        rig.press (rig.pointPixel (end), true);
        EXPECT_EQ (rig.count(), 4) << end;
    }
    rig.press ({ 431.5f, 50.0f }, true); // nothing there
    EXPECT_EQ (rig.count(), 4);

    rig.setCurve ({ -1.0f, 1.0f }, { -1.0f, 1.0f });
    rig.press (rig.pointPixel (0), true);
    EXPECT_EQ (rig.count(), 2);

    // A right press never starts a drag.
    rig.setCurve ({ -1.0f, 0.0f, 1.0f }, { -1.0f, 0.0f, 1.0f });
    rig.press (rig.pointPixel (0), true);
    rig.drag (a.toPixel (0.0f, 0.9f));
    EXPECT_EQ (ysOf (rig.processor), (std::vector<float> { -1.0f, 0.0f, 1.0f }));
}

TEST (UserCurveEditing, OtherAlgorithmsEditNothing)
{
    for (int algorithm : { 0, 10, 12, 26 })
    {
        Rig rig (algorithm);
        auto a = rig.access();
        a.dragIndex() = 3;
        rig.press (rig.pointPixel (2));
        EXPECT_EQ (a.dragIndex(), -1) << algorithm;
        rig.drag (a.toPixel (0.2f, 0.9f));
        rig.press (a.toPixel (0.25f, 0.9f));
        rig.press (rig.pointPixel (2), true);
        EXPECT_EQ (xsOf (rig.processor), (std::vector<float> { -1.0f, -0.5f, 0.0f, 0.5f, 1.0f })) << algorithm;
        EXPECT_EQ (ysOf (rig.processor), (std::vector<float> { -1.0f, -0.5f, 0.0f, 0.5f, 1.0f })) << algorithm;
    }
}

// A state restore or preset load mid-drag can leave the drag naming a point or handle that no
// longer exists; the drag then ends instead of reading past the curve.
TEST (UserCurveEditing, DragIndexBeyondTheCurveEndsTheDrag)
{
    for (int picked : { 4, 103 })
    {
        Rig rig (11);
        auto a = rig.access();
        rig.press (picked >= 100 ? rig.handlePixel (picked - 100) : rig.pointPixel (picked));
        ASSERT_EQ (a.dragIndex(), picked);

        rig.setCurve ({ -1.0f, 0.2f, 1.0f }, { -1.0f, 0.4f, 1.0f }, { 0.3f, -0.3f });
        const int active = rig.processor.userLUTActive.load();
        rig.drag (a.toPixel (0.5f, 0.5f));

        EXPECT_EQ (a.dragIndex(), -1) << picked;
        EXPECT_EQ (xsOf (rig.processor), (std::vector<float> { -1.0f, 0.2f, 1.0f })) << picked;
        EXPECT_EQ (ysOf (rig.processor), (std::vector<float> { -1.0f, 0.4f, 1.0f })) << picked;
        EXPECT_EQ (curvaturesOf (rig.processor), (std::vector<float> { 0.3f, -0.3f })) << picked;
        EXPECT_EQ (rig.processor.userLUTActive.load(), active) << picked;
    }

    // A drag whose point still exists goes on, even once it has become the last point.
    Rig rig (11);
    rig.press (rig.pointPixel (2));
    rig.setCurve ({ -1.0f, 0.0f, 1.0f }, { -1.0f, 0.0f, 1.0f });
    rig.drag (rig.access().toPixel (0.3f, 0.2f));
    EXPECT_EQ (rig.access().dragIndex(), 2);
    EXPECT_FLOAT_EQ (rig.processor.userX[2], 1.0f);
    EXPECT_NEAR (rig.processor.userY[2], 0.2f, 1.0e-5f);
}

TEST (UserCurveEditing, ZoomedEditingUsesTheZoomedWindow)
{
    Rig rig (11);
    auto a = rig.access();
    rig.view->setZoomPercent (400);
    a.hBar().setCurrentRangeStart (1.5, juce::sendNotificationSync); // input 0.5...1
    a.vBar().setCurrentRangeStart (0.0, juce::sendNotificationSync); // output 0.5...1
    const auto p3 = rig.pointPixel (3);
    EXPECT_EQ (p3, P (34.0f, 220.0f)); // (0.5, 0.5) at the plot's bottom-left corner

    rig.press (p3 + P (11.0f, -3.0f)); // still 12 px, not 12 curve-scaled px
    EXPECT_EQ (a.dragIndex(), 3);
    rig.drag (a.toPixel (0.6f, 0.9f));
    EXPECT_NEAR (rig.processor.userX[3], 0.6f, 1.0e-5f);
    EXPECT_NEAR (rig.processor.userY[3], 0.9f, 1.0e-5f);
}
