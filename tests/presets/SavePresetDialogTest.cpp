/*
 * Drives SavePresetDialog through its key, mouse and button handlers and checks what reaches its
 * two callbacks. The fixture gives each test a new dialog whose onSave adds the name to `saved`
 * and whose onCancel counts in `cancels`. Keys and buttons act at once, but a press outside the
 * dialog is posted, so that test runs the message loop before it judges the result. The dialog may
 * also be destroyed midway, inside a callback or with a cancel still queued.
 */
#include "presets/SavePresetDialog.h"
#include "presets/PresetTestSupport.h"
#include "support/TestUtils.h"
#include "ui/controls/ZRColors.h"

#include <gtest/gtest.h>

using presettest::key;
using presettest::mouseEventOn;

namespace
{
struct SaveDialogFixture : ::testing::Test
{
    SaveDialogFixture()
    {
        dialog = std::make_unique<SavePresetDialog>();
        // Both callbacks capture the fixture, so what they recorded can still be read after the
        // dialog is gone.
        dialog->onSave = [this] (juce::String name) { saved.add (name); };
        dialog->onCancel = [this] { ++cancels; };
    }

    // Held by pointer so that a test can destroy the dialog midway and check for null.
    std::unique_ptr<SavePresetDialog> dialog;
    juce::StringArray saved;
    int cancels = 0;
};
} // namespace

TEST_F (SaveDialogFixture, StartsWithItsNameAndLayout)
{
    EXPECT_EQ (dialog->getBounds(), juce::Rectangle<int> (0, 0, 300, 130));
    EXPECT_EQ (dialog->getNameEditor().getText(), "MyPreset");
    EXPECT_FALSE (dialog->getNameEditor().isMultiLine());
    // Margins of 12 px in a width of 300: the editor ends at 12 + 276 = 288, and so does SAVE at
    // 196 + 92. CANCEL ends at 188, 8 px before SAVE.
    EXPECT_EQ (dialog->getNameEditor().getBounds(), juce::Rectangle<int> (12, 54, 276, 28));
    EXPECT_EQ (dialog->getCancelButton().getBounds(), juce::Rectangle<int> (96, 96, 92, 22));
    EXPECT_EQ (dialog->getSaveButton().getBounds(), juce::Rectangle<int> (196, 96, 92, 22));
    EXPECT_EQ (dialog->getCancelButton().getButtonText(), "CANCEL");
    EXPECT_EQ (dialog->getSaveButton().getButtonText(), "SAVE");
    EXPECT_TRUE (dialog->getWantsKeyboardFocus());

    const auto image = presettest::paintToImage (*dialog);
    EXPECT_EQ (image.getPixelAt (0, 60), ZRColors::ink);     // frame
    EXPECT_NE (image.getPixelAt (150, 28), ZRColors::screenBg); // title rule, half on row 27
    EXPECT_EQ (image.getPixelAt (150, 10), ZRColors::screenBg);
}

TEST_F (SaveDialogFixture, KeysAndButtons)
{
    struct Case
    {
        const char* text;
        std::function<bool (SavePresetDialog&)> action;
        bool consumed;
        juce::StringArray expectedSaves;
        int expectedCancels;
    };
    const auto press = [] (juce::KeyPress k) { return [k] (SavePresetDialog& d) { return d.keyPressed (k); }; };
    const auto click = [] (bool save) {
        return [save] (SavePresetDialog& d) {
            (save ? d.getSaveButton() : d.getCancelButton()).onClick();
            // onClick returns nothing, so a click reports true to fit the `consumed` column.
            return true;
        };
    };

    // Spaces are trimmed at the ends only: "  Bass  " is saved as "Bass", while "Lead  Pad" keeps
    // both inner spaces. A blank name saves nothing, yet Return is still consumed. With a modifier
    // held, Return and Escape are left unhandled.
    const Case cases[] {
        { "  Bass  ", press (key (juce::KeyPress::returnKey)), true, { "Bass" }, 0 },
        { "Lead  Pad", click (true), true, { "Lead  Pad" }, 0 },
        { "   ", press (key (juce::KeyPress::returnKey)), true, {}, 0 },
        { "   ", click (true), true, {}, 0 },
        { "Bass", press (key (juce::KeyPress::returnKey, juce::ModifierKeys::shiftModifier)), false, {}, 0 },
        { "Bass", press (key (juce::KeyPress::returnKey, juce::ModifierKeys::commandModifier)), false, {}, 0 },
        { "Bass", press (key (juce::KeyPress::returnKey, juce::ModifierKeys::altModifier)), false, {}, 0 },
        { "Bass", press (key (juce::KeyPress::escapeKey)), true, {}, 1 },
        { "Bass", press (key (juce::KeyPress::escapeKey, juce::ModifierKeys::ctrlModifier)), false, {}, 0 },
        { "Bass", click (false), true, {}, 1 },
        { "Bass", press (key ('a')), false, {}, 0 },
    };

    for (auto& c : cases)
    {
        // One dialog serves all rows, so the records of the row before must go first.
        saved.clear();
        cancels = 0;
        dialog->getNameEditor().setText (c.text, false);
        EXPECT_EQ (c.action (*dialog), c.consumed) << c.text;
        EXPECT_EQ (saved, c.expectedSaves) << c.text;
        EXPECT_EQ (cancels, c.expectedCancels) << c.text;
        // Trimming applies to the reported name; the editor keeps the text as it was typed.
        EXPECT_EQ (dialog->getNameEditor().getText(), c.text);
    }
}

TEST_F (SaveDialogFixture, EscapeWithoutCallbackIsStillConsumed)
{
    dialog->onCancel = nullptr;
    EXPECT_TRUE (dialog->keyPressed (key (juce::KeyPress::escapeKey)));
}

TEST_F (SaveDialogFixture, PressOutsideCancelsAfterwardsPressInsideNever)
{
    juce::Component window, knob;
    window.setSize (600, 400);
    window.addAndMakeVisible (knob);
    window.addAndMakeVisible (*dialog);

    // The events go straight to the dialog's mouseDown, and the component each one carries tells
    // whether the press was inside.
    for (juce::Component* inside : { (juce::Component*) dialog.get(), (juce::Component*) &dialog->getNameEditor(),
                                     (juce::Component*) &dialog->getSaveButton() })
        dialog->mouseDown (mouseEventOn (*inside, { 2.0f, 2.0f }));
    // A cancel would only be posted, so without this the zero below would prove nothing.
    testutils::pumpPosted();
    EXPECT_EQ (cancels, 0);

    dialog->mouseDown (mouseEventOn (knob, { 2.0f, 2.0f }));
    EXPECT_EQ (cancels, 0); // posted
    testutils::pumpPosted();
    EXPECT_EQ (cancels, 1);

    // A posted cancel finds the dialog gone and does nothing.
    dialog->mouseDown (mouseEventOn (knob, { 2.0f, 2.0f }));
    dialog.reset();
    testutils::pumpPosted();
    EXPECT_EQ (cancels, 1);
}

TEST_F (SaveDialogFixture, OwnerMayDestroyItInsideEitherCallback)
{
    // The name is recorded before reset(), which destroys the dialog together with its onSave.
    dialog->onSave = [this] (juce::String name) { saved.add (name); dialog.reset(); };
    dialog->getNameEditor().setText (" Keep ", false);
    dialog->keyPressed (key (juce::KeyPress::returnKey));
    EXPECT_EQ (dialog, nullptr);
    EXPECT_EQ (saved, juce::StringArray ({ "Keep" }));

    dialog = std::make_unique<SavePresetDialog>();
    dialog->onCancel = [this] { dialog.reset(); };
    dialog->getCancelButton().onClick();
    EXPECT_EQ (dialog, nullptr);
    testutils::pumpPosted(); // the posted registration finds nothing
}
