#pragma once

#include "engine/DcBlocker.h"
#include "engine/Saturation.h"
#include "engine/SmoothingLowPass.h"
#include "engine/StereoDimension.h"

#include <juce_audio_basics/juce_audio_basics.h>

// Receives the curve display's operating points: the dry input, the driven input and the
// threshold of every 32nd output sample.
struct OperatingPointRecorder
{
    virtual ~OperatingPointRecorder() = default;
    virtual void record (float dryIn, float drivenIn, float threshold) noexcept = 0;
};

// Turns the shaped (wet) signal into the output: smoothing low-pass, wet/dry mix, operating
// points, dimension with chorus, saturation, output gain, DC blocker, limiter and mono fold.
class OutputSection
{
public:
    static constexpr int kOpInterval = 32;

    struct Buffers
    {
        const float* wet[2] { nullptr, nullptr };        // shaped, downsampled
        const float* dry[2] { nullptr, nullptr };        // delayed dry copy
        const float* reference[2] { nullptr, nullptr };  // delayed EQ'd signal, used in BAND mode
        float* out[2] { nullptr, nullptr };              // may alias reference
        const float* mix = nullptr;
        const float* sourceGain = nullptr;
        const float* drive = nullptr;
        const float* threshold = nullptr;
        int numChannels = 1;
        int numSamples = 0;
    };

    struct Settings
    {
        bool bandReference = false; // BAND mode: only what the EQ passes is crossfaded
        bool dcBlocker = true;
        bool limiter = true;
        float autoGain = 1.0f;
        float dcPole = 0.0f;
    };

    struct Result
    {
        float peakL = 0.0f;
        float peakR = 0.0f;
    };

    // Restarts the ramps from their neutral values and clears the filters and the chorus.
    void prepare (double sampleRate, float initialMono);

    Result process (const Buffers& io, const Settings& settings, OperatingPointRecorder* recorder) noexcept;

    int getChorusSize() const noexcept { return chorus.getSize(); }

    juce::SmoothedValue<float> smoothingSmoother { 0.0f }, dimensionSmoother { 0.5f }, outGainSmoother { 1.0f },
        saturationSmoother { 0.0f }, monoSmoother { 0.0f };

private:
    float fs = 44100.0f;
    SmoothingLowPass lowPass;
    DimensionChorus chorus;
    Saturation saturation;
    DcBlocker dcBlocker;
    int opSampleCounter = 0; // free-running: never reset, so points keep their cadence
};
