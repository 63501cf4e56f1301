#include "ui/views/TransferCurveComponent.h"

#include "ui/controls/ZRColors.h"

TransferCurveComponent::TransferCurveComponent (RURoruduzAudioProcessor& p) : processor (p)
{
    startTimer (33);
    timerCallback();
}

TransferCurveComponent::~TransferCurveComponent() { stopTimer(); }

void TransferCurveComponent::paint (juce::Graphics& g)
{
    g.fillAll (ZRColors::screenBg);
    g.setColour (ZRColors::ink);
    g.drawRect (getLocalBounds());
}

void TransferCurveComponent::timerCallback()
{
    if (isShowing())
        repaint();
}
