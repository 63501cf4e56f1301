/*
 * Draws the plot of input against output for the current clip algorithm and lets the user zoom,
 * scroll, edit the custom curve and drop in an audio file. A timer copies processor state into
 * cached values and sets curvePathDirty; paint rebuilds the path from that cache through curveAt
 * and lays the moving marks over it. Mouse edits change the processor's points under curveLock,
 * rebuild its lookup table and ask for a repaint. Pixel and curve coordinates are converted
 * through mapping(), so a change of size, zoom or view centre must also mark the path dirty,
 * because the path is stored in pixels.
 */
#include "ui/views/TransferCurveComponent.h"

#include "ui/controls/ZRColors.h"
#include "ui/controls/ZRFonts.h"
#include "ui/views/WaveshapeFile.h"

#include <cmath>

namespace
{
constexpr int kUserCurveAlgorithm = 11;
// Compared with the algorithm parameter's value and also written to that parameter by
// filesDropped, so it must match the processor's numbering.
constexpr int kAudioSampleAlgorithm = 12;
// dragIndex holds a point index as it is and a curvature handle as this code plus its segment
// number, so 102 is the handle of segment 2. Point indexes must stay below this value for the two
// to be told apart.
constexpr int kHandleCode = 100;
// In pixels, and larger than the 7 and 5 pixel markers drawn, so a near miss still grabs the point
// or handle.
constexpr float kHitRadius = 12.0f;
constexpr int kScatterPoints = 38;

// A centre clamped so the window [c - half, c + half] stays inside -1...+1.
float clampCentre (float c, float half) noexcept
{
    // At 200% half is 0.5 and the centre may run from -0.5 to 0.5. At 100% half is 1 and both
    // limits meet at 0, so an unzoomed view is centred whatever centre is stored.
    return c < half - 1.0f ? half - 1.0f : std::min (c, 1.0f - half);
}

float clamp1 (float v) noexcept { return juce::jlimit (-1.0f, 1.0f, v); }

// Alpha as a fraction; the colour's own conversion asserts outside 0...1.
juce::Colour withAlpha (juce::Colour c, float a) { return c.withAlpha (juce::jlimit (0.0f, 1.0f, a)); }

float distance (juce::Point<float> a, juce::Point<float> b) noexcept { return a.getDistanceFrom (b); }

juce::String tickText (float v)
{
    // Zero is handled first so that it reads "0" rather than "0.0". Negative values get the
    // typographic minus sign in front of their magnitude.
    if (v == 0.0f)
        return "0";
    const juce::String magnitude (std::abs (v), 1);
    return v < 0.0f ? juce::String::charToString (0x2212) + magnitude : magnitude;
}
} // namespace

//==============================================================================
juce::Point<float> TransferCurveComponent::Mapping::toCurve (juce::Point<float> pointer) const noexcept
{
    // The share of the plot's width is scaled to the visible window: at 100% a pointer halfway
    // across gives -1 + 0.5 * 2 = 0. The divisor is at least 1, so a plot with no area does not
    // divide by zero, and pointers outside the plot are clamped to the curve's range.
    const float x = xmin + (pointer.x - left) / std::max (w, 1.0f) * 2.0f * half;
    // Pixels grow downwards while output grows upwards, so y is measured down from the top edge of
    // the window.
    const float y = ymax - (pointer.y - top) / std::max (h, 1.0f) * 2.0f * half;
    return { clamp1 (x), clamp1 (y) };
}

TransferCurveComponent::Mapping TransferCurveComponent::mapping() const noexcept
{
    Mapping m;
    // The fixed margins leave room for labels and buttons, and zooming takes up to 10 more pixels
    // each way for the scroll bars. A 400 x 300 component gives a 354 x 224 plot, or 344 x 214
    // when zoomed; the limits keep tiny components from going negative.
    int w = std::max (0, getWidth() - 46);
    int h = std::max (0, getHeight() - 76);
    if (isZoomed())
    {
        w -= std::min (10, w);
        h -= std::min (10, h);
    }
    m.w = (float) w;
    m.h = (float) h;

    // At 250% z is 2.5, half is 0.4 and the window spans 0.8 of the 2.0 wide range. The centre is
    // clamped here on each call, without changing the stored viewCentreX and viewCentreY.
    const float z = (float) zoomPercent / 100.0f;
    m.half = 1.0f / z;
    m.xmin = clampCentre (viewCentreX, m.half) - m.half;
    m.ymax = clampCentre (viewCentreY, m.half) + m.half;
    m.span = std::max (2.0f * m.half, 0.0001f);
    return m;
}

//==============================================================================
TransferCurveComponent::TransferCurveComponent (RURoruduzAudioProcessor& p) : processor (p)
{
    // One tick every 33 ms, about 30 a second; the LFO trail and the level release advance one
    // step per tick, so their speed depends on this interval.
    startTimer (33);

    zoomInButton.setLookAndFeel (&zoomLF);
    zoomOutButton.setLookAndFeel (&zoomLF);

    const auto styleZoomButton = [this] (juce::TextButton& button)
    {
        button.setColour (juce::TextButton::buttonColourId, juce::Colours::transparentBlack);
        button.setColour (juce::TextButton::buttonOnColourId, juce::Colours::transparentBlack);
        button.setColour (juce::TextButton::textColourOffId, ZRColors::ink);
        button.setColour (juce::TextButton::textColourOnId, ZRColors::ink);
        button.setMouseCursor (juce::MouseCursor::PointingHandCursor);
        addAndMakeVisible (button);
    };
    styleZoomButton (zoomInButton);
    styleZoomButton (zoomOutButton);

    zoomInButton.onClick = [this] { setZoomPercent (zoomPercent + 5); };
    zoomOutButton.onClick = [this] { setZoomPercent (zoomPercent - 5); };

    // Added hidden; layoutZoomControls shows both bars once the view is zoomed.
    addChildComponent (hScrollBar);
    addChildComponent (vScrollBar);
    const auto thumb = ZRColors::ink.withAlpha ((juce::uint8) 0x8C);
    hScrollBar.setColour (juce::ScrollBar::thumbColourId, thumb);
    vScrollBar.setColour (juce::ScrollBar::thumbColourId, thumb);
    hScrollBar.addListener (this);
    vScrollBar.addListener (this);

    layoutZoomControls();
    syncScrollBars();

    // Runs one tick by hand so the cached values hold the processor's state before the first
    // paint.
    timerCallback();
}

TransferCurveComponent::~TransferCurveComponent()
{
    // The buttons keep a plain pointer to zoomLF, so it is detached while both still exist; then
    // the order in which the members are destroyed does not matter.
    zoomInButton.setLookAndFeel (nullptr);
    zoomOutButton.setLookAndFeel (nullptr);
    hScrollBar.removeListener (this);
    vScrollBar.removeListener (this);
}

void TransferCurveComponent::resized()
{
    // The stored path is in pixels of the old size and has to be built again.
    curvePathDirty = true;
    layoutZoomControls();
    syncScrollBars();
}

// Writers never touch the active half, so it can be read here without the lock.
bool TransferCurveComponent::differs (const TableWatch& watch, const Table& halves, const std::atomic<int>& activeIndex) noexcept
{
    // A switch of the active half counts as a change by itself, which saves comparing entries.
    // Otherwise the entries are compared exactly and the first difference ends the search.
    const int active = lut::activeHalf (activeIndex);
    if (active != watch.active)
        return true;
    for (size_t j = 0; j < watch.entries.size(); ++j)
        if (halves[active][j].load (std::memory_order_relaxed) != watch.entries[j])
            return true;
    return false;
}

void TransferCurveComponent::store (TableWatch& watch, const Table& halves, const std::atomic<int>& activeIndex) noexcept
{
    // Records the half together with its entries, since differs compares both on the next tick.
    watch.active = lut::activeHalf (activeIndex);
    for (size_t j = 0; j < watch.entries.size(); ++j)
        watch.entries[j] = halves[watch.active][j].load (std::memory_order_relaxed);
}

void TransferCurveComponent::timerCallback()
{
    const int a = (int) processor.algorithmParam->load();
    const float t = processor.thresholdParam->load();
    const float d = processor.driveParam->load();
    const int c = (int) processor.clipSourceParam->load();
    const float e = processor.scEnvelope.load();
    const float r = processor.lfoRateHz.load();
    const bool playing = processor.hostPlaying.load();

    if (playing && r > 0.0001f)
    {
        // The trail is a ring of six phases, one added per tick. After the write lfoTrailPos names
        // the slot to be written next, which is also the oldest; paintLfoSweep relies on that.
        lfoTrail[lfoTrailPos] = juce::jlimit (0.0f, 1.0f, processor.lfoPhase.load());
        lfoTrailPos = (lfoTrailPos + 1) % 6;
        lfoTrailValid = true;
    }
    else
    {
        lfoTrailValid = false;
    }

    // The louder channel drives the display. A rise is taken over at once, while a fall closes 12%
    // of the gap per tick: after a peak of 1.0, silence gives 0.88 and then about 0.774.
    const float x = std::max (processor.inPeakL.load(), processor.inPeakR.load());
    if (x > smoothedLevel)
        smoothedLevel = x;
    else
        smoothedLevel += 0.12f * (x - smoothedLevel);

    // The tables are watched too: a restored state or a loaded preset changes them behind the view.
    const bool sampleLoaded = processor.sampleLoaded.load();
    // The tolerances are measured against the values stored at the last rebuild, not at the last
    // tick, so a slow drift still adds up until it triggers one. The table comparisons come last
    // because they are the costly ones and are skipped once a cheaper test has found a change.
    const bool changed = a != cachedAlgorithm || std::abs (t - cachedThresholdDb) > 0.05f
                         || std::abs (d - cachedDriveDb) > 0.05f || c != cachedClipSource
                         || std::abs (e - cachedEnvelope) > 0.01f || sampleLoaded != cachedSampleLoaded
                         || differs (cachedUserTable, processor.userLUT, processor.userLUTActive)
                         || differs (cachedSampleTable, processor.sampleLUT, processor.sampleLUTActive);

    if (changed)
    {
        // The values are stored together, so curveAt computes the whole curve from one set of
        // settings.
        cachedAlgorithm = a;
        cachedThresholdDb = t;
        cachedDriveDb = d;
        cachedClipSource = c;
        cachedEnvelope = e;
        store (cachedUserTable, processor.userLUT, processor.userLUTActive);
        store (cachedSampleTable, processor.sampleLUT, processor.sampleLUTActive);
        cachedSampleLoaded = sampleLoaded;
        curvePathDirty = true;
        repaint();
    }
    else if (playing)
    {
        // The path is still valid here; the repaint is for the moving marks, the wobble and the
        // LFO sweep.
        repaint();
    }
}

juce::String TransferCurveComponent::getTooltip()
{
    return "Normalized input / output. Diagonal = unity; moving marks = audio operating points. "
           "Custom-curve points can be dragged. Double-click zoom percentage to reset view.";
}

//==============================================================================
// Zoom and scrolling

void TransferCurveComponent::setZoomPercent (int percent)
{
    // Integer division rounds down to a multiple of 5 before the range is applied: 137 becomes
    // 135, and 520 becomes 500. An unchanged result returns early and causes no repaint.
    const int q = juce::jlimit (100, 500, (percent / 5) * 5);
    if (q == zoomPercent)
        return;

    zoomPercent = q;
    layoutZoomControls();
    syncScrollBars();
    curvePathDirty = true;
    repaint();
}

void TransferCurveComponent::layoutZoomControls()
{
    const int vw = getWidth();
    const int vh = getHeight();
    // The two buttons leave a 52 pixel gap between them, where paintZoomReadout writes the
    // percentage and a double-click is recognised.
    zoomInButton.setBounds (vw - 30, 6, 24, 24);
    zoomOutButton.setBounds (vw - 106, 6, 24, 24);
    zoomOutButton.setEnabled (zoomPercent > 100);
    zoomInButton.setEnabled (zoomPercent < 500);

    hScrollBar.setVisible (isZoomed());
    vScrollBar.setVisible (isZoomed());
    if (isZoomed())
    {
        // The vertical bar ends at vh - 10, where the horizontal one begins, and the horizontal
        // one stops 10 pixels short of the right edge, so the bars do not overlap.
        vScrollBar.setBounds (vw - 10, 30, 10, vh - 40);
        hScrollBar.setBounds (0, vh - 10, vw - 10, 10);
    }
}

void TransferCurveComponent::syncScrollBars()
{
    // Both bars run from 0 to 2, the curve's range of -1 to 1 shifted by one. Notifications are
    // off because these calls only show the current view; otherwise they would come back through
    // scrollBarMoved.
    hScrollBar.setRangeLimits (0.0, 2.0, juce::dontSendNotification);
    vScrollBar.setRangeLimits (0.0, 2.0, juce::dontSendNotification);

    const double span = 2.0 / (double) ((float) zoomPercent / 100.0f);
    // The start is the window's left edge plus 1. At 200% with the centre at 0.25 the window runs
    // from -0.25 to 0.75, so the bar starts at 0.75 with a span of 1.
    hScrollBar.setCurrentRange ((double) viewCentreX + 1.0 - span / 2.0, span, juce::dontSendNotification);
    // Reversed, because a bar at its top must show the highest outputs: at 200% with the centre at
    // 0.25 the top edge is 0.75 and the bar starts at 0.25.
    vScrollBar.setCurrentRange (1.0 - (double) viewCentreY - span / 2.0, span, juce::dontSendNotification);
}

void TransferCurveComponent::scrollBarMoved (juce::ScrollBar* bar, double newRangeStart)
{
    // Undoes the arithmetic of syncScrollBars: at 200% a horizontal start of 0.75 gives 0.75 - 1 +
    // 0.5 = 0.25 as the centre. Changing the formula in one place requires the same change in the
    // other.
    const double half = (2.0 / (double) ((float) zoomPercent / 100.0f)) * 0.5;
    const float halfF = (float) half;

    if (bar == &hScrollBar)
        viewCentreX = clampCentre ((float) (newRangeStart - 1.0 + half), halfF);
    else if (bar == &vScrollBar)
        viewCentreY = clampCentre ((float) (1.0 - newRangeStart - half), halfF);

    curvePathDirty = true;
    repaint();
}

bool TransferCurveComponent::isInZoomReadout (juce::Point<int> pos) const noexcept
{
    return pos.y <= 31 && pos.x > zoomOutButton.getRight() && pos.x < zoomInButton.getX();
}

void TransferCurveComponent::mouseDoubleClick (const juce::MouseEvent& e)
{
    // The stored view centre is left alone; at 100% mapping() clamps it to 0, so the whole curve
    // is shown.
    if (isInZoomReadout (e.getPosition()))
        setZoomPercent (100);
}

void TransferCurveComponent::ZoomLF::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&,
                                                           bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown)
{
    // The colour passed in is ignored, as the buttons' own background colours are transparent.
    // Pressed takes precedence over hovered.
    const auto fill = shouldDrawButtonAsDown ? ZRColors::border
                                             : (shouldDrawButtonAsHighlighted ? ZRColors::deadTrack : ZRColors::screenBg);
    const auto bounds = button.getLocalBounds();
    g.setColour (fill);
    g.fillRect (bounds);
    g.setColour (ZRColors::border);
    g.drawRect (bounds, 1);
}

//==============================================================================
// User-curve editing

void TransferCurveComponent::mouseDown (const juce::MouseEvent& e)
{
    // Held for the whole press so that the points cannot change between the hit test and the edit
    // by another holder of this lock. juce::CriticalSection can be entered again by the same
    // thread, which the nested locks here and in insertUserPointAt depend on.
    const juce::ScopedLock sl (processor.curveLock);

    if ((int) processor.algorithmParam->load() != kUserCurveAlgorithm)
    {
        dragIndex = -1;
        return;
    }

    const int count = processor.userNumPoints;
    // The loops use this limited count so that an odd stored count cannot index past the arrays,
    // while the decisions to add or remove use the stored count itself.
    const int n = juce::jlimit (2, RURoruduzAudioProcessor::kMaxUserPoints, count);
    const auto m = mapping();
    const auto pointer = e.position;
    const auto pointPixel = [&] (int i) { return m.toPixel (processor.userX[i], processor.userY[i]); };

    if (e.mods.isRightButtonDown())
    {
        if (count < 3)
            return;

        // The first and last points are left out, so a removal keeps the ends of the curve. At
        // least two points therefore remain.
        for (int i = 1; i <= n - 2; ++i)
        {
            if (distance (pointPixel (i), pointer) >= kHitRadius)
                continue;

            const juce::ScopedLock inner (processor.curveLock);
            const int now = processor.userNumPoints;
            const int nowN = juce::jlimit (2, RURoruduzAudioProcessor::kMaxUserPoints, now);
            if (now >= 3 && i <= nowN - 2)
            {
                // Closes the gap in the point arrays. There is one curvature fewer than there are
                // points, hence the shorter second loop. Removing point 2 of five moves points 3
                // and 4 down and drops the curvature of the segment after it; the merged segment
                // keeps that of the segment before it.
                for (int k = i; k < nowN - 1; ++k)
                {
                    processor.userX[k] = processor.userX[k + 1];
                    processor.userY[k] = processor.userY[k + 1];
                }
                for (int k = i; k < nowN - 2; ++k)
                    processor.userCurvature[k] = processor.userCurvature[k + 1];

                processor.userNumPoints = now - 1;
                processor.rebuildUserLUT();
                curvePathDirty = true;
                repaint();
            }
            return;
        }
        return;
    }

    // Both presses of a double-click on the zoom read-out land here first; they must not edit.
    if (isInZoomReadout (e.getPosition()))
    {
        dragIndex = -1;
        return;
    }

    // Points are tested before handles, so a point wins where the two overlap.
    for (int i = 0; i < n; ++i)
        if (distance (pointPixel (i), pointer) < kHitRadius)
        {
            dragIndex = i;
            return;
        }

    for (int s = 0; s < n - 1; ++s)
    {
        // The handle sits at the segment's midpoint, raised by its curvature. Between (-1, -1) and
        // (1, 1) a curvature of 0.5 puts it at (0, 0.4). paintUserCurve draws it with the same
        // formula and mouseDrag inverts it, so the three must change together.
        const float hx = (processor.userX[s] + processor.userX[s + 1]) * 0.5f;
        const float hy = (processor.userY[s] + processor.userY[s + 1]) * 0.5f
                         + 0.4f * processor.userCurvature[s] * (processor.userX[s + 1] - processor.userX[s]);
        if (distance (m.toPixel (hx, hy), pointer) < kHitRadius)
        {
            dragIndex = kHandleCode + s;
            return;
        }
    }

    if (count >= RURoruduzAudioProcessor::kMaxUserPoints)
    {
        dragIndex = -1;
        return;
    }

    const auto pos = m.toCurve (pointer);
    for (int i = 0; i < n; ++i)
        if (std::abs (pos.x - processor.userX[i]) < 0.05f)
        {
            dragIndex = -1;
            return;
        }

    // The points are in ascending x, so the new one goes in front of the first that lies to its
    // right. With points at -1, 0 and 1, a click at 0.3 gives index 2.
    int index = n;
    for (int i = 1; i < n; ++i)
        if (processor.userX[i] > pos.x)
        {
            index = i;
            break;
        }

    insertUserPointAt (index, pos.x, pos.y);
    // The new point is already grabbed, so the same press can go on as a drag.
    dragIndex = index;
}

void TransferCurveComponent::insertUserPointAt (int index, float x, float y)
{
    const juce::ScopedLock sl (processor.curveLock);

    const int count = processor.userNumPoints;
    const int n = juce::jlimit (2, RURoruduzAudioProcessor::kMaxUserPoints, count);
    // An index of 0 or n would put the point outside the two ends, so it is refused, as is a full
    // array.
    if (count > RURoruduzAudioProcessor::kMaxUserPoints - 1 || index < 1 || index >= n)
        return;

    // Copies from the top down so that no entry is overwritten before it has moved.
    for (int k = n; k > index; --k)
    {
        processor.userX[k] = processor.userX[k - 1];
        processor.userY[k] = processor.userY[k - 1];
    }
    // The split segment's curvature ends up in both of its halves: inserting at index 1 copies
    // curvature 0 into slot 1 and leaves slot 0 as it was.
    for (int k = n - 1; k >= index; --k)
        processor.userCurvature[k] = processor.userCurvature[k - 1];

    processor.userX[index] = x;
    processor.userY[index] = y;
    // The arrays and the count are complete before the table is rebuilt, so the rebuild starts
    // from the finished set of points.
    processor.userNumPoints = count + 1;
    processor.rebuildUserLUT();
    curvePathDirty = true;
    repaint();
}

void TransferCurveComponent::mouseDrag (const juce::MouseEvent& e)
{
    const juce::ScopedLock sl (processor.curveLock);

    if (dragIndex < 0)
        return;

    const int n = juce::jlimit (2, RURoruduzAudioProcessor::kMaxUserPoints, processor.userNumPoints);

    // The curve may have lost points since the press (a restore or a preset load mid-drag).
    const bool isHandle = dragIndex >= kHandleCode;
    if ((isHandle && dragIndex - kHandleCode > n - 2) || (! isHandle && dragIndex > n - 1))
    {
        dragIndex = -1;
        return;
    }

    const auto pos = mapping().toCurve (e.position);
    auto* xs = processor.userX;
    auto* ys = processor.userY;

    if (isHandle)
    {
        const int s = dragIndex - kHandleCode;
        // The floor keeps the division below defined when two points share nearly the same x.
        const float dx = std::max (xs[s + 1] - xs[s], 0.0001f);
        // Solves the handle formula of mouseDown for the curvature; just the pointer's height
        // matters. Between (-1, -1) and (1, 1) dragging to y = 0.4 gives 0.4 / (0.4 * 2) = 0.5.
        // The clamp limits the handle's travel to 0.4 times the segment's width on either side of
        // the midpoint.
        processor.userCurvature[s] = clamp1 ((pos.y - (ys[s] + ys[s + 1]) * 0.5f) / (0.4f * dx));
    }
    else
    {
        const int i = dragIndex;
        float x = pos.x;
        // The end points move only vertically, so the curve still covers the full input range.
        if (i == 0)
            x = -1.0f;
        else if (i == n - 1)
            x = 1.0f;
        else
        {
            // An inner point stays 0.04 away from its neighbours, which preserves the ascending
            // order the insertion search needs. Between 0 and 0.5 it can move from 0.04 to 0.46.
            // If the neighbours are less than 0.08 apart no such range exists, and it goes midway
            // between them.
            const float lo = xs[i - 1] + 0.04f;
            const float hi = xs[i + 1] - 0.04f;
            if (hi >= lo)
                x = x < lo ? lo : (x > hi ? hi : x);
            else
                x = (lo + hi) * 0.5f;
        }
        xs[i] = x;
        ys[i] = pos.y;
    }

    processor.rebuildUserLUT();
    curvePathDirty = true;
    repaint();
}

void TransferCurveComponent::mouseUp (const juce::MouseEvent&)
{
    dragIndex = -1;
}

//==============================================================================
// Audio-file drop

bool TransferCurveComponent::isInterestedInFileDrag (const juce::StringArray&)
{
    // Accepts any drag; whether the file can be used is decided by loadTable after the drop.
    return true;
}

void TransferCurveComponent::fileDragEnter (const juce::StringArray&, int, int)
{
    fileDragOver = true;
    repaint();
}

void TransferCurveComponent::fileDragExit (const juce::StringArray&)
{
    fileDragOver = false;
    repaint();
}

void TransferCurveComponent::filesDropped (const juce::StringArray& files, int, int)
{
    fileDragOver = false;
    if (files.isEmpty())
    {
        repaint();
        return;
    }

    // Further files in the same drop are ignored.
    const juce::File file (files[0]);
    bool published = false;
    {
        const juce::ScopedLock sl (processor.curveLock);
        float table[waveshape::kTableSize];
        // If loading fails nothing is written: the previous table, its name and the selected
        // algorithm stay as they were.
        if (waveshape::loadTable (file, table))
        {
            processor.writeSampleLUT (table, file.getFileNameWithoutExtension());
            published = true;
        }
    }

    if (published)
    {
        // Done after curveLock is released, because notifying the host can run listeners. The
        // parameter takes a normalised value, hence the conversion; the timer picks up the new
        // algorithm on its next tick.
        if (auto* algorithm = processor.apvts.getParameter ("algorithm"))
            algorithm->setValueNotifyingHost (algorithm->convertTo0to1 ((float) kAudioSampleAlgorithm));
        curvePathDirty = true;
    }
    repaint();
}

//==============================================================================
// Drawing

float TransferCurveComponent::curveAt (float x) const noexcept
{
    if (cachedAlgorithm == kUserCurveAlgorithm)
        return lut::lookupActive (processor.userLUT, processor.userLUTActive, x);

    // Without a loaded sample the curve is the identity, drawn as the diagonal.
    if (cachedAlgorithm == kAudioSampleAlgorithm)
        return processor.sampleLoaded.load() ? lut::lookupActive (processor.sampleLUT, processor.sampleLUTActive, x) : x;

    // Decibels to linear gain, with -100 dB and below treated as silence: -6 dB gives about 0.501
    // and 0 dB gives 1.
    const auto gainOf = [] (float db) { return db > -100.0f ? std::pow (10.0f, db / 20.0f) : 0.0f; };
    const float drive = gainOf (cachedDriveDb);
    const float threshold = gainOf (cachedThresholdDb);
    const float envelope = juce::jlimit (0.0f, 1.0f, cachedEnvelope);

    float displayThreshold;
    switch (std::max (cachedClipSource, 0))
    {
        // The envelope lowers the threshold: 0.5 with an envelope of 0.2 gives 0.3. The
        // subtraction stops at the threshold itself, and the floor keeps the result above zero.
        case 1: displayThreshold = std::max (threshold - std::min (envelope, threshold), 0.0001f); break;
        // The envelope lifts the threshold towards 1: 0.5 with an envelope of 0.2 gives 0.5 + 0.2
        // * 0.5 = 0.6.
        case 2: displayThreshold = threshold + envelope * (1.0f - threshold); break;
        default: displayThreshold = std::max (threshold, 0.0001f); break;
    }

    const auto algorithm = static_cast<RURoruduzAudioProcessor::ClipAlgorithm> (std::max (cachedAlgorithm, 0));
    return processor.applyClippingInst (drive * x, displayThreshold, algorithm);
}

void TransferCurveComponent::paint (juce::Graphics& g)
{
    // Covers the helpers called from here as well; they read the points, the curvatures and the
    // sample name without locking for themselves.
    const juce::ScopedLock sl (processor.curveLock);

    const int vw = getWidth();
    const int vh = getHeight();
    const juce::Rectangle<int> frame (2, 2, std::max (vw - 4, 0), std::max (vh - 4, 0));
    const auto m = mapping();
    const auto plot = m.plot();
    const float level = juce::jlimit (0.0f, 1.0f, smoothedLevel);
    // Reaches full strength at an envelope of 0.625.
    const float glow = juce::jlimit (0.0f, 1.0f, 1.6f * cachedEnvelope);

    g.setColour (ZRColors::screenBg);
    g.fillRect (frame);

    g.setColour (ZRColors::ink.withAlpha ((juce::uint8) 0x1F));
    for (float v : { -0.5f, 0.0f, 0.5f })
    {
        g.drawLine (m.px (v), m.py (1.0f), m.px (v), m.py (-1.0f), 1.0f);
        g.drawLine (m.px (-1.0f), m.py (v), m.px (1.0f), m.py (v), 1.0f);
    }
    g.drawLine (m.px (-1.0f), m.py (-1.0f), m.px (1.0f), m.py (1.0f), 1.0f);

    // 141 samples cover the whole input range even when zoomed, and the clip below cuts away what
    // falls outside the plot. The result is kept until something marks it dirty, so ordinary
    // repaints skip curveAt for the path.
    if (curvePathDirty || curvePath.isEmpty())
    {
        curvePath.clear();
        for (int i = 0; i <= 140; ++i)
        {
            const float x = 2.0f * (float) i / 140.0f - 1.0f;
            const auto p = m.toPixel (x, clamp1 (curveAt (x)));
            if (i == 0)
                curvePath.startNewSubPath (p);
            else
                curvePath.lineTo (p);
        }
        curvePathDirty = false;
    }

    {
        juce::Graphics::ScopedSaveState plotClip (g);
        g.reduceClipRegion (plot);

        juce::Path drawn (curvePath);
        if (level > 0.005f)
        {
            // The clock is in milliseconds, so the phase advances 6 radians a second and the
            // slower wave repeats about once a second. Amplitudes are in pixels: full level and
            // glow give 6 plus 2.4.
            const double t = clockMs() * 0.006;
            const double amp = 4.0 * level + 2.0 * glow;
            const double amp2 = 0.4 * amp;
            juce::Path wobbled;
            // Displaces a copy, because curvePath has to stay undisturbed for the following
            // repaints. It is built from starts and lines alone, so skipping other elements loses
            // nothing.
            for (juce::Path::Iterator it (curvePath); it.next();)
            {
                const bool starts = it.elementType == juce::Path::Iterator::startNewSubPath;
                if (! starts && it.elementType != juce::Path::Iterator::lineTo)
                    continue;
                const double vx = it.x1;
                const float vy = (float) (it.y1 + amp * std::sin (0.05 * vx + t) + amp2 * std::sin (0.13 * vx + 1.7 * t));
                if (starts)
                    wobbled.startNewSubPath ((float) vx, vy);
                else
                    wobbled.lineTo ((float) vx, vy);
            }
            if (! wobbled.isEmpty())
                drawn = wobbled;
        }
        g.setColour (ZRColors::ink);
        g.strokePath (drawn, juce::PathStrokeType (0.9f + 1.1f * level + 0.7f * glow, juce::PathStrokeType::curved,
                                                   juce::PathStrokeType::rounded));

        if (level > 0.005f)
        {
            // opIndex is one past the newest entry. The mask wraps the index and requires
            // kOpRingSize to be a power of two; an index of 0 gives -1, which wraps to the last
            // slot.
            const int slot = (processor.opIndex.load() - 1) & (RURoruduzAudioProcessor::kOpRingSize - 1);
            const float x = clamp1 (processor.opIn[slot].load());
            // The height comes from curveAt, not from the recorded output, so the dot sits on the
            // undisturbed curve.
            const auto centre = m.toPixel (x, clamp1 (curveAt (x)));
            const float r = 4.0f + 8.0f * level;
            const auto circle = juce::Rectangle<float> (2.0f * r, 2.0f * r).withCentre (centre);
            g.setColour (ZRColors::accent);
            g.fillEllipse (circle);
            g.setColour (ZRColors::ink);
            g.drawEllipse (circle, 1.2f);
        }

        if (cachedAlgorithm == kUserCurveAlgorithm)
            paintUserCurve (g, m);

        if (cachedAlgorithm == kAudioSampleAlgorithm || fileDragOver)
            paintDropHints (g, frame);

        {
            juce::Graphics::ScopedSaveState overlays (g);
            paintScatter (g, m);
            paintLfoSweep (g, frame);
            paintCaptions (g, m);
        }
    }

    const int pr = plot.getRight();
    const int pb = plot.getBottom();
    const int fw = frame.getWidth();
    const int fh = frame.getHeight();
    // The grid and the diagonal are drawn before the clip is set and can run past the plot when
    // zoomed. These four fills cover the margins again, so the border, labels and read-out must be
    // drawn after them.
    g.setColour (ZRColors::screenBg);
    g.fillRect (2, 2, fw, 34);
    g.fillRect (2, pb, fw, std::max (0, fh + 2 - pb));
    g.fillRect (2, 2, 32, fh);
    g.fillRect (pr, 2, std::max (0, fw + 2 - pr), fh);

    g.setColour (ZRColors::ink);
    g.drawRect (frame, 1);

    paintLabels (g, m);
    paintZoomReadout (g);
}

void TransferCurveComponent::paintUserCurve (juce::Graphics& g, const Mapping& m) const
{
    const auto marker = [&g] (juce::Point<float> centre, float radius)
    {
        const auto outer = juce::Rectangle<float> (2.0f * radius, 2.0f * radius).withCentre (centre);
        g.setColour (ZRColors::screenBg);
        g.fillEllipse (outer);
        g.setColour (ZRColors::ink);
        g.drawEllipse (outer, 1.6f);
        g.fillEllipse (juce::Rectangle<float> (3.2f, 3.2f).withCentre (centre));
    };

    const int n = juce::jlimit (2, RURoruduzAudioProcessor::kMaxUserPoints, processor.userNumPoints);
    const auto* xs = processor.userX;
    const auto* ys = processor.userY;
    for (int s = 0; s < n - 1; ++s)
        marker (m.toPixel ((xs[s] + xs[s + 1]) * 0.5f,
                           (ys[s] + ys[s + 1]) * 0.5f + 0.4f * processor.userCurvature[s] * (xs[s + 1] - xs[s])),
                5.0f);
    // Points are painted over the handles, matching mouseDown, where a point is also found first.
    for (int i = 0; i < n; ++i)
        marker (m.toPixel (xs[i], ys[i]), 7.0f);
}

void TransferCurveComponent::paintDropHints (juce::Graphics& g, juce::Rectangle<int> frame) const
{
    const auto colour = fileDragOver ? ZRColors::p1Green : ZRColors::p22Cyan;

    juce::String hint;
    if (fileDragOver)
    {
        g.setColour (colour.withAlpha ((juce::uint8) 0x1F));
        g.fillRect (frame);
        hint = "DROP TO LOAD WAVESHAPE";
    }
    else if (! processor.sampleLoaded.load())
    {
        hint = "DRAG AUDIO FILE HERE";
    }

    if (hint.isEmpty())
        return;

    g.setFont (ZRFonts::mono (11.0f, true));
    // A faint copy one pixel lower goes down first, so the solid text lies on top of it.
    g.setColour (colour.withAlpha ((juce::uint8) 0x59));
    g.drawText (hint, frame.translated (0, 1), juce::Justification::centred, false);
    g.setColour (colour);
    g.drawText (hint, frame, juce::Justification::centred, false);
}

void TransferCurveComponent::paintScatter (juce::Graphics& g, const Mapping& m) const
{
    const int newest = processor.opIndex.load();
    if (newest <= 0)
        return; // nothing written yet

    struct Mark
    {
        juce::Point<float> pos;
        float j, fade, size;
    };
    Mark marks[kScatterPoints];

    // For the table curves the marks' heights are computed afresh, so they follow an edit at once;
    // other algorithms show the outputs that were recorded.
    const bool onCurve = cachedAlgorithm == kUserCurveAlgorithm
                         || (cachedAlgorithm == kAudioSampleAlgorithm && processor.sampleLoaded.load());

    // Once the ring has been written the walk wraps through it, so the trail keeps its length.
    for (int i = 0; i < kScatterPoints; ++i)
    {
        const int slot = (newest - 1 - i) & (RURoruduzAudioProcessor::kOpRingSize - 1);
        const float x = clamp1 (processor.opIn[slot].load());
        const float y = onCurve ? clamp1 (curveAt (x)) : clamp1 (processor.opOut[slot].load());

        const float age = (float) i / (float) kScatterPoints;
        // The hash depends on the slot alone, so a mark keeps its look from one repaint to the
        // next instead of flickering. Its low 16 bits give j from 0 to 1 and its high bits make
        // roughly 35% of the marks big.
        const std::uint32_t hash = (std::uint32_t) slot * 2654435761u;
        const float j = (float) (hash % 65536u) / 65535.0f;
        const bool big = ((hash / 65536u) % 100u) < 35u;
        const float base = big ? std::abs (y) * 28.0f + 12.0f : std::abs (y) * 10.0f + 4.0f;

        // Marks fade and shrink with age. A new big mark at y = 0.5 with j = 0.5 has a base of 26
        // and a factor of 1, so it is 26 pixels wide.
        marks[i] = { m.toPixel (x, y), j, std::pow (1.0f - age, 1.6f), base * (1.0f - 0.35f * age) * (0.7f + 0.6f * j) };
    }

    for (int i = 0; i + 1 < kScatterPoints; ++i)
    {
        const auto& a = marks[i];
        const auto& b = marks[i + 1];
        // A link takes the fade of its older, fainter end.
        g.setColour (withAlpha (ZRColors::ink, (0.1f + 0.18f * (a.j + b.j) * 0.5f) * std::min (a.fade, b.fade)));
        g.drawLine ({ a.pos, b.pos }, 0.5f);
    }

    for (int i = 0; i < kScatterPoints; ++i)
    {
        const auto& mark = marks[i];
        const auto square = juce::Rectangle<float> (mark.size, mark.size).withCentre (mark.pos);
        if (mark.j < 0.5f)
        {
            g.setColour (withAlpha (ZRColors::ink, (0.3f + 0.45f * mark.j) * mark.fade));
            g.drawRect (square, 1.2f);
        }
        else
        {
            const float b = (0.55f + 0.4f * mark.j) * mark.fade;
            g.setColour (withAlpha (ZRColors::ink, b));
            g.fillRect (square);
            g.setColour (withAlpha (ZRColors::ink, std::min (b + 0.15f, 1.0f)));
            g.drawRect (square, 1.0f);
        }

        // Just the three newest marks can carry the accent, and 0.55 lies above the outline limit,
        // so it falls on filled squares.
        if (i <= 2 && mark.j > 0.55f)
        {
            const float side = std::max (0.22f * mark.size, 1.2f);
            g.setColour (withAlpha (ZRColors::accent, 0.95f * mark.fade));
            g.fillRect (juce::Rectangle<float> (side, side).withCentre (mark.pos));
        }
    }
}

void TransferCurveComponent::paintLfoSweep (juce::Graphics& g, juce::Rectangle<int> frame) const
{
    const float rate = processor.lfoRateHz.load();
    const float depth = juce::jlimit (0.0f, 1.0f, processor.lfoDepth.load());
    if (! (rate > 0.0001f && depth > 0.001f))
        return;

    // Opacity grows with depth and drops to 35% while the host is stopped: a depth of 0.5 gives
    // 0.625 when playing and about 0.22 when stopped. paintCaptions uses the same formula and the
    // same limits for showing the LFO.
    const float q = (processor.hostPlaying.load() ? 1.0f : 0.35f) * (0.25f + 0.75f * depth);
    const float fw = (float) frame.getWidth();
    const float bottom = (float) frame.getHeight() - 8.0f;
    const auto sweep = [&] (float phase, juce::Colour colour, float alpha, float width)
    {
        const float x = 12.0f + phase * (fw - 20.0f);
        g.setColour (withAlpha (colour, alpha));
        g.drawLine (x, 12.0f, x, bottom, width);
    };

    if (lfoTrailValid)
        for (int n = 0; n < 6; ++n)
        {
            // n = 0 is the newest phase, in the slot before lfoTrailPos; adding 11 keeps the index
            // positive up to n = 5, the oldest. With lfoTrailPos at 0 the walk visits slots 5 down
            // to 0.
            const float phase = lfoTrail[(lfoTrailPos + 11 - n) % 6];
            const float t = (float) (5 - n) / 6.0f;
            sweep (phase, ZRColors::p1Green, 0.12f * t * q, 2.0f + 3.0f * t);
            sweep (phase, ZRColors::p1Green, 0.35f * t * q, 1.0f + 1.5f * t);
        }

    const float phase = juce::jlimit (0.0f, 1.0f, processor.lfoPhase.load());
    // Lines at the same place, from wide and faint to thin and bright, build up a glow, so their
    // order matters.
    sweep (phase, ZRColors::p1Green, 0.10f * q, 8.0f);
    sweep (phase, ZRColors::p1Green, 0.22f * q, 5.0f);
    sweep (phase, ZRColors::p1Green, 0.55f * q, 2.5f);
    sweep (phase, ZRColors::p1Green, 0.95f * q, 1.2f);
    sweep (phase, juce::Colours::white, 0.9f * q, 0.6f);
}

void TransferCurveComponent::paintCaptions (juce::Graphics& g, const Mapping& m) const
{
    // Inside the plot, in the corners a rising curve leaves free: the editing hint top left, the
    // sample name and the LFO rate stacked bottom right, clear of the axes and the read-out.
    const auto plot = m.plot().toFloat();
    g.setFont (ZRFonts::mono (7.0f, true));
    const auto caption = [&g] (const juce::String& text, juce::Rectangle<float> area)
    { g.drawText (text, area, juce::Justification::centredLeft, false); };

    if (cachedAlgorithm == kUserCurveAlgorithm)
    {
        const int n = juce::jlimit (2, RURoruduzAudioProcessor::kMaxUserPoints, processor.userNumPoints);
        g.setColour (withAlpha (ZRColors::textDim, 0.7f));
        // The 50 is literal text and does not follow kMaxUserPoints.
        caption ("DRAG | CLICK GAP TO ADD | RIGHT-CLICK TO REMOVE | " + juce::String (n) + "/50 POINTS",
                 { plot.getX() + 6.0f, plot.getY() + 4.0f, std::max (plot.getWidth() - 12.0f, 0.0f), 10.0f });
    }

    const juce::Rectangle<float> lowRow (plot.getCentreX() + 6.0f, plot.getBottom() - 14.0f,
                                         std::max (plot.getWidth() * 0.5f - 12.0f, 0.0f), 10.0f);
    float rowY = lowRow.getY();

    const float rate = processor.lfoRateHz.load();
    const float depth = juce::jlimit (0.0f, 1.0f, processor.lfoDepth.load());
    if (rate > 0.0001f && depth > 0.001f)
    {
        const float q = (processor.hostPlaying.load() ? 1.0f : 0.35f) * (0.25f + 0.75f * depth);
        g.setColour (withAlpha (ZRColors::p1Green, 0.85f * q));
        caption ("LFO " + juce::String (rate, 2) + " Hz", lowRow.withY (rowY));
        // The next caption moves up a row only if the LFO line was written; otherwise the sample
        // name takes the bottom row.
        rowY -= 12.0f;
    }

    if (cachedAlgorithm == kAudioSampleAlgorithm && ! fileDragOver && processor.sampleLoaded.load())
    {
        g.setColour (ZRColors::p22Cyan.withAlpha ((juce::uint8) 0xD9));
        caption ("SMP: " + processor.loadedSampleName.toUpperCase(), lowRow.withY (rowY));
    }
}

void TransferCurveComponent::paintLabels (juce::Graphics& g, const Mapping& m) const
{
    const auto plot = m.plot();
    const float pr = (float) plot.getRight();
    const float pb = (float) plot.getBottom();

    g.setColour (ZRColors::ink);
    g.setFont (ZRFonts::mono (11.0f, true));
    g.drawText ("TRANSFER CURVE", juce::Rectangle<int> (12, 7, 220, 24), juce::Justification::centredLeft, true);

    g.setFont (ZRFonts::mono (9.0f, false).withExtraKerningFactor (0.0f));
    g.drawText ("OUT", juce::Rectangle<int> (3, 24, 30, 12), juce::Justification::centredLeft, true);

    for (float v : { -1.0f, -0.5f, 0.0f, 0.5f, 1.0f })
    {
        const auto text = tickText (v);
        const float x = m.px (v);
        // Ticks outside the visible window are skipped: a centred view at 200% shows -0.5 to 0.5,
        // so the labels for -1 and 1 drop out. The one pixel of slack keeps a tick that falls
        // right on the plot's edge.
        if (x >= 33.0f && x <= pr + 1.0f)
            g.drawText (text, juce::Rectangle<float> (x - 15.0f, pb + 2.0f, 30.0f, 14.0f), juce::Justification::centred, true);
        const float y = m.py (v);
        if (y >= 35.0f && y <= pb + 1.0f)
            g.drawText (text, juce::Rectangle<float> (1.0f, y - 7.0f, 29.0f, 14.0f), juce::Justification::centredRight, true);
    }

    g.drawText ("INPUT / NORMALIZED", juce::Rectangle<int> (getWidth() / 2 - 90, getHeight() - 18, 180, 14),
                juce::Justification::centred, true);
}

void TransferCurveComponent::paintZoomReadout (juce::Graphics& g) const
{
    // Placed from the buttons' bounds, so the text follows layoutZoomControls and stays within the
    // area that isInZoomReadout tests.
    const auto in = zoomInButton.getBounds();
    const int left = zoomOutButton.getRight();
    const int gap = in.getX() - left;

    g.setColour (ZRColors::screenBg.withAlpha ((juce::uint8) 0xD9));
    g.fillRect (left + 1, in.getY() + 1, std::max (gap - 2, 0), std::max (in.getHeight() - 2, 0));
    g.setColour (ZRColors::ink);
    g.setFont (ZRFonts::mono (9.0f, true));
    g.drawText (juce::String (zoomPercent) + "%", juce::Rectangle<int> (left, in.getY() - 1, gap, in.getHeight()),
                juce::Justification::centred, false);
}
