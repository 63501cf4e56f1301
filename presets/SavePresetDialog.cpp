/*
 * Asks for a preset name in a small dialog and hands it to the owner; the dialog itself saves
 * nothing. Typing goes into the name editor, and the buttons, the Return and Escape keys and a
 * press outside lead to one of two exits: commit, which passes the trimmed name to onSave, or
 * cancel, which calls onCancel. Either callback may destroy the dialog, so neither exit touches a
 * member after its call.
 */
#include "presets/SavePresetDialog.h"

#include "ui/controls/ZRColors.h"
#include "ui/controls/ZRFonts.h"

namespace
{
// Return with Ctrl or Shift held, for example, does not match.
bool isBareKey (const juce::KeyPress& key, int keyCode)
{
    return key.getKeyCode() == keyCode && ! key.getModifiers().isAnyModifierKeyDown();
}
} // namespace

void SavePresetDialog::BtnLF::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&,
                                                    bool isHighlighted, bool isDown)
{
    const juce::Rectangle<float> area (0.5f, 0.5f, (float) juce::jmax (button.getWidth() - 1, 0),
                                       (float) juce::jmax (button.getHeight() - 1, 0));

    // Pressed is tested before highlighted, because a button under the pointer can be both at
    // once.
    g.setColour (isDown ? ZRColors::ink.withAlpha ((juce::uint8) 0x24)
                        : isHighlighted ? ZRColors::ink.withAlpha ((juce::uint8) 0x0F)
                                        : juce::Colours::transparentBlack);
    g.fillRect (area);
    g.setColour (ZRColors::ink.withAlpha ((juce::uint8) 0xA6));
    g.drawRect (area, 1.0f);
}

juce::Font SavePresetDialog::BtnLF::getTextButtonFont (juce::TextButton&, int)
{
    return ZRFonts::mono (10.0f, true);
}

SavePresetDialog::SavePresetDialog()
{
    setWantsKeyboardFocus (true);

    nameEditor.setMultiLine (false);
    nameEditor.setReturnKeyStartsNewLine (false);
    nameEditor.setFont (ZRFonts::mono (12.0f, false));
    nameEditor.setColour (juce::TextEditor::backgroundColourId, ZRColors::screenBg);
    nameEditor.setColour (juce::TextEditor::textColourId, ZRColors::ink);
    nameEditor.setColour (juce::TextEditor::highlightColourId, ZRColors::ink.withAlpha ((juce::uint8) 0x2E));
    nameEditor.setColour (juce::TextEditor::highlightedTextColourId, ZRColors::ink);
    nameEditor.setColour (juce::TextEditor::outlineColourId, ZRColors::ink.withAlpha ((juce::uint8) 0x73));
    nameEditor.setColour (juce::TextEditor::focusedOutlineColourId, ZRColors::ink);
    nameEditor.setColour (juce::TextEditor::shadowColourId, juce::Colours::transparentBlack);
    nameEditor.setColour (juce::CaretComponent::caretColourId, ZRColors::ink);
    nameEditor.setIndents (8, 5);
    nameEditor.setText ("MyPreset", false);
    // The suggested name is selected on focus, so the first typed character replaces it.
    nameEditor.setSelectAllWhenFocused (true);
    nameEditor.setEscapeAndReturnKeysConsumed (false);
    nameEditor.onReturnKey = [this] { commit(); };
    nameEditor.onEscapeKey = [this] { cancel(); };
    addAndMakeVisible (nameEditor);

    for (auto* button : { &cancelButton, &saveButton })
    {
        button->setColour (juce::TextButton::buttonColourId, juce::Colours::transparentBlack);
        button->setColour (juce::TextButton::buttonOnColourId, juce::Colours::transparentBlack);
        button->setColour (juce::TextButton::textColourOffId, ZRColors::ink);
        button->setColour (juce::TextButton::textColourOnId, ZRColors::ink);
        button->setLookAndFeel (&buttonLF);
        button->setMouseCursor (juce::MouseCursor::PointingHandCursor);
        addAndMakeVisible (*button);
    }

    cancelButton.setButtonText ("CANCEL");
    saveButton.setButtonText ("SAVE");
    cancelButton.onClick = [this] { cancel(); };
    saveButton.onClick = [this] { commit(); };

    // Runs after construction, and the SafePointer skips the registration if the dialog has been
    // deleted in the meantime.
    juce::MessageManager::callAsync ([safe = juce::Component::SafePointer<SavePresetDialog> (this)] {
        if (safe != nullptr)
            juce::Desktop::getInstance().addGlobalMouseListener (safe.getComponent());
    });

    // Triggers resized, so the editor and the buttons have their places from the start.
    setSize (300, 130);
}

SavePresetDialog::~SavePresetDialog()
{
    // The desktop must not keep a pointer to a deleted dialog. The buttons let go of buttonLF for
    // a similar reason: it is destroyed along with them.
    juce::Desktop::getInstance().removeGlobalMouseListener (this);
    cancelButton.setLookAndFeel (nullptr);
    saveButton.setLookAndFeel (nullptr);
}

void SavePresetDialog::cancel()
{
    // The owner destroys the dialog inside the call: keep the callback alive on the stack.
    if (auto callback = onCancel)
        callback();
}

void SavePresetDialog::commit()
{
    const auto name = nameEditor.getText().trim();

    // An empty name or one of spaces only is ignored, and the dialog stays open for another try.
    if (name.isEmpty() || onSave == nullptr)
        return;

    // The callback is copied and the name is a local, so both last until the call returns even if
    // the dialog does not.
    auto callback = onSave;
    callback (name);
}

void SavePresetDialog::mouseDown (const juce::MouseEvent& e)
{
    // Presses anywhere on the desktop arrive here. One on the dialog or on a component inside it
    // finds the dialog among its parents and is ignored; any other cancels.
    for (auto* c = e.eventComponent; c != nullptr; c = c->getParentComponent())
        if (c == this)
            return;

    // Put off to a later message, so the dialog is not destroyed while it is still handling this
    // event.
    juce::MessageManager::callAsync ([safe = juce::Component::SafePointer<SavePresetDialog> (this)] {
        if (safe != nullptr)
            safe->cancel();
    });
}

void SavePresetDialog::visibilityChanged()
{
    // Only the first showing asks for the focus; hiding the dialog and showing it again leaves
    // focus and selection alone.
    if (! isVisible() || focusRequested)
        return;

    focusRequested = true;
    // The dialog can be marked visible before it is on screen, and only a showing component can
    // take the focus. The request therefore waits for a later message and checks isShowing there.
    juce::MessageManager::callAsync ([safe = juce::Component::SafePointer<SavePresetDialog> (this)] {
        if (safe == nullptr)
            return;

        if (safe->nameEditor.isShowing())
            safe->nameEditor.grabKeyboardFocus();

        safe->nameEditor.selectAll();
    });
}

void SavePresetDialog::paint (juce::Graphics& g)
{
    const int w = getWidth(), h = getHeight();
    const int titleHeight = juce::jmin (h, 28);

    g.fillAll (ZRColors::screenBg);
    g.setColour (ZRColors::ink);
    g.drawRect (juce::Rectangle<float> (0.0f, 0.0f, (float) w, (float) h), 1.0f);
    g.drawLine (1.0f, (float) titleHeight, (float) (w - 1), (float) titleHeight, 1.0f);

    g.setFont (ZRFonts::mono (10.0f, true));
    g.drawText ("SAVE PRESET", juce::Rectangle<int> (10, 0, juce::jmax (w - 20, 0), titleHeight),
                juce::Justification::centredLeft, false);

    g.setColour (ZRColors::textDim);
    g.setFont (ZRFonts::mono (9.0f, false));
    g.drawText ("NAME", juce::Rectangle<int> (12, 40, juce::jmax (w - 24, 0), 14), juce::Justification::topLeft, false);
}

// Gets the keys that the focused child leaves unused. Combinations with a modifier are passed on
// as unused too.
bool SavePresetDialog::keyPressed (const juce::KeyPress& key)
{
    if (isBareKey (key, juce::KeyPress::returnKey))
    {
        commit();
        return true;
    }

    if (isBareKey (key, juce::KeyPress::escapeKey))
    {
        cancel();
        return true;
    }

    return false;
}

void SavePresetDialog::resized()
{
    auto area = getLocalBounds().reduced (12);
    // The editor starts at y = 54, the 12 pixel border plus 42, directly below the "NAME" label
    // that paint draws from 40 to 54.
    area.removeFromTop (16 + 10 + 16);
    nameEditor.setBounds (area.removeFromTop (28));
    area.removeFromTop (14);

    // At the constructor's height of 130 only 22 pixels are left here, and removeFromTop hands out
    // no more than that, so the buttons run from y = 96 to 118. At a width of 300 SAVE spans x =
    // 196 to 288 and CANCEL 96 to 188.
    auto row = area.removeFromTop (28);
    saveButton.setBounds (row.removeFromRight (92));
    row.removeFromRight (8);
    cancelButton.setBounds (row.removeFromRight (92));
}
