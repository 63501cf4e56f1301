#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

class RURoruduzAudioProcessor;

// The strip above the editor's pages: the preset chooser, SAVE and LOAD.
class PresetBar : public juce::Component
{
public:
    explicit PresetBar (RURoruduzAudioProcessor& processor);
    ~PresetBar() override;

    // Called after a factory preset, a browsed user preset or a loaded file was applied.
    std::function<void()> onPresetLoaded;

    // Called on the editor's timer tick: shows " *" after the name while the state differs from
    // the one the preset set.
    void updateDirtyMark();

private:
    RURoruduzAudioProcessor& processor;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PresetBar)
};
