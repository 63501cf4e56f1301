// The preset bar's popups in a real window: keyboard focus, presses that reach components through
// the window's peer, and global mouse listeners that must not outlive their popups.
#include "presets/PresetBar.h"
#include "presets/PresetBrowser.h"
#include "presets/SavePresetDialog.h"
#include "support/TestUtils.h"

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
        // At the right edge of the 1920 x 1200 test screen, where the windows of tests running in
        // parallel (placed at the origin or centred) do not cover it: a covered point gets no events.
        window.setBounds (1530, 0, 390, 1000);
        window.addToDesktop (juce::ComponentPeer::windowIsTemporary);
        window.setVisible (true);

        bar = std::make_unique<PresetBar> (processor);
        window.addAndMakeVisible (*bar);
        bar->setBounds (10, 60, 370, 30);
        window.addAndMakeVisible (knob);
        knob.setBounds (20, 600, 80, 80);
        testutils::pumpMessages (50);
    }

    ~PresetBarWindow() override
    {
        bar.reset();
        window.removeFromDesktop();
    }

    juce::ComponentPeer& peer() { return *window.getPeer(); }

    void mouse (juce::Point<int> position, bool down)
    {
        const auto mods = down ? juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier) : juce::ModifierKeys();
        juce::ModifierKeys::currentModifiers = mods;
        peer().handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, position.toFloat(), mods,
                                 juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
                                 juce::Time::currentTimeMillis());
    }

    // A press and release at a point of the window, with the message loop run between them or not.
    void click (juce::Point<int> position, bool pumpBetween = false)
    {
        mouse (position, true);
        if (pumpBetween)
            testutils::pumpMessages (30);
        mouse (position, false);
        testutils::pumpMessages (30);
    }

    // Window tests share one X server and run in parallel: another test's window may take the
    // keyboard focus at any moment, so focus is taken back before each step that needs it.
    bool holdFocus()
    {
        for (int i = 0; i < 500 && ! peer().isFocused(); ++i)
        {
            peer().grabFocus();
            testutils::pumpMessages (20);
        }
        return peer().isFocused();
    }

    bool eventually (const std::function<bool()>& condition)
    {
        for (int i = 0; i < 250; ++i)
        {
            if (condition())
                return true;
            holdFocus();
            testutils::pumpMessages (20);
        }
        return condition();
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
    PressCounter knob;
    std::unique_ptr<PresetBar> bar;
};
} // namespace

// The only test here that needs the window to hold the X server's keyboard focus. Popups opened by
// tests running in parallel take it too; when it cannot be had for ten seconds the test is skipped
// rather than failed (a serial run checks it).
TEST_F (PresetBarWindow, PopupsTakeTheKeyboardFocus)
{
    if (! holdFocus())
        GTEST_SKIP() << "another window holds the keyboard focus";
    click (centreOf (bar->getSaveButton()));
    auto* dialog = bar->getSaveDialog();
    ASSERT_NE (dialog, nullptr);
    auto& editor = dialog->getNameEditor();
    EXPECT_TRUE (eventually ([&] { return editor.hasKeyboardFocus (false); }));
    EXPECT_EQ (editor.getHighlightedRegion(), juce::Range<int> (0, 8));
    dialog->keyPressed (juce::KeyPress (juce::KeyPress::escapeKey));
    ASSERT_EQ (bar->getSaveDialog(), nullptr);

    ASSERT_TRUE (holdFocus());
    click (centreOf (bar->getPresetBox()));
    auto* popup = bar->getBrowser();
    ASSERT_NE (popup, nullptr);
    EXPECT_TRUE (eventually ([&] { return popup->hasKeyboardFocus (false); }));
    peer().handleKeyPress (juce::KeyPress ('a', {}, 'a'));
    EXPECT_EQ (popup->getSearchBox().getText(), "");

    ASSERT_TRUE (holdFocus());
    click (centreOf (popup->getSearchBox()));
    EXPECT_TRUE (eventually ([&] { return popup->getSearchBox().hasKeyboardFocus (false); }));

    // After a choice the chooser does not keep the focus.
    popup->getSearchBox().keyPressed (juce::KeyPress (juce::KeyPress::returnKey));
    testutils::pumpMessages (30);
    EXPECT_EQ (bar->getBrowser(), nullptr);
    EXPECT_FALSE (bar->getPresetBox().hasKeyboardFocus (true));
}

TEST_F (PresetBarWindow, DialogSavesAndClosesOnAPressOutside)
{
    click (centreOf (bar->getSaveButton()));
    auto* dialog = bar->getSaveDialog();
    ASSERT_NE (dialog, nullptr);
    testutils::pumpMessages (30);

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
    testutils::pumpMessages (30);
    EXPECT_EQ (popup->getList().items.size(), 2u); // "Bus Glue", "Tape / Drum Glue"

    popup->getSearchBox().keyPressed (juce::KeyPress (juce::KeyPress::returnKey));
    testutils::pumpMessages (30);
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
            testutils::pumpMessages (20);
            EXPECT_EQ (bar->getBrowser(), nullptr);

            click (centreOf (bar->getSaveButton()));
            ASSERT_NE (bar->getSaveDialog(), nullptr);
            close();
            testutils::pumpMessages (20);
            if (bar->getSaveDialog() != nullptr)
                bar->getSaveButton().onClick();
            EXPECT_EQ (bar->getSaveDialog(), nullptr);

            // Presses after the close must find no stale listener.
            click (centreOf (knob));
        }

    // Open both and destroy the bar with them.
    click (centreOf (bar->getPresetBox()));
    bar->promptForPresetNameAndSave();
    testutils::pumpMessages (20);
    bar.reset();
    click (centreOf (knob));
    EXPECT_EQ (window.getNumChildComponents(), 1);
}
