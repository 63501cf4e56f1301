/*
 * Checks what the EQ overlay shows for given parameters: filter coefficients, curve levels, dot
 * positions, text lines and painted pixels. Parameter writes go through the fixture, and a
 * hand-driven timer tick turns them into the overlay's cached bands; only then are bands, curve
 * and dots compared. The plain TEST cases bypass the overlay and call the eqdisplay functions
 * directly. Paint tests render to an image and count pixels near a colour in small regions chosen
 * so that nothing else is drawn there.
 */
#include "tests/ui/views/EqOverlayTestAccess.h"
#include "ui/controls/ZRColors.h"
#include "ui/views/EqDisplayMath.h"

#include <cmath>

namespace
{
constexpr double kPi = 3.14159265358979323846;

// Passing 0.0 makes the base fixture skip both the rate setup and prepareToPlay, so the processor
// still reports a rate of 0 when the overlay is built.
class EqOverlayUnpreparedTest : public EqOverlayTest
{
protected:
    EqOverlayUnpreparedTest() : EqOverlayTest (0.0) {}
};

juce::StringArray listenedIds()
{
    // Two global parameters plus 8 bands with 5 each give the 42 that the first test asserts.
    juce::StringArray ids { "eqenabled", "eqmode" };
    for (int n = 1; n <= 8; ++n)
        for (auto* s : { "_on", "_type", "_freq", "_gain", "_q" })
            ids.add ("eq" + juce::String (n) + s);
    return ids;
}

// A value of the parameter other than its current one.
float otherValue (juce::RangedAudioParameter& p)
{
    // Picks the range end on the far side of the midpoint, so the new value differs by at least
    // half the range. For an on/off switch from 0 to 1, a current 1 gives 0 and a current 0 gives
    // 1.
    const auto& r = p.getNormalisableRange();
    const float now = p.convertFrom0to1 (p.getValue());
    return now > r.start + 0.5f * (r.end - r.start) ? r.start : r.end;
}
} // namespace

TEST_F (EqOverlayTest, ListensToItsFortyTwoParametersAndRefreshesOnlyOnTheTimer)
{
    const auto ids = listenedIds();
    ASSERT_EQ (ids.size(), 42);
    for (const auto& id : ids)
    {
        auto* p = processor.apvts.getParameter (id);
        ASSERT_NE (p, nullptr) << id;
        // Clears the flag left by the previous id; otherwise one working listener would hide all
        // the missing ones after it.
        A::tick (*overlay);
        set (id, otherValue (*p));
        EXPECT_TRUE (A::needsRefresh (*overlay)) << id;
    }
    // The loop above ends with the flag raised, so it has to be cleared before the unrelated
    // parameters can show that they leave it alone.
    A::tick (*overlay);
    for (auto* id : { "autoeq", "drive", "algorithm" })
    {
        set (id, otherValue (*processor.apvts.getParameter (id)));
        EXPECT_FALSE (A::needsRefresh (*overlay)) << id;
    }

    // A change reaches the bands on the next tick, not before.
    band (2, true, 0, 75.0f, 0.0f);
    // Written with set() and not band(), because band() ticks by itself and would hide the delay.
    set ("eq2_gain", -7.5f);
    EXPECT_FLOAT_EQ (A::bands (*overlay)[1].gainDb, 0.0f);
    A::tick (*overlay);
    EXPECT_FLOAT_EQ (A::bands (*overlay)[1].gainDb, -7.5f);
    EXPECT_FALSE (A::needsRefresh (*overlay));

    // Once the overlay is gone its listeners are too (a stale one would be caught by the sanitizers).
    overlay.reset();
    for (const auto& id : ids)
        set (id, otherValue (*processor.apvts.getParameter (id)));
}

TEST_F (EqOverlayTest, BellDisplayFilterFollowsTheCookbookAndItsDotSitsOnTheCurve)
{
    band (1, true, 0, 1000.0f, 6.0f, 1.0f);

    // The reference is worked out in double for Q = 1, where alpha is sin(w0) / 2. For a bell A0
    // is the square root of the linear gain, hence 40 and not 20 in the exponent: 6 dB gives about
    // 1.4125.
    const double A0 = std::pow (10.0, 6.0 / 40.0), w0 = 2.0 * kPi * 1000.0 / 48000.0;
    const double alpha = std::sin (w0) / 2.0, c = std::cos (w0);
    // The overlay's coefficients are stored divided by a0, so each expected value is divided by it
    // as well.
    const double a0 = 1.0 + alpha / A0;
    const auto& b = A::bands (*overlay)[0];
    EXPECT_NEAR (b.b0, (1.0 + alpha * A0) / a0, 1e-6);
    EXPECT_NEAR (b.b1, -2.0 * c / a0, 1e-6);
    EXPECT_NEAR (b.b2, (1.0 - alpha * A0) / a0, 1e-6);
    EXPECT_NEAR (b.a1, -2.0 * c / a0, 1e-6);
    EXPECT_NEAR (b.a2, (1.0 - alpha / A0) / a0, 1e-6);

    EXPECT_NEAR (A::totalDb (*overlay, 1000.0f), 6.0f, 0.005f);
    // On the log axis x = 795 * log10 (1000 / 20) / 3 = 450.23. On the dB axis 24 is the top and
    // -24 the bottom, so y = (24 - 6) / 48 * 212 = 79.5.
    EXPECT_NEAR (dot (0).x, 450.23f, 0.005f);
    EXPECT_NEAR (dot (0).y, 79.5f, 0.01f);

    // Disabled bands add nothing, and their dots lie on the curve too.
    EXPECT_FLOAT_EQ (dot (4).y, eqdisplay::yForDb (A::totalDb (*overlay, 975.0f), (float) kH));
    set ("eq1_on", 0.0f);
    A::tick (*overlay);
    // With no band contributing, the curve is flat at 0 dB, which is mid-height: y = 106.
    for (int i = 0; i < 8; ++i)
        EXPECT_FLOAT_EQ (dot (i).y, kH / 2.0f) << i;
}

TEST (EqDisplayMath, EachTypeHasItsCookbookShape)
{
    struct Case
    {
        // The type numbers are those of the "_type" parameter. Each row builds one filter at 1 kHz
        // and measures it at probeHz.
        int type;
        float gainDb, q, probeHz;
        float expectedDb, tolerance;
    };
    // Band at 1 kHz, 48 kHz.
    const Case cases[] = {
        { 0, -9.0f, 2.0f, 1000.0f, -9.0f, 0.01f },   // bell: its gain at the centre
        { 0, -9.0f, 2.0f, 20.0f, 0.0f, 0.05f },
        { 1, 0.0f, 1.0f, 1000.0f, 0.0f, 0.01f },     // low-pass: |H| = Q at the corner
        { 1, 0.0f, 2.0f, 1000.0f, 6.02f, 0.01f },
        { 1, 0.0f, 1.0f, 20.0f, 0.0f, 0.01f },
        { 1, 0.0f, 1.0f, 4000.0f, -24.21f, 0.01f },  // 12 dB per octave
        { 2, 0.0f, 1.0f, 1000.0f, 0.0f, 0.01f },     // high-pass
        { 2, 0.0f, 1.0f, 20000.0f, 0.0f, 0.05f },
        { 2, 0.0f, 1.0f, 100.0f, -39.98f, 0.01f },
        { 3, 12.0f, 0.707f, 20.0f, 12.0f, 0.05f },   // low shelf: full gain below, none above
        { 3, 12.0f, 0.707f, 1000.0f, 6.0f, 0.01f },
        { 3, 12.0f, 0.707f, 20000.0f, 0.0f, 0.05f },
        { 4, -12.0f, 0.707f, 20000.0f, -12.0f, 0.1f }, // high shelf
        { 4, -12.0f, 0.707f, 1000.0f, -6.0f, 0.01f },
        { 4, -12.0f, 0.707f, 20.0f, 0.0f, 0.05f },
        { 5, 0.0f, 1.0f, 1000.0f, -300.0f, 200.0f }, // notch: floored deep dip
        { 5, 0.0f, 1.0f, 20.0f, 0.0f, 0.01f },
        { 6, 0.0f, 1.0f, 1000.0f, 0.0f, 0.01f },     // band-pass: 0 dB peak
        { 6, 0.0f, 1.0f, 100.0f, -20.0f, 0.1f },
        { 9, 0.0f, 1.0f, 1000.0f, 0.0f, 0.01f },     // unknown type: band-pass
    };
    for (const auto& c : cases)
    {
        // Filter and probe must use the same sample rate, or the probe would land on another point
        // of the curve.
        const auto coefs = eqdisplay::makeCoefs (c.type, 1000.0f, c.gainDb, c.q, 48000.0f);
        const float dB = eqdisplay::responseDb (coefs, eqdisplay::phasorAt (c.probeHz, 48000.0));
        EXPECT_NEAR (dB, c.expectedDb, c.tolerance) << "type " << c.type << " at " << c.probeHz;
    }

    // Q and the centre frequency are held to what the bilinear filters can draw.
    const auto at = [] (float freq, float q) { return eqdisplay::makeCoefs (0, freq, 6.0f, q, 48000.0f); };
    // Compares exactly on purpose: a limited input has to give the very same filter as the limit
    // itself, not merely a similar one.
    const auto same = [] (eqdisplay::Coefs a, eqdisplay::Coefs b)
    { return a.b0 == b.b0 && a.b1 == b.b1 && a.b2 == b.b2 && a.a1 == b.a1 && a.a2 == b.a2; };
    // Q is held to 0.05 to 20 and the frequency to 10 Hz up to 0.49 times the rate, here 0.49 *
    // 48000 = 23520 Hz.
    EXPECT_TRUE (same (at (1000.0f, 0.01f), at (1000.0f, 0.05f)));
    EXPECT_TRUE (same (at (1000.0f, 50.0f), at (1000.0f, 20.0f)));
    EXPECT_TRUE (same (at (3.0f, 1.0f), at (10.0f, 1.0f)));
    EXPECT_TRUE (same (at (30000.0f, 1.0f), at (23520.0f, 1.0f)));
}

TEST (EqDisplayMath, AutomaticEqBellAndAxes)
{
    const eqdisplay::AutoBell boost (2000.0f, 2.0f, 9.0f, 48000.0);
    EXPECT_NEAR (boost.magnitudeDb (2000.0), 9.0, 1e-9);
    EXPECT_NEAR (boost.magnitudeDb (20.0), 0.0, 0.01);
    // A Q of 0.01 is raised to 0.1, a higher floor than the 0.05 of the band filters. A gain of
    // -100 dB counts as no gain at all, so the level at the centre is infinite.
    const eqdisplay::AutoBell silent (2000.0f, 0.01f, -100.0f, 48000.0);
    EXPECT_EQ (silent.q, 0.1);
    EXPECT_TRUE (std::isinf (silent.magnitudeDb (2000.0)));
    // The infinite level must still map to a drawable coordinate, the bottom edge.
    EXPECT_EQ (eqdisplay::yForDb ((float) silent.magnitudeDb (2000.0), 212.0f), 212.0f);

    EXPECT_EQ (eqdisplay::xForFreq (20.0f, 795.0f), 0.0f);
    EXPECT_NEAR (eqdisplay::xForFreq (20000.0f, 795.0f), 795.0f, 1e-3f);
    // Values beyond the axes stick to the nearest edge in both directions, so callers may pass a
    // mouse position outside the overlay or a level beyond 24 dB.
    EXPECT_EQ (eqdisplay::xForFreq (5.0f, 795.0f), 0.0f);
    EXPECT_EQ (eqdisplay::xForFreq (40000.0f, 795.0f), 795.0f);
    EXPECT_EQ (eqdisplay::yForDb (24.0f, 212.0f), 0.0f);
    EXPECT_EQ (eqdisplay::yForDb (-24.0f, 212.0f), 212.0f);
    EXPECT_EQ (eqdisplay::yForDb (40.0f, 212.0f), 0.0f);
    EXPECT_EQ (eqdisplay::yForDb (-40.0f, 212.0f), 212.0f);
    EXPECT_EQ (eqdisplay::freqForX (-5.0f, 795.0f), 20.0f);
    EXPECT_NEAR (eqdisplay::freqForX (900.0f, 795.0f), 20000.0f, 0.05f);
}

TEST_F (EqOverlayTest, BandModeDrawsPositiveGainsAsZeroAndKeepsTheParameter)
{
    band (5, true, 0, 975.0f, 6.0f, 1.0f);
    band (6, true, 3, 2300.0f, -4.0f, 1.0f);
    set ("eqmode", 1.0f);
    A::tick (*overlay);
    // In BAND mode only the cached gain is limited to 0 dB. The parameter keeps its 6 dB, which is
    // why switching back to SHAPE below restores the bell.
    EXPECT_EQ (A::bands (*overlay)[4].gainDb, 0.0f);
    EXPECT_EQ (A::bands (*overlay)[5].gainDb, -4.0f);
    EXPECT_FLOAT_EQ (get ("eq5_gain"), 6.0f);
    // Index 5, the -4 dB low shelf at 2300 Hz, is left out because it would pull down the level at
    // 975 Hz. What remains is the flattened bell.
    EXPECT_NEAR (A::totalDb (*overlay, 975.0f, 5), 0.0f, 1e-4f);
    overlay->selectedBand = 4;
    EXPECT_EQ (A::infoText (*overlay), "B5  975 Hz  0.0 dB  Q 1.00");

    set ("eqmode", 0.0f);
    A::tick (*overlay);
    EXPECT_EQ (A::bands (*overlay)[4].gainDb, 6.0f);
    EXPECT_EQ (A::infoText (*overlay), "B5  975 Hz  6.0 dB  Q 1.00");
}

TEST_F (EqOverlayTest, FrequenciesAboveTheDisplayLimitAreFilteredThere)
{
    // The rate changes after the overlay was built; the tick inside band() has to pick up the new
    // one.
    processor.setRateAndBufferSizeDetails (32000.0, 512);
    band (8, true, 0, 20000.0f, 6.0f, 1.0f);
    const auto& b = A::bands (*overlay)[7];
    // The filter is built at 0.49 * 32000 = 15680 Hz, while the band's own frequency stays 20 kHz
    // and its dot stays at the right edge.
    const auto expected = eqdisplay::makeCoefs (0, 0.49f * 32000.0f, b.gainDb, b.q, 32000.0f);
    EXPECT_EQ (b.b0, expected.b0);
    EXPECT_EQ (b.a1, expected.a1);
    EXPECT_FLOAT_EQ (b.freq, 20000.0f);
    EXPECT_FLOAT_EQ (dot (7).x, (float) kW);
}

TEST_F (EqOverlayUnpreparedTest, SampleRateZeroIsDrawnAsFortyFourPointOneKilohertz)
{
    ASSERT_EQ (processor.getSampleRate(), 0.0);
    band (1, true, 0, 1000.0f, 6.0f, 1.0f);
    const auto& b = A::bands (*overlay)[0];
    // A rate of 0 can't give a filter, so the expected coefficients are built for 44.1 kHz.
    const auto expected = eqdisplay::makeCoefs (0, b.freq, b.gainDb, b.q, 44100.0f);
    EXPECT_EQ (b.b0, expected.b0);
    EXPECT_EQ (b.b2, expected.b2);
    EXPECT_EQ (b.a2, expected.a2);
    EXPECT_NEAR (A::totalDb (*overlay, 1000.0f), 6.0f, 0.005f);

    // The spectrum's bin width also assumes 44.1 kHz: bin 46 (990.5 Hz) feeds the column at 1 kHz.
    processor.spectrum[46] = 1.0f;
    const auto image = controltest::paintToImage (*overlay);
    // 995 Hz lies at x = 450, so the strip covers columns 449 to 451. At 48 kHz bin 46 would stand
    // for about 1078 Hz, near x = 459 and outside the strip.
    const int x = juce::roundToInt (eqdisplay::xForFreq (995.0f, (float) kW));
    EXPECT_GT (controltest::countNear (image, juce::Colours::white.overlaidWith (ZRColors::screenBg.withAlpha (0.8f))
                                                  .overlaidWith (ZRColors::ink.withAlpha (0.16f)),
                                       { x - 1, 150, 3, 10 }, 3),
               0);
}

TEST_F (EqOverlayTest, Texts)
{
    // With no band selected the line shows the usage hint.
    EXPECT_EQ (A::infoText (*overlay), "CLICK DOT: ON  /  SCROLL: Q  /  DEL: OFF");

    struct Case
    {
        int n;
        float freq, gain, q;
        const char* expected;
    };
    // Below 1 kHz up to three decimals appear without padding zeros; from there on it is kHz with
    // two. Gains are rounded to one decimal: 12.26 becomes 12.3.
    const Case cases[] = {
        { 3, 175.0f, -3.5f, 1.0f, "B3  175 Hz  -3.5 dB  Q 1.00" },
        { 4, 410.1234f, 0.0f, 0.5f, "B4  410.123 Hz  0.0 dB  Q 0.50" },
        { 6, 2300.0f, 12.26f, 7.9f, "B6  2.30 kHz  12.3 dB  Q 7.90" },
        { 1, 1500.0f, -24.0f, 0.1f, "B1  1.50 kHz  -24.0 dB  Q 0.10" },
    };
    for (const auto& c : cases)
    {
        band (c.n, false, 0, c.freq, c.gain, c.q); // a disabled band shows as well
        overlay->selectedBand = c.n - 1;
        EXPECT_EQ (A::infoText (*overlay), c.expected);
    }

    EXPECT_EQ (A::modeText (*overlay), "MODE  SHAPE");
    set ("eqmode", 1.0f);
    // There is no tick after the write, so the mode text has to follow the parameter without
    // waiting for a refresh.
    EXPECT_EQ (A::modeText (*overlay), "MODE  BAND");

    EXPECT_EQ (A::autoEqText (*overlay), "AUTO 125 Hz  +0.0 dB");
    processor.autoEqFreq = 2345.67f;
    processor.autoEqGainDb = 3.26f;
    // Unlike the band line, this one stays in Hz above 1 kHz and puts a plus sign on the gain,
    // even on 0.0.
    EXPECT_EQ (A::autoEqText (*overlay), "AUTO 2345.67 Hz  +3.3 dB");

    EXPECT_EQ (A::infoArea (*overlay), juce::Rectangle<int> (8, 6, kW - 135, 16));
    // The widths give 1, 0 and 0: a narrow overlay must not yield a negative width such as 60 -
    // 135 = -75.
    for (int w : { 136, 135, 60 })
    {
        overlay->setSize (w, kH);
        EXPECT_EQ (A::infoArea (*overlay).getWidth(), juce::jmax (w - 135, 0)) << w;
    }
}

TEST_F (EqOverlayTest, PaintsSpectrumDotsAndModeBoxInThePaletteColours)
{
    using controltest::countNear;
    // Expected colours are composed in paint order: white, the screen colour at 80 %, then ink at
    // 16 % for the spectrum.
    const auto wash = juce::Colours::white.overlaidWith (ZRColors::screenBg.withAlpha (0.8f));
    const auto bar = wash.overlaidWith (ZRColors::ink.withAlpha (0.16f));
    // Regions between grid lines, away from the curve, the texts and the frequency lines.
    const juce::Rectangle<int> low { 200, 170, 40, 10 }, high { 200, 22, 40, 4 };
    const int lowArea = low.getWidth() * low.getHeight();

    EXPECT_EQ (countNear (controltest::paintToImage (*overlay), wash, low, 2), lowArea);

    // A 0 dB spectrum fills 85 % of the height (up to y = 31.8), columns 0.5 px apart.
    for (auto& bin : processor.spectrum)
        bin = 1.0f;
    auto full = controltest::paintToImage (*overlay);
    EXPECT_GT (countNear (full, bar, low, 2), lowArea * 8 / 10);
    // This region spans y = 22 to 25, above the 31.8 where the tallest bar ends.
    EXPECT_EQ (countNear (full, bar, high, 2), 0);

    for (auto& bin : processor.spectrum)
        bin = 0.001f; // -60 dB: the floor
    EXPECT_EQ (countNear (controltest::paintToImage (*overlay), wash, low, 2), lowArea);

    // Enabled dots in their band colour, a larger disc while selected; disabled ones are rings.
    band (4, true, 0, 410.0f, 0.0f);
    band (6, true, 0, 2300.0f, 0.0f);
    const auto d3 = dot (3).toInt(), d5 = dot (5).toInt(), d0 = dot (0).toInt();
    const juce::Rectangle<int> around5 { d5.x - 12, d5.y - 12, 24, 24 };
    // Counted before the selection changes, as the baseline for the larger disc below.
    const int unselected = countNear (controltest::paintToImage (*overlay), ZRColors::eqBand6, around5, 2);
    overlay->selectedBand = 5;
    auto dots = controltest::paintToImage (*overlay);
    // Probed 6 px above the centre, which is inside the disc at either radius, 8 or 9.
    EXPECT_TRUE (controltest::near (dots.getPixelAt (d3.x, d3.y - 6), ZRColors::eqBand4, 2));
    EXPECT_TRUE (controltest::near (dots.getPixelAt (d5.x, d5.y - 6), ZRColors::eqBand6, 2));
    EXPECT_GT (countNear (dots, ZRColors::eqBand6, around5, 2), unselected + 30); // pi (81 - 64)
    EXPECT_EQ (countNear (dots, ZRColors::eqBand1, { d0.x - 10, d0.y - 10, 20, 20 }, 40), 0);

    // The mode box: background fill inside its 1 px ink outline.
    const int bx = kW - 96;
    // The box starts at x = 699 and is 84 px wide, so its outline lies in columns 699 and 782 and
    // its top edge in row 8.
    EXPECT_TRUE (controltest::near (dots.getPixelAt (bx + 3, 11), ZRColors::background, 1));
    EXPECT_TRUE (controltest::near (dots.getPixelAt (bx, 19), ZRColors::ink, 1));
    EXPECT_TRUE (controltest::near (dots.getPixelAt (bx + 83, 19), ZRColors::ink, 1));
    EXPECT_TRUE (controltest::near (dots.getPixelAt (bx + 40, 8), ZRColors::ink, 1));
}

TEST_F (EqOverlayTest, PaintsTheAutomaticEqBellOnlyWhileItIsOn)
{
    // The bell's green, partly covered at the stroke's edges: far more green than red.
    const auto greenish = [] (const juce::Image& image, juce::Rectangle<int> area)
    {
        int n = 0;
        for (int y = area.getY(); y < area.getBottom(); ++y)
            for (int x = area.getX(); x < area.getRight(); ++x)
            {
                const auto c = image.getPixelAt (x, y);
                n += c.getGreen() - c.getRed() > 60 ? 1 : 0;
            }
        return n;
    };

    processor.autoEqFreq = 1000.0f;
    processor.autoEqQ = 1.0f;
    processor.autoEqGainDb = 12.0f;
    const int x = juce::roundToInt (eqdisplay::xForFreq (1000.0f, (float) kW));
    // (24 - 12) / 48 * 212 = 53. The 7 px square leaves room for rounding and the stroke's width.
    const juce::Rectangle<int> peak { x - 3, 53 - 3, 7, 7 }; // +12 dB lies at y = 53

    // The bell's values are already set here, so only the "autoeq" switch can keep it from being
    // drawn.
    EXPECT_EQ (greenish (controltest::paintToImage (*overlay), peak), 0);
    set ("autoeq", 1.0f);
    EXPECT_GT (greenish (controltest::paintToImage (*overlay), peak), 3);

    // No gain at all: the curve dips onto the bottom edge at the bell frequency.
    processor.autoEqGainDb = -100.0f;
    const auto image = controltest::paintToImage (*overlay);
    EXPECT_GT (greenish (image, { x - 3, kH - 3, 7, 3 }), 0);
    // The old peak must be empty too, which shows that the curve moved and wasn't drawn twice.
    EXPECT_EQ (greenish (image, peak), 0);
}
