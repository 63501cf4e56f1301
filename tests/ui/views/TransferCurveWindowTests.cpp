// Drives the transfer-curve view inside the editor's real window, through the window's own peer:
// files dropped as the platform's drag-and-drop delivers them, and mouse input as the window
// receives it.
#include "support/TestUtils.h"
#include "ui/editor/EditorTestAccess.h"

#include <gtest/gtest.h>

namespace
{
struct WindowRig
{
    RURoruduzAudioProcessor processor;
    EditorHarness harness { processor };
    Editor* editor = nullptr;
    juce::ComponentPeer* peer = nullptr;
    juce::int64 time = juce::Time::currentTimeMillis();

    WindowRig()
    {
        processor.prepareToPlay (48000.0, 512);
        processor.rebuildUserLUT();
        editor = &harness.open();
        editor->addToDesktop (juce::ComponentPeer::windowHasTitleBar);
        editor->setVisible (true);
        EXPECT_TRUE (testutils::pumpUntil ([this] { return editor->isShowing(); }, "the editor's window to show"));
        peer = editor->getPeer();
    }

    ~WindowRig()
    {
        if (editor != nullptr)
            editor->removeFromDesktop();
    }

    TransferCurveComponent& view() { return EditorTestAccess::transferCurve (*editor); }

    // A position in the view, in the peer's coordinates.
    juce::Point<float> inView (juce::Point<float> p) { return editor->getLocalPoint (&view(), p); }

    void mouse (juce::Point<float> viewPos, juce::ModifierKeys mods, int gapMs = 20)
    {
        time += gapMs;
        peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, inView (viewPos), mods,
                                juce::MouseInputSource::defaultPressure, 0.0f, time);
    }

    void click (juce::Point<float> viewPos, bool right = false, int gapMs = 600)
    {
        const auto button = juce::ModifierKeys (right ? juce::ModifierKeys::rightButtonModifier : juce::ModifierKeys::leftButtonModifier);
        mouse (viewPos, {}, gapMs);
        mouse (viewPos, button);
        mouse (viewPos, {});
    }

    void dragFrom (juce::Point<float> from, juce::Point<float> to)
    {
        const auto left = juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier);
        mouse (from, {}, 600);
        mouse (from, left);
        for (int step = 1; step <= 8; ++step)
            mouse (from + (to - from) * ((float) step / 8.0f), left);
        mouse (to, {});
    }
};
} // namespace

TEST (TransferCurveWindow, DroppedFileDrawnCurveAndZoomThroughTheWindow)
{
    WindowRig rig;
    ASSERT_NE (rig.peer, nullptr);
    ASSERT_TRUE (rig.view().isShowing());
    auto& p = rig.processor;

    // A real file dropped on the curve, as the platform's drag-and-drop delivers it.
    const auto dir = juce::File::getSpecialLocation (juce::File::userHomeDirectory).getNonexistentChildFile ("curveview-window", "", false);
    dir.createDirectory();
    const auto file = dir.getChildFile ("Sine Fold.wav");
    {
        juce::WavAudioFormat wav;
        auto stream = file.createOutputStream();
        std::unique_ptr<juce::AudioFormatWriter> writer (wav.createWriterFor (stream.get(), 48000.0, 1, 24, {}, 0));
        ASSERT_NE (writer.get(), nullptr);
        stream.release();
        juce::AudioBuffer<float> buffer (1, 48000);
        for (int i = 0; i < 48000; ++i)
            buffer.setSample (0, i, std::sin (3.0f * juce::MathConstants<float>::pi * (2.0f * (float) i / 47999.0f - 1.0f)));
        writer->writeFromAudioSampleBuffer (buffer, 0, 48000);
    }
    juce::ComponentPeer::DragInfo info;
    info.files.add (file.getFullPathName());
    info.position = rig.inView ({ 400.0f, 130.0f }).toInt();
    rig.peer->handleDragMove (info);
    testutils::pumpPosted();
    rig.peer->handleDragDrop (info);
    testutils::pumpPosted();
    dir.deleteRecursively();

    EXPECT_TRUE (p.sampleLoaded.load());
    EXPECT_EQ (p.loadedSampleName, "Sine Fold");
    EXPECT_FLOAT_EQ (testutils::getParam (p, "algorithm"), 12.0f);

    // Switch to the user curve and draw: add two points, bend a segment, remove a point.
    testutils::setParam (p, "algorithm", 11.0f);
    rig.view().timerCallback(); // the view takes the new algorithm on its next tick
    const auto px = [] (float x, float y) { return juce::Point<float> (34.0f + (x + 1.0f) * 0.5f * 795.0f, 36.0f + (1.0f - y) * 0.5f * 194.0f); };
    rig.dragFrom (px (-0.75f, 0.5f), px (-0.7f, 0.6f)); // a press in a gap inserts and drags
    rig.dragFrom (px (0.75f, -0.5f), px (0.7f, -0.4f));
    EXPECT_EQ (p.userNumPoints, 7);
    EXPECT_NEAR (p.userX[1], -0.7f, 0.01f);
    EXPECT_NEAR (p.userY[1], 0.6f, 0.01f);
    rig.dragFrom (px (0.25f, 0.25f), px (0.25f, 0.6f)); // the handle of the segment 0 ... 0.5
    EXPECT_GT (p.userCurvature[3], 0.5f);
    rig.click (px (-0.5f, -0.5f), true);
    EXPECT_EQ (p.userNumPoints, 6);
    testutils::pumpPosted();

    // Zoom in with the "+" button, then a double-click on the read-out resets without editing.
    auto& view = rig.view();
    for (int i = 0; i < 4; ++i)
        rig.click ({ 823.0f, 18.0f });
    testutils::pumpPosted();
    auto* hBar = dynamic_cast<juce::ScrollBar*> (view.getChildComponent (2));
    ASSERT_NE (hBar, nullptr);
    EXPECT_TRUE (hBar->isShowing());

    rig.click ({ 785.0f, 18.0f }, false, 600);
    rig.click ({ 785.0f, 18.0f }, false, 40);
    testutils::pumpPosted();
    EXPECT_FALSE (hBar->isVisible());
    EXPECT_EQ (p.userNumPoints, 6);
}
