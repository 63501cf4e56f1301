/*
 * Draws a vertical level meter with a held peak mark, a scale and a text readout. Each pushLevel
 * call applies the fall since the previous one to level and peak, then asks for a repaint; paint
 * only reads that state, so the bar does not fall unless levels keep arriving, zeros included. The
 * clip form shows a fraction as a percentage, the other form an amplitude in dB. A missing
 * sidechain replaces the readout and hides bar and peak.
 */
#include "ui/controls/ZRMeter.h"

#include "ui/controls/ZRColors.h"
#include "ui/controls/ZRFonts.h"

#include <charconv>
#include <cmath>

namespace
{
constexpr double kHoldMs = 1000.0;
constexpr int kBarWidth = 10;

// std::to_chars ignores the locale, so the decimal separator is always a point. It writes no
// terminator, hence the explicit length.
juce::String toText (double value, std::chars_format format, int precision)
{
    char buffer[64];
    const auto result = std::to_chars (buffer, buffer + sizeof (buffer), value, format, precision);
    return juce::String (buffer, (size_t) (result.ptr - buffer));
}

juce::Font unkerned (float height, bool bold) { return ZRFonts::mono (height, bold).withExtraKerningFactor (0.0f); }
} // namespace

ZRMeter::ZRMeter (const juce::String& labelText) : label (labelText) {}

void ZRMeter::pushLevel (float value)
{
    const double now = clockMs();
    // The first push has no predecessor and assumes 1/30 s. Later gaps are limited to 0 to 0.2 s:
    // a clock stepping back cannot raise the level, and after a long pause the bar falls by at
    // most 4 dB at 20 dB per second (factor 0.63).
    const double dt = lastUpdateMs > 0.0 ? juce::jlimit (0.0, 0.2, (now - lastUpdateMs) / 1000.0) : 1.0 / 30.0;
    lastUpdateMs = now;

    // Must come before the maximum below: an infinity stored in level would stay there, since
    // scaling it still gives infinity.
    const float x = (std::isfinite (value) && value > 0.0f) ? value : 0.0f;

    const double releaseDbPerSecond = ballistics < 0.02f ? -10.0 : -20.0;
    const auto g = (float) std::pow (10.0, dt * releaseDbPerSecond / 20.0);

    // Rises at once and falls gradually.
    level = juce::jmax (level * g, x);

    // An equal value also renews the hold, so a steady level keeps its mark in place. Once the
    // hold has run out, the mark falls at the bar's rate but stops at the bar.
    if (x >= peak)
    {
        peak = x;
        peakHoldUntilMs = now + kHoldMs;
    }
    else if (now > peakHoldUntilMs)
    {
        peak = juce::jmax (peak * g, level);
    }

    repaint();
}

void ZRMeter::mouseDoubleClick (const juce::MouseEvent&)
{
    peak = level;
    // Ends the hold, so the mark can fall on the next push.
    peakHoldUntilMs = 0.0;
    repaint();
}

juce::String ZRMeter::getTooltip()
{
    if (sidechainMissing)
        return "Sidechain not connected";
    return isClipForm() ? "Clipped samples (%). Double-click to reset peak hold."
                        : "Peak amplitude (dBFS). Double-click to reset peak hold.";
}

float ZRMeter::fractionOf (float value) const
{
    if (isClipForm())
        return juce::jlimit (0.0f, 1.0f, value);
    if (value <= 0.0f)
        return 0.0f;
    return juce::jlimit (0.0f, 1.0f, (juce::jmax (20.0f * std::log10 (value), -60.0f) + 60.0f) / 60.0f);
}

juce::String ZRMeter::getReadoutText() const
{
    if (sidechainMissing)
        return "NO SC";
    if (isClipForm())
        return toText ((double) (level * 100.0f), std::chars_format::general, 6) + "%";
    // 0.001 is -60 dB, the bottom of the bar, so the text turns to minus infinity where the bar is
    // empty. Above it, 0.5 reads "-6.0".
    if (level < 0.001f)
        return juce::String::charToString ((juce::juce_wchar) 0x2212) + "inf";
    return toText ((double) (20.0f * std::log10 (level)), std::chars_format::fixed, 1);
}

void ZRMeter::paint (juce::Graphics& g)
{
    const int w = getWidth(), h = getHeight();
    const int titleH = juce::jmin (h, 22);
    const int readoutH = juce::jmin (h - titleH, 24);

    g.setFont (unkerned (11.0f, true));
    g.setColour (ZRColors::ink);
    g.drawText (label, 0, 0, w, titleH, juce::Justification::centred, true);

    const int barX = (w - kBarWidth) / 2;
    const int y0 = titleH + 6;
    // Title, readout and 12 pixels of gaps come off first. This is zero or negative below a height
    // of 59, which is why the bar drawing is guarded.
    const int barH = h - titleH - readoutH - 12;
    const float y1 = (float) (y0 + barH);

    if (barH > 0)
    {
        g.setColour (ZRColors::meterTrack);
        g.fillRect (barX, y0, kBarWidth, barH);
    }

    if (! sidechainMissing && barH > 0)
    {
        const float f = fractionOf (level);
        const bool hot = isClipForm() || level >= 1.0f;
        g.setColour (hot ? ZRColors::meterRed : ZRColors::meterGreen);
        g.fillRect (juce::Rectangle<float> ((float) barX, y1 - f * (float) barH, (float) kBarWidth, f * (float) barH));

        const float peakY = y1 - fractionOf (peak) * (float) barH;
        g.setColour (ZRColors::ink);
        // Reaches 2 pixels past the bar on both sides; the 12 is kBarWidth + 2 and must change
        // with it.
        g.drawLine ((float) (barX - 2), peakY, (float) (barX + 12), peakY, 1.0f);
    }

    static const char* const dbLabels[] { "0", "-15", "-30", "-45", "-60" };
    static const char* const clipLabels[] { "100", "75", "50", "25", "0" };
    g.setFont (unkerned (9.0f, false));
    g.setColour (ZRColors::textDim);
    // Five ticks at quarter heights, matching fractionOf: -15 dB gives 0.75, one quarter down from
    // the top. The labels are left out when the meter is under 20 pixels wide, as no room remains
    // beside the bar.
    for (int i = 0; i <= 4; ++i)
    {
        const float y = (float) y0 + (float) barH * (float) i / 4.0f;
        g.drawLine ((float) (barX - 3), y, (float) (barX - 1), y, 1.0f);
        if (barX - 4 > 0)
            g.drawText (isClipForm() ? clipLabels[i] : dbLabels[i],
                        juce::Rectangle<float> (0.0f, y - 6.0f, (float) (barX - 4), 12.0f),
                        juce::Justification::centredRight, true);
    }

    g.setFont (unkerned (10.0f, true));
    g.setColour (ZRColors::ink);
    g.drawText (getReadoutText(), 0, h - readoutH, w, readoutH, juce::Justification::centred, true);
}
