/*
 * Declares the plug-in's editor, which switches between two pages and owns the widgets, button
 * styles and parameter attachments shown on them. It holds the processor by reference, so the
 * processor has to outlive it. Button attachments tie the buttons to the processor's parameter
 * tree, while a timer callback and a key-listener callback bring in work from outside ordinary
 * component events. Some button styles are declared after the buttons they serve, so the order in
 * which members are torn down matters as much as the order in which they are built.
 */
#pragma once

#include "engine/PluginProcessor.h"
#include "presets/PresetBar.h"
#include "ui/controls/ZRComboChooser.h"
#include "ui/controls/ZRKnob.h"
#include "ui/controls/ZRMeter.h"
#include "ui/views/EqOverlay.h"
#include "ui/views/TransferCurveComponent.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <cstdint>
#include <memory>

// The processor's window: a scaled main page and a fixed-pixel settings page. Member order is
// construction order: every attachment follows its control, and every look-and-feel is cleared
// from its buttons in the destructor before any member goes.
class RURoruduzAudioProcessorEditor : public juce::AudioProcessorEditor,
                                      public juce::Timer,
                                      public juce::KeyListener
{
public:
    enum class EditorPage : std::int32_t
    {
        Main = 0,
        Settings = 1
    };

    explicit RURoruduzAudioProcessorEditor (RURoruduzAudioProcessor&);
    // Detaching comes first because JUCE components do not own their LookAndFeel, and a debug
    // build asserts when one is deleted while a component still uses it.
    ~RURoruduzAudioProcessorEditor() override;

    void paint (juce::Graphics&) override;
    void resized() override;

    void setPage (EditorPage page);
    EditorPage getPage() const noexcept { return currentPage; }
    // Reads the cached flag without measuring anything, so the answer is as fresh as the last
    // write to clipHot.
    bool isClipHot() const noexcept { return clipHot; }

    // The LFO status line for raw "lforate" and "lfodepth" values.
    static juce::String lfoStatusText (float rate, float depth);

    // The main page's 1874 x 1302 design grid mapped onto a window of the given width.
    static juce::Rectangle<int> designRect (int width, int x1, int y1, int x2, int y2);

    //==============================================================================
    struct SettingsBtnLF : public juce::LookAndFeel_V4
    {
        void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour&, bool highlighted, bool down) override;
        // The inherited drawButtonText still runs and asks this method for its font, so the
        // label's typeface changes without a text override.
        juce::Font getTextButtonFont (juce::TextButton&, int buttonHeight) override;
    };

    struct EqChipLF : public juce::LookAndFeel_V4
    {
        void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour&, bool highlighted, bool down) override;
        juce::Font getTextButtonFont (juce::TextButton&, int buttonHeight) override;
        void drawButtonText (juce::Graphics&, juce::TextButton&, bool highlighted, bool down) override;
    };

    struct EqTypeBtnLF : public juce::LookAndFeel_V4
    {
        void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour&, bool highlighted, bool down) override;
        juce::Font getTextButtonFont (juce::TextButton&, int buttonHeight) override;
        void drawButtonText (juce::Graphics&, juce::TextButton&, bool highlighted, bool down) override;

        // Opaque mid grey until a band colour is assigned. Writing these plain fields triggers no
        // drawing, so the buttons need a repaint after a change.
        juce::Colour bandColour { 0xFF888888 };
        int selectedType = 0;
        // Needed beside selectedType because 0 is itself a band type, the bell, and so cannot
        // stand for "nothing selected".
        bool hasSelection = false;
    };

    struct BackBtnLF : public juce::LookAndFeel_V4
    {
        void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour&, bool highlighted, bool down) override;
        juce::Font getTextButtonFont (juce::TextButton&, int buttonHeight) override;
    };

    struct MonoButtonLF : public juce::LookAndFeel_V4
    {
        void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour&, bool highlighted, bool down) override;
        void drawButtonText (juce::Graphics&, juce::TextButton&, bool highlighted, bool down) override;
    };

    void timerCallback() override;
    // The KeyListener form, where returning true consumes the key. Declaring it hides the
    // one-argument Component version, which the using declaration brings back into scope.
    bool keyPressed (const juce::KeyPress&, juce::Component*) override;
    using juce::AudioProcessorEditor::keyPressed;

private:

    void updateEqOverlayVisibility();
    void refreshEqTypeButtons();
    void selectTypeForSelectedBand (int type);
    // Chosen by argument count: four coordinates reach this member, while five integers, width
    // first, reach the static version.
    juce::Rectangle<int> designRect (int x1, int y1, int x2, int y2) const;
    float rawValue (juce::StringRef id) const;
    void drawSectionHeading (juce::Graphics&, juce::Rectangle<int> area, const juce::String& title) const;
    void paintSettingsPage (juce::Graphics&);
    void paintMainPage (juce::Graphics&);

    using ButtonAttachment = juce::AudioProcessorValueTreeState::ButtonAttachment;

    RURoruduzAudioProcessor& processorRef;

    std::array<ZRKnob, 12> knobs;
    MonoButtonLF monoButtonLF;
    juce::TextButton monoButton;
    // An attachment unregisters from its button when destroyed, so it has to go while monoButton
    // still exists.
    std::unique_ptr<ButtonAttachment> monoAttachment;
    ZRKnob outGainKnob;

    ZRComboChooser algoChooser;
    ZRComboChooser sourceChooser;
    ZRComboChooser lfoRateChooser;
    ZRComboChooser lfoShapeChooser;
    ZRComboChooser autoEqModeChooser;

    PresetBar presetBar;
    TransferCurveComponent transferCurve;

    ZRMeter inMeter;
    ZRMeter outMeter;
    ZRMeter clipMeter;
    ZRMeter scMeter;

    EditorPage currentPage = EditorPage::Main;

    juce::TextButton settingsButton;
    juce::TextButton backButton;
    // Declared after settingsButton and backButton, so reverse destruction removes it while both
    // still exist. monoButtonLF is the other way round and outlives monoButton.
    SettingsBtnLF settingsBtnLF;
    EqChipLF eqChipLF;
    BackBtnLF backBtnLF;

    ZRComboChooser oversampleChooser;
    ZRComboChooser ballisticsChooser;
    juce::ToggleButton dcBlockerToggle;
    juce::ToggleButton limiterToggle;
    juce::ToggleButton autoGainToggle;
    std::unique_ptr<ButtonAttachment> dcBlockerAttachment;
    std::unique_ptr<ButtonAttachment> limiterAttachment;
    std::unique_ptr<ButtonAttachment> autoGainAttachment;

    juce::TextButton eqButton;
    juce::TextButton autoEqButton;
    std::unique_ptr<ButtonAttachment> autoEqAttachment;
    std::unique_ptr<ButtonAttachment> eqAttachment;
    std::unique_ptr<EqOverlay> eqOverlay;
    // Seven buttons, as many as the band types 0 to 6 of the EQ display. They outlive eqTypeBtnLF,
    // which is declared below them.
    std::array<juce::TextButton, 7> eqTypeButtons;
    EqTypeBtnLF eqTypeBtnLF;

    bool clipHot = false;

    // Lets the knobs' value tooltips (clamped or refused entries) reach the user.
    juce::TooltipWindow tooltipWindow { this };

    // Opens the private members to this one type without widening the public interface.
    friend struct EditorTestAccess;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (RURoruduzAudioProcessorEditor)
};
