// Controls in a real window: keyboard focus, keys through the window's peer, presses seen by
// the popup list's desktop-wide mouse listener.
#include "support/WindowTestUtils.h"
#include "tests/ui/controls/ControlTestUtils.h"
#include "ui/controls/ZRColors.h"
#include "ui/controls/ZRComboChooser.h"
#include "ui/controls/ZRKnob.h"

#include <gtest/gtest.h>

using testutils::getParam;
using testutils::pumpPosted;

namespace
{
struct Window : juce::Component
{
    std::vector<juce::KeyPress> keys;
    bool keyPressed (const juce::KeyPress& key) override
    {
        keys.push_back (key);
        return true;
    }
    void paint (juce::Graphics& g) override { g.fillAll (ZRColors::background); }
};

struct WindowFixture : ::testing::Test
{
    RURoruduzAudioProcessor processor;
    Window window;
    juce::TextButton other { "other" }; // somewhere else to click and to move the focus to
    juce::int64 time = juce::Time::currentTimeMillis();

    WindowFixture()
    {
        window.setBounds (50, 50, 800, 600);
        window.addAndMakeVisible (other);
        other.setBounds (600, 500, 100, 40);
        window.addToDesktop (juce::ComponentPeer::windowHasTitleBar);
        window.setVisible (true);
    }

    // The X server's focus event is handled before the test moves the focus itself; a late one
    // would hand the focus back to whichever component had it last.
    void SetUp() override { ASSERT_TRUE (testutils::takeWindowFocus (window)); }

    void focus (juce::Component& c)
    {
        c.grabKeyboardFocus();
        pumpPosted();
    }

    ~WindowFixture() override { window.removeFromDesktop(); }

    void key (const juce::KeyPress& k)
    {
        window.getPeer()->handleKeyPress (k);
    }
    void key (int code) { key (juce::KeyPress (code)); }
    void typeText (const juce::String& text)
    {
        for (auto c : text)
            key (juce::KeyPress ((int) c, {}, c));
    }

    // A real press and release at a point of the window, through the peer, as the platform
    // delivers it. Event times are the test's own: a press 600 ms after the last release, too late
    // for a double-click, released 20 ms later.
    void clickAt (juce::Point<int> inWindow)
    {
        auto* peer = window.getPeer();
        const auto pos = inWindow.toFloat();
        time += 600;
        peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, pos,
                                juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier),
                                juce::MouseInputSource::defaultPressure, 0.0f, time);
        time += 20;
        peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, pos, {},
                                juce::MouseInputSource::defaultPressure, 0.0f, time);
        pumpPosted();
    }
    void clickOn (juce::Component& c, juce::Point<int> local)
    {
        clickAt (window.getLocalPoint (&c, local));
    }
};
} // namespace

TEST_F (WindowFixture, ChooserKeyboardAndPopupList)
{
    ZRComboChooser chooser (processor, "lfoshape", { "SINE", "TRI", "SAW", "SQR" }, ZRColors::accent, "SHAPE");
    window.addAndMakeVisible (chooser);
    chooser.setBounds (100, 100, 300, 30);

    focus (chooser);
    ASSERT_TRUE (chooser.hasKeyboardFocus (false));
    key (juce::KeyPress::rightKey);
    EXPECT_EQ (chooser.getCurrentIndex(), 1);

    // Return opens the list, which takes the focus; Down and Return pick, the chooser lets go.
    key (juce::KeyPress::returnKey);
    ASSERT_NE (chooser.activeMenu, nullptr);
    EXPECT_TRUE (chooser.activeMenu->hasKeyboardFocus (false));
    EXPECT_EQ (chooser.activeMenu->getParentComponent(), &window);
    key (juce::KeyPress::downKey);
    key (juce::KeyPress::returnKey);
    pumpPosted();
    EXPECT_EQ (chooser.activeMenu, nullptr);
    EXPECT_FLOAT_EQ (getParam (processor, "lfoshape"), 2.0f);
    EXPECT_FALSE (chooser.hasKeyboardFocus (true));

    // Space closes the list and still reaches the window.
    focus (chooser);
    key (juce::KeyPress::returnKey);
    ASSERT_NE (chooser.activeMenu, nullptr);
    window.keys.clear();
    key (juce::KeyPress::spaceKey);
    pumpPosted();
    EXPECT_EQ (chooser.activeMenu, nullptr);
    ASSERT_EQ (window.keys.size(), 1u);
    EXPECT_EQ (window.keys[0].getKeyCode(), juce::KeyPress::spaceKey);
    EXPECT_FLOAT_EQ (getParam (processor, "lfoshape"), 2.0f);
}

TEST_F (WindowFixture, ChooserListByMouseAndPressOutside)
{
    ZRComboChooser chooser ({ "a", "b", "c", "d" }, ZRColors::accent, "PRESET");
    window.addAndMakeVisible (chooser);
    chooser.setBounds (100, 100, 300, 30);
    std::vector<int> changes;
    chooser.onChange = [&changes] (int i) { changes.push_back (i); };

    // The arrows are real buttons over the arrow zones.
    clickOn (chooser, { 290, 15 });
    clickOn (chooser, { 290, 15 });
    clickOn (chooser, { 5, 15 });
    EXPECT_EQ (changes, (std::vector<int> { 1, 2, 1 }));
    changes.clear();

    // A press in the middle opens the list below the chooser; a press elsewhere closes it
    // once the list has registered for presses anywhere.
    clickOn (chooser, { 150, 15 });
    ASSERT_NE (chooser.activeMenu, nullptr);
    EXPECT_EQ (chooser.activeMenu->getY(), 132);
    EXPECT_EQ (chooser.activeMenu->getHighlightedRow(), 1);
    clickOn (other, { 10, 10 });
    EXPECT_EQ (chooser.activeMenu, nullptr);
    EXPECT_TRUE (changes.empty());
    EXPECT_EQ (chooser.getCurrentIndex(), 1);
    EXPECT_FALSE (chooser.hasKeyboardFocus (true));

    // A click on a row picks it.
    clickOn (chooser, { 150, 15 });
    ASSERT_NE (chooser.activeMenu, nullptr);
    auto& body = chooser.activeMenu->getBody();
    clickOn (body, { 40, 27 * 3 + 10 });
    EXPECT_EQ (chooser.activeMenu, nullptr);
    EXPECT_EQ (changes, std::vector<int> { 3 });

    // Escape, then a press outside: one dismissal.
    clickOn (chooser, { 150, 15 });
    ASSERT_NE (chooser.activeMenu, nullptr);
    juce::Component::SafePointer<TransportSafeMenu> list (chooser.activeMenu.get());
    key (juce::KeyPress::escapeKey);
    clickOn (other, { 10, 10 });
    EXPECT_EQ (list, nullptr);
    EXPECT_EQ (changes, std::vector<int> { 3 });
}

TEST_F (WindowFixture, KnobFocusMark)
{
    ZRKnob knob (processor, "drive", "Drive", ZRColors::knobRed);
    window.addAndMakeVisible (knob);
    knob.setBounds (100, 100, 120, 150);
    const auto leftEdge = [&knob]
    {
        const auto image = controltest::paintToImage (knob);
        return image.getPixelAt (knob.slider.getX(), knob.slider.getHeight() / 2);
    };

    EXPECT_FALSE (controltest::near (leftEdge(), ZRColors::ink, 30));
    focus (knob.slider);
    ASSERT_TRUE (knob.slider.hasKeyboardFocus (true));
    EXPECT_TRUE (controltest::near (leftEdge(), ZRColors::ink, 30));

    focus (other);
    EXPECT_FALSE (controltest::near (leftEdge(), ZRColors::ink, 30));
}

TEST_F (WindowFixture, KnobValueLabelEditing)
{
    ZRKnob knob (processor, "wetdry", "Mix", ZRColors::knobBlue);
    window.addAndMakeVisible (knob);
    knob.setBounds (100, 100, 120, 150);
    auto& label = knob.getValueLabel();

    // A click opens the editor with the whole value selected, so typing replaces it.
    clickOn (label, { 20, 12 });
    ASSERT_TRUE (label.isBeingEdited());
    auto* editor = label.getCurrentTextEditor();
    ASSERT_NE (editor, nullptr);
    EXPECT_EQ (editor->getHighlightedRegion(), juce::Range<int> (0, label.getText().length()));
    typeText ("50");
    key (juce::KeyPress::returnKey);
    pumpPosted();
    EXPECT_FALSE (label.isBeingEdited());
    EXPECT_FLOAT_EQ (getParam (processor, "wetdry"), 0.5f);
    EXPECT_EQ (label.getText(), "50%");
    EXPECT_EQ (label.getTooltip(), "Enter commits; Escape cancels.");

    // Escape: nothing changes, the formatted value comes back.
    clickOn (label, { 20, 12 });
    ASSERT_TRUE (label.isBeingEdited());
    typeText ("7");
    key (juce::KeyPress::escapeKey);
    pumpPosted();
    EXPECT_FLOAT_EQ (getParam (processor, "wetdry"), 0.5f);
    EXPECT_EQ (label.getText(), "50%");
    EXPECT_EQ (label.getTooltip(), "Enter commits; Escape cancels.");

    // Focus loss commits.
    clickOn (label, { 20, 12 });
    ASSERT_TRUE (label.isBeingEdited());
    typeText ("25 %");
    focus (other);
    EXPECT_FALSE (label.isBeingEdited());
    EXPECT_FLOAT_EQ (getParam (processor, "wetdry"), 0.25f);
    EXPECT_EQ (label.getText(), "25%");
}
