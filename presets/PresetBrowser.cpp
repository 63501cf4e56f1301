/*
 * Shows presets in a list under four tabs and reports the chosen one through callbacks.
 * rebuildList is the centre: a new tab or a changed search text makes it refill the rows from the
 * factory table or the user files, filter them, resize the list and scroll it. Mouse and arrow
 * keys share the list's hoverIndex as the highlighted row. A click and the Return key both end in
 * choose, which calls onSelect first and onClose second.
 */
#include "presets/PresetBrowser.h"

#include "ui/controls/ZRColors.h"
#include "ui/controls/ZRFonts.h"

namespace
{
// showTab casts a tab's index to PresetCategory, so these texts have to stay in the order of the
// enum's values.
const char* const kTabTexts[] { "DEFAULT", "SIDECHAIN", "NOISE", "USER" };
constexpr int kScrollBarThickness = 10;
} // namespace

//==============================================================================
PresetBrowserPopup::ListView::~ListView() = default;

int PresetBrowserPopup::ListView::rowAt (int y) const
{
    // Needed before the division, which rounds towards zero: y = 0 would give row 0 instead of no
    // row.
    if (y < kRowTop)
        return -1;

    const int row = (y - kRowTop) / kRowPitch;
    // The pitch of 24 leaves a gap of 2 pixels under each row of 22, and the gap belongs to no
    // row. At y = 27 the offset within row 0 is 23, so the result is -1; y = 28 is the top of row
    // 1.
    const int within = (y - kRowTop) % kRowPitch;
    return row < (int) items.size() && within < kRowHeight ? row : -1;
}

void PresetBrowserPopup::ListView::mouseMove (const juce::MouseEvent& e)
{
    const int row = rowAt ((int) e.position.y);

    // Repaints only when the highlighted row changes, not on each pixel of movement.
    if (row != hoverIndex)
    {
        hoverIndex = row;
        repaint();
    }
}

void PresetBrowserPopup::ListView::mouseExit (const juce::MouseEvent&)
{
    if (hoverIndex != -1)
    {
        hoverIndex = -1;
        repaint();
    }
}

void PresetBrowserPopup::ListView::mouseUp (const juce::MouseEvent& e)
{
    const int row = rowAt ((int) e.position.y);

    // The row is the one under the pointer at release, so pressing on one row and letting go on
    // another chooses the second.
    if (row >= 0 && owner != nullptr)
        owner->choose (items[(size_t) row]);
}

void PresetBrowserPopup::ListView::paint (juce::Graphics& g)
{
    g.fillAll (ZRColors::screenBg);

    if (items.empty())
    {
        g.setFont (ZRFonts::mono (10.0f, false));
        g.setColour (ZRColors::textDim);
        g.drawText ("(empty)", getLocalBounds(), juce::Justification::centred, false);
        return;
    }

    const int w = getWidth();
    const auto checkMark = juce::String::charToString ((juce::juce_wchar) 0x2713) + " ";
    g.setFont (ZRFonts::mono (11.0f, true));

    for (int i = 0; i < (int) items.size(); ++i)
    {
        const int top = kRowTop + kRowPitch * i;
        const auto& item = items[(size_t) i];

        if (i == hoverIndex)
        {
            g.setColour (ZRColors::ink);
            g.fillRect (4, top, w - 8, kRowHeight);
            g.setColour (ZRColors::screenBg);
        }
        else
        {
            g.setColour (ZRColors::ink);
        }

        // The mark goes by name alone, so two rows of the same name are both ticked. The two
        // spaces take the place of the tick and its space, to keep the names roughly aligned.
        const bool isCurrent = owner != nullptr && item.name == owner->currentName;
        g.drawText ((isCurrent ? checkMark : juce::String ("  ")) + item.name,
                    juce::Rectangle<int> (12, top, juce::jmax (w - 24, 0), kRowHeight),
                    juce::Justification::centredLeft, true);
    }
}

//==============================================================================
void PresetBrowserPopup::TabBtnLF::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&,
                                                         bool isHighlighted, bool isDown)
{
    // At rest nothing is painted, which lets the popup's background and the marker of the open tab
    // show through.
    if (! isHighlighted && ! isDown)
        return;

    g.setColour (ZRColors::ink.withAlpha ((juce::uint8) (isDown ? 0x1A : 0x0F)));
    g.fillRect (0, 0, button.getWidth(), button.getHeight());
}

juce::Font PresetBrowserPopup::TabBtnLF::getTextButtonFont (juce::TextButton&, int)
{
    return ZRFonts::mono (9.0f, true);
}

bool PresetBrowserPopup::BrowserLF::areScrollbarButtonsVisible()
{
    return false;
}

void PresetBrowserPopup::BrowserLF::drawScrollbar (juce::Graphics& g, juce::ScrollBar&, int x, int y, int width,
                                                   int height, bool isVertical, int thumbStart, int thumbSize,
                                                   bool isMouseOver, bool isMouseDown)
{
    g.setColour (ZRColors::panel);
    g.fillRect (x, y, width, height);

    g.setColour (ZRColors::ink.withAlpha ((juce::uint8) (isMouseDown ? 0xFF : isMouseOver ? 0xCC : 0x8C)));

    // The thumb is inset by 2 pixels on each side of the bar but stays at least 1 pixel thick on a
    // very narrow one.
    if (isVertical)
        g.fillRect (x + 2, thumbStart, juce::jmax (width - 4, 1), thumbSize);
    else
        g.fillRect (thumbStart, y + 2, thumbSize, juce::jmax (height - 4, 1));
}

void PresetBrowserPopup::BrowserLF::fillTextEditorBackground (juce::Graphics& g, int width, int height,
                                                              juce::TextEditor&)
{
    g.setColour (ZRColors::screenBg);
    g.fillRect (0, 0, width, height);
}

void PresetBrowserPopup::BrowserLF::drawTextEditorOutline (juce::Graphics& g, int width, int height,
                                                           juce::TextEditor& editor)
{
    const juce::Rectangle<float> area (0.0f, 0.0f, (float) width, (float) height);

    if (editor.hasKeyboardFocus (true))
    {
        g.setColour (ZRColors::ink);
        g.drawRect (area, 2.0f);
    }
    else
    {
        g.setColour (ZRColors::border);
        g.drawRect (area, 1.0f);
    }
}

//==============================================================================
PresetBrowserPopup::PresetBrowserPopup (PresetCategory initialCategory, const juce::Array<juce::File>& files,
                                        juce::String name)
    : currentName (std::move (name)), userFiles (files), category (initialCategory)
{
    for (int c = 0; c < 4; ++c)
    {
        auto& tab = tabButtons[c];
        tab.setClickingTogglesState (false);
        tab.setColour (juce::TextButton::buttonColourId, juce::Colours::transparentBlack);
        tab.setColour (juce::TextButton::buttonOnColourId, juce::Colours::transparentBlack);
        tab.setColour (juce::TextButton::textColourOffId, ZRColors::ink);
        tab.setColour (juce::TextButton::textColourOnId, ZRColors::ink);
        tab.setLookAndFeel (&tabLF);
        tab.setMouseCursor (juce::MouseCursor::PointingHandCursor);
        // The index is captured by value because the loop variable is gone when a click arrives.
        tab.onClick = [this, c] { showTab (c); };
        addAndMakeVisible (tab);
        // Together with the next call this keeps a click on a tab from taking the keyboard focus,
        // so typing in the search box can go on.
        tab.setWantsKeyboardFocus (false);
        tab.setMouseClickGrabsKeyboardFocus (false);
        tab.setButtonText (kTabTexts[c]);
    }

    list.owner = this;
    // The false leaves ownership with the popup: the list is a member, and the viewport must not
    // delete it.
    viewport.setViewedComponent (&list, false);
    viewport.setScrollBarsShown (true, false);
    addAndMakeVisible (viewport);

    searchBox.setLookAndFeel (&browserLF);
    viewport.getVerticalScrollBar().setLookAndFeel (&browserLF);
    viewport.setScrollBarThickness (kScrollBarThickness);
    searchBox.setColour (juce::TextEditor::backgroundColourId, ZRColors::screenBg);
    searchBox.setColour (juce::TextEditor::textColourId, ZRColors::ink);
    searchBox.setColour (juce::TextEditor::highlightColourId, ZRColors::ink);
    searchBox.setColour (juce::TextEditor::highlightedTextColourId, ZRColors::screenBg);
    searchBox.setColour (juce::CaretComponent::caretColourId, ZRColors::ink);
    searchBox.setIndents (6, 5);
    searchBox.setTextToShowWhenEmpty ("Search presets...", ZRColors::textDim);
    searchBox.setFont (ZRFonts::mono (11.0f, false).withExtraKerningFactor (0.0f));
    searchBox.setTitle ("Search presets");

    // rebuildList scrolls to the current preset. After a change of the search text the view goes
    // back to the top instead, where the first matches are.
    searchBox.onTextChange = [this] {
        rebuildList();
        viewport.setViewPosition (0, 0);
    };
    searchBox.onEscapeKey = [this] { close(); };
    searchBox.onReturnKey = [this] { chooseByKeyboard(); };
    addAndMakeVisible (searchBox);

    rebuildList();

    // The popup registers for mouse events of the whole desktop in a later message. The
    // SafePointer is null if the popup has been deleted by then, so no dangling listener is added.
    juce::MessageManager::callAsync ([safe = juce::Component::SafePointer<PresetBrowserPopup> (this)] {
        if (safe != nullptr)
            juce::Desktop::getInstance().addGlobalMouseListener (safe.getComponent());
    });

    setWantsKeyboardFocus (true);
}

PresetBrowserPopup::~PresetBrowserPopup()
{
    searchBox.setLookAndFeel (nullptr);
    viewport.getVerticalScrollBar().setLookAndFeel (nullptr);
    // Without this the desktop would go on calling a deleted popup.
    juce::Desktop::getInstance().removeGlobalMouseListener (this);

    for (auto& tab : tabButtons)
        tab.setLookAndFeel (nullptr);
}

void PresetBrowserPopup::updateListSize()
{
    // The 8 pixels are kRowTop above the rows and 4 below. Ten rows need 248 pixels: in a viewport
    // 200 high the list becomes 248 high and gives up the scroll bar's width, in one 300 high it
    // fills the whole viewport.
    const int rowsHeight = kRowPitch * (int) list.items.size() + 8;
    const bool needsScrollBar = rowsHeight > viewport.getHeight();
    list.setSize (juce::jmax (0, viewport.getWidth() - (needsScrollBar ? viewport.getScrollBarThickness() : 0)),
                  juce::jmax (viewport.getHeight(), rowsHeight));
}

void PresetBrowserPopup::rebuildList()
{
    auto& items = list.items;
    items.clear();

    if (category == PresetCategory::User)
    {
        for (auto& file : userFiles)
            items.push_back ({ file.getFileNameWithoutExtension(), -1, file });
    }
    else
    {
        // The stored index is the position in kFactoryPresets, not the row, so it stays valid
        // however the rows are filtered.
        for (size_t i = 0; i < kFactoryPresets.size(); ++i)
            if (kFactoryPresets[i].category == category)
                items.push_back ({ kFactoryPresets[i].name, (int) i, {} });
    }

    const auto query = searchBox.getText().trim();

    if (query.isNotEmpty())
        items.erase (std::remove_if (items.begin(), items.end(),
                                     [&] (const Item& item) { return ! item.name.containsIgnoreCase (query); }),
                     items.end());

    // The old index could now mean a different row or none at all.
    list.hoverIndex = -1;
    updateListSize();
    list.repaint();

    // When the current preset is not among the rows this stays 0 and the list shows its top; among
    // rows of equal name the last one wins. The list has to have its new size by now, because the
    // viewport limits the position to its content. Row 5 scrolls to y = 120.
    int current = 0;
    for (int i = 0; i < (int) items.size(); ++i)
        if (items[(size_t) i].name == currentName)
            current = i;

    viewport.setViewPosition (0, kRowPitch * current);
}

void PresetBrowserPopup::showTab (int index)
{
    const auto chosen = (PresetCategory) index;

    // A click on the open tab keeps the scroll position and the highlight.
    if (chosen == category)
        return;

    category = chosen;
    rebuildList();
    repaint();
}

void PresetBrowserPopup::close()
{
    // The owner destroys the popup inside the call: keep the callback alive on the stack.
    if (auto callback = onClose)
        callback();
}

void PresetBrowserPopup::choose (const Item& chosen)
{
    const auto item = chosen; // the rows go with the popup
    // Both callbacks are copied before either runs, so that nothing after the first call reads a
    // member of a popup that the call may have destroyed.
    const auto select = onSelect;
    const auto closeCallback = onClose;

    if (select != nullptr)
        select (item);

    if (closeCallback != nullptr)
        closeCallback();
}

void PresetBrowserPopup::chooseByKeyboard()
{
    const int n = (int) list.items.size();

    if (n == 0)
        return;

    // With no row highlighted the index is -1 and is raised to 0, so Return right after typing a
    // search takes the first match.
    choose (list.items[(size_t) juce::jlimit (0, n - 1, list.hoverIndex)]);
}

void PresetBrowserPopup::mouseDown (const juce::MouseEvent& e)
{
    // The global listener also delivers presses inside the popup. Walking up the parents finds
    // those, including presses on the tabs, the search box and the rows, and leaves them alone; a
    // press elsewhere closes the popup.
    for (auto* c = e.eventComponent; c != nullptr; c = c->getParentComponent())
        if (c == this)
            return;

    // Closing waits for a later message, so the popup is not destroyed while the mouse event is
    // still being handed to it.
    juce::MessageManager::callAsync ([safe = juce::Component::SafePointer<PresetBrowserPopup> (this)] {
        if (safe != nullptr)
            safe->close();
    });
}

bool PresetBrowserPopup::keyPressed (const juce::KeyPress& key)
{
    const int code = key.getKeyCode();

    if (code == juce::KeyPress::escapeKey)
    {
        if (key.getModifiers().isAnyModifierKeyDown())
            return false;

        close();
        return true;
    }

    if (code == juce::KeyPress::spaceKey)
    {
        // The focus has to be given up before close, after which the popup may no longer exist.
        // Returning false reports the key as unused although it closed the popup.
        giveAwayKeyboardFocus();
        close();
        return false;
    }

    if (code == juce::KeyPress::upKey || code == juce::KeyPress::downKey)
    {
        const int n = (int) list.items.size();

        if (n > 0)
        {
            // From no highlight (-1) either arrow leads to row 0; at the first and last row the
            // highlight stays put instead of wrapping round.
            list.hoverIndex = juce::jlimit (0, n - 1, list.hoverIndex + (code == juce::KeyPress::upKey ? -1 : 1));
            viewport.setViewPosition (0, kRowPitch * list.hoverIndex);
            list.repaint();
        }

        // The arrows count as used even when the list is empty.
        return true;
    }

    if (code == juce::KeyPress::returnKey)
    {
        chooseByKeyboard();
        return true;
    }

    return false;
}

void PresetBrowserPopup::resized()
{
    auto inner = juce::Rectangle<int> (1, 1, juce::jmax (getWidth() - 2, 0), juce::jmax (getHeight() - 2, 0));

    auto tabRow = inner.removeFromTop (28);
    const int tabWidth = tabRow.getWidth() / 4;
    // The last tab takes what the division leaves over: an inner width of 301 gives three tabs of
    // 75 and one of 76.
    for (int c = 0; c < 3; ++c)
        tabButtons[c].setBounds (tabRow.removeFromLeft (tabWidth));
    tabButtons[3].setBounds (tabRow);

    // Leaves y = 29 free for the separator that paint draws.
    inner.removeFromTop (1);
    searchBox.setBounds (inner.removeFromTop (30).reduced (4, 2));
    viewport.setBounds (inner);
    // Has to follow the viewport's new bounds, from which it reads width and height.
    updateListSize();
}

void PresetBrowserPopup::paint (juce::Graphics& g)
{
    const int w = getWidth(), h = getHeight();

    g.fillAll (ZRColors::screenBg);
    g.setColour (ZRColors::ink);
    g.drawRect (juce::Rectangle<float> (0.0f, 0.0f, (float) w, (float) h), 1.0f);
    g.drawLine (1.0f, 29.0f, (float) (w - 1), 29.0f, 1.0f);

    // The same division as in resized, so the marker starts at the left edge of its tab. Its upper
    // pixel row lies under the button and shows because an idle tab paints no background.
    const int markerWidth = (w - 2) / 4;
    g.fillRect (1 + markerWidth * (int) category, 28, markerWidth, 2);
}
