/*
 * Holds the shared test bed for the overlay tests: access to its internal state, a listener that
 * counts parameter writes and gestures, and a fixture that wires both to a processor. Tests set
 * parameters through the fixture, run the overlay's timer callback by hand instead of waiting for
 * it, and call the mouse handlers with built events. The counter listens from before the overlay
 * exists until after it is gone, so it also sees writes that arrive late.
 */
#pragma once

#include "support/TestUtils.h"
#include "tests/ui/controls/ControlTestUtils.h"
#include "ui/views/EqOverlay.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>

// Reaches the overlay's view state for tests.
struct EqOverlayTestAccess
{
    static const auto& bands (const EqOverlay& o) { return o.bands; }
    static int dragBand (const EqOverlay& o) { return o.dragBand; }
    static bool qDrag (const EqOverlay& o) { return o.qDrag; }
    // Loaded atomically, as JUCE may call parameter listeners from a thread other than the message
    // thread.
    static bool needsRefresh (const EqOverlay& o) { return o.needsRefresh.load(); }
    // Returns the owning pointer itself, so a test can also move the menu out of the overlay.
    static auto& menu (EqOverlay& o) { return o.menu; }
    static void tick (EqOverlay& o) { o.timerCallback(); }
    static int findBandAt (const EqOverlay& o, juce::Point<float> p) { return o.findBandAt (p); }
    static juce::Point<float> dot (const EqOverlay& o, int band) { return o.dotPosition (band); }
    // The default of -1 matches no band index, so it leaves none out.
    static float totalDb (const EqOverlay& o, float freq, int excluded = -1) { return o.totalResponseDb (freq, excluded); }
    static void setBandParam (EqOverlay& o, int band, const juce::String& suffix, float v) { o.setBandParam (band, suffix, v); }
    static juce::String infoText (const EqOverlay& o) { return o.infoLineText(); }
    static juce::String modeText (const EqOverlay& o) { return o.modeText(); }
    static juce::String autoEqText (const EqOverlay& o) { return o.autoEqText(); }
    static juce::Rectangle<int> infoArea (const EqOverlay& o) { return o.infoLineArea(); }
};

// Counts every parameter's gesture begins and ends and its value notifications.
class GestureCounter : private juce::AudioProcessorParameter::Listener
{
public:
    // Keeps plain pointers to the processor's parameters, so the processor must outlive the
    // counter.
    explicit GestureCounter (juce::AudioProcessor& p) : params (p.getParameters())
    {
        for (auto* param : params)
            param->addListener (this);
    }
    // Without this the parameters would keep calling a destroyed listener.
    ~GestureCounter() override
    {
        for (auto* param : params)
            param->removeListener (this);
    }

    int begins (const juce::String& id) const { return get (beginsById, id); }
    int ends (const juce::String& id) const { return get (endsById, id); }
    int writes (const juce::String& id) const { return get (writesById, id); }
    int totalWrites() const
    {
        int n = 0;
        for (auto& [id, count] : writesById)
            n += count;
        return n;
    }
    // Every gesture closed, and no write outside one.
    bool balanced() const { return openGestures == 0 && writesOutsideGesture == 0; }
    // Clears the counts only. The open gestures and the writes outside one stay, so balanced()
    // judges the whole test, even across resets.
    void reset() { beginsById.clear(), endsById.clear(), writesById.clear(); }

private:
    static int get (const std::map<juce::String, int>& m, const juce::String& id)
    {
        // Looks up without inserting, which keeps the map const and gives 0 for a parameter that
        // was never touched.
        auto it = m.find (id);
        return it == m.end() ? 0 : it->second;
    }
    juce::String idOf (int index) const
    {
        // A parameter that isn't ranged has no paramID to read here; such parameters are counted
        // together under an empty id.
        auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (params[index]);
        return ranged != nullptr ? ranged->paramID : juce::String();
    }
    void parameterValueChanged (int index, float) override
    {
        ++writesById[idOf (index)];
        // The open count is shared by all parameters, so a write passes as long as some gesture is
        // open, not necessarily its own.
        if (openGestures == 0)
            ++writesOutsideGesture;
    }
    void parameterGestureChanged (int index, bool starting) override
    {
        // Chooses the map first, then raises this parameter's count in it.
        ++(starting ? beginsById : endsById)[idOf (index)];
        openGestures += starting ? 1 : -1;
    }

    juce::Array<juce::AudioProcessorParameter*> params;
    std::map<juce::String, int> beginsById, endsById, writesById;
    int openGestures = 0, writesOutsideGesture = 0;
};

// An overlay at its default editor size over a processor prepared at 48 kHz, inside a window-
// sized root so that its band menu has somewhere to open.
class EqOverlayTest : public ::testing::Test
{
protected:
    using A = EqOverlayTestAccess;
    // Many expected pixel values in the tests follow from this size, for example +12 dB at y = 53;
    // changing it means working them out again.
    static constexpr int kW = 795, kH = 212;

    explicit EqOverlayTest (double sampleRate = 48000.0)
    {
        // A rate of 0 leaves the processor unprepared, which a derived fixture uses.
        if (sampleRate > 0.0)
        {
            processor.setRateAndBufferSizeDetails (sampleRate, 512);
            processor.prepareToPlay (sampleRate, 512);
        }
        root.setSize (1124, 781);
        overlay = std::make_unique<EqOverlay> (processor);
        root.addAndMakeVisible (*overlay);
        overlay->setBounds (53, 318, kW, kH);
        // Counts calls, not differences, so a repeated notification for the same selection shows
        // up as an extra one.
        overlay->onSelectionChanged = [this] { ++selectionChanges; };
    }

    // Some tests have reset the overlay already; a second reset does nothing.
    ~EqOverlayTest() override { overlay.reset(); }

    void set (const juce::String& id, float v) { testutils::setParam (processor, id, v); }
    float get (const juce::String& id) const { return testutils::getParam (processor, id); }

    // Sets band n (1 to 8) and lets the overlay's timer pick it up.
    void band (int n, bool on, int type, float freq, float gain = 0.0f, float q = 1.0f)
    {
        const auto p = "eq" + juce::String (n);
        set (p + "_on", on ? 1.0f : 0.0f);
        set (p + "_type", (float) type);
        set (p + "_freq", freq);
        set (p + "_gain", gain);
        set (p + "_q", q);
        // One tick after the five writes, so the overlay takes them over together.
        A::tick (*overlay);
    }

    // Takes the index from 0, unlike band(): band (4, ...) belongs to dot (3).
    juce::Point<float> dot (int index) const { return A::dot (*overlay, index); }

    static juce::ModifierKeys left (int extra = 0) { return juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier | extra); }

    void press (juce::Point<float> p, juce::ModifierKeys mods = left())
    {
        // Kept for the drag and release events that follow, which must carry the point where the
        // button went down.
        pressPos = p;
        overlay->mouseDown (controltest::mouseAt (*overlay, p, mods, p));
    }
    // Sends the plain left button even if the press had a modifier, so the overlay has to remember
    // the kind of drag from the press.
    void dragTo (juce::Point<float> p) { overlay->mouseDrag (controltest::mouseAt (*overlay, p, left(), pressPos, 1, true)); }
    void release (juce::Point<float> p) { overlay->mouseUp (controltest::mouseAt (*overlay, p, {}, pressPos)); }
    // Sends only the double-click itself; a test that needs the presses around it must send them
    // too.
    void doubleClick (juce::Point<float> p)
    {
        overlay->mouseDoubleClick (controltest::mouseAt (*overlay, p, left(), p, 2));
    }
    void wheel (juce::Point<float> p, float deltaY, bool reversed = false, juce::ModifierKeys mods = {})
    {
        // The braces zero the remaining fields, so no sideways movement slips in.
        juce::MouseWheelDetails d {};
        d.deltaY = deltaY;
        d.isReversed = reversed;
        overlay->mouseWheelMove (controltest::mouseAt (*overlay, p, mods, p), d);
    }

    // The order of these members matters: the counter needs the processor at construction, and
    // destruction runs backwards, so the overlay goes before the root, the counter and the
    // processor it refers to.
    RURoruduzAudioProcessor processor;
    GestureCounter gestures { processor };
    juce::Component root;
    std::unique_ptr<EqOverlay> overlay;
    int selectionChanges = 0;
    juce::Point<float> pressPos;
};
