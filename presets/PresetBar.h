#pragma once

#include "ui/controls/ZRComboChooser.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

class RURoruduzAudioProcessor;
class PresetBrowserPopup;
class SavePresetDialog;

// The strip above the editor's pages: the preset chooser (factory presets, with the browser on a
// click), SAVE and LOAD. It records the applied preset in the state properties "presetName" and
// "factoryPresetIndex" and keeps the modified-mark baseline in "uiPresetBaseline".
class PresetBar : public juce::Component
{
public:
    // Called after a factory preset, a browsed user preset or a loaded file was applied.
    std::function<void()> onPresetLoaded;

    class ToolBtnLF : public juce::LookAndFeel_V4
    {
    public:
        void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour& backgroundColour,
                                   bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;
        juce::Font getTextButtonFont (juce::TextButton&, int buttonHeight) override;
        void drawButtonText (juce::Graphics&, juce::TextButton&, bool shouldDrawButtonAsHighlighted,
                             bool shouldDrawButtonAsDown) override;
    };

    explicit PresetBar (RURoruduzAudioProcessor& processor);
    ~PresetBar() override;

    void paint (juce::Graphics&) override;
    void resized() override;

    // Called on the editor's timer tick: the name gets " *" while the parameters or the user curve
    // differ from the baseline.
    void updateDirtyMark();

    // Records the current sound as the baseline; without force a stored baseline stays.
    void captureBaseline (bool force);
    juce::String curveFingerprint() const;

    void refreshUserPresetList();

    // The chooser's onChange: resets every parameter but the five kept ones and sets the preset's.
    void applyFactoryPreset (int index);

    // LOAD: opens the file chooser; its result arrives in loadChosenFile.
    void doLoad();

    // What LOAD does with the chosen file (an empty File for a cancelled dialog).
    void loadChosenFile (const juce::File& file);

    // The result of the file chooser as it reaches a bar that may be gone by then.
    static void handleLoadResult (juce::Component::SafePointer<PresetBar> bar, const juce::File& file);

    // SAVE: opens the save dialog, or closes the open one.
    void promptForPresetNameAndSave();

    // A click on the chooser: opens the preset browser, or closes the open one.
    void openPresetBrowser();

    ZRComboChooser& getPresetBox() noexcept { return presetBox; }
    juce::TextButton& getSaveButton() noexcept { return saveButton; }
    juce::TextButton& getLoadButton() noexcept { return loadButton; }
    const juce::Array<juce::File>& getUserPresetFiles() const noexcept { return userPresetFiles; }
    PresetBrowserPopup* getBrowser() const noexcept { return browser.get(); }
    SavePresetDialog* getSaveDialog() const noexcept { return saveDialog.get(); }
    juce::FileChooser* getFileChooser() const noexcept { return fileChooser.get(); }

private:
    void saveNamedPreset (const juce::String& name);
    void finishUserPresetLoad (const juce::String& name);
    void closeBrowser();

    ToolBtnLF toolLF;
    juce::String baselineJson;
    juce::var baselineVar;
    RURoruduzAudioProcessor& processor;
    ZRComboChooser presetBox;
    juce::TextButton saveButton { "SAVE" };
    juce::TextButton loadButton { "LOAD" };
    std::unique_ptr<juce::FileChooser> fileChooser;
    std::unique_ptr<PresetBrowserPopup> browser;
    std::unique_ptr<SavePresetDialog> saveDialog;
    juce::Array<juce::File> userPresetFiles;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PresetBar)
};
