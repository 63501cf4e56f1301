#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <cmath>

// Synthesised input and pixel checks shared by the control tests.
namespace controltest
{
inline juce::MouseEvent mouseAt (juce::Component& target, juce::Point<float> pos,
                                 juce::ModifierKeys mods = juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier),
                                 juce::Point<float> downPos = {}, int clicks = 1, bool dragged = false)
{
    const auto now = juce::Time::getCurrentTime();
    return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), pos, mods,
                             juce::MouseInputSource::defaultPressure, 0.0f, 0.0f, 0.0f, 0.0f, &target, &target, now,
                             downPos, now, clicks, dragged);
}

// A press and release at one point, as the framework delivers them.
inline void click (juce::Component& target, juce::Point<float> pos, juce::ModifierKeys extraMods = {})
{
    const auto withButton = extraMods.withFlags (juce::ModifierKeys::leftButtonModifier);
    target.mouseDown (mouseAt (target, pos, withButton, pos));
    target.mouseUp (mouseAt (target, pos, extraMods, pos));
}

// Paints over an opaque background so that antialiased text reads as its own colour.
inline juce::Image paintToImage (juce::Component& c, juce::Colour background = juce::Colours::white)
{
    juce::Image image (juce::Image::ARGB, juce::jmax (1, c.getWidth()), juce::jmax (1, c.getHeight()), true);
    juce::Graphics g (image);
    g.fillAll (background);
    c.paintEntireComponent (g, false);
    return image;
}

inline bool near (juce::Colour a, juce::Colour b, int tolerance = 24)
{
    return std::abs (a.getRed() - b.getRed()) <= tolerance && std::abs (a.getGreen() - b.getGreen()) <= tolerance
           && std::abs (a.getBlue() - b.getBlue()) <= tolerance && std::abs (a.getAlpha() - b.getAlpha()) <= tolerance;
}

// How many pixels of the image's rectangle are close to the colour.
inline int countNear (const juce::Image& image, juce::Colour colour, juce::Rectangle<int> area = {}, int tolerance = 24)
{
    if (area.isEmpty())
        area = image.getBounds();
    int n = 0;
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            if (near (image.getPixelAt (x, y), colour, tolerance))
                ++n;
    return n;
}
// The darkest opaque-ish pixel of an area: the colour of text drawn there.
inline juce::Colour darkest (const juce::Image& image, juce::Rectangle<int> area)
{
    juce::Colour best = juce::Colours::white;
    for (int y = juce::jmax (0, area.getY()); y < juce::jmin (image.getHeight(), area.getBottom()); ++y)
        for (int x = juce::jmax (0, area.getX()); x < juce::jmin (image.getWidth(), area.getRight()); ++x)
        {
            const auto c = image.getPixelAt (x, y);
            if (c.getAlpha() > 200 && c.getPerceivedBrightness() < best.getPerceivedBrightness())
                best = c;
        }
    return best;
}
} // namespace controltest
