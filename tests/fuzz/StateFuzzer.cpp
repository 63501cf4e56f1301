// libFuzzer target for the processor's two readers of outside input. Built twice: with
// GRIVELLE_FUZZ_PRESET_FILE=0 each input is a state blob for setStateInformation, with 1 it is
// the content of a file for loadPresetFromFile.
//
// Seed corpus: with GRIVELLE_FUZZ_SEEDS set to a folder, the target first writes the program's
// own saved states (or preset files) into it. Typical run, from a clang build configured with
// -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link,address,undefined":
//   GRIVELLE_FUZZ_SEEDS=corpus build-fuzz/tests/fuzz/GrivelleStateFuzzer corpus
//
// Besides crashes and sanitizer reports, the target stops on a broken round trip: whatever state
// an input leaves behind must come back from its saved form.
#include "engine/PluginProcessor.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>

#ifndef GRIVELLE_FUZZ_PRESET_FILE
#define GRIVELLE_FUZZ_PRESET_FILE 0
#endif

namespace
{
// Both live for the whole run; libFuzzer leaves through exit(), which ends them in order.
juce::ScopedJuceInitialiser_GUI* juceInitialiser = nullptr;
RURoruduzAudioProcessor* processor = nullptr;
juce::File scratchFile;

juce::MemoryBlock saveState()
{
    juce::MemoryBlock block;
    processor->getStateInformation (block);
    return block;
}

std::vector<float> parameterValues()
{
    std::vector<float> values;
    for (auto* param : processor->getParameters())
        values.push_back (param->getValue());
    return values;
}

// Leaves both saved forms next to the crash file, for a look at what changed.
[[noreturn]] void fail (const char* what, const juce::MemoryBlock& first, const juce::MemoryBlock& second)
{
    const auto dir = juce::File::getCurrentWorkingDirectory();
    dir.getChildFile ("roundtrip-first.state").replaceWithData (first.getData(), first.getSize());
    dir.getChildFile ("roundtrip-second.state").replaceWithData (second.getData(), second.getSize());
    std::fprintf (stderr, "round trip broken: %s\n", what);
    std::abort();
}

void setParam (RURoruduzAudioProcessor& p, const char* id, float plainValue)
{
    if (auto* param = p.apvts.getParameter (id))
        param->setValueNotifyingHost (param->convertTo0to1 (plainValue));
}

std::vector<juce::MemoryBlock> ownStates()
{
    std::vector<juce::MemoryBlock> states;
    const auto add = [&states] (RURoruduzAudioProcessor& p)
    {
        juce::MemoryBlock block;
        p.getStateInformation (block);
        states.push_back (block);
    };

    RURoruduzAudioProcessor fresh;
    add (fresh);

    RURoruduzAudioProcessor edited;
    setParam (edited, "drive", 18.5f);
    setParam (edited, "algorithm", 12.0f);
    setParam (edited, "eq2_gain", -6.25f);
    edited.apvts.state.setProperty ("presetName", juce::String::fromUTF8 ("Caf\xc3\xa9 & \"co\""), nullptr);
    edited.apvts.state.setProperty ("factoryPresetIndex", -1, nullptr);
    edited.apvts.state.setProperty ("uiPresetBaseline", "{\"drive\": 0.4625}", nullptr);
    {
        const juce::ScopedLock sl (edited.curveLock);
        edited.userNumPoints = 4;
        const float x[] { -1.0f, -0.3f, 0.4f, 1.0f }, y[] { -1.0f, 0.2f, -0.1f, 1.0f }, c[] { 0.5f, -1.0f, 0.25f };
        std::copy (std::begin (x), std::end (x), edited.userX);
        std::copy (std::begin (y), std::end (y), edited.userY);
        std::copy (std::begin (c), std::end (c), edited.userCurvature);
        edited.rebuildUserLUT();
    }
    float table[RURoruduzAudioProcessor::kLutSize];
    for (int j = 0; j < RURoruduzAudioProcessor::kLutSize; ++j)
        table[j] = std::tanh (3.0f * ((2.0f * (float) j) / 1023.0f - 1.0f));
    edited.writeSampleLUT (table, "drum");
    add (edited);

    return states;
}

void writeSeeds (const juce::File& folder)
{
    folder.createDirectory();
    int index = 0;
    for (const auto& state : ownStates())
    {
       #if GRIVELLE_FUZZ_PRESET_FILE
        const auto text = juce::String::fromUTF8 (static_cast<const char*> (state.getData()) + 8, (int) state.getSize() - 9);
        auto root = juce::parseXML (text);
        juce::XmlElement preset ("DravexPreset");
        preset.setAttribute ("formatVersion", 1);
        preset.setAttribute ("pluginVersion", kPresetPluginVersion);
        preset.addChildElement (root.release());
        preset.writeTo (folder.getChildFile ("own-" + juce::String (index++) + ".dravexpreset"));
       #else
        folder.getChildFile ("own-" + juce::String (index++) + ".state").replaceWithData (state.getData(), state.getSize());
       #endif
    }
}
} // namespace

extern "C" int LLVMFuzzerInitialize (int*, char***);
extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size);

extern "C" int LLVMFuzzerInitialize (int*, char***)
{
    juceInitialiser = new juce::ScopedJuceInitialiser_GUI();
    processor = new RURoruduzAudioProcessor();
    scratchFile = juce::File::createTempFile ("dravexpreset");
    std::atexit ([]
    {
        scratchFile.deleteFile();
        delete processor;
        delete juceInitialiser;
    });

    if (const char* seeds = std::getenv ("GRIVELLE_FUZZ_SEEDS"))
        writeSeeds (juce::File::getCurrentWorkingDirectory().getChildFile (seeds));

    return 0;
}

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
   #if GRIVELLE_FUZZ_PRESET_FILE
    scratchFile.replaceWithData (data, size);
    processor->loadPresetFromFile (scratchFile);
   #else
    processor->setStateInformation (data, (int) std::min<size_t> (size, 1u << 30));
   #endif

    // The saved form restores the same parameter values (to within the float rounding of a
    // skewed range's conversions), and after one more save and restore (the parameter tree may
    // keep a value's text as given until the value changes) the saved form is stable byte for byte.
    const auto values = parameterValues();
    const auto saved = saveState();
    processor->setStateInformation (saved.getData(), (int) saved.getSize());
    const auto restored = parameterValues();
    bool changed = false;
    for (size_t i = 0; i < values.size(); ++i)
    {
        if (std::abs (restored[i] - values[i]) > 1.0e-6f)
        {
            std::fprintf (stderr, "%s: %.9g became %.9g\n", processor->getParameters()[(int) i]->getName (64).toRawUTF8(),
                          (double) values[i], (double) restored[i]);
            changed = true;
        }
    }
    if (changed)
        fail ("parameter values changed", saved, saveState());

    const auto canonical = saveState();
    processor->setStateInformation (canonical.getData(), (int) canonical.getSize());
    if (const auto again = saveState(); again != canonical)
        fail ("saved form not stable", canonical, again);

    return 0;
}
