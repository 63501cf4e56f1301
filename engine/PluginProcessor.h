#pragma once

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_dsp/juce_dsp.h>

#include "engine/ControlStage.h"
#include "engine/EqBand.h"
#include "engine/LatencyCompensation.h"
#include "engine/LookupTable.h"
#include "engine/OutputSection.h"
#include "engine/OversampledShaper.h"
#include "engine/RealtimeAnnotations.h"
#include "engine/ShapingAlgorithms.h"
#include "engine/FrequencyAnalyser.h"
#include "engine/TransientEq.h"

#include <atomic>
#include <vector>

// The version written into every saved preset file.
extern const juce::String kPresetPluginVersion;

class RURoruduzAudioProcessor : public juce::AudioProcessor
{
public:
    RURoruduzAudioProcessor();
    ~RURoruduzAudioProcessor() override;

    const juce::String getName() const override;

    void prepareToPlay (double sampleRate, int samplesPerBlock) override;
    void releaseResources() override;
    void processBlock (juce::AudioBuffer<float>&, juce::MidiBuffer&) GRIVELLE_NONBLOCKING override;
    using juce::AudioProcessor::processBlock;

    double getTailLengthSeconds() const override;
    bool acceptsMidi() const override;
    bool producesMidi() const override;
    bool isMidiEffect() const override;

    juce::AudioProcessorEditor* createEditor() override;
    bool hasEditor() const override;

    int getNumPrograms() override;
    int getCurrentProgram() override;
    void setCurrentProgram (int) override;
    const juce::String getProgramName (int) override;
    void changeProgramName (int, const juce::String&) override;

    void getStateInformation (juce::MemoryBlock& destData) override;
    void setStateInformation (const void* data, int sizeInBytes) override;

    // Restores the state held in a preset file (root "DravexPreset") or a bare saved state (root
    // "Parameters"); true only when that state was applied. Message thread.
    bool loadPresetFromFile (const juce::File& file);

    using ParameterLayout = juce::AudioProcessorValueTreeState::ParameterLayout;
    static ParameterLayout createParameterLayout();

    // The seven LFO rate texts, identical to the items of "lforate".
    static const juce::StringArray& getLfoRateNames();

    //==============================================================================
    // Shaping. The pure functions live in ShapingAlgorithms.h; these are the processor's names.
    using ClipAlgorithm = ::ClipAlgorithm;
    static float hardClip (float x, float threshold) noexcept { return shaping::hardClip (x, threshold); }
    static float softTanh (float x, float threshold) noexcept { return shaping::softTanh (x, threshold); }
    static float softAtan (float x, float threshold) noexcept { return shaping::softAtan (x, threshold); }
    static float tubeSaturation (float x, float threshold) noexcept { return shaping::tubeSaturation (x, threshold); }
    static float foldback (float x, float threshold) noexcept { return shaping::foldback (x, threshold); }
    static float diodeClip (float x, float threshold) noexcept { return shaping::diodeClip (x, threshold); }
    static float sineFold (float x, float threshold) noexcept { return shaping::sineFold (x, threshold); }
    static float bitcrush (float x, float threshold) noexcept { return shaping::bitcrush (x, threshold); }
    static float chebyshev3 (float x, float threshold) noexcept { return shaping::chebyshev3 (x, threshold); }
    static float wavefolder (float x, float threshold) noexcept { return shaping::wavefolder (x, threshold); }
    static float asymCrush (float x, float threshold) noexcept { return shaping::asymCrush (x, threshold); }
    static float softSine (float x, float threshold) noexcept { return shaping::softSine (x, threshold); }
    static float cubicSoft (float x, float threshold) noexcept { return shaping::cubicSoft (x, threshold); }
    static float pentode (float x, float threshold) noexcept { return shaping::pentode (x, threshold); }
    static float germanium (float x, float threshold) noexcept { return shaping::germanium (x, threshold); }
    static float octaveUp (float x, float threshold) noexcept { return shaping::octaveUp (x, threshold); }
    static float fuzz (float x, float threshold) noexcept { return shaping::fuzz (x, threshold); }
    static float razor (float x, float threshold) noexcept { return shaping::razor (x, threshold); }
    static float crossover (float x, float threshold) noexcept { return shaping::crossover (x, threshold); }
    static float glitchFold (float x, float threshold) noexcept { return shaping::glitchFold (x, threshold); }
    static float annihilate (float x, float threshold) noexcept { return shaping::annihilate (x, threshold); }
    static float tapeKnee (float x, float threshold) noexcept { return shaping::tapeKnee (x, threshold); }
    static float rectifyFold (float x, float threshold) noexcept { return shaping::rectifyFold (x, threshold); }
    static float plasma (float x, float threshold) noexcept { return shaping::plasma (x, threshold); }
    static float velvetFuzz (float x, float threshold) noexcept { return shaping::velvetFuzz (x, threshold); }

    // One shaped sample for any algorithm value, the two table-driven ones included. Lock-free and
    // allocation-free: safe on the audio thread and on the message thread at any time.
    float applyClippingInst (float x, float threshold, ClipAlgorithm algorithm) const noexcept;

    // Sanitises the user curve in place and renders it into the idle half of userLUT, then makes
    // that half active. Message thread only; takes curveLock (a caller may already hold it).
    void rebuildUserLUT();

    // Publishes a new audio-file waveshape (1024 entries, sanitised into [-1, 1]) and marks it
    // loaded; clearSampleLUT marks it absent. Message thread only; both take curveLock.
    void writeSampleLUT (const float* entries, const juce::String& name);
    void clearSampleLUT();

    //==============================================================================
    // Shared with the editor, the views and the preset bar.
    juce::AudioProcessorValueTreeState apvts;

    std::atomic<float> inPeakL { 0.0f }, inPeakR { 0.0f };
    std::atomic<float> outPeakL { 0.0f }, outPeakR { 0.0f };
    std::atomic<float> clipRatio { 0.0f };
    std::atomic<float> scEnvelope { 0.0f };
    std::atomic<float> scPeak { 0.0f };
    std::atomic<bool> scActive { false };
    std::atomic<float> lfoPhase { 0.0f };
    std::atomic<float> lfoRateHz { 0.0f };
    std::atomic<float> lfoDepth { 0.0f };
    std::atomic<bool> hostPlaying { false };

    static constexpr int kOpRingSize = 128;
    std::atomic<int> opIndex { 0 };
    std::atomic<float> opIn[kOpRingSize];
    std::atomic<float> opOut[kOpRingSize];

    static constexpr int kMaxUserPoints = 50;
    int userNumPoints = 5;
    juce::CriticalSection curveLock; // message thread only
    float userX[kMaxUserPoints] {};
    float userY[kMaxUserPoints] {};
    float userCurvature[kMaxUserPoints - 1] {};

    static constexpr int kLutSize = lut::kSize;
    std::atomic<float> userLUT[2][kLutSize];
    std::atomic<int> userLUTActive { 0 };
    std::atomic<float> sampleLUT[2][kLutSize];
    std::atomic<int> sampleLUTActive { 0 };
    std::atomic<bool> sampleLoaded { false };
    juce::String loadedSampleName;

    std::atomic<float> autoEqFreq { 125.0f };
    std::atomic<float> autoEqQ { 1.0f };
    std::atomic<float> autoEqGainDb { 0.0f };

    struct EqBandParams
    {
        std::atomic<float>* on = nullptr;
        std::atomic<float>* type = nullptr;
        std::atomic<float>* freq = nullptr;
        std::atomic<float>* gain = nullptr;
        std::atomic<float>* q = nullptr;
    };

    static constexpr int kNumEqBands = 8;
    std::atomic<float>* eqEnabledParam = nullptr;
    std::atomic<float>* eqModeParam = nullptr;
    EqBandParams eqBandParams[kNumEqBands];
    std::atomic<float>* monoParam = nullptr;
    std::atomic<float>* driveParam = nullptr;
    std::atomic<float>* thresholdParam = nullptr;
    std::atomic<float>* wetDryParam = nullptr;
    std::atomic<float>* scGainParam = nullptr;
    std::atomic<float>* attackParam = nullptr;
    std::atomic<float>* releaseParam = nullptr;
    std::atomic<float>* smoothingParam = nullptr;
    std::atomic<float>* algorithmParam = nullptr;
    std::atomic<float>* clipSourceParam = nullptr;
    std::atomic<float>* dimensionParam = nullptr;
    std::atomic<float>* outGainParam = nullptr;
    std::atomic<float>* lfoRateParam = nullptr;
    std::atomic<float>* lfoDepthParam = nullptr;
    std::atomic<float>* lfoShapeParam = nullptr;
    std::atomic<float>* saturationParam = nullptr;
    std::atomic<float>* dcBlockerParam = nullptr;
    std::atomic<float>* limiterParam = nullptr;
    std::atomic<float>* autoGainParam = nullptr;
    std::atomic<float>* autoEqParam = nullptr;
    std::atomic<float>* autoEqModeParam = nullptr;
    std::atomic<float>* autoEqAmountParam = nullptr;
    std::atomic<float>* autoEqSharpnessParam = nullptr;

    static constexpr int kSpectrumBins = 1024;
    std::atomic<float> spectrum[kSpectrumBins];

    using EqBandState = ::EqBandState;
    static void updateEqBandCoefs (EqBandState& band, double sampleRate) { ::updateEqBandCoefs (band, sampleRate); }

    bool isBusesLayoutSupported (const BusesLayout& layouts) const override;

private:
    void cacheRawParameterPointers();

    //==============================================================================
    // Block processing. Audio thread only; prepareToPlay sizes and resets all of it.
    double dspSampleRate = 44100.0;
    double hostBpm = 120.0;         // kept while the host reports no tempo
    int maxBlockSize = 8192;        // largest number of samples processed in one pass
    int preparedChannels = 0;       // channels the work buffers were sized for; 0 until prepared

    ControlStage controlStage;
    OversampledShaper shaper;
    LatencyCompensation latencyCompensation;
    OutputSection outputSection;

    juce::AudioBuffer<float> dryBuffer;    // cleaned input before any EQ
    juce::AudioBuffer<float> drivenBuffer; // driven, then shaped in place
    std::vector<float> thresholdPerSample, mixPerSample, sourceGainPerSample, drivePerSample;

    // Analyser, automatic EQ and 8-band EQ (EqStages.cpp), called by the block-processing frame.
    void prepareAutoEq (double sampleRate);
    void prepareEqBands (double sampleRate);
    void prepareAnalyser();
    void processAnalyser (const juce::AudioBuffer<float>& buffer, int numChannels, int numSamples);
    // The frame passes the block's own "eqenabled" and "eqmode", so one block never mixes two readings.
    void processEqStages (juce::AudioBuffer<float>& buffer, int numChannels, int numSamples, double sampleRate,
                          float eqEnabled, bool bandMode);

    FrequencyAnalyser analyser { spectrum };
    TransientEq transientEq;
    EqBandState eqBands[kNumEqBands];

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (RURoruduzAudioProcessor)
};
