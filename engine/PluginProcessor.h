#pragma once

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_dsp/juce_dsp.h>

#include <atomic>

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
    void processBlock (juce::AudioBuffer<float>&, juce::MidiBuffer&) override;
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

    static constexpr int kLutSize = 1024;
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

    bool isBusesLayoutSupported (const BusesLayout& layouts) const override;

private:
    void cacheRawParameterPointers();

    // The one restore behind setStateInformation and loadPresetFromFile; false when the blob was
    // refused, in which case nothing changed.
    bool restoreState (const void* data, int sizeInBytes);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (RURoruduzAudioProcessor)
};
