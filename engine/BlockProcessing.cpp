/*
 * Turns one host block into clipped output. prepareToPlay sizes the buffers and readies the
 * stages; processBlock then reads the parameters, lets the control stage write driven audio and
 * per-sample threshold, mix and gain arrays, shapes the driven audio oversampled, and has the
 * output section combine it with the delayed dry signal. The shaping loop is picked from a table
 * built at compile time, unless a curve table is in use. Results for the display go out through
 * atomics at the end of the block.
 */
#include "engine/PluginProcessor.h"

#include "engine/DcBlocker.h"
#include "engine/InputCleanup.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <type_traits>
#include <utility>

namespace
{
// Buffers hold at least this many samples even when the host announces less, so a somewhat larger
// block than announced still runs in one piece.
constexpr int kMinMaxBlockSize = 8192;
constexpr int kNumAlgorithms = 27;
constexpr int kNumClipSources = 8;
constexpr int kNumLfoRates = 7;
constexpr int kNumLfoShapes = 4;
constexpr int kDefaultOversampling = 2; // 4x

float gainFromDb (float db) noexcept { return juce::Decibels::decibelsToGain (db); }
bool isOn (float raw) noexcept { return raw > 0.5f; }

// One shaping loop per algorithm, each with its function inlined; the block picks one.
using ShapeStep = void (*) (OversampledShaper&, juce::AudioBuffer<float>&, int, int, const float*) noexcept;

// The curve is a template argument, not a run-time pointer, so the inner loop can inline it. The
// only indirect call is the one per block through ShapeStep.
template <shaping::ShapeFn shape>
void shapeWith (OversampledShaper& shaper, juce::AudioBuffer<float>& buffer, int numChannels, int numSamples,
                const float* thresholds) noexcept
{
    shaper.process (buffer, numChannels, numSamples, thresholds, [] (float x, float t) noexcept { return shape (x, t); });
}

// A curve with a run form is shaped a span at a time, its transcendental evaluated as vectors.
template <typename RunForm>
struct RunShape
{
    // Builds a new run form from the threshold on each request and keeps nothing between calls,
    // unlike the cache used for soft tanh.
    RunForm at (float t) const noexcept { return RunForm (t); }
};

template <typename RunForm>
void shapeRunWith (OversampledShaper& shaper, juce::AudioBuffer<float>& buffer, int numChannels, int numSamples,
                   const float* thresholds) noexcept
{
    shaper.process (buffer, numChannels, numSamples, thresholds, RunShape<RunForm> {});
}

// Table entry i is algorithm i + 1.
template <size_t index>
constexpr ShapeStep shapeStepAt()
{
    using RunForm = typename shaping::RunFormOf<(ClipAlgorithm) (index + 1)>::type;
    // A void run form marks a curve that has only the sample-by-sample function. The branch must
    // be constexpr: an ordinary if would also instantiate shapeRunWith<void>, which cannot
    // compile.
    if constexpr (std::is_void_v<RunForm>)
        return &shapeWith<shaping::kBlockShapers[index]>;
    else
        return &shapeRunWith<RunForm>;
}

template <size_t... index>
constexpr std::array<ShapeStep, sizeof...(index)> makeShapeSteps (std::index_sequence<index...>)
{
    return { { shapeStepAt<index>()... } };
}

// The length follows kBlockShapers, so a curve added there gets its loop without a change here.
constexpr auto kShapeSteps = makeShapeSteps (std::make_index_sequence<std::size (shaping::kBlockShapers)>());

void shapeSoftTanh (OversampledShaper& shaper, juce::AudioBuffer<float>& buffer, int numChannels, int numSamples,
                    const float* thresholds) noexcept
{
    // The threshold rarely moves within a block: its terms are worked out again only when it does.
    shaper.process (buffer, numChannels, numSamples, thresholds, shaping::SoftTanhCache {});
}

// The same choice as shaping::blockShaperFor: algorithms 1 to 26 from the table, all else hard clip.
ShapeStep shapeStepFor (int algorithm) noexcept
{
    // Tested before the table so that soft tanh gets the loop with the cached threshold terms
    // instead of its plain table entry.
    if (algorithm == (int) ClipAlgorithm::softTanh)
        return &shapeSoftTanh;
    // Algorithm 1 reads slot 0 and the last one reads slot size - 1. Zero and anything outside the
    // range fall back to hard clip, so the result is never null.
    return algorithm >= 1 && algorithm <= (int) kShapeSteps.size() ? kShapeSteps[(size_t) algorithm - 1]
                                                                   : &shapeWith<shaping::hardClip>;
}

// The curve display's ring: input and shaped value of every 32nd output sample.
class OperatingPointRing final : public OperatingPointRecorder
{
public:
    OperatingPointRing (RURoruduzAudioProcessor& p, ClipAlgorithm a) noexcept : processor (p), algorithm (a) {}

    // Pairs the undriven input with the curve's value for the driven input. The value is computed
    // afresh at the output rate, not taken from the oversampled result, and both are limited to
    // 1.5 either way for the display.
    void record (float dryIn, float drivenIn, float threshold) noexcept override
    {
        // The stored index is one past the last slot written, so it can equal the ring size; the
        // remainder brings it back to 0. After slot kOpRingSize - 1 the index holds kOpRingSize
        // and the next record goes to slot 0.
        const int slot = processor.opIndex.load (std::memory_order_relaxed) % RURoruduzAudioProcessor::kOpRingSize;
        processor.opIn[slot].store (std::clamp (dryIn, -1.5f, 1.5f), std::memory_order_relaxed);
        processor.opOut[slot].store (std::clamp (processor.applyClippingInst (drivenIn, threshold, algorithm), -1.5f, 1.5f),
                                     std::memory_order_relaxed);
        // Readers see a slot's index only after both of its values.
        processor.opIndex.store (slot + 1, std::memory_order_release);
    }

private:
    RURoruduzAudioProcessor& processor;
    ClipAlgorithm algorithm;
};

} // namespace

// Must run before processBlock does any work: it sets the sizes, channel count and sample rate
// that the block code relies on. Memory for the per-sample arrays is obtained here, not while
// audio runs.
void RURoruduzAudioProcessor::prepareToPlay (double sampleRate, int samplesPerBlock)
{
    dspSampleRate = sampleRate;
    prepareAutoEq (sampleRate);
    maxBlockSize = std::max (samplesPerBlock, kMinMaxBlockSize);

    controlStage.prepare (sampleRate);
    outputSection.prepare (sampleRate, monoParam->load());

    rebuildUserLUT();

    // At least one channel, so a layout without outputs still gives the shaper and buffers a valid
    // size.
    const int channels = std::max (1, getTotalNumOutputChannels());
    int factor = kDefaultOversampling;
    // The factor is an exponent: 0 to 3 mean 1, 2, 4 and 8 times. processBlock does not read this
    // parameter; it runs with whatever factor the shaper was prepared with.
    if (auto* oversampling = apvts.getRawParameterValue ("oversampling"))
        factor = juce::jlimit (0, 3, (int) oversampling->load());
    shaper.prepare (channels, factor, maxBlockSize);

    // One figure serves both the host and the dry path's delay. If they differed, the dry and wet
    // signals, or this track and the others, would no longer line up.
    const int latency = shaper.getLatencySamples();
    setLatencySamples (latency);
    latencyCompensation.prepare (latency);

    // The contents are not cleared, and memory that is already large enough is kept. processBlock
    // copies into the dry buffer before it is read.
    dryBuffer.setSize (channels, maxBlockSize, false, false, true);
    drivenBuffer.setSize (channels, maxBlockSize, false, false, true);
    for (auto* v : { &thresholdPerSample, &mixPerSample, &sourceGainPerSample, &drivePerSample })
        v->assign ((size_t) maxBlockSize, 1.0f);

    prepareEqBands (sampleRate);
    prepareAnalyser();
    // Caps the channels processed in a block at the number the buffers were made for.
    preparedChannels = channels;
}

void RURoruduzAudioProcessor::releaseResources()
{
    shaper.reset();
}

// The order matters: the dry copy precedes the EQ, the control stage precedes the shaper that
// reads its thresholds, and the delay comes after the control stage has read the undelayed input.
void RURoruduzAudioProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi)
{
    // Decaying filter and envelope tails would otherwise reach denormal values, which can be very
    // slow to compute. The previous mode returns when the function exits.
    juce::ScopedNoDenormals noDenormals;

    const int n = buffer.getNumSamples();
    // A host that grew the layout without preparing again gets only the prepared channels processed.
    const int channels = std::min ({ buffer.getNumChannels(), getTotalNumOutputChannels(), preparedChannels });
    // Nothing is touched on this path: the audio stays as it came and the meters keep their last
    // values.
    if (n <= 0 || channels <= 0 || ! shaper.isPrepared())
        return;

    // With a limit of 8192, a block of 20000 becomes pieces of 8192, 8192 and 3616. Each fits, so
    // the recursion goes one level deep. Parameters are read again for each piece, and the meters
    // end up showing the last one.
    if (n > maxBlockSize)
    {
        for (int start = 0; start < n; start += maxBlockSize)
        {
            // Refers to the host's own memory at an offset, so the result lands in place. All
            // channels are passed on, since the sidechain may sit behind the main ones.
            juce::AudioBuffer<float> piece (buffer.getArrayOfWritePointers(), buffer.getNumChannels(), start,
                                            std::min (n - start, maxBlockSize));
            processBlock (piece, midi);
        }
        return;
    }

    // Runs over every channel in the buffer, not just the processed ones, because sidechain
    // channels feed the envelope and can be mixed into the driven signal.
    for (int ch = 0; ch < buffer.getNumChannels(); ++ch)
        InputCleanup::cleanChannel (buffer.getWritePointer (ch), n);

    //==============================================================================
    // Every parameter once per block.
    outputSection.monoSmoother.setTargetValue (isOn (monoParam->load()) ? 1.0f : 0.0f);

    const float driveDb = driveParam->load();
    const float thresholdDb = thresholdParam->load();
    const float wetDry = wetDryParam->load();
    const float scGainDb = scGainParam->load();
    const float attackMs = attackParam->load();
    const float releaseMs = releaseParam->load();
    const float smoothing = smoothingParam->load();
    // Clamped before the casts to enum types further down, so an out-of-range value picks the
    // nearest valid entry.
    const int algorithm = juce::jlimit (0, kNumAlgorithms - 1, (int) algorithmParam->load());
    const int clipSource = juce::jlimit (0, kNumClipSources - 1, (int) clipSourceParam->load());
    const float dimension = dimensionParam->load();
    const float outGainDb = outGainParam->load();
    const float lfoRateRaw = lfoRateParam->load();
    const float lfoDepthRaw = lfoDepthParam->load();
    const int lfoShape = juce::jlimit (0, kNumLfoShapes - 1, (int) lfoShapeParam->load());
    const float saturationAmount = saturationParam->load();
    const bool dcBlockerOn = isOn (dcBlockerParam->load());
    const bool limiterOn = isOn (limiterParam->load());
    const bool autoGainOn = isOn (autoGainParam->load());
    const float eqEnabledRaw = eqEnabledParam->load();
    const bool eqOn = isOn (eqEnabledRaw);
    const bool bandMode = (int) eqModeParam->load() == 1;

    // Decibels become linear gain before smoothing, so the ramps move in gain and the per-sample
    // code only multiplies. The smoothers glide to these targets over the samples to come.
    controlStage.driveSmoother.setTargetValue (gainFromDb (driveDb));
    controlStage.thresholdSmoother.setTargetValue (gainFromDb (thresholdDb));
    controlStage.mixSmoother.setTargetValue (wetDry);
    controlStage.scGainSmoother.setTargetValue (gainFromDb (scGainDb));
    outputSection.smoothingSmoother.setTargetValue (smoothing);
    outputSection.dimensionSmoother.setTargetValue (dimension);
    outputSection.outGainSmoother.setTargetValue (gainFromDb (outGainDb));
    controlStage.lfoDepthSmoother.setTargetValue (lfoDepthRaw);
    outputSection.saturationSmoother.setTargetValue (saturationAmount);

    const float fs = (float) dspSampleRate;
    OutputSection::Settings outputSettings;
    // Undoes the drive: +12 dB is a gain of about 3.98, giving 0.251. The lower bound of 1 means
    // negative drive leaves the level alone instead of being boosted back.
    outputSettings.autoGain = autoGainOn ? 1.0f / std::max (1.0f, gainFromDb (driveDb)) : 1.0f;
    outputSettings.dcPole = DcBlocker::pole (fs);
    outputSettings.dcBlocker = dcBlockerOn;
    outputSettings.limiter = limiterOn;
    outputSettings.bandReference = eqOn && bandMode;

    //==============================================================================
    bool playing = false;
    // A missing play head or position leaves playing false and the previous tempo in force.
    if (auto* host = getPlayHead())
    {
        if (const auto position = host->getPosition())
        {
            // Only a real tempo replaces the last one; the stand-alone player reports none.
            if (const auto bpm = position->getBpm(); bpm.hasValue() && std::isfinite (*bpm) && *bpm > 0.0)
                hostBpm = *bpm;
            playing = position->getIsPlaying();
        }
    }
    hostPlaying.store (playing);

    const auto* sidechainBus = getBusCount (true) >= 2 ? getBus (true, 1) : nullptr;
    const float* scL = nullptr;
    const float* scR = nullptr;
    if (sidechainBus != nullptr && sidechainBus->isEnabled() && sidechainBus->getNumberOfChannels() > 0)
    {
        const int first = getChannelIndexInProcessBlockBuffer (true, 1, 0);
        const int count = sidechainBus->getNumberOfChannels();
        // The bus layout and the buffer can disagree; if the channels are not really there, the
        // block runs as if no sidechain were connected. A mono sidechain uses one pointer for both
        // sides, so their average is the mono signal itself.
        if (first >= 0 && first + count <= buffer.getNumChannels())
        {
            scL = buffer.getReadPointer (first);
            scR = count >= 2 ? buffer.getReadPointer (first + 1) : scL;
        }
    }
    const bool sidechainPresent = scL != nullptr;

    ControlStage::BlockSettings controlSettings;
    // Both forms are needed: the unclamped value tells setUpBlock whether the LFO is on at all,
    // since below 1 means off, while the clamped one picks the rate.
    controlSettings.lfoRateRaw = (int) lfoRateRaw;
    controlSettings.lfoRateIndex = juce::jlimit (0, kNumLfoRates - 1, (int) lfoRateRaw);
    controlSettings.lfoDepthRaw = lfoDepthRaw;
    controlSettings.lfoShape = (LfoShape) lfoShape;
    controlSettings.attackMs = attackMs;
    controlSettings.releaseMs = releaseMs;
    controlSettings.mode = (ClipSource) clipSource;
    controlSettings.sidechainPresent = sidechainPresent;
    controlSettings.bpm = hostBpm;
    controlStage.setUpBlock (controlSettings);

    // The shaping path is chosen once per block; a table flipped meanwhile counts from the next one.
    const auto shapeStep = shapeStepFor (algorithm);
    float tableCopy[lut::kSize];
    // Null means that the curve chosen above does the shaping; this includes the sample algorithm
    // while no sample is loaded. The copy lives on the stack, so the shaper's pointer is good for
    // this call.
    const float* table = nullptr;
    if (algorithm == (int) ClipAlgorithm::userCurve)
    {
        lut::copyActive (userLUT, userLUTActive, tableCopy);
        table = tableCopy;
    }
    else if (algorithm == (int) ClipAlgorithm::audioSample && sampleLoaded.load (std::memory_order_acquire))
    {
        lut::copyActive (sampleLUT, sampleLUTActive, tableCopy);
        table = tableCopy;
    }


    //==============================================================================
    for (int ch = 0; ch < channels; ++ch)
        dryBuffer.copyFrom (ch, 0, buffer, ch, 0, n);

    // The analyser sees the input before the EQ stages. The dry copy has also been taken by now,
    // so the input peaks and the dry path come from the signal before EQ.
    processAnalyser (buffer, channels, n);
    processEqStages (buffer, channels, n, dspSampleRate, eqEnabledRaw, bandMode);

    scActive.store (sidechainPresent);
    // Measures the average of both sides before the sidechain gain. Opposite samples cancel: 0.8
    // and -0.8 read as 0.
    float sidechainPeak = 0.0f;
    if (sidechainPresent)
        for (int i = 0; i < n; ++i)
            sidechainPeak = std::max (sidechainPeak, std::abs (0.5f * (scL[i] + scR[i])));
    scPeak.store (sidechainPeak);

    const bool stereo = channels >= 2;
    ControlStage::Buffers controlIo;
    controlIo.mainL = buffer.getReadPointer (0);
    // In mono the right inputs point at the left ones, while the driven right output is null and
    // must not be written.
    controlIo.mainR = stereo ? buffer.getReadPointer (1) : controlIo.mainL;
    controlIo.dryL = dryBuffer.getReadPointer (0);
    controlIo.dryR = stereo ? dryBuffer.getReadPointer (1) : controlIo.dryL;
    controlIo.scL = scL;
    controlIo.scR = scR;
    controlIo.drivenL = drivenBuffer.getWritePointer (0);
    controlIo.drivenR = stereo ? drivenBuffer.getWritePointer (1) : nullptr;
    controlIo.threshold = thresholdPerSample.data();
    controlIo.mix = mixPerSample.data();
    controlIo.sourceGain = sourceGainPerSample.data();
    controlIo.drive = drivePerSample.data();
    controlIo.numChannels = channels;
    controlIo.numSamples = n;
    // Fills the driven buffer and the four per-sample arrays, which the shaper and the output
    // section read below.
    const auto control = controlStage.process (controlIo);
    scEnvelope.store (controlStage.getEnvelope());

    // Both paths shape the driven buffer in place, with thresholds given at the base rate.
    if (table != nullptr)
        shaper.process (drivenBuffer, channels, n, thresholdPerSample.data(), OversampledShaper::TableShape { table });
    else
        shapeStep (shaper, drivenBuffer, channels, n, thresholdPerSample.data());

    latencyCompensation.process (dryBuffer.getArrayOfWritePointers(), buffer.getArrayOfWritePointers(), channels, n);

    OutputSection::Buffers outputIo;
    // reference and out are the same memory for a channel, so the output section has to read a
    // sample's reference before it writes that sample.
    for (int ch = 0; ch < std::min (channels, 2); ++ch)
    {
        outputIo.wet[ch] = drivenBuffer.getReadPointer (ch);
        outputIo.dry[ch] = dryBuffer.getReadPointer (ch);
        outputIo.reference[ch] = buffer.getReadPointer (ch);
        outputIo.out[ch] = buffer.getWritePointer (ch);
    }
    outputIo.mix = mixPerSample.data();
    outputIo.sourceGain = sourceGainPerSample.data();
    outputIo.drive = drivePerSample.data();
    outputIo.threshold = thresholdPerSample.data();
    outputIo.numChannels = channels;
    outputIo.numSamples = n;
    OperatingPointRing opRing (*this, (ClipAlgorithm) algorithm);
    const auto output = outputSection.process (outputIo, outputSettings, &opRing);

    //==============================================================================
    inPeakL.store (control.peakL);
    // The mono path leaves the right peak unused, so the left value fills both meters.
    inPeakR.store (stereo ? control.peakR : control.peakL);
    outPeakL.store (output.peakL);
    outPeakR.store (stereo ? output.peakR : output.peakL);
    // Clipped samples are counted per channel, hence the divisor: 256 hits in a stereo block of
    // 512 give 256 / 1024 = 0.25.
    clipRatio.store (juce::jlimit (0.0f, 1.0f, (float) control.clippedSamples / (float) (channels * n)));
    lfoPhase.store (controlStage.getLfoPhase());
    lfoRateHz.store (controlStage.getLfoRateHz());
    lfoDepth.store (juce::jlimit (0.0f, 1.0f, lfoDepthRaw));
}
