/*
 * Checks the cached state, coordinate mapping and mouse handling of the transfer-curve view
 * through numbers rather than painted pixels. A test writes parameters or fields on the processor,
 * calls tick() so the view picks them up, and reads the result through the access object. The
 * path's dirty flag links the steps: a relevant change sets it on a tick and paint() clears it, so
 * a test must tick and paint its baseline before it can see what a later change does. The zoom
 * tests send requests, button clicks, scroll-bar moves and mouse events, then compare the window
 * of curve shown and the control bounds.
 */
#include "tests/ui/views/CurveViewTestUtils.h"

#include <gtest/gtest.h>

using curvetest::Rig;
using testutils::setParam;

TEST (TransferCurveView, ConstructionFillsCachesAndSetsUpControls)
{
    // Declared before the view so that it is destroyed after it; the view works on this processor
    // for its whole life.
    RURoruduzAudioProcessor processor;
    setParam (processor, "algorithm", 7.0f);
    setParam (processor, "threshold", -12.3f);
    setParam (processor, "drive", 4.5f);
    setParam (processor, "clipsource", 2.0f);
    // Everything is set before the view exists and no tick follows, so the values expected below
    // can only have been read during construction.
    processor.scEnvelope = 0.25f;

    TransferCurveComponent view (processor);
    TransferCurveTestAccess a { view };

    EXPECT_EQ (a.cachedAlgorithm(), 7);
    EXPECT_NEAR (a.cachedThresholdDb(), -12.3f, 1.0e-4f);
    EXPECT_NEAR (a.cachedDriveDb(), 4.5f, 1.0e-4f);
    EXPECT_EQ (a.cachedClipSource(), 2);
    EXPECT_FLOAT_EQ (a.cachedEnvelope(), 0.25f);
    // Dirty from the start, because nothing has been painted yet and the first paint has to build
    // the path.
    EXPECT_TRUE (a.curvePathDirty());
    EXPECT_TRUE (view.isTimerRunning());
    EXPECT_EQ (view.getTimerInterval(), 33);

    EXPECT_EQ (view.getTooltip(), "Normalized input / output. Diagonal = unity; moving marks = audio operating points. "
                                  "Custom-curve points can be dragged. Double-click zoom percentage to reset view.");

    EXPECT_EQ (a.zoomIn().getButtonText(), "+");
    EXPECT_EQ (a.zoomOut().getButtonText(), testutils::utf8 ("\xe2\x88\x92"));
    EXPECT_TRUE (a.zoomIn().isEnabled());
    EXPECT_FALSE (a.zoomOut().isEnabled());
    EXPECT_FALSE (a.hBar().isVisible());
    EXPECT_FALSE (a.vBar().isVisible());
    EXPECT_EQ (a.zoomPercent(), 100);
    // The two zoom buttons and the two scroll bars. The window test fetches the horizontal bar as
    // child 2, so the order in which they are added matters too.
    EXPECT_EQ (view.getNumChildComponents(), 4);

    view.setSize (curvetest::kWidth, curvetest::kHeight);
    EXPECT_EQ (a.zoomIn().getBounds(), juce::Rectangle<int> (811, 6, 24, 24));
    EXPECT_EQ (a.zoomOut().getBounds(), juce::Rectangle<int> (735, 6, 24, 24));
}

TEST (TransferCurveView, ChangeTestThresholds)
{
    struct Case
    {
        const char* what;
        std::function<void (RURoruduzAudioProcessor&)> change;
        bool dirties;
    };
    // Each change is measured from the baseline set in the loop: envelope 0.5, threshold -6 dB,
    // drive 3 dB. An envelope of 0.509 is within 0.01 of the baseline and is ignored, while 0.511
    // is beyond it. Input level and LFO phase do not alter the curve's shape, so they must not
    // cost a rebuild.
    const Case cases[] {
        { "envelope +0.009", [] (auto& p) { p.scEnvelope = 0.509f; }, false },
        { "envelope +0.011", [] (auto& p) { p.scEnvelope = 0.511f; }, true },
        { "threshold -0.1 dB", [] (auto& p) { setParam (p, "threshold", -6.1f); }, true },
        { "drive +0.1 dB", [] (auto& p) { setParam (p, "drive", 3.1f); }, true },
        { "algorithm", [] (auto& p) { setParam (p, "algorithm", 4.0f); }, true },
        { "clip source", [] (auto& p) { setParam (p, "clipsource", 1.0f); }, true },
        { "input level only", [] (auto& p) { p.inPeakL = 0.9f; }, false },
        { "LFO phase only", [] (auto& p) { p.lfoPhase = 0.7f; }, false },
    };

    for (const auto& c : cases)
    {
        // A new rig for each case, so that no change carries over into the next one.
        Rig rig;
        setParam (rig.processor, "threshold", -6.0f);
        setParam (rig.processor, "drive", 3.0f);
        rig.processor.scEnvelope = 0.5f;
        // The tick has to come before the paint: it moves the baseline into the caches. Otherwise
        // the baseline itself would count as a change on the tick under test.
        rig.tick();
        rig.paint(); // clears the dirty flag
        ASSERT_FALSE (rig.access().curvePathDirty());

        c.change (rig.processor);
        rig.tick();
        EXPECT_EQ (rig.access().curvePathDirty(), c.dirties) << c.what;
    }
}

// The envelope must be compared with the value stored at the last accepted change, not with the
// previous tick. Compared tick to tick, steps of 0.004 would never exceed 0.01 and a slow drift
// would leave a stale curve on screen.
TEST (TransferCurveView, SlowMovementComparesWithTheStoredValue)
{
    Rig rig;
    rig.processor.scEnvelope = 0.1f;
    rig.tick();
    rig.paint();

    // Steps of 0.004: the first two stay within 0.01 of the stored 0.1, the third does not.
    for (float e : { 0.104f, 0.108f })
    {
        rig.processor.scEnvelope = e;
        rig.tick();
        EXPECT_FALSE (rig.access().curvePathDirty()) << e;
    }
    rig.processor.scEnvelope = 0.112f;
    rig.tick();
    EXPECT_TRUE (rig.access().curvePathDirty());
    // The accepted value becomes the new reference for later ticks.
    EXPECT_FLOAT_EQ (rig.access().cachedEnvelope(), 0.112f);
}

TEST (TransferCurveView, LevelRisesAtOnceAndFallsByTwelvePercentPerTick)
{
    Rig rig;
    auto& p = rig.processor;
    p.inPeakL = 0.3f;
    // The louder channel counts, so the level becomes 0.8 and not 0.3 or an average.
    p.inPeakR = 0.8f;
    rig.tick();
    EXPECT_FLOAT_EQ (rig.access().smoothedLevel(), 0.8f);

    p.inPeakL = 0.0f;
    p.inPeakR = 0.0f;
    // With silent input each tick keeps 88 % of the level: 0.8 * 0.88 = 0.704, then 0.704 * 0.88 =
    // 0.61952.
    for (float expected : { 0.704f, 0.61952f })
    {
        rig.tick();
        EXPECT_NEAR (rig.access().smoothedLevel(), expected, 1.0e-6f);
    }

    p.inPeakL = 0.7f; // above the smoothed level: taken at once
    rig.tick();
    EXPECT_FLOAT_EQ (rig.access().smoothedLevel(), 0.7f);
}

TEST (TransferCurveView, LfoTrailFillsDuringPlaybackAndStopsWithIt)
{
    Rig rig;
    auto& p = rig.processor;
    auto a = rig.access();

    p.hostPlaying = true;
    p.lfoRateHz = 0.0f; // LFO off: no trail even while playing
    rig.tick();
    EXPECT_FALSE (a.lfoTrailValid());
    EXPECT_EQ (a.lfoTrailPos(), 0);

    p.lfoRateHz = 2.0f;
    // Each playing tick writes one phase and advances the position, so these land in slots 0, 1
    // and 2.
    for (float phase : { 0.1f, 0.2f, 1.5f })
    {
        p.lfoPhase = phase;
        rig.tick();
    }
    EXPECT_TRUE (a.lfoTrailValid());
    EXPECT_EQ (a.lfoTrailPos(), 3);
    EXPECT_FLOAT_EQ (a.lfoTrail()[0], 0.1f);
    EXPECT_FLOAT_EQ (a.lfoTrail()[1], 0.2f);
    EXPECT_FLOAT_EQ (a.lfoTrail()[2], 1.0f); // clamped

    p.hostPlaying = false;
    p.lfoPhase = 0.9f;
    rig.tick();
    // Stopping only marks the trail invalid; position and entries are left as they are.
    EXPECT_FALSE (a.lfoTrailValid());
    EXPECT_EQ (a.lfoTrailPos(), 3);
    EXPECT_FLOAT_EQ (a.lfoTrail()[2], 1.0f); // entries stay

    // Playback resumes where the ring stopped, and wraps after six entries.
    p.hostPlaying = true;
    // Starting at position 3, four ticks fill slots 3, 4, 5 and 0 with the phase 0.9, which leaves
    // the position at 1 and replaces the 0.1 in slot 0.
    for (int i = 0; i < 4; ++i)
        rig.tick();
    EXPECT_TRUE (a.lfoTrailValid());
    EXPECT_EQ (a.lfoTrailPos(), 1);
    EXPECT_FLOAT_EQ (a.lfoTrail()[3], 0.9f);
    EXPECT_FLOAT_EQ (a.lfoTrail()[0], 0.9f);
}

TEST (TransferCurveView, MappingAtOneHundredAndTwoHundredPercent)
{
    Rig rig;
    auto a = rig.access();

    EXPECT_EQ (a.plot(), juce::Rectangle<int> (34, 36, 795, 194));
    EXPECT_EQ (a.toPixel (-1.0f, -1.0f), juce::Point<float> (34.0f, 230.0f));
    EXPECT_EQ (a.toPixel (1.0f, 1.0f), juce::Point<float> (829.0f, 36.0f));
    // The middle of the plot: 34 + 795 / 2 = 431.5 and 36 + 194 / 2 = 133. Pixel y grows downwards
    // while output grows upwards, so -1 maps to the bottom edge at 230.
    EXPECT_EQ (a.toPixel (0.0f, 0.0f), juce::Point<float> (431.5f, 133.0f));

    // At 200 % the plot loses the scroll-bar strips and shows a window one unit wide: with the
    // centre at (0, 0) that is -0.5...+0.5; the stored centre is clamped when it is used.
    rig.view->setZoomPercent (200);
    EXPECT_EQ (a.plot(), juce::Rectangle<int> (34, 36, 785, 184));
    EXPECT_EQ (a.toPixel (-0.5f, -0.5f), juce::Point<float> (34.0f, 220.0f));
    EXPECT_EQ (a.toPixel (0.5f, 0.5f), juce::Point<float> (819.0f, 36.0f));

    // The bars count in curve units from the left and top ends. At 200 % the window is 1 long, so
    // a horizontal start of 1 gives the centre -1 + 1 + 0.5 = 0.5, and a vertical start of 0 gives
    // 1 - 0 - 0.5 = 0.5. The notification is synchronous so that the centres are updated before
    // the next line reads them.
    a.vBar().setCurrentRangeStart (0.0, juce::sendNotificationSync); // fully up: output 0...+1
    a.hBar().setCurrentRangeStart (1.0, juce::sendNotificationSync); // fully right: input 0...+1
    EXPECT_FLOAT_EQ (a.viewCentreX(), 0.5f);
    EXPECT_FLOAT_EQ (a.viewCentreY(), 0.5f);
    EXPECT_EQ (a.toPixel (0.0f, 0.0f), juce::Point<float> (34.0f, 220.0f));
    EXPECT_EQ (a.toPixel (1.0f, 1.0f), juce::Point<float> (819.0f, 36.0f));

    // Pixel -> curve -> pixel returns to the pixel anywhere inside the plot, at both zooms.
    for (int zoom : { 200, 100 })
    {
        rig.view->setZoomPercent (zoom);
        // All three points lie inside the smaller 200 % plot too, which ends at x 819 and y 220;
        // outside it toCurve would clamp and the round trip would fail.
        for (auto p : { juce::Point<float> (40.5f, 50.25f), { 431.5f, 133.0f }, { 700.0f, 200.0f } })
        {
            const auto c = a.toCurve (p);
            const auto back = a.toPixel (c.x, c.y);
            EXPECT_NEAR (back.x, p.x, 1.0e-3f) << zoom;
            EXPECT_NEAR (back.y, p.y, 1.0e-3f) << zoom;
        }
    }
    // Outside the plot the pointer clamps to the curve's range.
    EXPECT_EQ (a.toCurve ({ 0.0f, 0.0f }), juce::Point<float> (-1.0f, 1.0f));
    // The loop ended at 100 %, so the limits are the full -1 to +1. Unclamped, x 840 would give
    // about 1.03 and y 269 about -1.40.
    EXPECT_EQ (a.toCurve ({ 840.0f, 269.0f }), juce::Point<float> (1.0f, -1.0f));
}

TEST (TransferCurveView, TinyViewHasAnEmptyPlot)
{
    Rig rig;
    // The margins take 46 pixels of width and 76 of height, more than this view has, so the plot
    // must come out empty instead of negative.
    rig.view->setSize (40, 60);
    auto a = rig.access();
    EXPECT_TRUE (a.plot().isEmpty());
    // With no width or height to scale by, even a corner of the curve maps to the plot's origin.
    EXPECT_EQ (a.toPixel (1.0f, -1.0f), juce::Point<float> (34.0f, 36.0f));
    rig.paint(); // paints without touching anything outside the view
}

TEST (TransferCurveZoom, StepsSnapClampAndSwitchControls)
{
    struct Case
    {
        int request, expected;
    };
    // Requests round down to a multiple of 5, not to the nearest: 104 gives 100 and 123 gives 120.
    // The result is then held within 100 to 500, which covers 95, 507 and -40.
    for (const auto& c : { Case { 95, 100 }, { 104, 100 }, { 123, 120 }, { 507, 500 }, { 105, 105 }, { 500, 500 }, { -40, 100 } })
    {
        Rig rig;
        rig.view->setZoomPercent (c.request);
        auto a = rig.access();
        EXPECT_EQ (a.zoomPercent(), c.expected) << c.request;
        const bool zoomed = c.expected > 100;
        EXPECT_EQ (a.zoomOut().isEnabled(), zoomed) << c.request;
        EXPECT_EQ (a.zoomIn().isEnabled(), c.expected < 500) << c.request;
        EXPECT_EQ (a.hBar().isVisible(), zoomed) << c.request;
        EXPECT_EQ (a.vBar().isVisible(), zoomed) << c.request;
    }

    // A request that lands on the current zoom changes nothing, not even the path.
    Rig rig;
    auto a = rig.access();
    // Clears the flag left by construction; without this the check after the request could not
    // pass.
    rig.paint();
    rig.view->setZoomPercent (104);
    EXPECT_FALSE (a.curvePathDirty());

    a.zoomIn().onClick();
    EXPECT_EQ (a.zoomPercent(), 105);
    EXPECT_TRUE (a.curvePathDirty());
    // The vertical bar starts at y 30, where the zoom buttons end, and stops at 260, where the
    // horizontal bar begins, so the bars never overlap.
    EXPECT_EQ (a.vBar().getBounds(), juce::Rectangle<int> (831, 30, 10, 230));
    EXPECT_EQ (a.hBar().getBounds(), juce::Rectangle<int> (0, 260, 831, 10));
    // The thumb is as long as the visible window: the full range of 2 divided by the zoom factor
    // 1.05.
    EXPECT_NEAR (a.hBar().getCurrentRange().getLength(), 2.0 / 1.05, 1.0e-6);
    a.zoomOut().onClick();
    EXPECT_EQ (a.zoomPercent(), 100);
    EXPECT_FALSE (a.hBar().isVisible());
    EXPECT_FALSE (a.zoomOut().isEnabled());
}

TEST (TransferCurveZoom, ScrollingKeepsTheWindowAcrossZoomAndResize)
{
    Rig rig;
    auto a = rig.access();
    rig.view->setZoomPercent (200);
    a.hBar().setCurrentRangeStart (1.0, juce::sendNotificationSync);
    ASSERT_FLOAT_EQ (a.viewCentreX(), 0.5f);

    rig.view->setZoomPercent (100);
    EXPECT_EQ (a.toPixel (-1.0f, -1.0f), juce::Point<float> (34.0f, 230.0f)); // whole range
    EXPECT_FLOAT_EQ (a.viewCentreX(), 0.5f);                                   // stored centre kept

    rig.view->setZoomPercent (200);
    EXPECT_EQ (a.toPixel (0.0f, 0.0f).x, 34.0f); // the right half again
    EXPECT_DOUBLE_EQ (a.hBar().getCurrentRangeStart(), 1.0);

    // Thumb to the top: output +1 at the plot's top edge.
    a.vBar().setCurrentRangeStart (0.0, juce::sendNotificationSync);
    EXPECT_FLOAT_EQ (a.toPixel (0.0f, 1.0f).y, 36.0f);

    // A scroll position beyond the range is clamped when stored.
    rig.view->scrollBarMoved (&a.hBar(), 5.0);
    // A start of 5 would put the centre at -1 + 5 + 0.5 = 4.5; at 200 % it cannot pass 1 - 0.5 =
    // 0.5. The callback is called directly because the bar's own setter would already limit the
    // position.
    EXPECT_FLOAT_EQ (a.viewCentreX(), 0.5f);

    rig.view->setSize (1000, 400);
    EXPECT_EQ (a.vBar().getBounds(), juce::Rectangle<int> (990, 30, 10, 360));
    EXPECT_EQ (a.hBar().getBounds(), juce::Rectangle<int> (0, 390, 990, 10));
    // Scroll positions are in curve units, not pixels, so a resize moves the bars but keeps the
    // same window.
    EXPECT_DOUBLE_EQ (a.hBar().getCurrentRangeStart(), 1.0);
    EXPECT_DOUBLE_EQ (a.vBar().getCurrentRangeStart(), 0.0);
    EXPECT_FLOAT_EQ (a.toPixel (0.0f, 1.0f).x, 34.0f);
}

TEST (TransferCurveZoom, DoubleClickOnTheReadoutResets)
{
    // The read-out spans x 760...810 (strictly between the buttons' edges) and y up to 31.
    struct Case
    {
        juce::Point<float> at;
        bool resets;
    };
    // The cases sit on both sides of each limit: y 31 and 32, and x 759 and 811, which are the
    // edges of the two buttons.
    for (const auto& c : { Case { { 785.0f, 31.0f }, true }, { { 761.0f, 5.0f }, true }, { { 785.0f, 32.0f }, false },
                           { { 759.0f, 20.0f }, false }, { { 811.0f, 20.0f }, false }, { { 400.0f, 20.0f }, false } })
    {
        Rig rig;
        rig.view->setZoomPercent (150);
        rig.view->mouseDoubleClick (controltest::mouseAt (*rig.view, c.at, {}, c.at, 2));
        EXPECT_EQ (rig.access().zoomPercent(), c.resets ? 100 : 150) << c.at.toString();
    }
}

// Both presses of a double-click on the read-out reach mouseDown first; with the user curve
// selected they used to insert a point at the top of the curve.
TEST (TransferCurveZoom, ReadoutDoubleClickLeavesTheUserCurveAlone)
{
    Rig rig (11);
    rig.view->setZoomPercent (150);
    const juce::Point<float> at (785.0f, 20.0f);

    for (int clicks : { 1, 2 })
    {
        rig.view->mouseDown (controltest::mouseAt (*rig.view, at, juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier), at, clicks));
        EXPECT_EQ (rig.access().dragIndex(), -1);
        // Moves 50 pixels down into the plot, to show that a press begun on the read-out cannot
        // turn into a point drag later.
        rig.drag (at + juce::Point<float> (0.0f, 50.0f));
        rig.release (at);
    }
    rig.view->mouseDoubleClick (controltest::mouseAt (*rig.view, at, {}, at, 2));

    EXPECT_EQ (rig.count(), 5);
    EXPECT_EQ (rig.access().zoomPercent(), 100);

    // Just below the zone a press inserts as before.
    rig.press ({ 785.0f, 32.0f });
    // y 32 is still above the plot's top edge at 36, yet the press counts, since positions outside
    // the plot clamp to the curve's range.
    EXPECT_EQ (rig.count(), 6);
}
