/*
 * Draws a rotary slider from back to front: track, value arc, body, pointer and focus frame. It
 * keeps no state, and each call works everything out from the bounds, angles and proportion passed
 * in.
 */
#include "ui/controls/ZRKnobLF.h"

#include "ui/controls/ZRColors.h"

#include <cmath>

void ZRKnobLF::drawRotarySlider (juce::Graphics& g, int x, int y, int width, int height, float sliderPosProportional,
                                 float rotaryStartAngle, float rotaryEndAngle, juce::Slider& slider)
{
    const float cx = (float) x + (float) width / 2.0f;
    const float cy = (float) y + (float) height / 2.0f;
    // On a 100-pixel square the radius is 42, so the 3-pixel stroke reaches 43.5 and stays inside
    // the bounds.
    const float r = 0.42f * (float) juce::jmin (width, height);
    const float sweep = rotaryEndAngle - rotaryStartAngle;
    const float a = rotaryStartAngle + sliderPosProportional * sweep;

    // On a range that spans zero the value arc grows from the zero position.
    float origin = rotaryStartAngle;
    // On a linear range of -12 to 12, zero lies at proportion 0.5, so the arc starts mid-sweep and
    // grows either way.
    if (slider.getMinimum() < 0.0 && slider.getMaximum() > 0.0)
        origin = rotaryStartAngle + (float) slider.valueToProportionOfLength (0.0) * sweep;

    const auto pointAt = [cx, cy] (float distance, float angle)
    {
        // Angle 0 points straight up, as in addCentredArc; the cosine is subtracted because y
        // grows downwards.
        return juce::Point<float> (cx + distance * std::sin (angle), cy - distance * std::cos (angle));
    };

    juce::Path track;
    track.addCentredArc (cx, cy, r, r, 0.0f, rotaryStartAngle, rotaryEndAngle, true);
    g.setColour (slider.findColour (juce::Slider::rotarySliderOutlineColourId));
    g.strokePath (track, juce::PathStrokeType (3.0f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));

    // At the origin there is no arc to stroke.
    if (std::abs (a - origin) > 0.0001f)
    {
        juce::Path value;
        value.addCentredArc (cx, cy, r, r, 0.0f, juce::jmin (a, origin), juce::jmax (a, origin), true);
        g.setColour (slider.findColour (juce::Slider::rotarySliderFillColourId));
        g.strokePath (value, juce::PathStrokeType (3.0f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt));
    }

    const float bodyR = 0.72f * r;
    const juce::Rectangle<float> body (cx - bodyR, cy - bodyR, 2.0f * bodyR, 2.0f * bodyR);
    g.setColour (ZRColors::knobBody);
    g.fillEllipse (body);
    g.setColour (ZRColors::knobRim);
    g.drawEllipse (body, 1.0f);

    g.setColour (ZRColors::ink);
    g.drawLine (juce::Line<float> (pointAt (0.48f * r, a), pointAt (0.75f * r, a)), 2.0f);

    if (slider.hasKeyboardFocus (true))
        g.drawRect (juce::Rectangle<int> (x, y, width, height), 2);
}
