/*
 * Runs test signals through the full processor the way a host would. Construction fixes the bus
 * layout and parameters first and prepares the processor last. Tests then build an input with
 * constant() or noise(), which match the rig's channel count, and pass it to run(). Processor
 * state carries on between blocks and between run() calls, so a test that needs a clean start
 * needs a new rig.
 */
#pragma once

#include "support/TestUtils.h"

#include <functional>
#include <vector>

// A prepared processor with a chosen layout, fed by whole signals cut into host blocks.
struct ProcessorRig
{
    struct Options
    {
        int oversampling = 0; // "oversampling" choice index: 0..3 = 1x..8x
        bool stereo = true;
        int sidechainChannels = 0; // 0 (off), 1 or 2
        double sampleRate = 48000.0;
        int blockSize = 512;
        bool neutralOutput = true; // DC blocker and limiter off, so values pass unchanged
    };

    ProcessorRig() : ProcessorRig (Options {}) {}

    explicit ProcessorRig (const Options& o, std::function<void (RURoruduzAudioProcessor&)> configure = {})
        : options (o)
    {
        const auto main = o.stereo ? juce::AudioChannelSet::stereo() : juce::AudioChannelSet::mono();
        // The sidechain bus is listed even when off, as a disabled set, so the layout keeps the
        // declared two inputs.
        juce::AudioProcessor::BusesLayout layout;
        layout.inputBuses.add (main);
        layout.inputBuses.add (o.sidechainChannels == 0   ? juce::AudioChannelSet::disabled()
                               : o.sidechainChannels == 1 ? juce::AudioChannelSet::mono()
                                                          : juce::AudioChannelSet::stereo());
        layout.outputBuses.add (main);
        processor.setBusesLayout (layout);

        testutils::setParam (processor, "oversampling", (float) o.oversampling);
        if (o.neutralOutput)
        {
            testutils::setParam (processor, "dcblocker", 0.0f);
            testutils::setParam (processor, "limiter", 0.0f);
        }
        // Called after the rig's own settings, so a test can override them, and before
        // prepareToPlay, so preparation sees the final values.
        if (configure)
            configure (processor);
        processor.prepareToPlay (o.sampleRate, o.blockSize);
    }

    int mainChannels() const { return options.stereo ? 2 : 1; }
    int totalChannels() const { return mainChannels() + options.sidechainChannels; }

    // Processes the signal in host blocks of blockSize and returns what the processor wrote.
    juce::AudioBuffer<float> run (const juce::AudioBuffer<float>& input, int blockSize = -1)
    {
        // Zero or a negative size selects the size the processor was prepared with.
        if (blockSize <= 0)
            blockSize = options.blockSize;
        juce::AudioBuffer<float> io;
        io.makeCopyOf (input);
        juce::MidiBuffer midi;
        for (int start = 0; start < io.getNumSamples(); start += blockSize)
        {
            // Refers to io's memory at an offset without copying, so the processor writes straight
            // into the result. The last piece may be short: 1000 samples at 512 give 512 and 488.
            juce::AudioBuffer<float> piece (io.getArrayOfWritePointers(), io.getNumChannels(), start,
                                            std::min (blockSize, io.getNumSamples() - start));
            processor.processBlock (piece, midi);
        }
        // Has as many channels as the input, including any sidechain channels after the main ones.
        return io;
    }

    // A constant signal: value per channel (main channels first, then the sidechain's).
    juce::AudioBuffer<float> constant (int numSamples, std::vector<float> values) const
    {
        juce::AudioBuffer<float> b (totalChannels(), numSamples);
        // With fewer values than channels the last one is repeated, so { 0.5 } fills them all. The
        // list must hold at least one value.
        for (int ch = 0; ch < totalChannels(); ++ch)
            for (int i = 0; i < numSamples; ++i)
                b.setSample (ch, i, values[(size_t) std::min<int> (ch, (int) values.size() - 1)]);
        return b;
    }

    juce::AudioBuffer<float> noise (int numSamples, float level = 0.5f, int seed = 1) const
    {
        juce::AudioBuffer<float> b (totalChannels(), numSamples);
        // One generator runs through the channels in turn, so they get different noise, while the
        // same seed repeats the whole signal. Samples lie within -level..level.
        juce::Random rng (seed);
        for (int ch = 0; ch < totalChannels(); ++ch)
            for (int i = 0; i < numSamples; ++i)
                b.setSample (ch, i, level * (2.0f * rng.nextFloat() - 1.0f));
        return b;
    }

    Options options;
    RURoruduzAudioProcessor processor;
};
