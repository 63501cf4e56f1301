// The analyser and both EQs inside processBlock. A mono bus at 1x with the DC blocker and the
// limiter off keeps the rest of the chain linear for small signals: the output is the EQ'd input
// times the drive (hard clip at 0 dB never engages), so levels read the EQ directly.
#include "ProcessorRig.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
constexpr double kRate = 48000.0;
constexpr int kSettle = 9600; // past the 20 ms ramps and the filters' onset

juce::AudioBuffer<float> sineBuffer (int channels, int n, double freq, float amp)
{
    juce::AudioBuffer<float> b (channels, n);
    for (int ch = 0; ch < channels; ++ch)
        for (int i = 0; i < n; ++i)
            b.setSample (ch, i, amp * (float) std::sin (2.0 * juce::MathConstants<double>::pi * freq * i / kRate));
    return b;
}

double rmsAfter (const juce::AudioBuffer<float>& b, int from, int channel = 0)
{
    double s = 0.0;
    const int n = b.getNumSamples() - from;
    for (int i = from; i < b.getNumSamples(); ++i)
        s += (double) b.getSample (channel, i) * b.getSample (channel, i);
    return std::sqrt (s / n);
}

ProcessorRig::Options monoRig()
{
    ProcessorRig::Options o;
    o.stereo = false;
    return o;
}

void setBand (RURoruduzAudioProcessor& p, int band, int type, float freq, float gain, float q)
{
    const auto prefix = "eq" + juce::String (band);
    testutils::setParam (p, prefix + "_on", 1.0f);
    testutils::setParam (p, prefix + "_type", (float) type);
    testutils::setParam (p, prefix + "_freq", freq);
    testutils::setParam (p, prefix + "_gain", gain);
    testutils::setParam (p, prefix + "_q", q);
}

// Output level of a sine through the mono chain with +6 dB of drive, relative to the input level.
double chainGain (double freq, std::function<void (RURoruduzAudioProcessor&)> configure)
{
    ProcessorRig rig (monoRig(), [&] (RURoruduzAudioProcessor& p) {
        testutils::setParam (p, "drive", 6.0f);
        configure (p);
    });
    const auto in = sineBuffer (1, 24000, freq, 0.05f);
    const auto out = rig.run (in);
    return rmsAfter (out, kSettle) / rmsAfter (in, kSettle);
}
} // namespace

TEST (EqChain, EightBandEqOnSines)
{
    const double drive = std::pow (10.0, 6.0 / 20.0);
    const double plus6 = std::pow (10.0, 6.0 / 20.0), minus12 = std::pow (10.0, -12.0 / 20.0);

    struct Case
    {
        const char* what;
        bool eqOn;
        int mode, type;
        float gain;
        double freq, expected;
    };
    const Case cases[] {
        { "EQ off", false, 0, eqBell, 6.0f, 1000.0, drive },
        { "SHAPE bell +6", true, 0, eqBell, 6.0f, 1000.0, drive * plus6 },
        { "SHAPE bell -12", true, 0, eqBell, -12.0f, 1000.0, drive * minus12 },
        // BAND: the boost is designed flat; a cut passes what it removes clean around the shaper.
        { "BAND bell +6", true, 1, eqBell, 6.0f, 1000.0, drive },
        { "BAND bell -12", true, 1, eqBell, -12.0f, 1000.0, (1.0 - minus12) + drive * minus12 },
        { "low-pass at 1 kHz, 10 kHz sine", true, 0, eqLowPass, 0.0f, 10000.0, drive * std::pow (10.0, -42.74 / 20.0) },
        { "eqenabled off ignores the bands", false, 0, eqBell, 12.0f, 1000.0, drive },
    };
    for (const auto& c : cases)
    {
        const double g = chainGain (c.freq, [&] (RURoruduzAudioProcessor& p) {
            testutils::setParam (p, "eqenabled", c.eqOn ? 1.0f : 0.0f);
            testutils::setParam (p, "eqmode", (float) c.mode);
            setBand (p, 1, c.type, 1000.0f, c.gain, 0.7071f);
        });
        EXPECT_NEAR (g, c.expected, 0.01 * c.expected) << c.what;
    }
}

TEST (EqChain, BandModeSwitchBackRestoresTheBoost)
{
    ProcessorRig rig (monoRig(), [] (RURoruduzAudioProcessor& p) {
        testutils::setParam (p, "eqenabled", 1.0f);
        testutils::setParam (p, "eqmode", 1.0f);
        setBand (p, 1, eqBell, 1000.0f, 6.0f, 1.0f);
    });
    const auto in = sineBuffer (1, 24000, 1000.0, 0.05f);
    EXPECT_NEAR (rmsAfter (rig.run (in), kSettle) / rmsAfter (in, kSettle), 1.0, 0.01);

    testutils::setParam (rig.processor, "eqmode", 0.0f);
    EXPECT_NEAR (rmsAfter (rig.run (in), kSettle) / rmsAfter (in, kSettle), std::pow (10.0, 6.0 / 20.0), 0.01);
}

TEST (EqChain, BandsRunInBandOrder)
{
    // Band 2 below band 1 in frequency: still band 1 first, each with its own design.
    auto configure = [] (RURoruduzAudioProcessor& p) {
        testutils::setParam (p, "eqenabled", 1.0f);
        setBand (p, 1, eqHighShelf, 3000.0f, 9.0f, 0.7f);
        setBand (p, 2, eqBell, 300.0f, -9.0f, 3.0f);
    };
    ProcessorRig rig (monoRig(), configure);
    const auto in = rig.noise (12000, 0.05f);
    const auto out = rig.run (in);

    // Designed from the parameters' own values, which the normalised range rounds slightly.
    auto raw = [&] (const char* id) { return testutils::getParam (rig.processor, id); };
    EqBandState bands[2];
    EqBandSettings settings[2] { { true, eqHighShelf, raw ("eq1_freq"), raw ("eq1_gain"), raw ("eq1_q") },
                                 { true, eqBell, raw ("eq2_freq"), raw ("eq2_gain"), raw ("eq2_q") } };
    applyEqBandSettings (bands, settings, 2, false, kRate);
    auto expected = in;
    float* ch[1] { expected.getWritePointer (0) };
    runEqBands (bands, 2, ch, 1, expected.getNumSamples());

    for (int i = 0; i < in.getNumSamples(); ++i)
        ASSERT_NEAR (out.getSample (0, i), expected.getSample (0, i), 1.0e-6f) << i;
}

TEST (EqChain, AnalyserReadsTheCleanedInputBeforeTheEq)
{
    ProcessorRig rig ({}, [] (RURoruduzAudioProcessor& p) {
        testutils::setParam (p, "eqenabled", 1.0f);
        setBand (p, 1, eqBell, 1500.0f, -24.0f, 1.0f);
    });
    for (auto& bin : rig.processor.spectrum)
        ASSERT_EQ (bin.load(), 0.0f);

    // 1500 Hz at 48 kHz is bin 64; the first frame completes on the 2048th sample.
    const auto in = sineBuffer (2, 2048, 1500.0, 1.0f);
    juce::AudioBuffer<float> first (2, 2047);
    for (int ch = 0; ch < 2; ++ch)
        first.copyFrom (ch, 0, in, ch, 0, 2047);
    rig.run (first);
    for (auto& bin : rig.processor.spectrum)
        ASSERT_EQ (bin.load(), 0.0f);

    juce::AudioBuffer<float> last (2, 1);
    for (int ch = 0; ch < 2; ++ch)
        last.setSample (ch, 0, in.getSample (ch, 2047));
    rig.run (last);
    EXPECT_NEAR (rig.processor.spectrum[64].load(), 0.5f, 0.001f);
    EXPECT_NEAR (rig.processor.spectrum[65].load(), 0.25f, 0.001f);

    // A new prepare starts over.
    rig.processor.prepareToPlay (kRate, 512);
    EXPECT_EQ (rig.processor.spectrum[64].load(), 0.0f);
}

TEST (EqChain, AutoEqPublishesItsBell)
{
    ProcessorRig rig ({}, [] (RURoruduzAudioProcessor& p) {
        testutils::setParam (p, "eqenabled", 1.0f);
        testutils::setParam (p, "autoeq", 1.0f);
        testutils::setParam (p, "autoeqmode", 0.0f);
        testutils::setParam (p, "autoeqamount", 9.0f);
        testutils::setParam (p, "autoeqsharpness", 1.0f);
    });
    EXPECT_EQ (rig.processor.autoEqGainDb.load(), 0.0f);

    // 100 Hz bursts of 20 ms every 100 ms.
    juce::AudioBuffer<float> in (2, 48000);
    in.clear();
    for (int i = 0; i < in.getNumSamples(); ++i)
    {
        const int pos = i % 4800;
        if (pos < 960)
        {
            const float v = 0.5f * (float) (0.5 * (1.0 - std::cos (2.0 * juce::MathConstants<double>::pi * pos / 960.0))
                                            * std::sin (2.0 * juce::MathConstants<double>::pi * 100.0 * i / kRate));
            in.setSample (0, i, v);
            in.setSample (1, i, v);
        }
    }
    rig.run (in);
    EXPECT_GE (rig.processor.autoEqFreq.load(), 50.0f);
    EXPECT_LE (rig.processor.autoEqFreq.load(), 250.0f);
    EXPECT_NEAR (rig.processor.autoEqQ.load(), 4.0f, 0.01f);

    juce::AudioBuffer<float> burst (2, 960);
    for (int ch = 0; ch < 2; ++ch)
        burst.copyFrom (ch, 0, in, ch, 0, 960);
    rig.run (burst);
    const float boost = rig.processor.autoEqGainDb.load();
    EXPECT_GT (boost, 0.0f);
    EXPECT_LE (boost, 9.0f);

    // Switched off by "eqenabled": it fades, then rests at 0 dB on the last frequency.
    testutils::setParam (rig.processor, "eqenabled", 0.0f);
    juce::AudioBuffer<float> silence (2, 512);
    silence.clear();
    rig.run (silence);
    EXPECT_GT (rig.processor.autoEqGainDb.load(), 0.0f);
    juce::AudioBuffer<float> longSilence (2, 24000);
    longSilence.clear();
    rig.run (longSilence);
    EXPECT_EQ (rig.processor.autoEqGainDb.load(), 0.0f);
    EXPECT_GE (rig.processor.autoEqFreq.load(), 50.0f);

    // The gain publication follows 20 log10 (1 + bell gain).
    rig.processor.prepareToPlay (kRate, 512);
    EXPECT_EQ (rig.processor.autoEqGainDb.load(), 0.0f);
}
