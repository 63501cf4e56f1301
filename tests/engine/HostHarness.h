#pragma once

// A minimal in-process host for the processor: bus layouts, preparation, block feeding, parameter
// automation through the parameter objects, and the checks a host's validator applies to output.

#include "support/TestUtils.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <stdexcept>

namespace host
{
// Under the address or thread sanitizer every sample costs many times more; the torture runs
// shrink their audio by this factor so those jobs cover the same configurations in reasonable
// time. The real-time sanitizer costs next to nothing and gets the full runs.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr double kAudioScale = 0.2;
#elif defined(__has_feature)
 #if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
constexpr double kAudioScale = 0.2;
 #else
constexpr double kAudioScale = 1.0;
 #endif
#else
constexpr double kAudioScale = 1.0;
#endif

// Sets the main bus to mono or stereo and the sidechain to off (0), mono or stereo.
inline bool setBuses (RURoruduzAudioProcessor& p, int mainChannels, int sidechainChannels)
{
    auto set = [] (int n) { return juce::AudioChannelSet::canonicalChannelSet (n); };
    juce::AudioProcessor::BusesLayout layout;
    layout.inputBuses.add (set (mainChannels));
    layout.inputBuses.add (sidechainChannels > 0 ? set (sidechainChannels) : juce::AudioChannelSet::disabled());
    layout.outputBuses.add (set (mainChannels));
    return p.setBusesLayout (layout);
}

// The channels a host's buffer has for the current layout: main channels first, then the sidechain's.
inline int bufferChannels (const RURoruduzAudioProcessor& p)
{
    // Bounded for the compiler's sake: it cannot see that a layout has at most four channels here.
    return juce::jlimit (1, 4, std::max (p.getTotalNumInputChannels(), p.getTotalNumOutputChannels()));
}

inline int mainChannels (const RURoruduzAudioProcessor& p) { return p.getMainBusNumOutputChannels(); }

// As a host's player does it: tell the processor the details, then prepare.
inline void prepare (RURoruduzAudioProcessor& p, double sampleRate, int blockSize)
{
    p.setRateAndBufferSizeDetails (sampleRate, blockSize);
    p.prepareToPlay (sampleRate, blockSize);
}

inline void setNormalised (juce::AudioProcessorParameter& param, float value)
{
    param.setValueNotifyingHost (juce::jlimit (0.0f, 1.0f, value));
}

inline juce::RangedAudioParameter& param (RURoruduzAudioProcessor& p, const juce::String& id)
{
    auto* result = p.apvts.getParameter (id);
    if (result == nullptr)
        throw std::runtime_error (("no parameter " + id).toStdString());
    return *result;
}

inline juce::String idOf (juce::AudioProcessorParameter* param)
{
    if (auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (param))
        return ranged->getParameterID();
    return {};
}

inline void fillNoise (juce::AudioBuffer<float>& buffer, juce::Random& random, float amplitude, int start = 0, int num = -1)
{
    if (num < 0)
        num = buffer.getNumSamples() - start;
    for (int c = 0; c < buffer.getNumChannels(); ++c)
    {
        auto* d = buffer.getWritePointer (c, start);
        for (int i = 0; i < num; ++i)
            d[i] = amplitude * (2.0f * random.nextFloat() - 1.0f);
    }
}

// A non-identity user curve and a loaded waveshape, so the two table-driven algorithms shape.
inline void loadCurveAndSample (RURoruduzAudioProcessor& p)
{
    {
        const juce::ScopedLock sl (p.curveLock);
        const float x[] { -1.0f, -0.4f, 0.1f, 0.6f, 1.0f };
        const float y[] { -0.8f, 0.3f, -0.2f, 0.9f, 0.7f };
        const float c[] { 0.5f, -1.0f, 0.25f, 1.0f };
        p.userNumPoints = 5;
        std::copy (std::begin (x), std::end (x), p.userX);
        std::copy (std::begin (y), std::end (y), p.userY);
        std::copy (std::begin (c), std::end (c), p.userCurvature);
    }
    p.rebuildUserLUT();

    float wave[RURoruduzAudioProcessor::kLutSize];
    for (int j = 0; j < RURoruduzAudioProcessor::kLutSize; ++j)
        wave[j] = std::sin (6.0f * lut::entryInput (j));
    p.writeSampleLUT (wave, "sine");
}

// A transport whose tempo and play state the test sets between blocks; the tempo may be absent.
class TestPlayHead final : public juce::AudioPlayHead
{
public:
    juce::Optional<PositionInfo> getPosition() const override
    {
        PositionInfo info;
        if (bpm > 0.0)
            info.setBpm (bpm);
        info.setIsPlaying (playing);
        info.setTimeInSamples (timeInSamples);
        return info;
    }

    double bpm = 120.0;
    bool playing = true;
    juce::int64 timeInSamples = 0;
};

// Settings that push every stage hard: heavy drive, boosted EQ bands, the automatic EQ, LFO,
// sidechain gain, wide dimension, full saturation and output gain, limiter on.
inline void applyHotPatch (RURoruduzAudioProcessor& p, int algorithm, int clipSource)
{
    using testutils::setParam;
    const std::pair<const char*, float> values[] {
        { "drive", 30.0f },   { "threshold", -12.0f }, { "wetdry", 0.85f },     { "scgain", 12.0f },
        { "attack", 1.0f },   { "release", 40.0f },    { "smoothing", 0.3f },   { "dimension", 1.0f },
        { "saturation", 1.0f }, { "outgain", 24.0f },  { "lforate", 5.0f },     { "lfodepth", 0.8f },
        { "lfoshape", 3.0f }, { "limiter", 1.0f },     { "dcblocker", 1.0f },   { "eqenabled", 1.0f },
        { "eqmode", 1.0f },   { "autoeq", 1.0f },      { "autoeqmode", 1.0f },  { "autoeqamount", 12.0f },
        { "eq2_on", 1.0f },   { "eq2_type", 3.0f },    { "eq2_gain", 24.0f },
        { "eq4_on", 1.0f },   { "eq4_gain", 24.0f },   { "eq4_q", 8.0f },
        { "eq6_on", 1.0f },   { "eq6_type", 6.0f },    { "eq6_q", 0.1f },
        { "eq8_on", 1.0f },   { "eq8_type", 4.0f },    { "eq8_gain", 18.0f },
    };
    for (const auto& [id, value] : values)
        setParam (p, id, value);
    setParam (p, "algorithm", (float) algorithm);
    setParam (p, "clipsource", (float) clipSource);
}

// Every main-channel sample in [start, start + num) is finite and normal or zero; with the limiter on
// it also lies within +-1.
inline testing::AssertionResult outputIsClean (const juce::AudioBuffer<float>& buffer, int channels, bool limited,
                                               int start = 0, int num = -1)
{
    if (num < 0)
        num = buffer.getNumSamples() - start;
    for (int c = 0; c < channels; ++c)
    {
        const auto* d = buffer.getReadPointer (c, start);
        for (int i = 0; i < num; ++i)
        {
            const float v = d[i];
            const bool bad = ! std::isfinite (v) || std::fpclassify (v) == FP_SUBNORMAL || (limited && std::abs (v) > 1.0f);
            if (bad)
                return testing::AssertionFailure() << "channel " << c << ", sample " << (start + i) << ": " << v;
        }
    }
    return testing::AssertionSuccess();
}

inline testing::AssertionResult identical (const juce::AudioBuffer<float>& a, const juce::AudioBuffer<float>& b, int channels)
{
    for (int c = 0; c < channels; ++c)
        for (int i = 0; i < a.getNumSamples(); ++i)
        {
            const float x = a.getSample (c, i), y = b.getSample (c, i);
            if (std::memcmp (&x, &y, sizeof (float)) != 0)
                return testing::AssertionFailure() << "channel " << c << ", sample " << i << ": " << x << " vs " << y;
        }
    return testing::AssertionSuccess();
}
} // namespace host
