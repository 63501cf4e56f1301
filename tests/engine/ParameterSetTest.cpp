/*
 * Fixes the plugin's parameter list as hosts and saved states see it: order, ids, defaults, names,
 * units, choice texts, value mapping and kinds. Each test builds its own processor, so values set
 * in one cannot affect another. Expected values are mostly in plain units, and the tests convert
 * to or from the normalised 0..1 scale where that mapping is the subject. A failure here means
 * that existing sessions or automation could be read differently.
 */
#include "support/TestUtils.h"

#include <gtest/gtest.h>

namespace
{
// The id must exist, since the expectation logs a missing one but does not stop the function. The
// reference belongs to the processor and must not outlive it.
juce::RangedAudioParameter& param (RURoruduzAudioProcessor& p, const char* id)
{
    auto* parameter = p.apvts.getParameter (id);
    EXPECT_NE (parameter, nullptr) << id;
    return *parameter;
}
} // namespace

TEST (ParameterSet, HoldsSixtySevenParametersInCreationOrder)
{
    RURoruduzAudioProcessor p;
    const auto& params = p.getParameters();
    // 67 is 22 parameters before the bands, 8 bands of 5, and 5 after them. The assertion guards
    // the indexing below.
    ASSERT_EQ (params.size(), 67);

    // Positions count from 1. Band 1 starts at 23 and band 2 at 28, five later; band 8 ends at 22
    // + 40 = 62. Hosts may address parameters by index, so inserting one in the middle would shift
    // all that follow.
    const std::pair<int, const char*> positions[] {
        { 1, "drive" },     { 2, "threshold" },        { 5, "algorithm" }, { 13, "lforate" },
        { 16, "oversampling" }, { 22, "eqmode" },      { 23, "eq1_on" },   { 24, "eq1_type" },
        { 27, "eq1_q" },    { 28, "eq2_on" },          { 62, "eq8_q" },    { 63, "mono" },
        { 64, "autoeq" },   { 67, "autoeqsharpness" },
    };

    for (const auto& [pos, id] : positions)
    {
        auto* withId = dynamic_cast<juce::AudioProcessorParameterWithID*> (params[pos - 1]);
        ASSERT_NE (withId, nullptr);
        EXPECT_EQ (withId->paramID, juce::String (id)) << "position " << pos;
        EXPECT_EQ (withId->getVersionHint(), 0);
    }
}

TEST (ParameterSet, DefaultsNamesAndLabels)
{
    RURoruduzAudioProcessor p;

    struct Case
    {
        const char* id;
        // In the parameter's own unit rather than 0..1 of its travel. Labels do not imply scaling:
        // wetdry is labelled % yet its full value is 1.0.
        float defaultPlain;
        const char* name;
        const char* label;
    };

    const Case cases[] {
        { "drive", 0.0f, "Drive", "dB" },          { "threshold", 0.0f, "Threshold", "dB" },
        { "wetdry", 1.0f, "Wet/Dry", "%" },        { "scgain", 0.0f, "SC Gain", "dB" },
        { "algorithm", 0.0f, "Algorithm", "" },    { "clipsource", 0.0f, "Clip Source", "" },
        { "attack", 10.0f, "Attack", "ms" },       { "release", 80.0f, "Release", "ms" },
        { "smoothing", 0.0f, "Smoothing", "%" },   { "dimension", 0.5f, "Dimension", "%" },
        { "saturation", 0.0f, "Saturation", "%" }, { "outgain", 0.0f, "Output", "dB" },
        { "lforate", 0.0f, "LFO Rate", "" },       { "lfodepth", 0.0f, "LFO Depth", "%" },
        { "lfoshape", 0.0f, "LFO Shape", "" },     { "oversampling", 2.0f, "Oversampling", "" },
        { "dcblocker", 1.0f, "DC Blocker", "" },   { "limiter", 1.0f, "Output Limiter", "" },
        { "autogain", 0.0f, "Auto-Gain", "" },     { "meterballistics", 0.0f, "Meter Ballistics", "" },
        { "eqenabled", 0.0f, "EQ Enabled", "" },   { "eqmode", 0.0f, "EQ Mode", "" },
        { "eq3_freq", 175.0f, "EQ 3 Frequency", "Hz" }, { "eq8_freq", 13000.0f, "EQ 8 Frequency", "Hz" },
        { "eq1_freq", 30.0f, "EQ 1 Frequency", "Hz" },  { "eq5_gain", 0.0f, "EQ 5 Gain", "dB" },
        { "eq2_q", 1.0f, "EQ 2 Q", "" },           { "eq7_type", 0.0f, "EQ 7 Type", "" },
        { "eq4_on", 0.0f, "EQ 4 Enabled", "" },    { "mono", 0.0f, "Mono Output", "" },
        { "autoeq", 0.0f, "Auto EQ", "" },         { "autoeqmode", 0.0f, "Auto EQ Region", "" },
        { "autoeqamount", 6.0f, "Auto EQ Amount", "dB" },
        { "autoeqsharpness", 0.43f, "Auto EQ Sharpness", "%" },
    };

    for (const auto& c : cases)
    {
        auto& parameter = param (p, c.id);
        // The first check reads the current value of a new processor, the second the default a
        // host would reset to. The latter is stored normalised and has to be converted.
        EXPECT_FLOAT_EQ (testutils::getParam (p, c.id), c.defaultPlain) << c.id;
        EXPECT_FLOAT_EQ (parameter.convertFrom0to1 (parameter.getDefaultValue()), c.defaultPlain) << c.id;
        // The argument is the maximum length, large enough that no name here is cut.
        EXPECT_EQ (parameter.getName (100), juce::String (c.name)) << c.id;
        EXPECT_EQ (parameter.getLabel(), juce::String (c.label)) << c.id;
    }

    const juce::StringArray defaultFreqs { "30", "75", "175", "410", "975", "2300", "5500", "13000" };
    // Band ids count from 1 while the frequency list counts from 0.
    for (int b = 1; b <= 8; ++b)
    {
        const juce::String prefix = "eq" + juce::String (b);
        EXPECT_FLOAT_EQ (testutils::getParam (p, prefix + "_freq"), defaultFreqs[b - 1].getFloatValue());
        EXPECT_EQ (testutils::getParam (p, prefix + "_on"), 0.0f);
        EXPECT_EQ (testutils::getParam (p, prefix + "_type"), 0.0f);
        EXPECT_EQ (testutils::getParam (p, prefix + "_gain"), 0.0f);
        EXPECT_FLOAT_EQ (testutils::getParam (p, prefix + "_q"), 1.0f);
    }
}

TEST (ParameterSet, ChoiceItems)
{
    RURoruduzAudioProcessor p;

    // The order matters as much as the wording, because a choice's value is its index. The
    // oversampling default of 2 means 4x for that reason, and reordering the items would change
    // what stored values select.
    const std::pair<const char*, juce::StringArray> cases[] {
        { "lforate", { "OFF", "1/1", "1/2", "1/4", "1/8", "1/16", "1/32" } },
        { "lfoshape", { "SINE", "TRI", "SAW", "SQR" } },
        { "oversampling", { "1x", "2x", "4x", "8x" } },
        { "meterballistics", { "FAST", "SLOW" } },
        { "eqmode", { "SHAPE", "BAND" } },
        { "eq6_type", { "Bell", "LowPass", "HighPass", "LowShelf", "HighShelf", "Notch", "BandPass" } },
        { "autoeqmode", { "TRANS LOW", "TRANS MID", "TRANS HIGH" } },
    };

    for (const auto& [id, items] : cases)
    {
        // The cast gives null for any other parameter type, so it also proves that the id is a
        // choice.
        auto* choice = dynamic_cast<juce::AudioParameterChoice*> (&param (p, id));
        ASSERT_NE (choice, nullptr) << id;
        EXPECT_EQ (choice->choices, items) << id;
    }

    // The public name list must match the parameter's items, or a display built from it would show
    // the wrong rate.
    EXPECT_EQ (dynamic_cast<juce::AudioParameterChoice&> (param (p, "lforate")).choices,
               RURoruduzAudioProcessor::getLfoRateNames());
}

TEST (ParameterSet, RangesSkewsAndSnapping)
{
    RURoruduzAudioProcessor p;

    struct Case
    {
        const char* id;
        float normalised;
        float expectedPlain;
        float tolerance;
    };

    // Normalised → plain through each range's skew.
    const Case fromNormalised[] {
        { "attack", 0.5f, 49.7f, 1e-4f },      { "release", 0.5f, 199.3f, 1e-3f },
        { "eq1_freq", 0.5f, 2002.3f, 0.05f },  { "eq4_q", 0.5f, 2.075f, 1e-5f },
        { "drive", 1.0f, 40.0f, 0.0f },        { "threshold", 0.0f, -40.0f, 0.0f },
        { "eq2_gain", 0.0f, -24.0f, 0.0f },    { "eq2_gain", 1.0f, 24.0f, 0.0f },
        { "scgain", 0.75f, 10.0f, 1e-5f },     { "outgain", 0.25f, -12.0f, 1e-5f },
        { "autoeqamount", 1.0f, 12.0f, 0.0f }, { "eq8_freq", 0.0f, 20.0f, 0.0f },
    };

    for (const auto& c : fromNormalised)
        EXPECT_NEAR (param (p, c.id).convertFrom0to1 (c.normalised), c.expectedPlain, c.tolerance) << c.id;

    // The opposite direction, checked at the two default times.
    EXPECT_NEAR (param (p, "attack").convertTo0to1 (10.0f), 0.3083f, 1e-4f);
    EXPECT_NEAR (param (p, "release").convertTo0to1 (80.0f), 0.3794f, 1e-4f);

    // Snapping to the interval.
    const std::tuple<const char*, float, float> snaps[] {
        { "wetdry", 0.5004f, 0.5f }, { "drive", 12.34f, 12.3f }, { "eq1_gain", 3.456f, 3.46f },
        { "attack", 10.04f, 10.0f },
    };
    for (const auto& [id, typed, snapped] : snaps)
    {
        testutils::setParam (p, id, typed);
        EXPECT_NEAR (testutils::getParam (p, id), snapped, 1e-5f) << id;
    }

    // Int parameters accept whole numbers within their range only.
    const std::tuple<const char*, float, float> ints[] {
        { "algorithm", 26.0f, 26.0f }, { "algorithm", 40.0f, 26.0f }, { "algorithm", 3.4f, 3.0f },
        { "clipsource", 7.0f, 7.0f },  { "clipsource", -2.0f, 0.0f }, { "clipsource", 5.6f, 6.0f },
    };
    for (const auto& [id, typed, stored] : ints)
    {
        testutils::setParam (p, id, typed);
        // Exact comparison is possible because small whole numbers have no rounding error in
        // float.
        EXPECT_EQ (testutils::getParam (p, id), stored) << id << " " << typed;
    }
}

TEST (ParameterSet, EveryParameterIsAutomatableAndOfItsKind)
{
    RURoruduzAudioProcessor p;
    int floats = 0, ints = 0, choices = 0, bools = 0;

    for (auto* base : p.getParameters())
    {
        EXPECT_TRUE (base->isAutomatable());
        EXPECT_FALSE (base->isMetaParameter());
        // A parameter of a fifth kind would enter no counter, and the totals below would no longer
        // add up to 67.
        if (dynamic_cast<juce::AudioParameterFloat*> (base) != nullptr) ++floats;
        else if (dynamic_cast<juce::AudioParameterInt*> (base) != nullptr) ++ints;
        else if (dynamic_cast<juce::AudioParameterChoice*> (base) != nullptr) ++choices;
        else if (dynamic_cast<juce::AudioParameterBool*> (base) != nullptr) ++bools;
    }

    EXPECT_EQ (ints, 2);
    // Six single choices plus the type of each of the eight bands; the switches below split the
    // same way, with one on switch per band.
    EXPECT_EQ (choices, 6 + 8);
    EXPECT_EQ (bools, 6 + 8);
    // The remaining 37 are three per band, 24 in all, plus 13 single ones.
    EXPECT_EQ (floats, 67 - 2 - 14 - 14);
}
