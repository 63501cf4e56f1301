#pragma once

#include "engine/PluginProcessor.h"
#include "ui/controls/TransportSafeMenu.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>
#include <vector>

// One-line selector: arrows and Left/Right step with wrap-around, a click in the middle or
// Return opens the in-window list. Bound to an int or choice parameter, or unbound with an
// index of its own.
class ZRComboChooser : public juce::Component,
                       public juce::TooltipClient
{
public:
    struct MenuSection
    {
        juce::String title;       // header row text; empty = no header row
        std::vector<int> indices; // items listed under it, in this order
    };

    // The arrow buttons draw nothing themselves; the chooser paints the arrows.
    class ArrowBtnLF : public juce::LookAndFeel_V4
    {
    public:
        ~ArrowBtnLF() override;
        void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour&, bool, bool) override;
    };

    ZRComboChooser (RURoruduzAudioProcessor& processor, const juce::String& paramId, juce::StringArray items,
                    juce::Colour accent, const juce::String& label);
    ZRComboChooser (juce::StringArray items, juce::Colour accent, const juce::String& label);
    ~ZRComboChooser() override;

    void mouseDown (const juce::MouseEvent& e) override;
    void paint (juce::Graphics& g) override;
    bool keyPressed (const juce::KeyPress& key) override;
    void resized() override;
    juce::String getTooltip() override;

    int getCurrentIndex() const;
    void setSelectedIndex (int index);
    void setDisplayTextOverride (const juce::String& text);
    void cycle (int delta);
    void showPopupBelow();

    std::function<void()> onClickOverride;
    std::function<void (int)> onChange;
    std::unique_ptr<TransportSafeMenu> activeMenu;
    RURoruduzAudioProcessor* processor = nullptr;
    juce::String paramId;
    juce::String label;
    juce::StringArray items;
    juce::Colour accent;
    std::vector<MenuSection> sections;
    juce::TextButton prevButton, nextButton;
    ArrowBtnLF arrowLF;
    std::unique_ptr<juce::ParameterAttachment> attachment;
    int localIndex = 0;
    bool paramBound = false;
    juce::String displayTextOverride;

private:
    // The focus ring is painted; show and remove it as the focus moves.
    void focusGained (FocusChangeType) override { repaint(); }
    void focusLost (FocusChangeType) override { repaint(); }

    ZRComboChooser (RURoruduzAudioProcessor* processor, const juce::String& paramId, juce::StringArray items,
                    juce::Colour accent, const juce::String& label, bool bound);

    juce::String getCurrentText() const;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRComboChooser)
};
