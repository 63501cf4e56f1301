#include "ui/views/EqOverlay.h"

#include "ui/controls/ZRColors.h"

namespace
{
const char* const kBandSuffixes[] { "_on", "_type", "_freq", "_gain", "_q" };

juce::String bandParamId (int band, const char* suffix) { return "eq" + juce::String (band + 1) + suffix; }
} // namespace

EqOverlay::EqOverlay (RURoruduzAudioProcessor& p) : processor (p)
{
    setOpaque (false);
    setMouseClickGrabsKeyboardFocus (false);

    for (int b = 0; b < RURoruduzAudioProcessor::kNumEqBands; ++b)
        for (auto* suffix : kBandSuffixes)
            processor.apvts.addParameterListener (bandParamId (b, suffix), this);

    loadBandsFromParameters();
    startTimer (33);
}

EqOverlay::~EqOverlay()
{
    stopTimer();
    for (int b = 0; b < RURoruduzAudioProcessor::kNumEqBands; ++b)
        for (auto* suffix : kBandSuffixes)
            processor.apvts.removeParameterListener (bandParamId (b, suffix), this);
}

void EqOverlay::loadBandsFromParameters()
{
    for (int b = 0; b < RURoruduzAudioProcessor::kNumEqBands; ++b)
    {
        const auto& raw = processor.eqBandParams[b];
        auto& band = bands[(size_t) b];
        band.on = raw.on != nullptr && raw.on->load() > 0.5f;
        band.type = raw.type != nullptr ? (int) raw.type->load() : 0;
        band.freq = raw.freq != nullptr ? raw.freq->load() : band.freq;
        band.gain = raw.gain != nullptr ? raw.gain->load() : band.gain;
        band.q = raw.q != nullptr ? raw.q->load() : band.q;
    }
}

void EqOverlay::parameterChanged (const juce::String&, float) { bandsChanged.store (true); }

void EqOverlay::timerCallback()
{
    if (bandsChanged.exchange (false))
    {
        loadBandsFromParameters();
        repaint();
    }
}

void EqOverlay::paint (juce::Graphics& g)
{
    // Gain grid at +24, +12, 0, -12 and -24 dB.
    g.setColour (ZRColors::border);
    const auto h = (float) getHeight();
    for (int i = 0; i <= 4; ++i)
    {
        const auto y = juce::jmin (h * (float) i / 4.0f, h - 1.0f);
        g.drawHorizontalLine ((int) y, 0.0f, (float) getWidth());
    }
}
