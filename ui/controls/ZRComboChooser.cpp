/*
 * Lets the user pick one item from a list by arrow button, key or popup row, all of which end in
 * setSelectedIndex. With a parameter attached, that call writes the parameter, and the
 * attachment's callback then repaints and fires onChange, so host automation and user steps come
 * back by the same path. Without one, localIndex holds the choice and setSelectedIndex repaints
 * and notifies by itself. The current index is read afresh from its source whenever it is needed
 * and clamped to the item list.
 */
#include "ui/controls/ZRComboChooser.h"

#include "ui/controls/ZRColors.h"
#include "ui/controls/ZRFonts.h"

namespace
{
// Width of each arrow button. resized and paint both derive their zones from it, so the painted
// triangles stay inside the buttons that take the clicks.
constexpr int kArrowZone = 24;

juce::Font unkerned (float height, bool bold) { return ZRFonts::mono (height, bold).withExtraKerningFactor (0.0f); }

void fillTriangle (juce::Graphics& g, float x1, float y1, float x2, float y2, float x3, float y3)
{
    juce::Path p;
    p.addTriangle (x1, y1, x2, y2, x3, y3);
    g.fillPath (p);
}
} // namespace

ZRComboChooser::ArrowBtnLF::~ArrowBtnLF() = default;

void ZRComboChooser::ArrowBtnLF::drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour&, bool, bool) {}

ZRComboChooser::ZRComboChooser (RURoruduzAudioProcessor& processorToUse, const juce::String& id, juce::StringArray choiceTexts,
                                juce::Colour accentColour, const juce::String& labelText)
    : ZRComboChooser (&processorToUse, id, std::move (choiceTexts), accentColour, labelText, true)
{
}

ZRComboChooser::ZRComboChooser (juce::StringArray choiceTexts, juce::Colour accentColour, const juce::String& labelText)
    : ZRComboChooser (nullptr, {}, std::move (choiceTexts), accentColour, labelText, false)
{
}

ZRComboChooser::ZRComboChooser (RURoruduzAudioProcessor* processorToUse, const juce::String& id, juce::StringArray choiceTexts,
                                juce::Colour accentColour, const juce::String& labelText, bool bound)
    : processor (processorToUse),
      paramId (id),
      label (labelText),
      items (std::move (choiceTexts)),
      accent (accentColour),
      prevButton (juce::String::fromUTF8 ("\xe2\x97\x82")),
      nextButton (juce::String::fromUTF8 ("\xe2\x96\xb8")),
      paramBound (bound)
{
    for (auto* button : { &prevButton, &nextButton })
    {
        // The glyph given to the constructor becomes both the button's name and its text; clearing
        // the text keeps the name without drawing the glyph over the painted triangle.
        button->setButtonText ({});
        for (auto colourId : { juce::TextButton::buttonColourId, juce::TextButton::buttonOnColourId,
                               juce::TextButton::textColourOffId, juce::TextButton::textColourOnId })
            button->setColour (colourId, juce::Colours::transparentBlack);
        button->setMouseCursor (juce::MouseCursor::PointingHandCursor);
        button->setLookAndFeel (&arrowLF);
        addAndMakeVisible (*button);
    }

    prevButton.onClick = [this] { cycle (-1); };
    nextButton.onClick = [this] { cycle (+1); };

    setMouseCursor (juce::MouseCursor::PointingHandCursor);

    if (paramBound && processor != nullptr)
    {
        if (auto* param = processor->apvts.getParameter (paramId))
        {
            attachment = std::make_unique<juce::ParameterAttachment> (*param, [this] (float)
            {
                repaint();
                if (onChange)
                    onChange (getCurrentIndex());
            });
            // Runs the callback once with the current value. onChange is still empty here, so the
            // owner hears nothing during construction and must read getCurrentIndex for the
            // starting choice.
            attachment->sendInitialUpdate();
        }
    }
}

ZRComboChooser::~ZRComboChooser()
{
    // arrowLF is declared after the buttons and so is destroyed before them; detaching it here
    // keeps them from holding a pointer to a dead look.
    prevButton.setLookAndFeel (nullptr);
    nextButton.setLookAndFeel (nullptr);
}

int ZRComboChooser::getCurrentIndex() const
{
    const int top = juce::jmax (items.size() - 1, 0);

    if (paramBound)
    {
        if (processor == nullptr)
            return 0;
        // The parameter's own value, not the tree's raw-value copy: the tree updates that copy in
        // a parameter listener that runs after the attachment's callback, so inside onChange the
        // copy would still hold the previous choice.
        auto* param = processor->apvts.getParameter (paramId);
        if (param == nullptr)
            return 0;
        // convertFrom0to1 gives the plain value: in a four-item choice parameter a stored 1.0
        // becomes index 3. The clamp covers a parameter with more steps than there are item texts.
        return juce::jlimit (0, top, (int) param->convertFrom0to1 (param->getValue()));
    }

    return juce::jlimit (0, top, localIndex);
}

juce::String ZRComboChooser::getCurrentText() const
{
    if (displayTextOverride.isNotEmpty())
        return displayTextOverride;
    return items[getCurrentIndex()]; // empty outside the array
}

void ZRComboChooser::setSelectedIndex (int index)
{
    const int i = juce::jlimit (0, juce::jmax (items.size() - 1, 0), index);

    if (paramBound && attachment != nullptr)
    {
        // Display and onChange follow through the attachment, and only on a real change.
        attachment->setValueAsCompleteGesture ((float) i);
        return;
    }

    // Unlike the bound path, this one notifies even when the index is already set, so an onChange
    // handler that calls straight back in here would recurse without end.
    localIndex = i;
    repaint();
    if (onChange)
        onChange (i);
}

void ZRComboChooser::setDisplayTextOverride (const juce::String& text)
{
    if (text == displayTextOverride)
        return;
    displayTextOverride = text;
    repaint();
}

void ZRComboChooser::cycle (int delta)
{
    const int n = items.size();
    if (n == 0)
        return;
    // Wraps at both ends: with three items, -1 from index 0 lands on 2 and +1 from index 2 lands
    // on 0.
    int next = getCurrentIndex() + delta;
    if (next < 0)
        next = n - 1;
    else if (next >= n)
        next = 0;
    setSelectedIndex (next);
}

void ZRComboChooser::showPopupBelow()
{
    const int n = items.size();
    if (n == 0)
        return;

    activeMenu.reset();
    const int cur = getCurrentIndex();

    std::vector<TransportSafeMenu::Item> rows;
    if (sections.empty())
    {
        // Row ids are the item index plus one, because headers use 0 and the callback treats ids
        // below 1 as no choice.
        for (int i = 0; i < n; ++i)
            rows.push_back ({ i + 1, items[i], false, i == cur });
    }
    else
    {
        for (const auto& section : sections)
        {
            if (section.title.isNotEmpty())
                rows.push_back ({ 0, section.title, true, false });
            // Sections decide what is listed: an item named in no section gets no row, one named
            // twice gets two, and indices outside the list are skipped.
            for (int k : section.indices)
                if (k >= 0 && k < n)
                    rows.push_back ({ k + 1, items[k], false, k == cur });
        }
    }

    activeMenu = std::make_unique<TransportSafeMenu> (*this, std::move (rows),
                                                      [safe = juce::Component::SafePointer<ZRComboChooser> (this)] (int id)
    {
        if (safe == nullptr)
            return;
        safe->activeMenu.reset();
        safe->giveAwayKeyboardFocus();
        if (id < 1)
            return;
        // Undoes the offset of one: id 3 selects index 2. The limit uses the item list as it is
        // now, which may have shrunk since the menu was opened.
        safe->setSelectedIndex (juce::jmin (id - 1, juce::jmax (safe->items.size() - 1, 0)));
    });
}

juce::String ZRComboChooser::getTooltip()
{
    return label + ": " + getCurrentText() + ". Left/right to select; Enter opens menu.";
}

void ZRComboChooser::resized()
{
    // Focus only by traversal or from code, never from a click.
    setWantsKeyboardFocus (true);
    setMouseClickGrabsKeyboardFocus (false);
    for (auto* button : { &prevButton, &nextButton })
    {
        button->setWantsKeyboardFocus (false);
        button->setMouseClickGrabsKeyboardFocus (false);
    }

    const int w = getWidth(), h = getHeight();
    // The left zone takes its width first and the right one gets what remains: at a width of 30
    // they are 24 and 6, so they never overlap.
    const int lw = juce::jmin (w, kArrowZone);
    const int rw = juce::jmin (w - lw, kArrowZone);
    prevButton.setBounds (0, 0, lw, h);
    nextButton.setBounds (w - rw, 0, rw, h);
}

void ZRComboChooser::paint (juce::Graphics& g)
{
    const int w = getWidth(), h = getHeight();

    g.setColour (ZRColors::ink.withAlpha ((juce::uint8) 0x73));
    g.drawRect (0, 0, w, h, 1);

    const int lw = juce::jmin (w, kArrowZone);
    const int rw = juce::jmin (w - lw, kArrowZone);
    const auto cy = (float) (h / 2);

    g.setColour (ZRColors::ink);
    const auto lx = (float) (lw / 2);
    fillTriangle (g, lx + 3.8f, cy - 5.5f, lx - 3.8f, cy, lx + 3.8f, cy + 5.5f);
    const auto rx = (float) ((w - rw) + rw / 2);
    fillTriangle (g, rx - 3.8f, cy - 5.5f, rx + 3.8f, cy, rx - 3.8f, cy + 5.5f);

    const auto markX = (float) ((w - rw) - 8);
    g.setColour (ZRColors::ink.withAlpha ((juce::uint8) 0x8C));
    fillTriangle (g, markX - 3.0f, cy - 1.5f, markX + 3.0f, cy - 1.5f, markX, cy + 2.0f);

    // At a width of 200 the text starts at 29 and has 124 pixels, after both arrow zones, 5 pixels
    // of margin a side and 18 for the down mark. An ordinary label then takes a third, 41, and
    // leaves 83 for the item text.
    int x = lw + 5;
    int a = juce::jmax (juce::jmax (w - lw - rw - 10, 0) - 18, 0);

    if (label.isNotEmpty())
    {
        int c = label == "PRESET" ? 48 : juce::jmin (a / 3, 65);
        c = juce::jmin (c, a);
        g.setFont (unkerned (10.0f, false));
        g.setColour (ZRColors::textDim);
        g.drawText (label, x, 0, c, h, juce::Justification::centredLeft, true);
        x += c;
        a -= c;
    }

    g.setFont (unkerned (11.0f, true));
    g.setColour (isEnabled() ? ZRColors::ink : ZRColors::textDim);
    g.drawText (getCurrentText(), x, 0, a, h, juce::Justification::centred, true);

    if (hasKeyboardFocus (true))
    {
        g.setColour (ZRColors::ink);
        g.drawRect (1, 1, juce::jmax (w - 2, 0), juce::jmax (h - 2, 0), 2);
    }
}

void ZRComboChooser::mouseDown (const juce::MouseEvent& e)
{
    // Keeps the arrow zones from opening the list: at a width of 200, x from 25 to 175 does.
    const int x = e.getPosition().x;
    if (x < 25 || x >= getWidth() - 24)
        return;

    if (onClickOverride)
        onClickOverride();
    else
        showPopupBelow();
}

bool ZRComboChooser::keyPressed (const juce::KeyPress& key)
{
    if (! isEnabled())
        return false;

    const int code = key.getKeyCode();
    if (code == juce::KeyPress::returnKey)
    {
        if (onClickOverride)
            onClickOverride();
        else
            showPopupBelow();
        return true;
    }
    if (code == juce::KeyPress::rightKey)
    {
        cycle (+1);
        return true;
    }
    if (code == juce::KeyPress::leftKey)
    {
        cycle (-1);
        return true;
    }
    return false;
}
