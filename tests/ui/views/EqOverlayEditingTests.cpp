/*
 * Drives the EQ overlay with presses, drags, wheel moves, keys and menu results, then checks the
 * parameters, the selection and the recorded gestures. The tests set bands up through the fixture,
 * send an event to a dot's position, and read back what the overlay wrote. Bands count from 1 in
 * band() and in parameter names but from 0 in dot(), selectedBand and dragBand, where -1 means
 * none. Gesture counts accumulate, so a test resets them before the step it wants to measure.
 */
#include "tests/ui/views/EqOverlayTestAccess.h"
#include "ui/views/EqDisplayMath.h"

#include <cmath>

namespace
{
// Positions assume an overlay of 795 x 212 px. Frequency is logarithmic over 20 Hz to 20 kHz and
// level is linear from +24 dB at the top to -24 dB at the bottom, which puts 0 dB at y = 106.
float xOf (float freq) { return eqdisplay::xForFreq (freq, 795.0f); }
float yOf (float dB) { return eqdisplay::yForDb (dB, 212.0f); }
} // namespace

TEST_F (EqOverlayTest, FindsTheNearestDotWithinItsRadius)
{
    // The spacing follows from the logarithmic axis: 795 * log10 (460 / 410) / 3 is about 13.2 px.
    // It exceeds both hit radii, so each limit can be probed on the side away from the other dot.
    band (4, true, 0, 410.0f);
    band (5, false, 0, 460.0f); // dots 13.2 px apart on the 0 dB line
    const auto d3 = dot (3), d4 = dot (4);
    ASSERT_NEAR (d4.x - d3.x, 13.2f, 0.1f);

    struct Case
    {
        juce::Point<float> at;
        int expected;
    };
    // The radius itself is already outside: 11.9 px hits an enabled dot and 12 px misses. At 8 px
    // below d4 the enabled d3 is no help either, being about 15.4 px away.
    const Case cases[] = {
        { d3, 3 },
        { d3.translated (-11.9f, 0.0f), 3 },  // enabled: 12 px
        { d3.translated (-12.0f, 0.0f), -1 },
        { d4.translated (7.9f, 0.0f), 4 },    // disabled: 8 px
        { d4.translated (0.0f, 8.0f), -1 },
        { d4.translated (-1.0f, 0.0f), 4 },   // the closer one wins
        { { 700.0f, 180.0f }, -1 },
    };
    for (const auto& c : cases)
        EXPECT_EQ (A::findBandAt (*overlay, c.at), c.expected) << c.at.toString();

    // A tie goes to the lower index.
    band (5, true, 0, 410.0f);
    // Band 5 is now enabled and shares band 4's position, so both dots are 3.6 px from the point
    // and within the 12 px radius.
    EXPECT_EQ (A::findBandAt (*overlay, d3.translated (3.0f, 2.0f)), 3);
}

TEST_F (EqOverlayTest, PressOnADisabledDotEnablesSelectsAndDrags)
{
    const auto d3 = dot (3);
    // Command held: a band that was off still gets a normal drag.
    press (d3, left (juce::ModifierKeys::commandModifier));
    EXPECT_EQ (get ("eq4_on"), 1.0f);
    EXPECT_EQ (overlay->selectedBand, 3);
    EXPECT_EQ (selectionChanges, 1);
    EXPECT_EQ (A::dragBand (*overlay), 3);
    // Command turns a press into a Q drag just when the band was already on; here the press itself
    // enabled it.
    EXPECT_FALSE (A::qDrag (*overlay));
    EXPECT_TRUE (overlay->getWantsKeyboardFocus());
    // Enabling is a complete gesture of its own, closed before any drag starts.
    EXPECT_EQ (gestures.begins ("eq4_on"), 1);
    EXPECT_EQ (gestures.ends ("eq4_on"), 1);

    // Dragging moves the band to the mapped frequency and the level there.
    dragTo ({ 600.0f, 60.0f });
    // x = 600 gives about 3674 Hz, and y = 60 gives about 10.4 dB.
    const float f = 20.0f * std::pow (1000.0f, 600.0f / 795.0f);
    EXPECT_NEAR (get ("eq4_freq"), f, f * 1e-4f);
    EXPECT_NEAR (get ("eq4_gain"), 24.0f - 48.0f * 60.0f / 212.0f, 0.006f);
    EXPECT_EQ (A::bands (*overlay)[3].freq, get ("eq4_freq")); // refreshed at once
    dragTo ({ 620.0f, 70.0f });
    // Each drag event opens and closes its own gesture, so two moves give two begins per
    // parameter. The balance is checked before the release to prove that nothing stays open
    // between events.
    EXPECT_EQ (gestures.begins ("eq4_freq"), 2);
    EXPECT_EQ (gestures.begins ("eq4_gain"), 2);
    EXPECT_EQ (gestures.begins ("eq4_q"), 0);
    EXPECT_TRUE (gestures.balanced());

    release ({ 620.0f, 70.0f });
    EXPECT_EQ (A::dragBand (*overlay), -1);
    EXPECT_EQ (overlay->selectedBand, 3);
    EXPECT_EQ (selectionChanges, 1);

    // The middle button presses like the left one.
    band (2, true, 0, 75.0f);
    press (dot (1), juce::ModifierKeys (juce::ModifierKeys::middleButtonModifier));
    EXPECT_EQ (A::dragBand (*overlay), 1);
    EXPECT_EQ (overlay->selectedBand, 1);
    release (dot (1));

    // A later drag without a press does nothing.
    gestures.reset();
    // The release left dragBand at -1, so there is no band for this drag to move.
    dragTo ({ 100.0f, 100.0f });
    EXPECT_EQ (gestures.totalWrites(), 0);
}

TEST_F (EqOverlayTest, PressesOnEmptySpace)
{
    press (dot (2));
    release (dot (2));
    ASSERT_EQ (overlay->selectedBand, 2);
    gestures.reset();

    // Right press: no menu, the selection stays.
    press ({ 700.0f, 180.0f }, juce::ModifierKeys (juce::ModifierKeys::rightButtonModifier));
    EXPECT_EQ (A::menu (*overlay), nullptr);
    EXPECT_EQ (overlay->selectedBand, 2);

    press ({ 700.0f, 180.0f });
    EXPECT_EQ (overlay->selectedBand, -1);
    // One call came from selecting band index 2 and the second from clearing it.
    EXPECT_EQ (selectionChanges, 2);
    EXPECT_EQ (A::dragBand (*overlay), -1);
    press ({ 710.0f, 180.0f });
    EXPECT_EQ (selectionChanges, 2); // unchanged selection: no call
    EXPECT_EQ (gestures.totalWrites(), 0);
}

// An enabled neighbour limits the drag, with a factor of 1.0001 kept between the two frequencies.
// A disabled neighbour does not count, and the limit then falls back to 20 Hz or 20 kHz with the
// same margin.
TEST_F (EqOverlayTest, DragFrequencyStaysBetweenEnabledNeighbours)
{
    struct Case
    {
        float lowerHz;   // band 3 (enabled), 0 for disabled
        float upperHz;   // band 5 (enabled), 0 for disabled
        float toX;
        float expectedHz;
    };
    // With neighbours at 175 and 975 Hz the range is 175.0175 to 974.9025 Hz. With 300 and 300.02
    // Hz the lower limit, 300.03, would lie above the upper one, so there is no range to clamp to
    // and the midpoint is used.
    const Case cases[] = {
        { 175.0f, 975.0f, 0.0f, 175.0f * 1.0001f },
        { 175.0f, 975.0f, 795.0f, 975.0f / 1.0001f },
        { 175.0f, 975.0f, xOf (500.0f), 500.0f },
        { 0.0f, 0.0f, -40.0f, 20.0f * 1.0001f },   // left of the overlay, no neighbours
        { 0.0f, 0.0f, 900.0f, 20000.0f / 1.0001f }, // right of it
        { 0.0f, 975.0f, 0.0f, 20.0f * 1.0001f },
        { 300.0f, 300.02f, 400.0f, 300.01f }, // neighbours within 0.01 %: midway
    };
    for (const auto& c : cases)
    {
        // Kept off, so that nothing below band 4 holds it back in the rows where band 3 is
        // disabled.
        band (2, false, 0, 75.0f);
        band (3, c.lowerHz > 0.0f, 0, c.lowerHz > 0.0f ? c.lowerHz : 175.0f);
        band (4, true, 0, 410.0f);
        band (5, c.upperHz > 0.0f, 0, c.upperHz > 0.0f ? c.upperHz : 975.0f);
        // Read before the drag from what the overlay holds. The midpoint is checked to about
        // 0.0006 Hz, so it is computed from these values and not from the literals in the table.
        const float lower = A::bands (*overlay)[2].freq, upper = A::bands (*overlay)[4].freq;
        press (dot (3));
        dragTo ({ c.toX, yOf (0.0f) });
        release ({ c.toX, yOf (0.0f) });

        float expected = c.expectedHz;
        if (c.lowerHz > 0.0f && c.upperHz > 0.0f && c.lowerHz * 1.0001f >= upper)
            expected = (lower + upper) / 2.0f;
        EXPECT_NEAR (get ("eq4_freq"), expected, expected * 2e-6f) << c.lowerHz << " " << c.upperHz << " " << c.toX;
    }
}

// The mouse height sets the level of the summed curve, not the band's own gain. The gain becomes
// the target minus what the other bands give at that frequency, and is then limited.
TEST_F (EqOverlayTest, DragGainSetsTheCurveLevelWithinItsLimits)
{
    struct Case
    {
        float y;
        bool bandMode;
        float otherGainDb;   // band 5, a bell at 975 Hz
        float targetDb;      // the level the mouse height asks for
        bool reached;        // the dragged band's gain gets the curve there
    };
    // Heights outside the overlay are clamped before the gain is solved: y = -30 would be about
    // +30.8 dB and y = 260 about -34.9 dB. In the fifth row the neighbour's boost at 600 Hz would
    // call for a gain below -24 dB, so the curve stays above its target.
    const Case cases[] = {
        { yOf (-3.0f), false, 6.0f, -3.0f, true },
        { yOf (9.0f), false, 6.0f, 9.0f, true },
        { -30.0f, false, 0.0f, 24.0f, true },  // above the overlay aims at +24 dB
        { 260.0f, false, 0.0f, -24.0f, true }, // below it at -24 dB
        { 260.0f, false, 6.0f, -24.0f, false }, // the band's own gain stops at -24 dB
        { yOf (9.0f), true, -6.0f, 9.0f, false }, // BAND mode: a bell stops at 0 dB
        { yOf (-9.0f), true, -6.0f, -9.0f, true },
    };
    const float x = xOf (600.0f);
    for (const auto& c : cases)
    {
        set ("eqmode", c.bandMode ? 1.0f : 0.0f);
        band (4, true, 0, 410.0f);
        band (5, true, 0, 975.0f, c.otherGainDb, 1.0f);
        press (dot (3));
        dragTo ({ x, c.y });
        release ({ x, c.y });

        // Uses the frequency read back from the parameter, since the gain was solved there, and
        // leaves out band index 3, the one being dragged.
        const float others = A::totalDb (*overlay, get ("eq4_freq"), 3);
        float expectedGain = juce::jlimit (-24.0f, 24.0f, c.targetDb - others);
        if (c.bandMode)
            expectedGain = juce::jmin (expectedGain, 0.0f);
        EXPECT_NEAR (get ("eq4_gain"), expectedGain, 0.006f) << c.y;
        // Compares two booleans, so a row marked false must really miss its target; one that
        // reached it would fail too.
        EXPECT_EQ (std::abs (A::totalDb (*overlay, get ("eq4_freq")) - c.targetDb) < 0.01f, c.reached) << c.y;
    }
}

TEST_F (EqOverlayTest, QDrags)
{
    // A low-pass band: x still sets the frequency, y scales Q relative to the press.
    band (4, true, 1, 410.0f, 0.0f, 1.0f);
    gestures.reset();
    // Q is multiplied by 2 to the power of 6 * (distance up) / 212. A sixth of the height up
    // doubles it, a third down divides it by 4, and the full height up gives 64 times.
    auto start = dot (3);
    press (start);
    dragTo ({ xOf (800.0f), start.y - 212.0f / 6.0f });
    EXPECT_NEAR (get ("eq4_freq"), 800.0f, 0.1f);
    EXPECT_NEAR (get ("eq4_q"), 2.0f, 1e-3f);
    EXPECT_EQ (gestures.begins ("eq4_gain"), 0);
    // Measured from the press, not from the last move: Q goes from 1 to 0.25 although the previous
    // drag had set it to 2.
    dragTo ({ xOf (800.0f), start.y + 212.0f / 3.0f });
    EXPECT_NEAR (get ("eq4_q"), 0.25f, 1e-3f);
    release (start);

    // Command or Control on an enabled bell: Q only, frequency and gain stay.
    for (int mod : { (int) juce::ModifierKeys::commandModifier, (int) juce::ModifierKeys::ctrlModifier })
    {
        // Puts Q back to 1 for each modifier, because the pass before ends with Q at its limit of
        // 8.
        band (4, true, 0, 410.0f, 3.0f, 1.0f);
        gestures.reset();
        start = dot (3);
        press (start, left (mod));
        EXPECT_TRUE (A::qDrag (*overlay));
        EXPECT_EQ (A::menu (*overlay), nullptr); // a Control-click is not a right press
        dragTo ({ start.x + 200.0f, start.y + 212.0f / 6.0f });
        EXPECT_NEAR (get ("eq4_q"), 0.5f, 1e-3f);
        dragTo ({ start.x + 200.0f, start.y - 212.0f });
        EXPECT_EQ (get ("eq4_q"), 8.0f); // 64 times, limited
        // The pointer also moved 200 px sideways, which a normal drag would have turned into a new
        // frequency.
        EXPECT_EQ (gestures.writes ("eq4_freq"), 0);
        EXPECT_EQ (gestures.writes ("eq4_gain"), 0);
        EXPECT_EQ (gestures.begins ("eq4_q"), 2);
        release (start);
        EXPECT_FALSE (A::qDrag (*overlay));
    }
}

TEST_F (EqOverlayTest, WheelScalesQOverADot)
{
    struct Case
    {
        bool shift, reversed, enabled;
        float delta;
        float expectedQ;
    };
    // Q is multiplied by exp (1.5 * delta), and Shift cuts the exponent to a fifth: a delta of 0.2
    // gives 1.35, or 1.06 with Shift. A reversed wheel flips the sign. Large deltas end at the
    // limits 8 and 0.1.
    const Case cases[] = {
        { false, false, true, 0.2f, std::exp (0.3f) },
        { true, false, true, 0.2f, std::exp (0.06f) },
        { false, true, true, 0.2f, std::exp (-0.3f) },
        { false, false, false, -0.4f, std::exp (-0.6f) }, // disabled bands too, and they stay off
        { false, false, true, 5.0f, 8.0f },
        { false, false, true, -5.0f, 0.1f },
    };
    for (const auto& c : cases)
    {
        band (6, c.enabled, 0, 2300.0f, 0.0f, 1.0f);
        // Cleared for each row; otherwise the selection left by the row before would satisfy the
        // check below.
        overlay->selectedBand = -1;
        wheel (dot (5), c.delta, c.reversed, c.shift ? juce::ModifierKeys (juce::ModifierKeys::shiftModifier) : juce::ModifierKeys());
        EXPECT_NEAR (get ("eq6_q"), c.expectedQ, 1e-4f) << c.delta << c.shift << c.reversed;
        EXPECT_EQ (overlay->selectedBand, 5);
        EXPECT_EQ (get ("eq6_on"), c.enabled ? 1.0f : 0.0f);
    }

    gestures.reset();
    const int changes = selectionChanges;
    // Over empty space the wheel changes nothing, not even the selection, whereas a left press
    // there would clear it.
    wheel ({ 700.0f, 180.0f }, 1.0f);
    EXPECT_EQ (gestures.totalWrites(), 0);
    EXPECT_EQ (overlay->selectedBand, 5);
    EXPECT_EQ (selectionChanges, changes);
}

TEST_F (EqOverlayTest, DeleteAndBackspaceDisableTheSelectedBand)
{
    struct Case
    {
        int key;
        int mods;
        bool consumed;
    };
    // The keys work just without modifiers. On Windows and Linux JUCE gives Command and Control
    // the same flag, so those two rows test the same thing there.
    const Case cases[] = {
        { juce::KeyPress::deleteKey, 0, true },
        { juce::KeyPress::backspaceKey, 0, true },
        { juce::KeyPress::deleteKey, juce::ModifierKeys::shiftModifier, false },
        { juce::KeyPress::deleteKey, juce::ModifierKeys::ctrlModifier, false },
        { juce::KeyPress::backspaceKey, juce::ModifierKeys::altModifier, false },
        { juce::KeyPress::deleteKey, juce::ModifierKeys::commandModifier, false },
        { 'x', 0, false },
    };
    for (const auto& c : cases)
    {
        band (2, true, 0, 75.0f);
        overlay->selectedBand = 1;
        // Returning false lets JUCE offer the key to other components, so a key the overlay does
        // not use must be neither consumed nor acted on.
        const bool consumed = overlay->keyPressed (juce::KeyPress (c.key, juce::ModifierKeys (c.mods), 0));
        EXPECT_EQ (consumed, c.consumed) << c.key << " " << c.mods;
        EXPECT_EQ (get ("eq2_on"), c.consumed ? 0.0f : 1.0f);
        EXPECT_EQ (overlay->selectedBand, c.consumed ? -1 : 1);
    }

    overlay->selectedBand = -1;
    // With no band selected the key has nothing to disable and is passed on.
    EXPECT_FALSE (overlay->keyPressed (juce::KeyPress (juce::KeyPress::deleteKey)));
}

TEST_F (EqOverlayTest, DoubleClickDisablesAnEnabledBand)
{
    band (4, true, 0, 410.0f, 0.0f);
    press (dot (3));
    doubleClick (dot (3));
    EXPECT_EQ (get ("eq4_on"), 0.0f);
    // The press had started a drag on this band. The double-click ends it, so a further move
    // cannot shift a band that was just turned off, but the selection stays.
    EXPECT_EQ (A::dragBand (*overlay), -1);
    EXPECT_EQ (overlay->selectedBand, 3);

    gestures.reset();
    doubleClick (dot (3)); // a disabled band is left alone
    EXPECT_EQ (gestures.totalWrites(), 0);

    // A disabled 0 dB bell, double-clicked: on at the first press, off again at the double-click.
    const auto p = dot (5);
    press (p);
    release (p);
    press (p);
    doubleClick (p);
    release (p);
    EXPECT_EQ (get ("eq6_on"), 0.0f);
    EXPECT_EQ (overlay->selectedBand, 5);

    // When enabling moves the dot away, the second press lands on empty space.
    band (6, false, 0, 2300.0f, 18.0f);
    const auto q = dot (5);
    press (q);
    release (q);
    // 12 px is the hit radius of an enabled dot, so the second press at q finds no band. It clears
    // the selection, and the double-click then has nothing to disable, which leaves the band on.
    EXPECT_GT (dot (5).getDistanceFrom (q), 12.0f);
    press (q);
    doubleClick (q);
    EXPECT_EQ (get ("eq6_on"), 1.0f);
    EXPECT_EQ (overlay->selectedBand, -1);
}

TEST_F (EqOverlayTest, ModeBoxTogglesTheModeWithAnyButton)
{
    overlay->selectedBand = 2;
    struct Case
    {
        juce::Point<float> at;
        int buttons;
        float expectedMode;
    };
    // The box is 84 px wide and spans y from 8 up to 30. Its left and top edges belong to it, its
    // right and bottom edges do not.
    const float l = kW - 96.0f, r = kW - 12.0f;
    // The expected mode carries over from row to row: the three presses inside give 1, 0 and 1,
    // and the four outside must leave it at 1.
    const Case cases[] = {
        { { l, 8.0f }, juce::ModifierKeys::leftButtonModifier, 1.0f },
        { { r - 1.0f, 29.0f }, juce::ModifierKeys::rightButtonModifier, 0.0f },
        { { l + 40.0f, 20.0f }, juce::ModifierKeys::middleButtonModifier, 1.0f },
        { { r, 20.0f }, juce::ModifierKeys::leftButtonModifier, 1.0f },  // just outside
        { { l - 1.0f, 20.0f }, juce::ModifierKeys::leftButtonModifier, 1.0f },
        { { l + 40.0f, 30.0f }, juce::ModifierKeys::leftButtonModifier, 1.0f },
        { { l + 40.0f, 7.0f }, juce::ModifierKeys::leftButtonModifier, 1.0f },
    };
    int toggles = 0;
    for (const auto& c : cases)
    {
        const bool inside = juce::Rectangle<float> (l, 8.0f, 84.0f, 22.0f).contains (c.at);
        // Restored for each row, because a press outside the box clears it.
        overlay->selectedBand = 2;
        press (c.at, juce::ModifierKeys (c.buttons));
        EXPECT_EQ (get ("eqmode"), c.expectedMode) << c.at.toString();
        // Inside, the selection stays; outside, a left press on empty space clears it.
        EXPECT_EQ (overlay->selectedBand, inside ? 2 : -1) << c.at.toString();
        toggles += inside ? 1 : 0;
    }
    // Each toggle is one gesture, so the three hits give three begins and the misses add none.
    EXPECT_EQ (gestures.begins ("eqmode"), toggles);
    EXPECT_TRUE (gestures.balanced());
}

TEST_F (EqOverlayTest, BandMenuListsTheTypesAndAppliesItsResult)
{
    // Type 4 is the High Shelf. Menu ids are the type plus 1, since 0 stands for a dismissed menu,
    // so the ticked row below is id 5.
    band (4, false, 4, 410.0f);
    // Differs from the band whose menu is opened, so a right press that changed the selection
    // would be noticed.
    overlay->selectedBand = 1;
    const auto rightButton = juce::ModifierKeys (juce::ModifierKeys::rightButtonModifier);

    press (dot (3), rightButton);
    auto* menu = A::menu (*overlay).get();
    ASSERT_NE (menu, nullptr);
    // The menu is a child of the root, beside the overlay and not inside it.
    EXPECT_EQ (menu->getParentComponent(), &root);
    EXPECT_TRUE (menu->isVisible());
    EXPECT_EQ (overlay->selectedBand, 1);
    EXPECT_EQ (get ("eq4_on"), 0.0f); // a right press enables nothing

    struct Row
    {
        int id;
        const char* text;
        bool header, ticked;
    };
    const Row expected[] = {
        { 0, "BAND 4", true, false },   { 1, "Bell", false, false },     { 2, "Low Pass", false, false },
        { 3, "High Pass", false, false }, { 4, "Low Shelf", false, false }, { 5, "High Shelf", false, true },
        { 6, "Notch", false, false },   { 7, "Band Pass", false, false }, { 100, "Disable band", false, false },
    };
    const auto& items = menu->getItems();
    ASSERT_EQ (items.size(), std::size (expected));
    for (size_t i = 0; i < items.size(); ++i)
    {
        EXPECT_EQ (items[i].id, expected[i].id) << i;
        EXPECT_EQ (items[i].text, expected[i].text) << i;
        EXPECT_EQ (items[i].isHeader, expected[i].header) << i;
        EXPECT_EQ (items[i].isTicked, expected[i].ticked) << i;
    }

    // A second right press replaces the menu.
    press (dot (3), rightButton);
    EXPECT_NE (A::menu (*overlay), nullptr);
    // The overlay and a single menu: the first menu has left the root.
    EXPECT_EQ (root.getNumChildComponents(), 2);

    struct Result
    {
        int id;
        float expectedOn, expectedType;
        int onWrites, typeWrites;
    };
    // The type carries over between rows: id 3 sets type 2, id 7 sets type 6, and the last two
    // rows keep that 6. Write counts are checked as well, because "Disable band" on a band already
    // off shows no change in value.
    const Result results[] = {
        { 3, 0.0f, 2.0f, 0, 1 },   // a type, without enabling the band
        { 7, 0.0f, 6.0f, 0, 1 },
        { 100, 0.0f, 6.0f, 1, 0 }, // "Disable band" writes 0 again
        { 0, 0.0f, 6.0f, 0, 0 },   // dismissed
    };
    for (const auto& r : results)
    {
        press (dot (3), rightButton);
        ASSERT_NE (A::menu (*overlay), nullptr);
        // Reset after the press, so the counts cover just what the menu's result writes.
        gestures.reset();
        A::menu (*overlay)->close (r.id);
        EXPECT_NE (A::menu (*overlay), nullptr); // the result is posted
        testutils::pumpPosted();
        EXPECT_EQ (A::menu (*overlay), nullptr) << r.id;
        EXPECT_EQ (get ("eq4_on"), r.expectedOn) << r.id;
        EXPECT_EQ (get ("eq4_type"), r.expectedType) << r.id;
        EXPECT_EQ (gestures.begins ("eq4_on"), r.onWrites) << r.id;
        EXPECT_EQ (gestures.begins ("eq4_type"), r.typeWrites) << r.id;
        EXPECT_EQ (overlay->selectedBand, 1) << r.id;
        // The overlay's own copy of the band must already match the parameter once the result has
        // been handled.
        EXPECT_EQ (A::bands (*overlay)[3].type, (int) r.expectedType);
    }
    EXPECT_TRUE (gestures.balanced());
    EXPECT_EQ (root.getNumChildComponents(), 1);
}

TEST_F (EqOverlayTest, MenuResultAfterTheOverlayIsGoneIsIgnored)
{
    band (3, true, 0, 175.0f);
    press (dot (2), juce::ModifierKeys (juce::ModifierKeys::rightButtonModifier));
    ASSERT_NE (A::menu (*overlay), nullptr);

    // An open menu goes with the overlay and reports nothing.
    auto* gone = A::menu (*overlay).get();
    // Posts a result that is still pending when the next right press replaces this menu. The raw
    // pointer must not be used after that press.
    gone->close (2);
    std::unique_ptr<TransportSafeMenu> kept;
    {
        press (dot (2), juce::ModifierKeys (juce::ModifierKeys::rightButtonModifier));
        // Taking ownership keeps the menu alive past the overlay's destruction, so it can still be
        // closed afterwards.
        kept = std::move (A::menu (*overlay)); // outlives the overlay
    }
    gestures.reset();
    overlay.reset();
    // The remaining child is the kept menu; the overlay has left the root.
    EXPECT_EQ (root.getNumChildComponents(), 1);

    kept->close (3);
    // The result is delivered through the message queue, so without this the checks below would
    // pass before anything had a chance to arrive.
    testutils::pumpPosted();
    EXPECT_EQ (gestures.totalWrites(), 0);
    // Either result would show here: id 2 would have set type 1 and id 3 type 2.
    EXPECT_EQ (get ("eq3_type"), 0.0f);
    kept.reset();
}
