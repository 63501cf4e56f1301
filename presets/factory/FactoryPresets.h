#pragma once

#include <juce_core/juce_core.h>

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

// The browser tab of a preset; the enumerator values are the tab indices. User is the tab of user
// preset files and never the category of a factory preset.
enum class PresetCategory : std::int32_t
{
    Default = 0,
    Sidechain = 1,
    Noise = 2,
    User = 3,
};

// One built-in preset. Values are plain values in each parameter's own units (dB, ms, Hz, the 0-1
// fraction of a percent, the index of a choice), applied in the order they are listed; a parameter
// that is not listed is left to the preset apply to reset.
struct FactoryPreset
{
    juce::String name;
    PresetCategory category;
    std::vector<std::pair<juce::String, float>> values;
};

// The factory bank. An entry's index is its identity: the preset chooser's item index and the value
// of "factoryPresetIndex" in saved states, so entries are never reordered, inserted or removed.
extern const std::array<FactoryPreset, 139> kFactoryPresets;
