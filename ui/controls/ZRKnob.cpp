/*
 * Joins a rotary slider, its parameter and an editable text label. The attachment carries movement
 * between slider and parameter, and each slider change rewrites the label unless someone is typing
 * in it. A typed entry goes the other way: its unit is stripped, the number checked, clamped to
 * the range and sent to the parameter as one gesture, after which the label is rewritten from the
 * slider. Percent parameters are held as fractions and scaled by 100 only in the text.
 */
#include "ui/controls/ZRKnob.h"

#include "ui/controls/ZRColors.h"
#include "ui/controls/ZRFonts.h"

#include <charconv>
#include <cmath>

namespace
{
// Mouse travel for the full range: 24 pixels move the knob by a tenth of it normally and by a
// hundredth in fine mode.
constexpr int kDragPixels = 240;
constexpr int kFineDragPixels = 2400;

enum class Unit
{
    percent,
    milliseconds,
    decibels
};

// The identifier alone decides the unit, and one not listed here counts as decibels. Listing it as
// percent also scales its text by 100, both when shown and when typed.
Unit unitFor (const juce::String& paramId)
{
    static const juce::StringArray percentIds { "wetdry", "smoothing", "saturation", "dimension", "lfodepth",
                                                "autoeqsharpness" };
    if (percentIds.contains (paramId))
        return Unit::percent;
    if (paramId == "attack" || paramId == "release")
        return Unit::milliseconds;
    return Unit::decibels;
}

// The unit a typed entry may end with.
juce::String typedUnit (Unit unit)
{
    switch (unit)
    {
        case Unit::percent: return "%";
        case Unit::milliseconds: return "ms";
        case Unit::decibels: break;
    }
    return "dB";
}

// The space before ms and dB belongs to the shown text only; commitTypedText trims it away after
// dropping the unit.
juce::String displayedUnit (Unit unit)
{
    switch (unit)
    {
        case Unit::percent: return "%";
        case Unit::milliseconds: return " ms";
        case Unit::decibels: break;
    }
    return " dB";
}

const juce::String& minusSign()
{
    static const juce::String sign = juce::String::charToString ((juce::juce_wchar) 0x2212);
    return sign;
}

// Digits, at most one full stop, an optional leading sign; nothing else.
bool isPlainNumber (const juce::String& text)
{
    if (text.isEmpty())
        return false;

    // "+.5" and "-3" pass; "1.2.3", "1e3" and "1,5" fail on a character, and "-" or "." alone fail
    // for want of a digit.
    bool anyDigit = false, anyPoint = false;
    for (int i = 0; i < text.length(); ++i)
    {
        const auto c = text[i];
        if (c >= '0' && c <= '9')
            anyDigit = true;
        else if (c == '.' && ! anyPoint)
            anyPoint = true;
        else if (! ((c == '+' || c == '-') && i == 0))
            return false;
    }
    return anyDigit;
}
} // namespace

void ZRKnob::RelativeSlider::mouseDown (const juce::MouseEvent& e)
{
    // Set at every press, so the fine setting of an earlier Shift drag does not carry over into
    // the next one.
    setMouseDragSensitivity (e.mods.isShiftDown() ? kFineDragPixels : kDragPixels);
    juce::Slider::mouseDown (e);
}

ZRKnob::ZRKnob (RURoruduzAudioProcessor& processorToUse, const juce::String& id, const juce::String& labelText,
                juce::Colour arcColour)
    : processor (processorToUse), paramId (id), label (labelText), colour (arcColour)
{
    slider.setSliderStyle (juce::Slider::RotaryVerticalDrag);
    slider.setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);

    slider.setLookAndFeel (&knobLF);
    slider.setColour (juce::Slider::rotarySliderFillColourId, colour);
    slider.setColour (juce::Slider::rotarySliderOutlineColourId, ZRColors::deadTrack);

    // Angles run clockwise from twelve o'clock: 225 to 495 degrees is a sweep of 270 that leaves
    // the gap at the bottom and puts the midpoint straight up. The last argument stops the drag at
    // the ends.
    slider.setRotaryParameters (1.25f * juce::MathConstants<float>::pi, 2.75f * juce::MathConstants<float>::pi, true);
    slider.setVelocityBasedMode (false);
    slider.setDoubleClickReturnValue (true, 0.0, juce::ModifierKeys::altModifier);
    // Focusable, so that the look's focus mark can show.
    slider.setWantsKeyboardFocus (true);
    addAndMakeVisible (slider);

    // The framework's attachment asserts on an unknown identifier; without a parameter the knob
    // simply stays an unbound control.
    if (processor.apvts.getParameter (paramId) != nullptr)
        attachment = std::make_unique<juce::AudioProcessorValueTreeState::SliderAttachment> (processor.apvts, paramId, slider);

    slider.setMouseDragSensitivity (kDragPixels);
    slider.setScrollWheelEnabled (false);
    slider.setTitle (label);
    slider.setTooltip (label + ": drag vertically; Shift for fine adjustment; double-click for default. Click value to type.");

    // The default is stored normalised, while the slider works in plain units, hence the
    // conversion. This replaces the 0.0 set above.
    if (auto* param = processor.apvts.getParameter (paramId))
        slider.setDoubleClickReturnValue (true, param->convertFrom0to1 (param->getDefaultValue()),
                                          juce::ModifierKeys::altModifier);

    // Opens on a single click; the last false means that losing focus commits the entry instead of
    // discarding it.
    valueLabel.setEditable (true, false, false);
    valueLabel.setJustificationType (juce::Justification::centred);
    valueLabel.setFont (ZRFonts::mono (12.0f, true).withExtraKerningFactor (0.0f));
    valueLabel.setColour (juce::Label::textColourId, ZRColors::ink);
    valueLabel.setColour (juce::Label::backgroundColourId, ZRColors::screenBg);
    valueLabel.setColour (juce::Label::outlineColourId, ZRColors::border);
    valueLabel.setTitle (label + " value");
    valueLabel.setTooltip ("Click to enter a value. Enter or focus loss commits; Escape cancels.");

    valueLabel.onTextChange = [this] { commitTypedText(); };
    valueLabel.onEditorHide = [this]
    {
        // A cancelled or unchanged edit never reaches onTextChange; put the formatted text back.
        juce::MessageManager::callAsync ([safe = juce::Component::SafePointer<ZRKnob> (this)]
        {
            // Posted, so it runs once the label has finished closing its editor. By then the knob
            // may be gone, which the safe pointer catches, or a new editor may be open, whose text
            // must stay.
            if (safe != nullptr && ! safe->valueLabel.isBeingEdited())
                safe->refreshValueText();
        });
    };
    valueLabel.onEditorShow = [this]
    {
        if (auto* editor = valueLabel.getCurrentTextEditor())
        {
            editor->setSelectAllWhenFocused (true);
            editor->selectAll();
        }
    };
    addAndMakeVisible (valueLabel);

    slider.onValueChange = [this]
    {
        // Setting the label's text would close an open editor, so automation arriving while the
        // user types must not touch it.
        if (! valueLabel.isBeingEdited())
            refreshValueText();
        repaint();
    };
    // The attachment set the slider before this handler existed, so the first text has to be
    // written by hand.
    slider.onValueChange();
}

ZRKnob::~ZRKnob()
{
    // knobLF is declared after the slider and so dies first; the slider must let go of it here.
    slider.setLookAndFeel (nullptr);
}

juce::String ZRKnob::formatValue (float value) const
{
    // A stored 0.5 becomes "50.0" and then "50%", while 0.125 keeps its decimal as "12.5%".
    // Decibels and milliseconds always show one decimal.
    const auto unit = unitFor (paramId);
    if (unit == Unit::percent)
        value *= 100.0f;

    // Fixed, one decimal, independent of the C locale.
    char buffer[64];
    const auto result = std::to_chars (buffer, buffer + sizeof (buffer), (double) value, std::chars_format::fixed, 1);
    juce::String number (buffer, (size_t) (result.ptr - buffer));

    if (unit == Unit::percent && number.endsWith (".0"))
        number = number.dropLastCharacters (2);

    return number.replace ("-", minusSign()) + displayedUnit (unit);
}

void ZRKnob::refreshValueText()
{
    // Sent without notification, since a notified change would run onTextChange and feed the
    // formatted text back into commitTypedText.
    valueLabel.setText (formatValue ((float) slider.getValue()), juce::dontSendNotification);
}

void ZRKnob::commitTypedText()
{
    const auto unit = unitFor (paramId);
    const auto unitText = typedUnit (unit);

    // On a percent parameter with a 0 to 1 range, "150 %" becomes "150", then 1.5, and is clamped
    // to 1.0. The unit may be left out and is matched without regard to case.
    auto text = valueLabel.getText().trim().replace (minusSign(), "-");
    if (text.endsWithIgnoreCase (unitText))
        text = text.dropLastCharacters (unitText.length()).trim();

    bool valid = isPlainNumber (text);
    double number = 0.0;
    if (valid)
    {
        number = text.getDoubleValue();
        if (unit == Unit::percent)
            number /= 100.0;
        valid = std::isfinite (number);
    }

    if (valid)
    {
        // Compared in single precision against the parameter's own float range, so that typing
        // an end of the range exactly is not reported as clamped.
        auto* param = processor.apvts.getParameter (paramId);
        const auto lo = param != nullptr ? param->getNormalisableRange().start : (float) slider.getMinimum();
        const auto hi = param != nullptr ? param->getNormalisableRange().end : (float) slider.getMaximum();
        const auto typed = (float) number;
        const auto clamped = juce::jlimit (lo, hi, typed);

        if (param != nullptr)
        {
            // The gesture pair lets the host record the entry as one edit; setValueNotifyingHost
            // expects a normalised value.
            param->beginChangeGesture();
            param->setValueNotifyingHost (param->convertTo0to1 (clamped));
            param->endChangeGesture();
        }

        if (clamped != typed)
        {
            valueLabel.setTooltip ("Clamped to parameter range: " + formatValue (clamped));
            valueLabel.setColour (juce::Label::outlineColourId, ZRColors::knobOrange);
        }
        else
        {
            valueLabel.setTooltip ("Enter commits; Escape cancels.");
            valueLabel.setColour (juce::Label::outlineColourId, ZRColors::border);
        }
    }
    else
    {
        // The outline colour and tooltip stay as they are until the next commit, which sets both
        // again on each of its three outcomes.
        valueLabel.setColour (juce::Label::outlineColourId, ZRColors::pRed);
        valueLabel.setTooltip (juce::String::fromUTF8 ("Invalid number \xe2\x80\x94 previous value retained. "
                                                       "Use a number optionally followed by ")
                               + unitText);
    }

    refreshValueText();
}

void ZRKnob::focusOfChildComponentChanged (FocusChangeType)
{
    // The look draws the focus mark; show or remove it at once.
    slider.repaint();
}

void ZRKnob::resized()
{
    auto area = getLocalBounds();
    const int w = getWidth();

    auto valueStrip = area.removeFromBottom (juce::jmin (area.getHeight(), 24));
    const int labelWidth = juce::jmax (juce::jmin (w, 100) - 8, 0);
    valueLabel.setBounds (valueStrip.withSizeKeepingCentre (labelWidth, 24));

    // The caption band that paint fills. At 100 by 120 the value strip takes 24 pixels and the
    // caption 20, leaving the slider 92 by 76.
    area.removeFromBottom (juce::jmin (area.getHeight(), 20));
    slider.setBounds (4, 0, juce::jmax (w - 8, 0), juce::jmax (area.getHeight(), 0));
}

void ZRKnob::paint (juce::Graphics& g)
{
    g.setFont (ZRFonts::mono (11.0f, false).withExtraKerningFactor (0.0f));
    g.setColour (isEnabled() ? ZRColors::ink : ZRColors::textDim);
    // The offset of 44 is the value strip's 24 plus the caption's 20 from resized; change them
    // together.
    g.drawText (label.toUpperCase(), 0, getHeight() - 44, getWidth(), 20, juce::Justification::centred, true);
}
