#pragma once

#include "engine/PluginProcessor.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <cstdint>
#include <functional>

// The transfer-curve display of the main page: the selected algorithm's curve with the shaper's
// recent operating points and the LFO sweep, the editor of the user curve, the drop target for
// audio-file waveshapes, zoomable from 100 % to 500 %. It follows the processor on its own 33 ms
// timer; the editor only places, shows and hides it.
class TransferCurveComponent : public juce::Component,
                               public juce::Timer,
                               public juce::FileDragAndDropTarget,
                               public juce::TooltipClient,
                               public juce::ScrollBar::Listener
{
public:
    explicit TransferCurveComponent (RURoruduzAudioProcessor& processor);
    ~TransferCurveComponent() override;

    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void mouseDoubleClick (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;
    void resized() override;
    void timerCallback() override;
    juce::String getTooltip() override;
    bool isInterestedInFileDrag (const juce::StringArray& files) override;
    void filesDropped (const juce::StringArray& files, int x, int y) override;
    void fileDragEnter (const juce::StringArray& files, int x, int y) override;
    void fileDragExit (const juce::StringArray& files) override;
    void scrollBarMoved (juce::ScrollBar* bar, double newRangeStart) override;

    // Inserts a user-curve point before point `index` (1 to count - 1); both halves of the split
    // segment keep its curvature.
    void insertUserPointAt (int index, float x, float y);

    void layoutZoomControls();

    // Snaps down to a multiple of 5 within 100...500; the only writer of the zoom.
    void setZoomPercent (int percent);

    // Milliseconds on a steady clock, read when painting: the curve's wobble under signal follows it.
    std::function<double()> clockMs = [] { return (double) juce::Time::getMillisecondCounter(); };

    // The flat look of the two zoom buttons.
    class ZoomLF : public juce::LookAndFeel_V4
    {
    public:
        void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour& backgroundColour,
                                   bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;
    };

private:
    // The plot rectangle and the visible window, derived afresh from the size, zoom and centre.
    struct Mapping
    {
        float left = 34.0f, top = 36.0f, w = 0.0f, h = 0.0f;
        float half = 1.0f, xmin = -1.0f, ymax = 1.0f, span = 2.0f;

        float px (float x) const noexcept { return left + (x - xmin) / span * w; }
        float py (float y) const noexcept { return top + (ymax - y) / span * h; }
        juce::Point<float> toPixel (float x, float y) const noexcept { return { px (x), py (y) }; }
        juce::Point<float> toCurve (juce::Point<float> pointer) const noexcept;
        juce::Rectangle<int> plot() const noexcept { return { 34, 36, (int) w, (int) h }; }
    };

    // What the timer last saw of a lookup table: the half readers use and what that half holds,
    // so that a restore rebuilding a table twice (the index flipping back) is still seen.
    struct TableWatch
    {
        int active = -1;
        std::array<float, RURoruduzAudioProcessor::kLutSize> entries {};
    };

    bool isZoomed() const noexcept { return zoomPercent > 100; }
    Mapping mapping() const noexcept;
    float curveAt (float x) const noexcept;
    bool isInZoomReadout (juce::Point<int> pos) const noexcept;
    void syncScrollBars();
    using Table = std::atomic<float>[2][RURoruduzAudioProcessor::kLutSize];
    static bool differs (const TableWatch&, const Table&, const std::atomic<int>& activeIndex) noexcept;
    static void store (TableWatch&, const Table&, const std::atomic<int>& activeIndex) noexcept;

    void paintUserCurve (juce::Graphics&, const Mapping&) const;
    void paintDropHints (juce::Graphics&, juce::Rectangle<int> frame) const;
    void paintScatter (juce::Graphics&, const Mapping&) const;
    void paintLfoSweep (juce::Graphics&, juce::Rectangle<int> frame) const;
    void paintCaptions (juce::Graphics&, const Mapping&) const;
    void paintLabels (juce::Graphics&, const Mapping&) const;
    void paintZoomReadout (juce::Graphics&) const;

    RURoruduzAudioProcessor& processor;

    int cachedAlgorithm = -1;
    float cachedThresholdDb = -1.0f;
    float cachedDriveDb = -1.0f;
    float cachedEnvelope = -1.0f;
    int cachedClipSource = -1;
    TableWatch cachedUserTable;
    TableWatch cachedSampleTable;
    bool cachedSampleLoaded = false;
    float smoothedLevel = 0.0f;
    juce::Path curvePath;
    bool curvePathDirty = true;
    float lfoTrail[6] {};
    int lfoTrailPos = 0;
    bool lfoTrailValid = false;
    int dragIndex = -1;
    bool fileDragOver = false;
    int zoomPercent = 100;
    float viewCentreX = 0.0f;
    float viewCentreY = 0.0f;
    ZoomLF zoomLF;
    juce::TextButton zoomInButton { "+" };
    juce::TextButton zoomOutButton { juce::String::charToString (0x2212) };
    juce::ScrollBar hScrollBar { false };
    juce::ScrollBar vScrollBar { true };

    friend struct TransferCurveTestAccess;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TransferCurveComponent)
};
