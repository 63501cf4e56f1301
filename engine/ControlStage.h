#pragma once

#include "engine/SidechainEnvelope.h"
#include "engine/TempoLfo.h"

#include <juce_audio_basics/juce_audio_basics.h>

// What the sidechain (or its absence) does to the shaping: the values of "clipsource".
enum class ClipSource
{
    main = 0,
    sidechain,
    inverse,
    both,
    duck,
    scClip,
    scFollow,
    scPunch
};

// The per-sample loop in front of the oversampler: smooths drive, threshold, mix and sidechain
// gain, runs the LFO and the sidechain envelope, applies the clip-source mode, and writes the
// driven signal with the control values the shaper and the output section read.
class ControlStage
{
public:
    struct BlockSettings
    {
        int lfoRateRaw = 0;   // the raw "lforate" truncated toward zero
        int lfoRateIndex = 0; // the same clamped to 0..6
        float lfoDepthRaw = 0.0f;
        LfoShape lfoShape = LfoShape::sine;
        float attackMs = 10.0f;
        float releaseMs = 80.0f;
        ClipSource mode = ClipSource::main;
        bool sidechainPresent = false;
        double bpm = 120.0;
    };

    struct Buffers
    {
        const float* mainL = nullptr; // the EQ'd main channels; mainR may equal mainL
        const float* mainR = nullptr;
        const float* dryL = nullptr; // the undelayed, un-EQ'd input, for the input peaks
        const float* dryR = nullptr;
        const float* scL = nullptr; // both null without a sidechain; scR equals scL for a mono one
        const float* scR = nullptr;
        float* drivenL = nullptr;
        float* drivenR = nullptr; // written only with two channels
        float* threshold = nullptr;
        float* mix = nullptr;
        float* sourceGain = nullptr;
        float* drive = nullptr;
        int numChannels = 1;
        int numSamples = 0;
    };

    struct Result
    {
        float peakL = 0.0f;
        float peakR = 0.0f;
        int clippedSamples = 0;
    };

    // Restarts the ramps from their neutral values and clears the LFO, envelope and punch state.
    void prepare (double sampleRate);

    void setUpBlock (const BlockSettings& settings) noexcept;

    Result process (const Buffers& io) noexcept;

    bool isLfoOn() const noexcept { return lfoOn; }
    float getLfoRateHz() const noexcept { return lfoOn ? lfoRate : 0.0f; }
    float getLfoPhase() const noexcept { return lfoOn ? lfo.phase : 0.0f; }
    float getEnvelope() const noexcept { return envelope.level; }
    float getPunchLevel() const noexcept { return punchLevel; }

    juce::SmoothedValue<float> driveSmoother { 1.0f }, thresholdSmoother { 1.0f }, mixSmoother { 1.0f },
        scGainSmoother { 1.0f }, lfoDepthSmoother { 0.0f };

private:
    float sampleRateF = 44100.0f;
    TempoLfo lfo;
    SidechainEnvelope envelope;
    float punchLevel = 0.0f;
    float punchDecay = 0.0f;

    bool lfoOn = false;
    float lfoRate = 0.0f;
    LfoShape lfoShape = LfoShape::sine;
    ClipSource mode = ClipSource::main;
    bool bothInForce = false;
};
