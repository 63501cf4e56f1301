/*
 * Checks what the processor promises outside audio rendering: its initial state, the bus layouts
 * it accepts, its host-facing answers and its editor. No test here prepares the processor or
 * processes a block, so the values come straight from construction or from a parameter change. The
 * state test reads public members directly, which ties it to the table sizes and cached pointers
 * that other code relies on.
 */
#include "support/TestUtils.h"

#include <gtest/gtest.h>

TEST (Processor, StateAfterConstruction)
{
    RURoruduzAudioProcessor p;

    EXPECT_EQ (p.getName(), "Grivelle");
    EXPECT_EQ (p.userNumPoints, 5);
    const float points[] { -1.0f, -0.5f, 0.0f, 0.5f, 1.0f };
    // The default curve is the straight line y = x through five points. Slots past the fifth must
    // be zero, not leftover memory.
    for (int i = 0; i < RURoruduzAudioProcessor::kMaxUserPoints; ++i)
    {
        EXPECT_EQ (p.userX[i], i < 5 ? points[i] : 0.0f) << i;
        EXPECT_EQ (p.userY[i], i < 5 ? points[i] : 0.0f) << i;
    }
    for (float c : p.userCurvature)
        EXPECT_EQ (c, 0.0f);

    // Both halves of each table are checked, not just the active one, so switching halves cannot
    // expose uninitialised values. Asserting stops at the first bad entry instead of printing one
    // failure per slot.
    for (int half = 0; half < 2; ++half)
        for (int j = 0; j < RURoruduzAudioProcessor::kLutSize; ++j)
        {
            ASSERT_EQ (p.userLUT[half][j].load(), 0.0f);
            ASSERT_EQ (p.sampleLUT[half][j].load(), 0.0f);
        }
    EXPECT_EQ (p.userLUTActive.load(), 0);
    EXPECT_EQ (p.sampleLUTActive.load(), 0);
    EXPECT_FALSE (p.sampleLoaded.load());
    EXPECT_TRUE (p.loadedSampleName.isEmpty());

    EXPECT_EQ (p.autoEqFreq.load(), 125.0f);
    EXPECT_EQ (p.autoEqQ.load(), 1.0f);
    EXPECT_EQ (p.autoEqGainDb.load(), 0.0f);

    // The newest operating point of an empty ring is slot 127, all zero.
    EXPECT_EQ (p.opIndex.load(), 0);
    // Adding the ring size before subtracting keeps the dividend positive: (0 + 128 - 1) % 128 =
    // 127. Without it, index 0 would give -1, since % keeps the sign in C++.
    const int newest = (p.opIndex.load() + RURoruduzAudioProcessor::kOpRingSize - 1) % RURoruduzAudioProcessor::kOpRingSize;
    EXPECT_EQ (newest, 127);
    for (int i = 0; i < RURoruduzAudioProcessor::kOpRingSize; ++i)
    {
        EXPECT_EQ (p.opIn[i].load(), 0.0f);
        EXPECT_EQ (p.opOut[i].load(), 0.0f);
    }
    for (auto& bin : p.spectrum)
        ASSERT_EQ (bin.load(), 0.0f);

    // Copies the current values once into plain floats, so the loop can treat them alike.
    const float displayValues[] { p.inPeakL, p.inPeakR, p.outPeakL, p.outPeakR, p.clipRatio, p.scEnvelope,
                                  p.scPeak, p.lfoPhase, p.lfoRateHz, p.lfoDepth };
    for (float v : displayValues)
        EXPECT_EQ (v, 0.0f);
    EXPECT_FALSE (p.scActive.load());
    EXPECT_FALSE (p.hostPlaying.load());

    // Raw values equal the defaults, and every cached pointer is the tree's own.
    const std::pair<std::atomic<float>*, const char*> pointers[] {
        { p.eqEnabledParam, "eqenabled" },   { p.eqModeParam, "eqmode" },       { p.monoParam, "mono" },
        { p.driveParam, "drive" },           { p.thresholdParam, "threshold" }, { p.wetDryParam, "wetdry" },
        { p.scGainParam, "scgain" },         { p.attackParam, "attack" },       { p.releaseParam, "release" },
        { p.smoothingParam, "smoothing" },   { p.algorithmParam, "algorithm" }, { p.clipSourceParam, "clipsource" },
        { p.dimensionParam, "dimension" },   { p.outGainParam, "outgain" },     { p.lfoRateParam, "lforate" },
        { p.lfoDepthParam, "lfodepth" },     { p.lfoShapeParam, "lfoshape" },   { p.saturationParam, "saturation" },
        { p.dcBlockerParam, "dcblocker" },   { p.limiterParam, "limiter" },     { p.autoGainParam, "autogain" },
        { p.autoEqParam, "autoeq" },         { p.autoEqModeParam, "autoeqmode" },
        { p.autoEqAmountParam, "autoeqamount" }, { p.autoEqSharpnessParam, "autoeqsharpness" },
    };
    // Compares addresses, not values: a pointer cached under the wrong id would often hold the
    // same default and go unnoticed otherwise.
    for (const auto& [pointer, id] : pointers)
        EXPECT_EQ (pointer, p.apvts.getRawParameterValue (id)) << id;

    for (int b = 0; b < RURoruduzAudioProcessor::kNumEqBands; ++b)
    {
        // Ids count bands from 1, the array from 0.
        const auto prefix = "eq" + juce::String (b + 1);
        const auto& band = p.eqBandParams[b];
        EXPECT_EQ (band.on, p.apvts.getRawParameterValue (prefix + "_on"));
        EXPECT_EQ (band.type, p.apvts.getRawParameterValue (prefix + "_type"));
        EXPECT_EQ (band.freq, p.apvts.getRawParameterValue (prefix + "_freq"));
        EXPECT_EQ (band.gain, p.apvts.getRawParameterValue (prefix + "_gain"));
        EXPECT_EQ (band.q, p.apvts.getRawParameterValue (prefix + "_q"));
    }

    const std::pair<const char*, float> defaults[] {
        { "wetdry", 1.0f }, { "attack", 10.0f }, { "release", 80.0f }, { "dimension", 0.5f },
        { "oversampling", 2.0f }, { "autoeqamount", 6.0f }, { "autoeqsharpness", 0.43f },
    };
    for (const auto& [id, value] : defaults)
        EXPECT_FLOAT_EQ (testutils::getParam (p, id), value) << id;
}

TEST (Processor, BusLayouts)
{
    using Set = juce::AudioChannelSet;

    struct Case
    {
        const char* what;
        // Entry 0 is the main input and entry 1 the sidechain.
        juce::Array<Set> inputs;
        juce::Array<Set> outputs;
        bool supported;
    };

    // The table spells out the rule: main input and output must both exist and match, as mono or
    // stereo. The sidechain may be absent, disabled, mono or stereo, whatever the main width. Rows
    // with an empty list check that a missing bus is refused without being indexed.
    const Case cases[] {
        { "stereo, sidechain off", { Set::stereo(), Set::disabled() }, { Set::stereo() }, true },
        { "mono", { Set::mono(), Set::disabled() }, { Set::mono() }, true },
        { "mono without sidechain bus", { Set::mono() }, { Set::mono() }, true },
        { "stereo in, mono out", { Set::stereo(), Set::disabled() }, { Set::mono() }, false },
        { "mono in, stereo out", { Set::mono(), Set::disabled() }, { Set::stereo() }, false },
        { "disabled main input", { Set::disabled(), Set::disabled() }, { Set::stereo() }, false },
        { "no input bus", {}, { Set::stereo() }, false },
        { "no output bus", { Set::stereo() }, {}, false },
        { "three-channel main", { Set::createLCR(), Set::disabled() }, { Set::createLCR() }, false },
        { "mono sidechain", { Set::stereo(), Set::mono() }, { Set::stereo() }, true },
        { "stereo sidechain", { Set::stereo(), Set::stereo() }, { Set::stereo() }, true },
        { "surround sidechain", { Set::stereo(), Set::create5point1() }, { Set::stereo() }, false },
        { "third input bus ignored", { Set::stereo(), Set::stereo(), Set::create5point1() }, { Set::stereo() }, true },
    };

    RURoruduzAudioProcessor p;
    for (const auto& c : cases)
    {
        juce::AudioProcessor::BusesLayout layout;
        layout.inputBuses = c.inputs;
        layout.outputBuses = c.outputs;
        EXPECT_EQ (p.isBusesLayoutSupported (layout), c.supported) << c.what;
    }

    // The framework asks through the same rule.
    juce::AudioProcessor::BusesLayout sidechained;
    // Uses two inputs and one output like the processor itself, because the framework's check
    // turns down a layout with a different number of buses before asking the processor.
    sidechained.inputBuses = { Set::stereo(), Set::stereo() };
    sidechained.outputBuses = { Set::stereo() };
    EXPECT_TRUE (p.checkBusesLayoutSupported (sidechained));
}

TEST (Processor, BusesAsDeclared)
{
    RURoruduzAudioProcessor p;
    // The flag selects the direction, true for inputs. Asserting the counts first keeps the
    // lookups below within range.
    ASSERT_EQ (p.getBusCount (true), 2);
    ASSERT_EQ (p.getBusCount (false), 1);

    const std::tuple<bool, int, const char*, bool> buses[] {
        { true, 0, "Input", true }, { false, 0, "Output", true }, { true, 1, "Sidechain", false },
    };
    for (const auto& [isInput, index, name, enabled] : buses)
    {
        auto* bus = p.getBus (isInput, index);
        ASSERT_NE (bus, nullptr);
        EXPECT_EQ (bus->getName(), juce::String (name));
        // The sidechain is stereo by default too, although it starts disabled: this is the layout
        // it takes once enabled.
        EXPECT_EQ (bus->getDefaultLayout(), juce::AudioChannelSet::stereo());
        EXPECT_EQ (bus->isEnabledByDefault(), enabled) << name;
    }
    // Just the main pair counts, as the sidechain is off.
    EXPECT_EQ (p.getTotalNumInputChannels(), 2);
}

TEST (Processor, ProgramsMidiTailAndNames)
{
    RURoruduzAudioProcessor p;

    EXPECT_EQ (p.getNumPrograms(), 1);
    // Indices beyond the single program, even negative ones, must return an empty name.
    for (int i : { 0, 3, 7, -1 })
        EXPECT_TRUE (p.getProgramName (i).isEmpty()) << i;
    // Selecting a program that does not exist leaves the current one at 0, and the renaming below
    // has no effect either.
    p.setCurrentProgram (3);
    EXPECT_EQ (p.getCurrentProgram(), 0);
    p.changeProgramName (0, "x");
    EXPECT_TRUE (p.getProgramName (0).isEmpty());

    EXPECT_EQ (p.getTailLengthSeconds(), 0.25);
    // The reported tail is a constant: even a release of 2000 ms, eight times as long, or a higher
    // oversampling choice does not change it.
    testutils::setParam (p, "release", 2000.0f);
    testutils::setParam (p, "oversampling", 3.0f);
    EXPECT_EQ (p.getTailLengthSeconds(), 0.25);

    EXPECT_FALSE (p.acceptsMidi());
    EXPECT_FALSE (p.producesMidi());
    EXPECT_FALSE (p.isMidiEffect());
    EXPECT_TRUE (p.hasEditor());

    const auto& first = RURoruduzAudioProcessor::getLfoRateNames();
    const auto& second = RURoruduzAudioProcessor::getLfoRateNames();
    // Same address on both calls, so the list is shared, not rebuilt, and callers may hold on to
    // the reference.
    EXPECT_EQ (&first, &second);
    EXPECT_EQ (first, juce::StringArray ({ "OFF", "1/1", "1/2", "1/4", "1/8", "1/16", "1/32" }));
    auto* rate = p.apvts.getParameter ("lforate");
    // getText() expects a normalised value, hence the conversion of the index. The displayed text
    // must equal the item at that index.
    for (int i = 0; i < first.size(); ++i)
        EXPECT_EQ (rate->getText (rate->convertTo0to1 ((float) i), 100), first[i]) << i;

    EXPECT_EQ (kPresetPluginVersion, "1.0.3");
}

TEST (Processor, CreatesItsEditor)
{
    RURoruduzAudioProcessor p;
    // createEditor() hands over ownership. The editor is declared after p and therefore destroyed
    // before it, as it must be, since it refers to the processor.
    std::unique_ptr<juce::AudioProcessorEditor> editor (p.createEditor());
    ASSERT_NE (editor, nullptr);
    // The size is already set when the constructor returns, so a host can open its window without
    // waiting for a resize.
    EXPECT_EQ (editor->getWidth(), 1124);
    EXPECT_EQ (editor->getHeight(), 781);
    // The processor has to be told while the editor still exists; the pointer deletes it right
    // after this, at the end of the scope.
    p.editorBeingDeleted (editor.get());
}
