#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <vector>

// A list of choices shown as a child of the anchor's top-level component: no native window and
// no modal loop, so audio and timers keep running while it is open. It closes on a pick, Escape,
// Space or a press anywhere outside it, and posts the chosen row's id (0 when dismissed) to its
// owner, who destroys it inside that callback.
class TransportSafeMenu : public juce::Component
{
public:
    struct Item
    {
        int id = 0;            // delivered when the row is picked; header rows use 0
        juce::String text;
        bool isHeader = false; // section title: never highlighted or picked
        bool isTicked = false; // the current choice
    };

    TransportSafeMenu (juce::Component& anchor, std::vector<Item> items, std::function<void (int)> onResult);
    ~TransportSafeMenu() override;

    void mouseDown (const juce::MouseEvent& e) override;
    void paint (juce::Graphics& g) override;
    bool keyPressed (const juce::KeyPress& key) override;
    void resized() override;

    // Hides the list and posts onResult (result); only the first call counts.
    void close (int result);

    int getHighlightedRow() const noexcept { return highlighted; }
    const std::vector<Item>& getItems() const noexcept { return items; }
    juce::Viewport& getViewport() noexcept { return viewport; }
    juce::Component& getBody() noexcept { return body; }

    static constexpr int rowHeight = 27;

private:
    class Body : public juce::Component
    {
    public:
        explicit Body (TransportSafeMenu& owner);
        ~Body() override;

        void mouseMove (const juce::MouseEvent& e) override;
        void mouseUp (const juce::MouseEvent& e) override;
        void paint (juce::Graphics& g) override;

    private:
        int pickableRowAt (juce::Point<int> position) const;

        TransportSafeMenu* owner;
    };

    void moveHighlight (int delta);
    void scrollToHighlight();

    std::vector<Item> items;
    std::function<void (int)> onResult;
    Body body;
    juce::Viewport viewport;
    int highlighted = -1;
    bool closing = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TransportSafeMenu)
};
