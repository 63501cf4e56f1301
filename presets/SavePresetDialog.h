#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

// The small in-window panel in which a new user preset is named. Not modal: a press anywhere
// outside it cancels it. Its owner destroys it from inside onSave and onCancel, so the dialog
// touches nothing of itself after calling either.
class SavePresetDialog : public juce::Component
{
public:
    SavePresetDialog();
    ~SavePresetDialog() override;

    // Called with the trimmed, non-empty name.
    std::function<void (juce::String)> onSave;
    std::function<void()> onCancel;

    class BtnLF : public juce::LookAndFeel_V4
    {
    public:
        void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour& backgroundColour,
                                   bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;
        juce::Font getTextButtonFont (juce::TextButton&, int buttonHeight) override;
    };

    void mouseDown (const juce::MouseEvent&) override;
    void visibilityChanged() override;
    void paint (juce::Graphics&) override;
    bool keyPressed (const juce::KeyPress&) override;
    void resized() override;

    // Hands the trimmed name to onSave; an empty name is refused and the dialog stays open.
    void commit();

    juce::TextEditor& getNameEditor() noexcept { return nameEditor; }
    juce::TextButton& getCancelButton() noexcept { return cancelButton; }
    juce::TextButton& getSaveButton() noexcept { return saveButton; }

private:
    void cancel();

    BtnLF buttonLF;
    juce::TextEditor nameEditor;
    juce::TextButton cancelButton, saveButton;
    bool focusRequested = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SavePresetDialog)
};
