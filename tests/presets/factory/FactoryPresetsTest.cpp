/*
 * Checks rules that hold across the whole of kFactoryPresets: which category stands at which
 * index, how names are formed, which ids a preset lists and in what order, and whether values
 * agree with the name, the category and the processor's parameters. Small helpers reduce a preset
 * to its id list or to one value. Index ranges are written out as numbers, so inserting or moving
 * a preset shifts what they refer to. Where real parameter ranges or start-up values are needed,
 * the test builds a processor.
 */
#include "presets/factory/FactoryPresets.h"
#include "support/TestUtils.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

namespace
{
const juce::StringArray kCommonIds { "algorithm", "clipsource", "drive",     "threshold", "wetdry",
                                     "scgain",    "attack",     "release",   "smoothing", "dimension",
                                     "outgain",   "saturation", "lforate",   "lfodepth",  "lfoshape" };

// Takes the list by value, so the shared constant stays whole; kCommonIds without saturation has
// 14 ids left of 15.
juce::StringArray without (juce::StringArray ids, const char* id)
{
    ids.removeString (id);
    return ids;
}

// Not just the common list with additions: smoothing comes after outgain, and scgain, attack,
// release, saturation and lfoshape are absent.
const juce::StringArray kEqIds { "algorithm", "clipsource", "drive",    "threshold", "wetdry",
                                 "dimension", "outgain",    "smoothing", "eqenabled", "eq1_on",
                                 "eq1_freq",  "eq1_gain",   "eq1_q",     "lforate",   "lfodepth" };

// Keeps the order and any repeats, so comparing the result with a list checks both.
juce::StringArray idsOf (const FactoryPreset& preset)
{
    juce::StringArray ids;
    for (const auto& [id, value] : preset.values)
        ids.add (id);
    return ids;
}

float valueOf (const FactoryPreset& preset, const juce::String& id)
{
    for (const auto& [presetId, value] : preset.values)
        if (presetId == id)
            return value;
    // ASSERT macros need a function returning void, so the failure is added by hand. The -1
    // returned matches none of the values the callers expect.
    ADD_FAILURE() << preset.name << " does not set " << id;
    return -1.0f;
}

// Both ends belong to a range, so { 8, 8 } stands for the single index 8.
bool inRanges (int index, std::initializer_list<std::pair<int, int>> ranges)
{
    for (auto [first, last] : ranges)
        if (index >= first && index <= last)
            return true;
    return false;
}
} // namespace

TEST (FactoryPresets, CategoriesStandAtTheirFixedIndices)
{
    // Fatal, because the index ranges below mean nothing for a bank of another size.
    ASSERT_EQ (kFactoryPresets.size(), 139u);

    int counts[4] {};
    for (int i = 0; i < (int) kFactoryPresets.size(); ++i)
    {
        const auto category = kFactoryPresets[(size_t) i].category;
        const bool sidechain = inRanges (i, { { 25, 36 }, { 67, 96 } });
        const bool noise = inRanges (i, { { 8, 8 }, { 11, 11 }, { 19, 20 }, { 24, 24 }, { 97, 126 } });
        const auto expected = sidechain ? PresetCategory::Sidechain : noise ? PresetCategory::Noise : PresetCategory::Default;
        EXPECT_EQ (category, expected) << i << " " << kFactoryPresets[(size_t) i].name;
        // The category check above lets the loop go on, so these two must stop it before the value
        // indexes the four counters.
        ASSERT_GE ((int) category, 0);
        ASSERT_LE ((int) category, 3);
        ++counts[(int) category];
    }

    // The totals follow from the ranges: Sidechain 12 + 30 = 42, Noise 1 + 1 + 2 + 1 + 30 = 35,
    // and 139 - 42 - 35 = 62 remain.
    EXPECT_EQ (counts[(int) PresetCategory::Default], 62);
    EXPECT_EQ (counts[(int) PresetCategory::Sidechain], 42);
    EXPECT_EQ (counts[(int) PresetCategory::Noise], 35);
    EXPECT_EQ (counts[(int) PresetCategory::User], 0);

    // The category doubles as the browser's tab index.
    EXPECT_EQ ((int) PresetCategory::Default, 0);
    EXPECT_EQ ((int) PresetCategory::Sidechain, 1);
    EXPECT_EQ ((int) PresetCategory::Noise, 2);
    EXPECT_EQ ((int) PresetCategory::User, 3);
    static_assert (sizeof (PresetCategory) == 4);
}

TEST (FactoryPresets, NamesAreDistinctShortAndPlain)
{
    std::set<juce::String> lowerCaseNames;
    for (const auto& preset : kFactoryPresets)
    {
        const auto& name = preset.name;
        // The insert reports false for a name already in the set. Lower case makes names that
        // differ only in case collide.
        EXPECT_TRUE (lowerCaseNames.insert (name.toLowerCase()).second) << "duplicate: " << name;
        EXPECT_FALSE (name.startsWithIgnoreCase ("USER / ")) << name;
        EXPECT_GE (name.length(), 4) << name;
        EXPECT_LE (name.length(), 26) << name;
        EXPECT_TRUE (name.containsOnly ("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 &-/")) << name;
    }

    // Spot checks of the order that saved states rely on.
    EXPECT_EQ (kFactoryPresets[0].name, "Init");
    EXPECT_EQ (kFactoryPresets[5].name, "Clean Dravex");
    EXPECT_EQ (kFactoryPresets[13].name, "PRESET1");
    EXPECT_EQ (kFactoryPresets[30].name, "In & Out");
    EXPECT_EQ (kFactoryPresets[58].name, "Lo-Fi Hug");
    EXPECT_EQ (kFactoryPresets[74].name, "Trance Pump 1/4");
    EXPECT_EQ (kFactoryPresets[126].name, "Glitch Storm");
    EXPECT_EQ (kFactoryPresets[136].name, "Tube / Mix Warmth");
    EXPECT_EQ (kFactoryPresets[138].name, "Diode / Air Texture");
}

TEST (FactoryPresets, EveryValueIsAValidPlainValueOfAnExistingParameter)
{
    RURoruduzAudioProcessor processor;

    for (const auto& preset : kFactoryPresets)
    {
        std::set<juce::String> seen;
        for (const auto& [id, value] : preset.values)
        {
            SCOPED_TRACE ((preset.name + " " + id).toStdString());
            EXPECT_TRUE (seen.insert (id).second) << "listed twice";

            auto* parameter = processor.apvts.getParameter (id);
            ASSERT_NE (parameter, nullptr);
            ASSERT_TRUE (std::isfinite (value));

            // Bounds are in plain units, not 0 to 1, and both ends are allowed.
            const auto& range = parameter->getNormalisableRange();
            EXPECT_GE (value, range.start);
            EXPECT_LE (value, range.end);

            const bool discrete = dynamic_cast<juce::AudioParameterInt*> (parameter) != nullptr
                                  || dynamic_cast<juce::AudioParameterChoice*> (parameter) != nullptr
                                  || dynamic_cast<juce::AudioParameterBool*> (parameter) != nullptr;
            if (discrete)
            {
                // Whole numbers only: 2.0 equals its floor, 2.5 does not.
                EXPECT_EQ (value, std::floor (value));
            }
        }
    }
}

TEST (FactoryPresets, EachPresetListsItsIdsInOneOfFiveOrders)
{
    const auto commonWithoutSaturation = without (kCommonIds, "saturation");
    const juce::StringArray shortIds { "algorithm", "drive", "threshold", "wetdry", "dimension", "outgain" };
    const auto eqWithoutBandSwitch = without (kEqIds, "eq1_on");

    for (int i = 0; i < (int) kFactoryPresets.size(); ++i)
    {
        const auto& preset = kFactoryPresets[(size_t) i];
        SCOPED_TRACE ((juce::String (i) + " " + preset.name).toStdString());

        // Single indices are tested before the i >= 127 case; the other way round, 127, 129 and
        // 136 would be given the full EQ list.
        const auto& expected = i == 5                             ? shortIds
                               : i == 13                          ? commonWithoutSaturation
                               : i == 127 || i == 129 || i == 136 ? eqWithoutBandSwitch
                               : i >= 127                         ? kEqIds
                                                                  : kCommonIds;
        EXPECT_EQ (idsOf (preset), expected);

        if (i >= 127)
        {
            // The list chosen above also fixes the switches: with eq1_on listed, both it and
            // eqenabled must be 1; without it, eqenabled must be 0.
            const bool bandSwitched = expected.contains ("eq1_on");
            EXPECT_EQ (valueOf (preset, "eqenabled"), bandSwitched ? 1.0f : 0.0f);
            if (bandSwitched)
            {
                EXPECT_EQ (valueOf (preset, "eq1_on"), 1.0f);
            }
        }
    }
}

TEST (FactoryPresets, ClipSourceFollowsTheCategory)
{
    for (const auto& preset : kFactoryPresets)
    {
        // Default presets are free in their source, and Clean Dravex, at index 5, lists no
        // clipsource, so valueOf would record a failure for it.
        if (preset.category == PresetCategory::Default)
            continue;

        const float source = valueOf (preset, "clipsource");
        if (preset.category == PresetCategory::Sidechain)
        {
            EXPECT_GE (source, 1.0f) << preset.name;
            EXPECT_LE (source, 4.0f) << preset.name;
        }
        else
        {
            EXPECT_EQ (source, 0.0f) << preset.name;
        }
    }
}

TEST (FactoryPresets, InitHoldsTheProcessorsStartUpValues)
{
    RURoruduzAudioProcessor processor;
    const auto& init = kFactoryPresets[0];

    EXPECT_EQ (init.name, "Init");
    EXPECT_EQ (init.category, PresetCategory::Default);
    ASSERT_EQ (idsOf (init), kCommonIds);

    // The start-up values went through the parameters' normalised positions (the step snap makes
    // attack 9.999999 there), so Init's values are compared after the same trip.
    for (const auto& [id, value] : init.values)
    {
        auto* parameter = processor.apvts.getParameter (id);
        ASSERT_NE (parameter, nullptr) << id;
        // Going to the normalised position and back gives this value the same rounding as the
        // start-up one, so exact equality can be asked. The clamp keeps the position within 0 to
        // 1.
        const float applied = parameter->convertFrom0to1 (juce::jlimit (0.0f, 1.0f, parameter->convertTo0to1 (value)));
        EXPECT_EQ (applied, testutils::getParam (processor, id)) << id;
    }
}

TEST (FactoryPresets, EqPresetNamesNameTheirAlgorithm)
{
    // The slash and spaces are part of each prefix, so a name that merely begins with the word
    // does not match.
    const std::pair<const char*, float> words[] {
        { "Tape / ", 23.0f }, { "Velvet / ", 26.0f }, { "Rectify / ", 24.0f }, { "Plasma / ", 25.0f },
        { "Tube / ", 3.0f },  { "Atan / ", 2.0f },    { "Diode / ", 5.0f },
    };

    // Starts at 127 because earlier names follow no such scheme; "Trance Pump 1/4" has a slash but
    // no algorithm word.
    for (size_t i = 127; i < kFactoryPresets.size(); ++i)
    {
        const auto& preset = kFactoryPresets[i];
        int matches = 0;
        for (const auto& [word, algorithm] : words)
        {
            if (preset.name.startsWith (word))
            {
                ++matches;
                EXPECT_EQ (valueOf (preset, "algorithm"), algorithm) << preset.name;
            }
        }
        // No match means a prefix absent from the table, so a preset with a new one needs its own
        // row there.
        EXPECT_EQ (matches, 1) << preset.name;
    }
}
