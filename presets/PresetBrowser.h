/*
 * Declares a popup component that offers presets and hands the chosen one to its owner. The popup
 * holds the category, the search box and the tabs, while the nested ListView holds the visible
 * rows and reports clicks back through its owner pointer. The owner of the popup receives results
 * by setting onSelect and onClose; a callback left empty is skipped.
 */
#pragma once

#include "presets/factory/FactoryPresets.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <vector>

// The in-window list of presets, one category per tab, filtered by a search text. Its owner
// destroys it from inside onClose, so every handler that calls onClose returns at once.
class PresetBrowserPopup : public juce::Component
{
public:
    // A factory preset carries its index in kFactoryPresets and an empty file, a user preset its
    // file and -1, so factoryIndex tells the two apart.
    struct Item
    {
        juce::String name;
        int factoryIndex = -1; // -1 for a user file
        juce::File file;
    };

    // Row geometry, shared by hit-testing, scrolling and painting.
    static constexpr int kRowTop = 4, kRowPitch = 24, kRowHeight = 22;

    class ListView : public juce::Component
    {
    public:
        ~ListView() override;
        void mouseMove (const juce::MouseEvent&) override;
        void mouseExit (const juce::MouseEvent&) override;
        void mouseUp (const juce::MouseEvent&) override;
        void paint (juce::Graphics&) override;

        // The row at a vertical position in list coordinates, or -1.
        int rowAt (int y) const;

        // Set by the popup's constructor. While it is null, clicks choose nothing and no row is
        // ticked.
        PresetBrowserPopup* owner = nullptr;
        std::vector<Item> items;
        // The row highlighted by mouse or arrow keys, -1 for none. rebuildList resets it, as it is
        // only meaningful for the present rows.
        int hoverIndex = -1;
    };

    class TabBtnLF : public juce::LookAndFeel_V4
    {
    public:
        void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour&, bool isHighlighted,
                                   bool isDown) override;
        juce::Font getTextButtonFont (juce::TextButton&, int buttonHeight) override;
    };

    class BrowserLF : public juce::LookAndFeel_V4
    {
    public:
        bool areScrollbarButtonsVisible() override;
        void drawScrollbar (juce::Graphics&, juce::ScrollBar&, int x, int y, int width, int height, bool isVertical,
                            int thumbStart, int thumbSize, bool isMouseOver, bool isMouseDown) override;
        void fillTextEditorBackground (juce::Graphics&, int width, int height, juce::TextEditor&) override;
        void drawTextEditorOutline (juce::Graphics&, int width, int height, juce::TextEditor&) override;
    };

    PresetBrowserPopup (PresetCategory initialCategory, const juce::Array<juce::File>& userFiles,
                        juce::String currentName);
    ~PresetBrowserPopup() override;

    void mouseDown (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;
    bool keyPressed (const juce::KeyPress&) override;
    void resized() override;

    // Rows are copies, so a change to the user files shows only after this has run.
    void rebuildList();

    // Called before onClose, with an item that stays valid for the whole call even if the popup
    // goes.
    std::function<void (const Item&)> onSelect;
    std::function<void()> onClose;

    PresetCategory getCategory() const noexcept { return category; }
    const juce::String& getCurrentName() const noexcept { return currentName; }
    juce::TextEditor& getSearchBox() noexcept { return searchBox; }
    // The index is not checked and must be 0 to 3.
    juce::TextButton& getTabButton (int index) noexcept { return tabButtons[index]; }
    juce::Viewport& getViewport() noexcept { return viewport; }
    ListView& getList() noexcept { return list; }

private:
    void showTab (int index);
    void chooseByKeyboard();
    void choose (const Item& item);
    void close();
    void updateListSize();

    // Declared ahead of the components that use it, as tabLF is, so that it is destroyed after
    // them.
    BrowserLF browserLF;
    juce::String currentName;
    juce::TextEditor searchBox;
    TabBtnLF tabLF;
    juce::TextButton tabButtons[4];
    juce::Viewport viewport;
    ListView list;
    // Refers to the caller's array, which must outlive the popup: rebuildList reads it whenever
    // the user tab is filled.
    const juce::Array<juce::File>& userFiles;
    PresetCategory category;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PresetBrowserPopup)
};
