#pragma once

#include "engine/PluginProcessor.h"
#include "ui/controls/TransportSafeMenu.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>

// The 8-band EQ view laid over the transfer-curve area while the EQ is on: the input spectrum,
// the summed response of the enabled bands with one dot per band, the automatic EQ's bell, an
// info line and the SHAPE/BAND mode box. Bands are edited with the mouse, the wheel, Delete and
// a band menu; every edit goes through the parameters and is drawn from what they read back.
// Its gain axis runs linearly from +24 dB at the top edge to -24 dB at the bottom edge.
class EqOverlay : public juce::Component,
                  private juce::Timer,
                  public juce::AudioProcessorValueTreeState::Listener
{
public:
    // What is drawn for one band; gainDb is at most 0 while the EQ mode is BAND.
    struct DisplayBand
    {
        bool on = false;
        std::int32_t type = 0;
        float freq = 1000.0f;
        float gainDb = 0.0f;
        float q = 1.0f;
        float b0 = 1.0f, b1 = 0.0f, b2 = 0.0f;
        float a1 = 0.0f, a2 = 0.0f;
    };

    explicit EqOverlay (RURoruduzAudioProcessor& processor);
    ~EqOverlay() override;

    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void mouseDoubleClick (const juce::MouseEvent&) override;
    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override;
    void paint (juce::Graphics&) override;
    bool keyPressed (const juce::KeyPress&) override;
    void resized() override;
    void parameterChanged (const juce::String& parameterID, float newValue) override;

private:
    void timerCallback() override;

    void refreshBandsFromAPVTS();
    int findBandAt (juce::Point<float> position) const;
    void setBandParam (int band, const juce::String& suffix, float value);
    void showBandMenu (int band);
    void changeSelection (int band);

    // Summed response of the enabled bands at freq, leaving out one band (-1 for none).
    float totalResponseDb (float freq, int excludedBand = -1) const;
    juce::Point<float> dotPosition (int band) const;

    juce::Rectangle<int> modeBoxArea() const;
    juce::Rectangle<int> infoLineArea() const;
    juce::String infoLineText() const;
    juce::String modeText() const;
    juce::String autoEqText() const;

    std::unique_ptr<TransportSafeMenu> menu;
    // Set from any thread that changes a listened parameter; the timer takes it.
    std::atomic<bool> needsRefresh { false };
    RURoruduzAudioProcessor& processor;
    std::array<DisplayBand, RURoruduzAudioProcessor::kNumEqBands> bands;
    int dragBand = -1;

public:
    // -1 when no band is selected, else the band index 0 to 7. Read by the editor.
    int selectedBand = -1;

private:
    bool qDrag = false;

public:
    // Called right after selectedBand has taken a different value.
    std::function<void()> onSelectionChanged;

private:
    juce::Point<float> dragStartPos;
    float dragStartQ = 1.0f;

    friend struct EqOverlayTestAccess;
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (EqOverlay)
};
