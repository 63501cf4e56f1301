/*
 * Builds, places and runs a pop-up list inside the anchor's own window. The constructor attaches
 * the list to the topmost parent, sizes it, scrolls to the ticked row and then starts listening
 * for presses elsewhere. The body draws the rows and turns mouse positions into row indices, while
 * the outer component handles keys and outside presses; both share the highlighted index. Every
 * way out goes through close, which hides the list at once and delivers the result later from the
 * message loop.
 */
#include "ui/controls/TransportSafeMenu.h"

#include "ui/controls/ZRFonts.h"

namespace
{
const juce::Colour kPaper { 0xFFF6F6F3 };
const juce::Colour kInk { 0xFF0A0A0A };
const juce::Colour kDim { 0xFF62625D };
constexpr int kMargin = 4;
// Thirteen rows need 27 * 13 + 8 = 359 px and fit; a fourteenth makes the list scroll.
constexpr int kMaxHeight = 360;
constexpr int kMinWidth = 230;
constexpr int kScrollBarThickness = 10;
} // namespace

TransportSafeMenu::TransportSafeMenu (juce::Component& anchor, std::vector<Item> rows, std::function<void (int)> resultHandler)
    : items (std::move (rows)), onResult (std::move (resultHandler)), body (*this)
{
    setWantsKeyboardFocus (true);

    // Passing false leaves ownership of the body here. It is a member, so the viewport must not
    // delete it.
    viewport.setViewedComponent (&body, false);
    viewport.setScrollBarsShown (true, false, false, false);
    viewport.setScrollBarThickness (kScrollBarThickness);
    viewport.getVerticalScrollBar().setColour (juce::ScrollBar::thumbColourId, juce::Colour (0xFF62625D));
    viewport.getVerticalScrollBar().setColour (juce::ScrollBar::backgroundColourId, juce::Colour (0xFFF6F6F3));
    addAndMakeVisible (viewport);

    auto* root = &anchor;
    while (auto* parent = root->getParentComponent())
        root = parent;
    root->addAndMakeVisible (this);

    const auto a = root->getLocalArea (&anchor, anchor.getLocalBounds());
    const int rootW = root->getWidth(), rootH = root->getHeight();
    const int n = (int) items.size();

    const int width = juce::jmin (juce::jmax (a.getWidth(), kMinWidth), rootW - 8);
    // The extra 8 px are the margins above and below the rows.
    const int height = juce::jmin (rowHeight * n + 8, rootH - 8, kMaxHeight);
    // Keeps 4 px free at either side. In an 800 px wide window, a 230 px list anchored at x 700
    // moves left to 566 and ends at 796.
    const int x = a.getX() < 4 ? 4 : juce::jmin (a.getX(), juce::jmax (rootW - width, 8) - 4);

    // Opens below the anchor if it fits with 4 px to spare, otherwise above. With a 600 px high
    // window, an anchor from 480 to 500 and a 170 px list, the bottom would be 672, so y becomes
    // 480 - 170 - 2 = 308.
    int y = a.getBottom() + 2 + height <= rootH - 4 ? a.getBottom() + 2 : a.getY() - height - 2;
    y = y < 4 ? 4 : juce::jmin (y, rootH - height - 4);

    // In a window under 8 px wide or high the sizes above turn negative, hence the floor at zero.
    setBounds (x, y, juce::jmax (width, 0), juce::jmax (height, 0));

    // With several ticked rows the last one wins; with none the highlight stays at -1.
    for (int i = 0; i < n; ++i)
        if (items[(size_t) i].isTicked)
            highlighted = i;

    // Must follow setBounds, whose resized call gives the body its height. Row 20 in a 360 px list
    // scrolls to 540 - 180 = 360; a highlight of -1 gives 0.
    viewport.setViewPosition (0, juce::jmax (rowHeight * highlighted - getHeight() / 2, 0));

    toFront (false);
    // Focus can only be taken on screen; a list in a window that is not showing still works
    // with the mouse and with keys passed to it.
    if (isShowing())
        grabKeyboardFocus();

    // Registering later keeps a press that is still being handled from counting as an outside
    // press and closing the new list. The list may be gone by then, hence the safe pointer.
    juce::MessageManager::callAsync ([safe = juce::Component::SafePointer<TransportSafeMenu> (this)]
    {
        if (safe != nullptr)
            juce::Desktop::getInstance().addGlobalMouseListener (safe.getComponent());
    });
}

TransportSafeMenu::~TransportSafeMenu()
{
    // The desktop holds a plain pointer to this listener, which must not outlive it.
    juce::Desktop::getInstance().removeGlobalMouseListener (this);
}

void TransportSafeMenu::mouseDown (const juce::MouseEvent& e)
{
    // Called for presses on the list's own margin and, once registered, for every press in the
    // application; the press itself goes on to whatever was pressed.
    auto* pressed = e.originalComponent;
    if (pressed == this || isParentOf (pressed))
        return;
    close (0);
}

void TransportSafeMenu::paint (juce::Graphics& g)
{
    g.fillAll (kPaper);
    g.setColour (kInk);
    g.drawRect (getLocalBounds(), 1);
}

bool TransportSafeMenu::keyPressed (const juce::KeyPress& key)
{
    const int code = key.getKeyCode();

    if (code == juce::KeyPress::returnKey)
    {
        // Without a highlighted row Return does nothing, but the key is still used up.
        if (highlighted >= 0)
            close (items[(size_t) highlighted].id);
        return true;
    }
    if (code == juce::KeyPress::escapeKey)
    {
        close (0);
        return true;
    }
    if (code == juce::KeyPress::spaceKey)
    {
        // Space dismisses the list and still reaches the window's own key handling.
        giveAwayKeyboardFocus();
        close (0);
        return false;
    }
    if (code == juce::KeyPress::upKey || code == juce::KeyPress::downKey)
    {
        moveHighlight (code == juce::KeyPress::upKey ? -1 : 1);
        return true;
    }
    return false;
}

void TransportSafeMenu::resized()
{
    const int w = getWidth(), h = getHeight();
    viewport.setBounds (kMargin, kMargin, juce::jmax (w - 2 * kMargin, 0), juce::jmax (h - 2 * kMargin, 0));
    // The 18 px are both margins plus the scroll bar, so a 230 px list has 212 px rows and the bar
    // never covers them. The full row height is kept whatever the list's own height.
    body.setSize (juce::jmax (w, 19) - 18, rowHeight * (int) items.size());
}

void TransportSafeMenu::close (int result)
{
    if (closing)
        return;
    // Set before focus moves, so anything that leads back here cannot post a second result.
    closing = true;
    giveAwayKeyboardFocus();
    setVisible (false);

    // Posted because close runs inside event handlers of the list or its body, and the owner
    // destroys both in the callback. The handler is captured by copy, so it outlives the list
    // while it runs. If the list is destroyed first, no result arrives.
    juce::MessageManager::callAsync ([safe = juce::Component::SafePointer<TransportSafeMenu> (this), handler = onResult, result]
    {
        if (safe != nullptr && handler)
            handler (result);
    });
}

void TransportSafeMenu::moveHighlight (int delta)
{
    const int n = (int) items.size();
    if (n >= 1)
    {
        int e = highlighted;
        // At most n steps, so a list made only of headers cannot loop forever. Indices wrap: with
        // five rows, down from 4 gives 0 and up from 0 gives 4.
        for (int steps = 0; steps < n; ++steps)
        {
            e = (e + delta + n) % n;
            if (! items[(size_t) e].isHeader)
                break;
        }
        highlighted = e;
    }
    scrollToHighlight();
    body.repaint();
}

void TransportSafeMenu::scrollToHighlight()
{
    viewport.setViewPosition (0, juce::jmax (rowHeight * highlighted - getHeight() / 2, 0));
}

//==============================================================================
TransportSafeMenu::Body::Body (TransportSafeMenu& ownerToUse) : owner (&ownerToUse)
{
    // Clicking a row leaves the keyboard focus with the list, whose keyPressed needs it.
    setMouseClickGrabsKeyboardFocus (false);
}

TransportSafeMenu::Body::~Body() = default;

int TransportSafeMenu::Body::pickableRowAt (juce::Point<int> position) const
{
    // Positions are relative to the whole body, scrolled part included: y 60 is row 2, which
    // covers 54 to 80.
    const int row = position.y / rowHeight;
    const auto& rows = owner->items;
    if (row < 0 || row >= (int) rows.size() || rows[(size_t) row].isHeader)
        return -1;
    return row;
}

void TransportSafeMenu::Body::mouseMove (const juce::MouseEvent& e)
{
    const int row = pickableRowAt (e.getPosition());
    // Over a header or below the last row the previous highlight stays.
    if (row < 0)
        return;
    owner->highlighted = row;
    repaint();
}

// The row under the release counts, not the one pressed, so a drag can change the choice.
void TransportSafeMenu::Body::mouseUp (const juce::MouseEvent& e)
{
    // A release outside the rows in view picks nothing, never a row scrolled out of sight.
    if (! owner->viewport.getViewArea().contains (e.getPosition()))
        return;
    const int row = pickableRowAt (e.getPosition());
    if (row >= 0)
        owner->close (owner->items[(size_t) row].id);
}

void TransportSafeMenu::Body::paint (juce::Graphics& g)
{
    const int w = getWidth();
    const auto& rows = owner->items;
    const auto rowFont = ZRFonts::mono (12.0f, true).withExtraKerningFactor (0.0f);
    const auto headerFont = ZRFonts::mono (10.0f, true).withExtraKerningFactor (0.0f);

    for (int i = 0; i < (int) rows.size(); ++i)
    {
        const auto& item = rows[(size_t) i];
        const bool selected = i == owner->highlighted && ! item.isHeader;
        const int top = rowHeight * i;

        g.setColour (selected ? kInk : kPaper);
        g.fillRect (0, top, w, rowHeight);

        g.setColour (selected ? kPaper : (item.isHeader ? kDim : kInk));
        g.setFont (item.isHeader ? headerFont : rowFont);
        // In a monospaced font the two spaces keep unticked text in line with ticked text.
        g.drawText ((item.isTicked ? "> " : "  ") + item.text, 6, top, juce::jmax (w - 12, 0), rowHeight,
                    juce::Justification::centredLeft, true);
    }
}
