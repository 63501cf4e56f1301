/*
 * Opens the plugin editor on a live processor and checks its layout, page switching, parameter
 * links, meters and painting. EditorTestAccess hands out the editor's inner controls, while
 * setParam and getParam work on the processor's side, so each link can be tested in both
 * directions. Attached controls follow a parameter at once, but meters, EQ visibility and
 * enablement are refreshed by the timer callback, which the tests run themselves through tick.
 * Painting is checked by rendering into an image and sampling single pixels.
 */
#include "support/TestUtils.h"
#include "ui/controls/ZRColors.h"
#include "ui/editor/EditorTestAccess.h"

#include <gtest/gtest.h>

#include <set>

using testutils::getParam;
using testutils::setParam;
using A = EditorTestAccess;
using Page = Editor::EditorPage;

namespace
{
class EditorTest : public ::testing::Test
{
protected:
    RURoruduzAudioProcessor processor;
    // Declared after the processor it refers to, so it is destroyed first.
    EditorHarness harness { processor };

    Editor& open() { return harness.open(); }

    // Calls the timer callback directly, so a test needs no waiting and decides exactly when the
    // editor looks at the processor.
    static void tick (Editor& e, int times = 1)
    {
        for (int i = 0; i < times; ++i)
            e.timerCallback();
    }

    static juce::Image render (Editor& e)
    {
        juce::Image image (juce::Image::ARGB, e.getWidth(), e.getHeight(), true);
        juce::Graphics g (image);
        e.paintEntireComponent (g, true);
        return image;
    }

    // The image starts out transparent and gets no background fill, so a spot the component leaves
    // unpainted reads as alpha 0. The button tests rely on that.
    static juce::Image renderComponent (juce::Component& c)
    {
        juce::Image image (juce::Image::ARGB, c.getWidth(), c.getHeight(), true);
        juce::Graphics g (image);
        c.paintEntireComponent (g, true);
        return image;
    }
};

using Box = juce::Rectangle<int>;

// Pixels read back from an ARGB image pass through premultiplication.
::testing::AssertionResult sameColour (juce::Colour actual, juce::Colour expected)
{
    // Premultiplying by alpha and dividing again rounds the channels, so each one may be off by up
    // to 2.
    auto close = [] (int a, int b) { return std::abs (a - b) <= 2; };
    if (close (actual.getAlpha(), expected.getAlpha()) && close (actual.getRed(), expected.getRed())
        && close (actual.getGreen(), expected.getGreen()) && close (actual.getBlue(), expected.getBlue()))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << actual.toString() << " != " << expected.toString();
}
} // namespace

TEST_F (EditorTest, OpensAtDefaultSizeWithLimitsAndFixedAspectRatio)
{
    auto& e = open();
    EXPECT_EQ (e.getWidth(), 1124);
    EXPECT_EQ (e.getHeight(), 781);
    EXPECT_TRUE (e.isResizable());
    EXPECT_EQ (e.getPage(), Page::Main);

    auto* c = e.getConstrainer();
    ASSERT_NE (c, nullptr);
    EXPECT_EQ (c->getMinimumWidth(), 1124);
    EXPECT_EQ (c->getMinimumHeight(), 781);
    EXPECT_EQ (c->getMaximumWidth(), 1499);
    EXPECT_EQ (c->getMaximumHeight(), 1042);
    EXPECT_DOUBLE_EQ (c->getFixedAspectRatio(), 937.0 / 651.0);

    // These ask for far too wide, far too tall, and a width of 1300 with a height that does not
    // match it. Each must come back inside the limits and in proportion.
    for (auto wanted : { Box (0, 0, 3000, 500), Box (0, 0, 200, 2000), Box (0, 0, 1300, 781) })
    {
        auto bounds = wanted;
        // The flags stand for top, left, bottom and right: this is a drag of the bottom right
        // corner.
        c->checkBounds (bounds, e.getBounds(), juce::Desktop::getInstance().getDisplays().getTotalBounds (true),
                        false, false, true, true);
        EXPECT_GE (bounds.getWidth(), 1124);
        EXPECT_LE (bounds.getWidth(), 1499);
        EXPECT_GE (bounds.getHeight(), 781);
        EXPECT_LE (bounds.getHeight(), 1042);
        // One pixel of height at 1124 x 781 shifts the ratio by about 0.0018, so the tolerance
        // admits the rounding to whole pixels and little more.
        EXPECT_NEAR ((double) bounds.getWidth() / bounds.getHeight(), 937.0 / 651.0, 0.002);
    }
}

TEST_F (EditorTest, DesignGridMapsEachEdgeOnItsOwn)
{
    // Equal design widths may differ by a pixel, yet neighbours share their edge.
    EXPECT_EQ (Editor::designRect (1124, 1484, 240, 1568, 868), Box (890, 144, 50, 377));
    // The scale is 1124 / 1874. The design edges 1484, 1568 and 1652 fall at 890.08, 940.47 and
    // 990.85 and round to 890, 940 and 991, so two widths of 84 units become 50 and 51 px.
    // Rounding the widths instead would open gaps or overlaps.
    EXPECT_EQ (Editor::designRect (1124, 1568, 240, 1652, 868), Box (940, 144, 51, 377));
    EXPECT_EQ (Editor::designRect (1124, 464, 1120, 1184, 1160), Box (278, 672, 432, 24));
}

TEST_F (EditorTest, MainPageLayoutAtBothWidths)
{
    auto& e = open();

    struct Case
    {
        int width;
        juce::Component* component;
        Box expected;
    };

    // The knob index is not the position on screen: knob 8 starts at design x 32 and knob 7
    // follows at 232, sharing that edge.
    const Case cases[] {
        { 1124, &A::presetBar (e), { 226, 14, 648, 24 } },
        { 1124, &A::settingsButton (e), { 889, 14, 86, 24 } },
        { 1124, &A::transferCurve (e), { 19, 282, 841, 270 } },
        { 1124, &A::monoButton (e), { 930, 735, 120, 24 } },
        { 1124, &A::eqTypeButtons (e)[0], { 228, 559, 31, 24 } },
        { 1124, &A::eqTypeButtons (e)[1], { 264, 559, 31, 24 } },
        { 1124, &A::inMeter (e), { 890, 144, 50, 377 } },
        { 1124, &A::outMeter (e), { 940, 144, 51, 377 } },
        { 1124, &A::knobs (e)[8], Editor::designRect (1124, 32, 1040, 232, 1246) },
        { 1124, &A::knobs (e)[7], Editor::designRect (1124, 232, 1040, 432, 1246) },
        { 1124, &A::autoEqModeChooser (e), Editor::designRect (1124, 60, 530, 580, 578) },
        { 1499, &A::presetBar (e), { 301, 19, 865, 32 } },
        { 1499, &A::settingsButton (e), { 1185, 19, 116, 32 } },
        { 1499, &A::transferCurve (e), { 26, 376, 1121, 360 } },
    };

    for (const auto& c : cases)
    {
        // The height follows from the width: 1124 gives 781 and 1499 gives 1041.
        e.setSize (c.width, juce::roundToInt (c.width * 651.0 / 937.0));
        EXPECT_EQ (c.component->getBounds(), c.expected) << "width " << c.width << " " << c.component->getTitle();
    }
}

TEST_F (EditorTest, SettingsPageLayoutInFixedPixels)
{
    auto& e = open();
    e.setPage (Page::Settings);
    EXPECT_EQ (A::backButton (e).getBounds(), Box (1014, 11, 100, 26));
    // The content spans x 64 to 1060, 996 px. Less a gap of 18 that leaves 978, or 489 for each
    // chooser, and the second starts at 64 + 489 + 18 = 571.
    EXPECT_EQ (A::oversampleChooser (e).getBounds(), Box (64, 228, 489, 50));
    EXPECT_EQ (A::ballisticsChooser (e).getBounds(), Box (571, 228, 489, 50));
    EXPECT_EQ (A::dcBlockerToggle (e).getBounds(), Box (64, 324, 996, 30));
    EXPECT_EQ (A::limiterToggle (e).getBounds(), Box (64, 358, 996, 30));
    EXPECT_EQ (A::autoGainToggle (e).getBounds(), Box (64, 392, 996, 30));

    // An odd content width gives the spare pixel to the right-hand chooser.
    e.setSize (1125, 782);
    // The content is now 997 wide: 979 after the gap, split into 489 and 490.
    EXPECT_EQ (A::oversampleChooser (e).getWidth(), 489);
    EXPECT_EQ (A::ballisticsChooser (e).getWidth(), 490);
    EXPECT_EQ (A::ballisticsChooser (e).getX(), 64 + 489 + 18);
}

TEST_F (EditorTest, PageSwitchingFollowsTheEqVisibilityRule)
{
    auto& e = open();
    auto& overlay = A::eqOverlay (e);
    auto typeButtonsVisible = [&e]
    {
        int n = 0;
        for (auto& b : A::eqTypeButtons (e))
            n += b.isVisible() ? 1 : 0;
        return n;
    };

    // EQ off: the curve shows, nothing of the EQ row does.
    EXPECT_TRUE (A::transferCurve (e).isVisible());
    EXPECT_FALSE (overlay.isVisible());
    EXPECT_EQ (typeButtonsVisible(), 0);
    EXPECT_FALSE (A::autoEqButton (e).isVisible());
    EXPECT_TRUE (A::eqButton (e).isVisible());
    EXPECT_FALSE (A::backButton (e).isVisible());

    setParam (processor, "eqenabled", 1.0f);
    // Setting the parameter alone does not swap the views; the timer callback picks it up.
    tick (e);
    EXPECT_FALSE (A::transferCurve (e).isVisible());
    EXPECT_TRUE (overlay.isVisible());
    EXPECT_EQ (typeButtonsVisible(), 7);
    EXPECT_TRUE (A::autoEqButton (e).isVisible());
    // The mode chooser and knobs 10 and 11 need both switches, EQ and auto EQ.
    EXPECT_FALSE (A::autoEqModeChooser (e).isVisible());
    EXPECT_FALSE (A::knobs (e)[10].isVisible());

    setParam (processor, "autoeq", 1.0f);
    tick (e);
    EXPECT_TRUE (A::autoEqModeChooser (e).isVisible());
    EXPECT_TRUE (A::knobs (e)[10].isVisible());
    EXPECT_TRUE (A::knobs (e)[11].isVisible());

    e.setPage (Page::Settings);
    EXPECT_EQ (e.getPage(), Page::Settings);
    // The list mixes controls that were showing with the already hidden curve: leaving the main
    // page must hide the first and must not bring back the second.
    for (juce::Component* c : std::initializer_list<juce::Component*> {
             &overlay, &A::transferCurve (e), &A::autoEqButton (e), &A::autoEqModeChooser (e), &A::knobs (e)[10],
             &A::knobs (e)[0], &A::presetBar (e), &A::inMeter (e), &A::eqButton (e), &A::settingsButton (e) })
        EXPECT_FALSE (c->isVisible());
    EXPECT_EQ (typeButtonsVisible(), 0);
    for (juce::Component* c : std::initializer_list<juce::Component*> {
             &A::backButton (e), &A::oversampleChooser (e), &A::ballisticsChooser (e), &A::dcBlockerToggle (e),
             &A::limiterToggle (e), &A::autoGainToggle (e) })
        EXPECT_TRUE (c->isVisible());

    // The timer keeps the EQ row hidden on the settings page.
    tick (e);
    EXPECT_FALSE (overlay.isVisible());

    // Calls the button's handler without a mouse press. No tick follows, so the page switch itself
    // has to restore the EQ row.
    A::backButton (e).onClick();
    EXPECT_EQ (e.getPage(), Page::Main);
    EXPECT_TRUE (overlay.isVisible());
    EXPECT_FALSE (A::transferCurve (e).isVisible());
    EXPECT_FALSE (A::oversampleChooser (e).isVisible());

    // Back on main with the EQ off: curve shown, type buttons hidden again.
    e.setPage (Page::Settings);
    // Changed while the settings page is up and with no tick before the return, so going back must
    // read the parameter afresh and not reuse the earlier visibility.
    setParam (processor, "eqenabled", 0.0f);
    A::backButton (e).onClick();
    EXPECT_TRUE (A::transferCurve (e).isVisible());
    EXPECT_EQ (typeButtonsVisible(), 0);
    EXPECT_FALSE (overlay.isVisible());
}

TEST_F (EditorTest, OpensWithTheEqRowOfTheSavedState)
{
    // Set before the editor exists, as with a restored session. The test runs no tick, so the
    // first layout must already match.
    setParam (processor, "eqenabled", 1.0f);
    auto& e = open();
    EXPECT_TRUE (A::eqOverlay (e).isVisible());
    EXPECT_FALSE (A::transferCurve (e).isVisible());
    for (auto& b : A::eqTypeButtons (e))
        EXPECT_TRUE (b.isVisible());
    EXPECT_FALSE (A::autoEqModeChooser (e).isVisible());
    EXPECT_FALSE (A::knobs (e)[11].isVisible());
}

TEST_F (EditorTest, EqViewSitsInsideTheCurveArea)
{
    setParam (processor, "eqenabled", 1.0f);
    auto& e = open();
    const auto curve = A::transferCurve (e).getBounds();
    // Measured from the curve area at (19, 282, 841, 270): 34 px in from the left, 36 down, 46
    // less in width, and 270 - 36 - 22 = 212 high.
    EXPECT_EQ (A::eqOverlay (e).getBounds(), Box (53, 318, 795, 212));
    EXPECT_EQ (A::eqOverlay (e).getY() - curve.getY(), 36);

    setParam (processor, "autoeq", 1.0f);
    tick (e);
    // With auto EQ on, the mode chooser takes up the top of the curve area, down to about y 347,
    // so the EQ view starts lower, at 282 + 114 = 396.
    EXPECT_EQ (A::eqOverlay (e).getY() - curve.getY(), 114);
    EXPECT_EQ (A::eqOverlay (e).getBounds(), Box (curve.getX() + 34, curve.getY() + 114, curve.getWidth() - 46,
                                                  curve.getHeight() - 114 - 22));

    e.setSize (1499, 1042);
    // The top offset scales with the editor: 114 * 1499 / 1124 is about 152.
    EXPECT_EQ (A::eqOverlay (e).getY() - A::transferCurve (e).getY(), 152);
}

TEST_F (EditorTest, ControlsFollowAndChangeTheirParameters)
{
    auto& e = open();

    auto& drive = A::knobs (e)[0];
    // The synchronous notification carries the value to the parameter before the next line reads
    // it.
    drive.slider.setValue (12.0, juce::sendNotificationSync);
    EXPECT_FLOAT_EQ (getParam (processor, "drive"), 12.0f);
    setParam (processor, "drive", 30.0f);
    EXPECT_DOUBLE_EQ (drive.slider.getValue(), 30.0);

    auto& algo = A::algoChooser (e);
    algo.setSelectedIndex (25);
    EXPECT_EQ ((int) getParam (processor, "algorithm"), 25);
    EXPECT_EQ (algo.items[25], "PLASMA");
    setParam (processor, "algorithm", 3.0f);
    EXPECT_EQ (algo.getCurrentIndex(), 3);

    auto& dc = A::dcBlockerToggle (e);
    // The starting state is read and not assumed, so the check holds whatever the parameter's
    // default is.
    const bool before = getParam (processor, "dcblocker") > 0.5f;
    EXPECT_EQ (dc.getToggleState(), before);
    dc.setToggleState (! before, juce::sendNotificationSync);
    EXPECT_EQ (getParam (processor, "dcblocker") > 0.5f, ! before);
    setParam (processor, "dcblocker", before ? 1.0f : 0.0f);
    EXPECT_EQ (dc.getToggleState(), before);

    auto& mono = A::monoButton (e);
    EXPECT_TRUE (mono.getClickingTogglesState());
    setParam (processor, "mono", 1.0f);
    EXPECT_TRUE (mono.getToggleState());

    auto& eq = A::eqButton (e);
    eq.setToggleState (true, juce::sendNotificationSync);
    EXPECT_GT (getParam (processor, "eqenabled"), 0.5f);
}

TEST_F (EditorTest, DisplayNameTablesFollowTheParameterOrder)
{
    auto& e = open();
    const auto& algo = A::algoChooser (e);
    ASSERT_EQ (algo.items.size(), 27);
    EXPECT_EQ (algo.items[0], "HARD CLIP");
    EXPECT_EQ (algo.items[11], "USER CURVE");
    EXPECT_EQ (algo.items[12], "AUDIO SAMP");
    EXPECT_EQ (algo.items[26], "VELVET FUZZ");
    // The range ends at the highest index, 26, so one more is the number of choices. An algorithm
    // added without a display name fails here.
    EXPECT_EQ (algo.items.size(), processor.apvts.getParameterRange ("algorithm").getRange().getEnd() + 1);

    ASSERT_EQ (algo.sections.size(), 4u);
    const char* titles[] { "SOFT", "HARD", "INSANE", "CUSTOM" };
    // A multiset keeps duplicates, so an index listed in two sections is noticed. A size of 27
    // with each count at 1 means the sections cover every algorithm exactly once.
    std::multiset<int> seen;
    for (size_t i = 0; i < 4; ++i)
    {
        EXPECT_EQ (algo.sections[i].title, titles[i]);
        seen.insert (algo.sections[i].indices.begin(), algo.sections[i].indices.end());
    }
    ASSERT_EQ (seen.size(), 27u);
    for (int i = 0; i < 27; ++i)
        EXPECT_EQ (seen.count (i), 1u) << i;
    EXPECT_EQ (algo.sections[1].indices.front(), 0); // HARD CLIP heads the HARD section

    const auto& source = A::sourceChooser (e);
    ASSERT_EQ (source.items.size(), 8);
    EXPECT_EQ (source.items[1], "SIDECHAIN");
    EXPECT_EQ (source.items[7], "SC PUNCH");
    EXPECT_EQ (source.items.size(), processor.apvts.getParameterRange ("clipsource").getRange().getEnd() + 1);

    EXPECT_EQ (A::lfoRateChooser (e).items, RURoruduzAudioProcessor::getLfoRateNames());
}

TEST_F (EditorTest, TimerFeedsMetersAndFollowsTheProcessor)
{
    auto& e = open();

    // Left and right differ on purpose: a meter must show the louder channel, 0.5 for the input
    // and 0.75 for the output.
    processor.inPeakL = 0.25f;
    processor.inPeakR = 0.5f;
    processor.outPeakL = 0.75f;
    processor.outPeakR = 0.125f;
    processor.clipRatio = 0.1f;
    processor.scEnvelope = 0.2f;
    processor.scPeak = 0.4f;
    processor.scActive = true;
    tick (e);
    EXPECT_FLOAT_EQ (A::inMeter (e).getLevel(), 0.5f);
    EXPECT_FLOAT_EQ (A::outMeter (e).getLevel(), 0.75f);
    EXPECT_FLOAT_EQ (A::clipMeter (e).getLevel(), 0.1f);
    // The sidechain meter follows the peak of 0.4, not the envelope of 0.2.
    EXPECT_FLOAT_EQ (A::scMeter (e).getLevel(), 0.4f);
    EXPECT_FALSE (A::scMeter (e).sidechainMissing);

    processor.scActive = false;
    tick (e);
    EXPECT_TRUE (A::scMeter (e).sidechainMissing);

    // The meters take a selector below 0.02 as the slow release, so choice 1 means slow and choice
    // 0 fast.
    for (auto [choice, expected] : { std::pair { 1.0f, 0.015f }, std::pair { 0.0f, 0.04f } })
    {
        setParam (processor, "meterballistics", choice);
        tick (e);
        for (auto* m : { &A::inMeter (e), &A::outMeter (e), &A::clipMeter (e), &A::scMeter (e) })
            EXPECT_FLOAT_EQ (m->ballistics, expected);
    }

    // The clip flag is strictly above a quarter; NaN is not hot.
    for (auto [ratio, hot] : { std::pair { 0.25f, false }, std::pair { 0.2501f, true }, std::pair { 0.9f, true },
                               std::pair { std::numeric_limits<float>::quiet_NaN(), false }, std::pair { 0.0f, false } })
    {
        processor.clipRatio = ratio;
        tick (e);
        EXPECT_EQ (e.isClipHot(), hot) << ratio;
    }
}

TEST_F (EditorTest, SidechainStateAndLfoEnablementHoldBeforeTheFirstTick)
{
    // Both are set before opening, so a wrong first state would show here before any tick could
    // correct it.
    processor.scActive = false;
    setParam (processor, "lforate", 0.0f);
    auto& e = open();
    EXPECT_TRUE (A::scMeter (e).sidechainMissing);
    EXPECT_FALSE (A::lfoShapeChooser (e).isEnabled());
    EXPECT_FALSE (A::knobs (e)[9].isEnabled());

    setParam (processor, "lforate", 3.0f);
    tick (e);
    EXPECT_TRUE (A::lfoShapeChooser (e).isEnabled());
    EXPECT_TRUE (A::knobs (e)[9].isEnabled());

    // The reference e is dead from here on. The LFO rate stays at 3 in the processor, so the
    // reopened editor must enable the shape chooser from the start.
    harness.close();
    processor.scActive = true;
    auto& reopened = open();
    EXPECT_FALSE (A::scMeter (reopened).sidechainMissing);
    EXPECT_TRUE (A::lfoShapeChooser (reopened).isEnabled());
}

TEST_F (EditorTest, TypeButtonsFollowTheSelectedBand)
{
    setParam (processor, "eqenabled", 1.0f);
    auto& e = open();
    auto& overlay = A::eqOverlay (e);
    auto& buttons = A::eqTypeButtons (e);
    // The look is shared by the seven buttons and holds the selected band's colour and type, so it
    // has to be refreshed whenever either changes.
    auto& look = A::eqTypeLook (e);

    for (int i = 0; i < 7; ++i)
    {
        EXPECT_EQ ((int) buttons[(size_t) i].getProperties()["typeIndex"], i);
        EXPECT_FALSE (buttons[(size_t) i].isEnabled());
    }
    EXPECT_EQ (buttons[0].getTitle(), "Bell");
    EXPECT_EQ (buttons[0].getTooltip(), testutils::utf8 ("Bell \xe2\x80\x94 selected EQ band, main audio before clipping"));
    EXPECT_FALSE (look.hasSelection);
    EXPECT_EQ (look.bandColour, ZRColors::textDim);

    // No band selected: a click changes nothing.
    buttons[4].onClick();
    EXPECT_EQ ((int) getParam (processor, "eq3_type"), 0);

    setParam (processor, "eq3_type", 1.0f);
    // The band index counts from 0 while the parameter names count from 1, so 2 means eq3. Writing
    // the field notifies nobody, hence the explicit callback on the next line.
    overlay.selectedBand = 2;
    overlay.onSelectionChanged();
    EXPECT_TRUE (look.hasSelection);
    EXPECT_EQ (look.bandColour, ZRColors::eqBand3);
    EXPECT_EQ (look.selectedType, 1);
    for (auto& b : buttons)
        EXPECT_TRUE (b.isEnabled());

    buttons[4].onClick();
    EXPECT_EQ ((int) getParam (processor, "eq3_type"), 4);
    // Picking a type also leaves the band switched on, so the choice can be heard.
    EXPECT_GT (getParam (processor, "eq3_on"), 0.5f);
    EXPECT_EQ (look.selectedType, 4);

    // A type changed elsewhere reaches the buttons within a tick; the EQ switched off disables them.
    setParam (processor, "eq3_type", 6.0f);
    tick (e);
    EXPECT_EQ (look.selectedType, 6);
    setParam (processor, "eqenabled", 0.0f);
    tick (e);
    EXPECT_FALSE (buttons[0].isEnabled());
}

TEST_F (EditorTest, LfoStatusText)
{
    // Rate 0 reads as off whatever the depth. Otherwise the depth counts as zero only below
    // 0.0001: 0.00009 is still 0%, while 0.0001 itself shows the host tempo text.
    const struct
    {
        float rate, depth;
        const char* text;
    } cases[] {
        { 0.0f, 0.8f, "OFF \xe2\x80\x94 select a synced rate to enable" },
        { 0.0f, 0.0f, "OFF \xe2\x80\x94 select a synced rate to enable" },
        { 1.0f, 0.0f, "SYNCED \xe2\x80\x94 depth is 0%" },
        { 6.0f, 0.00009f, "SYNCED \xe2\x80\x94 depth is 0%" },
        { 2.0f, 0.0001f, "SYNCED \xe2\x80\x94 host tempo" },
    };
    for (const auto& c : cases)
        EXPECT_EQ (Editor::lfoStatusText (c.rate, c.depth), testutils::utf8 (c.text));
}

TEST_F (EditorTest, WiringAndFocusOrder)
{
    auto& e = open();
    EXPECT_EQ (A::presetBar (e).getExplicitFocusOrder(), 1);
    EXPECT_EQ (A::settingsButton (e).getExplicitFocusOrder(), 2);
    EXPECT_EQ (A::knobs (e)[8].getExplicitFocusOrder(), 14);
    EXPECT_EQ (A::knobs (e)[7].getExplicitFocusOrder(), 15);
    EXPECT_EQ (A::monoButton (e).getExplicitFocusOrder(), 20);
    // Zero is the framework's value for no explicit order: this knob has no place of its own in
    // the numbered sequence.
    EXPECT_EQ (A::knobs (e)[10].getExplicitFocusOrder(), 0);

    EXPECT_EQ (A::autoEqButton (e).getComponentID(), "auto-eq-toggle");
    EXPECT_FALSE (A::autoEqButton (e).getMouseClickGrabsKeyboardFocus());
    EXPECT_EQ (A::autoEqModeChooser (e).getComponentID(), "auto-eq-mode");
    EXPECT_EQ (A::backButton (e).getButtonText(), testutils::utf8 ("\xe2\x97\x82 BACK"));
    // The literal is split after \x93 because a hex escape takes in every hex digit that follows
    // and would swallow the 100.
    EXPECT_EQ (A::knobs (e)[6].slider.getTooltip(),
               testutils::utf8 ("Smoothing: amount of post-distortion low-pass filtering (0\xe2\x80\x93" "100%)."));
    // The editor leaves keys it does not use unconsumed, so they can travel on.
    EXPECT_FALSE (e.keyPressed (juce::KeyPress (juce::KeyPress::returnKey), &e));
    EXPECT_FALSE (e.keyPressed (juce::KeyPress ('a'), &e));

    // The knobs' value tooltips need a tooltip window in the editor.
    bool hasTooltipWindow = false;
    for (auto* child : e.getChildren())
        hasTooltipWindow |= dynamic_cast<juce::TooltipWindow*> (child) != nullptr;
    EXPECT_TRUE (hasTooltipWindow);

    A::settingsButton (e).onClick();
    EXPECT_EQ (e.getPage(), Page::Settings);
}

TEST_F (EditorTest, PaintsBothPagesAtBothSizes)
{
    processor.clipRatio = 0.5f;
    setParam (processor, "eqenabled", 1.0f);
    setParam (processor, "autoeq", 1.0f);
    auto& e = open();
    // The clip flag is updated by the timer, so without this tick the ratio of 0.5 would not yet
    // show as red.
    tick (e);

    for (int width : { 1124, 1499 })
    {
        e.setSize (width, juce::roundToInt (width * 651.0 / 937.0));
        const float s = (float) width / 1874.0f;

        e.setPage (Page::Main);
        // Rendered after both the resize and the page change; the sampled points depend on the
        // current size.
        auto main = render (e);
        // Header rule in ink; a background pixel just below it.
        const int ruleY = juce::roundToInt (104.0f * s);
        EXPECT_TRUE (sameColour (main.getPixelAt (width / 2, ruleY), ZRColors::ink));
        EXPECT_TRUE (sameColour (main.getPixelAt (width - 3, ruleY + 3), ZRColors::background));
        // The EQ frame fills the curve area with the screen colour.
        const auto curve = A::transferCurve (e).getBounds();
        // This point lies outside the EQ view, which stops 22 px above the bottom and starts 34 px
        // from the left, so it samples the frame itself.
        EXPECT_TRUE (sameColour (main.getPixelAt (curve.getX() + 1, curve.getBottom() - 3), ZRColors::screenBg));

        e.setPage (Page::Settings);
        auto settings = render (e);
        // The settings page is laid out in fixed pixels, so the same coordinates serve both
        // widths.
        EXPECT_TRUE (sameColour (settings.getPixelAt (width / 2, 48), ZRColors::ink));
        EXPECT_TRUE (sameColour (settings.getPixelAt (40, 400), ZRColors::ink)); // card outline
        // Clip indicator: the hot circle in red around (slot x + 4, y0 + 14).
        EXPECT_TRUE (sameColour (settings.getPixelAt (width - 312 + 4, e.getHeight() - 28 + 14), ZRColors::pRed));
    }

    processor.clipRatio = 0.0f;
    tick (e);
    e.setSize (1124, 781);
    auto cool = render (e);
    // The same spot as the hot circle above: 1124 - 312 + 4 = 816 and 781 - 28 + 14 = 767. The
    // settings page is still showing from the loop's last pass.
    EXPECT_NE (cool.getPixelAt (816, 767), ZRColors::pRed);
}

TEST_F (EditorTest, ButtonLooksFollowTheirState)
{
    setParam (processor, "eqenabled", 1.0f);
    auto& e = open();

    auto& eq = A::eqButton (e);
    auto on = renderComponent (eq);
    // The fill is translucent. On the transparent image its alpha of 0xC7 can be read back
    // directly; a painted background would blend it away.
    EXPECT_TRUE (sameColour (on.getPixelAt (3, 3), ZRColors::accent.withAlpha ((juce::uint8) 0xC7)));
    eq.setToggleState (false, juce::sendNotificationSync);
    auto off = renderComponent (eq);
    EXPECT_EQ (off.getPixelAt (3, 3).getAlpha(), 0);

    auto& overlay = A::eqOverlay (e);
    // Switching the button off above also cleared the parameter through its attachment, so the EQ
    // goes back on before the type buttons are drawn.
    setParam (processor, "eqenabled", 1.0f);
    setParam (processor, "eq2_type", 1.0f);
    overlay.selectedBand = 1;
    overlay.onSelectionChanged();
    auto selected = renderComponent (A::eqTypeButtons (e)[1]);
    EXPECT_TRUE (sameColour (selected.getPixelAt (2, 2), ZRColors::eqBand2.withAlpha ((juce::uint8) 0xD9)));
    // Type 1 is selected, so button 3 must leave its background unpainted.
    auto other = renderComponent (A::eqTypeButtons (e)[3]);
    EXPECT_EQ (other.getPixelAt (3, 3).getAlpha(), 0);

    auto& mono = A::monoButton (e);
    mono.setToggleState (true, juce::dontSendNotification);
    auto monoOn = renderComponent (mono);
    EXPECT_TRUE (sameColour (monoOn.getPixelAt (2, 2), ZRColors::ink));
}

TEST_F (EditorTest, TabVisitsTheMainPageInItsFocusOrder)
{
    // Focus traversal skips disabled controls, and a rate of 0 would disable the LFO shape chooser
    // and knob 9, which are expected below.
    setParam (processor, "lforate", 2.0f);
    auto& e = open();

    // The editor's direct children in the order their focusable parts are visited.
    std::vector<juce::Component*> visited;
    for (auto* c : e.createKeyboardFocusTraverser()->getAllComponents (&e))
    {
        // A control's focusable part may be nested, such as the slider in a knob, so the walk
        // climbs to the editor's direct child.
        while (c->getParentComponent() != &e)
            c = c->getParentComponent();
        // Only neighbouring repeats are merged. If the focus left a control and came back to it
        // later, the control would appear twice and fail the comparison.
        if (visited.empty() || visited.back() != c)
            visited.push_back (c);
    }

    auto& k = A::knobs (e);
    // With the EQ off the curve takes its turn and the EQ view does not. Knob 8 comes before knob
    // 7, matching their places on screen.
    const std::vector<juce::Component*> expected {
        &A::presetBar (e), &A::settingsButton (e), &A::algoChooser (e), &A::sourceChooser (e), &k[0], &k[1], &k[2], &k[3], &k[4], &k[5],
        &k[6], &A::transferCurve (e), &A::eqButton (e), &k[8], &k[7], &A::lfoRateChooser (e), &A::lfoShapeChooser (e), &k[9],
        &A::outGainKnob (e), &A::monoButton (e),
    };
    EXPECT_EQ (visited, expected);
}

TEST_F (EditorTest, AlgorithmPopupIsSectionedAndPicksByIndex)
{
    auto& e = open();
    auto& algo = A::algoChooser (e);
    algo.showPopupBelow();
    ASSERT_NE (algo.activeMenu, nullptr);

    const auto& rows = algo.activeMenu->getItems();
    ASSERT_EQ (rows.size(), 31u); // 27 algorithms under 4 headers
    std::vector<juce::String> headers;
    for (const auto& row : rows)
        if (row.isHeader)
            headers.push_back (row.text);
    EXPECT_EQ (headers, (std::vector<juce::String> { "SOFT", "HARD", "INSANE", "CUSTOM" }));
    EXPECT_EQ (rows[0].text, "SOFT");
    EXPECT_EQ (rows[1].text, "SOFT / TANH");
    // The SOFT header and its eight algorithms fill rows 0 to 8, so the next header is row 9.
    EXPECT_EQ (rows[9].text, "HARD");
    EXPECT_EQ (rows[10].text, "HARD CLIP");
    // Algorithm 0 is current and heads the HARD section, so the tick belongs to row 10 and not to
    // the first row of the list.
    EXPECT_TRUE (rows[10].isTicked);

    // Rows carry the algorithm index + 1; picking PLASMA sets the parameter to 25.
    const auto plasma = std::find_if (rows.begin(), rows.end(), [] (const auto& r) { return r.text == "PLASMA"; });
    ASSERT_NE (plasma, rows.end());
    // Closing with a row's id stands in for a click on it: PLASMA carries 26, which becomes index
    // 25. The result is posted, so parameter and menu are checked only after the pump.
    algo.activeMenu->close (plasma->id);
    testutils::pumpPosted();
    EXPECT_EQ ((int) getParam (processor, "algorithm"), 25);
    EXPECT_EQ (algo.activeMenu, nullptr);
}
