/*
 * Exercises the preset browser popup by calling its key, mouse and button handlers directly with
 * made-up events, then comparing its rows, highlight, scroll offset, bounds and painted pixels
 * with exact values. Each test opens a popup through the shared fixture, whose callbacks record
 * choices and closes instead of acting on them. Those records carry over from one popup to the
 * next, so a test that reopens either clears them or counts on. Search text and presses outside
 * the popup take effect only after posted messages are pumped, while keys, tab clicks and row
 * releases act at once.
 */
#include "presets/PresetBrowser.h"
#include "presets/PresetTestSupport.h"
#include "support/TestUtils.h"
#include "ui/controls/ZRColors.h"

#include <gtest/gtest.h>

using presettest::key;
using presettest::mouseEventOn;

namespace
{
struct PresetBrowserFixture : ::testing::Test
{
    // Builds a fresh popup and drops the previous one, so references taken from the old popup
    // dangle after a second call. userFiles has to be filled beforehand, as it is handed over in
    // the constructor. The recorded choices and closes are not reset here.
    void open (PresetCategory category, juce::String currentName = {})
    {
        popup = std::make_unique<PresetBrowserPopup> (category, userFiles, currentName);
        // The scroll, layout and pixel numbers in the tests below depend on this size; at 280 high
        // the viewport shows 219 pixels of the list.
        popup->setSize (260, 280);
        popup->onSelect = [this] (const PresetBrowserPopup::Item& item) { chosen.add (item.name); };
        popup->onClose = [this] { ++closes; };
    }

    // Names in the order the list holds them, after any filtering, so a position here matches a
    // hoverIndex.
    juce::StringArray rows() const
    {
        juce::StringArray names;
        for (auto& item : popup->getList().items)
            names.add (item.name);
        return names;
    }

    // Replaces the whole query rather than adding to it, so successive searches do not build on
    // each other.
    void search (const juce::String& text)
    {
        popup->getSearchBox().setText (text, true);
        testutils::pumpPosted(); // the text change is posted
    }

    int viewY() const { return popup->getViewport().getViewPositionY(); }

    // Left empty unless a test fills it, which is how the keyboard test gets a user tab without
    // rows.
    juce::Array<juce::File> userFiles;
    std::unique_ptr<PresetBrowserPopup> popup;
    juce::StringArray chosen;
    int closes = 0;
};
} // namespace

TEST_F (PresetBrowserFixture, TabsListTheirCategory)
{
    const auto base = juce::File::getSpecialLocation (juce::File::tempDirectory);
    // Only the names matter, so the files are never created. The first has two dots to show that
    // just the last extension is cut, giving the row "a.b".
    userFiles = { base.getChildFile ("a.b.dravexpreset"), base.getChildFile ("Init.dravexpreset") };

    // The counts are tied to the factory preset table: adding or moving a preset there means
    // changing them here. User stays last because the checks after the loop look at the popup it
    // leaves open.
    const std::pair<PresetCategory, int> cases[] {
        { PresetCategory::Default, 62 }, { PresetCategory::Sidechain, 42 }, { PresetCategory::Noise, 35 },
        { PresetCategory::User, 2 },
    };
    for (auto& [category, count] : cases)
    {
        open (category);
        EXPECT_EQ ((int) popup->getList().items.size(), count);
        for (auto& item : popup->getList().items)
            if (category == PresetCategory::User)
                EXPECT_EQ (item.factoryIndex, -1);
            else
                EXPECT_EQ (kFactoryPresets[(size_t) item.factoryIndex].category, category);
    }
    EXPECT_EQ (rows(), juce::StringArray ({ "a.b", "Init" }));
    EXPECT_EQ (popup->getList().items[0].file, userFiles[0]);

    // "Init" is now the name of both a user file and a factory preset; the default tab must show
    // the factory one, with index 0 rather than -1.
    open (PresetCategory::Default);
    EXPECT_EQ (popup->getList().items[0].factoryIndex, 0);
    EXPECT_EQ (rows()[0], "Init");
}

TEST_F (PresetBrowserFixture, SearchFiltersByNameIgnoringCaseAndSurvivesTabSwitches)
{
    struct Case
    {
        PresetCategory tab;
        const char* query;
        juce::StringArray expected;
    };
    // The expected names follow list order, not the alphabet, since the comparison is by position.
    const juce::StringArray glue { "Glue Compress", "Lead Glue", "Static Glue", "Drum Glue", "Tight Glue" };
    const Case cases[] {
        { PresetCategory::Noise, "noise", { "Flutter Noise", "Just Noise and Thats It", "Wavy Noise", "Wavy Noise 2", "White Noise", "Reset Noise" } },
        { PresetCategory::Sidechain, "Glue", glue },
        { PresetCategory::Sidechain, "GLUE", glue },
        { PresetCategory::Sidechain, "  Glue ", glue },
        { PresetCategory::Default, "tape", { "Warm Tape", "Tape / Drum Glue", "Tape / Vocal Body", "Tape / Bass Anchor" } },
        { PresetCategory::Default, "zzzz", {} },
    };
    for (auto& c : cases)
    {
        open (c.tab);
        search (c.query);
        EXPECT_EQ (rows(), c.expected) << c.query;
    }

    // A query of blanks trims down to nothing and therefore filters nothing: all 62 rows stay.
    open (PresetCategory::Default);
    search ("   ");
    EXPECT_EQ (rows().size(), 62);

    search ("glue");
    // The new tab must be filtered by the time the handler returns, as nothing is pumped before
    // the rows are compared.
    popup->getTabButton (1).onClick();
    EXPECT_EQ (popup->getCategory(), PresetCategory::Sidechain);
    EXPECT_EQ (popup->getSearchBox().getText(), "glue");
    EXPECT_EQ (rows(), glue);
}

TEST_F (PresetBrowserFixture, KeyboardMovesChoosesAndCloses)
{
    open (PresetCategory::Noise);
    auto& list = popup->getList();

    // With no row highlighted, up goes to row 0, and a second up stays there instead of wrapping
    // to the end.
    EXPECT_TRUE (popup->keyPressed (key (juce::KeyPress::upKey)));
    EXPECT_EQ (list.hoverIndex, 0);
    EXPECT_TRUE (popup->keyPressed (key (juce::KeyPress::upKey)));
    EXPECT_EQ (list.hoverIndex, 0);
    list.hoverIndex = -1;
    EXPECT_TRUE (popup->keyPressed (key (juce::KeyPress::downKey, juce::ModifierKeys::shiftModifier)));
    EXPECT_EQ (list.hoverIndex, 0);
    // Five steps from row 0 reach row 5, and the view follows to put that row at the top: 5 * 24 =
    // 120.
    for (int i = 0; i < 5; ++i)
        popup->keyPressed (key (juce::KeyPress::downKey));
    EXPECT_EQ (list.hoverIndex, 5);
    EXPECT_EQ (viewY(), 5 * 24);
    // Forty more steps would pass the end, so the highlight stops at 34, the last of 35 rows. The
    // list is 24 * 35 + 8 = 848 high, so the view stops at 848 - 219 = 629 and not at 34 * 24 =
    // 816.
    for (int i = 0; i < 40; ++i)
        popup->keyPressed (key (juce::KeyPress::downKey));
    EXPECT_EQ (list.hoverIndex, 34);
    EXPECT_EQ (viewY(), list.getHeight() - popup->getViewport().getViewHeight()); // as far as it goes

    EXPECT_TRUE (popup->keyPressed (key (juce::KeyPress::returnKey)));
    EXPECT_EQ (chosen, juce::StringArray ({ rows()[34] }));
    EXPECT_EQ (closes, 1);

    // Return with nothing highlighted chooses the first row; on an empty list it does nothing.
    open (PresetCategory::Noise);
    chosen.clear();
    closes = 0;
    popup->keyPressed (key (juce::KeyPress::returnKey));
    EXPECT_EQ (chosen, juce::StringArray ({ "Flutter Noise" }));
    EXPECT_EQ (closes, 1);

    open (PresetCategory::User);
    chosen.clear();
    closes = 0;
    // On an empty list both keys still count as handled, though nothing is highlighted, chosen or
    // closed.
    EXPECT_TRUE (popup->keyPressed (key (juce::KeyPress::returnKey)));
    EXPECT_TRUE (popup->keyPressed (key (juce::KeyPress::downKey)));
    EXPECT_EQ (popup->getList().hoverIndex, -1);
    EXPECT_TRUE (chosen.isEmpty());
    EXPECT_EQ (closes, 0);

    // Escape with the command modifier is left unhandled and does not close.
    EXPECT_FALSE (popup->keyPressed (key (juce::KeyPress::escapeKey, juce::ModifierKeys::commandModifier)));
    EXPECT_EQ (closes, 0);
    EXPECT_TRUE (popup->keyPressed (key (juce::KeyPress::escapeKey)));
    EXPECT_EQ (closes, 1);
    // Space closes the popup yet reports the key as unhandled, unlike escape, so the key can still
    // travel on to another component.
    EXPECT_FALSE (popup->keyPressed (key (juce::KeyPress::spaceKey)));
    EXPECT_EQ (closes, 2);
    EXPECT_FALSE (popup->keyPressed (key ('x')));
}

TEST_F (PresetBrowserFixture, PointerHitsRowsOnly)
{
    open (PresetCategory::Noise);
    auto& list = popup->getList();

    // Rows start at 4 and repeat every 24 pixels, with 22 for the row and 2 for a gap. Height 25
    // is 21 into row 0 and hits it, 26 falls in the gap, and 28 begins row 1. The last value, 844,
    // would be row 35, one past the end.
    const std::pair<float, int> cases[] { { 3.0f, -1 }, { 4.0f, 0 }, { 25.0f, 0 }, { 26.0f, -1 }, { 27.9f, -1 },
                                          { 28.0f, 1 }, { 4.0f + 24.0f * 34 + 21.0f, 34 }, { 4.0f + 24.0f * 35, -1 } };
    for (auto& [y, row] : cases)
    {
        list.mouseMove (mouseEventOn (list, { 30.0f, y }));
        EXPECT_EQ (list.hoverIndex, row) << y;
    }
    list.mouseExit (mouseEventOn (list, { 30.0f, 0.0f }));
    EXPECT_EQ (list.hoverIndex, -1);

    // A release in the gap between rows neither chooses nor closes.
    list.mouseUp (mouseEventOn (list, { 30.0f, 26.0f }));
    EXPECT_TRUE (chosen.isEmpty());
    EXPECT_EQ (closes, 0);

    // Only the height counts: a release beside the list picks the row at that height.
    list.mouseUp (mouseEventOn (list, { -50.0f, 29.0f }, juce::ModifierKeys::rightButtonModifier));
    EXPECT_EQ (chosen, juce::StringArray ({ rows()[1] }));
    EXPECT_EQ (closes, 1);
}

TEST_F (PresetBrowserFixture, OwnerMayDestroyItWhileItChooses)
{
    open (PresetCategory::Default);
    // Deletes the popup, its list and this very callback while the handler that called it is still
    // running, so neither the lambda nor that handler may touch members afterwards.
    popup->onClose = [this] { popup.reset(); };
    auto& list = popup->getList();
    list.mouseUp (mouseEventOn (list, { 30.0f, 5.0f }));
    EXPECT_EQ (popup, nullptr);
    EXPECT_EQ (chosen, juce::StringArray ({ "Init" }));

    open (PresetCategory::Default);
    popup->onClose = [this] { popup.reset(); };
    popup->keyPressed (key (juce::KeyPress::escapeKey));
    EXPECT_EQ (popup, nullptr);
    // Delivers whatever the destroyed popup may have left in the message queue, so that a late
    // callback would show up within this test.
    testutils::pumpPosted();
}

TEST_F (PresetBrowserFixture, PressOutsideClosesLater)
{
    juce::Component window, knob;
    window.setSize (800, 600);
    window.addAndMakeVisible (knob);
    open (PresetCategory::Default);
    window.addAndMakeVisible (*popup);

    // Events are passed to the popup although they belong to other components, the way a global
    // mouse listener receives them. The list and the tab button lie inside the popup, so neither
    // press closes it.
    popup->mouseDown (mouseEventOn (popup->getList(), { 5.0f, 5.0f }));
    popup->mouseDown (mouseEventOn (popup->getTabButton (2), { 5.0f, 5.0f }));
    testutils::pumpPosted();
    EXPECT_EQ (closes, 0);

    // A press outside only posts the close: the count is still 0 right after it and becomes 1 once
    // messages are pumped.
    popup->mouseDown (mouseEventOn (knob, { 5.0f, 5.0f }));
    EXPECT_EQ (closes, 0);
    testutils::pumpPosted();
    EXPECT_EQ (closes, 1);

    // Here the popup is destroyed between the press and the delivery. The pending close must then
    // be dropped, which leaves the count at 1.
    popup->mouseDown (mouseEventOn (window, { 5.0f, 5.0f }));
    popup.reset();
    testutils::pumpPosted();
    EXPECT_EQ (closes, 1);
}

TEST_F (PresetBrowserFixture, CurrentRowIsScrolledTo)
{
    open (PresetCategory::Default, "Tube / Mix Warmth");
    const int index = rows().indexOf ("Tube / Mix Warmth");
    ASSERT_GT (index, 0);
    // The current row goes to the top of the view unless it is too near the end, where the offset
    // is capped at list height minus view height: 24 * 62 + 8 - 219 = 1277.
    EXPECT_EQ (viewY(), juce::jmin (24 * index, popup->getList().getHeight() - popup->getViewport().getViewHeight()));

    open (PresetCategory::Default, "Alien 2");
    EXPECT_EQ (viewY(), 24 * 2);

    open (PresetCategory::Default, "Nothing like it");
    EXPECT_EQ (viewY(), 0);

    // Switching to a tab without the current name shows its top.
    open (PresetCategory::Default, "Alien 2");
    popup->getTabButton (2).onClick();
    EXPECT_EQ (viewY(), 0);
}

TEST_F (PresetBrowserFixture, LayoutAtItsSize)
{
    open (PresetCategory::Noise);
    // A border of 1 on each side leaves 258 pixels for four tabs: 64 each, with the 2 left over
    // going to the last one.
    EXPECT_EQ (popup->getTabButton (0).getBounds(), juce::Rectangle<int> (1, 1, 64, 28));
    EXPECT_EQ (popup->getTabButton (1).getBounds(), juce::Rectangle<int> (65, 1, 64, 28));
    EXPECT_EQ (popup->getTabButton (2).getBounds(), juce::Rectangle<int> (129, 1, 64, 28));
    EXPECT_EQ (popup->getTabButton (3).getBounds(), juce::Rectangle<int> (193, 1, 66, 28));
    EXPECT_EQ (popup->getSearchBox().getBounds(), juce::Rectangle<int> (5, 32, 250, 26));
    EXPECT_EQ (popup->getViewport().getBounds(), juce::Rectangle<int> (1, 60, 258, 219));
    EXPECT_EQ (popup->getTabButton (3).getButtonText(), "USER");
    EXPECT_FALSE (popup->getTabButton (0).getWantsKeyboardFocus());

    // Nine rows need the bar; eight do not.
    EXPECT_EQ (popup->getList().getWidth(), 248);
    // Eight rows take 24 * 8 + 8 = 200 pixels and fit into 219, nine take 224 and do not. The
    // scroll bar costs the list 10 pixels of width, 258 down to 248.
    EXPECT_EQ (popup->getList().getHeight(), 24 * 35 + 8);
    search ("Wavy");
    EXPECT_LE (rows().size(), 8);
    EXPECT_EQ (popup->getList().getWidth(), 258);
    // A list shorter than the view is stretched to the view's height.
    EXPECT_EQ (popup->getList().getHeight(), 219);

    // Sizes smaller than the borders and the search row must not produce a negative width.
    popup->setSize (10, 10);
    popup->setSize (0, 0);
    EXPECT_EQ (popup->getViewport().getWidth(), 0);
}

TEST_F (PresetBrowserFixture, PaintsTabMarkerRowsAndEmptyList)
{
    open (PresetCategory::Default, "Alien 1");
    auto image = presettest::paintToImage (*popup);
    EXPECT_EQ (image.getPixelAt (1, 28), ZRColors::ink);
    EXPECT_EQ (image.getPixelAt (64, 29), ZRColors::ink);
    EXPECT_NE (image.getPixelAt (100, 28), ZRColors::ink);

    popup->getTabButton (3).onClick();
    image = presettest::paintToImage (*popup);
    // The marker keeps its width of 64 under the wider last tab: it still covers 193 + 63 = 256
    // but is gone by 258.
    EXPECT_EQ (image.getPixelAt (193, 28), ZRColors::ink);
    EXPECT_EQ (image.getPixelAt (256, 28), ZRColors::ink);
    EXPECT_NE (image.getPixelAt (258, 28), ZRColors::ink);

    // Empty user tab: only "(empty)" in the dim colour on the background.
    auto& list = popup->getList();
    auto listImage = presettest::paintToImage (list);
    bool dimText = false;
    for (int y = 0; y < listImage.getHeight(); ++y)
        for (int x = 0; x < listImage.getWidth(); ++x)
        {
            // No pixel may be darker than the dim text colour, which rules out ink, and at least
            // one must fall below 0.8, which proves that something was drawn.
            const auto c = listImage.getPixelAt (x, y);
            dimText = dimText || c.getBrightness() < 0.8f;
            ASSERT_TRUE (c.getBrightness() >= ZRColors::textDim.getBrightness() - 0.01f) << x << "," << y;
        }
    EXPECT_TRUE (dimText);

    // A hovered row is an ink bar from x 4 to w - 5, 22 high, with light text in it.
    popup->getTabButton (0).onClick();
    list.hoverIndex = 1;
    listImage = presettest::paintToImage (list);
    const int top = 4 + 24;
    EXPECT_EQ (listImage.getPixelAt (4, top), ZRColors::ink);
    EXPECT_EQ (listImage.getPixelAt (list.getWidth() - 5, top + 21), ZRColors::ink);
    EXPECT_EQ (listImage.getPixelAt (3, top), ZRColors::screenBg);
    EXPECT_EQ (listImage.getPixelAt (4, top + 22), ZRColors::screenBg);
    // The bar itself is dark, so a bright pixel inside it can only come from the row's text.
    bool lightInBar = false;
    for (int x = 12; x < 120; ++x)
        for (int y = top; y < top + 22; ++y)
            lightInBar = lightInBar || listImage.getPixelAt (x, y).getBrightness() > 0.5f;
    EXPECT_TRUE (lightInBar);
}
