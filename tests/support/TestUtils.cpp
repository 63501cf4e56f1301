#include "support/TestUtils.h"

#include <cmath>
#include <cstring>
#include <limits>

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

::testing::AssertionResult pumpUntil (const std::function<bool()>& condition, const juce::String& what, int timeoutMs)
{
    const auto deadline = juce::Time::getMillisecondCounterHiRes() + timeoutMs;
    while (! condition())
    {
        if (juce::Time::getMillisecondCounterHiRes() > deadline)
            return ::testing::AssertionFailure() << "waited " << timeoutMs << " ms for " << what;
        juce::MessageManager::getInstance()->runDispatchLoopUntil (5);
    }
    return ::testing::AssertionSuccess();
}

void pumpPosted()
{
    // The queue is first in, first out, and a delivery runs until the queue is empty: once a marker
    // posted now has run, so has everything posted before it.
    auto delivered = std::make_shared<bool> (false);
    juce::MessageManager::callAsync ([delivered] { *delivered = true; });
    EXPECT_TRUE (pumpUntil ([&delivered] { return *delivered; }, "the posted messages"));
}

juce::String utf8 (const char* text) { return juce::String::fromUTF8 (text); }
std::int64_t ulpDistance (float a, float b)
{
    if (std::isnan (a) || std::isnan (b))
        return std::numeric_limits<std::int64_t>::max();
    // The bit patterns, mapped so that integer order is float order across the sign.
    const auto key = [] (float v) {
        std::uint32_t bits;
        std::memcpy (&bits, &v, sizeof bits);
        const auto magnitude = (std::int64_t) (bits & 0x7fffffffu);
        return (bits >> 31) != 0 ? -magnitude : magnitude;
    };
    const auto d = key (a) - key (b);
    return d < 0 ? -d : d;
}
} // namespace testutils
