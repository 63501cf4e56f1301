/*
 * Drives a TransportSafeMenu by hand: keys go to keyPressed and mouse events go to the menu or its
 * body, with no desktop window or real focus involved. The fixture hangs a 200 x 24 anchor in a
 * 1000 x 800 root, and its handler records the reported id and then destroys the menu. Closing
 * hides the menu at once but only posts the result, so the tests check visibility first, call
 * pumpPosted, and then compare the recorded ids.
 */
#include "support/TestUtils.h"
#include "tests/ui/controls/ControlTestUtils.h"
#include "ui/controls/TransportSafeMenu.h"

#include <gtest/gtest.h>

using testutils::pumpPosted;
using Item = TransportSafeMenu::Item;

namespace
{
// Ids start at 1 because 0 is what a dismissal reports, so row index 2 carries id 3. The default
// of -1 matches no index and leaves every row unticked.
std::vector<Item> rows (int n, int ticked = -1)
{
    std::vector<Item> v;
    for (int i = 0; i < n; ++i)
        v.push_back ({ i + 1, "Row " + juce::String (i), false, i == ticked });
    return v;
}

struct ListFixture : ::testing::Test
{
    juce::Component root, anchor;
    std::unique_ptr<TransportSafeMenu> list;
    std::vector<int> results;

    ListFixture()
    {
        root.setSize (1000, 800);
        root.addAndMakeVisible (anchor);
        anchor.setBounds (100, 50, 200, 24);
    }

    TransportSafeMenu& open (std::vector<Item> items)
    {
        list = std::make_unique<TransportSafeMenu> (anchor, std::move (items), [this] (int id)
        {
            // The id is recorded before the list is destroyed from inside its own callback. A
            // reference returned by open is therefore dead once pumpPosted has delivered a result.
            results.push_back (id);
            list.reset();
        });
        return *list;
    }

    // The return value tells whether the menu consumed the key or lets it travel on.
    static bool press (TransportSafeMenu& m, int keyCode) { return m.keyPressed (juce::KeyPress (keyCode)); }

    // Release of a press on the body at a point given in body coordinates.
    static void releaseOnBody (TransportSafeMenu& m, juce::Point<float> p)
    {
        // No mouseDown comes first: the pick depends on the release alone.
        m.getBody().mouseUp (controltest::mouseAt (m.getBody(), p, {}, p));
    }
};
} // namespace

TEST_F (ListFixture, Placement)
{
    struct Case
    {
        juce::Rectangle<int> rootArea, anchorArea;
        int n;
        juce::Rectangle<int> expected;
    };
    // A list is 27 px per row plus 8 px of border, so 3 rows give 89, and it keeps 2 px from the
    // anchor: 50 + 24 + 2 = 76. In the third case it would end at 262 + 89 = 351, past the root's
    // 300, so it goes above at 236 - 2 - 89 = 145. A 4 px margin to the root's edges gives the
    // width 200 - 8 = 192 and the x of 1000 - 4 - 230 = 766.
    const Case cases[] = {
        { { 0, 0, 1000, 800 }, { 100, 50, 200, 24 }, 3, { 100, 76, 230, 89 } },   // below, widened to 230
        { { 0, 0, 1000, 800 }, { 100, 50, 300, 24 }, 20, { 100, 76, 300, 360 } }, // capped at 360
        { { 0, 0, 400, 300 }, { 50, 236, 100, 24 }, 3, { 50, 145, 230, 89 } },    // no room below: above
        { { 0, 0, 200, 300 }, { 50, 10, 100, 24 }, 3, { 4, 36, 192, 89 } },       // narrow root
        { { 0, 0, 1000, 800 }, { 900, 10, 100, 24 }, 3, { 766, 36, 230, 89 } },   // pushed in from the right
        { { 0, 0, 1000, 800 }, { 1, 10, 100, 24 }, 3, { 4, 36, 230, 89 } },
        { { 0, 0, 400, 100 }, { 50, 40, 100, 24 }, 5, { 50, 4, 230, 92 } },       // neither fits: top clamp
        { { 0, 0, 1000, 800 }, { 100, 50, 200, 24 }, 0, { 100, 76, 230, 8 } },    // no rows
    };
    for (const auto& c : cases)
    {
        root.setBounds (c.rootArea);
        anchor.setBounds (c.anchorArea);
        auto& m = open (rows (c.n));
        EXPECT_EQ (m.getBounds(), c.expected) << c.anchorArea.toString() << " n=" << c.n;
        EXPECT_EQ (m.getParentComponent(), &root);
        EXPECT_TRUE (m.isVisible());
        // The old list goes before the next pass resizes the root and moves the anchor, so each
        // case is a fresh placement.
        list.reset();
    }
}

TEST_F (ListFixture, AnchorInsideNestedParentsUsesTheTopLevelComponent)
{
    juce::Component panel;
    root.addAndMakeVisible (panel);
    panel.setBounds (300, 200, 400, 300);
    juce::Component inner;
    panel.addAndMakeVisible (inner);
    inner.setBounds (10, 20, 250, 30);

    TransportSafeMenu m (inner, rows (2), {});
    EXPECT_EQ (m.getParentComponent(), &root);
    // The anchor's position is summed through its parents: x is 300 + 10, y is 200 + 20 + 30 + 2 =
    // 252. Its own width of 250 beats the minimum of 230.
    EXPECT_EQ (m.getBounds(), juce::Rectangle<int> (310, 252, 250, 62));
}

TEST_F (ListFixture, ScrollsTheTickedRowIntoTheMiddle)
{
    struct Case
    {
        int ticked, viewY;
    };
    // The ticked row's top is put 180 px below the top of the view, half the list's height, then
    // clamped to the scroll range of 0 to 540 - 352 = 188. Row 10 gives 270 - 180 = 90, row 3
    // gives -99 and becomes 0, row 19 gives 333 and becomes 188.
    for (auto c : { Case { -1, 0 }, Case { 3, 0 }, Case { 10, 90 }, Case { 19, 188 } })
    {
        auto& m = open (rows (20, c.ticked));
        EXPECT_EQ (m.getHeight(), 360);
        EXPECT_EQ (m.getBody().getHeight(), 540);
        EXPECT_EQ (m.getViewport().getViewHeight(), 352);
        EXPECT_EQ (m.getViewport().getViewPositionY(), c.viewY) << c.ticked;
        EXPECT_EQ (m.getHighlightedRow(), c.ticked);
        EXPECT_TRUE (m.getViewport().getVerticalScrollBar().isVisible());
        EXPECT_EQ (m.getBody().getWidth(), 230 - 18); // the view less the 10 px scroll bar
        list.reset();
    }

    auto items = rows (4);
    items[1].isTicked = items[3].isTicked = true;
    EXPECT_EQ (open (items).getHighlightedRow(), 3); // the later ticked row
}

TEST_F (ListFixture, UpDownWrapAndSkipHeaders)
{
    std::vector<Item> items { { 0, "HEAD A", true, false }, { 1, "a", false, false }, { 2, "b", false, false },
                              { 0, "HEAD B", true, false }, { 3, "c", false, false } };
    auto& m = open (items);
    EXPECT_EQ (m.getHighlightedRow(), -1);
    EXPECT_TRUE (press (m, juce::KeyPress::downKey));
    EXPECT_EQ (m.getHighlightedRow(), 1);
    press (m, juce::KeyPress::downKey);
    EXPECT_EQ (m.getHighlightedRow(), 2);
    press (m, juce::KeyPress::downKey);
    EXPECT_EQ (m.getHighlightedRow(), 4); // over "HEAD B"
    press (m, juce::KeyPress::downKey);
    EXPECT_EQ (m.getHighlightedRow(), 1); // wraps over "HEAD A"
    EXPECT_TRUE (press (m, juce::KeyPress::upKey));
    EXPECT_EQ (m.getHighlightedRow(), 4);
    // A key the menu has no use for comes back unconsumed.
    EXPECT_FALSE (press (m, juce::KeyPress::leftKey));

    EXPECT_TRUE (press (m, juce::KeyPress::returnKey));
    EXPECT_FALSE (m.isVisible());
    EXPECT_TRUE (results.empty()); // posted, not called
    pumpPosted();
    // The highlighted row 4 carries id 3: the id is reported, not the row index.
    EXPECT_EQ (results, std::vector<int> { 3 });
    EXPECT_EQ (list, nullptr);
}

TEST_F (ListFixture, ReturnWithoutHighlightDoesNothingAllHeadersEndOnAHeader)
{
    auto& m = open (rows (3));
    EXPECT_TRUE (press (m, juce::KeyPress::returnKey));
    EXPECT_TRUE (m.isVisible());
    list.reset();

    std::vector<Item> headers { { 0, "A", true, false }, { 0, "B", true, false } };
    auto& h = open (headers);
    // With only headers there is no row to land on, yet the search must still end. Which header it
    // stops at is left open.
    press (h, juce::KeyPress::downKey);
    EXPECT_GE (h.getHighlightedRow(), 0);
    list.reset();

    auto& empty = open ({});
    press (empty, juce::KeyPress::downKey);
    EXPECT_TRUE (press (empty, juce::KeyPress::returnKey));
    EXPECT_TRUE (empty.isVisible());
    EXPECT_TRUE (press (empty, juce::KeyPress::escapeKey));
    pumpPosted();
    // The single 0 comes from Escape, and also proves that neither Return before it reported
    // anything.
    EXPECT_EQ (results, std::vector<int> { 0 });
}

TEST_F (ListFixture, KeyboardScrollFollowsTheHighlight)
{
    auto& m = open (rows (20));
    // Nothing is highlighted at first, so the first press reaches row 0 and the twelfth row 11.
    for (int i = 0; i < 12; ++i)
        press (m, juce::KeyPress::downKey);
    EXPECT_EQ (m.getHighlightedRow(), 11);
    EXPECT_EQ (m.getViewport().getViewPositionY(), 27 * 11 - 180);
    press (m, juce::KeyPress::upKey);
    EXPECT_EQ (m.getViewport().getViewPositionY(), 27 * 10 - 180);
    for (int i = 0; i < 11; ++i) // down to row 0, then wrap to the last row
        press (m, juce::KeyPress::upKey);
    EXPECT_EQ (m.getHighlightedRow(), 19);
    EXPECT_EQ (m.getViewport().getViewPositionY(), 188); // the end of the scroll range
}

TEST_F (ListFixture, EscapeThenPressOutsideReportsOnce)
{
    juce::Component outside;
    root.addAndMakeVisible (outside);
    outside.setBounds (900, 700, 50, 50);

    auto& m = open (rows (3, 1));
    EXPECT_TRUE (press (m, juce::KeyPress::escapeKey));
    // The event names a component outside the menu, as a listener for presses anywhere would
    // receive it. The menu is hidden but still alive here, because its result has not been
    // delivered yet.
    m.mouseDown (controltest::mouseAt (outside, { 5, 5 }));
    pumpPosted();
    EXPECT_EQ (results, std::vector<int> { 0 });
}

TEST_F (ListFixture, PressesInsideKeepItOpenPressOutsideCloses)
{
    // Thirty rows exceed the 360 px cap, so there is a scroll bar to press.
    auto& m = open (rows (30));
    m.mouseDown (controltest::mouseAt (m, { 1, 1 }));
    m.mouseDown (controltest::mouseAt (m.getBody(), { 10, 10 }));
    m.mouseDown (controltest::mouseAt (m.getViewport().getVerticalScrollBar(), { 2, 2 }));
    EXPECT_TRUE (m.isVisible());

    // The anchor itself counts as outside.
    m.mouseDown (controltest::mouseAt (anchor, { 5, 5 }));
    EXPECT_FALSE (m.isVisible());
    pumpPosted();
    EXPECT_EQ (results, std::vector<int> { 0 });
}

TEST_F (ListFixture, SpaceDismissesAndPassesTheKeyOn)
{
    auto& m = open (rows (3, 2));
    // Unconsumed, so the key can still act elsewhere. The ticked row 2 is highlighted, yet the
    // result is a dismissal and not its id.
    EXPECT_FALSE (press (m, juce::KeyPress::spaceKey));
    pumpPosted();
    EXPECT_EQ (results, std::vector<int> { 0 });
}

TEST_F (ListFixture, MouseHighlightsAndPicksRowsNotHeaders)
{
    // The rows cover y 0 to 26, 27 to 53 and 54 to 80 of the body, so y 30 hits "a", 60 hits "b",
    // and 100 or 200 hits nothing.
    std::vector<Item> items { { 0, "HEAD", true, false }, { 7, "a", false, false }, { 9, "b", false, true } };
    auto& m = open (items);
    auto& body = m.getBody();
    EXPECT_EQ (m.getHighlightedRow(), 2);

    body.mouseMove (controltest::mouseAt (body, { 20, 5 }, {})); // header
    EXPECT_EQ (m.getHighlightedRow(), 2);
    body.mouseMove (controltest::mouseAt (body, { 20, 30 }, {}));
    EXPECT_EQ (m.getHighlightedRow(), 1);
    body.mouseMove (controltest::mouseAt (body, { 20, 200 }, {})); // below the rows
    EXPECT_EQ (m.getHighlightedRow(), 1);

    releaseOnBody (m, { 20, 5 }); // header: nothing
    releaseOnBody (m, { 20, 100 }); // below the rows: nothing
    EXPECT_TRUE (m.isVisible());
    releaseOnBody (m, { 20, 60 });
    EXPECT_FALSE (m.isVisible());
    pumpPosted();
    EXPECT_EQ (results, std::vector<int> { 9 });
}

TEST_F (ListFixture, ReleaseOutsideTheVisibleRowsPicksNothing)
{
    auto& m = open (rows (30)); // view shows rows 0..13
    releaseOnBody (m, { 20, 27.0f * 20 + 5 }); // row 20 exists but is scrolled out of view
    releaseOnBody (m, { 20, -10 });            // above the body
    releaseOnBody (m, { -5, 30 });             // left of it
    EXPECT_TRUE (m.isVisible());

    // The view now covers y 405 to 757, which includes row 20 at 540.
    m.getViewport().setViewPosition (0, 27 * 15);
    releaseOnBody (m, { 20, 27.0f * 20 + 5 }); // now in view
    pumpPosted();
    EXPECT_EQ (results, std::vector<int> { 21 });
}

TEST_F (ListFixture, DestroyedBeforeThePostedResultCallsNothing)
{
    int calls = 0;
    auto m = std::make_unique<TransportSafeMenu> (anchor, rows (3, 0), [&calls] (int) { ++calls; });
    // Two results are requested and the menu then dies before the message loop runs, so anything
    // still queued must find it gone.
    m->close (1);
    m->close (2);
    m.reset();
    pumpPosted();
    EXPECT_EQ (calls, 0);

    // Destroyed before its listener registration ran, and with no handler at all.
    auto quiet = std::make_unique<TransportSafeMenu> (anchor, rows (2), nullptr);
    quiet->close (0);
    EXPECT_FALSE (quiet->isVisible());
    pumpPosted();
    quiet.reset();
    std::make_unique<TransportSafeMenu> (anchor, rows (2), nullptr).reset();
    pumpPosted();
}

TEST_F (ListFixture, PaintsRowsHighlightAndFrame)
{
    std::vector<Item> items { { 0, "HEAD", true, false }, { 1, "alpha", false, true }, { 2, "beta", false, false } };
    // The ticked row is highlighted on opening, which gives a dark row to sample without any key
    // or mouse move.
    auto& m = open (items);
    // Painting the root instead of the menu puts the pixels in root coordinates, hence the offset
    // by the menu's position.
    const auto image = controltest::paintToImage (root);
    const auto at = m.getPosition();

    const juce::Colour ink (0xFF0A0A0A), paper (0xFFF6F6F3);
    EXPECT_EQ (image.getPixelAt (at.x, at.y + 40), ink);                    // frame
    EXPECT_EQ (image.getPixelAt (at.x + 2, at.y + 40), paper);              // margin
    EXPECT_EQ (image.getPixelAt (at.x + 4 + 200, at.y + 4 + 27 + 2), ink);  // highlighted row background
    EXPECT_EQ (image.getPixelAt (at.x + 4 + 200, at.y + 4 + 54 + 2), paper);
    EXPECT_EQ (image.getPixelAt (at.x + 4 + 200, at.y + 4 + 2), paper);     // header never highlighted
}
