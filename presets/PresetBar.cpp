#include "presets/PresetBar.h"

#include "engine/PluginProcessor.h"

PresetBar::PresetBar (RURoruduzAudioProcessor& p) : processor (p)
{
}

PresetBar::~PresetBar() = default;

void PresetBar::updateDirtyMark()
{
}
