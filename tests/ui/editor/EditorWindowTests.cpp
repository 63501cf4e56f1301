// Opens the editor in a real desktop window and drags its resize corner.
#include "support/TestUtils.h"
#include "ui/editor/EditorTestAccess.h"

#include <gtest/gtest.h>

namespace
{
// Searches direct children alone and returns the first match, or null if there is none. The editor
// keeps ownership of the result.
juce::ResizableCornerComponent* findCorner (juce::Component& editor)
{
    for (auto* child : editor.getChildren())
        if (auto* corner = dynamic_cast<juce::ResizableCornerComponent*> (child))
            return corner;
    return nullptr;
}

// Sends a whole press, drag and release to the corner by calling its handlers, so the real pointer
// need not move.
void dragCorner (juce::ResizableCornerComponent& corner, juce::Point<float> by)
{
    auto source = juce::Desktop::getInstance().getMainMouseSource();
    // The press position is the corner's centre and is also passed as the mouse-down position of
    // each event, so the offset from the drag's start equals by.
    const auto start = juce::Point<float> (corner.getWidth() * 0.5f, corner.getHeight() * 0.5f);
    const auto now = juce::Time::getCurrentTime();
    auto event = [&] (juce::Point<float> pos, juce::ModifierKeys mods)
    {
        return juce::MouseEvent (source, pos, mods, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, &corner, &corner, now, start, now, 1,
                                 false);
    };
    const auto down = juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier);
    // The handlers are public in Component, and virtual dispatch still reaches the corner's own
    // overrides.
    auto& c = static_cast<juce::Component&> (corner);
    c.mouseDown (event (start, down));
    c.mouseDrag (event (start + by, down));
    c.mouseUp (event (start + by, {}));
}
} // namespace

TEST (EditorWindow, ResizingKeepsTheAspectRatioWithinTheLimits)
{
    RURoruduzAudioProcessor processor;
    EditorHarness harness (processor);
    auto& editor = harness.open();

    editor.addToDesktop (juce::ComponentPeer::windowIsResizable | juce::ComponentPeer::windowHasTitleBar);
    editor.setVisible (true);
    ASSERT_TRUE (testutils::pumpUntil ([&editor] { return editor.isShowing(); }, "the editor's window to show"));
    EXPECT_EQ (editor.getWidth(), 1124);
    EXPECT_EQ (editor.getHeight(), 781);

    auto* corner = findCorner (editor);
    ASSERT_NE (corner, nullptr);

    // Each drag starts from the size the previous one left; 0 = anywhere inside the limits.
    const struct
    {
        juce::Point<float> by;
        int expectedWidth;
    } drags[] { { { 200.0f, 40.0f }, 0 }, { { 900.0f, 900.0f }, 1499 }, { { -80.0f, -60.0f }, 0 },
                { { -2000.0f, -2000.0f }, 1124 }, { { 10.0f, 300.0f }, 0 } };
    // Order matters: after the drag by -2000 the width is 1124, so the last row, 10 across and 300
    // down, has to make the window grow.
    for (const auto& drag : drags)
    {
        const int before = editor.getWidth();
        dragCorner (*corner, drag.by);
        testutils::pumpPosted();
        const int w = editor.getWidth(), h = editor.getHeight();
        EXPECT_GE (w, 1124);
        EXPECT_LE (w, 1499);
        EXPECT_GE (h, 781);
        EXPECT_LE (h, 1042);
        // The limits are 937 x 651 times 1.2 and 1.6, rounded to whole pixels. 1124 / 781 is
        // 1.4392 and 1499 / 1042 is 1.4386 against an exact 1.4393, so the tolerance has to cover
        // that rounding.
        EXPECT_NEAR ((double) w / h, 937.0 / 651.0, 0.002) << w << " x " << h;
        if (drag.expectedWidth != 0)
            EXPECT_EQ (w, drag.expectedWidth);
        else
            EXPECT_NE (w, before);

        // The layout follows the new width.
        EXPECT_EQ (EditorTestAccess::transferCurve (editor).getBounds(), Editor::designRect (w, 32, 470, 1434, 920));
    }

    // Closes the native window while the editor still exists.
    editor.removeFromDesktop();
}
