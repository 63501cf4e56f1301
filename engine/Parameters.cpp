/*
 * Builds the full list of parameters from which the processor's value tree state is constructed.
 * Four small helpers wrap the framework's parameter classes and append to one list, and
 * createParameterLayout calls them in order, with a loop for the EQ bands. The id strings are the
 * contract with the rest of the program: the processor's constructor and cacheRawParameterPointers
 * look parameters up by the same text, so an id changed here must change there too.
 */
#include "engine/PluginProcessor.h"

namespace
{
using Layout = juce::AudioProcessorValueTreeState::ParameterLayout;
using ParamList = std::vector<std::unique_ptr<juce::RangedAudioParameter>>;

// A skew below 1 gives the low end more of the control's travel, since position is ((value -
// start) / (end - start)) ^ skew. For attack, 10 ms gives (9.9 / 499.9) ^ 0.3, about 0.31, where a
// linear range would give 0.02. An interval of 0 leaves values unsnapped.
void addFloat (ParamList& list, const juce::String& id, const juce::String& name,
               float start, float end, float interval, float skew, float defaultValue, const juce::String& label)
{
    list.push_back (std::make_unique<juce::AudioParameterFloat> (
        juce::ParameterID { id, 0 }, name, juce::NormalisableRange<float> (start, end, interval, skew), defaultValue,
        juce::AudioParameterFloatAttributes().withLabel (label)));
}

// Both bounds are inclusive and the default is 0, so a maxValue of 26 gives 27 settings.
void addInt (ParamList& list, const juce::String& id, const juce::String& name, int maxValue)
{
    list.push_back (std::make_unique<juce::AudioParameterInt> (juce::ParameterID { id, 0 }, name, 0, maxValue, 0));
}

// The parameter's value is the item's index, so reordering or inserting items changes what saved
// settings select.
void addChoice (ParamList& list, const juce::String& id, const juce::String& name,
                const juce::StringArray& items, int defaultIndex = 0)
{
    list.push_back (std::make_unique<juce::AudioParameterChoice> (juce::ParameterID { id, 0 }, name, items, defaultIndex));
}

void addBool (ParamList& list, const juce::String& id, const juce::String& name, bool defaultValue)
{
    list.push_back (std::make_unique<juce::AudioParameterBool> (juce::ParameterID { id, 0 }, name, defaultValue));
}
} // namespace

// Static because the constructor calls it while initialising apvts, before the processor is
// complete.
RURoruduzAudioProcessor::ParameterLayout RURoruduzAudioProcessor::createParameterLayout()
{
    static constexpr float kDefaultFreqs[kNumEqBands] { 30.0f, 75.0f, 175.0f, 410.0f, 975.0f, 2300.0f, 5500.0f, 13000.0f };

    ParamList list;

    addFloat (list, "drive", "Drive", 0.0f, 40.0f, 0.1f, 1.0f, 0.0f, "dB");
    addFloat (list, "threshold", "Threshold", -40.0f, 0.0f, 0.1f, 1.0f, 0.0f, "dB");
    addFloat (list, "wetdry", "Wet/Dry", 0.0f, 1.0f, 0.001f, 1.0f, 1.0f, "%");
    addFloat (list, "scgain", "SC Gain", -20.0f, 20.0f, 0.1f, 1.0f, 0.0f, "dB");
    addInt (list, "algorithm", "Algorithm", 26);
    addInt (list, "clipsource", "Clip Source", 7);
    addFloat (list, "attack", "Attack", 0.1f, 500.0f, 0.1f, 0.3f, 10.0f, "ms");
    addFloat (list, "release", "Release", 1.0f, 2000.0f, 0.1f, 0.3f, 80.0f, "ms");
    addFloat (list, "smoothing", "Smoothing", 0.0f, 1.0f, 0.001f, 1.0f, 0.0f, "%");
    addFloat (list, "dimension", "Dimension", 0.0f, 1.0f, 0.001f, 1.0f, 0.5f, "%");
    addFloat (list, "saturation", "Saturation", 0.0f, 1.0f, 0.001f, 1.0f, 0.0f, "%");
    addFloat (list, "outgain", "Output", -24.0f, 24.0f, 0.1f, 1.0f, 0.0f, "dB");
    addChoice (list, "lforate", "LFO Rate", getLfoRateNames());
    addFloat (list, "lfodepth", "LFO Depth", 0.0f, 1.0f, 0.001f, 1.0f, 0.0f, "%");
    addChoice (list, "lfoshape", "LFO Shape", { "SINE", "TRI", "SAW", "SQR" });
    // Index 2 makes 4x the default.
    addChoice (list, "oversampling", "Oversampling", { "1x", "2x", "4x", "8x" }, 2);
    addBool (list, "dcblocker", "DC Blocker", true);
    addBool (list, "limiter", "Output Limiter", true);
    addBool (list, "autogain", "Auto-Gain", false);
    addChoice (list, "meterballistics", "Meter Ballistics", { "FAST", "SLOW" });
    addBool (list, "eqenabled", "EQ Enabled", false);
    addChoice (list, "eqmode", "EQ Mode", { "SHAPE", "BAND" });

    for (int b = 1; b <= kNumEqBands; ++b)
    {
        // Numbering from 1 gives the ids eq1_on to eq8_q, matching the b + 1 prefix in
        // cacheRawParameterPointers. The frequency table is still indexed from 0, so band 4 starts
        // at 410 Hz.
        const juce::String number (b);
        const juce::String id = "eq" + number;
        const juce::String name = "EQ " + number;

        addBool (list, id + "_on", name + " Enabled", false);
        addChoice (list, id + "_type", name + " Type",
                   { "Bell", "LowPass", "HighPass", "LowShelf", "HighShelf", "Notch", "BandPass" });
        addFloat (list, id + "_freq", name + " Frequency", 20.0f, 20000.0f, 0.0f, 0.3f, kDefaultFreqs[b - 1], "Hz");
        addFloat (list, id + "_gain", name + " Gain", -24.0f, 24.0f, 0.01f, 1.0f, 0.0f, "dB");
        addFloat (list, id + "_q", name + " Q", 0.1f, 8.0f, 0.0f, 0.5f, 1.0f, {});
    }

    addBool (list, "mono", "Mono Output", false);
    addBool (list, "autoeq", "Auto EQ", false);
    addChoice (list, "autoeqmode", "Auto EQ Region", { "TRANS LOW", "TRANS MID", "TRANS HIGH" });
    addFloat (list, "autoeqamount", "Auto EQ Amount", 0.0f, 12.0f, 0.1f, 1.0f, 6.0f, "dB");
    addFloat (list, "autoeqsharpness", "Auto EQ Sharpness", 0.0f, 1.0f, 0.001f, 1.0f, 0.43f, "%");

    // The layout's iterator constructor moves each pointer out of the list and so takes ownership
    // of the parameters.
    return { list.begin(), list.end() };
}
