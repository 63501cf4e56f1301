// The preset bar's popups in a real window: keyboard focus, presses that reach components through
// the window's peer, and global mouse listeners that must not outlive their popups.
#include "presets/PresetBar.h"
#include "presets/PresetBrowser.h"
#include "presets/SavePresetDialog.h"
#include "support/WindowTestUtils.h"

#include <gtest/gtest.h>

void installLenientXErrorHandler();

namespace
{
struct PressCounter : juce::Component
{
    void mouseDown (const juce::MouseEvent&) override { ++presses; }
    int presses = 0;
};

struct PresetBarWindow : ::testing::Test
{
    PresetBarWindow()
    {
        // Without a window manager some X requests fail harmlessly; Xlib's default handler would exit.
        installLenientXErrorHandler();
        // At the right edge of the 1920 x 1200 test screen.
        window.setBounds (1530, 0, 390, 1000);
        window.addToDesktop (juce::ComponentPeer::windowIsTemporary);
        window.setVisible (true);

        bar = std::make_unique<PresetBar> (processor);
        window.addAndMakeVisible (*bar);
        bar->setBounds (10, 60, 370, 30);
        window.addAndMakeVisible (knob);
        knob.setBounds (20, 600, 80, 80);
    }

    // Every test starts with the focus event handled: one arriving later would hand the focus to
    // the bar's first control behind the test's back.
    void SetUp() override { ASSERT_TRUE (testutils::takeWindowFocus (window)); }

    ~PresetBarWindow() override
    {
        bar.reset();
        window.removeFromDesktop();
    }

    juce::ComponentPeer& peer() { return *window.getPeer(); }

    // Event times are the test's own: a press comes 600 ms after the last release, too late to
    // make a double-click, and its release 20 ms after it, however slowly the test runs.
    void mouse (juce::Point<int> position, bool down)
    {
        const auto mods = down ? juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier) : juce::ModifierKeys();
        juce::ModifierKeys::currentModifiers = mods;
        time += down ? 600 : 20;
        peer().handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, position.toFloat(), mods,
                                 juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
                                 time);
    }

    // A press and release at a point of the window, and what they posted delivered.
    void click (juce::Point<int> position)
    {
        mouse (position, true);
        mouse (position, false);
        testutils::pumpPosted();
    }

    static ::testing::AssertionResult focused (juce::Component& c, const char* what)
    {
        return testutils::pumpUntil ([&c] { return c.hasKeyboardFocus (false); }, what);
    }

    void pressOnOpenPopup (const juce::KeyPress& key)
    {
        if (auto* popup = bar->getBrowser())
            popup->keyPressed (key);
        else if (auto* dialog = bar->getSaveDialog())
            dialog->keyPressed (key);
    }

    juce::Point<int> centreOf (juce::Component& c) { return window.getLocalArea (&c, c.getLocalBounds()).getCentre(); }

    RURoruduzAudioProcessor processor;
    juce::Component window;
    juce::int64 time = juce::Time::currentTimeMillis();
    PressCounter knob;
    std::unique_ptr<PresetBar> bar;
};
} // namespace

// Window tests run one at a time, each in a process of its own: nothing else takes the focus.
TEST_F (PresetBarWindow, PopupsTakeTheKeyboardFocus)
{
    click (centreOf (bar->getSaveButton()));
    auto* dialog = bar->getSaveDialog();
    ASSERT_NE (dialog, nullptr);
    auto& editor = dialog->getNameEditor();
    ASSERT_TRUE (focused (editor, "the dialog's name field to take the focus"));
    EXPECT_EQ (editor.getHighlightedRegion(), juce::Range<int> (0, 8));
    dialog->keyPressed (juce::KeyPress (juce::KeyPress::escapeKey));
    ASSERT_EQ (bar->getSaveDialog(), nullptr);

    click (centreOf (bar->getPresetBox()));
    auto* popup = bar->getBrowser();
    ASSERT_NE (popup, nullptr);
    ASSERT_TRUE (focused (*popup, "the browser to take the focus"));
    peer().handleKeyPress (juce::KeyPress ('a', {}, 'a'));
    EXPECT_EQ (popup->getSearchBox().getText(), "");

    click (centreOf (popup->getSearchBox()));
    ASSERT_TRUE (focused (popup->getSearchBox(), "the search box to take the focus"));

    // After a choice the chooser does not keep the focus.
    popup->getSearchBox().keyPressed (juce::KeyPress (juce::KeyPress::returnKey));
    testutils::pumpPosted();
    EXPECT_EQ (bar->getBrowser(), nullptr);
    EXPECT_FALSE (bar->getPresetBox().hasKeyboardFocus (true));
}

TEST_F (PresetBarWindow, DialogSavesAndClosesOnAPressOutside)
{
    click (centreOf (bar->getSaveButton()));
    auto* dialog = bar->getSaveDialog();
    ASSERT_NE (dialog, nullptr);
    testutils::pumpPosted();

    auto& editor = dialog->getNameEditor();
    editor.setHighlightedRegion ({ 0, editor.getTotalNumChars() });
    editor.insertTextAtCaret ("Q");
    EXPECT_TRUE (dialog->keyPressed (juce::KeyPress (juce::KeyPress::returnKey)));
    EXPECT_EQ (bar->getSaveDialog(), nullptr);
    EXPECT_EQ (processor.apvts.state.getProperty ("presetName").toString(), "USER / Q");

    // A press on another control closes the dialog, and the control gets its press.
    click (centreOf (bar->getSaveButton()));
    ASSERT_NE (bar->getSaveDialog(), nullptr);
    click (centreOf (knob));
    EXPECT_EQ (knob.presses, 1);
    EXPECT_EQ (bar->getSaveDialog(), nullptr);

    // Presses on the dialog itself never close it.
    click (centreOf (bar->getSaveButton()));
    dialog = bar->getSaveDialog();
    ASSERT_NE (dialog, nullptr);
    for (juce::Component* part : { (juce::Component*) dialog, (juce::Component*) &dialog->getNameEditor() })
        click (centreOf (*part));
    EXPECT_EQ (bar->getSaveDialog(), dialog);
}

TEST_F (PresetBarWindow, SearchAndReturnChooseTheFirstMatch)
{
    auto& box = bar->getPresetBox();
    click (centreOf (box));
    auto* popup = bar->getBrowser();
    ASSERT_NE (popup, nullptr);

    click (centreOf (popup->getSearchBox()));
    popup->getSearchBox().insertTextAtCaret ("glue");
    testutils::pumpPosted();
    EXPECT_EQ (popup->getList().items.size(), 2u); // "Bus Glue", "Tape / Drum Glue"

    popup->getSearchBox().keyPressed (juce::KeyPress (juce::KeyPress::returnKey));
    testutils::pumpPosted();
    EXPECT_EQ (bar->getBrowser(), nullptr);
    EXPECT_EQ (processor.apvts.state.getProperty ("presetName").toString(), "Bus Glue");
}

TEST_F (PresetBarWindow, PressesOnTheChooserWhileTheBrowserIsOpen)
{
    auto& box = bar->getPresetBox();

    // A click on the body closes the browser and does not reopen it.
    click (centreOf (box));
    ASSERT_NE (bar->getBrowser(), nullptr);
    click (centreOf (box));
    EXPECT_EQ (bar->getBrowser(), nullptr);

    // A click on an arrow closes it and steps the factory preset.
    click (centreOf (box));
    ASSERT_NE (bar->getBrowser(), nullptr);
    click (centreOf (box.nextButton));
    EXPECT_EQ (bar->getBrowser(), nullptr);
    EXPECT_EQ ((int) processor.apvts.state.getProperty ("factoryPresetIndex"), 1);

    // A click on a row chooses it.
    click (centreOf (box));
    auto* popup = bar->getBrowser();
    ASSERT_NE (popup, nullptr);
    auto& list = popup->getList();
    click (window.getLocalPoint (&list, juce::Point<int> (40, 4 + 24 * 2 + 10)));
    EXPECT_EQ (bar->getBrowser(), nullptr);
    EXPECT_EQ (bar->getPresetBox().getCurrentIndex(), 2);
}

TEST_F (PresetBarWindow, EveryCloseLeavesNoListenerBehind)
{
    const std::function<void()> closers[] {
        [&] { click (centreOf (knob)); },
        [&] { pressOnOpenPopup (juce::KeyPress (juce::KeyPress::escapeKey)); },
        [&] { pressOnOpenPopup (juce::KeyPress (juce::KeyPress::spaceKey)); },
        [&] { click (centreOf (bar->getPresetBox())); },
        [&] { bar->openPresetBrowser(); },
    };

    for (int round = 0; round < 3; ++round)
        for (auto& close : closers)
        {
            click (centreOf (bar->getPresetBox()));
            ASSERT_NE (bar->getBrowser(), nullptr);
            close();
            testutils::pumpPosted();
            EXPECT_EQ (bar->getBrowser(), nullptr);

            click (centreOf (bar->getSaveButton()));
            ASSERT_NE (bar->getSaveDialog(), nullptr);
            close();
            testutils::pumpPosted();
            if (bar->getSaveDialog() != nullptr)
                bar->getSaveButton().onClick();
            EXPECT_EQ (bar->getSaveDialog(), nullptr);

            // Presses after the close must find no stale listener.
            click (centreOf (knob));
        }

    // Open both and destroy the bar with them.
    click (centreOf (bar->getPresetBox()));
    bar->promptForPresetNameAndSave();
    testutils::pumpPosted();
    bar.reset();
    click (centreOf (knob));
    EXPECT_EQ (window.getNumChildComponents(), 1);
}
