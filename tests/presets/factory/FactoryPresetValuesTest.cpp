/*
 * Compares selected entries of kFactoryPresets with literals kept in this file. Each row is looked
 * up by its index, then name, category and number of pairs are checked, and last the pairs one by
 * one. Position counts at both levels: moving a preset within the bank or swapping two pairs
 * inside it fails, even if the values stay the same.
 */
#include "presets/factory/FactoryPresets.h"

#include <gtest/gtest.h>

// Presets as they were saved, typed in by hand, so a bank regenerated or edited by other means is
// checked against an independent copy: one of each id list, and every long-digit value.
namespace
{
using Values = std::vector<std::pair<juce::String, float>>;

// One expected entry; its fields mirror the name, category and values of a bank preset, plus the
// place where that preset must stand.
struct SavedPreset
{
    // Position in kFactoryPresets, not in kSaved, so the rows here may skip numbers.
    int index;
    const char* name;
    PresetCategory category;
    // A list of pairs rather than a map, because the order of the ids is compared too.
    Values values;
};

// The lists differ in length on purpose: 5 sets six values, 13 leaves out saturation and 127
// leaves out eq1_on, which 134 has. Copy long literals digit by digit. 0.5790001f and 0.579f are
// different floats, and 3.576279e-07f is not 0.0f, so a tidied number no longer matches the bank.
// Before adding a row, check that its index is the preset's place in the bank.
const SavedPreset kSaved[] {
    { 1, "Alien 1", PresetCategory::Default,
      { { "algorithm", 9.0f }, { "clipsource", 4.0f }, { "drive", 20.6f }, { "threshold", -9.2f },
        { "wetdry", 0.5790001f }, { "scgain", 2.980232e-07f }, { "attack", 42.8f }, { "release", 25.2f },
        { "smoothing", 0.402f }, { "dimension", 1.0f }, { "outgain", 3.576279e-07f }, { "saturation", 0.6720001f },
        { "lforate", 0.0f }, { "lfodepth", 0.0f }, { "lfoshape", 0.0f } } },
    { 2, "Alien 2", PresetCategory::Default,
      { { "algorithm", 9.0f }, { "clipsource", 4.0f }, { "drive", 7.7f }, { "threshold", -9.2f },
        { "wetdry", 1.0f }, { "scgain", 2.980232e-07f }, { "attack", 42.8f }, { "release", 25.2f },
        { "smoothing", 0.9310001f }, { "dimension", 1.0f }, { "outgain", 3.576279e-07f }, { "saturation", 0.6720001f },
        { "lforate", 5.0f }, { "lfodepth", 0.445f }, { "lfoshape", 0.0f } } },
    { 4, "Angry Son", PresetCategory::Default,
      { { "algorithm", 2.0f }, { "clipsource", 0.0f }, { "drive", 40.0f }, { "threshold", -0.09999941f },
        { "wetdry", 1.0f }, { "scgain", 20.0f }, { "attack", 7.0f }, { "release", 12.4f },
        { "smoothing", 0.0f }, { "dimension", 1.0f }, { "outgain", 3.576279e-07f }, { "saturation", 0.384f },
        { "lforate", 0.0f }, { "lfodepth", 0.0f }, { "lfoshape", 0.0f } } },
    { 5, "Clean Dravex", PresetCategory::Default,
      { { "algorithm", 14.0f }, { "drive", 3.0f }, { "threshold", -1.0f }, { "wetdry", 1.0f },
        { "dimension", 0.5f }, { "outgain", -2.0f } } },
    { 12, "Oversaturation", PresetCategory::Default,
      { { "algorithm", 0.0f }, { "clipsource", 0.0f }, { "drive", 40.0f }, { "threshold", -0.09999941f },
        { "wetdry", 1.0f }, { "scgain", 20.0f }, { "attack", 7.0f }, { "release", 12.4f },
        { "smoothing", 0.0f }, { "dimension", 0.0f }, { "outgain", 9.200001f }, { "saturation", 1.0f },
        { "lforate", 0.0f }, { "lfodepth", 0.0f }, { "lfoshape", 0.0f } } },
    { 13, "PRESET1", PresetCategory::Default,
      { { "algorithm", 8.0f }, { "clipsource", 0.0f }, { "drive", 40.0f }, { "threshold", 0.0f },
        { "wetdry", 1.0f }, { "scgain", 20.0f }, { "attack", 1.1f }, { "release", 12.6f },
        { "smoothing", 0.19f }, { "dimension", 1.0f }, { "outgain", 4.2f },
        { "lforate", 5.0f }, { "lfodepth", 1.0f }, { "lfoshape", 0.0f } } },
    { 15, "Spacey 1", PresetCategory::Default,
      { { "algorithm", 0.0f }, { "clipsource", 0.0f }, { "drive", 28.1f }, { "threshold", 0.0f },
        { "wetdry", 1.0f }, { "scgain", 2.980232e-07f }, { "attack", 9.999999f }, { "release", 80.0f },
        { "smoothing", 0.0f }, { "dimension", 1.0f }, { "outgain", 3.576279e-07f }, { "saturation", 0.0f },
        { "lforate", 0.0f }, { "lfodepth", 0.0f }, { "lfoshape", 0.0f } } },
    { 26, "Another Planet", PresetCategory::Sidechain,
      { { "algorithm", 4.0f }, { "clipsource", 2.0f }, { "drive", 8.5f }, { "threshold", -37.9f },
        { "wetdry", 1.0f }, { "scgain", 20.0f }, { "attack", 0.3f }, { "release", 86.2f },
        { "smoothing", 0.0f }, { "dimension", 0.5f }, { "outgain", 3.576279e-07f }, { "saturation", 0.8790001f },
        { "lforate", 0.0f }, { "lfodepth", 0.0f }, { "lfoshape", 0.0f } } },
    { 84, "Spectral Pump", PresetCategory::Sidechain,
      { { "algorithm", 2.0f }, { "clipsource", 3.0f }, { "drive", 12.0f }, { "threshold", -6.0f },
        { "wetdry", 0.95f }, { "scgain", 14.0f }, { "attack", 3.0f }, { "release", 200.0f },
        { "smoothing", 0.0f }, { "dimension", 0.8f }, { "outgain", 0.0f }, { "saturation", 0.0f },
        { "lforate", 4.0f }, { "lfodepth", 0.4f }, { "lfoshape", 0.0f } } },
    { 100, "Crackle", PresetCategory::Noise,
      { { "algorithm", 5.0f }, { "clipsource", 0.0f }, { "drive", 36.0f }, { "threshold", -22.0f },
        { "wetdry", 1.0f }, { "scgain", 0.0f }, { "attack", 10.0f }, { "release", 80.0f },
        { "smoothing", 0.0f }, { "dimension", 0.5f }, { "outgain", 0.0f }, { "saturation", 0.0f },
        { "lforate", 6.0f }, { "lfodepth", 1.0f }, { "lfoshape", 3.0f } } },
    { 127, "Tape / Drum Glue", PresetCategory::Default,
      { { "algorithm", 23.0f }, { "clipsource", 0.0f }, { "drive", 5.0f }, { "threshold", -3.0f },
        { "wetdry", 0.65f }, { "dimension", 0.5f }, { "outgain", -2.0f }, { "smoothing", 0.05f },
        { "eqenabled", 0.0f }, { "eq1_freq", 180.0f }, { "eq1_gain", 0.0f }, { "eq1_q", 0.707f },
        { "lforate", 0.0f }, { "lfodepth", 0.0f } } },
    { 134, "Plasma / Circuit Choir", PresetCategory::Default,
      { { "algorithm", 25.0f }, { "clipsource", 0.0f }, { "drive", 9.0f }, { "threshold", -7.0f },
        { "wetdry", 0.35f }, { "dimension", 0.5f }, { "outgain", -4.0f }, { "smoothing", 0.25f },
        { "eqenabled", 1.0f }, { "eq1_on", 1.0f }, { "eq1_freq", 3200.0f }, { "eq1_gain", -4.0f },
        { "eq1_q", 0.707f }, { "lforate", 3.0f }, { "lfodepth", 0.12f } } },
};
} // namespace

TEST (FactoryPresetValues, MatchTheSavedPresetsExactly)
{
    for (const auto& saved : kSaved)
    {
        // The highest index used is 134, so the bank must hold at least 135 presets.
        const auto& preset = kFactoryPresets[(size_t) saved.index];
        // Names the row in every failure of this pass, for example "1 Alien 1", since the checks
        // below are shared by all rows.
        SCOPED_TRACE (juce::String (saved.index).toStdString() + " " + saved.name);

        EXPECT_EQ (preset.name, saved.name);
        EXPECT_EQ (preset.category, saved.category);
        // Fatal, unlike the two checks above, because the loop runs to the saved size and indexes
        // both lists with it. If the bank had 13 pairs for PRESET1 against the 14 here, the last
        // step would read past the end. A mismatch ends the whole test, so later rows go
        // unreported until it is resolved.
        ASSERT_EQ (preset.values.size(), saved.values.size());

        for (size_t i = 0; i < saved.values.size(); ++i)
        {
            // Compared place by place: with drive and threshold swapped, both pairs would fail
            // although each value still belongs to its id.
            EXPECT_EQ (preset.values[i].first, saved.values[i].first) << "pair " << i;
            // Exact: a long-digit value rounded to its short neighbour must fail here.
            EXPECT_EQ (preset.values[i].second, saved.values[i].second) << saved.values[i].first;
        }
    }
}
