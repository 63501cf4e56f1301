/*
 * Drives a ZRKnob bound to a real processor and checks that parameter, slider and value label
 * agree, whichever of them a change comes from. gtest builds a new fixture, and so a new
 * processor, for each test; values therefore do not carry over between tests, but they do between
 * knobs made inside one test. Typed entries go in as a text change of the label and show their
 * outcome in the parameter, the outline colour, the tooltip and the label text. Mouse tests hand
 * built events straight to the slider's handlers.
 */
#include "support/TestUtils.h"
#include "tests/ui/controls/ControlTestUtils.h"
#include "ui/controls/ZRColors.h"
#include "ui/controls/ZRKnob.h"

#include <gtest/gtest.h>

using testutils::getParam;
using testutils::setParam;
using testutils::utf8;

namespace
{
struct KnobFixture : ::testing::Test
{
    // Outlives the knobs, which hold on to it: they are locals of the test body and are gone
    // before the fixture's members are destroyed.
    RURoruduzAudioProcessor processor;

    std::unique_ptr<ZRKnob> make (const juce::String& id, int w = 120, int h = 150)
    {
        auto knob = std::make_unique<ZRKnob> (processor, id, "Label", ZRColors::knobRed);
        knob->setSize (w, h);
        return knob;
    }

    // Commits a typed text exactly as the label does after an edit that changed its text.
    static void type (ZRKnob& knob, const juce::String& text)
    {
        // The placeholder goes in without a notification, so the knob does not take it for an
        // entry of its own.
        knob.getValueLabel().setText ("?", juce::dontSendNotification); // so that every text is a change
        // The synchronous notification runs the knob's handler before setText returns, so callers
        // can check the outcome on the next line.
        knob.getValueLabel().setText (text, juce::sendNotificationSync);
    }

    // The outline colour tells how the last entry went: border for accepted, knobOrange for
    // clamped, pRed for refused.
    static juce::Colour outline (ZRKnob& knob) { return knob.getValueLabel().findColour (juce::Label::outlineColourId); }
};
} // namespace

TEST_F (KnobFixture, ValueTextsPerUnit)
{
    struct Case
    {
        const char* id;
        float value;
        const char* text;
    };
    // The minus sign is U+2212 in UTF-8, not the ASCII hyphen. Its literal is closed before the
    // digits because a hex escape swallows each hex digit that follows, so \x92 and 6 would run
    // together. -0.04 rounds to zero but keeps its sign, percentages show a decimal only when they
    // need one (0.125 gives 12.5%), and an id without a parameter is formatted as dB.
    const Case cases[] = {
        { "outgain", -6.0f, "\xe2\x88\x92" "6.0 dB" },
        { "outgain", 12.25f, "12.2 dB" }, // 12.25 is exact: rounds half to even like printf
        { "outgain", -0.04f, "\xe2\x88\x92" "0.0 dB" },
        { "outgain", 0.0f, "0.0 dB" },
        { "wetdry", 0.5f, "50%" },
        { "wetdry", 0.125f, "12.5%" },
        { "wetdry", 1.0f, "100%" },
        { "attack", 120.0f, "120.0 ms" },
        { "release", 0.05f, "0.1 ms" },
        { "nosuchparameter", 3.0f, "3.0 dB" },
    };
    // formatValue gets the value directly, so the parameter is left alone and an unknown id can be
    // tested the same way.
    for (const auto& c : cases)
        EXPECT_EQ (make (c.id)->formatValue (c.value), utf8 (c.text)) << c.id << " " << c.value;
}

TEST_F (KnobFixture, LabelFollowsTheParameter)
{
    auto knob = make ("wetdry");
    // The label is filled in at construction, before any change arrives; 100% is the parameter's
    // default of 1.0.
    EXPECT_EQ (knob->getValueLabel().getText(), "100%");
    setParam (processor, "wetdry", 0.25f);
    EXPECT_EQ (knob->getValueLabel().getText(), "25%");
    EXPECT_DOUBLE_EQ (knob->slider.getValue(), 0.25);
}

TEST_F (KnobFixture, TypedEntries)
{
    const auto ok = juce::String ("Enter commits; Escape cancels.");
    const auto invalidDb = utf8 ("Invalid number \xe2\x80\x94 previous value retained. Use a number optionally followed by dB");

    struct Case
    {
        const char* id;
        const char* text;
        float expected;       // parameter afterwards
        juce::Colour outline;
        juce::String tooltip;
        const char* shown;    // label text afterwards
    };
    // Unit and surrounding spaces are optional, letter case is ignored, and both the hyphen and
    // U+2212 count as minus. A percent entry is divided by 100 before the range check: "150"
    // becomes 1.5, is limited to 1.0 and reported with the limit as 100%. In the same way "-99"
    // ends at -24 dB and "0.05" at the attack minimum of 0.1 ms.
    const Case cases[] = {
        { "wetdry", "50", 0.5f, ZRColors::border, ok, "50%" },
        { "wetdry", "50%", 0.5f, ZRColors::border, ok, "50%" },
        { "wetdry", " 50 % ", 0.5f, ZRColors::border, ok, "50%" },
        { "wetdry", "150", 1.0f, ZRColors::knobOrange, "Clamped to parameter range: 100%", "100%" },
        { "outgain", "\xe2\x88\x92" "6 dB", -6.0f, ZRColors::border, ok, "\xe2\x88\x92" "6.0 dB" },
        { "outgain", "-6 DB", -6.0f, ZRColors::border, ok, "\xe2\x88\x92" "6.0 dB" },
        { "outgain", "-6dB", -6.0f, ZRColors::border, ok, "\xe2\x88\x92" "6.0 dB" },
        { "outgain", ".5", 0.5f, ZRColors::border, ok, "0.5 dB" },
        { "outgain", "+12", 12.0f, ZRColors::border, ok, "12.0 dB" },
        { "outgain", "-99", -24.0f, ZRColors::knobOrange, utf8 ("Clamped to parameter range: \xe2\x88\x92" "24.0 dB"), "\xe2\x88\x92" "24.0 dB" },
        { "attack", "0.1", 0.1f, ZRColors::border, ok, "0.1 ms" },
        { "attack", "0.1 MS", 0.1f, ZRColors::border, ok, "0.1 ms" },
        { "attack", "0.05", 0.1f, ZRColors::knobOrange, "Clamped to parameter range: 0.1 ms", "0.1 ms" },
        { "attack", "500", 500.0f, ZRColors::border, ok, "500.0 ms" },
    };
    for (const auto& c : cases)
    {
        // A new knob carries no report from the row before, but the processor is shared, so a row
        // starts from the value the previous row with the same id left behind.
        auto knob = make (c.id);
        type (*knob, utf8 (c.text));
        EXPECT_NEAR (getParam (processor, c.id), c.expected, 1.0e-4f) << c.id << " '" << c.text << "'";
        EXPECT_EQ (outline (*knob), c.outline) << c.text;
        EXPECT_EQ (knob->getValueLabel().getTooltip(), c.tooltip) << c.text;
        EXPECT_EQ (knob->getValueLabel().getText(), utf8 (c.shown)) << c.text;
    }
}

TEST_F (KnobFixture, RefusedEntriesKeepThePreviousValue)
{
    // A value set beforehand, so that keeping it can be told apart from falling to zero or to a
    // limit.
    setParam (processor, "outgain", 3.0f);
    const auto message = utf8 ("Invalid number \xe2\x80\x94 previous value retained. Use a number optionally followed by dB");
    // Many of these would get through a lenient parser in part or whole: "1.2.3" as 1.2, "0x10" as
    // 0, "1e3" as 1000, "inf" and "nan" as special floats. The whole text has to match, and the
    // unit has to be the knob's own.
    for (const char* text : { "6 ms", "1e3", "+-3", "--3", "3-", "1.2.3", ".", "-", "+", "", "abc", "1 2", "6 %", "0x10", "inf", "nan" })
    {
        auto knob = make ("outgain");
        type (*knob, text);
        EXPECT_FLOAT_EQ (getParam (processor, "outgain"), 3.0f) << "'" << text << "'";
        EXPECT_EQ (outline (*knob), ZRColors::pRed) << text;
        EXPECT_EQ (knob->getValueLabel().getTooltip(), message) << text;
        // The refused text is replaced by the formatted parameter value, so the label does not go
        // on showing something the parameter does not hold.
        EXPECT_EQ (knob->getValueLabel().getText(), "3.0 dB") << text;
    }

    // The hint names the unit of the knob at hand, and dB is as foreign to a percent knob as % is
    // to a dB knob.
    auto percent = make ("wetdry");
    type (*percent, "50 dB");
    EXPECT_TRUE (percent->getValueLabel().getTooltip().endsWith ("followed by %"));
    EXPECT_FLOAT_EQ (getParam (processor, "wetdry"), 1.0f);
}

TEST_F (KnobFixture, EntryStateLastsUntilTheNextEntry)
{
    auto knob = make ("wetdry");
    type (*knob, "150");
    EXPECT_EQ (outline (*knob), ZRColors::knobOrange);

    // Parameter changes and resets do not touch the report of the last entry.
    setParam (processor, "wetdry", 0.3f);
    // A move of the slider itself, as opposed to the parameter change before it; neither counts as
    // an entry.
    knob->slider.setValue (0.2, juce::sendNotificationSync);
    EXPECT_EQ (outline (*knob), ZRColors::knobOrange);
    EXPECT_TRUE (knob->getValueLabel().getTooltip().startsWith ("Clamped"));

    type (*knob, "40");
    EXPECT_EQ (outline (*knob), ZRColors::border);
    EXPECT_EQ (knob->getValueLabel().getTooltip(), "Enter commits; Escape cancels.");
    EXPECT_FLOAT_EQ (getParam (processor, "wetdry"), 0.4f);
}

TEST_F (KnobFixture, UnknownParameterStillWorksAsAControl)
{
    auto knob = make ("nosuchparameter");
    // 0 to 10 is the default range of juce::Slider, which stays in place when there is no
    // parameter to supply another.
    EXPECT_DOUBLE_EQ (knob->slider.getMinimum(), 0.0);
    EXPECT_DOUBLE_EQ (knob->slider.getMaximum(), 10.0);
    // 20 lies above the maximum of 10, hence the clamped report.
    type (*knob, "20");
    EXPECT_EQ (outline (*knob), ZRColors::knobOrange);
    EXPECT_EQ (knob->getValueLabel().getText(), "0.0 dB"); // the slider did not move
}

TEST_F (KnobFixture, DoubleClickAndAltClickResetWheelDoesNothing)
{
    auto knob = make ("attack");
    auto& s = knob->slider;
    // Moved away from the default of 10 ms first, otherwise a reset would leave no trace; the same
    // is done again before the Alt-click.
    setParam (processor, "attack", 250.0f);

    s.mouseDoubleClick (controltest::mouseAt (s, { 50, 50 }));
    EXPECT_FLOAT_EQ (getParam (processor, "attack"), 10.0f);

    setParam (processor, "attack", 250.0f);
    controltest::click (s, { 50, 50 }, juce::ModifierKeys::altModifier);
    EXPECT_FLOAT_EQ (getParam (processor, "attack"), 10.0f);

    // Starts from the 10 ms of the reset, so any reaction to the wheel would show as a different
    // value.
    juce::MouseWheelDetails wheel {};
    wheel.deltaY = 1.0f;
    s.mouseWheelMove (controltest::mouseAt (s, { 50, 50 }, {}), wheel);
    EXPECT_FLOAT_EQ (getParam (processor, "attack"), 10.0f);

    EXPECT_EQ (s.getTooltip(), "Label: drag vertically; Shift for fine adjustment; double-click for default. Click value to type.");
    // This is the tooltip before the first entry; an entry replaces it with its own report.
    EXPECT_EQ (knob->getValueLabel().getTooltip(), "Click to enter a value. Enter or focus loss commits; Escape cancels.");
}

TEST_F (KnobFixture, DragSweepsInTwoHundredFortyPixelsOrTenTimesFinerWithShift)
{
    auto knob = make ("outgain"); // -24 .. 24, linear
    auto& s = knob->slider;

    const auto drag = [&s] (float dy, juce::ModifierKeys extra)
    {
        // Screen y grows downwards, so a positive dy is an upward drag and raises the value.
        const juce::Point<float> start (50, 300), end (50, 300 - dy);
        const auto held = extra.withFlags (juce::ModifierKeys::leftButtonModifier);
        s.mouseDown (controltest::mouseAt (s, start, held, start));
        // The drag arrives in two steps, halfway and then the full way, so the result must depend
        // on the total distance and not on the number of events.
        s.mouseDrag (controltest::mouseAt (s, { 50, 300 - dy / 2 }, held, start, 1, true));
        s.mouseDrag (controltest::mouseAt (s, end, held, start, 1, true));
        s.mouseUp (controltest::mouseAt (s, end, extra, start, 1, true));
    };

    setParam (processor, "outgain", -24.0f);
    // 48 dB over 240 px is 0.2 dB per pixel. With Shift it is 0.02, so the same drag adds 4.8 dB,
    // and 60 px down without Shift takes away 12 dB.
    drag (240.0f, {});
    EXPECT_FLOAT_EQ (getParam (processor, "outgain"), 24.0f);

    setParam (processor, "outgain", -24.0f);
    drag (240.0f, juce::ModifierKeys::shiftModifier);
    EXPECT_NEAR (getParam (processor, "outgain"), -24.0f + 4.8f, 0.051f);

    setParam (processor, "outgain", 0.0f);
    drag (-60.0f, {});
    EXPECT_NEAR (getParam (processor, "outgain"), -12.0f, 0.051f);

    // The sensitivity chosen at the press holds for the whole drag.
    setParam (processor, "outgain", 0.0f);
    const juce::Point<float> start (50, 300);
    const auto fine = juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier | juce::ModifierKeys::shiftModifier);
    // Shift is held at the press and missing from the drag event. 240 px upwards still give 4.8
    // dB; at the coarse rate the value would run into the 24 dB limit.
    s.mouseDown (controltest::mouseAt (s, start, fine, start));
    s.mouseDrag (controltest::mouseAt (s, { 50, 60 }, juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier), start, 1, true));
    s.mouseUp (controltest::mouseAt (s, { 50, 60 }, {}, start, 1, true));
    EXPECT_NEAR (getParam (processor, "outgain"), 4.8f, 0.051f);
}

TEST_F (KnobFixture, LayoutOfSliderAndValueLabel)
{
    struct Case
    {
        int w, h;
        juce::Rectangle<int> sliderBounds, labelBounds;
    };
    // The slider is inset 4 px on both sides and gives up 44 px of height, 20 for the caption and
    // 24 for the label, stopping at zero: 150 - 44 = 106, while 30 - 44 gives 0. The label sits on
    // the bottom edge and is at most 92 px wide and centred: (120 - 92) / 2 = 14. In a knob lower
    // than 24 px its top goes negative.
    const Case cases[] = {
        { 120, 150, { 4, 0, 112, 106 }, { 14, 126, 92, 24 } },
        { 80, 100, { 4, 0, 72, 56 }, { 4, 76, 72, 24 } },
        { 60, 30, { 4, 0, 52, 0 }, { 4, 6, 52, 24 } },
        { 60, 20, { 4, 0, 52, 0 }, { 4, -2, 52, 24 } },
    };
    for (const auto& c : cases)
    {
        auto knob = make ("drive", c.w, c.h);
        EXPECT_EQ (knob->slider.getBounds(), c.sliderBounds) << c.w << "x" << c.h;
        EXPECT_EQ (knob->getValueLabel().getBounds(), c.labelBounds) << c.w << "x" << c.h;
    }
}

TEST_F (KnobFixture, CaptionIsDimWhenDisabled)
{
    auto knob = make ("drive", 120, 150);
    // The strip between slider and value label, y 106 to 126.
    const juce::Rectangle<int> caption (0, 150 - 44, 120, 20);

    // Text edges are blended with the background, so the darkest pixel is the one closest to the
    // real text colour.
    const auto enabled = controltest::paintToImage (*knob);
    EXPECT_TRUE (controltest::near (controltest::darkest (enabled, caption), ZRColors::ink, 30));

    // Disabling the parent is enough, since a JUCE component counts as enabled only while its
    // parents are. The parent does not own the knob and, declared later, is destroyed before it.
    juce::Component parent;
    parent.addAndMakeVisible (*knob);
    parent.setEnabled (false);
    const auto disabled = controltest::paintToImage (*knob);
    EXPECT_TRUE (controltest::near (controltest::darkest (disabled, caption), ZRColors::textDim, 12));
}
