/*
 * Sets up the processor's shared state and answers the host's basic questions about buses,
 * programs, tail and editor. Construction runs in a fixed order: the value tree state is built
 * from the parameter layout, the atomic arrays and the user curve are filled, starting values are
 * pushed through the parameters, and the raw value pointers are cached last. Those pointers refer
 * to storage owned by the value tree state, so they must not be used after it is gone.
 */
#include "engine/PluginProcessor.h"
#include "ui/editor/PluginEditor.h"

const juce::String kPresetPluginVersion { "1.0.3" };

namespace
{
// Taking the array by reference lets N be deduced, which is why each half of a two-dimensional
// table is passed on its own. Relaxed stores are enough while the object is still being
// constructed.
template <typename T, size_t N>
void zeroAtomics (std::atomic<T> (&values)[N])
{
    for (auto& v : values)
        v.store (T {}, std::memory_order_relaxed);
}
} // namespace

RURoruduzAudioProcessor::RURoruduzAudioProcessor()
    : juce::AudioProcessor (BusesProperties()
                                .withInput ("Input", juce::AudioChannelSet::stereo(), true)
                                .withOutput ("Output", juce::AudioChannelSet::stereo(), true)
                                .withInput ("Sidechain", juce::AudioChannelSet::stereo(), false)),
      apvts (*this, nullptr, "Parameters", createParameterLayout())
{
    // Atomic arrays are not value-initialised in C++17.
    zeroAtomics (opIn);
    zeroAtomics (opOut);
    zeroAtomics (userLUT[0]);
    zeroAtomics (userLUT[1]);
    zeroAtomics (sampleLUT[0]);
    zeroAtomics (sampleLUT[1]);
    zeroAtomics (spectrum);

    // Default user curve: the identity line through five points.
    static constexpr float defaultPoints[] { -1.0f, -0.5f, 0.0f, 0.5f, 1.0f };
    userNumPoints = 5;
    for (int i = 0; i < kMaxUserPoints; ++i)
    {
        userX[i] = i < 5 ? defaultPoints[i] : 0.0f;
        userY[i] = userX[i];
    }
    // This array has 49 entries against 50 points, so it cannot be filled in the loop above.
    std::fill (std::begin (userCurvature), std::end (userCurvature), 0.0f);

    struct InitValue
    {
        const char* id;
        float value;
    };

    // Values are in the parameters' own units and repeat the defaults given in
    // createParameterLayout. A default changed only there would be overwritten here at
    // construction.
    static constexpr InitValue kInit[] {
        { "algorithm", 0.0f },  { "clipsource", 0.0f }, { "drive", 0.0f },     { "threshold", 0.0f },
        { "wetdry", 1.0f },     { "scgain", 0.0f },     { "attack", 10.0f },   { "release", 80.0f },
        { "smoothing", 0.0f },  { "dimension", 0.5f },  { "outgain", 0.0f },   { "saturation", 0.0f },
        { "lforate", 0.0f },    { "lfodepth", 0.0f },   { "lfoshape", 0.0f },
    };

    for (const auto& init : kInit)
    {
        // The setter expects a normalised value, so attack's 10 ms goes in as about 0.31. An
        // unknown id yields null and is skipped.
        if (auto* p = apvts.getParameter (init.id))
            p->setValueNotifyingHost (juce::jlimit (0.0f, 1.0f, p->convertTo0to1 (init.value)));
    }

    cacheRawParameterPointers();
}

RURoruduzAudioProcessor::~RURoruduzAudioProcessor() = default;

// Stores each parameter's atomic so that later reads need no lookup by string. The atomics hold
// plain values, not normalised ones: a choice is its index and a bool is 0 or 1. An id missing
// from the layout would leave a null pointer here without any error.
void RURoruduzAudioProcessor::cacheRawParameterPointers()
{
    eqEnabledParam = apvts.getRawParameterValue ("eqenabled");
    eqModeParam = apvts.getRawParameterValue ("eqmode");

    for (int b = 0; b < kNumEqBands; ++b)
    {
        const juce::String prefix = "eq" + juce::String (b + 1);
        auto& band = eqBandParams[b];
        band.on = apvts.getRawParameterValue (prefix + "_on");
        band.type = apvts.getRawParameterValue (prefix + "_type");
        band.freq = apvts.getRawParameterValue (prefix + "_freq");
        band.gain = apvts.getRawParameterValue (prefix + "_gain");
        band.q = apvts.getRawParameterValue (prefix + "_q");
    }

    monoParam = apvts.getRawParameterValue ("mono");
    driveParam = apvts.getRawParameterValue ("drive");
    thresholdParam = apvts.getRawParameterValue ("threshold");
    wetDryParam = apvts.getRawParameterValue ("wetdry");
    scGainParam = apvts.getRawParameterValue ("scgain");
    attackParam = apvts.getRawParameterValue ("attack");
    releaseParam = apvts.getRawParameterValue ("release");
    smoothingParam = apvts.getRawParameterValue ("smoothing");
    algorithmParam = apvts.getRawParameterValue ("algorithm");
    clipSourceParam = apvts.getRawParameterValue ("clipsource");
    dimensionParam = apvts.getRawParameterValue ("dimension");
    outGainParam = apvts.getRawParameterValue ("outgain");
    lfoRateParam = apvts.getRawParameterValue ("lforate");
    lfoDepthParam = apvts.getRawParameterValue ("lfodepth");
    lfoShapeParam = apvts.getRawParameterValue ("lfoshape");
    saturationParam = apvts.getRawParameterValue ("saturation");
    dcBlockerParam = apvts.getRawParameterValue ("dcblocker");
    limiterParam = apvts.getRawParameterValue ("limiter");
    autoGainParam = apvts.getRawParameterValue ("autogain");
    autoEqParam = apvts.getRawParameterValue ("autoeq");
    autoEqModeParam = apvts.getRawParameterValue ("autoeqmode");
    autoEqAmountParam = apvts.getRawParameterValue ("autoeqamount");
    autoEqSharpnessParam = apvts.getRawParameterValue ("autoeqsharpness");
}

const juce::String RURoruduzAudioProcessor::getName() const { return "Grivelle"; }

// Asks the host to keep processing for a quarter of a second after the input stops.
double RURoruduzAudioProcessor::getTailLengthSeconds() const { return 0.25; }
bool RURoruduzAudioProcessor::acceptsMidi() const { return false; }
bool RURoruduzAudioProcessor::producesMidi() const { return false; }
bool RURoruduzAudioProcessor::isMidiEffect() const { return false; }

juce::AudioProcessorEditor* RURoruduzAudioProcessor::createEditor()
{
    return new RURoruduzAudioProcessorEditor (*this);
}

bool RURoruduzAudioProcessor::hasEditor() const { return true; }

// One program is reported, as some hosts cope badly with none; the other program calls ignore
// their arguments.
int RURoruduzAudioProcessor::getNumPrograms() { return 1; }
int RURoruduzAudioProcessor::getCurrentProgram() { return 0; }
void RURoruduzAudioProcessor::setCurrentProgram (int) {}
const juce::String RURoruduzAudioProcessor::getProgramName (int) { return {}; }
void RURoruduzAudioProcessor::changeProgramName (int, const juce::String&) {}

// Built on first use and kept until the program ends, so the reference may be held. The position
// is the value of lforate: 0 is OFF and 3 is 1/4.
const juce::StringArray& RURoruduzAudioProcessor::getLfoRateNames()
{
    static const juce::StringArray names { "OFF", "1/1", "1/2", "1/4", "1/8", "1/16", "1/32" };
    return names;
}

// Accepts mono to mono or stereo to stereo. The sidechain is judged apart from the main pair, so
// stereo main buses with a mono sidechain pass, as does a layout whose sidechain is disabled or
// absent.
bool RURoruduzAudioProcessor::isBusesLayoutSupported (const BusesLayout& layouts) const
{
    const auto mono = juce::AudioChannelSet::mono();
    const auto stereo = juce::AudioChannelSet::stereo();

    // An empty bus list becomes a disabled set, which fails the next test, instead of asking for a
    // main bus that does not exist.
    const auto mainIn = layouts.inputBuses.isEmpty() ? juce::AudioChannelSet::disabled() : layouts.getMainInputChannelSet();
    if (mainIn != mono && mainIn != stereo)
        return false;

    const auto mainOut = layouts.outputBuses.isEmpty() ? juce::AudioChannelSet::disabled() : layouts.getMainOutputChannelSet();
    if (mainOut != mainIn)
        return false;

    if (layouts.inputBuses.size() >= 2)
    {
        const auto sc = layouts.inputBuses.getReference (1);
        if (! sc.isDisabled() && sc != mono && sc != stereo)
            return false;
    }

    return true;
}

// The plug-in wrappers create the processor through this.
juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new RURoruduzAudioProcessor();
}
