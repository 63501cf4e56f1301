/*
 * Draws the interactive EQ graph and turns mouse, wheel, key and menu input into parameter
 * changes. Parameter callbacks only raise an atomic flag; a timer later copies the parameters into
 * the bands array and recomputes each band's display coefficients, which painting and hit testing
 * then read. Edits travel the other way through setBandParam, which notifies the host and
 * refreshes that array at once, so code following an edit sees the new state. The pressed band,
 * its starting Q and the drag mode persist from mouse down until mouse up.
 */
#include "ui/views/EqOverlay.h"

#include "ui/controls/ZRColors.h"
#include "ui/controls/ZRFonts.h"
#include "ui/views/EqDisplayMath.h"

#include <cmath>
#include <utility>

namespace
{
constexpr int kNumBands = RURoruduzAudioProcessor::kNumEqBands;
constexpr int kSpectrumColumns = 96;
constexpr int kCurvePoints = 480;
constexpr int kAutoEqPoints = 180;
// Limits for Q set by dragging or scrolling. setBandParam also clamps to the parameter's own
// range.
constexpr float kMinQ = 0.1f, kMaxQ = 8.0f;

const juce::Colour kBandColours[kNumBands] { ZRColors::eqBand1, ZRColors::eqBand2, ZRColors::eqBand3, ZRColors::eqBand4,
                                             ZRColors::eqBand5, ZRColors::eqBand6, ZRColors::eqBand7, ZRColors::eqBand8 };

// The 42 listened parameters, in the order they are registered and removed.
const juce::StringArray& listenedParameterIds()
{
    // Built once, on first use: 2 global ids plus 5 for each of 8 bands. Ids count bands from 1,
    // as in "eq1_freq", while the arrays here count from 0.
    static const juce::StringArray ids = []
    {
        juce::StringArray list { "eqenabled", "eqmode" };
        for (int n = 1; n <= kNumBands; ++n)
            for (auto* suffix : { "_on", "_type", "_freq", "_gain", "_q" })
                list.add ("eq" + juce::String (n) + suffix);
        return list;
    }();
    return ids;
}

// Picks what a vertical drag edits: gain for these three types, Q for the rest.
bool isGainType (int type) noexcept
{
    return type == eqdisplay::bell || type == eqdisplay::lowShelf || type == eqdisplay::highShelf;
}

// Q scaled by the vertical distance from the press: a full height up multiplies it by 64.
float qForDrag (float startQ, float startY, float y, int h)
{
    // Screen y grows downwards, hence the minus sign. In a 400 pixel high view, dragging from y
    // 300 to 100 gives an exponent of 3, so a Q of 0.7 becomes 5.6.
    const float q = startQ * std::pow (2.0f, -6.0f * (y - startY) / (float) juce::jmax (h, 1));
    return juce::jlimit (kMinQ, kMaxQ, q);
}
} // namespace

EqOverlay::EqOverlay (RURoruduzAudioProcessor& p) : processor (p)
{
    setOpaque (false);
    setMouseClickGrabsKeyboardFocus (false);

    for (const auto& id : listenedParameterIds())
        processor.apvts.addParameterListener (id, this);

    // Runs after the listeners are registered, so a change arriving during this first read raises
    // the flag and is picked up by the timer.
    refreshBandsFromAPVTS();
    startTimer (33);
}

EqOverlay::~EqOverlay()
{
    // The parameter tree keeps plain pointers to its listeners, so each registration has to be
    // undone before this object goes.
    for (const auto& id : listenedParameterIds())
        processor.apvts.removeParameterListener (id, this);
}

//==============================================================================
void EqOverlay::parameterChanged (const juce::String&, float) { needsRefresh.store (true); }

void EqOverlay::timerCallback()
{
    // The flag is cleared before the parameters are read. A change landing during the refresh sets
    // it again and is handled on the next tick, while a burst of changes costs one refresh.
    if (needsRefresh.exchange (false))
    {
        refreshBandsFromAPVTS();
        repaint();
    }
}

void EqOverlay::resized() {}

void EqOverlay::refreshBandsFromAPVTS()
{
    const bool bandMode = processor.eqModeParam->load() > 0.5f;
    const float fs = eqdisplay::filterSampleRate (processor.getSampleRate());

    for (int b = 0; b < kNumBands; ++b)
    {
        const auto& raw = processor.eqBandParams[b];
        auto& band = bands[(size_t) b];
        band.on = raw.on->load() > 0.5f;
        band.type = (std::int32_t) raw.type->load();
        band.freq = raw.freq->load();
        band.gainDb = raw.gain->load();
        // In band mode boosts are displayed as 0 dB. Only the cached copy is capped here: a stored
        // gain of +6 stays in the parameter and shows again in the other mode.
        if (bandMode)
            band.gainDb = juce::jmin (band.gainDb, 0.0f);
        band.q = raw.q->load();

        const auto c = eqdisplay::makeCoefs (band.type, band.freq, band.gainDb, band.q, fs);
        band.b0 = c.b0;
        band.b1 = c.b1;
        band.b2 = c.b2;
        band.a1 = c.a1;
        band.a2 = c.a2;
    }
}

// Bands in series multiply their magnitudes, so their dB values add. With no band enabled the sum
// is 0 dB. An excludedBand that matches no index leaves nothing out.
float EqOverlay::totalResponseDb (float freq, int excludedBand) const
{
    const auto z = eqdisplay::phasorAt ((double) freq, eqdisplay::responseSampleRate (processor.getSampleRate()));
    float sum = 0.0f;
    for (int b = 0; b < kNumBands; ++b)
    {
        const auto& band = bands[(size_t) b];
        if (band.on && b != excludedBand)
            sum += eqdisplay::responseDb ({ band.b0, band.b1, band.b2, band.a1, band.a2 }, z);
    }
    return sum;
}

// The dot sits on the summed curve, not at the band's own gain. Two enabled +6 dB bells at the
// same frequency both put their dots at +12 dB. Disabled bands are placed on that curve too.
juce::Point<float> EqOverlay::dotPosition (int band) const
{
    const float f = bands[(size_t) band].freq;
    return { eqdisplay::xForFreq (f, (float) getWidth()), eqdisplay::yForDb (totalResponseDb (f), (float) getHeight()) };
}

//==============================================================================
juce::Rectangle<int> EqOverlay::modeBoxArea() const { return { getWidth() - 96, 8, 84, 22 }; }

juce::Rectangle<int> EqOverlay::infoLineArea() const { return { 8, 6, juce::jmax (getWidth() - 135, 0), 16 }; }

juce::String EqOverlay::infoLineText() const
{
    if (selectedBand < 0 || selectedBand >= kNumBands)
        return "CLICK DOT: ON  /  SCROLL: Q  /  DEL: OFF";

    // Index 2 at 1500 Hz, 3 dB and Q 1 reads "B3  1.50 kHz  3.0 dB  Q 1.00". The gain is the
    // cached one, so it shows the band-mode cap.
    const auto& band = bands[(size_t) selectedBand];
    const auto freqText = band.freq < 1000.0f ? juce::String (band.freq, 0) + " Hz"
                                              : juce::String (band.freq / 1000.0f, 2) + " kHz";
    return "B" + juce::String (selectedBand + 1) + "  " + freqText + "  " + juce::String (band.gainDb, 1) + " dB  Q "
           + juce::String (band.q, 2);
}

juce::String EqOverlay::modeText() const
{
    return (int) processor.eqModeParam->load() == 0 ? "MODE  SHAPE" : "MODE  BAND";
}

juce::String EqOverlay::autoEqText() const
{
    return "AUTO " + juce::String (processor.autoEqFreq.load(), 0) + " Hz  +"
           + juce::String (processor.autoEqGainDb.load(), 1) + " dB";
}

// Layers go from back to front, so the dots cover the curve and the mode box covers everything
// beneath it. The background is translucent and lets the component behind show through.
void EqOverlay::paint (juce::Graphics& g)
{
    const int w = getWidth(), h = getHeight();
    const float wf = (float) w, hf = (float) h;
    const double rate = processor.getSampleRate();

    g.fillAll (ZRColors::screenBg.withAlpha (0.8f));

    // Spectrum: the peak bin of each of 96 log-spaced columns, -60 dB floor.
    {
        // Spacing in Hz between spectrum bins. The fallback equals 44100 / 2048, matching the rate
        // the curves assume before the processor reports one.
        const float binWidth = rate > 0.0 ? (float) rate / 2048.0f : 21.533203125f;
        const int lastBin = RURoruduzAudioProcessor::kSpectrumBins - 1;
        g.setColour (ZRColors::ink.withAlpha (0.16f));
        for (int i = 0; i < kSpectrumColumns; ++i)
        {
            const float fA = eqdisplay::freqForT ((float) i / kSpectrumColumns);
            const float fB = eqdisplay::freqForT ((float) (i + 1) / kSpectrumColumns);
            const int lo = juce::jlimit (0, lastBin, (int) (fA / binWidth));
            // Using lo as the lower limit guarantees at least one bin per column. The first column
            // covers only 20 to about 21.5 Hz, less than a bin at 44.1 kHz, so it reads bin 0
            // alone.
            const int hi = juce::jlimit (lo, lastBin, (int) (fB / binWidth));
            float peak = 0.0f;
            for (int k = lo; k <= hi; ++k)
                peak = juce::jmax (peak, processor.spectrum[k].load (std::memory_order_relaxed));

            // The floor avoids the logarithm of zero; silence becomes -120 dB and a bar of no
            // height. A peak at -30 dB fills half of the 85 percent of the height that bars may
            // use.
            const float dB = 20.0f * std::log10 (juce::jmax (peak, 1e-6f));
            const float barHeight = juce::jlimit (0.0f, 1.0f, (dB + 60.0f) / 60.0f) * hf * 0.85f;
            const float x0 = (float) i / kSpectrumColumns * wf, x1 = (float) (i + 1) / kSpectrumColumns * wf;
            g.fillRect (juce::Rectangle<float> (x0, hf - barHeight, juce::jmax (x1 - x0 - 0.5f, 1.0f), barHeight));
        }
    }

    // Level grid.
    g.setColour (ZRColors::ink.withAlpha (0.1f));
    // 0 dB is left out because it gets its own stronger line at half height.
    for (float dB : { -18.0f, -12.0f, -6.0f, 6.0f, 12.0f, 18.0f })
    {
        const float y = eqdisplay::yForDb (dB, hf);
        g.drawLine (0.0f, y, wf, y, 0.5f);
    }
    g.setColour (ZRColors::ink.withAlpha (0.3f));
    g.drawLine (0.0f, hf / 2.0f, wf, hf / 2.0f, 0.8f);

    // Frequency grid.
    g.setFont (ZRFonts::mono (10.0f, true));
    g.setColour (ZRColors::ink.withAlpha (0.7f));
    static const std::pair<float, const char*> kFreqLines[] { { 100.0f, "100" }, { 1000.0f, "1k" }, { 10000.0f, "10k" } };
    for (const auto& line : kFreqLines)
    {
        const float x = eqdisplay::xForFreq (line.first, wf);
        g.drawLine (x, 0.0f, x, hf, 0.4f);
        g.drawText (line.second, juce::Rectangle<int> (juce::roundToInt (x + 2.0f), h - 12, 30, 10),
                    juce::Justification::bottomLeft, true);
    }

    // Summed response of the enabled bands.
    {
        juce::Path curve;
        for (int i = 0; i < kCurvePoints; ++i)
        {
            // Dividing by the count less one makes t reach exactly 1, so the curve ends on the
            // right edge.
            const float t = (float) i / (float) (kCurvePoints - 1);
            const juce::Point<float> pt { t * wf, eqdisplay::yForDb (totalResponseDb (eqdisplay::freqForT (t)), hf) };
            if (i == 0)
                curve.startNewSubPath (pt);
            else
                curve.lineTo (pt);
        }
        g.setColour (ZRColors::ink);
        g.strokePath (curve, juce::PathStrokeType (1.6f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
    }

    // Band dots on the curve.
    const auto numberFont = ZRFonts::mono (8.0f, true).withExtraKerningFactor (0.0f);
    for (int b = 0; b < kNumBands; ++b)
    {
        const auto pos = dotPosition (b);
        if (bands[(size_t) b].on)
        {
            const float r = (b == dragBand || b == selectedBand) ? 9.0f : 8.0f;
            g.setColour (kBandColours[b]);
            g.fillEllipse (pos.x - r, pos.y - r, 2.0f * r, 2.0f * r);

            // The digit is turned into an outline and centred by its actual bounds. Centring by
            // font metrics would leave it slightly off, because line height includes space the
            // digit does not fill.
            juce::GlyphArrangement glyphs;
            glyphs.addLineOfText (numberFont, juce::String (b + 1), 0.0f, 0.0f);
            juce::Path number;
            glyphs.createPath (number);
            const auto box = number.getBounds();
            number.applyTransform (juce::AffineTransform::translation (pos.x - box.getCentreX(), pos.y - box.getCentreY()));
            g.setColour (ZRColors::screenBg);
            g.fillPath (number);
        }
        else
        {
            // Disabled bands stay visible as small rings because they can still be clicked to
            // switch them on.
            g.setColour (ZRColors::ink.withAlpha (0.35f));
            g.drawEllipse (pos.x - 4.5f, pos.y - 4.5f, 9.0f, 9.0f, 1.2f);
        }
    }

    // The automatic EQ's current bell, drawn on its own.
    if (processor.autoEqParam->load() > 0.5f)
    {
        const eqdisplay::AutoBell bell (processor.autoEqFreq.load(), processor.autoEqQ.load(),
                                        processor.autoEqGainDb.load(), eqdisplay::responseSampleRate (rate));
        juce::Path path;
        for (int i = 0; i < kAutoEqPoints; ++i)
        {
            const float x = (float) i * wf / (float) (kAutoEqPoints - 1);
            const double dB = bell.magnitudeDb ((double) eqdisplay::freqForX (x, wf));
            const juce::Point<float> pt { x, eqdisplay::yForDb ((float) dB, hf) };
            if (i == 0)
                path.startNewSubPath (pt);
            else
                path.lineTo (pt);
        }
        const auto green = ZRColors::knobGreen.withAlpha (0.85f);
        g.setColour (green);
        g.strokePath (path, juce::PathStrokeType (1.5f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt));

        g.setFont (ZRFonts::mono (9.0f, true));
        g.drawText (autoEqText(), juce::Rectangle<int> (8, h - 30, juce::jmax (w - 16, 0), 14),
                    juce::Justification::centredLeft, true);
    }

    // Info line.
    g.setFont (ZRFonts::mono (9.0f, true));
    // Set again because the automatic bell, when drawn, leaves its green as the current colour.
    g.setColour (ZRColors::ink);
    g.drawText (infoLineText(), infoLineArea(), juce::Justification::centredLeft, true);

    // Mode box.
    const auto box = modeBoxArea();
    g.setColour (ZRColors::background);
    g.fillRect (box);
    g.setColour (ZRColors::ink);
    g.drawRect (box, 1);
    g.drawText (modeText(), box, juce::Justification::centred, false);
}

//==============================================================================
int EqOverlay::findBandAt (juce::Point<float> position) const
{
    int best = -1;
    float bestD2 = 0.0f;
    for (int b = 0; b < kNumBands; ++b)
    {
        const auto dot = dotPosition (b);
        const float dx = dot.x - position.x, dy = dot.y - position.y;
        const float d2 = dx * dx + dy * dy;
        const float radius2 = bands[(size_t) b].on ? 144.0f : 64.0f;
        if (d2 < radius2 && (best < 0 || d2 < bestD2))
        {
            best = b;
            bestD2 = d2;
        }
    }
    return best;
}

// Takes the value in the parameter's own units, such as Hz or dB, and a suffix without the
// underscore. The begin and end calls mark the change as one user gesture for the host. An unknown
// id changes nothing.
void EqOverlay::setBandParam (int band, const juce::String& suffix, float value)
{
    auto* param = processor.apvts.getParameter ("eq" + juce::String (band + 1) + "_" + suffix);
    if (param == nullptr)
        return;

    const float normalised = juce::jlimit (0.0f, 1.0f, param->convertTo0to1 (value));
    param->beginChangeGesture();
    param->setValueNotifyingHost (normalised);
    param->endChangeGesture();

    // Refreshes now instead of waiting for the timer, because callers read the bands array
    // straight after this call.
    refreshBandsFromAPVTS();
    repaint();
}

void EqOverlay::changeSelection (int band)
{
    // Stops repeated wheel steps on one band from firing the callback each time. The new index is
    // stored first, so the callback already sees it.
    if (band == selectedBand)
        return;
    selectedBand = band;
    if (onSelectionChanged)
        onSelectionChanged();
    repaint();
}

void EqOverlay::mouseDown (const juce::MouseEvent& e)
{
    // Asked for on the first press, not at construction, where grabbing focus on click is switched
    // off. Without focus the delete keys would not reach keyPressed.
    setWantsKeyboardFocus (true);
    // Focus can only be taken on screen.
    if (isShowing())
        grabKeyboardFocus();

    // Tested before the dots because the box lies on top of the plot; a dot beneath it cannot be
    // grabbed.
    if (modeBoxArea().contains (e.getPosition()))
    {
        if (auto* mode = processor.apvts.getParameter ("eqmode"))
        {
            const int newMode = 1 - (int) processor.eqModeParam->load();
            mode->beginChangeGesture();
            mode->setValueNotifyingHost (mode->convertTo0to1 ((float) newMode));
            mode->endChangeGesture();
        }
        return;
    }

    const int b = findBandAt (e.position);

    if (e.mods.isRightButtonDown())
    {
        // A right press on empty space does nothing and leaves the selection alone, whereas
        // another button there clears it.
        if (b >= 0)
            showBandMenu (b);
        return;
    }

    if (b < 0)
    {
        changeSelection (-1);
        return;
    }

    // Captured before setBandParam, which refreshes the array and would make the band look as if
    // it had been on all along.
    const bool wasOn = bands[(size_t) b].on;
    if (! wasOn)
        setBandParam (b, "on", 1.0f);

    dragBand = b;
    // Drags measure from this press and this Q, not from the last event, so moving back to the
    // starting height restores the original Q.
    dragStartPos = e.position;
    dragStartQ = bands[(size_t) b].q;
    // A band that was just switched on is always moved normally first.
    qDrag = wasOn && (e.mods.isCommandDown() || e.mods.isCtrlDown());

    changeSelection (b);
}

void EqOverlay::mouseDrag (const juce::MouseEvent& e)
{
    if (dragBand < 0)
        return;

    const int w = getWidth(), h = getHeight();
    const float x = e.position.x, y = e.position.y;

    if (qDrag)
    {
        setBandParam (dragBand, "q", qForDrag (dragStartQ, dragStartPos.y, y, h));
        return;
    }

    float f = eqdisplay::freqForX (x, (float) w);

    // Stay strictly between the enabled neighbours.
    float lo = 20.0f, hi = 20000.0f;
    // Neighbours are found by band number, and disabled bands are skipped, so dragging cannot move
    // an enabled band past the next enabled one.
    for (int b = dragBand - 1; b >= 0; --b)
        if (bands[(size_t) b].on)
        {
            lo = bands[(size_t) b].freq;
            break;
        }
    for (int b = dragBand + 1; b < kNumBands; ++b)
        if (bands[(size_t) b].on)
        {
            hi = bands[(size_t) b].freq;
            break;
        }
    const float loLimit = 1.0001f * lo;
    // With neighbours at 1000 and 2000 Hz, a request for 900 becomes 1000.1 and one for 2500
    // becomes about 1999.8. When they leave no usable gap, the band goes to their midpoint.
    if (loLimit >= hi)
        f = (lo + hi) / 2.0f;
    else
        f = f < loLimit ? loLimit : juce::jmin (f, hi / 1.0001f);

    // The mouse height sets the whole curve's level at f; the band supplies what the others lack.
    const float v = y / (float) juce::jmax (h, 1);
    const float target = v < 0.0f ? 24.0f : 24.0f - 48.0f * juce::jmin (v, 1.0f);
    // At a quarter of the height the target is +12 dB; if the other bands already add 5 dB at f,
    // this band gets 7. A bell's response at its centre equals its gain, so its dot then lands
    // under the mouse. The dragged band is excluded because its old response would distort the
    // difference.
    float gain = juce::jlimit (-24.0f, 24.0f, target - totalResponseDb (f, dragBand));

    setBandParam (dragBand, "freq", f);

    if (isGainType (bands[(size_t) dragBand].type))
    {
        // Unlike the refresh, this writes the capped gain into the parameter itself.
        if (processor.eqModeParam->load() > 0.5f)
            gain = juce::jmin (gain, 0.0f);
        setBandParam (dragBand, "gain", gain);
    }
    else
    {
        // These types have no gain to edit, so one drag sets frequency across and Q up or down.
        setBandParam (dragBand, "q", qForDrag (dragStartQ, dragStartPos.y, y, h));
    }
}

void EqOverlay::mouseUp (const juce::MouseEvent&)
{
    dragBand = -1;
    qDrag = false;
}

void EqOverlay::mouseDoubleClick (const juce::MouseEvent& e)
{
    const int b = findBandAt (e.position);
    if (b < 0 || ! bands[(size_t) b].on)
        return;

    setBandParam (b, "on", 0.0f);
    // The second press of the double click has already started a drag on this band; ending it
    // keeps later movement from shifting a band that was just switched off.
    if (b == dragBand)
        dragBand = -1;
}

void EqOverlay::mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel)
{
    // Over empty space the wheel is swallowed, so it never scrolls what lies beneath.
    const int b = findBandAt (e.position);
    if (b < 0)
        return;

    changeSelection (b);
    // Undoes the system's reversed scrolling, so the same wheel motion changes Q in the same
    // direction under either setting.
    const float d = wheel.isReversed ? -wheel.deltaY : wheel.deltaY;
    const float k = e.mods.isShiftDown() ? 0.3f : 1.5f;
    // A multiplying step feels equal at any Q, and opposite steps cancel unless a limit is hit. A
    // delta of 0.2 scales Q by about 1.35, or by 1.06 with shift held.
    setBandParam (b, "q", juce::jlimit (kMinQ, kMaxQ, bands[(size_t) b].q * std::exp (d * k)));
}

bool EqOverlay::keyPressed (const juce::KeyPress& key)
{
    const int code = key.getKeyCode();
    // Combinations with a modifier, and keys pressed while no band is selected, return false so
    // that other components can handle them.
    if (selectedBand >= 0 && (code == juce::KeyPress::deleteKey || code == juce::KeyPress::backspaceKey)
        && ! key.getModifiers().isAnyModifierKeyDown())
    {
        setBandParam (selectedBand, "on", 0.0f);
        changeSelection (-1);
        return true;
    }
    return false;
}

//==============================================================================
void EqOverlay::showBandMenu (int band)
{
    const int type = bands[(size_t) band].type;
    std::vector<TransportSafeMenu::Item> rows;
    // Row ids are 0 for the title, type plus one for the seven types, and 100 for switching off.
    // The offset keeps the bell, type 0, apart from the title.
    rows.push_back ({ 0, "BAND " + juce::String (band + 1), true, false });
    const char* const typeNames[] { "Bell", "Low Pass", "High Pass", "Low Shelf", "High Shelf", "Notch", "Band Pass" };
    for (int t = 0; t < 7; ++t)
        rows.push_back ({ t + 1, typeNames[t], false, t == type });
    rows.push_back ({ 100, "Disable band", false, false });

    // The result is posted; the overlay may be gone by the time it arrives.
    auto onResult = [safe = juce::Component::SafePointer<EqOverlay> (this), band] (int id)
    {
        // SafePointer turns null when the component is deleted, so a late result is dropped.
        if (safe == nullptr)
            return;
        safe->menu.reset();
        safe->giveAwayKeyboardFocus();
        // The band was captured by value when the menu opened, so a later change of selection does
        // not redirect the choice. Ids outside 1 to 7 and 100 change no parameter.
        if (id == 100)
            safe->setBandParam (band, "on", 0.0f);
        else if (id >= 1 && id <= 7)
            safe->setBandParam (band, "type", (float) (id - 1));
    };

    // Assigning here destroys a menu left over from an earlier call, so at most one exists per
    // overlay.
    menu = std::make_unique<TransportSafeMenu> (*this, std::move (rows), std::move (onResult));
}
