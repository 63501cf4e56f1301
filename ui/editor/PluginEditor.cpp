#include "ui/editor/PluginEditor.h"

RURoruduzAudioProcessorEditor::RURoruduzAudioProcessorEditor (RURoruduzAudioProcessor& p)
    : juce::AudioProcessorEditor (p), processor (p)
{
    setResizable (true, true);
    setResizeLimits (1124, 781, 1499, 1042);
    getConstrainer()->setFixedAspectRatio (937.0 / 651.0);
    setSize (1124, 781);
}

RURoruduzAudioProcessorEditor::~RURoruduzAudioProcessorEditor() = default;

void RURoruduzAudioProcessorEditor::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0xff101014));
    g.setColour (juce::Colours::white);
    g.setFont (24.0f);
    g.drawText (processor.getName(), getLocalBounds(), juce::Justification::centred);
}

void RURoruduzAudioProcessorEditor::resized()
{
}
