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

struct WindowFixture : ::testing::Test
{
    WindowFixture()
    {
        // Without a window manager some X requests fail harmlessly; Xlib's default handler would exit.
        installLenientXErrorHandler();
        window.setBounds (0, 0, 1124, 781);
        window.addToDesktop (juce::ComponentPeer::windowIsTemporary);
        window.setVisible (true);

        bar = std::make_unique<PresetBar> (processor);
        window.addAndMakeVisible (*bar);
        bar->setBounds (220, 60, 648, 30);
        window.addAndMakeVisible (knob);
        knob.setBounds (20, 600, 80, 80);
        testutils::pumpMessages (50);
    }

    ~WindowFixture() override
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

    juce::Point<int> centreOf (juce::Component& c) { return window.getLocalArea (&c, c.getLocalBounds()).getCentre(); }

    RURoruduzAudioProcessor processor;
    juce::Component window;
    PressCounter knob;
    std::unique_ptr<PresetBar> bar;
};
} // namespace

TEST_F (WindowFixture, DialogTakesFocusAndClosesOnAPressOutside)
{
    click (centreOf (bar->getSaveButton()));
    auto* dialog = bar->getSaveDialog();
    ASSERT_NE (dialog, nullptr);
    testutils::pumpMessages (50);

    auto& editor = dialog->getNameEditor();
    EXPECT_TRUE (editor.hasKeyboardFocus (false));
    EXPECT_EQ (editor.getHighlightedRegion(), juce::Range<int> (0, 8));

    // Typing replaces the selected name; Return saves it.
    peer().handleKeyPress (juce::KeyPress ('Q', {}, 'Q'));
    EXPECT_EQ (editor.getText(), "Q");
    peer().handleKeyPress (juce::KeyPress (juce::KeyPress::returnKey));
    testutils::pumpMessages (30);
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

TEST_F (WindowFixture, SaveButtonWhileTheDialogIsOpen)
{
    // The release follows at once: the toggle closes the dialog before the posted cancel runs.
    click (centreOf (bar->getSaveButton()));
    ASSERT_NE (bar->getSaveDialog(), nullptr);
    click (centreOf (bar->getSaveButton()));
    EXPECT_EQ (bar->getSaveDialog(), nullptr);

    // The cancel runs first: the toggle then opens a fresh dialog.
    click (centreOf (bar->getSaveButton()));
    bar->getSaveDialog()->getNameEditor().setText ("changed", false);
    click (centreOf (bar->getSaveButton()), true);
    ASSERT_NE (bar->getSaveDialog(), nullptr);
    EXPECT_EQ (bar->getSaveDialog()->getNameEditor().getText(), "MyPreset");
}

TEST_F (WindowFixture, BrowserHoldsTheFocusUntilTheSearchFieldIsClicked)
{
    auto& box = bar->getPresetBox();
    click (centreOf (box));
    auto* popup = bar->getBrowser();
    ASSERT_NE (popup, nullptr);
    EXPECT_TRUE (popup->hasKeyboardFocus (false));

    peer().handleKeyPress (juce::KeyPress ('a', {}, 'a'));
    EXPECT_EQ (popup->getSearchBox().getText(), "");

    click (centreOf (popup->getSearchBox()));
    EXPECT_TRUE (popup->getSearchBox().hasKeyboardFocus (false));
    for (auto c : juce::String ("glue"))
        peer().handleKeyPress (juce::KeyPress (c, {}, c));
    testutils::pumpMessages (30);
    EXPECT_EQ (popup->getSearchBox().getText(), "glue");
    EXPECT_EQ (popup->getList().items.size(), 2u); // "Bus Glue", "Tape / Drum Glue"

    // Return in the search field chooses the first row and closes the browser.
    peer().handleKeyPress (juce::KeyPress (juce::KeyPress::returnKey));
    testutils::pumpMessages (30);
    EXPECT_EQ (bar->getBrowser(), nullptr);
    EXPECT_EQ (processor.apvts.state.getProperty ("presetName").toString(), "Bus Glue");
    EXPECT_FALSE (box.hasKeyboardFocus (true));
}

TEST_F (WindowFixture, PressesOnTheChooserWhileTheBrowserIsOpen)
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

TEST_F (WindowFixture, EveryCloseLeavesNoListenerBehind)
{
    const std::function<void()> closers[] {
        [&] { click (centreOf (knob)); },
        [&] { peer().handleKeyPress (juce::KeyPress (juce::KeyPress::escapeKey)); },
        [&] { peer().handleKeyPress (juce::KeyPress (juce::KeyPress::spaceKey)); },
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
