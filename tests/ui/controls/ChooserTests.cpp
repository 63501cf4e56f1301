/*
 * Tests ZRComboChooser in its two forms: bound to a processor parameter, which then holds the
 * selection, and free, where the chooser keeps its own index. The fixture logs each onChange in
 * `changes`, so a test can check the selection and also how often it was reported. Steps by arrow,
 * key or call take effect at once. A pick from the popup list is posted, so those tests run
 * pumpPosted before they look at the outcome.
 */
#include "support/TestUtils.h"
#include "tests/ui/controls/ControlTestUtils.h"
#include "ui/controls/ZRColors.h"
#include "ui/controls/ZRComboChooser.h"

#include <gtest/gtest.h>

using testutils::getParam;
using testutils::pumpPosted;
using testutils::setParam;

namespace
{
struct ChooserFixture : ::testing::Test
{
    // The choosers are locals of the tests, so they are destroyed before the processor and the
    // root component they use.
    RURoruduzAudioProcessor processor;
    juce::Component root;
    std::vector<int> changes;

    ChooserFixture() { root.setSize (1000, 700); }

    // The arguments select the constructor: with a processor and a parameter id the chooser is
    // bound, without them it is free.
    template <typename... Args>
    std::unique_ptr<ZRComboChooser> make (Args&&... args)
    {
        auto c = std::make_unique<ZRComboChooser> (std::forward<Args> (args)...);
        root.addAndMakeVisible (*c);
        c->setBounds (100, 100, 300, 30);
        // Set after construction, so a report made while the chooser is being built would not show
        // up in `changes`.
        c->onChange = [this] (int i) { changes.push_back (i); };
        return c;
    }

    std::unique_ptr<ZRComboChooser> makeBound (const juce::String& id, juce::StringArray items)
    {
        // The caption opens the tooltip, which is why the tests expect "SHAPE: " in front of the
        // item's text, whatever the parameter.
        return make (processor, id, std::move (items), ZRColors::accent, "SHAPE");
    }

    std::unique_ptr<ZRComboChooser> makeFree (juce::StringArray items)
    {
        return make (std::move (items), ZRColors::accent, "PRESET");
    }

    // Returns whether the chooser consumed the key, pressed without modifiers.
    static bool press (ZRComboChooser& c, int keyCode) { return c.keyPressed (juce::KeyPress (keyCode)); }
};

const juce::StringArray kShapes { "SINE", "TRI", "SAW", "SQR" };
} // namespace

TEST_F (ChooserFixture, BoundChoiceStepsWithWrapAndFollowsTheParameter)
{
    auto c = makeBound ("lfoshape", kShapes);
    EXPECT_EQ (c->getCurrentIndex(), 0);

    c->prevButton.onClick(); // from the first to the last
    EXPECT_FLOAT_EQ (getParam (processor, "lfoshape"), 3.0f);
    EXPECT_EQ (changes, std::vector<int> { 3 });

    c->nextButton.onClick(); // from the last to the first
    EXPECT_FLOAT_EQ (getParam (processor, "lfoshape"), 0.0f);

    // From item 0 the three keys go to 1, to 2 and back to 1, which gives the last three entries
    // of `changes` below.
    EXPECT_TRUE (press (*c, juce::KeyPress::rightKey));
    EXPECT_TRUE (press (*c, juce::KeyPress::rightKey));
    EXPECT_TRUE (press (*c, juce::KeyPress::leftKey));
    EXPECT_EQ (c->getCurrentIndex(), 1);
    EXPECT_EQ (changes, (std::vector<int> { 3, 0, 1, 2, 1 }));

    // A change from elsewhere (preset, host) shows and reports too.
    setParam (processor, "lfoshape", 2.0f);
    // Nothing is pumped in between: the change has reached the chooser by the time setParam
    // returns.
    EXPECT_EQ (c->getCurrentIndex(), 2);
    EXPECT_EQ (changes.back(), 2);
    EXPECT_EQ (c->getTooltip(), "SHAPE: SAW. Left/right to select; Enter opens menu.");

    // Selecting the current item again changes nothing and reports nothing.
    const auto before = changes.size();
    c->setSelectedIndex (2);
    c->setSelectedIndex (99); // clamped to the last item
    // Index 99 became 3, the last of four items. Of the two calls only this one changed the
    // parameter, hence a single new report.
    EXPECT_FLOAT_EQ (getParam (processor, "lfoshape"), 3.0f);
    EXPECT_EQ (changes.size(), before + 1);
}

TEST_F (ChooserFixture, BoundIntParameterBeyondTheItemsShowsTheLastItem)
{
    auto c = makeBound ("algorithm", { "A", "B", "C" });
    setParam (processor, "algorithm", 20.0f);
    EXPECT_EQ (c->getCurrentIndex(), 2);
    EXPECT_EQ (c->getTooltip(), "SHAPE: C. Left/right to select; Enter opens menu.");
    // The chooser shows item 2 of three, so a step forward wraps to 0 and takes the parameter from
    // 20 to 0.
    c->cycle (+1);
    EXPECT_FLOAT_EQ (getParam (processor, "algorithm"), 0.0f);
}

TEST_F (ChooserFixture, OneItemBoundNeverChangesOneItemFreeAlwaysReports)
{
    // With one item each step wraps back to item 0. Bound, that leaves the parameter as it is and
    // reports nothing; free, each step counts as a selection.
    auto bound = makeBound ("lfoshape", { "ONLY" });
    bound->nextButton.onClick();
    bound->prevButton.onClick();
    EXPECT_TRUE (changes.empty());
    EXPECT_FLOAT_EQ (getParam (processor, "lfoshape"), 0.0f);

    auto free = makeFree ({ "ONLY" });
    free->nextButton.onClick();
    press (*free, juce::KeyPress::leftKey);
    // Both choosers log to the same vector, so the two zeros come from the free one alone.
    EXPECT_EQ (changes, (std::vector<int> { 0, 0 }));
}

TEST_F (ChooserFixture, FreeChooserReportsEverySelection)
{
    auto c = makeFree ({ "a", "b", "c" });
    c->setSelectedIndex (1);
    c->setSelectedIndex (1);
    c->setSelectedIndex (-4);
    c->cycle (-1);
    // Selecting 1 twice reports twice, -4 is clamped to 0, and the step back from 0 wraps to 2.
    EXPECT_EQ (changes, (std::vector<int> { 1, 1, 0, 2 }));
    EXPECT_EQ (c->localIndex, 2);

    c->setDisplayTextOverride ("My preset *");
    EXPECT_EQ (c->getTooltip(), "PRESET: My preset *. Left/right to select; Enter opens menu.");
    EXPECT_EQ (changes.size(), 4u); // never for the override
    // An empty override brings the selected item's text back, here "c" at index 2.
    c->setDisplayTextOverride ({});
    EXPECT_EQ (c->getTooltip(), "PRESET: c. Left/right to select; Enter opens menu.");
}

TEST_F (ChooserFixture, NoItemsAndUnknownParameter)
{
    auto empty = makeFree ({});
    // With an empty list there is no item to step to and nothing to show, so neither call may
    // report or open a menu.
    empty->cycle (1);
    empty->showPopupBelow();
    EXPECT_EQ (empty->activeMenu, nullptr);
    EXPECT_TRUE (changes.empty());
    EXPECT_EQ (empty->getTooltip(), "PRESET: . Left/right to select; Enter opens menu.");

    auto unbound = makeBound ("nosuchparameter", kShapes);
    EXPECT_EQ (unbound->attachment, nullptr);
    unbound->cycle (1);
    unbound->cycle (1);
    // Without a parameter to store the selection, both steps start from item 0 and report 1, not 1
    // and then 2.
    EXPECT_EQ (changes, (std::vector<int> { 1, 1 })); // the display stays on item 0
    EXPECT_EQ (unbound->getCurrentIndex(), 0);
}

TEST_F (ChooserFixture, ArrowZonesAndMiddleClick)
{
    auto c = makeFree ({ "a", "b" });
    EXPECT_EQ (c->prevButton.getBounds(), juce::Rectangle<int> (0, 0, 24, 30));
    EXPECT_EQ (c->nextButton.getBounds(), juce::Rectangle<int> (276, 0, 24, 30));

    // The middle zone starts one pixel later than the arrow's bounds end: the arrow covers x 0 to
    // 23, a press at 24 opens nothing, and one at 25 opens the list.
    c->mouseDown (controltest::mouseAt (*c, { 24, 10 }));  // first pixel right of the left arrow
    c->mouseDown (controltest::mouseAt (*c, { 276, 10 })); // under the right arrow
    EXPECT_EQ (c->activeMenu, nullptr);

    c->mouseDown (controltest::mouseAt (*c, { 25, 10 }));
    ASSERT_NE (c->activeMenu, nullptr);
    EXPECT_EQ (c->activeMenu->getParentComponent(), &root);

    // A second click on the middle shows a fresh list.
    juce::Component::SafePointer<TransportSafeMenu> first (c->activeMenu.get());
    c->mouseDown (controltest::mouseAt (*c, { 150, 10 }));
    // The SafePointer turns null when its component is deleted, so the first list was destroyed
    // and not just hidden. Comparing addresses would not prove this, since a new list could reuse
    // the old one's memory.
    EXPECT_EQ (first, nullptr);
    EXPECT_NE (c->activeMenu, nullptr);

    auto narrow = makeFree ({ "a" });
    // In 40 px the left arrow keeps its full 24 and the right one gets the remaining 16, which
    // leaves no middle.
    narrow->setBounds (0, 0, 40, 20);
    EXPECT_EQ (narrow->prevButton.getBounds(), juce::Rectangle<int> (0, 0, 24, 20));
    EXPECT_EQ (narrow->nextButton.getBounds(), juce::Rectangle<int> (24, 0, 16, 20));
    // No pixel is checked; a JUCE assertion raised while painting would fail the test through the
    // logger in TestMain.cpp.
    controltest::paintToImage (*narrow);
}

TEST_F (ChooserFixture, ClickOverrideTakesTheMiddleClickAndReturn)
{
    auto c = makeFree ({ "a", "b" });
    int overrides = 0;
    c->onClickOverride = [&overrides] { ++overrides; };
    c->mouseDown (controltest::mouseAt (*c, { 150, 10 }));
    EXPECT_TRUE (press (*c, juce::KeyPress::returnKey));
    // One call from the click and one from Return; neither opened the list.
    EXPECT_EQ (overrides, 2);
    EXPECT_EQ (c->activeMenu, nullptr);
}

TEST_F (ChooserFixture, PopupRowsFlatAndInSections)
{
    auto c = makeBound ("algorithm", { "a", "b", "c", "d" });
    setParam (processor, "algorithm", 2.0f);
    c->setDisplayTextOverride ("shown instead");
    c->showPopupBelow();
    ASSERT_NE (c->activeMenu, nullptr);
    {
        // The reference points into the current menu, which the next showPopupBelow replaces, so
        // it must not outlive this block.
        const auto& rows = c->activeMenu->getItems();
        ASSERT_EQ (rows.size(), 4u);
        for (int i = 0; i < 4; ++i)
        {
            // Row ids are the item index plus one; 0 is what header rows carry.
            EXPECT_EQ (rows[(size_t) i].id, i + 1);
            EXPECT_EQ (rows[(size_t) i].isTicked, i == 2);
            EXPECT_FALSE (rows[(size_t) i].isHeader);
        }
        EXPECT_EQ (rows[1].text, "b");
        EXPECT_EQ (c->activeMenu->getHighlightedRow(), 2); // the override does not hide the current item
    }

    c->sections = { { "FIRST", { 2, 0, 2 } }, { "", { 3, 7, -1 } }, { "EMPTY", {} } };
    c->showPopupBelow();
    const auto& rows = c->activeMenu->getItems();
    // Header FIRST, its items 2, 0 and 2, then item 3 without a header, then header EMPTY make six
    // rows. Item 1 is in no section and does not appear.
    ASSERT_EQ (rows.size(), 6u);
    EXPECT_TRUE (rows[0].isHeader);
    EXPECT_EQ (rows[0].text, "FIRST");
    EXPECT_EQ (rows[0].id, 0);
    EXPECT_EQ (rows[1].id, 3);
    EXPECT_TRUE (rows[1].isTicked);
    EXPECT_EQ (rows[2].id, 1);
    EXPECT_EQ (rows[3].id, 3); // listed twice, shown twice
    EXPECT_EQ (rows[4].id, 4); // no header for an empty title; 7 and -1 add nothing
    EXPECT_TRUE (rows[5].isHeader);
    // Item 2 is ticked in rows 1 and 3, as it is listed twice.
    EXPECT_EQ (c->activeMenu->getHighlightedRow(), 3); // the last ticked row
}

TEST_F (ChooserFixture, PickFromTheListSetsTheParameterAndClosesIt)
{
    auto c = makeBound ("lfoshape", kShapes);
    EXPECT_TRUE (press (*c, juce::KeyPress::returnKey));
    ASSERT_NE (c->activeMenu, nullptr);
    // The highlight starts on the current item 0, so two steps down reach item 2.
    c->activeMenu->keyPressed (juce::KeyPress (juce::KeyPress::downKey));
    c->activeMenu->keyPressed (juce::KeyPress (juce::KeyPress::downKey));
    c->activeMenu->keyPressed (juce::KeyPress (juce::KeyPress::returnKey));
    EXPECT_FLOAT_EQ (getParam (processor, "lfoshape"), 0.0f); // delivered later
    pumpPosted();
    EXPECT_FLOAT_EQ (getParam (processor, "lfoshape"), 2.0f);
    EXPECT_EQ (c->activeMenu, nullptr);
    EXPECT_EQ (changes, std::vector<int> { 2 });
}

TEST_F (ChooserFixture, DismissedListChangesNothing)
{
    auto c = makeFree ({ "a", "b", "c" });
    c->setSelectedIndex (1);
    // Drops the report of the selection just made, so that the list has to account for anything
    // found later.
    changes.clear();

    c->showPopupBelow();
    c->activeMenu->keyPressed (juce::KeyPress (juce::KeyPress::escapeKey));
    pumpPosted();
    EXPECT_EQ (c->activeMenu, nullptr);

    c->showPopupBelow();
    juce::Component elsewhere;
    root.addAndMakeVisible (elsewhere);
    // The list is handed a press that belongs to another component, which dismisses it as Escape
    // does.
    c->activeMenu->mouseDown (controltest::mouseAt (elsewhere, { 1, 1 }));
    pumpPosted();
    EXPECT_EQ (c->activeMenu, nullptr);
    EXPECT_TRUE (changes.empty());
    EXPECT_EQ (c->getCurrentIndex(), 1);
}

TEST_F (ChooserFixture, DeletedWhileItsResultIsPosted)
{
    auto c = makeFree ({ "a", "b", "c" });
    c->showPopupBelow();
    c->activeMenu->keyPressed (juce::KeyPress (juce::KeyPress::downKey));
    c->activeMenu->keyPressed (juce::KeyPress (juce::KeyPress::returnKey));
    c.reset(); // the list goes with it; the posted pick must find nothing
    pumpPosted();
    EXPECT_TRUE (changes.empty());

    // Deleted from inside its own onChange, reached through the list's posted pick.
    auto d = makeFree ({ "a", "b" });
    // Replaces the fixture's callback and captures the pointer by reference, so that the chooser
    // can be destroyed while it is still delivering the pick.
    d->onChange = [&d, this] (int i)
    {
        // Recorded before reset(), which destroys the chooser along with its onChange.
        changes.push_back (i);
        d.reset();
    };
    d->showPopupBelow();
    d->activeMenu->keyPressed (juce::KeyPress (juce::KeyPress::downKey));
    d->activeMenu->keyPressed (juce::KeyPress (juce::KeyPress::returnKey));
    pumpPosted();
    // The single entry is the second chooser's pick, one step down from item 0; the first
    // chooser's pick was dropped with it.
    EXPECT_EQ (changes, std::vector<int> { 1 });
    EXPECT_EQ (d, nullptr);
}

TEST_F (ChooserFixture, DisabledChooserDimsItsValueAndIgnoresKeys)
{
    auto c = makeFree ({ "VALUE" });
    c->setBounds (0, 0, 300, 30);
    const auto enabled = controltest::paintToImage (*c);
    // The same chooser is painted twice at the same size, so only its enabled state differs
    // between the images.
    c->setEnabled (false);
    const auto disabled = controltest::paintToImage (*c);

    const juce::Rectangle<int> valueArea (100, 0, 150, 30), leftArrow (4, 6, 16, 18);
    // Glyph edges blend into the background, so the darkest pixel of an area is taken as the
    // colour of what is drawn there.
    EXPECT_TRUE (controltest::near (controltest::darkest (enabled, valueArea), ZRColors::ink, 30));
    EXPECT_TRUE (controltest::near (controltest::darkest (disabled, valueArea), ZRColors::textDim, 12));
    // Only the value is dimmed; the arrow keeps its ink colour when disabled.
    EXPECT_TRUE (controltest::near (controltest::darkest (disabled, leftArrow), ZRColors::ink, 30));

    for (int key : { (int) juce::KeyPress::leftKey, (int) juce::KeyPress::rightKey, (int) juce::KeyPress::returnKey })
        EXPECT_FALSE (press (*c, key));
    EXPECT_EQ (c->activeMenu, nullptr);
    EXPECT_TRUE (changes.empty());
    EXPECT_FALSE (press (*c, juce::KeyPress::upKey));
}

TEST_F (ChooserFixture, CaptionColumn)
{
    // 300 px with "ALGO": text area from x 29, 224 wide; caption column 65, value from x 94.
    auto c = make (juce::StringArray { "V" }, ZRColors::accent, "ALGO");
    c->setBounds (0, 0, 300, 30);
    const auto image = controltest::paintToImage (*c);
    // The area is exactly the caption column, x 29 to 93, so the value's darker ink cannot enter
    // the measurement.
    EXPECT_TRUE (controltest::near (controltest::darkest (image, { 29, 0, 65, 30 }), ZRColors::textDim, 12));
    // The value "V" is centred in 159 px from x 94: around x 173.
    EXPECT_TRUE (controltest::near (controltest::darkest (image, { 160, 0, 26, 30 }), ZRColors::ink, 30));
    // Even the darkest pixel is nearly white here, so x 94 to 143 is empty: the value is centred
    // in its column and does not start at the left edge.
    EXPECT_TRUE (controltest::near (controltest::darkest (image, { 94, 3, 50, 24 }), juce::Colours::white, 2));
}
