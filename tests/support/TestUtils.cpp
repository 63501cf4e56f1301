/*
 * Thin bridge between the tests and JUCE: parameter reads and writes by id, and a hand-run message
 * loop.
 */
#include "support/TestUtils.h"

namespace testutils
{
void setParam (RURoruduzAudioProcessor& processor, const juce::String& id, float plainValue)
{
    auto* p = processor.apvts.getParameter (id);
    jassert (p != nullptr);
    if (p == nullptr)
        return;
    // The parameter object takes normalised 0 to 1 values, hence the conversion; the gesture pair
    // brackets the write like a user's drag.
    p->beginChangeGesture();
    p->setValueNotifyingHost (p->convertTo0to1 (plainValue));
    p->endChangeGesture();
}

float getParam (const RURoruduzAudioProcessor& processor, const juce::String& id)
{
    auto* raw = processor.apvts.getRawParameterValue (id);
    jassert (raw != nullptr);
    return raw != nullptr ? raw->load() : 0.0f;
}

void pumpMessages (int milliseconds)
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil (milliseconds);
}

juce::String utf8 (const char* text) { return juce::String::fromUTF8 (text); }
} // namespace testutils
