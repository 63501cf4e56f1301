/*
 * Builds a transfer curve view on a prepared processor and lets tests drive it by calling its
 * handlers directly. Rig owns both objects and passes mouse and timer calls straight to the view,
 * while the access struct exposes the view's own members. setCurve replaces the processor's
 * points, and the pixel helpers turn those points into positions to press. These positions are
 * computed at the call, so fetch them again after the curve or the view's mapping changes.
 */
#pragma once

#include "support/TestUtils.h"
#include "tests/ui/controls/ControlTestUtils.h"
#include "ui/views/TransferCurveComponent.h"

#include <memory>
#include <vector>

// Reaches the view's private state, which its tests read back and occasionally set.
struct TransferCurveTestAccess
{
    // A plain reference, so an access object must not outlive the view. Rig::access() makes a new
    // one for each call.
    TransferCurveComponent& v;

    int& dragIndex() { return v.dragIndex; }
    bool& curvePathDirty() { return v.curvePathDirty; }
    float& smoothedLevel() { return v.smoothedLevel; }
    int cachedAlgorithm() const { return v.cachedAlgorithm; }
    float cachedThresholdDb() const { return v.cachedThresholdDb; }
    float cachedDriveDb() const { return v.cachedDriveDb; }
    float cachedEnvelope() const { return v.cachedEnvelope; }
    int cachedClipSource() const { return v.cachedClipSource; }
    const float* lfoTrail() const { return v.lfoTrail; }
    int lfoTrailPos() const { return v.lfoTrailPos; }
    bool lfoTrailValid() const { return v.lfoTrailValid; }
    bool fileDragOver() const { return v.fileDragOver; }
    int zoomPercent() const { return v.zoomPercent; }
    float viewCentreX() const { return v.viewCentreX; }
    float viewCentreY() const { return v.viewCentreY; }
    const juce::Path& curvePath() const { return v.curvePath; }
    juce::TextButton& zoomIn() { return v.zoomInButton; }
    juce::TextButton& zoomOut() { return v.zoomOutButton; }
    juce::ScrollBar& hBar() { return v.hScrollBar; }
    juce::ScrollBar& vBar() { return v.vScrollBar; }

    juce::Point<float> toPixel (float x, float y) const { return v.mapping().toPixel (x, y); }
    juce::Point<float> toCurve (juce::Point<float> p) const { return v.mapping().toCurve (p); }
    juce::Rectangle<int> plot() const { return v.mapping().plot(); }
};

namespace curvetest
{
constexpr int kWidth = 841, kHeight = 270;

// A processor prepared to play and the view built on it at the size the tests assume.
struct Rig
{
    // Declared before the view, so it is destroyed after it; the view is built on this processor.
    RURoruduzAudioProcessor processor;
    std::unique_ptr<TransferCurveComponent> view;

    explicit Rig (int algorithm = 0)
    {
        processor.prepareToPlay (48000.0, 512);
        processor.rebuildUserLUT();
        // Set before the view is constructed, so the view starts with the requested algorithm
        // already in place.
        testutils::setParam (processor, "algorithm", (float) algorithm);
        view = std::make_unique<TransferCurveComponent> (processor);
        view->clockMs = [] { return 0.0; }; // the wobble under signal holds still
        view->setSize (kWidth, kHeight);
    }

    TransferCurveTestAccess access() { return { *view }; }
    void tick() { view->timerCallback(); }

    void press (juce::Point<float> p, bool right = false)
    {
        const auto mods = juce::ModifierKeys (right ? juce::ModifierKeys::rightButtonModifier : juce::ModifierKeys::leftButtonModifier);
        view->mouseDown (controltest::mouseAt (*view, p, mods, p));
    }
    void drag (juce::Point<float> p)
    {
        view->mouseDrag (controltest::mouseAt (*view, p, juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier), p, 1, true));
    }
    void release (juce::Point<float> p) { view->mouseUp (controltest::mouseAt (*view, p, {}, p)); }

    // xs and ys must have the same length and fit the processor's arrays: the point count comes
    // from xs alone and nothing is checked here. The lock is held through the table rebuild, so no
    // other holder of it sees half a curve.
    void setCurve (std::vector<float> xs, std::vector<float> ys, std::vector<float> curvatures = {})
    {
        const juce::ScopedLock sl (processor.curveLock);
        processor.userNumPoints = (int) xs.size();
        std::copy (xs.begin(), xs.end(), processor.userX);
        std::copy (ys.begin(), ys.end(), processor.userY);
        // Clears the whole array first, so segments without a given curvature are straight instead
        // of keeping the bend of an earlier curve.
        std::fill (std::begin (processor.userCurvature), std::end (processor.userCurvature), 0.0f);
        std::copy (curvatures.begin(), curvatures.end(), processor.userCurvature);
        processor.rebuildUserLUT();
    }

    int count() const { return processor.userNumPoints; }
    juce::Point<float> pointPixel (int i) { return access().toPixel (processor.userX[i], processor.userY[i]); }
    // Handle of the segment from point s to s + 1, so s may be at most count() - 2. It sits at the
    // segment's midpoint, raised by 0.4 times curvature times width: from (0, 0) to (1, 1) with
    // curvature 0.5 it is at (0.5, 0.7).
    juce::Point<float> handlePixel (int s)
    {
        const auto* x = processor.userX;
        const auto* y = processor.userY;
        return access().toPixel ((x[s] + x[s + 1]) * 0.5f, (y[s] + y[s + 1]) * 0.5f + 0.4f * processor.userCurvature[s] * (x[s + 1] - x[s]));
    }

    juce::Image paint() { return controltest::paintToImage (*view); }
};
} // namespace curvetest
